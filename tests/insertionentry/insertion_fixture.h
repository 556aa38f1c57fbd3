#pragma once

#include "base/insertion_records.h"
#include "insertionentry/insertion_entry.h"
#include "support/agency.h"

namespace mo::test {

inline const auto Courier = FromImage<ReservationKey>("0010NEWSPAPER   COURDAY 00001");
inline const auto Trails = FromImage<ReservationKey>("0020MAGAZINE    TRAINWT 00002");

inline std::string Times(int count, std::string_view keys) {
  std::string all;
  while (count-- > 0) all += keys;
  return all;
}

/// From the top command bar to the first insertion of the file.
inline const std::string FindFirst = "{F4}{F9}";
/// From the insertion date to the ad number: 20 March 2027, closing on the 1st.
inline const std::string March20 = "3\n20\n27\n\n\n\n3\n1\n27\n\n\n\n";
/// From the ad number to the order number, in Add.
inline const std::string HalfPage = "\n\nHP\nBW\nN\n\n\n100\n\n\n\n";
/// From the first field of an existing reservation to its order number.
inline const std::string ToOrderNumber = "\n{ShiftRight}{ShiftRight}{ShiftRight}" + Times(11, "\n");

/// An agency with the sample's codes, and the two reservations above without insertions.
class InsertionEntry : public testing::Test {
 protected:
  InsertionEntry() { Prepare(agency); }

  static void Prepare(const Agency& agency) {
    agency.LoadSampleMasters();
    for (const ReservationKey& key : {Courier, Trails}) agency.Put(TextFor(key));
  }

  /// And three insertions of `Courier`, on the 10th, 11th and 12th.
  static void PrepareThreeInsertions(const Agency& agency) {
    Prepare(agency);
    for (const char* day : {"10", "11", "12"}) agency.Put(Insertion(Courier, day));
  }

  static ReservationTextRecord TextFor(const ReservationKey& key) {
    return {.Reservation = key,
            .OrderType = Text<1>("1"),
            .DetailLevel = Text<1>("S"),
            .Commission = Text<5>("10.00")};
  }

  /// With day "20", what `March20` and `HalfPage` type.
  static InsertionRecord Insertion(const ReservationKey& key, std::string_view day,
                                   std::string_view order = "") {
    auto insertion = FromImage<InsertionRecord>(
        Concat(ImageOf(key), "03", day, "27      0301270327", std::string(57, ' '),
               "HP          BWN", std::string(45, ' '), "001       100.00           Y"));
    insertion.InsertionOrderNumber = order;
    return insertion;
  }

  /// An order that has been released and posted.
  static OrderControlRecord Order(const ReservationKey& key, std::string_view number) {
    return FromImage<OrderControlRecord>(Concat(ImageOf(key), number, "010527N N2  N "));
  }

  Outcome Run(const Script& script) { return agency.Run(MakeInsertionEntry, script); }

  /// The reservation key and the day of each insertion.
  std::vector<std::string> Insertions() const {
    std::vector<std::string> lines;
    for (const auto& insertion : agency.All<InsertionRecord>()) {
      lines.push_back(Concat(ImageOf(insertion.Reservation), " ", insertion.InsertionDate.Day));
    }
    return lines;
  }

  /// What stands behind the number and date of each order: post, replaces, cancel, count, print
  /// and revision.
  std::vector<std::string> Marks() const {
    std::vector<std::string> marks = agency.Images("MOIOCTRL");
    for (std::string& image : marks) image.erase(0, offsetof(OrderControlRecord, PostFlag));
    return marks;
  }

  ReservationTextRecord FirstText() const { return agency.All<ReservationTextRecord>().front(); }

  Agency agency;
};

}  // namespace mo::test
