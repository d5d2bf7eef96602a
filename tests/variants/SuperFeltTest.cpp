// What the Super table's felt shows around the plays: the middle clear once
// the landlord holds the bottom cards, the two-seat result's amounts by their
// seats' heads, and the reading chooser beside the play it answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "SuperTestSupport.h"
#include "cards/SuperSelectCards.h"
#include "cards/SuperSelfHandCard.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/gamebase/AniBase.h"
#include "platform/gamebase/BasePT.h"
#include "support/DrawnNow.h"
#include "support/MouseClick.h"
#include "gamedata/LayoutConfig.h"
#include "widgets/PlayerShow.h"
#include "widgets/ResultLayer.h"

namespace supertest {
namespace {

using SuperFelt = SuperTest;

// Card bytes: (suit << 5) | v, suits 0 spades 1 hearts 2 diamonds 3 clubs.
constexpr std::uint8_t C(int suit, int v) { return static_cast<std::uint8_t>((suit << 5) | v); }
constexpr std::uint8_t kSmallJoker = 16;

cocos2d::Rect BoxOf(const cocos2d::Node* node) {
  return node->getNodeToWorldTransform().applyToRect(
      cocos2d::Rect(0, 0, node->getContentSize().width, node->getContentSize().height));
}

// The window box of the cards a played row shows; empty when it shows none.
cocos2d::Rect PlayedBox(const cocos2d::Node* row) {
  cocos2d::Rect box;
  for (const cocos2d::Node* card : row->getChildren()) {
    if (!card->isVisible() || dynamic_cast<const cocos2d::Sprite*>(card) == nullptr) continue;
    const cocos2d::Rect b = BoxOf(card);
    box = box.size.width > 0 ? box.unionWithRect(b) : b;
  }
  return box;
}

// The window box of the pictures under `node` (a seat's head).
cocos2d::Rect PictureBox(const cocos2d::Node* node) {
  cocos2d::Rect box;
  if (!node->isVisible()) return box;
  if (dynamic_cast<const cocos2d::Sprite*>(node) != nullptr && node->getContentSize().width > 0) box = BoxOf(node);
  for (const cocos2d::Node* child : node->getChildren()) {
    const cocos2d::Rect b = PictureBox(child);
    if (b.size.width > 0) box = box.size.width > 0 ? box.unionWithRect(b) : b;
  }
  return box;
}

bool Overlap(const cocos2d::Rect& a, const cocos2d::Rect& b) {
  return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
         b.getMinY() < a.getMaxY();
}

using ddz::tour::OwnCardClickPoint;

bool InsideTheWindow(const cocos2d::Rect& r) {
  return r.getMinX() >= 0 && r.getMinY() >= 0 && r.getMaxX() <= static_cast<float>(BasePT::g_iWindowWidth) &&
         r.getMaxY() <= static_cast<float>(BasePT::g_iWindowHeight);
}

// Once the landlord holds the bottom cards and every animation is over, the
// middle of the felt, where the plays land, shows no face-down card on any
// table: neither the two-seat pile of the cards still to come nor a back of
// the bottom row. The other seats' stacks stand by their heads.
TEST_F(SuperFelt, NoFaceDownCardStaysInTheMiddleOnceTheLandlordHoldsTheBottomCards) {
  const struct {
    int mode;
    int landlordChair;
  } cases[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}};
  const float w = static_cast<float>(BasePT::g_iWindowWidth), h = static_cast<float>(BasePT::g_iWindowHeight);
  const cocos2d::Rect middle(w / 4, h / 4, w / 2, h / 2);
  for (const auto& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", landlord chair " + std::to_string(c.landlordChair));
    if (!NextCase()) return;
    Dealt(c.mode);
    view->Deliver(Landlord(c.landlordChair, 1));
    for (int i = 0; i < 200; ++i) {
      tick(1, 0.05f);
      const AniManage* anis = view->GetAniManage();
      const bool animating = anis != nullptr && anis->GetRunningCount() + anis->GetQueuedCount() > 0;
      if (GameViewBase::m_iLockMainMsgCount == 0 && !animating && i > 40) break;
    }
    ASSERT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
    ASSERT_EQ(CardCount(c.landlordChair == 1 ? 1 : 0), 20) << "the landlord holds the bottom cards";
    for (const ddz::test::Drawing& d : ddz::test::DrawnNow(scene)) {
      if (d.what != "cardback.png" && d.what != "erddz_qp.png") continue;
      bool stack = false;
      for (int seat = 0; seat < 3; ++seat)
        if (seat != DDZGameView::kOwnSeat && view->m_pHandCard[seat] != nullptr &&
            ddz::test::DrawnUnder(d.node, view->m_pHandCard[seat]))
          stack = true;
      EXPECT_FALSE(!stack && Overlap(d.box, middle))
          << d.what << " at " << d.box.getMidX() << "," << d.box.getMidY() << " in the middle of the felt";
    }
  }
}

// Back at the two-seat table in the middle of a hand, the pile of the cards
// still to come lies in the middle while the seats bid, and not once the
// landlord holds them.
TEST_F(SuperFelt, BackAtTheTwoSeatTableThePileShowsOnlyWhileNoLandlordHoldsTheBottomCards) {
  for (int landlordChair : {-1, 0, 1}) {
    SCOPED_TRACE("landlord chair " + std::to_string(landlordChair));
    if (!NextCase()) return;
    view->Deliver(ModeMsg(2));
    std::vector<char> snapshot = ReloginSnapshot(landlordChair, 2);
    view->CallBackAgainLogin(snapshot.data(), static_cast<int>(snapshot.size()));
    tick(10, 0.1f);
    int piles = 0;
    for (const ddz::test::Drawing& d : ddz::test::DrawnNow(scene)) piles += d.what == "erddz_qp.png";
    EXPECT_EQ(piles, landlordChair < 0 ? 1 : 0);
  }
}

// The two-seat result shows the opponent's amount by the opponent's head at
// the top, not where a left seat would sit; the own amount stays under the
// title, nearer the own seat than the opponent's head.
TEST_F(SuperFelt, TheTwoSeatResultShowsEachAmountByItsSeatsHead) {
  constexpr float kByTheHead = 40;  // points between the amount and the head it goes with
  Dealt(2);
  view->Deliver(Landlord(1, 1));
  RunUntilUnlocked();
  Frame result = ResultMsg({-80, 80});
  std::vector<char> bytes(result.begin(), result.end());
  view->CallBackGameResultServer(bytes.data(), static_cast<int>(bytes.size()));
  for (int i = 0; i < 400 && view->GetResultScreen()->getParent() == nullptr; ++i) tick(1, 0.05f);
  ResultLayer* window = view->GetResultScreen();
  ASSERT_NE(window->getParent(), nullptr);
  tick(60, 0.1f);  // every amount in place
  const cocos2d::ui::TextAtlas* theirs = window->GetSeatNumber(0);
  const cocos2d::ui::TextAtlas* own = window->GetSeatNumber(DDZGameView::kOwnSeat);
  ASSERT_NE(theirs, nullptr);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(window->GetSeatNumber(2), nullptr) << "no amount for the empty seat";
  const cocos2d::Rect head = PictureBox(view->m_pPlayerShow[0]);
  ASSERT_GT(head.size.width, 0);
  const cocos2d::Rect amount = BoxOf(theirs);
  const auto gap = [](const cocos2d::Rect& a, const cocos2d::Rect& b) {
    const float dx = std::max({0.0f, a.getMinX() - b.getMaxX(), b.getMinX() - a.getMaxX()});
    const float dy = std::max({0.0f, a.getMinY() - b.getMaxY(), b.getMinY() - a.getMaxY()});
    return std::hypot(dx, dy);
  };
  EXPECT_LE(gap(amount, head), kByTheHead) << "the opponent's amount stands by its head";
  EXPECT_FALSE(Overlap(amount, head)) << "and off it";
  // Nearer its own head than the place of the left seat a three-seat table has.
  const cocos2d::Vec2 leftPlace = g_ptPlayerHead[0];
  const cocos2d::Vec2 at(amount.getMidX(), amount.getMidY());
  EXPECT_LT(at.distance({head.getMidX(), head.getMidY()}), at.distance(leftPlace));
  EXPECT_GT(gap(BoxOf(own), head), gap(amount, head)) << "the own amount is not the one by the opponent";
  EXPECT_TRUE(InsideTheWindow(amount));
}

// The chooser of readings answers the play on the table: it opens beside
// that play, wherever its seat sits, never over it, and stays inside the
// window. The own seat holds three 6s and the small joker, read as a bomb or
// as a triple with one, both beating the triple of 5s with one on the table.
TEST_F(SuperFelt, TheReadingChooserLeavesThePlayItAnswersInSight) {
  const struct {
    const char* what;
    int mode;
    int chair;  // whose play the chooser answers
  } cases[] = {
      {"the two-seat opponent at the top", 2, 0},
      {"the right seat", 1, 2},
      {"the left seat", 1, 0},
  };
  const std::vector<std::uint8_t> mine = {C(1, 6), C(2, 6), C(3, 6), kSmallJoker};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!NextCase()) return;
    view->Deliver(ModeMsg(c.mode));
    view->Deliver(SettingsMsg({0, 0, 0, 0, 1, 0}));  // the jokers are wildcards
    view->Deliver(DealMsgOf({3, 4, 5, C(1, 6), C(2, 6), C(3, 6), 8, 9, 10, 11, 12, 13, 1, 2, kSmallJoker, 0x23, 0x24}));
    RunUntilUnlocked();
    view->Deliver(Landlord(c.chair, 1));
    RunUntilUnlocked();
    view->Deliver(Bid(73, c.chair, 0));
    view->Deliver(Play(c.chair, {C(1, 5), C(2, 5), C(3, 5), C(2, 9)}, ddz::CardType::TripleSingle, 5));
    if (c.mode != 2 && c.chair == 2) view->Deliver(Play(0, {}));  // the left seat passes
    view->Deliver(Bid(73, 1, 0));
    RunUntilUnlocked();
    tick(20, 0.1f);
    SuperSelfHandCard* hand = view->GetSelfHand();
    ASSERT_NE(hand, nullptr);
    // A click on a 6 raises the three, one on the joker adds it.
    for (std::uint8_t byte : {C(1, 6), kSmallJoker}) {
      cocos2d::Vec2 at;
      ASSERT_TRUE(OwnCardClickPoint(hand, ddz::CardByteToCode(byte), &at));
      tap(at);
    }
    std::vector<int> raised = hand->SelectedCodes(), wanted;
    for (std::uint8_t byte : mine) wanted.push_back(ddz::CardByteToCode(byte));
    std::sort(raised.begin(), raised.end());
    std::sort(wanted.begin(), wanted.end());
    ASSERT_EQ(raised, wanted);
    cocos2d::ui::Button* play = hand->GetMainButton(SelfHandCard::kBtnPlay);
    tap(play->getParent()->convertToWorldSpace(play->getPosition()));
    tick(2, 0.1f);
    ASSERT_TRUE(hand->IsChooserOpen());
    AllCardsGroup* chooser = hand->GetChooser();
    ASSERT_NE(chooser->GetBackground(), nullptr);
    ASSERT_GE(chooser->GetStrips().size(), 2u);
    const cocos2d::Rect answered = PlayedBox(view->m_pSendCard[c.mode == 2 ? 0 : c.chair]);
    ASSERT_GT(answered.size.width, 0) << "the play to beat lies on the table";
    const cocos2d::Rect panel = BoxOf(chooser->GetBackground());
    EXPECT_FALSE(Overlap(panel, answered)) << "panel " << panel.getMinX() << "," << panel.getMinY() << " "
                                           << panel.size.width << "x" << panel.size.height << " over the play at "
                                           << answered.getMinX() << "," << answered.getMinY();
    EXPECT_TRUE(InsideTheWindow(panel));
    EXPECT_TRUE(InsideTheWindow(BoxOf(chooser->GetCloseButton())));
  }
}

}  // namespace
}  // namespace supertest
