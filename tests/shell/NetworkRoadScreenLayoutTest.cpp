// The network road as a player walks it, headless (support/NetworkRoads.h):
// the classic room list of the shipped rooms and back from a table that
// tells, as it opens, that the profile's store takes no write; the
// tournament list, a card's sign-up dialog and its details page, a match from
// the waiting room over the promotion screen to the certificate and back to
// the list; a four-player hand to its result; the four-player room list's
// rules window on its card types; the Super game's room list
// and every page of its rules dialog. At every stop the layout and
// table checks and the road's own look find nothing but the problems each
// road still lists; every stop is reached and the servers see nothing they
// did not expect.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CompeteProgramSupport.h"
#include "ProgramRunSupport.h"
#include "compete/SignUpLayer.h"
#include "shell/KnownLayoutProblems.h"
#include "support/NetworkRoads.h"

namespace {

// What each road's stops still show; each entry goes when it is mended.
const std::map<std::string, std::vector<std::string>> kKnownRoadProblems = {
    {"classic", {}},
    {"compete", {}},
    {"four", {}},
    {"four-rules", {}},
    {"super", {}},
    {"super-result-0", {}},
    {"super-result-1", {}},
    {"super-result-2", {}},
};

class NetworkRoadScreenLayout : public ::testing::TestWithParam<const char*> {
 protected:
  void TearDown() override {
    // The sign-up dialog the road left for the next program run.
    if (SignUpLayer::shareSignUpLayer()->getParent() != nullptr) SignUpLayer::shareSignUpLayer()->removeFromParent();
  }
};

TEST_P(NetworkRoadScreenLayout, EveryStopOfTheRoadShowsNothingAPlayerWouldObjectTo) {
  shelltest::ProgramRun run;
  shelltest::CompeteRecordsReset records;
  std::unique_ptr<netroad::Road> road = netroad::MakeRoad(GetParam());
  ASSERT_TRUE(road);
  shelltest::LayoutFindings found;
  std::vector<std::string> seen;
  EXPECT_EQ(road->Run(
                [&](const std::string& name, cocos2d::Scene* scene, DDZGameView* view) {
                  seen.push_back(name);
                  found.Add(name, netroad::LookAt(scene, view));
                },
                false),
            0);
  EXPECT_EQ(seen, road->Screens());
  EXPECT_EQ(road->Notes(), std::vector<std::string>{});
  found.ExpectOnly(kKnownRoadProblems.at(GetParam()), std::string("the ") + GetParam() + " road");
}

INSTANTIATE_TEST_SUITE_P(Roads, NetworkRoadScreenLayout, ::testing::Values("classic", "compete", "four", "four-rules", "super", "super-result-0",
                                                                       "super-result-1", "super-result-2"));

}  // namespace
