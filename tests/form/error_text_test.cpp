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

// Between the quotes as a box holds it: always inside FSI ... PDI, whatever was typed, with
// the isolates the text leaves open closed and its stray PDIs matched, so that the isolate ends
// at the closing quote.
TEST(IsolateQuotedText, TheQuotedTextIsIsolatedFromTheFixedWords) {
    const std::string tail = "' is not a valid floating point value.";
    const std::string fsi = "\u2068", pdi = "\u2069";
    const struct {
        std::string quoted, shown;
    } rows[] = {
        {"12", fsi + "12" + pdi},
        {"61,5", fsi + "61,5" + pdi},
        {"", fsi + pdi},
        {"\u202E12", fsi + "\u202E12" + pdi},  // right-to-left override
        {"\u202B12", fsi + "\u202B12" + pdi},  // right-to-left embedding
        {"\u200F12", fsi + "\u200F12" + pdi},  // right-to-left mark
        {"\u05E9\u05DC\u05D5\u05DD", fsi + "\u05E9\u05DC\u05D5\u05DD" + pdi},  // Hebrew
        {"\u0661\u0662", fsi + "\u0661\u0662" + pdi},  // Arabic-Indic digits
        {"\u206712", fsi + "\u206712" + pdi + pdi},    // an unterminated RLI is closed
        {"\u2066\u2068"
         "12",
         fsi +
             "\u2066\u2068"
             "12" +
             pdi + pdi + pdi},
        {"\u2067\u206712\u2069", fsi + "\u2067\u206712\u2069" + pdi + pdi},
        {"\u2069\u202E12", fsi + fsi + "\u2069\u202E12" + pdi},  // a stray PDI is matched
        {"\u2069\u2069", fsi + fsi + fsi + "\u2069\u2069" + pdi},
        {"'\u202E'", fsi + "'\u202E'" + pdi},          // from the first quote to the last
        {"\xE2\x81", fsi + "\xE2\x81" + pdi},          // a cut sequence is no isolate
        {"\u2060\u2064", fsi + "\u2060\u2064" + pdi},  // neighbours of the isolates
    };
    for (const auto& r : rows) {
        EXPECT_EQ(IsolateQuotedText("'" + r.quoted + tail), "'" + r.shown + tail) << r.quoted;
    }
    // Without a quoted text the message stays as it is.
    for (const std::string message : {"Invalid floating point operation.", "", "'", "it's"}) {
        EXPECT_EQ(IsolateQuotedText(message), message);
    }
}

}  // namespace
}  // namespace decybel
