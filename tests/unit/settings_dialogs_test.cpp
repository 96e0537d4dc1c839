#include "ui/settings_commands.h"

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

// Runs dialogs from fresh start-up settings (frequency 1, Z0 50, velocity factor 1) with the keys.
struct DialogRun {
    ScriptedCalculator calculator;
    Settings& settings = calculator.state.settings;

    CommandResult answer(Command dialog, std::string_view keys) {
        calculator.terminal.type(keys);
        return dialog(calculator.session);
    }
    int bells() const { return calculator.terminal.bells(); }
    std::string statusPiece(int first, int last) const { return rowText(calculator.console, 25, first, last); }
};

struct SettingsDialogTest : ::testing::Test, DialogRun {};

void expectAnswers(Command dialog, double Settings::*setting, std::initializer_list<Answer> answers) {
    for (const Answer& a : answers) {
        DialogRun run;
        // A key after the answer, which the dialog must leave for the key loop: one that stopped reading
        // early would leave more, one that read on would take it.
        run.answer(dialog, std::string(a.keys) + "E");
        EXPECT_EQ(run.settings.*setting, a.value) << a.keys;
        EXPECT_EQ(run.bells(), a.bells) << a.keys;
        EXPECT_EQ(run.calculator.terminal.keysLeft(), 1u) << a.keys;
        EXPECT_EQ(run.statusPiece(1, 2), "F=") << "status line after " << a.keys;
    }
}

TEST(SettingsDialogAnswers, Frequency) {
    expectAnswers(setFrequency, &Settings::frequency, {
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
    expectAnswers(setFrequency, &Settings::frequency, {
        {"999.999G\r", 999.999e9, 0},
        {"999999000000\r", 999999000000, 0},
        {"1000G\r\r", 1, 1},
        {"999.9999G\r\r", 1, 1},
        {"1000000000000\r\r", 1, 1},
        {"1000000000K\r\r", 1, 1},
        {"1000G\r14.2M\r", 14200000, 1},
    });
    DialogRun run;
    run.answer(setFrequency, "1000G\r\r");
    EXPECT_EQ(rowText(run.calculator.console, 25, 1, 80).size(), 80u);
}

TEST(SettingsDialogAnswers, FrequencyOfOneOrLessKeepsTheOldOneSilently) {
    for (const char* keys : {"1\r", "0.5\r", "0\r", ".\r"}) {
        DialogRun run;
        run.settings.frequency = 7e6;
        run.answer(setFrequency, keys);
        EXPECT_EQ(run.settings.frequency, 7e6) << keys;
        EXPECT_EQ(run.bells(), 0) << keys;
    }
}

TEST(SettingsDialogAnswers, Z0) {
    expectAnswers(setZ0, &Settings::z0, {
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
    expectAnswers(setVelocityFactor, &Settings::velocityFactor, {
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
        Command dialog;
        const char* line;
    };
    const Case cases[] = {
        {setFrequency, "F [   1.000 Hz]  : 42"},
        {setZ0, "Z0 [  50.000 \xEA]  : 42"},
        {setVelocityFactor, "Velocity factor [   1.000 ]  : 42"},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(answer(c.dialog, "42"), SessionEnded);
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
    EXPECT_THROW(answer(setFrequency, "12345678x\r"), SessionEnded);
    EXPECT_EQ(trimmedRow(calculator.console, 25), "F [   2.500kHz]  :");
    EXPECT_EQ(bells(), 1);
}

TEST_F(SettingsDialogTest, StatusLineShowsTheNewSettings) {
    answer(setFrequency, "14.2m\r");
    answer(setZ0, "75\r");
    answer(setVelocityFactor, ".66\r");
    EXPECT_EQ(statusPiece(1, 29), "F=  14.200MHz Z=  75\xEA V=0.660");
    EXPECT_EQ(calculator.console.cellAt(25, 1).background, cyan);
}

// The dialog tells the new value of its one setting, and only when the answer changed it.
TEST_F(SettingsDialogTest, OnlyTheOneSettingChangesAndTheDialogTellsIt) {
    CalculatorState& state = calculator.state;
    state.x = {50, 25, Form::series};
    const CommandResult changed = answer(setZ0, "75\r");
    EXPECT_EQ(settings.z0, 75);
    EXPECT_EQ(settings.frequency, 1);
    EXPECT_EQ(settings.velocityFactor, 1);
    EXPECT_EQ(state.x.resistance, 50);
    EXPECT_FALSE(changed.registersChanged);
    ASSERT_EQ(changed.shown.size(), 1u);
    const auto* change = std::get_if<SettingChange>(&changed.shown[0]);
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->setting, SettingChange::Setting::z0);
    EXPECT_EQ(change->value, 75);

    for (const char* keys : {"\r", "75\r", "0\r", "0.5\r75\r"})
        EXPECT_TRUE(answer(setZ0, keys).shown.empty()) << "Z0 stays 75 after " << keys;
    const CommandResult frequency = answer(setFrequency, "14.2M\r");
    ASSERT_EQ(frequency.shown.size(), 1u);
    EXPECT_EQ(std::get<SettingChange>(frequency.shown[0]).value, 14.2e6);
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
