// The largest MAX_SUM is served within a capped address space; only a
// kernel budget of a few MiB that cannot be had stops the call through the
// host's error service, and the host frees the outputs already created.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "address_space.h"
#include "call_module.h"
#include "host_arrays.h"
#include "sanitizers.h"

namespace kelvaro {
namespace {

using testing::AddressSpaceCap;
using testing::handles_of;

#if !KELVARO_ADDRESS_SANITIZER
standin::CallResult call_with_max_sum(double max_sum) {
  const std::vector<standin::Array> inputs =
      testing::column_inputs({1, 5}, {5, 5}, 3.5, max_sum, 1e-12, 0.0);
  return standin::call_module(&mexFunction, 2, handles_of(inputs));
}

// A whole table for 2^31 entries would take 16 GiB.
TEST(GatewayMemory, LargestMaxSumIsServedUnderACap) {
  const standin::CallResult small = call_with_max_sum(1000);
  standin::CallResult largest;
  {
    const AddressSpaceCap cap(testing::kCallAddressSpace);
    ASSERT_TRUE(cap.capped());
    largest = call_with_max_sum(2147483647.0);
  }
  ASSERT_FALSE(largest.error);
  EXPECT_TRUE(
      testing::same_bits(standin::contents_of(largest.outputs[0].get()).real,
                         standin::contents_of(small.outputs[0].get()).real));
}

TEST(GatewayMemory,
     UnavailableBudgetRefusesWithAnIdentifierAndHandsOutNothing) {
  if (!testing::address_space_caps_work()) {
    GTEST_SKIP() << testing::address_space_caps_ignored;
  }
  standin::CallResult result;
  {
    const AddressSpaceCap cap(testing::address_space_in_use() +
                              (rlim_t{1} << 20));
    ASSERT_TRUE(cap.capped());
    result = call_with_max_sum(2147483647.0);
  }

  ASSERT_TRUE(result.error);
  EXPECT_EQ(result.error->identifier(), "kelvaro:outOfMemory");
  EXPECT_NE(std::string(result.error->what()).find("input 4 (MAX_SUM)"),
            std::string::npos);
  for (const standin::Array& output : result.outputs) {
    EXPECT_EQ(output, nullptr);
  }
  EXPECT_TRUE(result.messages.empty());
}
#endif

}  // namespace
}  // namespace kelvaro
