// One routine of the core against the reference model, case by case, with the figures the long
// run reports: cases, exact agreements, agreements that need a last-place slip of the extended
// logarithm or exponential, disagreements, and the worst case.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace differential {

enum class Routine {
    Lg,
    Pow10,
    SumLevels,
    AverageLevels,
    EmissionLevel,
    PropagatedLevel,
    ParseNumberPoint,
    ParseNumberComma,
    FormatFixed,
};
const char* RoutineName(Routine routine);
std::vector<Routine> AllRoutines();

struct Tally {
    std::int64_t cases = 0;
    std::int64_t exact = 0;
    std::int64_t last_place = 0;  // agree once a slip of the extended ln or exp is allowed
    std::int64_t outcome_slips =
        0;  // of these, how many change the error (e.g. at the overflow edge)
    std::int64_t disagreements = 0;
    std::int64_t dirty_flags = 0;  // an error left floating-point status flags set
    std::int64_t outcomes[5] =
        {};  // the reference's outcomes: ok, overflow, zero-divide, invalid, convert-error
    std::int64_t worst_ulps = 0;  // the largest difference, in places of a double result
    std::string worst_case;
    std::vector<std::string> examples;  // the first disagreements, in full

    void Merge(const Tally& other);
    std::string Summary(const char* name) const;
};

// Runs `cases` generated cases of `routine` from `seed` and counts them.
Tally Compare(Routine routine, std::uint64_t seed, std::int64_t cases);

}  // namespace differential
