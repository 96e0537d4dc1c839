#include "files/replaced_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

// The names of the new files not yet renamed, where the handler of an ending signal finds them: fixed
// storage, which the handler reads without allocating.
struct TemporaryName {
    volatile std::sig_atomic_t used;
    char path[PATH_MAX];
};
constexpr int nameSlots = 8;
TemporaryName temporaryNames[nameSlots];
int namesInUse = 0;

// Those whose default action ends the program, a reader of standard output that has gone (SIGPIPE)
// among them.
constexpr int endingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU};
struct sigaction previousActions[std::size(endingSignals)];

// Removes every new file, then lets the signal end the program as it would have.
extern "C" void removeTemporaries(int signal) {
    for (const TemporaryName& name : temporaryNames)
        if (name.used) unlink(name.path);
    std::signal(signal, SIG_DFL);
    std::raise(signal);  // delivered once this handler returns
}

// Holds the ending signals back while the names change, so that none finds a file without its name.
class EndingSignalsHeld {
public:
    EndingSignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : endingSignals) sigaddset(&held, signal);
        sigprocmask(SIG_BLOCK, &held, &previous_);
    }
    ~EndingSignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t previous_;
};

// Keeps the name for the handler; the slot, or -1 when every slot is taken. A signal the program
// ignores (nohup's SIGHUP) stays ignored.
int keepName(const std::string& path) {
    for (int slot = 0; slot < nameSlots; ++slot) {
        if (temporaryNames[slot].used) continue;
        std::memcpy(temporaryNames[slot].path, path.c_str(), path.size() + 1);
        temporaryNames[slot].used = 1;
        if (namesInUse++ == 0) {
            for (std::size_t i = 0; i < std::size(endingSignals); ++i) {
                sigaction(endingSignals[i], nullptr, &previousActions[i]);
                if (previousActions[i].sa_handler == SIG_IGN) continue;
                struct sigaction action {};
                action.sa_handler = removeTemporaries;
                sigemptyset(&action.sa_mask);
                sigaction(endingSignals[i], &action, nullptr);
            }
        }
        return slot;
    }
    return -1;
}

void forgetName(int slot) {
    if (slot < 0) return;
    temporaryNames[slot].used = 0;
    if (--namesInUse == 0)
        for (std::size_t i = 0; i < std::size(endingSignals); ++i) sigaction(endingSignals[i], &previousActions[i], nullptr);
}

mode_t umaskNow() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// The file a path names, through its symbolic links, so that a link stays a link.
std::string resolved(const std::string& path) {
    char* real = realpath(path.c_str(), nullptr);
    if (!real) return path;
    std::string target(real);
    std::free(real);
    return target;
}

}  // namespace

std::variant<ReplacedFile, int> ReplacedFile::open(const std::string& path) {
    struct stat status {};
    const bool exists = stat(path.c_str(), &status) == 0;
    if (!exists && errno != ENOENT) return errno;
    if (exists && !S_ISREG(status.st_mode)) {
        const int file = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (file < 0) return errno;
        // The commit waits for a slow reader, as any writer of a pipe does.
        if (fcntl(file, F_SETFL, fcntl(file, F_GETFL) & ~O_NONBLOCK) != 0) {
            const int error = errno;
            close(file);
            return error;
        }
        return ReplacedFile(file, path, "", -1);
    }
    const std::string target = exists ? resolved(path) : path;
    const std::size_t slash = target.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string temporary = target.substr(0, nameStart) + "." + target.substr(nameStart) + ".XXXXXX";
    if (temporary.size() >= PATH_MAX) return ENAMETOOLONG;
    const EndingSignalsHeld held;
    const int file = mkostemp(temporary.data(), O_CLOEXEC);
    if (file < 0) return errno;
    const int slot = keepName(temporary);
    ReplacedFile replaced(file, target, std::move(temporary), slot);
    const mode_t mode = exists ? status.st_mode & 07777 : 0666 & ~umaskNow();
    if (slot < 0 || fchmod(file, mode) != 0) {
        const int error = slot < 0 ? EMFILE : errno;
        replaced.abandon();
        return error;
    }
    return replaced;
}

ReplacedFile::ReplacedFile(ReplacedFile&& other) noexcept
    : file_(std::exchange(other.file_, -1)),
      target_(std::move(other.target_)),
      temporary_(std::exchange(other.temporary_, {})),
      slot_(std::exchange(other.slot_, -1)),
      held_(std::move(other.held_)),
      error_(other.error_) {}

ReplacedFile::~ReplacedFile() { abandon(); }

int ReplacedFile::writeAll(std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(file_, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return written < 0 ? errno : ENOSPC;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

int ReplacedFile::write(std::string_view text) {
    if (error_ == 0 && file_ < 0) error_ = EBADF;
    if (error_ != 0) return error_;
    if (temporary_.empty())
        held_ += text;
    else
        error_ = writeAll(text);
    return error_;
}

int ReplacedFile::commit() {
    if (error_ == 0 && file_ < 0) error_ = EBADF;
    if (error_ == 0 && temporary_.empty()) error_ = writeAll(held_);
    if (error_ == 0 && !temporary_.empty() && fsync(file_) != 0) error_ = errno;
    if (error_ == 0) {
        const int file = std::exchange(file_, -1);
        if (close(file) != 0) error_ = errno;
    }
    if (error_ == 0 && !temporary_.empty()) {
        const EndingSignalsHeld held;
        if (rename(temporary_.c_str(), target_.c_str()) != 0) {
            error_ = errno;
        } else {
            temporary_.clear();
            forgetName(std::exchange(slot_, -1));
        }
    }
    const int error = error_;
    abandon();
    return error;
}

void ReplacedFile::abandon() {
    if (file_ >= 0) close(std::exchange(file_, -1));
    const EndingSignalsHeld held;
    if (!temporary_.empty()) unlink(std::exchange(temporary_, {}).c_str());
    forgetName(std::exchange(slot_, -1));
    held_.clear();
}
