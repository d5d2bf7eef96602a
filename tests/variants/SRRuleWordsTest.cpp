// What the four-player rules window says of triples and planes against what
// its table takes: each claim is led from the own hand (the cards raised,
// the play button pressed) and read off the request, the hand and the
// played row.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SRTestSupport.h"
#include "cardlogic/CardCodes.h"
#include "cards/SendCard.h"
#include "platform/engine/ui/Widgets.h"
#include "support/TableAtRest.h"
#include "widgets/RuleFiles.h"

namespace srtest {
namespace {

struct Claim {
  std::vector<std::string> says;  // words one line of the window holds
  std::vector<int> ranks;          // the cards led: one rank a card (3-13), suits taken in turn
  bool taken;
};

class SRRuleWords : public SRTest {
 protected:
  // Every line of the four-player rules window.
  static std::vector<std::string> WindowLines() {
    std::string name;
    GetRuleConfName(48, name);
    LoadGameRuleConf(48, name);
    std::vector<std::string> lines;
    for (const RuleType& type : g_mapRuleConf.at(48))
      for (const RuleItem& item : type.vcItems) lines.insert(lines.end(), item.vcContent.begin(), item.vcContent.end());
    return lines;
  }
};

TEST_F(SRRuleWords, TheRulesWindowSaysWhatTheTableTakesOfTriplesAndPlanes) {
  const int J = 11, Q = 12, K = 13;
  const Claim claims[] = {
      {{"一个三张只能带一对牌"}, {J, J, J, Q, Q}, true},
      {{"一个三张只能带一对牌，不能带单牌"}, {J, J, J, Q}, false},
      {{"两到六个相连的三张可以带同样数量的对牌作为翅膀"}, {3, 3, 3, 4, 4, 4, 7, 7, 9, 9}, true},
      {{"两到六个相连的三张可以带同样数量的对牌作为翅膀"}, {3, 3, 3, 4, 4, 4, 7, 9}, false},
      {{"五个相连的三张也可以带五张单牌，共20张"},
       {3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7, 9, 10, J, Q, K},
       true},
  };
  const std::vector<std::string> lines = WindowLines();
  for (const Claim& claim : claims) {
    std::string said;
    for (const std::string& w : claim.says) said += w + " ";
    SCOPED_TRACE(said + "(" + std::to_string(claim.ranks.size()) + " cards)");
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return std::all_of(claim.says.begin(), claim.says.end(),
                         [&](const std::string& w) { return line.find(w) != std::string::npos; });
    })) << "no line of the window says it";
    EnterSeated();
    // The own hand: the cards led, then 2s and aces of the second deck's
    // suits up to 25.
    DealFields deal = DefaultDeal();
    deal.own.clear();
    std::vector<int> suitOf(14, 0);
    for (int rank : claim.ranks) deal.own.push_back(Card(suitOf[rank]++, rank));
    for (int suit = 0; deal.own.size() < 25; ++suit) {
      deal.own.push_back(Card(suit % 4, 2));
      if (deal.own.size() < 25) deal.own.push_back(Card(suit % 4, 1));
    }
    DealAndWait(deal);
    view->Deliver(Turn(66, 1));
    std::vector<int> wanted;
    for (std::size_t i = 0; i < claim.ranks.size(); ++i) wanted.push_back(ddz::CardByteToCode(deal.own[i]));
    std::vector<int> left = wanted;
    for (SpriteCardInfo* info : Hand()->GetCards()) {
      const auto at = std::find(left.begin(), left.end(), info->iCardIndex);
      info->bSelected = at != left.end() ? 1 : 0;
      if (at != left.end()) left.erase(at);
    }
    ASSERT_TRUE(left.empty()) << "the hand holds the cards";
    Hand()->UpdateOutCardButton();
    const cocos2d::ui::Button* play = Hand()->GetMainButton(SelfHandCard::kBtnPlay);
    ASSERT_TRUE(play != nullptr && play->isVisible());
    if (play->isEnabled()) tap(play->getParent()->convertToWorldSpace(play->getPosition()));
    for (int i = 0; i < 600 && !ddz::test::TableAtRest(*view); ++i) tick(1, 0.05f);
    EXPECT_EQ(view->requests.size(), claim.taken ? 1u : 0u) << "the play request";
    EXPECT_EQ(Hand()->GetCardCount(), 25 - (claim.taken ? static_cast<int>(claim.ranks.size()) : 0)) << "the hand";
    EXPECT_EQ(view->m_pSendCard[1]->GetCardCount(), claim.taken ? static_cast<int>(claim.ranks.size()) : 0)
        << "the played row";
  }
}

}  // namespace
}  // namespace srtest
