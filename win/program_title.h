// The application title of this run of the Windows window: the caption of every error box.
#pragma once

#include <string>

namespace decybel {

// The title of this run, fixed the first time it is asked for (the window asks when it is
// created) from the full file name of the running .exe, by the title rule with Windows paths.
const std::wstring& ApplicationTitle();

}  // namespace decybel
