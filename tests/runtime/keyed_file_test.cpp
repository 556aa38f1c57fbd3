#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <map>
#include <optional>
#include <thread>

#include "base/broadcast_records.h"
#include "base/insertion_records.h"
#include "base/number_text.h"
#include "codefiles/records.h"
#include "runtime/write_batch.h"
#include "support/agency.h"
#include "support/processes.h"

namespace mo::test {
namespace {

using enum FileOp;
using enum FileStatus;
using testing::AnyOf;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StrEq;
using testing::ThrowsMessage;

BuyLineRecord Line(std::string_view contract, std::string_view client) {
  return {.ContractNumber = Text<5>(contract), .ClientCode = Text<4>(client)};
}

DaypartRecord Daypart(std::string_view code, std::string_view description = "") {
  return {Text<4>(code), Text<30>(description)};
}

class KeyedFiles : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* code : {"A", "C", "E"}) agency.Put(Daypart(code));
    file.Open();
  }

  bool Read(std::string_view code) {
    *file = Daypart(code);
    return file.ReadKey();
  }

  Agency agency;
  std::unique_ptr<Context> context = agency.Start();
  File<DaypartRecord> file{*context};
};

TEST_F(KeyedFiles, StepFromThePositionAlsoAfterADeleteOrAFailedRead) {
  *file = Daypart("B");
  ASSERT_TRUE(file.ReadGreaterEqual());
  EXPECT_EQ(file->DaypartCode, "C");
  EXPECT_TRUE(file.Delete());
  EXPECT_FALSE(file.Delete());
  EXPECT_FALSE(Read("B"));
  ASSERT_TRUE(file.Next());
  EXPECT_EQ(file->DaypartCode, "E");
  EXPECT_EQ(file.FileCall(OpNext), StatusEndOfFile);
  EXPECT_EQ(file->DaypartCode, "E");
  ASSERT_EQ(file.FileCall(OpPrevious), Done);
  EXPECT_EQ(file->DaypartCode, "A");

  *file = Daypart("\xE9");  // keys compare unsigned
  ASSERT_TRUE(file.Add());
  ASSERT_TRUE(file.First());
  ASSERT_EQ(file.FileCall(OpLast), Done);
  EXPECT_EQ(file->DaypartCode, "\xE9");
}

TEST_F(KeyedFiles, AFailedReadLeavesNothingToRewriteOrDelete) {
  ASSERT_TRUE(Read("A"));
  ASSERT_FALSE(Read("B"));
  EXPECT_EQ(file.FileCall(OpRewrite), StatusNoCurrentRecord);
  EXPECT_EQ(file.FileCall(OpDelete), StatusNoCurrentRecord);
  EXPECT_EQ(agency.Images("MODAYPRT").size(), 3);
}

TEST_F(KeyedFiles, RefuseAWriteOverAnotherStationsChange) {
  ASSERT_TRUE(Read("A"));
  agency.Put(Daypart("A", "theirs"));
  file->DaypartDescription = "mine";
  EXPECT_EQ(file.FileCall(OpRewrite), StatusRecordChanged);
  file->DaypartCode = "B";
  EXPECT_EQ(file.FileCall(OpRewrite), StatusRecordChanged);
  EXPECT_EQ(file.FileCall(OpDelete), StatusRecordChanged);
  EXPECT_EQ(agency.All<DaypartRecord>()[0].DaypartDescription, "theirs");
}

TEST_F(KeyedFiles, RewriteUnderANewKeyUnlessItIsTaken) {
  ASSERT_TRUE(Read("A"));
  file->DaypartCode = "C";
  EXPECT_EQ(file.FileCall(OpAdd), StatusDuplicateKey);
  EXPECT_EQ(file.FileCall(OpRewrite), StatusDuplicateKey);
  file->DaypartCode = "D";
  file.FileCall(OpCurrentKey);
  EXPECT_EQ(file.CurrentKey, "D   ");
  file.FileCall(OpSavePosition);
  EXPECT_EQ(file.CurrentKey, "A   ");
  EXPECT_TRUE(file.Rewrite());
  EXPECT_EQ(file.FileCall(OpRestorePosition), StatusNotFound);
  EXPECT_TRUE(Read("D"));
}

TEST_F(KeyedFiles, ShowABatchToOthersOnlyWhenItIsCommitted) {
  {
    FileBatch batch(file);
    ASSERT_TRUE(Read("A"));
    EXPECT_TRUE(file.Delete());
    *file = Daypart("B");
    EXPECT_TRUE(file.Add());
    EXPECT_FALSE(Read("A"));
    EXPECT_TRUE(Read("B"));
    EXPECT_THAT(agency.Images("MODAYPRT"),
                ElementsAre(HasSubstr("A"), HasSubstr("C"), HasSubstr("E")));
    batch.Commit();
  }
  EXPECT_THAT(agency.Images("MODAYPRT"),
              ElementsAre(HasSubstr("B"), HasSubstr("C"), HasSubstr("E")));

  // One that is left without a commit keeps nothing, and the record it wrote is no longer current.
  try {
    FileBatch batch(file);
    ASSERT_TRUE(Read("C"));
    file->DaypartDescription = "changed";
    ASSERT_TRUE(file.Rewrite());
    throw std::runtime_error("cut short");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(file.FileCall(OpDelete), StatusNoCurrentRecord);
  ASSERT_TRUE(Read("C"));
  EXPECT_EQ(file->DaypartDescription, "");
  FileBatch again(file);
  EXPECT_TRUE(file.Delete());
  again.Commit();
  EXPECT_EQ(agency.Images("MODAYPRT").size(), 2);
}

// A batch takes a read from the key of a record that it has just deleted for a step from that
// record. Once the batch has ended, and for a delete before it, the read seeks afresh: another
// station may have added under the key, or the rollback has put the record back.
TEST_F(KeyedFiles, ReadFromADeletedKeyAfreshOutsideTheDeletesBatch) {
  for (const auto& [deletesInABatch, commits, theirs] :
       {std::tuple(true, true, true), {true, false, false}, {false, false, true}}) {
    SCOPED_TRACE(testing::Message()
                 << "in a batch " << deletesInABatch << ", committed " << commits);
    agency.Put(Daypart("C", "ours"));
    {
      std::optional<FileBatch> batch;
      if (deletesInABatch) batch.emplace(file);
      ASSERT_TRUE(Read("C"));
      ASSERT_TRUE(file.Delete());
      if (commits) batch->Commit();
    }
    if (theirs) agency.Put(Daypart("C", "theirs"));
    FileBatch later(file);
    *file = Daypart("C");
    ASSERT_TRUE(file.ReadGreaterEqual());
    EXPECT_EQ(file->DaypartCode, "C");
    EXPECT_EQ(file->DaypartDescription, theirs ? "theirs" : "ours");
    later.Commit();
  }
}

// The step holds for the very next operation alone: a record that the batch adds under the key
// in between is found.
TEST_F(KeyedFiles, ReadFromADeletedKeyAfreshAfterAnotherOperation) {
  FileBatch batch(file);
  ASSERT_TRUE(Read("C"));
  ASSERT_TRUE(file.Delete());
  *file = Daypart("C", "again");
  ASSERT_TRUE(file.Add());
  *file = Daypart("C");
  ASSERT_TRUE(file.ReadGreaterEqual());
  EXPECT_EQ(file->DaypartDescription, "again");
  batch.Commit();
}

// A walk that reads ahead, by itself or in a batch, goes on from a record that it has added, and a
// batch's walk does not take what was read ahead before the batch had the file's lock.
TEST_F(KeyedFiles, ReadAheadFromAnAddAndAfreshWhenABatchBegins) {
  for (const bool inBatch : {false, true}) {
    SCOPED_TRACE(testing::Message() << "in a batch " << inBatch);
    file.ReadAhead();
    std::optional<FileBatch> batch;
    if (inBatch) batch.emplace(file);
    ASSERT_TRUE(file.First());
    *file = Daypart("D");
    ASSERT_TRUE(file.Add());
    ASSERT_TRUE(file.Next());
    EXPECT_EQ(file->DaypartCode, "E");
    if (batch) batch->Commit();
    agency.Erase(Daypart("D"));
  }
  ASSERT_TRUE(file.First());
  agency.Put(Daypart("B"));
  FileBatch batch(file);
  ASSERT_TRUE(file.Next());
  EXPECT_EQ(file->DaypartCode, "B");
  batch.Commit();
}

TEST_F(KeyedFiles, KeepNotesBesideTheRecordsInTheBatchsCommit) {
  const auto noteOf = [&](std::string_view name) {
    return OpenKeyedFile(agency.Directory(), "MODAYPRT")->Notes().Read(name);
  };
  FileNotes& notes = file.Handle()->Notes();
  EXPECT_EQ(notes.Read("A"), std::nullopt);  // a file that never had one
  try {
    FileBatch batch(file);
    notes.Write("A", "lost");
    EXPECT_EQ(notes.Read("A"), "lost");
    throw std::runtime_error("cut short");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(notes.Read("A"), std::nullopt);
  {
    FileBatch batch(file);
    notes.Write("A", "kept");
    notes.Write("B", "");
    EXPECT_EQ(noteOf("A"), std::nullopt);  // another station sees it only once committed
    batch.Commit();
  }
  notes.Write("A", "again");  // and outside a batch at once
  EXPECT_EQ(noteOf("A"), "again");
  EXPECT_EQ(noteOf("B"), "");

  // The records know nothing of them.
  agency.PutImages("MODAYPRT", {"A   loaded"});
  EXPECT_THAT(agency.Images("MODAYPRT"),
              ElementsAre(HasSubstr("loaded"), HasSubstr("C"), HasSubstr("E")));
  ASSERT_TRUE(file.First());
  ASSERT_TRUE(file.Next());
  ASSERT_TRUE(file.Next());
  EXPECT_FALSE(file.Next());
  EXPECT_EQ(noteOf("A"), "again");
}

TEST_F(KeyedFiles, OrderEqualAlternateKeysByKeyZeroAndKeepUniqueOnesUnique) {
  for (const auto& line : {Line("00003", "X"), Line("00001", "Y"), Line("00002", "X")}) {
    agency.Put(line);
  }
  File<BuyLineRecord> lines(*context);
  lines.Open();
  lines->ClientCode = "X";
  std::vector<std::string> order;
  for (bool found = lines.ReadKey(1); found; found = lines.Next(1)) {
    order.emplace_back(lines->ContractNumber);
  }
  EXPECT_THAT(order, ElementsAre("00002", "00003", "00001"));

  File<ReservationTextRecord> texts(*context);
  texts.Open();
  texts->Reservation.SpaceReservationNumber = "00007";
  ASSERT_TRUE(texts.Add());
  texts->Reservation.ClientCode = "X";
  EXPECT_EQ(texts.FileCall(OpAdd), StatusDuplicateKey);
}

TEST_F(KeyedFiles, StartASearchAtTheWholeSegmentsOfTheCriteria) {
  for (const auto& [criterion, prefix, first] :
       {std::array{"C", "", "A"}, {"CCCC", "CCCC", "CCCC"}, {"DDDD", "DDDD", "E"}}) {
    agency.Put(Daypart("CCCC"));
    *file = Daypart(criterion);
    file.FileCall(OpSearchStart);
    EXPECT_EQ(file.CurrentKey, prefix);
    ASSERT_TRUE(file.Next());
    EXPECT_EQ(file->DaypartCode, first);
  }
}

TEST_F(KeyedFiles, RestorePositionsBeyondSixteenBits) {
  std::vector<std::string> images;
  for (int number = 0; number < 66'000; ++number) images.push_back(ZeroFilled(number, 8));
  agency.PutImages("MOPUBL", images);
  File<PublicationRecord> large(*context);
  large.Open();
  *large = FromImage<PublicationRecord>("00065540");
  ASSERT_TRUE(large.ReadKey());
  large.FileCall(OpSavePosition);
  ASSERT_TRUE(large.First());
  ASSERT_EQ(large.FileCall(OpRestorePosition), Done);
  ASSERT_TRUE(large.Next());
  EXPECT_TRUE(ImageOf(*large).starts_with("00065541"));
}

TEST_F(KeyedFiles, ReadAheadSeeingOthersWritesWhenAWalkBegins) {
  file.ReadAhead();
  const int64_t version = file.Version();
  ASSERT_TRUE(file.First());
  agency.Put(Daypart("B"));
  agency.Put(Daypart("C", "theirs"));
  EXPECT_NE(file.Version(), version);
  ASSERT_TRUE(file.Next());
  EXPECT_EQ(file->DaypartCode, "C");  // read ahead at the first step, before B came
  EXPECT_EQ(file->DaypartDescription, "");
  file->DaypartDescription = "mine";
  EXPECT_EQ(file.FileCall(OpRewrite), StatusRecordChanged);

  *file = Daypart("A");
  ASSERT_TRUE(file.ReadGreaterEqual());
  ASSERT_TRUE(file.Next());
  EXPECT_EQ(file->DaypartCode, "B");
  ASSERT_TRUE(file.Next());
  EXPECT_EQ(file->DaypartDescription, "theirs");
  file->DaypartDescription = "mine";
  ASSERT_TRUE(file.Rewrite());

  const int64_t afterOthers = file.Version();
  EXPECT_EQ(file.Version(), afterOthers);  // this file's own writes do not count
  agency.Erase(Daypart("E"));
  EXPECT_NE(file.Version(), afterOthers);
}

// Agencies with the same records, one reading ahead and one walking inside a batch, take the same
// steps, writes among them, over walks long enough to read ahead the most at a time, on a key that
// repeats and on key 0. A delete is followed, as a purge does it, by a read from its own key.
TEST(ReadingAhead, StepsAndWritesAsWithout) {
  std::vector<std::string> images;
  for (int number = 0; number < 3'000; ++number) {
    images.emplace_back(ImageOf(Line(ZeroFilled(number, 5), std::string(1, "XYZ"[number % 3]))));
  }
  struct Station {
    Agency agency;
    std::unique_ptr<Context> context = agency.Start();
    File<BuyLineRecord> lines{*context};
  } plain, ahead, batched;
  for (Station* station : {&plain, &ahead, &batched}) {
    station->agency.PutImages("MOSPOT", images);
    station->lines.Open();
  }
  ahead.lines.ReadAhead();
  WriteBatch batch(*batched.lines.Handle(), WriteBatch::Size::Large);

  uint32_t random = 7;
  const auto next = [&](uint32_t below) {
    random = random * 1'103'515'245 + 12'345;
    return (random >> 8) % below;
  };
  // Whole walks first, each step compared, then a walk among writes and moves.
  for (int step = 0; step < 26'000; ++step) {
    const int key = step < 3'000 || (step >= 6'000 && step < 16'000) ? 1 : 0;
    const uint32_t choice = step < 6'000 ? (step % 3'000 == 0 ? 95 : 0) : next(100);
    const uint32_t client = next(3);
    const std::string contract = ZeroFilled(next(3'000), 5);
    std::vector<std::pair<FileStatus, std::string>> outcomes;
    for (Station* station : {&plain, &ahead, &batched}) {
      File<BuyLineRecord>& lines = station->lines;
      FileStatus status = Done;
      if (choice < 90) {
        status = lines.FileCall(OpNext, key);
      } else if (choice < 92) {
        status = lines.FileCall(OpPrevious, key);
      } else if (choice < 95) {
        *lines = Line(contract, std::string(1, "XYZ"[client]));
        status = lines.FileCall(OpReadGreaterEqual, key);
      } else if (choice < 96) {
        status = lines.FileCall(OpFirst, key);
      } else if (choice < 97) {
        status = lines.FileCall(OpDelete);
      } else if (choice < 98) {
        const BuyLineRecord deleted = *lines;
        status = lines.FileCall(OpDelete);
        *lines = deleted;
        if (status == Done) status = lines.FileCall(OpReadGreaterEqual, key);
      } else {
        lines->ClientCode = "W";
        status = lines.FileCall(OpRewrite);
      }
      outcomes.emplace_back(status, ImageOf(*lines));
    }
    ASSERT_EQ(outcomes[0], outcomes[1]) << "step " << step << ", choice " << choice;
    ASSERT_EQ(outcomes[0], outcomes[2]) << "step " << step << ", choice " << choice;
  }
  batch.Commit();
  EXPECT_EQ(plain.agency.Images("MOSPOT"), ahead.agency.Images("MOSPOT"));
  EXPECT_EQ(plain.agency.Images("MOSPOT"), batched.agency.Images("MOSPOT"));
}

TEST(DamagedFiles, AreErrorsThatNameTheFile) {
  using Damage = std::function<void(const std::filesystem::path&)>;
  const Damage remove = [](const auto& path) { std::filesystem::remove(path); };
  const Damage empty = [](const auto& path) { std::filesystem::resize_file(path, 0); };
  const Damage scribble = [](const auto& path) { std::ofstream(path) << std::string(9000, 'x'); };
  for (const std::string part : {"MOSPACE.DAT", "MOSPACE.IDX"}) {
    for (const auto& [damage, number] : {std::pair(remove, Error::FileNotFound),
                                         {empty, Error::FileDamaged},
                                         {scribble, Error::FileDamaged}}) {
      const Agency agency;
      damage(agency.Directory() / part);
      try {
        OpenKeyedFile(agency.Directory(), "MOSPACE");
        ADD_FAILURE() << part;
      } catch (const ProgramError& error) {
        EXPECT_EQ(error.Number(), number) << error.what();
        EXPECT_THAT(error.what(), HasSubstr(part));
      }
    }
  }
}

/// How a test walks a file: from one end, step by step, by itself or in a batch, reading ahead or
/// not.
struct Walk {
  FileOp begin, step;
  bool readAhead = false, inBatch = false;
};

/// The error that ended the walk within ten steps, if one did; a walk that goes round does not end.
/// `afterBegin` acts between its beginning and its first step.
std::optional<Error> WalkTenSteps(KeyedFile& file, int keyNumber, const Walk& walk,
                                  const std::function<void()>& afterBegin = {}) {
  std::string buffer(file.Layout().recordLength, ' '), key;
  file.ReadAhead(walk.readAhead);
  std::optional<WriteBatch> batch;
  if (walk.inBatch) batch.emplace(file);
  try {
    FileStatus status = file.Perform(walk.begin, keyNumber, buffer, key);
    if (afterBegin) afterBegin();
    for (int step = 0; step < 10 && status == Done; ++step) {
      status = file.Perform(walk.step, keyNumber, buffer, key);
    }
    EXPECT_EQ(status, StatusEndOfFile) << "the walk goes round";
  } catch (const ProgramError& error) {
    EXPECT_THAT(error.what(), HasSubstr(".DAT is damaged")) << error.what();
    return error.Number();
  }
  return std::nullopt;
}

// A record stored after its own place in the order of a key would be read again and again by a
// walk forward, one stored before it by a walk backward, and each would hide the records between.
TEST(DamagedFiles, EndEveryWalkAtARecordStoredUnderAKeyNotItsOwn) {
  std::vector<std::string> lines;
  for (const auto& [contract, client] : {std::pair("00001", "X"), {"00002", "X"}, {"00003", "Y"}}) {
    lines.emplace_back(ImageOf(Line(contract, client)));
  }
  struct Case {
    std::string file;
    std::vector<std::string> images;
    int keyNumber;
    std::string damage;  // moves the middle record's stored key
  };
  for (const auto& [name, images, keyNumber, damage] : std::initializer_list<Case>{
           {"MODAYPRT",
            {"A", "C", "E"},
            0,
            "UPDATE records SET key0 = CAST('D   ' AS BLOB) WHERE key0 = CAST('C   ' AS BLOB)"},
           {"MODAYPRT",
            {"A", "C", "E"},
            0,
            "UPDATE records SET key0 = CAST('B   ' AS BLOB) WHERE key0 = CAST('C   ' AS BLOB)"},
           // A byte behind the key puts it after its place, before the next key.
           {"MODAYPRT",
            {"A", "C", "E"},
            0,
            "UPDATE records SET key0 = CAST(key0 || 'x' AS BLOB) "
            "WHERE key0 = CAST('C   ' AS BLOB)"},
           // The client of key 1, with key 0 behind it, goes from X to Z, after Y.
           {"MOSPOT", lines, 1,
            "UPDATE records SET key1 = CAST(CAST('Z' AS BLOB) || substr(key1, 2) AS BLOB) "
            "WHERE substr(key0, 1, 5) = CAST('00002' AS BLOB)"},
           // The contract in key 0 behind the client of key 1 goes from 00002 to 00009.
           {"MOSPOT", lines, 1,
            "UPDATE records SET key1 = CAST(substr(key1, 1, 4) || '00009' || substr(key1, 10) AS "
            "BLOB) WHERE substr(key0, 1, 5) = CAST('00002' AS BLOB)"},
           // The last byte of a key of many segments, of its own or of key 0 behind it: the
           // record keeps its place in the order, and is damaged all the same.
           {"MOSPOT", lines, 0,
            "UPDATE records SET key0 = CAST(substr(key0, 1, length(key0) - 1) || 'Z' AS BLOB) "
            "WHERE substr(key0, 1, 5) = CAST('00002' AS BLOB)"},
           {"MOSPOT", lines, 1,
            "UPDATE records SET key1 = CAST(substr(key1, 1, length(key1) - 1) || 'Z' AS BLOB) "
            "WHERE substr(key0, 1, 5) = CAST('00002' AS BLOB)"}}) {
    const Agency agency;
    agency.PutImages(name, images);
    Database(agency.Directory() / (name + ".DAT"), Database::Mode::Existing).Execute(damage);
    const auto file = OpenKeyedFile(agency.Directory(), name);
    for (const Walk& walk : {Walk{OpFirst, OpNext}, Walk{OpLast, OpPrevious},
                             Walk{OpFirst, OpNext, true}, Walk{OpFirst, OpNext, false, true}}) {
      EXPECT_EQ(WalkTenSteps(*file, keyNumber, walk), Error::FileDamaged)
          << damage << "\nwalking by " << static_cast<int>(walk.step) << ", ahead "
          << walk.readAhead << ", in a batch " << walk.inBatch;
    }
  }
}

constexpr std::string_view KeyOfAnotherType =
    " is damaged (a key is stored as text or a number, not as bytes).";

// A key of another type than bytes sorts before all bytes, where no seek from a key of bytes
// comes: each walk would pass over its record. Any key column of any file, a work file too, shows
// it as the file opens.
TEST(DamagedFiles, AreThoseWithAKeyNotStoredAsBytesAsTheyOpen) {
  Agency agency;
  agency.LoadSample();
  const auto context = agency.Start();
  std::string image = "C", key;
  context->fileManager.Create("WORK?", EncodeIndexHeader({1, false, {{{0, 1}}}}).value())
      ->Perform(OpAdd, 0, image, key);
  struct Case {
    std::string name, stored, column, value;
  };
  for (const auto& [name, stored, column, value] : std::initializer_list<Case>{
           {"MOBCTEXT", "MOBCTEXT", "key0", "'01002'"},         // a contract number, as it is typed
           {"MOSPOT", "MOSPOT", "key1", "CAST(key1 AS TEXT)"},  // with key 0 behind it
           {"MOINSERT", "MOINSERT", "key2", "7"},
           {"MOPRTEXT", "MOPRTEXT", "key1", "2.5"},  // a unique alternate key
           {"MOCAMP", "MOCAMP", "key0", "CAST(key0 AS TEXT)"},
           {"WORK?", "WORKA01", "key0", "CAST(key0 AS TEXT)"}}) {
    Database(agency.Directory() / (stored + ".DAT"), Database::Mode::Existing)
        .Execute(Concat("UPDATE records SET ", column, " = ", value,
                        " WHERE rowid = (SELECT min(rowid) FROM records)"));
    EXPECT_THAT(
        [&] { context->fileManager.Open(name); },
        ThrowsMessage<ProgramError>(StrEq(Concat("The file ", stored, ".DAT", KeyOfAnotherType))));
  }
}

// A file that was open before another station stored such a key finds it at the next read that
// begins a walk or finds nothing, also at the end of a walk under way. A batch that began after
// it, and wrote only, does not vouch for the keys at its commit.
TEST(DamagedFiles, FindAKeyStoredSinceNotAsBytesWhereAWalkBeginsOrEndsOrAReadMisses) {
  using Damage = std::function<void()>;
  // A walk under way tells by its end at the latest; one that begins after the damage tells at
  // once, before it hands over a record.
  const auto walk = [](Walk how, bool beganBefore) {
    return [=](KeyedFile& file, const Damage& damage) {
      if (beganBefore) {
        EXPECT_EQ(WalkTenSteps(file, 0, how, damage), Error::FileDamaged);
        return;
      }
      damage();
      std::string buffer(file.Layout().recordLength, ' '), key;
      file.ReadAhead(how.readAhead);
      std::optional<WriteBatch> batch;
      if (how.inBatch) batch.emplace(file);
      EXPECT_THAT([&] { file.Perform(how.begin, 0, buffer, key); },
                  ThrowsMessage<ProgramError>(HasSubstr(KeyOfAnotherType)));
    };
  };
  const auto readMissing = [](KeyedFile& file) {
    std::string buffer = LeftAligned("B", file.Layout().recordLength), key;
    EXPECT_THAT([&] { file.Perform(OpReadKey, 0, buffer, key); },
                ThrowsMessage<ProgramError>(HasSubstr(KeyOfAnotherType)));
  };
  const std::vector<std::pair<std::string, std::function<void(KeyedFile&, const Damage&)>>>
      readings{{"a walk forward under way", walk({OpFirst, OpNext}, true)},
               {"a walk backward under way", walk({OpLast, OpPrevious}, true)},
               {"a walk reading ahead under way", walk({OpFirst, OpNext, true}, true)},
               {"a walk that begins", walk({OpFirst, OpNext}, false)},
               {"a walk backward that begins", walk({OpLast, OpPrevious}, false)},
               {"a walk reading ahead that begins", walk({OpFirst, OpNext, true}, false)},
               {"a batch's walk that begins", walk({OpFirst, OpNext, false, true}, false)},
               {"a read by key that misses",
                [&](KeyedFile& file, const Damage& damage) {
                  damage();
                  readMissing(file);
                }},
               {"a batch of writes", [&](KeyedFile& file, const Damage& damage) {
                  damage();
                  WriteBatch batch(file);
                  std::string image = LeftAligned("D", file.Layout().recordLength), key;
                  ASSERT_EQ(file.Perform(OpAdd, 0, image, key), Done);
                  batch.Commit();
                  readMissing(file);
                }}};
  const IndexHeader workFile = EncodeIndexHeader({10, false, {{{0, 4}}}}).value();
  for (const auto& [name, stored] : {std::pair("MODAYPRT", "MODAYPRT"), {"WORK?", "WORKA01"}}) {
    for (const auto& [what, reading] : readings) {
      SCOPED_TRACE(Concat(name, ", ", what));
      Agency agency;
      const auto context = agency.Start();
      const auto file = std::string_view(name).ends_with('?')
                            ? context->fileManager.Create(name, workFile)
                            : context->fileManager.Open(name);
      for (const char* code : {"A", "C", "E"}) {
        std::string image = LeftAligned(code, file->Layout().recordLength), key;
        ASSERT_EQ(file->Perform(OpAdd, 0, image, key), Done);
      }
      reading(*file, [&] {
        Database(agency.Directory() / Concat(stored, ".DAT"), Database::Mode::Existing)
            .Execute(
                "UPDATE records SET key0 = CAST(key0 AS TEXT) "
                "WHERE key0 = CAST('C   ' AS BLOB)");
      });
    }
  }
}

TEST(Stations, LoseNoCountWhenTheyIncrementOneRecord) {
  Agency agency;
  agency.Put(Daypart("N", "0"));
  const auto increment = [&](int) {
    const auto context = agency.Start();
    File<DaypartRecord> file(*context);
    file.Open();
    for (int done = 0; done < 200; done += file.Rewrite() ? 1 : 0) {
      ASSERT_TRUE(file.First());
      file->DaypartDescription = std::to_string(WholeNumber(file->DaypartDescription) + 1);
    }
  };
  EXPECT_THAT(InProcesses(6, increment), Each(0));
  EXPECT_EQ(agency.All<DaypartRecord>()[0].DaypartDescription, "1200");
}

std::string PublicationKey(char station, size_t number) {
  return station + ZeroFilled(number, 7);
}

/// The keys of the first `count` publications that a station adds.
std::vector<std::string> Added(char station, size_t count) {
  std::vector<std::string> keys;
  for (size_t number = 0; number < count; ++number) keys.push_back(PublicationKey(station, number));
  return keys;
}

/// Adds publications in turn, `batchSize` to a commit, and notes each write that has returned.
/// Another thread kills the process after `delay`, at a moment when a write is under way: an add,
/// or a batch from its first add to its commit. A process that ends otherwise has failed.
void AddUntilKilled(Agency& agency, char station, std::chrono::microseconds delay,
                    size_t batchSize) {
  const auto context = agency.Start();
  File<PublicationRecord> file(*context);
  file.Open();
  std::ofstream reported(agency.Directory() / std::string(1, station));
  std::atomic<bool> writing = false;
  std::atomic<bool> refused = false;
  std::thread killer([&] {
    std::this_thread::sleep_for(delay);
    while (!writing && !refused) {
    }
    if (!refused) kill(getpid(), SIGKILL);
  });
  for (size_t number = 0; !refused;) {
    std::optional<FileBatch> batch;
    if (batchSize > 1) batch.emplace(file);
    std::vector<std::string> keys;
    writing = true;
    for (; keys.size() < batchSize && !refused; ++number) {
      keys.push_back(PublicationKey(station, number));
      *file = FromImage<PublicationRecord>(keys.back());
      refused = !file.Add();
    }
    if (batch && !refused) batch->Commit();
    writing = false;
    if (!refused) {
      for (const std::string& key : keys) reported << key << '\n';
      reported.flush();
    }
  }
  killer.join();
}

TEST(Stations, LoseNoReportedWriteWhenKilled) {
  const std::string stations = "ABC";
  for (const size_t batchSize : {1, 10}) {
    for (int round = 0; round < 5; ++round) {
      SCOPED_TRACE(testing::Message() << "batches of " << batchSize << ", round " << round);
      Agency agency;
      const auto addUntilKilled = [&](int index) {
        const std::chrono::microseconds delay(400 * (1 + index + 3 * round));
        AddUntilKilled(agency, stations[index], delay, batchSize);
      };
      ASSERT_THAT(InProcesses(3, addUntilKilled), Each(-SIGKILL));
      std::map<char, std::vector<std::string>> stored;
      for (const std::string& image : agency.Images("MOPUBL")) {
        stored[image[0]].push_back(image.substr(0, 8));
      }
      for (const char station : stations) {
        // The write that was cut short is there or not, whole; every one before it is there.
        const size_t reported =
            Lines(ReadFile(agency.Directory() / std::string(1, station))).size();
        EXPECT_THAT(stored[station],
                    AnyOf(Added(station, reported), Added(station, reported + batchSize)))
            << station;
      }
      agency.PutImages("MOPUBL", {"Z"});  // and the file still takes a write
    }
  }
}

TEST(Stations, WaitWithTheirWritesWhileAnotherHasABatch) {
  using namespace std::chrono_literals;
  Agency agency;
  const auto write = [&](int station) {
    const auto context = agency.Start();
    File<DaypartRecord> file(*context);
    file.Open();
    if (station == 0) {
      FileBatch batch(file);
      *file = Daypart("A");
      ASSERT_TRUE(file.Add());
      std::this_thread::sleep_for(300ms);
      *file = Daypart("B");
      ASSERT_TRUE(file.Add());
      batch.Commit();
    } else {
      std::this_thread::sleep_for(100ms);
      *file = Daypart("C");
      ASSERT_TRUE(file.Add());  // waits for the commit, and so comes after both
      ASSERT_TRUE(file.First());
      EXPECT_EQ(file->DaypartCode, "A");
      ASSERT_TRUE(file.Next());
      EXPECT_EQ(file->DaypartCode, "B");
    }
  };
  EXPECT_THAT(InProcesses(2, write), Each(0));
}

TEST(Stations, SayWhoKeptTheFileBusyWhenTheWaitRunsOut) {
  using namespace std::chrono_literals;
  Agency agency;
  const std::filesystem::path held = agency.Directory() / "held",
                              done = agency.Directory() / "done";
  const auto awaitFile = [](const std::filesystem::path& marker) {
    for (int tries = 0; tries < 6000 && !exists(marker); ++tries) std::this_thread::sleep_for(10ms);
  };
  const auto station = [&](int index) {
    if (index == 0) {
      const auto context = agency.Start();
      File<DaypartRecord> file(*context);
      file.Open();
      FileBatch batch(file);
      std::ofstream{held};
      awaitFile(done);
      return;
    }
    awaitFile(held);
    Database waiting(agency.Directory() / "MODAYPRT.DAT", Database::Mode::Existing, 200ms);
    EXPECT_THAT([&] { waiting.Execute("DELETE FROM records"); },
                ThrowsMessage<ProgramError>(StrEq(
                    "Another station has kept the file MODAYPRT.DAT busy for 200 milliseconds, "
                    "and this one has stopped waiting for it.")));
    std::ofstream{done};
  };
  EXPECT_THAT(InProcesses(2, station), Each(0));
}

TEST(Stations, KeepAllOrNothingOfABatchWhenKilled) {
  Agency agency;
  const auto batchAndDie = [&](int station) {
    const auto context = agency.Start();
    File<DaypartRecord> file(*context);
    file.Open();
    FileBatch batch(file);
    for (int number = 0; number < 50; ++number) {
      *file = Daypart(ZeroFilled(station * 100 + number, 4));
      ASSERT_TRUE(file.Add());
    }
    // Stations 0 and 2 die with their batch open.
    if (station == 1) batch.Commit();
    std::raise(SIGKILL);
  };
  EXPECT_THAT(InProcesses(3, batchAndDie), Each(-SIGKILL));
  const auto images = agency.Images("MODAYPRT");
  ASSERT_EQ(images.size(), 50);
  EXPECT_TRUE(images.front().starts_with("0100"));
  EXPECT_TRUE(images.back().starts_with("0149"));
}

TEST(Stations, UndoTheBatchOfAWorkFileThatAKillCutShort) {
  // A work file keeps no log. A batch that outgrows the cache writes into the file itself, here
  // into the pages of the keys committed before it, between which its own lie.
  constexpr size_t Length = 500, KeyLength = 200, Count = 20'000;  // each time 4 MB of keys
  const FileLayout layout{Length, false, {{{0, KeyLength}}}};
  const auto record = [&](size_t number, bool odd) {
    return LeftAligned(ZeroFilled(2 * (number * 7'919 % Count) + odd, KeyLength), Length);
  };
  Agency agency;
  const auto fillAndDie = [&](int /*index*/) {
    const auto context = agency.Start();
    const auto file = context->fileManager.Create("WORK?", EncodeIndexHeader(layout).value());
    std::string key;
    const auto addAll = [&](bool odd) {
      for (size_t number = 0; number < Count; ++number) {
        std::string image = record(number, odd);
        ASSERT_EQ(file->Perform(OpAdd, 0, image, key), Done);
      }
    };
    WriteBatch committed(*file);
    addAll(false);
    committed.Commit();
    WriteBatch cut(*file);
    addAll(true);
    std::raise(SIGKILL);
  };
  EXPECT_THAT(InProcesses(1, fillAndDie), Each(-SIGKILL));

  const std::vector<std::string> stored = agency.Images("WORKA01");
  ASSERT_EQ(stored.size(), Count);
  for (size_t at = 0; at < Count; ++at) {
    EXPECT_TRUE(stored[at].starts_with(ZeroFilled(2 * at, KeyLength)));
  }
  agency.PutImages("WORKA01", {"taken"});  // and the file still takes a write
}

}  // namespace
}  // namespace mo::test
