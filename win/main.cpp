// The program entry of the Windows edition: the window Form1 and the message loop.
#include <windows.h>

#include <cstdio>

#include "win/Unit1.h"
#include "win/message_loop.h"
#include "win/window_class.h"

// The program reads no command line; it shows its window as whoever started it asked. Without a
// window to show (no usable display) it says so and ends with 1 instead of waiting for ever for
// messages that no window will get.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
    try {
        decybel::TApplication Application;
        decybel::TForm1 Form1(Application);
        Form1.Show(showCommand);
        decybel::RunMessageLoop(Form1);
    } catch (const decybel::WindowCreationError& failure) {
        std::fprintf(stderr, "decybel: cannot start: %s\n", failure.what());
        std::fflush(stderr);
        return 1;
    }
    return 0;
}
