/*
 * Turns logical file names into pairs of data and header files in one directory, and opens,
 * creates, finds and removes those pairs. Initialize comes first, since PathOf builds paths from
 * the directory and station code it stores. Create checks the header it is given, clears leftovers
 * with Remove, writes both files and ends in Open, which reads the layout back from the header on
 * disk.
 */
#include "runtime/keyed_file_manager.h"

#include <cerrno>
#include <fstream>
#include <utility>

#include "runtime/error.h"
#include "runtime/output.h"
#include "runtime/text.h"

namespace mo {
namespace {

KeyedFile::Durability DurabilityOf(std::string_view name) {
  return name.ends_with('?') ? KeyedFile::Durability::Scratch : KeyedFile::Durability::Synced;
}

FileLayout ReadLayout(const std::filesystem::path& path) {
  const std::string name = path.filename();
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    // Saved before the message is built, as the string work could change errno.
    const int errorCode = errno;
    throw SystemError(errorCode, "Cannot open the file " + name);
  }
  IndexHeader header{};
  // A file shorter than the header makes the read fail and yields no layout, so it counts as
  // damaged just like a header that does not decode.
  const auto layout =
      file.read(header.data(), header.size()) ? DecodeIndexHeader(header) : std::nullopt;
  if (!layout) throw ProgramError(Error::FileDamaged, "The file " + name + " is damaged.");
  return *layout;
}

}  // namespace

void KeyedFileManager::Initialize(std::filesystem::path directory, std::string_view stationCode) {
  if (!IsPlainName(stationCode)) {
    throw ProgramError(Error::BadName,
                       Concat("The station code \"", stationCode, "\" is not letters and digits."));
  }
  directory_ = std::move(directory);
  stationCode_ = stationCode;
}

std::unique_ptr<KeyedFile> KeyedFileManager::Open(std::string_view name,
                                                  KeyedFile::Access access) const {
  // The header is read before the KeyedFile is constructed, so a missing or damaged .IDX throws
  // without the constructor running.
  auto file = std::make_unique<KeyedFile>(PathOf(name, ".DAT"), ReadLayout(PathOf(name, ".IDX")),
                                          DurabilityOf(name), access);
  file->NoticeWaits(listener_);
  return file;
}

std::unique_ptr<KeyedFile> KeyedFileManager::Create(std::string_view name,
                                                    const IndexHeader& header) const {
  // Decoded before Remove, so that keys that do not fit throw while the old file is still there.
  const auto layout = DecodeIndexHeader(header);
  if (!layout) {
    throw ProgramError(Error::ErrMissingDefinition,
                       Concat("The keys of the file ", name, " do not fit its records."));
  }
  Remove(name);
  const KeyedFile::Durability durability = DurabilityOf(name);
  KeyedFile::Create(PathOf(name, ".DAT"), *layout, durability);
  // A work file is made anew by the run that needs it, so nothing of it need reach the disk.
  const std::string_view bytes(header.data(), header.size());
  if (durability == KeyedFile::Durability::Scratch) {
    WriteFile(PathOf(name, ".IDX"), bytes);
  } else {
    WriteFileDurably(PathOf(name, ".IDX"), bytes);
  }
  return Open(name);
}

bool KeyedFileManager::Exists(std::string_view name) const {
  return exists(PathOf(name, ".DAT")) || exists(PathOf(name, ".IDX"));
}

void KeyedFileManager::Remove(std::string_view name) const {
  if (stationCode_.empty()) return;  // a program that never started has no files
  // The header goes first: once it is gone, Open throws even if the removal stops before the data
  // file.
  for (const char* extension : {".IDX", ".DAT", ".DAT-wal", ".DAT-shm", ".DAT-journal"}) {
    std::error_code ignored;
    std::filesystem::remove(PathOf(name, extension), ignored);
  }
}

std::filesystem::path KeyedFileManager::PathOf(std::string_view name,
                                               std::string_view extension) const {
  // With station code A01, "WORK?" gives the stem WORKA01 and the file WORKA01.DAT. The check
  // below sees the stem, after the question mark has been replaced.
  const std::string stem =
      name.ends_with('?') ? Concat(name.substr(0, name.size() - 1), stationCode_) : Concat(name);
  if (!IsPlainName(stem)) {
    throw ProgramError(Error::BadName,
                       Concat("\"", name, "\" is not a file name of letters and digits."));
  }
  return directory_ / Concat(stem, extension);
}

}  // namespace mo
