// The layout check's reading of where words put their ink (support/TableLook.h),
// on small scenes of texts and plain shades at 20 points (a line 25 high, its
// characters 20): a word reaching out of the panel it is drawn on, or onto
// its frame, is found, and so is a line whose ink lies over another's. Both
// see the rows a label draws past its own box when its text wraps into more
// rows than the box holds, and neither takes the room between a line's
// characters, or between two lines, for ink.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/cocos2d.h"
#include "support/Stage.h"
#include "support/TableLook.h"

namespace {

using cocos2d::Vec2;

// Twelve characters: a box 200 wide wraps them into two rows.
const char* const kTwoRows = "每玩十局可获得三次抽奖机会";

class WordInkLook : public ::testing::Test {
 public:
  void SetUp() override { scene = ddz::test::ResetStage().scene; }
  void TearDown() override { cocos2d::Director::getInstance()->reset(); }

  void word(const std::string& text, Vec2 at) {
    cocos2d::Label* label = cocos2d::Label::createWithSystemFont(text, "", 20);
    label->setPosition(at);
    scene->addChild(label);
  }
  // kTwoRows in a box of 200 x 30, its rows in the middle of the box: they
  // reach 10 past its top and its foot.
  void wrappedInALowBox(Vec2 at) {
    cocos2d::Label* label = cocos2d::Label::createWithSystemFont(
        kTwoRows, "", 20, cocos2d::Size(200, 30), cocos2d::TextHAlignment::CENTER, cocos2d::TextVAlignment::CENTER);
    label->setPosition(at);
    scene->addChild(label);
  }
  // An opaque shade of w x h with its lower left corner at `at`.
  void panel(Vec2 at, float w, float h) {
    cocos2d::LayerColor* shade = cocos2d::LayerColor::create(cocos2d::Color4B(20, 20, 40, 255), w, h);
    shade->setPosition(at);
    scene->addChild(shade);
  }
  std::vector<std::string> outOfPanels() {
    const ddz::tour::TableFrame frame(scene);
    return ddz::tour::WordsOutOfTheirPanels(frame);
  }
  std::vector<std::string> inkOverInk() {
    const ddz::tour::TableFrame frame(scene);
    return ddz::tour::InkOverInk(frame);
  }

  cocos2d::Scene* scene = nullptr;
};

// The panel: 300 x 100 from (100, 100), its frame 2 wide.
TEST_F(WordInkLook, AWordReachingOutOfThePanelItIsDrawnOnOrOntoItsFrameIsFound) {
  const struct {
    const char* name;
    void (*stage)(WordInkLook&);
    std::size_t found;
  } cases[] = {
      {"inside", [](WordInkLook& t) { t.word("开始游戏", {250, 150}); }, 0},
      {"past the right edge", [](WordInkLook& t) { t.word("开始游戏", {380, 150}); }, 1},
      {"its top on the frame", [](WordInkLook& t) { t.word("开始游戏", {250, 189.5f}); }, 1},
      {"a row wrapped past its box onto the frame, the box inside",
       [](WordInkLook& t) { t.wrappedInALowBox({250, 180}); }, 1},
      {"beside the panel, on the felt", [](WordInkLook& t) { t.word("开始游戏", {250, 300}); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scene->removeAllChildren();
    panel({100, 100}, 300, 100);
    c.stage(*this);
    EXPECT_EQ(outOfPanels().size(), c.found);
  }
}

TEST_F(WordInkLook, ALineWhoseInkLiesOverAnothersIsFoundNotOneWhoseBoxOnlyMeetsIt) {
  const struct {
    const char* name;
    void (*stage)(WordInkLook&);
    std::size_t found;
  } cases[] = {
      {"two lines 22 apart: their boxes meet, their ink does not",
       [](WordInkLook& t) { t.word("开始游戏", {300, 300}); t.word("规则说明", {300, 278}); }, 0},
      {"two lines 15 apart: ink over ink",
       [](WordInkLook& t) { t.word("开始游戏", {300, 300}); t.word("规则说明", {300, 285}); }, 1},
      {"a wrapped row past its box over the line under it, the boxes apart",
       [](WordInkLook& t) { t.wrappedInALowBox({300, 300}); t.word("已玩九局", {300, 272}); }, 1},
      {"a figure set into the spaces of a line",
       [](WordInkLook& t) { t.word("少出   张", {300, 300}); t.word("2", {310, 300}); }, 0},
      {"a copy in its own place",
       [](WordInkLook& t) { t.word("开始游戏", {300, 300}); t.word("开始游戏", {300, 300}); }, 0},
      {"a panel between",
       [](WordInkLook& t) {
         t.word("开始游戏", {300, 300});
         t.panel({200, 250}, 200, 100);
         t.word("规则说明", {300, 285});
       },
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scene->removeAllChildren();
    c.stage(*this);
    EXPECT_EQ(inkOverInk().size(), c.found);
  }
}

}  // namespace
