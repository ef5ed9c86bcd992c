// What a field takes of a paste or a key: the first line of a text, and a text whole or not at
// all.
#include "form/field_input.h"

#include <gtest/gtest.h>

#include <string>

namespace decybel {
namespace {

std::string Readable(std::u16string_view text) {
    std::string out;
    for (const char16_t c : text) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char code[12];
            std::snprintf(code, sizeof code, "\\u%04X", static_cast<unsigned>(c));
            out += code;
        }
    }
    return out;
}

TEST(FieldInput, APasteKeepsTheTextBeforeItsFirstLineBreak) {
    const struct {
        std::u16string_view pasted, kept;
    } rows[] = {
        {u"61.5\n", u"61.5"},
        {u"61.5\r\n", u"61.5"},
        {u"61.5\r", u"61.5"},
        {u"12\n34", u"12"},
        {u"12\r\n34\r\n", u"12"},
        {u"\n61.5", u""},
        {u"\r\n", u""},
        {u"12\v34", u"12"},  // vertical tab
        {u"12\f34", u"12"},  // form feed
        {u"12\u0085"
         u"34",
         u"12"},  // next line, NEL
        {u"12\u2028"
         u"34",
         u"12"},  // line separator
        {u"12\u2029"
         u"34",
         u"12"},  // paragraph separator
        {u"\u2029", u""},
        {u"61.5", u"61.5"},
        {u"", u""},
        {u"6 1.5\t", u"6 1.5\t"},  // a tab and a blank are no line break
        {u"12\u200B"
         u"3\u00A0",
         u"12\u200B"
         u"3\u00A0"},  // nor are other invisible ones
        {std::u16string_view(u"12\0"
                             u"34",
                             5),
         std::u16string_view(u"12\0"
                             u"34",
                             5)},
    };
    for (const auto& r : rows) EXPECT_EQ(FirstLine(r.pasted), r.kept) << Readable(r.pasted);
}

TEST(FieldInput, ATextIsTakenWholeOrNotAtAll) {
    constexpr std::size_t limit = kLongestFieldText;
    const struct {
        std::size_t length, selected, inserted;
        bool taken;
    } rows[] = {
        {1, 1, 4, true},           // "0" selected, "61.5" pasted
        {0, 0, limit, true},       // exactly full
        {0, 0, limit + 1, false},  // one beyond: refused, not cut
        {1, 1, limit, true},       // the selection makes room
        {1, 0, limit, false},
        {limit, 0, 1, false},         // a key into a full field
        {limit, 1, 1, true},          // a key replacing one selected character
        {limit, limit, limit, true},  // all of a full field replaced
        {limit - 3, 0, 3, true},
        {limit - 3, 0, 4, false},
        {0, 0, 40'004, false},  // "0" x 40,000 and "61.5"
        {5, 9, 3, true},        // a selection reported longer than the text
        {0, 0, static_cast<std::size_t>(-1), false},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(TakesWhole(r.length, r.selected, r.inserted), r.taken)
            << r.length << " held, " << r.selected << " selected, " << r.inserted << " inserted";
    }
}

TEST(FieldInput, TheRefusalSaysHowLongTheFieldWouldBe) {
    EXPECT_EQ(TooLongForFieldMessage(40'004),
              "A field holds at most 32768 characters, not 40004: the text was not taken");
}

}  // namespace
}  // namespace decybel
