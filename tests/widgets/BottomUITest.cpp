// The bottom bar of the four-player and Super tables: the level badge, the
// single-player score, rate and title with inert money setters, the own
// record on a network table, and the slide-in.
#include "TopBarTestSupport.h"

#include <cstring>

#include "widgets/BottomUI.h"
#include "widgets/PlayerTitles.h"

namespace topbartest {
namespace {

// SetUp sizes the game texts so that the single-player name slot exists and holds "me", the name
// that the single-player bar shows.
class BottomUITest : public TopBarTest {
 protected:
  void SetUp() override {
    TopBarTest::SetUp();
    g_vecGameText.resize(BottomUI::kSingleNameText + 1);
    g_vecGameText[BottomUI::kSingleNameText] = "me";
  }
  BottomUI* NewBar() {
    BottomUI* bar = BottomUI::create(barView);
    barView->addChild(bar);
    return bar;
  }
  // Null when the frame is not cached, so the test asserts on it before comparing frames.
  static cocos2d::SpriteFrame* Badge(int level) {
    return cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName("qorvddz_roomui_lv_" +
                                                                          std::to_string(level) + ".png");
  }
};

TEST_F(BottomUITest, TheLevelBadgeShowsLevelsOneToFiveWithTwoDigitsBelowFive) {
  BottomUI* bar = NewBar();
  struct Case {
    int exp;
    int badge;  // 0: no badge
    const char* digits;  // null: hidden
  };
  // Level is exp / 100 and the digits are exp % 100 for levels 1 to 4: 250 gives badge 2 and "50",
  // 100 gives "0". Level 5 shows no digits, and anything under 100, from 600 up, or negative shows
  // no badge.
  const Case cases[] = {
      {250, 2, "50"}, {100, 1, "0"}, {199, 1, "99"}, {499, 4, "99"}, {520, 5, nullptr}, {599, 5, nullptr},
      {40, 0, nullptr}, {600, 0, nullptr}, {-150, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exp);
    // Hiding the number first means any visible number must come from this case's SetExp.
    bar->GetLvNum()->setVisible(false);  // each case starts from a hidden number
    bar->SetExp(c.exp);
    EXPECT_EQ(bar->GetLvIcon()->isVisible(), c.badge != 0);
    if (c.badge != 0) {
      ASSERT_NE(Badge(c.badge), nullptr);
      EXPECT_EQ(bar->GetLvIcon()->getSpriteFrame(), Badge(c.badge));
    }
    EXPECT_EQ(bar->GetLvNum()->isVisible(), c.digits != nullptr);
    if (c.digits != nullptr) {
      EXPECT_EQ(bar->GetLvNum()->getString(), c.digits);
    }
  }
  bar->SetExp(320);
  // 320 showed the digits "20"; 510 must hide them again.
  bar->SetExp(510);  // level 5 hides the digits a lower level showed
  EXPECT_FALSE(bar->GetLvNum()->isVisible());
}

TEST_F(BottomUITest, TheSinglePlayerGameShowsScoreRateAndTitleAndIgnoresMoneyAndYuanbao) {
  GlobalInfo& login = GameViewBase::m_GlobalInfo;
  // Play mode 1 is the single-player game, which shows the score fields instead of money.
  login.iPlayMode = 1;
  BottomUI* bar = NewBar();
  EXPECT_TRUE(bar->GetSingleFields()->isVisible());
  EXPECT_FALSE(bar->GetMoneyFields()->isVisible());
  struct Case {
    int score, wins, losses;
    const char* rate;
  };
  // Rate is wins * 100 / (wins + losses), truncated: 1 of 3 gives "33", and no games at all gives
  // "0".
  const Case cases[] = {{250, 3, 1, "75"}, {0, 0, 0, "0"}, {-120, 1, 2, "33"}, {600, 7, 0, "100"}, {10, 0, 5, "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.wins << "/" << c.losses);
    login.iSingleGameAmount = c.score;
    login.iSingleWinNum = c.wins;
    login.iSingleLoseNum = c.losses;
    // In single-player mode a null record still fills the fields from the login info.
    bar->SetUIInfo(nullptr);
    EXPECT_EQ(bar->GetNameLabel()->getString(), "me");
    EXPECT_EQ(bar->GetScoreLabel()->getString(), std::to_string(c.score));
    EXPECT_EQ(bar->GetRateLabel()->getString(), c.rate);
    EXPECT_EQ(bar->GetTitleLabel()->getString(), GetScoreTitle(c.score));
  }

  PlayerNode self;
  self.iMoney = 500;
  self.iYuanBao = 7;
  bar->SetUIInfo(&self);
  bar->SetMoneyNum(900, true);
  bar->SetYBNum(9);
  // The money and yuanbao setters do nothing here: no value, no text, no pulse.
  EXPECT_EQ(bar->GetMoneyNum(), 0);
  EXPECT_EQ(bar->GetYBNum(), 0);
  EXPECT_EQ(bar->GetMoneyLabel()->getString(), "");
  EXPECT_EQ(bar->GetYBLabel()->getString(), "");
  EXPECT_EQ(bar->GetMoneyLabel()->getNumberOfRunningActions(), 0u);
}

TEST_F(BottomUITest, OnANetworkTableTheOwnRecordFillsLevelMoneyYuanbaoAndTheLoginName) {
  BottomUI* bar = NewBar();
  EXPECT_FALSE(bar->GetSingleFields()->isVisible());
  EXPECT_TRUE(bar->GetMoneyFields()->isVisible());
  // On a network table the fields come only from the record.
  bar->SetUIInfo(nullptr);  // no record: nothing
  EXPECT_EQ(bar->GetNameLabel()->getString(), "");

  GlobalInfo& login = GameViewBase::m_GlobalInfo;
  std::strcpy(login.szUserName, "first");
  std::strcpy(login.szNickName, "N");
  PlayerNode self;
  // Level 310 gives badge 3 and the digits "10", the same rule SetExp follows.
  self.iLevel = 310;
  self.iMoney = 1234;
  self.iYuanBao = 56;
  bar->SetUIInfo(&self);
  EXPECT_EQ(bar->GetNameLabel()->getString(), "first") << "a nickname of \"N\" is no name";
  EXPECT_EQ(bar->GetMoneyLabel()->getString(), "1234");
  EXPECT_EQ(bar->GetMoneyNum(), 1234);
  EXPECT_EQ(bar->GetYBLabel()->getString(), "56");
  EXPECT_EQ(bar->GetYBNum(), 56);
  EXPECT_EQ(bar->GetLvIcon()->getSpriteFrame(), Badge(3));
  EXPECT_EQ(bar->GetLvNum()->getString(), "10");
  // Filling from the record sets the money without a pulse.
  EXPECT_EQ(bar->GetMoneyLabel()->getNumberOfRunningActions(), 0u);
  std::strcpy(login.szNickName, "nick");
  bar->SetUIInfo(&self);
  EXPECT_EQ(bar->GetNameLabel()->getString(), "nick");

  bar->SetMoneyNum(77, true);  // the pulse ends at 0.8
  EXPECT_FLOAT_EQ(bar->GetMoneyLabel()->getScale(), 0.8f);
  run(0.5f);
  // Half a second on, the label still rests at that scale with the new amount.
  EXPECT_FLOAT_EQ(bar->GetMoneyLabel()->getScale(), 0.8f);
  EXPECT_EQ(bar->GetMoneyLabel()->getString(), "77");

  // FreshCmpValue shows the first comparison value in the money label, and ClearCmpSelfInfo blanks
  // it.
  self.iCmpValue[0] = 42;
  bar->FreshCmpValue(&self);
  EXPECT_EQ(bar->GetMoneyLabel()->getString(), "42");
  bar->ClearCmpSelfInfo(true);
  EXPECT_EQ(bar->GetMoneyLabel()->getString(), "");
}

TEST_F(BottomUITest, ALongNameIsShortenedClearOfTheLevelDigits) {
  BottomUI* bar = NewBar();
  std::strcpy(GameViewBase::m_GlobalInfo.szNickName, "averyveryverylongnickname123");
  PlayerNode self;
  self.iLevel = 250;
  bar->SetUIInfo(&self);
  cocos2d::Label* name = bar->GetNameLabel();
  EXPECT_EQ(name->getString().rfind("avery", 0), 0u) << name->getString();
  ASSERT_TRUE(bar->GetLvNum()->isVisible());
  // Exp 250 shows the digits "50"; the cut name must start at or right of their right edge.
  EXPECT_GE(name->getBoundingBox().getMinX(), bar->GetLvNum()->getBoundingBox().getMaxX());
  std::strcpy(GameViewBase::m_GlobalInfo.szNickName, "amy");
  bar->SetUIInfo(&self);
  EXPECT_EQ(name->getString(), "amy") << "a short name stands whole";
}

TEST_F(BottomUITest, AHiddenStripSlidesUpIntoItsPlaceWhenShownAgainOnThePhoneLayout) {
  BottomUI* bar = NewBar();
  bar->setPosition(cocos2d::Vec2(0, 10));
  bar->ShowBottomSelfInfo(false);
  EXPECT_FALSE(bar->IsVisible());
  bar->ShowBottomSelfInfo(true);
  EXPECT_TRUE(bar->IsVisible());
  // Shown again from hidden, the strip first drops kSlideDrop below its place and then slides up.
  EXPECT_FLOAT_EQ(bar->getPositionY(), 10 - BottomUI::kSlideDrop);
  run(0.4f);
  bar->ShowBottomSelfInfo(false);
  // The slide aims at y 10 and not at the mid-slide height it was hidden at.
  bar->ShowBottomSelfInfo(true);  // shown again mid-slide: still slides into the same place
  run(0.9f);
  EXPECT_FLOAT_EQ(bar->getPositionY(), 10);
  bar->ShowBottomSelfInfo(true);  // already shown: no slide
  EXPECT_FLOAT_EQ(bar->getPositionY(), 10);

  // The layout flag is global, so it is put back after the tablet check.
  const int savedLayout = g_bIpadLayout;
  g_bIpadLayout = 1;
  bar->ShowBottomSelfInfo(false);  // the tablet layout keeps the strip
  EXPECT_TRUE(bar->IsVisible());
  g_bIpadLayout = savedLayout;
}

}  // namespace
}  // namespace topbartest
