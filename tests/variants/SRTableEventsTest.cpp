// The four-player table's notices from the game base, its re-login snapshot,
// the hand result and the result window's buttons, and the single-player
// game it does not play, on the real view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SRTestSupport.h"
#include "cards/BaseCard.h"
#include "cards/SRShowCard.h"
#include "cards/SendCard.h"
#include "gamedata/GameKinds.h"
#include "gamedata/LayoutConfig.h"
#include "gamedata/TextTables.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/gamebase/AniBase.h"
#include "platform/gamebase/GameMsgBox.h"
#include "widgets/ActiveButtons.h"
#include "widgets/ActivityLayer.h"
#include "widgets/BottomUI.h"
#include "widgets/CardCounterLayer.h"
#include "widgets/GameClock.h"
#include "widgets/LobbyTopBull.h"
#include "widgets/OtherPlayerInfo.h"
#include "platform/engine/Label.h"
#include "widgets/PlayerGameInfo.h"
#include "widgets/PlayerShow.h"
#include "widgets/PrizeGuideAni.h"
#include "widgets/RoomTips.h"
#include "widgets/ResultAnis.h"
#include "widgets/SRResultLayer.h"
#include "widgets/TalkLayer.h"
#include "widgets/SRTopUI.h"
#include "support/HeadClicks.h"
#include "support/MidDealBackground.h"

namespace srtest {
namespace {

// Collects only the direct children of parent whose dynamic type is T, in the order getChildren
// gives them. Nodes deeper in the tree are not searched, so a widget nested under another widget
// is not counted. An empty vector means no child matched.
template <class T>
std::vector<T*> ChildrenOf(cocos2d::Node* parent) {
  std::vector<T*> out;
  for (cocos2d::Node* child : parent->getChildren())
    if (auto* t = dynamic_cast<T*>(child)) out.push_back(t);
  return out;
}

// A notice frame of `size` bytes with the given bytes set.
Frame Notice(int size, std::initializer_list<std::pair<int, std::uint8_t>> bytes) {
  Frame f = Blank(0, size);
  // Each listed index must lie below size; every other byte keeps what Blank put there. A later
  // pair overwrites an earlier pair at the same index.
  for (auto [at, v] : bytes) f[static_cast<std::size_t>(at)] = v;
  return f;
}

using SREventsTest = SRTest;

// ---------------------------------------------------------------- the bar

// With no room list the bottom bar's strip scrolls the four-player table's
// tips, not the classic table's (the landlord against two farmers).
TEST_F(SREventsTest, TheBarScrollsTheFourPlayerTablesTips) {
  EnterSeated();
  ASSERT_NE(view->m_pBottomUI, nullptr);
  RoomTips* tips = view->m_pBottomUI->GetTips();
  ASSERT_NE(tips, nullptr);
  std::vector<std::string> shown, expected;
  for (int i = 0; i < 6; ++i) {
    tips->ShowNextTip();
    shown.push_back(tips->GetLabel()->getString());
    // The expected text for call i is GameText(165 + (i + 1) % 5). The six calls read 166, 167,
    // 168, 169, 165, 166, so the first call already shows the second of five tips, and the sixth
    // proves the strip wraps back to 166.
    expected.push_back(GameText(165 + (i + 1) % 5));
  }
  EXPECT_EQ(shown, expected);
}

// ---------------------------------------------------------------- seats

// A click anywhere on another player's drawn head opens that player's popup
// at once, its corners as well as its centre.
TEST_F(SREventsTest, AClickAnywhereOnAnotherPlayersHeadOpensItsPopup) {
  EnterSeated();
  // With own chair 1, seats 0, 2 and 3 are the other players, and the own seat is left out. The
  // lambda turns each point the helper picks into a tap on the stage.
  ddz::test::ExpectEachHeadClickOpensItsPopup(view, {0, 2, 3}, [&](cocos2d::Vec2 at) { tap(at); });
}

// A seat's figure stays in g_iSeatHeadFigure across that seat's leave and rejoin; a result or a
// login resets it to -1.
TEST_F(SREventsTest, ASeatKeepsItsHeadFigureThroughLeaveAndJoinUntilTheResult) {
  EnterSeated();
  // The recorded figure must match the drawn head, and this value is compared again after the
  // leave and rejoin below.
  const int figure = view->m_pPlayerShow[2]->GetHeadID();
  EXPECT_EQ(g_iSeatHeadFigure[2], figure);
  EXPECT_TRUE(view->m_pPlayerShow[2]->isRunning());
  // Leaving detaches all four of the seat's widgets from the view rather than hiding them, so
  // getParent is null for each.
  view->CallBackPlayerLeaveTable(2);
  for (cocos2d::Node* w : {static_cast<cocos2d::Node*>(view->m_pPlayerShow[2]), static_cast<cocos2d::Node*>(view->m_pPlayerGameInfo[2]),
                           static_cast<cocos2d::Node*>(view->m_pHandCard[2]), static_cast<cocos2d::Node*>(view->m_pSendCard[2])})
    EXPECT_EQ(w->getParent(), nullptr);
  view->CallBackPlayerLeaveTable(1);
  EXPECT_TRUE(view->m_pHandCard[1]->isRunning()) << "the own seat never leaves";
  // The rejoin must reuse the remembered figure instead of drawing a new one.
  view->CallBackPlayerJoinTable(2);
  EXPECT_EQ(view->m_pPlayerShow[2]->GetHeadID(), figure);
  EXPECT_TRUE(view->m_pPlayerShow[2]->isRunning());
  // The result forgets the figures, and so does the login.
  view->Deliver(Result(ResultFields{}));
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(g_iSeatHeadFigure[seat], -1) << seat;
  g_iSeatHeadFigure[0] = 5;
  view->CallBackAuthenResOK();
  EXPECT_EQ(g_iSeatHeadFigure[0], -1);
  // Seats out of range change nothing.
  view->CallBackPlayerJoinTable(4);
  view->CallBackPlayerLeaveTable(-1);
  view->CallBackPlayerReady(7);
}

TEST_F(SREventsTest, ReadyAloneAsksForAnotherTableAfter30sUnlessSomeoneJoinsOrTheTableResets) {
  // Each case runs on a fresh seated view. `within` acts between the 15 s and 31 s marks, and
  // `changes` says whether the request for another table goes out.
  struct Case {
    const char* name;
    std::function<void(SRTestView*)> within;  // during the 30 s
    bool changes;
  } const cases[] = {
      {"alone", [](SRTestView*) {}, true},
      {"a join", [](SRTestView* v) { v->SeatPlayers(1, false), v->CallBackPlayerJoinTable(3); }, false},
      {"a reset", [](SRTestView* v) { v->ResetTable(); }, false},
      {"the background", [](SRTestView* v) { v->CallBackGameEnterBackGround(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnterSeated();
    // Emptying the other three seats leaves the own player alone at the table. That is what arms
    // the 30 s wait when the player readies.
    for (int seat : {0, 2, 3}) view->EmptySeat(seat);
    cocos2d::Log::clear();
    view->CallBackPlayerReady(1);
    EXPECT_NE(view->m_pPlayerGameInfo[1]->GetReady(), nullptr);
    EXPECT_TRUE(view->IsAutoChangeDeskPending());
    // 150 ticks of 0.1 s bring the clock to 15 s before the case acts. 160 more bring it to 31 s,
    // past the 30 s mark, so an unbroken wait must have fired by then.
    tick(150, 0.1f);
    c.within(view);
    tick(160, 0.1f);
    // "SendEscapeReq 0" in the log shows the table change was requested. In every case the pending
    // flag is clear afterwards, whether the wait fired or was cancelled.
    EXPECT_EQ(Logged("SendEscapeReq 0"), c.changes);
    EXPECT_FALSE(view->IsAutoChangeDeskPending());
  }
  // Not alone: nothing is armed.
  EnterSeated();
  view->CallBackPlayerReady(1);
  EXPECT_FALSE(view->IsAutoChangeDeskPending());
}

// The kick runs from the round start; pressing start or going to the background cancels it.
TEST_F(SREventsTest, TheIdleKickShowsTheKickOutBoxAfter120sUnlessTheStartButtonIsPressed) {
  EnterSeated();
  view->OnRoundStart();
  EXPECT_TRUE(view->GetStartButton()->isVisible());
  // 1199 ticks of 0.1 s reach 119.9 s, just short of 120 s. Two more reach 120.1 s, so the box
  // must open inside that last 0.2 s.
  tick(1199, 0.1f);
  EXPECT_FALSE(GameMsgBox::shareMessageBox()->IsOpen());
  tick(2, 0.1f);
  EXPECT_TRUE(GameMsgBox::shareMessageBox()->IsOpen());
  EXPECT_EQ(GameMsgBox::shareMessageBox()->GetText(), GameText(16));
  // The box is a shared singleton, so it is closed here before the second half checks the pending
  // flag.
  GameMsgBox::shareMessageBox()->CloseDialog(0);

  view->OnRoundStart();
  view->OnBtnStart();
  EXPECT_FALSE(view->GetStartButton()->isVisible());
  EXPECT_FALSE(view->IsIdleKickPending());
  view->OnRoundStart();
  view->CallBackGameEnterBackGround();
  EXPECT_FALSE(view->IsIdleKickPending());
}

TEST_F(SREventsTest, ConnectionNoticesMarkOtherSeatsOnlyAndNotTheFastClockSeatsDelay) {
  EnterSeated();
  // bShortClock marks seat 2 as the seat whose delay notice must draw no sign.
  view->Player(2)->bShortClock = 1;
  view->CallBackPlayerNetDelay(0, 300);
  view->CallBackPlayerNetDelay(2, 300);  // the server plays for it: no delay sign
  // Seat 1 is the own chair, so its delay notice draws nothing either.
  view->CallBackPlayerNetDelay(1, 300);
  EXPECT_NE(view->m_pPlayerGameInfo[0]->GetNetDelay(), nullptr);
  EXPECT_EQ(view->m_pPlayerGameInfo[2]->GetNetDelay(), nullptr);
  EXPECT_EQ(view->m_pPlayerGameInfo[1]->GetNetDelay(), nullptr);
  // On seat 0 the disconnect swaps the delay sign for the offline sign; on the own seat 1 it draws
  // nothing.
  view->CallBackOtherPlayerDisconnect(0);
  view->CallBackOtherPlayerDisconnect(1);
  EXPECT_NE(view->m_pPlayerGameInfo[0]->GetOffLine(), nullptr);
  EXPECT_EQ(view->m_pPlayerGameInfo[0]->GetNetDelay(), nullptr) << "the offline sign replaces the delay sign";
  EXPECT_EQ(view->m_pPlayerGameInfo[1]->GetOffLine(), nullptr);
  view->CallBackOtherPlayerLoginAgain(0);
  EXPECT_EQ(view->m_pPlayerGameInfo[0]->GetOffLine(), nullptr);
  // Seats -1 and 4 are out of range. Nothing is asserted for them, so the loop only requires the
  // calls to return.
  for (int seat : {-1, 4}) {
    view->CallBackOtherPlayerDisconnect(seat);
    view->CallBackOtherPlayerLoginAgain(seat);
    view->CallBackPlayerNetDelay(seat, 1);
  }
}

TEST_F(SREventsTest, TaskNumbersFillTheTopBarsCountsAndTaskPanel) {
  EnterSeated();
  DealAndWait();
  // The expectations split the seven values this way: the first five fill the top bar's gold
  // counts 0..4 (9 down to 5), and the last two fill task counts 0 and 1 (40, 41).
  int values[DDZGameView::kTaskValues] = {9, 8, 7, 6, 5, 40, 41};
  view->UpdateTaskNum(values);
  SRTopUI* top = view->GetTopBar();
  EXPECT_EQ(top->GetGoldNum(0)->getString(), "9");
  EXPECT_EQ(top->GetGoldNum(4)->getString(), "5");
  EXPECT_EQ(top->GetTaskNum(0)->getString(), "40");
  EXPECT_EQ(top->GetTaskNum(1)->getString(), "41");
  // A null array is accepted and leaves the counts as the last call set them.
  view->UpdateTaskNum(nullptr);
  EXPECT_EQ(top->GetTaskNum(1)->getString(), "41");
}

// ---------------------------------------------------------------- jackpot, red packets, escape

TEST_F(SREventsTest, JackpotRedPacketAndEscapeNotices) {
  EnterSeated();
  // All cases run in order on one view and never reset these totals. Each case's yuanbao and money
  // therefore carry what the earlier cases left, starting from 5000 money and 10 yuanbao.
  GameViewBase::m_GlobalInfo.iMoney = 5000;
  GameViewBase::m_GlobalInfo.iYuanBao = 10;
  // The jackpot kind sits at byte 9, and its value is read big-endian from bytes 12..15. Jackpot 4
  // with 0x0102 = 258 takes 10 to 268, and the 15-byte copy changes nothing. Jackpot 7 with 9
  // gives 277; with ff ff ff fd (−3) it gives 274; a zero opens box text 105. The red packet's
  // kind sits at byte 12. Kind 3 adds byte 8 (2) to the yuanbao, giving 276, and byte 28 (100) to
  // the money, giving 5100.
  struct Case {
    const char* name;
    int which;  // 0 jackpot, 1 red packet
    Frame frame;
    int yuanbao, money;
    int guideKind;  // -1 none
    int boxText;    // -1 none
  } const cases[] = {
      {"jackpot 4: yuanbao, big-endian", 0, Notice(16, {{9, 4}, {14, 1}, {15, 2}}), 268, 5000, -1, -1},
      {"jackpot 4 cut short", 0, Notice(15, {{9, 4}, {14, 2}}), 268, 5000, -1, -1},
      {"jackpot 7 changes the yuanbao", 0, Notice(16, {{9, 7}, {15, 9}}), 277, 5000, -1, -1},
      {"jackpot 7 may take yuanbao away", 0, Notice(16, {{9, 7}, {12, 0xff}, {13, 0xff}, {14, 0xff}, {15, 0xfd}}),
       274, 5000, -1, -1},
      {"jackpot 7 of 0: the box", 0, Notice(16, {{9, 7}}), 274, 5000, -1, 105},
      {"jackpot 7 cut short", 0, Notice(15, {{9, 7}, {14, 9}}), 274, 5000, -1, -1},
      {"jackpot of another kind", 0, Notice(16, {{9, 5}, {15, 9}}), 274, 5000, -1, -1},
      {"red packet 3: money and yuanbao", 1, Notice(32, {{8, 2}, {12, 3}, {28, 100}}), 276, 5100, 1, -1},
      {"red packet 3 cut short", 1, Notice(31, {{8, 2}, {12, 3}}), 276, 5100, -1, -1},
      {"red packet 30", 1, Notice(16, {{12, 30}}), 276, 5100, 7, -1},
      {"red packet 31", 1, Notice(16, {{12, 31}}), 276, 5100, 8, -1},
      {"red packet of another kind", 1, Notice(16, {{12, 4}}), 276, 5100, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing the animations and closing the shared box first keeps a guide or box left by an
    // earlier case from counting here.
    view->GetAniManage()->Clear();
    GameMsgBox::shareMessageBox()->CloseDialog(0);
    // The callbacks take a mutable char buffer, so each case's const frame is copied into one
    // first.
    std::vector<char> copy(c.frame.begin(), c.frame.end());
    if (c.which == 0) {
      view->CallBackJackPotNotice(copy.data(), static_cast<int>(copy.size()));
    } else {
      view->CallBackHongBaoNotice(copy.data(), static_cast<int>(copy.size()));
    }
    EXPECT_EQ(GameViewBase::m_GlobalInfo.iYuanBao, c.yuanbao);
    EXPECT_EQ(view->Player(1)->iYuanBao, c.yuanbao);
    EXPECT_EQ(GameViewBase::m_GlobalInfo.iMoney, c.money);
    // The global yuanbao, the own seat 1's yuanbao and the bottom bar must all agree in every
    // case.
    EXPECT_EQ(view->m_pBottomUI->GetYBNum(), c.yuanbao) << "the bottom bar shows the yuanbao";
    // Guides are looked for among the view's direct children only. At most one may be present, and
    // its m_iPrizeType must match the case: 1 for red packet 3, and 7 and 8 for kinds 30 and 31.
    const auto guides = ChildrenOf<AniPrizeGuide>(view);
    if (c.guideKind < 0) {
      EXPECT_TRUE(guides.empty());
    } else {
      ASSERT_EQ(guides.size(), 1u);
      EXPECT_EQ(guides[0]->m_iPrizeType, c.guideKind);
    }
    EXPECT_EQ(GameMsgBox::shareMessageBox()->IsOpen(), c.boxText >= 0);
    if (c.boxText >= 0) {
      EXPECT_EQ(GameMsgBox::shareMessageBox()->GetText(), GameText(c.boxText));
    }
  }
  // The mini-game's escape code, or any other, changes nothing on this table.
  GameMsgBox::shareMessageBox()->CloseDialog(0);
  // Clearing the log first lets the empty-log check below show that the two escape codes wrote
  // nothing at all.
  cocos2d::Log::clear();
  view->CallBackEscapeNotice(98);
  view->CallBackEscapeNotice(3);
  EXPECT_FALSE(GameMsgBox::shareMessageBox()->IsOpen());
  EXPECT_TRUE(cocos2d::Log::lines().empty());
}

TEST_F(SREventsTest, TheAnnouncementTakesAtMost199BytesAndOnlyKind1ReachesTheStrip) {
  EnterSeated();
  LobbyTopBull* strip = view->GetTopBull();
  // The strip's label may not exist before anything is shown, so a missing label reads as an empty
  // string.
  auto shown = [&] { return strip->GetLabel() != nullptr ? strip->GetLabel()->getString() : std::string(); };
  Frame full = Notice(209, {{208, 1}});
  // Byte 208 holds kind 1, and bytes 8..207 hold 200 'a's, one more than the strip takes. A
  // correct cut therefore shows exactly 199.
  for (int i = 8; i < 208; ++i) full[static_cast<std::size_t>(i)] = 'a';  // no zero before byte 208
  struct Case {
    const char* name;
    Frame frame;
  } const cases[] = {
      {"another kind", Notice(209, {{8, 'x'}, {208, 3}})},
      {"cut before the kind", Notice(208, {{8, 'y'}, {207, 1}})},
  };
  std::vector<char> first(full.begin(), full.end());
  view->CallBackShowBullInfo(first.data(), static_cast<int>(first.size()));
  EXPECT_EQ(shown(), std::string(199, 'a')) << "199 bytes, no more";
  // Neither case may replace the shown text or queue anything. Kind 3 is not shown, and the
  // 208-byte frame ends before byte 208, where the kind would be.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<char> copy(c.frame.begin(), c.frame.end());
    view->CallBackShowBullInfo(copy.data(), static_cast<int>(copy.size()));
    EXPECT_EQ(shown(), std::string(199, 'a'));
    EXPECT_TRUE(strip->GetQueue().empty());
  }
  // Off the stage nothing is shown.
  view->removeFromParent();
  Frame other = Notice(209, {{8, 'z'}, {208, 1}});
  std::vector<char> copy(other.begin(), other.end());
  view->CallBackShowBullInfo(copy.data(), static_cast<int>(copy.size()));
  EXPECT_EQ(strip->GetQueue().size(), 0u);
}

// ---------------------------------------------------------------- background and foreground

TEST_F(SREventsTest, TheBackgroundTakesEveryHoldOffOnceAndTheForegroundLowersOnlyItsOwn) {
  EnterSeated();
  // The deal takes one hold on the main message lock and the double sign takes a second, giving 2.
  view->Deliver(Deal(DefaultDeal()));
  view->ShowDoubleAni(1, 2);
  EXPECT_EQ(Lock(), 2) << "the deal and the sign";
  // Entering the background drops both holds and takes a single one of its own. Repeating it adds
  // nothing, and 5 s of ticks (100 × 0.05) in the background do not release it.
  view->CallBackGameEnterBackGround();
  EXPECT_EQ(Lock(), 1) << "only the background's hold";
  view->CallBackGameEnterBackGround();
  EXPECT_EQ(Lock(), 1) << "a second background holds nothing more";
  EXPECT_EQ(view->m_pHandCard[1]->getParent(), nullptr);
  EXPECT_EQ(view->m_pPlayerShow[0]->getParent(), nullptr);
  tick(100, 0.05f);
  EXPECT_EQ(Lock(), 1);

  // The old pointer is kept only to prove that the foreground built a new own hand instead of
  // reattaching this one.
  Vell_SpriteCardManage* oldHand = view->m_pHandCard[1];
  cocos2d::Log::clear();
  view->CallBackGameEnterForeGround();
  EXPECT_EQ(Lock(), 0);
  EXPECT_NE(view->m_pHandCard[1], oldHand) << "a new own hand";
  EXPECT_TRUE(view->m_pHandCard[1]->isRunning());
  EXPECT_TRUE(view->m_pGameClock->isRunning());
  EXPECT_FALSE(Logged("GameViewBase::QuitGame"));

  // Resume flag 0: the foreground leaves the table.
  EnterSeated();
  // With m_bForeGroundFlag at 0, the return to the foreground quits the game instead of
  // rebuilding, and it still leaves the lock at 0.
  view->m_bForeGroundFlag = 0;
  view->CallBackGameEnterBackGround();
  cocos2d::Log::clear();
  view->CallBackGameEnterForeGround();
  EXPECT_TRUE(Logged("GameViewBase::QuitGame"));
  EXPECT_EQ(Lock(), 0);
}

// Each foreground builds the own hand, the clock and the deal anew in place
// of the old ones: the view keeps as many widgets after ten trips to the
// background as after one.
TEST_F(SREventsTest, RepeatedBackgroundsKeepOneOwnHandClockAndDeal) {
  EnterSeated();
  std::vector<std::size_t> kept;
  // The kept-widget count is recorded after each trip. Equal first and last values mean the ten
  // rebuilds replaced widgets rather than piling them up.
  for (int trip = 0; trip < 10; ++trip) {
    view->CallBackGameEnterBackGround();
    view->CallBackGameEnterForeGround();
    kept.push_back(view->KeptWidgets());
  }
  EXPECT_EQ(kept.front(), kept.back());
  EXPECT_EQ(ChildrenOf<SRSelfHandCard>(view).size(), 1u);
  // A foreground without a background replaces them too.
  view->CallBackGameEnterForeGround();
  EXPECT_EQ(view->KeptWidgets(), kept.back());
  EXPECT_EQ(ChildrenOf<SRSelfHandCard>(view).size(), 1u);
  EXPECT_EQ(ChildrenOf<GameClock>(view).size(), 1u);
}

// The window goes away in the middle of the deal: the deal goes with the
// table, and the snapshot alone fills the hands and the bottom cards.
TEST_F(SREventsTest, ABackgroundDuringTheDealLeavesTheHandsToTheSnapshot) {
  EnterSeated();
  view->Deliver(Deal(DefaultDeal()));
  // The helper gets a way to advance time in 0.05 s ticks, a reader of the own hand's count, and
  // 25. ASSERT_NO_FATAL_FAILURE stops this test if an assertion fails inside the helper.
  ASSERT_NO_FATAL_FAILURE(ddz::test::LeaveAndComeBackMidDeal(
      *view, [this](int n) { tick(n, 0.05f); }, [this] { return Hand()->GetCardCount(); }, 25));
  ReloginFields r;
  r.own = SomeHand();
  // Four hands of 25 plus the 8 bottom cards make 108 cards.
  r.counts = {25, 25, 25, 25};
  view->Deliver(Relogin(r));
  // 300 ticks of 0.05 s give any leftover deal animation 15 s to act. The counts must still be the
  // snapshot's, and no hold may remain.
  tick(300, 0.05f);
  EXPECT_EQ(Hand()->GetCardCount(), 25);
  for (int seat : {0, 2, 3}) EXPECT_EQ(view->m_pHandCard[seat]->GetCardCount(), 25) << seat;
  EXPECT_EQ(view->m_pBaseCard->GetCardCount(), 8);
  EXPECT_EQ(Lock(), 0);
}

TEST_F(SREventsTest, TheBackgroundWithTheResultOpenLowersTheResultsHoldOnce) {
  EnterSeated();
  view->Deliver(Result(ResultFields{}));
  // The result takes one hold. The background drops it and takes its own, so the count stays 1
  // while the window is detached.
  EXPECT_EQ(Lock(), 1);
  view->CallBackGameEnterBackGround();
  EXPECT_EQ(Lock(), 1) << "the result's hold went, the background's came";
  EXPECT_EQ(view->GetResultLayer()->getParent(), nullptr);
  view->CallBackGameEnterForeGround();
  EXPECT_EQ(Lock(), 0);
  // The window is gone, so this continue must not lower the counter again; a "lowered below 0" log
  // line would show that it did.
  view->OnResultBtnContinue();  // a late click of the gone window
  EXPECT_EQ(Lock(), 0);
  EXPECT_FALSE(Logged("lowered below 0"));
}

// ---------------------------------------------------------------- re-login

TEST_F(SREventsTest, AReloginBeforeTheLandlordShowsTheBidsAndEightFaceDownBottomCards) {
  EnterSeated();
  ReloginFields r;
  // Bids are given per seat, with -1 for none yet. Seats 0 and 2 then show a point sign, and the
  // own seat 1 (bid -1) shows none.
  r.bids = {2, -1, 0, 1};
  r.own = SomeHand();
  // A 0 byte in the hand is an empty slot and is not counted, so the 25 given cards become 24.
  r.own[3] = 0;  // an empty slot
  r.counts = {25, 25, 20, 25};
  r.times = 2;
  r.baseScore = 50;
  r.golden = 13;
  r.gold = {1, 2, 3, 4, 5};
  view->Deliver(Relogin(r));
  EXPECT_EQ(view->m_TableItem.iLandOwnerPos, -1);
  EXPECT_EQ(Hand()->GetCardCount(), 24);
  EXPECT_EQ(view->m_pHandCard[2]->GetCardCount(), 20);
  EXPECT_EQ(view->m_pBaseCard->GetCardCount(), 8);
  // Before a landlord is named, the eight bottom cards lie face down: each item's back sprite must
  // exist and be visible.
  for (const BaseCardItem* item : view->m_pBaseCard->GetItems()) EXPECT_TRUE(item->pBackSprite != nullptr && item->pBackSprite->isVisible());
  EXPECT_NE(view->m_pPlayerGameInfo[0]->GetPoint(), nullptr);
  EXPECT_NE(view->m_pPlayerGameInfo[2]->GetPoint(), nullptr);
  EXPECT_EQ(view->m_pPlayerGameInfo[1]->GetPoint(), nullptr) << "no bid yet";
  EXPECT_EQ(view->m_TableItem.iTimes, 2);
  EXPECT_EQ(view->m_TableItem.iBaseScore, 50);
  // The snapshot's golden value 13 shows in the hand as rank 12.
  EXPECT_EQ(Hand()->GetGoldenRank(), 12);
  EXPECT_TRUE(Hand()->isTouchEnabled());
}

TEST_F(SREventsTest, AReloginAfterTheLandlordLaysTheLastPlayAndTheShownHandOut) {
  // tableSeat is the table chair when a play lies on the table, and the landlord's seat when none
  // does, as in the second case. openRow is true only when the landlord's hand is shown and the
  // landlord is not the own chair 1.
  struct Case {
    const char* name;
    int landlordChair;
    std::vector<std::uint8_t> table;
    int tableChair;
    bool shown;
    int tableSeat;    // whose row holds the play, and iTableCardOwnerPos
    bool openRow;
  } const cases[] = {
      {"a play of another seat on the table", 0, {Card(0, 9), Card(1, 9)}, 3, true, 3, true},
      {"no play: the landlord leads", 2, {}, 3, false, 2, false},
      {"the own landlord's shown hand is not opened", 1, {Card(0, 9)}, 1, true, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnterSeated();
    ReloginFields r;
    r.landlordChair = c.landlordChair;
    r.own = SomeHand();
    r.table = c.table;
    r.tableChair = c.tableChair;
    r.shown = c.shown;
    r.shownCards = {Card(0, 3), Card(1, 3), Card(2, 3)};
    // The middle 0 byte is no card, so only two bottom cards are kept.
    r.bottom = {Card(0, 1), 0, Card(1, 1)};
    r.times = 4;
    view->Deliver(Relogin(r));
    EXPECT_EQ(view->m_TableItem.iLandOwnerPos, c.landlordChair);
    PlayerGameInfo* info = view->m_pPlayerGameInfo[c.landlordChair];
    ASSERT_NE(info->GetLandOwner(), nullptr);
    // The hat must carry no running actions, since a snapshot restores the table without animating
    // it.
    EXPECT_EQ(info->GetLandOwner()->getNumberOfRunningActions(), 0) << "the hat without animation";
    EXPECT_EQ(view->m_TableItem.iTableCardOwnerPos, c.tableSeat);
    EXPECT_EQ(view->m_pSendCard[c.tableSeat]->GetCardCount(), static_cast<int>(c.table.size()));
    EXPECT_EQ(view->m_TableItem.vcTableCardIndex.size(), c.table.size());
    EXPECT_EQ(view->GetShowCard()->getParent() != nullptr, c.openRow);
    EXPECT_EQ(view->m_TableItem.iShowCardTable, c.openRow ? c.landlordChair : -1);
    EXPECT_EQ(view->m_TableItem.vcBaseCardIndex.size(), 2u) << "the 0 byte is no card";
    // The own hand's role reads 2 when the own chair 1 is the landlord, and 1 otherwise.
    EXPECT_EQ(Hand()->GetRole(), c.landlordChair == 1 ? 2 : 1);
  }
}

// A snapshot of a hand whose landlord is named lays the bottom cards face up
// where the player can read them: before the first play where the landlord's
// naming turns them, clear of the card counter's strip the player opens;
// once a play stands, clear of the played row (the top seat's reaches down
// to the middle). The table laid out as the program lays out its game.
TEST_F(SREventsTest, AReloginLaysTheBottomCardsClearOfTheOpenCounterOrOfThePlayOnTheTable) {
  // Sets the global view type to four-player for this test and restores the old value when the
  // scope ends, including on an early return from a failed ASSERT.
  struct ViewType {
    int was = g_iGameViewType;
    ViewType() { g_iGameViewType = ddz::kViewFourPlayer; }
    ~ViewType() { g_iGameViewType = was; }
  } const fourPlayer;
  // Maps a node's content rectangle through its node-to-world transform, so boxes of nodes under
  // different parents compare in window coordinates.
  const auto box = [](const cocos2d::Node* n) {
    const cocos2d::Size size = n->getContentSize();
    return n->getNodeToWorldTransform().applyToRect(cocos2d::Rect(0, 0, size.width, size.height));
  };
  struct Case {
    const char* name;
    std::vector<std::uint8_t> table;  // the top seat's play, chair 3
  } const cases[] = {
      {"before the first play, the counter opened", {}},
      {"the top seat's play on the table", {Card(0, 9), Card(1, 9), Card(2, 9), Card(3, 9)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnterSeated();
    ReloginFields r;
    // Chair 3 is the top seat, and both the landlord and any play sit there.
    r.landlordChair = 3;
    r.own = SomeHand();
    r.table = c.table;
    r.tableChair = 3;
    r.bottom = {Card(2, 5), Card(2, 6), Card(2, 7), Card(2, 8), Card(3, 5), Card(3, 6), Card(3, 7), Card(3, 8)};
    view->Deliver(Relogin(r));
    std::vector<const cocos2d::Node*> others;
    if (c.table.empty()) {
      SRTopUI* top = view->GetTopBar();
      ASSERT_NE(top, nullptr);
      // Clicking the counter button is what opens the counter in the first case. Without it the
      // strip would not be running and there would be nothing to keep clear of.
      top->OnTopBtnClick(top->GetTopBtn(TopUIBase::kCardCounterBtn));
      ASSERT_NE(top->GetCardCounter(), nullptr);
      ASSERT_TRUE(top->GetCardCounter()->isRunning()) << "the counter did not open";
      others.push_back(top->GetCardCounter()->GetBackground());
    } else {
      // Every child of the top seat's played row counts as an obstacle.
      for (const cocos2d::Node* card : view->m_pSendCard[3]->getChildren()) others.push_back(card);
      ASSERT_FALSE(others.empty());
    }
    ASSERT_EQ(view->m_pBaseCard->GetCardCount(), 8);
    for (const BaseCardItem* item : view->m_pBaseCard->GetItems()) {
      ASSERT_NE(item->pFaceSprite, nullptr);
      // Each face-up bottom card must miss every obstacle, and the failure message names the
      // card's index.
      for (const cocos2d::Node* other : others)
        EXPECT_FALSE(box(item->pFaceSprite).intersectsRect(box(other))) << "bottom card " << item->iCardIndex;
    }
  }
}

// ---------------------------------------------------------------- the result

TEST_F(SREventsTest, TheResultSettlesMoneyAsChangeLessFeeAndFillsTheWindow) {
  EnterSeated();
  DealAndWait();
  // The own chair 1 is the landlord, so the window's bLandOwner must be true.
  view->m_TableItem.iLandOwnerPos = 1;
  // Seat 3 starts at INT_MIN + 100. Its change of −300 less a fee of 2147483647 would land far
  // below INT_MIN, and the expectation holds it at INT_MIN.
  view->Player(3)->iMoney = -2147483647 - 1 + 100;  // the fee would run it past the int range
  ResultFields r;
  r.scores = {-300, 900, -300, -300};
  r.fees = {10, 20, 30, 2147483647};
  // The left seat's kept cards include a 0 byte that is no card, so two cards lie open.
  r.cards[0] = {Card(0, 3), 0, Card(1, 3)};
  r.value = 2;
  view->Deliver(Result(r));
  // Each seat starts at 5000 and moves by its change less its fee: seat 0 by −300 − 10 = −310,
  // seat 1 by 900 − 20 = 880, and seat 2 by −300 − 30 = −330.
  const int expected[4] = {5000 - 310, 5000 + 880, 5000 - 330, -2147483647 - 1};
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(view->Player(seat)->iMoney, expected[seat]) << seat;
  // The global money follows the own seat 1: 5000 + 880.
  EXPECT_EQ(GameViewBase::m_GlobalInfo.iMoney, 5880);
  EXPECT_EQ(view->m_pSendCard[0]->GetCardCount(), 2) << "the left seat's cards lie open";
  SRResultLayer* screen = view->GetResultLayer();
  EXPECT_TRUE(screen->isRunning());
  EXPECT_TRUE(screen->bLandOwner);
  EXPECT_EQ(screen->vcResult[1], 900);
  // r.value 2 shows on the window as iSendBombNum.
  EXPECT_EQ(screen->iSendBombNum, 2);
  EXPECT_TRUE(view->IsResultLockHeld());
  EXPECT_EQ(view->GetAllWinNum(), 1);
}

// The span of a row's cards along the window's x axis.
std::pair<float, float> CardSpan(const cocos2d::Node* row) {
  // The span starts inverted, at 1e9 to −1e9, so a row with no visible sprite returns first
  // greater than second. Callers only take spans of rows that hold cards.
  std::pair<float, float> span(1e9f, -1e9f);
  for (const cocos2d::Node* card : row->getChildren()) {
    // Only visible Sprite children count; other nodes in the row are skipped.
    if (dynamic_cast<const cocos2d::Sprite*>(card) == nullptr || !card->isVisible()) continue;
    const cocos2d::Rect box = card->getBoundingBox();
    // Each card's bounding box is in the row's space, so its edges go through convertToWorldSpace
    // before the min and max.
    span.first = std::min(span.first, row->convertToWorldSpace(box.origin).x);
    span.second = std::max(span.second, row->convertToWorldSpace(cocos2d::Vec2(box.getMaxX(), 0)).x);
  }
  return span;
}

// The other seats' kept cards on the result lie in blocks clear of each
// other and inside the window, however many each kept (a farmer keeping
// its whole hand of 25 too), and go back to their played rows' own layout
// for the next hand.
TEST_F(SREventsTest, TheKeptCardsLieClearOfEachOtherAndGoBackForTheNextHand) {
  struct Case {
    const char* name;
    int left, right, top;  // cards kept by each seat
  } const cases[] = {
      {"the top seat alone", 0, 0, 7},
      {"beside the right seat's", 0, 8, 7},
      {"between both side seats'", 5, 6, 5},
      {"three whole hands", 25, 25, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnterSeated();
    DealAndWait();
    ResultFields r;
    // Kept counts are listed in seat order: left 0, own 1 with none, right 2, top 3.
    const int kept[4] = {c.left, 0, c.right, c.top};
    for (int seat : {0, 2, 3})
      for (int i = 0; i < kept[seat]; ++i)
        r.cards[static_cast<std::size_t>(view->GetTableNumByTablePos(seat))].push_back(Card(i % 4, 3 + i / 4));
    view->Deliver(Result(r));
    auto* top = dynamic_cast<SendCard*>(view->m_pSendCard[SendCard::kTop]);
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->GetCardCount(), c.top);
    const auto [topLeft, topRight] = CardSpan(top);
    // The top block's right edge must lie left of the right block, which must end within 1280.
    // This is checked only when that seat kept cards, since an empty row has no span.
    if (c.right > 0) {
      EXPECT_LT(topRight, CardSpan(view->m_pSendCard[SendCard::kRight]).first);
      EXPECT_LE(CardSpan(view->m_pSendCard[SendCard::kRight]).second, 1280);
    }
    if (c.left > 0) {
      EXPECT_GT(topLeft, CardSpan(view->m_pSendCard[SendCard::kLeft]).second);
      EXPECT_GE(CardSpan(view->m_pSendCard[SendCard::kLeft]).first, 0);
    }
    // The kept-block layout holds while the result is up, and continue undoes it for the next
    // hand.
    EXPECT_TRUE(top->IsKeptBlock());
    view->OnResultBtnContinue();
    EXPECT_FALSE(top->IsKeptBlock());
  }
}

TEST_F(SREventsTest, TheCapFlagAndTheSpringDoubling) {
  struct Case {
    const char* name;
    int cap, times, base, spring;
    bool capped;
    int timesAfter;
  } const cases[] = {
      {"cap 300 at 100", 300, 1, 100, 0, true, 1},
      {"cap 300 at 99", 300, 1, 99, 0, false, 1},
      {"no cap", 0, 1, 1000, 0, false, 1},
      {"spring", 0, 3, 10, 1, false, 6},
      {"anti-spring", 0, 3, 10, 2, false, 6},
      {"another spring byte", 0, 3, 10, 3, false, 3},
      {"spring reaches the cap", 300, 5, 10, 1, true, 10},
  };
  // Each case deals with its own cap and base, then forces iTimes before the result. Bases 100 and
  // 99 sit on either side of the cap. Spring bytes 1 and 2 double 3 to 6, and byte 3 leaves it.
  // The last case reaches the cap only after the spring doubles 5 to 10.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnterSeated();
    DealFields d = DefaultDeal();
    d.cap = c.cap;
    d.baseScore = c.base;
    DealAndWait(d);
    view->m_TableItem.iTimes = c.times;
    ResultFields r;
    r.spring = c.spring;
    view->Deliver(Result(r));
    EXPECT_EQ(view->m_TableItem.iTimes, c.timesAfter);
    EXPECT_EQ(view->GetResultLayer()->bFenDing, c.capped);
    // A spring animation appears only for spring bytes 1 and 2.
    EXPECT_EQ(ChildrenOf<AniSpring>(view).size(), c.spring == 1 || c.spring == 2 ? 1u : 0u);
  }
}

TEST_F(SREventsTest, WithTheThirdSwitchTheWindowWaitsForTheResultPause) {
  EnterSeated();
  // With the third switch on, the window is held back: it is not running right after the result,
  // though the lock is held. It is running after 70 ticks of 1/60 s, about 1.17 s.
  GameViewBase::m_GlobalInfo.bThirdSwitch = 1;
  ResultFields r;
  r.scores = {1, 2, 3, 4};
  view->Deliver(Result(r));
  EXPECT_FALSE(view->GetResultLayer()->isRunning());
  EXPECT_TRUE(view->IsResultLockHeld());
  tick(70, 1.0f / 60);
  EXPECT_TRUE(view->GetResultLayer()->isRunning());
  EXPECT_EQ(view->GetResultLayer()->vcResult[3], 4);
}

TEST_F(SREventsTest, TheResultCountsDownTheActivitysHands) {
  EnterSeated();
  // Two results, each closed by continue, bring the activity's count below 1, and the button found
  // by 2 must be gone.
  view->Deliver(Activity(39, 1, 2));
  for (int hand = 0; hand < 2; ++hand) {
    view->Deliver(Result(ResultFields{}));
    view->OnResultBtnContinue();
  }
  EXPECT_EQ(view->GetActivityLayer()->FindActiveBtn(2), nullptr) << "gone below 1";
}

TEST_F(SREventsTest, EachResultButtonActsOnceAndLowersTheResultsHoldOnce) {
  struct Case {
    const char* name;
    std::function<void(SRResultLayer*)> press;
    std::string logged;
    int boxText;  // -1 none
  } const cases[] = {
      {"continue", [](SRResultLayer* s) { s->OnBtnContinue(); }, "SendEscapeReq 0", -1},
      {"quit", [](SRResultLayer* s) { s->OnBtnQuit(); }, "GameViewBase::QuitGame", -1},
      {"the 100 s time-out leaves", [](SRResultLayer*) {}, "GameViewBase::QuitGame", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnterSeated();
    // An extra hold stands for something else, so that lowering the result's hold twice would show
    // as 0 instead of 1. It is taken back at the end of each case, so every case starts from the
    // same count.
    GameViewBase::m_iLockMainMsgCount += 1;  // a hold of something else
    view->Deliver(Result(ResultFields{}));
    EXPECT_EQ(Lock(), 2);
    SRResultLayer* screen = view->GetResultLayer();
    cocos2d::Log::clear();
    c.press(screen);
    // 1010 ticks of 0.1 s reach 101 s, past the 100 s countdown.
    tick(1010, 0.1f);  // the countdown ends (and acts unless a button did)
    screen->OnBtnContinue();  // a click racing the time-out
    view->OnResultBtnQuit();  // and a second lowering from elsewhere
    // After a button, the time-out, a late continue and a quit from the view, only the result's
    // one hold may be gone.
    EXPECT_EQ(Lock(), 1) << "lowered exactly once";
    EXPECT_TRUE(Logged(c.logged));
    GameViewBase::m_iLockMainMsgCount -= 1;
  }
  // The mini-game button: the escape to the mini-game and the waiting box.
  EnterSeated();
  view->Deliver(Result(ResultFields{}));
  cocos2d::Log::clear();
  // The mini-game button lowers the result's hold, sends escape code 98, shows box text 116 and
  // detaches the window.
  view->OnResultBtnSmallGame();
  EXPECT_EQ(Lock(), 0);
  EXPECT_TRUE(Logged("SendEscapeReq 98"));
  EXPECT_EQ(GameMsgBox::shareMessageBox()->GetText(), GameText(116));
  EXPECT_EQ(view->GetResultLayer()->getParent(), nullptr);
}

// The seats' tips stand over the result window: no idle tip shows while it
// is up, and they show again once it goes.
TEST_F(SREventsTest, NoIdleTipShowsOverTheResultWindow) {
  EnterSeated();
  TalkTip* tips = view->m_pTalkTip;
  ASSERT_NE(tips, nullptr);
  view->Deliver(Result(ResultFields{}));
  ASSERT_TRUE(view->GetResultLayer()->isRunning());
  // While the window runs, ShowRandomTip must create no tip. Once continue closes the window, the
  // same call must create one.
  tips->ShowRandomTip();
  EXPECT_EQ(tips->GetRandomTip(), nullptr);
  view->GetResultLayer()->OnBtnContinue();
  tips->ShowRandomTip();
  EXPECT_NE(tips->GetRandomTip(), nullptr);
}

// ---------------------------------------------------------------- single-player

TEST_F(SREventsTest, TheSinglePlayerGameShowsTheBoxAndTheOwnTurnsRunNoClock) {
  // Play mode 1 is set before entering, because the box is checked right after EnterSeated. SetUp
  // resets the mode to 0 for the other tests.
  GameViewBase::m_GlobalInfo.iPlayMode = 1;
  EnterSeated();
  GameMsgBox* box = GameMsgBox::shareMessageBox();
  EXPECT_TRUE(box->IsOpen());
  EXPECT_EQ(box->GetText(), GameText(SRGameView::kTextNoSinglePlayer));
  EXPECT_NE(box->GetConfirmAction(), nullptr) << "its button leaves";
  EXPECT_FALSE(GameText(SRGameView::kTextNoSinglePlayer).empty());
  // No single-player server is created for this table.
  EXPECT_EQ(view->GetSingleServer(), nullptr);
  box->CloseDialog(0);
  // The table's single-player branches, on scripted frames.
  DealAndWait();
  struct Case {
    Frame turn;
    bool ownClock;
    int holdMs;
  } const cases[] = {
      {Turn(67, 1), false, 0}, {Turn(67, 0), true, 1000}, {Turn(66, 1), false, 0}, {Turn(66, 3), true, 1000}};
  for (const auto& c : cases) {
    // The trace label packs byte 1 and byte 8 of the frame into one number, byte 1 × 10 + byte 8,
    // which keeps the four cases apart.
    SCOPED_TRACE(int(c.turn[1]) * 10 + c.turn[8]);
    // The hold time is zeroed before each frame, so Remaining reads only what that frame set: 1000
    // ms when the own clock shows, 0 when it does not.
    GameViewBase::m_iLockMainMsgTime = 0;
    view->Deliver(c.turn);
    EXPECT_EQ(view->m_pGameClock->isVisible(), c.ownClock);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgTime.Remaining(), c.holdMs);
  }
}

}  // namespace
}  // namespace srtest
