/*
 * Turns suspend, continue and resize signals into flags that the program reads between keys.
 * takeJobControlSignals blocks the signals and installs handlers that only set a flag;
 * waitForInput lets them through while it waits, and takeJobControlRequests collects and clears
 * the flags. stopAsSuspended carries out the actual stop, and releaseJobControlSignals restores
 * the saved handlers and mask.
 */
#include "terminal/curses_job_control.h"

#include <poll.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <ctime>

namespace {

constexpr std::array jobControlSignals = {SIGTSTP, SIGCONT, SIGWINCH};

// A volatile sig_atomic_t is what a handler may write while the main program reads it. A flag does
// not count: several resizes before the next collection make one request.
volatile std::sig_atomic_t suspendNoted = 0;
volatile std::sig_atomic_t continueNoted = 0;
volatile std::sig_atomic_t resizeNoted = 0;

std::array<struct sigaction, jobControlSignals.size()> previousActions{};
sigset_t previousMask;
bool suspendIgnored = false;

extern "C" void noteJobControlSignal(int signal) {
    if (signal == SIGTSTP) suspendNoted = 1;
    if (signal == SIGCONT) continueNoted = 1;
    if (signal == SIGWINCH) resizeNoted = 1;
}

sigset_t jobControlSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : jobControlSignals) sigaddset(&set, signal);
    return set;
}

void installNoting(int signal) {
    struct sigaction action {};
    action.sa_handler = noteJobControlSignal;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

}  // namespace

void takeJobControlSignals() {
    const sigset_t blocked = jobControlSet();
    // Blocking first means that no signal can arrive while the handlers are only partly installed.
    sigprocmask(SIG_BLOCK, &blocked, &previousMask);
    for (std::size_t i = 0; i < jobControlSignals.size(); ++i) {
        sigaction(jobControlSignals[i], nullptr, &previousActions[i]);
        // The previous action is looked at before it is replaced; an ignored SIGTSTP keeps its
        // disposition and gets no handler.
        if (jobControlSignals[i] == SIGTSTP) suspendIgnored = previousActions[i].sa_handler == SIG_IGN;
        if (jobControlSignals[i] != SIGTSTP || !suspendIgnored) installNoting(jobControlSignals[i]);
    }
}

void releaseJobControlSignals() {
    // Unblocked while the noting handlers are still in place, a signal that is pending changes nothing.
    sigprocmask(SIG_SETMASK, &previousMask, nullptr);
    for (std::size_t i = 0; i < jobControlSignals.size(); ++i)
        sigaction(jobControlSignals[i], &previousActions[i], nullptr);
    suspendNoted = 0;
    continueNoted = 0;
    resizeNoted = 0;
}

InputWait waitForInput(int fd, int timeoutMilliseconds) {
    sigset_t during;
    // Starts from the mask in force, so only the job-control signals are opened for the wait and
    // other blocked signals stay blocked.
    sigprocmask(SIG_BLOCK, nullptr, &during);
    for (int signal : jobControlSignals) sigdelset(&during, signal);
    // 1500 milliseconds become 1 second and 500,000,000 nanoseconds.
    const timespec timeout{timeoutMilliseconds / 1000, (timeoutMilliseconds % 1000) * 1'000'000L};
    pollfd input{fd, POLLIN, 0};
    // ppoll swaps the mask and starts waiting as one step. With a separate unblock before poll, a
    // signal landing between the two would be noted but would not end the wait.
    const int result = ppoll(&input, 1, timeoutMilliseconds < 0 ? nullptr : &timeout, &during);
    if (result < 0) return errno == EINTR ? InputWait::signalled : InputWait::closed;
    if (result == 0) return InputWait::timedOut;
    if ((input.revents & POLLIN) != 0) return InputWait::ready;  // what is left to read comes first
    // A hang-up or an error on the descriptor, with nothing left to read.
    return InputWait::closed;
}

JobControlRequests takeJobControlRequests() {
    // Input that never pauses would never reach waitForInput: signals pending meanwhile are let through
    // here too.
    sigset_t pending;
    sigpending(&pending);
    const sigset_t jobControl = jobControlSet();
    for (int signal : jobControlSignals)
        if (sigismember(&pending, signal) == 1) {
            // The pending signal is delivered during this brief opening, and its handler sets the
            // flag that is read below.
            sigprocmask(SIG_UNBLOCK, &jobControl, nullptr);
            sigprocmask(SIG_BLOCK, &jobControl, nullptr);
            break;
        }
    // The signals are blocked again, so no note can come in between.
    const JobControlRequests requests{suspendNoted != 0, continueNoted != 0, resizeNoted != 0};
    suspendNoted = 0;
    continueNoted = 0;
    resizeNoted = 0;
    return requests;
}

void stopAsSuspended() {
    struct sigaction stopping {};
    // Only the default action stops the process; the noting handler would merely set its flag
    // again.
    stopping.sa_handler = SIG_DFL;
    sigaction(SIGTSTP, &stopping, nullptr);
    sigset_t suspend;
    sigemptyset(&suspend);
    sigaddset(&suspend, SIGTSTP);
    raise(SIGTSTP);                                 // pending, as SIGTSTP is blocked
    sigprocmask(SIG_UNBLOCK, &suspend, nullptr);  // stops here until continued
    sigprocmask(SIG_BLOCK, &suspend, nullptr);
    // Put back once SIGTSTP is blocked again, so a later Ctrl-Z is noted as before instead of
    // stopping the program at once.
    installNoting(SIGTSTP);
}
