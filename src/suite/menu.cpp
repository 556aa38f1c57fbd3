/*
 * Shows the program menu, or starts one program at once, and tells the caller by name what to run
 * next. Run takes the direct path when a start was given and otherwise loops in Choose until Enter
 * or Esc. Both paths go through Prepare, which records the program name and fills in the billing
 * options that some programs need. The common block carries the outcome: its MenuState holds the
 * chosen program, so that a later menu opens on the same line.
 */
#include "suite/menu.h"

#include <algorithm>
#include <array>

#include "runtime/code_page.h"

namespace mo {
namespace {

/// What a program is started with.
enum class Start { Plain, ThroughOptions, WithBillingCodes };

struct MenuEntry {
  std::string_view group;
  std::string_view title;
  std::string_view program;
  Start start = Start::Plain;
};

// Entries of one group must stand together, because Draw starts a heading wherever the group
// differs from the entry before. The screen is full: 17 entries and the 5 blank rows above the
// groups end on row 23, and rows 24 and 25 hold the key line and the printer.
constexpr auto Entries = std::to_array<MenuEntry>({
    {"Broadcast", "Broadcast Buy Record", "KELVARDA"},
    {"Broadcast", "Print Broadcast Orders", "FENTROLA", Start::ThroughOptions},
    {"Broadcast", "Post Broadcast Orders to A/P and Media Billing", "GANTRIVO",
     Start::WithBillingCodes},
    {"Print media", "Insertion Record", "PORSETHI"},
    {"Print media", "Release Insertion Orders", "VRXIORDR"},
    {"Print media", "Post Insertion Orders to A/P and Media Billing", "HULDEMAR",
     Start::WithBillingCodes},
    {"Reports", "Print a Broadcast Calendar", "TORMAVI1", Start::ThroughOptions},
    {"Reports", "Print a Broadcast Schedule", "WESQUIN1", Start::ThroughOptions},
    {"Reports", "Print an Insertion Calendar", "RUDOMEL1", Start::ThroughOptions},
    {"Codes", "Publication Record", "SKEPPOLA"},
    {"Codes", "Daypart Codes", "VIRNATHO"},
    {"Codes", "Space Codes", "QUELLIMB"},
    {"Codes", "Color Codes", "BRAXENTO"},
    {"Upkeep", "Broadcast Order Format", "NIBSOLEK"},
    {"Upkeep", "Space Reservation Format", "DRAVETTU"},
    {"Upkeep", "Insertion Order Format", "LOMBIREX"},
    {"Upkeep", "Remove Old Records", "ZEBRISKO"},
});

constexpr int GroupColumn = 5;
constexpr int TitleColumn = 18;
constexpr size_t TitleWidth = 48;
constexpr size_t PrinterPathWidth = 54;

/// The place of the program on the menu; the number of entries when it has none.
size_t IndexOf(std::string_view program) {
  return std::ranges::find(Entries, program, &MenuEntry::program) - Entries.begin();
}

class Menu final : public Program {
 public:
  Menu(Context& context, Settings settings, std::optional<DirectStart> start)
      : common_(context.common),
        display_(context.display),
        settings_(std::move(settings)),
        start_(std::move(start)) {}

  std::string Run() override {
    common_.CommonReportTitle = "Main Menu";
    return start_ ? StartDirectly(*start_) : Choose();
  }

  /// A program that could not be started is no reason to lose the menu.
  std::string Exit() override { return start_ ? "" : std::string(MenuProgram); }

 private:
  std::string StartDirectly(const DirectStart& start) {
    Prepare(start.program);
    // These options come after Prepare, so they replace the billing codes that it may have set.
    if (start.options) common_.CommonReportOptions = *start.options;
    common_.MenuState = DirectStartState;
    return start.program;
  }

  std::string Choose() {
    constexpr size_t Count = Entries.size();
    // An unknown MenuState gives index 17, and 17 % 17 puts the marker on the first entry.
    for (size_t chosen = IndexOf(common_.MenuState) % Count;;) {
      Draw(chosen);
      const Key key = display_.WaitAnyKey();
      if (key == Key::Esc) return "";
      if (key == Key::Enter) {
        const MenuEntry& entry = Entries[chosen];
        Prepare(entry.program);
        common_.MenuState = entry.program;
        // A report goes through the options program first, which finds the report's name in
        // CommonProgramName, set by Prepare.
        return std::string(entry.start == Start::ThroughOptions ? ReportOptionsProgram
                                                                : entry.program);
      }
      if (key == Key::Down || key == Key::Tab) {
        chosen = (chosen + 1) % Count;
      } else if (key == Key::Up || key == Key::ShiftTab) {
        // Adding Count first keeps the unsigned index from going below zero: from entry 0 it gives
        // 16, the last.
        chosen = (chosen + Count - 1) % Count;
      } else if (key == Key::Home || key == Key::End) {
        chosen = key == Key::Home ? 0 : Count - 1;
      } else {
        display_.Beep();
      }
    }
  }

  void Prepare(std::string_view program) {
    common_.CommonProgramName = program;
    const size_t index = IndexOf(program);
    if (index < Entries.size() && Entries[index].start == Start::WithBillingCodes) {
      common_.CommonReportOptions = {settings_.billingSource, settings_.billingStatus};
    }
  }

  void Draw(size_t chosen) {
    display_.ShowScreenHeader();
    int row = 1;
    for (size_t i = 0; i < Entries.size(); ++i) {
      const MenuEntry& entry = Entries[i];
      ++row;
      // The second step of the row leaves a blank line above each group; the heading shares its
      // row with the group's first entry.
      if (i == 0 || entry.group != Entries[i - 1].group) {
        display_.Write({++row, GroupColumn}, entry.group, Ink::Message);
      }
      display_.Write({row, TitleColumn},
                     Concat(i == chosen ? "\x10 " : "  ", LeftAligned(entry.title, TitleWidth),
                            entry.program, " "),
                     i == chosen ? Ink::Editor : Ink::Normal);
    }
    std::string printer = ScreenTextOf(common_.PrinterPath);
    if (printer.size() > PrinterPathWidth) {
      // The end of a long path is kept. With 60 characters, the first 60 - 54 + 3 = 9 give way to
      // three dots, which leaves 54.
      printer.replace(0, printer.size() - PrinterPathWidth + 3, "...");
    }
    display_.ShowMessageOnRow(24, "<\x18>/<\x19>=Choose   <Enter>=Start   <Esc>=Exit",
                              Ink::Message);
    display_.ShowMessageOnRow(25, "Printer output goes to " + printer, Ink::Normal);
  }

  CommonBlock& common_;
  Display& display_;
  Settings settings_;
  std::optional<DirectStart> start_;
};

}  // namespace

std::unique_ptr<Program> MakeMenu(Context& context, const Settings& settings,
                                  const std::optional<DirectStart>& start) {
  return std::make_unique<Menu>(context, settings, start);
}

}  // namespace mo
