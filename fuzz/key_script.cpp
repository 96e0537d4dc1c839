// Arbitrary bytes through the key-script reader of batch mode, in the C and the UTF-8 locale.
//
// Input: a byte that picks the locale (even: C, odd: C.UTF-8), then the script.

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "batch/key_script.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// The only control bytes a script types are those of the named keys Enter, Esc and Backspace (DEL).
bool typesOnlyNamedControls(const std::string& keys) {
    return std::all_of(keys.begin(), keys.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 || c == '\r' || c == '\x1b';
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::setlocale(LC_CTYPE, (data[0] & 1) ? "C.UTF-8" : "C");
    const std::string_view script(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto result = readKeyScript(script);
    if (const auto* keys = std::get_if<std::string>(&result)) {
        // Every word is typed as its own bytes or as one key for its name: never more than was written.
        if (keys->size() > script.size()) fail("more keys than the script has bytes");
        if (!typesOnlyNamedControls(*keys)) fail("a control byte typed that no name stands for");
        return 0;
    }
    const KeyScriptError& error = std::get<KeyScriptError>(result);
    const auto lineEnds = static_cast<std::size_t>(std::count(script.begin(), script.end(), '\n') +
                                                   std::count(script.begin(), script.end(), '\r'));
    if (error.line < 1 || error.line > lineEnds + 1) fail("an error on a line the script does not have");
    if (error.column < 1 || error.column > script.size()) fail("an error in a column the script does not have");
    if (error.reason.empty()) fail("an error without a reason");
    return 0;
}
