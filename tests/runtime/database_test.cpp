#include "runtime/database.h"

#include <functional>
#include <string>
#include <vector>

#include "support/agency.h"

namespace mo::test {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;

/// Keeps what a connection tells of its waits, and gives them up on request.
struct Listener final : Database::WaitListener {
  void WaitBegins(std::string_view file) override { told.push_back(Concat("begins ", file)); }
  bool GoOnWaiting() override {
    ++asked;
    return goOn;
  }
  void WaitEnded() override { told.push_back("ended"); }

  std::vector<std::string> told;
  int asked = 0;
  bool goOn = true;
};

/// A file without a log, of which another connection can hold a lock that keeps even readers
/// waiting, so that compiling a statement, which reads the file's tables, waits too.
std::filesystem::path MadeFile(std::filesystem::path path) {
  Database(path, Database::Mode::Create).Execute("CREATE TABLE t(x); INSERT INTO t VALUES ('a')");
  return path;
}

class Waits : public testing::Test {
 protected:
  void Hold() { holder.Execute("BEGIN EXCLUSIVE"); }
  void Release() { holder.RollBack(); }
  std::string Stored() {
    Database::Statement all("SELECT group_concat(x) FROM t");
    std::string stored;
    holder.SelectOne(all, {}, stored);
    return stored;
  }

  Agency agency;
  const std::filesystem::path path = MadeFile(agency.Directory() / "WAIT.DAT");
  Database holder{path, Database::Mode::Existing};
};

TEST_F(Waits, EndInTheCallThatBeganThemHoweverItEnds) {
  Database::Statement select("SELECT x FROM t");
  std::string found;
  struct Call {
    std::string_view name;
    bool hasReadBefore;
    std::function<void(Database&)> call;
  };
  // A connection compiles its first statement only once it has read the tables of the file.
  const std::vector<Call> calls{
      {"compiling a connection's first statement", false,
       [&](Database& waiting) { waiting.SelectOne(select, {}, found); }},
      {"running a compiled statement", true,
       [&](Database& waiting) { waiting.SelectOne(select, {}, found); }},
      {"running a text", true, [&](Database& waiting) { waiting.Execute("DELETE FROM t"); }},
  };
  for (const auto& [name, hasReadBefore, call] : calls) {
    SCOPED_TRACE(name);
    Database waiting(path, Database::Mode::Existing, 50ms);
    Listener told;
    waiting.NoticeWaits(&told);
    if (hasReadBefore) {
      ASSERT_TRUE(waiting.SelectOne(select, {}, found));
    }
    Hold();
    EXPECT_THAT([&] { call(waiting); },
                ThrowsMessage<ProgramError>(
                    StrEq("Another station has kept the file WAIT.DAT busy for 50 "
                          "milliseconds, and this one has stopped waiting for it.")));
    EXPECT_THAT(told.told, ElementsAre("begins WAIT.DAT", "ended"));
    Release();
    ASSERT_TRUE(waiting.SelectOne(select, {}, found));  // a wait left standing would end here
    EXPECT_THAT(told.told, ElementsAre("begins WAIT.DAT", "ended"));
  }
}

TEST_F(Waits, AreGivenUpByTheListenerWithNothingDone) {
  Database waiting(path, Database::Mode::Existing, 50ms);
  Listener told;
  told.goOn = false;
  waiting.NoticeWaits(&told);
  Hold();
  EXPECT_THAT([&] { waiting.Execute("INSERT INTO t VALUES ('b')"); },
              ThrowsMessage<WaitGivenUp>(StrEq("This station has stopped waiting for the file "
                                               "WAIT.DAT, which another station was writing to.")));
  EXPECT_THAT(told.told, ElementsAre("begins WAIT.DAT", "ended"));
  EXPECT_EQ(told.asked, 1);
  Release();
  EXPECT_EQ(Stored(), "a");
  waiting.Execute("INSERT INTO t VALUES ('b')");
  EXPECT_EQ(Stored(), "a,b");
  EXPECT_THAT(told.told, ElementsAre("begins WAIT.DAT", "ended"));
}

}  // namespace
}  // namespace mo::test
