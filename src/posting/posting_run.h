#pragma once

#include <optional>
#include <string>

#include "base/program.h"
#include "posting/order_ledgers.h"
#include "posting/posting_files.h"
#include "posting/posting_report.h"

namespace mo {

/// One pass over a file of orders, which posts or cancels every order that is flagged.
///
/// A posting replaces all that earlier ones added. An order's changes to A/P and to Media Billing
/// are one commit in each file, A/P's first; then its lines are printed, and its flag is cleared
/// last. So a run that is cut off at any point leaves each order wholly posted and marked, or
/// still flagged with nothing of the run, with its new payables beside its old billing records,
/// or with both new. The next run then stores what an undisturbed run would, unless Media Billing
/// has billed the old records meanwhile: then it refuses the order as billed, and A/P keeps the
/// cut-off run's payables. Its report differs in two ways: it lists as removed what the cut-off
/// run added, and it gives again the warnings that the cut-off run decided, which that run may
/// not have printed.
///
/// The billing commit keeps how many records it leaves the order, which the next removal must
/// find, and the order's warnings until its lines are printed. They are forgotten, in a commit of
/// their own, before the mark, so that no warning is given again once the order is marked. The
/// count is forgotten once the mark holds it too: in the next order's billing commit, so that it
/// costs no commit of its own, and after the last order in one at the end of the run.
class PostingRun : public Program {
 public:
  std::string Run() final;
  std::string Exit() final;

 protected:
  PostingRun(Context& context, const PostingTexts& texts)
      : context_(context), files_(context), texts_(texts) {}

  /// Reads the order's media type and vendor. Gives the message for the first that is missing.
  virtual std::optional<PostingMessage> CheckOrderMasters(const Order& order);

  Context& context_;
  PostingFiles files_;

 private:
  /// All keyed files of the run, in the order in which they are opened and closed.
  virtual FileList KeyedFiles() = 0;
  virtual void OpenWorkFiles() {}
  virtual void CloseWorkFiles() {}

  virtual DataFile& Orders() = 0;
  // These two are about the record in the buffer of `Orders`.
  virtual Order CurrentOrder() = 0;
  /// Shows the order on the panel's counter line.
  virtual void ShowStatusLine() = 0;

  /// Builds and adds the records of an order that has passed its checks and has none left.
  virtual void AddRecords(const Order& order, OrderLedgers& ledgers) = 0;

  void OpenPostingFiles();
  void InitPostingRun();
  void HandleFlaggedOrder(const Order& order);
  bool WriteOrderRecords(const Order& order, OrderLedgers& ledgers);
  // These say whether the order is done with, to be marked.
  bool PostOrder(const Order& order, OrderLedgers& ledgers);
  bool CancelOrder(const Order& order, OrderLedgers& ledgers);
  /// Whether the mark was written.
  bool MarkHandled(const Order& order);
  void ForgetMarkedCount();
  void ClosePostingFiles();

  const PostingTexts& texts_;
  std::optional<PostingReport> report_;
  std::optional<BillingNotes> marked_;  // of the order marked last, with its count still kept
};

}  // namespace mo
