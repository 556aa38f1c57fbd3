#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/common_block.h"

namespace mo {

/// The lines of a printed report on disk, without their printer codes. They are read when they
/// are asked for, so a report may be of any size. Failures are thrown as `ProgramError`.
class ReportText {
 public:
  ReportText(const std::filesystem::path& path, const PrinterCodes& codes);

  size_t LineCount() const { return lineCount_; }
  /// Up to `count` lines in the code page, from line `first`, which counts from 0.
  std::vector<std::string> Lines(size_t first, size_t count);

 private:
  static constexpr size_t LinesPerMark = 1024;

  bool SkipLine();
  void CheckRead() const;
  std::string_view WithoutCodes(std::string_view line) const;

  std::filesystem::path path_;
  std::ifstream file_;
  std::vector<std::string> codes_;     // the longest first
  std::vector<std::streampos> marks_;  // where every `LinesPerMark`-th line begins
  size_t lineCount_ = 0;
};

}  // namespace mo
