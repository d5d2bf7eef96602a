// The card counter's two mode buttons clicked in a real window (SDL's
// offscreen driver) at every phase of a hand on every table: the deal's
// flight, the own bid turn, each seat's play turn, and the own turn with its
// tip that nothing beats the table standing. In each phase the strip is
// opened by its bar button where it is not open, then each of its two
// buttons is clicked once, the one that shows first: every click switches
// the mode, and the strip then shows the other mode's counts, read against
// the cards the hand played (shell/CounterStrip.h). The clicks' presses and
// releases lie 0, 1 or 3 frames apart, in turn, and the second click of each
// phase follows a press on the felt whose release the window never got (let
// go over another window that had taken the focus). At the result every table
// takes the strip away with its counts: it is closed there, and its bar
// button, drawn unlit, opens no empty strip. Each table walks the hand twice:
// with a new player's profile (the cards played, no guide seen) and with one
// that keeps the cards left and has seen the guides, both read from the
// store as the program reads the profile.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "TableInTheWindow.h"
#include "classic/GameViewPC.h"
#include "platform/engine/UserDefault.h"
#include "platform/gamebase/GameViewBase.h"
#include "shell/CounterStrip.h"
#include "shell/FourTables.h"
#include "support/ButtonLook.h"
#include "widgets/SetLayer.h"

namespace {

using fourtables::CounterHand;

struct Profile {
  const char* name;
  int mode;         // the card counter's mode kept in the profile
  bool guidesSeen;  // the new player's guides seen to their end
};
const Profile kProfiles[] = {
    {"a new player's profile", CardCounterLayer::kModePlayed, false},
    {"a profile that keeps the cards left and has seen the guides", CardCounterLayer::kModeRemaining, true},
};

// The frames between a click's press and its release, click after click.
constexpr int kClickSpans[] = {0, 1, 3};
// A point of the felt between the seats, where nothing takes a press.
const cocos2d::Vec2 kFelt(640, 330);

class CounterModeInTheWindow : public fourtables::TableInTheWindow {
 protected:
  void TearDown() override {
    SetLayer::destroyInstance();
    TableInTheWindow::TearDown();
  }
  void ClickAt(const cocos2d::Vec2& at, int frames = ddz::test::kClickFrames) override {
    TableInTheWindow::ClickAt(at, m_iSpan >= 0 ? m_iSpan : frames);
  }

  // The profile written to the fixture's store and read back, as the
  // program reads it at the login.
  static void UseProfile(const Profile& profile) {
    GlobalInfo& info = GameViewBase::m_GlobalInfo;
    info.iCardCounterMode = profile.mode;
    info.iGuideShowTimes = profile.guidesSeen ? 5 : 0;
    info.bGuideShown = profile.guidesSeen ? 1 : 0;
    GameViewBase::WriteSettingInfo();
    GameViewBase::WriteGuideInfo();
    if (profile.guidesSeen) {
      cocos2d::UserDefault::getInstance()->setBoolForKey(GameViewPC::kUserCardCounterGuide, true);
      cocos2d::UserDefault::getInstance()->flush();
    }
    const int playMode = info.iPlayMode;
    info = GlobalInfo();
    info.iPlayMode = playMode;
    GameViewBase::ReadSettingInfo();
  }

  // A press of the left button on the felt, and a frame; its release goes to
  // another window.
  void PressWithoutRelease() {
    SDL_Event press = ddz::test::MouseButtonEvent(*sdl, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, kFelt);
    ASSERT_EQ(SDL_PushEvent(&press), 1) << SDL_GetError();
    sdl->pollEvents();
    tick(1, 1.0f / 60);
  }

  // Each of the strip's two buttons clicked once, the shown one first: every
  // click switches the mode and the strip then tells the hand in it. The
  // strip is opened first where it is closed.
  void ClickBothModeButtons(CounterHand& hand, const std::string& phase) {
    SCOPED_TRACE(phase);
    if (!hand.IsOpen()) {
      cocos2d::ui::Button* button = hand.CounterButton();
      ASSERT_TRUE(button != nullptr && ddz::test::DrawnLit(button)) << "the counter is closed and its button unlit";
      hand.Open();
    }
    for (int click = 0; click < 2; ++click) {
      CardCounterLayer* counter = hand.Counter();
      ASSERT_NE(counter, nullptr);
      const int was = counter->GetShowMode();
      const std::string caption = CounterHand::CaptionOf(hand.ShownModeButton());
      ASSERT_EQ(caption, was == CardCounterLayer::kModePlayed ? fourtables::kRemainCaption
                                                               : fourtables::kPlayedCaption)
          << "the button shown in mode " << was;
      if (click == 1) PressWithoutRelease();
      const int span = kClickSpans[m_iClicks++ % std::size(kClickSpans)];
      m_iSpan = span;
      hand.ClickModeButton();
      m_iSpan = -1;
      const int now = hand.Counter()->GetShowMode();
      EXPECT_NE(now, was) << "a click on " << caption << " (press and release " << span << " frames apart"
                          << (click == 1 ? ", after a press whose release was lost" : "")
                          << ") left the mode as it was";
      if (now == was) continue;
      EXPECT_EQ(GameViewBase::m_GlobalInfo.iCardCounterMode, now) << "the mode kept for the next table";
      EXPECT_EQ(CounterHand::CaptionOf(hand.ShownModeButton()),
                now == CardCounterLayer::kModePlayed ? fourtables::kRemainCaption : fourtables::kPlayedCaption);
      hand.ExpectTheStripTellsTheHand("after a click on " + caption);
    }
  }

  // The result: the strip taken away, and a click on its unlit bar button
  // leaves it closed.
  void ExpectNoStripAtTheResult(CounterHand& hand) {
    SCOPED_TRACE("the result");
    EXPECT_FALSE(hand.IsOpen()) << "the strip stands over the result";
    cocos2d::ui::Button* button = hand.CounterButton();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(ddz::test::DrawnLit(button)) << "the counter button is lit at the result";
    ClickAt(ddz::tour::WorldCentre(button));
    tick(2, 0.1f);
    EXPECT_FALSE(hand.IsOpen()) << "a click on the counter button opened the strip without its counts";
  }

  int m_iClicks = 0;
  int m_iSpan = -1;  // the frames of the next click, -1: the caller's
};

TEST_P(CounterModeInTheWindow, EachModeButtonSwitchesTheModeAtEveryPhaseOfAHand) {
  const fourtables::Table& table = GetParam();
  ASSERT_NE(table.startDeal, nullptr);
  for (const Profile& profile : kProfiles) {
    SCOPED_TRACE(profile.name);
    if (!NextCase()) return;  // a table of its own for each profile
    m_iClicks = 0;
    UseProfile(profile);
    view = table.startDeal(*this);
    CounterHand hand(*this);

    // The deal's cards in flight.
    tick(3, 0.05f);
    ASSERT_GT(GameViewBase::m_iLockMainMsgCount, 0) << "the deal is over before the first click";
    ClickBothModeButtons(hand, "the deal's flight");
    EXPECT_GT(GameViewBase::m_iLockMainMsgCount, 0) << "the deal ended before the clicks did";
    Settle();

    table.ownBidTurn(*this);
    tick(1, 0.05f);
    ClickBothModeButtons(hand, "the own bid turn");

    table.otherLandlord(*this);
    const int first = table.otherSeats.front();
    table.playTurn(*this, first);
    tick(1, 0.05f);
    ClickBothModeButtons(hand, "the landlord's turn");
    hand.OtherPlaysInItsTurn(first, {"5"});

    table.playTurn(*this, DDZGameView::kOwnSeat);
    tick(1, 0.05f);
    ClickBothModeButtons(hand, "the own turn");
    hand.OwnPlaysInItsTurn();

    const char* const follow[] = {"9", "10"};
    for (std::size_t i = 1; i < table.otherSeats.size(); ++i) {
      const int seat = table.otherSeats[i];
      table.playTurn(*this, seat);
      tick(1, 0.05f);
      ClickBothModeButtons(hand, "the turn of seat " + std::to_string(seat));
      hand.OtherPlaysInItsTurn(seat, {follow[(i - 1) % std::size(follow)]});
    }

    // Three aces, which nothing in the own hand beats once its small joker
    // is out (it holds no triple and no bomb), then the own turn with its tip.
    hand.OtherPlays(first, {"A", "A", "A"});
    table.playTurn(*this, DDZGameView::kOwnSeat);
    Settle();
    ASSERT_TRUE(OwnHand()->IsCannotBeat()) << "the own hand beats three aces";
    ClickBothModeButtons(hand, "the own turn's tip that nothing beats the table");
    EXPECT_EQ(m_iClicks, 2 * (4 + static_cast<int>(table.otherSeats.size()))) << "the clicks on the mode buttons";

    table.showResult(*this);
    ExpectNoStripAtTheResult(hand);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryTable, CounterModeInTheWindow, testing::ValuesIn(fourtables::kTables),
                         fourtables::TableName);
INSTANTIATE_TEST_SUITE_P(TwoSeats, CounterModeInTheWindow, testing::Values(fourtables::kSuperTwoSeats),
                         fourtables::TableName);

}  // namespace
