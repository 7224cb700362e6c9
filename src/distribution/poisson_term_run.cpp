#include "poisson_term_run.h"

namespace kelvaro::distribution {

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

}  // namespace kelvaro::distribution
