// Small rules of the window's fields, kept apart so that tests can run them by table.
#pragma once

#include <QString>
#include <Qt>

namespace decybel {

// A key pressed with Alt or Meta (Super) inserts nothing into a field, as on the designed system:
// true when the key's text is printable and Alt or Meta is held. Ctrl together with Alt is how
// Windows reports AltGr, which types a language's own letters (AltGr+a gives "ą" in Polish):
// that still types. X11 reports AltGr without Alt, so it types there anyway.
bool InsertsNothing(Qt::KeyboardModifiers modifiers, const QString& text);

}  // namespace decybel
