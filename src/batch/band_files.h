#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "batch/band.h"
#include "touchstone/touchstone.h"

// The files of a run across a band: the measured loads it reads (--load) and the results it writes
// (--touchstone). Each says on standard error what goes wrong, naming the file.

// The whole of what `input` gives, or the errno of the read that failed; EFBIG past `limit` bytes.
std::variant<std::string, int> readWhole(int input, std::size_t limit);

// The points of a Touchstone file of one port, each its frequency and its load; the exit status where it
// cannot be read (1) or breaks the format (2, with its line).
std::variant<std::vector<BandPoint>, int> readLoadFile(const std::string& path);

// The Touchstone file of the results, created (or emptied) before the run, so that one that cannot be
// written stops the run before any key.
class ResultFile {
public:
    static std::optional<ResultFile> open(const std::string& path);
    ResultFile(ResultFile&& other) noexcept : file_(std::exchange(other.file_, -1)), shownPath_(std::move(other.shownPath_)) {}
    ResultFile& operator=(ResultFile&&) = delete;
    ~ResultFile();

    // Writes the points as S-parameters against `referenceImpedance`; false when the file does not
    // take them.
    bool write(const std::vector<LoadToWrite>& points, double referenceImpedance);

private:
    ResultFile(int file, std::string shownPath) : file_(file), shownPath_(std::move(shownPath)) {}

    int file_;
    std::string shownPath_;
};
