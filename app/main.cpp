// The program entry: the application object, the window Form1, and the message loop.
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <optional>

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
    // Read as PNG, which Qt has built in: a QIcon made from the file name would load the image
    // plugins of other formats to find out what it is.
    QApplication::setWindowIcon(
        QIcon(QPixmap::fromImage(QImage(QStringLiteral(":/icons/decybel.png"), "PNG"))));
    // Lets a Wayland desktop match the running window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.decybel.decybel"));

    decybel::TForm1 Form1;
    Form1.show();
    // Shown, the window is the active one, as a desktop makes a newly started program's window;
    // where nothing does that (a bare X server), it asks for it itself.
    Form1.activateWindow();
    return QApplication::exec();
}
