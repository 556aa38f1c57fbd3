#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "sqlite.h"

namespace mo::bench {

/// One change that a run made to a keyed file.
struct Change {
  enum class Kind {
    Removed,
    Added,
    Rewritten,  // a new record under the same keys
    Rekeyed,    // a new record under the same key 0, and other alternate keys
  };

  Kind kind = Kind::Added;
  Row row;  // as it was when removed, and otherwise as it is now
};

/// What a run did to one keyed file, in the order of key 0.
using FileChanges = std::vector<Change>;

/// What turned the keyed file `name` of the data directory `before` into that of `after`.
FileChanges ChangesOf(std::string_view name, const std::filesystem::path& before,
                      const std::filesystem::path& after);

/// Throws unless the keyed file `name` holds the same rows in both data directories.
void CheckSameRows(std::string_view name, const std::filesystem::path& expected,
                   const std::filesystem::path& data);

/// The notes that a program keeps beside the records of a keyed file, by name: none in a file
/// that has never had one.
using Notes = std::map<std::string, std::string, std::less<>>;
Notes NotesOf(std::string_view name, const std::filesystem::path& data);

}  // namespace mo::bench
