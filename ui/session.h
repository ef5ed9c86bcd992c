// What the program sets up around its window: Qt's own translations, the quiet end of a session,
// and a clear message where no display can be opened.
#pragma once

class QCoreApplication;

namespace decybel {

// Loads Qt's own translations (the fields' context menu, the standard buttons) for the system
// locale, from Qt's translations folder (Debian: qt6-translations-l10n). True when loaded. The
// layouts stay left to right, whatever the translation's language.
bool LoadQtTranslations(QCoreApplication& application);

// SIGTERM, SIGINT and SIGHUP (a desktop session's end, Ctrl+C, a closed terminal) quit the event
// loop, so that the program ends with code 0 as when closed. A signal that was ignored when the
// program started (nohup) stays ignored. Does nothing outside Unix.
void QuitOnSessionSignals(QCoreApplication& application);

// While one lives, a fatal failure of Qt's start-up (no display to open, no platform plugin)
// ends the program with a one-line message on stderr and code 1, instead of an abort.
class FatalStartGuard {
public:
    FatalStartGuard();
    ~FatalStartGuard();
    FatalStartGuard(const FatalStartGuard&) = delete;
    FatalStartGuard& operator=(const FatalStartGuard&) = delete;
};

}  // namespace decybel
