/*
 * Prepares a message for the error box in two independent steps: ErrorBoxText ends it with a full
 * stop, and IsolateQuotedText fences off the quoted part. The second counts the isolate controls
 * already inside the quotes and adds just enough on either side to balance them.
 */
#include "form/error_text.h"

namespace decybel {

namespace {

// The isolate controls in UTF-8: LRI U+2066, RLI U+2067 and FSI U+2068 open one, PDI U+2069
// closes it. Each is E2 81 A6..A9; no other character's encoding holds these three bytes.
constexpr std::string_view kFsi = "\xE2\x81\xA8";
constexpr std::string_view kPdi = "\xE2\x81\xA9";

enum class Isolate { None, Opens, Closes };

Isolate IsolateControlAt(std::string_view text, std::size_t i) {
    // Fewer than three bytes left cannot hold a control, and the test keeps the reads below inside
    // the text.
    if (i + 2 >= text.size() || static_cast<unsigned char>(text[i]) != 0xE2 ||
        static_cast<unsigned char>(text[i + 1]) != 0x81) {
        return Isolate::None;
    }
    const auto last = static_cast<unsigned char>(text[i + 2]);
    if (last >= 0xA6 && last <= 0xA8) return Isolate::Opens;
    return last == 0xA9 ? Isolate::Closes : Isolate::None;
}

}  // namespace

std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    // Without the cast, bytes above 0x7F would be negative where char is signed, and would get no
    // full stop.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    return text;
}

std::string IsolateQuotedText(std::string_view text) {
    const std::size_t open = text.find('\'');
    const std::size_t close = text.rfind('\'');
    // A single quote mark is found by both searches, so close equals open and nothing is quoted.
    if (open == std::string_view::npos || close <= open) return std::string(text);
    const std::string_view quoted = text.substr(open + 1, close - open - 1);
    // depth counts the isolates still open, stray the PDIs that found none open.
    std::size_t depth = 0, stray = 0;
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        switch (IsolateControlAt(quoted, i)) {
            case Isolate::Opens: ++depth; break;
            case Isolate::Closes:
                if (depth > 0)
                    --depth;
                else
                    ++stray;
                break;
            case Isolate::None: break;
        }
    }
    std::string isolated(text.substr(0, open + 1));
    // The loops run once more than the count, for the enclosing pair itself: a lone PDI inside
    // gives two FSIs before it and one PDI after.
    for (std::size_t i = 0; i <= stray; ++i) isolated += kFsi;
    isolated += quoted;
    for (std::size_t i = 0; i <= depth; ++i) isolated += kPdi;
    isolated += text.substr(close);
    return isolated;
}

}  // namespace decybel
