// The error box: how a failure that leaves an event handler is shown to the user.
#pragma once

#include <QString>

class QWidget;

namespace decybel {

// Shows `text` in a modal box with the error icon and one OK button, captioned `title`, over
// `window`, and returns when the user has closed it. The text is shown as it stands, never as
// markup; one too long for a label is shown whole in a view that scrolls. Afterwards the window
// that was active is active again and the field that had the focus has it again, with its caret
// and selection as they were.
// The quoted text shows there isolated from the fixed words (IsolateQuotedText), and the
// message reads left to right.
void ShowErrorBox(QWidget* window, const QString& title, const QString& text);

}  // namespace decybel
