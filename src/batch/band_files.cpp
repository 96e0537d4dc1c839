/*
 * Reads the measured loads of a band run and writes its results through plain POSIX descriptors.
 * Loads are gathered whole in memory, parsed as Touchstone text and turned into band points. The
 * result file is opened first and written later through the object that owns its descriptor.
 * Failures are reported here, so callers only pass on a status.
 */
#include "batch/band_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "batch/batch_mode.h"
#include "terminal/shown_name.h"

namespace {

// A load file larger than this is no file of measurements.
constexpr std::size_t loadFileLimit = 64 * 1024 * 1024;

}  // namespace

// The descriptor stays open for the caller to close.
std::variant<std::string, int> readWhole(int input, std::size_t limit) {
    std::string text;
    char block[64 * 1024];
    for (;;) {
        const ssize_t count = read(input, block, sizeof block);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return errno;
        if (count == 0) return text;
        // Checked before appending, so the text never exceeds `limit`; exactly `limit` bytes still
        // pass.
        if (text.size() + static_cast<std::size_t>(count) > limit) return EFBIG;
        text.append(block, static_cast<std::size_t>(count));
    }
}

std::variant<std::vector<BandPoint>, int> readLoadFile(const std::string& path) {
    const std::string shown = shownName(path);
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (file >= 0 && fstat(file, &status) == 0 && S_ISDIR(status.st_mode)) {
        close(file);
        errno = EISDIR;
    } else if (file >= 0) {
        auto text = readWhole(file, loadFileLimit);
        close(file);
        if (const int* error = std::get_if<int>(&text)) {
            // Set after close(), which could overwrite errno; the messages at the end of the
            // function read it from there.
            errno = *error;
        } else {
            auto loads = readTouchstone(std::get<std::string>(text));
            if (const auto* fault = std::get_if<TouchstoneError>(&loads)) {
                std::fprintf(stderr, "quelmar: %s, line %zu: %s\n", shown.c_str(), fault->line, fault->reason.c_str());
                return refusedInputStatus;
            }
            std::vector<BandPoint> band;
            for (const MeasuredLoad& load : std::get<std::vector<MeasuredLoad>>(loads))
                band.push_back({load.frequency, load.impedance});
            return band;
        }
    }
    if (errno == EFBIG) {
        std::fprintf(stderr, "quelmar: %s: longer than 64 MiB, more than a file of measurements holds\n", shown.c_str());
        return refusedInputStatus;
    }
    std::fprintf(stderr, "quelmar: cannot read %s: %s\n", shown.c_str(), std::strerror(errno));
    return EXIT_FAILURE;
}

std::optional<ResultFile> ResultFile::open(const std::string& path) {
    // O_TRUNC discards earlier contents at once, even if the run fails later.
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
    if (file < 0) {
        std::fprintf(stderr, "quelmar: cannot write the Touchstone file %s: %s\n", shownName(path).c_str(),
                     std::strerror(errno));
        return std::nullopt;
    }
    return ResultFile(file, shownName(path));
}

ResultFile::~ResultFile() {
    // A moved-from object holds -1, so the descriptor is closed once, by its last owner.
    if (file_ >= 0) close(file_);
}

// Writing starts at the descriptor's current offset, so a second call would add its text behind
// the first.
bool ResultFile::write(const std::vector<LoadToWrite>& points, double referenceImpedance) {
    const std::string text =
        touchstoneText(points, referenceImpedance, "QUELMAR " QUELMAR_VERSION ": X at the end of the keys, at each point");
    std::size_t done = 0;
    // One write may take only part of the text; `done` marks where the next continues.
    while (done < text.size()) {
        const ssize_t written = ::write(file_, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            std::fprintf(stderr, "quelmar: cannot write the Touchstone file %s: %s\n", shownPath_.c_str(),
                         std::strerror(written < 0 ? errno : ENOSPC));
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}
