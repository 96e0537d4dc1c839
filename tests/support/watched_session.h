#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/glyphs.h"
#include "terminal/scripted_terminal.h"
#include "core/calculator_state.h"
#include "record/session_records.h"
#include "session/key_loop.h"
#include "view/screen_view.h"
#include "session/session.h"

// A whole session driven by keys from a script, with the promise a user relies on checked each time the
// calculator waits for a command: every stored number is finite and every setting in its range, the
// prompt glyph stands alone at row 23 column 20 with the cursor behind it, row 25 is the status line,
// no cell shows a colour outside the program's few, and the session ends only when the quit dialog is
// confirmed with Esc and Y.

// The watch is no part of the program under test: the fuzzer's coverage and comparison tracing leave it
// out, so that it neither steers the fuzzer nor slows it down.
#if defined(__clang__)
#define WATCH_UNINSTRUMENTED __attribute__((no_sanitize("coverage")))
#else
#define WATCH_UNINSTRUMENTED
#endif

namespace watched {

constexpr int promptGlyphRow = 23;
constexpr int promptGlyphColumn = 20;
constexpr int promptAreaEnd = 80;  // the key loop blanks columns 20 to 80 behind every command

inline std::string describe(const char* name, const ImpedanceRegister& r) {
    char text[160];
    std::snprintf(text, sizeof text, "%s = (%.17g, %.17g, form %d)", name, r.resistance, r.reactance,
                  static_cast<int>(r.form));
    return text;
}

// What is wrong with a register, if anything.
WATCH_UNINSTRUMENTED inline const char* registerFault(const ImpedanceRegister& r) {
    if (!std::isfinite(r.resistance) || !std::isfinite(r.reactance)) return "a value is not finite";
    return nullptr;
}

WATCH_UNINSTRUMENTED inline std::optional<std::string> stateFault(const CalculatorState& state) {
    const std::pair<const char*, const ImpedanceRegister*> registers[] = {
        {"X", &state.x}, {"Y", &state.y}, {"work", &state.work}};
    for (auto [name, r] : registers)
        if (const char* fault = registerFault(*r)) return describe(name, *r) + ": " + fault;
    for (int n = 1; n <= memoryCount; ++n)
        if (const char* fault = registerFault(state.memories[n - 1]))
            return describe(("memory " + std::to_string(n)).c_str(), state.memories[n - 1]) + ": " + fault;
    // The dialogs store a frequency of 0 or more, Z0 in [1, 9999.5) and a velocity factor in [0.01f, 1].
    const Settings& s = state.settings;
    const char* settingFault = !(std::isfinite(s.frequency) && s.frequency >= 0) ? "frequency out of range"
                               : !(s.z0 >= 1 && s.z0 < 9999.5)                     ? "Z0 out of range"
                               : !(s.velocityFactor >= 0.01f && s.velocityFactor <= 1) ? "velocity factor out of range"
                                                                                      : nullptr;
    if (settingFault) {
        char text[160];
        std::snprintf(text, sizeof text, "settings F %.17g, Z0 %.17g, V %.17g: %s", s.frequency, s.z0,
                      s.velocityFactor, settingFault);
        return std::string(text);
    }
    return std::nullopt;
}

// Row 25 as drawStatusLine leaves it for these settings (a status line too long for the row wraps, and
// only its first 80 cells stay on row 25).
inline ScreenRow statusLineRow(const Settings& settings) {
    ScriptedTerminal terminal;
    Console console{terminal};
    drawStatusLine(console, settings);
    return console.grid()[screenRows - 1];
}

// Colours as bit masks of palette numbers: the foregrounds and backgrounds the program uses.
constexpr std::uint32_t usedForegrounds = 1u << black | 1u << white | 1u << brightWhite;
constexpr std::uint32_t usedBackgrounds = 1u << black | 1u << cyan | 1u << red;

WATCH_UNINSTRUMENTED inline bool isUsedColour(std::uint8_t colour, std::uint32_t used) {
    return colour < 32 && (used >> colour & 1u) != 0;
}

inline std::string rowCodes(const ScreenRow& row) {
    std::string text;
    for (const Cell& cell : row) text.push_back(static_cast<char>(cell.code));
    return text;
}

}  // namespace watched

// The scripted terminal with eyes: at the first wait of every pass of the key loop, which is the wait
// for a command key, it checks the screen it is shown and the calculator's state.
class WatchedTerminal : public ScriptedTerminal {
public:
    // The pass about to run starts by waiting at the command prompt.
    void expectPrompt(const CalculatorState& state) {
        state_ = &state;
        promptDue_ = true;
        passKeyCount_ = 0;
    }

    // The next present() shows the command prompt.
    bool promptDue() const { return promptDue_; }

    // The console of the session being watched, while it runs.
    void watchConsole(const Console* console) { console_ = console; }
    const Console* console() const { return console_; }

    void present(const ScreenGrid& grid, int cursorRow, int cursorColumn) override {
        ScriptedTerminal::present(grid, cursorRow, cursorColumn);
        if (!promptDue_) return;
        promptDue_ = false;
        if (!fault_) fault_ = promptFault(grid, cursorRow, cursorColumn);
    }

    std::optional<Key> waitForKey() override {
        const auto key = nextKey();
        if (key) {
            ++keysRead_;
            // Only the command prompt looks back at the tape; a dialog, the quit dialog among them, passes
            // navigation keys over, so after a pass's first key they are no part of the Esc, Y that quits.
            if (passKeyCount_ == 0 || !key->isNavigation()) {
                if (passKeyCount_ < passKeys_.size()) passKeys_[passKeyCount_] = *key;
                ++passKeyCount_;
            }
        }
        return key;
    }

    // The pass just run read exactly Esc and then Y or y, navigation keys passed over between them: the quit
    // dialog confirmed.
    bool passWasEscapeY() const {
        return passKeyCount_ == 2 && passKeys_[0] == Key::escape &&
               (passKeys_[1] == Key{'Y'} || passKeys_[1] == Key{'y'});
    }

    void reportFault(std::string fault) {
        if (!fault_) fault_ = std::move(fault);
    }
    const std::optional<std::string>& fault() const { return fault_; }
    std::size_t keysRead() const { return keysRead_; }

protected:
    // The next key of the script, or nothing when it has run out; a source of endless keys overrides it.
    virtual std::optional<Key> nextKey() { return ScriptedTerminal::waitForKey(); }

private:
    WATCH_UNINSTRUMENTED std::optional<std::string> promptFault(const ScreenGrid& grid, int cursorRow,
                                                                int cursorColumn) {
        using namespace watched;
        if (auto fault = stateFault(*state_)) return fault;
        if (cursorRow != promptGlyphRow || cursorColumn != promptGlyphColumn + 1)
            return "cursor at row " + std::to_string(cursorRow) + " column " + std::to_string(cursorColumn);
        const ScreenRow& prompt = grid[promptGlyphRow - 1];
        if (prompt[promptGlyphColumn - 1] != Cell{static_cast<std::uint8_t>(glyph::prompt[0]), white, black})
            return "no prompt glyph in white on black at row 23 column 20: row 23 is '" + rowCodes(prompt) + "'";
        for (int column = promptGlyphColumn + 1; column <= promptAreaEnd; ++column)
            if (prompt[column - 1].code != ' ')
                return "left over behind the prompt: row 23 is '" + rowCodes(prompt) + "'";
        for (const ScreenRow& row : grid)
            for (const Cell& cell : row)
                if (!isUsedColour(cell.foreground, usedForegrounds) ||
                    !isUsedColour(cell.background, usedBackgrounds))
                    return "a cell in a colour the program never uses: row '" + rowCodes(row) + "'";
        const ScreenRow& status = grid[screenRows - 1];
        if (status != expectedStatusLine(state_->settings))
            return "row 25 is not the status line: '" + rowCodes(status) + "'";
        return std::nullopt;
    }

    WATCH_UNINSTRUMENTED const ScreenRow& expectedStatusLine(const Settings& settings) {
        const bool same = statusSettings_ && statusSettings_->frequency == settings.frequency &&
                          statusSettings_->z0 == settings.z0 &&
                          statusSettings_->velocityFactor == settings.velocityFactor;
        if (!same) {
            statusSettings_ = settings;
            statusLine_ = watched::statusLineRow(settings);
        }
        return statusLine_;
    }

    const CalculatorState* state_ = nullptr;
    const Console* console_ = nullptr;
    bool promptDue_ = false;
    std::array<Key, 2> passKeys_{};
    std::size_t passKeyCount_ = 0;
    std::size_t keysRead_ = 0;
    std::optional<std::string> fault_;
    std::optional<Settings> statusSettings_;
    ScreenRow statusLine_{};
};

// One pass of the key loop: keys until the session is back at the command prompt, the live tape in
// sight, or the quit is confirmed. False when the keys ran out first.
inline bool runPass(Session& session, Terminal& terminal, const SessionRecords& records = {}) {
    do {
        const Turn turn = takeTurn(session, terminal);
        recordStep(session, terminal, turn.outcomes, records);
        if (!turn.keysLeft) return false;
    } while (!session.quitConfirmed() && (session.waiting() != Waiting::commandKey || session.lookingBack()));
    return true;
}

// How a watched session went.
struct WatchedRun {
    std::size_t passes = 0;  // passes of the key loop, each one command, entry or key at the prompt
    bool quit = false;       // ended by the confirmed quit dialog rather than by the end of the keys
    std::size_t tapeRowsKept = 0;  // rows kept above the tape for the scroll-back at the end
};

// Runs the calculator from start-up until the user quits or the keys run out, watching every prompt;
// a fault found stops the session and stays in terminal.fault(). The console keeps tapeRowsToKeep rows
// for the scroll-back.
inline WatchedRun runWatchedSession(WatchedTerminal& terminal, const SessionRecords& records = {},
                                    std::size_t tapeRowsToKeep = Console::keptTapeRows) {
    Console console{terminal, tapeRowsToKeep};
    terminal.watchConsole(&console);
    Session session{console};
    const CalculatorState& state = session.state();
    WatchedRun run;
    bool keysLeft = runPass(session, terminal, records);  // the help screen, up to the first prompt
    {
        while (keysLeft && !terminal.fault()) {
            terminal.expectPrompt(state);
            keysLeft = runPass(session, terminal, records);
            if (!keysLeft) break;
            const bool quit = session.quitConfirmed();
            ++run.passes;
            if (quit != terminal.passWasEscapeY()) {
                terminal.reportFault(quit ? "the session ended without Esc, Y at the prompt"
                                          : "Esc, Y at the prompt did not end the session");
                break;
            }
            if (quit) {
                run.quit = true;
                for (const auto& row : console.grid())
                    for (const Cell& cell : row)
                        if (cell != Cell{' ', white, black})
                            terminal.reportFault("the screen is not cleared in white on black after the quit");
                break;
            }
        }
    }
    run.tapeRowsKept = console.tapeHistory().size();
    terminal.watchConsole(nullptr);
    return run;
}
