// The rules engines, their message readers and the local server say what they
// refuse (and the four-player classifier the bytes it reads) in the program's
// log; standard output, where nothing reads it, stays empty.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LogLines.h"
#include "cardlogic/ClassicMessages.h"
#include "cardlogic/ClueCard.h"
#include "cardlogic/ClueCardSearch.h"
#include "cardlogic/SRClueCard.h"
#include "cardlogic/SRMessages.h"

namespace ddz {
namespace {

TEST(EngineLog, EveryLineGoesToTheLogNoneToStandardOutput) {
  struct Case {
    const char* what;
    std::function<void()> call;
    std::string line;  // a part of the line the log gets
  } cases[] = {
      {"a four-player pair read from its bytes",
       [] {
         CardTypeInfo info;
         EXPECT_TRUE(SRClueCard::GetBytesCardType(info, {0x0d, 0x2d}));
       },
       "0d 2d"},
      {"a search for no card type",
       [] {
         ClueCardSearch search;
         std::uint8_t hand[ClueCardSearch::kBytes] = {0x03, 0x04};
         std::uint8_t out[ClueCardSearch::kBytes] = {};
         EXPECT_FALSE(search.Search(hand, out, 0, 0));
       },
       "error input iNowType=0"},
      {"a hint for a hand of 21 cards",
       [] {
         std::vector<CardCode> hand;
         for (int code = 0; code < 21; ++code) hand.push_back(code);
         std::vector<CardCode> out;
         EXPECT_FALSE(ClueCard::Hint(out, {2}, hand));
       },
       "hand of 21 cards refused"},
      {"a short bid request",
       [] {
         const std::uint8_t shortRequest[4] = {};
         classic::BidRequest bid;
         EXPECT_FALSE(classic::ReadBidRequest(shortRequest, sizeof shortRequest, bid));
       },
       "refused"},
      {"a four-player play of a card outside the decks",
       [] { EXPECT_TRUE(sr::BuildPlayRequest({200}).empty()); },
       "refused (200)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::LogLines log;
    ::testing::internal::CaptureStdout();
    c.call();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_NE(log.Text().find(c.line), std::string::npos) << log.Text();
  }
}

}  // namespace
}  // namespace ddz
