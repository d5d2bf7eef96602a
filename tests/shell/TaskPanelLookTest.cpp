// The four-player table's task panel as the player reads it: its word (the
// task's reward, painted on its picture) over its two figures, "n / m" on one
// row with their unit, the yuanbao, right after them, each figure whole on
// the panel and clear of the word; from the deal and from the doubling
// banner's update alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "FourTables.h"
#include "platform/engine/ui/Widgets.h"
#include "support/ArtCaptions.h"
#include "support/ScreenTour.h"
#include "widgets/SRTopUI.h"

namespace {

using TaskPanelLook = fourtables::FourTableTest;

// The shown label of `panel` that starts right after `figure` on its row.
const cocos2d::Label* WordAfter(const cocos2d::Node* panel, const cocos2d::Rect& figure) {
  for (const cocos2d::Node* child : panel->getChildren()) {
    const auto* label = dynamic_cast<const cocos2d::Label*>(child);
    if (label == nullptr || !ddz::tour::ShownOnStage(label)) continue;
    const cocos2d::Rect box = ddz::tour::WorldBox(label);
    if (box.getMinX() >= figure.getMaxX() && box.getMinX() - figure.getMaxX() <= 8 &&
        std::abs(box.getMidY() - figure.getMidY()) <= 4)
      return label;
  }
  return nullptr;
}

TEST_P(TaskPanelLook, ItsFiguresReadAsTheYuanbaoOfTheTasksRewardsUnderItsWord) {
  EnterTable();
  auto* bar = dynamic_cast<SRTopUI*>(view->m_pTopUI);
  ASSERT_NE(bar, nullptr);
  const srtest::DealFields deal;
  const struct {
    const char* name;
    bool fromDeal;
    int first, second;
  } cases[] = {
      {"the deal's", true, deal.task1, deal.task2},
      {"two figures each, from the doubling banner", false, 40, 41},
      {"three figures each", false, 999, 999},
      {"a reward below none", false, 12, -7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.fromDeal) {
      int values[DDZGameView::kTaskValues] = {1, 2, 3, 4, 5, c.first, c.second};
      view->UpdateTaskNum(values);
    }
    tick(4, 0.1f);  // the panel has grown
    const cocos2d::Sprite* panel = bar->GetTaskPanel();
    ASSERT_TRUE(panel != nullptr && ddz::tour::ShownOnStage(panel));
    EXPECT_EQ(bar->GetTaskNum(0)->getString(), std::to_string(std::max(0, c.first)));
    EXPECT_EQ(bar->GetTaskNum(1)->getString(), std::to_string(std::max(0, c.second)));

    const auto caption = ddz::tour::ArtCaptions().find(panel->getDisplayName());
    ASSERT_NE(caption, ddz::tour::ArtCaptions().end());
    EXPECT_EQ(caption->second, "任务奖励") << "the panel's word";
    const cocos2d::Rect box = ddz::tour::WorldBox(panel);
    // The word's row: the top of the panel, down to its figures' row.
    const float wordRowBottom = box.getMaxY() - 32;
    const cocos2d::Rect first = ddz::tour::WorldBox(bar->GetTaskNum(0));
    const cocos2d::Rect second = ddz::tour::WorldBox(bar->GetTaskNum(1));
    for (const cocos2d::Rect& figure : {first, second}) {
      EXPECT_GE(figure.size.height, 16) << "a figure too small to read";
      EXPECT_TRUE(box.containsPoint(figure.origin) && box.containsPoint({figure.getMaxX(), figure.getMaxY()}))
          << "a figure runs off the panel";
      EXPECT_LE(figure.getMaxY(), wordRowBottom) << "a figure runs into the word's row";
    }
    // One row: the first figure, the slash, the second, and their unit.
    const cocos2d::Label* slash = WordAfter(panel, first);
    ASSERT_NE(slash, nullptr) << "nothing after the first figure";
    EXPECT_EQ(slash->getString(), "/");
    EXPECT_LE(ddz::tour::WorldBox(slash).getMaxX(), second.getMinX()) << "the slash runs into the second figure";
    const cocos2d::Label* unit = WordAfter(panel, second);
    ASSERT_NE(unit, nullptr) << "no unit after the figures";
    EXPECT_EQ(unit->getString(), "元宝");
    EXPECT_LE(ddz::tour::WorldBox(unit).getMaxX(), box.getMaxX()) << "the unit runs off the panel";
  }
}

INSTANTIATE_TEST_SUITE_P(FourPlayer, TaskPanelLook,
                         testing::Values(*std::find_if(std::begin(fourtables::kTables), std::end(fourtables::kTables),
                                                       [](const fourtables::Table& t) {
                                                         return std::string(t.name) == "FourPlayer";
                                                       })),
                         fourtables::TableName);

}  // namespace
