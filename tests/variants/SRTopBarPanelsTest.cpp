// The four-player top bar's panels as a player opens them during a hand, in
// the window's real places: the card counter (each rank's count inside its
// strip, following the plays; its buttons inside the window; the strip off
// the seats' heads) and the golden-card tips (each figure legible, inside the
// card, clear of its task's words, under the word that says what it counts).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SRTestSupport.h"
#include "gamedata/LayoutConfig.h"
#include "platform/engine/Label.h"
#include "platform/engine/ui/Widgets.h"
#include "support/ArtCaptions.h"
#include "support/ScreenTour.h"
#include "widgets/CardCounterLayer.h"
#include "widgets/PlayerShow.h"
#include "widgets/SRTopUI.h"

namespace srtest {
namespace {

const cocos2d::Rect kWindow(0, 0, 1280, 720);

bool Inside(const cocos2d::Rect& inner, const cocos2d::Rect& outer) {
  return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
         inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

// The width of a frame of the art's manifest, 0 when it is not there.
int ManifestWidth(const std::string& frame) {
  std::ifstream in(std::string(DDZ_SOURCE_DIR) + "/data/frame_manifest.txt");
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string name;
    int w = 0;
    if (fields >> name >> w && name == frame) return w;
  }
  return 0;
}

class SRTopBarPanels : public SRTest {
 protected:
  void SetUp() override {
    SRTest::SetUp();
    LoadGamePositionInfo(ddz::kLayoutFilePhone);
    EnterSeated();
    DealAndWait();
  }
  SRTopUI* Bar() const { return view->GetTopBar(); }
  // A press on a button where it is drawn, through the window's input.
  void Press(const cocos2d::ui::Button* button) {
    const cocos2d::Rect box = ddz::tour::WorldBox(button);
    tap(cocos2d::Vec2(box.getMidX(), box.getMidY()));
    tick(3, 0.05f);
  }
};

TEST_F(SRTopBarPanels, TheCardCounterShowsEveryRanksCountInsideItsStripAndFollowsThePlays) {
  GameViewBase::m_GlobalInfo.iCardCounterMode = CardCounterLayer::kModePlayed;
  ASSERT_NE(Bar(), nullptr);
  Press(Bar()->GetTopBtn(TopUIBase::kCardCounterBtn));
  CardCounterLayer* counter = Bar()->GetCardCounter();
  ASSERT_NE(counter, nullptr);
  ASSERT_TRUE(ddz::tour::ShownOnStage(counter->GetBackground())) << "the counter button opens the counter";

  view->Deliver(Landlord(3, 3, {Card(2, 5), Card(2, 6), Card(2, 7), Card(2, 8), Card(3, 5), Card(3, 6), Card(3, 7),
                                Card(3, 8)}));
  view->Deliver(Turn(sr::ServerType::PlayTurn, 3));
  view->Deliver(Played(3, {Card(2, 4), Card(3, 4)}));  // two 4s
  view->Deliver(Turn(sr::ServerType::PlayTurn, 0));
  view->Deliver(Played(0, {Card(2, 1)}));  // an ace
  tick(40, 0.05f);

  const cocos2d::Rect strip = ddz::tour::WorldBox(counter->GetBackground());
  EXPECT_TRUE(Inside(strip, kWindow));
  for (int c = 0; c < CardCounterLayer::kShownColumns; ++c) {
    SCOPED_TRACE(c);
    cocos2d::Label* number = counter->GetNumber(c);
    ASSERT_NE(number, nullptr);
    EXPECT_TRUE(ddz::tour::ShownOnStage(number));
    EXPECT_TRUE(Inside(ddz::tour::WorldBox(number), strip)) << "drawn outside its strip";
    if (c > 0) {
      const cocos2d::Rect left = ddz::tour::WorldBox(counter->GetNumber(c - 1));
      EXPECT_LT(left.getMidX(), ddz::tour::WorldBox(number).getMidX()) << "columns in rank order";
    }
    const int played = c == 1 ? 2 : c == 11 ? 1 : 0;  // column 1 the 4s, column 11 the aces
    EXPECT_EQ(number->getString(), std::to_string(played));
  }
  for (cocos2d::ui::Button* button : {counter->GetRemainButton(), counter->GetPlayedButton()})
    EXPECT_TRUE(Inside(ddz::tour::WorldBox(button), strip)) << "a mode button off the strip";

  // The mode button: the cards still out, of the two decks.
  Press(counter->GetRemainButton());
  EXPECT_EQ(counter->GetNumber(1)->getString(), "6");
  EXPECT_EQ(counter->GetNumber(11)->getString(), "7");
  EXPECT_EQ(counter->GetNumber(13)->getString(), "2");

  for (int seat = 0; seat < SRGameView::kPlayerCount; ++seat) {
    const PlayerShow* head = view->m_pPlayerShow[seat];
    if (head == nullptr || head->GetHeadImage() == nullptr) continue;
    EXPECT_FALSE(strip.intersectsRect(ddz::tour::WorldBox(head->GetHeadImage()))) << "the strip over seat " << seat;
  }
}

TEST_F(SRTopBarPanels, TheGoldenCardsFiguresAreLegibleInsideTheCardClearOfTheirTasksAndSayWhatTheyCount) {
  const int counts[SRTopUI::kGoldCounts] = {1234, 200, 30, 4, 0};
  Bar()->SetCountNum(counts);
  tick(120, 0.05f);  // the tips the roll opened have closed again
  ASSERT_NE(Bar()->GetGoldCardBtn(), nullptr);
  Press(Bar()->GetGoldCardBtn());
  cocos2d::Sprite* card = Bar()->GetGoldTips();
  ASSERT_NE(card, nullptr);
  tick(10, 0.05f);  // grown to its full size
  ASSERT_TRUE(ddz::tour::ShownOnStage(card)) << "the golden card's button opens its tips";
  const cocos2d::Rect panel = ddz::tour::WorldBox(card);
  EXPECT_TRUE(Inside(panel, kWindow));

  std::vector<cocos2d::Label*> words;
  for (cocos2d::Node* child : card->getChildren())
    if (auto* label = dynamic_cast<cocos2d::Label*>(child)) words.push_back(label);
  ASSERT_EQ(words.size(), static_cast<std::size_t>(SRTopUI::kGoldCounts));
  for (int k = 0; k < SRTopUI::kGoldCounts; ++k) {
    SCOPED_TRACE(k);
    cocos2d::ui::TextAtlas* figure = Bar()->GetGoldNum(k);
    EXPECT_EQ(figure->getString(), std::to_string(counts[k]));
    const cocos2d::Rect box = ddz::tour::WorldBox(figure);
    EXPECT_GE(box.size.height, 16) << "under the readable height";
    EXPECT_TRUE(Inside(box, panel)) << "cut by the card's edge";
    for (const cocos2d::Label* word : words)
      EXPECT_FALSE(box.intersectsRect(ddz::tour::WorldBox(word))) << "over the words " << word->getString();
    // On its task's line, after its words.
    const cocos2d::Rect task = ddz::tour::WorldBox(words[k]);
    EXPECT_NEAR(box.getMidY(), task.getMidY(), 2);
    EXPECT_GT(box.getMinX(), task.getMaxX());
  }

  // What the figures count is written over their column, and the digit
  // strip holds exactly the glyphs its cells cut it into.
  EXPECT_EQ(ddz::tour::ArtCaptions().count("task_goldencard_tips_bg.png"), 1u) << "no word for the figures";
  const struct {
    const char* strip;
    int cellWidth;
  } strips[] = {{"task_goldencard_tips_num.png", 14}, {"qorvddz_task_num.png", 20}};
  for (const auto& s : strips) {
    SCOPED_TRACE(s.strip);
    const auto caption = ddz::tour::ArtCaptions().find(s.strip);
    const int glyphs = caption != ddz::tour::ArtCaptions().end() ? static_cast<int>(caption->second.size()) : 12;
    EXPECT_EQ(ManifestWidth(s.strip), glyphs * s.cellWidth);
  }
}

}  // namespace
}  // namespace srtest
