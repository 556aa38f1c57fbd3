#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mo {

/// A command line of `--name value` options, `--help` and plain words.
class CommandLine {
 public:
  /// `arguments` is all of `argv`. An option given twice has its last value. Throws
  /// `std::runtime_error` for an option that is not among `names`, or has no value.
  CommandLine(std::span<char*> arguments, std::initializer_list<std::string_view> names);

  bool WantsHelp() const { return wantsHelp_; }
  std::optional<std::string> Option(const std::string& name) const;
  const std::vector<std::string>& Words() const { return words_; }

 private:
  bool wantsHelp_ = false;
  std::map<std::string, std::string> options_;
  std::vector<std::string> words_;
};

}  // namespace mo
