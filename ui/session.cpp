#include "ui/session.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSocketNotifier>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#endif

namespace decybel {

bool LoadQtTranslations(QCoreApplication& application) {
    // A translation for a language written right to left would turn Qt's layouts round, the
    // menu bar's "Funkcja" to its right end and the error box's icon to the right. The Polish
    // window reads left to right whatever the locale; set, the direction is no longer taken from
    // the translations.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    auto* translator = new QTranslator(&application);
    if (!translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

#ifdef Q_OS_UNIX
namespace {
int signalPipe[2] = {-1, -1};

extern "C" void OnSessionSignal(int) {
    const char byte = 1;
    const int saved = errno;
    (void)!write(signalPipe[1], &byte, 1);
    errno = saved;
}
}  // namespace

void QuitOnSessionSignals(QCoreApplication& application) {
    if (signalPipe[0] >= 0) return;
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0) {
        return;
    }
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, &application, [] {
        char bytes[16];
        while (read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        QCoreApplication::exit(0);
    });
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction previous {};
        if (sigaction(number, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = OnSessionSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(number, &action, nullptr);
    }
}
#else
void QuitOnSessionSignals(QCoreApplication&) {}
#endif

namespace {
QtMessageHandler previousHandler = nullptr;
// The platform plugin that Qt was asked for (QT_QPA_PLATFORM) and could not find, if it said so.
QString missingPlugin;

void FatalStartHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        static const QString notFound = QStringLiteral("Could not find the Qt platform plugin \"");
        if (message.startsWith(notFound)) {
            missingPlugin = message.mid(notFound.size()).section(u'"', 0, 0);
        }
        if (previousHandler) previousHandler(type, context, message);
        return;
    }
    if (!missingPlugin.isEmpty()) {
        // Not a missing display: a platform that this Qt does not have. Qt's own list of the
        // ones it has follows its message.
        const QString installed =
            message.section(QStringLiteral("Available platform plugins are:"), 1).trimmed();
        std::fprintf(stderr,
                     "decybel: cannot start: Qt has no platform plugin \"%s\" (named by "
                     "QT_QPA_PLATFORM); it has: %s\n",
                     qPrintable(missingPlugin),
                     installed.isEmpty() ? "none" : qPrintable(installed));
    } else {
        std::fprintf(stderr,
                     "decybel: cannot start: no display could be opened (is DISPLAY or "
                     "WAYLAND_DISPLAY set to a running desktop?)\n");
    }
    std::fflush(stderr);
    std::_Exit(1);
}
}  // namespace

FatalStartGuard::FatalStartGuard() { previousHandler = qInstallMessageHandler(FatalStartHandler); }
FatalStartGuard::~FatalStartGuard() { qInstallMessageHandler(previousHandler); }

}  // namespace decybel
