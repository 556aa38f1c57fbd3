#pragma once

#include <string_view>

#include "runtime/key.h"
#include "runtime/screen.h"

// A command bar is a line of text whose commands stand in braces. They are numbered from 1.

namespace mo {

/// Draws the bar on row 24, without its braces and with one command highlighted.
void ShowCommandBar(Screen& screen, std::string_view bar, int selected, Colors colors,
                    Colors highlight);

/// Moves the highlight for Tab, Space, Backspace and the arrows. False for any other key.
bool CommandBarKey(Key key, int& selected, int commandCount);

}  // namespace mo
