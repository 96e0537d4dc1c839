// The soak: a million random keys through whole sessions on the scripted terminal, every prompt checked
// as in tests/support/watched_session.h (nothing stored infinite or NaN, the prompt glyph at row 23
// column 20, the status line on row 25, an end only through Esc and Y). A confirmed quit starts a new
// session, as a user would start the program again. The keys are a random mix shaped like use: entries
// with prefix and unit letters, every command with answers to its dialogs, editing keys, stray keys,
// looks back at the tape with the navigation keys. Every session writes its tape log to /dev/null, and
// the last one must end with the scroll-back full.
//
// Memory must stay flat. The run is cut into ten rounds of keys, and what leaks is measured while the
// calculator waits at the command prompt, where it holds only its state: the most heap held at a prompt in
// each round, which in no later round may be more than in the first, and the anonymous memory (heap pages
// and stack, with the free pages of the heap given back first) at the end of each round, which must not
// grow by more than a few pages from the first round to the last. Neither moves with the page cache or with
// code pages that a rare path runs for the first time late in the run. Under AddressSanitizer, whose
// quarantine keeps freed memory on purpose, only the heap is compared. The most heap held inside a command
// is shown too: it rises with the longest line typed and the largest number formatted, so it is bounded but
// not reached in the first round.
//
// Usage: quelmar_soak [keys [seed]]   (default: 1000000 keys, seed 1). Exit status 0 when every check held.

#include <malloc.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "support/watched_session.h"
#include "commands/command_table.h"
#include "record/tape_log.h"

// Every allocation passes through here, so the heap the calculator holds can be read at any moment. The
// checks at the prompt allocate too, but free all before the calculator goes on; they leave the high-water
// alone.
namespace {
std::size_t heapInUse = 0;
std::size_t heapHighWater = 0;  // at any moment
bool checking = false;
}  // namespace

void* operator new(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block) throw std::bad_alloc();
    heapInUse += malloc_usable_size(block);
    if (!checking) heapHighWater = std::max(heapHighWater, heapInUse);
    return block;
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* block) noexcept {
    if (!block) return;
    heapInUse -= malloc_usable_size(block);
    std::free(block);
}
void operator delete[](void* block) noexcept { operator delete(block); }
void operator delete(void* block, std::size_t) noexcept { operator delete(block); }
void operator delete[](void* block, std::size_t) noexcept { operator delete(block); }

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool anonymousMemoryComparable = false;
#else
constexpr bool anonymousMemoryComparable = true;
#endif

// A late first run of a rare path may touch a page or two of stack or heap more for good; a leak of a byte
// a key would add some 800 KiB between the first round and the last.
constexpr long anonymousSlackKilobytes = 64;

constexpr std::size_t defaultKeys = 1'000'000;
constexpr std::size_t roundCount = 10;
constexpr std::size_t shortestComparedRun = 10'000;  // keys: fewer make rounds too short to compare
constexpr std::size_t chunkKeys = 4096;

// The mix is a text of one key a byte, except that a NUL byte and the byte after it are one key: the
// navigation key that byte chooses, or NUL itself where it chooses none. So every key, PgUp as well as
// NUL, has its bytes. Returns the key at `at` and how many bytes it took.
std::pair<Key, std::size_t> scriptKey(std::string_view bytes, std::size_t at) {
    constexpr NavigationKey navigation[] = {NavigationKey::none, NavigationKey::pageUp, NavigationKey::pageDown,
                                            NavigationKey::up,   NavigationKey::down,   NavigationKey::home,
                                            NavigationKey::end};
    const auto byte = static_cast<std::uint8_t>(bytes[at]);
    if (byte != 0 || at + 1 == bytes.size()) return {Key{byte}, 1};
    const NavigationKey chosen = navigation[static_cast<std::uint8_t>(bytes[at + 1]) % std::size(navigation)];
    return {chosen == NavigationKey::none ? Key{0} : navigationKey(chosen), 2};
}

// The bytes of a navigation key in the mix.
std::string scriptBytes(NavigationKey key) { return {'\0', static_cast<char>(key)}; }

// Random keys with the shape of use.
class KeyMix {
public:
    explicit KeyMix(std::uint64_t seed) : random_(seed) {}

    void appendToken(std::string& keys) {
        const int pick = below(1000);
        if (pick < 350) {
            appendEntry(keys);
        } else if (pick < 650) {
            appendRegisterCommand(keys);
        } else if (pick < 850) {
            appendDisplayCommand(keys);
        } else if (pick < 870) {
            appendLookAtTape(keys);
        } else if (pick < 890) {
            keys += '\r';
        } else if (pick < 930) {
            keys += static_cast<char>(below(256));  // most bytes are invalid commands; Enter ends the error
            keys += '\r';
        } else if (pick < 960) {
            keys += '\x1b';
            keys += chance(50) ? 'n' : '\r';
        } else if (pick < 999) {
            keys += static_cast<char>(below(256));
        } else if (chance(20)) {
            keys += "\x1bY";  // quit; the next session starts with the key after it
        }
    }

private:
    int below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    char oneOf(std::string_view text) { return text[below(static_cast<int>(text.size()))]; }

    // A look back at the tape: a few navigation keys, then End, Esc or (the next token's first key) any
    // other key back to the live tape.
    void appendLookAtTape(std::string& keys) {
        static constexpr NavigationKey moves[] = {NavigationKey::pageUp, NavigationKey::pageUp,  NavigationKey::up,
                                                  NavigationKey::home,   NavigationKey::pageDown, NavigationKey::down};
        for (int n = 1 + below(4); n > 0; --n) keys += scriptBytes(moves[below(std::size(moves))]);
        const int back = below(100);
        if (back < 40) keys += scriptBytes(NavigationKey::end);
        else if (back < 70) keys += '\x1b';
    }

    void appendDigits(std::string& keys, int most) {
        for (int n = 1 + below(most); n > 0; --n) keys += oneOf("0123456789");
    }

    // Digits and points, now and then with an exponent or a prefix letter, or far too long.
    void appendNumber(std::string& keys) {
        if (chance(5)) {
            appendDigits(keys, 60);
        } else {
            appendDigits(keys, 5);
            if (chance(30)) keys += '.';
            if (chance(30)) appendDigits(keys, 4);
        }
        if (chance(5)) {
            keys += oneOf("eEdD");
            if (chance(50)) keys += oneOf("+-");
            appendDigits(keys, 3);
        }
        if (chance(30)) keys += oneOf("PpNnUumKkMGg");
    }

    void appendEntry(std::string& keys) {
        keys += oneOf("0123456789.");
        appendNumber(keys);
        const int separator = below(100);
        if (separator < 90) keys += oneOf("+&");
        if (separator >= 95) keys += "+&";
        if (chance(70)) keys += oneOf("jJ");
        if (chance(30)) keys += '-';
        appendNumber(keys);
        if (chance(20)) keys += oneOf("FfHh");
        if (chance(5)) keys += static_cast<char>(below(256));
        if (chance(5)) keys += oneOf("\x08\x7f\x1b");
        keys += '\r';
    }

    // A dialog's answer: mostly a plain number, sometimes empty, with a suffix, or not a number at all.
    void appendAnswer(std::string& keys) {
        const int kind = below(100);
        if (kind < 60) {
            appendDigits(keys, 4);
            if (chance(40)) {
                keys += '.';
                appendDigits(keys, 3);
            }
        } else if (kind < 70) {
            if (chance(50)) keys += oneOf("KkMmGg");
        } else if (kind < 80) {
            appendDigits(keys, 6);
            keys += oneOf("KkMmGg");
        } else if (kind < 90) {
            for (int n = 1 + below(8); n > 0; --n) keys += oneOf("ab ,\"-+xE.5");
        } else {
            appendDigits(keys, 70);
        }
        keys += '\r';
    }

    void appendCommandKey(std::string& keys, char key) {
        keys += key >= 'A' && key <= 'Z' && chance(30) ? static_cast<char>(key + 32) : key;
    }

    void appendRegisterCommand(std::string& keys) {
        const char key = oneOf(registerKeys_);
        appendCommandKey(keys, key);
        if (key == 'R') keys += chance(90) ? oneOf("0123456789") : static_cast<char>(below(256));
        if (key == 'T' || key == '*' || key == '/') appendAnswer(keys);
    }

    void appendDisplayCommand(std::string& keys) {
        const char key = oneOf(displayKeys_);
        appendCommandKey(keys, key);
        if (key == 'M' || key == '?') keys += chance(90) ? oneOf("0123456789") : static_cast<char>(below(256));
        if (key == 'F' || key == 'Z' || key == 'V') appendAnswer(keys);
        if (key == 'H') keys += static_cast<char>(below(256));
        if (key == 'L' || key == 'Q' || key == 'W' || key == 'X' || key == 'G' || key == 'A') keys += '\r';
        if (key == 'N') keys.append(1 + below(4), '\r');  // a line for each solution, up to four
    }

    std::mt19937_64 random_;
    const std::string registerKeys_ = commandKeys(CommandGroup::registers);
    const std::string displayKeys_ = commandKeys(CommandGroup::display);
};

// A line "Name:   1234 kB" of /proc/self/status, in KiB.
long statusKilobytes(const char* name) {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return -1;
    char line[256];
    long value = -1;
    const std::size_t length = std::strlen(name);
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, name, length) == 0 && line[length] == ':') value = std::atol(line + length + 1);
    std::fclose(status);
    return value;
}

// Memory at the command prompt at the end of one round, and the most heap held before it.
struct RoundFigures {
    std::size_t heapAtPrompt = 0;   // the most held at a prompt in the round beside the scroll-back, in bytes
    long anonymousKilobytes = 0;    // at the end of the round, the heap's free pages given back, beside the scroll-back
    std::size_t heapHighWater = 0;  // the most held at any moment so far, in bytes
};

// What malloc_usable_size says of a block that the allocator gives for a request of n bytes (glibc's
// rounds it up, AddressSanitizer's does not): asked of a block of that size once, past operator new.
std::size_t usableSize(std::size_t requested) {
    static std::array<std::size_t, 1024> known{};
    if (requested < known.size() && known[requested] != 0) return known[requested];
    void* block = std::malloc(requested);
    const std::size_t usable = malloc_usable_size(block);
    std::free(block);
    if (requested < known.size()) known[requested] = usable;
    return usable;
}

long anonymousKilobytesNow() {
    malloc_trim(0);  // free pages of the heap that malloc keeps for later say nothing of a leak
    return statusKilobytes("RssAnon");
}

// Serves the mix from one buffer, refilled in place a chunk at a time, so that the keys themselves take
// no heap while the calculator runs; ends a round at the first prompt after its share of the keys, and
// serves no more keys once the last round has ended.
class SoakTerminal : public WatchedTerminal {
public:
    SoakTerminal(std::size_t keys, std::uint64_t seed) : roundKeys_(std::max<std::size_t>(1, keys / roundCount)), mix_(seed) {
        chunk_.reserve(2 * chunkKeys);  // a chunk ends with the token that passes chunkKeys
        rounds_.reserve(roundCount);
    }

    void present(const ScreenGrid& grid, int cursorRow, int cursorColumn) override {
        if (promptDue()) {
            // The scroll-back ring grows until it is full and then holds what its rows need, which varies
            // with the rows: its share is left out, as it cannot be a leak.
            const std::size_t ring = console() ? console()->tapeHistory().heldBytes(usableSize) : 0;
            roundHeapAtPrompt_ = std::max(roundHeapAtPrompt_, heapInUse - ring);
            if (keysRead() >= (rounds_.size() + 1) * roundKeys_ && rounds_.size() < roundCount) {
                checking = true;
                rounds_.push_back({roundHeapAtPrompt_, anonymousKilobytesNow() - static_cast<long>(ring / 1024), heapHighWater});
                checking = false;
                roundHeapAtPrompt_ = 0;
            }
        }
        checking = true;
        WatchedTerminal::present(grid, cursorRow, cursorColumn);
        checking = false;
    }

    const std::vector<RoundFigures>& rounds() const { return rounds_; }

protected:
    std::optional<Key> nextKey() override {
        if (rounds_.size() == roundCount) return std::nullopt;
        if (next_ == chunk_.size()) {
            chunk_.clear();
            while (chunk_.size() < chunkKeys) mix_.appendToken(chunk_);
            next_ = 0;
        }
        const auto [key, length] = scriptKey(chunk_, next_);  // a token never splits a key's bytes
        next_ += length;
        return key;
    }

private:
    std::size_t roundKeys_;
    KeyMix mix_;
    std::string chunk_;
    std::size_t next_ = 0;
    std::size_t roundHeapAtPrompt_ = 0;
    std::vector<RoundFigures> rounds_;
};

}  // namespace

int main(int argc, char** argv) {
    const std::size_t keys = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : defaultKeys;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;

    const int tapeFile = openTapeFile("/dev/null");
    if (tapeFile < 0) {
        std::perror("soak: /dev/null");
        return EXIT_FAILURE;
    }
    TapeLog tape(tapeFile, GlyphEncoding::utf8, std::time(nullptr));
    SoakTerminal terminal(keys, seed);
    std::size_t sessions = 0;
    std::size_t passes = 0;
    std::size_t tapeRowsKept = 0;
    const auto start = std::chrono::steady_clock::now();
    try {
        for (bool quit = true; quit && !terminal.fault();) {
            const WatchedRun run = runWatchedSession(terminal, {&tape});
            ++sessions;
            passes += run.passes;
            quit = run.quit;
            tapeRowsKept = std::max(tapeRowsKept, run.tapeRowsKept);
        }
    } catch (const std::exception& error) {
        terminal.reportFault(std::string("exception: ") + error.what());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::vector<RoundFigures>& rounds = terminal.rounds();

    std::printf("soak: %zu keys (seed %llu) in %.2f s, %.0f keys/s; %zu sessions, %zu prompts checked\n",
                terminal.keysRead(), static_cast<unsigned long long>(seed), seconds, terminal.keysRead() / seconds,
                sessions, passes);
    std::printf("soak: heap at the prompt beside the scroll-back, the most in each of %zu rounds:", rounds.size());
    for (const RoundFigures& round : rounds) std::printf(" %zu", round.heapAtPrompt);
    std::printf(" bytes\nsoak: anonymous memory beside the scroll-back at the end of each round:");
    for (const RoundFigures& round : rounds) std::printf(" %ld", round.anonymousKilobytes);
    std::printf(" KiB%s\n", anonymousMemoryComparable ? "" : " (not compared under AddressSanitizer)");
    if (!rounds.empty())
        std::printf("soak: heap inside commands at most %zu bytes after the first round, %zu after the last\n",
                    rounds.front().heapHighWater, rounds.back().heapHighWater);
    std::printf("soak: tape log to /dev/null; %zu rows kept for the scroll-back at the end, of %zu\n", tapeRowsKept,
                Console::keptTapeRows);

    bool passed = true;
    const auto fault = [&](const std::string& what) {
        std::printf("soak: FAULT: %s\n", what.c_str());
        passed = false;
    };
    if (terminal.fault()) fault("after " + std::to_string(terminal.keysRead()) + " keys: " + *terminal.fault());
    if (terminal.keysRead() < keys) fault("only " + std::to_string(terminal.keysRead()) + " keys were read");
    if (keys == defaultKeys && tapeRowsKept < Console::keptTapeRows) fault("no session filled the scroll-back");
    if (keys >= shortestComparedRun && rounds.size() == roundCount) {
        for (std::size_t round = 1; round < rounds.size(); ++round)
            if (rounds[round].heapAtPrompt > rounds.front().heapAtPrompt)
                fault("the heap held at the prompt grew, in round " + std::to_string(round + 1));
        if (anonymousMemoryComparable &&
            rounds.back().anonymousKilobytes > rounds.front().anonymousKilobytes + anonymousSlackKilobytes)
            fault("the anonymous memory grew from the first round to the last");
    }
    return passed ? EXIT_SUCCESS : EXIT_FAILURE;
}
