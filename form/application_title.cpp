#include "form/application_title.h"

namespace decybel {

namespace {

// The lower-case form of one UTF-16 unit, for the alphabets a program file name of this
// calculator is likely to be written in. Characters without a lower-case form stay.
char16_t ToLower(char16_t c) {
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
    // Latin Extended-A pairs each capital with the small letter after it, in two runs of even
    // and one of odd capitals; İ, Ÿ and ĸ, ŉ, ſ are the exceptions.
    if (c == 0x130) return u'i';
    if (c == 0x178) return 0xFF;
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c | 1;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
    // Greek and Cyrillic capitals.
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    return c;
}

}  // namespace

std::u16string ApplicationTitleFor(std::u16string_view programFile, bool windowsPaths) {
    std::size_t slash = programFile.rfind(u'/');
    if (windowsPaths) {
        const std::size_t backslash = programFile.rfind(u'\\');
        if (backslash != std::u16string_view::npos &&
            (slash == std::u16string_view::npos || backslash > slash)) {
            slash = backslash;
        }
    }
    std::u16string_view name =
        slash == std::u16string_view::npos ? programFile : programFile.substr(slash + 1);
    name = name.substr(0, name.find(u'.'));
    std::u16string title(name);
    for (std::size_t i = 1; i < title.size(); ++i) title[i] = ToLower(title[i]);
    return title;
}

}  // namespace decybel
