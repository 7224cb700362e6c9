// The terms t(n) = mu^(b+n) e^-mu / Gamma(b+n+1) for whole n taken one
// after another, up or down: the Poisson weights (b = 0, mu = lambda/2)
// and the gamma densities g(a+n, x/2) (b = a = df/2) of which the
// distribution function is made.
//
// A step multiplies by the ratio of neighbours, mu/(b+n+1) up and
// (b+n)/mu down, formed from the given mean (2 mu) so that a subnormal
// given's rounded half never enters: three roundings (two where b + n is
// exact), at most 1.5 ulp a step. Every 64 steps the term is formed afresh
// from its logarithm (log_poisson_term, 1e-16 absolute), so that no term
// is more than 64 steps from a direct value. Every sum of these runs
// starts where its terms are largest and walks to where they fall, so
// that the terms that count are the ones near the start. The steps'
// errors do not cancel as independent ones would: measured against
// mpmath on sums about 10^3 steps wide (lambda near 7e4), anchors every
// 16, 64 and 256 steps leave 3e-16, 1.4e-15 and 4.2e-15; every 64 costs
// a tenth more than every 256 on W1 and a third less than every 16.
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
    term_.mantissa *= factor;
    n_ += direction;
    after_step();
  }

  std::int64_t index() const { return n_; }
  double mean() const { return mean_.mu(); }
  double mantissa() const { return term_.mantissa; }
  std::int64_t exponent() const { return term_.exponent; }

 private:
  static constexpr int kStepsBetweenAnchors = 64;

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
};

}  // namespace kelvaro::distribution
