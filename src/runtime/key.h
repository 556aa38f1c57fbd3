#pragma once

#include <cstdint>

namespace mo {

inline constexpr int ExtendedKeyBase = 256;

/// A key press: a character of the code page, or `ExtendedKeyBase` plus an extended key code.
enum class Key : uint16_t {
  Backspace = 8,
  Tab = 9,
  Enter = 13,
  Esc = 27,
  Space = 32,
  Unknown = ExtendedKeyBase,
  ShiftTab = ExtendedKeyBase + 15,
  F1 = ExtendedKeyBase + 59,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  Home = ExtendedKeyBase + 71,
  Up,
  PgUp,
  Left = ExtendedKeyBase + 75,
  Right = ExtendedKeyBase + 77,
  End = ExtendedKeyBase + 79,
  Down,
  PgDn,
  Ins,
  Del,
  ShiftF1,
  ShiftF2,
  ShiftF3,
  ShiftF4,
  ShiftRight = ExtendedKeyBase + 116,
};

constexpr Key CharacterKey(char c) {
  return static_cast<Key>(static_cast<unsigned char>(c));
}

constexpr Key ExtendedKey(char code) {
  return static_cast<Key>(ExtendedKeyBase + static_cast<unsigned char>(code));
}

/// The character of a character key, or the extended code of any other.
constexpr char CodeOf(Key key) {
  return static_cast<char>(static_cast<int>(key) % ExtendedKeyBase);
}

constexpr bool IsPrintable(Key key) {
  return key >= Key::Space && key < Key::Unknown;
}

/// The key with "a" to "z" made capitals.
constexpr Key Capital(Key key) {
  const bool small = key >= CharacterKey('a') && key <= CharacterKey('z');
  return small ? CharacterKey(static_cast<char>(CodeOf(key) - 'a' + 'A')) : key;
}

}  // namespace mo
