#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>

// A file the program writes whole or not at all. The text goes to a new file beside the target (in its
// folder, named after it), which takes the target's place by a rename only once it is complete and on
// the disk; until then the target stays as it was, or absent. A failure, the destructor without a
// commit, or a signal that ends the program (SIGINT, SIGTERM, SIGHUP, SIGPIPE and the others whose
// default action ends it) removes the new file, and the signal then ends the program as it would have.
//
// A target that is no regular file (a FIFO, a terminal, a character device) cannot be replaced: it is
// opened at once, without waiting (a FIFO that no process reads is refused with ENXIO, as the tape log
// refuses it), and gets the whole text at the commit. A symbolic link stays: the file it names is
// replaced. A file that is replaced keeps its permissions; a new one gets 0666 less the umask.
//
// A write beyond the file-size limit fails with EFBIG only where SIGXFSZ is ignored, as the program
// ignores it.
class ReplacedFile {
public:
    // The file that will replace `path`, or the errno of why it cannot be written.
    static std::variant<ReplacedFile, int> open(const std::string& path);

    ReplacedFile(ReplacedFile&& other) noexcept;
    ReplacedFile& operator=(ReplacedFile&&) = delete;
    ~ReplacedFile();

    // Adds text to the file. 0, or the errno of the first write that failed (the rest is then dropped
    // and the commit fails with it).
    int write(std::string_view text);

    // Completes the file: flushed to the disk and renamed over the target. 0, or the errno of what
    // failed, the target being then as it was.
    int commit();

    // Gives the file up: the new file is removed and the target stays as it was.
    void abandon();

private:
    ReplacedFile(int file, std::string target, std::string temporary, int slot)
        : file_(file), target_(std::move(target)), temporary_(std::move(temporary)), slot_(slot) {}

    int writeAll(std::string_view text);

    int file_;
    std::string target_;
    std::string temporary_;  // empty for a target that is no regular file
    int slot_;               // where a signal finds the temporary's name; -1 for none
    std::string held_;       // what a target that is no regular file gets at the commit
    int error_ = 0;          // the first write that failed
};
