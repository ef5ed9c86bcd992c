// Number entry under the regional decimal separator, one row per locale; ctest runs it once per
// row, with that row's locale in the environment (DECYBEL_LOCALE_ROW names the row). A separator
// outside ASCII (U+066B, as Qt reports it for fa_IR and ar_EG) cannot be typed into single-byte
// number entry: the point stands in for it.
#include <QLocale>

#include <cstdlib>

#include "core/number_text.h"
#include "tests/ui/form_fixture.h"

namespace decybel {
namespace {

using DecimalSeparatorTest = FormTest;

TEST_F(DecimalSeparatorTest, TheRowsLocaleGivesItsSeparator) {
    const struct {
        const char* row;
        const char* localeName;  // as Qt names the system locale
        char16_t reported;       // Qt's decimal point for it
        char separator;          // what number entry takes
        const char* accepted;
        const char* rejected;
    } rows[] = {
        {"C", "C", u'.', '.', "61.5", "61,5"},
        {"pl_PL", "pl_PL", u',', ',', "61,5", "61.5"},
        {"fa_IR", "fa_IR", u'\u066B', '.', "61.5", "61k5"},
        {"ar_EG", "ar_EG", u'\u066B', '.', "61.5", "61k5"},
    };
    const char* wanted = std::getenv("DECYBEL_LOCALE_ROW");
    ASSERT_NE(wanted, nullptr) << "DECYBEL_LOCALE_ROW names the row to run";
    const auto* row = std::find_if(std::begin(rows), std::end(rows),
                                   [&](const auto& r) { return std::string(r.row) == wanted; });
    ASSERT_NE(row, std::end(rows)) << wanted;
    ASSERT_EQ(QLocale::system().name(), QString::fromLatin1(row->localeName));
    ASSERT_EQ(QLocale::system().decimalPoint(), QString(QChar(row->reported)));

    form->UpdateDecimalSeparator();
    EXPECT_EQ(DecimalSeparator, row->separator);
    Show();
    Edit(1)->setText(QString::fromLatin1(row->accepted));
    EXPECT_TRUE(errors.empty()) << row->accepted;
    EXPECT_EQ(InputValue1, 61.5);
    errors.clear();
    Edit(1)->setText(QString::fromLatin1(row->rejected));
    ASSERT_EQ(errors.size(), 1u) << row->rejected;
    EXPECT_EQ(errors[0].text, QStringLiteral("'%1' is not a valid floating point value.")
                                  .arg(QString::fromLatin1(row->rejected)));
    EXPECT_EQ(InputValue1, 61.5);
}

}  // namespace
}  // namespace decybel
