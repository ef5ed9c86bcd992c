// Which decimal separator number entry takes from the user's regional settings.
#pragma once

#include <string_view>

namespace decybel {

// The first character of the regional decimal separator `point` (UTF-16, as the system gives
// it). Number entry reads single-byte text, so a separator outside ASCII could never be typed
// into it: that, and a setting that is empty, give ".".
char EntrySeparatorOf(std::u16string_view point);
// The same for a separator given in UTF-8.
char EntrySeparatorOf(std::string_view point);

}  // namespace decybel
