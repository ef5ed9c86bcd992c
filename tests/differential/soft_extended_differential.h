// The software extended type against the x87 unit, operation by operation, on generated operands:
// the same 80 bits and the same status flags for every case. x86 only (it needs the unit).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soft_extended_check {

// An extended value as the x87 unit stores it, and the ways between it and the unit's long double.
struct Fields {
    std::uint16_t signExponent;
    std::uint64_t significand;
    bool operator==(const Fields&) const = default;
};
long double Hardware(Fields f);
Fields FieldsOf(long double x);

enum class Operation {
    Add,
    Subtract,
    Multiply,
    Divide,
    Compare,  // ==, < and <=, each with its flags
    FromDouble,
    ToDouble,
    FromInteger,  // int32, int64 and uint64
};
const std::vector<Operation>& AllOperations();
const char* OperationName(Operation operation);

struct Tally {
    std::uint64_t cases = 0;
    std::uint64_t differences = 0;
    std::vector<std::string> firstDifferences;  // described, at most a few

    void Merge(const Tally& other);
};

// `count` cases of one operation from `seed`: random operands over the whole format, subnormals,
// operands built to round exactly at and next to a midpoint, cancellations, and results at the
// overflow and underflow boundaries.
Tally Compare(Operation operation, std::uint64_t seed, std::uint64_t count);

}  // namespace soft_extended_check
