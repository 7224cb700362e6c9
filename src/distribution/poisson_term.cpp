#include "poisson_term.h"

#include <cmath>
#include <limits>

#include "close_deviance.h"
#include "constants.h"
#include "log_double_double.h"
#include "log_gamma.h"

namespace kelvaro::distribution {

using namespace double_double;

DoubleDouble HalfMean::log() const {
  if (!log_known_) {
    log_ = double_double::sub(log_double_double(given_), ln2);
    log_known_ = true;
  }
  return log_;
}

void form_logs_together(const HalfMean& a, const HalfMean& b) {
  const LogPair logs = log_double_double(DoubleDouble{a.given_, 0.0},
                                         DoubleDouble{b.given_, 0.0});
  a.log_ = double_double::sub(logs.first, ln2);
  b.log_ = double_double::sub(logs.second, ln2);
  a.log_known_ = true;
  b.log_known_ = true;
}

// Elsewhere the logarithm of the ratio is the difference of two
// logarithms kept in two doubles.
DoubleDouble deviance(DoubleDouble n, DoubleDouble log_n,
                      const HalfMean& mean) {
  const DoubleDouble difference = add(n, -mean.mu());
  const DoubleDouble total = add(n, mean.mu());
  if (deviance_is_close(difference, total)) {
    return close_deviance(n, difference, total);
  }
  return sub(mul(n, sub(log_n, mean.log())), difference);
}

// Above 16, Loader's saddle-point form
//   ln p = -stirling_error(n) - deviance(n, mu) - ln(2 pi n)/2
// keeps the large parts n ln mu, mu and ln Gamma(n + 1) from ever being
// formed: what remains is small wherever p is not far below the smallest
// double. Below 16 the direct form n ln mu - mu - ln Gamma(1 + n) has parts
// of at most 16 ln mu and mu, each in two doubles.
DoubleDouble log_poisson_term(DoubleDouble n, const HalfMean& mean) {
  const double mu = mean.mu();
  if (n.hi == 0.0 && n.lo == 0.0) return {-mu, 0.0};
  if (n.hi >= kLoaderFrom) {
    const DoubleDouble log_n = log_double_double(n);
    const DoubleDouble half_log_2pi_n = scale(add(ln_2pi, log_n), 0.5);
    const DoubleDouble positive = add(
        add(deviance(n, log_n, mean), half_log_2pi_n), stirling_error(n.hi));
    return negate(positive);
  }
  const DoubleDouble log_gamma = log_gamma_one_plus(n);
  if (log_gamma.hi == std::numeric_limits<double>::infinity()) {
    return {-log_gamma.hi, 0.0};
  }
  return sub(add(mul(n, mean.log()), -mu), log_gamma);
}

}  // namespace kelvaro::distribution
