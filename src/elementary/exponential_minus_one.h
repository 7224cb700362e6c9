// e^t - 1 to a few ulp relative for every t, where e^t - 1 formed from
// the exponential loses everything near 0: the small-shape gamma tail
// needs 1 - y^a/Gamma(1+a) with a as small as the smallest double.
#pragma once

namespace kelvaro {

// e^t - 1: within 1.5 ulp for |t| <= 1/2 (Taylor's series to t^18, whose
// rest is below 1e-22 of the sum there, summed by Horner with every
// coefficient rounded once) and within 2.5 ulp beyond (the exponential's
// 0.6 ulp, enlarged at most 1/(1 - e^-1/2) = 2.5-fold by the subtraction,
// which is exact by Sterbenz near t = -1/2 and rounds once elsewhere).
double exponential_minus_one(double t);

}  // namespace kelvaro
