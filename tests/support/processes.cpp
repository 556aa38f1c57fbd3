/*
 * Runs work in forked children and reports how each ended, which lets a test kill a run and go on
 * to look at its files.
 */
#include "support/processes.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace mo::test {

std::vector<int> InProcesses(int count, const std::function<void(int)>& work) {
  // Output still in the buffers would be copied into each child and printed more than once.
  std::fflush(nullptr);
  std::vector<pid_t> children;
  for (int index = 0; index < count; ++index) {
    const pid_t child = fork();
    if (child == 0) {
      EXPECT_NO_THROW(work(index));
      std::fflush(nullptr);
      // Leaves without running destructors, so the child does not remove directories that the
      // parent still uses. The status is how its failed checks reach the parent.
      _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    children.push_back(child);
  }
  std::vector<int> endings;
  for (const pid_t child : children) {
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) throw std::runtime_error("No process.");
    // A signal is given as a negative number, so it cannot be mistaken for an exit status.
    endings.push_back(WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status));
  }
  return endings;
}

bool KilledBefore(Agency& agency, FileCallAt call, const std::function<void()>& work) {
  const auto killed = [&](int /*index*/) {
    // Set inside the child, so the parent's agency keeps its own watch.
    agency.Before(call, [] { std::raise(SIGKILL); });
    work();
  };
  return InProcesses(1, killed)[0] == -SIGKILL;
}

}  // namespace mo::test
