#include "base/contract_lines.h"
#include "buyentry/buy_hooks.h"
#include "buyentry/buy_line.h"

namespace mo {
namespace {

/// A changed order must go to the station again before it may be posted.
void MarkChanged(ContractTextRecord& contract) {
  contract.PrintRequestFlag.Set(true);
  contract.PostFlag.Set(false);
}

}  // namespace

WriteVerdict BuyHooks::SaveBuy(WritePass pass) {
  if (pass == WritePass::AfterWrite) {
    PropagateContractHeader();
    return WriteVerdict::Write;
  }
  const bool changing = form.Mode == FrameMode::Changing;
  contract_->PrintRequestFlag.Set(true);
  if (changing) MarkChanged(*contract_);
  if (!SaveBuyWork()) return WriteVerdict::Refuse;
  savedContract_ = *contract_;
  line_->StartTime = StartTimeFromPeriod(line_->TimePeriod);
  if (changing && line_->ContractNumber != contractBeforeChange_) MarkOldContract();
  return WriteVerdict::WriteAndCallAgain;
}

WriteVerdict BuyHooks::OnBeforeDelete(WritePass /*pass*/) {
  if (IsBlank(contract_->ContractNumber)) return WriteVerdict::Write;  // there is none to mark
  MarkChanged(*contract_);
  return RewriteContract() ? WriteVerdict::Write : WriteVerdict::Refuse;
}

bool BuyHooks::SaveBuyWork() {
  SaveDescriptions();
  if (newDaypart_) {
    *dayparts_ = {line_->DaypartCode, line_->ProgramDaypartStation, line_->TimePeriod};
    dayparts_.Add();  // one that another station has added meanwhile stays as it is
  }
  const bool saved = IsBlank(line_->ContractNumber) ? AddNewContract() : RewriteContract();
  if (!saved) ClearFailedNumber(contract_);
  return saved;
}

bool BuyHooks::AddNewContract() {
  AssignNumber(OrderLayoutRecord::BroadcastOrder, "Contract number for this buy=");
  contract_->ContractNumber = line_->ContractNumber;
  return AddOrderText(contract_);
}

/// Writes even an unchanged contract: only the write shows whether another station has printed or
/// posted it since it was read.
bool BuyHooks::RewriteContract() {
  if (contract_.Rewrite()) return true;
  ShowChangedByAnother();
  return false;
}

/// The contract that the line leaves has changed too.
void BuyHooks::MarkOldContract() {
  contract_->ContractNumber = contractBeforeChange_;
  if (contract_.ReadKey()) {
    MarkChanged(*contract_);
    contract_.Rewrite();
  }
  *contract_ = savedContract_;
  if (!contract_.ReadKey()) {
    throw ProgramError(Error::ErrFileFailure,
                       Concat("Contract ", contract_->ContractNumber, " is no longer on file."));
  }
}

/// Gives every other line of the contract just saved its client, media type, vendor and attention,
/// all of them or none. The contract and the saved line are written before, each on its own, so a
/// save cut short here leaves them ahead of the other lines; the same change made again carries
/// them on, since every line that differs is rewritten. Nothing in the batch waits for a key; an
/// error leaves it, and so undoes it, before its box waits.
void BuyHooks::PropagateContractHeader() {
  const ContractTextRecord& contract = savedContract_;
  FileBatch batch(otherLines_);
  ForEachLineOf(contract.ContractNumber, otherLines_, [&](BuyLineRecord& line) {
    const BuyLineRecord before = line;
    line.ClientCode = contract.ClientCode;
    line.MediaType = contract.MediaType;
    line.VendorCode = contract.VendorCode;
    line.Attention = contract.Attention;
    if (ImageOf(line) == ImageOf(before)) return;
    if (!IsBlank(line.EndDate.Year)) FillWeeks(line);
    if (!otherLines_.Rewrite()) {
      throw ProgramError(
          Error::ErrFileFailure,
          Concat("A line of contract ", contract.ContractNumber, " could not be rewritten."));
    }
  });
  batch.Commit();
}

}  // namespace mo
