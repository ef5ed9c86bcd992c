// The program entry of the Windows edition: the window Form1 and the message loop.
#include <windows.h>

#include "win/Unit1.h"
#include "win/message_loop.h"

// The program reads no command line; it shows its window as whoever started it asked.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
    decybel::TApplication Application;
    decybel::TForm1 Form1(Application);
    Form1.Show(showCommand);
    decybel::RunMessageLoop(Form1);
    return 0;
}
