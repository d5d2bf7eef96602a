// The mini-game end to end on the classic table over a game-server
// connection (the loopback server of tests/support): a whole hand through the
// own seat's buttons, the result screen's mini-game button, the game opened by
// the server, three levels played (two by touch, one by the clock's time-out),
// the result screen's return button, and the next hand dealt and played on
// the table as before; and a request the server never answers, to the box
// that says so and the seat it leads to, and the quit question during the
// wait. Every request is checked byte for byte on the server. The server's
// word at each stop of the road (late, twice, after a deal) and the table's
// rules opened during the wait are SmallGameRoadTest's.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SmallGameNetTable.h"
#include "support/TableAtRest.h"
#include "variants/DDZSmallGameCard.h"
#include "variants/DDZSmallGameResultLayer.h"

namespace smallgamenet {
namespace {

TEST_F(SmallGameOverTheConnectionTest, AfterAHandTheResultScreensButtonPlaysThreeLevelsAndTheNextHandIsDealt) {
  const Bytes deal = Sent(classictest::Deal(1));
  HandScript first(deal), second(deal);
  first.smallGameButton = 1;
  const std::vector<Level> levels = {{30, 2}, {20, 1}, {60, 4}};
  SitDown(10, {deal});
  first.AddTo(server);
  server.ExpectBytes(gamebase::BuildEscapeRequest(98))
      .ExpectBytes(Request41(1), {OpenGame()})
      .ExpectBytes(Request41(2), {LevelData(levels)})
      .ExpectBytes(Request41(4))
      .ExpectBytes(gamebase::BuildEscapeRequest(0), {deal});
  second.AddTo(server);
  server.ExpectBytes(gamebase::BuildEscapeRequest(0));
  classictest::OwnSeatDriver driver(view, window);

  // The first hand, up to its result screen with the mini-game button.
  PressTheResultsSmallGameButton(driver);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(first.plays, 2);
  EXPECT_TRUE(GameMsgBox::shareMessageBox()->IsOpen()) << "the wait for the server's answer";

  // The server opens the game; it slides in over the table with its start button.
  ASSERT_TRUE(RunUntil([&] { return PhaseNow() == Phase::kWaiting; }));
  DDZSmallGameLayer* game = Game();
  game->retain();
  EXPECT_EQ(game->getParent(), view);
  EXPECT_EQ(game->GetMode(), 2);
  EXPECT_EQ(game->GetLevelCount(), 3);
  EXPECT_EQ(game->GetAwardNumber()->getString(), std::to_string(kStartAward));
  const cocos2d::Size size = game->getContentSize();
  EXPECT_EQ(game->convertToWorldSpace(cocos2d::Vec2::ZERO), cocos2d::Vec2::ZERO) << "the game covers the window";
  EXPECT_EQ(game->convertToWorldSpace(cocos2d::Vec2(size.width, size.height)), cocos2d::Vec2(1280, 720));
  EXPECT_EQ(game->GetPlayerNumber()->getString(), std::to_string(kPlayerYuanbao));
  EXPECT_FALSE(resultScreen->isRunning()) << "the hand's result screen is gone";
  EXPECT_FALSE(GameMsgBox::shareMessageBox()->IsOpen());
  EXPECT_EQ(Music(), "ddzSound/ddzfs_music_bg.mp3");
  EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
  ASSERT_TRUE(Usable(game->GetStartButton()));
  tap(WorldOf(game->GetStartButton()));

  // Level 1 by touch: the two comes to the touched place.
  ASSERT_TRUE(RunUntil([&] { return PhaseNow() == Phase::kPicking; }));
  EXPECT_EQ(game->GetLevelNo(), 1);
  EXPECT_EQ(game->GetLevelRecordCount(), 3);
  DDZSmallGameCard* touched = game->GetCard(0);
  const cocos2d::Vec2 touchedAt = touched->getPosition();
  tap(WorldOf(touched));
  EXPECT_EQ(PhaseNow(), Phase::kRevealing);
  ASSERT_NE(game->GetPickedCard(), nullptr);
  EXPECT_EQ(game->GetPickedCard()->GetKind(), 2);
  EXPECT_EQ(game->GetPickedCard()->getPosition(), touchedAt);
  std::vector<std::string> awards = {AwardAtLevelEnd()};

  // Level 2 by the clock: the first face card, picked in its own place.
  ASSERT_TRUE(RunUntil([&] { return PhaseNow() == Phase::kPicking; }));
  EXPECT_EQ(game->GetLevelNo(), 2);
  DDZSmallGameCard* own = game->GetCard(0);
  const cocos2d::Vec2 ownAt = own->getPosition();
  ASSERT_TRUE(RunUntil([&] { return PhaseNow() != Phase::kPicking; }, DDZSmallGameLayer::kPickSeconds + 1));
  EXPECT_EQ(game->GetPickedCard(), own);
  EXPECT_EQ(own->getPosition(), ownAt);
  awards.push_back(AwardAtLevelEnd());

  // Level 3 by touch, the big joker; the big award is added to the last award.
  ASSERT_TRUE(RunUntil([&] { return PhaseNow() == Phase::kPicking; }));
  EXPECT_EQ(game->GetLevelNo(), 3);
  tap(WorldOf(game->GetCard(5)));
  EXPECT_EQ(game->GetPickedCard()->GetKind(), 4);
  awards.push_back(AwardAtLevelEnd());
  EXPECT_EQ(awards, (Lines{"30", "20", std::to_string(60 + kBigAward)}));

  // The result screen: a win of 160, counted over into the player's yuanbao.
  ASSERT_EQ(PhaseNow(), Phase::kResult);
  DDZSmallGameResultLayer* result = game->GetResultLayer();
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->IsWin());
  EXPECT_EQ(result->GetAmount(), 60 + kBigAward);
  ASSERT_TRUE(RunUntil([&] { return game->GetPlayerNumber()->getString() == std::to_string(kPlayerYuanbao + 160); }));
  ASSERT_TRUE(RunUntil([&] { return Usable(result->GetReturnButton()); }));
  tap(WorldOf(result->GetReturnButton()));

  // Back on the table: the game gone, action 4 and escape 0 sent, the next
  // hand dealt and played through to its result as the first was.
  ASSERT_TRUE(RunUntil([&] { return view->GetSmallGameLayer() == nullptr; }));
  EXPECT_EQ(game->getParent(), nullptr);
  game->release();
  EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
  EXPECT_NE(Music(), "ddzSound/ddzfs_music_bg.mp3") << "the table's own music again";
  ASSERT_TRUE(RunUntil([&] {
    driver.Step();
    return server.ScriptDone() && driver.continues == 1;
  }, 120));
  RunUntil([&] { return view->GetPendingMainMsgCount() == 0; }, 1);

  EXPECT_TRUE(server.ScriptDone()) << server.StepsLeft() << " steps left";
  EXPECT_EQ(server.mismatches, Lines{});
  EXPECT_EQ(second.plays, 2);
  EXPECT_EQ(first.faults, Lines{});
  EXPECT_EQ(second.faults, Lines{});
  EXPECT_FALSE(lockNegative);
  EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
  EXPECT_EQ(std::count(view->journal.begin(), view->journal.end(), "result288"), 2);
}

TEST_F(UnansweredSmallGameTest, TheWaitEndsInABoxThatSaysSoAndSeatsThePlayerAnew) {
  RequestTheGame();
  if (HasFatalFailure()) return;
  const int waitBox = Box()->GetShowCount();
  RunUntil([] { return false; }, kWaitSeconds - 1);
  EXPECT_TRUE(Box()->IsOpen() && Box()->GetShowCount() == waitBox) << "the wait ended early";
  EXPECT_EQ(server.StepsLeft(), 1u) << "the server did not hear the escape and the request, or heard more";
  RunUntil([] { return false; }, 2);
  ExpectTheNoAnswerBox();
  if (HasFatalFailure()) return;
  PressItsButton();
}

// The quit question asked during the wait still stands when the wait ends:
// it is not swept away; once it is answered 取消, the box of no answer comes.
TEST_F(UnansweredSmallGameTest, AQuitQuestionStandingAtTheWaitsEndIsAnsweredFirst) {
  RequestTheGame();
  if (HasFatalFailure()) return;
  RunUntil([] { return false; }, kWaitSeconds - 5);
  view->AnswerCloseRequest();
  ASSERT_TRUE(Box()->IsOpen() && Box()->HasCancelButton()) << "no quit question";
  const int question = Box()->GetShowCount();
  RunUntil([] { return false; }, 10);
  ASSERT_TRUE(Box()->IsOpen() && Box()->GetShowCount() == question) << "the quit question was swept away";
  ASSERT_TRUE(Usable(Box()->GetButton(false)));
  tap(WorldOf(Box()->GetButton(false)));
  RunUntil([] { return false; }, 1.5f);
  ExpectTheNoAnswerBox();
  if (HasFatalFailure()) return;
  PressItsButton();
}

// The quit question asked during the wait and answered 取消 gives the wait
// box back with the time the wait has left; at the wait's end the box of no
// answer comes as without the question.
TEST_F(UnansweredSmallGameTest, AQuitQuestionCancelledDuringTheWaitGivesTheWaitBoxBack) {
  RequestTheGame();
  if (HasFatalFailure()) return;
  Wait(20);
  view->AnswerCloseRequest();
  ASSERT_TRUE(Box()->IsOpen() && Box()->HasCancelButton()) << "no quit question";
  Wait(5);
  ASSERT_TRUE(Usable(Box()->GetButton(false)));
  tap(WorldOf(Box()->GetButton(false)));
  ASSERT_TRUE(ddz::test::RunUntilAtRest(*view, [&] { Frame(); }));
  ASSERT_TRUE(Box()->IsOpen()) << "a bare table after 取消";
  EXPECT_EQ(Box()->GetText(), GameText(GameViewPC::kTextSmallGameWaiting));
  EXPECT_FALSE(Box()->HasConfirmButton() || Box()->HasCancelButton());
  EXPECT_NEAR(Box()->GetSeconds(), kWaitSeconds - 25, 0.2f) << "the time left";
  const int back = Box()->GetShowCount();
  Wait(kWaitSeconds - 25 - 1);
  EXPECT_TRUE(Box()->IsOpen() && Box()->GetShowCount() == back) << "the wait ended early";
  Wait(2);
  ExpectTheNoAnswerBox();
  if (HasFatalFailure()) return;
  PressItsButton();
}

// The answer ends the wait: a player still in the game 60 s after the
// request gets no box of no answer over it (whose button would leave the
// game).
TEST_F(UnansweredSmallGameTest, TheAnswerEndsTheWait) {
  RequestTheGame(false);
  if (HasFatalFailure()) return;
  Wait(45);
  server.Send(OpenGame());
  ASSERT_TRUE(RunUntil([&] { return PhaseNow() == Phase::kWaiting; }, 5));
  Wait(kWaitSeconds - 45 + 3);
  ASSERT_EQ(PhaseNow(), Phase::kWaiting) << "the player is no longer in the game";
  EXPECT_FALSE(Box()->IsOpen()) << "a box over the open game: " << Box()->GetText();
  EXPECT_TRUE(server.ScriptDone());
  EXPECT_EQ(server.mismatches, Lines{});
}

}  // namespace
}  // namespace smallgamenet
