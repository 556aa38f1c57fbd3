/*
 * Shows a report file on the screen and scrolls through it until Esc. Both factories build the
 * same program with a different subject: a title, a function that gives the file's path, and the
 * field that names the program to run next. The program reads the text, then takes turns between
 * drawing a window of it and handing that window one key, which moves a scroll position.
 */
#include "suite/report_viewer.h"

#include <algorithm>

#include "base/print_pattern.h"
#include "orderprint/print_control.h"
#include "posting/report_output.h"
#include "suite/report_text.h"

namespace mo {
namespace {

constexpr int FirstRow = 3;
constexpr size_t Height = 21;
constexpr size_t Width = ScreenColumns;
constexpr size_t ReportWidth = 132;
// Two steps cross a report of 132 columns on a screen of 80: columns 1-80, 27-106, then 53-132.
constexpr size_t SidewaysStep = 26;

constexpr std::string_view KeyLine =
    "<\x18><\x19><\x1B><\x1A>=Scroll   <PgUp>/<PgDn>=Page   <Home>/<End>=Top/Bottom   <Esc>=Exit";

/// A position between 0 and a limit, which no move can leave.
struct Scroll {
  size_t at = 0;
  size_t limit = 0;

  // The position is unsigned, so a step larger than `at` is cut down to it instead of wrapping
  // round.
  void Back(size_t step) { at -= std::min(at, step); }
  void Forward(size_t step) { at = std::min(at + step, limit); }
};

/// The part of a report that is on the screen.
class ReportWindow {
 public:
  // The limit is the first line of the last full screen: 100 lines give 79, while 21 lines or
  // fewer give 0, so that nothing scrolls.
  ReportWindow(Display& display, ReportText& text)
      : display_(display),
        text_(text),
        top_{.limit = std::max(text.LineCount(), Height) - Height} {}

  void Draw() {
    display_.ShowScreenHeader();
    const std::vector<std::string> lines = text_.Lines(top_.at, Height);
    int row = FirstRow;
    for (const std::string_view line : lines) {
      // `substr` throws when it starts beyond the end, so a line shorter than the sideways
      // position must start at its own end.
      display_.Write({row++, 1}, line.substr(std::min(left_.at, line.size())));
      // An amount that is too wide for its column makes its line longer.
      left_.limit = std::max(left_.limit + Width, line.size()) - Width;
    }
    display_.ShowStatusMessage(KeyLine);
    display_.ShowMessageOnRow(
        24,
        FormatPattern("Lines &-& of &   Columns &-&", std::min(top_.at + 1, text_.LineCount()),
                      top_.at + lines.size(), text_.LineCount(), left_.at + 1, left_.at + Width),
        Ink::Message);
  }

  void Move(Key key) {
    switch (key) {
      case Key::Up:
        return top_.Back(1);
      case Key::Down:
        return top_.Forward(1);
      case Key::PgUp:
        return top_.Back(Height);
      case Key::PgDn:
        return top_.Forward(Height);
      case Key::Home:
        return top_.Back(top_.limit);
      case Key::End:
        return top_.Forward(top_.limit);
      case Key::Left:
        return left_.Back(SidewaysStep);
      case Key::Right:
        return left_.Forward(SidewaysStep);
      default:
        return display_.Beep();
    }
  }

 private:
  Display& display_;
  ReportText& text_;
  Scroll top_;
  Scroll left_{.limit = ReportWidth - Width};
};

/// Leaves `CommonProgramName` and the options alone: they are meant for the program after it.
class Viewer final : public Program {
 public:
  struct Subject {
    std::string_view title;
    std::string (*path)(const Context&);
    // A pointer to a field, so the name is read from the block only when Esc is pressed.
    std::string CommonBlock::*nextProgram;
  };

  Viewer(Context& context, const Subject& subject) : context_(context), subject_(subject) {}

  std::string Run() override {
    Display& display = context_.display;
    context_.common.CommonReportTitle = subject_.title;
    display.ShowScreenHeader();
    ReportText text(subject_.path(context_), context_.common.CommonPrinterCodes);
    // The window is made once for the whole loop, so its scroll positions last from key to key. It
    // refers to `text`, which must outlive it.
    for (ReportWindow window(display, text);;) {
      window.Draw();
      const Key key = display.WaitAnyKey();
      if (key == Key::Esc) return context_.common.*subject_.nextProgram;
      window.Move(key);
    }
  }

  std::string Exit() override { return context_.common.CommonReturnProgram; }

 private:
  Context& context_;
  Subject subject_;
};

}  // namespace

std::unique_ptr<Program> MakeReportViewer(Context& context) {
  return std::make_unique<Viewer>(context, Viewer::Subject{"Display a Report", ReportFilePath,
                                                           &CommonBlock::CommonNextProgram});
}

std::unique_ptr<Program> MakePostingViewer(Context& context) {
  return std::make_unique<Viewer>(context, Viewer::Subject{"Posting Report", PostingCopyFilePath,
                                                           &CommonBlock::CommonReturnProgram});
}

}  // namespace mo
