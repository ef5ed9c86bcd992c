// Small rules of the window's fields, kept apart so that tests can run them by table.
#pragma once

#include <QString>
#include <Qt>

namespace decybel {

// The longest text a field holds, in characters: far above any number a person types (and above
// the 11,520 digits that number entry keeps), and short enough that Qt's line edit, which lays
// its whole text out again and records it for undo at every change, stays quick (a few
// milliseconds a keystroke, no CPU to speak of while idle) and gives its memory back. A longer
// paste is cut to it.
constexpr int kLongestFieldText = 32'768;

// A key pressed with Alt or Meta (Super) inserts nothing into a field, as on the designed system:
// true when the key's text is printable and Alt or Meta is held. Ctrl together with Alt is how
// Windows reports AltGr, which types a language's own letters (AltGr+a gives "ą" in Polish):
// that still types. X11 reports AltGr without Alt, so it types there anyway.
bool InsertsNothing(Qt::KeyboardModifiers modifiers, const QString& text);

// A single-line field keeps of a pasted or dropped text only what comes before its first line
// break (CR, LF or CR LF): "61.5\r\n" gives "61.5", "12\n34" gives "12", "\n61.5" gives "".
QString FirstLine(const QString& text);

}  // namespace decybel
