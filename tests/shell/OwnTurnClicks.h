// The own turn's buttons of a table as the player clicks them (through the
// fixture's ClickAt: the engine's window object, or a real window's events):
// each bid sends its bid, 提示 selects cards, 出牌 grey does nothing and with
// cards selected plays them, 不出 passes, and no click on them opens another
// player's info popup; a click on each head, its centre and its corners,
// still opens that player's popup.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FourTables.h"
#include "support/HeadClicks.h"
#include "support/ScreenTour.h"
#include "widgets/OtherPlayerInfo.h"
#include "widgets/PlayerShow.h"

namespace fourtables {

inline void ExpectTheOwnTurnButtonsDoWhatTheyShow(FourTableTest& t) {
  const Table& table = t.GetParam();
  DDZGameView* view = t.EnterTable();
  SelfHandCard* hand = t.OwnHand();
  ASSERT_NE(hand, nullptr);
  // A click at the middle of `button`, apart from the last click, with every
  // popup closed before it.
  const auto click = [&](cocos2d::ui::Button* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(ddz::tour::ShownOnStage(button));
    ddz::test::ClickWithPopupsClosed(view, table.otherSeats, [&t](cocos2d::Vec2 at) { t.ClickAt(at); },
                                     ddz::tour::WorldCentre(button));
  };
  const auto noPopup = [&] { return ddz::test::OpenPopupSeats(view, table.otherSeats).empty(); };
  const auto sent = [&] { return table.sent(t); };
  // The one request of `type` sent since there were `before`: its first body
  // byte (the bid, or the first card of a play; 0 for a pass), else -1.
  const auto oneRequest = [&](std::size_t before, int type) {
    const std::vector<Frame> after = sent();
    EXPECT_EQ(after.size(), before + 1);
    if (after.size() != before + 1) return -1;
    EXPECT_EQ(after.back()[1], type);
    return static_cast<int>(after.back()[8]);
  };

  for (int bid = SelfHandCard::kBtnBid0; bid <= SelfHandCard::kBtnBid3; ++bid) {
    SCOPED_TRACE("bid " + std::to_string(bid));
    table.ownBidTurn(t);
    const std::size_t before = sent().size();
    click(hand->GetMainButton(bid));
    EXPECT_TRUE(noPopup());
    EXPECT_EQ(oneRequest(before, table.bidType), bid);
  }

  table.otherLandlord(t);
  cocos2d::ui::Button* hint = hand->GetMainButton(SelfHandCard::kBtnHint);
  cocos2d::ui::Button* play = hand->GetMainButton(SelfHandCard::kBtnPlay);
  cocos2d::ui::Button* pass = hand->GetMainButton(SelfHandCard::kBtnPass);
  const int leftSeat = table.otherSeats.front();
  table.otherPlays(t, leftSeat, {t.LowSingleOfAnotherSeat()});
  table.playTurn(t, DDZGameView::kOwnSeat);
  {
    SCOPED_TRACE("出牌 while grey, then 提示, then 不出");
    ASSERT_FALSE(play->isEnabled());
    const std::size_t before = sent().size();
    click(play);
    EXPECT_TRUE(noPopup());
    EXPECT_EQ(sent().size(), before);
    EXPECT_TRUE(hand->SelectedCodes().empty());
    click(hint);
    EXPECT_TRUE(noPopup());
    EXPECT_FALSE(hand->SelectedCodes().empty());
    EXPECT_EQ(sent().size(), before);
    click(pass);
    EXPECT_TRUE(noPopup());
    EXPECT_EQ(oneRequest(before, table.playType), 0) << "a pass names no card";
  }
  if (!table.showsOwnPlayFromRequest) table.ownPlays(t, {});
  table.otherPlays(t, leftSeat, {t.LowSingleOfAnotherSeat()});
  table.playTurn(t, DDZGameView::kOwnSeat);
  {
    SCOPED_TRACE("提示, then 出牌");
    const std::size_t before = sent().size();
    click(hint);
    ASSERT_TRUE(play->isEnabled());
    click(play);
    EXPECT_TRUE(noPopup());
    EXPECT_GT(oneRequest(before, table.playType), 0) << "a play names its cards";
  }

  ddz::test::ExpectEachHeadClickOpensItsPopup(view, table.otherSeats, [&](cocos2d::Vec2 at) { t.ClickAt(at); });
}

}  // namespace fourtables
