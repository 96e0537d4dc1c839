#pragma once

#include <cstddef>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "text/screen_text.h"
#include "outcome/outcome.h"

// The tape log (--tape FILE): the session's tape and results as plain text, written to the file as the
// session goes. A header line first (the version, the date and time of the start, the settings), then
// for each outcome the lines the screen shows of it: a tape block as its rows on the tape, a message or
// read-out as row 25 shows it, a setting as the status line shows it. Glyphs are written in the encoding
// given.
//
// Nothing of the session waits on the log: a reader that is slow (a FIFO, a pipe, a terminal) gets the
// lines as it takes them, and what it has not taken yet waits in memory, at most `waitingLimit` bytes;
// beyond that the log stops. Every line reaches the file whole: a write that falls short on a regular
// file (a disk that fills) is cut back to the last whole line, and a reader of anything else is handed
// whole lines at a time.

// Opens the file of a tape log: for writing at its end, without waiting, created with mode 0666 (less
// the umask) when it does not exist. A FIFO that no one reads is refused at once rather than waited for.
// Returns the file descriptor, or -1 with errno set.
int openTapeFile(const std::string& path);

// The length of the whole lines at the start of `text` that fit in `limit` bytes, and at least its first
// line: what one write to a pipe hands on, which is atomic up to PIPE_BUF bytes and so never leaves half
// a line to a reader.
std::size_t wholeLinesWithin(std::string_view text, std::size_t limit);

// What may wait for a slow reader of the log before the log stops.
inline constexpr std::size_t tapeLogWaitingLimit = 1024 * 1024;

class TapeLog {
public:
    // Takes over the open file `file`; the header will carry the time `started` and the settings the
    // session starts with.
    TapeLog(int file, GlyphEncoding encoding, std::time_t started, const Settings& settings = {},
            std::size_t waitingLimit = tapeLogWaitingLimit);
    ~TapeLog();
    TapeLog(const TapeLog&) = delete;
    TapeLog& operator=(const TapeLog&) = delete;

    // Adds the lines of the outcome, after the header line if it is the first, and hands the reader what
    // it takes now. When the file fails or too much waits the log stops, and from then on writes nothing:
    // the reason, as the message line and standard error say it, where the log stops here.
    std::optional<std::string> write(const Outcome& outcome);

    // At the end of the session: gives a slow reader what still waits, while it keeps taking some within
    // `patienceMilliseconds`. The reason, where the log stops here because what waits could not be written.
    std::optional<std::string> finish(int patienceMilliseconds);

    // The log has stopped, and writes nothing more.
    bool stopped() const { return stopped_; }

private:
    std::optional<std::string> stop(std::string reason);
    std::optional<std::string> handOn();
    std::optional<std::string> writeToFile();

    int file_;
    GlyphEncoding encoding_;
    std::size_t waitingLimit_;
    bool regularFile_;
    std::string header_;   // written with the first outcome
    std::string waiting_;  // whole lines the reader has not taken yet
    bool stopped_ = false;
};

// Says on standard error that the log of the file shown as `shownPath` has stopped, and why.
void reportStoppedTapeLog(const std::string& shownPath, const std::string& reason);
