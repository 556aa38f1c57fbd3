#pragma once

#include <set>
#include <string>
#include <string_view>

#include "base/broadcast_records.h"
#include "base/campaign_records.h"
#include "base/data_file.h"
#include "base/insertion_records.h"
#include "purge/purge_work_record.h"

namespace mo {

/// The purge and its files. Each step walks one file once. What is removed depends only on what is
/// still there, so a purge that was cut short is finished by running it again.
///
/// The records of one order, or of one reservation, stand together in a walk, and the record that
/// decides about them (the order control, the reservation text, the contract) is read once for them
/// all. What another station changes about an order is thus seen at the next order, as a walk that
/// reads ahead sees it.
///
/// A step commits its deletes `DeletesInABatch` at a time, and at its end: one sync for a thousand
/// records rather than one for each. A purge cut short loses at most the batch it had open, which
/// the next run removes again. While a batch is open, other stations' writes to its file wait, and
/// the purge waits for no key. Nobody else can then change the walked file, so the walk reads it
/// ahead; between the batches it reads a record at a time, and sees what others saved meanwhile.
class Purge {
 public:
  /// Large enough that the syncs cost little beside the walk; small enough that what a kill throws
  /// away is redone in a moment.
  static constexpr int DeletesInABatch = 1000;

  explicit Purge(Context& context) : context_(context) {}

  /// Opens the order files and makes the work file.
  void Open();
  /// Closes them all and deletes the work file.
  void Close();

  /// Removes what is dated before its cut-off and waits for nothing, then whatever no order needs
  /// any more. A blank cut-off removes nothing by date.
  void PurgeOldRecords(const DateField& insertionCutoff, const DateField& broadcastCutoff);

 private:
  enum class Counting { Counted, Uncounted };
  class DeleteBatches;

  /// The running count of the records that the counted steps read, which grows at every record.
  /// It is drawn at its place only when the screen is next shown or drawn into (a `LateDrawing`),
  /// as the counter lines of the other runs are, so the terminal always shows its latest value.
  class RecordCount final : LateDrawing {
   public:
    explicit RecordCount(Display& display) : display_(display) {}
    RecordCount(const RecordCount&) = delete;
    RecordCount& operator=(const RecordCount&) = delete;
    /// Leaves the latest count drawn.
    ~RecordCount() { display_.screen.MakeLateDrawing(); }

    void Add() {
      ++count_;
      display_.screen.DrawLate(*this);
    }

   private:
    void Draw(Screen& screen) override;

    Display& display_;
    int64_t count_ = 0;
  };

  template <class Keep>
  void Step(std::string_view title, DataFile& file, Counting counting, const Keep& keep);
  void ShowStep(std::string_view title);

  bool KeepInsertion(const CompactDate& cutoff);
  bool KeepReservationText();
  bool KeepOrderControl();
  bool KeepBuyLine(const CompactDate& cutoff);
  bool KeepContractText();

  /// What `lookUp` says about `order`: it is asked once for the records of an order in a row.
  template <class LookUp>
  bool OnceForOrder(std::string_view order, const LookUp& lookUp);
  bool HasOrderToPost(const ReservationKey& reservation);
  void NoteInUse(const Text<4>& client, const Text<4>& product, const Text<4>& campaign);
  bool IsInUse(std::string_view type, const ClientCodeRecord& record);

  Context& context_;
  File<InsertionRecord> insertions_{context_};
  File<ReservationTextRecord> reservations_{context_};
  File<OrderControlRecord> orders_{context_};
  File<CampaignRecord> campaigns_{context_, CampaignFileName};
  File<ProductRecord> products_{context_, ProductFileName};
  File<BuyLineRecord> lines_{context_};
  File<ContractTextRecord> contracts_{context_};
  FileList orderFiles_{insertions_, reservations_, orders_,   campaigns_,
                       products_,   lines_,        contracts_};
  File<PurgeWorkRecord> inUse_{context_};
  std::set<std::string, std::less<>> noted_;  // the work file's records, each added once
  struct LookedUp {
    std::string order;  // none, before the first look-up of a step
    bool answer = false;
  } lookedUp_;
  int stepsShown_ = 0;
  RecordCount recordCount_{context_.display};
};

}  // namespace mo
