#include "posting/posting_run.h"

#include "orderprint/print_control.h"

namespace mo {
namespace {

constexpr std::string_view PostingTextProgram = "PLOVINAR";

}  // namespace

std::string PostingRun::Run() {
  const LocalTime start = context_.platform.clock.Now();
  context_.common.CommonPostingDate = ReportDate(start) + " ";
  context_.common.CommonPostingTime = ReportTime(start);
  OpenPostingFiles();
  InitPostingRun();

  bool anyFlagged = false;
  bool stopRequested = false;
  for (bool found = Orders().First(); found && !stopRequested; found = Orders().Next()) {
    ShowStatusLine();
    stopRequested = context_.display.PollKey() == Key::Esc;
    const Order order = CurrentOrder();
    if (!order.PostFlag.IsSet()) continue;
    anyFlagged = true;
    try {
      HandleFlaggedOrder(order);
    } catch (const WaitGivenUp&) {
      stopRequested = true;  // the order stays flagged, for the next run
    }
  }
  if (marked_) {
    FileBatch billing(files_.billing);
    ForgetMarkedCount();
    billing.Commit();
  }

  const PostingMessage& completed = anyFlagged ? PostingCompleted : texts_.nothingToPost;
  report_->FinishPostingReport(stopRequested ? PostingInterrupted : completed);
  ClosePostingFiles();
  return anyFlagged ? std::string(PostingTextProgram) : context_.common.CommonReturnProgram;
}

std::string PostingRun::Exit() {
  ClosePostingFiles();
  return context_.common.CommonReturnProgram;
}

std::optional<PostingMessage> PostingRun::CheckOrderMasters(const Order& order) {
  files_.mediaTypes->ClientCode = order.ClientCode;
  files_.mediaTypes->MediaType = order.MediaType;
  if (!files_.mediaTypes.ReadKey()) return MediaTypeMissing;
  files_.vendors->VendorCode = order.VendorCode;
  if (!files_.vendors.ReadKey()) return VendorMissing;
  return std::nullopt;
}

void PostingRun::OpenPostingFiles() {
  context_.handleTable.Enlarge();
  KeyedFiles().Open();
  report_.emplace(context_, texts_);
}

void PostingRun::InitPostingRun() {
  context_.common.CommonReportTitle = texts_.screenTitle;
  context_.display.ShowScreenHeader();
  OpenWorkFiles();
  report_->PostingPageHeading();
  ShowPrintHint(context_.display);
  ShowProcessingStatus(context_.display, texts_.statusHeader);
}

/// Esc gives up a wait for another station's lock where the order's writes begin, and where they
/// end with its warnings and its mark, as nothing of the order is open or held then: the run ends,
/// and the order stays flagged with all that it had.
void PostingRun::HandleFlaggedOrder(const Order& order) {
  OrderLedgers ledgers(context_, files_, *report_, texts_, order);
  const bool handled = WriteOrderRecords(order, ledgers);
  // Nothing is held open while the printer may keep the run waiting.
  report_->PrintOrderBlock();
  if (!handled) return;
  const Display::EscapeEndsWaits escape(context_.display, TerminateHintText);
  // Its warnings are on paper now. A run cut off from here to the mark gives them again.
  ledgers.ForgetWarnings();
  if (MarkHandled(order)) marked_ = ledgers.KeptNotes();
}

/// The batches hold one order's writes, and end before anything waits for a key or the printer.
/// Billed records are looked for inside them, so that none can be billed before the removal.
/// Every station begins them in this same order, so that two stations never each hold the lock
/// that the other waits for. A/P is committed first, so that an order's new billing records never
/// stand without its new payables. The order's lines are held from the moment both stand.
bool PostingRun::WriteOrderRecords(const Order& order, OrderLedgers& ledgers) {
  std::optional<Display::EscapeEndsWaits> escape(std::in_place, context_.display,
                                                 TerminateHintText);
  FileBatch billing(files_.billing);
  FileBatch payables(files_.payables);
  escape.reset();
  report_->HoldOrderBlock();
  ForgetMarkedCount();
  report_->PrintOrderLine(order);
  const bool handled =
      order.CancelFlag.IsSet() ? CancelOrder(order, ledgers) : PostOrder(order, ledgers);
  payables.Commit();
  billing.Commit();
  return handled;
}

bool PostingRun::PostOrder(const Order& order, OrderLedgers& ledgers) {
  if (const auto missing = CheckOrderMasters(order)) {
    report_->PrintMessage(*missing);
    return false;  // still flagged, for a run after the master record has been added
  }
  if (ledgers.CheckAlreadyBilled()) {
    report_->PrintMessage(BilledNotPosted);
    ledgers.RepeatKeptWarnings();
  } else {
    ledgers.RemoveEarlierPosting();
    AddRecords(order, ledgers);
    ledgers.KeepBillingCount();
    report_->PrintEndOfOrder();
    order.PostedBillingCount = std::to_string(ledgers.AddedBillingCount());
  }
  return true;
}

bool PostingRun::CancelOrder(const Order& order, OrderLedgers& ledgers) {
  if (ledgers.CheckAlreadyBilled()) {
    report_->PrintMessage(BilledNotCancelled);
    ledgers.RepeatKeptWarnings();
  } else {
    ledgers.RemoveEarlierPosting();
    ledgers.KeepBillingCount();
    report_->PrintMessage(texts_.cancelled);
    order.PostedBillingCount = "";
  }
  report_->PrintEmptyLine();
  return true;
}

bool PostingRun::MarkHandled(const Order& order) {
  order.PostFlag.Set(false);
  // This is refused when another station has changed the order meanwhile. Its marks then stand,
  // and they lead to a new posting, which replaces this one.
  return Orders().Rewrite();
}

/// Within a batch of Media Billing. Cut off before its commit, the note stays beside a mark that
/// says the same, and the next posting of the order, or the purge, removes it.
void PostingRun::ForgetMarkedCount() {
  if (marked_) marked_->ForgetCount();
  marked_.reset();
}

void PostingRun::ClosePostingFiles() {
  KeyedFiles().Close();
  CloseWorkFiles();
  report_.reset();
  context_.handleTable.Restore();
}

}  // namespace mo
