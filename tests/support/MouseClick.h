// A click as a mouse makes it: the press, most often a frame or more of the
// frame loop, the release. A widget that acts at the press (a panel that
// closes and lets the touch go on) has then done so before the release's
// click arrives. Every click of the tests goes through
// ClickSpanningFrames: the fixtures' own names for a click (tap, Tap,
// ClickAt, PressAt, PushLeftClick, ...) are this click at their point and
// through their window.
//
// Call it between frames (from a test, a pacer or a stage), never from
// inside one: it runs the frames itself.
#pragma once

#include <algorithm>

#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Math.h"

namespace ddz::test {

// Frames between a click's press and its release (a mouse most often gives
// one or more), and the game time each of them takes.
inline constexpr int kClickFrames = 1;
inline constexpr float kClickFrameSeconds = 1.0f / 60;

// `press`, then `frames` frames of the frame loop, then `release`. With 0
// frames the release comes in the press's own frame, as the window takes a
// quick click whose two events arrive between two frames.
template <class Press, class Release>
void ClickSpanningFrames(Press&& press, Release&& release, int frames = kClickFrames,
                         float frameSeconds = kClickFrameSeconds) {
  cocos2d::Director* director = cocos2d::Director::getInstance();
  press();
  for (int i = 0; i < std::max(frames, 0); ++i) director->mainLoop(frameSeconds);
  release();
}

// The window's point of the design point `at` (GL points, y up): its
// frame's pixels, y down, the design area centred in the frame.
inline cocos2d::Vec2 WindowPointOf(const cocos2d::GLView& window, const cocos2d::Vec2& at) {
  const cocos2d::Size frame = window.getFrameSize();
  const cocos2d::Size design = window.getDesignResolutionSize();
  const float sx = window.getScaleX();
  const float sy = window.getScaleY();
  return {at.x * sx + (frame.width - design.width * sx) / 2,
          frame.height - (at.y * sy + (frame.height - design.height * sy) / 2)};
}

// The two halves of a click through the engine window's mouse, which drives
// touch 0 as a desktop window does, for a test that looks at the table
// between them; a frame at least must run between the two. Nothing happens
// without a window.
inline void MousePress(const cocos2d::Vec2& at) {
  cocos2d::GLView* window = cocos2d::Director::getInstance()->getOpenGLView();
  if (window == nullptr) return;
  const cocos2d::Vec2 p = WindowPointOf(*window, at);
  window->mouseDown(cocos2d::EventMouse::MouseButton::BUTTON_LEFT, p.x, p.y);
}
inline void MouseRelease(const cocos2d::Vec2& at) {
  cocos2d::GLView* window = cocos2d::Director::getInstance()->getOpenGLView();
  if (window == nullptr) return;
  const cocos2d::Vec2 p = WindowPointOf(*window, at);
  window->mouseUp(cocos2d::EventMouse::MouseButton::BUTTON_LEFT, p.x, p.y);
}

// The pointer moved to the design point `at` (with the button down, touch 0
// moves with it).
inline void MouseMove(const cocos2d::Vec2& at) {
  cocos2d::GLView* window = cocos2d::Director::getInstance()->getOpenGLView();
  if (window == nullptr) return;
  const cocos2d::Vec2 p = WindowPointOf(*window, at);
  window->mouseMove(p.x, p.y);
}

// The mouse wheel rolled `notches` (positive: towards the player) with the
// pointer at the design point `at`, through the engine window's input.
inline void MouseRoll(const cocos2d::Vec2& at, float notches) {
  cocos2d::GLView* window = cocos2d::Director::getInstance()->getOpenGLView();
  if (window == nullptr) return;
  const cocos2d::Vec2 p = WindowPointOf(*window, at);
  window->mouseMove(p.x, p.y);
  window->mouseScroll(p.x, p.y, notches);
}

// The left button pressed and released at the design point `at` (GL points,
// y up) through the engine window's mouse, `frames` frames apart.
inline void MouseClick(const cocos2d::Vec2& at, int frames = kClickFrames) {
  ClickSpanningFrames([&] { MousePress(at); }, [&] { MouseRelease(at); }, frames);
}

}  // namespace ddz::test
