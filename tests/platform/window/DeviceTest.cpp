// The window's SDL objects: the software renderer shows its frames through
// the video driver's own framebuffer only where the driver has one; a driver
// without one (SDL2's Wayland) would leave the software renderer impossible
// to make.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/window/SdlDevice.h"

namespace {

using ddz::window::SdlDevice;
using ddz::window::VideoDriverHasWindowFramebuffer;

TEST(WindowDevice, OnlyADriverWithAFramebufferOfItsOwnIsAskedToShowTheSoftwareFrames) {
  const struct {
    const char* driver;
    bool own;
  } cases[] = {{"x11", true},      {"offscreen", true}, {"dummy", true},   {"windows", true}, {"wayland", false},
               {"KMSDRM", false}, {"", false},         {nullptr, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.driver != nullptr ? c.driver : "(none)");
    EXPECT_EQ(VideoDriverHasWindowFramebuffer(c.driver), c.own);
  }
}

// On the drivers this machine has, each with a framebuffer of its own, the
// software renderer is made and draws into that framebuffer directly.
TEST(WindowDevice, TheSoftwareRendererDrawsIntoTheOffscreenAndDummyDriversOwnFramebuffer) {
  ::setenv("SDL_RENDER_DRIVER", "software", 1);
  for (const char* driver : {"offscreen", "dummy"}) {
    SCOPED_TRACE(driver);
    ::setenv("SDL_VIDEODRIVER", driver, 1);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    std::shared_ptr<SdlDevice> device = SdlDevice::open("test", 320, 180, true);
    ASSERT_NE(device, nullptr) << SDL_GetError();
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), driver);
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(device->renderer(), &info), 0);
    EXPECT_STREQ(info.name, "software");
    const char* hint = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    EXPECT_STREQ(hint != nullptr ? hint : "(unset)", "0");
  }
  SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

// Two font caches live side by side (a window's and a test's): the one that
// goes first leaves the other opening fonts and measuring real advances. A
// cache that finds no font after the other went is left open: its fonts went
// with the font library, and closing them would end the test program.
TEST(WindowDevice, AFontCacheKeepsOpeningFontsWhenAnotherOneGoes) {
  auto kept = std::make_unique<ddz::window::FontCache>();
  ASSERT_NE(kept->font("", 16), nullptr) << "no font for the program's text on this machine";
  { ddz::window::FontCache gone; }
  if (kept->font("", 23) == nullptr) {
    (void)kept.release();
    FAIL() << "no font of a size not opened before: the font library went with the other cache";
  }
  EXPECT_LT(kept->advance(U'i', "", 23), kept->advance(U'W', "", 23)) << "real advances, not the fixed model's";
}

}  // namespace
