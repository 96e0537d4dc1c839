#include "commands/settings_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "support/screen_text.h"
#include "support/scripted_calculator.h"

namespace {

struct Answer {
    const char* keys;  // every line ended by Enter; an unsuitable answer is followed by one that ends the dialog
    double value;      // the setting afterwards
    int bells;
};

// Runs dialogs from fresh start-up settings (frequency 1, Z0 50, velocity factor 1) with the keys, from
// the command prompt.
struct DialogRun {
    ScriptedCalculator calculator;
    Settings& settings = calculator.state.settings;

    DialogRun() { calculator.start(); }

    // Presses the dialog's key, then the keys, the terminal ringing each bell; returns the outcomes that
    // the tape log and JSON record.
    std::vector<Outcome> answer(char dialog, std::string_view keys) {
        std::vector<Outcome> recorded;
        const auto press = [&](char key) {
            const std::vector<Outcome>& outcomes = calculator.session.press(Key{static_cast<std::uint8_t>(key)});
            ringBells(calculator.terminal, outcomes);
            for (const Outcome& outcome : outcomes)
                if (!isScreenOnly(outcome)) recorded.push_back(outcome);
        };
        press(dialog);
        for (const char key : keys) press(key);
        return recorded;
    }
    int bells() const { return calculator.terminal.bells(); }
    std::string statusPiece(int first, int last) const { return rowText(calculator.console, 25, first, last); }
};

struct SettingsDialogTest : ::testing::Test, DialogRun {};

void expectAnswers(char dialog, double Settings::*setting, std::initializer_list<Answer> answers) {
    for (const Answer& a : answers) {
        DialogRun run;
        // The dialog ends with the last key of the answer, not before it and not after.
        const std::string keys = a.keys;
        run.answer(dialog, keys.substr(0, keys.size() - 1));
        EXPECT_EQ(run.calculator.session.waiting(), Waiting::dialogAnswer) << a.keys;
        run.answer('\r', "");
        EXPECT_EQ(run.calculator.session.waiting(), Waiting::commandKey) << a.keys;
        EXPECT_EQ(run.settings.*setting, a.value) << a.keys;
        EXPECT_EQ(run.bells(), a.bells) << a.keys;
        EXPECT_EQ(run.statusPiece(1, 2), "F=") << "status line after " << a.keys;
    }
}

TEST(SettingsDialogAnswers, Frequency) {
    expectAnswers('F', &Settings::frequency, {
        {"\r", 1, 0},
        {"100\r", 100, 0},
        {"  100  \r", 100, 0},
        {"1.5\r", 1.5, 0},
        {"14.2M\r", 14200000, 0},
        {"14.2m\r", 14200000, 0},
        {"2.5k\r", 2500, 0},
        {".5K\r", 500, 0},
        {"3g\r", 3e9, 0},
        {"K\r", 0, 0},
        {"0G\r", 0, 0},
        {".M\r", 0, 0},
        {"1.2.3\r", 1.2, 0},
        {"\"250\"\r", 250, 0},
        {"10x\r\r", 1, 1},
        {"1E6\r\r", 1, 1},
        {"-5\r\r", 1, 1},
        {"5 K\r\r", 1, 1},
        {"10x\r-5\r100\r", 100, 2},
        {"1,5\r100\r", 100, 0},
    });
}

// The status line has room for nine characters of frequency: one that the engineering display would
// write wider (1000.000G or more) is asked for again with the bell.
TEST(SettingsDialogAnswers, FrequencyMustFitTheStatusLine) {
    expectAnswers('F', &Settings::frequency, {
        {"999.999G\r", 999.999e9, 0},
        {"999999000000\r", 999999000000, 0},
        {"1000G\r\r", 1, 1},
        {"999.9999G\r\r", 1, 1},
        {"1000000000000\r\r", 1, 1},
        {"1000000000K\r\r", 1, 1},
        {"1000G\r14.2M\r", 14200000, 1},
    });
    DialogRun run;
    run.answer('F', "1000G\r\r");
    EXPECT_EQ(rowText(run.calculator.console, 25, 1, 80).size(), 80u);
}

TEST(SettingsDialogAnswers, FrequencyOfOneOrLessKeepsTheOldOneSilently) {
    for (const char* keys : {"1\r", "0.5\r", "0\r", ".\r"}) {
        DialogRun run;
        run.settings.frequency = 7e6;
        run.answer('F', keys);
        EXPECT_EQ(run.settings.frequency, 7e6) << keys;
        EXPECT_EQ(run.bells(), 0) << keys;
    }
}

TEST(SettingsDialogAnswers, Z0) {
    expectAnswers('Z', &Settings::z0, {
        {"\r", 50, 0},
        {"0\r", 50, 0},
        {".\r", 50, 0},
        {"75\r", 75, 0},
        {"1\r", 1, 0},
        {"9999.4\r", 9999.4, 0},
        {"0.5\r\r", 50, 1},
        {"9999.5\r\r", 50, 1},
        {"12000\r\r", 50, 1},
        {"50R\r\r", 50, 1},
        {"50R\r0.5\r300\r", 300, 2},
    });
}

TEST(SettingsDialogAnswers, VelocityFactor) {
    expectAnswers('V', &Settings::velocityFactor, {
        {"\r", 1, 0},
        {"0.66\r", 0.66, 0},
        {"1\r", 1, 0},
        {"0.01\r", 0.01, 0},
        {"0\r\r", 1, 0},
        {".\r\r", 1, 0},
        {"0.005\r\r", 1, 0},
        {"1.01\r\r", 1, 0},
        {"0.6x\r\r", 1, 1},
        {"0.6x\r1.01\r.8\r", 0.8, 1},
    });
}

// While the dialog waits the message line shows the question in black on cyan, the typed answer too.
TEST_F(SettingsDialogTest, QuestionsShowTheCurrentValue) {
    struct Case {
        char dialog;
        const char* line;
    };
    const Case cases[] = {
        {'F', "F [   1.000 Hz]  : 42"},
        {'Z', "Z0 [  50.000 \xEA]  : 42"},
        {'V', "Velocity factor [   1.000 ]  : 42"},
    };
    for (const Case& c : cases) {
        DialogRun run;
        run.answer(c.dialog, "42");
        const ScriptedCalculator& calculator = run.calculator;
        EXPECT_EQ(trimmedRow(calculator.console, 25), c.line);
        const std::size_t length = std::string(c.line).size();
        for (int column = 1; column <= 80; ++column) {
            const Cell& cell = calculator.console.cellAt(25, column);
            const bool written = column <= static_cast<int>(length);
            EXPECT_EQ(cell.background, written ? cyan : black) << c.line << " column " << column;
            if (written) {
                EXPECT_EQ(cell.foreground, black) << c.line << " column " << column;
            }
        }
    }
}

TEST_F(SettingsDialogTest, AskingAgainDrawsTheQuestionAnew) {
    settings.frequency = 2500;
    answer('F', "12345678x\r");
    EXPECT_EQ(trimmedRow(calculator.console, 25), "F [   2.500kHz]  :");
    EXPECT_EQ(bells(), 1);
}

TEST_F(SettingsDialogTest, StatusLineShowsTheNewSettings) {
    answer('F', "14.2m\r");
    answer('Z', "75\r");
    answer('V', ".66\r");
    EXPECT_EQ(statusPiece(1, 29), "F=  14.200MHz Z=  75\xEA V=0.660");
    EXPECT_EQ(calculator.console.cellAt(25, 1).background, cyan);
}

// The dialog tells the new value of its one setting, and only when the answer changed it.
TEST_F(SettingsDialogTest, OnlyTheOneSettingChangesAndTheDialogTellsIt) {
    CalculatorState& state = calculator.state;
    state.x = {50, 25, Form::series};
    const std::vector<Outcome> changed = answer('Z', "75\r");
    EXPECT_EQ(settings.z0, 75);
    EXPECT_EQ(settings.frequency, 1);
    EXPECT_EQ(settings.velocityFactor, 1);
    EXPECT_EQ(state.x.resistance, 50);
    ASSERT_EQ(changed.size(), 1u) << "the change alone, and no tape block";
    const auto* change = std::get_if<SettingChange>(&changed[0]);
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->setting, SettingChange::Setting::z0);
    EXPECT_EQ(change->value, 75);

    for (const char* keys : {"\r", "75\r", "0\r", "0.5\r75\r"})
        EXPECT_TRUE(answer('Z', keys).empty()) << "Z0 stays 75 after " << keys;
    const std::vector<Outcome> frequency = answer('F', "14.2M\r");
    ASSERT_EQ(frequency.size(), 1u);
    EXPECT_EQ(std::get<SettingChange>(frequency[0]).value, 14.2e6);
}

// From the prompt: the key is not echoed, no tape block follows and the prompt area is blanked.
TEST(SettingsDialogLoopTest, DialogFromThePrompt) {
    ScriptedCalculator calculator;
    calculator.start("f100\r");
    EXPECT_EQ(calculator.state.settings.frequency, 100);
    EXPECT_EQ(rowText(calculator.console, 23, 20, 38), "\x10" + std::string(18, ' '));
    EXPECT_EQ(rowText(calculator.console, 25, 1, 13), "F= 100.000 Hz");
    EXPECT_EQ(trimmedRow(calculator.console, 17), "") << "no tape block after the dialog";
}

}  // namespace
