// The extended type that this build computes in is the one its preset says it must be
// (DECYBEL_EXPECTED_EXTENDED): a slip in the choice in core/extended.h would otherwise build the
// x87 type for the software preset, and every other test would pass on it.
#include <gtest/gtest.h>

#include <type_traits>

#include "core/extended.h"
#include "core/soft_extended.h"

namespace decybel {
namespace {

TEST(ExtendedTypeTest, IsTheOneThePresetExpects) {
#if defined(DECYBEL_EXPECTED_EXTENDED_SOFTWARE)
    EXPECT_TRUE((std::is_same_v<Extended, SoftExtended>)) << "the x87 type was built";
#elif defined(DECYBEL_EXPECTED_EXTENDED_X87)
    EXPECT_TRUE((std::is_same_v<Extended, long double>)) << "the software type was built";
#else
    GTEST_SKIP() << "no DECYBEL_EXPECTED_EXTENDED given to this build";
#endif
}

}  // namespace
}  // namespace decybel
