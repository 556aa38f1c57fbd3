/*
 * Finds records by key and rewrites them in a loop. Each reader puts the wanted key into the
 * buffer and then reads into that same buffer, so what it held before is lost.
 */
#include "insertionentry/reservation_files.h"

namespace mo {
namespace {

constexpr int MostRefusalsInARow = 1000;

}  // namespace

bool ReadFirstInOrder(File<InsertionRecord>& insertions, const ReservationKey& reservation,
                      Text<5> orderNumber) {
  *insertions = {.Reservation = reservation, .InsertionOrderNumber = orderNumber};
  // When the order has no insertion, the read may land on the next record of the index, which the
  // comparisons then reject.
  return insertions.ReadGreaterEqual(InsertionRecord::ByOrder) &&
         insertions->Reservation == reservation && insertions->InsertionOrderNumber == orderNumber;
}

bool ReadReservationText(File<ReservationTextRecord>& texts, Text<5> reservationNumber) {
  texts->Reservation.SpaceReservationNumber = reservationNumber;
  return texts.ReadKey(ReservationTextRecord::ByReservationNumber);
}

bool ReadOrder(File<OrderControlRecord>& orders, ReservationKey reservation, Text<5> orderNumber) {
  *orders = {.Reservation = reservation, .InsertionOrderNumber = orderNumber};
  if (!IsBlank(orderNumber) && orders.ReadKey()) return true;
  orders.Clear();
  return false;
}

int RewriteEach(DataFile& file, const std::function<bool()>& readAndChange) {
  int rewritten = 0;
  for (int refusals = 0; readAndChange();) {
    if (file.Rewrite()) {
      ++rewritten;
      // Only refusals in a row count, so a long run with scattered refusals still finishes.
      refusals = 0;
    } else if (++refusals == MostRefusalsInARow) {
      throw ProgramError(Error::ErrFileFailure,
                         Concat("A record of ", file.Name(), " could not be rewritten."));
    }
  }
  return rewritten;
}

}  // namespace mo
