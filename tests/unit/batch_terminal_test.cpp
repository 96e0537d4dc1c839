#include "terminal/batch_terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

// An unnamed file holding `bytes`, read from its start; closed at the end of the test.
class KeyFile {
public:
    explicit KeyFile(std::string_view bytes) : file_(std::tmpfile()) {
        std::fwrite(bytes.data(), 1, bytes.size(), file_);
        // The bytes must leave stdio's buffer before the descriptor can deliver them, and writing
        // leaves the file offset at the end. Without the seek the first read would find nothing.
        std::fflush(file_);
        lseek(fileno(file_), 0, SEEK_SET);
    }
    ~KeyFile() { std::fclose(file_); }
    int descriptor() const { return fileno(file_); }

private:
    std::FILE* file_;
};

class BatchTerminalTest : public testing::Test {
protected:
    // The locale belongs to the whole process, so TearDown puts "C" back for the tests that run
    // after this one.
    void SetUp() override { std::setlocale(LC_CTYPE, "C.UTF-8"); }
    void TearDown() override { std::setlocale(LC_CTYPE, "C"); }

    // Every key of the input, up to the end.
    static std::vector<std::uint8_t> allKeys(BatchTerminal& terminal) {
        std::vector<std::uint8_t> keys;
        while (const auto key = terminal.waitForKey()) {
            EXPECT_FALSE(key->isNavigation());  // batch input has no navigation keys
            keys.push_back(key->code);
        }
        return keys;
    }
};

constexpr std::uint8_t bad = KeyDecoder::undecodableKey;

TEST_F(BatchTerminalTest, BytesAreKeysAsTyped) {
    // The literal "1\xc2\xb5" "F\xff" is split because a hex escape would take the F as another
    // digit. C2 B5 is one character and gives the single key 230, while FF cannot occur in UTF-8
    // and gives one undecodable key.
    const std::pair<std::string_view, std::vector<std::uint8_t>> cases[] = {
        {"5\r5\n", {'5', 13, '5', 13}},
        {"\x1b[A", {27, '[', 'A'}},  // no escape sequences: every ESC is Esc
        {"1\b\x7f", {'1', 8, 8}},
        {"1\xc2\xb5" "F\xff", {'1', 230, 'F', bad}},
        {"\xe2\x84", {bad, bad}},  // a character cut off by the end of the input
        {"", {}},
    };
    for (const auto& [bytes, keys] : cases) {
        KeyFile file(bytes);
        BatchTerminal terminal(file.descriptor());
        EXPECT_EQ(allKeys(terminal), keys) << testing::PrintToString(std::string(bytes));
        EXPECT_EQ(terminal.keysRead(), keys.size());
        EXPECT_FALSE(terminal.waitForKey());  // the end stays the end
        EXPECT_EQ(terminal.readError(), 0);
    }
}

TEST_F(BatchTerminalTest, CharactersSplitAcrossReadsStayWhole) {
    std::string bytes;
    for (int i = 0; i < 100'000; ++i) bytes += "1\xc2\xb5";  // three bytes: many reads end inside one
    KeyFile file(bytes);
    BatchTerminal terminal(file.descriptor());
    const std::vector<std::uint8_t> keys = allKeys(terminal);
    ASSERT_EQ(keys.size(), 200'000u);
    for (std::size_t i = 0; i < keys.size(); ++i) ASSERT_EQ(keys[i], i % 2 == 0 ? '1' : 230) << i;
}

TEST_F(BatchTerminalTest, KeepsTheLastScreenShown) {
    KeyFile file("ab");
    BatchTerminal terminal(file.descriptor());
    ScreenGrid grid{};
    std::string keys;
    for (char shown : {'x', 'y', 'z'}) {
        grid[0][0].code = static_cast<std::uint8_t>(shown);
        terminal.present(grid, 23, shown - 'x' + 1);
        EXPECT_EQ(terminal.shownGrid()[0][0].code, shown);
        keys += terminal.waitForKey().value_or(Key{'-'}).character();
    }
    EXPECT_EQ(keys, "ab-");
    EXPECT_EQ(&terminal.shownGrid(), &grid) << "the grid presented, not a copy of it";
    EXPECT_EQ(terminal.shownCursorRow(), 23);
    EXPECT_EQ(terminal.shownCursorColumn(), 3);
}

// The terminal tells when the next key has to come from a read of the input, which may wait: before the
// first key and once the keys read have all been taken, not while keys already read remain, and never
// for keys given as bytes or once the input has ended.
TEST_F(BatchTerminalTest, TellsWhenTheNextKeyWaitsForARead) {
    KeyFile file("ab");
    BatchTerminal fromFile(file.descriptor());
    std::string reads;
    for (int i = 0; i < 4; ++i) {
        reads += fromFile.readsBeforeNextKey() ? 'r' : '-';
        fromFile.waitForKey();
    }
    EXPECT_EQ(reads, "r-r-") << "the read of 'ab', then the read that finds the end";
    BatchTerminal given(std::string("ab"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(given.readsBeforeNextKey()) << i;
        given.waitForKey();
    }
}

TEST_F(BatchTerminalTest, AFailedReadEndsTheInputWithItsError) {
    // A directory can be opened for reading, but read() on it fails with EISDIR, which gives a
    // real read error without a fake descriptor.
    const int directory = open(".", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(directory, 0);
    BatchTerminal terminal(directory);
    EXPECT_FALSE(terminal.waitForKey());
    EXPECT_EQ(terminal.readError(), EISDIR);
    close(directory);
}

}  // namespace
