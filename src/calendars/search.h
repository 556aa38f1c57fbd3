#pragma once

#include <vector>

#include "base/broadcast_records.h"
#include "base/data_file.h"
#include "base/insertion_records.h"
#include "calendars/report_options.h"

namespace mo {

/// One pass of a selection step over the buy lines or the insertions, in client order.
struct Search {
  SelectionEntry wanted;
  Text<2> EntryNumber;
  bool everyClient = false;

  /// Whether an order of the client has the wanted media type, campaign and product.
  bool Matches(const Text<12>& mediaType, const Text<4>& campaign, const Text<4>& product) const;
};

/// A search for each entry that names a client, numbered from 1. When none does, a single search
/// for everything, without a number.
std::vector<Search> SearchesOf(const CalendarOptions& options);

inline Text<4>& ClientOf(BuyLineRecord& line) {
  return line.ClientCode;
}

inline Text<4>& ClientOf(InsertionRecord& insertion) {
  return insertion.Reservation.ClientCode;
}

/// Reads the records of the search's client, and calls `visit` with each in the file's buffer.
template <class Record, class Visit>
void ReadClientRecords(File<Record>& file, const Search& search, Visit visit) {
  const Text<4>& client = search.wanted.ClientCode;
  file.Clear();
  ClientOf(*file) = client;
  bool found =
      search.everyClient ? file.First(Record::ByClient) : file.ReadGreaterEqual(Record::ByClient);
  while (found && (search.everyClient || ClientOf(*file) == client)) {
    visit();
    found = file.Next(Record::ByClient);
  }
}

}  // namespace mo
