#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frame/program_hooks.h"
#include "runtime/field_editor.h"
#include "runtime/help.h"

namespace mo {

/// The field editor with its hint and its help and look-up windows.
class FieldInput {
 public:
  FieldInput(Context& context, ProgramHooks& hooks) : context_(context), hooks_(hooks) {}

  /// Edits `text` in the place of a field. A code picked from a list ends the edit as if typed.
  EditorResult InputField(int number, std::string& text);

  /// Asks on row 25 until the answer is Y, N or Esc. No key touches a field of the form.
  bool Confirm(std::string_view question);

  void ShowProgramHelp();

 private:
  /// The help file is tried once, when it is first needed.
  const HelpFile& Help();
  void ShowFieldHint(int number);
  std::optional<std::string> SpecialKey(Key key, int number);
  EditorSetup SetupAt(Position place) const;

  Context& context_;
  ProgramHooks& hooks_;
  std::optional<HelpFile> help_;
};

}  // namespace mo
