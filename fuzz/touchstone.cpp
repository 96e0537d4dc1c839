// Arbitrary bytes as a Touchstone file of one port. A file is either refused with a line that is in the
// file and a reason, or read into loads whose frequencies rise within what F takes and whose impedances
// are finite and in series form; what is read, written out again, reads back with the same frequencies.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "touchstone/touchstone.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = readTouchstone(text);
    if (const auto* fault = std::get_if<TouchstoneError>(&read)) {
        std::size_t lines = 1;
        for (const char c : text) lines += c == '\n';
        if (fault->line < 1 || fault->line > lines) fail("a refusal names a line the file does not have");
        if (fault->reason.empty()) fail("a refusal without a reason");
        return 0;
    }
    const auto& loads = std::get<std::vector<MeasuredLoad>>(read);
    if (loads.empty()) fail("a file read without a load");
    std::vector<LoadToWrite> points;
    for (std::size_t i = 0; i < loads.size(); ++i) {
        const MeasuredLoad& load = loads[i];
        if (!(load.frequency >= 0 && load.frequency <= highestFrequency)) fail("a frequency outside what F takes");
        if (i > 0 && !(load.frequency > loads[i - 1].frequency)) fail("frequencies that do not rise");
        if (!std::isfinite(load.impedance.resistance) || !std::isfinite(load.impedance.reactance))
            fail("an impedance that is not finite");
        if (load.impedance.form != Form::series) fail("an impedance not in series form");
        points.push_back({load.frequency, load.impedance});
    }
    // Read back, the file holds the same frequencies, less those whose S could not be worked out. Only
    // an impedance too large for its S to differ from 1, or beyond the double range, is refused there.
    const auto again = readTouchstone(touchstoneText(points, 50, "again"));
    if (const auto* refused = std::get_if<TouchstoneError>(&again)) {
        const std::string& reason = refused->reason;
        if (reason != "no data" && reason.rfind("a reflection of 1", 0) != 0 && reason.rfind("an impedance beyond", 0) != 0)
            fail("what was written does not read back");
        return 0;
    }
    for (const MeasuredLoad& load : std::get<std::vector<MeasuredLoad>>(again)) {
        bool written = false;
        for (const MeasuredLoad& original : loads) written = written || original.frequency == load.frequency;
        if (!written) fail("a frequency read back that was not written");
    }
    return 0;
}
