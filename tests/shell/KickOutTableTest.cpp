// What every table does when the game server kicks the player out in the
// middle of a hand and still sends the hand after its notice: the box says
// why and stops the hand until the player answers it. No turn opens behind
// it, no clock runs, nothing is played for the player, no other box takes
// its place, and its button leaves the table. The classic, tournament,
// four-player and Super tables, each over a connection to the loopback game
// server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "cardlogic/CardCodes.h"
#include "cardlogic/ClassicMessages.h"
#include "cardlogic/SRMessages.h"
#include "classic/NetTableSupport.h"
#include "compete/CompeteTestSupport.h"
#include "gamedata/TextTables.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/gamebase/GameBaseProtocol.h"
#include "platform/gamebase/GameMsgBox.h"
#include "platform/gamebase/MessageFields.h"
#include "shell/CompeteProgramSupport.h"
#include "support/LoopbackGameServer.h"
#include "variants/SRTestSupport.h"
#include "variants/SuperTestSupport.h"
#include "widgets/GameClock.h"

namespace {

using ddz::test::Bytes;
using ddz::test::Frame;
using ddz::test::Frames;
using ddz::test::LoopbackGameServer;
namespace cm = ddz::classic;

constexpr int kOwnUser = 42;

Bytes Travelling(const Frame& f) { return classictest::Sent(Bytes(f.begin(), f.end())); }

// One table as its server drives it: the view, the frames of the table
// before the deal, the deal, the landlord (another chair), a single card of
// the landlord's chair, and the own chair's play turn. The own chair is 1,
// so a chair is its screen seat.
struct NetTable {
  const char* name;
  // The view, made as the scene makes it for the road that leads there.
  DDZGameView* (*make)();
  int chairs;
  Frames (*beforeDeal)();
  Frame (*deal)();
  int landlordChair;
  Frame (*landlord)();
  Frame (*single)(int chair, std::uint8_t card);
  Frame (*ownTurn)();
};

template <class View, class... Args>
DDZGameView* Made(Args... args) {
  auto* view = new View(nullptr, nullptr, args...);
  view->autorelease();
  return view;
}

const NetTable kNetTables[] = {
    {"Classic", [] { return Made<GameViewPC>(62); }, 3, [] { return Frames{Travelling(classictest::Settings(0))}; },
     [] { return classictest::Deal(0); }, 0, [] { return Frame(cm::BuildLandlord(0, 3, {0x2B, 0x2C, 0x2D})); },
     [](int chair, std::uint8_t card) { return classictest::Played(chair, {card}); },
     [] { return Frame(cm::BuildPlayTurn(1)); }},
    {"Tournament",
     [] {
       // Just signed up: the login sends the sign-up and stays at the match.
       CompeteGameInfo::shareCompeteGameInfo()->m_iState = 1;
       g_iCompeteEnterMode = 1;
       return Made<CompeteGameView>();
     },
     3, [] { return Frames{}; },
     [] { return competetest::CompeteDeal(); }, 0, [] { return competetest::Landlord(0, 3); },
     [](int chair, std::uint8_t card) { return competetest::Played(chair, {card}); },
     [] { return competetest::Seat(73, 1, 9); }},
    {"FourPlayer", [] { return Made<SRGameView>(); }, 4, [] { return Frames{}; },
     [] {
       srtest::DealFields deal;
       deal.own = srtest::SomeHand();
       return srtest::Deal(deal);
     },
     3,
     [] {
       using srtest::Card;
       return srtest::Landlord(3, 3, {Card(2, 5), Card(2, 6), Card(2, 7), Card(2, 8), Card(3, 5), Card(3, 6),
                                      Card(3, 7), Card(3, 8)});
     },
     [](int chair, std::uint8_t card) { return srtest::Played(chair, {card}); },
     [] { return srtest::Turn(ddz::sr::ServerType::PlayTurn, 1); }},
    {"Super", [] { return Made<SuperGameView>(SuperGameView::kGameId); }, 3,
     [] { return Frames{Travelling(supertest::ModeMsg(0))}; }, [] { return supertest::DealMsg(); }, 0,
     [] { return supertest::Landlord(0, 3); },
     [](int chair, std::uint8_t card) { return supertest::Play(chair, {card}); },
     [] { return supertest::Bid(73, 1, 0); }},
};

void PrintTo(const NetTable& table, std::ostream* out) { *out << table.name; }
std::string TableName(const testing::TestParamInfo<NetTable>& info) { return info.param.name; }

class KickOutTableTest : public classictest::ClassicTest, public testing::WithParamInterface<NetTable> {
 protected:
  void SetUp() override {
    ClassicTest::SetUp();
    cocos2d::Log::setEchoToStderr(false);
    ASSERT_TRUE(server.ok());
    CompeteGameInfo::shareCompeteGameInfo()->m_iState = 0;
    GlobalInfo& info = GameViewBase::m_GlobalInfo;
    info.iPlayMode = 0;
    info.iUserID = kOwnUser;
    std::snprintf(info.szUserToken, sizeof info.szUserToken, "tok");
    std::snprintf(info.szServerIP, sizeof info.szServerIP, "127.0.0.1");
    info.iServerPort = static_cast<std::uint16_t>(server.port());
  }
  void TearDown() override {
    GameViewBase::GetMainSocket().DisconnectServer(0, false);
    if (HasFailure())
      for (const std::string& line : cocos2d::Log::lines()) std::fprintf(stderr, "%s\n", line.c_str());
    ClassicTest::TearDown();
    CompeteGameInfo::shareCompeteGameInfo()->m_iState = 0;
    g_iCompeteEnterMode = 0;
  }

  // Frames of 0.05 s with the server served around each, the keep-alives
  // answered as a live server answers them, until `done` (at most `limit`
  // frames); `each` looks at the table after every frame.
  template <class Done, class Each>
  bool Run(Done&& done, Each&& each, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      server.Serve();
      director->mainLoop(0.05f);
      server.Serve();
      AnswerKeepAlives();
      each();
    }
    return done();
  }
  template <class Done>
  bool Run(Done&& done, int limit = 600) {
    return Run(done, [] {}, limit);
  }
  void AnswerKeepAlives() {
    for (; answered < server.requests.size(); ++answered) {
      const Bytes& r = server.requests[answered];
      if (r[1] != gamebase::ReqType::KeepAlive || r.size() < 16) continue;
      const auto* bytes = reinterpret_cast<const char*>(r.data());
      server.Send(gamebase::BuildKeepAliveAnswer(ddz::LittleEndianAt(bytes, 8),
                                                 static_cast<std::uint32_t>(ddz::LittleEndianAt(bytes, 12))));
    }
  }
  // What the own seat asked of the server so far, keep-alives left out.
  std::vector<int> Asked() const {
    std::vector<int> types;
    for (const Bytes& r : server.requests)
      if (r[1] != gamebase::ReqType::KeepAlive) types.push_back(r[1]);
    return types;
  }
  // The messages delivered and nothing holding the next ones.
  bool Settled() const {
    return view->GetPendingMainMsgCount() == 0 && GameViewBase::m_iLockMainMsgCount == 0 &&
           !GameViewBase::m_iLockMainMsgTime.IsHolding();
  }
  SelfHandCard* OwnHand() const { return dynamic_cast<SelfHandCard*>(view->m_pHandCard[DDZGameView::kOwnSeat]); }
  // A turn button of the own hand on the screen.
  bool TurnButtonShown() const {
    SelfHandCard* hand = OwnHand();
    if (hand == nullptr) return false;
    for (int i = SelfHandCard::kBtnBid0; i <= SelfHandCard::kBtnPlay; ++i) {
      const cocos2d::ui::Button* button = hand->GetMainButton(i);
      if (button != nullptr && button->isVisible() && button->isRunning()) return true;
    }
    return false;
  }
  bool ClockShown() const { return view->m_pGameClock != nullptr && view->m_pGameClock->isVisible(); }
  // A single card the own hand does not hold.
  std::uint8_t CardOfAnotherSeat() const {
    const std::vector<int> held = OwnHand()->HandCodes();
    int code = 0;
    while (std::find(held.begin(), held.end(), code) != held.end()) ++code;
    return ddz::CodeToCardByte(code);
  }

  // The table logged in, seated and dealt, another chair the landlord.
  void SeatAndDeal() {
    const NetTable& table = GetParam();
    gamebase::AuthenResult login;
    login.self = classictest::Player(kOwnUser, 1);
    Frames seated = {gamebase::BuildAuthenResult(login), gamebase::BuildSitResult(true, 3, 1)};
    for (int chair = 0; chair < table.chairs; ++chair)
      seated.push_back(gamebase::BuildPlayerJoin(classictest::Player(kOwnUser - 1 + chair, chair)));
    for (const Bytes& f : table.beforeDeal()) seated.push_back(f);
    seated.push_back(Travelling(table.deal()));
    server.Expect(gamebase::ReqType::Authen, seated);
    view = table.make();
    scene->addChild(view);
    view->IniMainSocketAuthen();
    ASSERT_TRUE(Run([this] { return OwnHand() != nullptr && !OwnHand()->HandCodes().empty() && Settled(); }))
        << "the table was not dealt";
    server.Send(Travelling(table.landlord()));
    ASSERT_TRUE(Run([this] { return Settled() && view->m_TableItem.iLandOwnerPos == GetParam().landlordChair; }));
  }

  // The server's kick-out notice of `reason` (no text of its own), its box up.
  void KickOut(int reason) {
    server.Send(gamebase::BuildKickOut(reason, "", 0));
    GameMsgBox* box = GameMsgBox::shareMessageBox();
    ASSERT_TRUE(Run([box] { return box->IsOpen(); }, 60)) << "no box for the kick-out";
    ASSERT_EQ(box->GetText(), GameText(DDZGameView::KickOutTextNumber(reason)));
  }

  // The kick-out of `reason`, then `rounds` times the hand going on at the
  // server behind its box (the landlord leads and the own turn comes, each
  // followed by 30 s, longer than any turn): no frame shows a turn button
  // or a running clock, the box keeps the kick-out's text, and nothing goes
  // to the server.
  void ExpectTheBoxStopsTheHand(int reason, int rounds) {
    const std::vector<int> askedBefore = Asked();
    KickOut(reason);
    if (HasFatalFailure()) return;
    const NetTable& table = GetParam();
    GameMsgBox* box = GameMsgBox::shareMessageBox();
    const std::string kickText = box->GetText();
    int buttonFrames = 0;
    int clockFrames = 0;
    int otherTextFrames = 0;
    for (int round = 0; round < rounds; ++round) {
      server.Send(Travelling(table.single(table.landlordChair, CardOfAnotherSeat())));
      server.Send(Travelling(table.ownTurn()));
      Run([] { return false; },
          [&] {
            buttonFrames += TurnButtonShown() ? 1 : 0;
            clockFrames += ClockShown() ? 1 : 0;
            otherTextFrames += box->IsOpen() && box->GetText() == kickText ? 0 : 1;
          },
          600);
      EXPECT_EQ(view->GetPendingMainMsgCount(), 0u) << "the hand's frames did not all arrive";
    }
    EXPECT_EQ(buttonFrames, 0) << "frames with a turn button beside the box";
    EXPECT_EQ(clockFrames, 0) << "frames with a clock running behind the box";
    EXPECT_EQ(otherTextFrames, 0) << "frames without the kick-out's text (" << box->GetText() << ")";
    EXPECT_EQ(Asked(), askedBefore) << "a request went to the server that kicked the player out";
  }

  LoopbackGameServer server;
  DDZGameView* view = nullptr;
  std::size_t answered = 0;
};

// A kick-out whose box leaves the table, then three rounds of the hand the
// server still sends: after each the own seat would have passed on time-out,
// and after the third the table would have left with its own box.
TEST_P(KickOutTableTest, TheKickOutBoxStopsTheHandTheServerStillSendsUntilThePlayerLeaves) {
  SeatAndDeal();
  if (HasFatalFailure()) return;
  ExpectTheBoxStopsTheHand(3, 3);
  if (HasFatalFailure()) return;

  // The answer leaves the table.
  GameMsgBox* box = GameMsgBox::shareMessageBox();
  cocos2d::Log::clear();
  ASSERT_NE(box->GetButton(true), nullptr);
  shelltest::TapCentre(box->GetButton(true));
  EXPECT_TRUE(Run([this] { return server.peerClosed; }, 60)) << "the connection stays";
  EXPECT_TRUE(cocos2d::Log::contains("GameViewBase::QuitGame"));
  EXPECT_FALSE(box->IsOpen());
}

// A kick-out whose box has no way out (reason 31) stops the hand as long as
// it stands; once the player has answered it, the table is the server's again.
TEST_P(KickOutTableTest, AKickOutBoxWithoutAWayOutStopsTheHandUntilItIsAnswered) {
  SeatAndDeal();
  if (HasFatalFailure()) return;
  ExpectTheBoxStopsTheHand(DDZGameView::kKickNoButtonReason, 1);
  if (HasFatalFailure()) return;
  GameMsgBox* box = GameMsgBox::shareMessageBox();
  EXPECT_EQ(box->GetConfirmAction(), nullptr);
  ASSERT_NE(box->GetButton(true), nullptr);

  cocos2d::Log::clear();
  shelltest::TapCentre(box->GetButton(true));
  ASSERT_FALSE(box->IsOpen());
  EXPECT_FALSE(cocos2d::Log::contains("GameViewBase::QuitGame"));
  const NetTable& table = GetParam();
  server.Send(Travelling(table.single(table.landlordChair, CardOfAnotherSeat())));
  server.Send(Travelling(table.ownTurn()));
  EXPECT_TRUE(Run([this] { return TurnButtonShown() && ClockShown(); }, 120)) << "the next own turn does not open";
}

INSTANTIATE_TEST_SUITE_P(EveryTable, KickOutTableTest, testing::ValuesIn(kNetTables), TableName);

}  // namespace
