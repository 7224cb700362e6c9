#include "poisson_term_run.h"

namespace kelvaro::distribution {

namespace {

constexpr int kStepsBetweenAnchors = 16;
constexpr double kMantissaLow = 0x1p-900;
constexpr double kMantissaHigh = 0x1p900;

}  // namespace

PoissonTermRun::PoissonTermRun(double offset, double given_mean, std::int64_t n)
    : offset_(offset), given_(given_mean), mean_(given_mean), n_(n) {
  anchor();
}

void PoissonTermRun::anchor() {
  const DoubleDouble shape =
      double_double::two_sum(offset_, static_cast<double>(n_));
  term_ = scaled_from_log(log_poisson_term(shape, mean_));
  steps_since_anchor_ = 0;
}

void PoissonTermRun::after_step() {
  const double m = term_.mantissa;
  if (++steps_since_anchor_ == kStepsBetweenAnchors ||
      !(m >= kMantissaLow && m <= kMantissaHigh)) {
    anchor();
  }
}

void PoissonTermRun::step_up() {
  ++n_;
  term_.mantissa *= given_ / (2.0 * (offset_ + static_cast<double>(n_)));
  after_step();
}

void PoissonTermRun::step_down() {
  term_.mantissa *= 2.0 * (offset_ + static_cast<double>(n_)) / given_;
  --n_;
  after_step();
}

}  // namespace kelvaro::distribution
