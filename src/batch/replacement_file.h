#pragma once

#include <optional>
#include <string>
#include <string_view>

// A file written complete or not at all: its text goes to a new file beside it, which takes its name
// only when all of it is on the disk (flushed, synced, renamed over it). Until then, and when anything
// fails, the file keeps what it held, or stays absent; the file beside it is removed. Each failure is
// said on standard error, naming the file as `what` and its path.
class ReplacementFile {
public:
    // The file beside `path`, created now so that a directory that cannot take it stops a run before it
    // starts.
    static std::optional<ReplacementFile> open(const std::string& path, std::string what);
    ReplacementFile(ReplacementFile&& other) noexcept;
    ReplacementFile& operator=(ReplacementFile&&) = delete;
    ~ReplacementFile();  // abandons a file not committed

    bool write(std::string_view text);
    // Flushes and syncs what was written and renames it over the path; false (and abandoned) on failure.
    bool commit();
    void abandon();

private:
    ReplacementFile(int file, std::string path, std::string temporary, std::string what);
    bool fail(const char* doing, int error);

    int file_;
    std::string path_;
    std::string temporary_;
    std::string what_;
};
