// The bottom cards in sight on the Super table, played over a game-server
// connection (the loopback server of tests/support) with the own seat's
// choices and the card counter pressed through the window's input. On
// every mode, for every seat that can show its cards (the left and the
// right seat of three, the two-seat opponent, the own seat where the
// landlord is asked), a hand shown before the bids (a farmer's 17, the
// opponent's, the row standing when the landlord is named) or by the
// landlord at its first turn, with the card counter closed, opened during
// the bids or opened at the landlord's first turn: at every frame from the
// landlord's naming to the end of the landlord's first play and its
// animations, all three bottom cards are in sight (in the middle of the
// table, on their way to the top bar, or on its card side) and nothing lies
// over a turned one (support/TableLook.h, read off what the table draws).
// The landlord thinks longer than the bar's 10 s card side before it plays.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "cardlogic/ClassicMessages.h"
#include "cards/BaseCard.h"
#include "cards/SuperSelfHandCard.h"
#include "platform/gamebase/GameBaseProtocol.h"
#include "platform/framework/TcpClientSock.h"
#include "support/CompeteMatchFrames.h"
#include "support/LoopbackGameServer.h"
#include "support/SuperShownHandStages.h"
#include "support/SuperStages.h"
#include "support/TableAtRest.h"
#include "support/TableLook.h"
#include "variants/SuperTestSupport.h"
#include "widgets/CardCounterLayer.h"
#include "widgets/TopUI.h"

namespace supertest {
namespace {

using ddz::test::Bytes;
using ddz::test::Frames;
using ddz::test::LoopbackGameServer;
namespace bc = ddz::classic::BidChoice;

constexpr int kOwnChair = 1;
constexpr float kFrameSeconds = 1.0f / 30;
// The landlord's thought before its first play: past the bar's card side.
constexpr float kThinkSeconds = TopUI::kCardSideSeconds + 1;
// Frames looked at once the first play's table is at rest.
constexpr int kAfterRestFrames = 30;

// A frame as it travels: its length in bytes 2-3.
Bytes Sent(const Frame& f) {
  Bytes bytes = ddz::test::SizedFrameOf(f[1], f.size());
  for (std::size_t i = 4; i < f.size(); ++i) bytes[i] = f[i];
  return bytes;
}

enum class ShowAt { kBeforeTheBids, kAtTheFirstTurn };
enum class Counter { kClosed, kOpenedInTheBids, kOpenedAtTheFirstTurn };

struct Case {
  const char* name;  // the test's
  const char* what;
  int mode;
  int shower;  // the chair that shows its cards
  ShowAt show;
  int landlord;  // chair
};

// Every mode and seat that can show: a farmer's 17 before the bids (the
// landlord another seat, the own one too), the landlord's 20 at its first
// turn; on two seats the opponent's 17 before the bids whoever is named.
const Case kCases[] = {
    {"ScoresLeft17BeforeBidsRightLandlord", "scores, the left seat's 17 before the bids, the right seat landlord", 0, 0, ShowAt::kBeforeTheBids, 2},
    {"ScoresRight17BeforeBidsLeftLandlord", "scores, the right seat's 17 before the bids, the left seat landlord", 0, 2, ShowAt::kBeforeTheBids, 0},
    {"ScoresLeft17BeforeBidsOwnLandlord", "scores, the left seat's 17 before the bids, the own seat landlord", 0, 0, ShowAt::kBeforeTheBids, 1},
    {"ScoresLeftLandlord20", "scores, the left landlord's 20 at its first turn", 0, 0, ShowAt::kAtTheFirstTurn, 0},
    {"ScoresRightLandlord20", "scores, the right landlord's 20 at its first turn", 0, 2, ShowAt::kAtTheFirstTurn, 2},
    {"CallRobLeft17BeforeBidsRightLandlord", "call and rob, the left seat's 17 before the bids, the right seat landlord", 1, 0, ShowAt::kBeforeTheBids, 2},
    {"CallRobRight17BeforeBidsOwnLandlord", "call and rob, the right seat's 17 before the bids, the own seat landlord", 1, 2, ShowAt::kBeforeTheBids, 1},
    {"CallRobLeftLandlord20", "call and rob, the left landlord's 20 at its first turn", 1, 0, ShowAt::kAtTheFirstTurn, 0},
    {"CallRobRightLandlord20", "call and rob, the right landlord's 20 at its first turn", 1, 2, ShowAt::kAtTheFirstTurn, 2},
    {"CallRobOwnLandlordShows", "call and rob, the own landlord's cards at its first turn", 1, kOwnChair, ShowAt::kAtTheFirstTurn, 1},
    {"TwoSeatsOpponent17BeforeBidsOpponentLandlord", "two seats, the opponent's 17 before the bids, the opponent landlord", 2, 0, ShowAt::kBeforeTheBids, 0},
    {"TwoSeatsOpponent17BeforeBidsOwnLandlord", "two seats, the opponent's 17 before the bids, the own seat landlord", 2, 0, ShowAt::kBeforeTheBids, 1},
    {"TwoSeatsOpponentLandlord20", "two seats, the opponent landlord's 20 at its first turn", 2, 0, ShowAt::kAtTheFirstTurn, 0},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

const char* CounterName(Counter c) {
  switch (c) {
    case Counter::kClosed: return "the counter closed";
    case Counter::kOpenedInTheBids: return "the counter opened in the bids";
    default: return "the counter opened at the landlord's first turn";
  }
}

class BottomCardsInSight : public classictest::ClassicTest {
 protected:
  void SetUp() override {
    ClassicTest::SetUp();
    server = std::make_unique<LoopbackGameServer>();
    ASSERT_TRUE(server->ok());
    GlobalInfo& info = GameViewBase::m_GlobalInfo;
    info.iPlayMode = 0;
    info.iUserID = 42;
    std::snprintf(info.szUserToken, sizeof info.szUserToken, "tok");
    std::snprintf(info.szServerIP, sizeof info.szServerIP, "127.0.0.1");
    info.iServerPort = static_cast<std::uint16_t>(server->port());
    info.bGuideShown = 1;
    server->Ignore(gamebase::ReqType::KeepAlive);
    view = TestSuperView::create();
    scene->addChild(view);
  }
  void TearDown() override {
    GameViewBase::GetMainSocket().DisconnectServer(0, false);
    server.reset();
    ClassicTest::TearDown();
  }

  // One frame with the server served on both sides of it; with the
  // landlord named, the frame is read for the bottom cards and what it
  // finds first is kept.
  void Step() {
    server->Serve();
    director->mainLoop(kFrameSeconds);
    server->Serve();
    ++frames;
    if (view->m_TableItem.iLandOwnerPos < 0) return;
    ++looked;
    if (!fault.empty()) return;
    const ddz::tour::TableFrame frame(scene, *view);
    const ddz::tour::BottomCardsSeen seen = ddz::tour::SeeBottomCards(frame, *view);
    std::vector<std::string> found = ddz::tour::BottomCardsOutOfSight(frame, *view);
    if (seen.InSight() < 3)
      found.push_back(std::to_string(seen.InSight()) + " of the 3 bottom cards in sight");
    if (!found.empty()) fault = "frame " + std::to_string(frames) + ": " + found.front();
  }
  // Frames until `done` holds; whether it did within `limit` frames.
  template <class Done>
  bool RunUntil(Done&& done, int limit = 1200) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  bool MessagesPass() { return RunUntil([] { return ddz::test::NextMessageWouldPass(); }); }
  void RunSeconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrameSeconds); ++i) Step();
  }
  // A click on `node` through the window's mouse; false when it is not shown.
  bool Click(const cocos2d::Node* node) {
    if (node == nullptr || !ddz::tour::ShownOnStage(node)) return false;
    ddz::test::MouseClick(ddz::tour::WorldCentre(node));
    return true;
  }
  bool ClickCounter() {
    auto* bar = dynamic_cast<TopUI*>(view->m_pTopUI);
    return bar != nullptr && Click(bar->GetTopBtn(TopUIBase::kCardCounterBtn)) && bar->IsCounterOpen();
  }
  // Waits for the own hand's `button`, then clicks it.
  bool ClickWhenShown(const std::function<cocos2d::ui::Button*(SuperSelfHandCard*)>& button) {
    const auto shown = [&] {
      SuperSelfHandCard* hand = view->GetSelfHand();
      return hand != nullptr && ddz::test::ButtonShown(button(hand));
    };
    return RunUntil(shown, 300) && Click(button(view->GetSelfHand()));
  }

  void Play(const Case& c, Counter counter);

  std::unique_ptr<LoopbackGameServer> server;
  TestSuperView* view = nullptr;
  int frames = 0;
  int looked = 0;
  std::string fault;
};

void BottomCardsInSight::Play(const Case& c, Counter counter) {
  const bool two = c.mode == ddz::PlayerCountMode::TwoSeat;
  const bool scores = c.mode == ddz::PlayerCountMode::ThreeSeat;
  const bool ownLandlord = c.landlord == kOwnChair;
  const SuperDeal deal = StagedDeal(c.mode);
  const std::array<std::uint8_t, 3>& bottom = deal.bottom;
  std::vector<std::uint8_t> twenty = deal.chairs[static_cast<std::size_t>(c.landlord)];
  twenty.insert(twenty.end(), bottom.begin(), bottom.end());

  Frames seated = {gamebase::BuildSitResult(true, 3, kOwnChair), Sent(ModeMsg(c.mode))};
  for (int chair = 0; chair < (two ? 2 : 3); ++chair)
    seated.push_back(gamebase::BuildPlayerJoin(ddz::test::MatchPlayer(41 + chair, chair)));
  seated.push_back(Sent(SettingsMsg(SeatedRules(c.mode))));
  seated.push_back(Sent(DealOfChairs(deal.chairs, C(1, 5), c.landlord, 40, 0)));
  gamebase::AuthenResult login;
  login.self = ddz::test::MatchPlayer(42, kOwnChair);
  const Frame named = Landlord(c.landlord, 3, bottom[0], bottom[1], bottom[2]);
  server->Expect(gamebase::ReqType::Authen, {gamebase::BuildAuthenResult(login)})
      .ExpectBytes(gamebase::BuildSitRequest(), seated)
      .Expect(ddz::classic::MsgType::DealReceived);
  // The own seat's requests the script still waits for once dealt.
  std::size_t ownRequests = 0;
  if (ownLandlord) {
    const int bid = scores ? 3 : bc::Call;
    server->ExpectBytes(Sent(ddz::classic::BuildBidRequest(bid)), {Sent(Bid(54, kOwnChair, bid)), Sent(named)});
    if (c.shower == kOwnChair) server->ExpectBytes(Sent(ddz::classic::BuildShowHandRequest()));
    server->Expect(ddz::classic::MsgType::Play);
    ownRequests = server->StepsLeft() - 3;
  }
  view->IniMainSocketAuthen();
  ASSERT_TRUE(RunUntil([&] { return server->StepsLeft() == ownRequests && MessagesPass(); }))
      << "the deal did not come to its end; " << server->StepsLeft() << " steps left";

  // The bids: a hand shown first, the counter opened while they go on.
  if (c.show == ShowAt::kBeforeTheBids)
    server->Send(Sent(ShowHandFrame(c.shower, deal.chairs[static_cast<std::size_t>(c.shower)])));
  ASSERT_TRUE(MessagesPass());
  if (counter == Counter::kOpenedInTheBids) {
    ASSERT_TRUE(ClickCounter()) << "the counter did not open in the bids";
  }
  if (ownLandlord) {
    server->Send(Sent(Bid(72, kOwnChair, scores ? 0 : 1)));
    ASSERT_TRUE(ClickWhenShown([scores](SuperSelfHandCard* hand) {
      return scores ? hand->GetMainButton(SelfHandCard::kBtnBid3) : hand->GetPairButton(SelfHandCard::kPairCall, 1);
    })) << "no own bid to press";
  } else {
    server->Send(Sent(Bid(54, c.landlord, scores ? 3 : bc::Call)));
    server->Send(Sent(named));
  }
  ASSERT_TRUE(RunUntil([&] { return view->m_TableItem.iLandOwnerPos >= 0; })) << "no landlord named";
  ASSERT_TRUE(MessagesPass());

  // The landlord's first turn: its cards shown, the counter opened; it
  // thinks, then plays its first card.
  server->Send(Sent(Bid(73, c.landlord, 0)));
  ASSERT_TRUE(MessagesPass());
  if (counter == Counter::kOpenedAtTheFirstTurn) {
    ASSERT_TRUE(ClickCounter()) << "the counter did not open at the landlord's first turn";
    RunSeconds(1);  // looked at open before the hand is shown
  }
  if (ownLandlord && c.mode == ddz::PlayerCountMode::ThreeSeatWildcard) {
    const int side = c.shower == kOwnChair ? 1 : 0;
    ASSERT_TRUE(ClickWhenShown(
        [side](SuperSelfHandCard* hand) { return hand->GetPairButton(SelfHandCard::kPairShowHand, side); }))
        << "no show-hand question";
  } else if (c.show == ShowAt::kAtTheFirstTurn) {
    server->Send(Sent(ShowHandFrame(c.landlord, twenty)));
  }
  RunSeconds(kThinkSeconds);
  if (ownLandlord) {
    // The lowest card picked by a click, and played.
    SuperSelfHandCard* hand = view->GetSelfHand();
    cocos2d::Vec2 at;
    ASSERT_TRUE(hand != nullptr && !hand->GetCards().empty() &&
                ddz::tour::OwnCardClickPoint(hand, hand->GetCards().back()->iCardIndex, &at));
    ddz::test::MouseClick(at);
    ASSERT_TRUE(ClickWhenShown([](SuperSelfHandCard* own) { return own->GetMainButton(SelfHandCard::kBtnPlay); }))
        << "the own first play was not pressed";
  } else {
    server->Send(Sent(supertest::Play(c.landlord, {deal.chairs[static_cast<std::size_t>(c.landlord)].back()})));
  }
  const int landlordSeat = ownLandlord ? DDZGameView::kOwnSeat : two ? 0 : c.landlord;
  ASSERT_TRUE(RunUntil([&] { return view->m_pSendCard[landlordSeat]->GetCardCount() > 0; }))
      << "the landlord's first play did not come";
  ASSERT_TRUE(RunUntil([&] { return ddz::test::TableAtRest(*view); }));
  for (int i = 0; i < kAfterRestFrames; ++i) Step();

  EXPECT_EQ(fault, "");
  EXPECT_GT(looked, static_cast<int>(kThinkSeconds / kFrameSeconds)) << "too few frames looked at";
  EXPECT_TRUE(server->ScriptDone()) << server->StepsLeft() << " steps left";
  EXPECT_EQ(server->mismatches, std::vector<std::string>{});
  // Both in sight at the end: the bottom cards on the bar, the shown row,
  // the counter as the player left it.
  auto* bar = dynamic_cast<TopUI*>(view->m_pTopUI);
  ASSERT_NE(bar, nullptr);
  for (int i = 0; i < TopUI::kBaseCards; ++i) EXPECT_TRUE(ddz::tour::ShownOnStage(bar->GetBaseCard(i))) << i;
  if (c.shower != kOwnChair) {
    EXPECT_TRUE(ddz::tour::ShownOnStage(view->m_pMingCard[two ? 0 : c.shower])) << "the shown row";
  }
  if (counter != Counter::kClosed) {
    EXPECT_TRUE(ddz::tour::ShownOnStage(bar->GetCardCounter())) << "the counter";
  }
}

// One case of kCases a test, each with the counter closed, opened in the
// bids and opened at the landlord's first turn.
class BottomCardsInSightOf : public BottomCardsInSight, public ::testing::WithParamInterface<Case> {};

TEST_P(BottomCardsInSightOf, EveryFrameFromTheirTurnToTheEndOfTheLandlordsFirstPlay) {
  const Case& c = GetParam();
  for (Counter counter : {Counter::kClosed, Counter::kOpenedInTheBids, Counter::kOpenedAtTheFirstTurn}) {
    SCOPED_TRACE(std::string(c.what) + ", " + CounterName(counter));
    if (!NextCase()) return;
    frames = looked = 0;
    fault.clear();
    Play(c, counter);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryModeAndSeat, BottomCardsInSightOf, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace supertest
