#pragma once

#include <string_view>

#include "base/data_file.h"

namespace mo {

/// Brings the record that begins with this key 0 into the buffer, unless it is there already.
/// A record that the file does not hold is blank but for its key and its not-found text.
inline void LookUp(DataFile& file, std::string_view key) {
  const std::span<char> buffer = file.Buffer();
  if (std::string_view(buffer.data(), buffer.size()).starts_with(key)) return;
  PutLeftAligned(buffer, key);
  file.ReadKey();
}

}  // namespace mo
