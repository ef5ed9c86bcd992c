#include "win/message_loop.h"

#include "win/Unit1.h"

namespace decybel {

void ProcessMessage(TForm1& form, MSG& message) {
    if (form.PreTranslateMessage(message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

int RunMessageLoop(TForm1& form) {
    MSG message;
    // GetMessage gives 0 for the quit request and -1 when the loop cannot go on: both end it.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) ProcessMessage(form, message);
    return 0;
}

}  // namespace decybel
