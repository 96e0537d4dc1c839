#pragma once

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

#include "terminal/screen_text.h"
#include "outcome/outcome.h"
#include "session/session.h"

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

// The log has stopped: the reason, as the message line and standard error say it.
struct TapeLogStopped {
    std::string reason;
};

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
    // it takes now. Throws TapeLogStopped when the file fails or too much waits; from then on the log
    // writes nothing.
    void write(const Outcome& outcome);

    // At the end of the session: gives a slow reader what still waits, while it keeps taking some within
    // `patienceMilliseconds`. Throws TapeLogStopped when what waits could not be written.
    void finish(int patienceMilliseconds);

private:
    void stop(std::string reason);
    void handOn();
    void writeToFile();

    int file_;
    GlyphEncoding encoding_;
    std::size_t waitingLimit_;
    bool regularFile_;
    std::string header_;   // written with the first outcome
    std::string waiting_;  // whole lines the reader has not taken yet
    bool stopped_ = false;
};

// The observer that keeps the log of a session on a terminal: when a write fails, the log stops and the
// message line says so once.
OutcomeObserver tapeObserver(TapeLog& log);

// Says on standard error that the log of the file shown as `shownPath` has stopped, and why.
void reportStoppedTapeLog(const std::string& shownPath, const TapeLogStopped& stop);

// The observer that keeps the log of a batch run: when a write fails, the log stops with one line on
// standard error naming the file as `shownPath`, and `failed` is set. No message takes a key of the
// run's input, so the run goes on exactly as without the log.
OutcomeObserver batchTapeObserver(TapeLog& log, std::string shownPath, bool& failed);
