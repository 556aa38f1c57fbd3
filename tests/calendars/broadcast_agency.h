#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/broadcast_records.h"
#include "support/agency.h"

namespace mo::test {

/// A buy line with its contract. Dates are YYMMDD.
struct Buy {
  std::string contract = "01001";
  std::string client = "0010";
  std::string mediaType = "RADIO";
  std::string vendor = "KQLB";
  std::string campaign;
  std::string product;
  std::string start = "270104";
  std::string weeks = "Y";  // a flag for each week; the last one ends the buy
  std::string spots = "10";
  std::string rate = "85.00";
  std::string program = "Morning drive";
  bool cancelled = false;
};

BuyLineRecord LineOf(const Buy& buy);

/// An agency with the master records of client 0010. Its printer codes are <1>, <2> and <3>.
class BroadcastAgency : public Agency {
 public:
  BroadcastAgency();

  void Add(const std::vector<Buy>& buys);
  /// Two clients' buys in early 2027, with codes that are blank and codes that are not on file.
  void AddMixedBuys();
  /// So many contracts like this one, numbered from `first`.
  void AddMany(int first, int count, Buy buy = {});

  // These run both steps and give the printed lines, without their trailing blanks.
  std::vector<std::string> PrintCalendar(std::string_view options);
  std::vector<std::string> PrintSchedule(std::string_view options);

  bool HasFile(std::string_view name) const { return exists(Directory() / name); }

 private:
  std::vector<std::string> Print(const ProgramFactory& selection, const ProgramFactory& printing,
                                 std::string_view options);
};

/// The lines of a file in tests/calendars/pages.
std::vector<std::string> ExpectedPages(std::string_view name);

/// How many lines each page has.
std::vector<size_t> PageLengths(const std::vector<std::string>& lines);

}  // namespace mo::test
