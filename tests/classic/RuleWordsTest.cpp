// What the classic table's rules window says of the multiple and the base
// score against what its table does, on the table that bids scores and on
// the one that calls and robs: each claim is played on the table until every
// animation and the message lock are over, and the board read then.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "HandTestSupport.h"
#include "cardlogic/CardCodes.h"
#include "classic/TopUIPC.h"
#include "support/TableAtRest.h"
#include "widgets/PlayerGameInfo.h"
#include "widgets/RuleFiles.h"

namespace classictest {
namespace {

namespace cm = ddz::classic;

enum class Act {
  kBid3,      // chair 2 bids 3 and is the landlord
  kCallRob,   // chair 2 calls, chair 0 robs, chair 2 is the landlord
  kBomb,      // the landlord plays four 9s
  kRocket,    // the landlord plays both jokers
  kShowHand,  // chair 0 shows its hand
  kDouble,    // chair 0 doubles
};

struct Claim {
  int mode;  // 0 bids scores, 1 calls and robs
  std::vector<std::string> says;  // words one line of the window holds
  Act act;
  int times;  // the board's multiple afterwards
  int base;   // the board's base score afterwards (shown where the seats bid scores)
};

class ClassicRuleWords : public HandTest {
 protected:
  // Every line of the rules window's tabs.
  static std::vector<std::string> WindowLines() {
    std::string name;
    GetRuleConfName(62, name);
    LoadGameRuleConf(62, name);
    std::vector<std::string> lines;
    for (const RuleType& type : g_mapRuleConf.at(62))
      for (const RuleItem& item : type.vcItems) lines.insert(lines.end(), item.vcContent.begin(), item.vcContent.end());
    return lines;
  }
  bool RunUntilAtRest() {
    return ddz::test::RunUntilAtRest(*view, [this] { tick(1, 0.05f); });
  }
  // The bidding of `mode` up to chair 2, the landlord.
  void Bid(const Claim& claim) {
    const std::array<std::uint8_t, 3> bottom{0x2B, 0x2C, 0x2D};
    view->Deliver(Settings(claim.mode));
    view->Deliver(Deal(0));
    ASSERT_TRUE(RunUntilAtRest());
    if (claim.mode == 0) {
      view->Deliver(cm::BuildBidResult(2, 3, 0));
    } else {
      // The call's doubling factor comes with it.
      view->Deliver(cm::BuildBidResult(2, cm::BidChoice::Call, 2));
      ASSERT_TRUE(RunUntilAtRest());
      if (claim.act == Act::kCallRob) {
        view->Deliver(cm::BuildBidResult(0, cm::BidChoice::Rob, 0));
        ASSERT_TRUE(RunUntilAtRest());
        view->Deliver(cm::BuildBidResult(2, cm::BidChoice::Rob, 0));
      }
    }
    ASSERT_TRUE(RunUntilAtRest());
    view->Deliver(cm::BuildLandlord(2, claim.mode == 0 ? 3 : 1, bottom));
    ASSERT_TRUE(RunUntilAtRest());
  }
  std::string Board(int column) const { return view->m_pTopUIPC->GetLabel(column)->getString(); }
};

TEST_F(ClassicRuleWords, TheRulesWindowSaysWhatTheTableDoesPlayedToTheEnd) {
  const std::vector<std::uint8_t> nines = {ddz::DeckCardToByte(0, 9), ddz::DeckCardToByte(1, 9),
                                           ddz::DeckCardToByte(2, 9), ddz::DeckCardToByte(3, 9)};
  const Claim claims[] = {
      {0, {"叫3分，本局底分为3"}, Act::kBid3, 1, 3},
      {0, {"每局的倍数从1开始"}, Act::kBid3, 1, 3},
      {0, {"每打出一个炸弹或火箭，倍数翻一倍"}, Act::kBomb, 2, 3},
      {0, {"每打出一个炸弹或火箭，倍数翻一倍"}, Act::kRocket, 2, 3},
      {0, {"有玩家明牌时，倍数翻一倍"}, Act::kShowHand, 2, 3},
      {1, {"叫地主时定下初始倍数", "每抢一次地主倍数翻一倍"}, Act::kCallRob, 8, 1},
      {1, {"每打出一个炸弹或火箭，倍数翻一倍"}, Act::kBomb, 4, 1},
      {1, {"每打出一个炸弹或火箭，倍数翻一倍"}, Act::kRocket, 4, 1},
      {1, {"有玩家明牌时，倍数翻一倍"}, Act::kShowHand, 4, 1},
      {1, {"加倍不改变牌桌上的倍数", "加倍的玩家在结算时标有加倍"}, Act::kDouble, 2, 1},
  };
  const std::vector<std::string> lines = WindowLines();
  for (const Claim& claim : claims) {
    std::string said;
    for (const std::string& w : claim.says) said += w + " ";
    SCOPED_TRACE("mode " + std::to_string(claim.mode) + ": " + said);
    if (!NextCase()) return;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return std::all_of(claim.says.begin(), claim.says.end(),
                         [&](const std::string& w) { return line.find(w) != std::string::npos; });
    })) << "no line of the window says it";
    Bid(claim);
    switch (claim.act) {
      case Act::kBid3:
      case Act::kCallRob: break;
      case Act::kBomb: view->Deliver(Played(2, nines)); break;
      case Act::kRocket: view->Deliver(Played(2, {144, 177})); break;
      case Act::kShowHand: view->Deliver(ShowHand(0, {0x23, 0x24, 0})); break;
      case Act::kDouble:
        view->Deliver(cm::BuildBidResult(0, cm::BidChoice::Double, 0));
        ASSERT_TRUE(RunUntilAtRest());
        EXPECT_TRUE(view->m_pPlayerGameInfo[0]->GetAddPound() != nullptr &&
                    view->m_pPlayerGameInfo[0]->GetAddPound()->isVisible());
        break;
    }
    ASSERT_TRUE(RunUntilAtRest());
    EXPECT_EQ(view->m_TableItem.iTimes, claim.times);
    EXPECT_EQ(Board(1), std::to_string(claim.times)) << "the board's multiple";
    if (claim.mode == 0) {
      EXPECT_EQ(Board(0), std::to_string(claim.base)) << "the board's base score";
    }
  }
}

}  // namespace
}  // namespace classictest
