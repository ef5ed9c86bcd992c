// The program entry: the application object, the window Form1, and the message loop.
#include <QApplication>
#include <QIcon>

#include "ui/Unit1.h"

int main(int argc, char** argv) {
    // The program reads no command line: Qt is handed the program's name alone, so that no
    // argument changes what the calculator does.
    char fallbackName[] = "decybel";
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    QApplication application(qtArgc, qtArgv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/decybel.png")));
    // Lets a Wayland desktop match the running window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.decybel.decybel"));

    decybel::TForm1 Form1;
    Form1.show();
    // Shown, the window is the active one, as a desktop makes a newly started program's window;
    // where nothing does that (a bare X server), it asks for it itself.
    Form1.activateWindow();
    return QApplication::exec();
}
