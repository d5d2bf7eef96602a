// The own pick while the bottom cards join the hand, on every table where
// the own seat can win the bid: the bottom cards turn, join the own hand
// raised and are lowered by the table a while later; a card the player
// picks meanwhile (a card of the hand, or one of the bottom cards once in
// the hand: a click lowers a raised one, a second picks it) stays raised
// through it all, and 出牌 plays that card alone.
// The clicks go through the fixture's ClickAt: the engine's window object,
// or a real window's events.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FourTables.h"
#include "cardlogic/CardCodes.h"
#include "cards/SelfHandCard.h"
#include "platform/gamebase/MainMsgLock.h"
#include "support/ScreenTour.h"

namespace fourtables {

namespace ownpick {
inline const Table& TableNamed(const std::string& name) {
  return *std::find_if(std::begin(kTables), std::end(kTables), [&](const Table& t) { return t.name == name; });
}
}  // namespace ownpick

// The modes of the tables beside those of kTables: the classic table's
// call-and-rob mode and the Super table's three-seat mode with the wildcard,
// whose landlord is first asked whether to show the hand, and the Super
// table's two-seat mode.
inline const Table kClassicCallRob = [] {
  Table table = ownpick::TableNamed("Classic");
  table.name = "ClassicCallRob";
  table.enter = [](FourTableTest& t) -> DDZGameView* {
    auto* view = classictest::HandView::create();
    t.Scene()->addChild(view);
    view->SendSitReq();
    view->Deliver(classictest::Settings(1));
    view->Deliver(classictest::Deal(0));
    t.view = view;
    t.Settle();
    return view;
  };
  return table;
}();
inline const Table kSuperWildcard = [] {
  Table table = ownpick::TableNamed("Super");
  table.name = "SuperWildcard";
  table.enter = [](FourTableTest& t) { return EnterSuperInMode(t, 1); };
  return table;
}();
inline const Table kTablesInOtherModes[] = {kClassicCallRob, kSuperWildcard, kSuperTwoSeats};

namespace ownpick {

struct Pick {
  const char* what;
  bool bottomCard;  // one of the bottom cards, once in the hand; else a card dealt
  float at;         // seconds after the landlord message
  bool stays;       // picked: clicked (a raised card first down, then up) and
                    // it ends raised; else a raised card clicked down, and
                    // nothing stands raised in the end
};

// While the cards turn, while they stand raised, and after the table has
// lowered them.
inline const Pick kPicks[] = {
    {"a dealt card while the bottom cards turn", false, 0.8f, true},
    {"a dealt card while the bottom cards stand raised", false, 1.5f, true},
    {"a dealt card just before the table lowers the bottom cards", false, 3.0f, true},
    {"a dealt card once the bottom cards are lowered", false, 4.5f, true},
    {"a raised bottom card clicked down as soon as it is in the hand", true, 0.8f, false},
    {"a bottom card picked as soon as it is in the hand", true, 0.8f, true},
    {"a bottom card picked just before the table lowers them", true, 3.0f, true},
    {"a bottom card picked once the table has lowered it", true, 4.5f, true},
};

inline constexpr float kFrame = 0.05f;
// Past every bottom-card step: the turn, the raise and the table's lowering.
inline constexpr float kAllOver = 7.0f;

// The card the pick clicks, once the hand holds it: the first bottom card in
// the row, or the dealt card nearest the middle of the row.
inline const SpriteCardInfo* CardToPick(SelfHandCard* hand, const std::vector<int>& bottom, bool bottomCard) {
  const std::vector<SpriteCardInfo*>& cards = hand->GetCards();
  const auto isBottom = [&](const SpriteCardInfo* c) {
    return std::find(bottom.begin(), bottom.end(), c->iCardIndex) != bottom.end();
  };
  if (bottomCard) {
    const auto it = std::find_if(cards.begin(), cards.end(), isBottom);
    return it != cards.end() ? *it : nullptr;
  }
  for (std::size_t i = cards.size() / 2; i < cards.size(); ++i)
    if (!isBottom(cards[i])) return cards[i];
  return nullptr;
}

// The table of the test entered anew, the last one's taken off the stage.
inline void EnterAgain(FourTableTest& t) {
  if (t.view != nullptr) {
    t.view->removeFromParent();
    t.view = nullptr;
    t.tick(2);
  }
  GameMsgBox::destroyMessageBox();
  ResetMainMsgLock();
  t.EnterTable();
}

inline bool MessagesHeld() {
  return GameViewBase::m_iLockMainMsgCount > 0 || GameViewBase::m_iLockMainMsgTime > 0;
}

// A click in the visible strip of the hand's card `card`: the part that the
// next card in the row leaves uncovered.
inline void ClickCard(FourTableTest& t, SelfHandCard* hand, const SpriteCardInfo* card) {
  const std::vector<SpriteCardInfo*>& cards = hand->GetCards();
  const auto it = std::find(cards.begin(), cards.end(), card);
  ASSERT_NE(it, cards.end());
  const cocos2d::Rect box = card->pCardSprite->getBoundingBox();
  float right = box.getMaxX();
  if (it + 1 != cards.end()) right = std::min(right, (*(it + 1))->pCardSprite->getBoundingBox().getMinX());
  t.ClickAt(hand->convertToWorldSpace(cocos2d::Vec2((box.getMinX() + right) / 2, box.getMidY())));
}

}  // namespace ownpick

inline void ExpectThePickMadeWhileTheBottomCardsJoinTheHandStays(FourTableTest& t) {
  using namespace ownpick;
  const Table& table = t.GetParam();
  bool pickedAmongRaisedCards = false;
  for (const Pick& pick : kPicks) {
    SCOPED_TRACE(pick.what);
    EnterAgain(t);
    SelfHandCard* hand = t.OwnHand();
    ASSERT_NE(hand, nullptr);
    table.ownLandlord(t);
    const std::vector<int> bottom = t.view->m_TableItem.vcBaseCardIndex;
    ASSERT_FALSE(bottom.empty());

    // The frames from the landlord message on. The own play turn opens as
    // soon as nothing holds the messages, as the server's next message
    // would; a table that first asks whether to show the hand hears no.
    float elapsed = 0;
    bool turnOpen = false;
    int picked = -1;
    int raisedByTheTableAtThePick = 0;
    while (elapsed < kAllOver) {
      if (!turnOpen && !MessagesHeld()) {
        table.playTurn(t, DDZGameView::kOwnSeat);
        turnOpen = true;
        cocos2d::ui::Button* no = hand->GetPairButton(SelfHandCard::kPairShowHand, 0);
        if (no != nullptr && ddz::tour::ShownOnStage(no)) t.ClickAt(ddz::tour::WorldCentre(no));
      }
      const SpriteCardInfo* card = CardToPick(hand, bottom, pick.bottomCard);
      if (picked < 0 && elapsed >= pick.at && card != nullptr && hand->isTouchEnabled()) {
        for (const SpriteCardInfo* c : hand->GetCards())
          if (c != card && c->bSelected) ++raisedByTheTableAtThePick;
        picked = card->iCardIndex;
        const bool raised = card->bSelected;
        if (!pick.stays) {
          ASSERT_TRUE(raised) << "the bottom card to click down stands raised";
        }
        // A click on a raised card lowers it: a pick of a raised card takes a
        // second click.
        for (int click = 0; click < (pick.stays && raised ? 2 : 1); ++click) {
          ClickCard(t, hand, card);
          elapsed += ddz::test::kClickFrames * ddz::test::kClickFrameSeconds;
        }
      }
      t.tick(1, kFrame);
      elapsed += kFrame;
    }
    t.Settle();
    ASSERT_GE(picked, 0) << "the card to pick never came to hand";
    pickedAmongRaisedCards = pickedAmongRaisedCards || raisedByTheTableAtThePick > 0;
    if (!pick.stays) {
      EXPECT_TRUE(hand->SelectedCodes().empty()) << "a click on a raised card lowers it";
      continue;
    }
    EXPECT_EQ(hand->SelectedCodes(), std::vector<int>{picked}) << "the pick stands raised, alone";

    cocos2d::ui::Button* play = hand->GetMainButton(SelfHandCard::kBtnPlay);
    ASSERT_NE(play, nullptr);
    if (!ddz::tour::ShownOnStage(play) || !play->isEnabled()) {
      ADD_FAILURE() << "出牌 cannot be pressed";
      continue;
    }
    const std::size_t before = table.sent(t).size();
    t.ClickAt(ddz::tour::WorldCentre(play));
    const std::vector<Frame> sent = table.sent(t);
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_EQ(sent.back()[1], table.playType);
    EXPECT_EQ(sent.back()[8], ddz::CodeToCardByte(picked)) << "the picked card";
    EXPECT_EQ(sent.back()[9], 0) << "and no other";
  }
  EXPECT_TRUE(pickedAmongRaisedCards) << "no pick came while the bottom cards stood raised";
}

}  // namespace fourtables
