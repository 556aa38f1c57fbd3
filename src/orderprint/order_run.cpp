#include "orderprint/order_run.h"

#include <utility>

#include "orderprint/order_document.h"
#include "orderprint/order_print_options.h"

namespace mo {
namespace {

constexpr std::string_view SelectionHeader =
    "                    ORDER   CLNT   MEDIA TYPE     VNDR                         ";
constexpr std::string_view SelectionPattern =
    R"(                    \   \   \  \   \          \   \  \                         )";
constexpr std::string_view StatusHeader =
    " RECORD#  #ORDERS  #PAGES  #BUY RECORDS        TOTAL NET         TOTAL GROSS   ";
const PrintPattern CounterPattern(
    "   #####    #####    ####        #####    ###,###,###.##      ###,###,###.##   ");

enum class Selection { Print, PassOver, Stop };

Selection TestOrderSelection(const OrderPrintOptions& options, const ContractTextRecord& contract) {
  if (!IsBlank(options.SelectedOrder)) {
    return contract.ContractNumber > options.SelectedOrder ? Selection::Stop : Selection::Print;
  }
  const bool wanted = contract.PrintRequestFlag.IsSet() &&
                      Admits(options.SelectedClient, contract.ClientCode) &&
                      Admits(options.SelectedMediaType, contract.MediaType) &&
                      Admits(options.SelectedVendor, contract.VendorCode);
  return wanted ? Selection::Print : Selection::PassOver;
}

class OrderPrinting final : public Program {
 public:
  explicit OrderPrinting(Context& context)
      : context_(context),
        display_(context.display),
        optionsText_(context.common.CommonReportOptions),
        options_(FromImage<OrderPrintOptions>(optionsText_)),
        files_(context) {}

  std::string Run() override {
    CommonBlock& common = context_.common;
    common.CommonNextProgram = common.CommonReturnProgram;
    common.CommonReportTitle = "Print Broadcast Orders";
    display_.ShowScreenHeader();
    common.CommonChainFlag = "2";
    ShowOrderSelection();

    OpenOrderFiles();
    PrintBroadcastOrders();
    CloseOrderFiles();
    return ChooseNextProgram();
  }

  std::string Exit() override {
    CloseOrderFiles();
    ChooseNextProgram();
    return context_.common.CommonReturnProgram;
  }

 private:
  void ShowOrderSelection() {
    for (const int row : {8, 9, 10}) display_.BlankRow(row, Ink::Message);
    display_.ShowMessageOnRow(9, "*** SELECTION OF BUY RECORDS IS BASED UPON ***", Ink::Message);
    display_.Write({11, 1}, SelectionHeader, Ink::Message);
    display_.Write({12, 1},
                   FormatPattern(SelectionPattern, options_.SelectedOrder, options_.SelectedClient,
                                 options_.SelectedMediaType, options_.SelectedVendor),
                   Ink::Message);
  }

  void OpenOrderFiles() {
    context_.handleTable.Enlarge();
    // The run only reads the lines, and walks one contract's in a statement for the first eight,
    // and one for each twice as many after them. The contracts it marks, so their walk reads
    // afresh.
    files_.buyLines.ReadAhead();
    files_.All().Open();
  }

  void CloseOrderFiles() {
    files_.All().Close();
    context_.handleTable.Restore();
  }

  const OrderLayoutRecord& LoadOrderLayout() {
    files_.layouts->LayoutKey = OrderLayoutRecord::BroadcastOrder;
    if (!files_.layouts.ReadKey()) {
      throw ProgramError(Error::ErrMissingDefinition,
                         "The layout of broadcast orders has not been set up.");
    }
    return *files_.layouts;
  }

  void PrintBroadcastOrders() {
    PrintStream stream(context_, PrintStream::Destination::Printer);
    OrderPaper paper(stream, context_.common.CommonPrinterCodes, LoadOrderLayout());
    ShowProcessingStatus(display_, StatusHeader);
    ShowPrintHint(display_);
    RunOrderLoop(stream, paper);
    EndOrderRun(stream, paper);
  }

  void RunOrderLoop(PrintStream& stream, OrderPaper& paper) {
    auto& contracts = files_.contracts;
    contracts->ContractNumber = options_.SelectedOrder;
    linesVersion_ = files_.buyLines.Version();
    for (bool found = contracts.ReadGreaterEqual(); found; found = contracts.Next()) {
      ++recordsRead_;
      printTerminated_ = stream.PollPrintKeys();
      const Selection selection = TestOrderSelection(options_, *contracts);
      if (printTerminated_ || selection == Selection::Stop) return;
      ShowStatusCounters(paper);
      if (selection == Selection::PassOver) continue;
      const LinesDigest printed = PrintOrder(context_, files_, paper, totals_);
      stream.Flush();  // an order counts as printed only when the printer has all of it
      // Changing a line of a waiting order leaves its contract record just as it was.
      if (LinesStandAsPrinted(printed) && !WriteBackOrderPrinted()) {
        printTerminated_ = true;
        return;
      }
    }
  }

  /// Whether the contract's lines are on file as they were printed. Only a commit of another
  /// station's since `linesVersion_`, which was taken before they were read, can have changed
  /// them; only then are they read again.
  bool LinesStandAsPrinted(LinesDigest printed) {
    const int64_t version = files_.buyLines.Version();
    return std::exchange(linesVersion_, version) == version ||
           printed == DigestOfStoredLines(files_);
  }

  /// A contract that another station has changed meanwhile stays unmarked, to be printed again.
  /// So does one whose mark waits for another station's lock until Esc gives the wait up: this
  /// then gives false, and the run ends as at Esc.
  bool WriteBackOrderPrinted() {
    auto& contract = files_.contracts;
    contract->PrintedDate = context_.today;
    contract->PostFlag.Set(true);
    contract->PrintRequestFlag.Set(false);
    const Display::EscapeEndsWaits escape(display_, TerminateHintText);
    try {
      contract.Rewrite();
    } catch (const WaitGivenUp&) {
      return false;
    }
    return true;
  }

  void ShowStatusCounters(const OrderPaper& paper) {
    ShowCounterLine<CounterPattern>(display_, recordsRead_, totals_.OrdersPrinted,
                                    paper.PagesPrinted(), totals_.BuyLinesPrinted, totals_.TotalNet,
                                    totals_.TotalGross);
  }

  void EndOrderRun(PrintStream& stream, const OrderPaper& paper) {
    if (printTerminated_) stream.WriteLine("********** PRINTING TERMINATED BY OPERATOR **********");
    if (printTerminated_ || paper.PagesPrinted() > 0) stream.WriteClosingCodes();
    stream.Flush();
    if (printTerminated_) return;
    ShowStatusCounters(paper);
    display_.ShowStatusMessage("Processing complete.  Press any key to continue....");
    display_.WaitAnyKey();
  }

  /// Works from the options as they came, because the exit sequence may call it once more.
  std::string ChooseNextProgram() {
    CommonBlock& common = context_.common;
    if (!printTerminated_ && IsBlank(ImageOf(options_))) {
      common.CommonReportOptions.clear();
      return common.CommonReturnProgram;
    }
    if (!printTerminated_) common.CommonNextProgram = ReportOptionsProgram;
    common.CommonReportOptions = HandBackMark + optionsText_;
    return std::string(ReportOptionsProgram);
  }

  Context& context_;
  Display& display_;
  const std::string optionsText_;
  const OrderPrintOptions options_;
  OrderFiles files_;
  OrderTotals totals_;
  int64_t recordsRead_ = 0;
  int64_t linesVersion_ = 0;  // of the lines, taken before the order's were read
  bool printTerminated_ = false;
};

}  // namespace

std::unique_ptr<Program> MakeOrderPrinting(Context& context) {
  return std::make_unique<OrderPrinting>(context);
}

}  // namespace mo
