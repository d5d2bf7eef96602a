// Mouse events as a real window gets them: SDL button events at a point of
// the 1280 x 720 design window, in the window's pixels. Shared by the screen
// gallery, the window's input tests, the window tests of the tables and the
// mini-game's stages.
#pragma once

#include <SDL.h>

#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/window/SdlRenderer.h"
#include "platform/window/SdlWindow.h"
#include "MouseClick.h"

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

// The press and the release of the left button at the design point as
// `window` takes them: each pushed on SDL's queue and taken by the window's
// event poll, with `frames` frames between them (ClickSpanningFrames); false
// when SDL refuses one (the release is not pushed after a refused press).
inline bool PushLeftClick(ddz::window::SdlWindow& window, const cocos2d::Vec2& design, int frames = kClickFrames) {
  bool pushed = true;
  const auto push = [&](Uint32 type) {
    if (!pushed) return;
    SDL_Event e = MouseButtonEvent(window, type, SDL_BUTTON_LEFT, design);
    pushed = SDL_PushEvent(&e) == 1;
    if (pushed) window.pollEvents();
  };
  ClickSpanningFrames([&] { push(SDL_MOUSEBUTTONDOWN); }, [&] { push(SDL_MOUSEBUTTONUP); }, frames);
  return pushed;
}

// A left click at the design point as the window gets it: SDL's events in a
// real window, the engine window's own mouse otherwise; the press and the
// release `frames` frames apart.
inline void PressAt(const cocos2d::Vec2& design, int frames = kClickFrames) {
  cocos2d::GLView* glview = cocos2d::Director::getInstance()->getOpenGLView();
  if (glview == nullptr) return;
  auto* window = dynamic_cast<ddz::window::SdlWindow*>(glview);
  if (window == nullptr) {
    MouseClick(design, frames);
    return;
  }
  PushLeftClick(*window, design, frames);
}

// A press and release of `key` as the window gets it: SDL's key events in a
// real window (taken in the next frame's event poll), the engine window's
// own keys otherwise (at once).
inline void PressKey(SDL_Keycode key, cocos2d::EventKeyboard::KeyCode code) {
  cocos2d::GLView* glview = cocos2d::Director::getInstance()->getOpenGLView();
  if (glview == nullptr) return;
  auto* window = dynamic_cast<ddz::window::SdlWindow*>(glview);
  if (window == nullptr) {
    glview->keyPressed(code);
    glview->keyReleased(code);
    return;
  }
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = window->windowId();
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
  }
}

inline void PressEscape() { PressKey(SDLK_ESCAPE, cocos2d::EventKeyboard::KeyCode::KEY_ESCAPE); }

}  // namespace ddz::test
