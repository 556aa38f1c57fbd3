/*
 * Reads the buy lines of the requested clients and copies the wanted ones, joined with their
 * contract's campaign and product, to the work file that the reports print from. The options of
 * either report are first turned into BuyCriteria, so one selection loop serves both. For each
 * line the contract is looked up before the line is judged, because the cancel flag, campaign and
 * product come from it.
 */
#include "calendars/buy_selection.h"

#include <optional>
#include <utility>

#include "base/look_up.h"
#include "base/print_pattern.h"
#include "calendars/report_months.h"
#include "calendars/schedule_options_file.h"
#include "calendars/search.h"
#include "calendars/selection_step.h"
#include "calendars/sequence.h"
#include "calendars/work_records.h"
#include "orderprint/print_control.h"

namespace mo {
namespace {

constexpr std::string_view PanelHeader =
    "                      CLIENT  RECORDS PROCESSED RECORDS SELECTED               ";
// The fields stand beneath the headings of PanelHeader, so the two have to be changed together.
const PrintPattern CounterPattern(
    R"(                       \  \       #####             #####                      )");

constexpr SelectionStep::Texts CalendarTexts{"TORMAVI1", "TORMAVI2",
                                             "Prepare to Print a Broadcast Calendar", PanelHeader};
constexpr SelectionStep::Texts ScheduleTexts{"WESQUIN1", "WESQUIN2",
                                             "Prepare to Print a Broadcast Schedule", PanelHeader};

/// Which buy lines a report wants, and in what order.
struct BuyCriteria {
  // Must hold at least one search: the BuySelection constructor reads the first to decide how many
  // contracts to hold.
  std::vector<Search> searches;
  // Set for the schedule only; the calendar does not choose by vendor.
  Text<4> vendor;
  std::optional<ReportMonths> months;  // none: the weeks of a line do not matter
  Sequence sequence = Sequence::MediaType;
  bool usesSortKey2 = false;
};

BuyCriteria CriteriaOf(const CalendarOptions& options) {
  return {.searches = SearchesOf(options),
          .months = MonthsOf(options),
          .sequence = SequenceOf(options.Sequence),
          .usesSortKey2 = true};
}

BuyCriteria CriteriaOf(const ScheduleOptions& options) {
  const Sequence sequence = SequenceOf(options.ScheduleSequence);
  SelectionEntry wanted{options.ScheduleClient, options.ScheduleMediaType};
  // One option field serves for two kinds of code, and the sequence tells which. In media type
  // sequence the group code is ignored.
  if (sequence == Sequence::Campaign) wanted.CampaignCode = options.ScheduleGroupCode;
  if (sequence == Sequence::Product) wanted.ProductCode = options.ScheduleGroupCode;
  return {.searches = {Search{wanted}},
          .vendor = options.ScheduleVendor,
          .months = MonthsOf(options),
          .sequence = sequence};
}

/// What a selection takes from a contract: 14 bytes of the record's 736.
struct ContractTerms {
  Text<5> ContractNumber;
  Text<4> CampaignCode;
  Text<4> ProductCode;
  Flag CancelFlag;

  static ContractTerms Of(const ContractTextRecord& contract) {
    return {contract.ContractNumber, contract.CampaignCode, contract.ProductCode,
            contract.CancelFlag};
  }
};

// Leaves the entry number and the sort keys unset, as they depend on the search and the sequence
// and not on the line.
BroadcastWorkRecord WorkRecordOf(const BuyLineRecord& line, const ContractTerms& contract) {
  return {.ContractNumber = line.ContractNumber,
          .StartDate = line.StartDate,
          .EndDate = line.EndDate,
          .ClientCode = line.ClientCode,
          .MediaType = line.MediaType,
          .CampaignCode = contract.CampaignCode,
          .ProductCode = contract.ProductCode,
          .VendorCode = line.VendorCode,
          .StartTime = line.StartTime,
          .ProgramDaypartStation = line.ProgramDaypartStation,
          .TimePeriod = line.TimePeriod,
          .SpotLength = line.SpotLength,
          .SpotRate = line.SpotRate,
          .SpotsPerDay = line.SpotsPerDay,
          .SpotsPerWeek = line.SpotsPerWeek,
          .WeekFlags = line.WeekFlags,
          .WeekCount = line.WeekCount,
          .WeekDates = line.WeekDates};
}

class BuySelection : public SelectionStep {
 public:
  /// A selection of every client needs nearly every contract, and holds the terms of up to
  /// 100,000 of them, 1.4 MB. One of some clients looks theirs up as it comes to them, in the
  /// order of their numbers.
  static constexpr size_t HeldContracts = 100'000;

  BuySelection(Context& context, const Texts& texts, BuyCriteria criteria)
      : SelectionStep(context, texts),
        criteria_(std::move(criteria)),
        contracts_(context, criteria_.searches.front().everyClient ? HeldContracts : 0) {
    line_.ReadAhead();
  }

 protected:
  void OpenInputs() override { inputs_.Open(); }
  void CloseInputs() override { inputs_.Close(); }

 private:
  DataFile& WorkFile() final { return work_; }

  // Each search makes its own pass over the lines. A line that meets two searches is therefore
  // written twice, each time with the entry number of the search that found it.
  void Select() final {
    for (const Search& search : criteria_.searches) {
      ReadClientRecords(line_, search, [&] {
        ReadContract();
        if (IsWanted(search)) AddBroadcastWorkRecord(search);
        ShowSelectionCount();
      });
    }
  }

  /// The contract of the line. One that the file does not hold is blank, so that the line goes
  /// on with a blank campaign, product and cancel flag.
  void ReadContract() { contracts_.LookUp(line_->ContractNumber); }

  // The tests on single fields come first, so that the weeks are scanned only for lines that have
  // passed all the others. It relies on ReadContract having been called for the current line.
  bool IsWanted(const Search& search) const {
    const ContractTerms& contract = contracts_.Found();
    return !contract.CancelFlag.IsSet() && Admits(criteria_.vendor, line_->VendorCode) &&
           search.Matches(line_->MediaType, contract.CampaignCode, contract.ProductCode) &&
           TestBuyWeeks();
  }

  // The callback runs only for weeks that count, so a line without one in the report's months
  // leaves the result false and is dropped.
  bool TestBuyWeeks() const {
    if (!criteria_.months) return true;
    bool runs = false;
    ScanCalendarWeeks(*line_, *criteria_.months, [&](const CountedWeek&) {
      runs = true;
      return false;  // one week in the report is enough
    });
    return runs;
  }

  void AddBroadcastWorkRecord(const Search& search) {
    *work_ = WorkRecordOf(*line_, contracts_.Found());
    // These fields are filled after the assignment of the whole record, which would otherwise wipe
    // them out.
    work_->EntryNumber = search.EntryNumber;
    SetSortKeys(*work_, criteria_.sequence);
    // Has to follow SetSortKeys, so that whatever that put into the second key is blanked for the
    // schedule.
    if (!criteria_.usesSortKey2) work_->SortKey2 = "";
    AddWorkRecord();
  }

  // Counts every line read, wanted or not. A line read again for another search counts again.
  void ShowSelectionCount() {
    ++processedCount_;
    ShowCounterLine<CounterPattern>(context_.display, line_->ClientCode, processedCount_,
                                    SelectedCount());
  }

  // Has to be declared before contracts_, whose initializer reads it: members are built in the
  // order of declaration, and the constructor's parameter has been moved from by then.
  BuyCriteria criteria_;
  File<BuyLineRecord> line_{context_};
  HeldLookUp<ContractTextRecord, ContractTerms> contracts_;
  File<BroadcastWorkRecord> work_{context_};
  // Refers to the files above, and so is declared after them.
  FileList inputs_{line_, contracts_.LookedUpFile()};
  int64_t processedCount_ = 0;
};

// Opens one more file along with the inputs. Each override has to call the BuySelection version by
// name, or the buy lines and contracts would be left out.
class ScheduleSelection final : public BuySelection {
 public:
  using BuySelection::BuySelection;

 private:
  void OpenInputs() override {
    BuySelection::OpenInputs();
    optionsFile_.Open();
  }

  void CloseInputs() override {
    BuySelection::CloseInputs();
    optionsFile_.Close();
  }

  ScheduleOptionsFile optionsFile_{context_};
};

}  // namespace

std::unique_ptr<Program> MakeCalendarSelection(Context& context) {
  const auto options = FromImage<CalendarOptions>(context.common.CommonReportOptions);
  return std::make_unique<BuySelection>(context, CalendarTexts, CriteriaOf(options));
}

// Both selections read the same common area, each as its own options type. What was stored there
// last must therefore be the options of the program being started.
std::unique_ptr<Program> MakeScheduleSelection(Context& context) {
  const auto options = FromImage<ScheduleOptions>(context.common.CommonReportOptions);
  return std::make_unique<ScheduleSelection>(context, ScheduleTexts, CriteriaOf(options));
}

}  // namespace mo
