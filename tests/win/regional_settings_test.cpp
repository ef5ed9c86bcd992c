// Number entry in the Windows window follows the decimal separator of the user's regional
// settings, read again when Windows announces a change of them. The test changes the user's
// setting itself, so it runs alone (RUN_SERIAL): every window started meanwhile would read it.
#include <string>

#include "core/number_text.h"
#include "tests/win/form_fixture.h"

namespace decybel {
namespace {

using RegionalSettingsTest = FormTest;

TEST_F(RegionalSettingsTest, DecimalSeparatorFollowsTheRegionalSettings) {
    wchar_t original[8] = {};
    ASSERT_GT(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, original, 8), 1);
    Show();
    struct Case {
        const wchar_t* separator;
        char expected;
    };
    for (const Case c : {Case{L",", ','}, Case{L".", '.'}, Case{L"\x066B", '.'}}) {
        ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, c.separator));
        // Another announcement leaves the separator as it was read.
        DecimalSeparator = '#';
        SendMessageW(form->Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Environment"));
        EXPECT_EQ(DecimalSeparator, '#');
        SendMessageW(form->Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
        EXPECT_EQ(DecimalSeparator, c.expected) << Readable(c.separator);
    }
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L","));
    SendMessageW(form->Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    Type(Edit(1), L"62,5");
    EXPECT_EQ(InputValue1, 62.5);
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, original);
    SendMessageW(form->Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace decybel
