// The small rules of the fields, by table: which keys insert nothing, what a paste keeps.
#include <gtest/gtest.h>

#include "ui/field_rules.h"

namespace decybel {
namespace {

// Checks two text rules as tables of inputs and expected results: InsertsNothing, given the
// modifiers and text of a key press, and FirstLine, given a pasted text. Each test walks its rows
// in one loop with non-fatal checks, so a wrong row does not hide the ones after it. A new case is
// a new row.
TEST(FieldRules, AltAndMetaWithAPrintableKeyInsertNothing) {
    const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier,
                                ctrl = Qt::ControlModifier, alt = Qt::AltModifier,
                                meta = Qt::MetaModifier, pad = Qt::KeypadModifier,
                                group = Qt::GroupSwitchModifier;
    struct Row {
        Qt::KeyboardModifiers modifiers;
        const char16_t* text;
        // True in the rows that hold Alt or Meta, without Ctrl, and carry a printable character.
        // An empty text or a control character gives false even with Alt.
        bool insertsNothing;
    } rows[] = {
        {alt, u"s", true},          {alt, u"5", true},
        {alt | shift, u"S", true},  {meta, u"s", true},
        {meta | shift, u"S", true}, {alt | pad, u"5", true},
        {alt | meta, u"k", true},   {alt, u"ą", true},
        {none, u"s", false},        {shift, u"S", false},
        {pad, u"5", false},         {ctrl | alt, u"ą", false},  // AltGr as Windows reports it
        {group, u"ą", false},                                   // AltGr as X11 may report it
        {alt, u"", false},          {alt, u"\r", false},
        {alt, u"\b", false},        {alt, u"\t", false},
        {ctrl, u"v", false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(InsertsNothing(r.modifiers, QString::fromUtf16(r.text)), r.insertsNothing)
            << QString::fromUtf16(r.text).toStdString() << " with " << r.modifiers.toInt();
    }
}

TEST(FieldRules, APasteKeepsTheTextBeforeItsFirstLineBreak) {
    const struct {
        const char16_t* pasted;
        // What stands before the first \r or \n, so a leading break leaves an empty text. Spaces
        // and tabs are no breaks and stay.
        const char16_t* kept;
    } rows[] = {
        {u"61.5\n", u"61.5"},     {u"61.5\r\n", u"61.5"},   {u"61.5\r", u"61.5"},
        {u"12\n34", u"12"},       {u"12\r\n34\r\n", u"12"}, {u"\n61.5", u""},
        {u"\r\n", u""},           {u"61.5", u"61.5"},       {u"", u""},
        {u"6 1.5\t", u"6 1.5\t"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(FirstLine(QString::fromUtf16(r.pasted)), QString::fromUtf16(r.kept))
            << QString::fromUtf16(r.pasted).toStdString();
    }
}

}  // namespace
}  // namespace decybel
