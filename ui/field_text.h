// How a field of the window takes a text other than a key typed one character at a time: a
// paste by key, by its context menu or by the middle button, a drop, an input method's commit.
// Each keeps a text's first line only, and takes it whole or not at all (form/field_input.h).
#pragma once

#include <QClipboard>
#include <QtGlobal>

#include <cstddef>
#include <functional>

class QEvent;
class QKeyEvent;
class QLineEdit;

namespace decybel {

// Whether a field takes a text in place of its selection, given the field's length, the
// selection's and the text's in UTF-16 units: FormController::FieldTakes, which refuses a text
// that the field cannot take whole in the error box itself.
using FieldTakes =
    std::function<bool(std::size_t length, std::size_t selected, std::size_t inserted)>;

// Whether `edit` takes `inserted` characters in place of its selection, as `takes` decides.
bool TakenWhole(const QLineEdit* edit, qsizetype inserted, const FieldTakes& takes);

// Inserts into a field what a paste from the clipboard (or the X11 selection) brings, up to its
// first line break, whole or not at all.
void PasteFirstLine(QLineEdit* edit, QClipboard::Mode mode, const FieldTakes& takes);

// The field's own ways in for a text: its context menu's Paste, the middle button's paste of the
// X11 selection, a drop and an input method's commit. True when the event has been handled here
// and goes no further.
bool TakeFieldInput(QLineEdit* edit, QEvent* event, const FieldTakes& takes);

// Whether a key press types its text into a field, as the line edit takes it: printable text,
// without Ctrl (Ctrl's keys are the field's commands).
bool TypesText(const QKeyEvent& press);

}  // namespace decybel
