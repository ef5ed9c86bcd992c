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
// The quoted text shows there isolated from the fixed words (see IsolateQuotedText).
void ShowErrorBox(QWidget* window, const QString& title, const QString& text);

// A message that quotes a typed text ("'<text>' is not a valid floating point value.") as the
// box shows it: where the text between the first and the last "'" holds a right-to-left
// character or a bidirectional control, it is put between Unicode isolates (FSI ... PDI), with
// any isolate that it leaves open closed and any stray PDI in it absorbed, so that whatever was
// typed, the fixed words read left to right. Any other message is returned as it is.
QString IsolateQuotedText(const QString& message);

}  // namespace decybel
