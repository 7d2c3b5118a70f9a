// seminar-ephemeris: the first-order analytic theory of the zonal problem from
// a run's series, an orbit propagated with it, and its checks, optionally
// against the integration of Newton's equations in the same field.
#pragma once

// argv as EphemerisSyntax reads it. Exit status: 0 every check passed; 1 a
// check failed or the mean elements of an osculating start do not converge;
// 2 a series file missing, cut or damaged, the zonal set unreadable, the CSV
// file or the figures' folder unwritable; 64 a wrong command line or a zonal
// set that does not parse.
int RunSeminarEphemeris(int argc, char** argv);
