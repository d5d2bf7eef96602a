// The first-yuanbao tip's slides and timing, and how an award animation ends:
// told to its view after 3 s, or flying to the bottom bar.
#include "ChatWidgetsTestSupport.h"

#include "platform/gamebase/AniBase.h"
#include "widgets/AwardDisplays.h"
#include "support/MouseClick.h"

namespace chattest {
namespace {

using cocos2d::Vec2;

// Points the four global screen positions at fixed values for each test and puts the old ones back
// in TearDown, so the expected positions below follow from these numbers: the tip's right edge at
// x 860, the money and yuanbao icons at (1000, 22) and (800, 22), and the turntable at (640, 380).
class AwardDisplaysTest : public ChatWidgetsTest {
 protected:
  void SetUp() override {
    ChatWidgetsTest::SetUp();
    saved[0] = g_ptFirstGetYBTips;
    saved[1] = g_ptBottomMoneyIcon;
    saved[2] = g_ptBottomYBIcon;
    saved[3] = g_ptTurnTable;
    g_ptFirstGetYBTips = Vec2(860, 80);
    g_ptBottomMoneyIcon = Vec2(1000, 22);
    g_ptBottomYBIcon = Vec2(800, 22);
    g_ptTurnTable = Vec2(640, 380);
  }
  void TearDown() override {
    g_ptFirstGetYBTips = saved[0];
    g_ptBottomMoneyIcon = saved[1];
    g_ptBottomYBIcon = saved[2];
    g_ptTurnTable = saved[3];
    ChatWidgetsTest::TearDown();
  }
  // Old global values, in SetUp's order: tip, money icon, yuanbao icon, turntable.
  Vec2 saved[4];
};

// ---------------------------------------------------------------- first-yuanbao tip

TEST_F(AwardDisplaysTest, TheTipSlidesInByExactlyItsWidthAndOutAgainAfterTwelveSeconds) {
  auto* tips = FirstGetYBTips::create();
  tips->retain();
  view->addChild(tips);
  ASSERT_NE(tips->GetTips(), nullptr);
  // The slide-in must land exactly on 860 - width, e.g. 558 for a width of 302.
  const float width = tips->GetTips()->getContentSize().width;  // 302: not a multiple of 5
  ASSERT_NE(static_cast<int>(width) % 5, 0);
  run(1.0f);
  EXPECT_EQ(tips->GetState(), FirstGetYBTips::kShown);
  EXPECT_FLOAT_EQ(tips->GetTips()->getPositionX(), 860 - width);
  // After 11.9 s in all the tip is still shown but now closable; the next 0.2 s crosses the
  // twelfth second and starts the slide-out.
  run(10.9f);
  EXPECT_EQ(tips->GetState(), FirstGetYBTips::kClosable);
  run(0.2f);
  EXPECT_EQ(tips->GetState(), FirstGetYBTips::kSlidingOut);
  // By 13.1 s the tip is back at x 860 and has removed itself, and the retain keeps it alive for
  // these checks.
  run(1.0f);
  EXPECT_EQ(tips->GetState(), FirstGetYBTips::kGone);
  EXPECT_FLOAT_EQ(tips->GetTips()->getPositionX(), 860);
  EXPECT_EQ(tips->getParent(), nullptr);
  tips->release();
}

TEST_F(AwardDisplaysTest, ATouchSendsTheTipOutOnlyFromItsSixthSecondOn) {
  // Touches at 1.5 s and 5.9 s must leave the tip in place; only the one at 6.1 s sends it out.
  for (auto [at, leaves] : {std::pair{1.5f, false}, {5.9f, false}, {6.1f, true}}) {
    SCOPED_TRACE(at);
    auto* tips = FirstGetYBTips::create();
    tips->retain();
    view->addChild(tips);
    run(at);
    // The click at (100, 620) is far from the tip near (860, 80), so a touch anywhere counts.
    ddz::test::MouseClick({100, 620});
    run(1.0f);  // a slide takes about 0.6 s
    EXPECT_EQ(tips->getParent() == nullptr, leaves);
    if (!leaves) {
      EXPECT_NE(tips->GetState(), FirstGetYBTips::kSlidingOut);
    }
    // Removes a tip that stayed, so the next case starts with a new one.
    tips->removeFromParent();
    tips->release();
  }
}

// ---------------------------------------------------------------- award

TEST_F(AwardDisplaysTest, AnAwardForAViewTellsItAfterThreeSecondsAndDoesNotFly) {
  // The first argument is the number the view receives when the award ends; the second picks the
  // kind (0 money, 1 yuanbao).
  auto* award = AniManageShowAward::Create(7, 1, 500, view);
  award->retain();
  view->GetAniManage()->ShowAni(award, true, true);
  tick();
  EXPECT_EQ(sounds(), std::vector<std::string>{ShowAward::kSound});
  const Vec2 iconAt = award->GetTypeIcon()->getPosition();
  run(2.9f);
  EXPECT_TRUE(view->awardEnds.empty());
  run(0.2f);
  // Between 2.9 s and 3.1 s the view is told, the content is released, and the icon has not moved
  // because nothing flies.
  EXPECT_EQ(view->awardEnds, std::vector<int>{7});
  EXPECT_TRUE(award->IsDone());
  EXPECT_EQ(award->GetContent(), nullptr);
  EXPECT_EQ(award->GetTypeIcon()->getPosition(), iconAt);
  // Two more frames let the manager drop the finished animation and detach it.
  tick(2);
  EXPECT_EQ(view->GetAniManage()->GetRunningCount(), 0u);
  EXPECT_EQ(award->getParent(), nullptr);
  award->release();
}

TEST_F(AwardDisplaysTest, AnAwardWithoutAViewFliesToTheBottomBarIconOfItsKind) {
  for (auto [type, icon] : {std::pair{0, Vec2(1000, 22)}, {1, Vec2(800, 22)}}) {
    SCOPED_TRACE(type);
    auto* award = AniManageShowAward::Create(2, type, 30, nullptr);
    award->retain();
    view->GetAniManage()->ShowAni(award, true, true);
    run(3.1f);
    EXPECT_FALSE(award->IsDone());  // flying
    run(0.5f);
    EXPECT_TRUE(award->IsDone());
    // The icon's position is relative to the award at the turntable point; for money, (1000 - 640,
    // 22 - 380) = (360, -358).
    EXPECT_EQ(award->GetTypeIcon()->getPosition(), icon - Vec2(640, 380));
    EXPECT_FLOAT_EQ(award->GetTypeIcon()->getScale(), 0.3f);
    tick(2);
    EXPECT_EQ(view->GetAniManage()->GetRunningCount(), 0u);
    award->release();
  }
  // With no view, no end is reported to anyone.
  EXPECT_TRUE(view->awardEnds.empty());
}

TEST_F(AwardDisplaysTest, AViewThatLeftBeforeTheEndIsNotTold) {
  // The award outlives the view's running state, not the view itself.
  auto* award = AniManageShowAward::Create(3, 0, 10, view);
  award->retain();
  view->GetAniManage()->ShowAni(award, true, true);
  run(1);
  // The retain keeps the view alive once it is off the scene, so it is only the view leaving the
  // scene that stops the notice.
  view->retain();
  scene->removeChild(view);
  award->FinishAward();
  EXPECT_TRUE(view->awardEnds.empty());
  EXPECT_TRUE(award->IsDone());
  view->release();
  award->release();
}

}  // namespace
}  // namespace chattest
