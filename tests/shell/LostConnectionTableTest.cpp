// What every table does when the connection to the game server is lost in
// the middle of the own turn: the box says so, and the turn ends with it:
// the clock and the turn's buttons go, and no time-out acts for the player
// later. The classic, tournament, four-player and Super tables.
#include <gtest/gtest.h>

#include <string>

#include "FourTables.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/framework/TcpClientSock.h"
#include "platform/gamebase/GameMsgBox.h"
#include "platform/gamebase/GameMsgPump.h"
#include "widgets/GameClock.h"

namespace {

using LostConnectionTableTest = fourtables::FourTableTest;

TEST_P(LostConnectionTableTest, TheOwnTurnEndsWithTheConnection) {
  const fourtables::Table& table = GetParam();
  DDZGameView* view = EnterTable();
  SelfHandCard* hand = OwnHand();
  ASSERT_NE(hand, nullptr);
  table.otherLandlord(*this);
  table.otherPlays(*this, table.otherSeats.front(), {LowSingleOfAnotherSeat()});
  table.playTurn(*this, DDZGameView::kOwnSeat);
  const int turnButtons[] = {SelfHandCard::kBtnHint, SelfHandCard::kBtnPass, SelfHandCard::kBtnPlay};
  const auto shown = [hand](int i) {
    const cocos2d::ui::Button* button = hand->GetMainButton(i);
    return button != nullptr && button->isVisible();
  };
  for (int i : turnButtons) ASSERT_TRUE(shown(i)) << "button " << i << " before the loss";
  const std::size_t sentBefore = table.sent(*this).size();

  GameMsgPump::Instance().PostFailure(view, TcpClientSock::kErrSilent);
  tick(2, 0.05f);
  GameMsgBox* box = GameMsgBox::shareMessageBox();
  ASSERT_TRUE(box->IsOpen()) << "no box for the lost connection";

  for (int i = SelfHandCard::kBtnBid0; i <= SelfHandCard::kBtnPlay; ++i)
    EXPECT_FALSE(shown(i)) << "button " << i << " stays beside the box";
  EXPECT_FALSE(view->m_pGameClock != nullptr && view->m_pGameClock->isVisible()) << "the clock runs on";
  tick(40, 1.0f);  // longer than any turn
  EXPECT_EQ(table.sent(*this).size(), sentBefore) << "a time-out acted for the player";
  EXPECT_TRUE(box->IsOpen());
}

INSTANTIATE_TEST_SUITE_P(EveryTable, LostConnectionTableTest, testing::ValuesIn(fourtables::kTables),
                         fourtables::TableName);

}  // namespace
