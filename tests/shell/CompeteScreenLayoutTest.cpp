// The tournament table's staged screens, headless, through a whole match:
// everything drawn lies in the 1280 x 720 window with every shown button
// captioned, on the own turn no seat's score box (its plate and its number)
// lies under the turn's buttons, the auto-play screen has its overlay up, and
// the result shows every seat's amount with the other seats' kept cards
// readable beside them; each panel of the table opened through the window's
// input with every stage's subject on the screen (support/PanelStages.h);
// and the table check (support/TableLook.h) against the list of the
// problems it still finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "cards/AutoSendCard.h"
#include "cards/CompeteSelfHandCard.h"
#include "cards/SelfHandCard.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/SimpleAudioEngine.h"
#include "shell/ProgramRunSupport.h"
#include "support/CompeteStages.h"
#include "support/ScreenTour.h"
#include "support/TableLook.h"
#include "shell/KnownLayoutProblems.h"
#include "widgets/PlayerGameInfo.h"

namespace {

using ddz::tour::ShownOnStage;
using ddz::tour::WorldBox;

// What the table check (support/TableLook.h) still finds on the tournament
// table's screens, in any stage; each entry goes when it is mended.
const std::vector<std::string> kKnownCompeteProblems = {};

// Whether two boxes share more than a one-point seam.
bool Overlap(const cocos2d::Rect& a, const cocos2d::Rect& b) {
  return a.getMinX() < b.getMaxX() - 1 && b.getMinX() < a.getMaxX() - 1 && a.getMinY() < b.getMaxY() - 1 &&
         b.getMinY() < a.getMaxY() - 1;
}

// Each shown score box (plate or number) that a shown button of the own hand covers.
std::vector<std::string> ScoreBoxesUnderTheButtons(CompeteGameView& view) {
  std::vector<std::string> found;
  auto* hand = dynamic_cast<SelfHandCard*>(view.m_pHandCard[DDZGameView::kOwnSeat]);
  if (hand == nullptr) return found;
  for (int seat = 0; seat < 3; ++seat) {
    PlayerGameInfo* info = view.m_pPlayerGameInfo[seat];
    if (info == nullptr) continue;
    for (cocos2d::Node* part : {static_cast<cocos2d::Node*>(info->GetAmountBg()),
                                static_cast<cocos2d::Node*>(info->GetAmountLabel())}) {
      if (part == nullptr || !ShownOnStage(part)) continue;
      for (int i = 0; i < SelfHandCard::kMainButtons; ++i) {
        cocos2d::ui::Button* button = hand->GetMainButton(i);
        if (button != nullptr && ShownOnStage(button) && Overlap(WorldBox(part), WorldBox(button)))
          found.push_back("seat " + std::to_string(seat) + "'s score box lies under button " + std::to_string(i));
      }
    }
  }
  return found;
}

TEST(CompeteScreenLayout, EveryStageLiesInTheWindowWithTheScoreBoxesClearOfTheTurnsButtons) {
  shelltest::ProgramRun run;
  shelltest::LayoutFindings covered;
  std::vector<std::string> seen;
  int scoreBoxesLooked = 0;
  competestage::CompeteStageRun staged([&](const std::string& stage, CompeteGameView& view) {
    seen.push_back(stage);
    for (const std::string& p : ddz::tour::CheckLayout(cocos2d::Director::getInstance()->getRunningScene(), nullptr))
      ADD_FAILURE() << stage << ": " << p;
    covered.Add(stage, ddz::tour::CheckTable(cocos2d::Director::getInstance()->getRunningScene(), view));
    for (const std::string& p : ScoreBoxesUnderTheButtons(view)) ADD_FAILURE() << stage << ": " << p;
    if (stage == "auto-play") {
      // The overlay is up (the check above judges where it lies).
      CompeteSelfHandCard* hand = view.GetSelfHand();
      ASSERT_NE(hand, nullptr);
      ASSERT_NE(hand->GetAutoSendCard(), nullptr);
      EXPECT_TRUE(ShownOnStage(hand->GetAutoSendCard()));
    }
    if (stage == "result") {
      // The result shows every seat's amount, counted up in full, in the window.
      // (':' and ';' are the digits' plus and minus.)
      std::multiset<std::string> shown;
      for (int seat = 0; seat < 3; ++seat)
        if (cocos2d::ui::TextAtlas* number = view.GetResultNumber(seat); number != nullptr && ShownOnStage(number))
          shown.insert(number->getString());
      const std::string won = ":" + std::to_string(competestage::kLandlordWins);
      const std::string lost = ";" + std::to_string(competestage::kFarmerLoses);
      EXPECT_EQ(shown, (std::multiset<std::string>{won, lost, lost}));
      // The other two seats' kept cards read beside the amounts: as many as
      // each kept, cards large enough to read their corners, and no amount
      // over them. The landlord (seat 0) went out.
      for (int seat : {0, 2}) {
        Vell_SpriteCardManage* kept = view.m_pMingCard[seat];
        ASSERT_NE(kept, nullptr);
        const std::size_t keeps = competestage::Kept(seat).size();
        EXPECT_EQ(kept->GetCardCount(), static_cast<int>(keeps)) << "seat " << seat;
        int cards = 0;
        for (cocos2d::Node* card : kept->getChildren()) {
          if (dynamic_cast<cocos2d::Sprite*>(card) == nullptr || !ShownOnStage(card)) continue;
          ++cards;
          EXPECT_GE(WorldBox(card).size.width, 24) << "a kept card of seat " << seat;
          for (int other = 0; other < 3; ++other) {
            if (cocos2d::ui::TextAtlas* number = view.GetResultNumber(other)) {
              EXPECT_FALSE(Overlap(WorldBox(number), WorldBox(card)))
                  << "seat " << other << "'s amount over seat " << seat << "'s kept cards";
            }
          }
        }
        EXPECT_EQ(cards > 0, keeps > 0) << "seat " << seat;
      }
    }
    if (stage == "hand") {
      // The own turn with all three score boxes up: what the check above judges.
      for (int seat = 0; seat < 3; ++seat)
        if (view.m_pPlayerGameInfo[seat] != nullptr && view.m_pPlayerGameInfo[seat]->GetAmountBg() != nullptr)
          ++scoreBoxesLooked;
      auto* hand = dynamic_cast<SelfHandCard*>(view.m_pHandCard[DDZGameView::kOwnSeat]);
      ASSERT_NE(hand, nullptr);
      EXPECT_TRUE(ShownOnStage(hand->GetMainButton(SelfHandCard::kBtnPlay)));
    }
  });
  EXPECT_EQ(ddz::test::RunStagedProgram(staged.SceneMaker(), staged.Pacer(), false), 0);
  EXPECT_EQ(seen, staged.LookedNames());
  for (const std::string& f : staged.Failures()) ADD_FAILURE() << "not on the screen: " << f;
  EXPECT_EQ(scoreBoxesLooked, 3);
  covered.ExpectOnly(kKnownCompeteProblems, "tournament table");
}

// The sound files of the calls the sound engine heard since the last look
// ("playEffect ddzSound/x.mp3 loop=0", "playBackgroundMusic ..."): the file
// is all between the call's name and its last field, spaces and all (a build
// in a folder whose name holds one); the calls are forgotten.
void TakeSounds(std::set<std::string>& files) {
  cocos2d::SimpleAudioEngine* audio = cocos2d::SimpleAudioEngine::getInstance();
  for (const std::string& call : audio->calls()) {
    for (const char* kind : {"playEffect ", "playBackgroundMusic "}) {
      const std::size_t from = std::strlen(kind), loop = call.rfind(" loop=");
      if (call.rfind(kind, 0) == 0 && loop != std::string::npos && loop >= from)
        files.insert(call.substr(from, loop - from));
    }
  }
  audio->clearCalls();
}

// Through the whole match the table, its banners, the promotion screen and
// the certificate ask only for pictures and sounds the build makes: no
// picture logged as missing, every sound a file of the generated art.
TEST(CompeteScreenLayout, TheMatchAsksOnlyForPicturesAndSoundsTheBuildMakes) {
  shelltest::ProgramRun run;
  std::set<std::string> sounds;
  competestage::CompeteStageRun staged([&](const std::string&, CompeteGameView&) { TakeSounds(sounds); });
  EXPECT_EQ(ddz::test::RunStagedProgram(staged.SceneMaker(), staged.Pacer(), false), 0);
  // The match went the whole way: a stage it missed plays none of its sounds.
  for (const std::string& f : staged.Failures()) ADD_FAILURE() << "not on the screen: " << f;
  TakeSounds(sounds);
  for (const char* heard : {"ddzSound/ddzcompete_game_start.ogg", "ddzSound/ddzcompete_promotion_up_2.mp3",
                            "ddzSound/ddzcompete_award_get_award_bg.mp3"})
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [&](const std::string& s) { return s.ends_with(heard); }))
        << heard << " was not played: the stages no longer cover it";
  for (const std::string& sound : sounds) {
    const std::string file = sound.front() == '/' ? sound : std::string(DDZ_ART_DIR) + "/" + sound;
    EXPECT_TRUE(std::ifstream(file).good()) << sound << ": the build makes no such sound";
  }
  for (const std::string& line : cocos2d::Log::lines()) {
    const bool missing = line.find("missing") != std::string::npos || line.find("not found") != std::string::npos;
    EXPECT_FALSE(missing && (line.find(".png") != std::string::npos || line.find(".jpg") != std::string::npos)) << line;
  }
}

}  // namespace
