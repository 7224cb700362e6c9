// The terms t(n) = mu^(b+n) e^-mu / Gamma(b+n+1) for whole n taken one
// after another, up or down: the Poisson weights (b = 0, mu = lambda/2)
// and the gamma densities g(a+n, x/2) (b = a = df/2) of which the
// distribution function is made.
//
// A step multiplies by the ratio of neighbours, mu/(b+n+1) up and
// (b+n)/mu down, formed from the given mean (2 mu) so that a subnormal
// given's rounded half never enters: three roundings (two where b + n is
// exact), at most 1.5 ulp a step in the worst case; they fall either way,
// so that k steps are about 0.5 sqrt(k) ulp in practice. Every 256 steps
// the term is formed afresh from its logarithm (log_poisson_term, 1e-16
// absolute), so that no term is more than 256 steps from a direct value.
// Every sum of these runs starts where its terms are largest and walks to
// where they fall, so that the terms that count are the ones near the
// start, and long runs are the wide sums of large lambda x. Measured on
// the distribution function's references, against mpmath: anchors every
// 64, 256 and 1024 steps and none leave 4e-16, 1.1e-15, 2.2e-15 and
// 2.4e-15 on the widest sums (lambda x up to 1.4e12, ~10^4 steps).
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
  // step together divide in the two lanes of one division; step_by
  // then takes the quotient, with the bits of step_up or step_down.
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
  Scaled term() const { return term_; }

 private:
  static constexpr int kStepsBetweenAnchors = 256;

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
