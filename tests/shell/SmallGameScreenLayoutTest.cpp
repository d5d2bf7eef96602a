// The card mini-game's staged screens, headless (support/SmallGameStages.h):
// two games and the activity button's road on a seated classic table. Every
// stage is reached in the phase it shows, everything drawn lies in the
// 1280 x 720 window with every shown button captioned, and the table check
// with its mini-game rules (support/TableLook.h) finds nothing the list of
// known problems does not hold.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "classic/BottomUIPC.h"
#include "platform/engine/Director.h"
#include "platform/os/Clock.h"
#include "shell/KnownLayoutProblems.h"
#include "shell/ProgramRunSupport.h"
#include "support/HeadClicks.h"
#include "support/SmallGameStages.h"
#include "support/TableLook.h"

namespace {

using Phase = DDZSmallGameLayer::Phase;
using smallgamestage::StagedSmallGameTable;

// What the table check still finds on the mini-game's screens; each entry
// goes when it is mended.
const std::vector<std::string> kKnownSmallGameProblems = {};

TEST(SmallGameScreenLayout, EveryStageOfTwoGamesAndTheActivityRoadShowsWhatItStagesAndPassesTheLook) {
  shelltest::ProgramRun run;
  shelltest::LayoutFindings covered;
  // The phase each screen shows, and for a pick the kind the picked card has.
  const std::map<std::string, std::pair<Phase, int>> expected = {
      {"opening", {Phase::kOpening, -1}},        {"start-panel", {Phase::kWaiting, -1}},
      {"rules", {Phase::kWaiting, -1}},          {"banner", {Phase::kLevel, -1}},
      {"face-up", {Phase::kLevel, -1}},          {"shuffle", {Phase::kLevel, -1}},
      {"picking", {Phase::kPicking, -1}},        {"win-two", {Phase::kRevealing, 2}},
      {"lose-face-card", {Phase::kRevealing, 1}}, {"lose-blank", {Phase::kRevealing, 0}},
      {"win-small-joker", {Phase::kRevealing, 3}}, {"five-levels", {Phase::kLevel, -1}},
      {"win-big-joker", {Phase::kRevealing, 4}}, {"result-won", {Phase::kResult, -1}},
      {"pick-clock", {Phase::kPicking, -1}},     {"lose-to-the-clock", {Phase::kRevealing, 1}},
      {"result-failed", {Phase::kResult, -1}},   {"activity-road", {Phase::kWaiting, -1}},
  };
  std::vector<std::string> seen;
  smallgamestage::SmallGameStageRun staged([&](const std::string& stage, StagedSmallGameTable& view) {
    seen.push_back(stage);
    cocos2d::Scene* scene = cocos2d::Director::getInstance()->getRunningScene();
    for (const std::string& p : ddz::tour::CheckLayout(scene, nullptr)) ADD_FAILURE() << stage << ": " << p;
    covered.Add(stage, ddz::tour::CheckTable(scene, view));
    DDZSmallGameLayer* game = view.Game();
    const auto want = expected.find(stage);
    if (want == expected.end()) {
      EXPECT_EQ(game, nullptr) << stage << ": the game is still open";
      return;
    }
    ASSERT_NE(game, nullptr) << stage;
    EXPECT_EQ(game->GetPhase(), want->second.first) << stage;
    if (want->second.second >= 0) {
      ASSERT_NE(game->GetPickedCard(), nullptr) << stage;
      EXPECT_EQ(game->GetPickedCard()->GetKind(), want->second.second) << stage;
    }
    if (stage == "start-panel") {
      // The game covers the whole table: clicks on the other seats' heads
      // and on the bar's panel buttons under it reach nothing of the table.
      for (int seat : {0, 2}) {
        for (const ddz::test::HeadClick& click : ddz::test::HeadClicks(view.m_pPlayerShow[seat])) {
          ddz::os::Clock().AdvanceMs(200);
          ddz::test::PressAt(click.at);
        }
      }
      BottomUIPC* bar = view.m_pBottomUIPC;
      ASSERT_NE(bar, nullptr);
      for (int i = 0; i < BottomUIPC::kPanelButtons; ++i) {
        if (cocos2d::ui::Button* button = bar->GetPanelButton(i)) ddz::test::PressAt(ddz::tour::WorldCentre(button));
      }
      EXPECT_EQ(ddz::test::OpenPopupSeats(&view, {0, 2}), std::vector<int>{}) << "a popup opened under the game";
      EXPECT_TRUE(bar->OpenPanels().empty()) << "a panel of the bar opened under the game";
      EXPECT_EQ(game->GetPhase(), Phase::kWaiting) << "the clicks did nothing in the game either";
    }
    if (stage == "rules") {
      EXPECT_TRUE(game->GetHelpLayer()->IsRuleShown());
    }
    if (stage == "five-levels") {
      EXPECT_EQ(game->GetLevelNo(), 5);
    }
    if (stage == "activity-road") {
      EXPECT_EQ(game->GetMode(), 1);
    }
  });
  EXPECT_EQ(ddz::test::RunStagedProgram(staged.SceneMaker(), staged.Pacer(), false), 0);
  // Besides the game's screens: the activity button, the table back after
  // each game, the four boxes (the wait for an answer among them), the
  // counter activity's two tips, the other activity tips (four of the
  // daily window, the web activity's) and the hand dealt over the game and
  // its refusal's box.
  EXPECT_EQ(seen.size(), expected.size() + 15) << "screens looked at";
  EXPECT_EQ(seen.back(), "dealt-over-the-box");
  EXPECT_EQ(staged.Failures(), std::vector<std::string>{}) << "stages whose subject was not on the screen";
  covered.ExpectOnly(kKnownSmallGameProblems, "mini-game");
}

}  // namespace

namespace {

// The warning tip of the pick clock, judged in every frame it shows: its
// words stay whole and legible as it comes and as it goes.
TEST(SmallGameScreenLayout, TheWarningTipsWordsStayLegibleInEveryFrameItShows) {
  shelltest::ProgramRun run;
  StagedSmallGameTable* table = nullptr;
  smallgamestage::SmallGameStageRun staged([&](const std::string&, StagedSmallGameTable& view) { table = &view; });
  int shown = 0, going = 0;
  std::set<std::string> found;
  const auto everyFrame = [&] {
    DDZSmallGameLayer* game = table != nullptr ? table->Game() : nullptr;
    const DDZSmallGameHelpLayer* help = game != nullptr ? game->GetHelpLayer() : nullptr;
    const cocos2d::Sprite* tip = help != nullptr ? help->GetWarnTip() : nullptr;
    if (tip == nullptr || !ddz::tour::ShownOnStage(tip)) return;
    ++shown;
    if (tip->getNumberOfRunningActions() > 0) ++going;
    const ddz::tour::TableFrame frame(cocos2d::Director::getInstance()->getRunningScene());
    std::vector<ddz::tour::ScreenPiece> words = ddz::tour::ShownWords(frame);
    std::erase_if(words, [&](const ddz::tour::ScreenPiece& p) {
      return !ddz::tour::Under(frame.drawn[p.drawing].c->node, tip);
    });
    for (const std::string& p : ddz::tour::WordsNotLegible(frame, words)) found.insert(p);
  };
  EXPECT_EQ(ddz::test::RunStagedProgram(staged.SceneMaker(), staged.Pacer(everyFrame), false), 0);
  EXPECT_GE(shown, 30) << "frames the tip showed";
  EXPECT_GE(going, 10) << "frames the tip showed on its way out";
  for (const std::string& p : found) ADD_FAILURE() << p;
}

}  // namespace
