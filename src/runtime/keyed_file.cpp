#include "runtime/keyed_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "runtime/error.h"
#include "runtime/text.h"
#include "runtime/write_batch.h"

// The table has the record in `image` and one uniquely indexed column for each key. An alternate
// key that may repeat is stored with key 0 behind it, which makes it unique and gives its order.

namespace mo {
namespace {

using enum FileOp;
using enum FileStatus;
using Change = Database::Change;

std::string KeyColumn(size_t keyNumber) {
  return "key" + std::to_string(keyNumber);
}

/// "image, key0, key1", with `suffix` behind every name.
std::string Columns(const FileLayout& layout, std::string_view suffix = "") {
  std::string list = Concat("image", suffix);
  for (size_t k = 0; k < layout.keys.size(); ++k) list += Concat(", ", KeyColumn(k), suffix);
  return list;
}

/// "?1, ?2, ?3": the values of the columns.
std::string Parameters(const FileLayout& layout) {
  std::string list = "?1";
  for (size_t k = 0; k < layout.keys.size(); ++k) list += ", ?" + std::to_string(k + 2);
  return list;
}

// A walk that reads ahead asks for twice as many records each time, up to this many: few
// statements for a long walk.
constexpr int64_t MostAhead = 1'024;
// A batch's walk is among writes, whose pages a large batch already keeps in memory: it reads
// fewer ahead at a time, for a few more statements.
constexpr int64_t MostAheadInABatch = 128;
// Most reads in a batch look for one record: whether an order has any, the next one to remove.
// So a walk that reads ahead only for being in a batch begins with the one that it needs, and
// reads twice as many at each further statement.
constexpr int64_t FirstAheadInABatch = 1;

constexpr std::string_view Backward = " DESC";

/// The first record, or with `limit` "?" a number of them, in the order of the key from a key.
/// Each comes with its key as stored, to be checked against it. Every value that is not bytes
/// sorts before all bytes: forward from a key, which is bytes, a seek meets none, and going
/// backward it stops before them. So no seek comes to a key that is not bytes; `CheckKeyTypes`
/// tells of those.
Database::Statement SeekStatement(size_t keyNumber, std::string_view comparison,
                                  std::string_view direction, std::string_view limit = "1") {
  const std::string column = KeyColumn(keyNumber);
  std::string where = comparison.empty() ? "" : Concat(" WHERE ", column, comparison, "?");
  if (direction == Backward) {
    where += Concat(where.empty() ? " WHERE " : " AND ", column, " >= x''");
  }
  return Database::Statement(Concat("SELECT image, ", column, " FROM records", where, " ORDER BY ",
                                    column, direction, " LIMIT ", limit));
}

/// Gives a row when a key column holds anything but bytes. Every other value sorts before every
/// blob, so the first entry of each key's index tells, at one seek each.
Database::Statement KeyTypesStatement(const FileLayout& layout) {
  std::string sql = "SELECT 1 WHERE 0";
  for (size_t k = 0; k < layout.keys.size(); ++k) {
    const std::string column = KeyColumn(k);
    sql += Concat(" OR 'blob' <> (SELECT typeof(", column, ") FROM records ORDER BY ", column,
                  " LIMIT 1)");
  }
  return Database::Statement(sql);
}

// A small cache for each file keeps a program with a dozen open files small. A work file is filled
// at random places of its key, tens of thousands of records in a run, and its writes would mostly
// go to pages that a small cache has just given up; so it has a larger one, as a large batch on a
// shared file has while it stands. Every page that a walk reads fills the cache up to its size, so
// the larger one is kept to those two: no shared file has it but while its large batch stands.
constexpr int SmallCache = 1'024;  // KiB
constexpr int LargeCache = 4'096;

int CacheOf(KeyedFile::Durability durability) {
  return durability == KeyedFile::Durability::Scratch ? LargeCache : SmallCache;
}

// Stations share a file through its log (WAL). A work file is a station's own, and its log would
// only write every page twice; it keeps the pages that a batch changes in a journal instead, from
// which a batch that is not committed is undone, by the next opening after a kill. Its pages are
// four times the usual size: a batch of adds at random places then changes fewer of them.
std::string Settings(KeyedFile::Durability durability) {
  const std::string cache =
      Concat("PRAGMA cache_size = -", std::to_string(CacheOf(durability)), ";");
  if (durability == KeyedFile::Durability::Scratch) {
    return cache + "PRAGMA synchronous = OFF; PRAGMA journal_mode = TRUNCATE;";
  }
  return cache + "PRAGMA synchronous = FULL;";
}

std::string_view View(std::span<char> buffer) {
  return {buffer.data(), buffer.size()};
}

/// The segments of `key`, then those of `behind`, with each run of segments that follow one
/// another in the record as one.
KeyDefinition JoinedRuns(const KeyDefinition& key, const KeyDefinition& behind = {}) {
  KeyDefinition runs;
  for (const KeyDefinition* part : {&key, &behind}) {
    for (const KeySegment& segment : *part) {
      if (!runs.empty() && runs.back().offset + runs.back().length == segment.offset) {
        runs.back().length += segment.length;
      } else {
        runs.push_back(segment);
      }
    }
  }
  return runs;
}

}  // namespace

void KeyedFile::Create(const std::filesystem::path& path, const FileLayout& layout,
                       Durability durability) {
  std::string sql = "CREATE TABLE records(" + Columns(layout, " BLOB NOT NULL") + ");";
  for (size_t k = 0; k < layout.keys.size(); ++k) {
    sql += Concat("CREATE UNIQUE INDEX by_", KeyColumn(k), " ON records(", KeyColumn(k), ");");
  }
  Database(path, Database::Mode::Create)
      .Execute(Concat(durability == Durability::Synced ? "" : "PRAGMA page_size = 16384;",
                      Settings(durability),
                      durability == Durability::Synced ? "PRAGMA journal_mode = WAL;" : "",
                      "BEGIN;", sql, "COMMIT;"));
}

std::vector<KeyedFile::KeyForms> KeyedFile::FormsOf(const FileLayout& layout) {
  const auto runs = [](KeyDefinition joined) {
    const size_t length = KeyLength(joined);
    return KeyRuns{std::move(joined), length};
  };
  std::vector<KeyForms> forms;
  for (size_t k = 0; k < layout.keys.size(); ++k) {
    const bool keyZeroBehind = k > 0 && layout.alternateKeysMayRepeat;
    forms.push_back(
        {runs(JoinedRuns(layout.keys[k])),
         runs(JoinedRuns(layout.keys[k], keyZeroBehind ? layout.keys[0] : KeyDefinition()))});
  }
  return forms;
}

KeyedFile::KeyedFile(const std::filesystem::path& path, FileLayout layout, Durability durability,
                     Access access)
    : name_(path.filename()),
      layout_(std::move(layout)),
      keyForms_(FormsOf(layout_)),
      cache_(CacheOf(durability)),
      database_(path,
                access == Access::ReadOnly ? Database::Mode::ReadOnly : Database::Mode::Existing) {
  const std::string columns = Concat("(", Columns(layout_), ")");
  const std::string values = Concat("(", Parameters(layout_), ")");
  const std::string insert = Concat("INSERT INTO records", columns, " VALUES ", values);
  const std::string set = Concat(" SET ", columns, " = ", values);
  // Testing the image in the statement that writes is what detects another station's change.
  const std::string asRead = " WHERE key0 = ? AND image = ?";
  insert_ = Database::Statement(insert);
  upsert_ = Database::Statement(insert + " ON CONFLICT(key0) DO UPDATE" + set);
  update_ = Database::Statement("UPDATE records" + set + asRead);
  updateInPlace_ = Database::Statement("UPDATE records SET image = ?" + asRead);
  delete_ = Database::Statement("DELETE FROM records" + asRead);
  for (size_t k = 0; k < layout_.keys.size(); ++k) {
    seeks_.push_back({SeekStatement(k, ">=", ""), SeekStatement(k, ">", ""),
                      SeekStatement(k, "<", Backward), SeekStatement(k, "", Backward),
                      SeekStatement(k, ">=", "", "?"), SeekStatement(k, ">", "", "?")});
  }
  keyTypes_ = KeyTypesStatement(layout_);
  database_.Execute(Settings(durability));
  CheckKeyTypes();  // and a file that is no keyed file shows it now
}

FileStatus KeyedFile::Perform(FileOp op, int keyNumber, std::span<char> buffer,
                              std::string& currentKey) {
  if (buffer.size() != layout_.recordLength || std::cmp_greater_equal(keyNumber, seeks_.size())) {
    throw ProgramError(Error::FileDamaged,
                       "The file " + name_ + " does not have the expected record length and keys.");
  }
  // While the batch that deleted a record stands, nobody else writes, so the record that follows it
  // is the next one. Once the batch has ended, another station may have added under its key, or a
  // rollback may have put it back.
  const bool afterDelete = std::exchange(ahead_.afterDelete, false);
  if (op == OpReadGreaterEqual && afterDelete &&
      KeyOf(static_cast<size_t>(keyNumber), View(buffer)) ==
          StoredKeyOf(static_cast<size_t>(keyNumber), position_)) {
    op = OpNext;
  }
  // What was read ahead is of no use once the position has moved otherwise or the file changed.
  // In a batch, deleting the current record or rewriting it under its keys leaves what follows it
  // as it was.
  const bool keepsAhead = (ReadsAhead() && StepsAhead(op)) || op == OpCurrentKey ||
                          op == OpSavePosition || (inBatch_ && (op == OpDelete || op == OpRewrite));
  if (!keepsAhead) ahead_.records.clear();
  switch (op) {
    case OpAdd:
      return Add(View(buffer));
    case OpRewrite:
      return Rewrite(View(buffer));
    case OpDelete:
      return Delete();
    case OpCurrentKey:
      currentKey = KeyOf(0, View(buffer));
      return Done;
    case OpSavePosition:
      currentKey = position_.empty() ? "" : KeyOf(0, position_);
      return Done;
    case OpRestorePosition:
      return Deliver(SeekExactly(0, currentKey), StatusNotFound, buffer);
    case OpSearchStart:
      currentKey = StartSearch(View(buffer));
      return Done;
    default:
      return Read(op, static_cast<size_t>(keyNumber), buffer);
  }
}

std::optional<std::string> KeyedFile::Peek(FileOp op, std::string_view key) {
  const auto seek = op == OpNext       ? &Seeks::after
                    : op == OpPrevious ? &Seeks::before
                                       : &Seeks::atOrAfter;
  if (!Seek(0, seek, key)) return std::nullopt;
  return found_;
}

std::optional<size_t> KeyedFile::Load(std::span<const std::string> records) {
  WriteBatch batch(*this);
  for (size_t i = 0; i < records.size(); ++i) {
    if (Store(upsert_, LeftAligned(records[i], layout_.recordLength)) == Change::Duplicate) {
      return i;
    }
  }
  batch.Commit();
  return std::nullopt;
}

FileStatus KeyedFile::Read(FileOp op, size_t keyNumber, std::span<char> buffer) {
  bool found = false;
  if (op == OpReadKey) {
    return Deliver(SeekExactly(keyNumber, KeyInRoom(keyNumber, View(buffer))), StatusNotFound,
                   buffer);
  }
  if (ReadsAhead() && StepsAhead(op)) {
    return Deliver(SeekAhead(op, keyNumber, View(buffer)), StatusEndOfFile, buffer);
  }
  if (op == OpReadGreaterEqual) {
    found = Seek(keyNumber, &Seeks::atOrAfter, KeyInRoom(keyNumber, View(buffer)));
  } else if (op == OpNext && searchStart_) {
    found = Seek(0, &Seeks::atOrAfter, *searchStart_);
  } else if (op == OpFirst || (op == OpNext && position_.empty())) {
    found = Seek(keyNumber, &Seeks::atOrAfter, "");
  } else if (op == OpLast || (op == OpPrevious && position_.empty())) {
    found = Seek(keyNumber, &Seeks::last, std::nullopt);
  } else if (op == OpNext || op == OpPrevious) {
    found = Seek(keyNumber, op == OpNext ? &Seeks::after : &Seeks::before,
                 StoredKeyInRoom(keyNumber, position_));
  } else {
    throw ProgramError(Error::Internal, "That is no operation on the records of " + name_ + ".");
  }
  return Deliver(found, StatusEndOfFile, buffer);
}

FileStatus KeyedFile::Deliver(bool found, FileStatus otherwise, std::span<char> buffer) {
  isCurrent_ = false;
  if (!found) return otherwise;
  MakeCurrent(found_);
  std::ranges::copy(found_, buffer.begin());
  return Done;
}

bool KeyedFile::StepsAhead(FileOp op) const {
  return op == OpFirst || op == OpReadGreaterEqual || (op == OpNext && !searchStart_);
}

bool KeyedFile::SeekAhead(FileOp op, size_t keyNumber, std::string_view keyInBuffer) {
  const bool stepping = op == OpNext && !position_.empty();
  const bool goingOn = stepping && keyNumber == ahead_.keyNumber && !ahead_.records.empty();
  if (goingOn && ahead_.next < ahead_.records.size()) {
    found_ = ahead_.records[ahead_.next++];  // into the room that the record before had
    return true;
  }
  ahead_.keyNumber = keyNumber;
  const int64_t first = ahead_.on ? ahead_.first : FirstAheadInABatch;
  if (!stepping) {
    const std::string_view from = op == OpReadGreaterEqual ? KeyInRoom(keyNumber, keyInBuffer) : "";
    return FetchAhead(keyNumber, &Seeks::someAtOrAfter, from, first);
  }
  return FetchAhead(
      keyNumber, &Seeks::someAfter, StoredKeyInRoom(keyNumber, position_),
      goingOn ? std::min(2 * ahead_.asked, inBatch_ ? MostAheadInABatch : MostAhead) : first);
}

// A step goes on from the key that the image of the record last read gives, in the order of the
// step's key. A record stored elsewhere in that order would be read again and again, or would hide
// the records between; so each record is checked against its key as stored in the order that it
// was read in. That one key is all that a walk goes by, and comparing no other keeps it cheap.
class KeyedFile::ReadCheck final : public Database::RowCheck {
 public:
  ReadCheck(const KeyedFile& file, size_t keyNumber) : file_(file), keyNumber_(keyNumber) {}

  void operator()(std::string_view record, std::string_view storedKey) const override {
    if (record.size() != file_.layout_.recordLength) {
      throw ProgramError(Error::FileDamaged, "The file " + file_.name_ +
                                                 " is damaged (a record has the wrong length).");
    }
    if (!Matches(file_.keyForms_[keyNumber_].stored, storedKey, record)) {
      throw ProgramError(Error::FileDamaged, "The file " + file_.name_ +
                                                 " is damaged (a record is stored under a key "
                                                 "that is not its own).");
    }
  }

 private:
  const KeyedFile& file_;
  size_t keyNumber_;
};

bool KeyedFile::FetchAhead(size_t keyNumber, Database::Statement Seeks::*statement,
                           std::string_view key, int64_t count) {
  ahead_.asked = count;
  ahead_.next = 0;
  const ReadCheck check(*this, keyNumber);
  database_.SelectSome(seeks_[keyNumber].*statement, Database::Values(&key, 1), count,
                       ahead_.records, &check);
  if (ahead_.records.empty() || statement != &Seeks::someAfter) CheckKeyTypes();
  if (ahead_.records.empty()) return false;
  found_ = ahead_.records[ahead_.next++];
  return true;
}

bool KeyedFile::Seek(size_t keyNumber, Database::Statement Seeks::*statement,
                     std::optional<std::string_view> key) {
  const bool found = SelectFirst(keyNumber, statement, key);
  // A seek from a key or from the last record begins a walk; a step goes on with one.
  if (!found || statement == &Seeks::atOrAfter || statement == &Seeks::last) CheckKeyTypes();
  return found;
}

bool KeyedFile::SelectFirst(size_t keyNumber, Database::Statement Seeks::*statement,
                            std::optional<std::string_view> key) {
  const auto values = key ? Database::Values(&*key, 1) : Database::Values();
  const ReadCheck check(*this, keyNumber);
  return database_.SelectOne(seeks_[keyNumber].*statement, values, found_, &check);
}

// Only a write through another connection can store a key that is not bytes, as this one binds
// every key as bytes; and the content version changes with every write, anyone's. So the keys are
// looked at again only once it has changed, and then only at a read that begins a walk or finds
// nothing: a walk as it begins and as it runs to the end of the file, a read by key where it
// misses. The steps of a run's long walk over a file that it writes, as order printing's over the
// contracts, and the reads that find their record, do not look each time. The version is only
// compared for equality, and it moves at most twice a statement: it cannot come round to the
// value of the last look between two reads.
void KeyedFile::CheckKeyTypes() {
  const std::optional<uint32_t> version = database_.ContentVersion();
  if (version && version == keysCheckedAt_) return;
  std::string found;
  if (database_.SelectOne(keyTypes_, {}, found)) {
    ahead_.records.clear();  // nothing of the damaged file is delivered later
    throw ProgramError(Error::FileDamaged, "The file " + name_ +
                                               " is damaged (a key is stored as text or a number, "
                                               "not as bytes).");
  }
  keysCheckedAt_ = database_.ContentVersion();
}

void KeyedFile::ReadAhead(bool on, int64_t first) {
  ahead_.on = on;
  ahead_.first = first;
  ahead_.records.clear();
}

bool KeyedFile::SeekExactly(size_t keyNumber, std::string_view key) {
  const bool found = SelectFirst(keyNumber, &Seeks::atOrAfter, key) &&
                     Matches(keyForms_[keyNumber].own, key, found_);
  if (!found) CheckKeyTypes();
  return found;
}

FileStatus KeyedFile::Add(std::string_view record) {
  if (Store(insert_, record) == Change::Duplicate) return StatusDuplicateKey;
  MakeCurrent(record);
  return Done;
}

FileStatus KeyedFile::Rewrite(std::string_view record) {
  if (!isCurrent_) return StatusNoCurrentRecord;
  const bool sameKeys = HaveSameKeys(record, position_);
  const std::string_view key = KeyInRoom(0, position_);
  const std::array<std::string_view, 3> values{record, key, position_};
  if (!sameKeys) ahead_.records.clear();
  const Change change = sameKeys ? database_.Write(updateInPlace_, values)
                                 : Store(update_, record, std::span(values).subspan(1));
  if (change == Change::Duplicate) return StatusDuplicateKey;
  if (change == Change::NoSuchRow) return StatusRecordChanged;
  MakeCurrent(record);
  return Done;
}

FileStatus KeyedFile::Delete() {
  if (!isCurrent_) return StatusNoCurrentRecord;
  const std::array<std::string_view, 2> values{KeyInRoom(0, position_), position_};
  if (database_.Write(delete_, values) != Change::Made) return StatusRecordChanged;
  isCurrent_ = false;
  ahead_.afterDelete = inBatch_;
  return Done;
}

std::string KeyedFile::StartSearch(std::string_view criteria) {
  std::string prefix;
  for (const KeySegment& segment : layout_.keys[0]) {
    const std::string_view part = criteria.substr(segment.offset, segment.length);
    if (part.find(' ') != std::string_view::npos) break;
    // A number that is sought with zeros in front may be stored with blanks.
    if (part.starts_with('0') && Seek(0, &Seeks::atOrAfter, prefix + ' ') &&
        KeyOf(0, found_).starts_with(prefix + ' ')) {
      break;
    }
    prefix += part;
  }
  isCurrent_ = false;
  searchStart_ = prefix;
  return prefix;
}

std::string KeyedFile::KeyOf(size_t keyNumber, std::string_view record) const {
  const KeyRuns& own = keyForms_[keyNumber].own;
  std::string key;
  key.reserve(own.length);
  AppendKey(key, own.runs, record);
  return key;
}

std::string KeyedFile::StoredKeyOf(size_t keyNumber, std::string_view record) const {
  std::string key;
  key.reserve(keyForms_[keyNumber].stored.length);
  AppendStoredKey(key, keyNumber, record);
  return key;
}

void KeyedFile::AppendStoredKey(std::string& key, size_t keyNumber, std::string_view record) const {
  AppendKey(key, keyForms_[keyNumber].stored.runs, record);
}

std::string_view KeyedFile::KeyInRoom(size_t keyNumber, std::string_view record) {
  keyRoom_.clear();
  AppendKey(keyRoom_, keyForms_[keyNumber].own.runs, record);
  return keyRoom_;
}

std::string_view KeyedFile::StoredKeyInRoom(size_t keyNumber, std::string_view record) {
  keyRoom_.clear();
  AppendStoredKey(keyRoom_, keyNumber, record);
  return keyRoom_;
}

bool KeyedFile::Matches(const KeyRuns& form, std::string_view key, std::string_view record) {
  if (key.size() != form.length) return false;
  for (const KeySegment& run : form.runs) {
    if (std::memcmp(key.data(), record.data() + run.offset, run.length) != 0) return false;
    key.remove_prefix(run.length);
  }
  return true;
}

bool KeyedFile::HaveSameKeys(std::string_view record, std::string_view other) const {
  return std::ranges::all_of(keyForms_, [&](const KeyForms& forms) {
    return std::ranges::all_of(forms.own.runs, [&](const KeySegment& run) {
      return record.substr(run.offset, run.length) == other.substr(run.offset, run.length);
    });
  });
}

// The keys and values are made in the room of the write before: a work file takes a hundred
// thousand adds in a run.
Change KeyedFile::Store(Database::Statement& statement, std::string_view record,
                        Database::Values more) {
  storedKeys_.resize(layout_.keys.size());
  storedValues_.assign(1, record);
  for (size_t k = 0; k < layout_.keys.size(); ++k) {
    storedKeys_[k].clear();
    AppendStoredKey(storedKeys_[k], k, record);
    storedValues_.emplace_back(storedKeys_[k]);
  }
  storedValues_.insert(storedValues_.end(), more.begin(), more.end());
  return database_.Write(statement, storedValues_);
}

void KeyedFile::MakeCurrent(std::string_view record) {
  position_ = record;
  isCurrent_ = true;
  searchStart_.reset();
}

// An immediate transaction takes the lock for writing at once. A deferred one would read first,
// and could then not write after another process had written.
void KeyedFile::BeginBatch(bool large) {
  if (inBatch_) {
    throw ProgramError(Error::Internal, "A second batch of writes was begun on " + name_ + ".");
  }
  database_.Execute(begin_);
  if (large) database_.LimitCache(std::max(cache_, LargeCache));
  inBatch_ = true;
  inLargeBatch_ = large;
  ahead_.records.clear();
}

void KeyedFile::CommitBatch() {
  const std::optional<uint32_t> beforeCommit = database_.ContentVersion();
  try {
    database_.Execute(commit_);
  } catch (...) {
    RollBackBatch();
    throw;
  }
  // Nobody else has written since the batch began, and it wrote keys of bytes alone: keys that
  // were bytes as the file stood just before the commit are bytes after it.
  if (beforeCommit && beforeCommit == keysCheckedAt_) keysCheckedAt_ = database_.ContentVersion();
  EndBatch();
}

void KeyedFile::RollBackBatch() noexcept {
  database_.RollBack();
  notes_.TransactionUndone();
  EndBatch();
  // The record last read or written may have been one of the batch's own.
  isCurrent_ = false;
}

void KeyedFile::EndBatch() noexcept {
  inBatch_ = false;
  ahead_.records.clear();
  ahead_.afterDelete = false;
  if (inLargeBatch_) database_.LimitCache(cache_);
  inLargeBatch_ = false;
}

}  // namespace mo
