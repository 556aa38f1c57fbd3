/*
 * Drives a printing program from start to end: it opens the files and the output, passes the work
 * records one by one to the derived class's PrintRecord, closes everything and picks the next
 * program. Pages are begun by BeginPage, either through MakeRoom or directly, because PrintLine
 * counts lines but does not break the page.
 */
#include "calendars/printing_step.h"

#include "calendars/hand_back.h"

namespace mo {
namespace {

constexpr std::string_view TerminatedText = "*****  PRINTING TERMINATED BY THE OPERATOR *****";

}  // namespace

std::string PrintingStep::Run() {
  CommonBlock& common = context_.common;
  common.CommonNextProgram = common.CommonReturnProgram;
  common.CommonReportTitle = texts_.screenTitle;
  common.CommonProgramName = texts_.program;
  context_.display.ShowScreenHeader();

  context_.handleTable.Enlarge();
  WorkFile().ReadAhead();
  OpenFiles();
  stream_.emplace(context_, toScreen_ ? PrintStream::Destination::ReportFile
                                      : PrintStream::Destination::Printer);
  heading_.emplace(texts_.pageTitle, context_.parameters.CompanyName);
  startTime_ = context_.platform.clock.Now();
  ShowPrintHint(context_.display);
  ShowProcessingStatus(context_.display, texts_.panelHeader);
  PrintReport();
  CloseEverything();
  return ChooseNextProgram();
}

std::string PrintingStep::Exit() {
  CloseEverything();
  return context_.common.CommonReturnProgram;
}

void PrintingStep::PrintReport() {
  DataFile& work = WorkFile();
  bool recordWaiting = work.First();
  for (; recordWaiting && !stream_->PollPrintKeys(); recordWaiting = work.Next()) PrintRecord();
  // A record is still waiting here only when a key ended the loop, and then the open groups get no
  // totals. An empty work file prints no page, so EndClient is not called either.
  if (recordWaiting) {
    stream_->Write(TerminatedText);
  } else if (HasPages()) {
    EndClient();
  }
  stream_->WriteClosingCodes();
  stream_->Flush();
}

void PrintingStep::CloseEverything() {
  stream_.reset();
  CloseFiles();
  context_.handleTable.Restore();
}

std::string PrintingStep::ChooseNextProgram() {
  HandBackOptions(context_.common, texts_.selectionStep);
  // A printed report returns ReportOptionsProgram at once; a screen report returns VRXDISPL and
  // leaves ReportOptionsProgram in CommonNextProgram.
  context_.common.CommonNextProgram = toScreen_ ? ReportOptionsProgram : texts_.selectionStep;
  return std::string(toScreen_ ? "VRXDISPL" : ReportOptionsProgram);
}

void PrintingStep::PrintLine(std::string_view line) {
  stream_->WriteLine(line);
  ++lineCount_;
}

void PrintingStep::PrintBlankLines(int count) {
  for (; count > 0; --count) PrintLine();
}

void PrintingStep::MakeRoom(int lines) {
  if (lineCount_ + lines > pageLength_) BeginPage();
}

void PrintingStep::BeginPage() {
  const PrinterCodes& codes = context_.common.CommonPrinterCodes;
  // The first code goes out only between pages, the second at the start of each page.
  if (HasPages()) stream_->WriteCode(codes.first);
  ++pageNumber_;
  lineCount_ = 0;
  stream_->WriteCode(codes.second);
  PrintLine();
  PrintPageHeading();
}

void PrintingStep::PrintStandardHeading() {
  PrintLine(heading_->Line1(ReportDate(startTime_), ReportTime(startTime_), pageNumber_));
  PrintLine(heading_->line2);
  PrintLine();
}

}  // namespace mo
