#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/context.h"
#include "base/record.h"
#include "runtime/write_batch.h"

namespace mo {

/// A keyed file as a program sees it: a name, a record buffer, and the one access routine.
/// The promises of `KeyedFile` hold. The file closes itself at the end of its life.
class DataFile {
 public:
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;
  virtual ~DataFile() = default;

  /// Performs the operation and notes it for the error box. A fatal failure is thrown.
  FileStatus FileCall(FileOp op, int keyNumber = 0);

  void Open() { FileCall(FileOp::OpOpen); }
  /// Harmless when the file is not open.
  void Close() { FileCall(FileOp::OpClose); }
  /// Deletes a work file that has been closed, ignoring every failure.
  void Remove() { context_.fileManager.Remove(name_); }

  // The reads say whether a record came. A key is given by putting it into the buffer.
  bool ReadKey(int keyNumber = 0) { return Succeeds(FileOp::OpReadKey, keyNumber); }
  bool ReadGreaterEqual(int keyNumber = 0) {
    return Succeeds(FileOp::OpReadGreaterEqual, keyNumber);
  }
  bool First(int keyNumber = 0) { return Succeeds(FileOp::OpFirst, keyNumber); }
  bool Next(int keyNumber = 0) { return Succeeds(FileOp::OpNext, keyNumber); }

  // The writes say whether they were made; `FileCall` tells why not.
  bool Add() { return Succeeds(FileOp::OpAdd, 0); }
  bool Rewrite() { return Succeeds(FileOp::OpRewrite, 0); }
  bool Delete() { return Succeeds(FileOp::OpDelete, 0); }

  /// Blanks the buffer.
  void Clear() { PutLeftAligned(Buffer(), ""); }

  /// From now on, also across closing and opening, the steps of a walk (`First` or
  /// `ReadGreaterEqual`, then `Next`) come from records read ahead, many in one statement, as
  /// `KeyedFile::ReadAhead` says: what another station saves is seen at the latest when the next
  /// walk begins. For a file that the run only reads, or a work file of its own; a run that goes
  /// on to change the file turns it off first. `first` is how many records a walk reads as it
  /// begins.
  void ReadAhead(bool on = true, int64_t first = KeyedFile::FewestAhead);
  /// How many steps forward the records read ahead still cover: steps that need no statement.
  size_t StepsReadAhead() const { return handle_ ? handle_->StepsReadAhead() : 0; }
  /// Changes when another station commits to the open file: two equal values mean that nobody
  /// else has written to it in between. A file that is not installed gives 0.
  int64_t Version() { return handle_ ? handle_->Version() : 0; }

  std::string_view Name() const { return name_; }
  virtual std::span<char> Buffer() = 0;
  /// The open file, for a cursor of one's own; null when it is closed or not installed.
  KeyedFile* Handle() { return handle_.get(); }

  /// Comes out of `OpCurrentKey`, `OpSavePosition` and, as the search prefix, `OpSearchStart`;
  /// goes into `OpRestorePosition`.
  std::string CurrentKey;

 protected:
  DataFile(Context& context, std::string_view name, bool installed)
      : context_(context), name_(name), installed_(installed) {}

 private:
  friend class FileBatch;

  virtual void MarkNotFound() = 0;
  void WatchCommit(bool done) const;
  bool Succeeds(FileOp op, int keyNumber) { return FileCall(op, keyNumber) == FileStatus::Done; }
  FileStatus Perform(FileOp op, int keyNumber);

  Context& context_;
  std::string name_;
  bool installed_;
  bool readsAhead_ = false;
  int64_t firstReadAhead_ = KeyedFile::FewestAhead;
  std::unique_ptr<KeyedFile> handle_;
};

/// A keyed file whose buffer is a `Record`: `lines->ContractNumber`, `*lines`.
///
/// A record type with `MarkNotFound` is that of a look-up file: a failed `ReadKey` leaves its
/// not-found text in the buffer. One with `PartOfMediaBilling` has no file when Media Billing is
/// not installed: every operation then succeeds and leaves the record blank.
template <FixedText Record>
class File final : public DataFile {
 public:
  explicit File(Context& context, std::string_view name = Record::FileName)
      : DataFile(context, name, context.common.CommonBillingFlag || !PartOfMediaBilling) {}

  Record& operator*() { return record_; }
  const Record& operator*() const { return record_; }
  Record* operator->() { return &record_; }
  const Record* operator->() const { return &record_; }

  std::span<char> Buffer() override { return CharactersOf(record_); }

 private:
  static constexpr bool PartOfMediaBilling = requires { Record::PartOfMediaBilling; };

  void MarkNotFound() override {
    if constexpr (requires { record_.MarkNotFound(); }) record_.MarkNotFound();
  }

  Record record_;
};

/// The writes to an open file while it stands, as one commit: the promises of `WriteBatch` hold.
/// A file that is not installed has nothing to commit.
/// Its commit is watched as a file call `OpCommit`, once before and once after.
class FileBatch {
 public:
  explicit FileBatch(DataFile& file, WriteBatch::Size size = WriteBatch::Size::Small)
      : file_(file) {
    if (KeyedFile* handle = file.Handle()) batch_.emplace(*handle, size);
  }

  void Commit() {
    if (!batch_) return;
    file_.WatchCommit(false);
    batch_->Commit();
    file_.WatchCommit(true);
  }

 private:
  DataFile& file_;
  std::optional<WriteBatch> batch_;
};

/// The files that a program opens and closes together, in this order.
class FileList {
 public:
  template <class... Files>
  explicit FileList(Files&... files) : files_{&files...} {}

  void Open() const {
    for (DataFile* file : files_) file->Open();
  }
  void Close() const {
    for (DataFile* file : files_) file->Close();
  }
  /// Frees the pages that the open files keep in memory.
  void ReleaseMemory() const {
    for (DataFile* file : files_) {
      if (KeyedFile* handle = file->Handle()) handle->ReleaseMemory();
    }
  }

 private:
  std::vector<DataFile*> files_;
};

}  // namespace mo
