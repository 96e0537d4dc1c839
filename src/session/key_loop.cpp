#include "session/key_loop.h"

Turn takeTurn(Session& session, Terminal& terminal) {
    const ShownScreen screen = session.shownScreen();
    terminal.present(screen.grid, screen.cursorRow, screen.cursorColumn);
    const std::optional<Key> key = terminal.waitForKey();
    if (!key) return {session.endOfKeys(), false};
    return {session.press(*key), true};
}

bool runKeyLoop(Session& session, Terminal& terminal) {
    while (!session.quitConfirmed())
        if (!takeTurn(session, terminal).keysLeft) return false;
    return true;
}
