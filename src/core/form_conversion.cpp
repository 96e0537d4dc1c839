/*
 * Rewrites an impedance between its series and parallel forms, flooring small divisors and
 * refusing results that are not finite.
 */
#include "core/form_conversion.h"

#include <cmath>

#include "core/constants.h"
#include "core/extended_precision.h"

std::optional<ImpedanceRegister> seriesEquivalent(const ImpedanceRegister& parallel) {
    const double rp = parallel.resistance;
    const double xp = parallel.reactance;
    double t = Extended{rp} * rp + Extended{xp} * xp;
    // An overflowing |Z|^2 would turn both results into 0 instead of the true, representable values.
    if (!std::isfinite(t)) return std::nullopt;
    // Keeps 0 / 0 out of the next line: an all-zero register comes out as 0 + j0 in series form.
    if (std::fabs(t) < divisionFloor) t = divisionFloor;
    // The shared factor: 100 ohms across a reactance of 100 gives k = 0.5, hence 50 + j50.
    const double k = Extended{rp} * xp / t;
    const double s = Extended{rp} * k;
    const double resistance = Extended{xp} * k;
    return ifRepresentable({resistance, s, Form::series});
}

std::optional<ImpedanceRegister> parallelEquivalent(const ImpedanceRegister& series) {
    double rs = series.resistance;
    double xs = series.reactance;
    // For 0 + j50 the floor makes the parallel resistance about 2.5e18 ohms.
    if (rs < divisionFloor) rs = divisionFloor;
    if (std::fabs(xs) < divisionFloor) xs = divisionFloor;
    const double t = Extended{rs} * rs + Extended{xs} * xs;
    const double resistance = Extended{t} / rs;
    const double reactance = Extended{t} / xs;
    return ifRepresentable({resistance, reactance, Form::parallel});
}

std::optional<ImpedanceRegister> inSeriesForm(const ImpedanceRegister& z) {
    return isParallel(z) ? seriesEquivalent(z) : z;
}
