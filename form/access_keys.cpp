/*
 * Picks a distinct shortcut character for each caption of a list, where one is left, and marks it
 * with an ampersand. WithAccessKeys has AccessKeyPositions go through the whole list first,
 * because an item's key depends on what the items before it took, then rebuilds each caption
 * around its index. Nothing is kept between calls.
 */
#include "form/access_keys.h"

#include <array>

namespace decybel {

namespace {

// The key an ASCII letter or digit stands for, or 0 for every other character (accented
// letters included: they cannot be typed as access keys on every keyboard).
char KeyOf(char16_t u) {
    if (u >= u'a' && u <= u'z') return static_cast<char>(u - u'a' + 'A');
    if ((u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')) return static_cast<char>(u);
    return 0;
}

}  // namespace

std::vector<std::ptrdiff_t> AccessKeyPositions(const std::vector<std::u16string>& captions) {
    // Indexed by the upper-case ASCII code that KeyOf returns, which stays below 128.
    std::array<bool, 128> taken{};
    std::vector<std::ptrdiff_t> positions;
    positions.reserve(captions.size());
    for (const std::u16string& caption : captions) {
        std::ptrdiff_t found = -1;
        for (std::size_t i = 0; i < caption.size(); ++i) {
            const char key = KeyOf(caption[i]);
            if (key != 0 && !taken[static_cast<unsigned char>(key)]) {
                taken[static_cast<unsigned char>(key)] = true;
                found = static_cast<std::ptrdiff_t>(i);
                break;
            }
        }
        // Pushed for a caption without a key too, so that positions[n] stays the answer for
        // captions[n].
        positions.push_back(found);
    }
    return positions;
}

std::vector<std::u16string> WithAccessKeys(const std::vector<std::u16string>& captions) {
    const std::vector<std::ptrdiff_t> positions = AccessKeyPositions(captions);
    std::vector<std::u16string> marked;
    marked.reserve(captions.size());
    for (std::size_t item = 0; item < captions.size(); ++item) {
        const std::u16string& caption = captions[item];
        std::u16string text;
        text.reserve(caption.size() + 2);
        for (std::size_t i = 0; i < caption.size(); ++i) {
            // An index of -1 equals no i, so such a caption gets no mark. After an item "A", the
            // caption "A&B" takes B and becomes "A&&&B": two for the literal, one for the key.
            if (static_cast<std::ptrdiff_t>(i) == positions[item]) text += u'&';
            if (caption[i] == u'&') text += u'&';
            text += caption[i];
        }
        marked.push_back(std::move(text));
    }
    return marked;
}

}  // namespace decybel
