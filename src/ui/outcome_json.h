#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "terminal/screen_text.h"
#include "ui/outcome.h"

// An outcome as one line of JSON, the record that --json writes: the numbers in full precision and the
// texts as the screen shows them, in `encoding`. `key` is the number of keys read when the outcome came,
// counted from 1: the key that brought it.
std::string outcomeJson(const Outcome& outcome, std::size_t key, GlyphEncoding encoding);

// A message's text in `encoding`, without the blanks that set it off on the screen.
std::string messageWords(std::string_view text, GlyphEncoding encoding);

// Where a session waits, in the words of the JSON record and of the manual: "prompt", "entry", ...
const char* waitingName(Waiting waiting);
