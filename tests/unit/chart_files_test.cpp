// The files of a run across a band: the CSV rows, the SVG charts with a second trace, and the file that
// is written complete or not at all.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "view/band_csv.h"
#include "band/named_file.h"
#include "view/svg_charts.h"

namespace {

// The reference is 50 ohms for both traces, so the figures the tests expect follow from it: 100
// ohms gives VSWR 100/50 = 2.
ChartPoint loadAt(double frequency, double resistance, double reactance) {
    return chartPointOf(frequency, ImpedanceRegister{resistance, reactance, Form::series}, 50);
}

// Both traces hold the same three frequencies, so their points pair up row by row in the CSV. The
// points are edge cases: a pure reactance, which reflects everything, two perfect matches in the
// second trace, and a reactance of -0.0 to show how its sign is written.
std::vector<ChartTrace> twoTraces() {
    return {loadTrace({loadAt(1e6, 100, 0), loadAt(2e6, 0, -50), loadAt(3e6, 50, 0)}),
            {"matched", 'o', {'s', 'e', 'm'}, "matched", {loadAt(1e6, 50, 0), loadAt(2e6, 45, 5), loadAt(3e6, 50, -0.0)}}};
}

// getline takes off only the line feed, so the carriage return that ends a CSV row stays in the
// string and the tests can look for it.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

TEST(BandCsv, OneRowAPointWithTheSecondTracesColumnsBesideAndEmptyFieldsForWhatIsNot) {
    const std::vector<std::string> lines = linesOf(bandCsv(twoTraces()));
    // The header and one row for each of the three frequencies; ASSERT, because the lines are
    // indexed below.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0],
              "frequencyHz,resistanceOhm,reactanceOhm,vswr,returnLossDb,gammaMagnitude,gammaAngleDeg,"
              "matchedResistanceOhm,matchedReactanceOhm,matchedVswr,matchedReturnLossDb,matchedGammaMagnitude,"
              "matchedGammaAngleDeg\r");
    // 100 ohms: VSWR 2, |Gamma| 1/3 at 0 degrees; matched: a perfect match, no return loss.
    EXPECT_EQ(lines[1].substr(0, 14), "1e+06,100,0,2,");
    // The second trace's fields in the header's order: 50 ohms, reactance 0, VSWR 1, an empty
    // return loss, then magnitude and angle 0. The carriage return pins them to the end of the
    // row.
    EXPECT_NE(lines[1].find(",50,0,1,,0,0\r"), std::string::npos) << lines[1];
    // -j50 reflects everything: no VSWR and no return loss, but Gamma on the rim at -90 degrees.
    EXPECT_NE(lines[2].find("2e+06,0,-50,,,1,-90,"), std::string::npos) << lines[2];
    // No -0 anywhere: the reactance -0 is written 0.
    EXPECT_EQ(lines[3].find("-0,"), std::string::npos) << lines[3];
}

TEST(SvgCharts, EachChartAskedForWithBothTracesInTheirColoursAndAKey) {
    const std::vector<ChartTrace> traces = twoTraces();
    const std::string svg = svgCharts({{ChartKind::smith, {}}, {ChartKind::returnLoss, 20.0}}, traces, 50, false,
                                      [&](ChartKind kind) { return minimumNotes(kind, traces); });
    // Position 0, not merely present: an XML declaration may have nothing before it.
    EXPECT_EQ(svg.find("<?xml"), 0u);
    EXPECT_LT(svg.find("id=\"smith-chart\""), svg.find("id=\"return-loss-chart\""));
    EXPECT_EQ(svg.find("id=\"vswr-chart\""), std::string::npos);
    for (const char* colour : {traceColours[0], traceColours[1]})
        EXPECT_NE(svg.find(std::string("stroke=\"") + colour + "\" stroke-width=\"3\""), std::string::npos) << colour;
    // The second trace is a perfect match at 1 MHz and again at 3 MHz; the note names the first.
    // The 20 dB label comes from the limit given with the return loss chart.
    for (const char* text : {">matched</text>", ">X at the end of the keys</text>", "> m a perfect match at 1.000MHz, matched</text>", ">20 dB</text>"})
        EXPECT_NE(svg.find(text), std::string::npos) << text;
}

TEST(SvgCharts, AChartOfTheBandIsTallEnoughForItsKeyAndNotes) {
    const std::vector<ChartTrace> traces = twoTraces();
    const std::string svg = svgCharts({{ChartKind::vswr, {}}}, traces, 50, false,
                                      [&](ChartKind kind) { return minimumNotes(kind, traces); });
    const std::size_t box = svg.find("viewBox=\"0 0 800.00 ");
    ASSERT_NE(box, std::string::npos);
    // The searched text is 20 characters long, so the number read here is the height that follows
    // the width; stod stops at the closing quote.
    const double height = std::stod(svg.substr(box + 20));
    double lowest = 0;
    // Visits each text element and keeps the largest y, which is the lowest on the page since
    // SVG's y grows downwards. The 3 skips the characters y=" before the number.
    for (std::size_t at = svg.find("<text x=\""); at != std::string::npos; at = svg.find("<text x=\"", at + 1))
        lowest = std::max(lowest, std::stod(svg.substr(svg.find("y=\"", at) + 3)));
    EXPECT_GT(lowest, 440);  // the notes are there, under the axis
    EXPECT_LE(lowest, height);
}

TEST(SvgCharts, TextIsEscapedForXml) {
    std::vector<ChartTrace> traces = twoTraces();
    // One name with all three characters that need escaping. The ampersand must not be escaped
    // again after the others, or &lt; would come out as &amp;lt;.
    traces[1].name = "L & C <matched>";
    const std::string svg = svgCharts({{ChartKind::vswr, {}}}, traces, 50, false, [](ChartKind) { return std::vector<std::string>{}; });
    EXPECT_NE(svg.find(">L &amp; C &lt;matched&gt;</text>"), std::string::npos);
}

// Gives each test a fresh directory of its own holding one file with old contents, so a test can
// count the files there and tell replaced text from kept text.
class NamedFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the name it chose over the six X's, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/quelmar-named-XXXXXX";
        directory_ = mkdtemp(pattern);
        path_ = directory_ / "band.csv";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the test body runs.
        std::ofstream(path_) << "old\n";
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }
    // Opens the path anew on each call, so it reads whatever file stands under that name now, even
    // if another has taken the old one's place.
    std::string contents() const {
        std::ifstream file(path_);
        return {std::istreambuf_iterator<char>(file), {}};
    }
    // Counts the directory's own entries, so a temporary file left beside the target would show.
    std::size_t filesThere() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(directory_), {}));
    }
    std::filesystem::path directory_;
    std::filesystem::path path_;
};

// The file keeps what it held until it is replaced whole (how is ReplacedFile's; its tests are its own).
TEST_F(NamedFileTest, TheFileKeepsWhatItHeldUntilItIsReplacedWhole) {
    auto file = NamedFile::open(path_, "CSV file");
    ASSERT_TRUE(file);
    // Opening alone must not truncate the file.
    EXPECT_EQ(contents(), "old\n");
    ASSERT_TRUE(file->replaceWith("new text\n"));
    EXPECT_EQ(contents(), "new text\n");
    EXPECT_EQ(filesThere(), 1u);
}

TEST_F(NamedFileTest, AFileThatCannotBeWrittenIsNamedWithWhatItIsAndWhy) {
    // Capturing has to start before the call that prints, and reading the captured text ends it,
    // so the second case below starts its own.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(NamedFile::open((directory_ / "missing" / "band.svg").string(), "SVG file"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "quelmar: cannot write the SVG file " + (directory_ / "missing" / "band.svg").string() +
                  ": No such file or directory\n");
    // Here the parent exists but the name is taken by a directory, so the reason differs from the
    // first case.
    std::filesystem::create_directory(directory_ / "band.svg");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(NamedFile::open((directory_ / "band.svg").string(), "SVG file"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "quelmar: cannot write the SVG file " + (directory_ / "band.svg").string() + ": Is a directory\n");
    // The refused open has left the directory in place.
    EXPECT_TRUE(std::filesystem::is_directory(directory_ / "band.svg"));
}

}  // namespace
