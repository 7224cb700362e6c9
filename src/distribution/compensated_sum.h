// A running sum of positive terms with Neumaier's compensation: each
// addition's rounding error, found exactly by Knuth's two-sum, is added
// to a separate total. The sum's own chain is one addition a term, so
// that the next addition need not wait for the compensation (a two-double
// sum renormalizes after every term, six dependent additions); its error
// stays within 2 ulp of the total however many terms it takes.
#pragma once

namespace kelvaro::distribution {

struct CompensatedSum {
  double sum = 0.0;
  double error = 0.0;

  void add(double term) {
    const double next = sum + term;
    const double term_part = next - sum;
    error += (sum - (next - term_part)) + (term - term_part);
    sum = next;
  }
  double value() const { return sum + error; }
  // Multiplied by a power of two, exactly unless a part turns subnormal.
  void scale(double power_of_two) {
    sum *= power_of_two;
    error *= power_of_two;
  }
};

}  // namespace kelvaro::distribution
