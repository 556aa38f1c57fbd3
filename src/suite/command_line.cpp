/*
 * Sorts the arguments in one pass into a help flag, options with values, and plain words, and
 * throws at the first bad one. The pass starts behind the program name and goes on after --help,
 * so a later mistake still throws.
 */
#include "suite/command_line.h"

#include <algorithm>
#include <stdexcept>

namespace mo {

CommandLine::CommandLine(std::span<char*> arguments,
                         std::initializer_list<std::string_view> names) {
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string argument = arguments[i];
    if (argument == "--help") {
      wantsHelp_ = true;
    } else if (!argument.starts_with('-')) {
      words_.push_back(argument);
    } else if (std::ranges::find(names, argument) == names.end()) {
      throw std::runtime_error("There is no option " + argument + ". Try --help.");
    } else if (++i == arguments.size()) {
      throw std::runtime_error("The option " + argument + " needs a value. Try --help.");
    } else {
      // The value is taken as it stands, even when it begins with a dash.
      options_[argument] = arguments[i];
    }
  }
}

std::optional<std::string> CommandLine::Option(const std::string& name) const {
  const auto option = options_.find(name);
  if (option == options_.end()) return std::nullopt;
  return option->second;
}

}  // namespace mo
