#include "terminal/curses_job_control.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <thread>

namespace {

extern "C" void ownHandler(int) {}

using Handler = void (*)(int);

Handler handlerOf(int signal) {
    struct sigaction action {};
    sigaction(signal, nullptr, &action);
    return action.sa_handler;
}

bool isBlocked(int signal) {
    sigset_t mask;
    sigprocmask(SIG_BLOCK, nullptr, &mask);
    return sigismember(&mask, signal) == 1;
}

// The handlers and the mask of the three signals are the program's while it runs, and those found at
// the start afterwards, the first of them (SIGTSTP) as much as the others.
TEST(JobControl, TakenWhileTheProgramRunsAndGivenBackAfter) {
    constexpr int signals[] = {SIGTSTP, SIGCONT, SIGWINCH};
    for (int signal : signals) std::signal(signal, ownHandler);
    takeJobControlSignals();
    for (int signal : signals) {
        EXPECT_NE(handlerOf(signal), ownHandler) << signal;
        EXPECT_TRUE(isBlocked(signal)) << signal;
    }
    releaseJobControlSignals();
    for (int signal : signals) {
        EXPECT_EQ(handlerOf(signal), ownHandler) << signal;
        EXPECT_FALSE(isBlocked(signal)) << signal;
        std::signal(signal, SIG_DFL);
    }
}

// Each signal is one request, noted once however often it came before the requests were taken.
TEST(JobControl, EachSignalIsNotedOnce) {
    takeJobControlSignals();
    raise(SIGCONT);
    raise(SIGCONT);
    raise(SIGWINCH);
    const JobControlRequests first = takeJobControlRequests();
    EXPECT_FALSE(first.suspend);
    EXPECT_TRUE(first.continued);
    EXPECT_TRUE(first.resized);
    const JobControlRequests second = takeJobControlRequests();
    EXPECT_FALSE(second.continued || second.resized || second.suspend);
    raise(SIGWINCH);
    const JobControlRequests third = takeJobControlRequests();
    EXPECT_TRUE(third.resized);
    EXPECT_FALSE(third.continued);
    // Taking the requests lets the pending signals in, and blocks all three again for what follows.
    for (int signal : {SIGTSTP, SIGCONT, SIGWINCH}) EXPECT_TRUE(isBlocked(signal)) << signal;
    releaseJobControlSignals();
}

// A suspend stops the process as SIGTSTP's default action does, and once it is continued the program's
// handler is back for the next Ctrl-Z. Run in a child of a process group of its own, which the test
// process, in the same session, could continue as a shell would.
TEST(JobControl, ASuspendStopsAndTheHandlerComesBack) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setpgid(0, 0);
        takeJobControlSignals();
        const Handler noting = handlerOf(SIGTSTP);
        stopAsSuspended();
        _exit(handlerOf(SIGTSTP) == noting && noting != SIG_DFL && isBlocked(SIGTSTP) ? 0 : 1);
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    pid_t seen = 0;
    while ((seen = waitpid(child, &status, WUNTRACED | WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (seen == child && WIFSTOPPED(status)) {
        EXPECT_EQ(WSTOPSIG(status), SIGTSTP);
        kill(child, SIGCONT);
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the handler was not back after the suspend";
    } else {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        ADD_FAILURE() << "the child did not stop";
    }
}

// What waitForInput says, asked in a child so that a wait that never ends fails the test instead of
// holding it: std::nullopt when the child has not answered within 20 seconds.
std::optional<InputWait> waitedInAChild(int fd, int timeoutMilliseconds, bool signalFirst) {
    const pid_t child = fork();
    if (child == 0) {
        takeJobControlSignals();
        if (signalFirst) raise(SIGWINCH);  // pending, as the signals are blocked until the wait
        _exit(static_cast<int>(waitForInput(fd, timeoutMilliseconds)));
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    pid_t seen = 0;
    while ((seen = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (seen != child) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return std::nullopt;
    }
    return WIFEXITED(status) ? std::optional(static_cast<InputWait>(WEXITSTATUS(status))) : std::nullopt;
}

// The wait ends on input, on the end of the input, on a job-control signal that came just before it,
// and after the timeout: a timeout of 0 only looks.
TEST(JobControl, TheWaitForInputEndsOnWhatComesFirst) {
    int empty[2], filled[2], closed[2];
    ASSERT_EQ(pipe(empty), 0);
    ASSERT_EQ(pipe(filled), 0);
    ASSERT_EQ(pipe(closed), 0);
    ASSERT_EQ(write(filled[1], "x", 1), 1);
    close(closed[1]);
    EXPECT_EQ(waitedInAChild(empty[0], 0, false), InputWait::timedOut);
    EXPECT_EQ(waitedInAChild(empty[0], 20, false), InputWait::timedOut);
    EXPECT_EQ(waitedInAChild(filled[0], -1, false), InputWait::ready);
    EXPECT_EQ(waitedInAChild(filled[0], 0, true), InputWait::ready);  // what is left to read comes first
    EXPECT_EQ(waitedInAChild(closed[0], -1, false), InputWait::closed);
    EXPECT_EQ(waitedInAChild(empty[0], -1, true), InputWait::signalled);
    for (int fd : {empty[0], empty[1], filled[0], filled[1], closed[0]}) close(fd);
}

}  // namespace
