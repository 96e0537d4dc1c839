#pragma once

#include "ui/session.h"

// The memory commands; each asks for the memory number with one key on the message line.

// M: X into memory n; any key but 1 to 9 cancels.
CommandResult storeMemory(Session& session);

// R: memory n pushed into X, Y taking the old X; any key but 1 to 9 cancels, and changes nothing.
CommandResult recallMemory(Session& session);

// ?: memory n shown as a register line; asks again until a key 1 to 9.
CommandResult viewMemory(Session& session);
