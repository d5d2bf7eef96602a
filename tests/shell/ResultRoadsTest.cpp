// Every road out of every table's hand result: the classic table (with the
// mini-game its network game has, and without one), the tournament, the
// four-player table and the Super table in its three modes, each hand result
// carrying each small-button value (-1, 0, 1, 2, 127), on a network table
// (the loopback game server takes what the table sends) and, where the table
// has a single-player game, on the single-player table. On each road the
// player presses one of the buttons the window shows, or lets its countdown
// run out. Every road ends with the window gone and exactly what the table
// sends for that road (a ready, an escape to another table, the leave), or
// the mini-game open where the table has one, or, in the single-player game
// at the countdown's end, the window waiting on a button that still answers.
// A window offers the mini-game only where its table has one: the Super
// table's "keep the seat" result (type 1 or more) offers none, and its
// continue sends the ready; the table check (support/TableLook.h), which
// knows by itself which tables have a mini-game, finds the window right.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "FourTables.h"
#include "classic/GameViewPC.h"
#include "compete/CompeteGameView.h"
#include "gamedata/TextTables.h"
#include "platform/engine/Log.h"
#include "platform/gamebase/GameBaseProtocol.h"
#include "platform/gamebase/GameMsgBox.h"
#include "platform/gamebase/GameMsgPump.h"
#include "platform/gamebase/MainMsgLock.h"
#include "support/FrameBytes.h"
#include "support/LoopbackGameServer.h"
#include "support/MouseClick.h"
#include "support/SmallGameFrames.h"
#include "support/TableLook.h"
#include "variants/DDZSmallGameLayer.h"
#include "variants/SRGameView.h"
#include "variants/SuperGameView.h"
#include "widgets/ResultLayer.h"
#include "widgets/SRResultLayer.h"

namespace {

using fourtables::FourTableTest;
using fourtables::Table;
using ddz::test::Frame;
using Sent = std::vector<std::string>;

// The small-button values a hand result can carry: a negative, none, the
// ones a server sends, the largest.
constexpr int kSmallButtonValues[] = {-1, 0, 1, 2, 127};

// What each table is, beside how it is entered.
struct Kind {
  const char* name;
  int superMode = -1;         // the Super table's mode; -1 another table
  bool miniGame = false;      // the classic table with the maker of its mini-game
  bool singlePlayer = false;  // the table has a single-player game
};
const Kind kKinds[] = {
    {"Classic", -1, true, true}, {"ClassicWithoutMiniGame", -1, false, true},
    {"Tournament"},              {"FourPlayer"},
    {"SuperMode0", 0, false, true}, {"SuperMode1", 1, false, true},
    {"SuperMode2", 2, false, true},
};
const Kind& KindOf(const Table& table) {
  return *std::find_if(std::begin(kKinds), std::end(kKinds),
                       [&](const Kind& k) { return std::string(k.name) == table.name; });
}

Table Named(const char* base, const char* name, DDZGameView* (*enter)(FourTableTest&) = nullptr) {
  Table t = *std::find_if(std::begin(fourtables::kTables), std::end(fourtables::kTables),
                          [&](const Table& table) { return std::string(table.name) == base; });
  t.name = name;
  if (enter != nullptr) t.enter = enter;
  return t;
}

const Table kResultTables[] = {
    Named("Classic", "Classic"),
    Named("Classic", "ClassicWithoutMiniGame"),
    Named("Tournament", "Tournament"),
    Named("FourPlayer", "FourPlayer"),
    Named("Super", "SuperMode0"),
    Named("Super", "SuperMode1", [](FourTableTest& t) { return fourtables::EnterSuperInMode(t, 1); }),
    Named("Super", "SuperMode2", fourtables::EnterSuperTwoSeats),
};

enum class Act { Continue, Quit, SmallGame, CountDown };
const char* NameOf(Act act) {
  switch (act) {
    case Act::Continue: return "continue";
    case Act::Quit: return "leave button";
    case Act::SmallGame: return "mini-game button";
    default: return "countdown";
  }
}

class ResultRoadsTest : public FourTableTest {
 protected:
  void TearDown() override {
    GameMsgPump::Instance().SetNetView(nullptr);
    GameViewBase::GetMainSocket().DisconnectServer(0, false);
    GameMsgBox::destroyMessageBox();
    FourTableTest::TearDown();
  }

  const Kind& ThisKind() const { return KindOf(GetParam()); }

  // The table entered and dealt, another seat the landlord; on the network
  // the view holds the game connection, to `server`.
  void Enter(bool network, ddz::test::LoopbackGameServer& server) {
    if (view != nullptr) {
      view->removeFromParent();
      view = nullptr;
      tick(2);
    }
    GameMsgPump::Instance().SetNetView(nullptr);
    GameViewBase::GetMainSocket().DisconnectServer(0, false);
    GameMsgBox::destroyMessageBox();
    ResetMainMsgLock();
    GameViewBase::m_GlobalInfo.iPlayMode = 1;
    EnterTable();
    if (ThisKind().miniGame) ClassicOf()->SetSmallGameMaker(DDZSmallGameMaker::Shared());
    GetParam().otherLandlord(*this);
    if (!network) return;
    GameViewBase::m_GlobalInfo.iPlayMode = 0;
    GameMsgPump::Instance().SetNetView(view);
    ASSERT_GE(GameViewBase::GetMainSocket().ConnectServer("127.0.0.1", server.port(), 1, 1), 0);
    ASSERT_TRUE(ddz::test::RunFrames(director, {&server}, [&] { return server.Connected(); }, 60));
  }

  // The hand result with the small-button value where each table's result
  // carries it (the Super table's byte at 282, the classic table's int at
  // 284; the tournament's and the four-player table's carry none).
  void DeliverResult(int smallButton) {
    const Kind& kind = ThisKind();
    Frame result;
    if (kind.superMode == 2) {
      result = supertest::ResultMsg({-120, 120});
    } else if (kind.superMode >= 0) {
      result = supertest::ResultMsg({-120, 60, 60});
    } else if (std::string(kind.name) == "Tournament") {
      result = competetest::Result(false, false, -60, 30, 30);
    } else if (std::string(kind.name) == "FourPlayer") {
      srtest::ResultFields fields;
      fields.scores = {20, 20, 20, -60};
      fourtables::FourPlayerOf(*this)->Deliver(srtest::Result(fields));
      return;
    } else {
      ddz::classic::HandResultBlocks blocks;
      blocks.scores = {-6, 3, 3};
      result = ddz::classic::BuildHandResult(blocks);
    }
    if (result.size() >= 288) {
      result[282] = static_cast<std::uint8_t>(smallButton);
      ddz::test::PutLE(result, 284, smallButton);
    }
    fourtables::DeliverResult(view, result);
  }

  // The window of this hand once its buttons have come in (null: the
  // tournament shows its amounts, no window).
  cocos2d::Node* Window() const { return view->m_pResultLayer; }
  bool WindowUp() const { return Window() != nullptr && Window()->isRunning(); }
  std::vector<std::pair<Act, cocos2d::ui::Button*>> ShownButtons() const {
    std::vector<std::pair<Act, cocos2d::ui::Button*>> shown;
    const auto add = [&shown](Act act, cocos2d::ui::Button* b) {
      if (b != nullptr && b->isVisible()) shown.emplace_back(act, b);
    };
    if (auto* window = dynamic_cast<ResultLayer*>(Window())) {
      add(Act::Continue, window->GetButton(ResultLayer::kBtnContinue));
      add(Act::Quit, window->GetButton(ResultLayer::kBtnQuit));
      add(Act::SmallGame, window->GetButton(ResultLayer::kBtnSmallGame));
    } else if (auto* four = dynamic_cast<SRResultLayer*>(Window())) {
      add(Act::Continue, four->GetContinueButton());
      add(Act::Quit, four->GetQuitButton());
    }
    return shown;
  }

  // What the table sent since `from`: the game server's requests by name,
  // and "leave" once the connection is closed; in the single-player game
  // what the local server heard and the leave the table took.
  Sent SentOnTheNetwork(const ddz::test::LoopbackGameServer& server) const {
    Sent sent;
    for (const ddz::test::Bytes& r : server.requests) {
      const int type = r[1];
      const int value = r.size() >= 12 ? static_cast<int>(r[8] | r[9] << 8 | r[10] << 16 | r[11] << 24) : 0;
      if (type == gamebase::ReqType::Ready) sent.push_back("ready");
      else if (type == gamebase::ReqType::Escape) sent.push_back("escape " + std::to_string(value));
      else if (type == GameViewPC::kMsgMiniGame) sent.push_back("mini-game request " + std::to_string(value));
      else if (type != gamebase::ReqType::KeepAlive) sent.push_back("request " + std::to_string(type));
    }
    if (server.peerClosed) sent.push_back("leave");
    return sent;
  }
  Sent SentLocally() {
    Sent sent;
    if (const classictest::RecordingServer* local = LocalServer()) {
      for (int i = 0; i < local->starts - startsBefore; ++i) sent.push_back("ready");
      for (std::size_t i = framesBefore; i < local->frames.size(); ++i)
        sent.push_back("request " + std::to_string(local->frames[i][1]));
    }
    if (cocos2d::Log::contains("GameViewBase::QuitGame")) sent.push_back("leave");
    return sent;
  }
  // The recording local server of the single-player table.
  const classictest::RecordingServer* LocalServer() {
    return ThisKind().superMode >= 0 ? fourtables::SuperOf(*this)->server.get() : ClassicOf()->server.get();
  }
  void MarkLocal() {
    const classictest::RecordingServer* local = LocalServer();
    startsBefore = local != nullptr ? local->starts : 0;
    framesBefore = local != nullptr ? local->frames.size() : 0;
    cocos2d::Log::clear();
  }
  classictest::HandView* ClassicOf() const { return static_cast<classictest::HandView*>(view); }

  // What the Parts have each table send on a road; empty: nothing.
  Sent Expected(Act act, int smallButton, bool network) const {
    const Kind& kind = ThisKind();
    const bool offered = kind.miniGame && network && smallButton > 0;
    if (act == Act::Quit) return {"leave"};
    if (act == Act::SmallGame || (act == Act::CountDown && offered)) return {"escape 98", "mini-game request 1"};
    if (act == Act::CountDown) return network ? Sent{"leave"} : Sent{};
    // Continue: the classic and four-player tables seat the player at another
    // table; the Super table keeps the seat when the result says so.
    if (!network) return {"ready"};
    if (kind.superMode >= 0 && smallButton >= 1) return {"ready"};
    return {"escape 0"};
  }

  int startsBefore = 0;
  std::size_t framesBefore = 0;
};

TEST_P(ResultRoadsTest, EveryRoadOutOfTheResultEndsWhereItsTableSaysAndNoButtonLeadsNowhere) {
  const Kind& kind = ThisKind();
  for (bool network : {true, false}) {
    if (!network && !kind.singlePlayer) continue;
    for (int smallButton : kSmallButtonValues) {
      // The roads of this window: each button it shows, and the countdown.
      std::vector<Act> roads = {Act::CountDown};
      for (std::size_t road = 0; road < roads.size(); ++road) {
        const Act act = roads[road];
        SCOPED_TRACE(std::string(network ? "network" : "single-player") + ", small-button " +
                     std::to_string(smallButton) + ", " + NameOf(act));
        ddz::test::LoopbackGameServer server;
        ASSERT_TRUE(server.ok());
        server.Ignore(gamebase::ReqType::KeepAlive);
        Enter(network, server);
        if (HasFatalFailure()) return;
        view->m_iTodayPlayNum = 8;  // the leave button shows where no mini-game is offered
        DeliverResult(smallButton);

        if (std::string(kind.name) == "Tournament") {
          // The tournament counts its amounts up and takes them away; the
          // next hand comes from the match, nothing is sent.
          auto* compete = static_cast<CompeteGameView*>(view);
          ASSERT_TRUE(
              ddz::test::RunFrames(director, {&server}, [&] { return compete->GetResultStep() > 0; }, 200, 0.05f));
          ddz::test::RunFrames(director, {&server}, [] { return false; }, 120, 0.05f);
          for (int seat = 0; seat < CompeteGameView::kPlayerCount; ++seat)
            EXPECT_EQ(compete->GetResultNumber(seat), nullptr) << seat;
          EXPECT_EQ(SentOnTheNetwork(server), Sent{});
          EXPECT_EQ(GameViewBase::m_iLockMainMsgCount.Get(), 0) << "the result still holds the messages";
          continue;
        }

        fourtables::ResultWindowWhenWhole(*this);
        ASSERT_TRUE(WindowUp());
        const auto shown = ShownButtons();
        ASSERT_FALSE(shown.empty()) << "a window without a button";
        // The mini-game is offered only where the table has one.
        const bool offered = kind.miniGame && network && smallButton > 0;
        const bool smallShown =
            std::any_of(shown.begin(), shown.end(), [](const auto& b) { return b.first == Act::SmallGame; });
        EXPECT_EQ(smallShown, offered);
        // The table check's own reading of the same window agrees.
        EXPECT_EQ(ddz::tour::ResultOffersWhatTheTableHas(*view), std::vector<std::string>{});
        if (auto* window = dynamic_cast<ResultLayer*>(Window()); window != nullptr && window->GetCountDownLabel()) {
          const std::string caption = window->GetCountDownLabel()->getString();
          const int entry = !network  ? ResultLayer::kTextCountDownWaits
                            : offered ? ResultLayer::kTextCountDownSmallGame
                                      : ResultLayer::kTextCountDownLeave;
          EXPECT_EQ(caption, ddz::FormatText(GameText(entry), window->GetCountDown()));
        }
        if (road == 0)
          for (const auto& b : shown) roads.push_back(b.first);

        if (!network) MarkLocal();
        if (act == Act::CountDown) {
          ddz::test::RunFrames(director, {&server}, [&] { return !WindowUp(); }, 260, 0.5f);
        } else {
          cocos2d::ui::Button* button =
              std::find_if(shown.begin(), shown.end(), [act](const auto& b) { return b.first == act; })->second;
          ClickAt(button->getParent()->convertToWorldSpace(button->getPosition()));
        }
        ddz::test::RunFrames(director, {&server}, [] { return false; }, 10, 0.05f);
        const Sent sent = network ? SentOnTheNetwork(server) : SentLocally();
        EXPECT_EQ(sent, Expected(act, smallButton, network));

        if (!network && act == Act::CountDown) {
          // Nobody waits for the seat: the window stays, and its buttons answer.
          ASSERT_TRUE(WindowUp()) << "the countdown took the window away";
          const auto live = ShownButtons();
          const auto cont =
              std::find_if(live.begin(), live.end(), [](const auto& b) { return b.first == Act::Continue; });
          ASSERT_NE(cont, live.end());
          EXPECT_TRUE(cont->second->isEnabled());
          ClickAt(cont->second->getParent()->convertToWorldSpace(cont->second->getPosition()));
          EXPECT_EQ(SentLocally(), Sent{"ready"});
        }
        // The leave takes the table away with its window (the scene's
        // part, which this stage has not); every other road takes the window.
        if (sent != Sent{"leave"}) {
          EXPECT_FALSE(WindowUp()) << "the window stays after its road";
        }
        if (sent == Sent{"escape 98", "mini-game request 1"} && kind.miniGame) {
          // The game server opens the mini-game.
          ClassicOf()->Deliver(ddz::test::smallgame::OpenFrame(3, 100, 10, 5));
          tick(2);
          ASSERT_NE(ClassicOf()->GetSmallGameLayer(), nullptr) << "the mini-game did not open";
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, ResultRoadsTest, testing::ValuesIn(kResultTables), fourtables::TableName);

}  // namespace
