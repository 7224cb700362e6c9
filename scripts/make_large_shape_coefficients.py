#!/usr/bin/python3
"""src/distribution/temme_coefficients.h: Taylor coefficients in eta of the
coefficients c_k(eta) of Temme's uniform expansion of the incomplete gamma
function ratios (src/distribution/large_shape_tail.cpp), exact in rational
arithmetic:

    eta^2/2 = lambda - 1 - ln lambda,  u = lambda - 1 = eta + eta^2/3 + ...
    c_0(eta) = 1/u - 1/eta,
    c_k(eta) = (1/eta) c_(k-1)'(eta) + (-1)^k g_k / u,

g_k the coefficients of Stirling's series Gamma(z) ~ sqrt(2 pi/z) (z/e)^z
sum_k g_k z^-k (g_1 = 1/12). Each c_k is regular at eta = 0 (the pole of
1/u cancels the derivative's constant term; the script checks it). The
series converge for |eta| < 2 sqrt(pi); the header keeps, for |eta| <= 3/2
and shapes a >= 100, the terms k < K and the powers of eta whose omitted
rest, bounded by the sum of the absolute values of the omitted
coefficients times (3/2)^i over a^k, is below 2^-66 (c_0 is about 1/3);
and for each k a bound B_k >= sum_i |c_k,i| (3/2)^i, rounded up, so that
larger shapes can leave out the terms with B_k a^-k below 2^-66; and for
bands of |eta| the number of coefficients each c_k needs there, by the same
rule. Each is rounded to a double. Run with /usr/bin/python3, redirect to the header
and clang-format it."""
from fractions import Fraction
from math import comb

DEGREES = 60
STIRLING_TERMS = 16
SMALLEST_SHAPE = 100
LARGEST_ETA = 1.5
NEGLIGIBLE = 2.0 ** -66
BAND_ETAS = [Fraction(1, 8), Fraction(1, 4), Fraction(1, 2), Fraction(1), Fraction(3, 2)]


def product(a, b, n):
    out = [Fraction(0)] * n
    for i, x in enumerate(a[:n]):
        if x:
            for j, y in enumerate(b[: n - i]):
                out[i + j] += x * y
    return out


def lambda_minus_one(n):
    """u(eta) by fixing one coefficient at a time: f(u) = u - ln(1 + u)
    starts with u^2/2, so the residual's first term at eta^i fixes u's
    coefficient of eta^(i-1)."""
    u = [Fraction(0), Fraction(1)] + [Fraction(0)] * (n - 2)
    while True:
        f = [Fraction(0)] * n
        power = u[:]
        for k in range(2, n + 1):
            power = product(power, u, n)
            for i in range(n):
                f[i] += Fraction((-1) ** k, k) * power[i]
        f[2] -= Fraction(1, 2)
        first = next((i for i, x in enumerate(f) if x), None)
        if first is None:
            return u
        u[first - 1] -= f[first]


def stirling(n):
    bernoulli = [Fraction(0)] * (2 * n + 3)
    bernoulli[0] = Fraction(1)
    for m in range(1, len(bernoulli)):
        bernoulli[m] = -sum(comb(m + 1, k) * bernoulli[k] for k in range(m)) / (m + 1)
    log = [Fraction(0)] * (n + 1)
    for j in range(1, n // 2 + 2):
        if 2 * j - 1 <= n:
            log[2 * j - 1] = bernoulli[2 * j] / (2 * j * (2 * j - 1))
    g = [Fraction(1)] + [Fraction(0)] * n
    for m in range(1, n + 1):
        g[m] = sum(k * log[k] * g[m - k] for k in range(1, m + 1)) / m
    return g


def main():
    u = lambda_minus_one(DEGREES)
    over_u = [Fraction(1)] + [Fraction(0)] * (DEGREES - 2)  # eta / u
    ratio = u[1:]
    for i in range(1, DEGREES - 1):
        over_u[i] = -sum(ratio[j] * over_u[i - j] for j in range(1, i + 1))
    g = stirling(STIRLING_TERMS)
    c = [over_u[1:]]
    for k in range(1, STIRLING_TERMS):
        previous = c[-1]
        t = [(i + 1) * previous[i + 1] + (-1) ** k * g[k] * over_u[i]
             for i in range(len(previous) - 1)]
        assert t[0] == 0
        c.append(t[1:])
    kept = []
    for k, ck in enumerate(c):
        size = [abs(float(x)) * LARGEST_ETA ** i for i, x in enumerate(ck)]
        if sum(size) / SMALLEST_SHAPE ** k < NEGLIGIBLE:
            break
        degree = len(size)
        while degree > 0 and sum(size[degree - 1 :]) / SMALLEST_SHAPE ** k < NEGLIGIBLE:
            degree -= 1
        assert degree < len(size) - 4
        kept.append(ck[:degree])
    print("// Made by scripts/make_large_shape_coefficients.py: Taylor coefficients")
    print("// in eta of c_k(eta) of Temme's expansion, lowest power first.")
    print("#pragma once")
    print()
    print("namespace kelvaro::distribution::temme {")
    print()
    for k, ck in enumerate(kept):
        print(f"inline constexpr double kC{k}[] = {{")
        print("    " + ", ".join(float(x).hex() for x in ck) + ",")
        print("};")
    print()
    print("// B_k >= sum_i |c_k,i| (3/2)^i, rounded up: |c_k(eta)| <= B_k for")
    print("// |eta| <= 3/2.")
    bounds = [sum(abs(x) * Fraction(3, 2) ** i for i, x in enumerate(ck)) for ck in kept]
    print("inline constexpr double kBounds[] = {")
    print("    " + ", ".join(float(b * Fraction(101, 100)).hex() for b in bounds) + ",")
    print("};")
    print()
    print()
    print("// The coefficients each c_k needs where |eta| is at most kBandEtas[b]:")
    print("// the rest, sum_{i>=size} |c_k,i| |eta|^i, is below 2^-66 a^k there")
    print("// (a >= 100), as the whole tables' is for |eta| <= 3/2.")
    print("inline constexpr double kBandEtas[] = {" +
          ", ".join(str(float(e)) for e in BAND_ETAS) + "};")
    print(f"inline constexpr int kBandSizes[][{len(kept)}] = {{")
    for e in BAND_ETAS:
        sizes = []
        for k, ck in enumerate(kept):
            size = [abs(x) * e ** i for i, x in enumerate(ck)]
            degree = len(size)
            while degree > 0 and sum(size[degree - 1:]) / SMALLEST_SHAPE ** k < Fraction(NEGLIGIBLE):
                degree -= 1
            sizes.append(max(degree, 1))
        print("    {" + ", ".join(str(n) for n in sizes) + "},")
    print("};")
    print()
    print("}  // namespace kelvaro::distribution::temme")


main()
