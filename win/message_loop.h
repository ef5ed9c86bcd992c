// The message loop of the Windows window: every message passes the form's keyboard navigation
// and key preview before it is translated and dispatched.
#pragma once

#include <windows.h>

namespace decybel {

class TForm1;

// Takes and dispatches messages until the quit request; the program's exit code is always 0.
int RunMessageLoop(TForm1& form);

// One message through the form's keyboard rules, then translated and dispatched.
void ProcessMessage(TForm1& form, MSG& message);

}  // namespace decybel
