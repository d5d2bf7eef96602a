// The referee the staged tables' hands are judged by (support/HandReferee.h):
// fed a hand its table's rules allow up to one message, it refuses nothing;
// fed then one message those rules forbid, it refuses that message and says
// why. One case per kind of fault, on the table that showed it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cardlogic/ClassicMessages.h"
#include "cardlogic/SRMessages.h"
#include "support/HandReferee.h"
#include "support/SRFrames.h"
#include "support/SuperFrames.h"

namespace {

using ddz::test::HandReferee;
namespace classic = ddz::classic;
namespace bc = ddz::classic::BidChoice;

// Card bytes: (suit << 5) | v, suits 0 ♠ 1 ♥ 2 ♦ 3 ♣.
constexpr std::uint8_t C(int suit, int v) { return static_cast<std::uint8_t>((suit << 5) | v); }
constexpr int kMin = -2147483647 - 1, kMax = 2147483647;

// ---- the Super table (chair 0 the landlord, the own chair 1) ----

// The own 17 cards: 3..K, A, 2 of spades and 3♥ 4♥ 5♥ 6♥; the other seats'
// cards not shown.
std::array<std::vector<std::uint8_t>, 3> SuperChairs() {
  return {std::vector<std::uint8_t>{},
          {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 2, C(1, 3), C(1, 4), C(1, 5), C(1, 6)},
          std::vector<std::uint8_t>{}};
}
// The call-and-rob table of `mode` (1 or 2) with the rules bytes `rules`,
// dealt `chairs` (base 40): the own chair calls (pressed), chair 2 (three
// seats) lets it stand, chair 0 robs and is the landlord, with the bottom
// ♥10 ♥J ♥Q.
void CallAndRob(HandReferee& r, int mode, const std::array<std::vector<std::uint8_t>, 3>& chairs,
                const std::array<std::uint8_t, 6>& rules) {
  r.Feed(supertest::ModeMsg(mode));
  r.Feed(supertest::SettingsMsg(rules));
  r.Feed(supertest::DealOfChairs(chairs, C(1, 5), 1, 40, 0));
  r.Feed(supertest::Bid(72, 1, 1));
  r.FeedRequest(classic::BuildBidRequest(bc::Call));
  r.Feed(supertest::Bid(54, 1, bc::Call));
  if (mode != ddz::PlayerCountMode::TwoSeat) {
    r.Feed(supertest::Bid(72, 2, 2));
    r.Feed(supertest::Bid(54, 2, bc::DontRob));
  }
  r.Feed(supertest::Bid(72, 0, 2));
  r.Feed(supertest::Bid(54, 0, bc::Rob));
  r.Feed(supertest::Landlord(0, 3));
}
// Each of `chairs` doubles on its doubling turn, the own chair by a press.
void Doublings(HandReferee& r, std::initializer_list<int> chairs) {
  constexpr int kDoublingTurn = 3;
  for (int chair : chairs) {
    r.Feed(supertest::Bid(72, chair, kDoublingTurn));
    if (chair == 1) r.FeedRequest(classic::BuildBidRequest(bc::Double));
    r.Feed(supertest::Bid(54, chair, bc::Double));
  }
}
// Mode 1 with the rules bytes `rules`, the landlord's turn.
void SuperBidding(HandReferee& r, const std::array<std::uint8_t, 6>& rules) {
  CallAndRob(r, ddz::PlayerCountMode::ThreeSeatWildcard, SuperChairs(), rules);
  r.Feed(supertest::Bid(73, 0, 0));
}
// Mode 0, scores bid: the landlord (chair 0) leads ♥7..♥J, its one play;
// the own chair passes (pressed); chair 2 beats it with ♦8..♦Q; the landlord
// and the own chair pass; chair 2 goes out with ♣3..♣A. The farmers won, an
// anti-spring.
void SuperFarmersWin(HandReferee& r) {
  r.Feed(supertest::ModeMsg(0));
  r.Feed(supertest::DealOfChairs(SuperChairs(), C(1, 5), 1, 40, 0));
  r.FeedRequest(classic::BuildBidRequest(0));
  r.Feed(supertest::Bid(54, 1, 0));
  r.Feed(supertest::Bid(54, 2, 0));
  r.Feed(supertest::Bid(54, 0, 1));
  r.Feed(supertest::Landlord(0, 1, C(2, 13), C(1, 13), C(2, 1)));
  std::vector<std::uint8_t> lead, beat, out;
  for (int v = 7; v <= 11; ++v) lead.push_back(C(1, v));
  for (int v = 8; v <= 12; ++v) beat.push_back(C(2, v));
  for (int v = 3; v <= 13; ++v) out.push_back(C(3, v));
  out.push_back(C(3, 1));
  r.Feed(supertest::Play(0, lead, 21, 11));
  r.FeedRequest(classic::BuildPlayRequest({}, -1, 0));
  r.Feed(supertest::Play(1, {}));
  r.Feed(supertest::Play(2, beat, 21, 12));
  r.Feed(supertest::Play(0, {}));
  r.FeedRequest(classic::BuildPlayRequest({}, -1, 0));
  r.Feed(supertest::Play(1, {}));
  r.Feed(supertest::Play(2, out, 28, 14));
}

// Mode 1 with every seat doubling after the rob (the multiple 4): the
// landlord goes out at once with the plane 10..K and the pairs 8, 9, A, 2,
// the farmers never having played (a spring: the multiple 8).
std::vector<std::uint8_t> LandlordsWholeHand() {
  std::vector<std::uint8_t> plane;
  for (int v = 10; v <= 13; ++v)
    for (int suit : {1, 2, 3}) plane.push_back(C(suit, v));
  for (int v : {8, 9, 1, 2}) plane.insert(plane.end(), {C(2, v), C(3, v)});
  return plane;
}
void SuperDoubledSpring(HandReferee& r, bool landlordShowsHand) {
  SuperBidding(r, {1, 1, 0, 0, 1, 0});
  Doublings(r, {2, 1, 0});
  if (landlordShowsHand) {
    supertest::Frame shown = supertest::FrameOf(23, 29);
    const std::vector<std::uint8_t> cards = LandlordsWholeHand();
    for (std::size_t i = 0; i < cards.size(); ++i) shown[9 + i] = cards[i];
    r.Feed(shown);
  }
  r.Feed(supertest::Play(0, LandlordsWholeHand()));
}
void SuperDoubledSpring(HandReferee& r) { SuperDoubledSpring(r, false); }
void SuperShownDoubledSpring(HandReferee& r) { SuperDoubledSpring(r, true); }

// The two-seat table, dealt from its deck (5 up): the own 17 cards are the
// spades and hearts 5..9, 10..A of spades and the 2s of spades and hearts.
std::array<std::vector<std::uint8_t>, 3> TwoSeatChairs() {
  std::vector<std::uint8_t> own;
  for (int v = 5; v <= 9; ++v)
    for (int suit : {0, 1}) own.push_back(C(suit, v));
  for (int v : {10, 11, 12, 13, 1, 2}) own.push_back(C(0, v));
  own.push_back(C(1, 2));
  return {std::vector<std::uint8_t>{}, own, std::vector<std::uint8_t>{}};
}
std::vector<ddz::CardCode> Codes(const std::vector<std::uint8_t>& bytes) {
  std::vector<ddz::CardCode> codes;
  for (std::uint8_t b : bytes) codes.push_back(ddz::CardByteToCode(b));
  return codes;
}
// The own chair calls, chair 0 robs (the multiple 2) and is the landlord;
// both double; the landlord's turn.
void TwoSeatBidding(HandReferee& r) {
  CallAndRob(r, ddz::PlayerCountMode::TwoSeat, TwoSeatChairs(), {1, 1, 0, 0, 1, 0});
  Doublings(r, {0, 1});
  r.Feed(supertest::Bid(73, 0, 0));
}
// Then the landlord leads the triple ♦7 ♣7 and the small joker standing for
// a 7, which the own seat passes (pressed), and ♦5 ♣5, which it beats with
// its 2s; it goes out with the pair straight 5..9 and the straight 10..A,
// the landlord passing (each own play pressed).
void TwoSeatOwnSeatWins(HandReferee& r) {
  TwoSeatBidding(r);
  r.Feed(supertest::Play(0, {C(2, 7), C(3, 7), C(0, 7)}, 48, 7, {16}, {C(0, 7)}));
  r.FeedRequest(classic::BuildPlayRequest({}, -1, 0));
  r.Feed(supertest::Play(1, {}));
  r.Feed(supertest::Play(0, {C(2, 5), C(3, 5)}));
  const std::vector<std::uint8_t> own = TwoSeatChairs()[1];
  const std::vector<std::vector<std::uint8_t>> plays = {
      {own.begin() + 15, own.end()}, {own.begin(), own.begin() + 10}, {own.begin() + 10, own.begin() + 15}};
  for (const std::vector<std::uint8_t>& play : plays) {
    if (&play != &plays.front()) r.Feed(supertest::Play(0, {}));
    r.FeedRequest(classic::BuildPlayRequest(Codes(play), -1, 0));
    r.Feed(supertest::Play(1, play));
  }
}
// What the deal and the bottom cards leave of the two-seat deck in the hand
// above (no card of it played): the 6s, Ks, As and 2s of diamonds and clubs
// and the ♥A.
std::vector<std::uint8_t> TwoSeatOutOfTheGame() {
  return {C(2, 6), C(3, 6), C(2, 13), C(3, 13), C(1, 1), C(2, 1), C(3, 1), C(2, 2), C(3, 2)};
}
// A three-seat result listing no kept cards: each chair's amount and the
// spring flag.
supertest::Frame ThreeSeatResult(const std::vector<int>& amounts, int spring) {
  return supertest::ResultOfChairs(amounts, {}, spring);
}
// A two-seat result: the landlord's amount, the own seat's, and the third
// block.
supertest::Frame TwoSeatResult(int landlord, int own, const std::vector<std::uint8_t>& outOfTheGame) {
  return supertest::ResultOfChairs({landlord, own}, {std::vector<std::uint8_t>{}, {}, outOfTheGame});
}

// ---- the four-player table (the own chair 1) ----

srtest::Frame SRDeal(int base) {
  srtest::DealFields deal;
  deal.own = srtest::SomeHand();
  deal.landerChair = 1;
  deal.landerCard = C(0, 3);
  deal.baseScore = base;
  return srtest::Deal(deal);
}
std::vector<std::uint8_t> SRBottom() {
  return {C(2, 5), C(2, 6), C(2, 7), C(2, 8), C(3, 5), C(3, 6), C(3, 7), C(3, 8)};
}
// The own chair bids 1 (pressed), chair 2 bids 2, chairs 3 and 0 pass.
void SRBidding(HandReferee& r) {
  r.Feed(SRDeal(10));
  r.Feed(srtest::Turn(ddz::sr::ServerType::BidTurn, 1));
  r.FeedRequest(ddz::sr::BuildBidRequest(1));
  r.Feed(srtest::Bid(1, 1));
  r.Feed(srtest::Bid(2, 2));
  r.Feed(srtest::Bid(3, 0));
  r.Feed(srtest::Bid(0, 0));
}
// The same bidding with chair 3 bidding 3 over it: chair 3 is the landlord.
void SRLandlordChair3(HandReferee& r) {
  r.Feed(SRDeal(10));
  r.FeedRequest(ddz::sr::BuildBidRequest(1));
  r.Feed(srtest::Bid(1, 1));
  r.Feed(srtest::Bid(2, 2));
  r.Feed(srtest::Bid(3, 3));
  r.Feed(srtest::Landlord(3, 3, SRBottom()));
}
// Then the landlord leads its pair of 4s and chair 0 beats it with 9s.
void SRPlays(HandReferee& r) {
  SRLandlordChair3(r);
  r.Feed(srtest::Turn(ddz::sr::ServerType::PlayTurn, 3));
  r.Feed(srtest::Played(3, {C(2, 4), C(3, 4)}));
  r.Feed(srtest::Turn(ddz::sr::ServerType::PlayTurn, 0));
  r.Feed(srtest::Played(0, {C(2, 9), C(3, 9)}));
}
// Or the landlord (base 10 x bid 3) goes out: thirteen pairs from the 2 to
// the A, the others passing, then 3♦..9♦; the farmers never played (a
// spring: multiple 2).
void SRLandlordGoesOut(HandReferee& r) {
  SRLandlordChair3(r);
  std::vector<std::uint8_t> pairs, straight;
  for (int v : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1}) {
    pairs.push_back(C(2, v));
    pairs.push_back(C(3, v));
  }
  for (int v = 3; v <= 9; ++v) straight.push_back(C(2, v));
  r.Feed(srtest::Played(3, pairs));
  r.Feed(srtest::Played(0, {}));
  r.FeedRequest(ddz::sr::BuildPlayRequest({}));
  r.Feed(srtest::Played(1, {}));
  r.Feed(srtest::Played(2, {}));
  r.Feed(srtest::Played(3, straight));
}
srtest::Frame SRResult(const std::array<int, 4>& scores, int spring) {
  srtest::ResultFields result;
  result.scores = scores;
  result.spring = spring;
  return srtest::Result(result);
}

// ---- the classic table of the local server (the own chair 1 bids first) ----

classic::Message ClassicDeal() {
  classic::DealBlocks deal;
  const std::uint8_t own[17] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 2, C(1, 3), C(1, 4), C(1, 5), C(1, 6)};
  for (int i = 0; i < 17; ++i) deal.hands[1][static_cast<std::size_t>(i)] = own[i];
  deal.firstBidder = 1;
  return classic::BuildDeal(deal);
}
// The own chair bids 1 (pressed), chair 2 bids 3: chair 2 is the landlord
// and leads a pair of 8s.
void ClassicPlays(HandReferee& r) {
  r.Feed(ClassicDeal());
  r.Feed(classic::BuildBidTurn(1, 0));
  r.FeedRequest(classic::BuildBidRequest(1));
  r.Feed(classic::BuildBidResult(1, 1, 0));
  r.Feed(classic::BuildBidResult(2, 3, 0));
  r.Feed(classic::BuildLandlord(2, 3, {C(2, 13), C(3, 13), C(1, 13)}));
  r.Feed(classic::BuildPlayTurn(2));
  const ddz::CardByte eights[] = {C(2, 8), C(3, 8)};
  r.Feed(classic::BuildPlayed(2, eights));
}

// The mode-0 Super table whose rules bytes make the jokers wildcards: the
// landlord (chair 0) bid 3 after two passes.
void SuperModeZeroBidding(HandReferee& r) {
  r.Feed(supertest::ModeMsg(0));
  r.Feed(supertest::SettingsMsg({0, 0, 0, 0, 1, 0}));
  r.Feed(supertest::DealOfChairs(SuperChairs(), C(1, 5), 1, 40, 0));
  r.FeedRequest(classic::BuildBidRequest(0));
  r.Feed(supertest::Bid(54, 1, 0));
  r.Feed(supertest::Bid(54, 2, 0));
  r.Feed(supertest::Bid(54, 0, 3));
  r.Feed(supertest::Landlord(0, 3));
}
// The own chair bids 2 (pressed).
void ClassicBid2(HandReferee& r) {
  r.Feed(ClassicDeal());
  r.FeedRequest(classic::BuildBidRequest(2));
  r.Feed(classic::BuildBidResult(1, 2, 0));
}
// The classic hand on: chair 0 passes, the own seat presses ♠9 ♠10.
void ClassicOwnPressesNoPattern(HandReferee& r) {
  ClassicPlays(r);
  r.Feed(classic::BuildPlayed(0, {}));
  r.FeedRequest(classic::BuildPlayRequest({ddz::CardByteToCode(C(0, 9)), ddz::CardByteToCode(C(0, 10))}, -1, 0));
}
// Or chair 0 and the own seat (pressed) pass: the lead is the landlord's.
void ClassicBackToTheLandlord(HandReferee& r) {
  ClassicPlays(r);
  r.Feed(classic::BuildPlayed(0, {}));
  r.FeedRequest(classic::BuildPlayRequest({}, -1, 0));
  r.Feed(classic::BuildPlayed(1, {}));
}
classic::Message ClassicPlayed(int chair, std::vector<ddz::CardByte> cards) {
  return classic::BuildPlayed(chair, cards);
}
// A tournament deal giving chair c the first 17 cards of suit c, round the
// 13 values: ♠A..♠4 twice over.
std::vector<std::uint8_t> CompeteDealTwice() {
  std::vector<std::uint8_t> deal(112, 0);
  deal[1] = classic::MsgType::Deal;
  for (int chair = 0; chair < 3; ++chair)
    for (int i = 0; i < 17; ++i) deal[static_cast<std::size_t>(35 + 17 * chair + i)] = C(chair, 1 + i % 13);
  return deal;
}

HandReferee ClassicLocal() { return HandReferee::Classic(true); }
void Nothing(HandReferee&) {}

struct ForbiddenCase {
  const char* what;
  HandReferee (*table)();
  void (*allowed)(HandReferee&);   // a hand the rules allow so far
  std::vector<std::uint8_t> next;  // the message they forbid next
  std::vector<std::string> said;   // what the refusals say
};

TEST(StagedHandReferee, RefusesEachMessageItsTablesRulesForbidAndNothingBefore) {
  const auto wildBidding = [](HandReferee& r) { SuperBidding(r, {1, 1, 0, 0, 1, 0}); };
  const auto tameBidding = [](HandReferee& r) { SuperBidding(r, {1, 1, 0, 0, 0, 0}); };
  const std::vector<ForbiddenCase> cases = {
      {"a lead of cards the own hand holds, with a joker the rules bytes make no wildcard",
       HandReferee::Super,
       tameBidding,
       supertest::Play(0, {C(0, 5), C(1, 5), C(2, 5)}, 48, 5, {16}, {C(2, 5)}),
       {"does not hold ♠5", "a joker standing for another card", "chair 0 plays ♠5 ♥5 小王"}},
      {"a doubling turn after the first play",
       HandReferee::Super,
       [](HandReferee& r) {
         SuperBidding(r, {1, 1, 0, 0, 1, 0});
         r.Feed(supertest::Play(0, {C(2, 7)}, 1, 7));
       },
       supertest::Bid(72, 2, 3),
       {"chair 2's doubling turn outside the doubling before the first play"}},
      {"a joker standing for a card on the table without wildcards (mode 0)",
       HandReferee::Super,
       SuperModeZeroBidding,
       supertest::Play(0, {C(2, 7), C(3, 7), C(0, 7)}, 48, 7, {16}, {C(0, 7)}),
       {"a joker standing for another card, which this table's rules forbid"}},
      {"a result while every seat still holds its cards",
       HandReferee::Super,
       wildBidding,
       supertest::ResultMsg({kMin, kMax, kMin}),
       {"a result while no hand is empty (chair 0 holds 20, chair 1 holds 17, chair 2 holds 17)"}},
      {"the other farmer losing under the farmers' win",
       HandReferee::Super,
       SuperFarmersWin,
       supertest::ResultMsg({kMin, kMax, kMin}, 1),
       {"chair 2, a farmer on the side that won, gets -2147483648"}},
      {"a spring flag the hand does not have",
       HandReferee::Super,
       SuperFarmersWin,
       supertest::ResultMsg({kMin, kMax, kMax}, 0),
       {"the result's spring flag is clear for a hand that is a spring"}},
      {"the four-player landlord winning with cards in hand",
       HandReferee::FourPlayer,
       SRPlays,
       SRResult({-30, -30, -30, 90}, 0),
       {"a result while no hand is empty", "chair 3 holds 31"}},
      {"a final bid above the highest bid",
       HandReferee::FourPlayer,
       SRBidding,
       srtest::Landlord(2, 3, SRBottom()),
       {"the final bid 3 is not the highest bid 2"}},
      {"a landlord who is not the highest bidder",
       HandReferee::FourPlayer,
       SRBidding,
       srtest::Landlord(3, 2, SRBottom()),
       {"chair 3 is named landlord, but chair 2 bid highest"}},
      {"the right seat's turn before the own first turn",
       HandReferee::FourPlayer,
       SRPlays,
       srtest::Turn(ddz::sr::ServerType::PlayTurn, 2),
       {"chair 2's play turn comes before chair 1's"}},
      {"the right seat's play before the own first turn",
       HandReferee::FourPlayer,
       SRPlays,
       srtest::Played(2, {C(2, 12), C(3, 12)}),
       {"chair 2 plays ♦Q ♣Q before chair 1's turn"}},
      {"amounts that base x bid x multiple cannot make",
       HandReferee::FourPlayer,
       SRLandlordGoesOut,
       SRResult({-700000000, -700000000, -700000000, 2100000000}, 1),
       {"chair 0 (a farmer) gets -700000000, where base 10 x bid 3 x multiple 2 makes -60",
        "chair 3 (the landlord) gets 2100000000, where base 10 x bid 3 x multiple 2 makes 180"}},
      {"the own bid as a server message with no press before it",
       HandReferee::FourPlayer,
       [](HandReferee& r) { r.Feed(SRDeal(10)); },
       srtest::Bid(1, 2),
       {"the own seat's bid 2 came without a press"}},
      {"a bid that does not beat the highest",
       ClassicLocal,
       ClassicBid2,
       classic::BuildBidResult(2, 1, 0),
       {"chair 2 bids 1 under or at the highest bid 2"}},
      {"a play that does not beat the table",
       ClassicLocal,
       ClassicPlays,
       ClassicPlayed(0, {C(2, 7), C(3, 7)}),
       {"chair 0 plays ♦7 ♣7, which does not beat the play on the table"}},
      {"a play the rules do not read",
       ClassicLocal,
       ClassicOwnPressesNoPattern,
       ClassicPlayed(1, {C(0, 9), C(0, 10)}),
       {"chair 1 plays ♠9 ♠10, which the table's rules do not read as a play"}},
      {"a pass on the seat's own lead",
       ClassicLocal,
       ClassicBackToTheLandlord,
       ClassicPlayed(2, {}),
       {"chair 2 passes on its own lead"}},
      {"a card dealt twice",
       HandReferee::Compete,
       Nothing,
       CompeteDealTwice(),
       {"the deal gives ♠A to chair 0, but it is already in the game"}},
  };
  // The Super table's deck and stakes (its table kinds: modes 0, 1, 2).
  std::vector<std::uint8_t> threesAndFours = TwoSeatOutOfTheGame();
  for (int v : {3, 4})
    for (int suit = 0; suit < 4; ++suit) threesAndFours.push_back(C(suit, v));
  const std::vector<ForbiddenCase> superCases = {
      {"a 3 dealt on the two-seat table, whose deck starts at the 5",
       HandReferee::Super,
       [](HandReferee& r) { r.Feed(supertest::ModeMsg(2)); },
       supertest::DealOfChairs(SuperChairs(), C(1, 5), 1, 40, 0),
       {"the deal gives ♠3 to chair 1, which the table's deck does not hold",
        "the deal gives ♥4 to chair 1, which the table's deck does not hold"}},
      {"a 4 played from a hand no message shows, on the two-seat table",
       HandReferee::Super,
       TwoSeatBidding,
       supertest::Play(0, {C(2, 4), C(3, 4)}),
       {"chair 0 plays ♦4 ♣4, but the table's deck holds no ♦4"}},
      {"the two-seat result's cards out of the game with the 3s and 4s of a whole deck",
       HandReferee::Super,
       TwoSeatOwnSeatWins,
       TwoSeatResult(-320, 320, threesAndFours),
       {"the result lists ♠3 as out of the game, which the table's deck does not hold",
        "the result lists 17 cards out of the game, where the deck leaves 9"}},
      {"a mode-0 landlord's loss that is not the farmers' stakes together",
       HandReferee::Super,
       SuperFarmersWin,
       ThreeSeatResult({-100, 80, 80}, 1),
       {"chair 0 (the landlord) gets -100, where base 40 x bid 1 x multiple 2 makes -160"}},
      {"mode-1 stakes that leave out the seats' doublings",
       HandReferee::Super,
       SuperDoubledSpring,
       ThreeSeatResult({640, -320, -320}, 1),
       {"chair 2 (a farmer) gets -320, where base 40 x bid 1 x multiple 8 x 4 for the doublings makes -1280",
        "chair 0 (the landlord) gets 640, where base 40 x bid 1 x multiple 8 with the doublings makes 2560"}},
      {"the widest amounts a result holds on the two-seat table",
       HandReferee::Super,
       TwoSeatOwnSeatWins,
       TwoSeatResult(kMin, kMax, TwoSeatOutOfTheGame()),
       {"chair 1 (a farmer) gets 2147483647, where base 40 x bid 1 x multiple 2 x 4 for the doublings makes 320",
        "chair 0 (the landlord) gets -2147483648, where base 40 x bid 1 x multiple 2 with the doublings makes -320"}},
  };
  std::vector<ForbiddenCase> all = cases;
  all.insert(all.end(), superCases.begin(), superCases.end());
  for (const ForbiddenCase& c : all) {
    SCOPED_TRACE(c.what);
    HandReferee referee = c.table();
    c.allowed(referee);
    EXPECT_EQ(referee.Refusals(), std::vector<std::string>{}) << "refused before the forbidden message";
    const std::size_t before = referee.Refusals().size();
    referee.Feed(c.next);
    const std::vector<std::string> refused(referee.Refusals().begin() + static_cast<std::ptrdiff_t>(before),
                                           referee.Refusals().end());
    for (const std::string& said : c.said) {
      bool found = false;
      for (const std::string& why : refused) found = found || why.find(said) != std::string::npos;
      EXPECT_TRUE(found) << "no refusal says \"" << said << "\"; refused: " << ::testing::PrintToString(refused);
    }
  }
}

// The Super results whose amounts the table's figures make, mode by mode:
// nothing refused, and the multiple the table shows at the result.
TEST(StagedHandReferee, TakesTheSuperStakesTheBaseTheMultipleAndTheDoublingsMake) {
  const struct {
    const char* what;
    void (*hand)(HandReferee&);
    std::vector<std::uint8_t> result;
    int multiple;
  } cases[] = {
      {"mode 0: bid 1, the anti-spring doubles", SuperFarmersWin, ThreeSeatResult({-160, 80, 80}, 1), 2},
      {"mode 1: call, rob, spring; every seat doubled", SuperDoubledSpring,
       ThreeSeatResult({2560, -1280, -1280}, 1), 8},
      {"mode 1: the same with the landlord's hand shown", SuperShownDoubledSpring,
       ThreeSeatResult({5120, -2560, -2560}, 1), 16},
      {"mode 2: call, rob; both seats doubled, the farmer won", TwoSeatOwnSeatWins,
       TwoSeatResult(-320, 320, TwoSeatOutOfTheGame()), 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HandReferee referee = HandReferee::Super();
    c.hand(referee);
    referee.Feed(c.result);
    EXPECT_EQ(referee.Refusals(), std::vector<std::string>{});
    EXPECT_EQ(referee.Multiple(), c.multiple);
  }
}

// A rocket doubles the multiple on every table where the seats call and rob:
// at once on two seats, once its throw has landed on three (the table's
// doubling sign), so the amounts of a hand with a bomb add up on both.
TEST(StagedHandReferee, ARocketDoublesTheMultipleWhereTheSeatsCallAndRob) {
  const struct {
    int mode;
    std::array<std::vector<std::uint8_t>, 3> chairs;
    int multipleBefore;  // the call and the rob
  } cases[] = {
      {ddz::PlayerCountMode::ThreeSeatWildcard, SuperChairs(), 4},
      {ddz::PlayerCountMode::TwoSeat, TwoSeatChairs(), 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    HandReferee referee = HandReferee::Super();
    CallAndRob(referee, c.mode, c.chairs, {1, 1, 0, 0, 1, 0});
    referee.Feed(supertest::Bid(73, 0, 0));
    EXPECT_EQ(referee.Multiple(), c.multipleBefore);
    referee.Feed(supertest::Play(0, {16, 17}));
    EXPECT_EQ(referee.Refusals(), std::vector<std::string>{});
    EXPECT_EQ(referee.Multiple(), 2 * c.multipleBefore);
  }
}

// A re-login snapshot is judged as the deal it came from: one whose hand a
// deal of its table's deck could have come to refuses nothing, and the hand
// goes on from it (a play of a card another seat holds is refused); each
// fault below is refused, and says why.
TEST(StagedHandReferee, JudgesAReloginSnapshotAsTheDealItCameFrom) {
  const auto fed = [](int mode, const supertest::Relogin& r) {
    HandReferee referee = HandReferee::Super();
    referee.Feed(supertest::ModeMsg(mode));
    const std::vector<char> snapshot = supertest::ReloginSnapshotOf(r);
    referee.FeedRelogin(reinterpret_cast<const std::uint8_t*>(snapshot.data()), snapshot.size());
    return referee;
  };
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE("mode " + std::to_string(mode) + ", the staged snapshot");
    HandReferee referee = fed(mode, supertest::PlainJokersRelogin(mode));
    EXPECT_EQ(referee.Refusals(), std::vector<std::string>{});
    EXPECT_EQ(referee.Multiple(), 1024);
    EXPECT_EQ(referee.HeldCount(0), 20);
    referee.Feed(supertest::Bid(73, 0, 0));
    referee.Feed(supertest::Play(0, {C(0, 10)}, 1, 10));
    EXPECT_EQ(referee.Take(), std::vector<std::string>{"chair 0 plays ♠10, but does not hold ♠10"});
  }
  const struct {
    const char* what;
    int mode;
    void (*change)(supertest::Relogin&);
    std::string said;
  } faults[] = {
      {"a 3 on the two-seat table", 2, [](supertest::Relogin& r) { r.hands[1][0] = C(0, 3); },
       "the re-login gives ♠3 to chair 1, which the table's deck does not hold"},
      {"a card in two hands", 0, [](supertest::Relogin& r) { r.hands[2][0] = r.hands[1][0]; },
       "the re-login gives ♠3 to chair 2, but it is already in the game"},
      {"a seat of its own on the two-seat table", 2, [](supertest::Relogin& r) { r.hands[2] = {C(1, 9)}; },
       "the re-login gives chair 2 cards on a table of 2 seats"},
      {"a card neither held nor played", 1, [](supertest::Relogin& r) { r.hands[2].pop_back(); },
       "the re-login's hands hold 53 cards and 0 are played, where the deal gave 54"},
      {"a farmer with 18 cards", 0,
       [](supertest::Relogin& r) {
         r.hands[2].push_back(r.hands[0].back());
         r.hands[0].pop_back();
       },
       "the re-login gives chair 2 18 cards, more than its 17"},
      {"a bottom card in a farmer's hand", 0,
       [](supertest::Relogin& r) {
         std::swap(r.hands[0].back(), r.hands[2].back());
       },
       "the re-login's bottom card ♥Q is neither in the landlord's hand nor played"},
      {"a play on the table that was not played", 0,
       [](supertest::Relogin& r) {
         r.table = {r.hands[0][0]};
         r.tableOwner = 0;
       },
       "the re-login's play on the table holds ♦3, which is not among the cards played"},
      {"a landlord with 20 cards while the bidding goes on", 0,
       [](supertest::Relogin& r) {
         r.landlord = -1;
         r.demands = {-1, -1, -1};
       },
       "the re-login gives chair 0 20 cards, not the 17 of the deal"},
      {"a multiple no doubling makes where the seats bid scores", 0,
       [](supertest::Relogin& r) { r.multiple = 3; }, "the re-login's multiple 3 is none the table's doublings make"},
      {"an odd multiple above 1 on the two-seat table", 2, [](supertest::Relogin& r) { r.multiple = 5; },
       "the re-login's multiple 5 is none the table's doublings make"},
      {"a final bid that is not the landlord's", 0, [](supertest::Relogin& r) { r.finalBid = 2; },
       "the re-login's final bid 2 is not the landlord's bid 3"},
      {"a farmer's bid at the landlord's", 0, [](supertest::Relogin& r) { r.demands[2] = 3; },
       "the re-login's chair 2 bid 3, not below the landlord's 3"},
      {"no base score", 1, [](supertest::Relogin& r) { r.base = 0; }, "the re-login's base score is 0"},
  };
  for (const auto& f : faults) {
    SCOPED_TRACE(f.what);
    supertest::Relogin r = supertest::PlainJokersRelogin(f.mode);
    f.change(r);
    const std::vector<std::string> refused = fed(f.mode, r).Refusals();
    EXPECT_NE(std::find(refused.begin(), refused.end(), f.said), refused.end())
        << "no refusal says \"" << f.said << "\"; refused: " << ::testing::PrintToString(refused);
  }
  // A snapshot the table drops for its length.
  HandReferee referee = HandReferee::Super();
  const std::vector<std::uint8_t> cut(300, 0);
  referee.FeedRelogin(cut.data(), cut.size());
  EXPECT_EQ(referee.Refusals(),
            std::vector<std::string>{"a re-login snapshot of 300 bytes, which the table drops (it reads 552)"});
}

}  // namespace
