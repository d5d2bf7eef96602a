// The layout check's reading of figures (support/TableLook.h) on small
// scenes: the figure floor reads a digit strip's figure by the height its
// digits' ink stands at, not by its cells, which the generated digits do
// not fill (a digit fitted to a narrow cell leaves rows empty above and
// below it); a sign's short glyph does not count; a text's figure by its
// font size. On a captioned screen a figure runs under a button that is not
// its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/cocos2d.h"
#include "platform/engine/ui/Widgets.h"
#include "ArtLookTest.h"
#include "support/TableLook.h"

namespace {

using FiguresLook = shelltest::ArtLookTest;

TEST_F(FiguresLook, AFigureIsReadByTheHeightItsDigitsStandAt) {
  const struct {
    const char* name;
    const char* strip;  // null: a text in the system font, `cellH` its size
    int cellW, cellH;
    const char* figure;
    float scale;
    bool found;
  } cases[] = {
      // The start panel's cost and the big award as they were fitted at ten
      // digits: their cells 17 and 18 points high, their digits under 16.
      {"the ten-digit cost fitted to its room", "DDZ_SmallGame_qorvd_num.png", 25, 31, "1000000000", 0.56f, true},
      {"the ten-digit big award fitted to its room", "DDZ_SmallGameBigBonusNum_1.png", 30, 43, "1000000000", 0.42f,
       true},
      {"the same cost with the room it needs", "DDZ_SmallGame_qorvd_num.png", 25, 31, "1000000000", 0.65f, false},
      {"a result amount whose minus is a short bar", "qorvddz_result_num_fail.png", 42, 54, ";2147483648", 0.37f,
       false},
      {"a result amount under the floor", "qorvddz_result_num_fail.png", 42, 54, ";2147483648", 0.33f, true},
      {"a text figure at 16 points", nullptr, 0, 32, "1000000000", 0.5f, false},
      {"a text figure under 16 points", nullptr, 0, 32, "1000000000", 0.45f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scene->removeAllChildren();
    cocos2d::Node* figure = nullptr;
    if (c.strip != nullptr)
      figure = cocos2d::LabelAtlas::create(c.figure, c.strip, c.cellW, c.cellH, '0');
    else
      figure = cocos2d::Label::createWithSystemFont(c.figure, "", static_cast<float>(c.cellH));
    figure->setScale(c.scale);
    figure->setPosition(640, 360);
    scene->addChild(figure);
    const ddz::tour::TableFrame frame(scene);
    EXPECT_EQ(ddz::tour::FiguresNotLegible(frame).size(), c.found ? 1u : 0u);
  }
}

TEST_F(FiguresLook, AFigureRunsUnderAButtonThatIsNotItsOwn) {
  const struct {
    const char* name;
    float figureX;     // the figure's left end; the button stands from x 600
    bool onTheButton;  // the figure is the button's own child
    std::size_t found;
  } cases[] = {
      {"its last digits under the button", 480, false, 1},
      {"clear of the button", 400, false, 0},
      {"a figure of the button itself", 600, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scene->removeAllChildren();
    cocos2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ddzbs_roomlist_res.plist");
    auto* button =
        cocos2d::ui::Button::create("ddzbs_djs_dt_btn_cz.png", "", "", cocos2d::ui::Widget::TextureResType::PLIST);
    button->setAnchorPoint({0, 0.5f});
    button->setPosition(600, 360);
    scene->addChild(button);
    cocos2d::LabelAtlas* figure = cocos2d::LabelAtlas::create("21474836", "ddzbs_djs_dt_num01.png", 18, 26, '0');
    figure->setAnchorPoint({0, 0.5f});
    if (c.onTheButton) {
      figure->setPosition(0, button->getContentSize().height / 2);
      button->addChild(figure);
    } else {
      figure->setPosition(c.figureX, 360);
      scene->addChild(figure);
    }
    const ddz::tour::TableFrame frame(scene);
    EXPECT_EQ(ddz::tour::FiguresUnderButtons(frame, {{scene, ddz::tour::PiecesUnder(frame, scene)}}).size(), c.found);
  }
}

}  // namespace
