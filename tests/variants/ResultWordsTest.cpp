// The result windows read as they are drawn, over a table of results (each
// Super mode, a bankrupt opponent on the two-seat table, the four-player
// table): each figure beside a word of the window is that word's value in
// the hand that was played (the base score, the bombs, the rocket or the
// four jokers, the spring); a seat's 破产 tag stands by that seat, clear of
// every amount on the screen; and no card of the own hand is drawn outside
// the window's panel, and the own hand is back for the next hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "gamedata/TextTables.h"
#include "support/ArtCaptions.h"
#include "support/DrawnNow.h"
#include "variants/SRTestSupport.h"
#include "variants/SuperTestSupport.h"
#include "widgets/PlayerGameInfo.h"
#include "widgets/PlayerShow.h"
#include "widgets/ResultLayer.h"
#include "widgets/SRResultLayer.h"

namespace {

using Piece = ddz::test::Drawing;
using ddz::test::DrawnNow;
using ddz::test::DrawnUnder;

cocos2d::Rect WorldBox(const cocos2d::Node* n) {
  const cocos2d::Vec2 low = n->convertToWorldSpace({0, 0});
  const cocos2d::Vec2 high = n->convertToWorldSpace({n->getContentSize().width, n->getContentSize().height});
  return {std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x), std::abs(high.y - low.y)};
}

// The window box of a picture with the pictures hung under it.
cocos2d::Rect PictureBox(const cocos2d::Node* n) {
  cocos2d::Rect box = WorldBox(n);
  for (const cocos2d::Node* child : n->getChildren())
    if (dynamic_cast<const cocos2d::Sprite*>(child) != nullptr) box = box.unionWithRect(PictureBox(child));
  return box;
}

// The room between two boxes (0 where they touch or overlap).
float Gap(const cocos2d::Rect& a, const cocos2d::Rect& b) {
  const float dx = std::max({0.0f, a.getMinX() - b.getMaxX(), b.getMinX() - a.getMaxX()});
  const float dy = std::max({0.0f, a.getMinY() - b.getMaxY(), b.getMinY() - a.getMaxY()});
  return std::hypot(dx, dy);
}

// A figure as the player reads it: the digit strips draw ':' as the plus
// and ';' as the minus sign.
std::string Read(std::string text) {
  for (char& ch : text) ch = ch == ':' ? '+' : ch == ';' ? '-' : ch;
  return text;
}

// A figure of the screen: a digit strip, or a text of digits and signs (a
// seat's money).
bool IsAmount(const Piece& p) {
  if (p.kind == cocos2d::DrawKind::Atlas) return true;
  if (p.kind != cocos2d::DrawKind::Text || p.what.empty()) return false;
  return std::all_of(p.what.begin(), p.what.end(),
                     [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)) || ch == '-' || ch == '+'; });
}

// How a hand ended, as the test played it.
struct Ended {
  DDZGameView* view = nullptr;
  const cocos2d::Node* window = nullptr;  // the result window
  const cocos2d::Node* panel = nullptr;   // its panel, where the own amount and buttons stand
  // The window's words and what each names in this hand, as read.
  std::map<std::string, std::string> values;
  // The seats that went bankrupt (their tag shows), and every seat at the table.
  std::vector<int> bankrupt;
  std::vector<int> seats;
  // Each seat's amount as the result message gives it, as read (none: not checked).
  std::map<int, std::string> amounts;
  // The word over the cards no seat holds (the two-seat table's third block;
  // empty: no such cards).
  std::string keptCaption;
};

// The seat's tag that says it has no money left.
constexpr const char* kBankruptTag = "ddzq_pch.png";

class ResultWords : public classictest::ClassicTest {
 public:
  cocos2d::Scene* Scene() const { return scene; }
  void Tick() { tick(1, 0.05f); }
  // The window's entrance run to its end.
  void Settle() { tick(120, 0.05f); }
  // Frames until nothing holds the messages.
  void Unlock() {
    for (int i = 0; i < 600 && GameViewBase::m_iLockMainMsgCount > 0; ++i) tick(1, 0.05f);
  }
  // The fixture keeps the view until the test ends.
  void Hold(DDZGameView* view) {
    held = view;
    held->retain();
  }

 protected:
  void TearDown() override {
    if (held != nullptr) {
      if (held->getParent() != nullptr) held->removeFromParent();
      held->release();
      held = nullptr;
    }
    ClassicTest::TearDown();
  }
  DDZGameView* held = nullptr;
};

// ---- the Super table ----
// The own chair holds no 9 and no joker: the other chairs' bomb of 9s and
// rocket are theirs.
const std::array<std::uint8_t, 17> kSuperOwn = {3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 1, 2, 0x23, 0x24, 0x25, 0x26, 0x27};
constexpr int kSuperBase = 40;

Ended SuperHand(ResultWords& t, int mode, bool opponentBroke) {
  auto* view = supertest::TestSuperView::create();
  t.Hold(view);
  t.Scene()->addChild(view);
  view->SendSitReq();
  // A network table: the deal's base score stands (the single-player game plays for 1).
  GameViewBase::m_GlobalInfo.iPlayMode = 0;
  view->Deliver(supertest::ModeMsg(mode));
  view->Deliver(supertest::DealMsgOf(kSuperOwn, 0, kSuperBase));
  t.Unlock();
  view->Deliver(supertest::Landlord(0, 1));
  t.Unlock();
  // Chair 0 (the landlord) plays a bomb of 9s; in three seats chair 2 a rocket.
  view->Deliver(supertest::Play(0, {0x09, 0x29, 0x49, 0x69}, 112, 9));
  t.Unlock();
  const bool three = mode != 2;
  if (three) {
    view->Deliver(supertest::Play(2, {16, 17}, 113, 17));
    t.Unlock();
  }
  // Every seat has money to lose; chair 0 loses all it had when it goes broke.
  for (int seat = 0; seat < 3; ++seat)
    if (PlayerNode* player = view->GetPlayerNode(seat)) player->iMoney = 5000;
  if (PlayerNode* opponent = view->GetPlayerNode(0); opponentBroke && opponent != nullptr) opponent->iMoney = 600;
  const int loss = opponentBroke ? -600 : -300;
  const std::vector<int> money = three ? std::vector<int>{loss, -loss / 2, -loss / 2} : std::vector<int>{loss, -loss};
  supertest::Frame result = supertest::ResultMsg(money);
  std::vector<char> bytes(result.begin(), result.end());
  view->CallBackGameResultServer(bytes.data(), static_cast<int>(bytes.size()));
  for (int i = 0; i < 400 && view->GetResultScreen()->getParent() == nullptr; ++i) t.Tick();
  t.Settle();
  Ended e;
  e.view = view;
  e.window = view->GetResultScreen();
  e.panel = view->GetResultScreen()->GetBackground();
  if (mode == 0) {
    e.values = {{"火箭", "+1"}, {"炸弹", "+1"}, {"春天", "+0"}};
  } else {
    e.values = {{"底分", std::to_string(kSuperBase)}, {"炸弹数", "+1"}};
  }
  if (opponentBroke) e.bankrupt = {0};
  e.seats = three ? std::vector<int>{0, 1, 2} : std::vector<int>{0, 1};
  // Each chair sits at the seat of its number (the own chair is 1; on two
  // seats the other is 0).
  for (int seat : e.seats) e.amounts[seat] = Read(ResultLayer::SignedText(money[static_cast<std::size_t>(seat)]));
  if (!three) e.keptCaption = SuperGameText(18);
  return e;
}

// ---- the four-player table ----
Ended FourPlayerHand(ResultWords& t) {
  GameViewBase::m_GlobalInfo.iPlayMode = 0;
  auto* view = srtest::SRTestView::create();
  t.Hold(view);
  t.Scene()->addChild(view);
  view->SeatPlayers(1);
  srtest::DealFields deal;
  deal.own = srtest::SomeHand();
  view->Deliver(srtest::Deal(deal));
  t.Unlock();
  using srtest::Card;
  view->Deliver(srtest::Landlord(0, 3, {Card(2, 5), Card(2, 6), Card(2, 7), Card(2, 8), Card(3, 5), Card(3, 6),
                                        Card(3, 7), Card(3, 8)}));
  t.Unlock();
  // A bomb of four 9s, then the four jokers.
  view->Deliver(srtest::Played(0, {Card(2, 9), Card(3, 9), Card(2, 9), Card(3, 9)}));
  t.Unlock();
  view->Deliver(srtest::Played(2, {16, 16, 17, 17}));
  t.Unlock();
  srtest::ResultFields r;
  r.scores = {900, -300, -300, -300};
  r.value = 1;  // the bombs of the hand
  r.spring = 0;
  view->Deliver(srtest::Result(r));
  t.Settle();
  Ended e;
  e.view = view;
  e.window = view->GetResultLayer();
  e.panel = view->GetResultLayer()->GetBackground();
  e.values = {{"四王", "+1"}, {"炸弹", "+1"}, {"春天", "+0"}};
  e.seats = {0, 1, 2, 3};
  return e;
}

struct Case {
  const char* name;
  Ended (*play)(ResultWords& t);
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class ResultWordsOverTables : public ResultWords, public testing::WithParamInterface<Case> {};

TEST_P(ResultWordsOverTables, EachFigureIsItsWordsValueNoTagOverAnAmountNoOwnCardOutsideThePanel) {
  const Ended e = GetParam().play(*this);
  ASSERT_NE(e.window, nullptr);
  ASSERT_TRUE(e.window->isRunning());
  ASSERT_NE(e.panel, nullptr);
  const std::vector<Piece> pieces = DrawnNow(Scene());

  // Each word of the window with the figure beside it (right of it on its
  // line, the nearest within 120 points).
  std::map<std::string, std::string> read;
  for (const Piece& word : pieces) {
    if (word.kind != cocos2d::DrawKind::Image || !DrawnUnder(word.node, e.window)) continue;
    const auto caption = ddz::tour::ArtCaptions().find(word.what);
    if (caption == ddz::tour::ArtCaptions().end() || !e.values.count(caption->second)) continue;
    const Piece* beside = nullptr;
    for (const Piece& fig : pieces) {
      if (fig.kind != cocos2d::DrawKind::Atlas || !DrawnUnder(fig.node, e.window)) continue;
      const bool onLine = fig.box.getMidY() >= word.box.getMinY() && fig.box.getMidY() <= word.box.getMaxY();
      const float gap = fig.box.getMinX() - word.box.getMaxX();
      if (onLine && gap >= -3 && gap < 120 && (beside == nullptr || fig.box.getMinX() < beside->box.getMinX()))
        beside = &fig;
    }
    read[caption->second] = beside != nullptr ? Read(beside->what) : "(no figure)";
  }
  EXPECT_EQ(read, e.values);

  // Each bankrupt seat's tag, by its seat and clear of every amount.
  std::vector<int> tagged;
  for (const Piece& tag : pieces) {
    if (tag.what != kBankruptTag) continue;
    int seat = -1;
    for (int s : e.seats)
      if (DrawnUnder(tag.node, e.view->m_pPlayerGameInfo[s])) seat = s;
    ASSERT_GE(seat, 0) << "a 破产 tag of no seat";
    tagged.push_back(seat);
    for (const Piece& amount : pieces)
      if (IsAmount(amount)) {
        EXPECT_GT(Gap(tag.box, amount.box), 4) << "seat " << seat << "'s tag over the amount " << Read(amount.what);
      }
    const PlayerGameInfo* info = e.view->m_pPlayerGameInfo[seat];
    ASSERT_NE(info->GetMoneyBg(), nullptr);
    EXPECT_LE(Gap(tag.box, PictureBox(info->GetMoneyBg())), 20) << "seat " << seat << "'s tag is not by its money";
    const cocos2d::Vec2 at(tag.box.getMidX(), tag.box.getMidY());
    const auto headDistance = [&](int s) {
      const cocos2d::Rect head = WorldBox(e.view->m_pPlayerShow[s]->GetHeadImage());
      return at.distance({head.getMidX(), head.getMidY()});
    };
    for (int other : e.seats)
      if (other != seat && e.view->m_pPlayerShow[other] != e.view->m_pPlayerShow[seat]) {
        EXPECT_LT(headDistance(seat), headDistance(other)) << "seat " << seat << "'s tag stands nearer seat " << other;
      }
  }
  EXPECT_EQ(tagged, e.bankrupt);

  // Each seat's amount on the window is the one the message gives it.
  if (auto* window = dynamic_cast<const ResultLayer*>(e.window)) {
    std::map<int, std::string> shown;
    for (int seat = 0; seat < ResultLayer::kSeats; ++seat)
      for (const Piece& p : pieces)
        if (p.kind == cocos2d::DrawKind::Atlas && window->GetSeatNumber(seat) != nullptr &&
            DrawnUnder(p.node, window->GetSeatNumber(seat)))
          shown[seat] = Read(p.what);
    EXPECT_EQ(shown, e.amounts);
  }

  // The cards no seat holds lie under their word, which stands just over
  // them, centred, clear of every amount.
  std::vector<const Piece*> captions;
  for (const Piece& p : pieces)
    if (p.kind == cocos2d::DrawKind::Text && !e.keptCaption.empty() && p.what == e.keptCaption) captions.push_back(&p);
  if (e.keptCaption.empty()) {
    EXPECT_TRUE(e.view->ExtraResultRows().empty());
  } else {
    ASSERT_EQ(captions.size(), 1u) << "the word over the cards out of the game";
    ASSERT_EQ(e.view->ExtraResultRows().size(), 1u);
    const cocos2d::Node* row = e.view->ExtraResultRows().front();
    cocos2d::Rect cards;
    bool any = false;
    for (const Piece& p : pieces)
      if (p.kind == cocos2d::DrawKind::Image && DrawnUnder(p.node, row)) {
        cards = any ? cards.unionWithRect(p.box) : p.box;
        any = true;
      }
    ASSERT_TRUE(any) << "no card out of the game is drawn";
    const cocos2d::Rect word = captions.front()->box;
    EXPECT_GE(word.getMinY(), cards.getMaxY()) << "the word is not over the cards";
    EXPECT_LE(Gap(word, cards), 12) << "the word stands away from the cards";
    EXPECT_NEAR(word.getMidX(), cards.getMidX(), 2) << "the word is not centred over the cards";
    for (const Piece& amount : pieces)
      if (IsAmount(amount)) {
        EXPECT_GT(Gap(word, amount.box), 4) << "the word over the amount " << Read(amount.what);
      }
  }

  // No own card outside the window's panel.
  const cocos2d::Rect panel = WorldBox(e.panel);
  int outside = 0;
  for (const Piece& p : pieces)
    if (DrawnUnder(p.node, e.view->m_pHandCard[DDZGameView::kOwnSeat]) &&
        !(panel.containsPoint(p.box.origin) && panel.containsPoint({p.box.getMaxX(), p.box.getMaxY()})))
      ++outside;
  EXPECT_EQ(outside, 0) << "drawings of the own hand outside the result's panel";

  // The next hand has the own hand back.
  e.view->OnResultBtnContinue();
  EXPECT_FALSE(e.window->isRunning());
  EXPECT_TRUE(e.view->m_pHandCard[DDZGameView::kOwnSeat]->isVisible());
}

const Case kCases[] = {
    {"SuperScores", [](ResultWords& t) { return SuperHand(t, 0, false); }},
    {"SuperCallAndRob", [](ResultWords& t) { return SuperHand(t, 1, false); }},
    {"SuperCallAndRobBankrupt", [](ResultWords& t) { return SuperHand(t, 1, true); }},
    {"SuperTwoSeats", [](ResultWords& t) { return SuperHand(t, 2, false); }},
    {"SuperTwoSeatsBankruptOpponent", [](ResultWords& t) { return SuperHand(t, 2, true); }},
    {"FourPlayer", FourPlayerHand},
};

INSTANTIATE_TEST_SUITE_P(Results, ResultWordsOverTables, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
