/*
 * Sends text through a descriptor on a temporary file and puts it in place with a rename at the
 * end. The descriptor doubles as the state: -1 means committed, failed, moved from or abandoned,
 * and write and commit then return false without a message, so a failure is reported once, where
 * it happens. The order is open, then writes, then commit; without a commit the destructor
 * discards the text.
 */
#include "batch/replacement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "terminal/shown_name.h"

namespace {

// The umask, read without changing it for good.
mode_t currentUmask() {
    // umask can only be read by setting it, so the whole process has mask 0 until the second call.
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

}  // namespace

std::optional<ReplacementFile> ReplacementFile::open(const std::string& path, std::string what) {
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Stays in the target's directory because rename cannot cross file systems: "out/a.csv" gives
    // "out/.a.csv.XXXXXX", whose last six characters mkostemp replaces in place.
    std::string temporary = directory + "." + name + ".XXXXXX";
    const int file = mkostemp(temporary.data(), O_CLOEXEC);
    // mkostemp creates the file with mode 0600; a umask of 022 turns that into the usual 0644
    // here.
    if (file < 0 || fchmod(file, 0666 & ~currentUmask()) != 0) {
        // Saved first, since close and unlink may change errno.
        const int error = errno;
        if (file >= 0) {
            close(file);
            unlink(temporary.c_str());
        }
        std::fprintf(stderr, "quelmar: cannot write the %s %s: %s\n", what.c_str(), shownName(path).c_str(),
                     std::strerror(error));
        return std::nullopt;
    }
    return ReplacementFile(file, path, std::move(temporary), std::move(what));
}

ReplacementFile::ReplacementFile(int file, std::string path, std::string temporary, std::string what)
    : file_(file), path_(std::move(path)), temporary_(std::move(temporary)), what_(std::move(what)) {}

// The source is left with -1, so its destructor does not remove the file that now belongs to this
// object.
ReplacementFile::ReplacementFile(ReplacementFile&& other) noexcept
    : file_(std::exchange(other.file_, -1)),
      path_(std::move(other.path_)),
      temporary_(std::move(other.temporary_)),
      what_(std::move(other.what_)) {}

ReplacementFile::~ReplacementFile() { abandon(); }

void ReplacementFile::abandon() {
    if (file_ < 0) return;
    close(std::exchange(file_, -1));
    unlink(temporary_.c_str());
}

bool ReplacementFile::fail(const char* doing, int error) {
    std::fprintf(stderr, "quelmar: cannot %s the %s %s: %s\n", doing, what_.c_str(), shownName(path_).c_str(),
                 std::strerror(error));
    abandon();
    return false;
}

bool ReplacementFile::write(std::string_view text) {
    if (file_ < 0) return false;
    while (!text.empty()) {
        const ssize_t written = ::write(file_, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        // A write of zero bytes sets no errno and would loop forever if repeated, so it counts as
        // a full disk.
        if (written <= 0) return fail("write", written < 0 ? errno : ENOSPC);
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool ReplacementFile::commit() {
    if (file_ < 0) return false;
    if (fsync(file_) != 0) return fail("write", errno);
    // From here file_ is -1 and the abandon inside fail does nothing, which is why both error
    // paths below unlink the temporary file themselves.
    if (close(std::exchange(file_, -1)) != 0) {
        const int error = errno;
        unlink(temporary_.c_str());
        return fail("write", error);
    }
    if (rename(temporary_.c_str(), path_.c_str()) != 0) {
        const int error = errno;
        unlink(temporary_.c_str());
        return fail("write", error);
    }
    return true;
}
