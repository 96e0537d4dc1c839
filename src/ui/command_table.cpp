#include "ui/command_table.h"

#include "core/calculator_state.h"
#include "entry/settings_dialogs.h"
#include "ui/help_screen.h"
#include "ui/line_command.h"
#include "ui/memory_commands.h"
#include "ui/readout_commands.h"
#include "ui/register_commands.h"

namespace {

void exchangeCommand(Session& session) { exchangeXY(session.state); }

}  // namespace

const std::array<Command, registerCommandKeys.size()> registerCommands = {
    exchangeCommand,  // E
    conjugateX,  // J
    toParallel,  // P
    recallMemory,  // R
    toSeries,  // S
    addTransmissionLine,  // T
    addSeries,  // +
    addParallel,  // &
    multiplyX,  // *
    divideX,  // /
};

const std::array<Command, displayCommandKeys.size()> displayCommands = {
    storeMemory,  // M
    viewMemory,  // ?
    setFrequency,  // F
    setZ0,        // Z
    setVelocityFactor,  // V
    helpCommand,  // H
    showLineLength,  // L
    showQualityFactor,  // Q
    showVswr,  // W
    showInductanceOrCapacitance,  // X
};
