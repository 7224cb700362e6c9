// Sums of a run of Poisson or gamma terms (poisson_term_run.h) from a
// start in one direction, where the ratio of neighbours only falls: the
// tails of the Poisson distribution and of the central gamma distribution.
#pragma once

#include <cstdint>

#include "poisson_term_run.h"
#include "scaled.h"

namespace kelvaro::distribution {

// Whether the terms after term, the last of a sum whose neighbours'
// ratio r = term/previous only falls in the direction of travel, are
// negligible: once r is below 1 they add at most term r/(1 - r), which
// must be below 2^-60 of the sum. Multiplied out, term^2 <= 2^-60
// (previous - term) sum, with no division: the divider is what the sums'
// loops wait for. Terms and sums are in one binary scale, the sum below
// 2^501, so that the square does not overflow. A sum below 2^-300 in its
// scale (a walk's scale follows its factors, not its sum) is brought up
// by 2^600 with its terms, exactly, so that neither side of the test
// lands among the subnormals, where each product costs a hundred cycles
// and the test loses its precision; where the square still underflows,
// term is below 2^-537 of a sum near 1 and the rest, at most 2^53 term
// for a ratio below 1, is negligible.
inline bool rest_is_negligible(double previous, double term, double sum) {
  if (!(term < previous)) return false;
  if (sum < 0x1p-300) {
    previous *= 0x1p600;
    term *= 0x1p600;
    sum *= 0x1p600;
  }
  return term * term <= 0x1p-60 * (previous - term) * sum;
}

// The sum of t(n) = mu^(b+n) e^-mu / Gamma(b+n+1), mu = given_mean / 2,
// over n = first, first + step, ... down to last (step -1) or without end
// (step +1), where each ratio t(n + step)/t(n) is below 1 and falls
// further: the sum stops where the rest, at most t r/(1 - r) for the last
// ratio r, is below 2^-60 of it. reached_last tells whether it took
// every term down to last instead. Its precision: the run's (the largest
// term, the first, within 1 ulp, a term k steps on within 1.5 k + 1 ulp)
// and a compensated sum's (2 ulp).
struct RunSum {
  Scaled sum;
  bool reached_last;
};

RunSum sum_falling_run(PoissonTermRun run, int step, std::int64_t last);
RunSum sum_falling_run(double offset, const HalfMean& mean, std::int64_t first,
                       int step, std::int64_t last);

// The Poisson distribution with mean lambda/2 at and below n, and above
// n, from the runs of its weights at n and at n + 1: each summed from its
// own end where it is the smaller and as 1 minus the other where it is
// not.
Scaled poisson_at_most(const PoissonTermRun& at_n,
                       const PoissonTermRun& at_next);
Scaled poisson_above(const PoissonTermRun& at_n, const PoissonTermRun& at_next);

}  // namespace kelvaro::distribution
