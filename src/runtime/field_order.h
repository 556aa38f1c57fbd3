#pragma once

#include "runtime/field.h"
#include "runtime/field_editor.h"

namespace mo {

/// Puts the day of every date where its month stood, and the month where its day stood.
void ArrangeDateFields(std::span<FieldDescriptor> fields);

/// The field that an edit pass begins with. Day-first dates are edited day, month, year.
int FirstField(Fields fields, bool dayFirst);

/// The field that the key leads to from `current`; behind the last field it is the count plus 1.
/// Going forward visits locked fields, because their hooks must run. Going backward passes over
/// them, and stays at `current` when there is nowhere to go.
int NextField(Fields fields, bool dayFirst, int current, EditorKey key);

}  // namespace mo
