// A seat's shown hand in sight on the Super table (support/TableLook.h,
// ShownRowsOutOfTheClear): on each mode, the face-up row of every seat kind
// that can show its cards (the left and the right seat of three, the
// two-seat opponent at the top), 17 or 20 cards with both jokers, read off
// what the table draws once it is at rest, during the own turn over a play
// nothing in the own hand beats (its buttons, its tip and the clock up),
// with the other seats' plays on the table (the own hands and the card
// bytes are the staged hands', support/SuperStages.h). And on every mode the
// own played single stands clear of the own hand.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cards/SendCard.h"
#include "cards/SuperSelfHandCard.h"
#include "cardlogic/CardCodes.h"
#include "support/OwnSeatStages.h"
#include "support/SuperShownHandStages.h"
#include "support/TableLook.h"
#include "variants/SuperTestSupport.h"
#include "widgets/GameClock.h"
#include "widgets/TopUI.h"

namespace supertest {
namespace {

using ShownHandLook = SuperTest;

constexpr int kTripleSingle = ddz::CardType::TripleSingle;

// The first `n` cards of a hand shown: both jokers first (they keep their
// full size in the row), then diamonds and clubs from the 3 up.
std::vector<std::uint8_t> ShownCards(int n) {
  std::vector<std::uint8_t> cards = {kBigJoker, kSmallJoker};
  for (int v : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 2})
    for (int suit : {2, 3}) cards.push_back(C(suit, v));
  cards.resize(static_cast<std::size_t>(n));
  return cards;
}

TEST_F(ShownHandLook, EveryShownRowStandsClearOfTheOwnTurnThePursesTheCountsAndThePlays) {
  const struct {
    const char* what;
    int mode;
    int chair;  // the seat that shows its hand, the landlord
    int cards;  // in its row when the own turn comes
  } cases[] = {
      {"scores, the left seat, 20", 0, 0, 20},   {"scores, the right seat, 20", 0, 2, 20},
      {"scores, the right seat, 17", 0, 2, 17},  {"call and rob, the left seat, 20", 1, 0, 20},
      {"call and rob, the right seat, 20", 1, 2, 20}, {"call and rob, the left seat, 17", 1, 0, 17},
      {"two seats, the opponent, 20", 2, 0, 20}, {"two seats, the opponent, 17", 2, 0, 17},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!NextCase()) return;
    GameViewBase::m_GlobalInfo.iPlayMode = 0;  // a game server's table: the own clock runs
    const bool two = c.mode == 2;
    view->Deliver(ModeMsg(c.mode));
    view->Deliver(SettingsMsg({1, 1, 0, 0, static_cast<std::uint8_t>(c.mode == 0 ? 0 : 1), 0}));
    view->Deliver(DealMsgOf(two ? kTwoSeatOwnHand : kOwnHand));
    RunUntilUnlocked();
    view->Deliver(Landlord(c.chair, 3));
    ASSERT_TRUE(RunUntilAtRest());
    // The others' plays on the table: triples with one, which nothing in
    // the own hand beats; the seat before the own turn plays last.
    if (!two) {
      view->Deliver(Bid(73, 2, 0));
      view->Deliver(Play(2, {C(1, 7), C(2, 7), C(3, 7), C(2, 9)}, kTripleSingle, 7));
    }
    view->Deliver(Bid(73, 0, 0));
    view->Deliver(Play(0, {C(1, 8), C(2, 8), C(3, 8), C(2, 10)}, kTripleSingle, 8));
    view->Deliver(ShowHandFrame(c.chair, ShownCards(c.cards)));
    ASSERT_TRUE(RunUntilAtRest());
    view->Deliver(Bid(73, 1, 0));
    ASSERT_TRUE(RunUntilAtRest());
    tick(20, 0.05f);  // the tip faded in

    SuperSelfHandCard* hand = view->GetSelfHand();
    ASSERT_NE(hand, nullptr);
    ASSERT_EQ(view->m_pMingCard[c.chair]->GetCardCount(), c.cards);
    ASSERT_TRUE(ddz::tour::ShownOnStage(view->m_pMingCard[c.chair]));
    for (int b : {SelfHandCard::kBtnPass, SelfHandCard::kBtnHint, SelfHandCard::kBtnPlay})
      ASSERT_TRUE(ddz::tour::ShownOnStage(hand->GetMainButton(b))) << "button " << b;
    ASSERT_TRUE(ddz::tour::ShownOnStage(hand->GetCannotBeatTip())) << "the tip that nothing beats the table";
    ASSERT_TRUE(ddz::tour::ShownOnStage(view->m_pGameClock->GetFace())) << "the turn clock";
    for (int chair : two ? std::vector<int>{0} : std::vector<int>{0, 2})
      ASSERT_EQ(view->m_pSendCard[chair]->GetCardCount(), 4) << "chair " << chair << "'s play";

    const ddz::tour::TableFrame frame(scene, *view);
    EXPECT_EQ(ddz::tour::ShownRowsOutOfTheClear(frame, *view), std::vector<std::string>{});
  }
}

// The landlord shows its hand at its first turn, before its first play,
// while the bottom cards it was named with stand turned in the middle of the
// table: its face-up row comes clear of them as of everything else the
// player reads (they leave for the top bar, as the first play sends them),
// on every mode and seat that can be the landlord, the row short (17) or
// full (20).
TEST_F(ShownHandLook, AShownRowStandsClearOfTheBottomCardsBeforeTheFirstPlay) {
  const struct {
    const char* what;
    int mode;
    int chair;
    int cards;
  } cases[] = {
      {"scores, the left seat, 20", 0, 0, 20},        {"scores, the right seat, 20", 0, 2, 20},
      {"scores, the left seat, 17", 0, 0, 17},        {"call and rob, the left seat, 20", 1, 0, 20},
      {"call and rob, the right seat, 20", 1, 2, 20}, {"call and rob, the right seat, 17", 1, 2, 17},
      {"two seats, the opponent, 20", 2, 0, 20},      {"two seats, the opponent, 17", 2, 0, 17},
  };
  const std::array<std::uint8_t, 3> bottom = {0x2a, 0x2b, 0x2c};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!NextCase()) return;
    GameViewBase::m_GlobalInfo.iPlayMode = 0;
    view->Deliver(ModeMsg(c.mode));
    view->Deliver(DealMsgOf(c.mode == 2 ? kTwoSeatOwnHand : kOwnHand));
    RunUntilUnlocked();
    view->Deliver(Landlord(c.chair, 3, bottom[0], bottom[1], bottom[2]));
    ASSERT_TRUE(RunUntilAtRest());
    int facesUp = 0;
    for (const cocos2d::Node* card : view->m_pBaseCard->getChildren())
      facesUp += ddz::tour::ShownOnStage(card) ? 1 : 0;
    ASSERT_EQ(facesUp, 3) << "the bottom cards stand turned in the middle";
    view->Deliver(Bid(73, c.chair, 0));
    view->Deliver(ShowHandFrame(c.chair, ShownCards(c.cards)));
    ASSERT_TRUE(RunUntilAtRest());
    tick(20, 0.05f);  // every card come to rest

    ASSERT_EQ(view->m_pMingCard[c.chair]->GetCardCount(), c.cards);
    ASSERT_TRUE(ddz::tour::ShownOnStage(view->m_pMingCard[c.chair]));
    const ddz::tour::TableFrame frame(scene, *view);
    EXPECT_EQ(ddz::tour::ShownRowsOutOfTheClear(frame, *view), std::vector<std::string>{});
    // The bottom cards are not lost to the player: the bar holds them.
    auto* bar = dynamic_cast<TopUI*>(view->m_pTopUI);
    ASSERT_NE(bar, nullptr);
    for (int i = 0; i < TopUI::kBaseCards; ++i) EXPECT_NE(bar->GetBaseCard(i), nullptr) << "bottom card " << i;
  }
}

// The own single, picked by a click and played with the button over the
// landlord's ♥K, comes to rest on the table clear of the cards the own seat
// still holds, on every mode.
TEST_F(ShownHandLook, TheOwnPlayedSingleStandsClearOfTheOwnHand) {
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    if (!NextCase()) return;
    GameViewBase::m_GlobalInfo.iPlayMode = 0;
    view->Deliver(ModeMsg(mode));
    view->Deliver(DealMsgOf(mode == 2 ? kTwoSeatOwnHand : kOwnHand));
    RunUntilUnlocked();
    view->Deliver(Landlord(0, 3));
    ASSERT_TRUE(RunUntilAtRest());
    view->Deliver(Bid(73, 0, 0));
    view->Deliver(Play(0, {C(1, 13)}, ddz::CardType::Single, 13));
    view->Deliver(Bid(73, 1, 0));
    ASSERT_TRUE(RunUntilAtRest());
    SuperSelfHandCard* hand = view->GetSelfHand();
    ASSERT_NE(hand, nullptr);
    cocos2d::Vec2 at;
    ASSERT_TRUE(ddz::test::OwnCardClickPoint(hand, ddz::CardByteToCode(1), &at));  // the ♠A
    tap(at);
    ASSERT_EQ(hand->SelectedCodes(), std::vector<int>{ddz::CardByteToCode(1)});
    cocos2d::ui::Button* play = hand->GetMainButton(SelfHandCard::kBtnPlay);
    tap(play->getParent()->convertToWorldSpace(play->getPosition()));
    ASSERT_TRUE(RunUntilAtRest());
    tick(20, 0.05f);  // the fly-in over
    ASSERT_EQ(view->m_pSendCard[DDZGameView::kOwnSeat]->GetCardCount(), 1);
    ASSERT_EQ(hand->GetCardCount(), 16);
    const ddz::tour::TableFrame frame(scene, *view);
    EXPECT_EQ(ddz::tour::OwnPlayAgainstTheOwnHand(frame, *view), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace supertest
