// The mini-game's road between hands as one table of cases: each stop of the
// road (no request, the wait box, a quit question over it, the box of no
// answer, a refusal's box, an end's box, what follows each box's button
// between hands and in the hand after it, the open game from its start panel
// to its result, what follows the game) times each word the game server may
// send there (an opening, a refusal, an end, its last word on the road once
// more, the deal, a re-login into a hand). A cell says what the player sees once the table is at
// rest; the loopback server's exact script says what must be sent. Every
// cell then plays on as a player does (a box's one button pressed, the next
// hand dealt) and plays the hand to its result through the real table:
// nothing of the mini-game over the hand once dealt, nothing that leaves the
// table (an escape, request 41) sent between the deal and the result, and
// the message lock back at 0, never below it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "SmallGameNetTable.h"
#include "platform/engine/Log.h"
#include "platform/framework/PCBaseFrame.h"
#include "support/TableAtRest.h"
#include "variants/DDZSmallGameCard.h"
#include "widgets/GameRuleLayer.h"

namespace smallgamenet {
namespace {

using Ask = GameViewPC::SmallGameAsk;

constexpr int kRefusalCode = 5;
constexpr const char* kGameMusic = "ddzSound/ddzfs_music_bg.mp3";

// ---- the server's words ----
Bytes Refusal() {
  Bytes f = OpenGame();
  f[8] = kRefusalCode;
  return f;
}
// Message 41 ending the game with `reason` (1: the game's time is up).
Bytes End(int reason = 1) {
  Bytes f = ddz::test::smallgame::LevelData({});
  f[8] = static_cast<std::uint8_t>(reason);
  return f;
}
Bytes OneLevel() { return LevelData({{30, 2}}); }
const Bytes& TheDeal() {
  static const Bytes deal = Sent(classictest::Deal(1));
  return deal;
}
const Bytes& Escape0() {
  static const Bytes escape = gamebase::BuildEscapeRequest(0);
  return escape;
}
// A re-login into the bidding of the hand TheDeal deals (its own cards in
// chair 1's place, no landlord yet), as the game base hands it over.
Bytes ReloginIntoTheBidding() {
  Bytes f = classictest::FrameOf(gamebase::NetType::AgainLogin, GameViewPC::kReloginSize);
  const Bytes& deal = TheDeal();
  for (int chair = 0; chair < 3; ++chair) {
    std::copy_n(deal.begin() + 8 + 17 * chair, 17, f.begin() + 144 + 20 * chair);
    f[238 + chair] = 0xff;  // no bid yet
  }
  f[207] = 0xff;  // no landlord yet
  const auto putBE = [&f](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) f[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
  };
  putBE(212, 1);  // the stake
  putBE(248, 1);  // the base score
  return Sent(f);
}
std::string RefusalWords() { return ddz::FormatText(GameText(242), kRefusalCode); }
std::string EndWords() { return GameText(243); }

// The columns: what the server says.
enum class Word { kOpening, kRefusal, kEnd, kAgain, kDeal, kRelogin };
constexpr std::array<Word, 6> kWords = {Word::kOpening, Word::kRefusal, Word::kEnd,
                                        Word::kAgain,   Word::kDeal,    Word::kRelogin};
const char* WordName(Word word) {
  switch (word) {
    case Word::kOpening: return "an opening";
    case Word::kRefusal: return "a refusal";
    case Word::kEnd: return "an end";
    case Word::kAgain: return "its last word again";
    case Word::kDeal: return "the deal";
    case Word::kRelogin: return "a re-login into a hand";
  }
  return "";
}

// What the player sees once the table is at rest after the word.
enum class Sees {
  kAsItWas,     // dropped: a line in the log, the table as it was
  kGame,        // the game at its start panel, the box it answered gone
  kRefusalBox,  // the refusal's words, one button that seats anew (a game open under it stays held)
  kEndBox,      // the end's words, the game gone, one button that seats anew
  kHand,        // the hand in play and nothing of the road over it (a quit question stays the table's)
};
std::string AskName(Ask ask) {
  switch (ask) {
    case Ask::kNone: return "none";
    case Ask::kWaiting: return "waiting";
    case Ask::kUnanswered: return "unanswered";
    case Ask::kAnswered: return "answered";
    case Ask::kGivenUp: return "given up";
  }
  return "?";
}

constexpr Sees A = Sees::kAsItWas, G = Sees::kGame, R = Sees::kRefusalBox, E = Sees::kEndBox, H = Sees::kHand;

class SmallGameRoadTest;

// A stop of the road: how the table gets there through the server and real
// clicks, the request's state there, and what each word brings (in kWords'
// order).
struct RoadStop {
  const char* name;
  void (SmallGameRoadTest::*bring)();
  Ask ask;
  std::array<Sees, kWords.size()> sees;
};

struct RoadCell {
  const RoadStop* stop;
  Word word;
};
// A failing cell names itself.
void PrintTo(const RoadCell& c, std::ostream* os) { *os << WordName(c.word) << " at " << c.stop->name; }

// The table of the road, its stops reached through the real table.
class RoadTable : public UnansweredSmallGameTest {
 public:
  // ---- the stops ----
  void Seated() { SitDown(); }
  void MidHandWithoutARequest() {
    SitDown();
    ASSERT_FALSE(HasFatalFailure());
    DealAHand();
    ToTheBidTurn();
  }
  void AtTheWaitsEnd() {
    RequestTheGame(false);
    ASSERT_FALSE(HasFatalFailure());
    Wait(58);
    ASSERT_EQ(Box()->GetShowCount(), requestShown) << "the wait box is gone";
  }
  void QuitQuestionOverTheWait() {
    RequestTheGame(false);
    ASSERT_FALSE(HasFatalFailure());
    Wait(20);
    view->AnswerCloseRequest();
    ASSERT_TRUE(Box()->IsOpen() && Box()->HasCancelButton()) << "no quit question";
  }
  void NoAnswerBox() {
    RequestTheGame(false);
    ASSERT_FALSE(HasFatalFailure());
    Wait(kWaitSeconds + 1);
    ExpectTheNoAnswerBox();
  }
  void RefusalBox() { AnswerBox(Refusal(), RefusalWords()); }
  void EndBox() { AnswerBox(End(), EndWords()); }
  void RefusalBoxOverTheGame() {
    GameAtItsStartPanel();
    ASSERT_FALSE(HasFatalFailure());
    Say(Refusal(), RefusalWords());
  }
  void AfterTheNoAnswerBoxsButton() {
    NoAnswerBox();
    ASSERT_FALSE(HasFatalFailure());
    PressTheBoxsButton();
  }
  void AfterTheCloseRequestOverTheNoAnswerBox() {
    NoAnswerBox();
    ASSERT_FALSE(HasFatalFailure());
    server.ExpectBytes(Escape0());
    view->AnswerCloseRequest();
    ASSERT_TRUE(RunUntil([&] { return server.ScriptDone(); }, 2)) << "the close request sent nothing";
    ASSERT_FALSE(Box()->IsOpen());
  }
  void AfterTheRefusalBoxsButton() {
    RefusalBox();
    ASSERT_FALSE(HasFatalFailure());
    PressTheBoxsButton();
  }
  void AfterTheEndBoxsButton() {
    EndBox();
    ASSERT_FALSE(HasFatalFailure());
    PressTheBoxsButton();
  }
  void MidHandAfterTheNoAnswerBoxsButton() { ThenAHand(&RoadTable::AfterTheNoAnswerBoxsButton); }
  void MidHandAfterTheRefusalBoxsButton() { ThenAHand(&RoadTable::AfterTheRefusalBoxsButton); }
  void MidHandAfterTheEndBoxsButton() { ThenAHand(&RoadTable::AfterTheEndBoxsButton); }
  void GameAtItsStartPanel() {
    RequestTheGame(false);
    ASSERT_FALSE(HasFatalFailure());
    Wait(10);
    server.Send(OpenGame());
    ASSERT_TRUE(RunUntil([&] { return PhaseNow() == Phase::kWaiting; }, 5)) << "the game did not open";
    last = OpenGame();
  }
  void GamesBanner() {
    GameAtItsStartPanel();
    ASSERT_FALSE(HasFatalFailure());
    server.ExpectBytes(Request41(2), {OneLevel()});
    ASSERT_TRUE(Usable(Game()->GetStartButton()));
    tap(WorldOf(Game()->GetStartButton()));
    ASSERT_TRUE(RunUntil([&] { return PhaseNow() == Phase::kLevel && Game()->GetLevelTips() != nullptr; }, 5))
        << "no level";
    last = OneLevel();
  }
  void GamesCardsInFlight() {
    GamesBanner();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil([&] {
      return PhaseNow() == Phase::kLevel && Game()->GetCard(0) != nullptr &&
             Game()->GetCard(0)->getNumberOfRunningActions() > 0;
    }, 5)) << "no card flies";
  }
  void GamesPickClock() {
    GamesBanner();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil([&] { return PhaseNow() == Phase::kPicking; }, 10)) << "no pick";
  }
  void GamesResult() {
    GamesPickClock();
    ASSERT_FALSE(HasFatalFailure());
    tap(WorldOf(Game()->GetCard(0)));
    ASSERT_TRUE(RunUntil([&] { return PhaseNow() == Phase::kResult; }, 10)) << "no result";
  }
  // The game the request brought ends by its start clock: request 41 value
  // 3, then a seat at another table.
  void AfterTheAnsweredGameLeft() {
    GameAtItsStartPanel();
    ASSERT_FALSE(HasFatalFailure());
    LeaveByTheStartClock();
  }
  // The same, the game offered with no request made.
  void AfterTheOfferedGameLeft() {
    SitDown();
    ASSERT_FALSE(HasFatalFailure());
    server.Send(OpenGame());
    ASSERT_TRUE(RunUntil([&] { return PhaseNow() == Phase::kWaiting; }, 5)) << "the game did not open";
    last = OpenGame();
    LeaveByTheStartClock();
  }

 protected:
  // ---- the steps ----
  // The server sends `word`; the box with `words` comes.
  void Say(const Bytes& word, const std::string& words) {
    server.Send(word);
    ASSERT_TRUE(RunUntil([&] { return Box()->IsOpen() && Box()->GetText() == words; }, 5)) << "no box of " << words;
    last = word;
  }
  void AnswerBox(const Bytes& word, const std::string& words) {
    RequestTheGame(false);
    ASSERT_FALSE(HasFatalFailure());
    Wait(30);
    Say(word, words);
  }
  void PressTheBoxsButton() {
    server.ExpectBytes(Escape0());
    PressItsButton();
    EXPECT_EQ(Game(), nullptr);
    EXPECT_NE(Music(), kGameMusic) << "the table's own music again";
  }
  void LeaveByTheStartClock() {
    server.ExpectBytes(Request41(3)).ExpectBytes(Escape0());
    ASSERT_TRUE(RunUntil([&] { return Game() == nullptr && server.ScriptDone(); },
                         DDZSmallGameLayer::kWaitSeconds + 2))
        << "the game did not leave";
  }
  void ThenAHand(void (RoadTable::*before)()) {
    (this->*before)();
    ASSERT_FALSE(HasFatalFailure());
    DealAHand();
    ToTheBidTurn();
  }
  // The server deals the next hand: the own chair's deal answer, its bid,
  // two leads, the result, and the continue's seat at another table.
  void DealAHand() {
    hand = std::make_unique<HandScript>(TheDeal());
    hand->AddTo(server);
    server.ExpectBytes(Escape0());
    dealtAt = server.requests.size();
    server.Send(TheDeal());
  }
  void ToTheBidTurn() {
    ASSERT_TRUE(RunUntil([&] { return server.StepsLeft() == 4; })) << "the hand brought no bid turn";
    ASSERT_TRUE(ddz::test::RunUntilAtRest(*view, [&] { Frame(); }));
    ASSERT_EQ(view->GetSelfHand()->GetCardCount(), 17);
    midHand = true;
  }
  // The hand starts where the table stands, by the deal or by a re-login
  // into its bidding: nothing of the road over it; a quit question standing
  // stays the table's, and its 取消 brings nothing of the road back.
  void DealHere() { HandStartsHere(false); }
  void HandStartsHere(bool relogin) {
    if (midHand) server.DropScript();
    const bool question = Box()->IsOpen() && Box()->HasCancelButton();
    const int questionShown = Box()->GetShowCount();
    if (!relogin) {
      DealAHand();
    } else {
      hand = std::make_unique<HandScript>(TheDeal());
      hand->AddFromTheBid(server);
      server.ExpectBytes(Escape0());
      dealtAt = server.requests.size();
      const std::size_t read = view->tableTypes.size();
      server.Send(ReloginIntoTheBidding());
      server.Send(HandScript::BidTurn());
      ASSERT_TRUE(RunUntil([&] { return view->tableTypes.size() > read; }, 5)) << "no bid turn after the re-login";
      ASSERT_EQ(view->journal.back(), "again" + std::to_string(GameViewPC::kReloginSize)) << "no re-login";
    }
    ToTheBidTurn();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(AskName(view->GetSmallGameAsk()), AskName(Ask::kNone)) << "the hand's start ends the road";
    EXPECT_EQ(RoadOverTheHand(), "");
    if (!question) {
      EXPECT_FALSE(Box()->IsOpen()) << "a box over the hand: " << Box()->GetText();
      return;
    }
    ASSERT_TRUE(Box()->IsOpen() && Box()->GetShowCount() == questionShown) << "the quit question was taken away";
    ASSERT_TRUE(Usable(Box()->GetButton(false)));
    tap(WorldOf(Box()->GetButton(false)));
    ASSERT_TRUE(ddz::test::RunUntilAtRest(*view, [&] { Frame(); }));
    EXPECT_FALSE(Box()->IsOpen()) << "取消 brought back: " << Box()->GetText();
  }
  // The hand in play to its result and the result's continue: nothing of
  // the mini-game over it, nothing that leaves the table before its result.
  void PlayTheHand() {
    classictest::OwnSeatDriver driver(view, window);
    std::string over;
    std::size_t resultAt = 0;
    const int results = Results();
    const bool played = RunUntil([&] {
      const ResultLayer* result = view->GetResultScreen();
      if (result != nullptr && result->isRunning()) {
        if (resultAt == 0) resultAt = server.requests.size();
      } else if (over.empty()) {
        over = RoadOverTheHand();
      }
      driver.Step();
      return server.ScriptDone() && driver.continues == 1;
    }, 120);
    EXPECT_TRUE(played) << "the hand did not reach its result: " << server.StepsLeft() << " steps left";
    EXPECT_EQ(over, "") << "over the hand in play";
    EXPECT_EQ(Results(), results + 1);
    EXPECT_EQ(hand->plays, 2);
    EXPECT_EQ(hand->faults, Lines{});
    for (std::size_t i = dealtAt; i < resultAt && i < server.requests.size(); ++i) {
      const int type = server.requests[i][1];
      EXPECT_NE(type, gamebase::ReqType::Escape) << "an escape sent in the hand";
      EXPECT_NE(type, GameViewPC::kMsgMiniGame) << "request 41 sent in the hand";
    }
  }
  // What of the mini-game stands over the table ("" when nothing).
  std::string RoadOverTheHand() {
    if (Game() != nullptr) return "the game";
    if (Box()->IsOpen()) {
      const std::string& text = Box()->GetText();
      for (const std::string& words : {GameText(GameViewPC::kTextSmallGameWaiting),
                                       GameText(GameViewPC::kTextSmallGameNoAnswer), RefusalWords(), EndWords()})
        if (text == words) return "the box " + text;
    }
    if (Music() == kGameMusic) return "the game's music";
    if (!view->OpenPanels().empty()) return "a panel of the table";
    return "";
  }
  int Results() const {
    return static_cast<int>(std::count(view->journal.begin(), view->journal.end(), "result288"));
  }
  // What the player sees, in a line.
  std::string Board() const {
    SelfHandCard* own = view->GetSelfHand();
    std::string board = "game " + std::to_string(Game() != nullptr);
    board += ", box " + (Box()->IsOpen() ? Box()->GetText() : std::string("none"));
    board += ", own cards " + std::to_string(own != nullptr ? own->GetCardCount() : 0);
    const ResultLayer* result = view->GetResultScreen();
    board += ", result " + std::to_string(result != nullptr && result->isRunning());
    return board;
  }
  // The words of the server, each read by the table's dispatcher, and the
  // table at rest.
  void Deliver(const std::vector<Bytes>& words) {
    const std::size_t read = view->tableTypes.size();
    for (const Bytes& word : words) server.Send(word);
    ASSERT_TRUE(RunUntil([&] { return view->tableTypes.size() == read + words.size(); }, 5))
        << "the table never read the word";
    ASSERT_TRUE(ddz::test::RunUntilAtRest(*view, [&] { Frame(); }));
  }
  static bool LoggedADrop() {
    const auto& lines = cocos2d::Log::lines();
    return std::any_of(lines.begin(), lines.end(),
                       [](const std::string& line) { return line.find("dropped") != std::string::npos; });
  }

  std::optional<Bytes> last;         // the road's last word from the server
  std::unique_ptr<HandScript> hand;  // the hand dealt last
  std::size_t dealtAt = 0;           // the server's count of requests at its deal
  bool midHand = false;              // that hand is in play
};

class SmallGameRoadTest : public RoadTable, public testing::WithParamInterface<RoadCell> {};

// The road. The request opened by the result screen's mini-game button
// waits for its answer: an opening opens the game, a refusal or an end
// brings its box, whose one button seats anew; after its answer (or after
// it was given up: the box of no answer's button, the close request over
// it) a second word is dropped until the next request or the deal. With no
// request made, an opening between hands is the server's offer and opens
// the game; a refusal or an end answers nothing there, nor over a hand in
// play. The deal ends the whole road: the wait, its boxes and the game
// (closed with nothing sent) go, a quit question stays the table's.
const RoadStop kRoad[] = {
    // What each word brings: an opening, a refusal, an end, its last word again, the deal, a re-login.
    {"seated with no request", &RoadTable::Seated, Ask::kNone, {G, A, A, G, H, H}},
    {"mid-hand with no request", &RoadTable::MidHandWithoutARequest, Ask::kNone, {A, A, A, A, H, H}},
    {"the wait box at 58 s", &RoadTable::AtTheWaitsEnd, Ask::kWaiting, {G, R, E, G, H, H}},
    {"a quit question over the wait box", &RoadTable::QuitQuestionOverTheWait, Ask::kWaiting, {G, R, E, G, H, H}},
    {"the box of no answer", &RoadTable::NoAnswerBox, Ask::kUnanswered, {G, R, E, G, H, H}},
    {"a refusal's box", &RoadTable::RefusalBox, Ask::kAnswered, {A, A, A, A, H, H}},
    {"a refusal's box over the game", &RoadTable::RefusalBoxOverTheGame, Ask::kAnswered, {A, A, A, A, H, H}},
    {"an end's box", &RoadTable::EndBox, Ask::kAnswered, {A, A, A, A, H, H}},
    {"after the box of no answer's button", &RoadTable::AfterTheNoAnswerBoxsButton, Ask::kGivenUp, {A, A, A, A, H, H}},
    {"after the close request over the box of no answer", &RoadTable::AfterTheCloseRequestOverTheNoAnswerBox,
     Ask::kGivenUp, {A, A, A, A, H, H}},
    {"after a refusal's box's button", &RoadTable::AfterTheRefusalBoxsButton, Ask::kAnswered, {A, A, A, A, H, H}},
    {"after an end's box's button", &RoadTable::AfterTheEndBoxsButton, Ask::kAnswered, {A, A, A, A, H, H}},
    {"mid-hand after the box of no answer's button", &RoadTable::MidHandAfterTheNoAnswerBoxsButton, Ask::kNone,
     {A, A, A, A, H, H}},
    {"mid-hand after a refusal's box's button", &RoadTable::MidHandAfterTheRefusalBoxsButton, Ask::kNone,
     {A, A, A, A, H, H}},
    {"mid-hand after an end's box's button", &RoadTable::MidHandAfterTheEndBoxsButton, Ask::kNone, {A, A, A, A, H, H}},
    {"the game at its start panel", &RoadTable::GameAtItsStartPanel, Ask::kAnswered, {A, R, E, A, H, H}},
    {"the game's banner", &RoadTable::GamesBanner, Ask::kAnswered, {A, R, E, A, H, H}},
    {"the game's cards in flight", &RoadTable::GamesCardsInFlight, Ask::kAnswered, {A, R, E, A, H, H}},
    {"the game's pick clock", &RoadTable::GamesPickClock, Ask::kAnswered, {A, R, E, A, H, H}},
    {"the game's result", &RoadTable::GamesResult, Ask::kAnswered, {A, R, E, A, H, H}},
    {"after the answered game left by its clock", &RoadTable::AfterTheAnsweredGameLeft, Ask::kAnswered,
     {A, A, A, A, H, H}},
    {"after the offered game left by its clock", &RoadTable::AfterTheOfferedGameLeft, Ask::kNone, {G, A, A, G, H, H}},
};

std::vector<RoadCell> RoadCells() {
  std::vector<RoadCell> cells;
  for (const RoadStop& stop : kRoad)
    for (Word word : kWords) cells.push_back({&stop, word});
  return cells;
}

TEST_P(SmallGameRoadTest, TheServersWordMeetsTheRoadWhereItStands) {
  const RoadStop& stop = *GetParam().stop;
  const Word word = GetParam().word;
  const Sees sees = stop.sees[static_cast<std::size_t>(std::find(kWords.begin(), kWords.end(), word) - kWords.begin())];
  (this->*stop.bring)();
  ASSERT_FALSE(HasFatalFailure());
  // Mid-hand the server waits for the hand's bid, plays and continue.
  ASSERT_EQ(server.StepsLeft(), midHand ? 4u : 0u) << "steps left on the way";
  ASSERT_EQ(server.mismatches, Lines{});
  EXPECT_EQ(AskName(view->GetSmallGameAsk()), AskName(stop.ask)) << "the request's state there";

  if (word == Word::kDeal || word == Word::kRelogin) {
    ASSERT_EQ(sees, Sees::kHand);
    HandStartsHere(word == Word::kRelogin);
  } else {
    const std::string before = Board();
    const DDZSmallGameLayer* gameBefore = Game();
    std::vector<Bytes> said;
    switch (word) {
      case Word::kOpening: said = {OpenGame()}; break;
      case Word::kRefusal: said = {Refusal()}; break;
      case Word::kEnd: said = {End()}; break;
      // Where the server has said nothing on the road yet, an opening and
      // its copy right behind it.
      case Word::kAgain: said = last ? std::vector<Bytes>{*last} : std::vector<Bytes>{OpenGame(), OpenGame()}; break;
      case Word::kDeal:
      case Word::kRelogin: break;
    }
    cocos2d::Log::clear();
    Deliver(said);
    ASSERT_FALSE(HasFatalFailure());
    switch (sees) {
      case Sees::kAsItWas:
        EXPECT_EQ(Board(), before) << "the table changed";
        EXPECT_TRUE(LoggedADrop()) << "dropped without a word in the log";
        break;
      case Sees::kGame:
        ASSERT_NE(Game(), nullptr) << "dropped: " << Board();
        EXPECT_EQ(Game()->getParent(), view);
        EXPECT_TRUE(RunUntil([&] { return PhaseNow() == Phase::kWaiting; }, 2)) << "no start panel";
        EXPECT_FALSE(Box()->IsOpen()) << "a box over the game: " << Box()->GetText();
        EXPECT_EQ(Music(), kGameMusic);
        EXPECT_EQ(AskName(view->GetSmallGameAsk()), AskName(stop.ask == Ask::kNone ? Ask::kNone : Ask::kAnswered));
        break;
      case Sees::kRefusalBox:
      case Sees::kEndBox:
        ASSERT_TRUE(Box()->IsOpen()) << "dropped: " << Board();
        EXPECT_EQ(Box()->GetText(), sees == Sees::kRefusalBox ? RefusalWords() : EndWords());
        EXPECT_EQ(Game(), sees == Sees::kRefusalBox ? gameBefore : nullptr) << "the game under the box";
        EXPECT_FALSE(Box()->HasCancelButton());
        EXPECT_TRUE(Usable(Box()->GetButton(true)));
        break;
      case Sees::kHand: ADD_FAILURE() << "only the deal deals"; break;
    }
    ASSERT_FALSE(HasFatalFailure());
    // Between hands the player answers what stands, and the server deals.
    if (!midHand) {
      if (Box()->IsOpen() && Box()->GetText() == GameText(GameViewPC::kTextSmallGameWaiting)) {
        // A word dropped in the wait leaves it to run to its end.
        Wait(3);
        ExpectTheNoAnswerBox();
        ASSERT_FALSE(HasFatalFailure());
      }
      if (Box()->IsOpen()) PressTheBoxsButton();
      ASSERT_FALSE(HasFatalFailure());
      DealHere();
    }
  }
  ASSERT_FALSE(HasFatalFailure());
  PlayTheHand();
  ASSERT_TRUE(ddz::test::RunUntilAtRest(*view, [&] { Frame(); }));
  EXPECT_TRUE(server.ScriptDone()) << server.StepsLeft() << " steps left";
  EXPECT_EQ(server.mismatches, Lines{});
  EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
  EXPECT_FALSE(lockNegative);
}

// "the wait box at 58 s" and "the deal" -> "TheWaitBoxAt58STheDeal"
std::string CamelCase(const std::string& words) {
  std::string name;
  bool wordStart = true;
  for (const char ch : words) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\'') continue;
    if (!std::isalnum(c)) {
      wordStart = true;
      continue;
    }
    name += static_cast<char>(wordStart ? std::toupper(c) : c);
    wordStart = false;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Road, SmallGameRoadTest, testing::ValuesIn(RoadCells()),
                         [](const testing::TestParamInfo<RoadCell>& info) {
                           return CamelCase(std::string(WordName(info.param.word)) + " at " + info.param.stop->name);
                         });

// An end of a reason the table has no words for, in the wait: dropped, the
// wait runs on to its box of no answer.
TEST_F(RoadTable, AnEndOfNoKnownReasonLeavesTheWaitToItsEnd) {
  AtTheWaitsEnd();
  ASSERT_FALSE(HasFatalFailure());
  const std::string before = Board();
  cocos2d::Log::clear();
  Deliver({End(9)});
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Board(), before);
  EXPECT_TRUE(LoggedADrop());
  Wait(3);
  ExpectTheNoAnswerBox();
  ASSERT_FALSE(HasFatalFailure());
  PressTheBoxsButton();
  EXPECT_FALSE(lockNegative);
}

// The window frame's help (F1) during the wait opens the table's rules
// under the wait box; the box's way on (its button, or the deal) closes
// them, and so does the game opening (over it F1 shows the game's own
// rules): nothing of them stands under the game or over the next hand.
class RulesUnderTheRoadTest;
struct RulesCase {
  const char* name;
  void (RulesUnderTheRoadTest::*then)();  // from the rules under the wait box to the hand
};

class RulesUnderTheRoadTest : public RoadTable, public testing::WithParamInterface<RulesCase> {
 public:
  void TheNoAnswerBoxsButton() {
    Wait(kWaitSeconds);
    ExpectTheNoAnswerBox();
    ASSERT_FALSE(HasFatalFailure());
    PressTheBoxsButton();
    ASSERT_FALSE(HasFatalFailure());
    DealHere();
  }
  void TheRefusalBoxsButton() {
    Say(Refusal(), RefusalWords());
    ASSERT_FALSE(HasFatalFailure());
    PressTheBoxsButton();
    ASSERT_FALSE(HasFatalFailure());
    DealHere();
  }
  void TheDealOverTheWaitBox() { DealHere(); }
  void TheGamesOpeningThenTheDeal() {
    server.Send(OpenGame());
    ASSERT_TRUE(RunUntil([&] { return Game() != nullptr; }, 5));
    ASSERT_TRUE(ddz::test::RunUntilAtRest(*view, [&] { Frame(); }));
    EXPECT_FALSE(GameViewPC::SharedGameRule()->isRunning()) << "the table's rules stand under the game";
    EXPECT_EQ(view->OpenPanels().size(), 0u);
    ASSERT_TRUE(frame->OnHelpBtnClick());
    EXPECT_FALSE(GameViewPC::SharedGameRule()->isRunning())
        << "F1 over the game shows the game's own rules, not the table's";
    DealHere();
  }
  void TheDealOverAQuitQuestionOverTheWaitBox() {
    view->AnswerCloseRequest();
    ASSERT_TRUE(Box()->IsOpen() && Box()->HasCancelButton()) << "no quit question";
    DealHere();
  }

 protected:
  void SetUp() override {
    frame = PCBaseFrame::SharedPCBaseFrame();  // before the table: it takes the help button
    RoadTable::SetUp();
    frame->autorelease();
    scene->addChild(frame);
  }
  PCBaseFrame* frame = nullptr;
};

void PrintTo(const RulesCase& c, std::ostream* os) { *os << c.name; }

TEST_P(RulesUnderTheRoadTest, CloseWithTheBoxsWayOn) {
  RequestTheGame(false);
  ASSERT_FALSE(HasFatalFailure());
  Wait(10);
  ASSERT_TRUE(frame->OnHelpBtnClick());
  GameRuleLayer* rules = GameViewPC::SharedGameRule();
  ASSERT_TRUE(rules->isRunning() && rules->getParent() == view) << "F1 opened no rules";
  EXPECT_EQ(Box()->GetShowCount(), requestShown) << "the rules took the wait box's place";
  (this->*GetParam().then)();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FALSE(rules->isRunning()) << "the hand is dealt under the rules";
  PlayTheHand();
  EXPECT_EQ(server.mismatches, Lines{});
  EXPECT_FALSE(lockNegative);
}

const RulesCase kRulesCases[] = {
    {"the box of no answer's button", &RulesUnderTheRoadTest::TheNoAnswerBoxsButton},
    {"a refusal's box's button", &RulesUnderTheRoadTest::TheRefusalBoxsButton},
    {"the deal over the wait box", &RulesUnderTheRoadTest::TheDealOverTheWaitBox},
    {"the deal over a quit question over the wait box", &RulesUnderTheRoadTest::TheDealOverAQuitQuestionOverTheWaitBox},
    {"the game's opening, then the deal", &RulesUnderTheRoadTest::TheGamesOpeningThenTheDeal},
};

INSTANTIATE_TEST_SUITE_P(Ways, RulesUnderTheRoadTest, testing::ValuesIn(kRulesCases),
                         [](const testing::TestParamInfo<RulesCase>& info) { return CamelCase(info.param.name); });

}  // namespace
}  // namespace smallgamenet
