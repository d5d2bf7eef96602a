// The board of a table that bids scores (the classic table's game 0, the
// Super table's mode 0) through the bidding: after each bid and after the
// landlord is named, once the table is at rest, 底分 and 倍数 as drawn
// against the referee's reckoning of the same frames (support/HandReferee.h):
// 底分 the base score times the highest bid, 倍数 the multiple, neither drawn
// before a seat bids above 0. The table's test deals; this runs the bids.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "cardlogic/ClassicMessages.h"
#include "platform/engine/Label.h"
#include "support/HandReferee.h"
#include "support/ScreenTour.h"

namespace ddz::test {

struct ScoreBidding {
  const char* name;
  int firstBidder;
  std::vector<int> bids;  // in turn from the first bidder
  int landlord;
};

// Biddings the rules allow: rising, after passes, a lower bid never after a
// higher, and a 3 that ends the bidding at once.
inline const std::vector<ScoreBidding>& ScoreBiddings() {
  static const std::vector<ScoreBidding> biddings = {
      {"rising bids", 1, {1, 2, 3}, 0},
      {"a pass, a 2, a pass", 0, {0, 2, 0}, 1},
      {"two passes, then a 1", 2, {0, 0, 1}, 1},
      {"a 1, a 2 over it, a pass", 0, {1, 2, 0}, 1},
      {"a 3 at once", 2, {3}, 2},
  };
  return biddings;
}

// The bids of `bidding` and the landlord through `feed` (to the referee and
// the table, which it runs to rest), the board read after each from
// `base` and `times`, the table's labels of 底分 and 倍数. The own seat's bids
// come as the server's messages: the referee is to expect no press.
inline void ExpectTheBoardThroughTheBidding(HandReferee& referee, const ScoreBidding& bidding,
                                            const std::function<void(const classic::Message&)>& feed,
                                            const std::function<const cocos2d::Label*()>& base,
                                            const std::function<const cocos2d::Label*()>& times) {
  const auto drawn = [](const cocos2d::Label* label) {
    return label != nullptr && tour::ShownOnStage(label) ? label->getString() : std::string("(none)");
  };
  const auto expectBoard = [&](const std::string& when) {
    const int bid = referee.HighestBid();
    EXPECT_EQ(drawn(base()), bid > 0 ? std::to_string(referee.Base() * bid) : "(none)") << "底分 " << when;
    EXPECT_EQ(drawn(times()), bid > 0 ? std::to_string(referee.Multiple()) : "(none)") << "倍数 " << when;
  };
  expectBoard("after the deal");
  int chair = bidding.firstBidder;
  for (int bid : bidding.bids) {
    feed(classic::BuildBidTurn(chair, 0));
    feed(classic::BuildBidResult(chair, bid, 0));
    if (::testing::Test::HasFatalFailure()) return;
    expectBoard("after chair " + std::to_string(chair) + " bid " + std::to_string(bid));
    chair = (chair + 1) % 3;
  }
  // The bottom cards: ♥10 ♥J ♥Q, which no test's own hand holds.
  feed(classic::BuildLandlord(bidding.landlord, referee.HighestBid(), {0x2a, 0x2b, 0x2c}));
  if (::testing::Test::HasFatalFailure()) return;
  expectBoard("with the landlord named");
  EXPECT_EQ(referee.Refusals(), std::vector<std::string>{}) << "a bidding the rules allow";
}

}  // namespace ddz::test
