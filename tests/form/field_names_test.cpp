// The name a screen reader says for a field, made from the captions around it.
#include "form/field_names.h"

#include <gtest/gtest.h>

namespace decybel {
namespace {

TEST(AccessibleFieldName, JoinsTheCaptionsThatAreThere) {
    struct Row {
        const char* rowName;
        const char* columnHead;
        const char* unit;
        const char* name;
    };
    const Row rows[] = {
        {"- udział źródła 1", "dane", "dB", "udział źródła 1, dane, dB"},
        {"- TŁO", "udziały", "%", "TŁO, udziały, %"},
        {"suma", "", "", "suma"},                     // the result: no dash, no column head
        {"-pomiar 2", "dane", "", "pomiar 2, dane"},  // a dash without a blank after it
        {"", "dane", "dB", "dane, dB"},               // a row that EMISJA leaves unnamed
        {"  - poziom 1 ", " dane ", " m ", "poziom 1, dane, m"},
        {"", "", "", ""},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(AccessibleFieldName(r.rowName, r.columnHead, r.unit), r.name)
            << r.rowName << " | " << r.columnHead << " | " << r.unit;
    }
}

}  // namespace
}  // namespace decybel
