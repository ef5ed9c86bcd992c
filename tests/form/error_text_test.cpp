// The text of the error box: the failure's message with the full-stop rule.
#include "form/error_text.h"

#include <gtest/gtest.h>

#include <string>

namespace decybel {
namespace {

TEST(ErrorBoxText, FullStopAfterACharacterAboveTheFullStop) {
    struct Case {
        std::string message;
        std::string text;
    };
    const Case cases[] = {
        {"'abc' is not a valid floating point value", "'abc' is not a valid floating point value."},
        {"Floating point overflow", "Floating point overflow."},
        {"ends in 7", "ends in 7."},
        {"ends in /", "ends in /."},  // 47, the first code above "."
        {"ends in .", "ends in ."},
        {"ends in -", "ends in -"},
        {"ends in ,", "ends in ,"},
        {"ends in )", "ends in )"},
        {"ends in '", "ends in '"},
        {"ends in !", "ends in !"},
        {"ends in a blank ", "ends in a blank "},
        {"ends in a tab\t", "ends in a tab\t"},
        {"zażółć", "zażółć."},  // a letter outside ASCII
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorBoxText(c.message), c.text) << c.message;
}

}  // namespace
}  // namespace decybel
