#pragma once

#include "base/record.h"
#include "runtime/key.h"
#include "runtime/screen.h"

namespace mo {

/// The installation and station settings. A number is one character, whose code is its value.
struct ParameterRecord {
  uint8_t NetworkFlag = 1;  // every file is shared, whatever this says
  Text<3> StationCode;
  Text<57> Unused1;
  Colors HeaderColors;
  Colors SpareColors;
  uint8_t BorderColor = 7;
  Colors NormalColors;
  Colors FieldColors;
  Colors StatusLineColors;
  Colors MessageColors;
  Text<31> Unused2;
  uint8_t DateOrderFlag = 1;
  Text<23> Unused3;
  Text<30> CompanyName;
  Text<14> Unused4;
  std::array<char, 4> EditorKeys{};  // extended key codes: look-up, two hot keys, look-up
  Text<2> Unused5;
  Text<1> ExpertFlag;
  Text<1> DisplayCode;  // every terminal's screen is saved alike, whatever this says
  Text<3> Unused6;

  /// How reports and week dates are shown: any flag but 1 means day first.
  bool MonthFirst() const { return DateOrderFlag == 1; }
  /// How the forms, and the dates of a printed order, are shown: only 0 means day first.
  bool FormsDayFirst() const { return DateOrderFlag == 0; }

  bool IsExpert() const { return ExpertFlag == "X"; }
  bool IsLookupKey(Key key) const { return IsEditorKey(key, 0) || IsEditorKey(key, 3); }
  bool IsHotKey(Key key) const { return IsEditorKey(key, 1) || IsEditorKey(key, 2); }
  bool IsEditorKey(Key key, size_t index) const { return key == ExtendedKey(EditorKeys[index]); }
};
static_assert(sizeof(ParameterRecord) == 184);

}  // namespace mo
