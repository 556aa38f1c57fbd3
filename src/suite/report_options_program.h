#pragma once

#include <memory>

#include "base/program.h"

namespace mo {

/// Asks for the options of the report named in `CommonProgramName`, and chains to that report.
/// Options that the report has handed back are shown again; Esc goes to the menu.
std::unique_ptr<Program> MakeReportOptions(Context& context);

}  // namespace mo
