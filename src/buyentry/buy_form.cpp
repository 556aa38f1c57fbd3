/*
 * Lays out the two pages of the buy form and ties each field to a value in the line, the contract
 * or one of the two descriptions. A field is numbered by the order of the Add calls, across both
 * pages, and BuyField and the ranges in the rules rely on those numbers. The rules change the
 * records and then redraw the fields from them, so the objects passed in must outlive the form's
 * use.
 */
#include "buyentry/buy_form.h"

namespace mo {
namespace {

// The 52 weeks fill five rows of nine and a sixth of seven, as drawn in the page text.
constexpr int WeeksPerRow = 9;

void AddLinePage(FormDefinition& form, BuyLineRecord& line) {
  // The drawing opens with an empty line on row 2, so "Contract number" stands on row 3. Rows and
  // columns in the calls below count from 1 and must meet the underscores drawn here; moving a
  // line means changing both.
  form.AddPage(R"(
Contract number     _____           (Leave blank to assign a new number.)
Client              ____
Media type          ____________
Vendor              ____
Attention           ________________________________
Daypart code        ____
Pgm/Daypart/Station ______________________________
Time period         ____________________
Spot length         ______          Spot rate (gross)   ___________
                    Mo  Tu  We  Th  Fr  Sa  Su
Spots per day:      __  __  __  __  __  __  __
Start date          __-__-__     End date __-__-__
Spots per week      ____

Wk/Run?  Wk/Run?  Wk/Run?  Wk/Run?  Wk/Run?  Wk/Run?  Wk/Run?  Wk/Run?  Wk/Run?
----- _  ----- _  ----- _  ----- _  ----- _  ----- _  ----- _  ----- _  ----- _
----- _  ----- _  ----- _  ----- _  ----- _  ----- _  ----- _  ----- _  ----- _
----- _  ----- _  ----- _  ----- _  ----- _  ----- _  ----- _  ----- _  ----- _
----- _  ----- _  ----- _  ----- _  ----- _  ----- _  ----- _  ----- _  ----- _
----- _  ----- _  ----- _  ----- _  ----- _  ----- _  ----- _  ----- _  ----- _
----- _  ----- _  ----- _  ----- _  ----- _  ----- _  ----- _)");
  // An Add call put in or taken out here shifts the number of every later field, and BuyField must
  // shift with it.
  form.AddNumber(line.ContractNumber, {3, 21}).ZerosInFront().Between("00001", "99999");
  form.AddText(line.ClientCode, {4, 21}).Required().Capitals().ZerosInFront();
  form.AddText(line.MediaType, {5, 21}).Required().Capitals();
  form.AddText(line.VendorCode, {6, 21}).Required().Capitals();
  form.AddText(line.Attention, {7, 21});
  form.AddText(line.DaypartCode, {8, 21}).Capitals();
  form.AddText(line.ProgramDaypartStation, {9, 21}).Required();
  form.AddText(line.TimePeriod, {10, 21}).Required();
  form.AddText(line.SpotLength, {11, 21}).Required();
  form.AddNumber(line.SpotRate, {11, 57}).Required().Decimals(2).Between("0", "99999999.99");
  // Monday stands in column 21 and Sunday in column 45. They are fields 11 to 17, the range that
  // SpotsPerDayRule handles.
  for (int day = 0; day < 7; ++day)
    form.AddText(line.SpotsPerDay[day], {13, 21 + 4 * day}).Capitals();
  // A date takes three field numbers, one for each of its parts: 18 to 20 here, and 21 to 23 for
  // the end date.
  form.AddDate(line.StartDate, {14, 21}, {.required = true, .firstDay = "00", .firstYear = "01"});
  form.AddDate(line.EndDate, {14, 43});
  // Seven days of at most 99 spots add up to 693. The lower limit makes the "0" that
  // SpotsPerDayRule sets for rotating days give way to a typed number.
  form.AddNumber(line.SpotsPerWeek, {15, 21}).Required().ZerosInFront().Between("1", "693");
  for (int week = 0; week < WeeksPerBuy; ++week) {
    // The division gives the row and the remainder the place in it: week index 10 lands on row 19,
    // column 16. FillWeekCalendar writes the Monday six columns to the left.
    form.AddFlag(line.WeekFlags[week], {18 + week / WeeksPerRow, 7 + 9 * (week % WeeksPerRow)})
        .Required();
  }
}

}  // namespace

FormDefinition BuyForm(BuyLineRecord& line, ContractTextRecord& contract,
                       Text<32>& campaignDescription, Text<32>& productDescription) {
  FormDefinition form("Broadcast Buy Record");
  AddLinePage(form, line);
  form.AddPage(R"(


Campaign code     ____   Desc ________________________________
Product  code     ____   Desc ________________________________
Market            ________________________________
Detail level      _
Bill when         _
Client disc days  __
Cancel?           _       Current revision  _       Replaces revision _
Rotation Instruc- ____________________
 tions            ____________________
                  ____________________
General  _____________________________________________________________________
Instruc- _____________________________________________________________________
 tions   _____________________________________________________________________
         _____________________________________________________________________
         _____________________________________________________________________
         _____________________________________________________________________
         _____________________________________________________________________
         _____________________________________________________________________
         _____________________________________________________________________)");
  // Each description must directly follow its code, since DescribedCode takes the field after the
  // code as the description.
  form.AddText(contract.CampaignCode, {5, 19}).Capitals();
  form.AddText(campaignDescription, {5, 31}).Required();
  form.AddText(contract.ProductCode, {6, 19}).Capitals();
  form.AddText(productDescription, {6, 31}).Required();
  form.AddText(contract.Market, {7, 19});
  // Has no initial value, because HeaderFieldRule fills a blank level from the client.
  form.AddText(contract.DetailLevel, {8, 19}).Required().Capitals().OneOf("DS");
  form.AddText(contract.BillWhen, {9, 19}).Required().Capitals().Initially("B").OneOf("BP");
  form.AddNumber(contract.ClientDiscountDays, {10, 19}).Between("0", "99");
  form.AddFlag(contract.CancelFlag, {11, 19}).Required().Initially("N");
  form.AddText(contract.CurrentRevision, {11, 45});
  form.AddText(contract.ReplacesRevision, {11, 71});
  // These belong to the line, so lines of one contract can differ in them, while the general
  // instructions below are the contract's.
  form.AddTextLines(line.RotationInstructions, {12, 19});
  form.AddTextLines(contract.GeneralInstructions, {15, 10});
  return form;
}

}  // namespace mo
