#include "suite/report_text.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <limits>
#include <sstream>

#include "runtime/code_page.h"
#include "runtime/error.h"

namespace mo {
namespace {

/// A code with a line end in it falls on several lines of the file, so its pieces are looked for.
std::vector<std::string> PiecesOf(const PrinterCodes& codes) {
  std::vector<std::string> pieces;
  std::istringstream all(codes.first + '\n' + codes.second + '\n' + codes.third);
  for (std::string piece; std::getline(all, piece);) {
    if (!piece.empty()) pieces.push_back(piece);
  }
  std::ranges::sort(pieces, std::greater(), &std::string::size);
  return pieces;
}

}  // namespace

ReportText::ReportText(const std::filesystem::path& path, const PrinterCodes& codes)
    : path_(path), codes_(PiecesOf(codes)) {
  file_.open(path, std::ios::binary);
  if (!file_) {
    const int errorCode = errno;
    throw SystemError(errorCode, "Cannot open the report " + path.string());
  }
  for (;; ++lineCount_) {
    if (lineCount_ % LinesPerMark == 0) marks_.push_back(file_.tellg());
    if (!SkipLine()) break;
  }
}

std::vector<std::string> ReportText::Lines(size_t first, size_t count) {
  std::vector<std::string> lines;
  if (first >= lineCount_) return lines;
  file_.clear();
  file_.seekg(marks_[first / LinesPerMark]);
  for (size_t i = 0; i < first % LinesPerMark; ++i) SkipLine();
  for (std::string line; lines.size() < count && std::getline(file_, line);) {
    lines.push_back(FromUtf8(WithoutCodes(line), '?').value());
  }
  CheckRead();
  return lines;
}

bool ReportText::SkipLine() {
  file_.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  CheckRead();
  return file_.gcount() > 0;
}

void ReportText::CheckRead() const {
  if (file_.bad()) {
    throw ProgramError(Error::DeviceFailure, "Cannot read the report " + path_.string() + ".");
  }
}

/// Codes are only ever written at the two ends of a line; the same bytes within it are text.
std::string_view ReportText::WithoutCodes(std::string_view line) const {
  for (auto code = codes_.begin(); code != codes_.end();) {
    if (line.starts_with(*code)) {
      line.remove_prefix(code->size());
      code = codes_.begin();
    } else if (line.ends_with(*code)) {
      line.remove_suffix(code->size());
      code = codes_.begin();
    } else {
      ++code;
    }
  }
  return line;
}

}  // namespace mo
