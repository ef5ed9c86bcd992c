// Small rules of the fields and the error box, by table: which keys insert nothing, what a paste
// keeps, where the window goes, and how a quoted text is isolated in the error box.
#include <gtest/gtest.h>

#include "ui/error_box.h"
#include "ui/field_rules.h"

namespace decybel {
namespace {

TEST(FieldRules, AltAndMetaWithAPrintableKeyInsertNothing) {
    const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier,
                                ctrl = Qt::ControlModifier, alt = Qt::AltModifier,
                                meta = Qt::MetaModifier, pad = Qt::KeypadModifier,
                                group = Qt::GroupSwitchModifier;
    struct Row {
        Qt::KeyboardModifiers modifiers;
        const char16_t* text;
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

TEST(FieldRules, AQuotedTextWithRightToLeftCharactersIsIsolatedFromTheFixedWords) {
    const QString tail = QStringLiteral("' is not a valid floating point value.");
    const struct {
        const char16_t* quoted;
        const char16_t* shown;  // between the quotes, as the box holds it
    } rows[] = {
        {u"12", u"12"},
        {u"61,5", u"61,5"},
        {u"\u202E12", u"\u2068\u202E12\u2069"},
        {u"\u202B12", u"\u2068\u202B12\u2069"},
        {u"\u206712", u"\u2068\u206712\u2069\u2069"},  // an unterminated RLI is closed
        {u"\u2067\u206712\u2069", u"\u2068\u2067\u206712\u2069\u2069\u2069"},
        {u"\u200F12", u"\u2068\u200F12\u2069"},
        {u"\u05E9\u05DC\u05D5\u05DD", u"\u2068\u05E9\u05DC\u05D5\u05DD\u2069"},
        {u"\u0661\u0662", u"\u2068\u0661\u0662\u2069"},
        {u"\u2069\u202E12", u"\u2068\u2068\u2069\u202E12\u2069"},  // a stray PDI is absorbed
        {u"'\u202E'", u"\u2068'\u202E'\u2069"},
    };
    for (const auto& r : rows) {
        const QString message = QChar(u'\'') + QString::fromUtf16(r.quoted) + tail;
        EXPECT_EQ(IsolateQuotedText(message), QChar(u'\'') + QString::fromUtf16(r.shown) + tail)
            << QString::fromUtf16(r.quoted).toStdString();
    }
    EXPECT_EQ(IsolateQuotedText(QStringLiteral("Invalid floating point operation.")),
              QStringLiteral("Invalid floating point operation."));
}

}  // namespace
}  // namespace decybel
