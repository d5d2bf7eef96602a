// The mini-game end to end on the classic table over a game-server
// connection (the loopback server of tests/support): a whole hand through the
// own seat's buttons, the result screen's mini-game button, the game opened by
// the server, three levels played (two by touch, one by the clock's time-out),
// the result screen's return button, and the next hand dealt and played on
// the table as before; and a request the server never answers, to the box
// that says so and the seat it leads to; an answer (an opening, a refusal,
// an end) that comes late or unasked, and what the player does during the
// wait (the quit question, the table's rules). Every request is checked byte for byte on the server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cards/SelfHandCard.h"
#include "classic/NetTableSupport.h"
#include "gamedata/DDZSmallGameUIPos.h"
#include "gamedata/TextTables.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/framework/PCBaseFrame.h"
#include "platform/gamebase/GameMsgBox.h"
#include "support/SmallGameFrames.h"
#include "support/TableAtRest.h"
#include "support/WholeHandDriver.h"
#include "variants/DDZSmallGameCard.h"
#include "variants/DDZSmallGameClock.h"
#include "variants/DDZSmallGameHelpLayer.h"
#include "variants/DDZSmallGameLayer.h"
#include "variants/DDZSmallGameResultLayer.h"
#include "widgets/GameRuleLayer.h"
#include "widgets/ResultLayer.h"

namespace smallgamenet {
namespace {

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
Bytes OpenGame() { return ddz::test::smallgame::OpenFrame(3, kBigAward, kStartAward, kCost); }

struct Level {
  int award;    // the present award after the level
  int outcome;  // the kind the pick yields
};

// Message 41 with the level data, the big-award flag set; every level deals
// the same eight kinds.
Bytes LevelData(const std::vector<Level>& levels) {
  std::vector<ddz::test::smallgame::Level> records;
  for (const Level& level : levels) records.push_back({level.award, level.outcome, {1, 1, 2, 1, 0, 1, 3, 4}, 8});
  return ddz::test::smallgame::LevelData(records, true);
}

// Request 41 as it travels.
Bytes Request41(int action) {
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

// The late answers: each case brings the table to the moment the server's
// message comes (a public step, so the table of cases can name it).
class LateSmallGameAnswerTest;
struct LateAnswer {
  // message 35 kind 0, 35 refusing, 41 ending, 41 ending for a reason the table has no words for
  enum Word { kOpening, kRefusal, kEnd, kEndOfNoKnownReason };
  enum Outcome {
    kDropped,  // a line in the log, the table as it was
    kOpens,    // the game, the box it answered gone
    kBoxLeaves,  // the game gone, a box with one button that seats anew
  };
  const char* name;
  void (LateSmallGameAnswerTest::*before)();  // up to the moment the message comes
  Word word;
  Outcome outcome;
};

// A failing case names itself.
void PrintTo(const LateAnswer& c, std::ostream* os) { *os << c.name; }

class LateSmallGameAnswerTest : public UnansweredSmallGameTest, public testing::WithParamInterface<LateAnswer> {
 public:
  void AfterTheBoxsButton() {
    RequestTheGame();
    ASSERT_FALSE(HasFatalFailure());
    Wait(kWaitSeconds + 1);
    ExpectTheNoAnswerBox();
    ASSERT_FALSE(HasFatalFailure());
    PressItsButton();
  }
  void AfterTheCloseRequestOverTheBox() {
    RequestTheGame();
    ASSERT_FALSE(HasFatalFailure());
    Wait(kWaitSeconds + 1);
    ExpectTheNoAnswerBox();
    ASSERT_FALSE(HasFatalFailure());
    view->AnswerCloseRequest();
    ASSERT_TRUE(RunUntil([&] { return server.ScriptDone(); }, 2)) << "the close request sent nothing";
    ASSERT_FALSE(Box()->IsOpen());
  }
  void WhileTheBoxStands() {
    RequestTheGame(false);
    ASSERT_FALSE(HasFatalFailure());
    Wait(kWaitSeconds + 5);
    ExpectTheNoAnswerBox();
  }
  void MidHandWithoutARequest() {
    const Bytes deal = Sent(classictest::Deal(1));
    hand = std::make_unique<HandScript>(deal);
    SitDown(10, {deal});
    ASSERT_FALSE(HasFatalFailure());
    hand->AddTo(server);
    ASSERT_TRUE(RunUntil([&] { return server.StepsLeft() == 3; })) << "no bid turn";
    ASSERT_TRUE(ddz::test::RunUntilAtRest(*view, [&] { Frame(); }));
    ASSERT_EQ(view->GetSelfHand()->GetCardCount(), 17);
  }
  void At58Seconds() {
    RequestTheGame(false);
    ASSERT_FALSE(HasFatalFailure());
    Wait(58);
    ASSERT_EQ(Box()->GetShowCount(), requestShown) << "the wait box is gone";
  }
  void WhileTheGameIsOpen() {
    RequestTheGame(false);
    ASSERT_FALSE(HasFatalFailure());
    server.Send(OpenGame());
    ASSERT_TRUE(RunUntil([&] { return PhaseNow() == Phase::kWaiting; }, 5)) << "the game did not open";
  }

 protected:
  static constexpr int kRefusalCode = 7;
  static Bytes Message(LateAnswer::Word word) {
    Bytes f = OpenGame();
    switch (word) {
      case LateAnswer::kOpening: break;
      case LateAnswer::kRefusal: f[8] = kRefusalCode; break;
      case LateAnswer::kEnd:
        f = ddz::test::smallgame::LevelData({});
        f[8] = 1;  // the game's time is up
        break;
      case LateAnswer::kEndOfNoKnownReason:
        f = ddz::test::smallgame::LevelData({});
        f[8] = 9;
        break;
    }
    return f;
  }
  // What the player sees, in a line.
  std::string Board() const {
    SelfHandCard* hand = view->GetSelfHand();
    std::string board = "game " + std::to_string(Game() != nullptr);
    board += ", box " + (Box()->IsOpen() ? Box()->GetText() : std::string("none"));
    board += ", own cards " + std::to_string(hand != nullptr ? hand->GetCardCount() : 0);
    const ResultLayer* result = view->GetResultScreen();
    board += ", result " + std::to_string(result != nullptr && result->isRunning());
    return board;
  }
  std::unique_ptr<HandScript> hand;  // the hand in play, when one is
};

// The server's word on the mini-game comes late, or unasked. Message 35 that
// opens the game opens it only while the table still waits for it (its wait
// box or the box of no answer stands: the box goes). A refusal (message 35
// of another kind) and an end (message 41) take the table only as the answer
// to what is open: the game, or the request while it is live (the box they
// bring stands in the wait box's or the box of no answer's place), and their
// box's one button seats anew. After the box of no answer's button (or the
// window's close request over it) has given the request up, and over a hand
// in play, each is dropped with a line in the log and the table stays as it
// was. Read once the table is at rest.
const LateAnswer kLateAnswers[] = {
    {"opening after the box of no answer's button", &LateSmallGameAnswerTest::AfterTheBoxsButton,
     LateAnswer::kOpening, LateAnswer::kDropped},
    {"opening after the close request over the box of no answer",
     &LateSmallGameAnswerTest::AfterTheCloseRequestOverTheBox, LateAnswer::kOpening, LateAnswer::kDropped},
    {"opening while the box of no answer stands", &LateSmallGameAnswerTest::WhileTheBoxStands, LateAnswer::kOpening,
     LateAnswer::kOpens},
    {"opening mid-hand without a request", &LateSmallGameAnswerTest::MidHandWithoutARequest, LateAnswer::kOpening,
     LateAnswer::kDropped},
    {"opening at 58 s, the wait box standing", &LateSmallGameAnswerTest::At58Seconds, LateAnswer::kOpening,
     LateAnswer::kOpens},
    {"refusal after the box of no answer's button", &LateSmallGameAnswerTest::AfterTheBoxsButton,
     LateAnswer::kRefusal, LateAnswer::kDropped},
    {"refusal mid-hand without a request", &LateSmallGameAnswerTest::MidHandWithoutARequest, LateAnswer::kRefusal,
     LateAnswer::kDropped},
    {"refusal at 58 s, the wait box standing", &LateSmallGameAnswerTest::At58Seconds, LateAnswer::kRefusal,
     LateAnswer::kBoxLeaves},
    {"refusal while the box of no answer stands", &LateSmallGameAnswerTest::WhileTheBoxStands, LateAnswer::kRefusal,
     LateAnswer::kBoxLeaves},
    {"end after the box of no answer's button", &LateSmallGameAnswerTest::AfterTheBoxsButton, LateAnswer::kEnd,
     LateAnswer::kDropped},
    {"end mid-hand without a request", &LateSmallGameAnswerTest::MidHandWithoutARequest, LateAnswer::kEnd,
     LateAnswer::kDropped},
    {"end while the game is open", &LateSmallGameAnswerTest::WhileTheGameIsOpen, LateAnswer::kEnd,
     LateAnswer::kBoxLeaves},
    {"end at 58 s, the wait box standing", &LateSmallGameAnswerTest::At58Seconds, LateAnswer::kEnd,
     LateAnswer::kBoxLeaves},
    {"end of no known reason at 58 s, the wait box standing", &LateSmallGameAnswerTest::At58Seconds,
     LateAnswer::kEndOfNoKnownReason, LateAnswer::kDropped},
};

TEST_P(LateSmallGameAnswerTest, ChangesTheTableOnlyWhileSomethingAwaitsIt) {
  const LateAnswer& c = GetParam();
  (this->*c.before)();
  ASSERT_FALSE(HasFatalFailure());
  const std::string before = Board();
  const DDZSmallGameLayer* gameBefore = Game();
  const int boxBefore = Box()->GetShowCount();
  cocos2d::Log::clear();
  const bool end = c.word == LateAnswer::kEnd || c.word == LateAnswer::kEndOfNoKnownReason;
  const std::string tag = end ? "message 41" : "message 35";
  const auto logged = [&] {
    const auto& lines = cocos2d::Log::lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(tag) != std::string::npos; });
  };
  server.Send(Message(c.word));
  ASSERT_TRUE(RunUntil([&] { return Game() != gameBefore || Box()->GetShowCount() != boxBefore || logged(); }, 5))
      << "the table never read the message";
  ASSERT_TRUE(ddz::test::RunUntilAtRest(*view, [&] { Frame(); }));
  switch (c.outcome) {
    case LateAnswer::kOpens:
      ASSERT_NE(Game(), nullptr) << "dropped";
      EXPECT_EQ(Game()->getParent(), view);
      EXPECT_FALSE(Box()->IsOpen()) << "the box it answered stays over the game";
      EXPECT_EQ(Music(), "ddzSound/ddzfs_music_bg.mp3");
      break;
    case LateAnswer::kBoxLeaves: {
      ASSERT_TRUE(Box()->IsOpen()) << "dropped: " << Board();
      const std::string words = c.word == LateAnswer::kRefusal
                                    ? ddz::FormatText(GameText(242), kRefusalCode)  // the refusal's words
                                    : GameText(243);                                 // the game's time is up
      EXPECT_EQ(Box()->GetText(), words);
      EXPECT_EQ(Game(), nullptr) << "the game stays under its end";
      EXPECT_FALSE(Box()->HasCancelButton());
      ASSERT_TRUE(Usable(Box()->GetButton(true)));
      server.ExpectBytes(gamebase::BuildEscapeRequest(0));
      PressItsButton();
      EXPECT_EQ(Game(), nullptr);
      EXPECT_NE(Music(), "ddzSound/ddzfs_music_bg.mp3") << "the table's own music again";
      break;
    }
    case LateAnswer::kDropped:
      EXPECT_EQ(Board(), before) << "the table changed";
      EXPECT_TRUE(logged()) << "dropped without a word in the log";
      if (c.before == &LateSmallGameAnswerTest::At58Seconds) {
        // The wait goes on to its end: the box that says no answer came.
        Wait(3);
        ExpectTheNoAnswerBox();
      }
      break;
  }
  EXPECT_EQ(server.mismatches, Lines{});
  EXPECT_FALSE(lockNegative);
}

INSTANTIATE_TEST_SUITE_P(Cases, LateSmallGameAnswerTest, testing::ValuesIn(kLateAnswers),
                         [](const testing::TestParamInfo<LateAnswer>& info) {
                           // "at 58 s" -> "At58S"
                           std::string name;
                           bool wordStart = true;
                           for (const char* p = info.param.name; *p != '\0'; ++p) {
                             const auto c = static_cast<unsigned char>(*p);
                             if (c == '\'') continue;
                             if (!std::isalnum(c)) {
                               wordStart = true;
                               continue;
                             }
                             name += static_cast<char>(wordStart ? std::toupper(c) : c);
                             wordStart = false;
                           }
                           return name;
                         });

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

// The window frame's help (F1) during the wait opens the table's rules under
// the wait box; the game, opening, closes them: nothing of them stands under
// the game or comes back over the next hand.
class SmallGameOverTheRulesTest : public UnansweredSmallGameTest {
 protected:
  void SetUp() override {
    frame = PCBaseFrame::SharedPCBaseFrame();  // before the table: it takes the help button
    UnansweredSmallGameTest::SetUp();
    frame->autorelease();
    scene->addChild(frame);
  }
  PCBaseFrame* frame = nullptr;
};

TEST_F(SmallGameOverTheRulesTest, TheGameOpeningClosesTheTablesRules) {
  RequestTheGame(false);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(frame->OnHelpBtnClick());
  GameRuleLayer* rules = GameViewPC::SharedGameRule();
  ASSERT_TRUE(rules->isRunning() && rules->getParent() == view) << "F1 opened no rules";
  EXPECT_EQ(Box()->GetShowCount(), requestShown) << "the rules took the wait box's place";
  Wait(10);
  server.Send(OpenGame());
  ASSERT_TRUE(RunUntil([&] { return Game() != nullptr; }, 5));
  ASSERT_TRUE(ddz::test::RunUntilAtRest(*view, [&] { Frame(); }));
  EXPECT_FALSE(rules->isRunning()) << "the table's rules stand under the game";
  EXPECT_EQ(view->OpenPanels().size(), 0u);
  ASSERT_TRUE(frame->OnHelpBtnClick());
  EXPECT_FALSE(rules->isRunning()) << "F1 over the game shows the game's own rules, not the table's";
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
