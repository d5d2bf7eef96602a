// A rules list taller than its panel shows that it scrolls, and the layout
// check (support/TableLook.h) knows a list that does not: the room list's
// rules of the Super game that bids scores, with every special rule on, list
// more card types than their panel holds and end at a whole entry there, so
// without the bar nothing tells the player the plane lies below. The check
// knows too a bar that stands off the panel the list is drawn on, and one
// drawn on a list whose every line is in sight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArtLookTest.h"
#include "platform/engine/cocos2d.h"
#include "platform/engine/ui/Widgets.h"
#include "support/TableLook.h"
#include "widgets/AllGameRuleLayer.h"
#include "widgets/RuleFiles.h"
#include "widgets/RuleWindowParts.h"

namespace {

class RulesListLook : public shelltest::ArtLookTest {
 protected:
  void SetUp() override {
    ArtLookTest::SetUp();
    files->setSearchPaths({DDZ_ART_DIR, std::string(DDZ_SOURCE_DIR) + "/data/"});
    g_mapGameRules.clear();
    LoadGameRules(GetAllRuleConfPath(), 0);
    dialog = AllGameRuleLayer::create();
    dialog->AddGame(0, 63);
    scene->addChild(dialog, 399);
    for (int i = 0; i < 30; ++i) cocos2d::Director::getInstance()->mainLoop(1.0f / 30);
  }
  void TearDown() override {
    g_mapGameRules.clear();
    ArtLookTest::TearDown();
  }
  // The list of category `j`.
  cocos2d::ui::ListView* Category(int j) {
    dialog->OnCategoryBtn(dialog->GetCategoryButton(j));
    return dialog->GetListView();
  }
  // The list's scroll bar in its view's space, or an empty box when hidden.
  static cocos2d::Rect Bar(const cocos2d::ui::ListView* list) {
    const cocos2d::ui::Layout* bar = list->getScrollBar();
    if (bar == nullptr || !bar->isVisible()) return cocos2d::Rect();
    return bar->getBoundingBox();
  }
  std::vector<std::string> ScrollProblems() {
    return ddz::tour::ListsHidingThatTheyScroll(scene, ddz::tour::TableFrame(scene));
  }
  std::vector<std::string> BarsOffTheirFrame() {
    return ddz::tour::ScrollBarsOffTheirFrame(ddz::tour::TableFrame(scene));
  }
  std::vector<std::string> BarsOnListsInSight() {
    return ddz::tour::ScrollBarsOnListsInSight(ddz::tour::TableFrame(scene));
  }
  AllGameRuleLayer* dialog = nullptr;
};

TEST_F(RulesListLook, ALongRulesListShowsThatItScrollsAndAShortOneDoesNot) {
  cocos2d::ui::ListView* list = Category(1);  // the card types
  ASSERT_NE(list, nullptr);
  const float view = list->getContentSize().height;
  const float inner = list->getInnerContainerSize().height;
  ASSERT_GT(inner, view) << "the card types with every rule on fill more than the panel";
  // At the top: a bar along the right edge, from the top, as long against
  // the view as the view against the list.
  cocos2d::Rect bar = Bar(list);
  ASSERT_GT(bar.size.height, 0) << "no scroll bar on a list taller than its panel";
  EXPECT_NEAR(bar.getMaxY(), view, 0.5f);
  EXPECT_NEAR(bar.getMaxX(), list->getContentSize().width, 0.5f);
  EXPECT_NEAR(bar.size.height, view * view / inner, 0.5f);
  EXPECT_EQ(ScrollProblems(), std::vector<std::string>{});
  // Scrolled to the foot, the bar stands at the foot.
  list->jumpToBottom();
  bar = Bar(list);
  EXPECT_NEAR(bar.getMinY(), 0, 0.5f);
  // Without its bar the layout check finds the list.
  list->setScrollBarEnabled(false);
  EXPECT_EQ(ScrollProblems().size(), 1u);
  list->setScrollBarEnabled(true);
  // The base rules fit: no bar.
  list = Category(0);
  EXPECT_LE(list->getInnerContainerSize().height, list->getContentSize().height);
  EXPECT_EQ(Bar(list).size.height, 0);
  EXPECT_EQ(ScrollProblems(), std::vector<std::string>{});
}

// The bar stands on the rules panel; the list as wide as its rules (820,
// 8 points past the panel's edge) would put it on the dialog's felt.
TEST_F(RulesListLook, TheScrollBarStandsOnTheListsPanelAndTheCheckFindsOneBesideIt) {
  cocos2d::ui::ListView* list = Category(1);
  ASSERT_TRUE(list->getScrollBar()->isVisible());
  EXPECT_EQ(BarsOffTheirFrame(), std::vector<std::string>{});
  list->setContentSize(cocos2d::Size(ddz::kRuleItemWidth, list->getContentSize().height));
  ASSERT_TRUE(list->getScrollBar()->isVisible());
  EXPECT_EQ(BarsOffTheirFrame().size(), 1u);
}

// Every line of the base rules is in sight, so the list shows no bar; empty
// room under its last line (the gap every rule but the last keeps) would
// draw one, and the check finds it.
TEST_F(RulesListLook, AListWithEveryLineInSightShowsNoBarAndTheCheckFindsOneDrawnThere) {
  cocos2d::ui::ListView* list = Category(0);
  EXPECT_FALSE(list->getScrollBar()->isVisible());
  EXPECT_EQ(BarsOnListsInSight(), std::vector<std::string>{});
  float rules = 0;
  for (const cocos2d::ui::Widget* item : list->getItems()) rules += item->getContentSize().height;
  cocos2d::ui::Layout* room = cocos2d::ui::Layout::create();
  room->setContentSize(cocos2d::Size(ddz::kRuleItemWidth, list->getContentSize().height - rules + 20));
  list->pushBackCustomItem(room);
  ASSERT_TRUE(list->getScrollBar()->isVisible());
  EXPECT_EQ(BarsOnListsInSight().size(), 1u);
}

}  // namespace
