#include "ui/application_title.h"

#include <QCoreApplication>

#include <algorithm>

namespace decybel {

QString ApplicationTitleFor(QStringView programFile, bool windowsPaths) {
    qsizetype slash = programFile.lastIndexOf(u'/');
    if (windowsPaths) slash = std::max(slash, programFile.lastIndexOf(u'\\'));
    QStringView name = programFile.mid(slash + 1);
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0) name = name.left(dot);
    if (name.isEmpty()) return QString();
    return name.left(1).toString() + name.mid(1).toString().toLower();
}

const QString& ApplicationTitle() {
#ifdef Q_OS_WIN
    constexpr bool windowsPaths = true;
#else
    constexpr bool windowsPaths = false;
#endif
    static const QString title =
        ApplicationTitleFor(QCoreApplication::applicationFilePath(), windowsPaths);
    return title;
}

}  // namespace decybel
