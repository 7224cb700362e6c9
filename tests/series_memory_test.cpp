// A call's memory does not grow with MAX_SUM or with the indices walked:
// the largest MAX_SUM and a sample whose walk starts at index 1e7 run under
// an address-space cap far below their whole table, with its bits. Only a
// budget of a few MiB that cannot be had is reported, and then nothing is
// written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <limits>

#include "address_space.h"
#include "literal_series.h"
#include "sanitizers.h"
#include "series_call.h"

namespace kelvaro::testing {
namespace {

// Address-space caps cannot run under AddressSanitizer, whose shadow
// memory needs terabytes of address space.
#if !KELVARO_ADDRESS_SANITIZER
constexpr std::int32_t largest_max_sum =
    std::numeric_limits<std::int32_t>::max();

class SeriesMemory : public ::testing::TestWithParam<ArithmeticVariant> {};

// Runs the call with the address space capped, in a child process that
// exits 0 only when the outcome is the expected one.
void expect_outcome_under_cap(const ArithmeticVariant& variant,
                              const SeriesCall& call,
                              const SeriesOutcome& expected, rlim_t cap) {
  EXPECT_EXIT(
      {
        const AddressSpaceCap capped(cap);
        const SeriesOutcome outcome = run_series(variant, call);
        const bool same =
            capped.capped() && outcome.status == expected.status &&
            outcome.density.size() == expected.density.size() &&
            std::memcmp(outcome.density.data(), expected.density.data(),
                        outcome.density.size() * sizeof(double)) == 0 &&
            outcome.messages == expected.messages;
        std::exit(same ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// The literal kernel of the same arithmetic, which holds the whole table.
SeriesFunction literal_of(const ArithmeticVariant& variant) {
#if KELVARO_HAS_EXTENDED
  if (variant.name == "extended") return literal::series_extended;
#endif
  (void)variant;
  return literal::series_double;
}

// The whole table would take 16 GiB; the walks here reach index 1e7 + a
// few thousand, where the literal kernel's table of 1.2e7 entries still
// serves, and a sample at index 0 between them sends the window back.
TEST_P(SeriesMemory, LargestMaxSumRunsUnderACapWithTheWholeTablesBits) {
  if (GetParam().name == "double" && !doubles_are_ieee) {
    GTEST_SKIP() << doubles_not_ieee;
  }
  SeriesCall call;
  call.x = {2e7, 1, 2e7 + 7};
  call.lambda = {2e7, 5, 2e7};
  call.max_sum = 12000000;
  const SeriesOutcome expected =
      run_series({"literal", literal_of(GetParam())}, call);
  ASSERT_EQ(expected.status, SeriesStatus::ok);
  call.max_sum = largest_max_sum;
  expect_outcome_under_cap(GetParam(), call, expected, kCallAddressSpace);
}

// A call whose few MiB cannot be had says so and writes nothing. The
// child runs in a fresh process: one forked from a process whose earlier
// tests left a few MiB free in its heap would find them there, under the
// cap, and rightly succeed.
TEST_P(SeriesMemory, UnavailableBudgetIsReportedAndNothingIsWritten) {
  if (!address_space_caps_work()) GTEST_SKIP() << address_space_caps_ignored;
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  SeriesCall call;
  call.x = {1};
  call.lambda = {5};
  call.max_sum = largest_max_sum;
  const SeriesOutcome expected{SeriesStatus::out_of_memory, {-12345.0}, {}};
  expect_outcome_under_cap(GetParam(), call, expected,
                           address_space_in_use() + (rlim_t{1} << 20));
}

INSTANTIATE_TEST_SUITE_P(Arithmetics, SeriesMemory,
                         ::testing::ValuesIn(arithmetic_variants()),
                         [](const auto& info) { return info.param.name; });
#endif

}  // namespace
}  // namespace kelvaro::testing
