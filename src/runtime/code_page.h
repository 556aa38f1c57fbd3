#pragma once

#include <optional>
#include <string>
#include <string_view>

// Inside the programs a character is one byte of code page 437; at the edges it is UTF-8.
// The bytes 1 to 31 leave as their glyphs, so no record can break a line or steer a printer.

namespace mo {

/// Character 255, which shows as a blank.
inline constexpr char NoBreakSpace = '\xFF';

/// True for a text that shows as nothing: blanks and no-break spaces only, or the empty text.
constexpr bool LooksBlank(std::string_view text) {
  constexpr char Blanks[] = {' ', NoBreakSpace};
  return text.find_first_not_of(std::string_view(Blanks, sizeof Blanks)) == std::string_view::npos;
}

char32_t ToUnicode(char c);
std::optional<char> FromUnicode(char32_t code);

void AppendUtf8(std::string& out, std::string_view text);
std::string ToUtf8(std::string_view text);

/// The UTF-8 text with each control character (C0, DEL and C1) written as `\xNN` of its bytes, so
/// that a name or a setting quoted in a message can neither steer nor clear the terminal.
std::string WithVisibleControls(std::string_view utf8);

/// Words of the system or of the user, such as a failure that quotes a path or a setting, as the
/// screen can show them: control characters as escapes, and '?' for what the code page lacks.
std::string ScreenTextOf(std::string_view utf8);

/// Bad UTF-8, a control character or a character outside the code page becomes `substitute`;
/// without a substitute there is then no result.
std::optional<std::string> FromUtf8(std::string_view utf8,
                                    std::optional<char> substitute = std::nullopt);

}  // namespace mo
