/*
 * Turns the traces of a finished run into charts as text, an SVG file and a CSV file. The files
 * are opened by one call and handed back to the other, which draws the text charts first and then
 * replaces the contents of whichever files were opened. Only the files decide its result.
 */
#include "band/band_pictures.h"

#include "view/band_chart.h"
#include "view/band_csv.h"
#include "view/smith_chart.h"
#include "view/svg_charts.h"

namespace {

const char* chartName(ChartKind kind) {
    switch (kind) {
        case ChartKind::smith: return "Smith chart";
        case ChartKind::vswr: return "VSWR chart";
        case ChartKind::returnLoss: return "return-loss chart";
    }
    return "";
}

}  // namespace

std::optional<PictureFiles> openPictureFiles(const PictureOptions& options) {
    PictureFiles files;
    // A path that was not given counts as success and leaves its file empty, which writePictures
    // later takes as nothing to write.
    const auto openInto = [](std::optional<NamedFile>& file, const std::optional<std::string>& path, const char* what) {
        if (!path) return true;
        std::optional<NamedFile> opened = NamedFile::open(*path, what);
        if (opened) file.emplace(std::move(*opened));
        return opened.has_value();
    };
    // The first failure ends the opening, so when the SVG file fails the CSV file is not tried.
    if (!openInto(files.svg, options.svgFile, "SVG file") || !openInto(files.csv, options.csvFile, "CSV file"))
        return std::nullopt;
    return files;
}

bool writePictures(const PictureOptions& options, PictureFiles& files, const std::vector<ChartTrace>& traces,
                   const ChartNotes& notesOf, double z0, bool logarithmic, GlyphEncoding encoding, bool markers,
                   std::FILE* output) {
    std::string text;
    for (std::size_t i = 0; output && i < options.plots.size(); ++i) {
        const ChartRequest& chart = options.plots[i];
        // Charts are numbered from 1: the first of two plots may read "--- chart 1 of 2: Smith
        // chart ---".
        if (markers) text += "--- chart " + std::to_string(i + 1) + " of " + std::to_string(options.plots.size()) + ": " +
                             chartName(chart.kind) + " ---\n";
        const ChartScreen screen = chart.kind == ChartKind::smith
                                       ? smithChart(traces, z0, encoding)
                                       : bandChart(chart, traces, z0, logarithmic, notesOf(chart.kind), encoding);
        screen.appendText(text);
    }
    if (output) std::fwrite(text.data(), 1, text.size(), output);
    bool written = true;
    if (files.svg) {
        const std::vector<ChartRequest> charts =
            options.plots.empty() ? std::vector<ChartRequest>{{ChartKind::vswr, std::nullopt}} : options.plots;
        written = files.svg->replaceWith(svgCharts(charts, traces, z0, logarithmic, notesOf));
    }
    // The CSV call stands before `&& written`, since the other order would skip it after a failed
    // SVG file.
    if (files.csv) written = files.csv->replaceWith(bandCsv(traces)) && written;
    return written;
}
