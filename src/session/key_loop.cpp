/*
 * Drives a session from a terminal one key at a time, showing the screen before each wait, until
 * the quit is confirmed or the keys run out.
 */
#include "session/key_loop.h"

Turn takeTurn(Session& session, Terminal& terminal) {
    const ShownScreen screen = session.shownScreen();
    terminal.present(screen.grid, screen.cursorRow, screen.cursorColumn);
    const std::optional<Key> key = terminal.waitForKey();
    // The end of the keys is a step too, with outcomes to ring and return.
    const Turn turn{key ? session.press(*key) : session.endOfKeys(), key.has_value()};
    ringBells(terminal, turn.outcomes);
    return turn;
}

void ringBells(Terminal& terminal, const std::vector<Outcome>& outcomes) {
    for (const Outcome& outcome : outcomes)
        if (std::holds_alternative<Bell>(outcome)) terminal.bell();
}

bool runKeyLoop(Session& session, Terminal& terminal) {
    while (!session.quitConfirmed())
        if (!takeTurn(session, terminal).keysLeft) return false;
    return true;
}
