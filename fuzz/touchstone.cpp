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
        if (!isShownFrequency(load.frequency)) fail("a frequency the status line does not show");
        if (i > 0 && !(load.frequency > loads[i - 1].frequency)) fail("frequencies that do not rise");
        if (!std::isfinite(load.impedance.resistance) || !std::isfinite(load.impedance.reactance))
            fail("an impedance that is not finite");
        if (load.impedance.form != Form::series) fail("an impedance not in series form");
        points.push_back({load.frequency, load.impedance});
    }
    // Read back, the file holds every point as it was read, to the last digits of a double.
    const auto again = readTouchstone(touchstoneText(points, 50, "again"));
    if (std::holds_alternative<TouchstoneError>(again)) fail("what was written does not read back");
    const auto& back = std::get<std::vector<MeasuredLoad>>(again);
    if (back.size() != loads.size()) fail("a point lost on the way back");
    for (std::size_t i = 0; i < back.size(); ++i) {
        const ImpedanceRegister& was = loads[i].impedance;
        const ImpedanceRegister& is = back[i].impedance;
        const double size = std::hypot(was.resistance, was.reactance);
        if (back[i].frequency != loads[i].frequency) fail("a frequency read back that was not written");
        if (!(std::fabs(is.resistance - was.resistance) <= 1e-12 * (size + 50)) ||
            !(std::fabs(is.reactance - was.reactance) <= 1e-12 * (size + 50)))
            fail("an impedance read back as another");
    }
    return 0;
}
