#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/replaced_file.h"

// A file of a run's results (the Touchstone, SVG and CSV files), written whole or not at all as a
// ReplacedFile is, which says on standard error what goes wrong, naming what it is and its path:
// "quelmar: cannot write the SVG file band.svg: Is a directory".
class NamedFile {
public:
    // Opened before the run, so that a file that cannot be written stops it before any key; none,
    // having said why, where it cannot be.
    static std::optional<NamedFile> open(const std::string& path, std::string what);

    // Writes `text` and puts the file in place; false, having said why, where the file does not take it
    // (the file is then as it was).
    bool replaceWith(std::string_view text);

private:
    NamedFile(ReplacedFile file, std::string shownPath, std::string what);
    void report(int error) const;

    ReplacedFile file_;
    std::string shownPath_;
    std::string what_;
};
