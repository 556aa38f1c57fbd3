/*
 * Walks two copies of a keyed file side by side in the order of key 0, so that one pass finds
 * every difference between their records. The check for the same rows is that comparison with an
 * empty result. Notes are read separately, and a difference in them alone is no change here.
 */
#include "changes.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

namespace mo::bench {
namespace {

namespace fs = std::filesystem;
using enum Change::Kind;

constexpr int Key0 = 1;  // the column after the record

/// The rows of a keyed file in the order of key 0.
class Walk {
 public:
  explicit Walk(const fs::path& file)
      : connection_(file), rows_(connection_, "SELECT * FROM records ORDER BY key0") {
    Step();
  }

  bool Ended() const { return ended_; }
  std::string_view Key() const { return rows_.Column(Key0); }
  Row Take() {
    // Taken before the step, which moves the query off this row and ends the life of any view from
    // Key().
    Row row = rows_.WholeRow();
    Step();
    return row;
  }

 private:
  void Step() { ended_ = !rows_.Next(); }

  Connection connection_;
  Query rows_;
  bool ended_ = false;
};

/// How a row with the same key 0 changed, if it did.
std::optional<Change::Kind> ChangeOf(const Row& was, const Row& is) {
  if (was == is) return std::nullopt;
  // Key 0 is already equal here, so the alternate keys decide. The rows need equally many columns.
  return std::equal(was.begin() + Key0, was.end(), is.begin() + Key0) ? Rewritten : Rekeyed;
}

}  // namespace

FileChanges ChangesOf(std::string_view name, const fs::path& before, const fs::path& after) {
  const std::string file = std::string(name) + ".DAT";
  Walk was(before / file), is(after / file);
  FileChanges changes;
  while (!was.Ended() || !is.Ended()) {
    // With A, C before and B, C after: A is removed, B added, then both Cs compared. This needs
    // ORDER BY to sort as string_view compares, by bytes.
    if (is.Ended() || (!was.Ended() && was.Key() < is.Key())) {
      changes.push_back({Removed, was.Take()});
    } else if (was.Ended() || is.Key() < was.Key()) {
      changes.push_back({Added, is.Take()});
    } else {
      const Row old = was.Take();
      Row now = is.Take();
      if (const auto kind = ChangeOf(old, now)) changes.push_back({*kind, std::move(now)});
    }
  }
  return changes;
}

void CheckSameRows(std::string_view name, const fs::path& expected, const fs::path& data) {
  if (!ChangesOf(name, expected, data).empty()) {
    throw std::runtime_error("The floor left other records in " + std::string(name) + ".");
  }
}

Notes NotesOf(std::string_view name, const fs::path& data) {
  Connection file(data / (std::string(name) + ".DAT"));
  Query hasNotes(file, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'notes'");
  // Asked first, because a SELECT from a table that does not exist fails.
  if (!hasNotes.Start().Next()) return {};
  Notes notes;
  Query rows(file, "SELECT name, text FROM notes");
  for (rows.Start(); rows.Next();) notes.emplace(rows.Column(0), rows.Column(1));
  return notes;
}

}  // namespace mo::bench
