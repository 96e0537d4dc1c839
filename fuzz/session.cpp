// Arbitrary keys through the whole calculator, from the help screen on, one byte a key (a NUL byte and
// the byte after it make a navigation key, as scriptKey says, so the tape's scroll-back is reached). After every
// command, back at the prompt, nothing stored may be infinite or NaN and the screen must be the
// prompt's; only Esc then Y at the prompt may end the session. The session never blocks: when the
// keys run out the scripted terminal ends it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "support/watched_session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WatchedTerminal terminal;
    terminal.typeScript(std::string_view(reinterpret_cast<const char*>(data), size));
    const WatchedRun run = runWatchedSession(terminal);
    if (terminal.fault()) {
        std::fprintf(stderr, "after %zu passes of the key loop: %s\n", run.passes, terminal.fault()->c_str());
        std::abort();
    }
    return 0;
}
