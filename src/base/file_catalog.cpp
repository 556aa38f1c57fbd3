/*
 * Makes an empty work file from its entry in the file catalog. `BuildIndexHeader` turns the
 * entry's texts into a header, and `CreateWorkFile` passes that on through the common block.
 */
#include "base/file_catalog.h"

#include "base/number_text.h"

namespace mo {

IndexHeader BuildIndexHeader(const FileCatalogRecord& entry) {
  const auto count = [](std::string_view text) {
    return static_cast<size_t>(std::max<int64_t>(0, WholeNumber(text)));
  };
  size_t taken = 0;
  const auto nextNumber = [&] {
    return taken < entry.KeyDescription.size() ? count(entry.KeyDescription[taken++]) : 0;
  };

  FileLayout layout{count(entry.RecordLength), entry.KeysMayRepeat.IsSet(), {}};
  // A count of 0 or the end of the array ends the keys. The numbers 2, 1, 5, 10, 4, 0 give one key
  // with two segments: offset 0, length 5 and offset 9, length 4.
  while (const size_t segments = nextNumber()) {
    for (KeySegment& segment : layout.keys.emplace_back(segments)) {
      segment.offset = nextNumber() - 1;
      segment.length = nextNumber();
    }
  }
  const auto header = EncodeIndexHeader(layout);
  if (!header) {
    throw ProgramError(Error::ErrMissingDefinition,
                       Concat("The file catalog gives no usable keys for ", Trim(entry.Name), "."));
  }
  return *header;
}

void CreateWorkFile(Context& context, DataFile& workFile) {
  File<FileCatalogRecord> catalog(context);
  catalog.Open();
  catalog->Name = workFile.Name();
  if (!catalog.ReadKey()) {
    throw ProgramError(Error::ErrMissingDefinition,
                       Concat("The file catalog has no entry for ", workFile.Name(), "."));
  }
  // Must be set before `OpCreate`, which takes the layout from there.
  context.common.NewFileHeader = BuildIndexHeader(*catalog);
  workFile.FileCall(FileOp::OpCreate);
  catalog.Close();
}

}  // namespace mo
