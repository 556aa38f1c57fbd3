/*
 * Works in two passes after the user has confirmed. OpenNewOrders walks the insertions and adds an
 * open order for a reservation that has loose ones, agrees with its text and has no open order
 * yet. ReleaseOrders then walks the orders that ask for printing, lets Fill number the insertions
 * of the open ones, and stamps the orders with today's date. The second pass reads an order again
 * just before each change, as another station may have altered it. The helper methods share the
 * record buffers, so a read in one replaces what another had loaded.
 */
#include "suite/order_release.h"

#include <optional>

#include "buyentry/order_numbers.h"
#include "insertionentry/reservation_files.h"

namespace mo {
namespace {

constexpr Text<5> NoOrder;
// A counter that has wrapped round or was set back comes to numbers that are still in use.
constexpr int MostNumbersInUse = 100'000;

/// Whether the order has never been released, and so still takes its reservation's insertions.
bool IsOpen(const OrderControlRecord& order) {
  // A changed order already has a date, so it is not open: it is released again without taking
  // more insertions.
  return order.PrintRequestFlag.IsSet() && !order.CancelFlag.IsSet() &&
         IsBlank(ImageOf(order.OrderDate));
}

class OrderRelease final : public Program {
 public:
  explicit OrderRelease(Context& context) : context_(context), display_(context.display) {}

  std::string Run() override {
    context_.common.CommonProgramName = "VRXIORDR";
    context_.common.CommonReportTitle = "Release Insertion Orders";
    if (Confirmed()) {
      display_.ShowStatusMessage("Now releasing.");
      Files().Open();
      OpenNewOrders();
      ReleaseOrders();
      ShowOutcome();
    }
    return Exit();
  }

  std::string Exit() override {
    Files().Close();
    return context_.common.CommonReturnProgram;
  }

 private:
  FileList Files() { return FileList(insertions_, texts_, orders_, layouts_); }

  bool Confirmed() {
    display_.ShowScreenHeader();
    display_.ShowMessageOnRow(
        8, "The insertions of each reservation that are in no order get one new order.",
        Ink::Normal);
    display_.ShowMessageOnRow(
        9, "New and changed orders are dated today and go into the next posting.", Ink::Normal);
    display_.ShowMessageOnRow(25, "Should I release the insertion orders? (Y/N)", Ink::Message);
    for (;; display_.Beep()) {
      const Key key = Capital(display_.WaitAnyKey());
      if (key == CharacterKey('Y')) return true;
      if (key == CharacterKey('N') || key == Key::Esc) return false;
    }
  }

  void OpenNewOrders() {
    std::optional<ReservationKey> last;
    for (bool found = insertions_.First(); found; found = insertions_.Next()) {
      display_.Refresh();
      // Neighbouring insertions of one reservation are checked once. Should the reservation come
      // up again later, HasOpenOrder finds the order added before.
      if (insertions_->InsertionOrderNumber != NoOrder || insertions_->Reservation == last)
        continue;
      last = insertions_->Reservation;
      if (!AgreesWithText(*last)) {
        leftOut_ = last->SpaceReservationNumber;
      } else if (!HasOpenOrder(*last)) {
        AddOpenOrder(*last);
      }
    }
  }

  /// An order must not be made under a key that its reservation is leaving.
  bool AgreesWithText(const ReservationKey& reservation) {
    // A reservation without a text counts as agreeing. The text is found by number alone, and then
    // the whole key is compared.
    return !ReadReservationText(texts_, reservation.SpaceReservationNumber) ||
           texts_->Reservation == reservation;
  }

  bool HasOpenOrder(const ReservationKey& reservation) {
    for (bool found = ReadFirstOf(orders_, reservation);
         found && orders_->Reservation == reservation; found = orders_.Next()) {
      if (IsOpen(*orders_)) return true;
    }
    return false;
  }

  // The flags and the missing date make the record pass IsOpen, which is how a later run
  // recognizes it.
  void AddOpenOrder(const ReservationKey& reservation) {
    *orders_ = {.Reservation = reservation};
    orders_->PostFlag.Set(false);
    orders_->CancelFlag.Set(false);
    orders_->PrintRequestFlag.Set(true);
    // When Add refuses a number, the next one is tried. Five digits give 100,000 numbers, 00000 to
    // 99999, which is the limit of the attempts.
    for (int attempt = 0; attempt < MostNumbersInUse; ++attempt) {
      orders_->InsertionOrderNumber = TakeNextNumber(layouts_, OrderLayoutRecord::InsertionOrder);
      if (orders_.Add()) return;
    }
    throw ProgramError(Error::ErrFileFailure, "No insertion order number is free.");
  }

  void ReleaseOrders() {
    for (bool found = orders_.First(); found; found = orders_.Next()) {
      display_.Refresh();
      if (orders_->PrintRequestFlag.IsSet()) Release(*orders_);
    }
  }

  // The order is passed by value because the reads below overwrite the buffer of orders_, from
  // which the caller took it.
  void Release(const OrderControlRecord order) {
    if (IsOpen(order) && !Fill(order)) return;
    released_ += RewriteEach(orders_, [&] {
      // The callback clears the flag that it tests, so it succeeds once for an order, and not at
      // all if another station has cleared the flag first.
      if (!ReadAgain(order) || !orders_->PrintRequestFlag.IsSet()) return false;
      orders_->OrderDate = context_.today;
      orders_->PostFlag.Set(true);
      orders_->PrintRequestFlag.Set(false);
      return true;
    });
  }

  /// Puts the insertions that are in no order into this one for as long as it is open. False when
  /// it is empty even then, as when another station's order has taken them: it stays open for those
  /// that come later.
  bool Fill(const OrderControlRecord& order) {
    if (!AgreesWithText(order.Reservation)) return false;
    RewriteEach(insertions_, [&] {
      // A numbered insertion no longer matches NoOrder, so each search finds the next one and the
      // last finds none.
      if (!ReadFirstInOrder(insertions_, order.Reservation, NoOrder)) return false;
      insertions_->InsertionOrderNumber = order.InsertionOrderNumber;
      // The order is checked before the insertion is written: false here means that it was
      // cancelled or released in the meantime, and must take no more.
      return ReadAgain(order) && IsOpen(*orders_);
    });
    return ReadFirstInOrder(insertions_, order.Reservation, order.InsertionOrderNumber);
  }

  bool ReadAgain(const OrderControlRecord& order) {
    return ReadOrder(orders_, order.Reservation, order.InsertionOrderNumber);
  }

  void ShowOutcome() {
    display_.ShowScreenHeader();
    display_.ShowMessageOnRow(
        10, Concat(std::to_string(released_), released_ == 1 ? " order" : " orders", " released."),
        Ink::Message);
    if (!IsBlank(leftOut_)) {
      display_.ShowMessageOnRow(
          12,
          Concat("Insertions of reservation ", leftOut_, " were left out: they differ from it in"),
          Ink::StatusLine);
      display_.ShowMessageOnRow(
          13, "client, media type, vendor or publication.  Change them and release again.",
          Ink::StatusLine);
    }
    display_.ShowStatusMessage("Press any key to continue.");
    display_.WaitAnyKey();
  }

  Context& context_;
  Display& display_;
  File<InsertionRecord> insertions_{context_};
  File<ReservationTextRecord> texts_{context_};
  File<OrderControlRecord> orders_{context_};
  File<OrderLayoutRecord> layouts_{context_};
  int64_t released_ = 0;
  Text<5> leftOut_;  // the last such reservation
};

}  // namespace

std::unique_ptr<Program> MakeOrderRelease(Context& context) {
  return std::make_unique<OrderRelease>(context);
}

}  // namespace mo
