#include "suite/data_directory.h"

#include <stdexcept>
#include <unordered_map>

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

/// The record of a line, which may be short of its full width; throws when the line is refused.
std::string RecordOf(std::string_view line, size_t index, size_t length) {
  if (line.ends_with('\r')) {
    throw BadLine(index, "ends in a carriage return, as in a file saved with DOS line ends");
  }
  auto record = FromUtf8(line);
  if (!record) {
    throw BadLine(index, "is not UTF-8, or has a control character or one outside code page 437");
  }
  if (record->size() > length) {
    throw BadLine(index, Concat("has ", std::to_string(record->size()),
                                " characters; a record has ", std::to_string(length)));
  }
  if (LooksBlank(*record)) throw BadLine(index, "is blank");
  return std::move(*record);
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
  const FileLayout& layout = file.Layout();
  std::vector<std::string> records;
  std::unordered_map<std::string, size_t> lineOfKey;
  for (std::string line; std::getline(lines, line);) {
    const size_t index = records.size();
    std::string record = RecordOf(line, index, layout.recordLength);
    std::string key = KeyZero(layout, record);
    // A key of no-break spaces could not be told from a blank one on the screen.
    if (LooksBlank(key)) throw BadLine(index, "has a blank key");
    // Within one load, the later line would silently take the earlier one's place.
    const auto [earlier, isFirst] = lineOfKey.try_emplace(std::move(key), index);
    if (!isFirst) {
      throw BadLine(index, "has the same key as line " + std::to_string(earlier->second + 1));
    }
    records.push_back(std::move(record));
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
