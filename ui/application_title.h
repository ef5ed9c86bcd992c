// The application title: the caption of every error box, derived from the program file's name.
#pragma once

#include <QString>
#include <QStringView>

namespace decybel {

// The name after the last path separator ("\" and, with `windowsPaths`, also "/"; else "/"
// only), cut at its first ".", every character after the first put in lower case:
// "C:\\BIN\\CALC.EXE" gives "Calc", "my.calc.exe" gives "my".
QString ApplicationTitleFor(QStringView programFile, bool windowsPaths);

// The title of this run, fixed the first time it is asked for (the window asks when it is
// created) from QCoreApplication::applicationFilePath().
const QString& ApplicationTitle();

}  // namespace decybel
