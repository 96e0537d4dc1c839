/*
 * Passes each step's outcomes to the tape log and the JSON lines, and turns a tape log's failure
 * into a session message that is rung and recorded in turn.
 */
#include "record/session_records.h"

#include "session/key_loop.h"

std::optional<std::string> recordOutcomes(const std::vector<Outcome>& outcomes, std::size_t key,
                                          const SessionRecords& records) {
    std::optional<std::string> stopped;
    for (const Outcome& outcome : outcomes) {
        // Once stopped, the log gives no reason for later outcomes, so this one survives the loop
        // while the JSON lines get the rest.
        if (records.tape)
            if (auto reason = records.tape->write(outcome)) stopped = std::move(reason);
        if (records.json) records.json->append(outcome, key, *records.jsonLines);
    }
    return stopped;
}

void recordStep(Session& session, Terminal& terminal, const std::vector<Outcome>& outcomes,
                const SessionRecords& records) {
    const auto stopped = recordOutcomes(outcomes, 0, records);
    if (!stopped) return;
    const std::vector<Outcome>& said = session.recordFailed({Message::Kind::error, "Tape log stopped: " + *stopped});
    ringBells(terminal, said);
    // The stopped tape log skips these, so only the JSON lines gain the message.
    recordOutcomes(said, 0, records);
}

bool runRecordedKeyLoop(Session& session, Terminal& terminal, const SessionRecords& records) {
    // takeTurn rings only its own turn's bells, so those of the start ring here.
    ringBells(terminal, session.outcomes());
    recordStep(session, terminal, session.outcomes(), records);
    while (!session.quitConfirmed()) {
        const Turn turn = takeTurn(session, terminal);
        recordStep(session, terminal, turn.outcomes, records);
        if (!turn.keysLeft) return false;
    }
    return true;
}
