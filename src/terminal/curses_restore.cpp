#include "terminal/curses_restore.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <vector>

namespace {

// Faults of the program itself: handled even where the program was started with them ignored, as the
// system ends it on them all the same.
constexpr std::array crashes = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT};
// Every other signal whose default action ends the process, but for the real-time signals, which are
// numbered at run time. SIGKILL cannot be caught.
constexpr std::array requestsToEnd = {
    SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ,
    SIGPIPE, SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
// Held back while the handler restores: a stop in the middle would leave the terminal half restored, and
// SIGTTOU would stop a program in the background at its first write.
constexpr std::array jobControl = {SIGTSTP, SIGTTIN, SIGTTOU, SIGCONT, SIGWINCH};
// A terminal that takes no output (a stopped flow, a frozen emulator) gets this long, then is given up.
constexpr int outputPatienceMilliseconds = 1000;
constexpr int outputPollMilliseconds = 50;

// Everything the handler reads, set up before it can run.
volatile std::sig_atomic_t armed = 0;
int terminalFd = -1;
termios originalModes{};
std::array<char, 1024> restoreBytes{};
std::size_t restoreLength = 0;
sigset_t handled{};  // every signal with the handler

// A crash by stack overflow leaves no stack for the handler; it runs on this one instead.
alignas(16) std::array<char, 64 * 1024> handlerStack{};
stack_t previousStack{};
std::array<struct sigaction, NSIG> previousActions{};  // by signal number, where sigismember(&handled)

// Writes without blocking, waiting for room in the terminal's output queue while `patienceLeft`
// milliseconds last. The file status flags are shared with the shell, so they are put back at once.
void writeWithPatience(const char* bytes, std::size_t length, int& patienceLeft) {
    const int flags = fcntl(terminalFd, F_GETFL);
    fcntl(terminalFd, F_SETFL, flags | O_NONBLOCK);
    while (length > 0) {
        const ssize_t written = write(terminalFd, bytes, length);
        if (written > 0) {
            bytes += written;
            length -= static_cast<std::size_t>(written);
        } else if (written < 0 && errno == EAGAIN && patienceLeft > 0) {
            pollfd output{terminalFd, POLLOUT, 0};
            poll(&output, 1, outputPollMilliseconds);
            patienceLeft -= outputPollMilliseconds;
        } else if (written >= 0 || errno != EINTR) {
            break;  // a closed terminal, or one that takes nothing: nothing more to put right
        }
    }
    fcntl(terminalFd, F_SETFL, flags);
}

// Async-signal-safe: the way back for the handler and for the program's own end alike.
void giveBack(const char* first, std::size_t firstLength) {
    tcflow(terminalFd, TCOON);  // output stopped by another program's tcflow
    int patienceLeft = outputPatienceMilliseconds;
    writeWithPatience(first, firstLength, patienceLeft);
    writeWithPatience(restoreBytes.data(), restoreLength, patienceLeft);
    restoreStartModes();
}

extern "C" void restoreAndRaiseAgain(int signal) {
    if (armed) {
        armed = 0;
        giveBack(nullptr, 0);
    }
    // SA_RESETHAND has put back the default action and the signal is blocked until this handler
    // returns, so the raised signal ends the program right after.
    raise(signal);
}

void install(int signal) {
    struct sigaction action {};
    action.sa_handler = restoreAndRaiseAgain;
    action.sa_mask = handled;
    for (int held : jobControl) sigaddset(&action.sa_mask, held);
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    sigaction(signal, &action, &previousActions[signal]);
}

bool ignoredAtStart(int signal) {
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler == SIG_IGN;
}

std::vector<int> requestsToEndWithRealTime() {
    std::vector<int> signals(requestsToEnd.begin(), requestsToEnd.end());
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
    return signals;
}

// Blocks every handled signal for as long as it lives, so that no handler runs in the middle.
class HandlersHeld {
public:
    HandlersHeld() { sigprocmask(SIG_BLOCK, &handled, &previous_); }
    ~HandlersHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    HandlersHeld(const HandlersHeld&) = delete;
    HandlersHeld& operator=(const HandlersHeld&) = delete;

private:
    sigset_t previous_;
};

}  // namespace

void armTerminalRestore(int fd) {
    terminalFd = fd;
    tcgetattr(fd, &originalModes);
    stack_t stack{};
    stack.ss_sp = handlerStack.data();
    stack.ss_size = handlerStack.size();
    sigaltstack(&stack, &previousStack);
    // Each handler blocks all of them: the whole set first, then the handlers.
    sigemptyset(&handled);
    const std::vector<int> requests = requestsToEndWithRealTime();
    for (int signal : crashes) sigaddset(&handled, signal);
    for (int signal : requests)
        if (!ignoredAtStart(signal)) sigaddset(&handled, signal);
    for (int signal = 1; signal < NSIG; ++signal)
        if (sigismember(&handled, signal) == 1) install(signal);
    armed = 1;
}

void setRestoreSequence(std::string_view bytes) {
    const HandlersHeld held;  // the handler must never see a half-copied sequence
    restoreLength = std::min(bytes.size(), restoreBytes.size());
    std::copy_n(bytes.begin(), restoreLength, restoreBytes.begin());
}

void restoreStartModes() { tcsetattr(terminalFd, TCSANOW, &originalModes); }

void restoreTerminalNow(std::string_view first) {
    const HandlersHeld held;
    if (!armed) return;
    armed = 0;
    giveBack(first.data(), first.size());
}

void restoreTerminalForSuspend() {
    const HandlersHeld held;
    if (armed) giveBack(nullptr, 0);
}

void retakeTerminalAfterSuspend(std::string_view bytes) {
    int patienceLeft = outputPatienceMilliseconds;
    writeWithPatience(bytes.data(), bytes.size(), patienceLeft);
}

void disarmTerminalRestore() {
    armed = 0;
    for (int signal = 1; signal < NSIG; ++signal)
        if (sigismember(&handled, signal) == 1) sigaction(signal, &previousActions[signal], nullptr);
    sigemptyset(&handled);
    sigaltstack(&previousStack, nullptr);
}
