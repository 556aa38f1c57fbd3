#pragma once

#include <memory>

#include "base/program.h"

namespace mo {

/// VRXDISPL: shows the station's report file, then chains to `CommonNextProgram`.
std::unique_ptr<Program> MakeReportViewer(Context& context);

/// PLOVINAR: shows the copy of the station's last posting report, then returns to the menu.
std::unique_ptr<Program> MakePostingViewer(Context& context);

}  // namespace mo
