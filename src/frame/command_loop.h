#pragma once

#include "frame/record_steps.h"

namespace mo {

/// Runs the top command bar, and the record bar of each record found, until Esc at the top.
void CommandLoop(Context& context, ProgramHooks& hooks, FieldInput& input, RecordSteps& steps);

}  // namespace mo
