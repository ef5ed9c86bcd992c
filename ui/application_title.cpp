/*
 * Passes the executable's path and a compile-time platform flag to the title rule.
 */
#include "ui/application_title.h"

#include <QCoreApplication>

#include "form/application_title.h"

namespace decybel {

const QString& ApplicationTitle() {
#ifdef Q_OS_WIN
    constexpr bool windowsPaths = true;
#else
    constexpr bool windowsPaths = false;
#endif
    // The first call needs a QCoreApplication already constructed.
    static const QString title = QString::fromStdU16String(ApplicationTitleFor(
        QCoreApplication::applicationFilePath().toStdU16String(), windowsPaths));
    return title;
}

}  // namespace decybel
