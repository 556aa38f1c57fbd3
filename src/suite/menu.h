#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/program.h"
#include "suite/settings.h"

namespace mo {

/// One program to start at once, in place of showing the menu.
struct DirectStart {
  std::string program;
  std::optional<std::string> options;
};

/// The `MenuState` of a block that comes back from a direct start: the menu is then to end.
inline constexpr std::string_view DirectStartState = "end";

std::unique_ptr<Program> MakeMenu(Context& context, const Settings& settings,
                                  const std::optional<DirectStart>& start);

}  // namespace mo
