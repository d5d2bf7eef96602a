// What every table does with a play the server reports for the own seat. The
// echo of the play the own hand sent shows once, where the table shows the
// own play. A play the server made for the player (its play on the player's
// time-out: the own hand sent nothing for the turn) ends the own turn, its
// buttons and clock, and shows as any seat's play: its cards leave the own
// hand for the played row, a pass shows the pass sign. So it does after a
// box closed the turn's buttons while the server still held the turn. The
// classic, tournament, four-player and Super tables, each through one hand,
// one own turn after another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "FourTables.h"
#include "cardlogic/CardCodes.h"
#include "cardlogic/ClueCard.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/gamebase/GameMsgBox.h"
#include "support/ScreenTour.h"
#include "widgets/GameClock.h"
#include "widgets/PlayerGameInfo.h"

namespace {

using ServerPlaysForThePlayer = fourtables::FourTableTest;

// Who plays an own turn, and whether it is a pass (else the own hand's
// highest card).
enum class By { kServer, kServerAfterABox, kOwnHand };
struct OwnTurn {
  const char* what;
  By by;
  bool pass;
};
constexpr OwnTurn kOwnTurns[] = {
    {"the server plays a single for the player", By::kServer, false},
    {"the server passes for the player", By::kServer, true},
    {"a kick-out box closed the turn, answered, then the server plays for the player", By::kServerAfterABox, false},
    {"the own hand plays a single, the server echoes it", By::kOwnHand, false},
    {"the own hand passes, the server echoes it", By::kOwnHand, true},
};

std::vector<int> RowCodes(const Vell_SpriteCardManage* row) {
  std::vector<int> codes;
  if (const auto* cards = dynamic_cast<const SpriteCardManage*>(row))
    for (const SpriteCardInfo* card : cards->GetCards()) codes.push_back(card->iCardIndex);
  return codes;
}

TEST_P(ServerPlaysForThePlayer, EndsTheOwnTurnAndShowsOnceAsTheEchoOfTheOwnPlayDoes) {
  const fourtables::Table& table = GetParam();
  DDZGameView* view = EnterTable();
  SelfHandCard* hand = OwnHand();
  ASSERT_NE(hand, nullptr);
  table.otherLandlord(*this);
  const int own = DDZGameView::kOwnSeat;
  const auto click = [this](cocos2d::Node* node) {
    ASSERT_NE(node, nullptr);
    ClickAt(ddz::tour::WorldCentre(node));
  };
  const auto turnButtonShown = [hand] {
    for (int i = SelfHandCard::kBtnBid0; i <= SelfHandCard::kBtnPlay; ++i)
      if (hand->GetMainButton(i) != nullptr && hand->GetMainButton(i)->isVisible()) return true;
    return false;
  };

  for (const OwnTurn& turn : kOwnTurns) {
    SCOPED_TRACE(turn.what);
    // The left seat leads a low single; the own seat follows.
    table.otherPlays(*this, table.otherSeats.front(), {LowSingleOfAnotherSeat()});
    table.playTurn(*this, own);
    ASSERT_TRUE(turnButtonShown());
    const std::vector<int> held = hand->HandCodes();
    const int card = *std::max_element(held.begin(), held.end(), [](int a, int b) {
      return ddz::ClueCard::GetCardValue(a) < ddz::ClueCard::GetCardValue(b);
    });
    const std::vector<std::uint8_t> played =
        turn.pass ? std::vector<std::uint8_t>{} : std::vector<std::uint8_t>{ddz::CodeToCardByte(card)};
    const std::size_t sentBefore = table.sent(*this).size();

    if (turn.by == By::kOwnHand) {
      if (turn.pass) {
        click(hand->GetMainButton(SelfHandCard::kBtnPass));
      } else {
        for (SpriteCardInfo* info : hand->GetCards()) info->bSelected = info->iCardIndex == card ? 1 : 0;
        hand->UpdateOutCardButton();
        click(hand->GetMainButton(SelfHandCard::kBtnPlay));
      }
      ASSERT_EQ(table.sent(*this).size(), sentBefore + 1) << "the own hand's play was not sent";
    } else if (turn.by == By::kServerAfterABox) {
      view->CallBackKickOutServerNotice(DDZGameView::kKickNoButtonReason, nullptr);
      GameMsgBox* box = GameMsgBox::shareMessageBox();
      ASSERT_TRUE(box->IsOpen());
      click(box->GetButton(true));
      ASSERT_FALSE(box->IsOpen());
    }
    table.otherPlays(*this, own, played);
    tick(2, 0.05f);

    EXPECT_FALSE(turnButtonShown()) << "the own turn stays open";
    EXPECT_FALSE(hand->IsWaitingForChoice()) << "the own hand still takes a play";
    EXPECT_FALSE(view->m_pGameClock != nullptr && view->m_pGameClock->isVisible()) << "the clock runs on";
    EXPECT_EQ(hand->GetCardCount(), static_cast<int>(held.size()) - (turn.pass ? 0 : 1));
    EXPECT_EQ(RowCodes(view->m_pSendCard[own]), turn.pass ? std::vector<int>{} : std::vector<int>{card});
    EXPECT_EQ(view->m_pPlayerGameInfo[own]->GetPass() != nullptr, turn.pass) << "the pass sign";
    EXPECT_EQ(table.sent(*this).size(), sentBefore + (turn.by == By::kOwnHand ? 1 : 0));
  }
}

INSTANTIATE_TEST_SUITE_P(EveryTable, ServerPlaysForThePlayer, testing::ValuesIn(fourtables::kTables),
                         fourtables::TableName);

}  // namespace
