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

/// Keeps what a connection tells of its waits.
struct Listener {
  Database::WaitNotice Notice() {
    return [this](std::string_view file) {
      told.push_back(file.empty() ? "ended" : Concat("begins ", file));
    };
  }
  std::vector<std::string> told;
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
    waiting.NoticeWaits(told.Notice());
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

}  // namespace
}  // namespace mo::test
