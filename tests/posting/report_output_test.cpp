/*
 * Drives ReportOutput against fake printers that stop taking bytes, and checks what ends up on the
 * paper and in the copy. The parameterized cases let one of the two outputs fail, clear the fault
 * from the operator's script, then compare both results. Two further tests abandon the run at the
 * fault with Esc, which surfaces as RunAbandoned, and so show which output is served first.
 */
#include "posting/report_output.h"

#include <gtest/gtest.h>

#include "base/program.h"
#include "support/agency.h"

namespace mo::test {
namespace {

/// Hands the bytes to a fake printer that the test keeps.
struct WritesTo final : Output {
  explicit WritesTo(FakePrinter& to) : fake(to) {}
  size_t Write(std::string_view bytes, const BeforeWaiting& beforeWaiting) override {
    return fake.Write(bytes, beforeWaiting);
  }
  // A reference, because the output owns this wrapper while the test still reads the fake's paper
  // after the output is gone. The fake must therefore be declared before the output.
  FakePrinter& fake;
};

/// Three lines, printed as a heading is or held as an order's block, when the printer or the copy
/// takes only `room` bytes and then fails until the operator has seen the fault.
struct OutputFault {
  const char* what;
  bool held;
  bool copyFails;
  size_t room;
  std::string printed, copied;
};

// GoogleTest finds this by argument-dependent lookup and names the case by its text in failure
// messages.
void PrintTo(const OutputFault& fault, std::ostream* out) {
  *out << fault.what;
}

const std::string CopyFault =
    "Cannot write the report's copy.  Press <Enter> to try again, or <Esc> to stop.";

class ReportOutputFault : public testing::TestWithParam<OutputFault>, public Agency {};

TEST_P(ReportOutputFault, RepeatsTheFailedLineOnTheOutputThatFailedAlone) {
  const OutputFault& fault = GetParam();
  const std::unique_ptr<Context> context = Start();
  // Expected ahead of a repeated line, so the result shows where the retry began.
  context->common.CommonPrinterCodes.second = "<2>";
  context->common.CommonPrinterFaultText = "Check the printer.";
  FakePrinter copy;
  FakePrinter& failing = fault.copyFails ? copy : printer;
  failing.room = fault.room;
  // The room is restored after the message shows and before Enter is played, otherwise the retry
  // would meet the same fault again.
  terminal.Play({Shows(fault.copyFails ? CopyFault : "Check the printer."),
                 Do([&] { failing.room = FakePrinter::Plenty; }), "\n"});
  {
    ReportOutput output(*context, std::make_unique<WritesTo>(copy));
    if (fault.held) output.HoldLines();
    for (const char* line : {"AAAA", "BBBB", "CCCC"}) output.WriteReportLine(line);
    // Also called when nothing was held, where it must add nothing to either output.
    output.ReleaseHeldLines();
  }
  EXPECT_TRUE(terminal.Finish());
  EXPECT_EQ(terminal.beeps, 1);
  EXPECT_EQ(printer.paper, fault.printed);
  EXPECT_EQ(copy.paper, fault.copied);
}

const std::string Whole = "AAAA\nBBBB\nCCCC\n";

// With room for 7 bytes, "AAAA\n" takes 5 and "BB" the rest. The retry then writes "<2>" and all
// of "BBBB\n", giving "BB<2>BBBB". The other output must hold Whole, each line once and without
// the code.
INSTANTIATE_TEST_SUITE_P(EachOutput, ReportOutputFault,
                         testing::Values(OutputFault{"the copy refuses a heading line", false, true,
                                                     7, Whole, "AAAA\nBB<2>BBBB\nCCCC\n"},
                                         OutputFault{"the copy refuses a line of a block", true,
                                                     true, 7, Whole, "AAAA\nBB<2>BBBB\nCCCC\n"},
                                         OutputFault{"the printer fails within a line", true, false,
                                                     7, "AAAA\nBB<2>BBBB\nCCCC\n", Whole},
                                         OutputFault{"the printer fails at a line's end", true,
                                                     false, 5, "AAAA\n<2>BBBB\nCCCC\n", Whole},
                                         OutputFault{"the printer fails at a block's first byte",
                                                     true, false, 0, "<2>AAAA\nBBBB\nCCCC\n",
                                                     Whole}));

class ReportOutputTest : public testing::Test, public Agency {
 protected:
  // Agency is a base, so it is ready before Start() runs and outlives the context.
  ReportOutputTest() : context(Start()) {
    context->common.CommonPrinterFaultText = "Check the printer.";
  }
  std::unique_ptr<Context> context;
};

TEST_F(ReportOutputTest, AFaultOfTheCopyTellsOfTheCopyAndNotOfThePrinter) {
  // On Linux this device opens normally but fails writes for lack of space, so the fault arises at
  // the write.
  terminal.Play({ShowsAt({24, 17}, "Cannot write /dev/full: No space left on device."),
                 ShowsAt({25, 2}, CopyFault), "{Esc}"});
  ReportOutput output(*context, CreateOutputFile("/dev/full"));
  EXPECT_THROW(output.WriteReportLine("AAAA"), RunAbandoned);
  EXPECT_TRUE(terminal.Finish());
  EXPECT_EQ(printer.paper, "AAAA\n");
}

TEST_F(ReportOutputTest, ThePrinterGetsALineBeforeTheCopyDoes) {
  // Stopped at the printer's fault, the run leaves a copy that holds nothing more than the paper.
  FakePrinter copy;
  // Exactly the length of "AAAA\n", so the fault comes at the first byte of "BBBB".
  printer.room = 5;
  terminal.Play({Shows("Check the printer."), "{Esc}"});
  ReportOutput output(*context, std::make_unique<WritesTo>(copy));
  output.HoldLines();
  for (const char* line : {"AAAA", "BBBB"}) output.WriteReportLine(line);
  EXPECT_THROW(output.ReleaseHeldLines(), RunAbandoned);
  EXPECT_TRUE(terminal.Finish());
  EXPECT_EQ(printer.paper, "AAAA\n");
  // Even the line already printed is absent: a held block reaches the copy only once the printer
  // has taken it whole.
  EXPECT_EQ(copy.paper, "");
}

}  // namespace
}  // namespace mo::test
