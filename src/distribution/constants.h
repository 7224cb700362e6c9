// Constants kept as two doubles (hi rounded to nearest, lo the rest, both
// from 300-bit values).
#pragma once

#include "double_double.h"

namespace kelvaro::distribution {

inline constexpr DoubleDouble ln2{0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56};
inline constexpr DoubleDouble ln_2pi{0x1.d67f1c864beb5p+0,
                                     -0x1.65b5a1b7ff5dfp-54};

// 1 / (2 sqrt(2 pi)) to half an ulp: the Bessel form's prefactor
// e^z / sqrt(2 pi z) halved.
inline constexpr double kHalfInverseRootTwoPi = 0x1.9884533d43651p-3;

}  // namespace kelvaro::distribution
