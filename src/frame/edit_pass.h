#pragma once

#include "frame/field_input.h"

namespace mo {

/// One pass over the fields of the form, in the form's mode. False when the user left with Esc.
///
/// F9 is no short cut past the checks: every remaining field is still validated and handed to its
/// hook, and the first that is refused is edited. A refused field can only be left backward, so a
/// completed pass has accepted every value.
bool EditFields(Context& context, ProgramHooks& hooks, FieldInput& input);

}  // namespace mo
