#!/usr/bin/python3
"""src/distribution/erfcx_coefficients.h: for g(t) = e^(t^2/2) Q(1/2,
t^2/2) = erfcx(t/sqrt 2)/2, the half scaled complementary error function
of the central tails (src/distribution/small_shape_tail.cpp), Taylor
polynomials about the midpoints t0 = (i + 1/2)/8 of the intervals
[i/8, (i + 1)/8), i = 0..63, that is for 0 <= t < 8. From g' = t g -
1/sqrt(2 pi), the derivatives follow
    g^(n+1) = t g^(n) + n g^(n-1),
so that a_n = g^(n)(t0)/n! is, exactly,
    a_1 = t0 a_0 - 1/sqrt(2 pi),  a_(n+1) = (t0 a_n + a_(n-1))/(n + 1),
with a_0 from mpmath's erfc at 60 digits. The degree D is the least that
leaves the rest, sum_{D<n<40} |a_n| (1/16)^n (the later terms are
smaller still), below 2^-64 of a_0 on every interval; each coefficient
is rounded to a double. Run with /usr/bin/python3,
redirect to the header and clang-format it."""
import mpmath as mp

mp.mp.dps = 60
INTERVALS = 64
WIDTH = mp.mpf(1) / 8
RADIUS = WIDTH / 2
NEGLIGIBLE = mp.mpf(2) ** -64
TERMS = 40


def coefficients(t0):
    a = [mp.erfc(t0 / mp.sqrt(2)) * mp.exp(t0 * t0 / 2) / 2]
    a.append(t0 * a[0] - 1 / mp.sqrt(2 * mp.pi))
    for n in range(1, TERMS):
        a.append((t0 * a[n] + a[n - 1]) / (n + 1))
    return a


def degree(a):
    for d in range(1, TERMS - 2):
        rest = sum(abs(a[n]) * RADIUS ** n for n in range(d + 1, TERMS))
        if rest < NEGLIGIBLE * a[0]:
            return d
    raise ValueError('no degree within the terms')


def main():
    tables = [coefficients((i + mp.mpf(1) / 2) * WIDTH)
              for i in range(INTERVALS)]
    top = max(degree(a) for a in tables)
    print('// Made by scripts/make_erfcx_coefficients.py; do not edit.')
    print('#pragma once')
    print()
    print('namespace kelvaro::distribution::erfcx_taylor {')
    print()
    print('constexpr int kIntervals = %d;' % INTERVALS)
    print('constexpr double kIntervalsPerUnit = %d;' % int(1 / WIDTH))
    print('constexpr int kDegree = %d;' % top)
    print()
    print('// kCoefficients[i][n]: a_n about (i + 1/2)/%d.' % int(1 / WIDTH))
    print('constexpr double kCoefficients[kIntervals][kDegree + 1] = {')
    for a in tables:
        print('    {' + ', '.join(float(x).hex() for x in a[:top + 1]) + '},')
    print('};')
    print()
    print('}  // namespace kelvaro::distribution::erfcx_taylor')


if __name__ == '__main__':
    main()
