// The application title of this run of the Qt window: the caption of every error box.
#pragma once

#include <QString>

namespace decybel {

// The title of this run, fixed the first time it is asked for (the window asks when it is
// created) from QCoreApplication::applicationFilePath() by the title rule
// (form/application_title.h).
const QString& ApplicationTitle();

}  // namespace decybel
