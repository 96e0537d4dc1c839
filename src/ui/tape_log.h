#pragma once

#include <ctime>
#include <string>

#include "terminal/screen_text.h"
#include "ui/outcome.h"
#include "ui/session.h"

// The tape log (--tape FILE): the session's tape and results as plain text, written to the file as the
// session goes. A header line first (the version, the date and time of the start, the settings), then
// for each outcome the lines the screen shows of it: a tape block as its rows on the tape, a message or
// read-out as row 25 shows it, a setting as the status line shows it. Each outcome's lines are written
// with one write, so nothing waits in a buffer. Glyphs are written in the encoding given.

// Opens the file of a tape log: for writing at its end, created with mode 0666 (less the umask) when it
// does not exist. A FIFO that no one reads is refused at once rather than waited for. Returns the file
// descriptor, or -1 with errno set.
int openTapeFile(const std::string& path);

// The write of a tape log failed: the log has stopped. `error` is the errno.
struct TapeLogStopped {
    int error;
};

class TapeLog {
public:
    // Takes over the open file `file`; the header will carry the time `started`.
    TapeLog(int file, GlyphEncoding encoding, std::time_t started);
    ~TapeLog();
    TapeLog(const TapeLog&) = delete;
    TapeLog& operator=(const TapeLog&) = delete;

    // Writes the lines of the outcome, after the header line if it is the first. Throws TapeLogStopped
    // when the write fails; from then on the log writes nothing.
    void write(const Outcome& outcome);

private:
    int file_;
    GlyphEncoding encoding_;
    std::string header_;  // written with the first outcome
    bool stopped_ = false;
};

// The observer that keeps the log of a session on a terminal: when a write fails, the log stops and the
// message line says so once.
OutcomeObserver tapeObserver(TapeLog& log);

// The observer that keeps the log of a batch run: when a write fails, the log stops with one line on
// standard error naming the file as `shownPath`, and `failed` is set. No message takes a key of the
// run's input, so the run goes on exactly as without the log.
OutcomeObserver batchTapeObserver(TapeLog& log, std::string shownPath, bool& failed);
