#include "ui/tape_log.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/calculator_state.h"

namespace {

std::string startTime(std::time_t started) {
    std::tm local{};
    char text[64] = "";
    if (localtime_r(&started, &local)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %z", &local);
    return text;
}

// The settings as the status line shows them, from column 1 to 29.
std::string settingsText(const Settings& settings) {
    using Setting = SettingChange::Setting;
    return shownText(SettingChange{Setting::frequency, settings.frequency}) + " " +
           shownText(SettingChange{Setting::z0, settings.z0}) + " " +
           shownText(SettingChange{Setting::velocityFactor, settings.velocityFactor});
}

// Row 25's text of an outcome as the log keeps it, without the blanks at its end.
std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The lines the screen shows of an outcome, as code-page-437 texts.
std::vector<std::string> shownLines(const TapeBlock& block) { return shownRows(block); }
std::vector<std::string> shownLines(const VswrReadout& readout) {
    std::vector<std::string> lines;
    for (const VswrReadout::Line& line : readout.lines) lines.push_back(trimmed(shownText(line)));
    return lines;
}
std::vector<std::string> shownLines(const SessionEnd&) { return {}; }
template <typename Shown>
std::vector<std::string> shownLines(const Shown& shown) {
    return {trimmed(shownText(shown))};
}

// Writes all of `text`, or returns the errno of the write that failed. A FIFO whose reader has gone
// would end the program with SIGPIPE; the signal is held back during the write, so that the write fails
// with EPIPE instead, and then taken from the pending signals.
int writeAll(int file, const std::string& text) {
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    sigset_t previous;
    sigprocmask(SIG_BLOCK, &brokenPipe, &previous);
    int error = 0;
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t written = ::write(file, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            error = written < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<std::size_t>(written);
    }
    if (error == EPIPE && !sigismember(&previous, SIGPIPE)) {
        const timespec noWait{};
        sigtimedwait(&brokenPipe, nullptr, &noWait);
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    return error;
}

}  // namespace

int openTapeFile(const std::string& path) {
    const int file = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (file < 0) return -1;
    // Non-blocking only for the open: the writes wait for a slow reader rather than fail.
    const int flags = fcntl(file, F_GETFL);
    if (flags < 0 || fcntl(file, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        const int error = errno;
        close(file);
        errno = error;
        return -1;
    }
    return file;
}

TapeLog::TapeLog(int file, GlyphEncoding encoding, std::time_t started)
    : file_(file),
      encoding_(encoding),
      // Every session starts with the settings at their defaults.
      header_("QUELMAR " QUELMAR_VERSION " tape " + startTime(started) + "  " + settingsText(Settings{})) {}

TapeLog::~TapeLog() { close(file_); }

void TapeLog::write(const Outcome& outcome) {
    if (stopped_) return;
    std::vector<std::string> shown = std::visit([](const auto& o) { return shownLines(o); }, outcome);
    if (!header_.empty()) shown.insert(shown.begin(), std::move(header_));
    header_.clear();
    std::string lines;
    for (const std::string& line : shown) {
        appendGlyphText(line, encoding_, lines);
        lines += '\n';
    }
    if (lines.empty()) return;
    if (const int error = writeAll(file_, lines); error != 0) {
        stopped_ = true;
        throw TapeLogStopped{error};
    }
}

OutcomeObserver tapeObserver(TapeLog& log) {
    return [&log](const Outcome& outcome) {
        try {
            log.write(outcome);
        } catch (const TapeLogStopped& stop) {
            throw ObserverFailed{Message{Message::Kind::error, std::string("Tape log stopped: ") + std::strerror(stop.error)}};
        }
    };
}

OutcomeObserver batchTapeObserver(TapeLog& log, std::string shownPath, bool& failed) {
    return [&log, path = std::move(shownPath), &failed](const Outcome& outcome) {
        try {
            log.write(outcome);
        } catch (const TapeLogStopped& stop) {
            std::fprintf(stderr, "quelmar: the tape log has stopped: cannot write %s: %s\n", path.c_str(),
                         std::strerror(stop.error));
            failed = true;
        }
    };
}
