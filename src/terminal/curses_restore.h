#pragma once

#include <string_view>

// Puts the terminal back as it was found when the program ends: by a signal whose default action ends the
// process (a request to end such as SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGALRM, SIGPIPE or a
// real-time signal; or a crash: SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT), and on the
// program's own way out. A signal handler then raises the signal again with its default action, so the
// exit status still tells what happened. Only async-signal-safe calls run in the handler: the bytes to send
// and the modes to set are prepared here, in the normal flow of the program. Job-control signals wait while
// it runs, so that a suspend cannot undo the restore. No way out waits long for a terminal that takes no
// output (stopped by another program's tcflow, or a link that is stuck): the terminal's output is started
// again and given a second in all, and what it has not taken by then is given up.

// Saves the line modes of the terminal on `fd` (before curses changes them), installs the handlers and
// arms them. A request to end that the program was started to ignore (as by nohup) stays ignored.
void armTerminalRestore(int fd);

// The control sequences that undo the screen set-up (attributes, scroll region, cursor, keypad mode,
// alternate screen); sent before the line modes are put back. Called again whenever they change.
void setRestoreSequence(std::string_view bytes);

// Sets the line modes saved by armTerminalRestore: the one record of the modes the program was started
// with, for every way out and for a suspend.
void restoreStartModes();

// The program's own way out: sends `first` (what the end shows, such as a cleared screen) and the restore
// sequence with the same patience as the handler, then sets the start modes. From here on a signal finds
// nothing to restore. Does nothing once done, or before armTerminalRestore.
void restoreTerminalNow(std::string_view first);

// A suspend: gives the terminal back as restoreTerminalNow does, with the same patience, but stays armed
// for the program's return.
void restoreTerminalForSuspend();

// After a suspend: sends `bytes` (what takes the screen again) with the same patience.
void retakeTerminalAfterSuspend(std::string_view bytes);

// From here on the program restores the terminal itself: the handlers and the signal stack are put back
// as they were before armTerminalRestore.
void disarmTerminalRestore();
