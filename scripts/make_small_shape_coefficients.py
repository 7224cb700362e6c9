#!/usr/bin/python3
"""Coefficients of ln Gamma(1 + a) = -gamma a + sum_k (-1)^k zeta(k)/k a^k,
k = 2..28, for the small shapes of the central gamma tail
(src/distribution/small_shape_tail.cpp), each rounded to nearest from
300-bit values."""
import mpmath as mp

mp.mp.prec = 300
coefficients = [-mp.euler] + [(-1) ** k * mp.zeta(k) / k for k in range(2, 29)]
print("    " + ",\n    ".join(float(c).hex() for c in coefficients) + ",")
