/*
 * Starts the menu, either fresh from a command line or again when a program hands control back. A
 * fresh start checks the options, reads the settings, claims a station and builds the first block.
 * A return arrives as a parcel holding the old block, from which only the data directory, the
 * station code and the menu's state go into a new one. Both ways end in `RunMenu`, except that a
 * program started directly ends the run when it comes back.
 */
#include <cstdlib>
#include <iostream>

#include "runtime/code_page.h"
#include "suite/command_line.h"
#include "suite/menu.h"

namespace mo {
namespace {

constexpr std::string_view Usage = R"(The menu of Media Orders.

  VRXMENU [--data DIR] [--station XXX] [--start PROGRAM [--options TEXT]]

  --data DIR        the data directory (default: data)
  --station XXX     this station's code, three letters or digits (default: the first free one of
                    A01, A02, ...)
  --start PROGRAM   runs one program in place of the menu, and ends when it comes back
  --options TEXT    the report options for that program
)";

// The lock file stands for the station: a second process that asks for the same code gets false.
bool TakeStation(const std::filesystem::path& directory, const std::string& code) {
  return LockUntilExit(directory / ("station-" + code + ".lock"));
}

std::string ClaimStation(const std::filesystem::path& directory,
                         const std::optional<std::string>& wanted) {
  if (wanted) {
    // The code becomes part of a file name, so its form is checked before the lock is tried.
    if (wanted->size() != 3 || !IsPlainName(*wanted)) {
      throw std::runtime_error("The station code \"" + *wanted +
                               "\" is not three letters or digits.");
    }
    if (TakeStation(directory, *wanted)) return *wanted;
    throw std::runtime_error("Station " + *wanted + " is in use.");
  }
  // Tries A01, A02 and so on to A99, and keeps the first whose lock can be had.
  for (int number = 1; number <= 99; ++number) {
    std::string code = "A" + ZeroFilled(number, 2);
    if (TakeStation(directory, code)) return code;
  }
  throw std::runtime_error("Stations A01 to A99 are in use. Name another with --station.");
}

std::optional<DirectStart> DirectStartOf(const CommandLine& command) {
  const auto program = command.Option("--start");
  const auto options = command.Option("--options");
  if (!program) {
    if (options) throw std::runtime_error("--options goes with --start. Try --help.");
    return std::nullopt;
  }
  // The name is checked before it is joined to a path, so that the search stays in the program
  // directory.
  if (!IsPlainName(*program)) {
    throw std::runtime_error("The program name \"" + *program + "\" is not letters and digits.");
  }
  if (!exists(ProgramDirectory() / *program)) {
    throw std::runtime_error("There is no program " + *program + ".");
  }
  DirectStart start{*program, options ? FromUtf8(*options) : std::nullopt};
  // `FromUtf8` gives nothing for text it cannot convert, which would look the same as no options
  // at all. Past this check, empty `options` means that none were given.
  if (options && !start.options) {
    throw std::runtime_error("--options has a character outside code page 437.");
  }
  return start;
}

// Changes the working directory for the whole process, so the paths in `block` must already be
// absolute, as `MakeCommonBlock` makes them.
int RunMenu(CommonBlock block, const Settings& settings, const std::optional<DirectStart>& start) {
  // The programs open their help texts by name alone. They also run without them.
  std::error_code ignored;
  current_path(ProgramDirectory().parent_path() / "help", ignored);
  return Main([&](Context& context) { return MakeMenu(context, settings, start); },
              std::move(block));
}

int Begin(const CommandLine& command) {
  if (command.WantsHelp()) {
    std::cout << Usage;
    return EXIT_SUCCESS;
  }
  if (!command.Words().empty()) {
    throw std::runtime_error("\"" + command.Words()[0] + "\" is not an option. Try --help.");
  }
  const auto start = DirectStartOf(command);
  const std::filesystem::path directory = command.Option("--data").value_or("data");
  // Read before a station is claimed, so that a directory without settings is reported as such and
  // not as a trouble with locks.
  const Settings settings = ReadSettings(directory);
  const std::string station = ClaimStation(directory, command.Option("--station"));
  return RunMenu(MakeCommonBlock(settings, directory, station), settings, start);
}

/// Control has come back from a program. The next one gets a new block, with nothing left over.
int Resume(const CommonBlock& returned) {
  // Opening the terminal, and closing it, undoes the hand-over.
  if (returned.MenuState == DirectStartState) {
    OpenTerminal();
    return returned.ErrorReported ? EXIT_FAILURE : EXIT_SUCCESS;
  }
  Settings settings;
  try {
    // Read again at each return, so a change to the settings file takes effect without leaving the
    // menu.
    settings = ReadSettings(returned.CommonDataDir);
  } catch (const std::exception&) {
    // `main` will print this failure, so the terminal has to be restored before the exception goes
    // on.
    OpenTerminal();
    throw;
  }
  const auto parameters = FromImage<ParameterRecord>(returned.ParameterRecord);
  // The station code comes from the returned block; no lock is claimed here.
  CommonBlock block = MakeCommonBlock(settings, returned.CommonDataDir, parameters.StationCode);
  block.MenuState = returned.MenuState;
  return RunMenu(std::move(block), settings, std::nullopt);
}

}  // namespace
}  // namespace mo

int main(int argc, char** argv) {
  try {
    const auto returned = mo::Unpack(mo::ExecLauncher::ReceivedParcel());
    // With arguments the command line decides, even if a parcel has been received.
    if (returned && argc == 1) return mo::Resume(*returned);
    return mo::Begin(
        mo::CommandLine({argv, argv + argc}, {"--data", "--station", "--start", "--options"}));
  } catch (const std::exception& failure) {
    mo::ReportFailure(mo::Concat("VRXMENU: ", failure.what()));
    return EXIT_FAILURE;
  }
}
