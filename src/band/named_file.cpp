/*
 * Opens a result file through ReplacedFile, then writes and commits its text in one call. Either
 * step can fail with an errno, which is printed with the kind of file and its path.
 */
#include "band/named_file.h"

#include <cstdio>
#include <cstring>
#include <utility>
#include <variant>

#include "text/shown_name.h"

NamedFile::NamedFile(ReplacedFile file, std::string shownPath, std::string what)
    : file_(std::move(file)), shownPath_(std::move(shownPath)), what_(std::move(what)) {}

std::optional<NamedFile> NamedFile::open(const std::string& path, std::string what) {
    auto file = ReplacedFile::open(path);
    if (const int* error = std::get_if<int>(&file)) {
        std::fprintf(stderr, "quelmar: cannot write the %s %s: %s\n", what.c_str(), shownName(path).c_str(),
                     std::strerror(*error));
        return std::nullopt;
    }
    // The displayable form of the path is kept because a commit can fail long after `path` is
    // gone.
    return NamedFile(std::move(std::get<ReplacedFile>(file)), shownName(path), std::move(what));
}

bool NamedFile::replaceWith(std::string_view text) {
    file_.write(text);  // a failed write fails the commit with its errno
    // Zero means the commit succeeded; any other value is the errno to report.
    if (const int error = file_.commit(); error != 0) {
        report(error);
        return false;
    }
    return true;
}

void NamedFile::report(int error) const {
    std::fprintf(stderr, "quelmar: cannot write the %s %s: %s\n", what_.c_str(), shownPath_.c_str(), std::strerror(error));
}
