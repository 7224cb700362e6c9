// The terms t(n) = mu^(b+n) e^-mu / Gamma(b+n+1) for whole n taken one
// after another, up or down: the Poisson weights (b = 0, mu = lambda/2)
// and the gamma densities g(a+n, x/2) (b = a = df/2) of which the
// distribution function is made.
//
// A step multiplies by the ratio of neighbours, mu/(b+n+1) up and
// (b+n)/mu down, formed from the given mean (2 mu) so that a subnormal
// given's rounded half never enters: three roundings, at most 1.5 ulp a
// step. Every 16 steps, and whenever the mantissa leaves [2^-900, 2^900],
// the term is formed afresh from its logarithm (log_poisson_term, 1e-16
// absolute), so that no term is more than 16 steps, 24 ulp in the worst
// case and about 4 ulp in practice, away from a direct value.
#pragma once

#include <cstdint>

#include "poisson_term.h"
#include "scaled.h"

namespace kelvaro::distribution {

class PoissonTermRun {
 public:
  // The run at n; b + n >= -1 (b + n = -1 is the zero term).
  PoissonTermRun(double offset, double given_mean, std::int64_t n);

  void step_up() {
    ++n_;
    term_.mantissa *= given_ / (2.0 * (offset_ + static_cast<double>(n_)));
    after_step();
  }
  void step_down() {
    term_.mantissa *= 2.0 * (offset_ + static_cast<double>(n_)) / given_;
    --n_;
    after_step();
  }

  std::int64_t index() const { return n_; }
  double mantissa() const { return term_.mantissa; }
  std::int64_t exponent() const { return term_.exponent; }
  Scaled term() const { return term_; }

 private:
  static constexpr int kStepsBetweenAnchors = 16;

  void anchor();
  void after_step() {
    const double m = term_.mantissa;
    if (++steps_since_anchor_ == kStepsBetweenAnchors ||
        !(m >= 0x1p-900 && m <= 0x1p900)) {
      anchor();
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
