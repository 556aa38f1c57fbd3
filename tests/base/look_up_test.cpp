#include "base/look_up.h"

#include "base/broadcast_records.h"
#include "support/agency.h"

namespace mo::test {
namespace {

TEST(WalkingLookUp, FindsEachKeyWhereverTheWalkStands) {
  Agency agency;
  std::vector<std::string> contracts;  // 00002 to 00040, each with its number as campaign
  for (int number = 2; number <= 40; number += 2) {
    const std::string code = ZeroFilled(number, 4);
    contracts.push_back(Concat("0", code, std::string(20, ' '), code));
  }
  agency.PutImages("MOBCTEXT", contracts);
  int seeks = 0;
  agency.watchFileCall = [&](const FileCallState& call) {
    seeks += call.op == FileOp::OpReadGreaterEqual && call.FileName == "MOBCTEXT";
  };
  const auto context = agency.Start();
  WalkingLookUp<ContractTextRecord> contract(*context);
  contract.WalkedFile().Open();

  const struct {
    std::string_view key;
    std::string_view campaign;  // blank: not on file
    int seeks;
  } cases[] = {
      {"00004", "0004", 1},  // the walk begins
      {"00006", "0006", 0},  // the next record
      {"00007", "", 0},      // the walk stops at the record after it
      {"00008", "0008", 0},  // and finds that one where it stands
      {"00030", "0030", 1},  // too far on
      {"00012", "0012", 1},  // behind the walk
      {"00026", "0026", 0},  // the last that the seek read ahead
      {"00028", "0028", 0},  // just after them: a step, which reads more ahead
      {"00041", "", 1},      // beyond the last record
      {"00040", "0040", 1}, {"00040", "0040", 0},
  };
  for (const auto& [key, campaign, expectedSeeks] : cases) {
    SCOPED_TRACE(key);
    seeks = 0;
    contract.LookUp(key);
    EXPECT_EQ(contract.Found().ContractNumber, key);
    EXPECT_EQ(contract.Found().CampaignCode, campaign);
    EXPECT_EQ(seeks, expectedSeeks);
  }

  // Another station's change is seen when the walk is sought afresh.
  agency.PutImages("MOBCTEXT", {"00012" + std::string(20, ' ') + "CHNG"});
  contract.LookUp("00012");
  EXPECT_EQ(contract.Found().CampaignCode, "CHNG");
}

}  // namespace
}  // namespace mo::test
