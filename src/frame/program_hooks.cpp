/*
 * Supplies the default hook behaviour: file operations go to the main file, if there is one, and
 * shown values are followed by `OnShown`.
 */
#include "frame/program_hooks.h"

namespace mo {

FileStatus ProgramHooks::OnFileOp(FileOp op, std::string& currentKey) {
  DataFile* file = MainFile();
  if (file == nullptr) {
    if (op == FileOp::OpFirst) form.SetInitialValues();
    return FileStatus::Done;
  }
  file->CurrentKey = currentKey;
  const FileStatus status = file->FileCall(op);
  // The key is copied back even when the call failed.
  currentKey = file->CurrentKey;
  return status;
}

void ProgramHooks::ShowValues() {
  const int current = form.CurrentField;
  // Counts with the shared member itself, so that `OnShown` can skip fields by raising it.
  for (form.CurrentField = 1; form.CurrentField <= form.FieldCount; ++form.CurrentField) {
    if (!form.IsOnScreen(form.CurrentField)) continue;
    form.ShowFieldValue(form.CurrentField);
    OnShown(form.CurrentField);
  }
  form.CurrentField = current;
}

void ProgramHooks::SetProgramName(std::string_view name) {
  context.common.CommonProgramName = name;
  context.common.CommonNextProgram = context.common.CommonReturnProgram;
}

}  // namespace mo
