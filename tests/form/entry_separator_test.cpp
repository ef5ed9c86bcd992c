// The decimal separator that number entry takes from each kind of regional setting.
#include "form/entry_separator.h"

#include <gtest/gtest.h>

#include <string>

namespace decybel {
namespace {

TEST(EntrySeparatorOf, FirstCharacterWhenItIsAscii) {
    const struct {
        std::u16string point;
        char separator;
    } cases[] = {
        {u".", '.'},  {u",", ','},  // pl_PL, de_DE
        {u"٫", '.'},                // the Arabic decimal separator, U+066B
        {u"·", '.'},                // a middle dot, U+00B7, just beyond ASCII
        {u",.", ','},               // a longer setting: its first character
        {u"", '.'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EntrySeparatorOf(c.point), c.separator)
            << "setting of " << c.point.size() << " characters starting U+" << std::hex
            << (c.point.empty() ? 0 : static_cast<int>(c.point[0]));
    }
}

}  // namespace
}  // namespace decybel
