#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/database.h"
#include "runtime/file_notes.h"
#include "runtime/index_header.h"

namespace mo {

enum class FileOp {
  OpInit = -1,
  OpOpen = 0,
  OpClose = 1,
  OpAdd = 2,
  OpRewrite = 3,
  OpDelete = 4,
  OpReadKey = 5,
  OpNext = 6,
  OpPrevious = 7,
  OpReadGreaterEqual = 9,
  OpFirst = 12,
  OpLast = 13,
  OpCreate = 14,
  OpSavePosition = 22,
  OpRestorePosition = 23,
  OpSearchStart = 26,
  OpCurrentKey = 27,
  /// No operation of the manager's, but the commit of a write batch, which a program reports to
  /// whoever watches its file calls: just before the commit, and once more just after it.
  OpCommit = 100,
};

/// The outcomes that a caller decides about. A full disk or a damaged file is none of them.
enum class FileStatus {
  Done = 0,
  StatusNotFound = 4,
  StatusDuplicateKey = 5,
  StatusNoCurrentRecord = 8,
  StatusEndOfFile = 9,
  StatusRecordChanged = 80,
};

/// One open keyed file, which other processes may be using too.
///
/// Keys compare as bytes; equal alternate keys are ordered by key 0. Each write is one
/// transaction, on disk before it returns, unless it stands in a `WriteBatch`. No lock outlives
/// a call but that of a batch. Fatal failures are thrown as `ProgramError`.
///
/// A successful read, add or rewrite sets the position and the current record. A failed read
/// keeps the position and the buffer but leaves no current record, so that a rewrite or delete
/// cannot hit the record read before.
///
/// A record of the wrong length, or one that is not stored under its own key in the order that it
/// is read in, makes the read fail as `FileDamaged`: no walk over a damaged file goes round.
///
/// A key stored as anything but bytes (text or a number, as an `UPDATE` typed by hand stores a
/// quoted key) sorts before every key of bytes, where no read comes: every walk would pass over
/// its record. The file is looked at for one, in every key column, as it opens, and then, once it
/// has changed since it was last looked at, at every read that begins a walk (`OpFirst`,
/// `OpReadGreaterEqual`, `OpLast`, a search's first step, a `Peek` at or after a key) and at
/// every read that finds no record; that read fails as `FileDamaged`. So does a walk that begins
/// after such a key was stored, one that runs to the end of the file, and a read by key that
/// misses.
class KeyedFile {
 public:
  enum class Durability { Synced, Scratch };
  /// A file opened to read alone leaves its directory as it was, and can be on read-only media.
  enum class Access { ReadWrite, ReadOnly };
  /// How many records a walk that reads ahead reads as it begins, unless told otherwise: a few,
  /// for the lines of one order.
  static constexpr int64_t FewestAhead = 8;

  /// Makes an empty database for the layout.
  static void Create(const std::filesystem::path& path, const FileLayout& layout,
                     Durability durability);

  KeyedFile(const std::filesystem::path& path, FileLayout layout, Durability durability,
            Access access = Access::ReadWrite);

  const FileLayout& Layout() const { return layout_; }

  /// Performs a record operation on `buffer`, which is one record long. `currentKey` is key 0:
  /// - `OpCurrentKey` gives it as the buffer now holds it;
  /// - `OpSavePosition` gives that of the position, and `OpRestorePosition` reads by it;
  /// - `OpSearchStart` gives its leading segments that the buffer fills without a blank, and
  ///   puts the position just before the first record that begins with them.
  FileStatus Perform(FileOp op, int keyNumber, std::span<char> buffer, std::string& currentKey);

  /// A cursor of the caller's own: the record nearest to `key`, which may be the beginning of a
  /// key 0, in the direction of `OpReadGreaterEqual`, `OpNext` or `OpPrevious`.
  std::optional<std::string> Peek(FileOp op, std::string_view key);

  /// Stores all the records or none; each replaces the one with its key 0. Gives the index of a
  /// record whose alternate key is taken.
  std::optional<size_t> Load(std::span<const std::string> records);

  /// For a walk over a file that the program only reads, or over a work file of its own. While
  /// it is on, a step forward in the order of a key (`OpNext`, and `OpFirst` and
  /// `OpReadGreaterEqual`, which begin a walk) comes from records that one statement read ahead:
  /// a few from where a walk begins, then twice as many each time, up to about a thousand. A step
  /// sees the records as they stood when they were read ahead, so a write through another handle
  /// of the file is seen no later than at the next read that begins a walk. Every other read, a
  /// search and every write read afresh. Position and current record are as without it, so a
  /// rewrite or delete still finds another's change.
  ///
  /// Inside a `WriteBatch` a walk reads ahead whether it is on or not, up to a hundred or so at a
  /// time, and where it is not on, from one record as it begins: the batch holds the file's lock,
  /// so what it read ahead is what the file holds, and nothing read ahead before the batch began is
  /// used in it. Deleting the current record, or rewriting it under the same keys, keeps what was
  /// read ahead; an add, or a rewrite that moves the record, reads afresh. An `OpReadGreaterEqual`
  /// from the key 0 (or a unique key) of the record just deleted in a batch, if it is the very next
  /// operation and the batch still stands, steps from that record as `OpNext` would, which under
  /// the lock finds the same. Once the batch has ended, and after a delete outside a batch, that
  /// read seeks afresh: another station may have added under the key meanwhile, or a rollback may
  /// have put the record back.
  ///
  /// `first` is how many records a walk reads as it begins.
  void ReadAhead(bool on, int64_t first = FewestAhead);
  /// How many steps forward the records read ahead still cover: steps that need no statement.
  size_t StepsReadAhead() const {
    return ahead_.next < ahead_.records.size() ? ahead_.records.size() - ahead_.next : 0;
  }

  /// Changes when a commit to the file has been made through another handle, and only then: two
  /// equal values mean that nobody else has written to it in between.
  int64_t Version() { return database_.DataVersion(); }

  /// Frees the pages that the file keeps in memory, for another file to use the memory.
  void ReleaseMemory() { database_.ReleaseMemory(); }

  /// What the program notes beside the records.
  FileNotes& Notes() { return notes_; }

  /// Whom to tell while a write waits for another's lock on the file.
  void NoticeWaits(Database::WaitListener* listener) { database_.NoticeWaits(listener); }

 private:
  friend class WriteBatch;

  struct Seeks {
    Database::Statement atOrAfter, after, before, last, someAtOrAfter, someAfter;
  };
  /// The records that a walk has read ahead, and how far it has come.
  struct Ahead {
    bool on = false;
    int64_t first = FewestAhead;
    size_t keyNumber = 0;
    std::vector<std::string> records;
    size_t next = 0;           // the one that the next step delivers
    int64_t asked = 0;         // how many the last statement asked for
    bool afterDelete = false;  // the last operation deleted the record at the position, in the
                               // batch that still stands
  };

  FileStatus Read(FileOp op, size_t keyNumber, std::span<char> buffer);
  bool ReadsAhead() const { return ahead_.on || inBatch_; }
  bool StepsAhead(FileOp op) const;
  bool SeekAhead(FileOp op, size_t keyNumber, std::string_view keyInBuffer);
  bool FetchAhead(size_t keyNumber, Database::Statement Seeks::*statement, std::string_view key,
                  int64_t count);
  FileStatus Deliver(bool found, FileStatus otherwise, std::span<char> buffer);
  /// Reads the first record that a statement of the key gives into `found_`, and looks at the
  /// key types where that begins a walk or finds nothing.
  bool Seek(size_t keyNumber, Database::Statement Seeks::*statement,
            std::optional<std::string_view> key);
  /// The same, without the look.
  bool SelectFirst(size_t keyNumber, Database::Statement Seeks::*statement,
                   std::optional<std::string_view> key);
  /// Throws `FileDamaged` for a record that is not as long as the layout, or that is not stored
  /// under its own key of the number that it is read by.
  class ReadCheck;
  /// Throws `FileDamaged` when a key column holds anything but bytes, unless the file is as it was
  /// when that was last found not to be so.
  void CheckKeyTypes();
  /// Reads the record of the key into `found_`, and looks at the key types where it is not there.
  bool SeekExactly(size_t keyNumber, std::string_view key);
  FileStatus Add(std::string_view record);
  FileStatus Rewrite(std::string_view record);
  FileStatus Delete();
  std::string StartSearch(std::string_view criteria);

  /// The runs of a record that a key is made of, in their order, each run of adjacent segments
  /// as one: every record read and written has its keys made or checked, by few copies and
  /// comparisons.
  struct KeyRuns {
    KeyDefinition runs;
    size_t length = 0;
  };
  /// Of a key, the runs of the key itself and those of the key as stored, with key 0 behind an
  /// alternate key that may repeat.
  struct KeyForms {
    KeyRuns own, stored;
  };
  static std::vector<KeyForms> FormsOf(const FileLayout& layout);

  std::string KeyOf(size_t keyNumber, std::string_view record) const;
  std::string StoredKeyOf(size_t keyNumber, std::string_view record) const;
  void AppendStoredKey(std::string& key, size_t keyNumber, std::string_view record) const;
  // These make the key in `keyRoom_`, over the one made before.
  std::string_view KeyInRoom(size_t keyNumber, std::string_view record);
  std::string_view StoredKeyInRoom(size_t keyNumber, std::string_view record);
  /// Whether `key` is the record's key of that form, compared in place.
  static bool Matches(const KeyRuns& form, std::string_view key, std::string_view record);
  bool HaveSameKeys(std::string_view record, std::string_view other) const;
  Database::Change Store(Database::Statement& statement, std::string_view record,
                         Database::Values more = {});
  void MakeCurrent(std::string_view record);

  void BeginBatch(bool large);
  void CommitBatch();
  void RollBackBatch() noexcept;
  void EndBatch() noexcept;

  std::string name_;
  FileLayout layout_;
  std::vector<KeyForms> keyForms_;  // by key number
  int cache_;                       // KiB, outside a large batch
  Database database_;
  FileNotes notes_{database_};
  std::vector<Seeks> seeks_;
  Database::Statement insert_, upsert_, update_, updateInPlace_, delete_;
  Database::Statement begin_{"BEGIN IMMEDIATE"}, commit_{"COMMIT"};
  Database::Statement keyTypes_;  // gives a row when a key is not bytes

  std::string found_;     // the record that the last seek came to
  std::string keyRoom_;   // the key of the read or write at hand, made without a text of its own
  std::string position_;  // the record last read or written, as stored; empty before the first
  bool isCurrent_ = false;
  std::optional<std::string> searchStart_;  // the position, until a search has read a record
  bool inBatch_ = false;
  bool inLargeBatch_ = false;
  // The content version at which the keys were last found to be bytes; nothing before the first
  // look, or when the version could not be told.
  std::optional<uint32_t> keysCheckedAt_;
  Ahead ahead_;
  std::vector<std::string> storedKeys_;         // of the record that `Store` writes
  std::vector<std::string_view> storedValues_;  // the record, its keys and the rest
};

}  // namespace mo
