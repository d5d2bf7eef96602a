// What the Super table shows of the multiple and of the own turn, played over
// the table and read off what is drawn once it is at rest: the sign that
// flies for a change of the multiple says the change, the board beside its
// word holds every multiple up to the largest, and the reading chooser
// leaves the turn clock whole in sight or covers it whole, never cut.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "cardlogic/CardCodes.h"
#include "cardlogic/SuperRules.h"
#include "cards/SuperSelectCards.h"
#include "support/ArtCaptions.h"
#include "support/DrawnNow.h"
#include "support/MouseClick.h"
#include "support/ScreenTour.h"
#include "variants/SuperTestSupport.h"
#include "widgets/DoubleSignFlight.h"
#include "widgets/GameClock.h"
#include "widgets/TopUI.h"

namespace supertest {
namespace {

using ddz::test::Drawing;
using ddz::test::DrawnNow;

bool Overlap(const cocos2d::Rect& a, const cocos2d::Rect& b) {
  return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
         b.getMinY() < a.getMaxY();
}

std::string Box(const cocos2d::Rect& r) {
  return "(" + std::to_string(static_cast<int>(r.getMinX())) + "," + std::to_string(static_cast<int>(r.getMinY())) +
         " " + std::to_string(static_cast<int>(r.size.width)) + "x" + std::to_string(static_cast<int>(r.size.height)) +
         ")";
}

using SuperTableSigns = SuperTest;

TEST_F(SuperTableSigns, TheSignThatFliesSaysHowTheMultipleChanged) {
  // Chair 0 calls, then the seats rob in turn. A rob doubles, but on two
  // seats once the multiple is above 1 it adds 2, and its sign says so.
  struct Case {
    int mode;
    std::vector<std::string> signs;  // the caption of each rob's sign
    std::vector<std::string> boards;  // the board after each rob
  } cases[] = {
      {ddz::PlayerCountMode::TwoSeat, {"x2", "+2", "+2"}, {"2", "4", "6"}},
      {ddz::PlayerCountMode::ThreeSeatWildcard, {"x2", "x2"}, {"4", "8"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode);
    if (!NextCase()) return;
    const int seats = c.mode == ddz::PlayerCountMode::TwoSeat ? 2 : 3;
    Dealt(c.mode);
    view->Deliver(Bid(54, 0, 4));
    ASSERT_TRUE(RunUntilAtRest());
    auto* bar = dynamic_cast<TopUI*>(view->m_pTopUI);
    ASSERT_NE(bar, nullptr);
    for (std::size_t r = 0; r < c.signs.size(); ++r) {
      SCOPED_TRACE(testing::Message() << "rob " << r + 1);
      view->Deliver(Bid(54, static_cast<int>(r + 1) % seats, 5));
      tick(1, 0.05f);
      std::vector<std::string> flying;
      for (const Drawing& d : DrawnNow(scene))
        if (d.what == DoubleSignFlight::kSign || d.what == DoubleSignFlight::kAddSign) {
          const auto caption = ddz::tour::ArtCaptions().find(d.what);
          flying.push_back(caption != ddz::tour::ArtCaptions().end() ? caption->second : d.what);
        }
      EXPECT_EQ(flying, std::vector<std::string>{c.signs[r]}) << "the sign drawn";
      ASSERT_TRUE(RunUntilAtRest());
      EXPECT_EQ(bar->GetTimesAtlas()->getString(), c.boards[r]) << "the board";
    }
  }
}

TEST_F(SuperTableSigns, TheBoardHoldsEveryMultipleBesideItsWordUpToTheLargest) {
  // Chair 0 plays a rocket over a multiple of `before`; the rocket doubles it
  // as it lands (the largest multiple stays the largest).
  struct Case {
    int before;
    std::string after;
  } cases[] = {{4, "8"}, {64, "128"}, {512, "1024"}, {INT_MAX / 2 + 1, std::to_string(INT_MAX)}};
  for (int mode : {ddz::PlayerCountMode::ThreeSeatWildcard, ddz::PlayerCountMode::TwoSeat}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << ", " << c.after);
      if (!NextCase()) return;
      Dealt(mode);
      view->Deliver(Landlord(0, 1));
      ASSERT_TRUE(RunUntilAtRest());
      auto* bar = dynamic_cast<TopUI*>(view->m_pTopUI);
      ASSERT_NE(bar, nullptr);
      view->m_TableItem.iTimes = c.before;
      bar->SetTimes(c.before, false);
      view->Deliver(Play(0, {16, 17}, ddz::CardType::Rocket, 17));
      ASSERT_TRUE(RunUntilAtRest());
      // The bar turns between the board and the card counter: the board's side, grown.
      for (int i = 0; i < 400 && !(bar->GetScorePanel()->isVisible() && bar->GetScorePanel()->getScaleY() == 1 &&
                                 bar->GetScorePanel()->getNumberOfRunningActions() == 0);
           ++i)
        tick(1, 0.05f);
      const Drawing* digits = nullptr;
      const Drawing* word = nullptr;
      const Drawing* panel = nullptr;
      const std::vector<Drawing> drawn = DrawnNow(scene);
      for (const Drawing& d : drawn) {
        if (d.kind == cocos2d::DrawKind::Atlas && ddz::test::DrawnUnder(d.node, bar->GetTimesAtlas())) digits = &d;
        if (d.what == "ddzq_bsh.png") word = &d;
        if (d.node == bar->GetScorePanel()) panel = &d;
      }
      std::string all;
      for (const Drawing& d : drawn)
        if (d.kind == cocos2d::DrawKind::Atlas || d.what.rfind("ddzq", 0) == 0 || d.what.rfind("qorvddz_topui", 0) == 0)
          all += d.what + Box(d.box) + " ";
      ASSERT_TRUE(digits != nullptr && word != nullptr && panel != nullptr) << "the board is not drawn: " << all;
      EXPECT_EQ(digits->what, c.after);
      EXPECT_FALSE(Overlap(digits->box, word->box))
          << "the multiple " << Box(digits->box) << " runs into its word " << Box(word->box);
      EXPECT_GE(digits->box.getMinX(), panel->box.getMinX());
      EXPECT_LE(digits->box.getMaxX(), panel->box.getMaxX())
          << "the multiple " << Box(digits->box) << " runs out of the panel " << Box(panel->box);
    }
  }
}

TEST_F(SuperTableSigns, TheReadingChooserNeverCutsTheTurnClock) {
  // A farmer's play to beat (a triple with one) from either side; the own
  // three 6s and small joker beat it two ways, and the press of play opens
  // the chooser beside the play, its edge off the turn clock.
  const std::array<std::uint8_t, 17> own = {5, 0x06, 0x26, 0x46, 16, 7, 8, 9, 10, 11, 12, 13, 1, 2, 0x28, 0x29, 0x2a};
  for (int seat : {0, 2}) {
    SCOPED_TRACE(testing::Message() << "the play of seat " << seat);
    if (!NextCase()) return;
    // At a game server's table the own turn's clock runs.
    GameViewBase::m_GlobalInfo.iPlayMode = 0;
    view->Deliver(ModeMsg(ddz::PlayerCountMode::ThreeSeatWildcard));
    std::array<std::uint8_t, 6> rules{};
    rules[ddz::SpecialRule::Wildcard] = 1;
    view->Deliver(SettingsMsg(rules));
    view->Deliver(DealMsgOf(own));
    ASSERT_TRUE(RunUntilAtRest());
    if (cocos2d::Node* box = view->getChildByTag(SuperGameView::kSpecialRuleTag)) box->removeFromParent();
    view->Deliver(Landlord(seat, 1));
    ASSERT_TRUE(RunUntilAtRest());
    view->Deliver(Bid(73, seat, 0));
    view->Deliver(Play(seat, {0x43, 0x03, 0x23, 0x44}, ddz::CardType::TripleSingle, 3));
    view->Deliver(Bid(73, 1, 0));
    ASSERT_TRUE(RunUntilAtRest());
    SuperSelfHandCard* hand = view->GetSelfHand();
    ASSERT_NE(hand, nullptr);
    ASSERT_TRUE(PickOwnCards(hand, {0x06, 0x26, 0x46, 16})) << "the clicks do not raise the cards";
    cocos2d::ui::Button* play = hand->GetMainButton(SelfHandCard::kBtnPlay);
    ASSERT_TRUE(play != nullptr && play->isVisible() && play->isEnabled());
    ddz::test::MouseClick(play->getParent()->convertToWorldSpace(play->getPosition()));
    ASSERT_TRUE(RunUntilAtRest());
    ASSERT_TRUE(hand->IsChooserOpen());
    const cocos2d::Node* face = view->m_pGameClock != nullptr ? view->m_pGameClock->GetFace() : nullptr;
    const cocos2d::Node* panel = hand->GetChooser()->GetBackground();
    bool clockDrawn = false;
    for (const Drawing& d : DrawnNow(scene)) clockDrawn = clockDrawn || d.node == face;
    ASSERT_TRUE(clockDrawn) << "the turn clock is not drawn";
    const cocos2d::Rect clock = ddz::tour::WorldBox(face);
    const cocos2d::Rect chooser = ddz::tour::WorldBox(panel);
    const bool covered = chooser.getMinX() <= clock.getMinX() && chooser.getMaxX() >= clock.getMaxX() &&
                         chooser.getMinY() <= clock.getMinY() && chooser.getMaxY() >= clock.getMaxY();
    EXPECT_TRUE(!Overlap(clock, chooser) || covered)
        << "the chooser's edge " << Box(chooser) << " cuts the clock " << Box(clock);
    EXPECT_FALSE(Overlap(view->GetPlayToBeatBox(), chooser)) << "the chooser lies on the play it answers";
  }
}

}  // namespace
}  // namespace supertest
