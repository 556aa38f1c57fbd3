#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "runtime/console.h"
#include "runtime/field.h"

namespace mo {

/// A program's help texts. The file is UTF-8: the program's own text, then sections headed by the
/// numbers of their fields, as `[4]` or `[6-8 12]`. A section's first line is the fields' hint.
class HelpFile {
 public:
  /// A file that cannot be read has no texts.
  explicit HelpFile(const std::filesystem::path& path);

  /// The lines for a field, or with 0 for the program.
  std::vector<std::string> TextFor(int field) const;
  std::string FieldHint(int field) const;

 private:
  std::map<int, std::vector<std::string>> texts_;
};

/// Shows the program's help until a key is pressed.
void HelpWindow(Console& console, const HelpFile& help, Colors colors);
/// Shows a field's help, and its limits, until a key is pressed.
void HelpWindow(Console& console, const HelpFile& help, int number, const FieldDescriptor& field,
                Colors colors);

}  // namespace mo
