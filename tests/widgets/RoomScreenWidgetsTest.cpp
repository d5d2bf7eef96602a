// The room screens' widgets: the drop-down menu (PopBtnList) and the tips
// strip (RoomTips), also the one on the table's bottom bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/TextTables.h"
#include "platform/engine/cocos2d.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/gamebase/RoomListLayer.h"
#include "RulesTestSupport.h"
#include "widgets/BottomUI.h"
#include "widgets/PopBtnList.h"
#include "widgets/RoomTips.h"

namespace {

// The rules windows' fixture (a running scene with a window, the data folder)
// with the room panel's sheet and the text tables.
class RoomScreenWidgets : public rulestest::RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    cocos2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("qorvddz_res_room_ui.plist");
    ASSERT_TRUE(LoadTextLines(ddz::kGameTextFile, g_vecGameText));
    ASSERT_TRUE(LoadTextLines(ddz::kSuperGameTextFile, g_vecSuperGameText));
  }
  // Converts seconds to 60 fps frames, rounded to the nearest frame: run(0.25f) gives 15.5, so 15
  // frames, and run(6.6f) gives 396 frames, exactly 6.6 s.
  void run(float seconds) { tick(static_cast<int>(seconds * 60 + 0.5f)); }
};

// ---------------------------------------------------------------- the menu

class Menu : public RoomScreenWidgets {
 protected:
  // Each entry records its own index in `clicks`, so a test can tell which entry's action ran and
  // whether a tap reached any entry at all.
  void SetUp() override {
    RoomScreenWidgets::SetUp();
    menu = PopBtnList::create("qorvddz_room_set_btn_show.png", "qorvddz_room_set_btn_bg.png");
    for (int i = 0; i < 3; ++i) {
      menu->AddButton([this, i](cocos2d::Ref*) { clicks.push_back(i); }, "qorvddz_room_set_btn_quit.png", "", "");
    }
    menu->setPosition(cocos2d::Vec2(1230, 685));
    scene->addChild(menu);
  }
  PopBtnList* menu = nullptr;
  std::vector<int> clicks;
};

// Entries stand 70 points apart, starting at y = 36 and centred at x = 30, half the panel's width.
// So three entries make a 276-point panel, and the stencil matches the panel's size.
TEST_F(Menu, ThreeEntriesStandOnA60By276Panel) {
  EXPECT_EQ(menu->GetPanel()->getContentSize(), cocos2d::Size(60, 276));
  EXPECT_EQ(menu->GetStencil()->getContentSize(), cocos2d::Size(60, 276));
  std::vector<float> ys;
  for (cocos2d::ui::Button* entry : menu->GetEntries()) {
    EXPECT_EQ(entry->getPositionX(), 30);
    ys.push_back(entry->getPositionY());
  }
  EXPECT_EQ(ys, (std::vector<float>{36, 106, 176}));

  // An entry added on the stage grows both boxes.
  menu->AddButton(nullptr, "qorvddz_room_set_btn_help.png", "", "");
  // A fourth entry adds another 70 points: 276 + 70 = 346 tall, with its centre at 176 + 70 = 246.
  EXPECT_EQ(menu->GetPanel()->getContentSize(), cocos2d::Size(60, 346));
  EXPECT_EQ(menu->GetEntries().back()->getPositionY(), 246);
}

// While the menu is closed its entries take no taps. A second tap on the toggle within 0.3 s of
// the first is ignored.
TEST_F(Menu, AClosedListsEntriesTakeNoTouchAndTheToggleRestsForAMoment) {
  TapNode(menu->GetEntries()[0]);
  EXPECT_TRUE(clicks.empty()) << "closed";

  TapNode(menu->GetToggle());
  EXPECT_TRUE(menu->IsOpen());
  TapNode(menu->GetToggle());
  EXPECT_TRUE(menu->IsOpen()) << "no second toggle within 0.3 s";
  // 0.25 s (15 frames) is too soon, because the panel is still sliding. After a further 0.1 s (6
  // frames, 21 frames in all) the entries answer.
  run(0.25f);
  TapNode(menu->GetEntries()[1]);
  EXPECT_TRUE(clicks.empty()) << "the entries wait for the slide";
  run(0.1f);
  TapNode(menu->GetEntries()[1]);
  EXPECT_EQ(clicks, std::vector<int>{1});
  EXPECT_TRUE(menu->GetPanel()->isVisible());

  TapNode(menu->GetToggle());
  EXPECT_FALSE(menu->IsOpen());
  // After closing, 0.5 s is enough for the panel to slide out and be hidden. The toggle is then
  // touch-enabled again for the next opening.
  run(0.5f);
  EXPECT_FALSE(menu->GetPanel()->isVisible());
  TapNode(menu->GetEntries()[1]);
  EXPECT_EQ(clicks, std::vector<int>{1}) << "closed again";
  EXPECT_TRUE(menu->GetToggle()->isTouchEnabled());
}

// A chosen entry folds the list away as its action runs: the menu does not
// stay open beside the dialog its help opened; the toggle opens it again.
TEST_F(Menu, AChosenEntryFoldsTheListAwayAsItsActionRuns) {
  // The slide is allowed to finish before the entry is tapped, so the tap lands on an entry that
  // takes touches.
  TapNode(menu->GetToggle());
  run(0.5f);
  TapNode(menu->GetEntries()[2]);
  EXPECT_EQ(clicks, std::vector<int>{2});
  EXPECT_FALSE(menu->IsOpen());
  run(0.5f);
  EXPECT_FALSE(menu->GetPanel()->isVisible());
  TapNode(menu->GetEntries()[2]);
  EXPECT_EQ(clicks, std::vector<int>{2}) << "folded away";
  TapNode(menu->GetToggle());
  EXPECT_TRUE(menu->IsOpen());
}

// The open panel's top sits at (0, -24) in the menu's space, no higher than the stencil's top. Its
// bottom may reach at most 10 points below the stencil's bottom. The first entry's centre must
// also land inside the 720-point-high screen.
TEST_F(Menu, TheOpenPanelLiesInsideTheClippedWindowUnderTheToggle) {
  TapNode(menu->GetToggle());
  run(0.5f);
  const cocos2d::Vec2 panelTop = menu->GetPanel()->getPosition();
  EXPECT_EQ(panelTop, cocos2d::Vec2(0, -24));
  const float stencilTop = menu->GetStencil()->getPositionY();
  EXPECT_LE(panelTop.y, stencilTop);
  EXPECT_GE(panelTop.y - menu->GetPanel()->getContentSize().height,
            stencilTop - menu->GetStencil()->getContentSize().height - 10);
  const cocos2d::Rect box = menu->GetEntries()[0]->getBoundingBox();
  const cocos2d::Vec2 world = menu->GetPanel()->convertToWorldSpace(cocos2d::Vec2(box.getMidX(), box.getMidY()));
  EXPECT_GT(world.y, 0);
  EXPECT_LT(world.y, 720);
}

// ---------------------------------------------------------------- the tips

TEST_F(RoomScreenWidgets, ClassicTipsTakeLines36To45InTurn) {
  // No room list is shared here, so the strip falls back to the classic texts.
  RoomTips* tips = RoomTips::create();
  tips->setPosition(cocos2d::Vec2(640, 140));
  scene->addChild(tips);
  EXPECT_EQ(tips->GetSource(), RoomTips::kClassic) << "no room list: the classic texts";
  std::vector<std::string> shown;
  for (int i = 0; i < 12; ++i) {
    shown.push_back(tips->GetLabel()->getString());
    tips->ShowNextTip();
  }
  std::vector<std::string> expected;
  for (int i = 0; i < 12; ++i) expected.push_back(GameText(36 + i % 10));
  EXPECT_EQ(shown, expected);
}

TEST_F(RoomScreenWidgets, ATipCrossesTheWindowThenWaitsTwoSeconds) {
  RoomTips* tips = RoomTips::create();
  scene->addChild(tips);
  // The clip window is 280 by 30 points and centred on the strip's origin, so its edges lie at x =
  // ±140.
  EXPECT_EQ(tips->GetClipRect(), cocos2d::Rect(-140, -15, 280, 30));
  cocos2d::Label* label = tips->GetLabel();
  // The tip starts just right of the window (x = 140 + w / 2) and ends just left of it.
  const float w = 2 * (label->getPositionX() - 140);
  ASSERT_GT(w, 0);
  const float crossing = (RoomTips::kClipWidth + w) / RoomTips::kSpeed;
  const std::string first = label->getString();
  // Just before the computed crossing time the label has not yet reached its end point. 0.2 s
  // later it rests exactly at the end point, which is no longer moving.
  run(crossing - 0.1f);
  EXPECT_GT(label->getPositionX(), -140 - w / 2);
  run(0.2f);
  EXPECT_FLOAT_EQ(label->getPositionX(), -140 - w / 2);
  // The arrival happened about 0.1 s ago. Waiting the pause less 0.2 s keeps the first text
  // showing. A further 0.3 s passes the end of the pause, and a new text starts in from the right.
  run(RoomTips::kPause - 0.2f);
  EXPECT_EQ(label->getString(), first) << "the pause";
  run(0.3f);
  EXPECT_NE(label->getString(), first);
  EXPECT_LT(label->getPositionX(), 140 + label->getContentSize().width / 2) << "the next tip is on its way";
}

TEST_F(RoomScreenWidgets, AHundredTwentyPointTipTakesSixAndTwoThirdSeconds) {
  // The crossing time of a tip of width w: (280 + w) / 60.
  RoomTips* tips = RoomTips::create();
  scene->addChild(tips);
  cocos2d::Label* label = tips->GetLabel();
  // Clearing the string before fixing the dimensions and then setting "x" makes the label's
  // content width exactly 120. The assert checks that width.
  label->setString("");
  label->setDimensions(120, 30);
  label->setString("x");
  ASSERT_FLOAT_EQ(label->getContentSize().width, 120);
  tips->ShowNextTip();
  label->setDimensions(120, 30);
  // The tip that starts now is as wide as before: 120 points, 6.67 s.
  run(6.6f);
  EXPECT_GT(label->getPositionX(), -200);
  run(0.1f);
  EXPECT_FLOAT_EQ(label->getPositionX(), -140 - label->getContentSize().width / 2);
}

TEST_F(RoomScreenWidgets, AStripThatEntersAgainGoesOnWithTheNextTip) {
  RoomTips* tips = RoomTips::create();
  // The retain keeps the strip alive while it is off the scene. The release at the end of the test
  // balances it.
  tips->retain();
  scene->addChild(tips);
  tips->ShowNextTip();
  EXPECT_EQ(tips->GetLabel()->getString(), GameText(37));
  // Leaving the stage drops the label. Entering again builds a new one with the next tip, 38 after
  // 37, and with the colour set while the strip was away.
  tips->removeFromParent();
  EXPECT_EQ(tips->GetLabel(), nullptr);
  tips->setColor(cocos2d::Color3B(1, 2, 3));  // not running: kept for the next label
  scene->addChild(tips);
  EXPECT_EQ(tips->GetLabel()->getString(), GameText(38));
  EXPECT_EQ(tips->GetLabel()->getColor(), cocos2d::Color3B(1, 2, 3));
  tips->setColor(cocos2d::Color3B(136, 234, 255));
  EXPECT_EQ(tips->GetLabel()->getColor(), cocos2d::Color3B(136, 234, 255));
  tips->release();
}

// A room list whose game id is fixed by the test. Sharing it decides which text table a new strip
// reads.
class ListOf : public RoomListLayer {
 public:
  explicit ListOf(int id) : id_(id) {}
  int GetGameID() const override { return id_; }

 private:
  int id_;
};

TEST_F(RoomScreenWidgets, TheSharedListsGameIdPicksTheTexts) {
  struct Case {
    int gameId;
    int source;
    std::string first;
  };
  for (const Case& c : {Case{48, RoomTips::kFourPlayer, GameText(165)}, Case{52, RoomTips::kSuper, SuperGameText(2)},
                        Case{62, RoomTips::kClassic, GameText(36)}}) {
    SCOPED_TRACE(c.gameId);
    auto* list = new ListOf(c.gameId);
    list->autorelease();
    // Each case shares a new list before creating a strip. The strip reads the source when it is
    // created, so every case sees its own id.
    RoomListLayer::shareRoomListLayer(list);
    RoomTips* tips = RoomTips::create();
    scene->addChild(tips);
    EXPECT_EQ(tips->GetSource(), c.source);
    EXPECT_EQ(tips->GetLabel()->getString(), c.first);
    tips->removeFromParent();
  }
  director->mainLoop(0);  // the lists go; the shared list forgets them
}

TEST_F(RoomScreenWidgets, TheBottomBarCarriesTheClassicStrip) {
  // The bottom bar carries its own strip at (1110, 30) with z-order 100, showing the first classic
  // text.
  auto* bar = BottomUI::create(nullptr);
  scene->addChild(bar);
  RoomTips* tips = bar->GetTips();
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(tips->getParent(), bar);
  EXPECT_EQ(tips->getPosition(), cocos2d::Vec2(1110, 30));
  EXPECT_EQ(tips->getLocalZOrder(), 100);
  EXPECT_EQ(tips->GetLabel()->getString(), GameText(36));
}

}  // namespace
