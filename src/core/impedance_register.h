#pragma once

// The form an impedance is written in: a resistance in series or in parallel with a reactance. A register
// that holds no impedance has no form.
enum class Form { parallel = -1, empty = 0, series = 1 };

// One impedance as the calculator holds it: a value pair and the form it is written in.
struct ImpedanceRegister {
    double resistance = 0;  // ohms: R of R + jX in series form, Rp in parallel form
    double reactance = 0;   // ohms: X or Xp; positive is inductive, negative capacitive
    Form form = Form::empty;
};

// The form of a register alone decides, whatever its values hold.
inline bool isSeries(const ImpedanceRegister& r) { return r.form == Form::series; }
inline bool isParallel(const ImpedanceRegister& r) { return r.form == Form::parallel; }
inline bool isEmpty(const ImpedanceRegister& r) { return r.form == Form::empty; }
