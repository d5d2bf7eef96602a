// The network road's screens: the whole program in a real window on SDL's
// offscreen driver against the loopback servers, walking one road of
// support/NetworkRoads.h (the classic room list and back from a table that
// tells as it opens that the store takes no write; the
// tournament list, its sign-up dialog and a match to its certificate and back;
// a four-player hand to its result; the four-player game's rules window on
// its card types; the Super game's room list and its rules
// dialog; a Super hand of each mode to a result that keeps the player
// seated). Each stop is written as
// `<folder>/net-<stop>.png`; what the layout checks find on it is printed. A
// road not walked to its end, or a hand its table's rules refuse, fails the
// run.
//
//   net_gallery FOLDER classic|compete|four|four-rules|super|super-result-<mode>   (scripts/screens.sh runs it)
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/NetworkRoads.h"
#include "support/StageRun.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s FOLDER classic|compete|four|four-rules|super|super-result-<mode>\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::setenv("SDL_RENDER_DRIVER", "software", 0);
  std::unique_ptr<netroad::Road> road = netroad::MakeRoad(argv[2]);
  if (!road) {
    std::fprintf(stderr, "no road named %s\n", argv[2]);
    return 2;
  }
  int problems = 0;
  int screens = 0;
  const int result = road->Run(
      [&](const std::string& name, cocos2d::Scene* scene, DDZGameView* view) {
        ddz::test::SavePicture(folder, "net-" + name);
        ++screens;
        problems += ddz::test::PrintProblems(netroad::LookAt(scene, view));
      },
      true);
  for (const std::string& note : road->Notes()) std::fprintf(stderr, "note: %s\n", note.c_str());
  std::fprintf(stderr, "%d network screens of the %s road in %s, %d layout problems, %zu hand messages judged by the rules\n",
               screens, argv[2], folder.c_str(), problems, road->MessagesJudged());
  return result != 0 ? result : (road->Finished() && road->RulesRefused() == 0 ? 0 : 1);
}
