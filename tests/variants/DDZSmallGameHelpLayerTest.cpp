/*
 * Checks the small game's help layer on a fixture owner that also carries start, quit and back
 * buttons. It covers where the layer's pieces start and what the clock's time-out asks of the
 * owner at each level. It also covers how the seconds and the warning tip show, and how the
 * strip's tap area, the rules panel and the owner's button touch switch together. Owner calls,
 * picked cards and played sounds are read back through the fixture's records.
 */
#include "variants/DDZSmallGameHelpLayer.h"

#include <gtest/gtest.h>

#include "SmallGameTestSupport.h"
#include "platform/engine/Label.h"
#include "variants/DDZSmallGameClock.h"

namespace {

using cocos2d::Rect;
using cocos2d::Vec2;

// The sound played once by each strip tap, close button press or hiding touch.
const std::string kClick = "ddzSound/6.mp3";

class SmallGameHelpLayerTest : public smallgametest::SmallGameTest {
 protected:
  void SetUp() override {
    SmallGameTest::SetUp();
    owner->AddButtons();
    help = owner->AddHelpLayer();
  }
  // In the order start, quit, back; every entry must be non-null.
  std::vector<bool> buttonsTouch() const {
    return {owner->start->isTouchEnabled(), owner->quit->isTouchEnabled(), owner->back->isTouchEnabled()};
  }
  DDZSmallGameHelpLayer* help = nullptr;
};

TEST_F(SmallGameHelpLayerTest, BuildsItsPiecesAtTheirPlaces) {
  ASSERT_NE(help->GetRulePanel(), nullptr);
  EXPECT_FALSE(help->GetRulePanel()->isVisible());
  EXPECT_EQ(help->GetRulePanel()->getPosition(), g_ptBgDeskPos);
  ASSERT_NE(help->GetStrip(), nullptr);
  EXPECT_EQ(help->GetStrip()->getPosition(), g_ptBgStickPos);
  EXPECT_FALSE(help->GetCloseRuleButton()->isVisible());
  EXPECT_EQ(help->GetCloseRuleButton()->getPosition(), g_ptCloseRuleBtnPos);
  EXPECT_FALSE(help->GetClock()->isVisible());
  EXPECT_EQ(help->GetClock()->getPosition(), g_ptHelpLayerClock);
  ASSERT_NE(help->GetQuestionMark(), nullptr);
  EXPECT_TRUE(help->GetQuestionMark()->isVisible());
  ASSERT_NE(help->GetWarnTip(), nullptr);
  EXPECT_FALSE(help->GetWarnTip()->isVisible());
  // Hidden and squashed to zero width, anchored at its right middle, so growing its x scale widens
  // it leftward from that point.
  EXPECT_EQ(help->GetWarnTip()->getScaleX(), 0.0f);
  EXPECT_EQ(help->GetWarnTip()->getAnchorPoint(), Vec2(1, 0.5f));
}

TEST_F(SmallGameHelpLayerTest, TimeOutActsByTheLevel) {
  const struct {
    int level;
    const char* call;
  } cases[] = {{0, "quit"}, {1, "pick"}, {3, "pick"}, {4, "leave"}, {9, "leave"}};
  owner->records = 3;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    owner->level = c.level;
    owner->calls.clear();
    owner->picked.clear();
    // Two seconds on the clock, so the three seconds run below go past the time-out.
    help->StartClock(2, 1, 0);
    run(3);
    EXPECT_EQ(owner->calls, std::vector<std::string>{c.call});
    if (c.call == std::string("pick")) {
      // The time-out's pick names no card.
      EXPECT_EQ(owner->picked, std::vector<DDZSmallGameCard*>{nullptr});
    }
    EXPECT_TRUE(help->GetQuestionMark()->isVisible());
    EXPECT_FALSE(help->GetClock()->isVisible());
    EXPECT_FALSE(help->GetClock()->IsRunning());
  }
}

TEST_F(SmallGameHelpLayerTest, TheSecondsShowWhileTheClockRunsAndTheWarningTipOnlyDuringALevel) {
  owner->records = 3;
  for (int level : {0, 1, 3, 4}) {
    SCOPED_TRACE(level);
    owner->level = level;
    // Ten seconds, so the digits read 10 at once and 9 after one second.
    help->StartClock(10, 1, 9);
    // From the start, in every phase: the seconds with their caption where
    // the question mark stood.
    EXPECT_FALSE(help->GetQuestionMark()->isVisible());
    EXPECT_TRUE(help->GetClock()->isVisible());
    EXPECT_EQ(help->GetClock()->GetDigits()->getString(), "10");
    ASSERT_NE(help->GetClock()->GetCaption(), nullptr);
    EXPECT_TRUE(help->GetClock()->GetCaption()->isVisible());
    EXPECT_FALSE(help->GetWarnTip()->isVisible());
    run(1.6f);  // the warning at 1 s, the tip's growth over 0.5 s
    EXPECT_FALSE(help->GetQuestionMark()->isVisible());
    EXPECT_TRUE(help->GetClock()->isVisible());
    EXPECT_EQ(help->GetClock()->GetDigits()->getString(), "9");
    const bool duringLevel = level >= 1 && level <= 3;
    // Only levels 1 to 3 grow the tip to full width; at other levels it stays hidden at zero
    // width.
    EXPECT_EQ(help->GetWarnTip()->isVisible(), duringLevel);
    EXPECT_EQ(help->GetWarnTip()->getScaleX(), duringLevel ? 1.0f : 0.0f);
    help->StopClock();
    run(0.6f);  // the tip fades away
    EXPECT_FALSE(help->GetWarnTip()->isVisible());
    EXPECT_EQ(help->GetWarnTip()->getScaleX(), 0.0f);
    EXPECT_TRUE(help->GetQuestionMark()->isVisible());
    EXPECT_FALSE(help->GetClock()->isVisible());
    EXPECT_TRUE(owner->calls.empty());  // stopping is not a time-out
  }
}

TEST_F(SmallGameHelpLayerTest, TheStripsTapAreaIncludesItsEdges) {
  // The strip is 240 x 70 at its place.
  const Vec2 at = g_ptBgStickPos;
  // The area is smaller than the strip's 240 x 70 size. Around the strip's place it spans x -72 to
  // 120 and y -7 to 35, which makes it 192 wide and 42 high.
  EXPECT_EQ(help->GetTapArea(), Rect(at.x - 72, at.y - 7, 192, 42));
  // All four corners open the rules, so the edges count as inside; half a point past any edge, or
  // well to the left, misses.
  const struct {
    Vec2 touch;
    bool opens;
  } cases[] = {
      {at + Vec2(-72, -7), true},   {at + Vec2(120, 35), true},   {at + Vec2(-72, 35), true},
      {at + Vec2(120, -7), true},   {at + Vec2(-72.5f, 0), false}, {at + Vec2(0, 35.5f), false},
      {at + Vec2(120.5f, 0), false}, {at + Vec2(0, -7.5f), false}, {at + Vec2(-100, 0), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.touch.x << "," << c.touch.y);
    tap(c.touch);
    EXPECT_EQ(help->IsRuleShown(), c.opens);
    // Closed after each case so every tap starts with the rules hidden; a tap while they are shown
    // would close them instead.
    help->HideRule(nullptr);
  }
}

TEST_F(SmallGameHelpLayerTest, TheRulesTurnTheOwnersButtonsTouchOffUntilClosed) {
  const Vec2 strip = g_ptBgStickPos;
  tap(strip);
  EXPECT_TRUE(help->IsRuleShown());
  EXPECT_TRUE(help->GetCloseRuleButton()->isVisible());
  EXPECT_EQ(buttonsTouch(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(sounds(), std::vector<std::string>{kClick});

  tap(strip);  // the strip switches them off again
  EXPECT_FALSE(help->IsRuleShown());
  EXPECT_EQ(buttonsTouch(), (std::vector<bool>{true, true, true}));
  // sounds() returns what was played since it was last read, so this is the second tap's own
  // single click.
  EXPECT_EQ(sounds(), std::vector<std::string>{kClick});

  tap(strip);
  // Drops the opening click, so only the close button's click shows below.
  sounds();
  tap(g_ptCloseRuleBtnPos);  // the close button
  EXPECT_FALSE(help->IsRuleShown());
  EXPECT_FALSE(help->GetCloseRuleButton()->isVisible());
  EXPECT_EQ(buttonsTouch(), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(sounds(), std::vector<std::string>{kClick});
}

TEST_F(SmallGameHelpLayerTest, MissingButtonsAreLeftOut) {
  // Without a quit button the rules still switch the other two buttons, and hiding turns start's
  // touch back on.
  owner->quit = nullptr;
  help->SwitchRule(nullptr);
  EXPECT_FALSE(owner->start->isTouchEnabled());
  EXPECT_FALSE(owner->back->isTouchEnabled());
  help->HideRule(nullptr);
  EXPECT_TRUE(owner->start->isTouchEnabled());
}

TEST_F(SmallGameHelpLayerTest, ATouchOutsideTheStripWithTheRulesHiddenPlaysNothing) {
  tap(Vec2(300, 300));
  EXPECT_FALSE(help->IsRuleShown());
  EXPECT_TRUE(sounds().empty());
  EXPECT_EQ(buttonsTouch(), (std::vector<bool>{true, true, true}));
  help->SwitchRule(nullptr);
  sounds();
  ddz::test::MousePress(Vec2(300, 300));  // shown: a touch anywhere hides them, with the click, in the next frame
  EXPECT_TRUE(help->IsRuleShown());
  // Two frames let the queued touch be handled.
  run(2.0f / 60);
  EXPECT_FALSE(help->IsRuleShown());
  ddz::test::MouseRelease(Vec2(300, 300));
  EXPECT_EQ(sounds(), std::vector<std::string>{kClick});
}

}  // namespace
