/*
 * Builds three screen programs that maintain daypart, space and color codes. They share one set of
 * hooks, CodeFileHooks, which opens the file named in a CodeProgram and builds the form over that
 * file's record buffer. The space and color forms also share CodeForm and differ only in their
 * captions and place on the screen.
 */
#include "codefiles/code_programs.h"

#include "codefiles/records.h"
#include "frame/record_frame.h"

namespace mo {
namespace {

template <class Record>
struct CodeProgram {
  std::string_view name;
  // Given by the program rather than taken from the record type, because CodeRecord serves two
  // files and so has no FileName.
  std::string_view fileName;
  FormDefinition (*form)(Record&);
};

template <class Record>
class CodeFileHooks final : public ProgramHooks {
 public:
  CodeFileHooks(Context& programContext, const CodeProgram<Record>& program)
      : ProgramHooks(programContext), program_(program), file_(programContext, program.fileName) {}

  FormDefinition Definition() override { return program_.form(*file_); }
  DataFile* MainFile() override { return &file_; }

  bool OnInit() override {
    SetProgramName(program_.name);
    return true;
  }

  bool OnOpenFiles() override {
    file_.Open();
    return true;
  }

  void OnCloseFiles() override { file_.Close(); }

 private:
  CodeProgram<Record> program_;
  File<Record> file_;
};

FormDefinition DaypartForm(DaypartRecord& daypart) {
  FormDefinition form("Daypart Codes");
  form.AddPage(R"(




                  Daypart code  ____

                  Description   ______________________________

                  Time period   ____________________)");
  // The row and column must match the blanks drawn in the page text above, so the two are changed
  // together.
  form.AddText(daypart.DaypartCode, {7, 33}).Required().Capitals();
  form.AddText(daypart.DaypartDescription, {9, 33});
  form.AddText(daypart.TimePeriod, {11, 33});
  return form;
}

// Draws the captions to suit the place of the code field, with the description two rows below it
// in the same column.
FormDefinition CodeForm(CodeRecord& code, std::string_view title, std::string_view caption,
                        Position place) {
  constexpr size_t CaptionWidth = 13;
  const auto line = [&](std::string_view text, size_t width) {
    // The padded caption ends just before the field. For column 29, it is 13 wide behind 15
    // blanks, and the underscores start in column 29.
    return RightAligned(LeftAligned(text, CaptionWidth), place.column - 1).append(width, '_');
  };
  FormDefinition form(title);
  // For a code in row 9, seven line ends bring the caption to that row.
  form.AddPage(Concat(std::string(place.row - 2, '\n'), line(caption, code.Code.size()), "\n\n",
                      line("Description", code.CodeDescription.size())));
  form.AddText(code.Code, place).Required().Capitals();
  form.AddText(code.CodeDescription, {place.row + 2, place.column}).Required();
  return form;
}

FormDefinition SpaceForm(CodeRecord& code) {
  return CodeForm(code, "Space Codes", "Space code", {9, 29});
}

FormDefinition ColorForm(CodeRecord& code) {
  return CodeForm(code, "Color Codes", "Color code", {10, 31});
}

template <class Record>
std::unique_ptr<Program> MakeCodeProgram(Context& context, const CodeProgram<Record>& program) {
  return MakeScreenProgram<CodeFileHooks<Record>>(context, program);
}

}  // namespace

std::unique_ptr<Program> MakeDaypartCodes(Context& context) {
  return MakeCodeProgram<DaypartRecord>(context,
                                        {"VIRNATHO", DaypartRecord::FileName, DaypartForm});
}

std::unique_ptr<Program> MakeSpaceCodes(Context& context) {
  return MakeCodeProgram<CodeRecord>(context, {"QUELLIMB", SpaceCodeFileName, SpaceForm});
}

std::unique_ptr<Program> MakeColorCodes(Context& context) {
  return MakeCodeProgram<CodeRecord>(context, {"BRAXENTO", ColorCodeFileName, ColorForm});
}

}  // namespace mo
