// The text of an error box, made from the message of the failure it reports.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace decybel {

// Up to this many UTF-16 units a box's text goes into the system's own message box, which
// measures and wraps it as it sees fit. A longer one (a pasted page of digits) would be laid out
// there many times over, each pass over the whole text, while the box finds its size, and could
// not be read anyway: it goes to the long-message box, which lays it out once and scrolls.
constexpr std::size_t kLongestStandardBoxText = 2'000;

// The message with a full stop appended when it is not empty and the code of its last character
// is above 46, the code of ".": a message ending in a letter or a digit gets one, a message
// ending in a blank, a quote, a parenthesis, a comma, a hyphen or a full stop gets none.
// Characters outside ASCII count by their UTF-8 bytes, which are all above 46.
std::string ErrorBoxText(std::string_view message);

// A box's text (UTF-8) as a box shows it. A message that quotes a typed text ("'<text>' is not a
// valid floating point value.") has the text between its first and its last "'" put between the
// Unicode isolates FSI and PDI, whatever the text holds: any isolate that it leaves open is
// closed before the PDI and every PDI in it that closes nothing is matched by an FSI put in
// front, so that the isolate ends exactly at the closing quote. An override or embedding in the
// text ends there too, and a right-to-left text no longer gives the message its direction: the
// fixed words read left to right. A message without a quoted text is returned as it is.
std::string IsolateQuotedText(std::string_view text);

}  // namespace decybel
