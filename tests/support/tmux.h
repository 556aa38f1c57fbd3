#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace mo::test {

struct ShellResult {
  int status = 0;
  std::string output;  // standard output and standard error
};

ShellResult Shell(const std::string& command);
std::string Quoted(std::string_view word);

/// The command that starts the real menu on a data directory.
std::string MenuCommand(const std::filesystem::path& directory, std::string_view options = "");

/// A command in a real terminal of 80 x 25. When it ends, the screen shows "[exit N]".
class Tmux {
 public:
  explicit Tmux(const std::string& command);
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;
  ~Tmux();

  /// Types keys written as for `KeysOf`.
  Tmux& Type(std::string_view keys);
  /// Waits until the text is on the screen, and throws with the screen if it never comes.
  Tmux& WaitFor(std::string_view text);
  Tmux& Resize(int columns, int rows);
  std::string Capture() const;

 private:
  std::string Command(const std::string& arguments) const;

  std::filesystem::path directory_;
};

}  // namespace mo::test
