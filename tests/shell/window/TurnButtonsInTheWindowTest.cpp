// The own turn's buttons of the classic, tournament, four-player and Super
// tables clicked in a real window (SDL's offscreen driver): each click goes
// in as the window's mouse events at the button's middle, and does what the
// button shows, never opening another player's popup; the heads still open
// theirs (shell/OwnTurnClicks.h).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/window/SdlWindow.h"
#include "shell/FourTables.h"
#include "shell/OwnTurnClicks.h"
#include "support/WindowEvents.h"

namespace {

class TurnButtonsInTheWindow : public fourtables::FourTableTest {
 protected:
  void SetUp() override {
    FourTableTest::SetUp();
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    sdl = ddz::window::SdlWindow::create({"test", cocos2d::Size(1280, 720), true});
    ASSERT_NE(sdl, nullptr) << "the offscreen driver gives no window";
    sdl->install();
    sdl->setDesignResolutionSize(1280, 720, cocos2d::ResolutionPolicy::SHOW_ALL);
    tick(1, 1.0f / 60);  // the renderer knows the design mapping from the first frame on
  }
  // The press and the release of the left button at `at`, as SDL events the
  // window pumps.
  void ClickAt(const cocos2d::Vec2& at) override {
    ASSERT_TRUE(ddz::test::PushLeftClick(*sdl, at)) << SDL_GetError();
    sdl->pollEvents();
  }

  ddz::window::SdlWindow* sdl = nullptr;  // held by the director
};

TEST_P(TurnButtonsInTheWindow, DoWhatTheyShowAndOnlyTheHeadsOpenPopups) {
  fourtables::ExpectTheOwnTurnButtonsDoWhatTheyShow(*this);
}

INSTANTIATE_TEST_SUITE_P(EveryTable, TurnButtonsInTheWindow, testing::ValuesIn(fourtables::kTables),
                         fourtables::TableName);

}  // namespace
