// The logarithm of the Poisson density mu^n e^-mu / Gamma(n + 1) for real
// n, which is also the gamma density with shape n + 1 at mu. Every term of
// the noncentral chi-square mixture is a product of two of them, with
// means lambda/2 and x/2.
#pragma once

#include "double_double.h"

namespace kelvaro::distribution {

// A mean mu = given / 2 > 0 and its logarithm, taken from given (so that
// a subnormal given's rounded half does not enter it) only when a term
// needs it, and then once: near n = mu the deviance never does.
class HalfMean {
 public:
  explicit HalfMean(double given) : given_(given), mu_(given * 0.5) {}
  double mu() const { return mu_; }
  double given() const { return given_; }
  DoubleDouble log() const;
  // Both means' logarithms at the cost of one (LogPair), with the bits
  // each would have by itself: the mixtures' terms need ln(x/2) and
  // ln(lambda/2).
  friend void form_logs_together(const HalfMean& a, const HalfMean& b);

 private:
  double given_;
  double mu_;
  mutable bool log_known_ = false;
  mutable DoubleDouble log_{};
};

void form_logs_together(const HalfMean& a, const HalfMean& b);

// From this shape on, log_poisson_term takes Loader's form.
constexpr double kLoaderFrom = 16.0;

// ln(mu^n e^-mu / Gamma(n + 1)) for n >= -1 given as two doubles,
// n.hi + n.lo; -inf for n = -1. Within about 1e-16 absolute where the
// result is above -800 (tests/density/), so that its exponential keeps
// 1e-16 relative.
DoubleDouble log_poisson_term(DoubleDouble n, const HalfMean& mean);

// The deviance n ln(n / mu) + mu - n >= 0 for n, mu > 0 with log_n = ln n,
// in two doubles.
DoubleDouble deviance(DoubleDouble n, DoubleDouble log_n, const HalfMean& mean);

}  // namespace kelvaro::distribution
