#pragma once

// One impedance as the calculator holds it: a value pair and the form it is written in.
struct ImpedanceRegister {
    double resistance = 0;  // ohms: R of R + jX in series form, Rp in parallel form
    double reactance = 0;   // ohms: X or Xp; positive is inductive, negative capacitive
    double formCode = 0;    // +1 series, -1 parallel, 0 empty
};

constexpr double seriesFormCode = 1;
constexpr double parallelFormCode = -1;
constexpr double emptyFormCode = 0;

// The form of a register by its form code alone, whatever its values hold.
inline bool isSeries(const ImpedanceRegister& r) { return r.formCode == seriesFormCode; }
inline bool isParallel(const ImpedanceRegister& r) { return r.formCode == parallelFormCode; }
inline bool isEmpty(const ImpedanceRegister& r) { return r.formCode == emptyFormCode; }

// Tiny values are noise from the conversions: a register on its way to the tape keeps them as 0. A
// negative resistance is not a passive load and is set to 0 as well.
void clampTinyValues(ImpedanceRegister& r);
