// A file of the commands layer that includes its own headers and those of the layers below it: with the
// include root of the commands layer alone, it compiles (the test layering.build.allowed), which shows
// that the other one fails for its include and nothing else.
#include "commands/command_table.h"
#include "core/calculator_state.h"
#include "outcome/shown_text.h"
