// The staged tables' screens: the whole program in a real window on SDL's
// offscreen driver with a staged table on it. The Super table mode by mode
// (support/SuperStages.h: seats, a re-login into a hand with both jokers
// under rules without wildcards and a multiple of 1024, deal, bid turn,
// bids, a wildcard play, the tip that nothing beats the table, each panel
// opened, the result), written
// as `<folder>/super-mode<M>-<stage>.png`, and the hand the own seat wins the
// bid in (support/SuperOwnLandlordStages.h: the bid won, a play, the result)
// as `<folder>/super-mode<M>-own-landlord-<stage>.png`, on three seats the
// hand the right seat wins the bid in beside the rules button
// (support/SuperRightLandlordStages.h: the sign at rest, the result) as
// `<folder>/super-mode<M>-right-landlord-<stage>.png`, and on the tables whose
// jokers are wildcards the hand the own seat goes out in with a joker
// (support/SuperOwnWildcardStages.h: the reading chooser open, the bomb, the
// result) as `<folder>/super-mode<M>-own-wildcard-<stage>.png`, and the hands
// whose landlord shows its cards (support/SuperShownHandStages.h: the shown
// row as it comes, the own turn beside it, on two seats the own single too) as
// `<folder>/super-mode<M>-shown-left-<stage>.png` and `...-shown-right-...`
// on three seats, `...-shown-top-...` on two, and the hands whose bottom
// cards would turn under something (support/SuperBottomCardsStages.h: a
// hand shown before the bids, and the card counter opened over the turned
// bottom cards) as
// `<folder>/super-mode<M>-shown-early-<stage>.png` and
// `...-counter-open-...`; the four-player table
// (support/SRStages.h, its panels too) as `<folder>/four-<stage>.png`, and
// the hand the own seat wins there as `<folder>/four-result-won.png`; each
// page of the new player's guide on both as `...-guide-page-<k>`; the card
// mini-game on a seated classic table (support/SmallGameStages.h: two games and the
// activity button's road) as `<folder>/minigame-<stage>.png`. What the layout
// check finds on each is printed, and a stage whose subject is not on the
// screen, or whose hand the table's rules refuse (support/HandReferee.h),
// fails the run.
//
//   super_gallery FOLDER MODE   (scripts/screens.sh runs it for modes 0, 1, 2)
//   super_gallery FOLDER MODE own-landlord
//   super_gallery FOLDER MODE right-landlord   (modes 0 and 1)
//   super_gallery FOLDER MODE own-wildcard   (modes 1 and 2)
//   super_gallery FOLDER MODE shown-left   (the top seat on two seats)
//   super_gallery FOLDER MODE shown-right   (modes 0 and 1)
//   super_gallery FOLDER MODE shown-early
//   super_gallery FOLDER MODE counter-open
//   super_gallery FOLDER four
//   super_gallery FOLDER four-won
//   super_gallery FOLDER minigame
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

#include "support/SRStages.h"
#include "support/SmallGameStages.h"
#include "support/StageRun.h"
#include "support/SuperBottomCardsStages.h"
#include "support/SuperOwnLandlordStages.h"
#include "support/SuperOwnWildcardStages.h"
#include "support/SuperRightLandlordStages.h"
#include "support/SuperShownHandStages.h"
#include "support/SuperStages.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: %s FOLDER MODE [own-landlord|right-landlord|own-wildcard|shown-left|shown-right"
                 "|shown-early|counter-open]"
                 "|four|four-won|minigame\n",
                 argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::setenv("SDL_RENDER_DRIVER", "software", 0);

  int problems = 0;
  int screens = 0;
  if (std::strcmp(argv[2], "four") == 0 || std::strcmp(argv[2], "four-won") == 0) {
    const bool won = std::strcmp(argv[2], "four-won") == 0;
    const auto look = [&](const std::string& stage, srtest::StagedSRView& view) {
      ++screens;
      problems += ddz::test::SaveScreen(folder, "four-" + stage, view);
    };
    const std::unique_ptr<srtest::SRStageRun> staged =
        won ? std::make_unique<srtest::SRStageRun>(srtest::SRStageRun::Won{}, look)
            : std::make_unique<srtest::SRStageRun>(look);
    const int result = ddz::test::RunStagedProgram(staged->SceneMaker(), staged->Pacer(), true);
    std::fprintf(stderr, "%d four-player screens%s in %s, %d layout problems, %zu hand messages judged by the rules\n",
                 screens, won ? " of the hand the own seat wins" : "", folder.c_str(), problems,
                 staged->MessagesJudged());
    return result != 0 ? result : ddz::test::PrintSubjectsMissing(staged->Failures()) > 0;
  }
  if (std::strcmp(argv[2], "minigame") == 0) {
    smallgamestage::SmallGameStageRun staged([&](const std::string& stage, smallgamestage::StagedSmallGameTable& view) {
      ++screens;
      problems += ddz::test::SaveScreen(folder, "minigame-" + stage, view);
    });
    const int result = ddz::test::RunStagedProgram(staged.SceneMaker(), staged.Pacer(), true);
    std::fprintf(stderr, "%d mini-game screens in %s, %d layout problems\n", screens, folder.c_str(), problems);
    return result;
  }
  const int mode = std::atoi(argv[2]);
  // One staged Super hand of `mode`, its pictures named super-mode<M>-<prefix><stage>.
  const auto runSuperHand = [&](auto* kind, const std::string& prefix, const char* hand) {
    using Run = std::remove_pointer_t<decltype(kind)>;
    Run staged(mode, [&](const std::string& stage, SuperGameView& view) {
      ++screens;
      problems += ddz::test::SaveScreen(folder, "super-mode" + std::to_string(mode) + "-" + prefix + stage, view);
    });
    const int result = ddz::test::RunStagedProgram(staged.SceneMaker(), staged.Pacer(), true);
    std::fprintf(stderr,
                 "%d Super screens of mode %d of %s, in %s, %d layout problems, "
                 "%zu hand messages judged by the rules\n",
                 screens, mode, hand, folder.c_str(), problems, staged.MessagesJudged());
    return result != 0 ? result : ddz::test::PrintSubjectsMissing(staged.Failures()) > 0;
  };
  const std::string hand = argc > 3 ? argv[3] : "";
  if (hand == "own-landlord") {
    return runSuperHand(static_cast<supertest::SuperOwnLandlordRun*>(nullptr), "own-landlord-",
                        "the hand the own seat wins the bid in");
  }
  if (hand == "right-landlord") {
    return runSuperHand(static_cast<supertest::SuperRightLandlordRun*>(nullptr), "right-landlord-",
                        "the hand the right seat wins the bid in");
  }
  if (hand == "own-wildcard") {
    return runSuperHand(static_cast<supertest::SuperOwnWildcardRun*>(nullptr), "own-wildcard-",
                        "the hand the own seat goes out in with a joker");
  }
  if (hand == "shown-left") {
    const bool two = mode == ddz::PlayerCountMode::TwoSeat;
    return runSuperHand(static_cast<supertest::SuperShownByChair0Run*>(nullptr), two ? "shown-top-" : "shown-left-",
                        two ? "the hand the opponent shows its cards in" : "the hand the left seat shows its cards in");
  }
  if (hand == "shown-right") {
    return runSuperHand(static_cast<supertest::SuperShownByChair2Run*>(nullptr), "shown-right-",
                        "the hand the right seat shows its cards in");
  }
  if (hand == "shown-early") {
    return runSuperHand(static_cast<supertest::SuperShownBeforeTheBidsRun*>(nullptr), "shown-early-",
                        "the hand shown before the bids");
  }
  if (hand == "counter-open") {
    return runSuperHand(static_cast<supertest::SuperCounterOverTheBottomCardsRun*>(nullptr), "counter-open-",
                        "the hand whose card counter opens over the turned bottom cards");
  }
  supertest::SuperStageRun staged(mode, [&](const std::string& stage, SuperGameView& view) {
    ++screens;
    problems += ddz::test::SaveScreen(folder, "super-mode" + std::to_string(mode) + "-" + stage, view);
  });
  const int result = ddz::test::RunStagedProgram(staged.SceneMaker(), staged.Pacer(), true);
  std::fprintf(stderr, "%d Super screens of mode %d in %s, %d layout problems, %zu hand messages judged by the rules\n",
               screens, mode, folder.c_str(), problems, staged.MessagesJudged());
  return result != 0 ? result : ddz::test::PrintSubjectsMissing(staged.Failures()) > 0;
}
