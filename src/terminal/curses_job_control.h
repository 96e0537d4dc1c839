#pragma once

// Suspend (Ctrl-Z, SIGTSTP), continue (SIGCONT) and a change of the window size (SIGWINCH) are handled by
// the program, not by curses, and only between keys: these signals are blocked at every other moment, so
// that none interrupts drawing or a restore, and one that arrives just before a wait for input still ends
// that wait. Their handlers only take note; the back-end acts on the notes.

struct JobControlRequests {
    bool suspend;    // SIGTSTP: give the terminal back and stop
    bool continued;  // SIGCONT: the program was stopped and goes on; the screen needs repainting
    bool resized;    // SIGWINCH
};

// Installs the handlers and blocks the signals. Called before curses starts, so that curses leaves these
// signals to the program. A suspend that the program was started to ignore stays ignored.
void takeJobControlSignals();

// Puts the handlers and the signal mask back as they were before takeJobControlSignals.
void releaseJobControlSignals();

enum class InputWait { ready, closed, timedOut, signalled };

// Waits until `fd` has input or has been closed, a job-control signal arrives, or `timeoutMilliseconds`
// pass (a negative timeout: no limit). The only place where the job-control signals are let through.
InputWait waitForInput(int fd, int timeoutMilliseconds);

// The requests noted since the last call, with those of signals pending now.
JobControlRequests takeJobControlRequests();

// Stops the program as SIGTSTP does by default and returns once it is continued: at once when no
// job-control shell could continue it (its process group is orphaned), as the system then ignores the stop.
void stopAsSuspended();
