#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mo {

/// A run of bytes of a record that is part of a key. The offset counts from 0.
struct KeySegment {
  size_t offset = 0;
  size_t length = 0;
};

using KeyDefinition = std::vector<KeySegment>;

/// What a keyed file is made from. Key 0 is always unique.
struct FileLayout {
  size_t recordLength = 0;
  bool alternateKeysMayRepeat = false;
  std::vector<KeyDefinition> keys;
};

/// A `FileLayout` in its stored form, the content of NAME.IDX.
using IndexHeader = std::array<char, 256>;

/// Nothing when no key has a length, or when the keys do not fit into the header.
std::optional<IndexHeader> EncodeIndexHeader(const FileLayout& layout);

/// Nothing when this is no header, or when one of its keys lies outside the record.
std::optional<FileLayout> DecodeIndexHeader(const IndexHeader& header);

size_t KeyLength(const KeyDefinition& key);

/// Appends the key's segments of `record` to `out`.
void AppendKey(std::string& out, const KeyDefinition& key, std::string_view record);

}  // namespace mo
