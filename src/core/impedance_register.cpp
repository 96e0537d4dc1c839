/*
 * Zeroes, in place, a resistance below the threshold and a reactance of smaller magnitude.
 */
#include "core/impedance_register.h"

#include <cmath>

#include "core/constants.h"

void clampTinyValues(ImpedanceRegister& r) {
    if (r.resistance < smallValueThreshold) r.resistance = 0;
    if (std::fabs(r.reactance) < smallValueThreshold) r.reactance = 0;
}
