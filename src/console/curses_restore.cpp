#include "console/curses_restore.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>

namespace {

constexpr std::array requestsToEnd = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr std::array crashes = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS};

// Everything the handler reads, set up before it can run.
volatile std::sig_atomic_t armed = 0;
int terminalFd = -1;
termios originalModes{};
std::array<char, 1024> restoreBytes{};
std::size_t restoreLength = 0;

// A crash by stack overflow leaves no stack for the handler; it runs on this one instead.
alignas(16) std::array<char, 64 * 1024> handlerStack{};

void writeAll(const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t written = write(terminalFd, bytes, length);
        if (written <= 0) return;  // a closed terminal: nothing more to put right
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
}

extern "C" void restoreAndRaiseAgain(int signal) {
    if (armed) {
        armed = 0;
        tcflow(terminalFd, TCOON);  // output stopped by Ctrl-S would block the write
        writeAll(restoreBytes.data(), restoreLength);
        tcsetattr(terminalFd, TCSANOW, &originalModes);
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

void install(int signal) {
    struct sigaction action {};
    action.sa_handler = restoreAndRaiseAgain;
    action.sa_mask = handledSignals();
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    sigaction(signal, &action, nullptr);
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
    sigaltstack(&stack, nullptr);
    for (int signal : requestsToEnd)
        if (!ignoredAtStart(signal)) install(signal);
    for (int signal : crashes) install(signal);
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

void disarmTerminalRestore() { armed = 0; }
