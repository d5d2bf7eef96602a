// The card mini-game's screens: the whole program in a real window on SDL's
// offscreen driver with a seated classic table on it, the mini-game staged
// through two games and the activity button's road (support/SmallGameStages.h).
// Each screen is written as `<folder>/minigame-<stage>.png`; what the layout
// check finds on it is printed.
//
//   smallgame_gallery FOLDER   (scripts/screens.sh runs it)
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/SmallGameStages.h"
#include "support/StageRun.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::setenv("SDL_RENDER_DRIVER", "software", 0);

  int problems = 0, screens = 0;
  smallgamestage::SmallGameStageRun staged([&](const std::string& stage, smallgamestage::StagedSmallGameTable& view) {
    ++screens;
    problems += ddz::test::SaveScreen(folder, "minigame-" + stage, view);
  });
  const int result = ddz::test::RunStagedProgram(staged.SceneMaker(), staged.Pacer(), true);
  std::fprintf(stderr, "%d mini-game screens in %s, %d layout problems\n", screens, folder.c_str(), problems);
  return result;
}
