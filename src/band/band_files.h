#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "band/band.h"
#include "band/named_file.h"
#include "touchstone/touchstone.h"

// The files of a run across a band: the measured loads it reads (--load) and the results it writes
// (--touchstone). Each says on standard error what goes wrong, naming the file.

// The points of a Touchstone file of one port, each its frequency and its load; the exit status where it
// cannot be read (1) or breaks the format (2, with its line).
std::variant<std::vector<BandPoint>, int> readLoadFile(const std::string& path);

// The Touchstone file of the results: opened before the run, so that one that cannot be written stops
// the run before any key, and replaced whole at its end or left as it was (NamedFile).
class ResultFile {
public:
    static std::optional<ResultFile> open(const std::string& path);

    // Writes the points as S-parameters against `referenceImpedance` and puts the file in place; false,
    // having said why, when the file does not take them.
    bool write(const std::vector<LoadToWrite>& points, double referenceImpedance);

private:
    explicit ResultFile(NamedFile file) : file_(std::move(file)) {}

    NamedFile file_;
};
