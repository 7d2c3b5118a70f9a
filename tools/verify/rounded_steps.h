// The seminar's 80-bit steps on numbers read back from their printed text:
// each step's exact value on the printed inputs, and a bound of how far the
// program's own 80-bit value can lie from it, counting only the roundings
// that the step can make (none where its exact result is an 80-bit number).
#pragma once

#include <gmpxx.h>

// A value of the program's arithmetic: `exact` is the step's result on the
// printed inputs in rational arithmetic, |program's value - exact| <= error.
struct RoundedValue {
  mpq_class exact;
  long double error = 0.0L;
};

// True when q is an 80-bit number: a power of two as its denominator and at
// most 64 significant bits in its numerator (the files' values lie far
// inside the exponent range).
bool IsReal80(const mpq_class& q);

// Half the spacing of the 80-bit numbers at the magnitude m (> 0): the bound
// of one rounding to nearest of a result of magnitude at most m, 2^(floor(log2 m) - 64).
long double HalfSpacing(long double m);

// The number that reading a printed token gives: `printed` is the token's
// exact value, `decimals` its digits after the point.
RoundedValue ReadBack(const mpq_class& printed, int decimals);

// a * b, one rounding.
RoundedValue Product(const RoundedValue& a, const RoundedValue& b);

// a * 0.5, exact.
RoundedValue Halved(const RoundedValue& a);

// a / s for a non-zero integer s, one rounding.
RoundedValue Quotient(const RoundedValue& a, int s);

// The bound of |printed text - exact| when the value is written in F(w,d):
// its error and the rounding of the text (text_bounds.h).
long double PrintedTolerance(const RoundedValue& value, int decimals);
