/*
 * Builds a register's display pieces; the reactance's sign goes into jPart, its magnitude through
 * engineeringText.
 */
#include "text/register_line.h"

#include <cmath>

#include "text/fixed_format.h"

RegisterLine registerLine(const ImpedanceRegister& r) {
    return {engineeringText(r.resistance), isSeries(r) ? " +" : isParallel(r) ? " &" : " *",
            r.reactance < 0 ? " -j" : "  j", engineeringText(std::fabs(r.reactance))};
}
