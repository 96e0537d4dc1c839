#pragma once

#include <array>
#include <string_view>

#include "ui/session.h"

// The command keys in the order they are searched. The first group may change X and Y and is followed by a
// tape block while the redisplay flag stays set; the second group shows results, changes a memory or a
// setting, or shows the help screen, and never gets a tape block.
inline constexpr std::string_view registerCommandKeys = "EJPRST+&*/";
inline constexpr std::string_view displayCommandKeys = "M?FZVHLQWX";

// The command at each key's position in its group.
extern const std::array<Command, registerCommandKeys.size()> registerCommands;
extern const std::array<Command, displayCommandKeys.size()> displayCommands;
