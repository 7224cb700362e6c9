#!/usr/bin/python3
"""Reference values of the noncentral chi-square density and its logarithm
for tests/density/: tests/data/ncx2_density_references.txt.

Each line is 'x df lambda density log_density', computed with mpmath at 50
digits from the Poisson mixture
    f = sum_i e^(-lambda/2) (lambda/2)^i / i!  chi2(x; df + 2i),
summed outward from its largest term, formed from mpmath's own loggamma,
by the exact ratios of consecutive terms until they fall below 1e-40 of
the sum. Points
where mpmath's besseli converges are checked against the Bessel form
    f = e^(-(x + lambda)/2) (x/lambda)^(df/4 - 1/2) I_(df/2-1)(sqrt(lambda x)) / 2
to 1e-30 as well. Where the sum would take more than a few million terms
(FAR_POINTS: df, x and lambda up to 1e300), the Bessel form is taken with
Debye's uniform expansion of I_nu to 14 terms, its U_k exact rationals
from their recurrence, at as many digits as the exponent's parts need
to cancel; it is checked against the sum where both can be formed. At
x = 0 the density is closed: e^(-lambda/2)/2 for df = 2. The density is
printed with 21 digits (0 where it rounds to 0 as a double), its
logarithm with 25.
"""
from fractions import Fraction
import itertools
import multiprocessing
import sys

import mpmath as mp

mp.mp.dps = 50


def log_term(i, a, x, lam):
    return (i * mp.log(lam / 2) - lam / 2 - mp.loggamma(i + 1)
            + (a + i - 1) * mp.log(x / 2) - x / 2 - mp.loggamma(a + i)
            - mp.log(2))


def log_density(x, df, lam):
    x, df, lam = mp.mpf(x), mp.mpf(df), mp.mpf(lam)
    a = df / 2
    if lam == 0:
        return (a - 1) * mp.log(x / 2) - x / 2 - mp.loggamma(a) - mp.log(2)
    c = lam * x / 4
    peak = int(max(mp.mpf(0),
                   mp.floor((-(a + 1) + mp.sqrt((a - 1) ** 2 + 4 * c)) / 2)))
    if a == 0 and peak == 0:
        peak = 1
    top = log_term(peak, a, x, lam)
    total = mp.mpf(1)
    # Upward and downward from the peak by the exact ratio of consecutive
    # terms, c / ((i + 1)(a + i)), each step rounding at 1e-50.
    u, i = mp.mpf(1), peak
    while True:
        u *= c / ((i + 1) * (a + i))
        total += u
        i += 1
        if u < mp.mpf(10) ** -40 * total and c < i * (a + i):
            break
    u, i = mp.mpf(1), peak
    while i > 0 and a + i - 1 > 0:
        u *= i * (a + i - 1) / c
        total += u
        i -= 1
        if u < mp.mpf(10) ** -40 * total:
            break
    return top + mp.log(total)


def debye_polynomials(count):
    """U_0 .. U_count as {power of p: rational coefficient}."""
    polys = [{0: Fraction(1)}]
    for _ in range(count):
        last = polys[-1]
        step = {}
        for e, c in last.items():
            if e > 0:
                # p^2 (1 - p^2) U' / 2
                step[e + 1] = step.get(e + 1, 0) + c * e / 2
                step[e + 3] = step.get(e + 3, 0) - c * e / 2
            # (1/8) integral of (1 - 5t^2) U
            step[e + 1] = step.get(e + 1, 0) + c / (8 * (e + 1))
            step[e + 3] = step.get(e + 3, 0) - 5 * c / (8 * (e + 3))
        polys.append({e: c for e, c in step.items() if c != 0})
    return polys


DEBYE = debye_polynomials(14)


def uniform_log_density(x, df, lam):
    """ln f from the Bessel form with Debye's expansion, for large
    R = sqrt(nu^2 + lambda x):
        ln f = -ln 2 + R - (x + lambda)/2 + nu ln(x / (nu + R))
               - ln(2 pi R)/2 + ln(sum_k U_k(p) / nu^k),  p = nu / R,
    where U_k(p) / nu^k = (p^k-free part) / R^k, so nu = 0 needs no
    special case."""
    digits = 60 + int(max(mp.log10(mp.mpf(v)) for v in (x, df, lam, 10)))
    with mp.workdps(digits):
        x, df, lam = mp.mpf(x), mp.mpf(df), mp.mpf(lam)
        nu = df / 2 - 1
        r = mp.sqrt(nu * nu + lam * x)
        # 14 terms leave below 1e-40 from R = 1000 on.
        if r < 1000:
            raise SystemExit('R below 1000 at %r' % ((x, df, lam),))
        p = nu / r
        total = mp.mpf(0)
        for k, poly in enumerate(DEBYE):
            # U_k(p) / nu^k = sum_e c p^(e - k) / R^k
            total += sum(mp.mpf(c.numerator) / c.denominator * p ** (e - k)
                         for e, c in poly.items()) / r ** k
        log_f = (-mp.log(2) + r - (x + lam) / 2 + nu * mp.log(x / (nu + r))
                 - mp.log(2 * mp.pi * r) / 2 + mp.log(total))
        return +log_f


def bessel_log_density(x, df, lam):
    x, df, lam = mp.mpf(x), mp.mpf(df), mp.mpf(lam)
    nu = df / 2 - 1
    bessel = mp.besseli(nu, mp.sqrt(lam * x), maxterms=20000)
    return (-mp.log(2) - (x + lam) / 2 + nu / 2 * mp.log(x / lam)
            + mp.log(bessel))


def points():
    """A grid over the domain 0 < df <= 1e8, 0 <= lambda <= 1e10,
    0 < x <= 1e12: around the mean in standard deviations, both tails
    out to densities far below the smallest double, tiny x, and the
    continuous part at df = 0."""
    dfs = [0, 1e-3, 0.5, 1, 2, 3.5, 7.25, 30, 500, 1e4, 1e6, 1e8]
    lambdas = [0, 1e-5, 0.3, 2, 15, 150, 2e3, 1e5, 1e7, 1e10]
    for df in dfs:
        for lam in lambdas:
            if df == 0 and lam == 0:
                continue
            mean = df + lam
            sd = (2 * (df + 2 * lam)) ** 0.5
            if lam < 1e7:
                xs = {mean + k * sd for k in (-3, -1, -0.3, 0.5, 2, 6, 40)}
                xs |= {mean * f for f in (0.01, 0.3, 4, 30)}
                xs |= {1e-300, 1e-8, 0.01}
            else:
                # Each of these takes mpmath up to a minute: fewer points.
                xs = {mean + k * sd for k in (-1, 0.5, 6)}
                xs |= {mean * f for f in (0.3, 30)} | {1e-8}
            for x in sorted(xs):
                if 0 < x <= 1e12:
                    yield float('%.6g' % x), df, lam


# Points where other programs are known to fail: Boost gives 0 for tiny x
# at lambda = 200, R's dnchisq is 40-50% low below 1e-20, densities near
# and below the smallest double, and the smallest df.
HARD_POINTS = [(1e-100, 1, 200), (1e-150, 0.3, 200), (1e-20, 1, 300),
               (2e-5, 4, 1500), (1e-3, 10, 3000), (1400, 3, 1),
               (1500, 3, 1), (1600, 3, 1), (3000, 50, 100), (1e5, 2, 5e4),
               (0.5, 1e6, 1e6), (3.5, 7, 1e-300), (2, 1e-300, 4),
               # df/2 below the normal range, where it would round.
               (800, 5e-324, 0.0), (800, 5e-324, 3.0), (0.5, 1.5e-323, 2.0),
               (3.0, 7e-310, 0.0), (1e-05, 3e-320, 1e-3), (2.0, 4e-322, 40.0)]


# Far outside the sum's reach, with the corners where the sum's own
# arithmetic fails: halves of subnormal values, a tiny df beside a tiny
# lambda x, df = 0 with lambda x below the smallest double, x = 0 with
# df = 2 far out, and df, x and lambda up to 1e300.
FAR_POINTS = [(1e200, 1e200, 1e4), (1e200, 1e200, 1e10), (1e100, 1e100, 1e100),
              (1e150, 1e150, 1e100), (1e16, 1e4, 1e16), (1e300, 1e300, 1e300),
              (1e-300, 1e300, 1e300), (1e300, 1e300, 0.0),
              (2e300, 1e-300, 1e300), (1e30, 0, 1e30), (1e30, 1.5, 1e30),
              (1.2e30, 2, 1e30), (1e20, 1e20, 1e20), (1e12, 1e8, 1e12),
              (5e7, 1e8, 0.0), (1.7e308, 1.7e308, 1.7e308),
              (1e-308, 1e308, 1e308),
              (1e155, 3.5, 1e155), (3e9, 5e9, 2e9), (16382.0, 16384.0, 0.0),
              (16386.0, 16386.0, 0.0), (8200.0, 3.5, 8200.0),
              (8180.0, 3.5, 8180.0), (1e-320, 1e300, 1e10)]
CORNER_POINTS = [(100.0, 5e-324, 5e-324), (100.0, 1e-310, 5e-324),
                 (5e-324, 4.450147717014403e-308, 1000.0),
                 (5e-324, 4.45e-308, 1000.0), (1e-320, 1e-300, 1e-300),
                 (5e-324, 5e-324, 5e-324), (3e-323, 2e-320, 7e-322),
                 (1.9e-300, 0, 6.4e-268), (5e-324, 0, 1.0),
                 (1e-200, 0, 1e-200), (1e-320, 0, 1e5), (1.0, 0, 1.0),
                 (2.0, 1e-305, 1e-310), (0.0, 2, 1438.0), (0.0, 2, 1487.0),
                 (0.0, 2, 1e4), (0.0, 2, 1e10), (0.0, 2, 1e300),
                 (0.0, 2, 5e-324), (1e300, 3.5, 1e-300),
                 (1e308, 1e-308, 1e-308),
                 # The first term beside the rest, both near -1.4e301.
                 (1e-300, 2.2250738585072014e-308, 2.7835847482960469e+301)]


def seam_points():
    """Where the methods meet: R = sqrt((df/2 - 1)^2 + lambda x) just
    either side of 44, where the uniform expansion takes over from the sum,
    and of each R where it takes one term fewer; at df = 0, 1, 3.5, 40 and
    2R + 2 (lambda = 0), with lambda = x and lambda = x / 100. Summed by
    the mixture, which needs no expansion."""
    seams = [44, 49, 55, 64, 76, 94, 122, 167, 249, 417, 825, 2101, 8061]
    for seam in seams:
        for r in (seam * 0.995, seam * 1.005):
            for df in (0, 1, 3.5, 40):
                nu = df / 2 - 1
                if r * r - nu * nu <= 0:
                    continue
                for ratio in (1, 0.01):
                    x = ((r * r - nu * nu) / ratio) ** 0.5
                    yield float('%.9g' % x), df, float('%.9g' % (ratio * x))
            yield float('%.9g' % (2 * r)), float('%.9g' % (2 * r + 2)), 0.0
    # Off by 2.9e-15 when its sum was sampled by products of ratios.
    yield 16513.99357398504, 1.2875547197302872, 16244.718397778788


# |nu| = 1e5 either side at z = 6e9 (nu^2 <= 2z), where Hankel's and
# Debye's direct forms hand over to the uniform expansion, and x = 1e14
# either side, the direct form's largest x: too wide for the sum, given by
# the uniform expansion as the far points are.
FAR_BESSEL_POINTS = tuple(
    (float('%.9g' % (6e9 / ratio ** 0.5)), 2 * 1e5 * edge + 2,
     float('%.9g' % (6e9 * ratio ** 0.5)))
    for edge in (0.995, 1.005) for ratio in (1, 0.01, 100)) + tuple(
    (float('%.9g' % (1e14 * edge)), df,
     float('%.15g' % (1e14 * edge * ratio)))
    for edge in (0.995, 1.005) for df in (10, 1000) for ratio in (1, 1 - 1e-6))


def bessel_points():
    """Where the Bessel form's methods meet, just either side of each edge:
    z = sqrt(lambda x) = 25, where Hankel's expansion starts and the power
    series ends (lambda x = 625); nu^2 = 2z, nu = df/2 - 1, Hankel's bound
    on the order; |nu| = 1e5 at large z and x = 1e14, beyond which the
    uniform expansion takes over; R = sqrt(nu^2 + lambda x) = 44 below z = 25, the
    power series' bound; df = 2^-20, the series' smallest df; and points
    inside the gap (z >= 25, nu^2 > 2z, R < 44) that the mixture sums.
    With lambda = x, lambda = x/100 and lambda = 100 x."""
    def at(z, df):
        for ratio in (1, 0.01, 100):
            x = z / ratio ** 0.5
            yield float('%.9g' % x), df, float('%.9g' % (ratio * x))
    for edge in (0.995, 1.005):
        for df in (0.5, 2, 3.5, 10):
            yield from at(25 * edge, df)
        for z in (25, 40, 300, 1e4):
            nu = (2 * z * edge) ** 0.5
            yield from at(z, 2 * nu + 2)
        for df in (12, 40, 70):
            nu = df / 2 - 1
            z_squared = (44 * edge) ** 2 - nu * nu
            if 0 < z_squared < 625:
                yield from at(z_squared ** 0.5, df)
        for z in (0.5, 10, 24):
            yield from at(z, 2.0 ** -20 * edge)
    for z, df in ((26, 20), (30, 40), (35, 60), (40, 50)):
        yield from at(z, df)
    yield from FAR_BESSEL_POINTS


def reference_line(point):
    x, df, lam = point
    if x == 0:
        log_f = -mp.mpf(lam) / 2 - mp.log(2)
    elif point in FAR_POINTS or point in FAR_BESSEL_POINTS:
        log_f = uniform_log_density(x, df, lam)
        if x * lam < 1e9 and df < 1e5:
            check = log_density(x, df, lam)
            if abs(check - log_f) > 1e-30 * max(1, abs(log_f)):
                raise SystemExit('the sum disagrees at %r' % (point,))
    else:
        log_f = log_density(x, df, lam)
    if 0 < x * lam < 1e6 and lam > 0 and df > 0:
        try:
            check = bessel_log_density(x, df, lam)
        except (mp.libmp.NoConvergence, ValueError):
            check = None
        if check is not None and abs(check - log_f) > 1e-30 * max(
                1, abs(log_f)):
            raise SystemExit('Bessel form disagrees at %r' % (point,))
    f = mp.exp(log_f)
    density = '0' if f < mp.mpf(2) ** -1075 else mp.nstr(f, 21)
    return '%r %r %r %s %s\n' % (x, df, lam, density, mp.nstr(log_f, 25))


SETS = {'grid': points, 'hard': lambda: HARD_POINTS,
        'corner': lambda: CORNER_POINTS, 'far': lambda: FAR_POINTS,
        'seam': seam_points, 'bessel': bessel_points}


def main():
    """Every set, in this order, with the header; or only the sets named
    as arguments, without it, to extend the table."""
    names = sys.argv[1:] or list(SETS)
    if not sys.argv[1:]:
        sys.stdout.write('# x df lambda density log_density '
                         '(scripts/make_density_references.py)\n')
    with multiprocessing.Pool() as pool:
        for line in pool.imap(reference_line, itertools.chain(
                *(SETS[name]() for name in names))):
            sys.stdout.write(line)


if __name__ == '__main__':
    main()
