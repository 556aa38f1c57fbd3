#pragma once

#include <optional>
#include <string>

#include "runtime/console.h"
#include "runtime/keyed_file.h"

namespace mo {

/// The codes to list: those of a file whose records begin with their key and go on with a name.
struct LookupList {
  KeyedFile* file = nullptr;  // null: there is no list
  size_t nameWidth = 0;
  std::string prefix;  // the part of the key in front of the code
};

/// Lets the user pick a code; typing narrows the list. Reads only what it shows, through a cursor
/// of its own, and puts the screen back. Nothing when the user leaves with Esc.
std::optional<std::string> LookupWindow(Console& console, const LookupList& list, Colors colors,
                                        Colors highlight);

}  // namespace mo
