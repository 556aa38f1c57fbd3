/*
 * Wraps the field editor for the form's fields and for yes-or-no questions. The editor stops at
 * the configured exit keys; `SpecialKey` then opens a window, and editing resumes unless that
 * window offered a new value. The help file and the hooks' look-up lists supply the hint on row
 * 25.
 */
#include "frame/field_input.h"

namespace mo {

EditorResult FieldInput::InputField(int number, std::string& text) {
  const FieldDescriptor& field = hooks_.form.Field(number);
  EditorSetup setup = SetupAt(field.Place);
  setup.capitals = field.EditorFlag;
  setup.number = field.Type != FieldType::Text;
  ShowFieldHint(number);
  for (;;) {
    const EditorResult result = FieldEditor(context_.display, setup, text);
    if (result.status != EditorStatus::ExitKey) return result;
    const auto offered = SpecialKey(result.exitKey, number);
    // The offer is compared at the field's full width, so picking the value already there just
    // resumes editing. A new one ends the edit with the default result, which the edit pass also
    // uses for fields it passes over.
    if (offered && LeftAligned(*offered, text.size()) != text) {
      text = LeftAligned(*offered, text.size());
      return {};
    }
  }
}

bool FieldInput::Confirm(std::string_view question) {
  Display& display = context_.display;
  display.ClearStatusLines();
  display.ShowMessageOnRow(25, question, Ink::Message);
  const int length = static_cast<int>(question.size());
  // Leaves one blank after a centred question: 20 characters on 80 columns give 30 + 20 + 2,
  // column 52.
  EditorSetup setup = SetupAt({25, (ScreenColumns - length) / 2 + length + 2});
  setup.capitals = true;
  setup.oneKey = true;
  for (;;) {
    // Starts blank in each round, so a wrong answer is dropped and asked for again.
    std::string answer = " ";
    const EditorResult result = FieldEditor(display, setup, answer);
    if (result.exitKey == HelpKey) {
      ShowProgramHelp();
    } else if (answer == "Y" || answer == "N" || result.status == EditorStatus::Escape ||
               result.status == EditorStatus::Duplicate) {
      display.ClearStatusLines();
      return answer == "Y";
    }
  }
}

void FieldInput::ShowProgramHelp() {
  HelpWindow(context_.display, Help(), context_.display.ColorsOf(Ink::Window));
}

const HelpFile& FieldInput::Help() {
  if (!help_) {
    const std::string& program = context_.common.CommonProgramName;
    // The name is read only at the first use, so the program must be named before that.
    help_.emplace(IsPlainName(program) ? program + ".HLP" : "");
  }
  return *help_;
}

void FieldInput::ShowFieldHint(int number) {
  std::string hint = Help().FieldHint(number);
  if (hooks_.OnHelp(number).file != nullptr) {
    // Function keys have consecutive codes: a code 2 above that of F1 gives 2 + 1, shown as <F3>.
    const int functionKey = context_.parameters.EditorKeys[0] - CodeOf(Key::F1) + 1;
    const std::string listKey = Concat("  <F", std::to_string(functionKey), ">=List");
    hint = hint.substr(0, ScreenColumns - listKey.size()) + listKey;
  }
  context_.display.ClearToEndOfRow({25, 1});
  context_.display.ShowMessageOnRow(25, hint, Ink::Normal);
}

std::optional<std::string> FieldInput::SpecialKey(Key key, int number) {
  Display& display = context_.display;
  const Colors colors = display.ColorsOf(Ink::Window);
  // Hot keys are tested first, then look-up keys; whatever other exit key remains opens the
  // field's help.
  if (context_.parameters.IsHotKey(key)) return HotKeyPopup(key);
  if (context_.parameters.IsLookupKey(key)) {
    return LookupWindow(display, hooks_.OnHelp(number), colors, display.ColorsOf(Ink::Message));
  }
  HelpWindow(display, Help(), number, hooks_.form.Field(number), colors);
  return std::nullopt;
}

EditorSetup FieldInput::SetupAt(Position place) const {
  EditorSetup setup{place, context_.display.ColorsOf(Ink::Editor)};
  for (const char code : context_.parameters.EditorKeys)
    setup.exitKeys.push_back(ExtendedKey(code));
  return setup;
}

}  // namespace mo
