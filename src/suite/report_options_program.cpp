/*
 * Asks for the options of one of four reports and passes them on as text in the common block.
 * Definition builds the form that fits the report, ties its fields to one of three option records,
 * and points answers_ at the characters of that record. While a form is built, codes_ collects a
 * source for each code field; the field events then use it to check, name or list codes. OnFileOp
 * moves the answers to and from the common block, and saving them is what makes the report the
 * next program.
 */
#include "suite/report_options_program.h"

#include <functional>
#include <map>

#include "base/broadcast_records.h"
#include "base/campaign_records.h"
#include "base/number_text.h"
#include "buyentry/records.h"
#include "calendars/broadcast_month.h"
#include "calendars/report_options.h"
#include "codefiles/records.h"
#include "frame/record_frame.h"
#include "orderprint/order_print_options.h"

namespace mo {
namespace {

constexpr int NameColumn = 45;
constexpr size_t NameWidth = 35;
constexpr int EntriesPerColumn = 10;

/// Where the codes of a field come from.
struct CodeSource {
  DataFile* file = nullptr;  // null: any code is accepted
  // The name is read straight behind the key in the record, so this is the width of the field that
  // follows it.
  size_t nameWidth = 0;
  std::string_view prefix;
};

/// The first month of a report, and how many months it has.
struct MonthRange {
  // Fields count from 1, so 0 matches no field on a form without months.
  int yearField = 0;
  // Views into the option record, so they show what has been entered so far.
  std::string_view count, month, year;

  /// Stored dates are compared as text, so no report runs from year 99 into year 00.
  bool IsValid() const { return year != "99" || WholeNumber(month) + WholeNumber(count) - 1 <= 12; }
};

class ReportOptionsHooks final : public ProgramHooks {
 public:
  using ProgramHooks::ProgramHooks;

  FormDefinition Definition() override {
    const std::string& report = context.common.CommonProgramName;
    if (report == "FENTROLA") return OrderForm();
    if (report == "TORMAVI1") return CalendarForm("Print a Broadcast Calendar", true);
    if (report == "RUDOMEL1") return CalendarForm("Print an Insertion Calendar", false);
    if (report == "WESQUIN1") return ScheduleForm();
    throw ProgramError(Error::ErrMissingDefinition, "There are no options for " + report + ".");
  }

  bool OnInit() override {
    // Leaving without saving goes back to the caller. OnFileOp puts the report here instead once
    // the answers are saved.
    context.common.CommonNextProgram = context.common.CommonReturnProgram;
    options.SingleRecordFlag = true;
    return true;
  }

  bool OnOpenFiles() override {
    files_.Open();
    return true;
  }

  void OnCloseFiles() override { files_.Close(); }

  /// The one record is the text of the options.
  FileStatus OnFileOp(FileOp op, std::string& /*currentKey*/) override {
    CommonBlock& common = context.common;
    if (op == FileOp::OpRewrite) {
      // The record's characters go out as one text, and the report reads them with the same
      // layout.
      common.CommonReportOptions.assign(answers_.begin(), answers_.end());
      common.CommonNextProgram = common.CommonProgramName;
    } else if (common.CommonReportOptions.starts_with(HandBackMark)) {
      // The first character is only the mark of a text that was handed back; the answers begin
      // behind it.
      PutLeftAligned(answers_, std::string_view(common.CommonReportOptions).substr(1));
    } else {
      form.SetInitialValues();
    }
    return FileStatus::Done;
  }

  Verdict OnFieldChange(const FieldEdit& edit) override {
    // The range needs count, month and year, and the year is the last of the three on the form.
    if (edit.field == months_.yearField) return AcceptIf(months_.IsValid());
    return AcceptIf(!codes_.contains(edit.field) || CheckCode(edit.field));
  }

  LookupList OnHelp(int field) override {
    // The source is asked for anew each time, because it can depend on the client or the sequence
    // entered by then.
    const CodeSource source = codes_.contains(field) ? codes_[field]() : CodeSource();
    if (source.file == nullptr) return {};
    return {source.file->Handle(), source.nameWidth, std::string(source.prefix)};
  }

  void OnShown(int field) override {
    if (codes_.contains(field)) CheckCode(field);
  }

 private:
  FormDefinition OrderForm() {
    answers_ = CharactersOf(order_);
    FormDefinition definition("Print Broadcast Orders");
    definition.AddPage(R"(


    Leave everything blank to print all orders that are waiting.

    Order number              _____
    (That one order is printed, whether it is waiting or not.)

    Only for client           ____
    Only for media type       ____________
    Only for vendor           ____)");
    // Page line n stands on screen row n + 1, so the sixth line, with the order number, is row 7,
    // and its blanks begin in column 31. A line added to a page moves the rows of the fields below
    // it.
    definition.AddNumber(order_.SelectedOrder, {7, 31}).ZerosInFront().Between("1", "99999");
    TakeCodesFrom(definition, [this] {
      return CodeSource{&contracts_, contracts_->ClientCode.size()};
    });
    AddClient(definition, order_.SelectedClient, {10, 31});
    AddCode(definition, order_.SelectedMediaType, {11, 31}, [this] {
      // Media types are kept per client, so without a client any media type is accepted.
      return IsBlank(order_.SelectedClient) ? CodeSource() : MediaTypesOf(order_.SelectedClient);
    });
    AddVendor(definition, order_.SelectedVendor, {12, 31});
    return definition;
  }

  FormDefinition CalendarForm(std::string_view title, bool broadcast) {
    answers_ = CharactersOf(calendar_);
    // The two columns of entries leave no room for names beside the fields, so CheckCode shows
    // only its message, on row 23.
    showsNames_ = false;
    // An insertion calendar gets two blank lines in place of the amounts and the column separator,
    // so the list starts on row 13 in both forms.
    std::string page = Concat(
        "\n"
        "    Number of months          __\n"
        "    First month and year      __-__\n"
        "    Sequence                  _     M media type, C campaign, P product\n"
        "    Output to                 _     S screen, P printer\n",
        broadcast ? "    Amounts                   _     G gross cost, B billing\n"
                    "    Column separator          _\n"
                  : "\n\n",
        "\n"
        "    For all clients, leave the list blank.  Press <F9> when you are done.\n"
        "\n"
        "       Clnt Media type   Camp Prod           Clnt Media type   Camp Prod\n");
    for (int line = 1; line <= EntriesPerColumn; ++line) {
      for (const int number : {line, line + EntriesPerColumn}) {
        page += RightAligned(std::to_string(number), 6) + " ____ ____________ ____ ____    ";
      }
      page += '\n';
    }
    FormDefinition definition(title);
    definition.AddPage(page);
    AddMonths(definition, calendar_.MonthCount, calendar_.FirstMonth, calendar_.FirstYear, 3, true,
              broadcast);
    AddChoice(definition, calendar_.Sequence, 5, "MCP");
    AddChoice(definition, calendar_.ScreenFlag, 6, "SP");
    if (broadcast) {
      AddChoice(definition, calendar_.AmountKind, 7, "GB");
      definition.AddText(calendar_.ColumnSeparator, {8, 31}).Initially("|");
    }
    // The entry at index 12 gets row 13 + 2 = 15 and column 8 + 38 = 46. The 38 is the width of
    // one printed block: 7 for the number and 31 for the blanks and gaps.
    for (int i = 0; i < 2 * EntriesPerColumn; ++i) {
      AddEntry(definition, calendar_.Entries[i],
               {13 + i % EntriesPerColumn, 8 + 38 * (i / EntriesPerColumn)});
    }
    return definition;
  }

  FormDefinition ScheduleForm() {
    answers_ = CharactersOf(schedule_);
    // A reference to the member, which the sources below still use after this method has returned.
    const Text<4>& client = schedule_.ScheduleClient;
    FormDefinition definition("Print a Broadcast Schedule");
    definition.AddPage(R"(


    Client                    ____
    Sequence                  _     M media type, C campaign, P product
    Only campaign or product  ____
    Only media type           ____________
    Only vendor               ____

    Number of months          __    blank for all months
    First month and year      __-__

    Amounts                   _     G gross cost, B billing
    Output to                 _     S screen, P printer
    Use the order format?     _)");
    AddClient(definition, schedule_.ScheduleClient, {5, 31}).Required();
    AddChoice(definition, schedule_.ScheduleSequence, 6, "MCP");
    AddCode(definition, schedule_.ScheduleGroupCode, {7, 31}, [this, &client] {
      // In media type sequence the group code has no file to be checked in; otherwise the sequence
      // decides between campaigns and products.
      if (schedule_.ScheduleSequence == "M") return CodeSource();
      return CodesOf(schedule_.ScheduleSequence == "C" ? campaigns_ : products_, client);
    });
    AddCode(definition, schedule_.ScheduleMediaType, {8, 31},
            [this, &client] { return MediaTypesOf(client); });
    AddVendor(definition, schedule_.ScheduleVendor, {9, 31});
    AddMonths(definition, schedule_.ScheduleMonthCount, schedule_.ScheduleFirstMonth,
              schedule_.ScheduleFirstYear, 11, false, true);
    AddChoice(definition, schedule_.ScheduleAmountKind, 14, "GB");
    AddChoice(definition, schedule_.ScheduleScreenFlag, 15, "SP");
    definition.AddFlag(schedule_.ScheduleUseLayout, {16, 31}).Required().Initially("N");
    return definition;
  }

  /// One of the letters; the first is offered.
  static void AddChoice(FormDefinition& definition, Text<1>& choice, int row,
                        std::string_view letters) {
    definition.AddText(choice, {row, 31})
        .Required()
        .Capitals()
        .OneOf(letters)
        .Initially(letters.substr(0, 1));
  }

  /// A broadcast report starts at today's broadcast month, which may be the next calendar month.
  void AddMonths(FormDefinition& definition, Text<2>& count, Text<2>& month, Text<2>& year, int row,
                 bool countRequired, bool broadcast) {
    definition.AddNumber(count, {row, 31})
        .Required(countRequired)
        .ZerosInFront()
        .Between("1", "12")
        .Initially(countRequired ? "12" : "");
    definition.AddMonthAndYear(month, year, {row + 1, 31}, true);
    // The month and year fields have just been added, so the size of the list is the number of the
    // year field.
    months_ = {static_cast<int>(definition.fields.size()), count, month, year};
    const CompactDate today = context.today.Compact();
    firstMonth_ = (broadcast ? BroadcastWeekOfDate(today).month : YearMonth::Of(today)).Compact();
    const std::string_view offered = firstMonth_;
    // Field numbers count from 1 and the list from 0, so the year is at yearField - 1 and the
    // month just before it. A first month of 9507 offers month 07 and year 95.
    definition.fields[months_.yearField - 2].InitialValue = offered.substr(2);
    definition.fields[months_.yearField - 1].InitialValue = offered.substr(0, 2);
  }

  void AddEntry(FormDefinition& definition, SelectionEntry& entry, Position place) {
    const auto [row, column] = place;
    const Text<4>& client = entry.ClientCode;
    AddClient(definition, entry.ClientCode, place);
    AddCode(definition, entry.MediaType, {row, column + 5},
            [this, &client] { return MediaTypesOf(client); });
    AddCode(definition, entry.CampaignCode, {row, column + 18},
            [this, &client] { return CodesOf(campaigns_, client); });
    AddCode(definition, entry.ProductCode, {row, column + 23},
            [this, &client] { return CodesOf(products_, client); });
  }

  FieldOptions AddClient(FormDefinition& definition, Text<4>& code, Position place) {
    return AddCode(definition, code, place,
                   [this] {
                     return CodeSource{&clients_, clients_->ClientName.size()};
                   })
        .ZerosInFront();
  }

  void AddVendor(FormDefinition& definition, Text<4>& code, Position place) {
    AddCode(definition, code, place, [this] {
      return CodeSource{&vendors_, vendors_->VendorName.size()};
    });
  }

  template <size_t Width>
  FieldOptions AddCode(FormDefinition& definition, Text<Width>& code, Position place,
                       std::function<CodeSource()> source) {
    const FieldOptions field = definition.AddText(code, place).Capitals();
    TakeCodesFrom(definition, std::move(source));
    return field;
  }

  /// For the field that was added last.
  void TakeCodesFrom(const FormDefinition& definition, std::function<CodeSource()> source) {
    // This must follow directly on adding the field, whose number is taken from the size of the
    // list.
    codes_[static_cast<int>(definition.fields.size())] = std::move(source);
  }

  CodeSource MediaTypesOf(const Text<4>& client) {
    return {&mediaTypes_, mediaTypes_->MediaTypeDescription.size(), client};
  }

  static CodeSource CodesOf(File<ClientCodeRecord>& file, const Text<4>& client) {
    return {&file, file->Description.size(), client};
  }

  /// A code must be blank or on file. Shows its name where the form has room for it.
  bool CheckCode(int field) {
    const CodeSource source = codes_[field]();
    bool valid = true;
    std::string_view name;
    // A blank field passes with an empty name, which wipes the name shown before.
    if (source.file != nullptr && !IsBlank(form.Value(field))) {
      const std::string key = Concat(source.prefix, form.Value(field));
      // The key goes into the file's own buffer, where ReadKey takes it from and puts the record
      // it finds. With a client of 4 characters and a code of 4, the name begins at offset 8.
      const std::span<char> record = source.file->Buffer();
      PutLeftAligned(record, key);
      valid = source.file->ReadKey();
      name = valid ? std::string_view(&record[key.size()], source.nameWidth) : NotInFileText;
    }
    if (showsNames_) {
      display.Write({form.Field(field).Place.row, NameColumn}, LeftAligned(name, NameWidth));
    } else {
      display.Write({23, 8}, LeftAligned(valid ? "" : name, NameWidth), Ink::Message);
    }
    return valid;
  }

  OrderPrintOptions order_;
  CalendarOptions calendar_;
  ScheduleOptions schedule_;
  std::span<char> answers_;  // whichever of the three is asked for
  std::map<int, std::function<CodeSource()>> codes_;
  MonthRange months_;
  std::string firstMonth_;  // YYMM, which the form offers
  bool showsNames_ = true;

  File<ClientRecord> clients_{context};
  File<MediaTypeRecord> mediaTypes_{context};
  File<VendorRecord> vendors_{context};
  File<CampaignRecord> campaigns_{context, CampaignFileName};
  File<ProductRecord> products_{context, ProductFileName};
  File<ContractTextRecord> contracts_{context};
  // Declared after the files it refers to, since members are built in this order.
  FileList files_{clients_, mediaTypes_, vendors_, campaigns_, products_, contracts_};
};

}  // namespace

std::unique_ptr<Program> MakeReportOptions(Context& context) {
  return MakeScreenProgram<ReportOptionsHooks>(context);
}

}  // namespace mo
