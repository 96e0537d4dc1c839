#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "console/terminal.h"
#include "outcome/outcome.h"
#include "record/outcome_json.h"
#include "record/tape_log.h"
#include "session/session.h"

// The records a session keeps besides its screen: the tape log of --tape and the JSON lines of --json.
struct SessionRecords {
    TapeLog* tape = nullptr;            // none without --tape
    OutcomeJson* json = nullptr;        // none without --json
    std::string* jsonLines = nullptr;   // where the JSON lines gather, with json
};

// Hands one step's outcomes to the records, in order: the tape log, then the JSON lines, which name
// `key`, the number of keys read when the step came. The reason the tape log stopped, where it stopped
// on them.
std::optional<std::string> recordOutcomes(const std::vector<Outcome>& outcomes, std::size_t key,
                                          const SessionRecords& records);

// Records the outcomes of the session's last step on a terminal: a tape log that stops on them is said
// on the message line, once (with the bell), and the session goes on.
void recordStep(Session& session, Terminal& terminal, const std::vector<Outcome>& outcomes,
                const SessionRecords& records);

// The key loop of a session on a terminal, the outcomes of its start and of each key recorded as they
// come (recordStep). Turns until
// the user confirms the quit (returns true) or the terminal has no more keys (returns false).
bool runRecordedKeyLoop(Session& session, Terminal& terminal, const SessionRecords& records);
