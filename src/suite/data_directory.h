#pragma once

#include <filesystem>
#include <istream>
#include <memory>
#include <ostream>
#include <string_view>

#include "runtime/keyed_file.h"

// Setting a data directory up, and moving records in and out as text: one record a line, in UTF-8.
// Failures are thrown as `std::runtime_error`, with a message for the user.

namespace mo {

/// Makes the directory, its settings, the catalog and every shared file; leaves what exists alone.
void InitDataDirectory(const std::filesystem::path& directory);

/// Opens a shared file, or a work file under its name on disk.
std::unique_ptr<KeyedFile> OpenKeyedFile(const std::filesystem::path& directory,
                                         std::string_view name,
                                         KeyedFile::Access access = KeyedFile::Access::ReadWrite);

/// Stores all the lines or none. A short line is filled with blanks, and a record replaces the
/// one with its key; two lines with one key are refused.
void LoadRecords(KeyedFile& file, std::istream& lines);

/// Writes the records in key order, each at its full width.
void DumpRecords(KeyedFile& file, std::ostream& lines);

}  // namespace mo
