// The classic table over the loopback game server (tests/support) with the
// mini-game's maker, for the end-to-end tests of the mini-game's road: the
// frames the server sends, the requests it expects, one frame served on both
// sides, a hand played up to the result screen's mini-game button, and the
// request the server never answers with its wait box and its box of no
// answer. Shared by the mini-game's network tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/SelfHandCard.h"
#include "classic/NetTableSupport.h"
#include "gamedata/TextTables.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/gamebase/GameMsgBox.h"
#include "support/SmallGameFrames.h"
#include "support/WholeHandDriver.h"
#include "variants/DDZSmallGameLayer.h"
#include "widgets/ResultLayer.h"

namespace smallgamenet {

using classictest::Bytes;
using classictest::Frames;
using classictest::HandScript;
using classictest::Lines;
using classictest::PutLE;
using classictest::Sent;
using Phase = DDZSmallGameLayer::Phase;

constexpr float kDt = 1.0f / 30;
constexpr int kStartAward = 10, kBigAward = 100, kCost = 5;
constexpr int kPlayerYuanbao = classictest::kYuanbao;  // from the login

// Message 35, kind 0: open the game with three levels.
inline Bytes OpenGame() { return ddz::test::smallgame::OpenFrame(3, kBigAward, kStartAward, kCost); }

struct Level {
  int award;    // the present award after the level
  int outcome;  // the kind the pick yields
};

// Message 41 with the level data, the big-award flag set; every level deals
// the same eight kinds.
inline Bytes LevelData(const std::vector<Level>& levels) {
  std::vector<ddz::test::smallgame::Level> records;
  for (const Level& level : levels) records.push_back({level.award, level.outcome, {1, 1, 2, 1, 0, 1, 3, 4}, 8});
  return ddz::test::smallgame::LevelData(records, true);
}

// Request 41 as it travels.
inline Bytes Request41(int action) {
  Bytes f = classictest::FrameOf(41, 24);
  PutLE(f, 8, action);
  return Sent(f);
}

class SmallGameOverTheConnectionTest : public classictest::NetTableTest {
 protected:
  void SetUp() override {
    NetTableTest::SetUp();
    ASSERT_TRUE(LoadTextLines(ddz::kGameTextFile, g_vecGameText));
    view->SetSmallGameMaker(DDZSmallGameMaker::Shared());
  }

  // One frame, served on both sides.
  void Frame() {
    server.Serve();
    director->mainLoop(kDt);
    server.Serve();
    lockNegative = lockNegative || GameViewBase::m_iLockMainMsgCount.Get() < 0;
  }
  // The music the table asked for last.
  static std::string Music() {
    const auto& calls = SoundManage::shareSoundManage()->GetCalls();
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
      if (it->op == SoundManage::Op::PlayMusic) return it->file;
    return "";
  }
  // Frames until `done` holds (false after `seconds`).
  template <typename Done>
  bool RunUntil(Done&& done, float seconds = 30) {
    for (int frame = 0; frame < static_cast<int>(seconds / kDt); ++frame) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  static bool Usable(cocos2d::ui::Button* button) {
    return button != nullptr && button->isVisible() && button->isEnabled() && button->getNumberOfRunningActions() == 0;
  }
  cocos2d::Vec2 WorldOf(cocos2d::Node* node) const { return node->getParent()->convertToWorldSpace(node->getPosition()); }
  DDZSmallGameLayer* Game() const { return dynamic_cast<DDZSmallGameLayer*>(view->GetSmallGameLayer()); }
  Phase PhaseNow() const { return Game() != nullptr ? Game()->GetPhase() : Phase::kClosed; }
  // The present award as the board shows it when the level in play ends.
  std::string AwardAtLevelEnd() {
    EXPECT_TRUE(RunUntil([&] { return PhaseNow() == Phase::kRevealing; }));
    EXPECT_TRUE(RunUntil([&] { return PhaseNow() != Phase::kRevealing; }));
    return Game() != nullptr ? Game()->GetAwardNumber()->getString() : "";
  }
  // The own seat plays the hand up to its result screen, whose mini-game
  // button it presses; the screen is kept in `resultScreen`.
  void PressTheResultsSmallGameButton(classictest::OwnSeatDriver& driver) {
    ResultLayer*& screen = resultScreen;
    ASSERT_TRUE(RunUntil([&] {
      screen = view->GetResultScreen();
      if (screen != nullptr && screen->isRunning()) return Usable(screen->GetButton(ResultLayer::kBtnSmallGame));
      driver.Step();
      return false;
    }, 120));
    tap(WorldOf(screen->GetButton(ResultLayer::kBtnSmallGame)));
  }

  ResultLayer* resultScreen = nullptr;
  bool lockNegative = false;
};

// A game server that never answers the mini-game request: the wait box
// stands its 60 s, then a box says what happened in its place, with one
// live button; pressed, the table seats the player anew (escape 0), as the
// result's continue does. Nothing holds the messages meanwhile or after.
class UnansweredSmallGameTest : public SmallGameOverTheConnectionTest {
 protected:
  static constexpr float kWaitSeconds = 60;

  // A hand played to its result, whose mini-game button is pressed; the
  // server takes the escape and the request and answers neither, then
  // (`thenEscape`) expects the escape of a seat at another table.
  void RequestTheGame(bool thenEscape = true) {
    const Bytes deal = Sent(classictest::Deal(1));
    HandScript hand(deal);
    hand.smallGameButton = 1;
    SitDown(10, {deal});
    hand.AddTo(server);
    server.ExpectBytes(gamebase::BuildEscapeRequest(98)).ExpectBytes(Request41(1));
    if (thenEscape) server.ExpectBytes(gamebase::BuildEscapeRequest(0));
    classictest::OwnSeatDriver driver(view, window);
    PressTheResultsSmallGameButton(driver);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Box()->IsOpen()) << "no wait box";
    ASSERT_EQ(Box()->GetText(), GameText(GameViewPC::kTextSmallGameWaiting));
    requestShown = Box()->GetShowCount();
  }
  // Frames for `seconds` of the game clock.
  void Wait(float seconds) {
    RunUntil([] { return false; }, seconds);
  }
  int requestShown = 0;  // the wait box's show count
  static GameMsgBox* Box() { return GameMsgBox::shareMessageBox(); }
  // The box that says the server did not answer, with its one live button,
  // and nothing holding the messages.
  void ExpectTheNoAnswerBox() {
    ASSERT_TRUE(Box()->IsOpen()) << "a bare table after the wait";
    EXPECT_EQ(Box()->GetText(), GameText(GameViewPC::kTextSmallGameNoAnswer));
    EXPECT_EQ(view->GetSmallGameLayer(), nullptr);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
    EXPECT_FALSE(Box()->HasCancelButton());
    ASSERT_TRUE(Usable(Box()->GetButton(true)));
  }
  // Its button pressed: the escape reaches the server.
  void PressItsButton() {
    tap(WorldOf(Box()->GetButton(true)));
    EXPECT_TRUE(RunUntil([&] { return server.ScriptDone(); }, 2)) << "the button sent nothing";
    EXPECT_EQ(server.mismatches, Lines{});
    EXPECT_FALSE(Box()->IsOpen());
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
    EXPECT_FALSE(lockNegative);
  }
};

}  // namespace smallgamenet
