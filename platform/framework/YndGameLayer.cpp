#include "platform/framework/YndGameLayer.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/framework/YndWebClient.h"
#include "platform/os/OsApiBase.h"

using cocos2d::Director;
using cocos2d::EventMouse;

namespace {
std::string TimerKey(int id) { return "YndGameLayer.timer." + std::to_string(id); }
}  // namespace

YndGameLayer::YndGameLayer(YndLoadingBase* loading) : m_pLoadingBase(loading) { Layer::init(); }

YndGameLayer::~YndGameLayer() {
  if (Director* director = Director::getInstanceIfAlive()) {
    for (int id : m_vcNextFrameHooks) director->removeFrameHook(id);
  }
  m_vcNextFrameHooks.clear();
  RemoveTouchBarrier();
  ForgetOpener();
  if (YndWebClient* web = YndWebClient::getInstanceIfAlive()) web->ForgetTarget(this);
}

void YndGameLayer::onEnter() {
  Layer::onEnter();
  if (isMouseEnabled() != m_bMouseEventEnable) setMouseEnabled(m_bMouseEventEnable);
}

void YndGameLayer::onExit() {
  Layer::onExit();
  ForgetOpener();
  // Web replies still owed to a layer that left the scene are dropped.
  if (YndWebClient* web = YndWebClient::getInstanceIfAlive()) web->ForgetTarget(this);
}

// ---------------------------------------------------------------- sprite sheets

bool YndGameLayer::AddPlist(const char* plist) {
  if (plist == nullptr || *plist == '\0') return false;
  cocos2d::SpriteFrameCache* cache = cocos2d::SpriteFrameCache::getInstance();
  cache->addSpriteFramesWithFile(plist);  // a sheet already loaded is not read again
  return cache->isSpriteFramesWithFileLoaded(plist);
}

// ---------------------------------------------------------------- timers

void YndGameLayer::SetTimer(int id, float seconds, int repeat) {
  const std::string key = TimerKey(id);
  unschedule(key);
  const unsigned int times = repeat < 0 ? cocos2d::CC_REPEAT_FOREVER : static_cast<unsigned int>(repeat);
  schedule([this, id](float) { OnTimer(id); }, seconds < 0 ? 0.0f : seconds, times, 0.0f, key);
}

void YndGameLayer::KillTimer(int id) { unschedule(TimerKey(id)); }

bool YndGameLayer::IsTimerRunning(int id) const { return isScheduled(TimerKey(id)); }

void YndGameLayer::OnTimer(int) {}

// ---------------------------------------------------------------- next-frame calls

namespace {
// Adds a one-shot hook to the next frame's next-frame phase (a call asked for
// inside a frame waits for the following one). `call` gets the hook's id.
int PostToNextFrame(std::function<void(int hookId)> call) {
  Director* director = Director::getInstance();
  const std::uint64_t requestFrame = director->getTotalFrames();
  const bool duringFrame = director->isInFrame();
  auto hookId = std::make_shared<int>(0);
  *hookId = director->addFrameHook(
      cocos2d::FramePhase::NextFrameCalls, [call = std::move(call), requestFrame, duringFrame, hookId](float) {
        Director* d = Director::getInstance();
        // Asked for inside this very frame: wait for the next one.
        if (duringFrame && d->getTotalFrames() == requestFrame) return;
        d->removeFrameHook(*hookId);
        auto keep = call;  // the hook's own copy dies when the hook is dropped
        keep(*hookId);
      });
  return *hookId;
}
}  // namespace

void YndRunNextFrame(std::function<void()> call) {
  if (!call) return;
  PostToNextFrame([call = std::move(call)](int) { call(); });
}

void YndInstallPlatformAnswers() {
  OsApiBase::shareOsApi()->SetLaterCallPoster([](OsApiBase::LaterCall call) { YndRunNextFrame(std::move(call)); });
}

void YndGameLayer::AddNextFrameToDo(std::function<void()> call) {
  if (!call) return;
  const int hookId = PostToNextFrame([this, call = std::move(call)](int id) {
    m_vcNextFrameHooks.erase(std::remove(m_vcNextFrameHooks.begin(), m_vcNextFrameHooks.end(), id),
                             m_vcNextFrameHooks.end());
    retain();  // the call may remove the last owner of the layer
    call();
    release();
  });
  m_vcNextFrameHooks.push_back(hookId);
}

// ---------------------------------------------------------------- mouse

void YndGameLayer::SetMouseEventEnable(bool enable) {
  m_bMouseEventEnable = enable;
  setMouseEnabled(enable);
}

void YndGameLayer::CallBackHandleMouseEvent(int, EventMouse*) {}

void YndGameLayer::HandleMouse(int kind, EventMouse* event) {
  if (m_bMouseEventEnable) CallBackHandleMouseEvent(kind, event);
}

namespace {
int ButtonKind(EventMouse* event, bool down) {
  switch (event->getMouseButton()) {
    case EventMouse::MouseButton::BUTTON_LEFT: return down ? kYndMouseLeftDown : kYndMouseLeftUp;
    case EventMouse::MouseButton::BUTTON_RIGHT: return down ? kYndMouseRightDown : kYndMouseRightUp;
    case EventMouse::MouseButton::BUTTON_MIDDLE: return down ? kYndMouseMiddleDown : kYndMouseMiddleUp;
    default: return 0;
  }
}
}  // namespace

void YndGameLayer::onMouseDown(EventMouse* event) {
  if (const int kind = ButtonKind(event, true)) HandleMouse(kind, event);
}

void YndGameLayer::onMouseUp(EventMouse* event) {
  if (const int kind = ButtonKind(event, false)) HandleMouse(kind, event);
}

void YndGameLayer::onMouseMove(EventMouse* event) { HandleMouse(kYndMouseMove, event); }

void YndGameLayer::onMouseScroll(EventMouse* event) { HandleMouse(kYndMouseScroll, event); }

// ---------------------------------------------------------------- web client

void YndGameLayer::CallBackAsyncHttpRes(const char*, int, const char*, int, int) {}

// ---------------------------------------------------------------- touch barrier
//
// The barrier is a one-by-one listener on the layer that claims and swallows
// every touch. One-by-one listeners are offered a touch before all-at-once
// ones, so the barrier hands the touches it takes to the layer's own
// all-at-once handlers itself. It is registered after the layer's own
// listener, so a layer in one-by-one mode still sees each touch first. With
// it goes a wheel listener that takes every roll the layer's own lists let
// go by.

void YndGameLayer::SetNeedDiableOtherTouch(bool need) {
  m_bNeedDisableOtherTouch = need;
  RefreshTouchBarrier();
}

void YndGameLayer::RemoveTouchBarrier() {
  m_WheelBarrier.stop();
  if (!m_pTouchBarrier) return;
  if (Director* director = Director::getInstanceIfAlive()) {
    director->getEventDispatcher()->removeEventListener(m_pTouchBarrier);
  }
  m_pTouchBarrier->release();
  m_pTouchBarrier = nullptr;
}

void YndGameLayer::RefreshTouchBarrier() {
  RemoveTouchBarrier();
  if (!m_bNeedDisableOtherTouch) return;
  using cocos2d::Touch;
  auto forwardAll = [this]() { return isTouchEnabled() && getTouchMode() == Touch::DispatchMode::ALL_AT_ONCE; };
  auto* barrier = cocos2d::EventListenerTouchOneByOne::create();
  barrier->setSwallowTouches(true);
  barrier->onTouchBegan = [this, forwardAll](Touch* t, cocos2d::Event* e) {
    if (forwardAll()) onTouchesBegan({t}, e);
    // A press on the opener goes on to the opener's own listener.
    return !PassesTouchOn(t) && !TouchOnOpenerButton(t);
  };
  barrier->onTouchMoved = [this, forwardAll](Touch* t, cocos2d::Event* e) {
    if (forwardAll()) onTouchesMoved({t}, e);
  };
  barrier->onTouchEnded = [this, forwardAll](Touch* t, cocos2d::Event* e) {
    if (forwardAll()) onTouchesEnded({t}, e);
  };
  barrier->onTouchCancelled = [this, forwardAll](Touch* t, cocos2d::Event* e) {
    if (forwardAll()) onTouchesCancelled({t}, e);
  };
  barrier->retain();
  m_pTouchBarrier = barrier;
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(barrier, this);
  m_WheelBarrier.start(this, [](const cocos2d::Vec2&, float) { return true; });
}

bool YndGameLayer::PassesTouchOn(const cocos2d::Touch*) const { return false; }

bool YndGameLayer::TouchOnButtonElsewhere(const cocos2d::Touch* touch) const {
  const Director* director = Director::getInstanceIfAlive();
  cocos2d::Node* scene = director != nullptr ? director->getRunningScene() : nullptr;
  if (touch == nullptr || scene == nullptr) return false;
  const cocos2d::Vec2 at = touch->getLocation();
  std::function<bool(cocos2d::Node*)> onButton = [&](cocos2d::Node* node) {
    if (node == this || !node->isVisible()) return false;
    if (auto* button = dynamic_cast<cocos2d::ui::Button*>(node);
        button != nullptr && button->isRunning() && button->isEnabled() && button->isTouchEnabled() &&
        button->hitTest(at))
      return true;
    for (cocos2d::Node* child : node->getChildren())
      if (onButton(child)) return true;
    return false;
  };
  return onButton(scene);
}

// ---------------------------------------------------------------- the opener
//
// The opener's listener is a one-by-one listener on the panel, which is drawn
// over its opener, so it is offered a press before the button is; it claims
// and swallows a press that starts on the opener. The panel's own handlers
// leave such a press alone (TouchOnOpenerButton), whichever of them is
// offered it first.

void YndGameLayer::SetOpenerButton(cocos2d::Node* button, std::function<void()> close) {
  ForgetOpener();
  if (button == nullptr || !close) return;
  button->retain();
  m_pOpenerButton = button;
  m_closeByOpener = std::move(close);
  using cocos2d::Touch;
  auto* listener = cocos2d::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](Touch* t, cocos2d::Event*) {
    if (!TouchOnOpenerButton(t)) return false;
    PressOpener(true);
    return true;
  };
  listener->onTouchMoved = [this](Touch* t, cocos2d::Event*) { PressOpener(TouchOnOpenerButton(t)); };
  listener->onTouchEnded = [this](Touch* t, cocos2d::Event*) {
    PressOpener(false);
    if (!TouchOnOpenerButton(t)) return;
    auto close = m_closeByOpener;  // closing may forget the opener
    retain();
    close();
    release();
  };
  listener->onTouchCancelled = [this](Touch*, cocos2d::Event*) { PressOpener(false); };
  listener->retain();
  m_pOpenerListener = listener;
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void YndGameLayer::ForgetOpener() {
  PressOpener(false);
  if (m_pOpenerListener != nullptr) {
    if (Director* director = Director::getInstanceIfAlive())
      director->getEventDispatcher()->removeEventListener(m_pOpenerListener);
    m_pOpenerListener->release();
    m_pOpenerListener = nullptr;
  }
  m_closeByOpener = nullptr;
  if (m_pOpenerButton != nullptr) m_pOpenerButton->release();
  m_pOpenerButton = nullptr;
}

void YndGameLayer::PressOpener(bool pressed) {
  auto* button = dynamic_cast<cocos2d::ui::Widget*>(m_pOpenerButton);
  if (button == nullptr || pressed == m_bOpenerPressed) return;
  m_bOpenerPressed = pressed;
  button->setHighlighted(pressed);
}

bool YndGameLayer::TouchOnOpenerButton(const cocos2d::Touch* touch) const {
  auto* button = dynamic_cast<cocos2d::ui::Button*>(m_pOpenerButton);
  if (touch == nullptr || button == nullptr || !button->isRunning()) return false;
  for (const cocos2d::Node* n = button; n != nullptr; n = n->getParent())
    if (!n->isVisible()) return false;
  return button->hitTest(touch->getLocation());
}

void YndGameLayer::setTouchEnabled(bool enabled) {
  Layer::setTouchEnabled(enabled);
  if (m_pTouchBarrier) RefreshTouchBarrier();
}

void YndGameLayer::setTouchEnabled(bool enabled, bool flag) {
  Layer::setTouchEnabled(enabled, flag);
  if (m_pTouchBarrier) RefreshTouchBarrier();
}

void YndGameLayer::setTouchMode(cocos2d::Touch::DispatchMode mode) {
  Layer::setTouchMode(mode);
  if (m_pTouchBarrier) RefreshTouchBarrier();
}

void YndGameLayer::setSwallowsTouches(bool swallows) {
  Layer::setSwallowsTouches(swallows);
  if (m_pTouchBarrier) RefreshTouchBarrier();
}
