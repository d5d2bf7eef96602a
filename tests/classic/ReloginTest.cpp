// The re-login snapshot laid out on the classic table: one table of
// snapshots and the table state each gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "HandTestSupport.h"
#include "cards/SelfHandCard.h"
#include "classic/BottomUIPC.h"
#include "gamedata/LayoutConfig.h"
#include "widgets/CardCounterLayer.h"
#include "cards/BaseCard.h"
#include "classic/TopUIPC.h"
#include "support/MidDealBackground.h"
#include "widgets/PlayerGameInfo.h"
#include "widgets/TaskUI.h"

namespace classictest {
namespace {

namespace cm = ddz::classic;

inline void PutBE(Frame& f, std::size_t at, int v) {
  for (int i = 0; i < 4; ++i) f[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (24 - 8 * i));
}

// A snapshot: chair c holds `handSize` cards, bids `bid`; base score 10,
// stake 60, called points 2.
Frame Snapshot(int landlord, int handSize = 17) {
  Frame f = FrameOf(0, GameViewPC::kReloginSize);
  const char text[] = "table 7";
  std::memcpy(f.data() + 33, text, sizeof text);
  for (int chair = 0; chair < 3; ++chair) {
    for (int i = 0; i < handSize; ++i) f[144 + 20 * chair + i] = ddz::DeckCardToByte(chair, 3 + i % 11);
    f[238 + chair] = static_cast<std::uint8_t>(chair == 2 ? 3 : 1);
  }
  f[204] = 0x21;
  f[205] = 0x22;
  f[206] = 0x23;
  f[207] = static_cast<std::uint8_t>(landlord);
  f[209] = 2;
  PutBE(f, 212, 60);
  PutBE(f, 244, 8000);
  PutBE(f, 248, 10);
  f[252] = 0x25;
  f[253] = 0x45;
  PutBE(f, 308, 4);
  PutBE(f, 312, 1);
  PutBE(f, 316, 1);
  return f;
}

class ReloginTest : public HandTest {
 protected:
  void Restore(const Frame& f, int len = -1) {
    std::vector<char> copy(f.begin(), f.end());
    view->CallBackAgainLogin(copy.data(), len < 0 ? static_cast<int>(copy.size()) : len);
  }
};

TEST_F(ReloginTest, SnapshotsGiveTheTableState) {
  Frame bidding = Snapshot(-1);
  Frame played = Snapshot(0);
  played[217] = 0x29;  // seat 2's pair of nines lies on the table
  played[218] = 0x49;
  played[237] = 2;
  Frame emptyLast = Snapshot(2);
  Frame baseZero = Snapshot(0);
  PutBE(baseZero, 248, 0);
  Frame negativeBase = Snapshot(0);
  PutBE(negativeBase, 248, -5);
  PutBE(negativeBase, 212, -60);
  const struct {
    const char* what;
    Frame frame;
    int landlord, tableOwner, times, bottomBacks, ownCards, seat0Cards, tableCards;
    int pointSigns;
  } cases[] = {
      {"bidding: three bottom backs and the bid signs", bidding, -1, -1, 6, 3, 17, 17, 0, 3},
      {"landlord 0, seat 2's pair on the table", played, 0, 2, 6, 3, 17, 17, 2, 0},
      {"an empty last play: the landlord owns the table", emptyLast, 2, 2, 6, 3, 17, 17, 0, 0},
      {"base 0: multiple 1", baseZero, 0, 0, 1, 3, 17, 17, 0, 0},
      {"a negative base: multiple 1", negativeBase, 0, 0, 1, 3, 17, 17, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Restore(c.frame);
    EXPECT_EQ(view->m_TableItem.iLandOwnerPos, c.landlord);
    if (c.landlord >= 0) {
      EXPECT_EQ(view->m_TableItem.iTableCardOwnerPos, c.tableOwner);
    }
    EXPECT_EQ(view->m_TableItem.iTimes, c.times);
    EXPECT_EQ(view->m_TableItem.iFinalPoint, 3);  // the highest bid over the called 2
    EXPECT_EQ(view->m_pBaseCard->GetCardCount(), c.bottomBacks);
    EXPECT_EQ(CardCount(1), c.ownCards);  // laid out anew, not added twice
    EXPECT_EQ(CardCount(0), c.seat0Cards);
    EXPECT_EQ(view->m_TableItem.vcTableCardIndex.size(), static_cast<std::size_t>(c.tableCards));
    if (c.tableOwner >= 0) {
      EXPECT_EQ(view->m_pSendCard[c.tableOwner]->GetCardCount(), c.tableCards);
    }
    int signs = 0;
    for (int seat = 0; seat < 3; ++seat) signs += view->m_pPlayerGameInfo[seat]->GetPoint() != nullptr ? 1 : 0;
    EXPECT_EQ(signs, c.pointSigns);
    if (c.landlord >= 0) {
      EXPECT_NE(view->m_pPlayerGameInfo[c.landlord]->GetLandOwner(), nullptr);
      EXPECT_EQ(view->m_iSendRowRole[c.landlord], 2);
      EXPECT_EQ(view->m_TableItem.vcBaseCardIndex.size(), 3u);
    }
    EXPECT_EQ(view->m_iTopScoreCap, 8000);
    EXPECT_EQ(view->GetInfoLabel()->getString(), "table 7");
    EXPECT_EQ(view->m_pTaskUI, nullptr);  // single-player: no task panel
    RunUntilUnlocked();
  }
}

// The window goes away in the middle of a network hand's deal: the deal goes
// with the table, so the snapshot alone fills the hands and the bottom cards.
TEST_F(ReloginTest, ABackgroundDuringTheDealLeavesTheHandsToTheSnapshot) {
  view->Deliver(Settings(0));
  view->Deliver(Deal(1));
  ASSERT_NO_FATAL_FAILURE(ddz::test::LeaveAndComeBackMidDeal(
      *view, [this](int n) { tick(n, 0.05f); }, [this] { return CardCount(1); }, 17));
  Restore(Snapshot(-1));
  tick(200, 0.05f);
  for (int seat = 0; seat < 3; ++seat) EXPECT_EQ(CardCount(seat), 17) << seat;
  EXPECT_EQ(view->m_pBaseCard->GetCardCount(), 3);
  EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
}

TEST_F(ReloginTest, ANetworkSnapshotMakesTheTaskPanel) {
  GameViewBase::m_GlobalInfo.iPlayMode = 0;
  Restore(Snapshot(0));
  GameViewBase::m_GlobalInfo.iPlayMode = 1;
  ASSERT_NE(view->m_pTaskUI, nullptr);
  EXPECT_EQ(view->m_pTaskUI->iSubType, 4);
  EXPECT_EQ(view->m_pTaskUI->iPrizeType, 0);  // running
  EXPECT_EQ(view->m_pTaskUI->getParent(), view);
}

TEST_F(ReloginTest, TruncatedSnapshotsAndBadSeatsAreDropped) {
  Restore(Snapshot(-1));
  const int times = view->m_TableItem.iTimes;
  Frame badLandlord = Snapshot(5);
  Frame badTableSeat = Snapshot(0);
  badTableSeat[217] = 0x29;
  badTableSeat[237] = 9;
  const struct {
    const char* what;
    Frame frame;
    int len;
  } cases[] = {
      {"one byte short", Snapshot(0), GameViewPC::kReloginSize - 1},
      {"header only", Snapshot(0), 8},
      {"a landlord seat that is none", badLandlord, -1},
      {"a last-play seat that is none", badTableSeat, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Restore(c.frame, c.len);
    EXPECT_EQ(view->m_TableItem.iLandOwnerPos, -1);
    EXPECT_EQ(view->m_TableItem.iTimes, times);
    EXPECT_EQ(CardCount(1), 17);
    EXPECT_EQ(view->m_pBaseCard->GetCardCount(), 3);
  }
}

// A re-login in the middle of a round: the snapshot shows whose play lies on
// the table, and the first turn after it whose turn it is; the seats between
// them passed, and their next round shows the pass word, as a seat that
// passed before the re-login did. The seat to play now has not shown what it
// did, and the restore marks it with nothing.
TEST_F(ReloginTest, TheSeatsThatPassedSinceTheRestoredPlayShowThePassInTheLastRound) {
  const std::uint8_t own = ddz::DeckCardToByte(1, 3);
  const auto other = [](int seat) { return ddz::DeckCardToByte(seat == 0 ? 0 : 2, 14); };
  const struct {
    const char* what;
    int owner;                   // the seat whose play lies on the table
    std::vector<Frame> after;    // from the first turn after the restore
    int seat;                    // whose last-round entry is judged at the last turn
    bool passed;
  } cases[] = {
      {"seat 0 passed after seat 2's play, the own turn now", 2,
       {cm::BuildPlayTurn(1), Played(1, {}), cm::BuildPlayTurn(2), Played(2, {other(2)}), cm::BuildPlayTurn(0)}, 0,
       true},
      {"the own seat passed after seat 0's play, seat 2's turn now", 0,
       {cm::BuildPlayTurn(2), Played(2, {}), cm::BuildPlayTurn(0), Played(0, {other(0)}), cm::BuildPlayTurn(1)}, 1,
       true},
      {"both passed after the own play, the own turn again", 1,
       {cm::BuildPlayTurn(1), Played(1, {own}), cm::BuildPlayTurn(2)}, 2, true},
      {"seat 0 plays next after seat 2: nothing known of it", 2, {cm::BuildPlayTurn(0)}, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Frame f = Snapshot(0);
    f[217] = 0x29;  // a pair of nines on the table
    f[218] = 0x49;
    f[237] = static_cast<std::uint8_t>(c.owner);
    Restore(f);
    for (const Frame& frame : c.after) view->Deliver(frame);
    EXPECT_EQ(view->LastRoundPassed(c.seat), c.passed);
    RunUntilUnlocked();
  }
}

// A re-login in the middle of a round whose first message after the
// snapshot is a play (56), not a turn (73): the seats that passed since the
// restored play count once, so the own turn that follows still follows the
// cards on the table (不出 open, the cards kept), and the seat that passed
// unseen keeps its pass word in the next round.
TEST_F(ReloginTest, APlayFirstAfterTheRestoreCountsThePassesOnce) {
  const std::vector<std::uint8_t> nines = {0x29, 0x49};
  const std::vector<std::uint8_t> tens = {0x2A, 0x4A};
  const struct {
    const char* what;
    int owner;                          // whose pair lies on the table in the snapshot
    int playSeat;                       // the first message after the restore: its play
    std::vector<std::uint8_t> play;
    std::vector<std::uint8_t> toFollow; // what the own turn then follows
    std::vector<Frame> after;           // from the own pass on
    int passedSeat;                     // a seat that passed since the restored play
  } cases[] = {
      {"seat 2's nines, seat 0 passes: the own seat follows the nines", 2, 0, {}, nines,
       {Played(1, {}), cm::BuildPlayTurn(2), Played(2, {0x23}), cm::BuildPlayTurn(0)}, 0},
      {"the own nines, seat 2 passed unseen, seat 0 plays tens: the own seat follows the tens", 1, 0, tens, tens,
       {Played(1, {}), cm::BuildPlayTurn(2)}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Frame f = Snapshot(0);
    f[217] = nines[0];
    f[218] = nines[1];
    f[237] = static_cast<std::uint8_t>(c.owner);
    Restore(f);
    view->Deliver(Played(c.playSeat, c.play));
    view->Deliver(cm::BuildPlayTurn(1));

    std::vector<int> follow;
    for (std::uint8_t b : c.toFollow) follow.push_back(ddz::CardByteToCode(b));
    EXPECT_EQ(view->m_TableItem.vcTableCardIndex, follow) << "the own seat made to lead";
    cocos2d::ui::Button* pass = view->GetSelfHand()->GetMainButton(SelfHandCard::kBtnPass);
    ASSERT_NE(pass, nullptr);
    EXPECT_TRUE(pass->isVisible() && pass->isEnabled()) << "no 不出 at a turn that follows";

    for (const Frame& frame : c.after) view->Deliver(frame);
    EXPECT_TRUE(view->LastRoundPassed(c.passedSeat)) << "the pass word of seat " << c.passedSeat << " lost";
    RunUntilUnlocked();
  }
}

// Card bytes that name no card are empty places: 0xFF and the other bytes
// below 0 (as signed bytes) as the snapshot pads with them, and bytes that
// are no card at all; the jokers 144 and 177 stay cards.
TEST_F(ReloginTest, BytesThatNameNoCardAreEmptyPlacesNotARefusal) {
  Frame f = Snapshot(0);
  f[144 + 20 + 3] = 0xFF;   // own hand: one place empty
  f[144 + 20 + 17] = 144;   // and both jokers added at its end
  f[144 + 20 + 18] = 177;
  f[144 + 5] = 0x3F;        // seat 0: value 31 names no card
  f[144 + 40 + 17] = 0xE0;  // seat 2: an extra place, empty
  f[204] = 0xFF;            // one bottom card empty
  f[217] = 0x29;            // seat 2's pair of nines with an empty place between
  f[218] = 0xFF;
  f[219] = 0x49;
  f[237] = 2;
  f[254] = 0xFF;            // the counter's list: one more empty place
  f[255] = 0x26;
  Restore(f);
  EXPECT_EQ(view->m_TableItem.iLandOwnerPos, 0);
  EXPECT_EQ(CardCount(1), 18);
  const std::vector<int> own = view->GetSelfHand()->HandCodes();
  EXPECT_NE(std::find(own.begin(), own.end(), ddz::kSmallJokerCode), own.end());
  EXPECT_NE(std::find(own.begin(), own.end(), ddz::kBigJokerCode), own.end());
  EXPECT_EQ(CardCount(0), 16);
  EXPECT_EQ(CardCount(2), 17);
  EXPECT_EQ(view->m_TableItem.vcBaseCardIndex.size(), 2u);
  EXPECT_EQ(view->m_TableItem.vcTableCardIndex.size(), 2u);
  EXPECT_EQ(view->m_TableItem.iTableCardOwnerPos, 2);
  EXPECT_EQ(view->m_pBottomUIPC->m_pCardCounter->GetCount(2) + view->m_pBottomUIPC->m_pCardCounter->GetCount(3),
            3);  // two 5s and a 6
}

// The restored table is the table of a re-login: the exit state says so, and
// the landlord hat stands at its place at once, with no entrance, no sound
// and no hold on the messages.
TEST_F(ReloginTest, TheRestoredHatStandsAtOnceAndTheExitStateIsRelogin) {
  TakeSounds();
  Restore(Snapshot(2));
  EXPECT_EQ(g_iExitState, 1);
  cocos2d::Sprite* hat = view->m_pPlayerGameInfo[2]->GetLandOwner();
  ASSERT_NE(hat, nullptr);
  EXPECT_TRUE(hat->isVisible());
  EXPECT_EQ(hat->getPosition(), g_ptLandOwner[2]);
  EXPECT_EQ(hat->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
  for (const std::string& sound : TakeSounds()) EXPECT_NE(sound, "ddzSound/222.mp3");
}

// Scores and multiples come from the server as 32-bit numbers: what they
// make on the top bar stops at an int's end instead of wrapping (the base
// score is the called points times the base; a bomb doubles the multiple).
TEST_F(ReloginTest, NumbersBeyondAnIntStopAtItsEnd) {
  Frame huge = Snapshot(0);
  huge[209] = 42;
  PutBE(huge, 248, 625370888);
  PutBE(huge, 212, 1);
  Restore(huge);
  EXPECT_EQ(view->m_pTopUIPC->GetLabel(0)->getString(), "2147483647");
  RunUntilUnlocked();

  Frame hugeStake = Snapshot(0);
  PutBE(hugeStake, 248, 1);
  PutBE(hugeStake, 212, INT_MAX);
  Restore(hugeStake);
  ASSERT_EQ(view->m_TableItem.iTimes, INT_MAX);
  RunUntilUnlocked();
  view->Deliver(Played(2, {0x09, 0x29, 0x49, 0x69}));
  EXPECT_EQ(view->m_TableItem.iTimes, INT_MAX);

  // The table fee of a call-and-rob snapshot comes off each seat's money.
  Frame fee = Snapshot(0);
  fee[140] = 1;
  PutBE(fee, 468, INT_MAX);
  view->GetPlayerNode(0)->iMoney = -5;
  view->GetPlayerNode(2)->iMoney = 7;
  Restore(fee);
  EXPECT_EQ(view->GetPlayerNode(0)->iMoney, INT_MIN);
  EXPECT_EQ(view->GetPlayerNode(2)->iMoney, 7 - INT_MAX);
}

}  // namespace
}  // namespace classictest
