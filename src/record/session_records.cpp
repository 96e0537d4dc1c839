#include "record/session_records.h"

#include "session/key_loop.h"

std::optional<std::string> recordOutcomes(const std::vector<Outcome>& outcomes, std::size_t key,
                                          const SessionRecords& records) {
    std::optional<std::string> stopped;
    for (const Outcome& outcome : outcomes) {
        if (records.tape)
            if (auto reason = records.tape->write(outcome)) stopped = std::move(reason);
        if (records.json) records.json->append(outcome, key, *records.jsonLines);
    }
    return stopped;
}

void recordStep(Session& session, const std::vector<Outcome>& outcomes, const SessionRecords& records) {
    if (auto stopped = recordOutcomes(outcomes, 0, records))
        recordOutcomes(session.recordFailed({Message::Kind::error, "Tape log stopped: " + *stopped}), 0, records);
}

bool runRecordedKeyLoop(Session& session, Terminal& terminal, const SessionRecords& records) {
    recordStep(session, session.outcomes(), records);
    while (!session.quitConfirmed()) {
        const Turn turn = takeTurn(session, terminal);
        recordStep(session, turn.outcomes, records);
        if (!turn.keysLeft) return false;
    }
    return true;
}
