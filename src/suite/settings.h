#pragma once

#include <filesystem>
#include <istream>
#include <string>
#include <string_view>

#include "base/common_block.h"

namespace mo {

inline constexpr std::string_view SettingsFileName = "settings.conf";
inline constexpr std::string_view MenuProgram = "VRXMENU";

/// The settings of one data directory, with their defaults.
struct Settings {
  std::string company = "Larkspur & Finch Advertising";
  bool monthFirst = true;
  bool billing = true;
  char billingSource = 'M';
  char billingStatus = 'U';
  bool expert = false;
  std::filesystem::path printer;  // empty: a file for each station; relative: in the directory
  PrinterCodes printerCodes{"\f", "", ""};
};

/// A settings file that explains every setting and changes none.
std::string DefaultSettingsText();

/// Throws `std::runtime_error` with a message that names the line that is wrong.
Settings ParseSettings(std::istream& text);
Settings ReadSettings(const std::filesystem::path& directory);

/// The block with which the programs of a station start.
CommonBlock MakeCommonBlock(const Settings& settings, const std::filesystem::path& directory,
                            std::string_view stationCode);

}  // namespace mo
