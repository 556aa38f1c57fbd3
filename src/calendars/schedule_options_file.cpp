/*
 * Creates the scratch file in Open, holds a file number until Close, and deletes the file in
 * Remove without raising an error.
 */
#include "calendars/schedule_options_file.h"

#include <filesystem>

namespace mo {

void ScheduleOptionsFile::Open() {
  fileNumber_.emplace(context_.common);
  CreateOutputFile(Path());
}

void ScheduleOptionsFile::Remove() const {
  std::error_code ignored;
  std::filesystem::remove(Path(), ignored);
}

std::string ScheduleOptionsFile::Path() const {
  return Concat(context_.common.CommonDataDir, "BCSCH", context_.parameters.StationCode, "DAT");
}

}  // namespace mo
