// The competition bar and its ranking list on the tournament table: the
// status line per stage (a stage from the server outside the stage list
// indexes nothing), the rank digits, the waiting tip, the list opened by a
// tap and closed by a tap outside; and what the table tells the bar at the
// deal, the result, the result's end, the re-login and the background.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CompeteTestSupport.h"
#include "compete/CompeteTableUI.h"
#include "compete/RankListLayer.h"
#include "gamedata/LayoutConfig.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "support/MouseClick.h"
#include "platform/engine/ui/Widgets.h"

namespace competetest {
namespace {

// The match the bar reads: general numbers, stage list (its final stage is
// the second from last), stage and match kind.
void SetMatch(std::vector<int> numbers, std::vector<int> stages, int stage, int kind = 2) {
  // SetMatch writes into the shared singleton, so a changed match stays for whatever runs next
  // until TearDown resets it to an empty match of kind 0.
  CompeteGameInfo* match = CompeteGameInfo::shareCompeteGameInfo();
  match->m_vcNumbers = std::move(numbers);
  match->m_vcStages = std::move(stages);
  match->m_iStageNo = stage;
  match->m_Record.iMatchKind = kind;
}

// Each test starts from a first-stage match with general numbers 64, 24, 3 and stage list
// 64;24;12;3, whose final stage is index 2.
class BarTest : public CompeteTest {
 protected:
  void SetUp() override {
    CompeteTest::SetUp();
    SetMatch({64, 24, 3, 0, 0, 0}, {64, 24, 12, 3}, 0);
  }
  void TearDown() override {
    SetMatch({}, {}, 0, 0);
    CompeteTest::TearDown();
  }
  // The bar is made through the view, and one frame is ticked so it enters the running scene and
  // builds its widgets; the idle bar below shows that a bar which never ran has none.
  CompeteTableUI* MakeBar() {
    CompeteTableUI* bar = view->CreateCompeteTableUI();
    tick(1);
    return bar;
  }
  // The fourth and fifth rows share rank 9, and the fifth, named "me", is the row the list draws
  // larger.
  std::vector<CompeteRankItem> FiveRows() {
    return {MakeCompeteRankItem(1, 900, "ann", 20), MakeCompeteRankItem(2, 800, "bob", 20),
            MakeCompeteRankItem(3, 700, "cat", 20), MakeCompeteRankItem(9, 300, "dan", 20),
            MakeCompeteRankItem(9, 300, "me", 20)};
  }
  // A tap in the middle of the rank panel.
  void TapRankPanel(CompeteTableUI* bar) {
    const cocos2d::Rect box = bar->GetRankPanel()->getBoundingBox();
    tap(cocos2d::Vec2(box.getMidX(), box.getMidY()));
  }
};

TEST_F(BarTest, TheStatusLineAndTitleFollowTheStageAndAStageOutsideTheListIndexesNothing) {
  struct Case {
    const char* what;
    std::vector<int> numbers;
    int stage;
    const char* title;
    const char* status;
    // Whether the bar takes touches; only the first stage expects it, since only there can the
    // rank list be opened.
    bool touch;
  };
  // Stage list 64;24;12;3: the final stage is 2. The third number is 3.
  const Case cases[] = {
      {"first stage", {64, 24, 3}, 0, "预赛", "剩余64人，前24名晋级", true},
      {"first stage, one general number", {64}, 0, "预赛", "剩余64人，前0名晋级", true},
      {"middle stage", {64, 24, 3}, 1, "复赛", "本轮24人，12人晋级，第0桌，共3局", false},
      {"final stage", {64, 24, 3}, 2, "决赛", "第0桌，共3局", false},
      {"last entry: no next stage", {64, 24, 3}, 3, "复赛", "本轮0人，0人晋级，第0桌，共3局", false},
      {"past the list", {64, 24, 3}, 4, "复赛", "本轮0人，0人晋级，第0桌，共3局", false},
      {"negative stage (a signed byte)", {64, 24, 3}, -1, "复赛", "本轮0人，0人晋级，第0桌，共3局", false},
  };
  // Traced cases: stage 1 reads list entries 1 and 2 (24 and 12) and the third general number 3.
  // Stage 3 is the last entry, so there is no next entry and both counts read 0. Stages 4 and -1
  // fall outside the list and read 0 the same way. A single general number leaves the second count
  // of the first stage at 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetMatch(c.numbers, {64, 24, 12, 3}, c.stage);
    // Cleared before each creation so the view builds a bar for this case alone.
    view->m_pCompeteTableUI = nullptr;
    CompeteTableUI* bar = MakeBar();
    // The status panel starts hidden, and ShowStatus(true) both fills the labels and shows it.
    EXPECT_FALSE(bar->GetStatusPanel()->isVisible()) << "hidden until shown";
    bar->ShowStatus(true);
    EXPECT_TRUE(bar->GetStatusPanel()->isVisible());
    EXPECT_EQ(bar->GetTitleLabel()->getString(), c.title);
    EXPECT_EQ(bar->GetStatusLabel()->getString(), c.status);
    EXPECT_EQ(bar->isTouchEnabled(), c.touch);
    bar->ShowStatus(false);
    EXPECT_FALSE(bar->GetStatusPanel()->isVisible());
  }
}

TEST_F(BarTest, TheTableNumberReachesTheStatusAfterTheFirstStageOnly) {
  CompeteTableUI* bar = MakeBar();
  bar->ShowStatus(true);
  // In the first stage the number is dropped: the status keeps the first-stage text and
  // GetTableNum stays 0.
  bar->UpdateTableNum(5);
  EXPECT_EQ(bar->GetStatusLabel()->getString(), "剩余64人，前24名晋级") << "first stage: no table number";
  EXPECT_EQ(bar->GetTableNum(), 0);

  // The stage changes under the running bar, and ShowStatus(true) rereads the singleton, so no new
  // bar is needed.
  SetMatch({64, 24, 3}, {64, 24, 12, 3}, 1);
  bar->ShowStatus(true);
  bar->UpdateTableNum(5);
  // Middle stage: 24 this round and 12 promoted from the stage list, table 5, and 3 games from the
  // third general number.
  EXPECT_EQ(bar->GetStatusLabel()->getString(), "本轮24人，12人晋级，第5桌，共3局");
  SetMatch({64, 24, 3}, {64, 24, 12, 3}, 2);
  bar->ShowStatus(true);
  bar->UpdateTableNum(1);
  // Stage 2 is the final stage (second from last of four entries), so only the table and game
  // count show.
  EXPECT_EQ(bar->GetStatusLabel()->getString(), "第1桌，共3局");
}

TEST_F(BarTest, TheRankDigitsShowRankAndCountOrTheRankAloneInMatchesOfKindThree) {
  for (int kind : {2, CompeteTableUI::kRankAloneMatchKind}) {
    SCOPED_TRACE(kind);
    SetMatch({64, 24, 3}, {64, 24, 12, 3}, 0, kind);
    view->m_pCompeteTableUI = nullptr;
    CompeteTableUI* bar = MakeBar();
    // Both kinds write both labels. In the rank-alone kind the count label is hidden and the rank
    // digits move to the second layout point.
    bar->UpdateSelfRank(12, 64);
    EXPECT_EQ(bar->GetRankDigits()->getString(), "12");
    EXPECT_EQ(bar->GetCountDigits()->getString(), ":64");
    const bool alone = kind == CompeteTableUI::kRankAloneMatchKind;
    EXPECT_EQ(bar->GetCountDigits()->isVisible(), !alone);
    // Index 0 of the layout positions is used with the count shown, index 1 without it.
    EXPECT_EQ(bar->GetRankDigits()->getPosition(), g_ptCmpPlayerRankNum[alone ? 1 : 0]);
  }
}

TEST_F(BarTest, TheRankPanelTakesTheOwnTableBadgeAndNoTouchAfterTheFirstStage) {
  CompeteTableUI* bar = MakeBar();
  EXPECT_FALSE(bar->GetRankPanel()->isVisible());
  bar->ShowRank(true);
  EXPECT_TRUE(bar->GetRankPanel()->isVisible());
  // In the first stage the badge shows the first-stage frame and touch stays on.
  EXPECT_EQ(bar->GetRankBadge()->getDisplayName(), CompeteTableUI::kBadgeFirstStage);
  EXPECT_TRUE(bar->isTouchEnabled());

  // Only the stage changes, and ShowRank(true) rereads it, switching the badge to the own-table
  // frame and turning touch off.
  CompeteGameInfo::shareCompeteGameInfo()->m_iStageNo = 1;
  bar->ShowRank(true);
  EXPECT_EQ(bar->GetRankBadge()->getDisplayName(), CompeteTableUI::kBadgeOwnTable);
  EXPECT_FALSE(bar->isTouchEnabled());
  bar->ShowRank(false);
  EXPECT_FALSE(bar->GetRankPanel()->isVisible());
}

TEST_F(BarTest, TheWaitingTipIsShownOnceAndRemovedAndNothingHappensOffTheStage) {
  CompeteTableUI* bar = MakeBar();
  const std::size_t children = bar->getChildrenCount();
  bar->ShowWaitTable(true);
  cocos2d::Node* tip = bar->GetWaitTip();
  ASSERT_NE(tip, nullptr);
  // A second show reuses the existing tip instead of adding another child.
  bar->ShowWaitTable(true);
  EXPECT_EQ(bar->GetWaitTip(), tip);
  EXPECT_EQ(bar->getChildrenCount(), children + 1) << "one tip";
  // Hiding removes the tip from the bar rather than only hiding it, so the child count returns to
  // the baseline.
  bar->ShowWaitTable(false);
  EXPECT_EQ(bar->GetWaitTip(), nullptr);
  EXPECT_EQ(bar->getChildrenCount(), children);

  // A bar that is not running has no widgets: every operation leaves it alone.
  CompeteTableUI* idle = CompeteTableUI::create();
  // This bar was never added to a running scene, so each call below is expected to return early.
  idle->ShowWaitTable(true);
  idle->ShowStatus(true);
  idle->ShowRank(true);
  idle->UpdateSelfRank(1, 2);
  idle->SetRankList(FiveRows());
  idle->HideRankList();
  EXPECT_EQ(idle->GetWaitTip(), nullptr);
  EXPECT_EQ(idle->getChildrenCount(), 0u);
  // Even SetRankList keeps no rows on a bar that is not running.
  EXPECT_TRUE(idle->GetRankRows().empty());
}

TEST_F(BarTest, TheRankingListOpensOnlyWithRowsAndOnlyOnceAndATapOutsideClosesItNextFrame) {
  CompeteTableUI* bar = MakeBar();
  bar->ShowRank(true);
  // The panel is shown but no rows are stored, so the tap opens nothing.
  TapRankPanel(bar);
  tick(1);
  EXPECT_EQ(bar->GetRankList(), nullptr) << "no rows: nothing opens";

  bar->SetRankList(FiveRows());
  TapRankPanel(bar);
  // The list exists right after the tap; the tick lets it enter the running scene.
  RankListLayer* list = bar->GetRankList();
  ASSERT_NE(list, nullptr);
  tick(1);
  EXPECT_TRUE(list->isRunning());
  const cocos2d::Rect box = list->GetBackground()->getBoundingBox();
  // Both corners of the list background, converted to world space, must lie in the 1280x720
  // window.
  EXPECT_TRUE(cocos2d::Rect(0, 0, 1280, 720).containsPoint(list->convertToWorldSpace(box.origin)));
  EXPECT_TRUE(cocos2d::Rect(0, 0, 1280, 720)
                  .containsPoint(list->convertToWorldSpace(cocos2d::Vec2(box.getMaxX(), box.getMaxY()))));
  // A second tap on the panel opens no second list; being outside the list,
  // it closes the open one.
  TapRankPanel(bar);
  // Two frames are needed because a tap outside closes the list one frame after it, as the press
  // check below shows.
  tick(2);
  EXPECT_EQ(bar->GetRankList(), nullptr) << "a second list, or the first left open";
  // With the first list closed, a further tap opens a fresh one.
  TapRankPanel(bar);
  list = bar->GetRankList();
  ASSERT_NE(list, nullptr);
  tick(1);

  // A tap on the list keeps it; one outside closes it on the next frame.
  tap(list->convertToWorldSpace(cocos2d::Vec2(box.getMidX(), box.getMidY())));
  tick(2);
  EXPECT_EQ(bar->GetRankList(), list);
  // The press and the release are split to show the close is deferred: the list survives the frame
  // of the press and is gone two frames later.
  ddz::test::MousePress({640, 360});
  EXPECT_EQ(bar->GetRankList(), list) << "not in the frame of the press";
  tick(2);
  EXPECT_EQ(bar->GetRankList(), nullptr);
  // Releasing keeps the mouse state balanced for the taps that follow.
  ddz::test::MouseRelease({640, 360});

  // Rows given later replace the earlier ones; the list shows the last.
  std::vector<CompeteRankItem> later = FiveRows();
  // Only the first score changes, to 1234, so the label proves the list reads the rows stored
  // last.
  later[0].iScore = 1234;
  bar->SetRankList(later);
  TapRankPanel(bar);
  tick(1);
  ASSERT_NE(bar->GetRankList(), nullptr);
  EXPECT_EQ(bar->GetRankList()->GetScoreLabel(0)->getString(), "1234");

  // Hiding closes it and no tap opens another.
  bar->HideRankList();
  tick(1);
  EXPECT_EQ(bar->GetRankList(), nullptr);
  // No tick follows, and a list opened by a tap exists at once, as shown above, so none opened.
  TapRankPanel(bar);
  EXPECT_EQ(bar->GetRankList(), nullptr);
}

TEST_F(BarTest, TheListShowsFiveRowsColouredByRankAndTheUserLargerElseOnlyItsBackground) {
  CompeteTableUI* bar = MakeBar();
  // Rows with a rank other than the user's 9 take the first colour; rows sharing rank 9 take the
  // second.
  const cocos2d::Color3B others(91, 171, 255), own(255, 248, 116);
  {
    // The list is built directly with the bar as owner, so its rows are checked without the tap
    // path.
    RankListLayer* list = RankListLayer::create(bar, FiveRows());
    bar->addChild(list);
    for (int row = 0; row < RankListLayer::kRowCount; ++row) {
      SCOPED_TRACE(row);
      ASSERT_NE(list->GetNameLabel(row), nullptr);
      // Ranks 1, 2, 3 are others'; the fourth row shares the user's rank 9.
      const cocos2d::Color3B colour = row < 3 ? others : own;
      EXPECT_EQ(list->GetNameLabel(row)->getColor(), colour);
      EXPECT_EQ(list->GetRankLabel(row)->getColor(), colour);
      EXPECT_EQ(list->GetScoreLabel(row)->getColor(), colour);
      // Only row 4, the user's own, uses size 30; the others use 26.
      EXPECT_FLOAT_EQ(list->GetNameLabel(row)->getSystemFontSize(), row == 4 ? 30 : 26);
      // Rows step down 52 from 86 above the background's middle: row 0 sits at h/2+86 and row 4 at
      // h/2-122.
      const float y = list->GetBackground()->getContentSize().height / 2 + 86 - 52 * row;
      EXPECT_FLOAT_EQ(list->GetNameLabel(row)->getPositionY(), y);
    }
    EXPECT_EQ(list->GetNameLabel(4)->getString(), "me");
    EXPECT_EQ(list->GetScoreLabel(1)->getString(), "800");
    EXPECT_EQ(list->GetRankLabel(3)->getString(), "9");
    list->removeFromParent();
  }
  // Lists of 0, 4 or 6 rows draw only the background: no labels are made, so GetNameLabel(0) is
  // null.
  for (std::size_t n : {0u, 4u, 6u}) {
    SCOPED_TRACE(n);
    std::vector<CompeteRankItem> rows = FiveRows();
    // resize cuts the five rows to 0 or 4, or appends one filler row to make 6.
    rows.resize(n, MakeCompeteRankItem(7, 1, "x", 20));
    RankListLayer* list = RankListLayer::create(bar, rows);
    bar->addChild(list);
    ASSERT_NE(list->GetBackground(), nullptr);
    EXPECT_EQ(list->GetBackground()->getChildrenCount(), 0u);
    EXPECT_EQ(list->GetNameLabel(0), nullptr);
    list->removeFromParent();
  }
}

TEST_F(BarTest, ANameThatFillsItsFieldIsReadNoFurtherThanTheField) {
  // The server's name field may be full: the row keeps 19 bytes and its end.
  const char full[20] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j',
                         'k', 'l', 'm', 'n', 'o', 'p', 'q', 'r', 's', 't'};
  // The helper copies at most 19 bytes and ends them, so a full 20-byte field becomes the first 19
  // letters.
  const CompeteRankItem made = MakeCompeteRankItem(4, 5, full, sizeof full);
  EXPECT_EQ(std::string(made.szName), "abcdefghijklmnopqrs");
  // Copying stops at the first zero byte, and a null source gives an empty name.
  EXPECT_EQ(MakeCompeteRankItem(1, 2, "ab\0cd", 5).szName, std::string("ab"));
  EXPECT_EQ(MakeCompeteRankItem(1, 2, nullptr, 20).szName, std::string());

  // A row filled without the helper still shows no byte past its field.
  std::vector<CompeteRankItem> rows(5, MakeCompeteRankItem(1, 1, "x", 20));
  // All 20 bytes of the field are filled, leaving no terminator inside it.
  std::memcpy(rows[4].szName, full, sizeof full);
  rows[4].iRank = 0x41414141;  // what a read past the name would see first
  CompeteTableUI* bar = MakeBar();
  RankListLayer* list = RankListLayer::create(bar, rows);
  bar->addChild(list);
  // The label must carry nothing from the rank bytes placed after the name, yet still start with
  // the field's first bytes.
  EXPECT_EQ(list->GetNameLabel(4)->getString().find('A'), std::string::npos);
  EXPECT_EQ(list->GetNameLabel(4)->getString().rfind("abc", 0), 0u);
}

TEST_F(BarTest, EveryLayoutPutsThePanelsTheTipAndTheListInsideTheWindow) {
  const cocos2d::Rect window(0, 0, 1280, 720);
  // A node counts as inside when both corners of its content rectangle, in world space, lie in the
  // window.
  auto inside = [&](cocos2d::Node* node) {
    const cocos2d::Size size = node->getContentSize();
    const cocos2d::Rect box = node->getNodeToWorldTransform().applyToRect(cocos2d::Rect(0, 0, size.width, size.height));
    return window.containsPoint(box.origin) && window.containsPoint(cocos2d::Vec2(box.getMaxX(), box.getMaxY()));
  };
  // The default and "ipad" layouts load in turn, and each bar is rebuilt after loading so it takes
  // that layout's positions.
  for (const char* device : {"", "ipad"}) {
    SCOPED_TRACE(device);
    LoadGamePositionInfo(ddz::ChooseLayoutFile(false, device, false));
    view->m_pCompeteTableUI = nullptr;
    CompeteTableUI* bar = MakeBar();
    bar->SetRankList(FiveRows());
    bar->ShowStatus(true);
    bar->ShowRank(true);
    bar->ShowWaitTable(true);
    TapRankPanel(bar);
    tick(1);
    ASSERT_NE(bar->GetRankList(), nullptr);
    for (cocos2d::Node* node : {static_cast<cocos2d::Node*>(bar->GetStatusPanel()),
                                static_cast<cocos2d::Node*>(bar->GetRankPanel()),
                                static_cast<cocos2d::Node*>(bar->GetRankList()->GetBackground())})
      EXPECT_TRUE(inside(node));
    // The tip is checked part by part through its own children.
    for (cocos2d::Node* part : bar->GetWaitTip()->getChildren()) EXPECT_TRUE(inside(part));
    // The two panels do not cover each other.
    EXPECT_FALSE(bar->GetStatusPanel()->getBoundingBox().intersectsRect(bar->GetRankPanel()->getBoundingBox()));
  }
  // The default layout is restored so later tests do not run with the last one loaded.
  LoadGamePositionInfo(ddz::ChooseLayoutFile(false, "", false));
}

// ---------------------------------------------------------------- the table feeds the bar

TEST_F(BarTest, ADealShowsTheLastRankOrTheFinalTablesNumberAndRankOutOfThree) {
  struct Case {
    int state;
    int stage;
    const char* rank;
    const char* count;
    const char* status;
  };
  // The deal's table number is 7 and its final-table rank 2; the view knows rank 12 of 64.
  const Case cases[] = {{1, 0, "12", ":64", "剩余64人，前24名晋级"}, {3, 2, "2", ":3", "第7桌，共3局"}};
  // State 1 at stage 0 shows the view's iCurOrder and iAllPlayer; state 3 at stage 2 shows the
  // deal's final-table rank out of 3 and its table number 7.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    CompeteGameInfo::shareCompeteGameInfo()->m_iState = c.state;
    CompeteGameInfo::shareCompeteGameInfo()->m_iStageNo = c.stage;
    view->iCurOrder = 12;
    view->iAllPlayer = 64;
    view->m_pCompeteTableUI = nullptr;
    CompeteTableUI* bar = MakeBar();
    bar->ShowWaitTable(true);
    // The deal alone must remove the wait tip and show both panels.
    DealAndSettle();
    EXPECT_EQ(bar->GetWaitTip(), nullptr);
    EXPECT_TRUE(bar->GetStatusPanel()->isVisible());
    EXPECT_TRUE(bar->GetRankPanel()->isVisible());
    EXPECT_EQ(bar->GetRankDigits()->getString(), c.rank);
    EXPECT_EQ(bar->GetCountDigits()->getString(), c.count);
    EXPECT_EQ(bar->GetStatusLabel()->getString(), c.status);
  }
}

TEST_F(BarTest, TheResultHidesThePanelsItsEndShowsTheTipAndTheBackgroundTakesTheBarAway) {
  CompeteGameInfo::shareCompeteGameInfo()->m_iState = 1;
  CompeteTableUI* bar = MakeBar();
  DealAndSettle();
  // The result hides both panels at once, before any frame runs.
  view->CallBackGameResultServer(reinterpret_cast<char*>(Result(true, false, -20, 40, -20).data()), 288);
  EXPECT_FALSE(bar->GetStatusPanel()->isVisible());
  EXPECT_FALSE(bar->GetRankPanel()->isVisible());
  // Frames run until the result's end, after which the wait tip is back.
  RunUntilUnlocked();
  EXPECT_NE(bar->GetWaitTip(), nullptr) << "between hands";

  // The retain keeps the bar alive after the background detaches it, so getParent can still be
  // read; the release balances it.
  bar->retain();
  view->CallBackGameEnterBackGround();
  // Entering the background both clears the view's pointer and detaches the bar.
  EXPECT_EQ(view->m_pCompeteTableUI, nullptr);
  EXPECT_EQ(bar->getParent(), nullptr);
  bar->release();
  // Returning to the foreground closes the background and foreground pair opened above.
  view->CallBackGameEnterForeGround();
}

TEST_F(BarTest, AReloginInPlayShowsThePanelsAndTheRankBetweenHandsOnlyTheRank) {
  for (bool inPlay : {false, true}) {
    SCOPED_TRACE(inPlay);
    CompeteGameInfo::shareCompeteGameInfo()->m_iState = 1;
    view->m_pCompeteTableUI = nullptr;
    CompeteTableUI* bar = MakeBar();
    bar->ShowWaitTable(true);
    // A zeroed relogin frame with a few fields set; by the checks below, the values at offsets 148
    // and 152 become the rank digits 5 and count 30.
    Frame snap = FrameOf(0, CompeteGameView::kReloginSize);
    snap[140] = 0;  // stage
    PutBE(snap, 148, 5);
    PutBE(snap, 152, 30);
    // This byte picks in play (2) or between hands (0) for each pass of the loop.
    snap[160] = inPlay ? 2 : 0;
    snap[226] = 0xff;  // no landlord yet
    PutBE(snap, 268, 10);
    view->CallBackAgainLogin(reinterpret_cast<char*>(snap.data()), static_cast<int>(snap.size()));
    EXPECT_EQ(bar->GetRankDigits()->getString(), "5");
    EXPECT_EQ(bar->GetCountDigits()->getString(), ":30");
    // Both panels show only in play, while the rank digits are set in both cases.
    EXPECT_EQ(bar->GetRankPanel()->isVisible(), inPlay);
    EXPECT_EQ(bar->GetStatusPanel()->isVisible(), inPlay);
    // In play the hand takes the tip away, between hands the promotion screen does.
    EXPECT_EQ(bar->GetWaitTip(), nullptr);
  }
}

}  // namespace
}  // namespace competetest
