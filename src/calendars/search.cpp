/*
 * Turns the entries of the options into searches and tests an order's media type, campaign and
 * product against one of them.
 */
#include "calendars/search.h"

namespace mo {

bool Search::Matches(const Text<12>& mediaType, const Text<4>& campaign,
                     const Text<4>& product) const {
  return Admits(wanted.MediaType, mediaType) && Admits(wanted.CampaignCode, campaign) &&
         Admits(wanted.ProductCode, product);
}

std::vector<Search> SearchesOf(const CalendarOptions& options) {
  std::vector<Search> searches;
  for (const SelectionEntry& entry : options.Entries) {
    if (IsBlank(entry.ClientCode)) continue;
    searches.push_back({.wanted = entry});
    // The size already counts the new search, and blank entries use no number: with entries 1 and
    // 3 filled, the searches are 1 and 2.
    searches.back().EntryNumber.SetRightAligned(std::to_string(searches.size()));
  }
  if (searches.empty()) searches.push_back({.everyClient = true});
  return searches;
}

}  // namespace mo
