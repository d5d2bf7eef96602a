// The mini-game layer on the real classic table: opened by message 35 (or
// the activity button), played through its phases on the stepped clock,
// fed with message 41's level data, closing back into the view. Requests go
// to a local server that only records them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "classic/HandTestSupport.h"
#include "gamedata/DDZSmallGameUIPos.h"
#include "gamedata/TextTables.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/gamebase/GameMsgBox.h"
#include "support/ScreenTour.h"
#include "support/SmallGameFrames.h"
#include "variants/DDZSmallGameCard.h"
#include "variants/DDZSmallGameClock.h"
#include "variants/DDZSmallGameHelpLayer.h"
#include "variants/DDZSmallGameLayer.h"
#include "variants/DDZSmallGameLevelTips.h"
#include "variants/DDZSmallGameResultLayer.h"

namespace layertest {
namespace {

using classictest::Frame;
using classictest::PutLE;
using Phase = DDZSmallGameLayer::Phase;

constexpr float kDt = 0.05f;
constexpr int kLevels = 3, kBigAward = 100, kStartAward = 10, kCost = 5, kPlayerYuanbao = 1000;

// Message 35 opening the game: level count, big award, start award, cost.
Frame OpenMsg(int levels = kLevels, int bigAward = kBigAward, int startAward = kStartAward) {
  return ddz::test::smallgame::OpenFrame(levels, bigAward, startAward, kCost);
}

using ddz::test::smallgame::LevelData;
using Level = ddz::test::smallgame::Level;

Frame Request41(int action) {
  Frame f = ddz::test::SizedFrameOf(41, 24);
  PutLE(f, 8, action);
  return f;
}

class LayerTest : public classictest::HandTest {
 protected:
  void SetUp() override {
    HandTest::SetUp();
    ASSERT_TRUE(LoadTextLines(ddz::kGameTextFile, g_vecGameText));
    cocos2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("CardLayer1.plist");
    cocos2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("vellddz_res_btn.plist");
    // The own player's yuanbao, kept through the seats taken anew after each game.
    GameViewBase::m_GlobalInfo.iYuanBao = kPlayerYuanbao;
    view->GetPlayerNode(1)->iYuanBao = kPlayerYuanbao;
    view->SetSmallGameMaker(DDZSmallGameMaker::Shared());
    view->server->frames.clear();
  }

  // Opens the game by message 35 and lets it slide in.
  DDZSmallGameLayer* Open(int levels = kLevels) {
    view->Deliver(OpenMsg(levels));
    layer = dynamic_cast<DDZSmallGameLayer*>(view->GetSmallGameLayer());
    if (layer != nullptr) run(0.55f);
    return layer;
  }
  void run(float seconds) {
    const int frames = static_cast<int>(seconds / kDt + 0.5f);
    for (int i = 0; i < frames; ++i) director->mainLoop(kDt);
  }
  // Frames until the phase is not `phase` (at most `limit` seconds); the time taken.
  float RunWhile(Phase phase, float limit = 30) {
    float t = 0;
    while (layer->GetPhase() == phase && t < limit) {
      director->mainLoop(kDt);
      t += kDt;
    }
    return t;
  }
  cocos2d::Vec2 WorldOf(cocos2d::Node* node) const {
    return node->getParent()->convertToWorldSpace(node->getPosition());
  }
  void Press(cocos2d::Node* button) { tap(WorldOf(button)); }
  // Start pressed, the level data delivered, the first level dealt up to the pick.
  void PlayUntilPicking(const std::vector<Level>& levels, bool bigAward = false) {
    Press(layer->GetStartButton());
    view->Deliver(LevelData(levels, bigAward));
    RunWhile(Phase::kLevel);
  }
  std::vector<Frame> Sent() const { return view->server->frames; }
  std::vector<Frame> SentOf(int type) const {
    std::vector<Frame> out;
    for (const Frame& f : Sent())
      if (f[1] == type) out.push_back(f);
    return out;
  }
  int PlaceOf(DDZSmallGameCard* card) const {
    for (int i = 0; i < 8; ++i)
      if (card->getPosition().distance(layer->GetPlace(i)) < 0.5f) return i;
    return -1;
  }
  bool Closed() const { return view->GetSmallGameLayer() == nullptr && layer->getParent() == nullptr; }

  DDZSmallGameLayer* layer = nullptr;
};

// ---------------------------------------------------------------- the state machine

TEST_F(LayerTest, EveryPhaseAndEachTimeOutsRouteOnTheSteppedClock) {
  enum Op { kWait, kStart, kData, kTapCard, kTimeOut, kReturn };
  struct Step {
    Op op;
    float seconds;  // kWait: how long; the others run one frame after
    Phase expect;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<int> actions;  // request 41's actions, in order
  };
  const Level lose{0, 1};
  const Case cases[] = {
      {"before the first level the time-out quits",
       {{kWait, 0, Phase::kWaiting}, {kTimeOut, 0, Phase::kLeaving}, {kWait, 0.55f, Phase::kLeaving}},
       {3}},
      {"requested but unanswered, the time-out still quits",
       {{kStart, 0, Phase::kRequested}, {kWait, 10, Phase::kRequested}, {kTimeOut, 0, Phase::kLeaving},
        {kWait, 0.55f, Phase::kLeaving}},
       {2, 3}},
      {"in a level the time-out picks, after the last it leaves",
       {{kStart, 0, Phase::kRequested}, {kData, 0, Phase::kLevel}, {kWait, 5.2f, Phase::kLevel},
        {kWait, 0.15f, Phase::kPicking}, {kTimeOut, 0, Phase::kRevealing}, {kWait, 1.4f, Phase::kRevealing},
        {kWait, 1.7f, Phase::kResult}, {kTimeOut, 0, Phase::kLeaving}, {kWait, 0.55f, Phase::kLeaving}},
       {2, 4}},
      {"a touched card, then the result's return button",
       {{kStart, 0, Phase::kRequested}, {kData, 0, Phase::kLevel}, {kWait, 5.4f, Phase::kPicking},
        {kTapCard, 0, Phase::kRevealing}, {kWait, 3.2f, Phase::kResult}, {kWait, 2.4f, Phase::kResult},
        {kReturn, 0, Phase::kLeaving}, {kWait, 0.55f, Phase::kLeaving}},
       {2, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view->server->frames.clear();
    view->Deliver(OpenMsg(1));
    layer = dynamic_cast<DDZSmallGameLayer*>(view->GetSmallGameLayer());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetPhase(), Phase::kOpening);
    layer->retain();
    run(0.5f);
    for (const Step& s : c.steps) {
      switch (s.op) {
        case kWait: run(s.seconds); break;
        case kStart: Press(layer->GetStartButton()); break;
        case kData: view->Deliver(LevelData({lose})); break;
        case kTapCard: tap(WorldOf(layer->GetCard(3))); break;
        case kTimeOut: {
          DDZSmallGameClock* clock = layer->GetHelpLayer()->GetClock();
          ASSERT_TRUE(clock->IsRunning());
          run(clock->GetRemaining() + kDt);
          break;
        }
        case kReturn: Press(layer->GetResultLayer()->GetReturnButton()); break;
      }
      if (s.op != kWait && s.op != kTimeOut) run(kDt);
      EXPECT_EQ(layer->GetPhase(), s.expect) << "after step " << (&s - c.steps.data());
    }
    run(kDt);
    EXPECT_TRUE(Closed());
    std::vector<Frame> expected;
    for (int a : c.actions) expected.push_back(Request41(a));
    EXPECT_EQ(SentOf(41), expected);
    layer->release();
  }
}

// ---------------------------------------------------------------- a box over the game

// Message 35 refusing the game with `code`.
Frame RefusalMsg(int code) {
  Frame f = ddz::test::SizedFrameOf(GameViewPC::kMsgMiniGameOpen, 36);
  f[8] = static_cast<std::uint8_t>(code);
  return f;
}

// While a box stands over the game the player cannot reach it: its clock
// keeps its figure, turns no card and ends no phase, however long the box
// stays; answered, the clock runs on and times out as before.
TEST_F(LayerTest, ABoxOverTheGameHoldsItsClockUntilItIsAnswered) {
  const Level lose{0, 1};
  enum Reach { kWaiting, kPicking, kResult };
  struct Case {
    const char* what;
    Reach reach;
    bool refusal;    // else the quit question of the window's close request
    Phase timedOut;  // after the time-out, once the box is gone
  };
  const Case cases[] = {
      {"the quit question before the first level", kWaiting, false, Phase::kLeaving},
      {"the quit question over the pick", kPicking, false, Phase::kRevealing},
      {"the quit question over the result", kResult, false, Phase::kLeaving},
      {"a refusal over the pick", kPicking, true, Phase::kRevealing},
  };
  GameMsgBox* box = GameMsgBox::shareMessageBox();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    box->CloseDialog();
    ASSERT_NE(Open(1), nullptr);
    layer->retain();
    if (c.reach != kWaiting) PlayUntilPicking({lose});
    if (c.reach == kResult) {
      tap(WorldOf(layer->GetCard(3)));
      RunWhile(Phase::kRevealing);
    }
    const Phase phase = layer->GetPhase();
    DDZSmallGameClock* clock = layer->GetHelpLayer()->GetClock();
    run(1.0f);  // a second counted: the clock runs
    ASSERT_TRUE(clock->IsRunning());
    const float remaining = clock->GetRemaining();
    const std::string figure = clock->GetDigits()->getString();
    const std::vector<Frame> sent = Sent();
    const DDZSmallGameCard* picked = layer->GetPickedCard();

    if (c.refusal)
      view->Deliver(RefusalMsg(5));
    else
      view->AnswerCloseRequest();
    ASSERT_TRUE(box->IsOpen());
    ASSERT_EQ(view->GetSmallGameLayer(), layer) << "the box stands over the open game";
    run(3 * DDZSmallGameLayer::kWaitSeconds);
    EXPECT_EQ(layer->GetPhase(), phase);
    EXPECT_TRUE(clock->IsRunning());
    EXPECT_EQ(clock->GetRemaining(), remaining);
    EXPECT_EQ(clock->GetDigits()->getString(), figure);
    EXPECT_EQ(layer->GetPickedCard(), picked) << "the clock turned a card under the box";
    EXPECT_EQ(Sent(), sent);

    if (!c.refusal) {
      ASSERT_TRUE(box->PressCancel());
      run(remaining + kDt);
      EXPECT_EQ(layer->GetPhase(), c.timedOut) << "the clock runs on once the question is answered";
    }
    box->CloseDialog();
    if (view->GetSmallGameLayer() != nullptr) layer->LeaveSmallGame();
    run(0.6f);
    layer->release();
    layer = nullptr;
  }
}

// The quit question asked while the dealt cards show face up holds the show
// with the clock: behind the question the cards stay face up where they
// landed, however long it stands; 取消 gives the player the rest of the show,
// the turn and the shuffle, in the time that was left of it.
TEST_F(LayerTest, AQuestionOverTheFaceUpShowHoldsTheTurnAndTheShuffleUntilItIsAnswered) {
  constexpr float kShowLeft = 1.0f;              // of the 2 s face-up show when the question comes
  constexpr float kPickLeft = kShowLeft + 1.5f;  // the shuffle takes 1.5 s to the pick
  GameMsgBox* box = GameMsgBox::shareMessageBox();
  box->CloseDialog();
  ASSERT_NE(Open(1), nullptr);
  layer->retain();
  Press(layer->GetStartButton());
  view->Deliver(LevelData({Level{0, 1}}));
  for (float t = 0; layer->GetCard(0) == nullptr && t < 5; t += kDt) director->mainLoop(kDt);
  ASSERT_NE(layer->GetCard(0), nullptr) << "the cards are dealt";
  run(2.0f - kShowLeft);
  const auto faceUp = [](const DDZSmallGameCard* c) {
    return c->GetFaceNode()->isVisible() && !c->GetBack()->isVisible();
  };
  std::vector<cocos2d::Vec2> landed;
  for (int i = 0; i < 8; ++i) {
    ASSERT_TRUE(faceUp(layer->GetCard(i))) << "card " << i << " shows its face before the question";
    landed.push_back(layer->GetCard(i)->getPosition());
  }
  const auto showStands = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(layer->GetPhase(), Phase::kLevel);
    for (int i = 0; i < 8; ++i) {
      EXPECT_TRUE(faceUp(layer->GetCard(i))) << "card " << i << " turned";
      EXPECT_LT(layer->GetCard(i)->getPosition().distance(landed[static_cast<std::size_t>(i)]), 0.5f)
          << "card " << i << " left its place";
    }
  };

  view->AnswerCloseRequest();
  ASSERT_TRUE(box->IsOpen() && box->HasCancelButton()) << "the quit question stands over the game";
  run(3 * kPickLeft);
  showStands("behind the question, long past the show's end");

  Press(box->GetButton(false));  // 取消
  ASSERT_FALSE(box->IsOpen());
  ASSERT_EQ(view->GetSmallGameLayer(), layer);
  run(kShowLeft - 0.1f);
  showStands("answered, before the show's time is up");
  // The shuffle gathers the turned cards in the middle of the board, 0.85 s
  // to 1.05 s after it starts.
  run(0.1f + 0.95f);
  const cocos2d::Vec2 middle = (layer->GetPlace(0) + layer->GetPlace(7)) / 2;
  for (int i = 0; i < 8; ++i) {
    EXPECT_FALSE(faceUp(layer->GetCard(i))) << "card " << i << " still shows its face in the shuffle";
    EXPECT_LT(layer->GetCard(i)->getPosition().distance(middle), 0.5f) << "card " << i << " is not gathered";
  }
  const float toPick = kShowLeft + 0.95f + RunWhile(Phase::kLevel, 5);
  EXPECT_EQ(layer->GetPhase(), Phase::kPicking);
  EXPECT_NEAR(toPick, kPickLeft, 2 * kDt) << "the show went on from where the question held it";
  layer->LeaveSmallGame();
  run(0.6f);
  layer->release();
  layer = nullptr;
}

// The quit question asked while the game's pieces move holds each one where
// it stands, with the clock: the level's banner on its way in, the cards in
// the deal's flight or the shuffle's gathering, the running pick clock.
// However long the question stands, nothing moves on behind it; answered,
// each goes on from there and the level reaches its pick (or, under the
// pick clock, its time-out).
TEST_F(LayerTest, AQuestionWhileThePiecesMoveHoldsEachWhereItStandsUntilItIsAnswered) {
  enum class At { kBannerSlide, kDealFlight, kShuffleGathering, kPickClock };
  struct Case {
    const char* what;
    At at;
  };
  const Case cases[] = {
      {"the banner sliding in", At::kBannerSlide},
      {"the deal's flight", At::kDealFlight},
      {"the shuffle's gathering", At::kShuffleGathering},
      {"the pick clock", At::kPickClock},
  };
  GameMsgBox* box = GameMsgBox::shareMessageBox();
  // Where the pieces stand, and the clock.
  struct Look {
    std::vector<cocos2d::Vec2> cards;
    std::vector<float> turns;
    cocos2d::Vec2 banner;
    float clock = 0;
    std::string figure;
  };
  const auto look = [this] {
    Look l;
    for (int i = 0; i < 8; ++i) {
      if (DDZSmallGameCard* card = layer->GetCard(i)) {
        l.cards.push_back(card->getPosition());
        l.turns.push_back(card->getRotation());
      }
    }
    if (layer->GetLevelTips() != nullptr) l.banner = layer->GetLevelTips()->getPosition();
    DDZSmallGameClock* clock = layer->GetHelpLayer()->GetClock();
    l.clock = clock->GetRemaining();
    l.figure = clock->GetDigits()->getString();
    return l;
  };
  const auto moving = [this] {
    int n = 0;
    for (int i = 0; i < 8; ++i)
      if (layer->GetCard(i) != nullptr && layer->GetCard(i)->getNumberOfRunningActions() > 0) ++n;
    if (layer->GetLevelTips() != nullptr && layer->GetLevelTips()->getNumberOfRunningActions() > 0) ++n;
    if (layer->GetHelpLayer()->GetClock()->IsRunning()) ++n;
    return n;
  };
  const auto dealt = [this] {
    for (float t = 0; layer->GetCard(0) == nullptr && t < 5; t += kDt) director->mainLoop(kDt);
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    box->CloseDialog();
    ASSERT_NE(Open(1), nullptr);
    layer->retain();
    Press(layer->GetStartButton());
    view->Deliver(LevelData({Level{0, 1}}));
    switch (c.at) {
      case At::kBannerSlide: run(0.2f); break;
      case At::kDealFlight: dealt(); run(0.1f); break;
      // The shuffle starts 2 s after the deal; its cards leave for the
      // middle 0.5 s later and take 0.35 s to gather.
      case At::kShuffleGathering: dealt(); run(2.0f + 0.65f); break;
      case At::kPickClock: RunWhile(Phase::kLevel); run(1.0f); break;
    }
    const Phase phase = layer->GetPhase();
    ASSERT_GT(moving(), 0) << "nothing moves when the question comes";
    const Look before = look();

    view->AnswerCloseRequest();
    ASSERT_TRUE(box->IsOpen() && box->HasCancelButton()) << "the quit question stands over the game";
    run(3 * DDZSmallGameLayer::kWaitSeconds);
    const Look held = look();
    EXPECT_EQ(layer->GetPhase(), phase);
    EXPECT_EQ(held.cards.size(), before.cards.size()) << "cards dealt behind the question";
    for (std::size_t i = 0; i < std::min(before.cards.size(), held.cards.size()); ++i) {
      EXPECT_LT(held.cards[i].distance(before.cards[i]), 0.01f) << "card " << i << " moved behind the question";
      EXPECT_EQ(held.turns[i], before.turns[i]) << "card " << i << " turned behind the question";
    }
    EXPECT_LT(held.banner.distance(before.banner), 0.01f) << "the banner moved behind the question";
    EXPECT_EQ(held.clock, before.clock);
    EXPECT_EQ(held.figure, before.figure);

    Press(box->GetButton(false));  // 取消
    ASSERT_FALSE(box->IsOpen());
    if (c.at == At::kPickClock) {
      run(before.clock + kDt);
      EXPECT_EQ(layer->GetPhase(), Phase::kRevealing) << "the clock did not run out once answered";
    } else {
      RunWhile(Phase::kLevel, 10);
      EXPECT_EQ(layer->GetPhase(), Phase::kPicking) << "the level did not reach its pick once answered";
      std::vector<int> places;
      for (int i = 0; i < 8; ++i) places.push_back(PlaceOf(layer->GetCard(i)));
      std::sort(places.begin(), places.end());
      EXPECT_EQ(places, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7})) << "a card short of its place at the pick";
      EXPECT_EQ(moving(), 1) << "only the pick clock runs";
    }
    layer->LeaveSmallGame();
    run(0.6f);
    layer->release();
    layer = nullptr;
  }
}

// A refusal that arrives while the game is open stands over it; its one way
// on, whether its button or the window's close request takes it, closes the
// game before the table seats anew, and nothing of the game runs on after.
TEST_F(LayerTest, ARefusalOverAnOpenGameClosesTheGameWithItsAnswer) {
  const Level lose{0, 1};
  GameMsgBox* box = GameMsgBox::shareMessageBox();
  for (const bool byCloseRequest : {false, true}) {
    SCOPED_TRACE(byCloseRequest ? "the window's close request" : "its button");
    view->server->frames.clear();
    ASSERT_NE(Open(1), nullptr);
    layer->retain();
    PlayUntilPicking({lose});
    ASSERT_EQ(layer->GetPhase(), Phase::kPicking);
    view->Deliver(RefusalMsg(7));
    ASSERT_TRUE(box->IsOpen());
    EXPECT_EQ(box->GetText(), ddz::FormatText(GameText(242), 7));
    EXPECT_TRUE(ddz::tour::ShownOnStage(layer)) << "the game stays open under the box until it is answered";
    if (byCloseRequest) {
      view->AnswerCloseRequest();
    } else {
      Press(box->GetButton(true));
    }
    run(kDt);
    EXPECT_FALSE(box->IsOpen());
    EXPECT_TRUE(Closed()) << "the game is still on the table after the box was answered";
    EXPECT_FALSE(view->m_bSmallGameOpen);
    // Its clock is gone with it: no pick, no leave request later.
    run(2 * DDZSmallGameLayer::kPickSeconds);
    EXPECT_EQ(layer->GetPickedCard(), nullptr);
    EXPECT_EQ(SentOf(41), std::vector<Frame>{Request41(2)});
    layer->release();
    layer = nullptr;
  }
}

// ---------------------------------------------------------------- request 41

TEST_F(LayerTest, LeavingSendsNothingInModeOneAndThreeOrFourInModeTwo) {
  // Mode 1: the activity button's game has only its return button.
  view->OpenSmallGame();
  layer = dynamic_cast<DDZSmallGameLayer*>(view->GetSmallGameLayer());
  ASSERT_NE(layer, nullptr);
  layer->retain();
  run(0.55f);
  EXPECT_EQ(layer->GetMode(), 1);
  EXPECT_EQ(layer->GetStartButton(), nullptr);
  ASSERT_NE(layer->GetReturnButton(), nullptr);
  Press(layer->GetReturnButton());
  run(0.6f);
  EXPECT_TRUE(Closed());
  EXPECT_TRUE(Sent().empty());
  layer->release();

  // Mode 2, quit at once: action 3.
  ASSERT_NE(Open(), nullptr);
  Press(layer->GetQuitButton());
  run(0.6f);
  EXPECT_EQ(SentOf(41), std::vector<Frame>{Request41(3)});
}

TEST_F(LayerTest, MessageThirtyFiveSetsTheBoardAndTheStartButtonSendsActionTwoOnce) {
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(layer->GetLevelCount(), kLevels);
  EXPECT_EQ(layer->GetBigAward(), kBigAward);
  EXPECT_EQ(layer->GetCurrentAward(), kStartAward);
  EXPECT_EQ(layer->GetPlayerNumber()->getString(), std::to_string(kPlayerYuanbao));
  EXPECT_EQ(layer->GetAwardNumber()->getString(), std::to_string(kStartAward));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(layer->GetLevelBoard(i) != nullptr, i < kLevels) << i;
  EXPECT_TRUE(layer->GetStartButton()->isVisible());
  Press(layer->GetStartButton());
  Press(layer->GetStartButton());
  EXPECT_EQ(SentOf(41), std::vector<Frame>{Request41(2)});
  EXPECT_FALSE(layer->GetStartButton()->isVisible());
  EXPECT_FALSE(layer->GetStartPanel()->isVisible());
  EXPECT_TRUE(layer->GetHelpLayer()->GetClock()->IsRunning());  // still waiting for the data
}

// ---------------------------------------------------------------- level data

TEST_F(LayerTest, LevelDataIsCutToWhatTheMessageHoldsAndEveryLevelDealsEightPlaces) {
  struct Case {
    const char* what;
    std::vector<Level> levels;  // as written
    int n;                      // the count field
    int records;                // read
    Phase phase;                // right after
  };
  const Level one{20, 1};
  const Case cases[] = {
      {"six records, five read", {one, one, one, one, one, one}, 6, 5, Phase::kLevel},
      {"a negative count reads none", {one}, -1, 0, Phase::kResult},
      {"a count beyond the frame reads what is there", {one, one}, 4, 2, Phase::kLevel},
      {"no records", {}, 0, 0, Phase::kResult},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(Open(), nullptr);
    layer->retain();
    Press(layer->GetStartButton());
    view->Deliver(LevelData(c.levels, false, c.n));
    EXPECT_EQ(layer->GetLevelRecordCount(), c.records);
    EXPECT_EQ(layer->GetPhase(), c.phase);
    if (c.records == 0) {
      // Straight to the result with the present award, not won.
      ASSERT_NE(layer->GetResultLayer(), nullptr);
      EXPECT_FALSE(layer->GetResultLayer()->IsWin());
      EXPECT_EQ(layer->GetResultLayer()->GetAmount(), kStartAward);
      EXPECT_EQ(layer->GetLevelNo(), 1);
    }
    layer->LeaveSmallGame();
    run(0.6f);
    layer->release();
  }

  // Shorter than its head: dropped, nothing changes.
  ASSERT_NE(Open(), nullptr);
  Press(layer->GetStartButton());
  Frame shortFrame = LevelData({one});
  shortFrame.resize(15);
  layer->SetLevelData(reinterpret_cast<const char*>(shortFrame.data()), 15);
  EXPECT_FALSE(layer->HasPlayed());
  EXPECT_EQ(layer->GetPhase(), Phase::kRequested);
  layer->LeaveSmallGame();
  run(0.6f);

  // Data before the start button was pressed: the level starts and the panel goes.
  ASSERT_NE(Open(), nullptr);
  view->Deliver(LevelData({one}));
  EXPECT_EQ(layer->GetPhase(), Phase::kLevel);
  EXPECT_FALSE(layer->GetStartButton()->isVisible());
  EXPECT_FALSE(layer->GetQuitButton()->isVisible());
  EXPECT_FALSE(layer->GetStartPanel()->isVisible());
  // A second message of level data is dropped.
  view->Deliver(LevelData({one, one}));
  EXPECT_EQ(layer->GetLevelRecordCount(), 1);
}

TEST_F(LayerTest, CardCountsOfSevenAndNineStillDealEightPlacesAndTheRestIsBlank) {
  ASSERT_NE(Open(), nullptr);
  Level seven{0, 3, {4, 3, 1, 1, 1, 1, 2, 3}, 7};
  Level nine{0, 3, {4, 3, 1, 1, 1, 1, 2, 3}, 9};
  Press(layer->GetStartButton());
  view->Deliver(LevelData({seven, nine}));
  for (int level = 0; level < 2; ++level) {
    SCOPED_TRACE(level == 0 ? "seven" : "nine");
    RunWhile(Phase::kLevel);
    ASSERT_EQ(layer->GetPhase(), Phase::kPicking);
    std::vector<int> kinds;
    for (int i = 0; i < 8; ++i) {
      ASSERT_NE(layer->GetCard(i), nullptr);
      kinds.push_back(layer->GetCard(i)->GetKind());
    }
    EXPECT_EQ(kinds, (std::vector<int>{4, 3, 1, 1, 1, 1, 2, level == 0 ? 0 : 3}));
    run(15.1f);  // the time-out picks the first small joker
    EXPECT_EQ(layer->GetPickedCard(), layer->GetCard(1));
    RunWhile(Phase::kRevealing);
  }
}

// ---------------------------------------------------------------- picks

TEST_F(LayerTest, APickPutsTheOutcomeCardInTheTouchedPlace) {
  ASSERT_NE(Open(), nullptr);
  // Outcome: the two, in place 6.
  PlayUntilPicking({{30, 2}, {30, 2}, {30, 9}});
  ASSERT_EQ(layer->GetPhase(), Phase::kPicking);
  DDZSmallGameCard* outcome = layer->GetCard(6);
  DDZSmallGameCard* touched = layer->GetCard(0);
  const int touchedPlace = PlaceOf(touched), outcomePlace = PlaceOf(outcome);
  ASSERT_GE(touchedPlace, 0);
  ASSERT_GE(outcomePlace, 0);

  // With the rules open the touch picks nothing.
  DDZSmallGameHelpLayer* help = layer->GetHelpLayer();
  help->SwitchRule(nullptr);
  tap(WorldOf(touched));
  run(kDt);
  EXPECT_EQ(layer->GetPhase(), Phase::kPicking);
  help->HideRule(nullptr);

  tap(WorldOf(touched));
  EXPECT_EQ(layer->GetPhase(), Phase::kRevealing);
  EXPECT_EQ(layer->GetPickedCard(), outcome);
  EXPECT_TRUE(outcome->IsPicked());
  EXPECT_FALSE(touched->IsPicked());
  EXPECT_EQ(PlaceOf(outcome), touchedPlace);
  EXPECT_EQ(PlaceOf(touched), outcomePlace);
  EXPECT_EQ(outcome->getLocalZOrder(), 12);

  // A touch during the reveal does nothing.
  tap(WorldOf(layer->GetCard(2)));
  EXPECT_EQ(layer->GetPickedCard(), outcome);
  EXPECT_EQ(PlaceOf(outcome), touchedPlace);

  // Level 2 by time-out: the outcome card in its own place.
  RunWhile(Phase::kRevealing);
  RunWhile(Phase::kLevel);
  DDZSmallGameCard* two = layer->GetCard(6);
  const int own = PlaceOf(two);
  run(15.1f);
  EXPECT_EQ(layer->GetPickedCard(), two);
  EXPECT_EQ(PlaceOf(two), own);

  // Level 3's outcome kind 9 is on no card: the touched card settles by its own.
  RunWhile(Phase::kRevealing);
  RunWhile(Phase::kLevel);
  DDZSmallGameCard* blank = layer->GetCard(7);
  const int blankPlace = PlaceOf(blank);
  tap(WorldOf(blank));
  EXPECT_EQ(layer->GetPickedCard(), blank);
  EXPECT_EQ(PlaceOf(blank), blankPlace);
}

TEST_F(LayerTest, ATimeOutWithAnOutcomeNoCardHasPicksPlaceZero) {
  ASSERT_NE(Open(), nullptr);
  PlayUntilPicking({{30, 9}});
  run(15.1f);
  EXPECT_EQ(layer->GetPickedCard(), layer->GetCard(0));
  RunWhile(Phase::kRevealing);
  EXPECT_EQ(layer->GetPhase(), Phase::kResult);
}

// ---------------------------------------------------------------- awards

TEST_F(LayerTest, AnAwardIsCountedInItsStepsAndALossFloatsUp) {
  struct Case {
    const char* what;
    int award;
    int steps;
    float levelEndAfter;  // after SettleLevel
  };
  // A fail pick's effect ends 1 s after the pick, SettleLevel 0.5 s later.
  const float settleAfterPick = 1.5f;
  const Case cases[] = {
      {"a gain of 15", kStartAward + 15, 15, 0},
      {"a gain of 50", kStartAward + 50, 26, 0},
      {"a gain of 400, capped", kStartAward + 400, 80, 0},
      {"a loss", kStartAward - 8, 0, 1.0f},
      {"no change", kStartAward, 0, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(Open(), nullptr);
    layer->retain();
    PlayUntilPicking({{c.award, 1}, {c.award, 1}});
    ASSERT_EQ(layer->GetPhase(), Phase::kPicking);
    tap(WorldOf(layer->GetCard(0)));
    ASSERT_EQ(layer->GetPhase(), Phase::kRevealing);
    run(settleAfterPick + kDt);
    EXPECT_EQ(layer->GetCountSteps(), c.steps);
    EXPECT_EQ(layer->GetCurrentAward(), c.award);
    if (c.award < kStartAward) {
      auto* loss = dynamic_cast<cocos2d::Label*>(layer->GetLossLabel());
      ASSERT_NE(loss, nullptr);
      EXPECT_EQ(loss->getString(), "-8");
      EXPECT_EQ(layer->GetAwardNumber()->getString(), std::to_string(c.award));
      const float y0 = loss->getPositionY();
      run(1.0f);
      EXPECT_NEAR(loss->getPositionY() - y0, 30, 2);
      EXPECT_FALSE(loss->isVisible());
    }
    if (c.steps > 0) {
      // The last icon lands after the steps and one flight; the number is then the new award.
      const float flight = layer->GetPickedCard()->getPosition().distance(g_ptPresentAwardYBPos) / 500 + 0.3f;
      const float t = RunWhile(Phase::kRevealing);
      EXPECT_NEAR(t, c.steps * 0.05f + flight + 0.5f, 0.12f);
      EXPECT_EQ(layer->GetAwardNumber()->getString(), std::to_string(c.award));
    } else {
      const float t = RunWhile(Phase::kRevealing) + (c.award < kStartAward ? 1.0f : 0);
      EXPECT_NEAR(t, c.levelEndAfter, 0.12f);
    }
    EXPECT_EQ(layer->GetPhase(), Phase::kLevel);
    layer->LeaveSmallGame();
    run(0.6f);
    layer->release();
  }
}

TEST_F(LayerTest, ALossRisesUnderTheAwardClearOfItAndInTheWindowWhateverTheirWidths) {
  struct Case {
    int start, award;
    const char* loss;
  };
  const Case cases[] = {{10, 5, "-5"}, {1000, 900, "-100"}, {2000000000, 1000000000, "-1000000000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loss);
    view->Deliver(OpenMsg(kLevels, kBigAward, c.start));
    layer = dynamic_cast<DDZSmallGameLayer*>(view->GetSmallGameLayer());
    ASSERT_NE(layer, nullptr);
    layer->retain();
    run(0.55f);
    PlayUntilPicking({{c.award, 1}, {c.award, 1}});
    tap(WorldOf(layer->GetCard(0)));
    run(1.5f + kDt);  // the fail effect, then the settling
    auto* loss = dynamic_cast<cocos2d::Label*>(layer->GetLossLabel());
    ASSERT_NE(loss, nullptr);
    EXPECT_EQ(loss->getString(), c.loss);
    // In every frame of its rise: under the award's digits with a gap, so
    // the two never read as one ("20-10"), and inside the window.
    const cocos2d::Rect award = layer->GetAwardNumber()->getBoundingBox();
    for (float t = 0; t < 1 && loss->isVisible(); t += kDt) {
      const cocos2d::Rect under = loss->getBoundingBox();
      EXPECT_LE(under.getMaxY(), award.getMinY()) << "the award " << layer->GetAwardNumber()->getString() << " at " << t;
      EXPECT_GE(under.getMinX(), 0);
      EXPECT_LE(under.getMaxX(), 1280);
      run(kDt);
    }
    layer->LeaveSmallGame();
    run(0.6f);
    layer->release();
  }
}

// Every figure of the game counts yuanbao or is the tip's number, on digits
// without a minus: a negative one from the server shows 0 (with a line
// saying so), and a level's negative award counts as 0, so the loss, a
// text, shows its minus. The activity button's game shows its tip's number
// the same way.
TEST_F(LayerTest, ANegativeFigureFromTheServerShowsZeroAndALossKeepsItsMinus) {
  constexpr int kMin = -2147483647 - 1;
  const auto refusals = [] {
    int n = 0;
    for (const std::string& line : cocos2d::Log::lines()) n += line.find("is no count") != std::string::npos;
    return n;
  };
  cocos2d::Log::clear();
  GameViewBase::m_GlobalInfo.iYuanBao = -7;
  view->Deliver(ddz::test::smallgame::OpenFrame(kLevels, kMin, -1, -5));
  layer = dynamic_cast<DDZSmallGameLayer*>(view->GetSmallGameLayer());
  ASSERT_NE(layer, nullptr);
  run(0.55f);
  for (cocos2d::LabelAtlas* figure :
       {layer->GetBigAwardNumber(), layer->GetAwardNumber(), layer->GetPlayerNumber(), layer->GetCostNumber()}) {
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->getString(), "0");
  }
  EXPECT_EQ(refusals(), 4) << "the big award, the start award, the cost and the player's yuanbao";
  layer->LeaveSmallGame();
  run(0.6f);

  view->Deliver(OpenMsg(kLevels, kBigAward, 1000000000));
  layer = dynamic_cast<DDZSmallGameLayer*>(view->GetSmallGameLayer());
  ASSERT_NE(layer, nullptr);
  layer->retain();
  run(0.55f);
  PlayUntilPicking({{kMin, 1}, {kMin, 1}});
  tap(WorldOf(layer->GetCard(0)));
  run(1.5f + kDt);
  auto* loss = dynamic_cast<cocos2d::Label*>(layer->GetLossLabel());
  ASSERT_NE(loss, nullptr);
  EXPECT_EQ(loss->getString(), "-1000000000");
  EXPECT_EQ(layer->GetAwardNumber()->getString(), "0");
  layer->LeaveSmallGame();
  run(0.6f);
  layer->release();

  Frame activity = ddz::test::SizedFrameOf(GameViewPC::kMsgMiniGameOpen, 36);
  activity[8] = 1;
  activity[9] = 0x80;  // the tip's number: -128
  view->Deliver(activity);
  view->OpenSmallGame();
  layer = dynamic_cast<DDZSmallGameLayer*>(view->GetSmallGameLayer());
  ASSERT_NE(layer, nullptr);
  run(0.55f);
  ASSERT_NE(layer->GetTipNumber(), nullptr);
  EXPECT_EQ(layer->GetTipNumber()->getString(), "0");
}

TEST_F(LayerTest, TheWonTotalIsTheGamesOwnFigureAndTheTableTakesTheBalanceTheServerSeatsItWith) {
  // The layer only shows the player's yuanbao: the table's balance is the
  // game server's, which seats the table again after the game (escape 0)
  // with the player's record.
  ASSERT_NE(Open(1), nullptr);
  layer->retain();
  PlayUntilPicking({{60, 4}}, true);
  tap(WorldOf(layer->GetCard(0)));
  RunWhile(Phase::kRevealing);
  ASSERT_EQ(layer->GetPhase(), Phase::kResult);
  run(2 + 0.1f * static_cast<float>(DDZSmallGameLayer::CountSteps(160)) + 2.5f);
  EXPECT_EQ(layer->GetPlayerNumber()->getString(), std::to_string(kPlayerYuanbao + 160));
  EXPECT_EQ(GameViewBase::m_GlobalInfo.iYuanBao, kPlayerYuanbao) << "the game does not change the table's balance";
  Press(layer->GetResultLayer()->GetReturnButton());
  run(0.6f);
  ASSERT_TRUE(Closed());
  layer->release();
  EXPECT_EQ(SentOf(41).back(), Request41(4));
  EXPECT_EQ(GameViewBase::m_GlobalInfo.iYuanBao, kPlayerYuanbao);

  // The server's record of the own seat brings the new balance; the next
  // game opens with it.
  view->GetPlayerNode(1)->iYuanBao = kPlayerYuanbao + 160;
  view->CallBackPlayerJoinTable(1);
  EXPECT_EQ(GameViewBase::m_GlobalInfo.iYuanBao, kPlayerYuanbao + 160);
  ASSERT_NE(Open(1), nullptr);
  EXPECT_EQ(layer->GetPlayerNumber()->getString(), std::to_string(kPlayerYuanbao + 160));
}

TEST_F(LayerTest, TheBigAwardFlagAddsTheBigAwardToTheLastRecordAndMakesAWin) {
  struct Case {
    bool flag;
    int lastAward;
    bool win;
    int amount;
  };
  const Case cases[] = {{true, 40, true, 40 + kBigAward}, {false, 4000, false, 4000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag ? "flag" : "no flag");
    ASSERT_NE(Open(), nullptr);
    layer->retain();
    PlayUntilPicking({{c.lastAward, 2}}, c.flag);
    run(15.1f);
    RunWhile(Phase::kRevealing);
    ASSERT_EQ(layer->GetPhase(), Phase::kResult);
    ASSERT_NE(layer->GetResultLayer(), nullptr);
    EXPECT_EQ(layer->GetResultLayer()->IsWin(), c.win);
    EXPECT_EQ(layer->GetResultLayer()->GetAmount(), c.amount);
    EXPECT_EQ(layer->GetLevelNo(), 2);
    // The total is counted over into the player's yuanbao after 2 s.
    run(2 + 0.1f * static_cast<float>(DDZSmallGameLayer::CountSteps(c.amount)) + 0.2f);
    EXPECT_EQ(layer->GetAwardNumber()->getString(), "0");
    EXPECT_EQ(layer->GetPlayerNumber()->getString(), std::to_string(kPlayerYuanbao + c.amount));
    layer->LeaveSmallGame();
    run(0.6f);
    layer->release();
  }
}

}  // namespace
}  // namespace layertest
