// What an expansion gives: the tail on its side of the distribution's
// middle, formed directly.
#pragma once

#include "scaled.h"

namespace kelvaro::distribution {

// Q (upper) or F. It is the smaller tail, or the other one is at least
// about 0.4 and is 1 minus it within one rounding.
struct ExpandedTail {
  Scaled value;
  bool upper;
};

}  // namespace kelvaro::distribution
