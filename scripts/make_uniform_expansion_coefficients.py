#!/usr/bin/python3
"""Coefficients of Debye's uniform expansion of I_nu for
src/density/uniform_expansion.cpp, exact from the recurrence

    U_0 = 1,  U_(k+1)(p) = p^2 (1 - p^2) U_k'(p) / 2
                           + (1/8) integral_0^p (1 - 5t^2) U_k(t) dt

in rational arithmetic. U_k(p) holds only the powers p^k, p^(k+2), ...,
p^(3k), so U_k(p) / nu^k = u_k(q) / R^k with q = p^2 and R = nu / p; the
script prints u_k's coefficients, lowest power of q first, each rounded to
a double, and Olver's error bound's ingredient: the largest of
V_[0,p](U_k) / p^k over p in (0, 1], V the total variation, sampled on a
fine grid of p."""
from fractions import Fraction

TERMS = 6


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
    for k, poly in enumerate(debye_polynomials(TERMS)):
        if k == 0:
            continue
        coefficients = [poly.get(k + 2 * j, Fraction(0)) for j in range(k + 1)]
        print(f"// u_{k}: max V/p^k = {variation_ratio(poly, k):.4g}")
        print("{" + ", ".join(float(c).hex() for c in coefficients) + "},")


if __name__ == '__main__':
    main()
