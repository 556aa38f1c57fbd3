/*
 * Keeps the page layout of one kind of printed order, with one program for each of three kinds. A
 * LayoutProgram holds the key and captions that set the programs apart, while LayoutHooks, the
 * form and the checks are common to them. All three records lie in the same file, so LayoutHooks
 * finds its own by key and adds it when it is missing. PageText draws the blanks that LayoutForm
 * lays fields over, and ValidateLayoutField keeps the line numbers in order down the page.
 */
#include "codefiles/layout_programs.h"

#include "base/number_text.h"
#include "codefiles/records.h"
#include "frame/record_frame.h"

namespace mo {
namespace {

/// What differs among the three programs.
struct LayoutProgram {
  std::string_view name;
  std::string_view key;
  std::string_view title;
  std::string_view titleLineCaption;
  std::string_view nameLineCaption;
  std::string_view lastLineCaption;
  std::string_view titleTextCaption;
  std::string_view nextNumberCaption;
};

// The numbers follow the order in which LayoutForm adds the fields, starting at 1, and are
// compared with the field number of an edit. A field added or moved there must be added or moved
// here too.
enum LineField {
  LinesPerPage = 1,
  FirstLine,
  LastLine,
  CompanyLine,
  TitleLine,
  NameLine,
  HeadingLine,
  FooterLine
};

// The least distance between the first and last line of an order.
constexpr int ShortestOrderBody = 30;

std::string PageText(const LayoutProgram& program) {
  const auto blanks = [](size_t indent, size_t width, int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) text.append(indent, ' ').append(width, '_').append("\n");
    return text;
  };
  // The left number falls in column 27, after a caption of 26. The right one falls in column 71,
  // after 2 blanks for the number, 11 spaces and a caption of 31.
  const auto twoNumbers = [](std::string_view left, std::string_view right) {
    return Concat(LeftAligned(left, 26), "__           ", LeftAligned(right, 31), "__\n");
  };
  return Concat(
      twoNumbers("Number of lines per page", program.titleLineCaption),
      twoNumbers("First line to use", program.nameLineCaption),
      twoNumbers(program.lastLineCaption, "First column heading prints on"),
      twoNumbers("Company name prints on", "First footer line prints on"), "Company name/addr  ",
      blanks(0, 50, 1), blanks(19, 50, 4), "\n", program.titleTextCaption, blanks(0, 30, 1),
      blanks(program.titleTextCaption.size(), 30, 2), "Column headings:\n", blanks(0, 79, 3),
      "Footer lines:\n", blanks(0, 79, 2), program.nextNumberCaption, "_____");
}

FormDefinition LayoutForm(const LayoutProgram& program, OrderLayoutRecord& layout) {
  FormDefinition form(program.title);
  form.AddPage(PageText(program));
  const auto line = [&](Text<2>& number, Position place) {
    return form.AddNumber(number, place).ZerosInFront().Required();
  };
  // The column just after a caption: "Order title lines: " has 19 characters, so its fields start
  // in column 20.
  const auto behind = [](std::string_view caption) { return static_cast<int>(caption.size()) + 1; };
  // The initial values satisfy ValidateLayoutField together: a body from 10 to 60 on a page of 66,
  // no company line, the title on 10, the name on 14 and the headings on 24. Changing one of them
  // means checking the others.
  line(layout.LinesPerPage, {3, 27}).Initially("66").Between("36", "99");
  line(layout.FirstLine, {4, 27}).Initially("10").Between("1", "99");
  line(layout.LastLine, {5, 27}).Initially("60").Between("36", "99");
  line(layout.CompanyLine, {6, 27}).Initially("0").Between("0", "36");
  line(layout.TitleLine, {3, 71}).Initially("10").Between("0", "36");
  line(layout.NameLine, {4, 71}).Initially("14").Between("1", "99");
  line(layout.HeadingLine, {5, 71}).Initially("24").Between("1", "50");
  // Takes back the requirement set by the helper, since a blank footer line means that no footer
  // is printed.
  line(layout.FooterLine, {6, 71}).Required(false).Between("40", "99");
  form.AddTextLines(layout.CompanyText, {7, 20});
  form.AddTextLines(layout.TitleText, {13, behind(program.titleTextCaption)});
  form.AddTextLines(layout.HeadingText, {17, 1});
  form.AddTextLines(layout.FooterText, {21, 1});
  form.AddNumber(layout.NextNumber, {23, behind(program.nextNumberCaption)})
      .ZerosInFront()
      .Required()
      .Between("1", "99999");
  return form;
}

/// Checks a line number against those that come before it on the form.
bool ValidateLayoutField(const OrderLayoutRecord& layout, int field) {
  const int64_t perPage = WholeNumber(layout.LinesPerPage);
  const int64_t first = WholeNumber(layout.FirstLine);
  const int64_t last = WholeNumber(layout.LastLine);
  const int64_t company = WholeNumber(layout.CompanyLine);
  const int64_t title = WholeNumber(layout.TitleLine);
  const int64_t name = WholeNumber(layout.NameLine);
  const int64_t heading = WholeNumber(layout.HeadingLine);
  const auto inBody = [&](int64_t line) { return line >= first && line < last; };
  switch (field) {
    case FirstLine:
      return first < perPage;
    case LastLine:
      // With a first line of 10 and 66 lines per page, the last line may be 40 to 65.
      return last < perPage && last - first >= ShortestOrderBody;
    case CompanyLine:
      return company == 0 || inBody(company);
    case TitleLine:
      // Zero switches the title off and is accepted before any comparison.
      return title == 0 || (inBody(title) && title > company);
    case NameLine:
      // Both comparisons are needed because the title may be 0. With the company on 12 and no
      // title, a name on 11 passes the title test and is refused by the company test.
      return inBody(name) && name > title && name > company;
    case HeadingLine:
      // The name already lies in the body, so being below it keeps the headings under the first
      // line too.
      return heading > name && heading < last;
    case FooterLine:
      return IsBlank(layout.FooterLine) || WholeNumber(layout.FooterLine) > last;
    default:
      return true;
  }
}

class LayoutHooks final : public ProgramHooks {
 public:
  LayoutHooks(Context& programContext, const LayoutProgram& program)
      : ProgramHooks(programContext), program_(program) {}

  FormDefinition Definition() override { return LayoutForm(program_, *layouts_); }
  DataFile* MainFile() override { return &layouts_; }

  bool OnInit() override {
    SetProgramName(program_.name);
    options.SingleRecordFlag = true;
    return true;
  }

  bool OnOpenFiles() override {
    layouts_.Open();
    return true;
  }

  void OnCloseFiles() override { layouts_.Close(); }

  /// The first record is always the program's own, whatever else the file holds.
  FileStatus OnFileOp(FileOp op, std::string& currentKey) override {
    // Only the request for the first record is replaced, by a read with the program's own key.
    // Other operations go to the frame's usual handling.
    if (op != FileOp::OpFirst) return ProgramHooks::OnFileOp(op, currentKey);
    layouts_->LayoutKey = program_.key;
    return layouts_.ReadKey() ? FileStatus::Done : CreateDefaultLayout();
  }

  Verdict OnFieldChange(const FieldEdit& edit) override {
    return AcceptIf(ValidateLayoutField(*layouts_, edit.field));
  }

 private:
  FileStatus CreateDefaultLayout() {
    display.Beep();
    layouts_.Clear();
    // Clearing the buffer wipes the key as well, so it is set again before the add.
    layouts_->LayoutKey = program_.key;
    layouts_.Add();
    // The status returned is that of reading the new record back by its key.
    return layouts_.FileCall(FileOp::OpReadKey);
  }

  LayoutProgram program_;
  File<OrderLayoutRecord> layouts_{context};
};

}  // namespace

// SchedulePrinting reads this same record when its options ask for a layout, so a change to the
// first, last or company line also changes the printed schedule.
std::unique_ptr<Program> MakeBroadcastOrderLayout(Context& context) {
  return MakeScreenProgram<LayoutHooks>(
      context,
      LayoutProgram{"NIBSOLEK", OrderLayoutRecord::BroadcastOrder, "Broadcast Order Format",
                    "Order title prints on", "Vendor name prints on", "Last line for order info",
                    "Order title lines: ", "Next Broadcast order number "});
}

std::unique_ptr<Program> MakeSpaceReservationLayout(Context& context) {
  return MakeScreenProgram<LayoutHooks>(
      context,
      LayoutProgram{"DRAVETTU", OrderLayoutRecord::SpaceReservation, "Space Reservation Format",
                    "Title line prints on", "Publication name prints on", "Last line for info",
                    "Space reservation title lines: ", "Next Space Reservation number "});
}

std::unique_ptr<Program> MakeInsertionOrderLayout(Context& context) {
  return MakeScreenProgram<LayoutHooks>(
      context, LayoutProgram{"LOMBIREX", OrderLayoutRecord::InsertionOrder,
                             "Insertion Order Format", "Order title prints on",
                             "Publication name prints on", "Last line for order info",
                             "Order title lines: ", "Next Insertion order number "});
}

}  // namespace mo
