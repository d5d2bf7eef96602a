// The tournament deal (71): the own 17 cards by the own chair, the scores by
// table number, the final table's number, the base score, request 25, the
// deal's own hold of the message lock, and the layout file the view loads.
#include "CompeteTestSupport.h"
#include "cards/DealCard.h"
#include "gamedata/LayoutConfig.h"
#include "gamedata/TextTables.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Label.h"
#include "platform/os/OsApiBase.h"
#include "widgets/PlayerGameInfo.h"

namespace competetest {
namespace {

class DealTest : public CompeteTest {};

// The own chair always sits at seat 1, so table number t lands at seat (t - chair + 1) mod 3. For
// chair 0 that gives 1, 2, 0; for chair 2 it gives 2, 0, 1. The identity row for chair 1 shows
// that the test's mapping is not simply copied from it.
TEST_F(DealTest, TheOwnCardsAndTheScoresFollowTheOwnChair) {
  struct Case {
    int chair;
    int seatOfTable[3];
  };
  const Case cases[] = {{0, {1, 2, 0}}, {1, {0, 1, 2}}, {2, {2, 0, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chair);
    GameViewBase::m_GlobalInfo.iChairID = c.chair;
    DealFields d;
    // The face-up card belongs to the own table number, so every case deals with a face-up card a
    // seat can show.
    d.openTable = c.chair;
    DealAndSettle(d);
    std::vector<int> dealt;
    // Cards are compared as codes after sorting, so only the set of the own 17 counts, not the
    // order the hand keeps them in.
    for (std::uint8_t b : ChairCards(c.chair)) dealt.push_back(ddz::CardByteToCode(b));
    std::vector<int> held = view->GetSelfHand()->HandCodes();
    std::sort(dealt.begin(), dealt.end());
    std::sort(held.begin(), held.end());
    EXPECT_EQ(held, dealt);
    for (int t = 0; t < 3; ++t) {
      const int seat = c.seatOfTable[t];
      // With chair 2, scores[0] = 100 must land at seat 2, and the label must read "100".
      EXPECT_EQ(view->m_TableItem.iCompeteAmount[seat], d.scores[t]) << "table number " << t;
      ASSERT_NE(view->m_pPlayerGameInfo[seat]->GetAmountLabel(), nullptr);
      EXPECT_EQ(view->m_pPlayerGameInfo[seat]->GetAmountLabel()->getString(), std::to_string(d.scores[t]));
    }
  }
}

TEST_F(DealTest, AnOwnChairOutsideTheTableDropsTheDeal) {
  // Chairs 3, -1 and 9 lie outside 0..2. The five ticks give any deferred work a chance to change
  // the snapshot.
  for (int chair : {3, -1, 9}) {
    SCOPED_TRACE(chair);
    GameViewBase::m_GlobalInfo.iChairID = chair;
    const TableState before = StateOf(view);
    view->Deliver(CompeteDeal());
    tick(5, 0.05f);
    EXPECT_EQ(StateOf(view), before);
    // Seat 1 is the own seat, and it must still hold no cards.
    EXPECT_EQ(CardCount(1), 0);
  }
}

TEST_F(DealTest, AFaceUpCardOfATableNumberThatIsNoSeatIsLeftOutOfTheDeal) {
  // The card is only shown while dealing: the hand is dealt all the same.
  for (int openTable : {3, 0xff}) {
    SCOPED_TRACE(openTable);
    DealFields d;
    d.openTable = openTable;
    // Requests are cleared each round, so the second round does not also count the first round's
    // request 25.
    view->ClearRequests();
    view->Deliver(CompeteDeal(d));
    auto* deal = dynamic_cast<DealCard*>(view->m_pDealCard);
    ASSERT_NE(deal, nullptr);
    EXPECT_EQ(deal->GetLanderSprite(), nullptr) << "no face-up card";
    RunUntilUnlocked();
    EXPECT_EQ(CardCount(1), 17);
    EXPECT_EQ(CardCount(0), 17);
    // The hand is dealt and answered with one request 25 even when no face-up card was shown.
    EXPECT_EQ(view->RequestTypes(), std::vector<int>{25});
  }
}

TEST_F(DealTest, TheFinalStagesTakeTheTableNumberFromTheDeal) {
  struct Case {
    int state;
    int tableNum;
  };
  for (const Case c : {Case{0, 0}, Case{2, 0}, Case{3, 7}, Case{4, 7}}) {
    SCOPED_TRACE(c.state);
    CompeteGameInfo::shareCompeteGameInfo()->m_iState = c.state;
    // The table number is reset first, so a 7 left by an earlier case cannot pass for states 0 and
    // 2. States 3 and 4 take the deal's default of 7, written little-endian at offset 108.
    view->iTableNum = 0;
    DealAndSettle();
    EXPECT_EQ(view->iTableNum, c.tableNum);
  }
}

TEST_F(DealTest, TheDealAnswersWithRequest25AndHoldsTheLockToItsEnd) {
  view->ClearRequests();
  view->Deliver(CompeteDeal());
  // The whole request is 12 bytes: type 25 at index 1, 12 at index 2, and all other bytes zero.
  const Frame expected = {0, 25, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  ASSERT_EQ(view->Requests().size(), 1u);
  EXPECT_EQ(view->Requests()[0], expected);
  // One frame lets the deal start and raise the lock before the lock count is read.
  tick(1, 0.05f);
  auto* deal = dynamic_cast<DealCard*>(view->m_pDealCard);
  ASSERT_NE(deal, nullptr);
  EXPECT_TRUE(deal->IsHoldingLock());
  EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 1) << "one raise: the deal's own";
  int framesHeld = 0;
  // The 600-frame cap stops the loop from hanging if the deal never ends. More than 10 frames
  // shows the lock was held across the animation, not only briefly.
  while (deal->IsDealing() && framesHeld < 600) {
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 1);
    tick(1, 0.05f);
    ++framesHeld;
  }
  EXPECT_GT(framesHeld, 10);
  EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
  EXPECT_EQ(CardCount(1), 17);
}

TEST_F(DealTest, TheFaceUpCardLeavesWithTheDealAndTurnsUpAgainAtTheNextDeal) {
  for (int hand = 0; hand < 2; ++hand) {
    SCOPED_TRACE(hand);
    view->Deliver(CompeteDeal());
    tick(1, 0.05f);
    auto* deal = dynamic_cast<DealCard*>(view->m_pDealCard);
    ASSERT_NE(deal, nullptr);
    // The deal object is reused across hands, so it must be attached again at each deal.
    EXPECT_EQ(deal->getParent(), view) << "each deal is on the table while it deals";
    bool faceUpSeen = false;
    for (int frames = 0; deal->IsDealing() && frames < 600; ++frames) {
      tick(1, 0.05f);
      // The face-up card only counts while the deal is still a child of the view, so a sprite that
      // lingers after the deal has been detached is not mistaken for it.
      faceUpSeen = faceUpSeen || (deal->GetLanderSprite() != nullptr && deal->GetLanderSprite()->isVisible() &&
                                  deal->getParent() == view);
    }
    EXPECT_TRUE(faceUpSeen) << "the card is turned face up during the deal";
    EXPECT_EQ(deal->getParent(), nullptr) << "the deal's end takes its face-up card off the table";
    EXPECT_EQ(view->m_pDealCard, deal) << "the same deal serves the next hand";
    EXPECT_EQ(CardCount(1), 17);
    // The table is reset between hands, so the second round starts from an empty table, as a new
    // hand would.
    view->ResetTable();
  }
}

TEST_F(DealTest, TheBaseScoreIsTheDealsOnATableAndOneInTheSinglePlayerGame) {
  DealFields d;
  d.baseScore = 40;
  DealAndSettle(d);
  // The fixture's play mode is kept here; with it the deal's 40 is replaced by 1.
  EXPECT_EQ(view->m_TableItem.iBaseScore, 1);
  EXPECT_FALSE(view->IsNetTestRunning());
  GameViewBase::m_GlobalInfo.iPlayMode = 0;
  DealAndSettle(d);
  EXPECT_EQ(view->m_TableItem.iBaseScore, 40);
  EXPECT_TRUE(view->IsNetTestRunning());
  // The play mode is set back to 1 because the global info outlives this test.
  GameViewBase::m_GlobalInfo.iPlayMode = 1;
}

TEST(CompeteLayoutTest, TheViewLoadsTheTabletLayoutOnlyOnATablet) {
  struct Case {
    const char* model;
    int ipad;
  };
  OsApiBase* os = OsApiBase::shareOsApi();
  const std::string saved = os->GetDeviceModel();
  // The view reads its layout and texts through the program's data folder.
  cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
  const std::vector<std::string> savedPaths = files->getSearchPaths();
  files->setSearchPaths({std::string(DDZ_SOURCE_DIR) + "/data"});
  for (const Case c : {Case{"ipad", 1}, Case{"iphone", 0}, Case{"", 0}}) {
    SCOPED_TRACE(c.model);
    os->SetDeviceModel(c.model);
    // Built with new rather than create, so this test owns the reference that release() drops; the
    // layout flag is read right after construction.
    auto* view = new CompeteGameView(nullptr, nullptr);
    EXPECT_EQ(g_bIpadLayout, c.ipad);
    EXPECT_EQ(view->GetPlayerCount(), 3);
    EXPECT_EQ(view->GetGameKind(), 4);
    view->release();
  }
  os->SetDeviceModel(saved);
  // Loads again the layout that ChooseLayoutFile picks for these arguments, so later tests do not
  // run with positions the views here loaded.
  LoadGamePositionInfo(ddz::ChooseLayoutFile(false, "", false));
  files->setSearchPaths(savedPaths);
  // The text tables the views loaded are read again by the next test's views.
  g_vecGameText.clear();
  g_vecCompeteText.clear();
  g_bGameTextLoaded = false;
}

}  // namespace
}  // namespace competetest
