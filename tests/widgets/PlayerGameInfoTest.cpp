/*
 * Checks the per-seat overlay that adds and removes status marks, a money box, a score box,
 * waiting dots, the hat and expression animations as its own children. Each test builds seats
 * through makeSeat, which adds an autoreleased widget to the fixture's view, so the view owns it.
 * Hidden marks are removed outright, and their getters then return null. The hat tests track
 * GameViewBase's shared static lock count. Showing the hat raises that count while its entrance
 * plays, and the count is lowered exactly once, however the entrance ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/gamebase/GameViewBase.h"
#include "platform/gamebase/MainMsgLock.h"
#include "platform/engine/Label.h"
#include "platform/engine/spine/SkeletonAnimation.h"
#include "widgets/PlayerGameInfo.h"
#include "widgets/WidgetTestSupport.h"

namespace {

using cocos2d::Vec2;
using Sprite = cocos2d::Sprite;

// The common place for marks. A second show at another point is checked against it to prove the
// first place is kept.
const Vec2 kPt(300, 400);

class PlayerGameInfoTest : public widgettest::WidgetTest {
 protected:
  // The seat number changes some looks. Seat 1 gets the "wait" ready image and the waiting dots;
  // other seats do not.
  PlayerGameInfo* makeSeat(int seat) {
    auto* info = new PlayerGameInfo(seat);
    info->autorelease();
    view->addChild(info, 2);
    return info;
  }
  // Reads a static shared by all widgets, so tests compare absolute values. The hat's own raises
  // and lowers add to whatever was there before.
  int lockCount() const { return GameViewBase::m_iLockMainMsgCount.Get(); }
};

// Runs every simple mark through the same cycle: show, show again, hide, hide again.
TEST_F(PlayerGameInfoTest, SimpleMarksAreMadeOnceAndRemovedOnHide) {
  const struct {
    const char* what;
    std::function<void(PlayerGameInfo*, bool, Vec2)> show;
    std::function<Sprite*(PlayerGameInfo*)> mark;
  } marks[] = {
      {"ready", [](PlayerGameInfo* g, bool b, Vec2 p) { g->ShowReady(b, p); }, &PlayerGameInfo::GetReady},
      {"points", [](PlayerGameInfo* g, bool b, Vec2 p) { g->ShowPoint(b, 2, p); }, &PlayerGameInfo::GetPoint},
      {"pass", [](PlayerGameInfo* g, bool b, Vec2 p) { g->ShowPass(b, p); }, &PlayerGameInfo::GetPass},
      {"offline", [](PlayerGameInfo* g, bool b, Vec2 p) { g->ShowOffLine(b, p); }, &PlayerGameInfo::GetOffLine},
      {"net delay", [](PlayerGameInfo* g, bool b, Vec2 p) { g->ShowNetDelay(b, p); }, &PlayerGameInfo::GetNetDelay},
      {"auto-play", [](PlayerGameInfo* g, bool b, Vec2 p) { g->ShowCompeteTuoGuan(b, p); },
       &PlayerGameInfo::GetTuoGuan},
      {"doubling", [](PlayerGameInfo* g, bool b, Vec2 p) { g->ShowAddPound(b, p); }, &PlayerGameInfo::GetAddPound},
      {"no money", [](PlayerGameInfo* g, bool b, Vec2 p) { g->ShowNoMoneyTips(b, p); }, &PlayerGameInfo::GetNoMoney},
  };
  PlayerGameInfo* info = makeSeat(0);
  for (const auto& m : marks) {
    SCOPED_TRACE(m.what);
    const std::size_t before = info->getChildrenCount();
    m.show(info, true, kPt);
    Sprite* first = m.mark(info);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPosition(), kPt);
    m.show(info, true, Vec2(1, 1));  // shown again: same sprite, same place
    EXPECT_EQ(m.mark(info), first);
    EXPECT_EQ(first->getPosition(), kPt);
    // Two shows added exactly one child.
    EXPECT_EQ(info->getChildrenCount(), before + 1);
    m.show(info, false, kPt);
    EXPECT_EQ(m.mark(info), nullptr);
    EXPECT_EQ(info->getChildrenCount(), before);
    m.show(info, false, kPt);  // hiding nothing changes nothing
    EXPECT_EQ(info->getChildrenCount(), before);
  }
}

TEST_F(PlayerGameInfoTest, ReadyMarkDependsOnTheSeatAndPointsOnTheAmount) {
  PlayerGameInfo* own = makeSeat(1);
  PlayerGameInfo* other = makeSeat(2);
  own->ShowReady(true, kPt);
  other->ShowReady(true, kPt);
  // Seat 1's ready mark uses the wait image; other seats use the ready image.
  EXPECT_EQ(own->GetReady()->getDisplayName(), "qorvddz_tips_wait.png");
  EXPECT_EQ(other->GetReady()->getDisplayName(), "qorvddz_tips_ready.png");

  other->ShowPoint(true, 3, kPt);
  // The image name carries the amount: 3 gives "qorvddz_point_3.png".
  EXPECT_EQ(other->GetPoint()->getDisplayName(), "qorvddz_point_3.png");
  other->ShowPoint(true, -1, kPt);  // a negative amount hides
  EXPECT_EQ(other->GetPoint(), nullptr);
}

// The three marks are exclusive: showing one removes the other two. Hiding one that is absent
// leaves the others as they are.
TEST_F(PlayerGameInfoTest, OfflineNetDelayAndAutoPlayExcludeOneAnother) {
  PlayerGameInfo* info = makeSeat(0);
  const struct {
    const char* what;
    std::function<void(PlayerGameInfo*)> show;
    bool offline, delay, autoPlay;
  } steps[] = {
      {"net delay", [](PlayerGameInfo* g) { g->ShowNetDelay(true, kPt); }, false, true, false},
      {"offline replaces it", [](PlayerGameInfo* g) { g->ShowOffLine(true, kPt); }, true, false, false},
      {"auto-play replaces offline", [](PlayerGameInfo* g) { g->ShowCompeteTuoGuan(true, kPt); }, false, false, true},
      {"net delay replaces auto-play", [](PlayerGameInfo* g) { g->ShowNetDelay(true, kPt); }, false, true, false},
      {"offline hidden: delay stays", [](PlayerGameInfo* g) { g->ShowOffLine(false, kPt); }, false, true, false},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    s.show(info);
    EXPECT_EQ(info->GetOffLine() != nullptr, s.offline);
    EXPECT_EQ(info->GetNetDelay() != nullptr, s.delay);
    EXPECT_EQ(info->GetTuoGuan() != nullptr, s.autoPlay);
  }
}

TEST_F(PlayerGameInfoTest, MoneyBoxShowsAgainWithTheNewAmount) {
  PlayerGameInfo* info = makeSeat(0);
  info->ShowPlayerMoneInfo(true, 1200, kPt, false);
  ASSERT_NE(info->GetMoneyBg(), nullptr);
  EXPECT_EQ(info->GetMoneyLabel()->getString(), "1200");
  // The label sits 2 below the given point and right of the coin's box.
  EXPECT_FLOAT_EQ(info->GetMoneyLabel()->getPositionY(), kPt.y - 2);
  EXPECT_GT(info->GetMoneyLabel()->getBoundingBox().getMinX(), info->GetMoneyBg()->getBoundingBox().getMaxX());
  const std::size_t children = info->getChildrenCount();

  // Shown again with another point and with the bounce flag set. The box stays at kPt, the text
  // takes the new amount, and no child is added.
  info->ShowPlayerMoneInfo(true, -300, Vec2(1, 1), true);
  EXPECT_EQ(info->GetMoneyLabel()->getString(), "-300");
  EXPECT_EQ(info->GetMoneyBg()->getPosition(), kPt);
  EXPECT_EQ(info->getChildrenCount(), children);
  run(0.1f);
  EXPECT_GT(info->GetMoneyLabel()->getScale(), 1.0f);  // the bounce
  run(0.5f);
  // By 0.6 s the bounce has settled back to a scale of 1.
  EXPECT_FLOAT_EQ(info->GetMoneyLabel()->getScale(), 1.0f);

  info->ShowPlayerMoneInfo(false, 0, kPt, false);
  EXPECT_EQ(info->GetMoneyBg(), nullptr);
  EXPECT_EQ(info->GetMoneyLabel(), nullptr);
  // Hiding removes both the coin and the label.
  EXPECT_EQ(info->getChildrenCount(), children - 2);
}

// Whatever its digits, the money stands on one line on the strip behind the
// coin, right of the coin and 8 points off the strip's end, also while it
// bounces for a new amount (at the bounce's peak) and after.
TEST_F(PlayerGameInfoTest, TheMoneyStaysOnItsStripWhateverItsDigits) {
  constexpr float kStripWidth = 184;  // the strip hangs from the coin's left edge
  // The widest strings an int gives, a minus sign included, and 0.
  const int amounts[] = {2147483647, -2147483647 - 1, -1999999999, 0};
  for (const bool firstShown : {true, false})
    for (const int amount : amounts) {
      SCOPED_TRACE(std::to_string(amount) + (firstShown ? " shown first" : " after a bounce"));
      PlayerGameInfo* info = makeSeat(0);
      // In the "after a bounce" case, 1200 comes first and the amount then arrives with a bounce.
      info->ShowPlayerMoneInfo(true, firstShown ? amount : 1200, kPt, false);
      if (!firstShown) info->ShowPlayerMoneInfo(true, amount, kPt, true);
      const cocos2d::Label* money = info->GetMoneyLabel();
      ASSERT_NE(money, nullptr);
      // run is cumulative: the samples fall at 0.15 s and at 0.5 s.
      for (const float at : {0.15f, 0.35f}) {  // the bounce's peak, after it
        run(at);
        EXPECT_EQ(money->getLines().size(), 1u);
        // The unscaled text width times scaleX gives the drawn width, so a bounce that scales the
        // label is included. The left edge follows from the anchor.
        const float drawn = cocos2d::Label::measureWidth(money->getString(), money->getSystemFontName(),
                                                         money->getSystemFontSize()) * money->getScaleX();
        const float left = money->getPositionX() - money->getAnchorPoint().x * drawn;
        const cocos2d::Rect coin = info->GetMoneyBg()->getBoundingBox();
        EXPECT_GE(left, coin.getMaxX() - 0.01f) << at;
        EXPECT_LE(left + drawn, coin.getMinX() + kStripWidth - 8 + 0.01f) << at;
      }
      info->removeFromParent();
    }
}

// The tournament's score box: its word fills the box's left end up to x 82;
// the score stands right of it and inside the box (8 clear of its right
// end), shown, while a change pulses and after it.
TEST_F(PlayerGameInfoTest, TheScoreBoxsFigureStaysBetweenItsWordAndItsEndWhateverItsDigits) {
  constexpr float kWordEnd = 82, kEndMargin = 8;
  const int amounts[] = {2147483647, -2147483647 - 1, 7};
  for (const bool updated : {false, true})
    for (const int amount : amounts) {
      SCOPED_TRACE(std::to_string(amount) + (updated ? " as a change" : " shown"));
      PlayerGameInfo* info = makeSeat(0);
      // As a change, the box first shows 40 and then takes the amount through UpdateCompeteAmount.
      info->ShowCompeteAmount(true, updated ? 40 : amount, kPt);
      if (updated) info->UpdateCompeteAmount(amount);
      const cocos2d::Label* figure = info->GetAmountLabel();
      ASSERT_NE(figure, nullptr);
      const float boxWidth = info->GetAmountBg()->getContentSize().width;
      // Cumulative: the samples fall at 0, 0.5 and 0.9 s.
      for (const float at : {0.0f, 0.5f, 0.4f}) {  // shown, the pulse's peak, after it
        run(at);
        const float drawn = cocos2d::Label::measureWidth(figure->getString(), figure->getSystemFontName(),
                                                         figure->getSystemFontSize()) *
                            figure->getScaleX();
        const float left = figure->getPositionX() - figure->getAnchorPoint().x * drawn;
        EXPECT_GE(left, kWordEnd - 0.01f);
        EXPECT_LE(left + drawn, boxWidth - kEndMargin + 0.01f);
      }
      // The full text stays: the figure is never shortened to fit.
      EXPECT_EQ(figure->getString(), std::to_string(amount));
      info->removeFromParent();
    }
}

TEST_F(PlayerGameInfoTest, WaitingDotsCycleOneTwoThreeNoneOnlyAtTheOwnSeat) {
  PlayerGameInfo* other = makeSeat(0);
  other->ShowWaitFarmerMul(true, kPt);
  // Seat 0 gets no dots at all.
  EXPECT_EQ(other->GetWaitFarmerMul(), nullptr);

  PlayerGameInfo* own = makeSeat(1);
  own->ShowWaitFarmerMul(true, kPt);
  ASSERT_NE(own->GetWaitFarmerMul(), nullptr);
  auto shown = [&] {
    int n = 0;
    for (int i = 0; i < PlayerGameInfo::kWaitDots; ++i) n += own->GetWaitDot(i)->isVisible();
    return n;
  };
  EXPECT_EQ(shown(), 0);
  // The count advances one step per 0.5 s and wraps after three: 1, 2, 3, 0, 1.
  for (int expected : {1, 2, 3, 0, 1}) {
    SCOPED_TRACE(expected);
    run(0.5f);
    EXPECT_EQ(shown(), expected);
  }
  own->ShowWaitFarmerMul(false, kPt);
  EXPECT_EQ(own->GetWaitFarmerMul(), nullptr);
  EXPECT_EQ(own->GetWaitDot(0), nullptr);
  run(1.0f);  // the tick finds no dots
}

TEST_F(PlayerGameInfoTest, HatEntranceHoldsTheMessagesUntilItLands) {
  PlayerGameInfo* info = makeSeat(2);
  // Takes any sounds played so far, so the check below sees only the hat's sound.
  sounds();
  info->ShowLandOwner(true, kPt, false);
  ASSERT_NE(info->GetLandOwner(), nullptr);
  EXPECT_EQ(lockCount(), 1);
  EXPECT_EQ(sounds(), std::vector<std::string>{"ddzSound/222.mp3"});
  // The hat already exists, so the lock is not raised a second time.
  info->ShowLandOwner(true, kPt, false);  // a second show changes nothing
  EXPECT_EQ(lockCount(), 1);

  run(1.45f);  // the entrance lasts 1.5 s
  EXPECT_EQ(lockCount(), 1);
  run(0.1f);
  // Between 1.45 s and 1.55 s the entrance ends and the lock drops to 0.
  EXPECT_EQ(lockCount(), 0);
  EXPECT_EQ(info->GetLandOwner()->getPosition(), kPt);
  EXPECT_FLOAT_EQ(info->GetLandOwner()->getScale(), 0.5f);
  // The sparkles exist after landing but are hidden.
  for (int i = 0; i < PlayerGameInfo::kSparkles; ++i) {
    ASSERT_NE(info->GetLandOwnerStar(i), nullptr);
    EXPECT_FALSE(info->GetLandOwnerStar(i)->isVisible());
  }
  run(2.0f);
  EXPECT_EQ(lockCount(), 0);

  // Hiding removes the hat and its sparkles. The lock, already lowered, stays at 0.
  info->ShowLandOwner(false, kPt, false);
  EXPECT_EQ(info->GetLandOwner(), nullptr);
  EXPECT_EQ(info->GetLandOwnerStar(0), nullptr);
  EXPECT_EQ(lockCount(), 0);
}

TEST_F(PlayerGameInfoTest, HatTakenAwayInFlightLowersTheLockExactlyOnce) {
  const struct {
    const char* what;
    std::function<void(PlayerGameInfo*)> takeAway;
  } ways[] = {
      {"hidden", [](PlayerGameInfo* g) { g->ShowLandOwner(false, kPt, false); }},
      {"table reset", [](PlayerGameInfo* g) { g->ResetAll(); }},
      {"widget leaves the table", [](PlayerGameInfo* g) { g->removeFromParent(); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    ResetMainMsgLock();
    // The outside raise makes the expected values 2 and then 1. A take-away that zeroed the count
    // instead of lowering it by one would fail here.
    ++GameViewBase::m_iLockMainMsgCount;  // someone else's raise (the background)
    PlayerGameInfo* info = makeSeat(0);
    info->ShowLandOwner(true, kPt, false);
    run(0.5f);
    EXPECT_EQ(lockCount(), 2);
    way.takeAway(info);
    EXPECT_EQ(lockCount(), 1);
    // The entrance's own end, due after 1.5 s, must not lower the count a second time.
    run(2.0f);
    EXPECT_EQ(lockCount(), 1);
  }
}

TEST_F(PlayerGameInfoTest, HatAfterReloginLandsAtOnceWithoutTheLock) {
  PlayerGameInfo* info = makeSeat(0);
  sounds();
  // With the third argument true, the hat is placed at once: no lock, no sound, and already at its
  // final place and scale.
  info->ShowLandOwner(true, kPt, true);
  EXPECT_EQ(lockCount(), 0);
  EXPECT_TRUE(sounds().empty());
  EXPECT_TRUE(info->GetLandOwner()->isVisible());
  EXPECT_EQ(info->GetLandOwner()->getPosition(), kPt);
  EXPECT_FLOAT_EQ(info->GetLandOwner()->getScale(), 0.5f);

  info->ShowLandOwnerAni();
  run(0.25f);
  // During the animation the hat is squashed: its x and y scales differ. By 1.25 s it is back to
  // 0.5.
  EXPECT_NE(info->GetLandOwner()->getScaleX(), info->GetLandOwner()->getScaleY());  // squashed
  run(1.0f);
  EXPECT_FLOAT_EQ(info->GetLandOwner()->getScale(), 0.5f);
}

TEST_F(PlayerGameInfoTest, ResetAllEmptiesTheSeatAndStopsTheDots) {
  PlayerGameInfo* info = makeSeat(1);
  info->ShowReady(true, kPt);
  info->ShowWaitFarmerMul(true, kPt);
  info->ShowPlayerMoneInfo(true, 5, kPt, false);
  info->ShowCompeteAmount(true, 7, kPt);
  info->ResetAll();
  // The reset removes every child, including the dots and both boxes.
  EXPECT_EQ(info->getChildrenCount(), 0u);
  EXPECT_EQ(info->GetReady(), nullptr);
  EXPECT_EQ(info->GetMoneyLabel(), nullptr);
  EXPECT_EQ(info->GetAmountLabel(), nullptr);
  g_iWaitDotStep = 0;
  run(1.0f);
  // The step stays 0 over 1 s, which spans two 0.5 s dot steps, so the dots' tick has stopped.
  EXPECT_EQ(g_iWaitDotStep, 0);
  info->ShowReady(true, kPt);  // marks come back after a reset
  EXPECT_NE(info->GetReady(), nullptr);
}

TEST_F(PlayerGameInfoTest, ScoreBoxUpdatesOnlyWhenShown) {
  PlayerGameInfo* info = makeSeat(0);
  // With no box shown, the update creates nothing.
  info->UpdateCompeteAmount(9);  // nothing to update
  EXPECT_EQ(info->GetAmountBg(), nullptr);
  info->ShowCompeteAmount(true, 40, kPt);
  ASSERT_NE(info->GetAmountLabel(), nullptr);
  EXPECT_EQ(info->GetAmountLabel()->getString(), "40");
  info->UpdateCompeteAmount(55);
  EXPECT_EQ(info->GetAmountLabel()->getString(), "55");
  info->ShowCompeteAmount(false, 0, kPt);
  EXPECT_EQ(info->GetAmountBg(), nullptr);
}

TEST_F(PlayerGameInfoTest, ExpressionReplacesTheRunningOneAndGoesAfterItsTime) {
  PlayerGameInfo* info = makeSeat(0);
  info->ShowFaceSpine(8, true, 3.0f);
  // 8 makes no expression.
  EXPECT_EQ(info->GetFaceSpine(), nullptr);

  info->ShowFaceSpine(2, true, 3.0f);
  ASSERT_NE(info->GetFaceSpine(), nullptr);
  EXPECT_EQ(info->GetFaceSpine()->getSkeletonFile(), "3_ddz_bisheng.json");
  // The position is fixed and does not depend on any point passed in.
  EXPECT_EQ(info->GetFaceSpine()->getPosition(), Vec2(236 - 47.5f, 542 - 40));
  run(2.0f);
  info->ShowFaceSpine(4, true, 3.0f);
  ASSERT_NE(info->GetFaceSpine(), nullptr);
  EXPECT_EQ(info->GetFaceSpine()->getSkeletonFile(), "5_ddz_kaixin.json");
  // The new expression replaced the running one, leaving a single child.
  EXPECT_EQ(info->getChildrenCount(), 1u);
  run(2.0f);  // the first one's time has passed, the second's not
  EXPECT_NE(info->GetFaceSpine(), nullptr);
  // At 5.1 s the second expression's 3 s, which started at 2 s, has run out.
  run(1.1f);
  EXPECT_EQ(info->GetFaceSpine(), nullptr);
  EXPECT_EQ(info->getChildrenCount(), 0u);
}

TEST_F(PlayerGameInfoTest, AWidgetAddedAgainIsNotAddedTwice) {
  auto* info = new PlayerGameInfo(0);
  info->autorelease();
  view->addChild(info, 2);
  const std::size_t children = view->getChildrenCount();
  // Adding a widget the view already holds returns false and changes nothing.
  EXPECT_FALSE(view->AddTableWidget(info, 2));  // a repeated join
  EXPECT_EQ(view->getChildrenCount(), children);
  EXPECT_EQ(info->getParent(), view);
  auto* fresh = new PlayerGameInfo(2);
  fresh->autorelease();
  EXPECT_TRUE(view->AddTableWidget(fresh, 2));
  EXPECT_EQ(fresh->getParent(), view);
  // A null widget is refused as well.
  EXPECT_FALSE(view->AddTableWidget(nullptr, 2));
}

}  // namespace
