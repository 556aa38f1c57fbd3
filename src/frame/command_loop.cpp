/*
 * Reads commands at the foot of the screen and passes the work to the record steps: adding and
 * searching from the top bar, changing, deleting and browsing from the record bar, which opens
 * when `SearchRecords` gives true. Both bars share one key reader, one highlight number and one
 * handler for help, hot keys and paging. The form's `FormPage` and `Mode` are shared state: the
 * first picks the page to draw, and the record bar closes once the second is no longer
 * `Searching`.
 */
#include "frame/command_loop.h"

#include <algorithm>
#include <array>

#include "runtime/command_bar.h"

namespace mo {
namespace {

struct Command {
  char letter;
  Key key;
  std::string_view description;
};

// `commands` must keep the order of the braced words in `text`, since the highlight number,
// counted from 1, is applied to both.
struct CommandBar {
  std::string_view text;
  std::span<const Command> commands;
};

constexpr auto TopCommands = std::to_array<Command>({
    {'A', Key::F1, "ADD a new record to this file"},
    {'S', Key::F4, "SEARCH for an existing record, to then be changed or deleted"},
    {'E', Key::Esc, "return to the previous operation"},
    {'H', HelpKey, "get information about this program"},
    {'N', Key::PgDn, "view the next page of this data record, if another exists"},
    {'P', Key::PgUp, "view the previous page of this data record, if another exists"},
});
constexpr CommandBar TopCommandBar{
    "<F1>={Add}   <F4>={Search}   <Esc>={Exit}   <?>={Help}   <PgDn>={Nxt pg}   <PgUp>={Prv pg}",
    TopCommands};

constexpr auto RecordCommands = std::to_array<Command>({
    {'C', Key::F2, "change this record"},
    {'D', Key::F3, "delete this record, after confirmation"},
    {'S', Key::F5, "search for and display the next matching record"},
    {'P', Key::F6, "search for and display a previous matching record"},
    {'N', Key::F7, "display the next record in the file"},
    {'P', Key::F8, "display the previous record in the file"},
    {'E', Key::Esc, "return to the previous screen"},
    {'H', HelpKey, "get information about this program"},
});
constexpr CommandBar RecordCommandBar{
    "<F2>={Chg} <F3>={Del} <F5>/<F6>={Srch nxt}/{prv} <F7>/<F8>={nxt}/{prv} <Esc>={Exit}  <?>={Help}",
    RecordCommands};

constexpr std::string_view HintArrow = "\xC4\xC4\xC4\xC4\x10";
constexpr Colors HintArrowColors{30, 0};
constexpr std::string_view HintText =
    " Use <Tab>, <Space>, <Backspace>, <\x1B> or <\x1A> to change to another command.";
constexpr std::chrono::seconds HintInterval{7};
// Both texts of row 25 are padded to this width, so each wipes out the other without a clear. The
// hint fills it exactly with 5 + 74 characters, and so does the PgUp description with 17 + 61 + 1.
constexpr size_t DescriptionWidth = 79;

/// The key that a typed letter stands for. Where two commands have the letter, only the
/// highlighted one answers to it.
Key KeyOfLetter(const CommandBar& bar, int selected, Key typed) {
  const auto hasLetter = [&](const Command& c) { return CharacterKey(c.letter) == Capital(typed); };
  const Command& highlighted = bar.commands[selected - 1];
  if (typed == Key::Enter || hasLetter(highlighted)) return highlighted.key;
  // At the record bar P belongs to F6 and F8. With neither highlighted the count is 2, and P comes
  // back as typed, to end in a beep unless it is a hot key.
  if (std::ranges::count_if(bar.commands, hasLetter) != 1) return typed;
  return std::ranges::find_if(bar.commands, hasLetter)->key;
}

class Commands {
 public:
  Commands(Context& context, ProgramHooks& hooks, FieldInput& input, RecordSteps& steps)
      : parameters_(context.parameters),
        display_(context.display),
        hooks_(hooks),
        form_(hooks.form),
        input_(input),
        steps_(steps),
        hintPending_(!context.parameters.IsExpert()) {}

  void RunTopBar() {
    for (;;) {
      form_.ShowFormPage();
      Key key = ReadCommandKey(TopCommandBar);
      if (key == CharacterKey('0') || key == Key::Ins) key = Key::F1;
      if (key == Key::Esc) return;
      if (key == Key::F1) {
        ClearCommandRows();
        steps_.AddRecords();
      } else if (key == Key::F4 || key == Key::F8) {
        // The record bar moves the same highlight, so F4 puts it back afterwards. F8, which the
        // bar does not list, searches too but leaves the highlight where the record bar had it.
        const int selected = selected_;
        ClearCommandRows();
        if (steps_.SearchRecords()) RunRecordBar();
        if (key == Key::F4) selected_ = selected;
      } else {
        RunCommonCommand(key);
        // Paging must keep the page it has just chosen; help, adding and searching go back to page
        // 0.
        if (key != HelpKey && key != Key::End) continue;
      }
      form_.FormPage = 0;
    }
  }

 private:
  void RunRecordBar() {
    TurnToFirstPage();
    selected_ = 1;
    while (form_.Mode == FrameMode::Searching) {
      // Needed in every round, because `ShowFormPage` draws a page without its values.
      hooks_.ShowValues();
      Key key = ReadCommandKey(RecordCommandBar);
      if (key == CharacterKey('.') || key == Key::Del) key = Key::F3;
      if (key == Key::Esc) return;
      if (key == Key::F2) {
        steps_.ChangeRecord();
        TurnToFirstPage();
      } else if (key == Key::F3) {
        steps_.DeleteRecord();
      } else if (key >= Key::F5 && key <= Key::F8) {
        // F5 and F6 keep to the search criteria, F7 and F8 do not. The range tests rely on F5 to
        // F8 having adjacent, rising codes.
        const bool forward = key == Key::F5 || key == Key::F7;
        steps_.BrowseRecords(forward ? SearchDir::Forward : SearchDir::Backward, key >= Key::F7);
      } else {
        RunCommonCommand(key);
        form_.ShowFormPage();
      }
    }
  }

  /// Help, the hot keys and paging are the same at both bars.
  void RunCommonCommand(Key key) {
    const int pages = form_.LastFormPage() + 1;
    if (key == HelpKey || key == Key::End) {
      ClearCommandRows();
      input_.ShowProgramHelp();
    } else if (parameters_.IsHotKey(key)) {
      ClearCommandRows();
      HotKeyPopup(key);
    } else if (key == Key::PgDn || key == Key::PgUp) {
      ClearCommandRows();
      // Adding `pages - 1` steps back without going below zero: with 3 pages, PgUp on page 0 gives
      // (0 + 2) % 3 = 2, and PgDn on page 2 gives 0.
      form_.FormPage = (form_.FormPage + (key == Key::PgDn ? 1 : pages - 1)) % pages;
    } else {
      display_.Beep();
      display_.FlushKeyboard();
    }
  }

  /// Shows the bar until a key does more than move the highlight. Enter and the commands' letters
  /// come back as their commands' keys.
  Key ReadCommandKey(const CommandBar& bar) {
    const int count = static_cast<int>(bar.commands.size());
    // The record bar has 8 commands and the top bar 6, so a highlight left on 7 or 8 would index
    // past the end.
    if (selected_ > count) selected_ = 1;
    display_.ClearStatusLines();
    for (bool hintShown = false;;) {
      ShowCommandBar(display_.screen, bar.text, selected_, display_.ColorsOf(Ink::Message),
                     display_.ColorsOf(Ink::Editor));
      if (hintShown) {
        ShowHint();
      } else {
        ShowCommandDescription(bar);
      }
      const auto key = hintPending_ ? display_.WaitForKey(HintInterval) : display_.WaitForKey();
      if (key && !CommandBarKey(*key, selected_, count)) return KeyOfLetter(bar, selected_, *key);
      // A timeout gives no key and swaps hint and description; a key that only moved the highlight
      // brings the description back.
      hintShown = !key && !hintShown;
    }
  }

  void ShowCommandDescription(const CommandBar& bar) {
    const std::string line =
        Concat("Press <Enter> to ", bar.commands[selected_ - 1].description, ".");
    display_.Write({25, 1}, LeftAligned(line, DescriptionWidth), Ink::Field);
  }

  void ShowHint() {
    display_.Write({25, 1}, LeftAligned(Concat(HintArrow, HintText), DescriptionWidth), Ink::Field);
    display_.screen.Write({25, 1}, HintArrow, HintArrowColors);
  }

  void ClearCommandRows() {
    display_.ClearStatusLines();
    // Moving the highlight or pressing a refused key does not come here, so the timed hint goes on
    // until a command is carried out.
    hintPending_ = false;
  }

  void TurnToFirstPage() {
    if (form_.FormPage == 0) return;
    form_.FormPage = 0;
    form_.ShowFormPage();
  }

  const ParameterRecord& parameters_;
  Display& display_;
  ProgramHooks& hooks_;
  Form& form_;
  FieldInput& input_;
  RecordSteps& steps_;
  int selected_ = 1;
  bool hintPending_;  // until the first command, the hint alternates with the description
};

}  // namespace

void CommandLoop(Context& context, ProgramHooks& hooks, FieldInput& input, RecordSteps& steps) {
  Commands(context, hooks, input, steps).RunTopBar();
}

}  // namespace mo
