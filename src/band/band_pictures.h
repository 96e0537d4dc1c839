#pragma once

#include <algorithm>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "view/band_chart.h"
#include "view/chart_request.h"
#include "view/chart_trace.h"
#include "band/named_file.h"
#include "text/screen_text.h"

// The pictures of a run across a band: the charts of --plot on standard output, and the --svg and --csv
// files, each written complete or not at all.

struct PictureOptions {
    std::vector<ChartRequest> plots;     // --plot: the charts on standard output, in order
    std::optional<std::string> svgFile;  // --svg: the charts of --plot (the VSWR chart when none) as SVG
    std::optional<std::string> csvFile;  // --csv: a row a point
    bool wanted() const { return !plots.empty() || svgFile || csvFile; }
    bool drawsVswrChart() const {
        return std::any_of(plots.begin(), plots.end(), [](const ChartRequest& chart) { return chart.kind == ChartKind::vswr; });
    }
};

// The files asked for, opened beside their paths before the run; none where one cannot be (said).
struct PictureFiles {
    std::optional<NamedFile> svg;
    std::optional<NamedFile> csv;
};
std::optional<PictureFiles> openPictureFiles(const PictureOptions& options);

// Writes each chart of --plot to `output` (none where `output` is null: the JSON lines of a run go
// there), 25 lines each with the notes `notesOf` gives under it, after a marker line that names it when
// `markers` (as every screen of --every-screen has one); then the files, each committed whether or not
// the other could be. False when a file could not be written (said on standard error).
bool writePictures(const PictureOptions& options, PictureFiles& files, const std::vector<ChartTrace>& traces,
                   const ChartNotes& notesOf, double z0, bool logarithmic, GlyphEncoding encoding, bool markers,
                   std::FILE* output);
