// The four table views of the program on the stage of the classic tests, for
// the tests of what every table does alike: the classic, tournament,
// four-player and Super (mode 0) tables, each with its own hand and the other
// seats taken, dealt, and brought to the own turns by the messages each table
// reads. One table of tables; the tests run over it with TEST_P.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cardlogic/CardCodes.h"
#include "cardlogic/ClassicMessages.h"
#include "cardlogic/ClueCard.h"
#include "cardlogic/SRMessages.h"
#include "classic/HandTestSupport.h"
#include "compete/CompeteTestSupport.h"
#include "gamedata/GameKinds.h"
#include "platform/engine/ui/Widgets.h"
#include "variants/SRTestSupport.h"
#include "support/MouseClick.h"
#include "variants/SuperTestSupport.h"

namespace fourtables {

using ddz::test::Frame;
class FourTableTest;

struct Table {
  const char* name;
  // Puts the table on the stage with the other seats taken and a hand
  // dealt, the deal run to its end; returns the view.
  DDZGameView* (*enter)(FourTableTest& t);
  // The own bid turn (a bid by score).
  void (*ownBidTurn)(FourTableTest& t);
  // Another seat becomes the landlord (the bottom cards settled).
  void (*otherLandlord)(FourTableTest& t);
  // The play turn of screen seat `seat`.
  void (*playTurn)(FourTableTest& t, int seat);
  // The server says screen seat `seat` played `cards` (card bytes): another
  // seat's play, or for the own seat the echo of the own play or a play the
  // server made for the player.
  void (*otherPlays)(FourTableTest& t, int seat, const std::vector<std::uint8_t>& cards);
  // The own play of `cards` as the table shows it (from the server's echo,
  // or at once from the request on the tables that show it so).
  void (*ownPlays)(FourTableTest& t, const std::vector<std::uint8_t>& cards);
  // The requests the own hand sent so far, whole (type in byte 1).
  std::vector<Frame> (*sent)(FourTableTest& t);
  // The request types of a bid and of a play or pass.
  int bidType;
  int playType;
  // Whether the table shows the own play from its request (the own hand
  // asks it to), else from the server's echo (ownPlays).
  bool showsOwnPlayFromRequest;
  // The screen seats of the other players.
  std::vector<int> otherSeats;
  // The end of a hand another seat won as the landlord: the table's result
  // brought up and run until it stands whole (a window's buttons in, the
  // tournament's amounts counted up). Returns what it shows over the table:
  // the result window, or the tournament's amounts.
  std::vector<cocos2d::Node*> (*showResult)(FourTableTest& t) = nullptr;
  // The own seat wins the bid: the landlord message naming it, with bottom
  // cards the own hand does not hold (they turn, then join the own hand).
  void (*ownLandlord)(FourTableTest& t) = nullptr;
  // As `enter`, but the deal only handed to the table: its cards' flight has
  // just begun. Returns the view.
  DDZGameView* (*startDeal)(FourTableTest& t) = nullptr;
};

inline void PrintTo(const Table& table, std::ostream* out) { *out << table.name; }

class FourTableTest : public classictest::ClassicTest, public testing::WithParamInterface<Table> {
 public:
  // Frames and taps for the shared checks of every table.
  using ClassicTest::tap;
  using ClassicTest::tick;
  void TearDown() override {
    ClassicTest::TearDown();
    CompeteGameInfo::shareCompeteGameInfo()->m_iState = 0;
  }
  // Frames until nothing holds the messages and no hold time runs.
  void Settle() {
    tick(2, 0.05f);
    for (int i = 0; i < 600 && (GameViewBase::m_iLockMainMsgCount > 0 || GameViewBase::m_iLockMainMsgTime > 0); ++i)
      tick(1, 0.05f);
  }
  cocos2d::Scene* Scene() const { return scene; }
  // The table of the test on the stage, dealt.
  DDZGameView* EnterTable() {
    view = GetParam().enter(*this);
    return view;
  }
  // The own hand of the table.
  SelfHandCard* OwnHand() const {
    return view != nullptr ? dynamic_cast<SelfHandCard*>(view->m_pHandCard[DDZGameView::kOwnSeat]) : nullptr;
  }
  // Frames of 0.05 s until `done` (at most `limit` frames).
  template <class Done>
  void RunUntil(Done&& done, int limit = 400) {
    for (int i = 0; i < limit && !done(); ++i) tick(1, 0.05f);
  }
  // A click at a window point (y up) as the player makes it, its press and
  // release `frames` frames apart: through the engine's window object here;
  // a fixture with a real window sends it as the window's events.
  virtual void ClickAt(const cocos2d::Vec2& at, int frames = ddz::test::kClickFrames) {
    ddz::test::MouseClick(at, frames);
  }
  // A single card another seat can play that the own hand can beat: the
  // lowest card the own hand does not hold.
  std::uint8_t LowSingleOfAnotherSeat() const {
    const std::vector<int> held = OwnHand()->HandCodes();
    int best = -1;
    for (int code = 0; code < 52; ++code) {
      if (std::find(held.begin(), held.end(), code) != held.end()) continue;
      if (best < 0 || ddz::ClueCard::GetCardValue(code) < ddz::ClueCard::GetCardValue(best)) best = code;
    }
    return ddz::CodeToCardByte(best);
  }

  DDZGameView* view = nullptr;
};

// The table of `startDeal` with its deal run to its end.
template <DDZGameView* (*StartDeal)(FourTableTest&)>
DDZGameView* Dealt(FourTableTest& t) {
  DDZGameView* view = StartDeal(t);
  t.Settle();
  return view;
}

// ---- the classic table ----
inline classictest::HandView* ClassicOf(FourTableTest& t) { return static_cast<classictest::HandView*>(t.view); }
inline DDZGameView* StartClassicDeal(FourTableTest& t) {
  auto* view = classictest::HandView::create();
  t.Scene()->addChild(view);
  view->SendSitReq();
  view->Deliver(classictest::Settings(0));
  view->Deliver(classictest::Deal(0));
  t.view = view;
  return view;
}
inline constexpr auto EnterClassic = Dealt<StartClassicDeal>;

// ---- the tournament table ----
inline competetest::CompeteView* CompeteOf(FourTableTest& t) { return static_cast<competetest::CompeteView*>(t.view); }
inline DDZGameView* StartCompeteDeal(FourTableTest& t) {
  CompeteGameInfo::shareCompeteGameInfo()->m_iState = 0;
  auto* view = competetest::CompeteView::create();
  t.Scene()->addChild(view);
  view->SendSitReq();
  view->Deliver(competetest::CompeteDeal());
  t.view = view;
  return view;
}
inline constexpr auto EnterCompete = Dealt<StartCompeteDeal>;

// ---- the four-player table ----
inline srtest::SRTestView* FourPlayerOf(FourTableTest& t) { return static_cast<srtest::SRTestView*>(t.view); }
inline DDZGameView* StartFourPlayerDeal(FourTableTest& t) {
  // The card rows are the four-player table's, as when the program enters its game (the
  // next test starts with the program's own: support/TableKindBack.cpp).
  g_iGameViewType = ddz::kViewFourPlayer;
  GameViewBase::m_GlobalInfo.iPlayMode = 0;
  auto* view = srtest::SRTestView::create();
  t.Scene()->addChild(view);
  view->SeatPlayers(1);
  srtest::DealFields deal;
  deal.own = srtest::SomeHand();
  view->Deliver(srtest::Deal(deal));
  t.view = view;
  return view;
}
inline constexpr auto EnterFourPlayer = Dealt<StartFourPlayerDeal>;

// ---- the Super table ----
inline supertest::TestSuperView* SuperOf(FourTableTest& t) { return static_cast<supertest::TestSuperView*>(t.view); }
// The Super table in `mode`, its deal handed to it.
inline DDZGameView* StartSuperDealInMode(FourTableTest& t, int mode) {
  auto* view = supertest::TestSuperView::create();
  t.Scene()->addChild(view);
  view->SendSitReq();
  view->Deliver(supertest::ModeMsg(mode));
  view->Deliver(supertest::DealMsg());
  t.view = view;
  return view;
}
// The Super table in `mode`, dealt.
inline DDZGameView* EnterSuperInMode(FourTableTest& t, int mode) {
  DDZGameView* view = StartSuperDealInMode(t, mode);
  t.Settle();
  return view;
}
inline DDZGameView* StartSuperDeal(FourTableTest& t) { return StartSuperDealInMode(t, 0); }
inline constexpr auto EnterSuper = Dealt<StartSuperDeal>;

// The Super table in its two-seat mode: the own seat against one opponent,
// whose head stands at the top of the table.
inline DDZGameView* StartSuperTwoSeatsDeal(FourTableTest& t) { return StartSuperDealInMode(t, 2); }
inline constexpr auto EnterSuperTwoSeats = Dealt<StartSuperTwoSeatsDeal>;

// ---- the hand's result ----
// `bytes` handed to the view as the game base hands over a hand result.
inline void DeliverResult(DDZGameView* view, const Frame& bytes) {
  std::vector<char> copy(bytes.begin(), bytes.end());
  view->CallBackGameResultServer(copy.data(), static_cast<int>(copy.size()));
}
// The view's result window once it stands whole: on the stage, its buttons
// in and still.
inline std::vector<cocos2d::Node*> ResultWindowWhenWhole(FourTableTest& t) {
  const auto whole = [&t] {
    cocos2d::Node* window = t.view->m_pResultLayer;
    if (window == nullptr || !window->isRunning()) return false;
    std::vector<const cocos2d::Node*> open = {window};
    while (!open.empty()) {
      const cocos2d::Node* n = open.back();
      open.pop_back();
      if (n->getNumberOfRunningActions() > 0 && dynamic_cast<const cocos2d::ui::Button*>(n) != nullptr) return false;
      for (const cocos2d::Node* child : n->getChildren()) open.push_back(child);
    }
    return true;
  };
  t.RunUntil(whole);
  return {t.view->m_pResultLayer};
}
// The Super table's result: the landlord, chair 0, lost.
inline std::vector<cocos2d::Node*> ShowSuperResult(FourTableTest& t) {
  t.GetParam().otherLandlord(t);
  DeliverResult(t.view, supertest::ResultMsg({-120, 60, 60}));
  return ResultWindowWhenWhole(t);
}

// What a recording local server was sent.
inline std::vector<Frame> Recorded(const std::unique_ptr<classictest::RecordingServer>& server) {
  return server ? server->frames : std::vector<Frame>{};
}

// The own play shown at once from the request's card bytes.
inline void ShowOwnPlay(FourTableTest& t, const std::vector<std::uint8_t>& cards) {
  const std::vector<char> bytes(cards.begin(), cards.end());
  t.view->ShowSelfOutCard(bytes.data(), static_cast<int>(bytes.size()));
}

inline const Table kTables[] = {
    {"Classic", EnterClassic, [](FourTableTest& t) { ClassicOf(t)->Deliver(ddz::classic::BuildBidTurn(1, 0)); },
     [](FourTableTest& t) {
       ClassicOf(t)->Deliver(ddz::classic::BuildLandlord(0, 3, {0x2B, 0x2C, 0x2D}));
       t.Settle();
     },
     [](FourTableTest& t, int seat) { ClassicOf(t)->Deliver(ddz::classic::BuildPlayTurn(seat)); },
     [](FourTableTest& t, int seat, const std::vector<std::uint8_t>& cards) {
       ClassicOf(t)->Deliver(classictest::Played(seat, cards));
     },
     [](FourTableTest& t, const std::vector<std::uint8_t>& cards) {
       ClassicOf(t)->Deliver(classictest::Played(DDZGameView::kOwnSeat, cards));
     },
     [](FourTableTest& t) { return Recorded(ClassicOf(t)->server); },
     ddz::classic::MsgType::Bid, ddz::classic::MsgType::Play, false, {0, 2},
     [](FourTableTest& t) {
       t.GetParam().otherLandlord(t);
       ddz::classic::HandResultBlocks blocks;
       blocks.scores = {-6, 3, 3};
       DeliverResult(t.view, ddz::classic::BuildHandResult(blocks));
       return ResultWindowWhenWhole(t);
     },
     [](FourTableTest& t) { ClassicOf(t)->Deliver(ddz::classic::BuildLandlord(1, 3, {0x2B, 0x2C, 0x2D})); },
     StartClassicDeal},
    {"Tournament", EnterCompete, [](FourTableTest& t) { CompeteOf(t)->Deliver(competetest::Seat(72, 1, 9)); },
     [](FourTableTest& t) {
       CompeteOf(t)->Deliver(competetest::Landlord(0, 3));
       t.Settle();
     },
     [](FourTableTest& t, int seat) { CompeteOf(t)->Deliver(competetest::Seat(73, seat, 9)); },
     [](FourTableTest& t, int seat, const std::vector<std::uint8_t>& cards) {
       CompeteOf(t)->Deliver(competetest::Played(seat, cards));
     },
     [](FourTableTest& t, const std::vector<std::uint8_t>& cards) {
       CompeteOf(t)->Deliver(competetest::Played(DDZGameView::kOwnSeat, cards));
     },
     [](FourTableTest& t) { return CompeteOf(t)->Requests(); }, ddz::classic::MsgType::Bid,
     ddz::classic::MsgType::Play, false, {0, 2},
     [](FourTableTest& t) {
       t.GetParam().otherLandlord(t);
       CompeteGameView* view = CompeteOf(t);
       DeliverResult(view, competetest::Result(false, false, -60, 30, 30));
       t.RunUntil([view] { return view->GetResultStep() >= CompeteGameView::kResultCountSteps; });
       std::vector<cocos2d::Node*> amounts;
       for (int seat = 0; seat < CompeteGameView::kPlayerCount; ++seat)
         if (cocos2d::Node* amount = view->GetResultNumber(seat)) amounts.push_back(amount);
       return amounts;
     },
     [](FourTableTest& t) { CompeteOf(t)->Deliver(competetest::Landlord(1, 3, {0x41, 0x42, 0x43})); },
     StartCompeteDeal},
    {"FourPlayer", EnterFourPlayer,
     [](FourTableTest& t) { FourPlayerOf(t)->Deliver(srtest::Turn(ddz::sr::ServerType::BidTurn, 1)); },
     [](FourTableTest& t) {
       using srtest::Card;
       FourPlayerOf(t)->Deliver(srtest::Landlord(3, 3, {Card(2, 5), Card(2, 6), Card(2, 7), Card(2, 8), Card(3, 5),
                                                      Card(3, 6), Card(3, 7), Card(3, 8)}));
       t.Settle();
     },
     [](FourTableTest& t, int seat) { FourPlayerOf(t)->Deliver(srtest::Turn(ddz::sr::ServerType::PlayTurn, seat)); },
     [](FourTableTest& t, int seat, const std::vector<std::uint8_t>& cards) {
       FourPlayerOf(t)->Deliver(srtest::Played(seat, cards));
     },
     ShowOwnPlay, [](FourTableTest& t) { return FourPlayerOf(t)->requests; }, ddz::sr::MsgType::Bid,
     ddz::sr::MsgType::Play, true, {0, 2, 3},
     [](FourTableTest& t) {
       t.GetParam().otherLandlord(t);
       srtest::ResultFields result;
       result.scores = {20, 20, 20, -60};
       FourPlayerOf(t)->Deliver(srtest::Result(result));
       return ResultWindowWhenWhole(t);
     },
     [](FourTableTest& t) {
       using srtest::Card;
       FourPlayerOf(t)->Deliver(srtest::Landlord(1, 3, {Card(2, 5), Card(2, 6), Card(2, 7), Card(2, 8), Card(3, 5),
                                                      Card(3, 6), Card(3, 7), Card(3, 8)}));
     },
     StartFourPlayerDeal},
    {"Super", EnterSuper, [](FourTableTest& t) { SuperOf(t)->Deliver(supertest::Bid(72, 1, 0)); },
     [](FourTableTest& t) {
       SuperOf(t)->Deliver(supertest::Landlord(0, 3));
       t.Settle();
     },
     [](FourTableTest& t, int seat) { SuperOf(t)->Deliver(supertest::Bid(73, seat, 0)); },
     [](FourTableTest& t, int seat, const std::vector<std::uint8_t>& cards) {
       SuperOf(t)->Deliver(supertest::Play(seat, cards));
     },
     ShowOwnPlay,
     [](FourTableTest& t) { return Recorded(SuperOf(t)->server); },
     ddz::classic::MsgType::Bid, ddz::classic::MsgType::Play, true, {0, 2}, ShowSuperResult,
     [](FourTableTest& t) { SuperOf(t)->Deliver(supertest::Landlord(1, 3, 0x2a, 0x2b, 0x2c)); },
     StartSuperDeal},
};

// The Super table's two-seat mode: the opponent's head at the top, the
// opponent's screen seat 0 (the turns and plays are the three-seat table's,
// by chair: every chair but the own is seat 0).
inline const Table kSuperTwoSeats = [] {
  Table table = *std::find_if(std::begin(kTables), std::end(kTables),
                              [](const Table& t) { return std::string(t.name) == "Super"; });
  table.name = "SuperTwoSeats";
  table.enter = EnterSuperTwoSeats;
  table.startDeal = StartSuperTwoSeatsDeal;
  table.otherSeats = {0};
  return table;
}();

inline std::string TableName(const testing::TestParamInfo<Table>& info) { return info.param.name; }

}  // namespace fourtables
