#include "files/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

namespace {

// A file of `text`, open for reading from its start.
int fileOf(const std::string& text) {
    std::FILE* file = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), file);
    std::fflush(file);
    const int copy = dup(fileno(file));
    std::fclose(file);
    lseek(copy, 0, SEEK_SET);
    return copy;
}

// The whole file up to the limit, exactly at it included; one byte past it is EFBIG, and so is a file
// many blocks past it, which is not read to its end.
TEST(WholeFile, ReadsUpToTheLimitAndRefusesPastIt) {
    const std::string big(200'000, 'k');  // more than three blocks
    const struct {
        std::size_t size;
        std::size_t limit;
        bool whole;
    } cases[] = {{0, 0, true}, {5, 5, true}, {6, 5, false}, {big.size(), big.size(), true}, {big.size(), 70'000, false}};
    for (const auto& c : cases) {
        const int file = fileOf(big.substr(0, c.size));
        const auto read = readWhole(file, c.limit);
        close(file);
        if (c.whole)
            EXPECT_EQ(std::get<std::string>(read), big.substr(0, c.size)) << c.size << " " << c.limit;
        else
            EXPECT_EQ(std::get<int>(read), EFBIG) << c.size << " " << c.limit;
    }
}

// The blocks come as read, and the reading stops where the taker says so; a descriptor that cannot be
// read gives its errno.
TEST(WholeFile, HandsOnBlocksUntilTheTakerStops) {
    const int file = fileOf(std::string(200'000, 'k'));
    std::size_t blocks = 0;
    std::size_t bytes = 0;
    EXPECT_EQ(readInBlocks(file, [&](std::string_view block) {
                  bytes += block.size();
                  return ++blocks < 2;
              }),
              0);
    close(file);
    EXPECT_EQ(blocks, 2u);
    EXPECT_LT(bytes, 200'000u);
    EXPECT_EQ(readInBlocks(-1, [](std::string_view) { return true; }), EBADF);
}

}  // namespace
