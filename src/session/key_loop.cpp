/*
 * Drives a session from a terminal: each turn presents the screen before waiting for a key. A
 * confirmed quit returns true, the end of the keys false.
 */
#include "session/key_loop.h"

bool pressNextKey(Session& session, Terminal& terminal) {
    const ShownScreen screen = session.shownScreen();
    terminal.present(screen.grid, screen.cursorRow, screen.cursorColumn);
    const std::optional<Key> key = terminal.waitForKey();
    if (!key) {
        session.endOfKeys();
        return false;
    }
    session.press(*key);
    return true;
}

bool runKeyLoop(Session& session, Terminal& terminal) {
    while (!session.quitConfirmed())
        if (!pressNextKey(session, terminal)) return false;
    return true;
}
