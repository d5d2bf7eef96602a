// The layout check's reading of words and of buttons under panels
// (support/TableLook.h), on small scenes of texts and plain shades: a word
// drawn over another word or over a shifted copy of itself runs together
// with it, unless a panel between hides the one under; a copy in its own
// place reads as one. A panel whose edge runs through a button's word cuts
// it; a panel over the whole word, one clear of it, or a badge too small to
// be a panel does not. And where words put their ink: inside the panel they
// are drawn on, and clear of each other's; and figures inside the picture
// they are part of.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/cocos2d.h"
#include "platform/engine/ui/Widgets.h"
#include "support/Stage.h"
#include "support/TableLook.h"

namespace {

using cocos2d::Vec2;

// The generated art found through the search paths while it lives, with
// `sheet` loaded; the paths as they were afterwards.
struct GeneratedArt {
  explicit GeneratedArt(const char* sheet = nullptr) : saved(cocos2d::FileUtils::getInstance()->getSearchPaths()) {
    cocos2d::FileUtils::getInstance()->setSearchPaths({DDZ_ART_DIR});
    if (sheet != nullptr) cocos2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
  }
  ~GeneratedArt() { cocos2d::FileUtils::getInstance()->setSearchPaths(saved); }
  const std::vector<std::string> saved;
};

class WordsAndPanelsLook : public ::testing::Test {
 public:
  void SetUp() override { scene = ddz::test::ResetStage().scene; }
  void TearDown() override { cocos2d::Director::getInstance()->reset(); }

  void word(const std::string& text, Vec2 at) {
    cocos2d::Label* label = cocos2d::Label::createWithSystemFont(text, "", 24);
    label->setPosition(at);
    scene->addChild(label);
  }
  // An opaque shade of w x h with its lower left corner at `at`.
  void panel(Vec2 at, float w, float h) {
    cocos2d::LayerColor* shade = cocos2d::LayerColor::create(cocos2d::Color4B(20, 20, 40, 255), w, h);
    shade->setPosition(at);
    scene->addChild(shade);
  }
  std::vector<std::string> wordsRunTogether() {
    const ddz::tour::TableFrame frame(scene);
    return ddz::tour::WordsRunTogether(frame);
  }
  std::vector<std::string> buttonsCut() {
    const ddz::tour::TableFrame frame(scene);
    return ddz::tour::ButtonsCutByPanels(frame);
  }

  cocos2d::Scene* scene = nullptr;
};

TEST_F(WordsAndPanelsLook, AWordOverAnotherOrOverAShiftedCopyRunsTogetherUnlessAPanelHidesTheOneUnder) {
  const struct {
    const char* name;
    void (*stage)(WordsAndPanelsLook&);
    std::size_t found;
  } cases[] = {
      {"another word over it", [](WordsAndPanelsLook& t) { t.word("开始游戏", {400, 400});
         t.word("规则说明", {412, 406}); }, 1},
      {"a copy shifted", [](WordsAndPanelsLook& t) { t.word("中奖", {400, 400});
         t.word("中奖", {410, 396}); }, 1},
      {"a copy in its own place", [](WordsAndPanelsLook& t) { t.word("中奖", {400, 400});
         t.word("中奖", {400, 400}); }, 0},
      {"a panel between",
       [](WordsAndPanelsLook& t) {
         t.word("开始游戏", {400, 400});
         t.panel({300, 350}, 200, 100);
         t.word("规则说明", {412, 406});
       },
       0},
      {"apart", [](WordsAndPanelsLook& t) { t.word("开始游戏", {400, 400});
         t.word("规则说明", {400, 460}); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scene->removeAllChildren();
    c.stage(*this);
    EXPECT_EQ(wordsRunTogether().size(), c.found);
  }
}

TEST_F(WordsAndPanelsLook, APanelWhoseEdgeRunsThroughAButtonsWordCutsIt) {
  const struct {
    const char* name;
    Vec2 at;
    cocos2d::Size size;
    std::size_t found;
  } cases[] = {
      {"its lower edge through the word", {440, 100}, {400, 300}, 1},
      {"over the whole word", {440, 40}, {400, 300}, 0},
      {"ending above the word", {440, 130}, {400, 300}, 0},
      {"a badge over half the word", {640, 100}, {40, 40}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scene->removeAllChildren();
    cocos2d::ui::Button* button = cocos2d::ui::Button::create();
    button->setTitleText("开始");
    button->setTitleFontSize(28);
    button->setPosition({640, 100});
    scene->addChild(button);
    panel(c.at, c.size.width, c.size.height);
    EXPECT_EQ(buttonsCut().size(), c.found);
  }
}

}  // namespace

// A mark laid on a card (the landlord's badge, the wildcard's plate) over
// the card's rank or over the name written on a joker hides the face; laid
// where the card shows neither, it does not. The cards at the played rows'
// half size.
TEST_F(WordsAndPanelsLook, AMarkOnACardOverItsRankOrAJokersNameHidesTheFace) {
  const GeneratedArt art("CardLayer1.plist");
  const struct {
    const char* name;
    const char* card;
    const char* mark;
    Vec2 markShift;  // from the card's centre, in the window
    std::size_t found;
  } cases[] = {
      {"the landlord's badge in its place on a joker", "card13.png", "veriz_landower.png", {0, 0}, 0},
      {"the landlord's badge up over the joker's name", "card14.png", "veriz_landower.png", {14, 18}, 1},
      {"the wildcard's plate under the rank", "new_card_num_0_5.png", "lz_handcard_12.png", {0, -19}, 0},
      {"the wildcard's plate on the rank", "new_card_num_0_5.png", "lz_handcard_12.png", {0, 0}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scene->removeAllChildren();
    const Vec2 at(400, 300);
    cocos2d::Sprite* card = cocos2d::Sprite::createWithSpriteFrameName(c.card);
    cocos2d::Sprite* mark = cocos2d::Sprite::createWithSpriteFrameName(c.mark);
    ASSERT_NE(card, nullptr);
    ASSERT_NE(mark, nullptr);
    for (cocos2d::Sprite* s : {card, mark}) {
      s->setScale(0.5f);
      scene->addChild(s);
    }
    card->setPosition(at);
    mark->setPosition(at + c.markShift);
    const ddz::tour::TableFrame frame(scene);
    EXPECT_EQ(ddz::tour::MarksOverCardFaces(frame).size(), c.found);
  }
}

// The words on the played cards read at the smallest size a played row has
// on a table (the classic rows' 0.6 on the table's 0.818): the name written
// on each joker (its widest word) and the landlord's badge.
TEST(PlayedCardWords, TheJokersNamesAndTheLandlordsBadgeReadAtThePlayedSize) {
  const GeneratedArt art;
  constexpr float kPlayedScale = 0.6f * 0.818f;
  for (const char* art : {"card13.png", "card14.png", "veriz_landower.png"}) {
    SCOPED_TRACE(art);
    const auto words = ddz::tour::PaintedWords().find(art);
    ASSERT_NE(words, ddz::tour::PaintedWords().end());
    cocos2d::Rect widest;
    for (const cocos2d::Rect& word : words->second)
      if (word.size.width > widest.size.width) widest = word;
    EXPECT_GE(widest.size.height / ddz::tour::kPaintedLineHeight * kPlayedScale, ddz::tour::kReadableHeight);
  }
}

// Where words put their ink, at the fixture's 24 points (a line 30 high, its
// characters 24): a word reaching out of the panel it is drawn on, or onto
// its frame, is found, and so is a line whose ink lies over another's. Both
// see the rows a label draws past its own box when its text wraps into more
// rows than the box holds, and neither takes the room between a line's
// characters, or between two lines, for ink.
namespace {

// Twelve characters in a box of 200 x 36 at 24 points: two rows, in the
// middle of the box, reaching 12 past its top and its foot.
void WrappedInALowBox(cocos2d::Scene* scene, Vec2 at) {
  cocos2d::Label* label =
      cocos2d::Label::createWithSystemFont("每玩十局可获得三次抽奖机会", "", 24, cocos2d::Size(200, 36),
                                           cocos2d::TextHAlignment::CENTER, cocos2d::TextVAlignment::CENTER);
  label->setPosition(at);
  scene->addChild(label);
}

// The panel: 300 x 100 from (100, 100), its frame 2 wide.
TEST_F(WordsAndPanelsLook, AWordReachingOutOfThePanelItIsDrawnOnOrOntoItsFrameIsFound) {
  const struct {
    const char* name;
    void (*stage)(WordsAndPanelsLook&);
    std::size_t found;
  } cases[] = {
      {"inside", [](WordsAndPanelsLook& t) { t.word("开始游戏", {250, 150}); }, 0},
      {"past the right edge", [](WordsAndPanelsLook& t) { t.word("开始游戏", {380, 150}); }, 1},
      {"more than half past the right edge", [](WordsAndPanelsLook& t) { t.word("开始游戏", {420, 150}); }, 1},
      {"more than half above the top edge", [](WordsAndPanelsLook& t) { t.word("开始游戏", {250, 203}); }, 1},
      {"its top on the frame", [](WordsAndPanelsLook& t) { t.word("开始游戏", {250, 187.5f}); }, 1},
      {"a row wrapped past its box onto the frame, the box inside",
       [](WordsAndPanelsLook& t) { WrappedInALowBox(t.scene, {250, 175}); }, 1},
      {"beside the panel, on the felt", [](WordsAndPanelsLook& t) { t.word("开始游戏", {250, 300}); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scene->removeAllChildren();
    panel({100, 100}, 300, 100);
    c.stage(*this);
    const ddz::tour::TableFrame frame(scene);
    EXPECT_EQ(ddz::tour::WordsOutOfTheirPanels(frame).size(), c.found);
  }
}

// A figure of a captioned screen against the picture it stands on: the
// waiting room's prize digits on their card, the card on the lower panel.
// Digits run past the card are found however far past it they run, though
// the card is narrower than they are; digits of the panel over a small
// picture are judged on the panel.
TEST_F(WordsAndPanelsLook, AFigureRunPastThePictureItIsPartOfIsFoundHoweverFar) {
  const GeneratedArt art("ddzbs_wait_layer_res.plist");
  const struct {
    const char* name;
    const char* digits;
    bool onTheCard;  // the digits part of the card, else of the panel over a small icon
    std::size_t found;
  } cases[] = {
      {"four digits inside their card", "5000", true, 0},
      {"ten digits past both edges of their card", "2147483647", true, 1},
      {"ten digits of the panel over a small icon", "2147483647", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scene->removeAllChildren();
    cocos2d::ui::Scale9Sprite* panel = cocos2d::ui::Scale9Sprite::createWithSpriteFrameName("ddzbs_ddjm_ui_d02.png");
    ASSERT_NE(panel, nullptr);
    panel->setPreferredSize({1280, 426});
    panel->setPosition(640, 334);
    scene->addChild(panel);
    cocos2d::Sprite* card = cocos2d::Sprite::createWithSpriteFrameName(
        c.onTheCard ? "ddzbs_ddjm_jp_d.png" : "ddzbs_ddjm_icon_djs.png");
    ASSERT_NE(card, nullptr);
    card->setPosition(640, 150);
    panel->addChild(card);
    auto* digits = cocos2d::ui::TextAtlas::create(c.digits, "ddzbs_ddjm_jl_num.png", 18, 24, "0");
    if (c.onTheCard) {
      digits->setPosition(Vec2(card->getContentSize().width / 2, 50));
      card->addChild(digits);
    } else {
      digits->setPosition(card->getPosition());
      panel->addChild(digits);
    }
    const ddz::tour::TableFrame frame(scene);
    const std::vector<ddz::tour::CaptionedScreen> screens = {{panel, ddz::tour::PiecesUnder(frame, panel)}};
    EXPECT_EQ(ddz::tour::FiguresOutOfTheirBox(frame, screens).size(), c.found);
  }
}

TEST_F(WordsAndPanelsLook, ALineWhoseInkLiesOverAnothersIsFoundNotOneWhoseBoxOnlyMeetsIt) {
  const struct {
    const char* name;
    void (*stage)(WordsAndPanelsLook&);
    std::size_t found;
  } cases[] = {
      {"two lines 27 apart: their boxes meet, their ink does not",
       [](WordsAndPanelsLook& t) { t.word("开始游戏", {300, 300}); t.word("规则说明", {300, 273}); }, 0},
      {"two lines 18 apart: ink over ink",
       [](WordsAndPanelsLook& t) { t.word("开始游戏", {300, 300}); t.word("规则说明", {300, 282}); }, 1},
      {"a wrapped row past its box over the line under it, the boxes apart",
       [](WordsAndPanelsLook& t) { WrappedInALowBox(t.scene, {300, 300}); t.word("已玩九局", {300, 264}); }, 1},
      {"a figure set into the spaces of a line",
       [](WordsAndPanelsLook& t) { t.word("少出   张", {300, 300}); t.word("2", {312, 300}); }, 0},
      {"a copy in its own place",
       [](WordsAndPanelsLook& t) { t.word("开始游戏", {300, 300}); t.word("开始游戏", {300, 300}); }, 0},
      {"a panel between",
       [](WordsAndPanelsLook& t) {
         t.word("开始游戏", {300, 300});
         t.panel({200, 250}, 200, 100);
         t.word("规则说明", {300, 282});
       },
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scene->removeAllChildren();
    c.stage(*this);
    const ddz::tour::TableFrame frame(scene);
    EXPECT_EQ(ddz::tour::InkOverInk(frame).size(), c.found);
  }
}

}  // namespace

// What goes with one button beside it (a strip of time beside an activity's
// icon) against the next button of a bar: a strip reaching over or under the
// next button is found; one clear of it is not, nor a tip panel the button
// opened over it, nor a strip of a node that holds both buttons (a bar's own
// drawing is no one button's). The buttons 100 apart, their words 28 points.
namespace {

// A node holding a button at its origin and a strip of 120 x 30 whose left
// end is 50 right of the button's middle.
cocos2d::Node* ButtonWithStrip(cocos2d::Node* parent, Vec2 at, int z) {
  cocos2d::Node* holder = cocos2d::Node::create();
  holder->setPosition(at);
  parent->addChild(holder, z);
  cocos2d::ui::Button* button = cocos2d::ui::Button::create();
  button->setTitleText("活动");
  button->setTitleFontSize(28);
  holder->addChild(button);
  cocos2d::LayerColor* strip = cocos2d::LayerColor::create(cocos2d::Color4B(20, 20, 40, 255), 120, 30);
  strip->setPosition(50, -15);
  holder->addChild(strip);
  return holder;
}
cocos2d::ui::Button* ButtonAt(cocos2d::Node* parent, Vec2 at, int z) {
  cocos2d::ui::Button* button = cocos2d::ui::Button::create();
  button->setTitleText("计数");
  button->setTitleFontSize(28);
  button->setPosition(at);
  parent->addChild(button, z);
  return button;
}

TEST_F(WordsAndPanelsLook, AButtonsStripReachingOverOrUnderTheNextButtonIsFound) {
  const struct {
    const char* name;
    void (*stage)(cocos2d::Scene*);
    std::size_t found;
  } cases[] = {
      {"the strip over the next button",
       [](cocos2d::Scene* s) {
         ButtonAt(s, {300, 300}, 0);
         ButtonWithStrip(s, {200, 300}, 1);
       },
       1},
      {"the strip under the next button",
       [](cocos2d::Scene* s) {
         ButtonWithStrip(s, {200, 300}, 0);
         ButtonAt(s, {300, 300}, 1);
       },
       1},
      {"the next button past the strip's end",
       [](cocos2d::Scene* s) {
         ButtonAt(s, {420, 300}, 0);
         ButtonWithStrip(s, {200, 300}, 1);
       },
       0},
      {"a tip panel the button opened over the next button",
       [](cocos2d::Scene* s) {
         ButtonAt(s, {300, 300}, 0);
         cocos2d::Node* holder = ButtonWithStrip(s, {200, 400}, 1);
         cocos2d::ui::Scale9Sprite* tip = cocos2d::ui::Scale9Sprite::create();
         tip->setPreferredSize({240, 80});
         tip->setPosition(-40, -140);
         tip->addChild(cocos2d::LayerColor::create(cocos2d::Color4B(240, 230, 200, 255), 240, 80));
         holder->addChild(tip);
       },
       0},
      {"a strip of the bar that holds both buttons",
       [](cocos2d::Scene* s) {
         cocos2d::Node* bar = ButtonWithStrip(s, {200, 300}, 0);
         ButtonAt(bar, {100, 0}, -1);
       },
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scene->removeAllChildren();
    c.stage(scene);
    const ddz::tour::TableFrame frame(scene);
    EXPECT_EQ(ddz::tour::ButtonPartsOverOtherButtons(frame).size(), c.found);
  }
}

// A dialog's own pictures beside its words, not on them: a panel of the
// dialog laid over its title or a marker over a button's word hides them; a
// marker behind the button, or another dialog opened over the first, does
// not.
cocos2d::Node* Dialog(cocos2d::Scene* scene) {
  auto* dialog = new YndGameLayer();
  dialog->init();
  dialog->autorelease();
  dialog->SetNeedDiableOtherTouch(true);
  scene->addChild(dialog);
  return dialog;
}
void Shade(cocos2d::Node* parent, Vec2 at, float w, float h, int z = 0) {
  cocos2d::LayerColor* shade = cocos2d::LayerColor::create(cocos2d::Color4B(20, 20, 40, 255), w, h);
  shade->setPosition(at);
  parent->addChild(shade, z);
}
void Title(cocos2d::Node* parent) {
  cocos2d::Label* title = cocos2d::Label::createWithSystemFont("游戏规则", "", 28);
  title->setPosition(640, 600);
  parent->addChild(title);
}
void GameButton(cocos2d::Node* parent) {
  cocos2d::ui::Button* button = cocos2d::ui::Button::create();
  button->setTitleText("叫分");
  button->setTitleFontSize(28);
  button->setPosition({200, 400});
  parent->addChild(button);
}

TEST_F(WordsAndPanelsLook, ADialogsPictureLaidOverItsOwnTitleOrButtonHidesItsWord) {
  const struct {
    const char* name;
    bool title;       // the dialog's title under the picture, else its button
    int z;            // the picture's z-order in its dialog
    bool sameDialog;  // the picture in the word's dialog, else in one opened over it
    std::size_t found;
  } cases[] = {
      {"tabs over the lower half of the title", true, 0, true, 1},
      {"a marker over the chosen button's word", false, 0, true, 1},
      {"the marker behind the chosen button", false, -1, true, 0},
      {"another dialog opened over the first", true, 0, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scene->removeAllChildren();
    cocos2d::Node* dialog = Dialog(scene);
    if (c.title) Title(dialog);
    else GameButton(dialog);
    cocos2d::Node* over = c.sameDialog ? dialog : Dialog(scene);
    if (c.title) Shade(over, {560, 560}, 160, 40, c.z);
    else Shade(over, {140, 370}, 120, 60, c.z);
    const ddz::tour::TableFrame frame(scene);
    EXPECT_EQ(ddz::tour::DialogWordsUnderTheirOwnPictures(frame, ddz::tour::ShownWords(frame)).size(), c.found);
  }
}

}  // namespace
