/*
 * Reads a descriptor block by block with POSIX read, going on after an interrupting signal; the
 * whole-file reader runs on the block reader with a callback that gathers the text and stops it
 * past the limit.
 */
#include "files/whole_file.h"

#include <unistd.h>

#include <cerrno>

int readInBlocks(int input, const std::function<bool(std::string_view block)>& take) {
    char block[64 * 1024];
    for (;;) {
        const ssize_t count = read(input, block, sizeof block);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return errno;
        if (count == 0 || !take(std::string_view(block, static_cast<std::size_t>(count)))) return 0;
    }
}

std::variant<std::string, int> readWhole(int input, std::size_t limit) {
    std::string text;
    bool tooLong = false;
    const int error = readInBlocks(input, [&](std::string_view block) {
        // Tested before the block is added, so the text never grows past the limit; a text of
        // exactly limit bytes passes.
        tooLong = text.size() + block.size() > limit;
        if (!tooLong) text += block;
        return !tooLong;
    });
    if (error != 0) return error;
    if (tooLong) return EFBIG;
    return text;
}
