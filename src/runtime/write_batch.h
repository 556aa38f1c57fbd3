#pragma once

#include "runtime/keyed_file.h"

namespace mo {

/// The writes made through one keyed file while the batch stands, as one transaction.
///
/// - Reads through the file see the batch's own writes; other processes see none of them until
///   `Commit`, which puts them all on disk at one sync before it returns. A walk inside the batch
///   reads ahead, as `KeyedFile::ReadAhead` says.
/// - A batch that ends without `Commit` leaves nothing of itself in the file, whether it ends by
///   an exception or by the death of the process. The file then has no current record.
/// - From its start to its end the file is locked for writing. Other processes' writes and
///   batches wait for it, each for at most `Database::DefaultPatience` (10 minutes), and then fail.
///   So a batch holds a bounded piece of work, and nobody waits for a key or a printer while it
///   stands.
///
/// A file has at most one batch at a time, and the batch must end before the file is closed.
class WriteBatch {
 public:
  /// A batch keeps the pages that it changes in the file's cache until its commit, as far as the
  /// cache holds them: beyond that, they go out to the log early, to be read back and written
  /// again. A `Large` one, of a thousand changes spread over the file's keys, changes more pages
  /// than a shared file keeps, so it has a larger cache while it stands, which is given back when
  /// it ends. A batch of one order's records is `Small`.
  enum class Size { Small, Large };

  /// Waits, as a write does, while another process writes to the file, and fails as a write does
  /// when the wait runs out.
  explicit WriteBatch(KeyedFile& file, Size size = Size::Small);
  WriteBatch(const WriteBatch&) = delete;
  WriteBatch& operator=(const WriteBatch&) = delete;
  ~WriteBatch();

  /// Ends the batch. When it throws (a full disk), nothing of the batch is kept.
  void Commit();

 private:
  KeyedFile& file_;
  bool open_ = true;
};

}  // namespace mo
