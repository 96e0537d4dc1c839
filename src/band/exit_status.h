#pragma once

// The exit statuses of a batch run besides 0 (it went well) and 1 (a file or the output failed).

// The exit status after a refused command line or key script, as for any misuse of a command.
constexpr int refusedInputStatus = 2;

// Exit status of a run whose keys all ran but that showed an error message, or whose keys ran out
// inside an entry or a dialog that asks for a value.
constexpr int troubledRunStatus = 3;
