/*
 * Assigns each menu caption the first letter or digit that no earlier caption of its level has
 * claimed, and writes captions with "&" before that character. Menu items are gathered per level,
 * their UTF-8 captions decoded to UTF-16, and the resulting positions stored back by item.
 * Positions always index the unmarked caption, so marking comes last. Nothing is cached: the keys
 * are worked out afresh on each call.
 */
#include "form/access_keys.h"

#include <array>
#include <string_view>

namespace decybel {

namespace {

// The form's captions as UTF-16: its texts are well-formed UTF-8 of the Basic Multilingual Plane.
std::u16string Utf16Of(std::string_view utf8) {
    std::u16string text;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the sequence length, and its remaining low bits start the code. "Ś"
        // is C5 9A: length 2, 0xC5 & 0x1F = 5, then (5 << 6) | 0x1A = 0x15A.
        const std::size_t length = lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        unsigned code = length == 3 ? lead & 0x0Fu : length == 2 ? lead & 0x1Fu : lead;
        // The second bound keeps a sequence cut off at the end from reading past the text.
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
        }
        text += static_cast<char16_t>(code);
        i += length;
    }
    return text;
}

// The items of one level, the bar or the drop-down, in menu order, separator lines left out.
std::vector<MenuItem> Level(bool onMenuBar) {
    std::vector<MenuItem> level;
    for (std::size_t i = 0; i < kMenuItemCount; ++i) {
        const auto item = static_cast<MenuItem>(i);
        if (kMenu[i].onMenuBar == onMenuBar && !IsSeparator(item)) level.push_back(item);
    }
    return level;
}

// A key of -1 matches no index, so such a caption only has its literal "&" doubled. "A&B" with key
// 2 gives "A&&&B".
std::u16string Marked(const std::u16string& caption, std::ptrdiff_t key) {
    std::u16string text;
    text.reserve(caption.size() + 2);
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (static_cast<std::ptrdiff_t>(i) == key) text += u'&';
        if (caption[i] == u'&') text += u'&';
        text += caption[i];
    }
    return text;
}

// The key an ASCII letter or digit stands for, or 0 for every other character (accented
// letters included: they cannot be typed as access keys on every keyboard).
char KeyOf(char16_t u) {
    if (u >= u'a' && u <= u'z') return static_cast<char>(u - u'a' + 'A');
    if ((u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')) return static_cast<char>(u);
    return 0;
}

}  // namespace

std::vector<std::ptrdiff_t> AccessKeyPositions(const std::vector<std::u16string>& captions) {
    // Indexed by the key itself; KeyOf returns nothing above 'Z' (90), so 128 entries suffice.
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
        // Pushed even when nothing was found, so that positions stay parallel to captions.
        positions.push_back(found);
    }
    return positions;
}

std::vector<std::u16string> WithAccessKeys(const std::vector<std::u16string>& captions) {
    const std::vector<std::ptrdiff_t> positions = AccessKeyPositions(captions);
    std::vector<std::u16string> marked;
    marked.reserve(captions.size());
    for (std::size_t item = 0; item < captions.size(); ++item) {
        marked.push_back(Marked(captions[item], positions[item]));
    }
    return marked;
}

bool IsSeparator(MenuItem item) { return std::string_view(Design(item).caption) == "-"; }

std::u16string MenuCaption(MenuItem item) {
    return IsSeparator(item) ? std::u16string() : Utf16Of(Design(item).caption);
}

std::array<std::ptrdiff_t, kMenuItemCount> MenuAccessKeys() {
    std::array<std::ptrdiff_t, kMenuItemCount> keys{};
    // Separators are in neither level, so they keep this -1.
    keys.fill(-1);
    // Each level gets its own call and so its own set of taken keys: the same letter may serve
    // once in both.
    for (const bool onMenuBar : {true, false}) {
        const std::vector<MenuItem> level = Level(onMenuBar);
        std::vector<std::u16string> captions;
        for (const MenuItem item : level) captions.push_back(MenuCaption(item));
        const std::vector<std::ptrdiff_t> positions = AccessKeyPositions(captions);
        for (std::size_t k = 0; k < level.size(); ++k) {
            keys[static_cast<std::size_t>(level[k])] = positions[k];
        }
    }
    return keys;
}

// Needs the keys of the whole menu, since an item's key depends on the items before it.
std::u16string MarkedMenuCaption(MenuItem item) {
    return Marked(MenuCaption(item), MenuAccessKeys()[static_cast<std::size_t>(item)]);
}

}  // namespace decybel
