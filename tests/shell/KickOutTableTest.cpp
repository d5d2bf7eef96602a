// What every table does when the game server kicks the player out in the
// middle of a hand and still sends the hand after its notice: the box says
// why and stops the hand until the player answers it. No turn opens behind
// it, no clock runs, nothing is played for the player, no other box takes
// its place, and the hand's frames wait. A button that leaves the table
// drops them with it; a box without a way out lets them come once answered,
// and the table catches up with the server, the own turn the server played
// for the player meanwhile included. The classic, tournament, four-player
// and Super tables, each over a connection to the loopback game server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "cardlogic/CardCodes.h"
#include "cardlogic/ClassicMessages.h"
#include "cardlogic/ClueCard.h"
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
#include "support/MouseClick.h"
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

// What a seat shows of the hand: the card codes of its played row and the
// cards in its hand row (-1: no row).
struct SeatCards {
  std::vector<int> played;
  int held = -1;
  bool operator==(const SeatCards&) const = default;
};
void PrintTo(const SeatCards& seat, std::ostream* out) {
  *out << "played {";
  for (int card : seat.played) *out << ' ' << card;
  *out << " } holds " << seat.held;
}

// One table as its server drives it: the view, the frames of the table
// before the deal, the deal, the landlord (chair 2, the right seat), a
// chair's play and a chair's play turn. The own chair is 1, so a chair is
// its screen seat.
struct NetTable {
  const char* name;
  // The view, made as the scene makes it for the road that leads there.
  DDZGameView* (*make)();
  int chairs;
  Frames (*beforeDeal)();
  Frame (*deal)();
  int landlordChair;
  Frame (*landlord)();
  Frame (*play)(int chair, std::uint8_t card);
  Frame (*turn)(int chair);
};

template <class View, class... Args>
DDZGameView* Made(Args... args) {
  auto* view = new View(nullptr, nullptr, args...);
  view->autorelease();
  return view;
}

const NetTable kNetTables[] = {
    {"Classic", [] { return Made<GameViewPC>(62); }, 3, [] { return Frames{Travelling(classictest::Settings(0))}; },
     [] { return classictest::Deal(0); }, 2, [] { return Frame(cm::BuildLandlord(2, 3, {0x2B, 0x2C, 0x2D})); },
     [](int chair, std::uint8_t card) { return classictest::Played(chair, {card}); },
     [](int chair) { return Frame(cm::BuildPlayTurn(chair)); }},
    {"Tournament",
     [] {
       // Just signed up: the login sends the sign-up and stays at the match.
       CompeteGameInfo::shareCompeteGameInfo()->m_iState = 1;
       g_iCompeteEnterMode = 1;
       return Made<CompeteGameView>();
     },
     3, [] { return Frames{}; },
     [] { return competetest::CompeteDeal(); }, 2, [] { return competetest::Landlord(2, 3); },
     [](int chair, std::uint8_t card) { return competetest::Played(chair, {card}); },
     [](int chair) { return competetest::Seat(73, chair, 9); }},
    {"FourPlayer", [] { return Made<SRGameView>(); }, 4, [] { return Frames{}; },
     [] {
       srtest::DealFields deal;
       deal.own = srtest::SomeHand();
       return srtest::Deal(deal);
     },
     2,
     [] {
       using srtest::Card;
       return srtest::Landlord(2, 3, {Card(2, 5), Card(2, 6), Card(2, 7), Card(2, 8), Card(3, 5), Card(3, 6),
                                      Card(3, 7), Card(3, 8)});
     },
     [](int chair, std::uint8_t card) { return srtest::Played(chair, {card}); },
     [](int chair) { return srtest::Turn(ddz::sr::ServerType::PlayTurn, chair); }},
    {"Super", [] { return Made<SuperGameView>(SuperGameView::kGameId); }, 3,
     [] { return Frames{Travelling(supertest::ModeMsg(0))}; }, [] { return supertest::DealMsg(); }, 2,
     [] { return supertest::Landlord(2, 3); },
     [](int chair, std::uint8_t card) { return supertest::Play(chair, {card}); },
     [](int chair) { return supertest::Bid(73, chair, 0); }},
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
      ++keepAliveAnswers;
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
  // Per seat at the table, the cards it shows.
  std::vector<SeatCards> CardsShown() const {
    std::vector<SeatCards> seats(static_cast<std::size_t>(GetParam().chairs));
    for (int seat = 0; seat < GetParam().chairs; ++seat) {
      SeatCards& shown = seats[static_cast<std::size_t>(seat)];
      if (const auto* row = dynamic_cast<const SpriteCardManage*>(view->m_pSendCard[seat]))
        for (const SpriteCardInfo* card : row->GetCards()) shown.played.push_back(card->iCardIndex);
      if (Vell_SpriteCardManage* hand = view->m_pHandCard[seat]) shown.held = hand->GetCardCount();
    }
    return seats;
  }

  // The hand the server plays on behind the box: the landlord leads, then
  // turn by turn every other chair plays a single card the own hand does not
  // hold (the lowest first), until the own turn comes. The player does not
  // answer it, and the server plays the own hand's highest card for the
  // player; every other chair plays again, and the own turn comes once more,
  // which the server then holds. Also what the table shows once it has
  // caught up with all of it, from `before`, and the order in which it shows
  // the plays and the own turns.
  struct HandBehind {
    Frames frames;
    std::vector<SeatCards> after;
    std::vector<std::string> shows;
    int ownCard = -1;  // the card the server plays for the player
    std::size_t toOwnTurn = 0;  // how many of the frames bring the first own turn
  };
  HandBehind HandBehindTheBox(const std::vector<SeatCards>& before) const {
    const NetTable& table = GetParam();
    const std::vector<int> held = OwnHand()->HandCodes();
    const auto byValue = [](int a, int b) { return ddz::ClueCard::GetCardValue(a) < ddz::ClueCard::GetCardValue(b); };
    std::vector<int> others;
    for (int code = 0; code < 52; ++code)
      if (std::find(held.begin(), held.end(), code) == held.end()) others.push_back(code);
    std::stable_sort(others.begin(), others.end(), byValue);
    HandBehind hand{{}, before, {}, *std::max_element(held.begin(), held.end(), byValue)};
    auto next = others.begin();
    const auto play = [&](int chair, int code) {
      hand.frames.push_back(Travelling(table.play(chair, ddz::CodeToCardByte(code))));
      SeatCards& seat = hand.after[static_cast<std::size_t>(chair)];
      seat.played = {code};
      seat.held -= 1;
      hand.shows.push_back(Plays(chair, code));
    };
    int chair = table.landlordChair;
    for (int round = 0; round < 2; ++round) {
      for (; chair != DDZGameView::kOwnSeat; chair = (chair + 1) % table.chairs) {
        if (round > 0 || chair != table.landlordChair) hand.frames.push_back(Travelling(table.turn(chair)));
        play(chair, *next++);
      }
      hand.frames.push_back(Travelling(table.turn(DDZGameView::kOwnSeat)));
      if (round == 0) hand.toOwnTurn = hand.frames.size();
      hand.shows.push_back(kOwnTurn);
      if (round == 0) play(chair++, hand.ownCard);
    }
    // The own turn that comes last takes the own play off the table.
    hand.after[DDZGameView::kOwnSeat].played.clear();
    return hand;
  }
  static std::string Plays(int seat, int card) { return "seat " + std::to_string(seat) + " plays " + std::to_string(card); }
  static constexpr const char* kOwnTurn = "the own turn";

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
  // server behind its box (HandBehindTheBox, each round followed by 30 s,
  // longer than any turn): no frame shows a turn button, a running clock or
  // a card of it, the box keeps the kick-out's text, nothing goes to the
  // server, and the hand's frames wait. Returns the hand of the first round.
  HandBehind ExpectTheBoxStopsTheHand(int reason, int rounds) {
    const std::vector<int> askedBefore = Asked();
    const std::vector<SeatCards> before = CardsShown();
    const HandBehind hand = HandBehindTheBox(before);
    KickOut(reason);
    if (HasFatalFailure()) return hand;
    GameMsgBox* box = GameMsgBox::shareMessageBox();
    const std::string kickText = box->GetText();
    int buttonFrames = 0;
    int clockFrames = 0;
    int cardFrames = 0;
    int otherTextFrames = 0;
    const std::size_t answersBefore = keepAliveAnswers;
    for (int round = 0; round < rounds; ++round) {
      for (const Bytes& frame : hand.frames) server.Send(frame);
      Run([] { return false; },
          [&] {
            buttonFrames += TurnButtonShown() ? 1 : 0;
            clockFrames += ClockShown() ? 1 : 0;
            cardFrames += CardsShown() == before ? 0 : 1;
            otherTextFrames += box->IsOpen() && box->GetText() == kickText ? 0 : 1;
          },
          600);
      // The keep-alives' answers wait behind them too.
      EXPECT_EQ(view->GetPendingMainMsgCount(), (round + 1) * hand.frames.size() + keepAliveAnswers - answersBefore)
          << "the hand's frames do not wait";
    }
    EXPECT_EQ(buttonFrames, 0) << "frames with a turn button beside the box";
    EXPECT_EQ(clockFrames, 0) << "frames with a clock running behind the box";
    EXPECT_EQ(cardFrames, 0) << "frames with cards of the hand behind the box";
    EXPECT_EQ(otherTextFrames, 0) << "frames without the kick-out's text (" << box->GetText() << ")";
    EXPECT_EQ(Asked(), askedBefore) << "a request went to the server that kicked the player out";
    return hand;
  }

  LoopbackGameServer server;
  DDZGameView* view = nullptr;
  std::size_t answered = 0;
  std::size_t keepAliveAnswers = 0;
};

// A kick-out whose box leaves the table, then three rounds of the hand the
// server still sends: after each the own seat would have passed on time-out,
// and after the third the table would have left with its own box. Leaving
// drops the hand's frames that waited: none of them reaches the table.
TEST_P(KickOutTableTest, TheKickOutBoxStopsTheHandTheServerStillSendsUntilThePlayerLeaves) {
  SeatAndDeal();
  if (HasFatalFailure()) return;
  const std::vector<SeatCards> before = CardsShown();
  ExpectTheBoxStopsTheHand(3, 3);
  if (HasFatalFailure()) return;

  // The answer leaves the table.
  GameMsgBox* box = GameMsgBox::shareMessageBox();
  cocos2d::Log::clear();
  ASSERT_NE(box->GetButton(true), nullptr);
  shelltest::TapCentre(box->GetButton(true));
  int handFrames = 0;
  const auto each = [&] { handFrames += CardsShown() == before && !TurnButtonShown() && !ClockShown() ? 0 : 1; };
  EXPECT_TRUE(Run([this] { return server.peerClosed; }, each, 60)) << "the connection stays";
  Run([] { return false; }, each, 60);
  EXPECT_TRUE(cocos2d::Log::contains("GameViewBase::QuitGame"));
  EXPECT_FALSE(box->IsOpen());
  EXPECT_EQ(handFrames, 0) << "frames with the hand that waited behind the box";
  EXPECT_EQ(view->GetPendingMainMsgCount(), 0u);
  EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
}

// A kick-out whose box has no way out (reason 31) stops the hand as long as
// it stands. Once the player has answered it, the table shows what the
// server sent meanwhile, in its order, one frame after another: each play,
// each seat's cards, the own turn the server played for the player, which
// opens and closes again with the server's play (the card leaves the own
// hand, and a click on 提示 and 出牌 where they stood sends nothing), and at
// last the own turn the server holds, with its clock. Nothing was played
// for the player on the way.
TEST_P(KickOutTableTest, AKickOutBoxWithoutAWayOutStopsTheHandUntilItIsAnswered) {
  SeatAndDeal();
  if (HasFatalFailure()) return;
  const std::vector<int> askedBefore = Asked();
  const int ownHeld = OwnHand()->GetCardCount();
  const HandBehind hand = ExpectTheBoxStopsTheHand(DDZGameView::kKickNoButtonReason, 1);
  if (HasFatalFailure()) return;
  GameMsgBox* box = GameMsgBox::shareMessageBox();
  EXPECT_EQ(box->GetConfirmAction(), nullptr);
  ASSERT_NE(box->GetButton(true), nullptr);

  cocos2d::Log::clear();
  shelltest::TapCentre(box->GetButton(true));
  ASSERT_FALSE(box->IsOpen());
  EXPECT_FALSE(cocos2d::Log::contains("GameViewBase::QuitGame"));

  // Where a turn button of the own hand stands, shown or not.
  const auto place = [this](int button) {
    const cocos2d::ui::Button* b = OwnHand()->GetMainButton(button);
    return b->getParent()->convertToWorldSpace(b->getPosition());
  };
  // What comes into view, frame by frame: a seat's played row with a new
  // card, the own turn's buttons. Once the server's play for the player
  // shows, the player clicks where 提示 and 出牌 stood.
  std::vector<std::string> shows;
  std::vector<SeatCards> last = CardsShown();
  bool turnShown = TurnButtonShown();
  bool clicked = false;
  const auto each = [&] {
    const std::vector<SeatCards> now = CardsShown();
    for (std::size_t seat = 0; seat < now.size(); ++seat)
      if (now[seat].played != last[seat].played && !now[seat].played.empty())
        shows.push_back(Plays(static_cast<int>(seat), now[seat].played.back()));
    const bool ownPlayShown = now[DDZGameView::kOwnSeat].played != last[DDZGameView::kOwnSeat].played &&
                              !now[DDZGameView::kOwnSeat].played.empty();
    last = now;
    if (TurnButtonShown() && !turnShown) shows.push_back(kOwnTurn);
    turnShown = TurnButtonShown();
    if (!ownPlayShown || clicked) return;
    clicked = true;
    EXPECT_FALSE(TurnButtonShown()) << "the turn the server played stays open";
    EXPECT_EQ(now[DDZGameView::kOwnSeat].held, ownHeld - 1);
    ddz::test::MouseClick(place(SelfHandCard::kBtnHint));
    ddz::test::MouseClick(place(SelfHandCard::kBtnPlay));
    EXPECT_EQ(Asked(), askedBefore) << "a click where 出牌 stood sent a play out of turn";
  };
  EXPECT_TRUE(Run([this] { return Settled() && TurnButtonShown() && ClockShown(); }, each, 1200))
      << "the own turn the server holds does not open";
  EXPECT_TRUE(clicked) << "the server's play for the player does not show";
  EXPECT_EQ(shows, hand.shows);
  EXPECT_EQ(CardsShown(), hand.after);
  EXPECT_EQ(Asked(), askedBefore) << "a request went out for a turn that opened behind the box";
}

// The kick-out comes while the own turn stands open, its buttons and clock
// up: the notice ends the turn with its box. No 提示, 出牌 or 不出 and no
// clock stays beside the box, and however long it stands (longer than the
// turn's clock) nothing goes to the server behind it.
TEST_P(KickOutTableTest, AKickOutEndsTheOwnTurnThatStandsOpen) {
  SeatAndDeal();
  if (HasFatalFailure()) return;
  const HandBehind hand = HandBehindTheBox(CardsShown());
  for (std::size_t i = 0; i < hand.toOwnTurn; ++i) server.Send(hand.frames[i]);
  ASSERT_TRUE(Run([this] { return Settled() && TurnButtonShown() && ClockShown(); })) << "the own turn does not open";
  const std::vector<int> askedBefore = Asked();

  KickOut(3);
  if (HasFatalFailure()) return;
  EXPECT_FALSE(TurnButtonShown()) << "the turn's buttons stay beside the box";
  EXPECT_FALSE(ClockShown()) << "the turn's clock stays beside the box";
  int turnFrames = 0;
  Run([] { return false; }, [&] { turnFrames += TurnButtonShown() || ClockShown() ? 1 : 0; }, 600);
  EXPECT_EQ(turnFrames, 0) << "frames with the turn's buttons or clock behind the box";
  EXPECT_TRUE(GameMsgBox::shareMessageBox()->IsOpen());
  EXPECT_EQ(Asked(), askedBefore) << "a request went to the server that kicked the player out";
}

INSTANTIATE_TEST_SUITE_P(EveryTable, KickOutTableTest, testing::ValuesIn(kNetTables), TableName);

}  // namespace
