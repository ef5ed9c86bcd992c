// The names that a screen reader reads for the window's fields: the captions of each field's row
// and column, in every calculation, as Qt's accessibility layer hands them to the desktop.
#include <QAccessible>

#include <array>
#include <string>

#include "tests/ui/form_fixture.h"
#include "ui/accessible_names.h"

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
        EXPECT_EQ(AccessibleFieldName(QString::fromUtf8(r.rowName), QString::fromUtf8(r.columnHead),
                                      QString::fromUtf8(r.unit)),
                  QString::fromUtf8(r.name))
            << r.rowName << " | " << r.columnHead << " | " << r.unit;
    }
}

class AccessibleNamesTest : public FormTest {
protected:
    QString NameOf(QWidget* control) const {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        EXPECT_NE(accessible, nullptr);
        return accessible ? accessible->text(QAccessible::Name) : QString();
    }

    // Edit1 to Edit4, Edit6 to Edit9, then the result field Edit5.
    void ExpectNames(const std::array<const char*, 9>& names, const std::string& what) {
        const int fields[] = {1, 2, 3, 4, 6, 7, 8, 9, 5};
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ(NameOf(Edit(fields[i])), QString::fromUtf8(names[i]))
                << what << ", Edit" << fields[i];
        }
    }
};

TEST_F(AccessibleNamesTest, FieldsAreNamedAfterTheCaptionsOfTheCurrentCalculation) {
    Show();
    const std::array<const char*, 9> sum = {
        "udział źródła 1, dane, dB",   "udział źródła 2, dane, dB",   "udział źródła 3, dane, dB",
        "udział źródła 4, dane, dB",   "udział źródła 1, udziały, %", "udział źródła 2, udziały, %",
        "udział źródła 3, udziały, %", "udział źródła 4, udziały, %", "suma"};
    ExpectNames(sum, "at start");

    struct Mode {
        const char* item;
        std::array<const char*, 9> names;
    };
    // Rows 3 and 4 of EMISJA and the share column outside SUMA are hidden: what their names say
    // then is never read, so those rows check only the fields that are shown.
    const Mode modes[] = {
        {"SREDNIA",
         {"pomiar 1, dane, dB", "pomiar 2, dane, dB", "pomiar 3, dane, dB", "pomiar 4, dane, dB",
          nullptr, nullptr, nullptr, nullptr, "średnia"}},
        {"EMISJA",
         {"IMISJA, dane, dB", "TŁO, dane, dB", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
          "EMISJA"}},
        {"PROPAGACJA",
         {"poziom 1, dane, dB", "odległość 1, dane, m", "współcz.K, dane, L2 = L1 + K * lg (R1/R2)",
          "odległość 2, dane, m", nullptr, nullptr, nullptr, nullptr, "poziom 2"}},
        {"SUMA", sum},
    };
    const int fields[] = {1, 2, 3, 4, 6, 7, 8, 9, 5};
    for (const Mode& m : modes) {
        Item(m.item)->trigger();
        for (std::size_t i = 0; i < m.names.size(); ++i) {
            if (!m.names[i]) continue;
            EXPECT_TRUE(Edit(fields[i])->isVisible()) << m.item << ", Edit" << fields[i];
            EXPECT_EQ(NameOf(Edit(fields[i])), QString::fromUtf8(m.names[i]))
                << m.item << ", Edit" << fields[i];
        }
    }
    EXPECT_TRUE(errors.empty());
}

// A recalculation that fails ends the command, but only after the layout, names included, is in
// place: the names never lag behind the captions that the window shows.
TEST_F(AccessibleNamesTest, NamesFollowTheCaptionsWhenTheRecalculationFails) {
    Show();
    // lg of R1/R2 = -1 is no number.
    Edit(2)->setText(QStringLiteral("-1"));
    Edit(3)->setText(QStringLiteral("20"));
    Edit(4)->setText(QStringLiteral("1"));
    Item("PROPAGACJA")->trigger();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(NameOf(Edit(2)), QStringLiteral("odległość 1, dane, m"));
    EXPECT_EQ(NameOf(Edit(5)), QStringLiteral("poziom 2"));
}

}  // namespace
}  // namespace decybel
