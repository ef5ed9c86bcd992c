// Under a Polish regional setting the fields take a decimal comma; the results keep their point.
#include <QLocale>

#include "core/number_text.h"
#include "tests/ui/form_fixture.h"

namespace decybel {
namespace {

using PolishLocaleTest = FormTest;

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
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(InputValue1, 61.5);
    EXPECT_EQ(Edit(5)->text(), QStringLiteral(" 61.5"));
}

}  // namespace
}  // namespace decybel
