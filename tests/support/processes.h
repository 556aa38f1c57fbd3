#pragma once

#include <functional>
#include <vector>

namespace mo::test {

/// Runs `work(0)` to `work(count - 1)` at once, each in a process of its own. Gives how each
/// ended: 0, 1 after a failed expectation or an exception, or minus the signal that killed it.
/// No keyed file may be open across the call.
std::vector<int> InProcesses(int count, const std::function<void(int)>& work);

}  // namespace mo::test
