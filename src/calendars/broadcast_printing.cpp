/*
 * Turns the stream of work records into client pages and groups, leaving the layout to the derived
 * report. Each record is compared with the group in progress before it is printed.
 */
#include "calendars/broadcast_printing.h"

#include "base/look_up.h"
#include "orderprint/print_control.h"

namespace mo {

// The work file has to be closed before it can be deleted.
void BroadcastPrinting::CloseFiles() {
  files_.Close();
  buy_.Remove();
}

void BroadcastPrinting::StartGroup() {
  LookUp(client_, buy_->ClientCode);
  LookUp(mediaType_, Concat(buy_->ClientCode, buy_->MediaType));
  group_ = {buy_->EntryNumber, buy_->ClientCode, buy_->MediaType,
            Described(campaigns_, buy_->CampaignCode), Described(products_, buy_->ProductCode)};
}

void BroadcastPrinting::PrintRecord() {
  ShowCalendarStatus();
  if (!HasPages()) {
    BeginClient();
  } else if (buy_->ClientCode != group_.ClientCode || buy_->EntryNumber != group_.EntryNumber) {
    // The buffer already holds the next client's record here, so the ending group is known only
    // from group_.
    EndClient();
    BeginClient();
  } else {
    BreakGroups();
  }
  PrintBuy();
}

void BroadcastPrinting::ShowCalendarStatus() {
  ShowCounterLine<StatusPattern>(context_.display, buy_->ClientCode, buy_->MediaType,
                                 buy_->CampaignCode, buy_->ProductCode, buy_->VendorCode);
}

// Returns a copy, since the next lookup reuses the file's buffer.
ClientCodeRecord BroadcastPrinting::Described(File<ClientCodeRecord>& file, const Text<4>& code) {
  if (IsBlank(code)) return {};
  LookUp(file, Concat(buy_->ClientCode, code));
  return *file;
}

}  // namespace mo
