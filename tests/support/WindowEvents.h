// Mouse events as a real window gets them: SDL button events at a point of
// the 1280 x 720 design window, in the window's pixels. Shared by the screen
// gallery, the window's input tests and the window tests of the tables.
#pragma once

#include <SDL.h>

#include "platform/engine/Math.h"
#include "platform/window/SdlRenderer.h"
#include "platform/window/SdlWindow.h"

namespace ddz::test {

// A press (SDL_MOUSEBUTTONDOWN) or release (SDL_MOUSEBUTTONUP) of `button`
// at the design point `design` of `window`.
inline SDL_Event MouseButtonEvent(ddz::window::SdlWindow& window, Uint32 type, Uint8 button,
                                  const cocos2d::Vec2& design) {
  const SDL_FPoint p = window.renderer()->toPixels(design);
  SDL_Event e{};
  e.type = type;
  e.button.windowID = window.windowId();
  e.button.button = button;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = static_cast<Sint32>(p.x);
  e.button.y = static_cast<Sint32>(p.y);
  return e;
}

}  // namespace ddz::test
