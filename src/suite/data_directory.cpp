#include "suite/data_directory.h"

#include <stdexcept>

#include "runtime/code_page.h"
#include "suite/catalog.h"
#include "suite/settings.h"

namespace mo {
namespace {

KeyedFileManager ManagerOf(const std::filesystem::path& directory) {
  KeyedFileManager manager;
  manager.Initialize(directory, "SYS");  // no work file is named through it
  return manager;
}

std::runtime_error BadLine(size_t index, std::string_view fault) {
  return std::runtime_error(
      Concat("Line ", std::to_string(index + 1), " ", fault, ". Nothing was loaded."));
}

/// Key 0 of a record, which may be short of its full width.
std::string KeyZero(const FileLayout& layout, std::string_view record) {
  std::string key;
  AppendKey(key, layout.keys[0], LeftAligned(record, layout.recordLength));
  return key;
}

}  // namespace

void InitDataDirectory(const std::filesystem::path& directory) {
  create_directories(directory);
  if (!exists(directory / SettingsFileName)) {
    WriteFileDurably(directory / SettingsFileName, DefaultSettingsText());
  }
  const KeyedFileManager manager = ManagerOf(directory);
  const std::vector<FileCatalogRecord> entries = CatalogEntries();
  for (const FileCatalogRecord& entry : entries) {
    const std::string_view name = Trim(entry.Name);
    if (!name.ends_with('?') && !manager.Exists(name))
      manager.Create(name, BuildIndexHeader(entry));
  }

  // What was left alone may be half made or damaged; opening it says so.
  for (const FileCatalogRecord& entry : entries) {
    if (!Trim(entry.Name).ends_with('?')) manager.Open(Trim(entry.Name));
  }

  const auto catalog = manager.Open(FileCatalogRecord::FileName);
  std::vector<std::string> missing;
  for (const FileCatalogRecord& entry : entries) {
    const auto stored = catalog->Peek(FileOp::OpReadGreaterEqual, entry.Name);
    if (!stored || !stored->starts_with(entry.Name.View())) missing.emplace_back(ImageOf(entry));
  }
  catalog->Load(missing);
}

std::unique_ptr<KeyedFile> OpenKeyedFile(const std::filesystem::path& directory,
                                         std::string_view name, KeyedFile::Access access) {
  return ManagerOf(directory).Open(name, access);
}

void LoadRecords(KeyedFile& file, std::istream& lines) {
  // All is read before anything is stored, so that slow input does not keep the stations waiting.
  const size_t length = file.Layout().recordLength;
  std::vector<std::string> records;
  for (std::string line; std::getline(lines, line);) {
    auto record = FromUtf8(line);
    if (!record) {
      throw BadLine(records.size(),
                    "is not UTF-8, or has a control character or one outside code page 437");
    }
    if (record->size() > length) {
      throw BadLine(records.size(), Concat("has ", std::to_string(record->size()),
                                           " characters; a record has ", std::to_string(length)));
    }
    if (IsBlank(*record)) throw BadLine(records.size(), "is blank");
    if (IsBlank(KeyZero(file.Layout(), *record))) throw BadLine(records.size(), "has a blank key");
    records.push_back(std::move(*record));
  }
  if (lines.bad()) throw std::runtime_error("The input could not be read. Nothing was loaded.");
  if (const auto refused = file.Load(records)) {
    throw BadLine(*refused, "has a number that another record already has");
  }
}

void DumpRecords(KeyedFile& file, std::ostream& lines) {
  for (auto record = file.Peek(FileOp::OpReadGreaterEqual, ""); record && lines;) {
    lines << ToUtf8(*record) << '\n';
    record = file.Peek(FileOp::OpNext, KeyZero(file.Layout(), *record));
  }
  if (!lines.flush()) throw std::runtime_error("The records could not all be written.");
}

}  // namespace mo
