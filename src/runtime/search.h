#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/field.h"
#include "runtime/keyed_file.h"

namespace mo {

/// What was typed into one field of a search.
struct SearchCriterion {
  int field = 0;
  bool number = false;
  std::string text;

  /// A number finds that number, with blanks or zeros in front. A text finds every value that
  /// holds it, in capitals or not.
  bool Matches(std::string_view value) const;
};

/// One criterion for each field that is not blank.
std::vector<SearchCriterion> BuildSearchCriteria(Fields fields);

enum class SearchDir { FromFirst = 1, Forward, Backward, FromLast, FromPrefix };

/// The operation of a search's next step. A direction that starts a search becomes the one in
/// which it goes on.
FileOp SearchDirection(SearchDir& direction);

}  // namespace mo
