// The program entry: the application object, the window Form1, and the message loop.
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <optional>

#include "app/icons/decybel.xpm"
#include "ui/Unit1.h"
#include "ui/session.h"

int main(int argc, char** argv) {
    // The program reads no command line: Qt is handed the program's name alone, so that no
    // argument changes what the calculator does.
    char fallbackName[] = "decybel";
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    // Without a display Qt's start-up fails fatally: a message and code 1, not an abort.
    std::optional<decybel::FatalStartGuard> startGuard(std::in_place);
    QApplication application(qtArgc, qtArgv);
    startGuard.reset();
    decybel::QuitOnSessionSignals(application);
    decybel::LoadQtTranslations(application);
    // The icon is compiled in as an XPM, which Qt reads without an image plugin or the PNG
    // decoder.
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(QImage(decybel_xpm))));
    // Lets a Wayland desktop match the running window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.decybel.decybel"));

    decybel::TForm1 Form1;
    Form1.show();
    // Shown, the window is the active one, as a desktop makes a newly started program's window;
    // where nothing does that (a bare X server), it asks for it itself.
    Form1.activateWindow();
    return QApplication::exec();
}
