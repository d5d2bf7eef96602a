/*
 * Tests the small-game result layer: the win or lose logo and sound, the logo's slide into place,
 * the delayed reveal of the total, the icon rain that only a win starts, and the return button's
 * late arrival and leave call. The fixture's owner receives the layer, run advances scene time,
 * tap presses a screen point, and sounds returns what played. The last test seeds the random
 * source and calls DropYuanbao directly to check the rule for choosing rain columns.
 */
#include "variants/DDZSmallGameResultLayer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "SmallGameTestSupport.h"
#include "platform/engine/Label.h"

namespace {

using cocos2d::Sprite;
using cocos2d::Vec2;

// The rain's icons on the screen (the total's own icon is not one).
std::vector<Sprite*> RainDrops(DDZSmallGameResultLayer* layer) {
  // Keeps only sprites drawn with the yuanbao frame, and leaves out the icon beside the total, so
  // the count is just the falling drops.
  std::vector<Sprite*> drops;
  for (cocos2d::Node* child : layer->getChildren())
    if (auto* s = dynamic_cast<Sprite*>(child);
        s && s != layer->GetYuanbaoIcon() && s->getDisplayName() == DDZSmallGameResultLayer::kYuanbaoFrame)
      drops.push_back(s);
  return drops;
}
int RainIcons(DDZSmallGameResultLayer* layer) { return static_cast<int>(RainDrops(layer).size()); }

class SmallGameResultLayerTest : public smallgametest::SmallGameTest {
 protected:
  // Adds the layer to the owner at z-order 99 so it runs under the fixture's scheduler and its
  // taps reach the layer.
  DDZSmallGameResultLayer* show(bool win, int amount) {
    DDZSmallGameResultLayer* layer = DDZSmallGameResultLayer::create(win, amount, owner);
    owner->addChild(layer, 99);
    return layer;
  }
};

// Each case is checked on a fresh layer; amount 0 on a loss and the largest int on a win test the
// label text at both ends.
TEST_F(SmallGameResultLayerTest, AWinRainsAndANotWonResultNeverDoesWhateverItsAmount) {
  const struct {
    bool win;
    int amount;
    const char* logo;
    const char* sound;
  } cases[] = {
      {true, 500, "DDZ_SmallGameWin.png", "ddzSound/ddz_sg_win.mp3"},
      {false, 500, "DDZ_SmallGameFailed.png", "ddzSound/ddz_sg_lose.mp3"},
      {false, 0, "DDZ_SmallGameFailed.png", "ddzSound/ddz_sg_lose.mp3"},
      {true, 2147483647, "DDZ_SmallGameWin.png", "ddzSound/ddz_sg_win.mp3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.win << " " << c.amount);
    DDZSmallGameResultLayer* layer = show(c.win, c.amount);
    EXPECT_EQ(sounds(), std::vector<std::string>{c.sound});
    ASSERT_NE(layer->GetLogo(), nullptr);
    EXPECT_EQ(layer->GetLogo()->getDisplayName(), c.logo);
    // The logo starts 400 units above its resting point and must reach that point within 0.35 s.
    EXPECT_EQ(layer->GetLogo()->getPosition(), g_ptResultLogoPos + Vec2(0, 400));
    EXPECT_EQ(layer->GetAmountLabel()->getString(), std::to_string(c.amount));
    for (cocos2d::Node* later : {static_cast<cocos2d::Node*>(layer->GetTotalTip()),
                                 static_cast<cocos2d::Node*>(layer->GetYuanbaoIcon()),
                                 static_cast<cocos2d::Node*>(layer->GetAmountLabel())})
      EXPECT_FALSE(later->isVisible());
    run(0.35f);
    EXPECT_EQ(layer->GetLogo()->getPosition(), g_ptResultLogoPos);
    run(1.0f);
    EXPECT_TRUE(layer->GetTotalTip()->isVisible());
    EXPECT_TRUE(layer->GetYuanbaoIcon()->isVisible());
    EXPECT_TRUE(layer->GetAmountLabel()->isVisible());
    // Right after the icon on its row, whatever its digits.
    EXPECT_EQ(layer->GetAmountLabel()->getPositionY(), g_ptResultYBNumPos.y);
    // The label's left edge may not overlap the icon's right edge, whether the amount has one
    // digit or ten.
    EXPECT_GE(layer->GetAmountLabel()->getBoundingBox().getMinX(), layer->GetYuanbaoIcon()->getBoundingBox().getMaxX());
    if (c.win) {
      // By this point 1.35 s of scene time has passed since the layer was shown.
      EXPECT_GE(RainIcons(layer), 15);  // a drop every 0.05 s, each falling for 1 s
      // The rain falls behind what the result says, never over it.
      for (Sprite* drop : RainDrops(layer)) {
        for (cocos2d::Node* word : {static_cast<cocos2d::Node*>(layer->GetLogo()),
                                    static_cast<cocos2d::Node*>(layer->GetTotalTip()),
                                    static_cast<cocos2d::Node*>(layer->GetYuanbaoIcon()),
                                    static_cast<cocos2d::Node*>(layer->GetAmountLabel()),
                                    static_cast<cocos2d::Node*>(layer->GetReturnButton())}) {
          ASSERT_LT(drop->getLocalZOrder(), word->getLocalZOrder());
        }
      }
    } else {
      EXPECT_EQ(RainIcons(layer), 0);
    }
    // Removing the layer and draining the recorded sounds lets the next case start with no drops
    // or sounds left over.
    layer->removeFromParent();
    sounds();
  }
}

TEST_F(SmallGameResultLayerTest, TheReturnButtonComesAfterTwoPointThreeSecondsAndLeaves) {
  DDZSmallGameResultLayer* layer = show(true, 80);
  cocos2d::ui::Button* back = layer->GetReturnButton();
  EXPECT_EQ(back->getPosition(), g_ptResultQuitGameBtnPos);
  EXPECT_EQ(back->getExtraAboveImage(), "DDZ_SmallGame_return.png");
  // At 2.25 s the button is still hidden, and the tap on its spot must not call the owner.
  run(2.25f);
  EXPECT_FALSE(back->isVisible());
  tap(g_ptResultQuitGameBtnPos);
  EXPECT_TRUE(owner->calls.empty());
  // By 2.45 s the button is shown and fully opaque, so the next tap counts.
  run(0.2f);
  EXPECT_TRUE(back->isVisible());
  EXPECT_EQ(back->getOpacity(), 255);
  // Draining here leaves only the tap's click for the check below.
  sounds();
  tap(g_ptResultQuitGameBtnPos);
  EXPECT_EQ(owner->calls, std::vector<std::string>{"leave"});
  EXPECT_EQ(sounds(), std::vector<std::string>{"ddzSound/6.mp3"});
  // The rain stops and the icons on their way stay where they are.
  const int icons = RainIcons(layer);
  // Leaving stops every action on the layer, so no more drops are scheduled and the count stays
  // the same.
  EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);
  run(1.5f);
  EXPECT_EQ(RainIcons(layer), icons);
}

TEST_F(SmallGameResultLayerTest, NoDropFallsWithinOneColumnOfEitherOfTheTwoBefore) {
  // The seeded generator serves as the random source while scoped is alive, so the same columns
  // come up on every run.
  ddz::os::LcgRandom random(777);
  const ddz::os::ScopedRandomSource scoped(random);
  // The layer is never added to the owner, so no scheduled rain runs and only the calls below make
  // drops.
  DDZSmallGameResultLayer* layer = DDZSmallGameResultLayer::create(true, 1, owner);
  std::set<int> used;
  int older = 0, newer = 0;
  // The first drop fills the two-column history that the loop compares against.
  layer->DropYuanbao();
  DDZSmallGameResultLayer::GetLastRainColumns(older, newer);
  for (int i = 0; i < 3000; ++i) {
    SCOPED_TRACE(i);
    const int before1 = older, before2 = newer;
    layer->DropYuanbao();
    DDZSmallGameResultLayer::GetLastRainColumns(older, newer);
    // The history shifts by one: the newer column becomes the older one.
    EXPECT_EQ(older, before2);
    ASSERT_GE(newer, 0);
    ASSERT_LT(newer, 20);
    // A new column must be at least two away from each of the last two columns.
    EXPECT_GE(std::abs(newer - before1), 2);
    EXPECT_GE(std::abs(newer - before2), 2);
    used.insert(newer);
  }
  // Over 3000 drops the rule must still let every one of the 20 columns be chosen.
  EXPECT_EQ(used.size(), 20u);
  // Every drop starts above the window, inside its width.
  for (cocos2d::Node* child : layer->getChildren()) {
    EXPECT_GE(child->getPositionX(), 0.0f);
    EXPECT_LT(child->getPositionX(), 1280.0f);
    EXPECT_EQ(child->getPositionY(), 820.0f);
    EXPECT_EQ(child->getScale(), 1.8f);
  }
}

}  // namespace
