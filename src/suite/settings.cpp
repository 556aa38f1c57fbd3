/*
 * Turns the settings file into a `Settings` value, and that value into the block with which a
 * station's programs start. Each line is split at its equals sign and passed to `Apply`, which
 * checks the value and stores it over the default. The checks throw `BadSetting` without knowing
 * where they are; `ParseSettings` catches it and adds the line number and the text.
 * `MakeCommonBlock` relies on these checks having been made and repeats none of them.
 */
#include "suite/settings.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <fstream>
#include <stdexcept>

#include "base/parameter_record.h"
#include "runtime/code_page.h"

namespace mo {
namespace {

using BadSetting = std::invalid_argument;

// A value that is neither word is refused, so a misspelt "yes" does not quietly count as "no".
bool Choice(std::string_view value, std::string_view ifTrue, std::string_view ifFalse) {
  if (value != ifTrue && value != ifFalse) {
    throw BadSetting(Concat("the value must be ", ifTrue, " or ", ifFalse));
  }
  return value == ifTrue;
}

// Lengths are measured after the conversion, in screen characters and not in UTF-8 bytes: an é
// takes two bytes in the file but counts as one. With both bounds at 1, an empty value and one
// that is too long get the same message.
std::string ScreenText(std::string_view value, size_t shortest, size_t longest) {
  const auto text = FromUtf8(value);
  if (!text) throw BadSetting("the value has a character that cannot be shown");
  if (text->size() < shortest || text->size() > longest) {
    throw BadSetting(longest == 1
                         ? "the value must be one character"
                         : "the value is longer than " + std::to_string(longest) + " characters");
  }
  return *text;
}

/// Every setting travels with the `CommonBlock` from program to program, which the system takes
/// only up to a bound: a value far longer than any printer code or path would stop every start.
std::string_view Bounded(std::string_view value, size_t longest) {
  if (value.size() > longest) {
    throw BadSetting("the value is longer than " + std::to_string(longest) + " bytes");
  }
  return value;
}

// Replaces each \xNN by the byte it stands for and copies other bytes as they are: \x0C becomes
// the single byte 12. A backslash itself has to be written \x5C.
std::string Unescaped(std::string_view value) {
  constexpr size_t LongestCode = 1000;
  std::string bytes;
  while (!value.empty()) {
    auto byte = static_cast<unsigned char>(value[0]);
    // Taken before the check below, because `from_chars` overwrites `byte` with the decoded value.
    const size_t length = byte == '\\' ? 4 : 1;
    // The size is tested before the digits are touched. The end pointer must be past both digits,
    // so \x1G, where reading stops after one, is refused.
    if (byte == '\\' &&
        !(value.starts_with("\\x") && value.size() >= length &&
          std::from_chars(&value[2], &value[2] + 2, byte, 16).ptr == &value[2] + 2)) {
      throw BadSetting("a backslash must begin \\xNN, with two hexadecimal digits");
    }
    bytes += static_cast<char>(byte);
    value.remove_prefix(length);
  }
  // The bound applies to the decoded bytes, so \x0C counts as one. `Bounded` returns a view of the
  // local `bytes`, which has to be copied before it goes.
  return std::string(Bounded(bytes, LongestCode));
}

// Stores one setting. Names must match exactly, and when a name is given twice the later line
// wins.
void Apply(Settings& settings, std::string_view name, std::string_view value) {
  if (name == "company") {
    settings.company = ScreenText(value, 0, decltype(ParameterRecord::CompanyName)::size());
  } else if (name == "date_order") {
    settings.monthFirst = Choice(value, "month", "day");
  } else if (name == "billing") {
    settings.billing = Choice(value, "yes", "no");
  } else if (name == "billing_source") {
    settings.billingSource = ScreenText(value, 1, 1)[0];
  } else if (name == "billing_status") {
    if (value == "I") throw BadSetting("status I would mark every posting as already billed");
    settings.billingStatus = ScreenText(value, 1, 1)[0];
  } else if (name == "expert") {
    settings.expert = Choice(value, "yes", "no");
  } else if (name == "printer") {
    // An empty path is how `MakeCommonBlock` recognises that no printer was set, so it cannot also
    // be a value.
    if (value.empty()) throw BadSetting("the value must be a path");
    settings.printer = Bounded(value, PATH_MAX);
  } else if (name == "printer_code_1") {
    settings.printerCodes.first = Unescaped(value);
  } else if (name == "printer_code_2") {
    settings.printerCodes.second = Unescaped(value);
  } else if (name == "printer_code_3") {
    settings.printerCodes.third = Unescaped(value);
  } else {
    throw BadSetting("there is no such setting");
  }
}

ParameterRecord MakeParameters(const Settings& settings, std::string_view stationCode) {
  ParameterRecord parameters;
  parameters.StationCode = stationCode;
  parameters.HeaderColors = {0, 7};
  parameters.BorderColor = 11;
  parameters.NormalColors = {7, 1};
  parameters.FieldColors = {0, 3};
  parameters.StatusLineColors = {15, 4};
  parameters.MessageColors = {14, 1};
  parameters.DateOrderFlag = settings.monthFirst ? 1 : 0;
  parameters.CompanyName = settings.company;
  parameters.EditorKeys = {CodeOf(Key::F4), CodeOf(Key::ShiftF1), CodeOf(Key::ShiftF2),
                           CodeOf(Key::ShiftF4)};
  parameters.ExpertFlag = settings.expert ? "X" : "";
  return parameters;
}

}  // namespace

// Only the company is taken from `Settings`. The other defaults are written out in the text, so a
// default changed in the struct has to be changed here too.
std::string DefaultSettingsText() {
  return R"(# Settings of Media Orders. Each is shown with its default: remove the # to change it.

# The name in the screen header and on reports, up to 30 characters.
#company = )" +
         Settings().company + R"(

# Which part of a date comes first: month or day.
#date_order = month

# Whether Media Billing is installed, and the source and status of the records posted to it.
#billing = yes
#billing_source = M
#billing_status = U

# With yes, the command bar does not explain how it is used.
#expert = no

# The file, FIFO or device that printing appends to. A relative path starts in this directory.
# Without this setting, station XXX prints to printer-XXX.txt.
#printer = /dev/usb/lp0

# Sent to the printer: 1 ends a page, 2 begins a page of a wide report, 3 begins a page of an
# order and ends a run. \xNN stands for any byte.
#printer_code_1 = \x0C
#printer_code_2 =
#printer_code_3 =
)";
}

Settings ParseSettings(std::istream& text) {
  Settings settings;
  std::string line;
  // The number goes up for blank lines and comments too, so that it agrees with what an editor
  // shows.
  for (int number = 1; std::getline(text, line); ++number) {
    std::ranges::replace_if(
        line, [](char c) { return c == '\t' || c == '\r'; }, ' ');
    const std::string_view setting = Trim(line);
    if (setting.empty() || setting.starts_with('#')) continue;
    try {
      // Only the first equals sign separates, so a value may contain more of them. A # after the
      // value is part of it, not a comment.
      const size_t equals = setting.find('=');
      if (equals == std::string_view::npos) throw BadSetting("a setting is written name = value");
      Apply(settings, Trim(setting.substr(0, equals)), Trim(setting.substr(equals + 1)));
    } catch (const BadSetting& bad) {
      // A NUL in the words would end them. A line longer than the screen is shown by its start.
      constexpr size_t Shown = 60;
      const std::string shown = setting.size() > Shown
                                    ? WithVisibleControls(setting.substr(0, Shown)) + "..."
                                    : WithVisibleControls(setting);
      throw std::runtime_error(Concat(SettingsFileName, ", line ", std::to_string(number), " (",
                                      shown, "): ", bad.what(), "."));
    }
  }
  return settings;
}

Settings ReadSettings(const std::filesystem::path& directory) {
  const std::filesystem::path path = directory / SettingsFileName;
  std::ifstream file(path);
  if (!file) {
    throw std::runtime_error("Cannot read " + path.string() +
                             ". A data directory is made by: VRXFILES --data DIR init");
  }
  return ParseSettings(file);
}

CommonBlock MakeCommonBlock(const Settings& settings, const std::filesystem::path& directory,
                            std::string_view stationCode) {
  // The path must be absolute: the menu changes its working directory after this, and a relative
  // "data" would then lead elsewhere.
  const std::filesystem::path home = absolute(directory).lexically_normal();
  CommonBlock block;
  block.CommonChainFlag = "1";
  block.CommonPrinterFaultText =
      "The printer is not ready.  Press <Enter> to try again, or <Esc> to stop.";
  // Joining an empty name ends the path with a separator.
  block.CommonDataDir = home / "";
  block.CommonBillingFlag = settings.billing;
  block.CommonEditorColors = {0, 7, 0, 7};
  block.ParameterRecord = ImageOf(MakeParameters(settings, stationCode));
  block.CommonReturnProgram = MenuProgram;
  block.CommonPrinterCodes = settings.printerCodes;
  // Joining an absolute path replaces `home`, so /dev/usb/lp0 stays as it is, while out.txt lands
  // in the data directory. With no printer set, station A01 gets printer-A01.txt there.
  block.PrinterPath = settings.printer.empty() ? home / Concat("printer-", stationCode, ".txt")
                                               : home / settings.printer;
  return block;
}

}  // namespace mo
