#include "runtime/code_page.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace mo {
namespace {

// The glyphs of the bytes 1 to 31 and 127 to 255; the bytes between them are ASCII.
constexpr std::u32string_view LowGlyphs = U"☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
constexpr std::u32string_view HighGlyphs =
    U"⌂ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    U"áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
constexpr unsigned FirstHighByte = 127;
static_assert(LowGlyphs.size() == 31 && HighGlyphs.size() == 256 - FirstHighByte);

constexpr bool IsPrintableAscii(char c) {
  return c >= ' ' && c <= '~';
}

/// How many bytes at the head of the text are printable ASCII. A report line is mostly that, so
/// they are looked at eight at a time: a byte of 0x7F or more has its top bit set or gets it when
/// 1 is added, and one below 0x20 gets it when 0x20 is taken away.
size_t AsciiRun(std::string_view text) {
  constexpr auto Each = [](uint8_t byte) { return 0x0101'0101'0101'0101ULL * byte; };
  size_t run = 0;
  for (uint64_t eight = 0; run + sizeof eight <= text.size(); run += sizeof eight) {
    std::memcpy(&eight, text.data() + run, sizeof eight);
    const uint64_t high = (eight | (eight + Each(1))) & Each(0x80);
    const uint64_t low = (eight - Each(0x20)) & ~eight & Each(0x80);
    if ((high | low) != 0) break;
  }
  while (run < text.size() && IsPrintableAscii(text[run])) ++run;
  return run;
}

void AppendCodePoint(std::string& out, char32_t code) {
  const auto trailing = [&](int shift) { out += static_cast<char>(0x80 | (code >> shift & 0x3F)); };
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    trailing(0);
  } else {
    out += static_cast<char>(0xE0 | code >> 12);
    trailing(6);
    trailing(0);
  }
}

/// Takes the first character off `utf8`. The code page has none that needs four bytes.
std::optional<char32_t> TakeCodePoint(std::string_view& utf8) {
  const auto lead = static_cast<unsigned char>(utf8.front());
  const size_t length = lead < 0x80 ? 1 : lead >> 5 == 0b110 ? 2 : lead >> 4 == 0b1110 ? 3 : 0;
  if (length == 0 || length > utf8.size()) return std::nullopt;
  char32_t code = length == 1 ? lead : lead & (0x7FU >> length);
  for (const char c : utf8.substr(1, length - 1)) {
    if ((c & 0xC0) != 0x80) return std::nullopt;
    code = code << 6 | static_cast<char32_t>(c & 0x3F);
  }
  std::string shortest;
  AppendCodePoint(shortest, code);
  if (shortest.size() != length) return std::nullopt;
  utf8.remove_prefix(length);
  return code;
}

/// How many bytes of a control character the UTF-8 text begins with: one for C0 and DEL, two for
/// C1, none for anything else. Neither byte of C1 occurs inside another character.
size_t ControlLength(std::string_view utf8) {
  const auto byte = [&](size_t at) { return static_cast<unsigned char>(utf8[at]); };
  if (byte(0) < ' ' || byte(0) == 0x7F) return 1;
  return utf8.size() >= 2 && byte(0) == 0xC2 && byte(1) < 0xA0 && byte(1) >= 0x80 ? 2 : 0;
}

}  // namespace

char32_t ToUnicode(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= FirstHighByte) return HighGlyphs[byte - FirstHighByte];
  return byte == 0 || byte >= ' ' ? byte : LowGlyphs[byte - 1];
}

// A NUL has no glyph: a text that brings one in could carry it out raw, to the printer.
std::optional<char> FromUnicode(char32_t code) {
  if (code >= ' ' && code < FirstHighByte) return static_cast<char>(code);
  if (const size_t at = HighGlyphs.find(code); at != std::u32string_view::npos) {
    return static_cast<char>(FirstHighByte + at);
  }
  if (const size_t at = LowGlyphs.find(code); at != std::u32string_view::npos) {
    return static_cast<char>(1 + at);
  }
  return std::nullopt;
}

void AppendUtf8(std::string& out, std::string_view text) {
  // ASCII goes over in runs: a report line is mostly that, between a few rule characters.
  while (!text.empty()) {
    const size_t run = AsciiRun(text);
    out += text.substr(0, run);
    if (run == text.size()) return;
    AppendCodePoint(out, ToUnicode(text[run]));
    text.remove_prefix(run + 1);
  }
}

std::string ToUtf8(std::string_view text) {
  std::string utf8;
  AppendUtf8(utf8, text);
  return utf8;
}

std::string WithVisibleControls(std::string_view utf8) {
  constexpr std::string_view Digits = "0123456789ABCDEF";
  std::string shown;
  while (!utf8.empty()) {
    const size_t length = ControlLength(utf8);
    if (length == 0) shown += utf8.front();
    for (const char c : utf8.substr(0, length)) {
      const auto byte = static_cast<unsigned char>(c);
      shown += {'\\', 'x', Digits[byte >> 4], Digits[byte & 0xF]};
    }
    utf8.remove_prefix(std::max<size_t>(length, 1));
  }
  return shown;
}

std::string ScreenTextOf(std::string_view utf8) {
  return FromUtf8(WithVisibleControls(utf8), '?').value();
}

std::optional<std::string> FromUtf8(std::string_view utf8, std::optional<char> substitute) {
  std::string text;
  while (!utf8.empty()) {
    const auto code = TakeCodePoint(utf8);
    if (!code) utf8.remove_prefix(1);
    const auto c = code ? FromUnicode(*code) : std::nullopt;
    if (!c && !substitute) return std::nullopt;
    text += c ? *c : *substitute;
  }
  return text;
}

}  // namespace mo
