#pragma once

#include "ui/session.h"

// The refusal of a command whose operands do not allow it, or whose result would leave the double
// range: "Can't be done" in white on red with the bell, one key, the status line. Changes no register.
void showCantBeDone(Session& session);
