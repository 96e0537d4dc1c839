/*
 * Brings measured loads in from a file and puts the results of a run out to one. On the way in,
 * the text is read whole, parsed as Touchstone and turned into band points; a failure at either
 * step prints its message and comes back as an exit status in place of the points. On the way out,
 * a ResultFile holds the opened file until write hands it the finished text.
 */
#include "band/band_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "band/exit_status.h"
#include "files/whole_file.h"
#include "text/shown_name.h"

namespace {

// A load file larger than this is no file of measurements.
constexpr std::size_t loadFileLimit = 64 * 1024 * 1024;

// to_chars writes the shortest digits that read back as the same double and no closing NUL, so the
// string is built from the two ends.
std::string numberText(double value) {
    char digits[32];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// A point that no passive load gives is read as it is, and named once with its line and impedance.
void reportWarning(const std::string& shownPath, const MeasuredLoad& load) {
    if (load.warning == LoadWarning::none) return;
    // The sign stands before the j and fabs drops it from the digits: 50 and -25 give "50-j25
    // ohms".
    const std::string z = numberText(load.impedance.resistance) + (load.impedance.reactance < 0 ? "-j" : "+j") +
                          numberText(std::fabs(load.impedance.reactance)) + " ohms";
    // Every warning but open gets the second wording, so a further kind of LoadWarning needs a
    // case of its own here.
    const std::string what = load.warning == LoadWarning::open
                                 ? "an open circuit, read as " + z + ", as near an open as the registers go"
                                 : "a negative resistance (|S| above 1), read as " + z + ", which W, N and G cannot use";
    std::fprintf(stderr, "quelmar: %s, line %zu: warning: %s\n", shownPath.c_str(), load.line, what.c_str());
}

}  // namespace

namespace {

// The text of a load file, or the errno of what could not be read (EISDIR for a folder, EFBIG for one
// past the limit).
std::variant<std::string, int> loadFileText(const std::string& path) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return errno;
    struct stat status {};
    // Opening a folder for reading succeeds, so it has to be recognised here, before the read.
    auto text = fstat(file, &status) == 0 && S_ISDIR(status.st_mode) ? std::variant<std::string, int>(EISDIR)
                                                                       : readWhole(file, loadFileLimit);
    // The result already holds its error number, so an errno changed by close does not matter.
    close(file);
    return text;
}

}  // namespace

std::variant<std::vector<BandPoint>, int> readLoadFile(const std::string& path) {
    const std::string shown = shownName(path);
    const auto text = loadFileText(path);
    if (const int* error = std::get_if<int>(&text)) {
        // A file past the limit counts as refused input, like a format error below; other read
        // errors give EXIT_FAILURE.
        if (*error == EFBIG) {
            std::fprintf(stderr, "quelmar: %s: longer than 64 MiB, more than a file of measurements holds\n",
                         shown.c_str());
            return refusedInputStatus;
        }
        std::fprintf(stderr, "quelmar: cannot read %s: %s\n", shown.c_str(), std::strerror(*error));
        return EXIT_FAILURE;
    }
    auto loads = readTouchstone(std::get<std::string>(text));
    if (const auto* fault = std::get_if<TouchstoneError>(&loads)) {
        std::fprintf(stderr, "quelmar: %s, line %zu: %s\n", shown.c_str(), fault->line, fault->reason.c_str());
        return refusedInputStatus;
    }
    std::vector<BandPoint> band;
    // A warning does not drop its point: each load read goes into the band, in the order of the
    // file.
    for (const MeasuredLoad& load : std::get<std::vector<MeasuredLoad>>(loads)) {
        reportWarning(shown, load);
        band.push_back({load.frequency, load.impedance});
    }
    return band;
}

// The constructor is private, so a ResultFile starts out here, with a file that did open.
std::optional<ResultFile> ResultFile::open(const std::string& path) {
    auto file = NamedFile::open(path, "Touchstone file");
    if (!file) return std::nullopt;
    return ResultFile(std::move(*file));
}

bool ResultFile::write(const std::vector<LoadToWrite>& points, double referenceImpedance) {
    // The version is joined to the text beside it by the compiler, so QUELMAR_VERSION has to be a
    // string literal.
    return file_.replaceWith(
        touchstoneText(points, referenceImpedance, "QUELMAR " QUELMAR_VERSION ": X at the end of the keys, at each point"));
}
