// Under a Polish regional setting the fields take a decimal comma; the results keep their point.
#include <QLocale>
#include <QMenu>

#include <memory>

#include "core/number_text.h"
#include "tests/ui/form_fixture.h"
#include "ui/session.h"

namespace decybel {
namespace {

using PolishLocaleTest = FormTest;

// Checks two effects of a Polish system locale: inputs are read with a decimal comma while the
// result keeps its point, and the context menu of the fields shows Qt's Polish texts. Each test
// first asks QLocale::system() and skips when the environment does not provide the locale, so a
// skipped run says nothing about either.
TEST_F(PolishLocaleTest, FieldsTakeTheDecimalComma) {
    if (QLocale::system().decimalPoint() != QStringLiteral(",")) {
        GTEST_SKIP() << "the pl_PL.UTF-8 locale is not installed";
    }
    EXPECT_EQ(DecimalSeparator, ',');
    Show();
    Edit(1)->setText(QStringLiteral("61.5"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, QStringLiteral("'61.5' is not a valid floating point value."));
    Edit(1)->setText(QStringLiteral("61,5"));
    // Still the one error from the point; the comma raised none.
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(InputValue1, 61.5);
    EXPECT_EQ(Edit(5)->text(), QStringLiteral(" 61.5"));
}

}  // namespace
}  // namespace decybel

namespace decybel {
namespace {

// The fields' context menu speaks the system's language: Qt's own translations are loaded.
TEST_F(PolishLocaleTest, TheFieldsContextMenuIsInPolish) {
    if (QLocale::system().name() != QStringLiteral("pl_PL")) {
        GTEST_SKIP() << "the system locale is not pl_PL";
    }
    ASSERT_TRUE(LoadQtTranslations(*QCoreApplication::instance()))
        << "qtbase_pl.qm not found (Debian: qt6-translations-l10n)";
    // The empty entries stand for the separators.
    const QStringList expected = {
        QStringLiteral("&Cofnij"),
        QStringLiteral("&Przywróć"),
        QString(),
        QStringLiteral("W&ytnij"),
        QStringLiteral("S&kopiuj"),
        QStringLiteral("&Wklej"),
        QStringLiteral("Usuń"),
        QString(),
        QStringLiteral("Zaznacz wszystko"),
    };
    for (int n : {1, 5}) {
        // The caller owns the menu that this call creates.
        std::unique_ptr<QMenu> menu(Edit(n)->createStandardContextMenu());
        QStringList texts;
        // A shortcut follows the caption after a tab; only the caption is compared.
        for (QAction* item : menu->actions()) texts.push_back(item->text().section(u'\t', 0, 0));
        // Items after the expected ones are allowed.
        EXPECT_EQ(texts.mid(0, expected.size()), expected) << texts.join(u'|').toStdString();
    }
}

}  // namespace
}  // namespace decybel
