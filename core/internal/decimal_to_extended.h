// The exact conversion of a decimal number to extended: digits × 10^scale, correctly rounded
// (to nearest, ties to even), subnormal results included. It uses integer arithmetic only, so
// it gives the same bits with every compiler and C library.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/levels.h"

namespace decybel::detail {

// `digits` is a run of decimal digits (the first nonzero, at most some twelve thousand);
// the value is their integer × 10^scale, |scale| at most about 17,000. Returns +infinity when the
// rounded value is beyond the extended range.
Extended DecimalToExtended(std::string_view digits, std::int64_t scale);

}  // namespace decybel::detail
