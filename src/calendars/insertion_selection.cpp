/*
 * Picks insertions for the calendar and writes each as a work record. For each search made from
 * the options, Select reads the client's insertions, brings the reservation text and the order
 * control record of each into their buffers, and then lets IsWanted judge from those buffers.
 * AddInsertionWorkRecord completes the record with sort keys and a running number before it hands
 * it to AddWorkRecord.
 */
#include "calendars/insertion_selection.h"

#include <utility>

#include "base/look_up.h"
#include "calendars/insertion_panel.h"
#include "calendars/report_months.h"
#include "calendars/search.h"
#include "calendars/selection_step.h"
#include "calendars/sequence.h"
#include "calendars/work_records.h"
#include "orderprint/print_control.h"

namespace mo {
namespace {

constexpr SelectionStep::Texts InsertionTexts{
    "RUDOMEL1", "RUDOMEL2", "Prepare to Print an Insertion Calendar", InsertionPanelHeader};

InsertionWorkRecord WorkRecordOf(const InsertionRecord& insertion,
                                 const ReservationTextRecord& reservation) {
  const ReservationKey& key = insertion.Reservation;
  return {.ClientCode = key.ClientCode,
          .MediaType = key.MediaType,
          .VendorCode = key.VendorCode,
          .PublicationCode = key.PublicationCode,
          .InsertionDate = insertion.InsertionDate,
          .CampaignCode = reservation.CampaignCode,
          .ProductCode = reservation.ProductCode,
          .AdNumber = insertion.AdNumber,
          .AdCaption = insertion.AdCaption,
          .Space = insertion.Space,
          .ColorCode = insertion.ColorCode,
          .Bleed = insertion.Bleed,
          .Times = insertion.Times,
          .UnitRate = insertion.UnitRate,
          .ThruDate = insertion.ThruDate,
          .SpaceReservationNumber = key.SpaceReservationNumber,
          .ClosingDate = insertion.ClosingDate};
}

/// The running number counts on for as long as this stays the same.
std::string InsertionGroupOf(const InsertionWorkRecord& work) {
  // The sort keys are part of the group, so SetSortKeys has to run before this is called.
  return Concat(work.ClientCode, work.MediaType, work.VendorCode, work.PublicationCode,
                work.InsertionDate.Year, work.InsertionDate.Month, work.SortKey1, work.SortKey2);
}

class InsertionSelection final : public SelectionStep {
 public:
  explicit InsertionSelection(Context& context)
      : SelectionStep(context, InsertionTexts),
        options_(FromImage<CalendarOptions>(context.common.CommonReportOptions)) {
    insertion_.ReadAhead();
  }

 private:
  DataFile& WorkFile() override { return work_; }
  void OpenInputs() override { inputs_.Open(); }
  void CloseInputs() override { inputs_.Close(); }

  void Select() override {
    // An insertion that matches two searches can be written twice, each time with the EntryNumber
    // of its search.
    for (const Search& search : SearchesOf(options_)) {
      ReadClientRecords(insertion_, search, [&] {
        reservations_.LookUp(ImageOf(insertion_->Reservation));
        ReadOrderControl();
        ShowInsertionStatus();
        if (IsWanted(search)) AddInsertionWorkRecord(search);
      });
    }
  }

  // The buffer of order_ serves as a cache: the file is read only when the number differs from the
  // one already there. Blanking the rest of the record first keeps the CancelFlag of the previous
  // order from being applied to an insertion without an order number.
  void ReadOrderControl() {
    const Text<5>& number = insertion_->InsertionOrderNumber;
    if (order_->InsertionOrderNumber == number) return;
    *order_ = {.InsertionOrderNumber = number};
    if (!IsBlank(number)) order_.ReadKey(OrderControlRecord::ByOrderNumber);
  }

  /// An insertion counts in its calendar month.
  bool IsWanted(const Search& search) const {
    const ReservationTextRecord& reservation = reservations_.Found();
    // IndexOf gives an optional, so index 0, the first month of the report, still counts as true.
    return !order_->CancelFlag.IsSet() &&
           search.Matches(insertion_->Reservation.MediaType, reservation.CampaignCode,
                          reservation.ProductCode) &&
           months_.IndexOf(YearMonth::Of(insertion_->InsertionDate.Compact()));
  }

  void AddInsertionWorkRecord(const Search& search) {
    *work_ = WorkRecordOf(*insertion_, reservations_.Found());
    // WorkRecordOf has just replaced the whole record, so these fields can be set only after it.
    work_->EntryNumber = search.EntryNumber;
    SetSortKeys(*work_, SequenceOf(options_.Sequence));
    std::string group = InsertionGroupOf(*work_);
    // Three insertions of one group followed by one of another are numbered 1, 2, 3 and 1. The
    // last group is remembered across searches.
    runNumber_ = group == lastGroup_ ? runNumber_ + 1 : 1;
    lastGroup_ = std::move(group);
    work_->InsertionRunNumber = ZeroFilled(runNumber_, work_->InsertionRunNumber.size());
    AddWorkRecord();
  }

  void ShowInsertionStatus() {
    const ReservationKey& key = insertion_->Reservation;
    const DateField& date = insertion_->InsertionDate;
    ShowInsertionCounterLine(context_.display, key, date, context_.parameters.MonthFirst());
  }

  // The options must stay above months_, whose initialiser reads them, and the files above
  // inputs_, which is built from them.
  CalendarOptions options_;
  ReportMonths months_ = MonthsOf(options_);
  File<InsertionRecord> insertion_{context_};
  // A client's insertions are by reservation, and so are its reservation texts.
  WalkingLookUp<ReservationTextRecord> reservations_{context_};
  File<OrderControlRecord> order_{context_};
  File<InsertionWorkRecord> work_{context_};
  FileList inputs_{insertion_, reservations_.WalkedFile(), order_};
  std::string lastGroup_;
  int64_t runNumber_ = 0;
};

}  // namespace

std::unique_ptr<Program> MakeInsertionSelection(Context& context) {
  return std::make_unique<InsertionSelection>(context);
}

}  // namespace mo
