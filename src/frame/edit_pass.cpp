#include "frame/edit_pass.h"

#include <map>
#include <utility>

#include "runtime/field_checks.h"
#include "runtime/field_order.h"

namespace mo {
namespace {

constexpr std::string_view EditLineText =
    "<F9>=Completed   <F10>=Duplicate   <Esc>=Exit   <?>=Help   <PgUp>/<PgDn>";
constexpr std::string_view SearchPrompt = "Enter search info & press <F9>.";

class EditPass {
 public:
  EditPass(Context& context, ProgramHooks& hooks, FieldInput& input)
      : display_(context.display),
        hooks_(hooks),
        form_(hooks.form),
        input_(input),
        dayFirst_(context.parameters.FormsDayFirst()),
        criteria_(form_.Mode == FrameMode::Searching) {}

  bool Run() {
    ShowEditPrompt();
    const int start = std::exchange(form_.StartField, 0);
    form_.CurrentField = start > 0 ? start : FirstField(form_.FieldsInUse(), dayFirst_);
    while (form_.CurrentField <= form_.FieldCount && !(criteria_ && complete_)) {
      if (!Visit(form_.CurrentField)) return false;
    }
    for (int number = 1; number <= form_.FieldCount; ++number) {
      form_.PreviousValue(number) = form_.Value(number);
    }
    // The last field's hint goes, as it does when the pass turns the page: what the save shows
    // stands beside the same status lines on whichever page the pass ends.
    ShowEditPrompt();
    return true;
  }

 private:
  void ShowEditPrompt() {
    display_.ClearStatusLines();
    display_.ShowMessageOnRow(24, criteria_ ? SearchPrompt : EditLineText, Ink::Message);
  }

  bool Visit(int number) {
    const FieldDescriptor& field = form_.Field(number);
    TurnToPageOf(field);
    std::string text(field.Value());
    const std::string before = valueBefore_.try_emplace(number, text).first->second;
    const EditorResult result = GetText(number, text);
    if (result.status == EditorStatus::Escape) return false;

    Verdict verdict = ValidateField(number, text);
    form_.SetValue(number, text);
    if (verdict == Verdict::Accept) valueBefore_.erase(number);
    if (verdict == Verdict::Accept && !criteria_) {
      const FieldEdit edit{number, text != before, field.Locked,
                           result.status == EditorStatus::Done && !LeadsBackward(result.key)};
      verdict =
          form_.Mode == FrameMode::Adding ? hooks_.OnFieldAdd(edit) : hooks_.OnFieldChange(edit);
    }
    form_.ShowFieldValue(number);
    if (verdict == Verdict::Accept) {
      Move(result.key);
    } else {
      Refuse(verdict, result.key);
    }
    return true;
  }

  void TurnToPageOf(const FieldDescriptor& field) {
    if (field.Page != form_.FormPage) {
      form_.FormPage = field.Page;
      form_.ShowFormPage();
      hooks_.ShowValues();
      ShowEditPrompt();
      StopSkipping();
    }
    if (skipRow_ < field.Place.row) skipRow_ = 0;
  }

  /// Lets the user edit the field, unless it is locked or is being passed over.
  EditorResult GetText(int number, std::string& text) {
    const bool skipping = (pageDown_ || skipRow_ > 0) && number != form_.FieldCount;
    if (form_.Field(number).Locked || complete_ || skipping) return {};
    StopSkipping();
    const EditorResult result = input_.InputField(number, text);
    if (result.status == EditorStatus::Duplicate) {
      text = LeftAligned(form_.PreviousValue(number), text.size());
    }
    complete_ = result.key == EditorKey::Complete;
    pageDown_ = result.key == EditorKey::PageDown;
    if (result.key == EditorKey::RestOfRow) skipRow_ = form_.Field(number).Place.row;
    return result;
  }

  /// Gives an accepted text the form in which it is stored.
  Verdict ValidateField(int number, std::string& text) const {
    const FieldDescriptor& field = form_.Field(number);
    if (field.Locked) return Verdict::Accept;
    if (field.Required && !criteria_ && IsBlank(text)) {
      const bool silent = field.Type == FieldType::Day || field.Type == FieldType::Year;
      return silent ? Verdict::RefuseSilently : Verdict::Refuse;
    }
    // A criterion may be any part of a date, so there each is checked as a number.
    const auto checked = field.IsDatePart() && !criteria_
                             ? CheckDatePart(form_.FieldsInUse(), number, text)
                             : CheckTextOrNumber(field, text);
    if (!checked) return Verdict::Refuse;
    text = *checked;
    return AcceptIf(IsBlank(text) || (IsAllowedValue(field, text) && IsInRange(field, text)));
  }

  void Refuse(Verdict verdict, EditorKey key) {
    if (verdict == Verdict::Refuse) display_.Beep();
    complete_ = false;
    StopSkipping();
    if (LeadsBackward(key)) {
      Move(key);
    } else if (form_.Field(form_.CurrentField).Locked) {
      // Nobody could mend a locked field, and it would be refused for ever.
      Move(EditorKey::PreviousField);
    }
  }

  void Move(EditorKey key) {
    form_.CurrentField = NextField(form_.FieldsInUse(), dayFirst_, form_.CurrentField, key);
  }

  void StopSkipping() {
    pageDown_ = false;
    skipRow_ = 0;
  }

  Display& display_;
  ProgramHooks& hooks_;
  Form& form_;
  FieldInput& input_;
  const bool dayFirst_;
  const bool criteria_;
  // Kept while a field holds a text that failed the form's checks, which no hook has seen: typing
  // the old value again is then no change.
  std::map<int, std::string> valueBefore_;
  // While one of these is set, fields are checked without being edited.
  bool complete_ = false;
  bool pageDown_ = false;
  int skipRow_ = 0;
};

}  // namespace

bool EditFields(Context& context, ProgramHooks& hooks, FieldInput& input) {
  return EditPass(context, hooks, input).Run();
}

}  // namespace mo
