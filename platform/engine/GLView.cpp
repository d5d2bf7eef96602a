/*
 * Holds a window's sizes and flags and turns raw input into engine events. The frame size, the
 * design size and the resolution policy give each axis a scale, and `windowToGL` uses those scales
 * to map every input point. Touch, mouse and key calls each build an event and dispatch it through
 * the Director's event dispatcher; fingers are tracked by id in `_touches` from their begin to
 * their end or cancel. The left mouse button feeds touch 0 through that same touch path. Activity
 * changes go to the Application, and a close request goes to the handler or ends the window.
 */
#include "platform/engine/GLView.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"

namespace cocos2d {

namespace {
// Each constructed view adds 0x10 to this counter and takes the result as its handle.
std::uintptr_t g_nextHandle = 0x10000;
}

GLView::GLView() : _nativeHandle(g_nextHandle += 0x10) {}

GLView::~GLView() {
  // Touches still down when the view dies drop the reference the map held.
  for (auto& [id, t] : _touches) t->release();
}

void GLView::setFrameSize(float width, float height) {
  // A minimised window reports no area; the last real size keeps the mapping.
  if (width <= 0 || height <= 0) return;
  _frameSize = Size(width, height);
}

void GLView::requestClose() {
  if (_closeHandler) {
    // A copy runs, so a handler that replaces or clears `_closeHandler` does not destroy the
    // function while it executes.
    auto handler = _closeHandler;
    handler();
  } else {
    end();
  }
}

void GLView::setWindowActive(bool active) {
  if (active == _active) return;
  _active = active;
  Application* app = Application::getInstance();
  // With no Application the new state is still recorded, but no handler runs.
  if (!app) return;
  if (active)
    app->enterForeground();
  else
    app->enterBackground();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  if (width <= 0 || height <= 0) return;
  _designSize = Size(width, height);
  _policy = policy;
}

Size GLView::getDesignResolutionSize() const {
  return (_designSize.width > 0 && _designSize.height > 0) ? _designSize : _frameSize;
}

Size GLView::getVisibleSize() const { return getDesignResolutionSize(); }

float GLView::getScaleX() const {
  Size d = getDesignResolutionSize();
  // Example: frame 1280x720, design 960x640 give sx 1.333 and sy 1.125; SHOW_ALL returns 1.125 on
  // both axes, NO_BORDER 1.333. Only EXACT_FIT and UNKNOWN let the two axes differ.
  float sx = _frameSize.width / d.width, sy = _frameSize.height / d.height;
  switch (_policy) {
    case ResolutionPolicy::SHOW_ALL: return std::min(sx, sy);
    case ResolutionPolicy::NO_BORDER: return std::max(sx, sy);
    case ResolutionPolicy::FIXED_HEIGHT: return sy;
    default: return sx;
  }
}

float GLView::getScaleY() const {
  Size d = getDesignResolutionSize();
  float sx = _frameSize.width / d.width, sy = _frameSize.height / d.height;
  switch (_policy) {
    case ResolutionPolicy::SHOW_ALL: return std::min(sx, sy);
    case ResolutionPolicy::NO_BORDER: return std::max(sx, sy);
    case ResolutionPolicy::FIXED_WIDTH: return sx;
    default: return sy;
  }
}

Vec2 GLView::windowToGL(float x, float y) const {
  Size d = getDesignResolutionSize();
  float sx = getScaleX(), sy = getScaleY();
  // The design area is centred in the frame.
  float vx = (_frameSize.width - d.width * sx) / 2, vy = (_frameSize.height - d.height * sy) / 2;
  // Window y grows down and GL y grows up, hence the flip. With the SHOW_ALL example (scale 1.125,
  // vx 100, vy 0), window (100, 720) maps to (0, 0) and (640, 360) to (480, 320).
  return {(x - vx) / sx, (_frameSize.height - y - vy) / sy};
}

void GLView::dispatchTouches(EventTouch::EventCode code, int num, const int ids[], const float xs[],
                             const float ys[]) {
  // Only the fingers that pass the id checks; with none of them, no event is sent.
  std::vector<Touch*> touches;
  for (int i = 0; i < num; ++i) {
    Vec2 p = windowToGL(xs[i], ys[i]);
    auto it = _touches.find(ids[i]);
    Touch* t = nullptr;
    if (code == EventTouch::EventCode::BEGAN) {
      if (it != _touches.end()) continue;  // that finger is already down
      // The map keeps this new touch's reference until the finger ends or is cancelled.
      t = new Touch();
      _touches[ids[i]] = t;
    } else {
      if (it == _touches.end()) continue;  // a move or end of a finger that never went down
      t = it->second;
    }
    t->setTouchInfo(ids[i], p.x, p.y);
    touches.push_back(t);
  }
  if (touches.empty()) return;
  // Held across the dispatch and the erase below, so the map's release cannot free a touch still
  // in use here.
  for (Touch* t : touches) t->retain();
  auto* event = new EventTouch();
  event->setEventCode(code);
  event->setTouches(touches);
  Director::getInstance()->getEventDispatcher()->dispatchEvent(event);
  event->release();
  if (code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED) {
    for (Touch* t : touches) {
      auto it = _touches.find(t->getID());
      // Released only when the map still holds this very touch for that id.
      if (it != _touches.end() && it->second == t) {
        _touches.erase(it);
        t->release();
      }
    }
  }
  for (Touch* t : touches) t->release();
}

void GLView::handleTouchesBegin(int num, const int ids[], const float xs[], const float ys[]) {
  dispatchTouches(EventTouch::EventCode::BEGAN, num, ids, xs, ys);
}
void GLView::handleTouchesMove(int num, const int ids[], const float xs[], const float ys[]) {
  dispatchTouches(EventTouch::EventCode::MOVED, num, ids, xs, ys);
}
void GLView::handleTouchesEnd(int num, const int ids[], const float xs[], const float ys[]) {
  dispatchTouches(EventTouch::EventCode::ENDED, num, ids, xs, ys);
}
void GLView::handleTouchesCancel(int num, const int ids[], const float xs[], const float ys[]) {
  dispatchTouches(EventTouch::EventCode::CANCELLED, num, ids, xs, ys);
}

void GLView::dispatchMouse(EventMouse::MouseEventType type, EventMouse::MouseButton button, float x, float y,
                           float scrollY) {
  // Raw window coordinates; the event's location is the mapped GL point.
  _lastCursor = Vec2(x, y);
  auto* event = new EventMouse(type);
  event->setMouseButton(button);
  event->setCursorPosition(x, y);
  event->setLocation(windowToGL(x, y));
  event->setScrollData(0, scrollY);
  Director::getInstance()->getEventDispatcher()->dispatchEvent(event);
  event->release();
}

void GLView::mouseDown(EventMouse::MouseButton button, float x, float y) {
  dispatchMouse(EventMouse::MouseEventType::MOUSE_DOWN, button, x, y, 0);
  if (button != EventMouse::MouseButton::BUTTON_LEFT) return;
  // A press while the button is down: the window never got its release (let
  // go over another window that had taken the focus). That touch is called
  // off, and the press begins a touch of its own.
  if (_leftDown) {
    // Without this cancel, the next touchBegan would be skipped because finger 0 is still in
    // `_touches`.
    const int id = 0;
    handleTouchesCancel(1, &id, &x, &y);
  }
  _leftDown = true;
  touchBegan(x, y, 0);
}

void GLView::mouseUp(EventMouse::MouseButton button, float x, float y) {
  dispatchMouse(EventMouse::MouseEventType::MOUSE_UP, button, x, y, 0);
  // A release with no press seen sends only the mouse event.
  if (button == EventMouse::MouseButton::BUTTON_LEFT && _leftDown) {
    _leftDown = false;
    touchEnded(x, y, 0);
  }
}

void GLView::mouseMove(float x, float y) {
  dispatchMouse(EventMouse::MouseEventType::MOUSE_MOVE, EventMouse::MouseButton::BUTTON_UNSET, x, y, 0);
  // Moves with the button up are mouse events only.
  if (_leftDown) touchMoved(x, y, 0);
}

void GLView::mouseScroll(float x, float y, float scrollY) {
  dispatchMouse(EventMouse::MouseEventType::MOUSE_SCROLL, EventMouse::MouseButton::BUTTON_UNSET, x, y, scrollY);
}

void GLView::keyPressed(EventKeyboard::KeyCode code) {
  auto* event = new EventKeyboard(code, true);
  Director::getInstance()->getEventDispatcher()->dispatchEvent(event);
  event->release();
}

void GLView::keyReleased(EventKeyboard::KeyCode code) {
  auto* event = new EventKeyboard(code, false);
  Director::getInstance()->getEventDispatcher()->dispatchEvent(event);
  event->release();
}

GLViewImpl* GLViewImpl::create(const std::string& viewName) {
  auto* v = new GLViewImpl();
  v->setViewName(viewName);
  v->autorelease();
  return v;
}

GLViewImpl* GLViewImpl::createWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor) {
  GLViewImpl* v = create(viewName);
  // Only the rect's size counts, scaled by the zoom: 640x480 at zoom 2 gives 1280x960. A zero or
  // negative result leaves the previous frame size in place.
  v->setFrameSize(rect.size.width * frameZoomFactor, rect.size.height * frameZoomFactor);
  return v;
}

}  // namespace cocos2d
