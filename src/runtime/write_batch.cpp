/*
 * Ties a batch to a scope: destruction rolls it back unless Commit was called, even if that threw.
 */
#include "runtime/write_batch.h"

namespace mo {

WriteBatch::WriteBatch(KeyedFile& file, Size size) : file_(file) {
  file_.BeginBatch(size == Size::Large);
}

WriteBatch::~WriteBatch() {
  if (open_) file_.RollBackBatch();
}

void WriteBatch::Commit() {
  open_ = false;
  file_.CommitBatch();
}

}  // namespace mo
