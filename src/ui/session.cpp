/*
 * Delivers an outcome to the observers and then to the screen. report passes the variant through
 * std::visit to the show overload for the type it holds; types without their own overload fall to
 * the template, which shows their shownText as one message line. Several overloads block until a
 * key is read, and session.waiting records that meanwhile.
 */
#include "ui/session.h"

#include "ui/screen_view.h"

namespace {

// What each outcome draws on the screen, and the key it waits for.

void show(Console& console, const Settings&, const TapeBlock& block) { drawTapeBlock(console, block); }

void show(Console& console, const Settings& settings, const Message& message) {
    switch (message.kind) {
    case Message::Kind::error: showError(console, settings, message.text); return;
    case Message::Kind::notice: showNotice(console, settings, message.text); return;
    case Message::Kind::inDialog:
        console.newLine();
        console.writeText(shownText(message));
        console.newLine();
        return;
    }
}

void show(Console& console, const Settings& settings, const VswrReadout& readout) {
    for (const VswrReadout::Line& line : readout.lines) showVswrLine(console, settings, line);
}

void show(Console& console, const Settings& settings, const MemoryReadout& readout) {
    // Written in pieces rather than through showLine, because printRegisterLine changes the
    // foreground within the line.
    startMessageLine(console);
    printRegisterLine(console, registerLine(readout.value));
    waitForEnter(console, settings);
}

template <typename Readout>
void show(Console& console, const Settings& settings, const Readout& readout) {
    showLine(console, settings, shownText(readout));
}

// The dialog has redrawn the status line with the new value as it closed.
void show(Console&, const Settings&, const SettingChange&) {}

void show(Console& console, const Settings&, const SessionEnd& end) {
    if (!end.quitConfirmed) return;
    console.clearScreen();  // in white on black, as every coloured message leaves the colours
}

}  // namespace

void report(Session& session, const Outcome& outcome) {
    // erase returns the position after the dropped observer, so only the success path increments:
    // if B of A, B, C throws, C is still called next.
    for (auto observer = session.observers.begin(); observer != session.observers.end();) {
        try {
            (*observer)(outcome);
            ++observer;
        } catch (const ObserverFailed& failure) {
            session.observerFailures.push_back(failure.message);
            observer = session.observers.erase(observer);
        }
    }
    // If show throws, the restoring line is skipped and waiting still reads keyAfterOutcome.
    const Waiting before = session.waiting;
    session.waiting = Waiting::keyAfterOutcome;
    std::visit([&session](const auto& shown) { show(session.console, session.state.settings, shown); }, outcome);
    session.waiting = before;
}
