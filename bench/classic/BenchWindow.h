// The real window of a benchmark of drawn frames: SDL's offscreen driver and
// software renderer (unless SDL_RENDER_DRIVER names another) at 1280 x 720, the director reset, the data folder and
// the generated art searched. Null, the benchmark skipped, when no window
// opens. The caller makes its writable folder (BenchFolder.h) first.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/engine/cocos2d.h"
#include "platform/window/SdlWindow.h"

namespace benchsupport {

inline ddz::window::SdlWindow* OpenBenchWindow(benchmark::State& state) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_RENDER_DRIVER", "software", 0);  // unless the caller names one
  cocos2d::Log::setEchoToStderr(false);
  cocos2d::Director::getInstance()->reset();
  cocos2d::FileUtils::getInstance()->setSearchPaths({std::string(DDZ_SOURCE_DIR) + "/data", DDZ_ART_DIR});
  auto* window = ddz::window::SdlWindow::create({"bench", cocos2d::Size(1280, 720), true});
  if (window == nullptr) {
    state.SkipWithError("no offscreen window");
    return nullptr;
  }
  window->install();
  window->setDesignResolutionSize(1280, 720, cocos2d::ResolutionPolicy::SHOW_ALL);
  return window;
}

}  // namespace benchsupport
