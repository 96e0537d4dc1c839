#include "record/tape_log.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "core/calculator_state.h"
#include "outcome/shown_text.h"
#include "text/blanks.h"

namespace {

std::string startTime(std::time_t started) {
    std::tm local{};
    char text[64] = "";
    if (localtime_r(&started, &local)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %z", &local);
    return text;
}

// The settings as the status line shows them, from column 1 to 29.
std::string settingsText(const Settings& settings) {
    const auto texts = settingsTexts(settings);
    return texts[0] + " " + texts[1] + " " + texts[2];
}

// Row 25's text of an outcome as the log keeps it, without the blanks at its end.
std::string trimmed(const std::string& text) { return std::string(withoutTrailingBlanks(text)); }

// The lines the screen shows of an outcome, as code-page-437 texts.
std::vector<std::string> shownLines(const TapeBlock& block) { return shownRows(block); }
std::vector<std::string> shownLines(const VswrReadout& readout) {
    std::vector<std::string> lines;
    for (const VswrReadout::Line& line : readout.lines) lines.push_back(trimmed(shownText(line)));
    return lines;
}
std::vector<std::string> shownLines(const MatchingReadout& readout) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < readout.solutions.size(); ++i) lines.push_back(trimmed(shownText(readout, i)));
    return lines;
}
std::vector<std::string> shownLines(const SessionEnd&) { return {}; }
std::vector<std::string> shownLines(const Question&) { return {}; }
std::vector<std::string> shownLines(const QuitQuestion&) { return {}; }
std::vector<std::string> shownLines(const StatusLine&) { return {}; }
std::vector<std::string> shownLines(const HelpScreen&) { return {}; }
std::vector<std::string> shownLines(const Bell&) { return {}; }
template <typename Shown>
std::vector<std::string> shownLines(const Shown& shown) {
    return {trimmed(shownText(shown))};
}

// One write of `length` bytes: how many were written, or -1 with the errno in `error`. A FIFO whose
// reader has gone would end the program with SIGPIPE; the signal is held back during the write, so that
// the write fails with EPIPE instead, and then taken from the pending signals.
ssize_t writeOnce(int file, const char* bytes, std::size_t length, int& error) {
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    sigset_t previous;
    sigprocmask(SIG_BLOCK, &brokenPipe, &previous);
    ssize_t written;
    do {
        written = ::write(file, bytes, length);
    } while (written < 0 && errno == EINTR);
    error = written < 0 ? errno : 0;
    if (error == EPIPE && !sigismember(&previous, SIGPIPE)) {
        const timespec noWait{};
        sigtimedwait(&brokenPipe, nullptr, &noWait);
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    return written;
}

constexpr std::string_view readerBehind = "its reader has fallen behind";

}  // namespace

std::size_t wholeLinesWithin(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text.size();
    const std::size_t lastEnd = text.rfind('\n', limit - 1);
    return lastEnd != std::string_view::npos ? lastEnd + 1 : text.find('\n') + 1;
}

int openTapeFile(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
}

TapeLog::TapeLog(int file, GlyphEncoding encoding, std::time_t started, const Settings& settings, std::size_t waitingLimit)
    : file_(file),
      encoding_(encoding),
      waitingLimit_(waitingLimit),
      regularFile_([file] {
          struct stat status {};
          return fstat(file, &status) == 0 && S_ISREG(status.st_mode);
      }()),
      header_("QUELMAR " QUELMAR_VERSION " tape " + startTime(started) + "  " + settingsText(settings)) {}

TapeLog::~TapeLog() { close(file_); }

std::optional<std::string> TapeLog::stop(std::string reason) {
    stopped_ = true;
    waiting_.clear();
    return reason;
}

// Writes what waits, as far as the reader takes it now; the reason the log stops where it fails.
std::optional<std::string> TapeLog::handOn() {
    if (regularFile_) return writeToFile();
    std::size_t taken = 0;  // by the reader, from the front; dropped from what waits once at the end
    while (taken < waiting_.size()) {
        const std::string_view rest = std::string_view(waiting_).substr(taken);
        int error = 0;
        const ssize_t written = writeOnce(file_, rest.data(), wholeLinesWithin(rest, PIPE_BUF), error);
        if (written < 0 && (error == EAGAIN || error == EWOULDBLOCK)) break;  // the reader takes it later
        if (written <= 0) return stop(std::strerror(error != 0 ? error : ENOSPC));
        taken += static_cast<std::size_t>(written);
    }
    waiting_.erase(0, taken);
    return std::nullopt;
}

// A file takes all that waits, or as much as it can (a disk that fills): then it is cut back to the
// last whole line, and the log stops.
std::optional<std::string> TapeLog::writeToFile() {
    const off_t end = lseek(file_, 0, SEEK_END);
    std::size_t done = 0;
    int error = 0;
    while (done < waiting_.size()) {
        const ssize_t written = writeOnce(file_, waiting_.data() + done, waiting_.size() - done, error);
        if (written <= 0) break;
        done += static_cast<std::size_t>(written);
    }
    if (done == waiting_.size()) {
        waiting_.clear();
        return std::nullopt;
    }
    const std::size_t lastEnd = done == 0 ? std::string::npos : waiting_.rfind('\n', done - 1);
    const std::size_t whole = lastEnd == std::string::npos ? 0 : lastEnd + 1;
    if (whole != done && ftruncate(file_, end + static_cast<off_t>(whole)) != 0 && error == 0) error = errno;
    return stop(std::strerror(error != 0 ? error : ENOSPC));
}

std::optional<std::string> TapeLog::write(const Outcome& outcome) {
    if (stopped_ || isScreenOnly(outcome)) return std::nullopt;
    std::vector<std::string> shown = std::visit([](const auto& o) { return shownLines(o); }, outcome);
    if (!header_.empty()) shown.insert(shown.begin(), std::move(header_));
    header_.clear();
    for (const std::string& line : shown) {
        appendGlyphText(line, encoding_, waiting_);
        waiting_ += '\n';
    }
    if (auto stopped = handOn()) return stopped;
    if (waiting_.size() > waitingLimit_) return stop(std::string(readerBehind));
    return std::nullopt;
}

std::optional<std::string> TapeLog::finish(int patienceMilliseconds) {
    if (stopped_) return std::nullopt;
    if (auto stopped = handOn()) return stopped;
    while (!waiting_.empty()) {
        pollfd reader{file_, POLLOUT, 0};
        const int ready = poll(&reader, 1, patienceMilliseconds);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return stop(std::string(readerBehind));
        if (auto stopped = handOn()) return stopped;
    }
    return std::nullopt;
}

void reportStoppedTapeLog(const std::string& shownPath, const std::string& reason) {
    std::fprintf(stderr, "quelmar: the tape log has stopped: cannot write %s: %s\n", shownPath.c_str(),
                 reason.c_str());
}
