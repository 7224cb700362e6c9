#!/usr/bin/python3
"""Reference quantiles of the noncentral chi-square distribution for
tests/distribution/: tests/data/ncx2_quantile_references.txt.

Each line is 'tail p df lambda x density': x is the quantile of the double
p in the named tail (F(x) = p for 'lower', Q(x) = p for 'upper') at 25
digits, and the density f(x) is given to 6 digits for the tolerance,
which scales with p/f.

The points come from the distribution function's references
(tests/data/ncx2_distribution_references.txt, 40-digit tails at double x):
for each tail P(x) there, p is P rounded to the nearest double, and its
quantile is x + (p - P)/f(x) for the lower tail, x - (p - P)/f(x) for the
upper, with f from the density's 50-digit reference sums
(scripts/make_density_references.py). The step is within 1e-16 P/f, so
the Newton remainder, f'/f times its square, lies below 1e-30 x wherever
the step is below 1e-10 x; points with a larger step (a quantile so
ill-conditioned that it means little), with p subnormal (whose rounding
the references' printing would have to reproduce), with p = 1 or with
x = 0 are left out. The distribution's references cover both deep tails,
x near 0 with df below, at and above 2, df = 0, tiny and huge df, and
lambda to 1e8, so these do too, in both forms.
"""
import multiprocessing
import os
import sys

import mpmath as mp

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_density_references as density  # noqa: E402

mp.mp.dps = 50

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..',
                      'tests', 'data', 'ncx2_distribution_references.txt')


def log_density(x, df, lam):
    r = mp.sqrt((mp.mpf(df) / 2 - 1) ** 2 + mp.mpf(lam) * x)
    if r >= 1000:
        return density.uniform_log_density(x, df, lam)
    return density.log_density(x, df, lam)


def quantile_lines(line):
    fields = line.split()
    x, df, lam = (float(v) for v in fields[:3])
    if x == 0:
        return []
    f = None
    lines = []
    for tail, log_text, sign in (('lower', fields[5], 1),
                                 ('upper', fields[6], -1)):
        probability = mp.exp(mp.mpf(log_text))
        p = float(probability)
        if not 2.0 ** -1022 <= p < 1.0:
            continue
        if f is None:
            f = mp.exp(log_density(x, df, lam))
        step = sign * (mp.mpf(p) - probability) / f
        if abs(step) > 1e-10 * x:
            continue
        lines.append('%s %r %r %r %s %s' % (
            tail, p, df, lam, mp.nstr(x + step, 25), mp.nstr(f, 6)))
    return lines


def main():
    with open(SOURCE) as source:
        rows = [line for line in source if not line.startswith('#')]
    print('# tail p df lambda x density '
          '(scripts/make_quantile_references.py)')
    with multiprocessing.Pool() as pool:
        for lines in pool.imap(quantile_lines, rows, chunksize=8):
            for line in lines:
                print(line, flush=True)


if __name__ == '__main__':
    main()
