#!/usr/bin/python3
"""src/distribution/debye_coefficients.h: the coefficients of Debye's uniform
expansion of I_nu for src/distribution/uniform_expansion.cpp, exact from the
recurrence

    U_0 = 1,  U_(k+1)(p) = p^2 (1 - p^2) U_k'(p) / 2
                           + (1/8) integral_0^p (1 - 5t^2) U_k(t) dt

in rational arithmetic. U_k(p) holds only the powers p^k, p^(k+2), ...,
p^(3k), so U_k(p) / nu^k = u_k(q) / R^k with q = p^2 and R = nu / p; the
header holds u_k's coefficients, lowest power of q first, each rounded to
a double, and for each number K of terms the smallest R from which
Olver's bound on the rest, 2 exp(2 V(U_1)/nu) V(U_(K+1))/nu^(K+1) <=
2 exp(0.32/R) c_(K+1)/R^(K+1), is below 2^-66. c_k is the largest of
V_[0,p](U_k) / p^k over p in (0, 1], V the total variation, sampled on a
grid of 20000 values of p and rounded up by 1 %. Run with
/usr/bin/python3, redirect to the header and clang-format it."""
import math
from fractions import Fraction

TERMS = 16


def derivative(poly):
    return {e - 1: c * e for e, c in poly.items() if e > 0}


def product(a, b):
    out = {}
    for ea, ca in a.items():
        for eb, cb in b.items():
            out[ea + eb] = out.get(ea + eb, 0) + ca * cb
    return out


def total(a, b):
    out = dict(a)
    for e, c in b.items():
        out[e] = out.get(e, 0) + c
    return {e: c for e, c in out.items() if c != 0}


def integral(poly):
    return {e + 1: c / (e + 1) for e, c in poly.items()}


def debye_polynomials(count):
    u = [{0: Fraction(1)}]
    half_p2_1_minus_p2 = {2: Fraction(1, 2), 4: Fraction(-1, 2)}
    one_minus_5t2 = {0: Fraction(1, 8), 2: Fraction(-5, 8)}
    for _ in range(count):
        last = u[-1]
        u.append(total(product(half_p2_1_minus_p2, derivative(last)),
                       integral(product(one_minus_5t2, last))))
    return u


def value(poly, p):
    return sum(float(c) * p ** e for e, c in poly.items())


def variation_ratio(poly, k, steps=20000):
    worst, variation, previous = 0.0, 0.0, value(poly, 0.0)
    for i in range(1, steps + 1):
        p = i / steps
        current = value(poly, p)
        variation += abs(current - previous)
        previous = current
        worst = max(worst, variation / p ** k)
    return worst


def main():
    polys = debye_polynomials(TERMS + 1)
    bound = [0.0] + [1.01 * variation_ratio(polys[k], k)
                     for k in range(1, TERMS + 2)]
    print('// Made by scripts/make_uniform_expansion_coefficients.py: the')
    print('// coefficients of u_1 .. u_%d, lowest power of q first, and the' % TERMS)
    print('// smallest R from which each number of terms holds to 2^-66.')
    print('#pragma once')
    print()
    print('namespace kelvaro::distribution {')
    print()
    print('inline constexpr int kDebyeTerms = %d;' % TERMS)
    print()
    print('inline constexpr double kDebye[kDebyeTerms][kDebyeTerms + 1] = {')
    for k in range(1, TERMS + 1):
        coefficients = [polys[k].get(k + 2 * j, Fraction(0))
                        for j in range(k + 1)]
        print('    {' + ', '.join(float(c).hex() for c in coefficients) + '},')
    print('};')
    print()
    print('// kDebyeFrom[K - 1]: with u_1 .. u_K, the rest stays below 2^-66')
    print('// of the sum from R = kDebyeFrom[K - 1] on (c_(K+1) as above).')
    print('inline constexpr double kDebyeFrom[kDebyeTerms] = {')
    rows = []
    for terms in range(1, TERMS + 1):
        c = bound[terms + 1]
        r = (2 * c * 2.0 ** 66) ** (1.0 / (terms + 1))
        while 2 * math.exp(0.32 / r) * c / r ** (terms + 1) > 2.0 ** -66:
            r *= 1.001
        rows.append('    %s,  // c_%d = %.4g' % (math.ceil(r), terms + 1, c))
    print('\n'.join(rows))
    print('};')
    print()
    print('}  // namespace kelvaro::distribution')


if __name__ == '__main__':
    main()
