// The window's help key (F1) on a seated classic network table with the card
// mini-game open, the whole program headless, the key pressed as the window
// gets it: over the game it opens the game's own rules on top and nothing of
// the table under it; at the game's result, where the game shows no rules,
// it opens nothing; once the game is over the table is as before, and the
// key opens the table's rules again.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "shell/ProgramRunSupport.h"
#include "support/SmallGameStages.h"
#include "support/WindowEvents.h"
#include "widgets/GameRuleLayer.h"

namespace {

using namespace smallgamestage;

void PressHelpKey(StagedSmallGameTable&) { ddz::test::PressKey(SDLK_F1, cocos2d::EventKeyboard::KeyCode::KEY_F1); }

// What a look finds open: the game's rules, the table's rules.
struct Open {
  bool gameRules = false;
  bool tableRules = false;
  bool operator==(const Open&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Open& o) {
  return out << "{game's rules " << o.gameRules << ", table's rules " << o.tableRules << "}";
}

TEST(SmallGameHelpKey, F1OverTheGameOpensItsOwnRulesOnlyAndTheTablesOnceItIsOver) {
  shelltest::ProgramRun run;
  const std::vector<Stage> stages = {
      {"_seated", 40, [](StagedSmallGameTable& view) { view.SeatPlayers(kYuanbao); }},
      {"_open", 0, [](StagedSmallGameTable& view) { view.Deliver(OpenGame(1)); },
       [](StagedSmallGameTable& view) { return InPhase(view, Phase::kWaiting); }},
      {"help-over-the-game", 5, PressHelpKey},
      {"_rules-closed", 5,
       [](StagedSmallGameTable& view) {
         if (DDZSmallGameLayer* game = view.Game()) Press(game->GetHelpLayer()->GetCloseRuleButton());
       }},
      {"_start", 3, PressStart},
      {"_level", 0, [](StagedSmallGameTable& view) { view.Deliver(LevelData({{10, 1, kKinds}}, false)); }, Picking},
      {"_picked", 0, PressACard, ResultUp},
      {"help-over-the-result", 5, PressHelpKey},
      {"table-after-the-game", 10, PressReturn, NoGame},
      {"help-at-the-table", 5, PressHelpKey},
  };
  std::map<std::string, Open> found;
  ddz::test::StageRun<StagedSmallGameTable> staged(stages, [&](const std::string& stage, StagedSmallGameTable& view) {
    const DDZSmallGameLayer* game = view.Game();
    Open open;
    open.gameRules = game != nullptr && game->GetHelpLayer()->IsRuleShown();
    open.tableRules = GameViewPC::SharedGameRule()->isRunning();
    found[stage] = open;
  });
  EXPECT_EQ(ddz::test::RunStagedProgram(staged.SceneMaker(), staged.Pacer(), false), 0);
  EXPECT_EQ(staged.StagesDone(), stages.size());
  const std::map<std::string, Open> expected = {
      {"help-over-the-game", {true, false}},
      {"help-over-the-result", {false, false}},
      {"table-after-the-game", {false, false}},
      {"help-at-the-table", {false, true}},
  };
  EXPECT_EQ(found, expected);
}

}  // namespace
