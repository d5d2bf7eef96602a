// The waiting room: its setters before and after it runs, the countdown, the
// signed-up row, the prize cards and the dragged and paged prize row.
#include <string>

#include "compete/CompeteLayersTestSupport.h"
#include "compete/CompeteWaitLayer.h"
#include "platform/engine/Label.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/framework/YndCodeConvert.h"

namespace competetest {
namespace {

// Its setup gives the match a name, kind 2 and a last-player count of 96, and puts the local clock
// at kServerNow.
class WaitLayerTest : public CompeteLayersTest {
 protected:
  void SetUp() override {
    CompeteLayersTest::SetUp();
    // The record as the game server's match start brings it: GBK texts.
    const std::string name = YndCodeConvert::U2g("每日金币赛");
    // The name is copied into the fixed field with at most size − 1 bytes.
    std::strncpy(Match()->m_Record.szMatchName, name.c_str(), sizeof Match()->m_Record.szMatchName - 1);
    Match()->m_Record.iMatchKind = 2;
    Match()->m_Record.iLastPlayers = 96;
    // The local time and the server time are paired at the same moment, so the layer's server
    // clock reads kServerNow when a test starts.
    DdzCompete::getInstance()->m_tLocalAtSync = static_cast<std::int32_t>(Now());
    DdzCompete::getInstance()->m_tServerAtSync = kServerNow;
  }
  // A waiting room opening at `nextOpen`, on the table.
  CompeteWaitLayer* Show(int nextOpen = kServerNow + 60) {
    // The view builds the layer and keeps it in m_pCompeteWaitLayer, which is returned.
    view->ShowWaitLayer(nextOpen);
    return view->m_pCompeteWaitLayer;
  }
  // A drag inside the prize row by `dx` units, released and settled.
  void Drag(float dx) {
    // Window y runs downward: 720 − 230 gives design y 230, inside the prize row's band from 140
    // to 362.
    const float x = 600, y = 720 - 230;  // window coordinates, y down
    window->touchBegan(x, y);
    // The drag passes through its halfway point before reaching the full distance.
    window->touchMoved(x + dx / 2, y);
    window->touchMoved(x + dx, y);
    window->touchEnded(x + dx, y);
    // Four ticks of 0.1 s let the snap after the release finish.
    tick(4, 0.1f);
  }
  static constexpr int kServerNow = 500000;
};

TEST_F(WaitLayerTest, ACountSetBeforeItRunsIsShownWhenItEntersAndForgottenWhenItLeaves) {
  CompeteWaitLayer* layer = CompeteWaitLayer::create();
  layer->setNextOpenTime(kServerNow + 60);
  layer->SetWaitPlayer(37);
  // Values set before the layer enters are only stored; its labels are built when it is added to a
  // parent.
  EXPECT_EQ(layer->GetCountDigits(), nullptr);  // nothing is built before it runs
  EXPECT_EQ(layer->GetWaitPlayer(), 37);

  view->addChild(layer, CompeteWaitLayer::kZOnTable);
  ASSERT_NE(layer->GetCountDigits(), nullptr);
  EXPECT_EQ(layer->GetCountDigits()->getString(), "37");
  // "/96" comes from the iLastPlayers set in the fixture.
  EXPECT_EQ(layer->GetPlayerCountDigits()->getString(), "/96");
  layer->SetWaitPlayer(41);
  EXPECT_EQ(layer->GetCountDigits()->getString(), "41");

  layer->removeFromParent();
  // Leaving the parent resets the stored count to 0.
  EXPECT_EQ(layer->GetWaitPlayer(), 0);
}

TEST_F(WaitLayerTest, TheCountdownShowsMinutesAndSecondsToTheOpeningAndNeverBelowZero) {
  struct Case {
    int nextOpen;
    const char* shown;
  } cases[] = {
      {kServerNow + 3725, "62:05"},  // minutes are not cut to two digits
      {kServerNow + 59, "00:59"},
      {kServerNow - 100, "00:00"},  // the opening has passed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    CompeteWaitLayer* layer = Show(c.nextOpen);
    ASSERT_NE(layer->GetCountdown(), nullptr);
    EXPECT_EQ(layer->GetCountdown()->getString(), c.shown);
    // The layer is removed and a tick passes before the next case shows a new one.
    view->RemoveWaitLayer();
    tick();
  }
  EXPECT_EQ(CompeteWaitLayer::CountdownText(-5), "00:00");
  // A 64-bit time far past the 32-bit range reads the same as INT32_MAX.
  EXPECT_EQ(CompeteWaitLayer::CountdownText(INT64_MAX), CompeteWaitLayer::CountdownText(INT32_MAX));
}

TEST_F(WaitLayerTest, TheCountdownTicksEverySecondAndPicksUpANewOpeningTime) {
  CompeteWaitLayer* layer = Show(kServerNow + 120);
  EXPECT_EQ(layer->GetCountdown()->getString(), "02:00");
  // A one-second frame moves the layer's clock: 120 − 1 = 119 s reads 01:59.
  tick(1, 1.0f);  // the frame moves the clock
  EXPECT_EQ(layer->GetCountdown()->getString(), "01:59");
  // The clock stands one second past kServerNow. The next tick makes it two, so 602 − 2 = 600 s
  // reads 10:00.
  layer->setNextOpenTime(kServerNow + 602);
  tick(1, 1.0f);
  EXPECT_EQ(layer->GetCountdown()->getString(), "10:00");
}

TEST_F(WaitLayerTest, AMatchWithoutTimetableShowsNoCountdownAndTheCountRowTwentyUnitsLower) {
  const float withTimetable = Show()->GetPlayerRowHeight();
  view->RemoveWaitLayer();
  tick();

  Match()->m_Record.iMatchKind = 1;
  CompeteWaitLayer* layer = Show();
  EXPECT_EQ(layer->GetCountdown(), nullptr);
  EXPECT_FLOAT_EQ(layer->GetPlayerRowHeight(), withTimetable - 20);
  // Without a countdown the count row moves 20 down, and the digits sit 2 above the row height.
  EXPECT_FLOAT_EQ(layer->GetCountDigits()->getPositionY(), layer->GetPlayerRowHeight() + 2);
  // The row is centred: the caption's left edge and the total's right edge
  // are as far from the middle.
  const float left = layer->GetCountCaption()->getPositionX() - layer->GetCountCaption()->getContentSize().width / 2;
  const float right =
      layer->GetPlayerCountDigits()->getPositionX() + layer->GetPlayerCountDigits()->getContentSize().width / 2;
  EXPECT_NEAR(640 - left, right - 640, 0.5f);
}

TEST_F(WaitLayerTest, APrizeCardShowsItsRanksPictureAndAmount) {
  struct Case {
    const char* name;
    CompeteAwardItem item;
    const char* badge;     // the rank's sprite, or null for a label
    const char* rankText;  // the rank label's text
    const char* picture;
    bool unit;
    const char* amountText;  // a label instead of digits
  } cases[] = {
      {"first = last = 2", Award(2, 2, 4, 100), "ddzbs_ddjm_jl_ph02.png", "", "ddzcompete_prize_jinbi.png", false, ""},
      {"5 and 5", Award(5, 5, 4, 100), nullptr, "第5名", "ddzcompete_prize_jinbi.png", false, ""},
      {"4 and 10", Award(4, 10, 4, 100), nullptr, "第4-10名", "ddzcompete_prize_jinbi.png", false, ""},
      {"prize 2001 with an amount", Award(1, 1, 2001, 50, "ddzcompete_prize_yuanbao.png"), "ddzbs_ddjm_jl_ph01.png",
       "", "ddzcompete_prize_yuanbao.png", true, ""},
      {"no amount", Award(3, 3, 9, 0, "ddzcompete_prize_jinbi.png", "冠军奖杯"), "ddzbs_ddjm_jl_ph03.png", "",
       "ddzcompete_prize_jinbi.png", false, "冠军奖杯"},
      {"an empty picture name", Award(6, 6, 9, 1, ""), nullptr, "第6名", CompeteWaitLayer::kPlaceholderFrame, false,
       ""},
      {"a picture no sheet has", Award(6, 6, 9, 1, "no_such_prize.png"), nullptr, "第6名",
       CompeteWaitLayer::kPlaceholderFrame, false, ""},
      {"equal ranks below 1", Award(0, 0, 4, 1), CompeteWaitLayer::kPlaceholderFrame, "",
       "ddzcompete_prize_jinbi.png", false, ""},
  };
  // Showing a layer first loads the sprite sheet the cards' frames come from.
  Show();  // the sheet is loaded
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cocos2d::Sprite* card = CompeteWaitLayer::CreateAwardCard(c.item);
    ASSERT_NE(card, nullptr);
    const cocos2d::Size size = card->getContentSize();
    const cocos2d::Node *rank = nullptr, *picture = nullptr, *unit = nullptr;
    const cocos2d::ui::TextAtlas* digits = nullptr;
    const cocos2d::Label* amount = nullptr;
    // Each child is sorted by its position: the rank sits at height − 30, the picture at the
    // centre, and the amount row at y 50. On that row a TextAtlas is the digits, a Label is text,
    // and any other node is the unit.
    for (const cocos2d::Node* child : card->getChildren()) {
      const cocos2d::Vec2 at = child->getPosition();
      if (at.y == size.height - 30) rank = child;
      if (at == cocos2d::Vec2(size.width / 2, size.height / 2)) picture = child;
      if (at.y == 50) {
        if (auto* d = dynamic_cast<const cocos2d::ui::TextAtlas*>(child)) digits = d;
        else if (auto* l = dynamic_cast<const cocos2d::Label*>(child)) amount = l;
        else unit = child;
      }
    }
    ASSERT_NE(rank, nullptr);
    if (c.badge != nullptr) {
      EXPECT_TRUE(ShowsFrame(rank, c.badge));
    } else {
      auto* label = dynamic_cast<const cocos2d::Label*>(rank);
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->getString(), c.rankText);
      // A rank label must fit within 90% of the card's width.
      EXPECT_LE(label->getContentSize().width * label->getScaleX(), 0.9f * size.width + 0.01f);
    }
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(ShowsFrame(picture, c.picture));
    EXPECT_FLOAT_EQ(picture->getScaleX(), 0.46f);
    // A prize with a text shows it as a label in place of digits; without a text, digits show
    // iPropNum.
    if (*c.amountText != '\0') {
      ASSERT_NE(amount, nullptr);
      EXPECT_EQ(amount->getString(), c.amountText);
      EXPECT_EQ(digits, nullptr);
    } else {
      ASSERT_NE(digits, nullptr);
      EXPECT_EQ(digits->getString(), std::to_string(c.item.iPropNum));
    }
    EXPECT_EQ(unit != nullptr, c.unit);
    if (c.unit) {
      // With a unit, the digits move 14 left of the centre and the unit's x is the centre plus
      // half the digits' width.
      EXPECT_FLOAT_EQ(digits->getPositionX(), size.width / 2 - 14);
      EXPECT_FLOAT_EQ(unit->getPositionX(), size.width / 2 + digits->getContentSize().width / 2);
    }
  }
}

// A prize amount whatever its digits: inside its card, clear of its sides,
// its digits' cells at least 20 points high (their ink 16); the unit right
// after the digits while the pair reads on one line, else under them.
TEST_F(WaitLayerTest, APrizeAmountOfAnyDigitsReadsInsideItsCard) {
  const struct {
    const char* name;
    CompeteAwardItem item;
    bool unitUnder;
  } cases[] = {
      {"five digits", Award(4, 6, 4, 20000), false},
      {"ten digits", Award(4, 6, 4, 2147483647), false},
      {"five digits and the unit", Award(1, 1, 2001, 20000, "ddzcompete_prize_yuanbao.png"), false},
      {"ten digits and the unit", Award(1, 1, 2001, 2147483647, "ddzcompete_prize_yuanbao.png"), true},
  };
  Show();  // the sheet is loaded
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cocos2d::Sprite* card = CompeteWaitLayer::CreateAwardCard(c.item);
    ASSERT_NE(card, nullptr);
    const cocos2d::ui::TextAtlas* digits = nullptr;
    const cocos2d::Sprite* unit = nullptr;
    for (const cocos2d::Node* child : card->getChildren()) {
      if (auto* d = dynamic_cast<const cocos2d::ui::TextAtlas*>(child)) digits = d;
      if (auto* u = dynamic_cast<const cocos2d::Sprite*>(child); u != nullptr && ShowsFrame(u, "ddzbs_ddjm_jl_num_z.png"))
        unit = u;
    }
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->getString(), std::to_string(c.item.iPropNum));
    const float width = card->getContentSize().width;
    const cocos2d::Rect d = digits->getBoundingBox();
    // The digits stay 2 points clear of either side of the card.
    EXPECT_GE(d.getMinX(), 2);
    EXPECT_LE(d.getMaxX(), width - 2);
    EXPECT_GE(d.size.height, 20) << "too small to count";
    // The unit appears exactly when the prize id is kUnitPropId.
    EXPECT_EQ(unit != nullptr, c.item.iPropId == CompeteWaitLayer::kUnitPropId);
    if (unit == nullptr) continue;
    const cocos2d::Rect u = unit->getBoundingBox();
    EXPECT_GE(u.getMinX(), 2);
    EXPECT_LE(u.getMaxX(), width - 2);
    // With ten digits and the unit the pair is too wide for one line, so the unit drops under the
    // digits, centred on them. Otherwise it abuts them at the same middle y, and the pair is
    // centred on the card.
    if (c.unitUnder) {
      EXPECT_LE(u.getMaxY(), d.getMinY()) << "under the digits";
      EXPECT_NEAR(u.getMidX(), d.getMidX(), 0.5f);
    } else {
      EXPECT_NEAR(u.getMinX(), d.getMaxX(), 0.5f) << "right after the digits";
      EXPECT_NEAR(u.getMidY(), d.getMidY(), 0.5f);
      EXPECT_NEAR((d.getMinX() + u.getMaxX()) / 2, width / 2, 0.5f) << "the pair centred";
    }
  }
}

TEST_F(WaitLayerTest, APrizeTextIsReadNoFurtherThanItsField) {
  CompeteAwardItem item = Award(4, 4, 9, 0);
  // Filling the fields with no terminator checks that reading stops at each field's end.
  std::memset(item.szAwardText, 'A', sizeof item.szAwardText);  // no terminator
  std::memset(item.szUnit, 'B', sizeof item.szUnit);
  Match()->m_vcAwards = {item};
  std::memset(Match()->m_Record.szMatchName, 'C', sizeof Match()->m_Record.szMatchName);
  // The name label must hold exactly the field's bytes and nothing read past it.
  EXPECT_TRUE(HasLabel(Show(), std::string(sizeof Match()->m_Record.szMatchName, 'C')));
  cocos2d::Sprite* card = CompeteWaitLayer::CreateAwardCard(item);
  bool found = false;
  for (const cocos2d::Node* child : card->getChildren())
    if (auto* label = dynamic_cast<const cocos2d::Label*>(child); label != nullptr && child->getPositionY() == 50) {
      // The prize text is likewise cut at its field's size.
      EXPECT_EQ(label->getString(), std::string(sizeof item.szAwardText, 'A'));
      found = true;
    }
  EXPECT_TRUE(found);
}

// The prize row on exactly 6 and 7 award lines, then dragged and paged on 8.
TEST_F(WaitLayerTest, SixPrizesStandCentredAndStillSevenScrollByTheRightArrow) {
  SetAwards(6);
  CompeteWaitLayer* six = Show();
  // Six cards fit the row, so touch and both arrows stay off, and the first and last cards' x
  // average to 640.
  EXPECT_FALSE(six->isTouchEnabled());
  EXPECT_FALSE(six->GetRightArrow()->isVisible());
  EXPECT_FALSE(six->GetLeftArrow()->isVisible());
  const auto& cards = six->GetListContainer()->getChildren();
  ASSERT_EQ(cards.size(), 6u);
  EXPECT_FLOAT_EQ((cards.front()->getPositionX() + cards.back()->getPositionX()) / 2, 640);
  view->RemoveWaitLayer();
  tick();

  SetAwards(7);
  CompeteWaitLayer* seven = Show();
  EXPECT_TRUE(seven->isTouchEnabled());
  EXPECT_TRUE(seven->GetRightArrow()->isVisible());
  EXPECT_FALSE(seven->GetLeftArrow()->isVisible());
  // The touch rectangle is six cards of 174 each, so 1044 wide.
  EXPECT_FLOAT_EQ(seven->GetTouchRect().size.width, 6 * 174);
  // The right arrow is at (1212, 251) in design space.
  tap(cocos2d::Vec2(640 + 572, 121 + 130));  // the right arrow on the lower panel
  EXPECT_FALSE(seven->isTouchEnabled());  // while the row moves
  tick(6, 0.1f);
  // Seven cards are one beyond six, so a page forward clamps at −174.
  EXPECT_FLOAT_EQ(seven->GetListContainer()->getPositionX(), -174);  // clamped to the last card
  EXPECT_TRUE(seven->isTouchEnabled());
  EXPECT_FALSE(seven->GetRightArrow()->isVisible());
  EXPECT_TRUE(seven->GetLeftArrow()->isVisible());
  seven->OnClickPrevPage(nullptr);
  tick(6, 0.1f);
  EXPECT_FLOAT_EQ(seven->GetListContainer()->getPositionX(), 0);
  EXPECT_TRUE(seven->GetRightArrow()->isVisible());
  EXPECT_FALSE(seven->GetLeftArrow()->isVisible());
}

TEST_F(WaitLayerTest, AReleasedDragSnapsToTheNearerCardWithinTheFirstAndTheLast) {
  // Rest positions are multiples of 174 between 0 and −(8 − 6) × 174 = −348.
  SetAwards(8);  // two cards beyond the six: the row rests at 0, -174 or -348
  struct Case {
    float start, dx, rest;
  } cases[] = {
      {0, -87, 0},       // half a card goes back
      {0, -88, -174},    // more goes on
      {-174, -87, -174},
      {-174, -88, -348},
      {0, 50, 0},        // past the first card
      {0, -400, -348},   // past the last
  };
  CompeteWaitLayer* layer = Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start + c.dx);
    layer->GetListContainer()->setPositionX(c.start);
    Drag(c.dx);
    EXPECT_FLOAT_EQ(layer->GetListContainer()->getPositionX(), c.rest);
    EXPECT_TRUE(layer->isTouchEnabled());
  }
}

// A drag that begins beside the prize row (left of it, or under it) takes
// hold where the finger comes in: the row follows the finger from there.
TEST_F(WaitLayerTest, ADragBegunBesideTheRowMovesItNoFurtherThanTheFinger) {
  SetAwards(8);
  struct Case {
    const char* what;
    // The rectangle is 1044 wide, six cards of 174 each.
    cocos2d::Vec2 begin;           // GL points; the row's rectangle is (128, 140) to (1172, 362)
    std::vector<cocos2d::Vec2> moves;
    float held;  // the row while the finger is still down
    float rest;  // after the release
  };
  // The hold starts where the finger enters the rectangle. From −348, the first case enters at x
  // 140 and moves 10 left to −358, then clamps to −348. A move of 100 right gives −248, which is
  // 74 from −174 and 100 from −348, so it snaps to −174.
  const Case cases[] = {
      {"left of the row, then 10 back", {120, 230}, {{140, 230}, {130, 230}}, -358, -348},
      {"under the row, then 100 to the left", {600, 130}, {{600, 150}, {500, 150}}, -448, -348},
      {"under the row, then 100 to the right", {600, 130}, {{600, 150}, {700, 150}}, -248, -174},
      {"never inside", {600, 130}, {{500, 120}}, -348, -348},
  };
  CompeteWaitLayer* layer = Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    layer->GetListContainer()->setPositionX(-348);
    window->touchBegan(c.begin.x, 720 - c.begin.y);
    for (const cocos2d::Vec2& m : c.moves) window->touchMoved(m.x, 720 - m.y);
    EXPECT_FLOAT_EQ(layer->GetListContainer()->getPositionX(), c.held);
    window->touchEnded(c.moves.back().x, 720 - c.moves.back().y);
    tick(4, 0.1f);
    EXPECT_FLOAT_EQ(layer->GetListContainer()->getPositionX(), c.rest);
  }
}

TEST_F(WaitLayerTest, APageMovesSixCardsAndStopsAtTheFirstAndTheLast) {
  struct Case {
    float x;
    int cards;
    bool forward;
    float target;
  } cases[] = {
      {0, 20, true, -1044},  {-1044, 20, true, -2088}, {-2088, 20, true, -2436},  // the last: -(20 - 6) x 174
      {-2436, 20, false, -1392}, {-174, 20, false, 0},  {0, 8, true, -348},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_FLOAT_EQ(CompeteWaitLayer::PageTarget(c.x, c.cards, c.forward), c.target);
  }
}

TEST_F(WaitLayerTest, TheTableShowsOneWaitingRoomAndTheTopBarWaitsBehindIt) {
  // The global game view points at this view only for the duration of the test, and is reset at
  // its end.
  GameSceneBase::m_pGameView = view;
  view->ShowWaitLayer(kServerNow);
  // A second call leaves one layer, and that layer carries the later opening time.
  view->ShowWaitLayer(kServerNow + 5);
  tick();
  EXPECT_EQ(CountOf<CompeteWaitLayer>(view), 1);
  EXPECT_EQ(view->m_pCompeteWaitLayer->GetNextOpenTime(), kServerNow + 5);
  EXPECT_EQ(view->m_pCompeteWaitLayer->getLocalZOrder(), 1004);
  ASSERT_NE(view->m_pTopUI, nullptr);
  cocos2d::ui::Button* talk = view->m_pTopUI->GetTopBtn(TopUIBase::kTalkBtn);
  ASSERT_NE(talk, nullptr);
  // The talk button stays disabled while the waiting room is up, and is enabled again once it is
  // removed.
  EXPECT_FALSE(talk->isEnabled());

  view->RemoveWaitLayer();
  tick();
  EXPECT_EQ(CountOf<CompeteWaitLayer>(view), 0);
  EXPECT_EQ(view->m_pCompeteWaitLayer, nullptr);
  EXPECT_TRUE(talk->isEnabled());
  GameSceneBase::m_pGameView = nullptr;
}

}  // namespace
}  // namespace competetest
