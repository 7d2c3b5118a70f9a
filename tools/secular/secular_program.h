// seminar-secular: the averaged zonal potential of a run's series, the rates
// of the elements by Lagrange's planetary equations, the design quantities
// and their checks, optionally against a numerical propagation.
#pragma once

// argv as SecularSyntax reads it. Exit status: 0 every check passed; 1 a check
// failed or the design quantity does not exist; 2 a series file missing,
// cut or damaged, the zonal set unreadable or the figure's folder unwritable;
// 64 a wrong command line or a zonal set that does not parse.
int RunSeminarSecular(int argc, char** argv);
