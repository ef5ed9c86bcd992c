// The automatic access keys of the menu.
#include "form/access_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/utf16_text.h"

namespace decybel {
namespace {

using testing_support::Utf8;

TEST(AccessKeys, TheDropDownOfFunkcja) {
    const std::vector<std::u16string> captions = {
        u"SUMA poziomów dźwięku ",
        u"ŚREDNIA logarytmiczna",
        u"EMISJA = IMISJA skorygowana względem TŁA",
        u"PROPAGACJA hałasu (model uproszczony)",
        u"Koniec",
    };
    EXPECT_EQ(WithAccessKeys(captions), (std::vector<std::u16string>{
                                            u"&SUMA poziomów dźwięku ",
                                            u"Ś&REDNIA logarytmiczna",
                                            u"&EMISJA = IMISJA skorygowana względem TŁA",
                                            u"&PROPAGACJA hałasu (model uproszczony)",
                                            u"&Koniec",
                                        }));
}

TEST(AccessKeys, FirstFreeLetterOrDigitCaseBlind) {
    struct Case {
        std::vector<std::u16string> captions;
        std::vector<std::ptrdiff_t> expected;
    };
    const std::vector<Case> cases = {
        {{u"Funkcja"}, {0}},
        // Lower and upper case are one key; a taken letter is passed over.
        {{u"abc", u"Abc", u"ABC"}, {0, 1, 2}},
        // Digits count; blanks and punctuation do not.
        {{u"- 1 x", u"1x"}, {2, 1}},
        // Accented letters are no keys, not even after their base letter is free.
        {{u"Ółtz", u"Żółw"}, {2, 3}},
        // Nothing left: no access key.
        {{u"ab", u"ba", u"-+"}, {0, 0, -1}},
        {{u"", u"x"}, {-1, 0}},
    };
    for (const Case& c : cases) {
        std::string what;
        for (const std::u16string& caption : c.captions) what += Utf8(caption) + "|";
        EXPECT_EQ(AccessKeyPositions(c.captions), c.expected) << what;
    }
}

TEST(AccessKeys, ALiteralAmpersandIsDoubled) {
    EXPECT_EQ(WithAccessKeys({u"& Co"}), std::vector<std::u16string>{u"&& &Co"});
}

}  // namespace
}  // namespace decybel
