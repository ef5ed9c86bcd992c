// The automatic access keys of the menu.
#include "ui/access_keys.h"

#include <gtest/gtest.h>

namespace decybel {
namespace {

TEST(AccessKeys, MarkedCaptions) {
    const struct {
        QStringList captions;
        QStringList marked;
    } cases[] = {
        // The drop-down of "Funkcja".
        {{QStringLiteral("SUMA poziomów dźwięku "), QStringLiteral("ŚREDNIA logarytmiczna"),
          QStringLiteral("EMISJA = IMISJA skorygowana względem TŁA"),
          QStringLiteral("PROPAGACJA hałasu (model uproszczony)"), QStringLiteral("Koniec")},
         {QStringLiteral("&SUMA poziomów dźwięku "), QStringLiteral("Ś&REDNIA logarytmiczna"),
          QStringLiteral("&EMISJA = IMISJA skorygowana względem TŁA"),
          QStringLiteral("&PROPAGACJA hałasu (model uproszczony)"), QStringLiteral("&Koniec")}},
        // A literal ampersand is doubled.
        {{QStringLiteral("& Co")}, {QStringLiteral("&& &Co")}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WithAccessKeys(c.captions), c.marked) << c.captions.join('|').toStdString();
    }
}

TEST(AccessKeys, FirstFreeLetterOrDigitCaseBlind) {
    struct Case {
        QStringList captions;
        std::vector<qsizetype> expected;
    };
    const std::vector<Case> cases = {
        {{"Funkcja"}, {0}},
        // Lower and upper case are one key; a taken letter is passed over.
        {{"abc", "Abc", "ABC"}, {0, 1, 2}},
        // Digits count; blanks and punctuation do not.
        {{"- 1 x", "1x"}, {2, 1}},
        // Accented letters are no keys, not even after their base letter is free.
        {{"Ółtz", "Żółw"}, {2, 3}},
        // Nothing left: no access key.
        {{"ab", "ba", "-+"}, {0, 0, -1}},
        {{"", "x"}, {-1, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AccessKeyPositions(c.captions), c.expected) << c.captions.join('|').toStdString();
    }
}

}  // namespace
}  // namespace decybel
