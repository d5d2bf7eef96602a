// What the Super table's words say doubles the multiple against what its
// board does, mode by mode: the guide's page of the multiple and the mode's
// rules in the rules dialog say a bomb (or a rocket) doubles it exactly where
// the board's multiple doubles when one is played.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/ArtCaptions.h"
#include "variants/SuperTestSupport.h"
#include "widgets/RuleFiles.h"
#include "widgets/TopUI.h"

namespace supertest {
namespace {

// The own chair holds no 9 and no joker: the other chairs' bomb and rocket
// are theirs to play.
const std::array<std::uint8_t, 17> kOwn = {3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 1, 2, 0x23, 0x24, 0x25, 0x26, 0x27};

// The sentences of `lines` (each split at "。").
std::vector<std::string> Sentences(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    std::size_t from = 0;
    for (std::size_t at; (at = line.find("。", from)) != std::string::npos; from = at + 3)
      out.push_back(line.substr(from, at - from));
    if (from < line.size()) out.push_back(line.substr(from));
  }
  return out;
}

// Whether a sentence says a play of `kind` (its words) doubles the multiple.
bool SaysItDoubles(const std::vector<std::string>& sentences, const std::vector<std::string>& kind) {
  for (const std::string& s : sentences) {
    if (s.find("翻") == std::string::npos) continue;
    for (const std::string& word : kind)
      if (s.find(word) != std::string::npos) return true;
  }
  return false;
}

using SuperMultipleWords = SuperTest;

TEST_F(SuperMultipleWords, TheGuideAndTheRulesSayABombDoublesTheMultipleExactlyWhereTheBoardDoubles) {
  struct Played {
    const char* what;
    std::vector<std::uint8_t> cards;
    int type;
    int value;
    std::vector<std::string> words;  // what the words call it
  };
  // Chair 0, the landlord, plays.
  const Played plays[] = {
      {"a bomb", {0x09, 0x29, 0x49, 0x69}, 112, 9, {"炸弹"}},
      {"a rocket", {16, 17}, 113, 17, {"火箭", "王炸"}},
  };
  for (int mode : {0, 1, 2}) {
    for (const Played& play : plays) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << ", " << play.what);
      SetUp();
      view->Deliver(ModeMsg(mode));
      view->Deliver(DealMsgOf(kOwn));
      RunUntilUnlocked();
      view->Deliver(Landlord(0, 1));
      RunUntilUnlocked();
      auto* bar = dynamic_cast<TopUI*>(view->m_pTopUI);
      ASSERT_NE(bar, nullptr);
      const auto board = [&] {
        return mode == 0 ? bar->GetTimesLabel()->getString() : bar->GetTimesAtlas()->getString();
      };
      view->m_TableItem.iTimes = 3;
      bar->SetTimes(3, false);
      const std::string before = board();
      view->Deliver(Play(0, play.cards, play.type, play.value));
      RunUntilUnlocked();
      tick(20, 0.05f);
      const bool doubles = board() != before;
      EXPECT_EQ(view->m_TableItem.iTimes, doubles ? 6 : 3) << "the board shows " << board();
      // Call and rob on three seats shows the play on its seat and leaves the multiple.
      EXPECT_EQ(doubles, mode != 1);

      const auto page = ddz::tour::ArtCaptions().find(view->GuidePageFrame(DDZGameView::kGuideMultiplePage));
      ASSERT_NE(page, ddz::tour::ArtCaptions().end());
      EXPECT_EQ(SaysItDoubles({page->second}, play.words), doubles) << "the guide says " << page->second;

      LoadGameRules(GetAllRuleConfPath(), mode);
      ASSERT_TRUE(g_mapGameRules.count(mode));
      std::vector<std::string> lines;
      for (const RuleTypeRec& type : g_mapGameRules[mode].vcTypes)
        for (const RuleEntry& entry : type.vcEntries) {
          lines.insert(lines.end(), entry.vcLines.begin(), entry.vcLines.end());
          lines.insert(lines.end(), entry.vcLines2.begin(), entry.vcLines2.end());
        }
      EXPECT_EQ(SaysItDoubles(Sentences(lines), play.words), doubles) << "the rules of mode " << mode;
      TearDown();
    }
  }
  SetUp();
}

}  // namespace
}  // namespace supertest
