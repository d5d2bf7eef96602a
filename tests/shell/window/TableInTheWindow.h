// A table of the four tables (shell/FourTables.h) in a real window on SDL's
// offscreen driver: each click goes in as the window's mouse events at its
// point, the press and the release of the left button, as the player makes it.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/window/SdlWindow.h"
#include "shell/FourTables.h"
#include "support/WindowEvents.h"

namespace fourtables {

class TableInTheWindow : public FourTableTest {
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
  // window pumps, each before its own frame.
  void ClickAt(const cocos2d::Vec2& at, int frames = ddz::test::kClickFrames) override {
    ASSERT_TRUE(ddz::test::PushLeftClick(*sdl, at, frames)) << SDL_GetError();
  }

  ddz::window::SdlWindow* sdl = nullptr;  // held by the director
};

}  // namespace fourtables
