#pragma once

#include <functional>
#include <string_view>

#include "base/data_file.h"
#include "base/insertion_records.h"

// Finding and rewriting the records of a space reservation while other stations work on them.
// After a read that gives false, the file's buffer holds nothing of use.

namespace mo {

/// Reads the reservation's first insertion, or its first order.
template <class Record>
bool ReadFirstOf(File<Record>& file, const ReservationKey& reservation) {
  *file = {.Reservation = reservation};
  return file.ReadGreaterEqual() && file->Reservation == reservation;
}

/// Reads the order's first insertion; with a blank number, the first that is in no order.
bool ReadFirstInOrder(File<InsertionRecord>& insertions, const ReservationKey& reservation,
                      Text<5> orderNumber);

/// Reads a text by its number alone, whatever its client, media type, vendor and publication.
bool ReadReservationText(File<ReservationTextRecord>& texts, Text<5> reservationNumber);

/// Reads an order of this reservation. The buffer is left blank when there is no such order.
bool ReadOrder(File<OrderControlRecord>& orders, ReservationKey reservation, Text<5> orderNumber);

/// Rewrites one record after the other until `readAndChange` finds none that is left to change.
/// A record that another station wrote in between is thus read and judged again, never overwritten.
/// Gives the number of rewrites; throws `ErrFileFailure` when one is refused time after time.
int RewriteEach(DataFile& file, const std::function<bool()>& readAndChange);

}  // namespace mo
