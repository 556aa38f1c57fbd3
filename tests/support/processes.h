#pragma once

#include <functional>
#include <vector>

#include "support/agency.h"

namespace mo::test {

/// Runs `work(0)` to `work(count - 1)` at once, each in a process of its own. Gives how each
/// ended: 0, 1 after a failed expectation or an exception, or minus the signal that killed it.
/// No keyed file may be open across the call.
std::vector<int> InProcesses(int count, const std::function<void(int)>& work);

/// Does `work` in a process of its own, which is killed at that file call of the agency's programs
/// (just before it, or just after a commit). False when the work ended without coming so far.
bool KilledBefore(Agency& agency, FileCallAt call, const std::function<void()>& work);

}  // namespace mo::test
