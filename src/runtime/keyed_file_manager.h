#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/keyed_file.h"

namespace mo {

/// Finds, makes and removes the keyed files of one data directory.
///
/// A logical name stands for NAME.DAT, the records, and NAME.IDX, their `IndexHeader`. A "?" at
/// its end stands for the station code and marks a work file, whose writes need not be synced.
class KeyedFileManager {
 public:
  /// Descriptors that one open keyed file takes: the database, its log and the log's index.
  static constexpr int DescriptorsPerFile = 3;

  /// Throws unless the station code is letters and digits.
  void Initialize(std::filesystem::path directory, std::string_view stationCode);
  /// Whom each file that it opens from now on tells while a write waits for another's lock.
  void NoticeWaits(Database::WaitListener* listener) { listener_ = listener; }

  std::unique_ptr<KeyedFile> Open(std::string_view name,
                                  KeyedFile::Access access = KeyedFile::Access::ReadWrite) const;
  /// Makes the file anew and empty, in place of any leftovers, and opens it.
  std::unique_ptr<KeyedFile> Create(std::string_view name, const IndexHeader& header) const;
  /// Whether any part of the file is there.
  bool Exists(std::string_view name) const;
  /// Removes what it can of a closed file and ignores every failure.
  void Remove(std::string_view name) const;

 private:
  std::filesystem::path PathOf(std::string_view name, std::string_view extension) const;

  std::filesystem::path directory_;
  std::string stationCode_;
  Database::WaitListener* listener_ = nullptr;
};

}  // namespace mo
