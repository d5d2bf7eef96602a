// A left click at a point of the 1280 x 720 design (GL points, y up) as the
// window gets it: SDL's mouse events in a real window (handled in the next
// frame's event poll), the engine window's own mouse otherwise (at once).
// No GoogleTest here.
#pragma once

#include <SDL.h>

#include "platform/engine/Director.h"
#include "platform/window/SdlRenderer.h"
#include "platform/window/SdlWindow.h"

namespace ddz::test {

inline void PressAt(const cocos2d::Vec2& design) {
  cocos2d::GLView* glview = cocos2d::Director::getInstance()->getOpenGLView();
  if (glview == nullptr) return;
  auto* window = dynamic_cast<ddz::window::SdlWindow*>(glview);
  if (window == nullptr) {
    glview->click(design.x, 720 - design.y);
    return;
  }
  const SDL_FPoint p = window->renderer()->toPixels(design);
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = window->windowId();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<int>(p.x);
    e.button.y = static_cast<int>(p.y);
    SDL_PushEvent(&e);
  }
}

}  // namespace ddz::test
