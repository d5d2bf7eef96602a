// What the mini-game tells the player in words, from the caption table the
// art is drawn with: the rules panel names the levels, the winning cards,
// the big award, the entry cost and what each clock does at 0; the start
// panel names the unit of the cost it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "support/ArtCaptions.h"

namespace {

TEST(SmallGameWords, TheRulesAndTheStartPanelSayWhatThePlayerPlaysForAndPays) {
  const std::map<std::string, std::string>& captions = ddz::tour::ArtCaptions();
  const struct {
    const char* frame;
    std::vector<const char*> words;
  } cases[] = {
      {"DDZ_SmallGame_rule.png",
       {"五关",                       // how many levels at most
        "2", "小王", "大王", "中奖",   // the winning cards
        "大奖",                        // the big award on the last level
        "花费元宝",                    // the entry cost
        "15秒", "自动翻出",            // the pick clock at 0
        "20秒", "自动退出"}},          // the waiting and the result clocks at 0
      {"DDZ_SmallGameBg_ksyx.png", {"元宝"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    const auto found = captions.find(c.frame);
    ASSERT_NE(found, captions.end());
    for (const char* word : c.words) EXPECT_NE(found->second.find(word), std::string::npos) << word;
  }
  // The rules are more than one sentence: a title and a line a rule.
  const std::string& rules = captions.at("DDZ_SmallGame_rule.png");
  EXPECT_GE(std::count(rules.begin(), rules.end(), '|'), 5);
}

}  // namespace
