/*
 * Drives the record frame with scripted keys through adding, searching, changing and deleting, and
 * checks both the screen and the records left on file. The fixture starts from three known
 * dayparts. A second station is played either by an action between two keys or by a callback on a
 * file call, which strikes while the program is already saving. The last test swaps in a program
 * whose hooks write down their calls, so that their order can be compared as one string.
 */
#include "codefiles/code_programs.h"
#include "codefiles/records.h"
#include "frame/record_frame.h"
#include "support/agency.h"

// The frame is tried through the daypart program, which has no rule of its own.

namespace mo::test {
namespace {

using testing::ElementsAre;

constexpr Position Code{7, 33};
constexpr Position Description{9, 33};

class Frame : public testing::Test {
 protected:
  void SetUp() override { PutOnlyTheDayparts(); }

  // Storing an image replaces only the record with the same code, so the others have to be erased
  // first for the file to hold just these three.
  void PutOnlyTheDayparts() const {
    for (const auto& record : agency.All<DaypartRecord>()) agency.Erase(record);
    agency.PutImages("MODAYPRT", {"AM  Morning", "EVE Evening news", "PM  Late news"});
  }

  // The script must type its own way out, usually with a closing {Esc}, because the run has to end
  // without failure and hand over to the menu.
  void Run(const Script& script) {
    const Outcome outcome = agency.Run(MakeDaypartCodes, script);
    EXPECT_FALSE(outcome.failed);
    EXPECT_EQ(outcome.next, "VRXMENU");
  }

  // Only the padding at the end is cut off. The code keeps its four columns, so AM is followed by
  // two blanks and EVE by one.
  std::vector<std::string> Stored() const {
    std::vector<std::string> records = agency.Images("MODAYPRT");
    for (std::string& record : records) record = std::string(TrimRight(record));
    return records;
  }

  // Nothing is stored until the script reaches the action. The image is captured by value because
  // the action outlives this call.
  Action AnotherStationStores(const std::string& image) {
    return Do([this, image] { agency.PutImages("MODAYPRT", {image}); });
  }

  Action AnotherStationRemoves(const std::string& code) {
    return Do([this, code] { agency.Erase(FromImage<DaypartRecord>(code)); });
  }

  Agency agency;
};

TEST_F(Frame, AddsUntilEscAndKeepsWhatWasTypedWhenARecordIsRefused) {
  // The d typed after the refusal replaces the whole code am, so Dawn is stored under D. For X the
  // description is not typed: {F10} brings it over from the record added before. The entry called
  // lost is given up with {Esc} and never stored.
  Run({"{F1}{F9}", CursorAt(Code), "am\nDawn{F9}",
       Shows("Record already exists.  Duplicates not allowed.  Press <Esc> to continue."), "{Esc}",
       Shows("Dawn"), "d{F9}", Lacks("Dawn"), "x\n{F10}\n", "lost\n{Esc}{Esc}"});
  EXPECT_THAT(Stored(), ElementsAre("AM  Morning", "D   Dawn", "EVE Evening news", "PM  Late news",
                                    "X   Dawn"));
}

TEST_F(Frame, SearchesByCriteriaAndBrowses) {
  // The criterion is found anywhere in the description and in either case, so NEWS matches EVE and
  // PM but not AM. {F5} and {F6} stay within the matches, while {F8} and n walk the whole file and
  // therefore reach Morning.
  Run({"{F4}",
       Shows("Enter search info & press <F9>."),
       "\nNEWS{F9}",
       Shows("Evening"),
       "{F5}",
       Shows("Late"),
       "{F5}",
       Shows("no next record"),
       " ",
       Shows("Late"),
       "{F6}{F6}",
       Shows("no previous record"),
       " {F8}",
       Shows("Morning"),
       "n",
       Shows("Evening"),
       "e",
       "s\nnothing{F9}",
       Shows("Record not found.  Press any key to continue."),
       " {Esc}"});
}

TEST_F(Frame, RunsCommandsByHighlightAndLetterAndHintsUntilTheFirst) {
  agency.terminal.timeoutsToPass = 3;
  // The first p only beeps and leaves PM on the screen. After the highlight has been moved by
  // {Backspace}{Left}{Left} the same letter goes back to EVE.
  Run({Shows("────► Use <Tab>, <Space>, <Backspace>, <←> or <→> to change to another command."),
       "{Tab}", Shows("Press <Enter> to SEARCH for"), "\n{F9}{F7}{F7}",
       Do([&] { agency.terminal.beeps = 0; }), "p", Shows("Late"),
       Do([&] { EXPECT_EQ(agency.terminal.beeps, 1); }), "{Backspace}{Left}{Left}p",
       Shows("Evening"), "{Esc}", Shows("Press <Enter> to SEARCH for"), "h", Shows("A daypart is"),
       " 0?", Shows("The code that buyers"), Shows("Up to 4 characters.  Required."),
       " {Esc}{Esc}"});

  agency.settings.expert = true;
  agency.terminal.timeoutsToPass = 1;
  Run({Lacks("Use <Tab>"), "{Esc}"});
}

TEST_F(Frame, ChangesARecordAndAfterAKeyChangeGoesOnWithItsNeighbour) {
  // AM becomes ZZ and now sorts last, where it has no next record. The frame goes on from the old
  // place instead and shows EVE.
  Run({"{F4}{F9}{F2}\nDawn{F9}", Shows("<F2>=Chg"), Shows("Dawn"), "{F2}pm{F9}",
       Shows("Record already exists."), " ", CursorAt(Code), "zz{F9}", Shows("Evening"),
       "{F2}lost{Esc}", Shows("<F1>=Add"), "{Esc}"});
  EXPECT_THAT(Stored(), ElementsAre("EVE Evening news", "PM  Late news", "ZZ  Dawn"));
}

TEST_F(Frame, DeletesOnlyOnYAndLeavesWhenNothingIsLeft) {
  // The question takes neither x, {Enter} nor {F4} for an answer, and n or {Esc} keeps the record.
  // After EVE is deleted the next record PM follows; after PM, the last one, the frame falls back
  // to AM.
  Run({"{F4}{F9}{F7}{F3}", CursorAt({25, 59}), "x\n{F4}?", Shows("A daypart is"), " n",
       Shows("Evening news"), "{Del}{Esc}", Do([&] { EXPECT_EQ(Stored().size(), 3); }), "{F3}y",
       Shows("Late"), ".y", Shows("Morning"), "dY", Shows("<F1>=Add"), "{Esc}"});
  EXPECT_THAT(Stored(), ElementsAre());
}

TEST_F(Frame, TellsTheSecondStationToSaveAndLetsItEditTheStoredRecord) {
  // Row 25 is where the delete question is asked, so the test makes sure that nothing is left
  // standing there while the message waits for a key.
  const Action noHintUnderIt = [](const Picture& screen) {
    EXPECT_TRUE(IsBlank(RowText(screen, 25))) << RowText(screen, 25);
  };
  Run({"{F4}{F9}{F2}\nMine", AnotherStationStores("AM  Theirs"), "{F9}",
       Shows("another station has changed"), noHintUnderIt, " ", ShowsAt(Description, "Theirs"),
       "\n{End} too{F9}{Esc}{Esc}"});
  EXPECT_EQ(Stored()[0], "AM  Theirs too");
}

TEST_F(Frame, NoticesAChangeInTheInstantBeforeTheWrite) {
  // The other station strikes at the rewrite or the delete itself, when any comparison made
  // earlier in the save is already out of date. The conflict must still be noticed there.
  agency.watchFileCall = [&](const FileCallState& call) {
    if (call.op == FileOp::OpRewrite) agency.PutImages("MODAYPRT", {"AM  Theirs"});
    if (call.op == FileOp::OpDelete) agency.PutImages("MODAYPRT", {"AM  Again"});
  };
  Run({"{F4}{F9}{F2}\nMine{F9}", Shows("another station has changed"), " ", Shows("Theirs"),
       "{Esc}{F4}{F9}{F3}y", Shows("another station has changed"), " ", Shows("Again"),
       Shows("<F2>=Chg"), "{Esc}{Esc}"});
  EXPECT_EQ(Stored()[0], "AM  Again");
}

TEST_F(Frame, NeitherBringsBackNorDeletesWhatAnotherStationHasTouched) {
  Run({"{F4}{F9}{F2}", AnotherStationRemoves("AM"), "{F9}", Shows("removed or changed"), " ",
       Shows("<F1>=Add"), "{F4}{F9}", AnotherStationStores("EVE Theirs"), "{F3}y",
       Shows("removed or changed"), " {Esc}"});
  EXPECT_THAT(Stored(), ElementsAre("EVE Theirs", "PM  Late news"));
}

TEST_F(Frame, StopsALongSearchOnEsc) {
  std::vector<std::string> many;
  // Digits sort before letters, so the search has to read all 5000 of these before it could reach
  // EVE. At the 100th read an x and an {Esc} are typed ahead: the x must not matter, and the {Esc}
  // must take effect within the next 100 reads.
  for (int number = 0; number < 5000; ++number) many.push_back(ZeroFilled(number, 4));
  agency.PutImages("MODAYPRT", many);
  int reads = 0;
  agency.watchFileCall = [&](const FileCallState& call) {
    if (call.op == FileOp::OpNext && ++reads == 100) agency.terminal.TypeAhead("x{Esc}");
  };
  Run({"{F4}\nnews{F9}", Shows("<F1>=Add"), "{Esc}"});
  EXPECT_LT(reads, 200);
}

/// Notes the hooks that are called, and refuses the one that it is told to.
class NotingHooks final : public ProgramHooks {
 public:
  // The string behind calls must outlive the program, since only a reference to it is kept. The
  // word in refusing is a hook's name, that name after "throw " to make it throw, "passes" to turn
  // off the second write pass, or empty to refuse nothing.
  NotingHooks(Context& programContext, std::string* calls, std::string refusing)
      : ProgramHooks(programContext), calls_(*calls), refusing_(std::move(refusing)) {}

  FormDefinition Definition() override {
    FormDefinition definition("Notes");
    definition.AddPage("");
    definition.AddText(file_->DaypartCode, Code);
    return definition;
  }
  DataFile* MainFile() override { return &file_; }
  bool OnInit() override {
    // Because of ReinitOption a normal start is noted as init open init.
    options = {.ReinitOption = true, .PostWritePass = refusing_ != "passes"};
    return Note("init");
  }
  bool OnOpenFiles() override {
    file_.Open();
    return Note("open");
  }
  void OnCloseFiles() override { Note("close"); }
  void OnEnd() override { Note("end"); }
  void OnError(const ProgramError& /*error*/) override { Note("error"); }
  bool OnEvent() override { return Note("event"); }
  bool OnSearchStart() override { return Note("start"); }
  bool OnSearchReady() override { return Note("ready"); }
  bool OnFilter() override { return Note("filter"); }
  bool OnBeforeChange() override { return Note("change"); }
  WriteVerdict OnBeforeAdd(WritePass pass) override { return Write("add", pass); }
  WriteVerdict OnBeforeUpdate(WritePass pass) override { return Write("update", pass); }
  WriteVerdict OnBeforeDelete(WritePass pass) override { return Write("delete", pass); }

 private:
  // The call is noted before it throws or refuses, so the hook that stops the run still appears in
  // the list.
  bool Note(const std::string& call) {
    calls_ += call + " ";
    if (refusing_ == "throw " + call) throw std::logic_error("broken");
    return call != refusing_;
  }
  // The pass after the write is noted with a 2, so refusing "add" stops the first pass and does
  // not touch add2.
  WriteVerdict Write(const std::string& call, WritePass pass) {
    return Note(pass == WritePass::AfterWrite ? call + "2" : call) ? WriteVerdict::WriteAndCallAgain
                                                                   : WriteVerdict::Refuse;
  }

  std::string& calls_;
  std::string refusing_;
  File<DaypartRecord> file_{context};
};

TEST_F(Frame, CallsTheHooksAtTheirPointsAndHeedsTheirRefusals) {
  const auto callsOf = [&](const std::string& refusing, const Script& script) {
    PutOnlyTheDayparts();  // so that no row depends on what the rows before it did
    std::string calls;
    // The fixture's own Run is passed by because it demands a normal end, and some of these rows
    // refuse to start or throw.
    agency.Run([&](Context& c) { return MakeScreenProgram<NotingHooks>(c, &calls, refusing); },
               script);
    return calls;
  };
  const std::string begin = "init open init ";
  const std::string found = begin + "start ready filter ";
  // Even when the start is refused, the second init, the closing and the end are still called;
  // only the opening is skipped.
  EXPECT_EQ(callsOf("init", {}), "init init close end ");
  EXPECT_EQ(callsOf("open", {}), begin + "close end ");
  EXPECT_EQ(callsOf("throw event", {"{F1}", Shows("broken"), " "}),
            begin + "event error close end ");
  EXPECT_EQ(callsOf("add", {"{F1}Z\n{Esc}{Esc}"}), begin + "event add close end ");
  EXPECT_EQ(callsOf("passes", {"{F1}Y\n{Esc}{Esc}"}), begin + "event add event close end ");
  EXPECT_EQ(callsOf("", {"{F1}Z\n{Esc}{Esc}"}), begin + "event add add2 event close end ");
  // The criterion M fits AM and PM but not EVE, so the filter is asked twice and, refusing both,
  // leaves nothing found.
  EXPECT_EQ(callsOf("filter", {"{F4}M\n {Esc}"}), found + "filter close end ");
  EXPECT_EQ(callsOf("change", {"{F4}\n{F2}{Esc}{Esc}"}), found + "change close end ");
  EXPECT_EQ(callsOf("", {"{F4}\n{F2}\n{F3}y{Esc}{Esc}"}),
            found + "change update update2 delete delete2 filter close end ");
  // The hook that writes the other files is not called for a save that is already lost.
  EXPECT_EQ(callsOf("", {"{F4}\n{F2}", AnotherStationStores("AM  Theirs"), "\n {Esc}{Esc}"}),
            found + "change change close end ");
}

}  // namespace
}  // namespace mo::test
