// What the four-player rules window says of triples and planes against what
// its table takes: each claim's words are read off the window's card types as
// it draws them, and the claim is led from the own hand of the landlord (its
// 33 cards, so the longest planes fit) and read off the request, the hand and
// the played row. The planes' sentences are also read as a rule over a play's
// ranks and held against the table's engine on every plane shape of the two
// decks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "SRTestSupport.h"
#include "cardlogic/CardCodes.h"
#include "cardlogic/SRClueCard.h"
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
  const std::string lowRuns = "两到十个点数相连的三张，A和2也可以接在3前面";
  // The plays in which the table reads some As below the 2 and others above the K.
  const std::string bothAces = "只有三种飞机可以同时把A当最小和最大的牌";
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
      // A and 2 before the 3, never after the K as well.
      {{lowRuns}, Plane(A, 3), true},
      {{lowRuns}, {K, K, K, A, A, A, 2, 2, 2}, false},
      // Both kinds of A in one plane: a pair of As and a pair of 2s below
      // the 3 beside an A triple after the K; an A pair above the K beside
      // A-A-A-2-2-2; one A of five singles each way.
      {{bothAces, "K-A结尾的飞机带一对A和一对2"}, {K, K, K, A, A, A, A, A, 2, 2}, true},
      {{bothAces, "K-A结尾的飞机带一对A和一对2"}, {Q, Q, Q, K, K, K, A, A, A, A, A, 2, 2, 3, 3}, true},
      {{bothAces, "A-A-A-2-2-2带一对A和一对K"}, {A, A, A, A, A, 2, 2, 2, K, K}, true},
      {{bothAces, "五个相连的三张带3、K、A、A、2"}, Plane(4, 5, {3, K, A, A, 2}), true},
      // Elsewhere an A wing beside an A triple is refused.
      {{wingValues}, {K, K, K, A, A, A, A, A, 5, 5}, false},
      {{wingValues}, Plane(10, 4, {A, A, A, A, 2, 3, 4, 5}), false},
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

// A play as its number of cards of each rank, by the rank of the card code
// (A 0, 2 1, 3..K 2..12, small joker 13, big joker 14).
using RankCounts = std::array<int, 15>;
constexpr int kRankA = 0, kRank2 = 1, kRank3 = 2, kRankK = 12, kRanks = 15;

// The ranks of a run in the order the words give them: A and 2 may stand
// before the 3, and the A stands after the K.
const std::vector<int>& RunOrder() {
  static const std::vector<int> order = {kRankA, kRank2, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, kRankK, kRankA};
  return order;
}

// Every run of `n` (2..10) triples the words allow, its ranks.
const std::vector<std::vector<int>>& Runs(int n) {
  static const std::array<std::vector<std::vector<int>>, 11> runs = [] {
    std::array<std::vector<std::vector<int>>, 11> all;
    const std::vector<int>& order = RunOrder();
    for (std::size_t len = 2; len < all.size(); ++len)
      for (std::size_t from = 0; from + len <= order.size(); ++from) {
        std::vector<int> run(order.begin() + static_cast<std::ptrdiff_t>(from),
                             order.begin() + static_cast<std::ptrdiff_t>(from + len));
        if (std::count(run.begin(), run.end(), kRankA) < 2) all[len].push_back(run);
      }
    return all;
  }();
  return runs[static_cast<std::size_t>(n)];
}

// The window's planes, read word by word: whether the sentences take the
// play as a plane.
bool WordsTakeAsPlane(const RankCounts& c) {
  int total = 0;
  for (int n : c) total += n;
  const auto wings = [&](const std::vector<int>& run) {
    RankCounts rest = c;
    for (int rank : run) rest[rank] -= 3;
    return rest;
  };
  const auto holds = [&](const std::vector<int>& run) {
    return std::all_of(run.begin(), run.end(), [&](int rank) { return c[rank] >= 3; });
  };
  // 两到十个点数相连的三张，A和2也可以接在3前面。
  for (int n = 2; n <= 10; ++n)
    for (const std::vector<int>& run : Runs(n)) {
      if (!holds(run)) continue;
      const RankCounts rest = wings(run);
      const int left = total - 3 * n;
      if (left == 0) return true;
      // 翅膀的点数不能和飞机的三张相同。
      if (std::any_of(run.begin(), run.end(), [&](int rank) { return rest[rank] > 0; })) continue;
      // 两到六个相连的三张可以带同样数量的对牌作为翅膀。
      if (n <= 6 && left == 2 * n && std::all_of(rest.begin(), rest.end(), [](int k) { return k % 2 == 0; }))
        return true;
      // 五个相连的三张也可以带五张点数各不相同的单牌，共20张。
      if (n == 5 && left == 5 && std::all_of(rest.begin(), rest.end(), [](int k) { return k <= 1; })) return true;
    }
  // 只有三种飞机可以同时把A当最小和最大的牌：
  // K-A结尾的飞机带一对A和一对2，
  for (int n = 2; n <= 6; ++n) {
    const std::vector<int>& run = Runs(n).back();
    if (!holds(run)) continue;
    RankCounts rest = wings(run);
    if (rest[kRankA] != 2 || rest[kRank2] != 2) continue;
    rest[kRankA] = rest[kRank2] = 0;
    if (std::any_of(run.begin(), run.end(), [&](int rank) { return rest[rank] > 0; })) continue;
    int pairs = 2;
    bool even = true;
    for (int k : rest) {
      even = even && k % 2 == 0;
      pairs += k / 2;
    }
    if (even && pairs == n) return true;
  }
  // A-A-A-2-2-2带一对A和一对K，
  RankCounts aces{};
  aces[kRankA] = 5;
  aces[kRank2] = 3;
  aces[kRankK] = 2;
  if (c == aces) return true;
  // 五个相连的三张带3、K、A、A、2。 (No more than that: the wings still
  // have no rank of the triples.)
  RankCounts singles{};
  singles[kRank3] = singles[kRankK] = singles[kRank2] = 1;
  singles[kRankA] = 2;
  for (const std::vector<int>& run : Runs(5))
    if (holds(run) && wings(run) == singles &&
        std::none_of(run.begin(), run.end(), [&](int rank) { return singles[rank] > 0; }))
      return true;
  return false;
}

std::string RanksText(const RankCounts& c) {
  static const char* kNames[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "sj", "bj"};
  std::ostringstream out;
  for (int rank : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 1, 13, 14})
    for (int k = 0; k < c[rank]; ++k) out << kNames[rank] << ' ';
  return out.str();
}

// What the table's engine takes: a plane of triples alone, with pairs or
// with five singles.
bool EngineTakesAsPlane(const RankCounts& c) {
  std::vector<ddz::CardCode> codes;
  for (int rank = 0; rank < kRanks; ++rank)
    for (int k = 0; k < c[rank]; ++k) codes.push_back(rank >= 13 ? rank : (k % 4) * 15 + rank);
  ddz::CardTypeInfo info;
  ddz::SRClueCard::GetCodesCardType(codes.data(), static_cast<int>(codes.size()), info);
  namespace T = ddz::SRCardType;
  return T::IsPlane(info.type) || T::IsPlanePairs(info.type) || info.type == T::PlaneFiveSingles;
}

// Each multiset of `n` ranks drawn from `alphabet`, as counts.
void EachDraw(int n, const std::vector<int>& alphabet, std::size_t from, RankCounts& drawn,
              const std::function<void(const RankCounts&)>& visit) {
  if (n == 0) return visit(drawn);
  for (std::size_t i = from; i < alphabet.size(); ++i) {
    ++drawn[alphabet[i]];
    EachDraw(n - 1, alphabet, i, drawn, visit);
    --drawn[alphabet[i]];
  }
}

TEST_F(SRRuleWords, ThePlaneSentencesTakeWhatTheEngineTakesOnEveryPlaneShape) {
  // The sentences read above, each in one line of the window.
  const std::vector<std::string> lines = CardTypeLines();
  for (const char* sentence : {"两到十个点数相连的三张，A和2也可以接在3前面。", "两到六个相连的三张可以带同样数量的对牌作为翅膀。",
                               "五个相连的三张也可以带五张点数各不相同的单牌，共20张。", "翅膀的点数不能和飞机的三张相同。",
                               "只有三种飞机可以同时把A当最小和最大的牌：K-A结尾的飞机带一对A和一对2，A-A-A-2-2-2带一对A和一对K，"
                               "五个相连的三张带3、K、A、A、2。"})
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line == sentence; }))
        << "no line of the window says " << sentence;

  // Triples of two to eleven ranks in a row of the ranks' circle (K-A-2
  // included), alone, with as many pairs or singles as triples (up to six):
  // the wings drawn from the ranks that can change the reading (A, 2, 3, K,
  // the jokers, the run's first rank) and one plain rank beside them.
  int plays = 0, planes = 0;
  std::vector<std::string> differ;
  const auto check = [&](const RankCounts& c) {
    for (int rank = 0; rank < kRanks; ++rank)
      if (c[rank] > (rank >= 13 ? 2 : 8)) return;  // more than the two decks hold
    ++plays;
    const bool said = WordsTakeAsPlane(c);
    planes += said ? 1 : 0;
    if (said != EngineTakesAsPlane(c))
      differ.push_back(RanksText(c) + (said ? "(the words take it, the table refuses)" : "(the table takes it, the words refuse)"));
  };
  for (int n = 2; n <= 11; ++n)
    for (int first = 0; first < 13; ++first) {
      RankCounts triples{};
      std::vector<int> run;
      for (int k = 0; k < n; ++k) run.push_back((first + k) % 13);
      for (int rank : run) triples[rank] = 3;
      check(triples);
      if (n > 6) continue;
      std::vector<int> alphabet = {kRankA, kRank2, kRank3, kRankK, 13, 14};
      if (std::find(alphabet.begin(), alphabet.end(), run.front()) == alphabet.end()) alphabet.push_back(run.front());
      for (int plain = 3; plain < kRankK; ++plain)
        if (std::find(run.begin(), run.end(), plain) == run.end()) {
          alphabet.push_back(plain);
          break;
        }
      RankCounts drawn{};
      for (int per : {1, 2})
        EachDraw(n, alphabet, 0, drawn, [&](const RankCounts& wings) {
          RankCounts play = triples;
          for (int rank = 0; rank < kRanks; ++rank) play[rank] += per * wings[rank];
          check(play);
        });
    }
  EXPECT_GT(planes, 0) << "of " << plays << " plays";
  EXPECT_GT(plays - planes, 0);
  EXPECT_TRUE(differ.empty()) << differ.size() << " of " << plays << " plays, the first: "
                              << (differ.empty() ? "" : differ.front());
}

}  // namespace
}  // namespace srtest
