/*
 * Describes the two pages of the insertion form: a text picture for each, and fields placed on its
 * blanks with their rules for input. The fields are bound to the buffers passed in
 * `InsertionFormValues`, which must therefore outlive the form. Places are a row and a column
 * counted by hand from the pictures, so moving a blank means changing the matching field too. The
 * hooks address fields by number and in ranges, such as client to publication, so the order in
 * which they are added matters as well.
 */
#include "insertionentry/insertion_form.h"

namespace mo {
namespace {

// The empty first line is row 2, which puts the reservation number on row 3. Its label and the
// space after it take 18 columns, so the blank starts in column 19, as in {3, 19}. A box character
// counts as one column.
constexpr std::string_view InsertionPage = R"(
Space reserv. no. _____             (Leave blank to assign a new number.)
Client            ____
Media type        ____________
Vendor            ____
Publication       ____

Insertion date(s) __-__-__  thru  __-__-__
Material closing  __-__-__  List? _
Billing mo-yr     __-__

Ad number         _______
Ad caption        __________________________________________________
Space             ____________
Color             __
Bleed             _
Position          _____________________________________________
No. of times      ___
Unit rate (gross) _____________
Client disc. date __-__-__
╔════════════════════════════════════════════════════════════════════════════╗
║   Insertion order #P_____   Cancelled? _   Revision _ replaces revision _  ║
╚════════════════════════════════════════════════════════════════════════════╝)";

// Two empty lines come first, rows 2 and 3. `ShowReservationHeading` writes the key on row 3, and
// the budget period follows the frame's top edge on row 5.
constexpr std::string_view ReservationPage = R"(

┌──────────────────── Space Reservation Information ──────────────────────────┐
│Budget period      __-__-__ to __-__-__                                      │
│Discount level     __________                                                │
│Insertions planned _____                                                     │
│Edition            _______________                                           │
│Rate card          _______________                                           │
└─────────────────────────────────────────────────────────────────────────────┘

Campaign code ____  Desc ________________________________
Market        ________________________________
Product  code ____  Desc ________________________________
Order type    _
Detail level  _
Commission    _____%
Instruc- _____________________________________________________________________
tions    _____________________________________________________________________
         _____________________________________________________________________
         _____________________________________________________________________
         _____________________________________________________________________
         _____________________________________________________________________)";

void AddInsertionFields(FormDefinition& form, InsertionRecord& insertion, Text<12>& spaceText) {
  ReservationKey& key = insertion.Reservation;
  // Not required, because a blank number asks for a new reservation.
  form.AddNumber(key.SpaceReservationNumber, {3, 19}).ZerosInFront().Between("00001", "99999");
  form.AddText(key.ClientCode, {4, 19}).Required().Capitals().ZerosInFront();
  form.AddText(key.MediaType, {5, 19}).Required().Capitals();
  form.AddText(key.VendorCode, {6, 19}).Required().Capitals();
  form.AddText(key.PublicationCode, {7, 19}).Capitals();
  // Day 00 is allowed here, and `ThruDateFault` then refuses a thru date.
  form.AddDate(insertion.InsertionDate, {9, 19},
               {.required = true, .firstDay = "00", .firstYear = "01"});
  form.AddDate(insertion.ThruDate, {9, 35});
  form.AddDate(insertion.ClosingDate, {10, 19}, {.required = true});
  form.AddFlag(insertion.ListFlag, {10, 35}).Required().Initially("Y");
  form.AddMonthAndYear(insertion.BillingMonth, insertion.BillingYear, {11, 19}, /*required=*/true);
  form.AddText(insertion.AdNumber, {13, 19});
  form.AddText(insertion.AdCaption, {14, 19});
  // Bound to the typed text instead of the record, which keeps the space in parts.
  // `ParseSpaceDescription` fills those parts from it.
  form.AddText(spaceText, {15, 19}).Required().Capitals();
  form.AddText(insertion.ColorCode, {16, 19}).Required().Capitals();
  form.AddFlag(insertion.Bleed, {17, 19}).Required();
  form.AddText(insertion.Position, {18, 19});
  // Starting at 001 keeps the total beside the unit rate hidden until more than one insertion is
  // entered.
  form.AddNumber(insertion.Times, {19, 19}).Required().Initially("001").Between("1", "999");
  form.AddNumber(insertion.UnitRate, {20, 19}).Required().Decimals(2).Between("0", "9999999999.99");
  form.AddDate(insertion.ClientDiscountDate, {21, 19}, {.firstYear = "01"});
  // The P in column 22 belongs to the picture; the number itself starts in column 23. It may stay
  // blank, and `CheckInsertionOrder` then locks the marks after it.
  form.AddNumber(insertion.InsertionOrderNumber, {23, 23}).ZerosInFront().Between("1", "99999");
}

// These marks are on the same row as the order number but belong to the order's own record, so
// they are read separately from the insertion.
void AddOrderFields(FormDefinition& form, OrderControlRecord& order) {
  form.AddFlag(order.CancelFlag, {23, 42}).Initially("N");
  form.AddText(order.CurrentRevision, {23, 55}).Capitals();
  form.AddText(order.ReplacesRevision, {23, 75}).Capitals();
}

void AddReservationFields(FormDefinition& form, const InsertionFormValues& values) {
  ReservationTextRecord& text = values.text;
  form.AddDate(text.BudgetFrom, {5, 21}, {.firstDay = "00"});
  form.AddDate(text.BudgetTo, {5, 33}, {.firstDay = "00"});
  form.AddText(text.DiscountLevel, {6, 21});
  form.AddNumber(text.InsertionsPlanned, {7, 21}).Between("0", "99999");
  form.AddText(text.Edition, {8, 21});
  form.AddText(text.RateCard, {9, 21});
  form.AddText(text.CampaignCode, {12, 15}).Capitals();
  // This is bound to the campaign's own buffer, not to the reservation text. The description is
  // required although the code before it may be blank; the product below works the same way.
  form.AddText(values.campaignDescription, {12, 26}).Required();
  form.AddText(text.Market, {13, 15});
  form.AddText(text.ProductCode, {14, 15}).Capitals();
  form.AddText(values.productDescription, {14, 26}).Required();
  // The three choices match the cases in `OrderTypeText`. `LoadReservation` uses this initial
  // value again when the number is blank.
  form.AddNumber(text.OrderType, {15, 15}).Required().Initially("1").OneOf("123");
  form.AddText(text.DetailLevel, {16, 15}).Required().Capitals().OneOf("DS");
  // The largest value, 99.99, fills the five blanks before the percent sign.
  form.AddNumber(text.Commission, {17, 15}).Decimals(2).Between("0", "99.99");
  // The lines start on row 18, and the picture has room for six of them, down to row 23.
  form.AddTextLines(text.Instructions, {18, 10});
}

}  // namespace

FormDefinition InsertionForm(const InsertionFormValues& values) {
  FormDefinition form("Insertion Record");
  form.AddPage(InsertionPage);
  AddInsertionFields(form, values.insertion, values.spaceText);
  // Added before the second page, because the marks are on row 23 of the first. They also have to
  // be its last fields: `OnSearchStart` cuts the field count at `OrderReplacesField`, and a field
  // added after them would drop out of the search.
  AddOrderFields(form, values.order);
  form.AddPage(ReservationPage);
  AddReservationFields(form, values);
  return form;
}

}  // namespace mo
