/*
 * Converts a file's record length and key definitions to and from a fixed header block. Encoding
 * refuses a layout that does not fit or has no key bytes. Decoding rebuilds the layout, then
 * encodes it again and accepts the header only if both agree. `AppendKey` uses the same
 * definitions to cut a key out of a record.
 */
#include "runtime/index_header.h"

#include <algorithm>

namespace mo {
namespace {

constexpr size_t LongestKeyAt = 5;
constexpr size_t OpeningMarkAt = 49;
constexpr size_t RecordLengthAt = 51;
constexpr size_t UniqueKeysAt = 53;
constexpr size_t KeysAt = 54;
constexpr size_t KeysEnd = 249;
constexpr size_t ClosingMarkAt = 253;
constexpr size_t OpeningMark = 176 + 1 * 256;
constexpr size_t ClosingMark = 2 + 253 * 256;
constexpr size_t SegmentSize = 3;  // start position (from 1) in two bytes, length in one

// `char` may be signed, so without the cast a byte of 200 could be read as -56.
size_t ByteAt(const IndexHeader& header, size_t at) {
  return static_cast<unsigned char>(header.at(at));
}

size_t WordAt(const IndexHeader& header, size_t at) {
  return ByteAt(header, at) + 256 * ByteAt(header, at + 1);
}

// The low byte goes first: 300 is stored as 44 and 1.
void PutWord(IndexHeader& header, size_t at, size_t word) {
  header.at(at) = static_cast<char>(word);
  header.at(at + 1) = static_cast<char>(word / 256);
}

}  // namespace

std::optional<IndexHeader> EncodeIndexHeader(const FileLayout& layout) {
  IndexHeader header{};
  PutWord(header, OpeningMarkAt, OpeningMark);
  PutWord(header, ClosingMarkAt, ClosingMark);
  PutWord(header, RecordLengthAt, layout.recordLength);
  header[UniqueKeysAt] = layout.alternateKeysMayRepeat ? 0 : 1;

  size_t at = KeysAt;
  size_t longest = 0;
  for (const KeyDefinition& key : layout.keys) {
    // A key takes one count byte and three bytes per segment, so two segments need 7. `KeysEnd` is
    // the first position that keys may not use.
    if (at + 1 + SegmentSize * key.size() > KeysEnd) return std::nullopt;
    header[at++] = static_cast<char>(key.size());
    for (const KeySegment& segment : key) {
      PutWord(header, at, segment.offset + 1);
      header[at + 2] = static_cast<char>(segment.length);
      at += SegmentSize;
    }
    longest = std::max(longest, KeyLength(key));
  }
  // Refuses a layout without keys, or with only keys of length 0.
  if (longest == 0) return std::nullopt;
  PutWord(header, LongestKeyAt, longest + 1);
  return header;
}

std::optional<FileLayout> DecodeIndexHeader(const IndexHeader& header) {
  FileLayout layout{WordAt(header, RecordLengthAt), header[UniqueKeysAt] == 0, {}};
  // A count of 0 ends the list; the encoder starts from a zeroed block, so unused space provides
  // it.
  for (size_t at = KeysAt; at < KeysEnd && header[at] != 0;) {
    KeyDefinition& key = layout.keys.emplace_back(ByteAt(header, at++));
    if (at + SegmentSize * key.size() > KeysEnd) return std::nullopt;
    for (KeySegment& segment : key) {
      const size_t start = WordAt(header, at);
      segment = {start - 1, ByteAt(header, at + 2)};
      // A start of 0 has wrapped around to a huge offset in the line above, so it is tested before
      // the sum.
      if (start == 0 || segment.offset + segment.length > layout.recordLength) return std::nullopt;
      at += SegmentSize;
    }
  }
  // Comparing the whole block also covers the marks, the longest key length and any stray byte
  // behind the keys.
  if (EncodeIndexHeader(layout) != header) return std::nullopt;
  return layout;
}

size_t KeyLength(const KeyDefinition& key) {
  size_t length = 0;
  for (const KeySegment& segment : key) length += segment.length;
  return length;
}

// Segments are joined in the key's order, not the record's. `substr` throws if an offset lies
// beyond the record's end, and gives a shorter piece if the record stops inside a segment.
void AppendKey(std::string& out, const KeyDefinition& key, std::string_view record) {
  for (const KeySegment& segment : key) out += record.substr(segment.offset, segment.length);
}

}  // namespace mo
