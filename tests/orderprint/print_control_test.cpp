/*
 * Checks how a PrintStream brings its bytes to a device and what the operator can do meanwhile:
 * answer a fault with Enter or Esc, suspend with F10, and watch the counter line on row 21. Most
 * tests write to a fake printer whose room says how many bytes it still takes, and play the keys
 * from a script. Those of the real printer write to pipes, files and /dev/full instead, so that
 * the system itself supplies the errors.
 */
#include "orderprint/print_control.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>

#include "support/agency.h"

namespace mo::test {
namespace {

using Destination = PrintStream::Destination;

constexpr const char* PrintHint =
    "Press <F10> to suspend printing.  Press <Esc> to terminate printing.";
constexpr const char* ContinueHint = "Press <F10> to continue printing.";

/// The number of the error that the step throws.
std::optional<Error> ErrorOf(const std::function<void()>& step) {
  // Only a ProgramError becomes a number. Another exception passes through and fails the test, and
  // an empty result means that the step threw nothing.
  try {
    step();
  } catch (const ProgramError& error) {
    return error.Number();
  }
  return std::nullopt;
}

class PrintControlTest : public testing::Test, public Agency {
 protected:
  Action ShowsFault() const { return Shows(context->common.CommonPrinterFaultText); }
  // The room changes when the script reaches this step, not when the script is put together.
  Action GiveRoom(size_t bytes) {
    return Do([this, bytes] { printer.room = bytes; });
  }

  // Members are made after the bases and destroyed before them, so the agency is there for as long
  // as the context is.
  std::unique_ptr<Context> context = Start();
};

TEST_F(PrintControlTest, AfterAFaultEnterLosesNoByteAndRepeatsNone) {
  PrintStream stream(*context, Destination::Printer);
  // WriteCode passes \x82 on as it is, whereas Write turns the same byte into an é, which takes
  // two bytes on the paper.
  stream.WriteCode("\x1B\x82");
  stream.Write("Caf\x82");
  stream.WriteLine(" Lumen");
  printer.room = 6;             // ends inside the accented letter
  terminal.TypeAhead("{Esc}");  // pressed before the fault, so no answer to it
  // Six bytes are the code, "Caf" and half of the é. The first Enter finds no new room and brings
  // the fault back. Room for three takes the other half, the space and the L, and the last Enter
  // sends the rest.
  terminal.Play({ShowsFault(), ShowsAt({24, 34}, "Out of paper."), "x\n", ShowsFault(), GiveRoom(3),
                 "\n", ShowsFault(), GiveRoom(FakePrinter::Plenty), "\n", Shows(PrintHint),
                 Lacks("Out of paper.")});
  stream.Flush();
  EXPECT_TRUE(terminal.Finish());
  EXPECT_EQ(terminal.beeps, 1);
  EXPECT_EQ(printer.paper, Concat("\x1B\x82", "Café Lumen\n"));
}

TEST_F(PrintControlTest, AfterAFaultEscDropsWhatIsUnsent) {
  PrintStream stream(*context, Destination::Printer);
  stream.WriteLine("taken, dropped");
  printer.room = 5;
  terminal.Play({ShowsFault(), "{Esc}"});
  EXPECT_THROW(stream.Flush(), RunAbandoned);
  // With room again, a second flush would print whatever the stream had kept, so the paper shows
  // that the rest was dropped.
  printer.room = FakePrinter::Plenty;
  stream.Flush();
  EXPECT_EQ(printer.paper, "taken");
}

TEST_F(PrintControlTest, ALongReportIsHandedOnAsItIsWritten) {
  PrintStream stream(*context, Destination::Printer);
  // These are 100,000 bytes and nothing flushes them, so fewer than 10,000 may still be held back
  // when the loop ends.
  for (int i = 0; i < 1000; ++i) stream.WriteLine(std::string(99, 'x'));
  EXPECT_GT(printer.paper.size(), 90'000U);
}

TEST_F(PrintControlTest, OnlyEscEndsARunAndOnlyF10EndsASuspension) {
  PrintStream stream(*context, Destination::Printer);
  EXPECT_FALSE(stream.PollPrintKeys());
  // A poll that meets another key returns false and leaves the Esc behind it for the next poll.
  terminal.TypeAhead("x{Esc}");
  EXPECT_FALSE(stream.PollPrintKeys());
  EXPECT_TRUE(stream.PollPrintKeys());

  stream.WriteLine("so far");
  terminal.TypeAhead("{F10}{F10}");  // a bouncing key does not resume
  // The paper is checked before the hint: a suspension first sends what was written so far. Esc
  // and Enter then leave the run suspended.
  terminal.Play({Do([&] { EXPECT_EQ(printer.paper, "so far\n"); }), Shows(ContinueHint), "{Esc}\n",
                 Shows(ContinueHint), "{F10}"});
  EXPECT_FALSE(stream.PollPrintKeys());
  EXPECT_TRUE(terminal.Finish());
  Shows(PrintHint)(context->display.screen.Drawn());
}

TEST_F(PrintControlTest, AReportFileIsEmptiedFirstAndItsFailureIsNoPrinterFault) {
  const auto path = Directory() / "REPORT.A01";
  // The second text is shorter, so a file that was not emptied would still show the end of the
  // first.
  for (const char* text : {"a long first report", "a second"}) {
    PrintStream stream(*context, Destination::ReportFile);
    stream.WriteLine(text);
    stream.Flush();
  }
  EXPECT_EQ(ReadFile(path), "a second\n");
  EXPECT_EQ(printer.paper, "");

  remove(path);
  // Every write to /dev/full fails for lack of space. The flush must throw at once, as no key is
  // scripted to answer a fault panel.
  create_symlink("/dev/full", path);
  PrintStream stream(*context, Destination::ReportFile);
  stream.WriteLine();
  EXPECT_EQ(ErrorOf([&] { stream.Flush(); }), Error::DiskFull);
}

TEST_F(PrintControlTest, TheRealPrinterNamesItselfAndTheReasonAndAppendsOnceItIsBack) {
  const auto off = Directory() / "off";
  ASSERT_EQ(mkfifo(off.c_str(), 0600), 0);  // no reader, as a printer that is switched off
  const auto path = Directory() / "spool" / "paper";
  const struct {
    std::filesystem::path path;
    Error number;
    std::string words;
  } faults[] = {
      {"/dev/full", Error::PrinterOutOfPaper, "full: No space left on device"},
      {off, Error::PrinterFault, "off: No such device or address"},
      {path, Error::PrinterFault, "spool/paper: No such file or directory"},
  };
  for (const auto& [device, number, words] : faults) {
    try {
      // The name to be shown is the part of the expected words before the colon, which need not be
      // the path that is opened.
      OpenPrinter(device, words.substr(0, words.find(':')))->Write("x", {});
      ADD_FAILURE() << device;
    } catch (const ProgramError& fault) {
      EXPECT_EQ(fault.Number(), number);
      EXPECT_EQ(fault.what(), words);
    }
  }

  // The same device object fails first and works once the directory exists, so it has to try the
  // path anew at each write. The bytes of the failed write are not kept: the file holds no "lost".
  const auto device = OpenPrinter(path, "spool/paper");
  EXPECT_EQ(ErrorOf([&] { device->Write("lost", {}); }), Error::PrinterFault);
  create_directory(path.parent_path());
  EXPECT_EQ(device->Write("one ", {}), 4U);
  OpenPrinter(path, "")->Write("two", {});
  EXPECT_EQ(ReadFile(path), "one two");
}

TEST_F(PrintControlTest, TheRealPrinterSaysSoBeforeItWaitsForABusyDevice) {
  const auto path = Directory() / "lp";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  // O_NONBLOCK lets the open succeed without a writer and lets a read of an empty pipe return,
  // which is what ends readAll.
  const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  size_t received = 0;
  const auto readAll = [&] {
    std::array<char, 4096> buffer{};
    for (ssize_t count; (count = read(reader, buffer.data(), buffer.size())) > 0;) {
      received += static_cast<size_t>(count);
    }
  };
  const auto device = OpenPrinter(path, "lp");
  const std::string job(1 << 20, 'x');  // more than a pipe holds
  int waits = 0;
  for (std::string_view rest = job; !rest.empty();) {
    // Without the reader's turn the printer would wait until it timed out.
    rest.remove_prefix(device->Write(rest, [&] {
      ++waits;
      readAll();
    }));
  }
  // What the last write left in the pipe has to be counted before the reader closes.
  readAll();
  close(reader);
  EXPECT_GT(waits, 0);
  EXPECT_EQ(received, job.size());
}

// These are template arguments, so they need static storage, which a plain local variable lacks.
const PrintPattern WholeValue("&");
const PrintPattern CountPattern("&count #####");

TEST_F(PrintControlTest, TheCounterLineIsPaintedBeforeTheRunWaitsForThePrinter) {
  PrintStream stream(*context, Destination::Printer);
  ShowProcessingStatus(context->display, "header");
  // Too soon after the panel to be painted.
  ShowCounterLine<WholeValue>(context->display, std::string("the latest count"));
  std::string painted;
  printer.whileBusy = [&](std::string_view) { painted = RowText(terminal.shown, 21); };
  stream.WriteLine("x");
  stream.Flush();
  EXPECT_THAT(painted, testing::StartsWith("the latest count"));
  EXPECT_EQ(printer.paper, "x\n");
}

/// A value of a counter line that counts how often the line is made.
struct Tally {
  // The tally is passed as a temporary and its conversion is const, so the count itself lives in
  // the test.
  int* made;
  operator std::string_view() const {
    ++*made;
    return "";
  }
};

TEST_F(PrintControlTest, TheCounterLineIsMadeOncePerRepaintAndEndsOnTheLatestCount) {
  using namespace std::chrono_literals;
  Display& display = context->display;
  // The clock stands still unless the test moves it, which keeps the number of repaints
  // independent of the machine's speed.
  clock.ticks.emplace();
  ShowProcessingStatus(display, "header");  // paints, and the next refresh is due in 33 ms
  int made = 0;
  for (int64_t count = 1; count <= 1000; ++count) {
    // The refresh falls due at count 500 alone, so that count is painted and the 500 after it make
    // no line.
    if (count == 500) *clock.ticks += 33ms;
    ShowCounterLine<CountPattern>(display, Tally{&made}, count);
  }
  EXPECT_EQ(made, 1);
  EXPECT_EQ(TrimRight(RowText(terminal.shown, 21)), "count   500");
  terminal.Play({ShowsAt({21, 1}, "count  1000"), "x"});
  // Waiting for a key paints the pending count of 1000. The later 1001 is likewise made only when
  // Drawn asks for the screen.
  display.WaitAnyKey();
  EXPECT_TRUE(terminal.Finish());
  EXPECT_EQ(made, 2);
  ShowCounterLine<CountPattern>(display, Tally{&made}, int64_t{1001});
  EXPECT_EQ(made, 2);
  EXPECT_EQ(TrimRight(RowText(display.screen.Drawn(), 21)), "count  1001");
  EXPECT_EQ(made, 3);
}

}  // namespace
}  // namespace mo::test
