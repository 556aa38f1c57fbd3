#pragma once

#include "base/broadcast_records.h"
#include "base/data_file.h"

namespace mo {

/// Reads the lines of one contract in key order, and hands each to `visit` in the file's buffer.
template <class Visitor>
void ForEachLineOf(const Text<5>& contractNumber, File<BuyLineRecord>& lines,
                   const Visitor& visit) {
  *lines = {.ContractNumber = contractNumber};
  for (bool found = lines.ReadGreaterEqual(); found && lines->ContractNumber == contractNumber;
       found = lines.Next()) {
    visit(*lines);
  }
}

}  // namespace mo
