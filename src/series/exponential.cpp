#include "exponential.h"

#include "elementary.h"

namespace kelvaro {

double exponential(double a) { return exponential_lanes(Doubles1{a})[0]; }

}  // namespace kelvaro
