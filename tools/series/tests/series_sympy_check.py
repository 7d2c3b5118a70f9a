# The SymPy modules of a run's series checked against SymPy's own mathematics:
# P_n(z) and P_4(p cos A) exactly, (1 + p cos A)^n exactly, the zonal series at
# a point of the elements against (r0/r)^(n-1) P_n(z/r) computed directly, and
# the integrated series differentiated along the orbit against the zonal one.
#   /usr/bin/python3 series_sympy_check.py SERIES_FOLDER
import importlib
import sys

from sympy import Rational, cos, diff, expand, expand_trig, legendre, pi, sin, symbols


sys.dont_write_bytecode = True  # nothing written beside the modules


def load(folder, stem):
    if folder not in sys.path:
        sys.path.insert(0, folder)
    return importlib.import_module(stem)


def check(condition, what):
    if not condition:
        print("FAIL:", what)
        sys.exit(1)
    print("ok:", what)


def main(folder):
    table = load(folder, "lect0201_res")
    z = table.z
    check(sorted(table.BLOCKS) == list(range(2, 54)), "lect0201_res.py has the blocks 2 ... 53")
    check(all(expand(table.BLOCKS[n]() - legendre(n, z)) == 0 for n in range(2, 54)),
          "P_n(z) for n = 2 ... 53 equal SymPy's Legendre polynomials exactly")

    rep = load(folder, "lect0201_rep")
    p, A = rep.p, rep.A
    p4 = rep.block_4()
    check(expand(expand_trig(p4) - legendre(4, p * cos(A))) == 0,
          "P_4(p cos A) equals the exact expansion of SymPy's P_4 at p cos A")
    check(expand(expand_trig(rep.block_13()) - legendre(13, p * cos(A))) == 0,
          "P_13(p cos A) likewise")

    powers = load(folder, "lect0301_res")
    check(expand(expand_trig(powers.block_7()) - expand((1 + powers.p * cos(powers.A)) ** 7)) == 0,
          "(1 + p cos A)^7 equals the binomial expanded")

    zonal = load(folder, "lect0301_rez")
    r0, pp, e, i, ut, v = zonal.r0, zonal.p, zonal.e, zonal.i, zonal.ut, zonal.v
    # a point of the elements: p = 1.3 r0, e = 0.2, i = 63.4 degrees, u = 37 degrees, v = 251 degrees
    point = {r0: Rational(1), pp: Rational(13, 10), e: Rational(1, 5), i: Rational(634, 1800) * pi,
             ut: Rational(37 + 90, 180) * pi, v: Rational(251, 180) * pi}
    u = Rational(37, 180) * pi
    for n in range(2, 14):
        series = zonal.BLOCKS[n]().subs(point).evalf(40)
        radius = (point[r0] / point[pp]) * (1 + point[e] * cos(point[v]))
        direct = (radius ** (n - 1) * legendre(n, sin(point[i]) * sin(u))).evalf(40)
        check(abs(series - direct) < 1e-30, f"zonal series of degree {n} at a point: {series:.20e}")

    integrated = load(folder, "lect0302_rez")
    w = symbols("w")  # omega + 90 degrees, fixed: u~ = w + v advances with v
    along = {integrated.ut: w + integrated.v}
    values = {w: Rational(3, 7), integrated.v: Rational(5, 11), integrated.e: Rational(1, 3),
              integrated.i: Rational(2, 5), integrated.r0: 1, integrated.p: Rational(3, 2)}
    for n in sorted(integrated.BLOCKS):
        rate = diff(integrated.BLOCKS[n]().subs(along), integrated.v)
        original = zonal.BLOCKS[n]().subs({ut: w + v}).subs(
            {r0: 1, pp: Rational(3, 2), e: Rational(1, 3), i: Rational(2, 5), w: Rational(3, 7),
             v: Rational(5, 11)})
        difference = (rate.subs(values) - original).evalf(40)
        check(abs(difference) < 1e-30, f"d/dv of the integrated series of order {n} is the zonal series")


if __name__ == "__main__":
    main(sys.argv[1])
