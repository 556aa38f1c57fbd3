/*
 * Prints the insertion work file as a list with a gross amount on each line and a total for each
 * selected entry. PrintRecord handles one work record: when the client or the entry number differs
 * from the one being printed, it closes the old group with EndClient and opens the next with
 * BeginClient, which starts a new page. The client record stays loaded for the whole group, since
 * the page heading, the total line and the group test read it.
 */
#include "suite/insertion_list.h"

#include "arithmetic/decimal.h"
#include "base/look_up.h"
#include "base/print_pattern.h"
#include "buyentry/records.h"
#include "calendars/insertion_panel.h"
#include "calendars/printing_step.h"
#include "calendars/report_options.h"
#include "calendars/work_records.h"

namespace mo {
namespace {

constexpr PrintingStep::Texts ListTexts{"RUDOMEL2", "RUDOMEL1", "Print an Insertion Calendar",
                                        "INSERTION CALENDAR", InsertionPanelHeader};

constexpr std::string_view ColumnHeading =
    "Media type   Vend Publ Camp Prod Date     Resv. Ad no.  "
    "Caption                         Times          Rate                Gross";
constexpr std::string_view DetailPattern =
    R"(\          \ \  \ \  \ \  \ \  \ \      \ \   \ \     \ )"
    R"(\                               \ ### ##########.##&)";
constexpr size_t LineWidth = ColumnHeading.size();
constexpr size_t GrossWidth = 21;

// An amount that overflowed is passed through as its marker text, since the number pattern suits
// digits only. Detail lines and totals both use this, so the two have the same width.
std::string GrossColumn(const DecimalString& amount) {
  return RightAligned(amount == OverflowText ? amount : FormatPattern("#,###.##", amount),
                      GrossWidth);
}

class InsertionList final : public PrintingStep {
 public:
  explicit InsertionList(Context& context)
      : PrintingStep(context, ListTexts,
                     FromImage<CalendarOptions>(context.common.CommonReportOptions).ScreenFlag) {}

 private:
  DataFile& WorkFile() override { return insertion_; }
  void OpenFiles() override { files_.Open(); }
  void CloseFiles() override { files_.Close(); }

  void PrintPageHeading() override {
    PrintStandardHeading();
    PrintLine(Concat("Client:   ", client_->ClientCode, " ", client_->ClientName));
    PrintLine();
    PrintLine(ColumnHeading);
    PrintLine(std::string(LineWidth, '-'));
  }

  void PrintRecord() override {
    const InsertionWorkRecord& ad = *insertion_;
    const std::string date = ad.InsertionDate.Shown(context_.parameters.MonthFirst());
    ShowInsertionCounterLine(context_.display, ad, ad.InsertionDate,
                             context_.parameters.MonthFirst());
    // Two entries may select the same insertion, so each has a total of its own.
    if (!HasPages() || ad.ClientCode != client_->ClientCode || ad.EntryNumber != entryNumber_) {
      // The old total must go out before BeginClient, which replaces the client record and clears
      // the total that EndClient prints.
      if (HasPages()) EndClient();
      BeginClient();
    }
    // Times 3 at a rate of 250.00 gives a gross of 750.00, which is added to the group's total.
    const DecimalString gross = Product(ad.Times, ad.UnitRate);
    total_ = Sum(total_, gross);
    MakeRoom(1);
    PrintLine(FormatPattern(DetailPattern, ad.MediaType, ad.VendorCode, ad.PublicationCode,
                            ad.CampaignCode, ad.ProductCode, date, ad.SpaceReservationNumber,
                            ad.AdNumber, ad.AdCaption, ad.Times, ad.UnitRate, GrossColumn(gross)));
  }

  void BeginClient() {
    entryNumber_ = insertion_->EntryNumber;
    // The lookup comes before BeginPage because the page heading prints the client's code and
    // name.
    LookUp(client_, insertion_->ClientCode);
    total_.clear();
    BeginPage();
  }

  void EndClient() override {
    const std::string label = Concat("*** TOTAL FOR ", TrimRight(client_->ClientName), " ***");
    MakeRoom(2);
    PrintLine();
    PrintLine(RightAligned(label + GrossColumn(total_), LineWidth));
  }

  File<InsertionWorkRecord> insertion_{context_};
  File<ClientRecord> client_{context_};
  FileList files_{insertion_, client_};
  Text<2> entryNumber_;
  DecimalString total_;
};

}  // namespace

std::unique_ptr<Program> MakeInsertionList(Context& context) {
  return std::make_unique<InsertionList>(context);
}

}  // namespace mo
