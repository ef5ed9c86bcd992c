// The text of an error box, made from the message of the failure it reports.
#pragma once

#include <string>
#include <string_view>

namespace decybel {

// The message with a full stop appended when it is not empty and the code of its last character
// is above 46, the code of ".": a message ending in a letter or a digit gets one, a message
// ending in a blank, a quote, a parenthesis, a comma, a hyphen or a full stop gets none.
// Characters outside ASCII count by their UTF-8 bytes, which are all above 46.
std::string ErrorBoxText(std::string_view message);

}  // namespace decybel
