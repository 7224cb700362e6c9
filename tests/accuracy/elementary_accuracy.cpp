// elementary_accuracy [COUNT]: the largest error of the double
// arithmetic's exponential and logarithm against MPFR, over COUNT random
// arguments per function (10^8 by default), shared equally among the
// ranges of ulp_error.h, and over the edges. The README's figures come
// from its default run.
#include <cstdio>
#include <cstdlib>

#include "ulp_error.h"

int main(int argc, char* argv[]) {
  using namespace kelvaro::accuracy;
  const std::uint64_t count =
      argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100000000;
  for (const Function function : {Function::exponential, Function::logarithm}) {
    std::uint64_t seed = 1;
    const std::vector<Range> ranges = ranges_of(function);
    const std::uint64_t per_range = count / ranges.size();
    for (const Range& range : ranges) {
      const Worst worst = worst_over(function, range, per_range, seed++);
      std::printf("%s %-34s %llu arguments: %.4f ulp at %a\n",
                  name_of(function), range.name.c_str(),
                  static_cast<unsigned long long>(per_range), worst.error_ulps,
                  worst.argument);
      std::fflush(stdout);
    }
    const Worst edges = worst_over(function, edges_of(function));
    std::printf("%s %-34s %llu arguments: %.4f ulp at %a\n", name_of(function),
                "edges", static_cast<unsigned long long>(edges.count),
                edges.error_ulps, edges.argument);
  }
  return 0;
}
