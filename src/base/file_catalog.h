#pragma once

#include "base/data_file.h"
#include "base/record.h"
#include "runtime/index_header.h"

namespace mo {

/// The record length and the keys of one keyed file.
struct FileCatalogRecord {
  static constexpr std::string_view FileName = "ADIDX";

  Text<8> Name;
  Text<4> RecordLength;
  Flag KeysMayRepeat;
  Text<26> Unused1;
  /// For each key its number of segments, then each segment's start (from 1) and length.
  std::array<Text<4>, 80> KeyDescription;
  Text<20> Unused2;

  void MarkNotFound() { Name = NotInFileText; }
};
static_assert(sizeof(FileCatalogRecord) == 379);

/// Throws `ErrMissingDefinition` when the entry defines no key, or more than a header holds.
IndexHeader BuildIndexHeader(const FileCatalogRecord& entry);

/// Makes the work file anew and empty from its catalog entry, and opens it.
void CreateWorkFile(Context& context, DataFile& workFile);

}  // namespace mo
