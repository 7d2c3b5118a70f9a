// The kernels' formulas computed anew, one operation at a time in MPFR with a
// 64-bit significand rounded to nearest, in the order each kernel states and
// in the other orders the same formula could be written in.
#pragma once

#include <mpfr.h>

#include <cmath>
#include <string>
#include <vector>

namespace rounded {

// An extended real has a 64-bit significand: loaded into a 64-bit MPFR number
// it is exact, one operation rounds once to 64 bits, and the result comes back
// exact. For the normal numbers of these cases this is the rounding of the
// x87's extended format, found by arithmetic that does not use it.
class Number {
 public:
  explicit Number(long double x) {
    mpfr_init2(value_, 64);
    mpfr_set_ld(value_, x, MPFR_RNDN);
  }
  ~Number() { mpfr_clear(value_); }
  Number(const Number&) = delete;
  Number& operator=(const Number&) = delete;
  mpfr_ptr get() { return value_; }
  long double Value() const { return mpfr_get_ld(value_, MPFR_RNDN); }

 private:
  mpfr_t value_;
};

typedef int (*Binary)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

inline long double Apply(Binary operation, long double x, long double y) {
  Number a(x), b(y), r(0.0L);
  operation(r.get(), a.get(), b.get(), MPFR_RNDN);
  return r.Value();
}

inline long double Add(long double x, long double y) { return Apply(mpfr_add, x, y); }
inline long double Sub(long double x, long double y) { return Apply(mpfr_sub, x, y); }
inline long double Mul(long double x, long double y) { return Apply(mpfr_mul, x, y); }
inline long double Div(long double x, long double y) { return Apply(mpfr_div, x, y); }
inline long double Sqrt(long double x) {
  Number a(x), r(0.0L);
  mpfr_sqrt(r.get(), a.get(), MPFR_RNDN);
  return r.Value();
}

// One way of writing a kernel's formula: its name and its value.
template <typename Inputs>
struct Order {
  const char* name;
  long double (*value)(const Inputs&);
};

// ---------------------------------------------------------------- the Legendre step
// n P_n = (2n - 1) z P_{n-1} - (n - 1) P_{n-2}; the integers 2n - 1, n - 1 and
// n are exact in either format.
struct StepInputs {
  int n;
  long double z, previous, older;
};

inline long double Whole(int k) { return static_cast<long double>(k); }

// The factors a of P_{n-1} and d of P_{n-2}: (2n-1)/n and (n-1)/n, each
// formed in one of three ways.
struct StepFactors {
  long double a, d;
};
// h = 1/n, a = (2n-1) h, d = (n-1) h.
inline StepFactors ByReciprocal(int n) {
  long double h = Div(1.0L, Whole(n));
  return {Mul(Whole(2 * n - 1), h), Mul(Whole(n - 1), h)};
}
// a = (2n-1)/n, d = (n-1)/n.
inline StepFactors ByQuotients(int n) { return {Div(Whole(2 * n - 1), Whole(n)), Div(Whole(n - 1), Whole(n))}; }
// a = 2 - 1/n, d = 1 - 1/n.
inline StepFactors ByComplements(int n) {
  long double h = Div(1.0L, Whole(n));
  return {Sub(2.0L, h), Sub(1.0L, h)};
}

// ((a z) P_{n-1}) - (d P_{n-2}), the kernels' grouping, and the two others.
inline long double Stated(const StepFactors& f, const StepInputs& s) {
  return Sub(Mul(Mul(f.a, s.z), s.previous), Mul(f.d, s.older));
}
inline long double ZPreviousFirst(const StepFactors& f, const StepInputs& s) {
  return Sub(Mul(f.a, Mul(s.z, s.previous)), Mul(f.d, s.older));
}
inline long double PreviousFirst(const StepFactors& f, const StepInputs& s) {
  return Sub(Mul(Mul(f.a, s.previous), s.z), Mul(f.d, s.older));
}

inline long double StepByReciprocal(const StepInputs& s) { return Stated(ByReciprocal(s.n), s); }
inline long double StepByQuotients(const StepInputs& s) { return Stated(ByQuotients(s.n), s); }
inline long double StepByComplements(const StepInputs& s) { return Stated(ByComplements(s.n), s); }
inline long double QuotientsTimesZPrevious(const StepInputs& s) { return ZPreviousFirst(ByQuotients(s.n), s); }
inline long double QuotientsPreviousFirst(const StepInputs& s) { return PreviousFirst(ByQuotients(s.n), s); }
inline long double ReciprocalTimesZPrevious(const StepInputs& s) { return ZPreviousFirst(ByReciprocal(s.n), s); }
inline long double ReciprocalPreviousFirst(const StepInputs& s) { return PreviousFirst(ByReciprocal(s.n), s); }

// The recurrence as it is printed: (((2n-1) z) P_{n-1} - (n-1) P_{n-2}) / n.
inline long double StepDividedLast(const StepInputs& s) {
  return Div(Sub(Mul(Mul(Whole(2 * s.n - 1), s.z), s.previous), Mul(Whole(s.n - 1), s.older)), Whole(s.n));
}

// ---------------------------------------------------------------- a term of the zonal series
struct ZonalInputs {
  long double coefficient, power, cosine;
};
// (A power) cosine.
inline long double ZonalTerm(const ZonalInputs& t) { return Mul(Mul(t.coefficient, t.power), t.cosine); }
inline long double ZonalPowerTimesCosine(const ZonalInputs& t) { return Mul(t.coefficient, Mul(t.power, t.cosine)); }
inline long double ZonalCosineFirst(const ZonalInputs& t) { return Mul(Mul(t.coefficient, t.cosine), t.power); }

// ---------------------------------------------------------------- a term of a radius power
struct RadiusInputs {
  long double coefficient, qk, powerOfP, cosine;
};
// ((c q^k) p^j) cos(mA).
inline long double RadiusTerm(const RadiusInputs& t) {
  return Mul(Mul(Mul(t.coefficient, t.qk), t.powerOfP), t.cosine);
}
inline long double RadiusScaleTimesPower(const RadiusInputs& t) {
  return Mul(Mul(t.coefficient, Mul(t.qk, t.powerOfP)), t.cosine);
}
inline long double RadiusPowerFirst(const RadiusInputs& t) {
  return Mul(Mul(Mul(t.coefficient, t.powerOfP), t.qk), t.cosine);
}
inline long double RadiusCosineBeforePower(const RadiusInputs& t) {
  return Mul(Mul(Mul(t.coefficient, t.qk), t.cosine), t.powerOfP);
}
inline long double RadiusPairs(const RadiusInputs& t) {
  return Mul(Mul(t.coefficient, t.qk), Mul(t.powerOfP, t.cosine));
}
inline long double RadiusTermFromTheRight(const RadiusInputs& t) {
  return Mul(t.coefficient, Mul(t.qk, Mul(t.powerOfP, t.cosine)));
}

// ---------------------------------------------------------------- the generating function
// 1/sqrt(1 - 2 alpha z + alpha^2). Doubling is exact, so (alpha 2) z and
// (alpha z) 2 are one value and not two orders.
struct GeneratingInputs {
  long double alpha, z;
};
// q = alpha 2, q z, 1 - q, + alpha alpha, sqrt, 1/q.
inline long double Generating(const GeneratingInputs& g) {
  long double q = Mul(Mul(g.alpha, 2.0L), g.z);
  return Div(1.0L, Sqrt(Add(Sub(1.0L, q), Mul(g.alpha, g.alpha))));
}
inline long double GeneratingSquareFirst(const GeneratingInputs& g) {
  long double q = Mul(Mul(g.alpha, 2.0L), g.z);
  return Div(1.0L, Sqrt(Sub(Add(1.0L, Mul(g.alpha, g.alpha)), q)));
}
inline long double GeneratingDifferenceFirst(const GeneratingInputs& g) {
  long double q = Mul(Mul(g.alpha, 2.0L), g.z);
  return Div(1.0L, Sqrt(Sub(1.0L, Sub(q, Mul(g.alpha, g.alpha)))));
}
inline long double GeneratingFactored(const GeneratingInputs& g) {
  return Div(1.0L, Sqrt(Add(1.0L, Mul(g.alpha, Sub(g.alpha, Mul(2.0L, g.z))))));
}
inline long double GeneratingRootOfReciprocal(const GeneratingInputs& g) {
  long double q = Mul(Mul(g.alpha, 2.0L), g.z);
  return Sqrt(Div(1.0L, Add(Sub(1.0L, q), Mul(g.alpha, g.alpha))));
}
// (1 - alpha)^2 + 2 alpha (1 - z), the same quantity without the cancellation near z = 1.
inline long double GeneratingNearOne(const GeneratingInputs& g) {
  long double m = Sub(1.0L, g.alpha);
  return Div(1.0L, Sqrt(Add(Mul(m, m), Mul(Mul(g.alpha, 2.0L), Sub(1.0L, g.z)))));
}

}  // namespace rounded
