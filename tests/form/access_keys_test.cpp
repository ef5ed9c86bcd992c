// The automatic access keys of the menu.
#include "form/access_keys.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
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

// The form's menu as every window shows it: each level, the bar and the drop-down, gives its
// keys among itself, and the separator line takes none.
TEST(AccessKeys, TheFormsMenuByLevel) {
    const std::pair<MenuItem, const char*> marked[] = {
        {MenuItem::Funkcja1, "&Funkcja"},
        {MenuItem::SUMA, "&SUMA poziomów dźwięku "},
        {MenuItem::SREDNIA, "Ś&REDNIA logarytmiczna"},
        {MenuItem::EMISJA, "&EMISJA = IMISJA skorygowana względem TŁA"},
        {MenuItem::PROPAGACJA, "&PROPAGACJA hałasu (model uproszczony)"},
        {MenuItem::N1, ""},
        {MenuItem::Koniec1, "&Koniec"},
    };
    for (const auto& [item, caption] : marked) {
        EXPECT_EQ(Utf8(MarkedMenuCaption(item)), caption) << Design(item).name;
    }
    // "F" of the bar does not keep the drop-down from its own "F"-less keys, nor "S" its "Ś".
    EXPECT_EQ(MenuAccessKeys(), (std::array<std::ptrdiff_t, kMenuItemCount>{0, 0, 1, 0, 0, -1, 0}));
    EXPECT_EQ(MenuCaption(MenuItem::SREDNIA), u"ŚREDNIA logarytmiczna");
    EXPECT_TRUE(IsSeparator(MenuItem::N1));
    EXPECT_FALSE(IsSeparator(MenuItem::Koniec1));
}

TEST(AccessKeys, ALiteralAmpersandIsDoubled) {
    EXPECT_EQ(WithAccessKeys({u"& Co"}), std::vector<std::u16string>{u"&& &Co"});
}

}  // namespace
}  // namespace decybel
