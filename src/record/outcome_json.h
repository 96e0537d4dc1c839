#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/band_summary.h"
#include "core/e_series.h"
#include "core/network_parts.h"
#include "text/screen_text.h"
#include "outcome/outcome.h"

// Writes outcomes as lines of JSON, the record that --json writes: the numbers in full precision and the
// texts as the screen shows them, in one encoding.
class OutcomeJson {
public:
    explicit OutcomeJson(GlyphEncoding encoding) : encoding_(encoding) {}

    // The point of a run across a band that the outcomes to come belong to, which each line then names
    // after its key: its number (from 1) and the frequency in force in hertz, the point's until a
    // setting changes it. None for a run of one session.
    struct Point {
        std::size_t number;
        double frequency;
    };
    void tagPoint(std::optional<Point> point) { point_ = point; }

    // Appends the outcome's line to `text`, unless only the screen shows it. `key` is the number of keys read when the outcome came,
    // counted from 1: the key that brought it.
    void append(const Outcome& outcome, std::size_t key, std::string& text);

    // The text of a register line in the encoding. A tape block's Y is most often the X of the block
    // before or the empty register, so the texts of the last registers are kept, not laid out again.
    std::string_view registerText(const ImpedanceRegister& r);

    GlyphEncoding encoding() const { return encoding_; }

private:
    struct ShownRegister {
        ImpedanceRegister value;
        std::string text;
    };

    GlyphEncoding encoding_;
    std::optional<Point> point_;
    ShownRegister shown_[3];  // the registers shown last, the newest at nextShown_ - 1
    std::size_t nextShown_ = 0;
};

// A message's text in `encoding`, without the blanks that set it off on the screen.
std::string messageWords(std::string_view text, GlyphEncoding encoding);

// Where a session waits, in the words of the JSON record and of the manual: "prompt", "entry", ...
const char* waitingName(Waiting waiting);

// The lines of a run across a band besides its outcomes, each a JSON object of its own.

// The network that --match chose, in the form --network takes: {"key":0,"type":"match",...}.
struct MatchChoice {
    double frequency;        // hertz: of the point whose load it matches
    std::size_t solution;    // N's solution, from 1
    std::string ladder;      // as --network takes it
    std::optional<ESeries> series;  // the parts it was rounded to
};
void appendMatchChoiceJson(const MatchChoice& choice, std::string& text);

// The network in front of the load of a point of a band (numbered from 1), or of a run of one session:
// {"key":0,"point":..,"frequencyHz":..,"type":"network",...}.
void appendNetworkJson(std::optional<std::size_t> point, double frequency, const ImpedanceRegister& load,
                       const NetworkInFront& network, std::string& text);

// The summary at the end of the band: {"key":0,"type":"band summary",...}.
void appendBandSummaryJson(const BandSummary& summary, std::string& text);
