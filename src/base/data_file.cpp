/*
 * Sends each operation on a keyed file through `FileCall`, which notes it in the shared
 * `lastFileCall`, tells the watcher and leaves the work to `Perform`. The handle exists only
 * between opening and closing, while the read-ahead choice stays with the `DataFile` and is given
 * to each new handle.
 */
#include "base/data_file.h"

namespace mo {

FileStatus DataFile::FileCall(FileOp op, int keyNumber) {
  if (!installed_) {
    Clear();
    return FileStatus::Done;
  }
  FileCallState& call = context_.lastFileCall;
  call.FileName = name_;
  call.op = op;
  call.status = FileStatus::Done;
  // If `Perform` throws, this stays false and marks the call as one that never came back.
  call.returned = false;
  if (context_.platform.watchFileCall) context_.platform.watchFileCall(call);
  call.status = Perform(op, keyNumber);
  call.returned = true;
  if (op == FileOp::OpReadKey && call.status != FileStatus::Done) MarkNotFound();
  return call.status;
}

void DataFile::WatchCommit(bool done) const {
  if (!context_.platform.watchFileCall) return;
  context_.platform.watchFileCall({.FileName = name_, .op = FileOp::OpCommit, .returned = done});
}

void DataFile::ReadAhead(bool on, int64_t first) {
  readsAhead_ = on;
  firstReadAhead_ = first;
  if (handle_) handle_->ReadAhead(on, first);
}

FileStatus DataFile::Perform(FileOp op, int keyNumber) {
  switch (op) {
    case FileOp::OpOpen:
      handle_ = context_.fileManager.Open(name_);
      handle_->ReadAhead(readsAhead_, firstReadAhead_);
      return FileStatus::Done;
    case FileOp::OpCreate:
      // Lets go of the old file before it is made anew; the assignment alone would close it only
      // after `Create`.
      handle_.reset();
      handle_ = context_.fileManager.Create(name_, context_.common.NewFileHeader);
      handle_->ReadAhead(readsAhead_, firstReadAhead_);
      return FileStatus::Done;
    case FileOp::OpClose:
      handle_.reset();
      return FileStatus::Done;
    default:
      if (!handle_) throw ProgramError(Error::FileNotOpen, "The file " + name_ + " is not open.");
      return handle_->Perform(op, keyNumber, Buffer(), CurrentKey);
  }
}

}  // namespace mo
