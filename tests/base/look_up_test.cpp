#include "base/look_up.h"

#include "base/broadcast_records.h"
#include "support/agency.h"

namespace mo::test {
namespace {

/// Contracts 00002 to 00040, every second number, each with its number as campaign.
void PutEvenContracts(Agency& agency) {
  std::vector<std::string> contracts;
  for (int number = 2; number <= 40; number += 2) {
    const std::string code = ZeroFilled(number, 4);
    contracts.push_back(Concat("0", code, std::string(20, ' '), code));
  }
  agency.PutImages("MOBCTEXT", contracts);
}

TEST(WalkingLookUp, FindsEachKeyWhereverTheWalkStands) {
  Agency agency;
  PutEvenContracts(agency);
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

/// What a look-up may keep of a contract where memory matters.
struct NumberAndCampaign {
  Text<5> ContractNumber;
  Text<4> CampaignCode;

  static NumberAndCampaign Of(const ContractTextRecord& contract) {
    return {contract.ContractNumber, contract.CampaignCode};
  }
};

TEST(HeldLookUp, ReadsTheFileOnceAndWalksBeyondWhatItHolds) {
  Agency agency;
  PutEvenContracts(agency);
  int calls = 0;
  agency.watchFileCall = [&](const FileCallState& call) { calls += call.FileName == "MOBCTEXT"; };
  const auto context = agency.Start();
  HeldLookUp<ContractTextRecord> small(*context, 20);  // all of the file
  HeldLookUp<ContractTextRecord> large(*context, 5);   // 00002 to 00010
  HeldLookUp<ContractTextRecord, NumberAndCampaign> kept(*context, 5);
  for (DataFile* file : {&small.LookedUpFile(), &large.LookedUpFile(), &kept.LookedUpFile()}) {
    file->Open();
  }
  const auto check = [&](auto& lookUp, std::string_view key, std::string_view campaign,
                         int expectedCalls) {
    calls = 0;
    lookUp.LookUp(key);
    EXPECT_EQ(lookUp.Found().ContractNumber, key);
    EXPECT_EQ(lookUp.Found().CampaignCode, campaign);
    EXPECT_EQ(calls, expectedCalls);
  };

  const struct {
    std::string_view key;
    std::string_view campaign;  // blank: not on file
    int smallCalls, largeCalls;
  } cases[] = {
      {"00004", "0004", 21, 6},  // the first look-up: a first and the steps to the end, or one more
      {"00003", "", 0, 0},       // behind
      {"00001", "", 0, 0},       // before the first record
      {"00010", "0010", 0, 0},   // the last record held
      {"00011", "", 0, 1},       // beyond what is held: a walk begins
      {"00012", "0012", 0, 0},   // where the walk stands
      {"00014", "0014", 0, 1},   // the walk's next step
      {"00041", "", 0, 7},       // steps through what the walk read ahead, then seeks
      {"00006", "0006", 0, 0},
  };
  for (const auto& [key, campaign, smallCalls, largeCalls] : cases) {
    SCOPED_TRACE(key);
    check(small, key, campaign, smallCalls);
    check(large, key, campaign, largeCalls);
    check(kept, key, campaign, largeCalls);
  }
}

}  // namespace
}  // namespace mo::test
