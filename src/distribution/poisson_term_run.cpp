#include "poisson_term_run.h"

#include <cmath>

#include "binary_scaling.h"

namespace kelvaro::distribution {

PoissonTermRun::PoissonTermRun(double offset, const HalfMean& mean,
                               std::int64_t n)
    : offset_(offset),
      given_(mean.given()),
      mean_(mean),
      n_(n),
      may_drop_bits_(offset_may_drop_bits(offset)) {
  anchor();
}

void PoissonTermRun::anchor() {
  const DoubleDouble shape =
      double_double::two_sum(offset_, static_cast<double>(n_));
  term_ = scaled_from_log(log_poisson_term(shape, mean_));
  steps_since_anchor_ = 0;
  drift_ = 0.0;
}

void PoissonTermRun::step(int direction) {
  RunStretch s = stretch();
  if (may_drop_bits_) {
    s.step_alone<true>(direction);
  } else {
    s.step_alone<false>(direction);
  }
  resume(s);
}

void PoissonTermRun::resume(const RunStretch& s) {
  term_.mantissa = s.mantissa_;
  n_ = static_cast<std::int64_t>(s.index_);
  drift_ = s.drift_;
  steps_since_anchor_ = kStepsBetweenAnchors - s.steps_left_;
  if (steps_since_anchor_ == kStepsBetweenAnchors) {
    anchor();
  } else if (!within_half_range(term_.mantissa)) {
    rescale();
  }
}

// A mantissa that a step took beyond the double range (0 or inf: a ratio
// below 2^-500 or above 2^500, which only subnormal or tiny means and
// shapes give) is formed afresh from its logarithm instead.
void PoissonTermRun::rescale() {
  const double m = term_.mantissa;
  if (!(m > 0.0) || !std::isfinite(m)) {
    anchor();
    return;
  }
  const int e = binary_exponent(m);
  term_.mantissa = scale_by_power_of_two(m, -e);
  term_.exponent += e;
}

}  // namespace kelvaro::distribution
