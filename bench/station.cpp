#include "station.h"

#include <malloc.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "recording.h"

namespace mo::bench {
namespace {

// A running program keeps counting on its screen. One that is silent shows an error and waits.
constexpr int PatienceMilliseconds = 60'000;

[[noreturn]] void StartMenu(const std::filesystem::path& menu, const Job& job,
                            const std::filesystem::path& data,
                            const std::filesystem::path& recording,
                            const std::filesystem::path& trace) {
  setenv("TERM", "xterm", 1);
  if (!recording.empty()) {
    setenv("LD_PRELOAD", RECORDER, 1);
    setenv(RecordingVariable, recording.c_str(), 1);
  }
  std::vector<const char*> arguments;
  if (!trace.empty()) {
    arguments = {"strace", "-f", "-qq", "-c", "-e", "trace=fsync,fdatasync", "-o", trace.c_str()};
  }
  arguments.insert(arguments.end(),
                   {menu.c_str(), "--data", data.c_str(), "--start", job.program.c_str()});
  if (!job.options.empty()) arguments.insert(arguments.end(), {"--options", job.options.c_str()});
  arguments.push_back(nullptr);
  execvp(arguments.front(), const_cast<char**>(arguments.data()));
  _exit(EXIT_FAILURE);
}

/// The calls of a summary of strace -c, summed over the system calls that it lists.
int64_t CountCalls(const std::filesystem::path& summary) {
  std::ifstream file(summary);
  int64_t calls = 0;
  for (std::string line; std::getline(file, line);) {
    std::istringstream columns(line);
    double percent = 0, seconds = 0;
    int64_t microseconds = 0, count = 0;
    // % time, seconds, usecs/call, calls, [errors,] syscall; then a line of the totals
    if (line.find("total") == std::string::npos &&
        columns >> percent >> seconds >> microseconds >> count) {
      calls += count;
    }
  }
  return calls;
}

/// Takes what the program shows and answers its prompt. False when it does not come to an end.
bool Attend(int terminal, const Job& job) {
  std::string shown;
  bool answered = job.prompt.empty();
  for (pollfd output{terminal, POLLIN, 0}; poll(&output, 1, PatienceMilliseconds) > 0;) {
    std::array<char, 4096> bytes{};
    const ssize_t count = read(terminal, bytes.data(), bytes.size());
    if (count <= 0) return true;
    if (answered) continue;
    shown.append(bytes.data(), static_cast<size_t>(count));
    answered = shown.find(job.prompt) != std::string::npos;
    if (answered && write(terminal, job.keys.data(), job.keys.size()) < 0) return false;
    if (shown.size() > job.prompt.size()) shown.erase(0, shown.size() - job.prompt.size());
  }
  return false;
}

}  // namespace

Station::Station(std::filesystem::path programs, const std::filesystem::path& built)
    : programs_(std::move(programs)) {
  std::filesystem::copy(built, programs_);
  for (const char* screen : {"VRXROPTS", "PLOVINAR"}) {
    const std::filesystem::path standIn = programs_ / screen;
    remove(standIn);
    // A script of the bench's own, not a link to a system program, which whatever is written
    // onto the stand-in would overwrite.
    std::ofstream script(standIn);
    script << "#!/bin/sh\nexit 0\n";
    script.close();
    if (!script) throw std::runtime_error("Cannot write " + standIn.string() + ".");
    permissions(standIn, std::filesystem::perms::owner_all);
  }
}

ProgramRun Station::Run(const Job& job, const std::filesystem::path& data,
                        const std::filesystem::path& recording) const {
  return Start(job, data, recording, {});
}

SyncCount Station::CountSyncs(const Job& job, const std::filesystem::path& data) const {
  const std::filesystem::path trace = data.parent_path() / "syncs.txt";
  Start(job, data, {}, trace);
  const SyncCount count{CountCalls(trace)};
  remove(trace);
  return count;
}

ProgramRun Station::Start(const Job& job, const std::filesystem::path& data,
                          const std::filesystem::path& recording,
                          const std::filesystem::path& trace) const {
  malloc_trim(0);  // what this process holds at the fork counts towards the child's peak
  const auto start = std::chrono::steady_clock::now();
  const winsize size{.ws_row = 25, .ws_col = 80};
  int terminal = -1;
  const pid_t child = forkpty(&terminal, nullptr, nullptr, &size);
  if (child < 0) throw std::runtime_error("Cannot start a process on a pseudo-terminal.");
  if (child == 0) StartMenu(programs_ / "VRXMENU", job, data, recording, trace);

  if (!Attend(terminal, job)) kill(child, SIGKILL);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  close(terminal);
  if (status != 0) throw std::runtime_error(job.program + " did not come to an orderly end.");
  return {elapsed.count(), static_cast<double>(usage.ru_maxrss) / 1024};
}

}  // namespace mo::bench
