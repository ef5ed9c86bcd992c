// The everyday check of the software extended type against the x87 unit: a fixed-seed sample of
// every operation. The long run (scripts/test x87) checks 100 million each.
#include <gtest/gtest.h>

#include "tests/differential/soft_extended_differential.h"

namespace soft_extended_check {

void PrintTo(Operation operation, std::ostream* os) { *os << OperationName(operation); }

namespace {

class SoftExtendedAgainstX87 : public testing::TestWithParam<Operation> {};

TEST_P(SoftExtendedAgainstX87, SameBitsAndFlags) {
    const Tally tally = Compare(GetParam(), 20261221, 300'000);
    std::string first;
    for (const std::string& d : tally.firstDifferences) first += "\n  " + d;
    EXPECT_EQ(tally.differences, 0u) << "of " << tally.cases << " cases:" << first;
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, SoftExtendedAgainstX87, testing::ValuesIn(AllOperations()),
                         [](const testing::TestParamInfo<Operation>& row) {
                             return std::string(OperationName(row.param));
                         });

}  // namespace
}  // namespace soft_extended_check
