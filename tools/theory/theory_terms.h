// The partial derivatives of the generating function W1 and of the averaged
// disturbing function <R> by the mean elements, summed term by term over the
// degrees of a theory, with the divisions by e and sin i made in the powers.
#pragma once

#include "zonal_theory.h"

// The true anomaly of (M, e) and its derivatives at fixed e and at fixed M:
//   dv/dM = (1 + e cos v)^2 / eta^3,  dv/de = sin v (2 + e cos v) / eta^2
// (Brouwer and Clemence, ch. II); E from Kepler's equation by Newton's method.
struct TrueAnomaly {
  double v = 0, dvdM = 0, dvde = 0;
};
TrueAnomaly TrueAnomalyOf(double M, double e);

// The factor K_n = -(mu J_n R / G) (R/p)^(n-1), G = sqrt(mu p), km^2/s, that
// makes W1 of degree n from the terms of the files: W1_n = K_n sum of the terms.
// (r0 cancels: the files' (r0/p)^(n-1) meets the (R/r0)^(n-1) of the set's radius.)
double GeneratingFactor(const ZonalSet& set, int n, const OrbitElements& mean);

// W1 (km^2/s) and the combinations of its partial derivatives that the
// brackets need, all finite at e = 0 and i = 0:
//   WM = dW/dM, Wa = dW/da, We = dW/de, Wi = dW/di,
//   Qe = (eta^2 dW/dM - eta dW/domega) / e,  Qi = cos i dW/domega / sin i.
struct GeneratingPartials {
  double W = 0, WM = 0, Wa = 0, We = 0, Wi = 0, Qe = 0, Qi = 0;
};
// Over the degrees of the theory, or over degree `onlyDegree` alone when it is not 0.
GeneratingPartials GeneratingFunctionPartials(const ZonalTheory& theory, const OrbitElements& mean, int onlyDegree = 0);

// <R> (km^2/s^2), from the terms of rate zero, <R_n> = n K_n sum of c e^ke s^ki cos(ku (omega + 90 deg)),
// and its finite partials: Ra = d<R>/da, Re = d<R>/de, Ri = d<R>/di,
// Rwe = (d<R>/domega) / e, Rwi = cos i (d<R>/domega) / sin i.
struct AveragedPartials {
  double R = 0, Ra = 0, Re = 0, Ri = 0, Rwe = 0, Rwi = 0;
};
AveragedPartials AveragedPotentialPartials(const ZonalTheory& theory, const OrbitElements& mean);

// x^k for k >= 0, 1 for k = 0 whatever x.
double PowerOf(double x, int k);
