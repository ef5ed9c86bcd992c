// The everyday differential check: a fixed-seed sample of every routine against the reference
// model. The long run (label "long", scripts/test differential) checks millions.
#include <gtest/gtest.h>

#include <iostream>

#include "tests/differential/comparison.h"

namespace differential {
namespace {}  // namespace

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in Routine's own
// namespace, outside the unnamed one; reports then show the routine's name as the parameter.
void PrintTo(Routine routine, std::ostream* os) { *os << RoutineName(routine); }

namespace {

class DifferentialSample : public testing::TestWithParam<Routine> {};

TEST_P(DifferentialSample, AgreesWithTheReference) {
    const Routine routine = GetParam();
    const std::int64_t cases = routine == Routine::FormatFixed ? 40000 : 20000;
    // The constant seed 1 asks for the same cases on each run, so a failure can be repeated.
    const Tally t = Compare(routine, 1, cases);
    std::cout << t.Summary(RoutineName(routine)) << "\n";
    EXPECT_EQ(t.disagreements, 0) << t.Summary(RoutineName(routine));
    EXPECT_EQ(t.dirty_flags, 0) << t.Summary(RoutineName(routine));
    // Each case must land in exactly one of the three counts; outcome_slips is left out because it
    // is already part of last_place.
    EXPECT_EQ(t.cases, t.exact + t.last_place + t.disagreements);
}

INSTANTIATE_TEST_SUITE_P(EveryRoutine, DifferentialSample, testing::ValuesIn(AllRoutines()),
                         [](const testing::TestParamInfo<Routine>& row) {
                             std::string name = RoutineName(row.param);
                             std::string id;
                             // GoogleTest needs unique suffixes without punctuation.
                             for (char c : name)
                                 if (std::isalnum(static_cast<unsigned char>(c))) id += c;
                             // Names differing only in their separator would collide once
                             // stripped, so the separator is spelled out.
                             if (name.find('.') != std::string::npos) id += "Point";
                             if (name.find(',') != std::string::npos) id += "Comma";
                             return id;
                         });

}  // namespace
}  // namespace differential
