#!/usr/bin/python3
"""Coefficients of the polynomials in src/elementary/elementary.h, fitted with
mpmath at 60 digits by Chebyshev interpolation (near-minimax), and the
largest error of each fit on its interval. Run with /usr/bin/python3
(Debian's python3-mpmath).

exp: e^r = 1 + r + r^2 P(r) on |r| <= ln2/32 + 2^-40, P(r) ~ (e^r - 1 - r)/r^2;
     the table 2^(j/16) = hi + lo, j = 0..15, each rounded to nearest; and
     ln2 = hi + lo with hi 37 bits wide, for the reduction by ln2/16.
log: ln((1+s)/(1-s)) = 2s + s R(z), z = s^2, on 0 <= z <= (3-2sqrt2)^2 + 2^-40
     (s = f/(2+f) for 1+f in [sqrt2/2, sqrt2]), R(z) = z G(z),
     G(z) ~ (2 atanh(sqrt z)/sqrt z - 2)/z.
log_double_double: for c = 1 + (j + 1/2)/128, j = 0..127, 1/c rounded to
     a double and -ln of that double as hi + lo, hi rounded to nearest and
     lo the rest (log_double_double.cpp)."""
import mpmath

mpmath.mp.dps = 60


def show(name, f, interval, degree):
    coefficients, error = mpmath.chebyfit(f, interval, degree + 1, error=True)
    print(f"// {name}: degree {degree} on [{mpmath.nstr(interval[0], 6)}, "
          f"{mpmath.nstr(interval[1], 6)}], fit error {mpmath.nstr(error, 3)}")
    # Lowest degree first, as Horner's rule runs backwards over them.
    for c in reversed(coefficients):
        print(f"    {float(c).hex()},  // {mpmath.nstr(c, 17)}")


def exp_p(r):
    if abs(r) < mpmath.mpf(10) ** -20:
        return mpmath.mpf(1) / 2 + r / 6
    return (mpmath.exp(r) - 1 - r) / r**2


def log_g(z):
    if z < mpmath.mpf(10) ** -30:
        return mpmath.mpf(2) / 3 + 2 * z / 5
    s = mpmath.sqrt(z)
    return (2 * mpmath.atanh(s) / s - 2) / z


def exp_table():
    exact = [mpmath.mpf(2) ** (mpmath.mpf(j) / 16) for j in range(16)]
    high = [float(t) for t in exact]
    low = [float(t - h) for t, h in zip(exact, high)]
    for name, values in (("hi", high), ("lo", low)):
        print(f"// 2^(j/16) = hi + lo: {name}, j = 0..15")
        for value in values:
            print(f"    {value.hex()},")


def ln2_split(bits):
    ln2 = mpmath.log(2)
    hi = mpmath.ldexp(mpmath.nint(mpmath.ldexp(ln2, bits)), -bits)
    print(f"// ln2 = {float(hi).hex()} + {float(ln2 - hi).hex()}")


a = mpmath.log(2) / 32 + mpmath.mpf(2) ** -40
show("exp P(r)", exp_p, [-a, a], 5)
exp_table()
ln2_split(37)
zmax = (3 - 2 * mpmath.sqrt(2)) ** 2 + mpmath.mpf(2) ** -40
show("log G(z)", log_g, [0, zmax], 7)


def log_table():
    print("// 1/c rounded, and -ln(1/c rounded) = hi, lo, for c = 1 + (j + 1/2)/128,")
    print("// j = 0..127")
    for j in range(128):
        reciprocal = float(1 / (1 + (mpmath.mpf(j) + mpmath.mpf(1) / 2) / 128))
        exact = -mpmath.log(mpmath.mpf(reciprocal))
        high = float(exact)
        print(f"    {{{reciprocal.hex()}, {high.hex()}, "
              f"{float(exact - high).hex()}}},")


log_table()
