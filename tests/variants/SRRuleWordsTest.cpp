// What the four-player rules window says of triples and planes against what
// its table takes: each claim's words are read off the window's card types as
// it draws them, and the claim is led from the own hand of the landlord (its
// 33 cards, so the longest planes fit) and read off the request, the hand and
// the played row.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "SRTestSupport.h"
#include "cardlogic/CardCodes.h"
#include "cards/SendCard.h"
#include "platform/engine/ui/Widgets.h"
#include "support/TableAtRest.h"
#include "widgets/GameRuleLayer.h"

namespace srtest {
namespace {

constexpr int kFourGame = 48;
constexpr int kCardTypesTab = 1;
constexpr int kLandlordCards = 33;

struct Claim {
  std::vector<std::string> says;  // words one line of the card types holds
  std::vector<int> ranks;          // the cards led: one rank a card (A 1, 3-13, small joker 16), suits taken in turn
  bool taken;
};

// `n` triples of consecutive ranks from `from`, then `wings`.
std::vector<int> Plane(int from, int n, const std::vector<int>& wings = {}) {
  std::vector<int> ranks;
  for (int rank = from; rank < from + n; ++rank) ranks.insert(ranks.end(), 3, rank);
  ranks.insert(ranks.end(), wings.begin(), wings.end());
  return ranks;
}

class SRRuleWords : public SRTest {
 protected:
  // Every line the four-player rules window shows on its card types, read
  // off its list as drawn after a click on the tab.
  std::vector<std::string> CardTypeLines() {
    GameRuleLayer* window = GameRuleLayer::create();
    scene->addChild(window, 399);
    window->ShowGameRule(kFourGame);
    tick(30, 1.0f / 30);
    std::vector<std::string> lines;
    if (window->GetTabButtons().size() > static_cast<std::size_t>(kCardTypesTab)) {
      const cocos2d::ui::Button* tab = window->GetTabButtons()[kCardTypesTab];
      tap(tab->getParent()->convertToWorldSpace(tab->getPosition()));
      tick(2, 1.0f / 30);
      EXPECT_EQ(window->GetCurTab(), kCardTypesTab) << "the click opens the card types";
      for (cocos2d::ui::Widget* item : window->GetListView()->getItems())
        for (cocos2d::Node* node : item->getChildren())
          for (cocos2d::Node* child : node->getChildren())
            if (auto* label = dynamic_cast<cocos2d::Label*>(child)) lines.push_back(label->getString());
    }
    window->removeFromParent();
    return lines;
  }
  // The own seat the landlord holding `ranks` first, then what the two decks
  // have left of the 2s, the aces and on down, up to 33 cards; its turn to
  // lead. Answers the codes of the cards led.
  std::vector<int> LandlordLeads(const std::vector<int>& ranks) {
    std::vector<std::uint8_t> cards;
    std::map<std::uint8_t, int> held;
    std::vector<int> suitOf(18, 0);
    const auto take = [&](std::uint8_t card) {
      cards.push_back(card);
      ++held[card];
    };
    // Jokers carry no suit bits.
    for (int rank : ranks) take(rank >= 16 ? Card(0, rank) : Card(suitOf[rank]++ % 4, rank));
    for (int rank : {2, 1, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3})
      for (int suit = 0; suit < 4; ++suit)
        while (cards.size() < kLandlordCards && held[Card(suit, rank)] < 2) take(Card(suit, rank));
    EnterSeated();
    DealFields deal = DefaultDeal();
    deal.own.assign(cards.begin(), cards.begin() + 25);
    DealAndWait(deal);
    view->Deliver(Landlord(1, 3, std::vector<std::uint8_t>(cards.begin() + 25, cards.end())));
    // The bottom cards drop into the hand 2 s after they arrived.
    tick(60, 0.05f);
    view->Deliver(Turn(66, 1));
    std::vector<int> led;
    for (std::size_t i = 0; i < ranks.size(); ++i) led.push_back(ddz::CardByteToCode(cards[i]));
    return led;
  }
};

TEST_F(SRRuleWords, TheRulesWindowSaysWhatTheTableTakesOfTriplesAndPlanes) {
  const int A = 1, J = 11, Q = 12, K = 13, SJ = 16;
  const std::string fiveSingles = "五个相连的三张也可以带五张点数各不相同的单牌，共20张";
  const std::string pairWings = "两到六个相连的三张可以带同样数量的对牌作为翅膀";
  const std::string wingValues = "翅膀的点数不能和飞机的三张相同";
  const Claim claims[] = {
      {{"一个三张只能带一对牌"}, {J, J, J, Q, Q}, true},
      {{"一个三张只能带一对牌，不能带单牌"}, {J, J, J, Q}, false},
      // Planes of two to ten triples; eleven (3 to K) are no play.
      {{"两到十个点数相连的三张"}, Plane(3, 2), true},
      {{"两到十个点数相连的三张"}, Plane(3, 10), true},
      {{"两到十个点数相连的三张"}, Plane(3, 11), false},
      {{pairWings}, Plane(3, 2, {7, 7, 9, 9}), true},
      {{pairWings}, Plane(3, 2, {7, 9}), false},
      {{pairWings}, Plane(3, 6, {9, 9, 10, 10, J, J, Q, Q, K, K, A, A}), true},
      // Five single wings: five values, none twice.
      {{fiveSingles}, Plane(3, 5, {9, 10, J, Q, K}), true},
      {{fiveSingles}, Plane(3, 5, {8, 8, 9, 9, 10}), false},
      {{fiveSingles}, Plane(3, 5, {SJ, SJ, 9, 10, J}), false},
      // No wing of a triple's value.
      {{wingValues}, Plane(3, 5, {3, 9, 10, J, Q}), false},
      {{wingValues}, Plane(3, 2, {4, 4, 7, 7}), false},
  };
  const std::vector<std::string> lines = CardTypeLines();
  for (const Claim& claim : claims) {
    std::string said;
    for (const std::string& w : claim.says) said += w + " ";
    SCOPED_TRACE(said + "(" + std::to_string(claim.ranks.size()) + " cards)");
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return std::all_of(claim.says.begin(), claim.says.end(),
                         [&](const std::string& w) { return line.find(w) != std::string::npos; });
    })) << "no line of the window says it";
    std::vector<int> left = LandlordLeads(claim.ranks);
    for (SpriteCardInfo* info : Hand()->GetCards()) {
      const auto at = std::find(left.begin(), left.end(), info->iCardIndex);
      info->bSelected = at != left.end() ? 1 : 0;
      if (at != left.end()) left.erase(at);
    }
    ASSERT_TRUE(left.empty()) << "the hand holds the cards";
    ASSERT_EQ(Hand()->GetCardCount(), kLandlordCards);
    Hand()->UpdateOutCardButton();
    const cocos2d::ui::Button* play = Hand()->GetMainButton(SelfHandCard::kBtnPlay);
    ASSERT_TRUE(play != nullptr && play->isVisible());
    if (play->isEnabled()) tap(play->getParent()->convertToWorldSpace(play->getPosition()));
    for (int i = 0; i < 600 && !ddz::test::TableAtRest(*view); ++i) tick(1, 0.05f);
    const int n = static_cast<int>(claim.ranks.size());
    EXPECT_EQ(view->requests.size(), claim.taken ? 1u : 0u) << "the play request";
    EXPECT_EQ(Hand()->GetCardCount(), kLandlordCards - (claim.taken ? n : 0)) << "the hand";
    EXPECT_EQ(view->m_pSendCard[1]->GetCardCount(), claim.taken ? n : 0) << "the played row";
  }
}

}  // namespace
}  // namespace srtest
