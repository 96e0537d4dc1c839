#include "terminal/curses_restore.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>

namespace {

constexpr std::array requestsToEnd = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr std::array crashes = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS};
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

// A crash by stack overflow leaves no stack for the handler; it runs on this one instead.
alignas(16) std::array<char, 64 * 1024> handlerStack{};
stack_t previousStack{};
std::array<struct sigaction, requestsToEnd.size() + crashes.size()> previousActions{};

// Writes without blocking, waiting at most outputPatienceMilliseconds in all for room in the terminal's
// output queue. The file status flags are shared with the shell, so they are put back at once.
void writeWithPatience(const char* bytes, std::size_t length) {
    const int flags = fcntl(terminalFd, F_GETFL);
    fcntl(terminalFd, F_SETFL, flags | O_NONBLOCK);
    int patienceLeft = outputPatienceMilliseconds;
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

extern "C" void restoreAndRaiseAgain(int signal) {
    if (armed) {
        armed = 0;
        tcflow(terminalFd, TCOON);  // output stopped by another program's tcflow
        writeWithPatience(restoreBytes.data(), restoreLength);
        restoreStartModes();
    }
    // SA_RESETHAND has put back the default action and the signal is blocked until this handler
    // returns, so the raised signal ends the program right after.
    raise(signal);
}

sigset_t handledSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : requestsToEnd) sigaddset(&set, signal);
    for (int signal : crashes) sigaddset(&set, signal);
    return set;
}

void install(int signal, struct sigaction& previous) {
    struct sigaction action {};
    action.sa_handler = restoreAndRaiseAgain;
    action.sa_mask = handledSignals();
    for (int held : jobControl) sigaddset(&action.sa_mask, held);
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    sigaction(signal, &action, &previous);
}

bool ignoredAtStart(int signal) {
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler == SIG_IGN;
}

}  // namespace

void armTerminalRestore(int fd) {
    terminalFd = fd;
    tcgetattr(fd, &originalModes);
    stack_t stack{};
    stack.ss_sp = handlerStack.data();
    stack.ss_size = handlerStack.size();
    sigaltstack(&stack, &previousStack);
    auto previous = previousActions.begin();
    for (int signal : requestsToEnd) {
        sigaction(signal, nullptr, &*previous);
        if (!ignoredAtStart(signal)) install(signal, *previous);
        ++previous;
    }
    for (int signal : crashes) install(signal, *previous++);
    armed = 1;
}

void setRestoreSequence(std::string_view bytes) {
    // The handler must never see a half-copied sequence.
    const sigset_t blocked = handledSignals();
    sigset_t previous;
    sigprocmask(SIG_BLOCK, &blocked, &previous);
    restoreLength = std::min(bytes.size(), restoreBytes.size());
    std::copy_n(bytes.begin(), restoreLength, restoreBytes.begin());
    sigprocmask(SIG_SETMASK, &previous, nullptr);
}

void restoreStartModes() { tcsetattr(terminalFd, TCSANOW, &originalModes); }

void disarmTerminalRestore() {
    armed = 0;
    auto previous = previousActions.begin();
    for (int signal : requestsToEnd) sigaction(signal, &*previous++, nullptr);
    for (int signal : crashes) sigaction(signal, &*previous++, nullptr);
    sigaltstack(&previousStack, nullptr);
}
