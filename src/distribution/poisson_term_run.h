// The terms t(n) = mu^(b+n) e^-mu / Gamma(b+n+1) for whole n taken one
// after another, up or down: the Poisson weights (b = 0, mu = lambda/2)
// and the gamma densities g(a+n, x/2) (b = a = df/2) of which the
// distribution function is made.
//
// A step multiplies by the ratio of neighbours, mu/(b+n+1) up and
// (b+n)/mu down, formed from the given mean (2 mu) so that a subnormal
// given's rounded half never enters: two roundings, about 1 ulp a step,
// which vary with n and grow as a random walk. Where b + n is not a
// double, its rounding drops the same low part d of b for every n of a
// binade, which would bias every step alike (measured: -0.7 ulp a step,
// 5e-15 after 63 steps at b = 127.015); a correction too small to change
// the ratio's double, so the run keeps the sum of the relative errors,
// +-d/(b+n) a step, and applies it to the mantissa it gives. Every 64
// steps the term is formed afresh from its logarithm (log_poisson_term,
// 1e-16 absolute), so that no term is more than 64 steps from a direct
// value.
//
// Where the mantissa leaves [2^-500, 2^500] it is brought back by a power
// of two, exactly, so that the product of two mantissas never leaves the
// double range.
#pragma once

#include <cstdint>

#include "poisson_term.h"
#include "scaled.h"

namespace kelvaro::distribution {

class PoissonTermRun {
 public:
  static constexpr int kStepsBetweenAnchors = 64;

  // The run at n; b + n >= -1 (b + n = -1 is the zero term).
  PoissonTermRun(double offset, double given_mean, std::int64_t n);

  void step_up() { step(step_up_dividend() / step_up_divisor(), +1); }
  void step_down() { step(step_down_dividend() / step_down_divisor(), -1); }

  // A step's factor as its dividend and divisor, so that two runs that
  // step together divide in the two lanes of one division; step then
  // takes the quotient, with the bits of step_up or step_down.
  double step_up_dividend() const { return given_; }
  double step_up_divisor() const {
    return 2.0 * (offset_ + static_cast<double>(n_ + 1));
  }
  double step_down_dividend() const {
    return 2.0 * (offset_ + static_cast<double>(n_));
  }
  double step_down_divisor() const { return given_; }
  void step(double factor, int direction) {
    if (may_drop_bits_) {
      step_as<true>(factor, direction);
    } else {
      step_as<false>(factor, direction);
    }
  }

  // Whether b has bits that b + n may drop (any below 2^-9, as b + n
  // stays below 2^43): only then does the run track them. The sums'
  // loops take step_as and mantissa_as with this known, so that runs with
  // whole or half-whole offsets, the Poisson weights and most gamma
  // densities, pay nothing for it.
  bool may_drop_bits() const { return may_drop_bits_; }
  template <bool kTracks>
  void step_as(double factor, int direction) {
    term_.mantissa *= factor;
    if (kTracks) track_dropped_part(direction);
    n_ += direction;
    after_step();
  }
  template <bool kTracks>
  double mantissa_as() const {
    if (!kTracks) return term_.mantissa;
    return term_.mantissa + term_.mantissa * drift_;
  }

  std::int64_t index() const { return n_; }
  double mean() const { return mean_.mu(); }
  double mantissa() const {
    return may_drop_bits_ ? mantissa_as<true>() : mantissa_as<false>();
  }
  std::int64_t exponent() const { return term_.exponent; }

 private:
  // The ratio's relative error from the shape b + k it was formed at,
  // k = n + 1 up and n down: the exact ratio is the rounded one times
  // 1 - d/(b + k) up and 1 + d/(b + k) down, d the dropped part (where d
  // is not 0, b + k >= 1). The division is off the loop's chain: only the
  // mantissa the run gives reads the drift.
  void track_dropped_part(int direction) {
    const double k = static_cast<double>(direction > 0 ? n_ + 1 : n_);
    const DoubleDouble shape = double_double::two_sum(offset_, k);
    if (shape.lo == 0.0) return;
    const double relative = shape.lo / shape.hi;
    drift_ += direction > 0 ? -relative : relative;
  }
  void anchor();
  void rescale();
  void after_step() {
    if (++steps_since_anchor_ == kStepsBetweenAnchors) {
      anchor();
    } else if (!within_half_range(term_.mantissa)) {
      rescale();
    }
  }

  double offset_;
  double given_;
  HalfMean mean_;
  std::int64_t n_;
  int steps_since_anchor_ = 0;
  Scaled term_{};
  bool may_drop_bits_;
  // The relative error the steps since the anchor have gathered, where
  // the run tracks dropped bits.
  double drift_ = 0.0;
};

}  // namespace kelvaro::distribution
