/*
 * Reads a help file into lines per field number and shows them in a text window. Lines above the
 * first heading belong to number 0, the program itself. For a field, the window adds a sentence
 * built from its descriptor, so the limits shown come from the form and not from the help file.
 */
#include "runtime/help.h"

#include <fstream>
#include <sstream>

#include "runtime/code_page.h"
#include "runtime/screen_pieces.h"
#include "runtime/text.h"

namespace mo {
namespace {

// Caps a range, so that a heading like `[1-999999999]` cannot fill the memory with numbers.
constexpr int MostFields = 999;

/// The numbers of a heading such as `[6-8 12]`.
std::vector<int> FieldsOfHeading(const std::string& heading) {
  // `[6-8 12]` gives 6, 7, 8 and 12. The closing bracket is not a number, so reading it ends the
  // loop.
  std::vector<int> fields;
  std::istringstream numbers(heading.substr(1));
  for (int first = 0; numbers >> first;) {
    int last = first;
    if (numbers.peek() == '-') numbers.ignore() >> last;
    for (int field = first; field <= std::min(last, MostFields); ++field) fields.push_back(field);
  }
  return fields;
}

std::string KindOf(const FieldDescriptor& field) {
  // A list of allowed values takes precedence over the type: length 1 with "YN" gives "One of Y,
  // N".
  if (!field.AllowedValues.empty()) {
    std::string list = "One of";
    for (size_t at = 0; at < field.AllowedValues.size(); at += field.Length()) {
      list += Concat(at == 0 ? " " : ", ", field.AllowedValues.substr(at, field.Length()));
    }
    return list;
  }
  if (field.Type == FieldType::Text) {
    return field.Length() == 1 ? "One character"
                               : Concat("Up to ", std::to_string(field.Length()), " characters");
  }
  std::string kind = "A number";
  if (!field.MaximumValue.empty()) {
    kind += Concat(" from ", field.MinimumValue, " to ", field.MaximumValue);
  }
  if (field.Decimals > 0)
    kind += Concat(", with up to ", std::to_string(field.Decimals), " decimals");
  return kind;
}

}  // namespace

HelpFile::HelpFile(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::vector<int> fields{0};
  for (std::string line; std::getline(file, line);) {
    if (line.starts_with('[')) {
      fields = FieldsOfHeading(line);
      continue;
    }
    // A line is stored under each number of its heading. An entry comes into being only together
    // with its first line, so a heading without lines leaves none, and after a heading without
    // numbers the lines are dropped.
    for (const int field : fields) texts_[field].push_back(FromUtf8(line, '?').value());
  }
}

std::vector<std::string> HelpFile::TextFor(int field) const {
  std::vector<std::string> lines;
  if (const auto text = texts_.find(field); text != texts_.end()) {
    for (const std::string& paragraph : text->second) {
      for (std::string& line : WrapWords(paragraph, TextWindowWidth))
        lines.push_back(std::move(line));
    }
  }
  while (!lines.empty() && IsBlank(lines.back())) lines.pop_back();
  // Trailing blank lines are gone by now, so a section of blank lines alone also gets this
  // message.
  if (lines.empty()) lines.emplace_back("There is no help text for this.");
  return lines;
}

std::string HelpFile::FieldHint(int field) const {
  const auto text = texts_.find(field);
  // `front` needs no test for an empty list, because the constructor never stores one.
  return text == texts_.end() ? "" : text->second.front();
}

void HelpWindow(Console& console, const HelpFile& help, Colors colors) {
  ShowTextWindow(console, "Help", help.TextFor(0), colors);
}

void HelpWindow(Console& console, const HelpFile& help, int number, const FieldDescriptor& field,
                Colors colors) {
  std::vector<std::string> lines = help.TextFor(number);
  // An empty line sets the help text apart from the sentence on the field's limits.
  lines.emplace_back();
  lines.push_back(KindOf(field) + (field.Required ? ".  Required." : ".  May be blank."));
  ShowTextWindow(console, "Help for this field", lines, colors);
}

}  // namespace mo
