// What a screen reader (or any assistive technology, over AT-SPI) meets in the window's fields.
//
// The field tells its role, name, states and text as a standard line edit does. A change of its
// text that the assistive technology asks for is not made inside its request: Qt answers the
// request only when the change returns, and a change whose handling opens the error box would
// return only when the user closes the box, so the screen reader would wait for an answer (and
// give up) while the box is read out to the user. The change is answered at once and reaches the
// window as an event of its own right after, as a keystroke does.
#pragma once

#include <QString>

#include <functional>

class QLineEdit;

namespace decybel {

// A text change asked for over the accessibility bus: the new text from the field's text at the
// time the change is taken.
using AssistiveEdit = std::function<QString(const QString& text)>;

// A window whose fields take text changes asked for over the accessibility bus. The window
// takes each as an input event, dispatched from the event loop: it may refuse it (while an error
// box holds the window, say), and its change handling runs as typing runs it.
class AssistiveEditTaker {
public:
    virtual void TakeAssistiveEdit(QLineEdit* field, const AssistiveEdit& edit) = 0;

protected:
    ~AssistiveEditTaker() = default;
};

// From now on every line edit of a window that is an AssistiveEditTaker is served to assistive
// technologies as described above; every other widget as Qt serves it. Must be called before
// the window's fields are created, since Qt keeps the first accessible interface it makes for a
// widget.
void ServeFieldsToAssistiveTechnologies();

}  // namespace decybel
