#include "runtime/write_batch.h"

namespace mo {

WriteBatch::WriteBatch(KeyedFile& file) : file_(file) {
  file_.BeginBatch();
}

WriteBatch::~WriteBatch() {
  if (open_) file_.RollBackBatch();
}

void WriteBatch::Commit() {
  open_ = false;
  file_.CommitBatch();
}

}  // namespace mo
