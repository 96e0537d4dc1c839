#include "core/transmission_line.h"

#include <cmath>

#include "core/constants.h"
#include "core/extended_precision.h"
#include "core/form_conversion.h"

namespace {

// Normalised load r + jx seen through an odd number of quarter wavelengths: 1 / (r + jx). A short
// (s exactly 0) is taken as a load of the division floor, so that it becomes the open circuit of a
// shorted quarter-wave stub, 1 / floor, where its zero numerators would have left it a short.
std::optional<ImpedanceRegister> quarterWaveInverse(double r, double x) {
    const double s = Extended{r} * r + Extended{x} * x;
    if (!std::isfinite(s)) return std::nullopt;
    if (s == 0) {
        const double open = 1 / Extended{divisionFloor};
        return ImpedanceRegister{open, 0, Form::empty};
    }
    const double newR = Extended{r} / s;
    const double newX = -Extended{x} / s;
    return ImpedanceRegister{newR, newX, Form::empty};
}

// Normalised load z = r + jx at the end of a line with t = tan(2 pi length): (z + jt) / (1 + jzt),
// written out in real arithmetic with d = (1 - xt)^2 + (rt)^2.
std::optional<ImpedanceRegister> generalLineTransform(double r, double x, double wavelengths) {
    const double t = std::tan(Extended{wavelengths} * 2 * pi);
    const double a = 1 - Extended{x} * t;
    double d = Extended{a} * a;
    const double b = Extended{r} * t;
    d = Extended{b} * b + d;
    if (d == 0) d = divisionFloor;
    const double u = ((1 - Extended{r} * r) - Extended{x} * x) * t;
    const double newX = ((1 - Extended{t} * t) * x + u) / d;
    const double newR = ((Extended{t} * t + 1) * r) / d;
    // A temporary beyond the double range makes the result meaningless even where it comes out finite.
    if (!allFinite({t, a, d, b, u})) return std::nullopt;
    return ImpedanceRegister{newR, newX, Form::empty};
}

}  // namespace

double lengthInWavelengths(double typedLength, const Settings& settings) {
    if (typedLength <= 1) return typedLength;
    return Extended{typedLength} / (Extended{settings.velocityFactor} * lightSpeedMmPerSecond) *
           settings.frequency;
}

bool isWholeHalfWavelength(double wavelengths) {
    const Extended twice = Extended{wavelengths} * 2;
    return std::fabs(std::floor(twice) - twice) < negligibleMagnitude;
}

bool isOddQuarterWavelength(double wavelengths) {
    const Extended shifted = Extended{wavelengths} * 2 + 0.5L;
    return std::fabs(std::floor(shifted) - shifted) <= negligibleMagnitude;
}

std::optional<ImpedanceRegister> lineInputImpedance(const ImpedanceRegister& load, double wavelengths,
                                                    const Settings& settings) {
    if (!std::isfinite(wavelengths)) return std::nullopt;
    const auto seriesLoad = inSeriesForm(load);
    if (!seriesLoad) return std::nullopt;
    const double z0 = settings.z0;
    const double r = Extended{seriesLoad->resistance} / z0;
    const double x = Extended{seriesLoad->reactance} / z0;
    const auto normalised = isOddQuarterWavelength(wavelengths) ? quarterWaveInverse(r, x)
                                                                : generalLineTransform(r, x, wavelengths);
    if (!normalised) return std::nullopt;
    const double resistance = Extended{z0} * normalised->resistance;
    const double reactance = Extended{z0} * normalised->reactance;
    return ifRepresentable({resistance, reactance, seriesLoad->form});
}
