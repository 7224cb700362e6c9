#!/usr/bin/python3
"""Reference values of the noncentral chi-square distribution function and
its complement, with their logarithms, for tests/distribution/:
tests/data/ncx2_distribution_references.txt.

Each line is 'x df lambda F Q log_F log_Q', computed with mpmath at 40
digits from the textbook Poisson mixture of regularized incomplete gamma
functions,
    F = sum_i e^(-lambda/2) (lambda/2)^i / i!  P(df/2 + i, x/2),
    Q = sum_i e^(-lambda/2) (lambda/2)^i / i!  Q(df/2 + i, x/2),
with P and Q from mpmath's gammainc (the smaller of the two by itself, the
other as 1 minus it at 40 digits; P(0, y) = 1 for df = 0). The terms are
log-concave in i, so the largest is found by a ternary search on
their logarithms and the sum runs outward from it until the terms fall
below e^-80 of it. The logarithms carry the sums far below the smallest
double; the probabilities are printed with 21 digits (0 where they round
to 0 as doubles), the logarithms with 25.

With set names as arguments (grid, zero_df, near_zero, deep, shapes,
large, wide, expansion, far, large_shapes, random) only those sets are printed.
"""
import math
import multiprocessing
import random
import sys

import mpmath as mp

mp.mp.dps = 40


def lower_series(b, y):
    """P(b, y) = y^b e^-y / Gamma(b + 1) sum_k y^k / ((b + 1)...(b + k))
    for y <= b, where mpmath's gammainc gives up for b beyond about 1e7."""
    term, total, k = mp.mpf(1), mp.mpf(1), 0
    while term > mp.mpf(10) ** -45 * total:
        k += 1
        term *= y / (b + k)
        total += term
    return mp.exp(b * mp.log(y) - y - mp.loggamma(b + 1)) * total


def upper_fraction(b, y):
    """Q(b, y) = y^b e^-y / Gamma(b) / (y + 1 - b - 1 (1 - b) / (y + 3 - b
    - 2 (2 - b) / (y + 5 - b - ...))), Legendre's continued fraction by
    the modified Lentz method, for y > b where mpmath's gammainc gives up
    (b beyond about 1e5)."""
    tiny = mp.mpf(10) ** -300
    d = 1 / (y + 1 - b)
    f = d
    c = 1 / tiny
    k = 0
    while True:
        k += 1
        a_k = -k * (k - b)
        b_k = y + 2 * k + 1 - b
        d = b_k + a_k * d
        d = 1 / (d if d != 0 else tiny)
        c = b_k + a_k / c
        if c == 0:
            c = tiny
        delta = c * d
        f *= delta
        if abs(delta - 1) < mp.mpf(10) ** -45:
            break
    return mp.exp(b * mp.log(y) - y - mp.loggamma(b)) * f


def gamma_tail(b, y, upper):
    if b == 0:
        return mp.mpf(0) if upper else mp.mpf(1)
    if y > b:
        try:
            q = mp.gammainc(b, y, mp.inf, regularized=True)
        except (mp.libmp.NoConvergence, ValueError):
            q = upper_fraction(b, y)
        return q if upper else 1 - q
    try:
        p = mp.gammainc(b, 0, y, regularized=True)
    except (mp.libmp.NoConvergence, ValueError):
        p = lower_series(b, y)
    return 1 - p if upper else p


def largest_term(log_term, high):
    """The index in [0, high] of the largest of log-concave terms, by a
    ternary search on their logarithms, and its logarithm."""
    low = 0
    while high - low > 3:
        third = (high - low) // 3
        if log_term(low + third) < log_term(high - third):
            low += third
        else:
            high -= third
    peak = max(range(low, high + 1), key=log_term)
    return peak, log_term(peak)


def log_tail(x, df, lam, upper):
    x, df, lam = mp.mpf(x), mp.mpf(df), mp.mpf(lam)
    a, y, mu = df / 2, x / 2, lam / 2
    if lam == 0:
        return mp.log(gamma_tail(a, y, upper))
    cache = {}

    def term(i):
        if i not in cache:
            weight = i * mp.log(mu) - mu - mp.loggamma(i + 1)
            tail = gamma_tail(a + i, y, upper)
            cache[i] = weight + mp.log(tail) if tail > 0 else -mp.inf
        return cache[i]

    peak, top = largest_term(term, int(4 * (mu + y + a) + 100))
    total = mp.mpf(0)
    for start, step in ((peak, 1), (peak - 1, -1)):
        i = start
        while i >= 0:
            gap = term(i) - top
            total += mp.exp(gap)
            if gap < -80:
                break
            i += step
    return top + mp.log(total)


def log_tail_rearranged(x, df, lam, upper):
    """The same tails as single sums over the gamma densities
    g(b, y) = y^b e^-y / Gamma(b + 1), which P(b, y) = sum_k g(b + k, y)
    gives:
        F = sum_n g(a + n, y) C(n),  Q = Q(a, y) + sum_n g(a + n, y) S(n),
    C(n) and S(n) the Poisson distribution at and below n and above n
    (mpmath's gammainc once, at the start), then each term from the last
    by the exact ratios at 40 digits: up from the lowest term that matters
    for F (C only gains), down from the highest for Q (S only gains). The
    terms are log-concave in n; where the sum starts and ends is found by
    bisection on their logarithms, e^-80 below the largest. It agrees with
    the textbook sum to 1e-35 where both were formed (the cases of the
    Octave help text and sixteen more)."""
    x, df, lam = mp.mpf(x), mp.mpf(df), mp.mpf(lam)
    a, y, mu = df / 2, x / 2, lam / 2
    if lam == 0:
        return mp.log(gamma_tail(a, y, upper))

    def log_g(b):
        return b * mp.log(y) - y - mp.loggamma(b + 1)

    # C(n) = Q(n + 1, mu) and S(n) = P(n + 1, mu).
    def poisson(n):
        return gamma_tail(n + 1, mu, not upper)

    def log_u(n):
        return log_g(a + n) + mp.log(poisson(n))

    peak, top = largest_term(log_u, int(4 * (mu + y + a) + 100))

    def edge(inside, step):
        outside = inside + step
        while outside >= 0 and log_u(outside) > top - 80:
            inside, outside = outside, outside + 2 * (outside - inside)
        outside = max(outside, -1)
        while abs(outside - inside) > 1:
            middle = (inside + outside) // 2
            if middle >= 0 and log_u(middle) > top - 80:
                inside = middle
            else:
                outside = middle
        return inside

    first, last = edge(peak, -1), edge(peak, 1)
    total = mp.mpf(0)
    if upper:
        n, tail = last, poisson(last)
        g = mp.exp(log_g(a + n) - top)
        weight = mp.exp(n * mp.log(mu) - mu - mp.loggamma(n + 1))
        while n >= first:
            total += g * tail
            tail += weight
            weight *= n / mu
            g *= (a + n) / y
            n -= 1
        central = gamma_tail(a, y, True)
        return mp.log(total * mp.exp(top) + central)
    n, tail = first, poisson(first)
    g = mp.exp(log_g(a + n) - top)
    weight = mp.exp(n * mp.log(mu) - mu - mp.loggamma(n + 1))
    while n <= last:
        total += g * tail
        n += 1
        weight *= mu / n
        tail += weight
        g *= y / (a + n)
    return top + mp.log(total)


def grid_points():
    for df in (1e-3, 0.5, 1, 2, 3.5, 10, 100):
        for lam in (0, 1e-2, 1, 10, 100, 1000):
            mean = df + lam
            for factor in (1e-8, 1e-3, 0.1, 0.5, 1, 2, 5, 20):
                yield (mean * factor, df, lam)


def zero_df_points():
    for lam in (1e-3, 1, 10, 100):
        for x in (1e-5, 0.1, 1, 10, 100, 1000):
            yield (x, 0, lam)


def near_zero_points():
    for df in (0.1, 1, 1.9, 2, 2.1, 3, 10):
        for lam in (0, 1, 100):
            for x in (1e-300, 1e-100, 1e-20, 1e-5):
                yield (x, df, lam)


# Both tails far below the smallest double: x far above the mean for Q,
# far below it for F.
def deep_points():
    for df in (1, 4, 30):
        for lam in (1, 100, 1e4):
            mean = df + lam
            for factor in (10, 100, 1000):
                yield (mean * factor, df, lam)
            for factor in (1e-3, 1e-2):
                yield (mean * factor, df, lam)


# The smallest shapes (subnormal df among them) and large ones.
def shape_points():
    for df in (5e-324, 1e-300, 1e-10):
        for lam in (0, 1, 50):
            for x in (1e-3, 1, 30):
                yield (x, df, lam)
    for df in (1e4, 1e6):
        for lam in (0, 10, 1e4):
            mean = df + lam
            spread = (2 * df + 4 * lam) ** 0.5
            for steps in (-30, -3, 0, 3, 30):
                yield (mean + steps * spread, df, lam)


def large_points():
    for lam in (1e4, 1e5, 1e6):
        for df in (3.5, 100):
            mean = df + lam
            spread = (2 * df + 4 * lam) ** 0.5
            for steps in (-10, -3, 0, 3, 10):
                yield (mean + steps * spread, df, lam)
    spread = (7 + 4e8) ** 0.5
    for steps in (-3, 0, 3):
        yield (1e8 + 3.5 + steps * spread, 3.5, 1e8)
    yield (1e8, 1e8, 1e3)


# Inside the bulk where lambda x is large, as the benchmark's rows have
# them: the longest sums, whose rounding errors grow along them.
def wide_points():
    generator = random.Random(31)
    for product in (1e8, 1e10, 1e12):
        for df in (0.5, 3.5, 40.0, 1000.0):
            for _ in range(3):
                x = product ** 0.5 * generator.uniform(0.8, 1.2)
                lam = product ** 0.5 * generator.uniform(0.8, 1.2)
                yield (float('%.6g' % x), df, float('%.6g' % lam))


# Where the tails come from Hankel's expansion integrated term by term
# (lambda >= 80, |sqrt(x) - sqrt(lambda)| up to sqrt(lambda)/4 and
# |(df - 1)/2| times it up to sqrt(lambda)/2) and just beyond its limits.
def expansion_points():
    generator = random.Random(37)
    for _ in range(64):
        lam = 10 ** generator.uniform(1.9, 7)
        c = lam ** 0.5
        df = 10 ** generator.uniform(-3, math.log10(c / 2 + 2))
        beta = c / 4 * generator.uniform(-1.2, 1.2)
        limit = 1.2 * c / (abs(df - 1) + 1e-300)
        beta = min(beta, limit) if beta > 0 else max(beta, -limit)
        x = (c + beta) ** 2
        yield (float('%.6g' % x), float('%.6g' % df), float('%.6g' % lam))
    for beta in (-2.5, 2.5):
        yield ((10 + beta) ** 2, 3.5, 100.0)
        yield ((10 + beta) ** 2, 1 + 10 / abs(beta), 100.0)


# The expansion about sqrt(lambda) below lambda = 100, down to 80, where
# its inner series only just fall below 2^-60 within their limit.
def low_expansion_points():
    generator = random.Random(43)
    for _ in range(24):
        lam = generator.uniform(80, 100)
        c = lam ** 0.5
        df = 10 ** generator.uniform(-3, math.log10(c / 2 + 1))
        x = (c + c / 4 * generator.uniform(-1, 1)) ** 2
        yield (float('%.6g' % x), float('%.6g' % df), float('%.6g' % lam))


# The expansion about sqrt(lambda) with |sqrt(x) - sqrt(lambda)| beyond a
# quarter of sqrt(lambda), up to half of it and 8, from lambda = 112.
def wide_beta_points():
    generator = random.Random(47)
    for _ in range(24):
        lam = 112 * 10 ** generator.uniform(0, 1.5)
        c = lam ** 0.5
        df = 10 ** generator.uniform(-3, math.log10(c / 2 + 1))
        reach = min(c / 2, 8) * generator.uniform(0.5, 1)
        x = (c + reach * generator.choice((-1, 1))) ** 2
        yield (float('%.6g' % x), float('%.6g' % df), float('%.6g' % lam))


# The far tails, where the expansion is taken about sqrt(x) instead
# (|sqrt(x) - sqrt(lambda)| >= 8, sqrt(lambda x) >= 100), and next to its
# limits.
def far_points():
    generator = random.Random(41)
    for _ in range(48):
        lam = 10 ** generator.uniform(-1, 6)
        c = lam ** 0.5
        t = 10 ** generator.uniform(math.log10(8), math.log10(8 + 3 * c + 300))
        root_x = c + t if generator.random() < 0.5 or t >= c else c - t
        df = 10 ** generator.uniform(-3, 2.5)
        yield (float('%.6g' % root_x ** 2), float('%.6g' % df),
               float('%.6g' % lam))
    for t in (7.9, 8.1):
        yield ((100 + t) ** 2, 3.5, 1e4)
        yield ((100 - t) ** 2, 3.5, 1e4)


# Large shapes: the central tails from Temme's expansion (|eta| up to 1,
# and just beyond), and the textbook walks where the Poisson weights are
# narrower than the gamma densities (lambda <= df, df >= 200).
def large_shape_points():
    for df in (250.0, 3000.0, 1e5, 1e7):
        for eta in (-1.05, -0.5, -0.05, 0.3, 0.95):
            ratio = mp.findroot(lambda r: r - 1 - mp.log(r) - eta ** 2 / 2,
                                0.3 if eta < -0.9 else 1 + eta)
            yield (float('%.8g' % (df * ratio)), df, 0.0)
    for df in (300.0, 5e4):
        for lam in (0.01, 20.0, 0.9 * df):
            mean = df + lam
            spread = (2 * df + 4 * lam) ** 0.5
            for steps in (-8, -1, 0, 2, 10):
                yield (float('%.8g' % (mean + steps * spread)), df, lam)


def random_points():
    generator = random.Random(29)
    for _ in range(400):
        df = 10 ** generator.uniform(-2, 2.5)
        lam = 0.0 if generator.random() < 0.1 else 10 ** generator.uniform(-3, 3)
        mean = df + lam
        x = mean * 10 ** generator.uniform(-2, 0.8)
        yield (float('%.6g' % x), float('%.6g' % df), float('%.6g' % lam))


SETS = {'grid': grid_points, 'zero_df': zero_df_points,
        'near_zero': near_zero_points, 'deep': deep_points,
        'shapes': shape_points, 'large': large_points,
        'wide': wide_points, 'expansion': expansion_points,
        'far': far_points, 'large_shapes': large_shape_points,
        'random': random_points, 'low_expansion': low_expansion_points,
        'wide_beta': wide_beta_points}


def probability_text(log_value):
    value = mp.exp(log_value)
    if value < mp.mpf(2) ** -1075:
        return '0'
    return mp.nstr(value, 21, min_fixed=-mp.inf, max_fixed=mp.inf) \
        if value >= 1e-5 else mp.nstr(value, 21)


# The textbook mixture takes one gammainc a term, too slow beyond a few
# thousand terms; there the rearranged sums serve.
def reference_line(point):
    x, df, lam = point
    textbook = max(df, x, lam) <= 4000
    method = log_tail if textbook else log_tail_rearranged
    log_f = method(x, df, lam, False)
    log_q = method(x, df, lam, True)
    return '%r %r %r %s %s %s %s' % (
        x, df, lam, probability_text(log_f), probability_text(log_q),
        mp.nstr(log_f, 25), mp.nstr(log_q, 25))


def main():
    names = sys.argv[1:] or list(SETS)
    points = [p for name in names for p in SETS[name]()]
    if not sys.argv[1:]:
        print('# x df lambda F Q log_F log_Q '
              '(scripts/make_distribution_references.py)')
    with multiprocessing.Pool() as pool:
        for line in pool.imap(reference_line, points, chunksize=4):
            print(line, flush=True)


if __name__ == '__main__':
    main()
