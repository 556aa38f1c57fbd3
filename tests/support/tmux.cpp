/*
 * Runs a command inside a private tmux server and lets a test type keys and read the screen. Each
 * `Tmux` owns a temporary directory with the server's socket, and its methods reach that server
 * through `Command`, which builds a shell line for `Shell`. Typing does not wait for the program
 * to react, so a test calls `WaitFor` before it relies on a new screen.
 */
#include "support/tmux.h"

#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <thread>

#include "support/agency.h"

namespace mo::test {
namespace {

constexpr std::chrono::seconds Patience{60};

std::string TmuxName(const std::string& name) {
  static const std::map<std::string, std::string> Different{
      {"Esc", "Escape"},         {"Backspace", "BSpace"}, {"ShiftTab", "BTab"},
      {"ShiftRight", "S-Right"}, {"Ins", "IC"},           {"Del", "DC"}};
  // Names not listed, such as "F9" or "Up", go to tmux unchanged.
  return Different.contains(name) ? Different.at(name) : name;
}

}  // namespace

ShellResult Shell(const std::string& command) {
  // The braces make the redirection cover the whole command, and the line end closes its last
  // statement.
  FILE* pipe = popen(("{ " + command + "\n} 2>&1").c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("Cannot run " + command);
  std::string output;
  std::array<char, 4096> block{};
  while (const size_t count = fread(block.data(), 1, block.size(), pipe)) {
    output.append(block.data(), count);
  }
  const int status = pclose(pipe);
  // A shell that was killed by a signal gives -1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

std::string Quoted(std::string_view word) {
  std::string quoted = "'";
  // A quote cannot stand inside single quotes, so it closes them, adds an escaped quote and opens
  // them again: it's becomes 'it'\''s'.
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string MenuCommand(const std::filesystem::path& directory, std::string_view options) {
  return Concat(Quoted(ProgramPath("VRXMENU").string()), " --data ", Quoted(directory.string()),
                " ", options);
}

Tmux::Tmux(const std::string& command) {
  std::string directory = std::filesystem::temp_directory_path() / "media-orders-tmux-XXXXXX";
  // `mkdtemp` replaces the X's in place, so `directory` holds the real name afterwards.
  if (mkdtemp(directory.data()) == nullptr) throw std::runtime_error("No place for a socket.");
  directory_ = directory;
  // The user's tmux settings are left out, and the status line is off so that the command gets all
  // 25 rows. The sleep keeps the session alive after the command ends, so its last screen and exit
  // status can still be read.
  Command("-f /dev/null set -g status off \\; new-session -d -x 80 -y 25 sh -c " +
          Quoted(command + "; echo \"[exit $?]\"; sleep 600"));
}

Tmux::~Tmux() {
  // An exception must not leave a destructor, so it becomes a test failure.
  try {
    Command("kill-server");
    remove_all(directory_);
  } catch (const std::exception& failure) {
    ADD_FAILURE() << failure.what();
  }
}

Tmux& Tmux::Type(std::string_view keys) {
  std::string names;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == '{') {
      const size_t end = keys.find('}', i);
      names += " " + TmuxName(std::string(keys.substr(i + 1, end - i - 1)));
      i = end;
    } else if (keys[i] == '\n') {
      names += " Enter";
    } else {
      // tmux would take a bare semicolon as the end of its command, hence the backslash.
      names += " " + Quoted(keys[i] == ';' ? "\\;" : keys.substr(i, 1));
    }
  }
  // The "--" lets a typed "-" pass as a key and not as an option.
  Command("send-keys --" + names);
  return *this;
}

Tmux& Tmux::WaitFor(std::string_view text) {
  const auto deadline = std::chrono::steady_clock::now() + Patience;
  // Looks before it checks the time, so text already on the screen returns at once. The text must
  // fit in one row, since the capture has a line end after each.
  for (std::string screen; (screen = Capture()).find(text) == std::string::npos;) {
    if (std::chrono::steady_clock::now() > deadline) {
      throw std::runtime_error(Concat("Waited in vain for \"", text, "\":\n", screen));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return *this;
}

Tmux& Tmux::Resize(int columns, int rows) {
  Command("resize-window -x " + std::to_string(columns) + " -y " + std::to_string(rows));
  return *this;
}

std::string Tmux::Capture() const {
  return Command("capture-pane -p");
}

std::string Tmux::Command(const std::string& arguments) const {
  const ShellResult result = Shell("LC_ALL=C.UTF-8 tmux -u -S " +
                                   Quoted((directory_ / "socket").string()) + " " + arguments);
  if (result.status != 0) throw std::runtime_error("tmux " + arguments + ": " + result.output);
  return result.output;
}

}  // namespace mo::test
