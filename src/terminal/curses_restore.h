#pragma once

#include <string_view>

// Puts the terminal back as it was found when the program is ended by a signal: a request to end
// (SIGTERM, SIGHUP, SIGINT, SIGQUIT) or a crash (SIGSEGV, SIGABRT, SIGFPE, SIGBUS). The handler then
// raises the signal again with its default action, so the exit status still tells what happened. Only
// async-signal-safe calls run in the handler: the bytes to send and the modes to set are prepared here,
// in the normal flow of the program. Job-control signals wait while it runs, so that a suspend cannot
// undo the restore, and no write of the handler waits long for a terminal that takes no output.

// Saves the line modes of the terminal on `fd` (before curses changes them), installs the handlers and
// arms them. A request to end that the program was started to ignore (as by nohup) stays ignored.
void armTerminalRestore(int fd);

// The control sequences that undo the screen set-up (attributes, scroll region, cursor, keypad mode,
// alternate screen); sent before the line modes are put back. Called again whenever they change.
void setRestoreSequence(std::string_view bytes);

// Sets the line modes saved by armTerminalRestore: the one record of the modes the program was started
// with, for every way out and for a suspend.
void restoreStartModes();

// From here on the program restores the terminal itself: the handlers and the signal stack are put back
// as they were before armTerminalRestore.
void disarmTerminalRestore();
