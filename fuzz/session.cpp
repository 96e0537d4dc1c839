// Arbitrary bytes through the whole calculator, from the help screen on, typed as a terminal in a UTF-8
// locale delivers them: decoded into keys as the real terminal decodes them, a NUL byte standing for a
// pause in the typing (support/keys_as_typed.h). After every command, back at the prompt, nothing stored
// may be infinite or NaN and the screen must be the prompt's; only Esc then Y at the prompt may end the
// session. The session never blocks: when the keys run out the scripted terminal ends it.

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "support/keys_as_typed.h"
#include "support/watched_session.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WatchedTerminal terminal;
    terminal.type(keysAsTyped(std::string_view(reinterpret_cast<const char*>(data), size)));
    const WatchedRun run = runWatchedSession(terminal);
    if (terminal.fault()) {
        std::fprintf(stderr, "after %zu passes of the key loop: %s\n", run.passes, terminal.fault()->c_str());
        std::abort();
    }
    return 0;
}
