/*
 * Layer is a node sized to the window that passes touch, keyboard and mouse input to virtual
 * handlers, and LayerColor adds a flat coloured rectangle. Each kind of input has a setter. The
 * setter drops any listener already held, builds a new one whose callbacks call this layer's
 * handlers, retains it and registers it with scene-graph priority against this node. The
 * destructor unregisters and releases the listeners that remain. Every handler does nothing by
 * default.
 */
#include "platform/engine/Layer.h"

#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Renderer.h"

namespace cocos2d {

// With the anchor ignored for position, Node's transform adds the anchor offset back, so an
// unscaled, unrotated layer's position is its lower-left corner.
Layer::Layer() {
  _ignoreAnchorPointForPosition = true;
  _anchorPoint = Vec2(0.5f, 0.5f);
}

// A listener is unregistered only while the director still exists, because it may already be gone
// at shutdown. The release balances the retain taken when the listener was built.
Layer::~Layer() {
  for (EventListener** l : {&_touchListener, &_keyboardListener, &_mouseListener}) {
    if (*l) {
      if (Director* d = Director::getInstanceIfAlive()) d->getEventDispatcher()->removeEventListener(*l);
      (*l)->release();
      *l = nullptr;
    }
  }
}

// On a failed init the half-built layer is deleted (deleting null does nothing) and null is
// returned. On success it is autoreleased.
Layer* Layer::create() {
  auto* l = new (std::nothrow) Layer();
  if (l && l->init()) {
    l->autorelease();
    return l;
  }
  delete l;
  return nullptr;
}

// Needs the director instance, because the layer takes the window size as its content size.
bool Layer::init() {
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

namespace {
// Whether a layer's input of one kind is already as asked: enabled with its
// listener still registered. A reset of the director drops every listener,
// so a layer kept over it (a window the process keeps) builds its own again.
bool AlreadyAsAsked(bool enabled, bool asked, const EventListener* listener) {
  // Enabled and asked true, but the listener is no longer registered: false, so the listener is
  // rebuilt. Enabled and asked both false: true, and nothing is done.
  return enabled == asked && (!asked || (listener != nullptr && listener->isRegistered()));
}
}  // namespace

// The old listener is always removed first, so a change of mode or of swallowing takes effect in
// the new one.
void Layer::updateTouchListener() {
  EventDispatcher* dispatcher = getEventDispatcher();
  if (_touchListener) {
    dispatcher->removeEventListener(_touchListener);
    _touchListener->release();
    _touchListener = nullptr;
  }
  if (!_touchEnabled) return;
  if (_touchMode == Touch::DispatchMode::ALL_AT_ONCE) {
    auto* l = EventListenerTouchAllAtOnce::create();
    l->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { onTouchesBegan(t, e); };
    l->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) { onTouchesMoved(t, e); };
    l->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) { onTouchesEnded(t, e); };
    l->onTouchesCancelled = [this](const std::vector<Touch*>& t, Event* e) { onTouchesCancelled(t, e); };
    _touchListener = l;
  } else {
    auto* l = EventListenerTouchOneByOne::create();
    // Swallowing applies only in one-by-one mode. The all-at-once listener has no such setting.
    l->setSwallowTouches(_swallowsTouches);
    l->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    l->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    l->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    l->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    _touchListener = l;
  }
  // The retain keeps the listener alive while it is held in _touchListener. It is released on
  // removal or in the destructor.
  _touchListener->retain();
  dispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
}

void Layer::setTouchEnabled(bool enabled) {
  if (AlreadyAsAsked(_touchEnabled, enabled, _touchListener)) return;
  _touchEnabled = enabled;
  updateTouchListener();
}

// The flag is stored even when the enabled state is already as asked.
void Layer::setTouchEnabled(bool enabled, bool flag) {
  _touchExtraFlag = flag;
  setTouchEnabled(enabled);
}

// While touch is off, the new mode is only stored and takes effect at the next enable.
void Layer::setTouchMode(Touch::DispatchMode mode) {
  if (_touchMode == mode) return;
  _touchMode = mode;
  if (_touchEnabled) updateTouchListener();
}

// As with the mode, the setting is only stored while touch is off.
void Layer::setSwallowsTouches(bool swallows) {
  if (_swallowsTouches == swallows) return;
  _swallowsTouches = swallows;
  if (_touchEnabled) updateTouchListener();
}

// The same remove, rebuild and register sequence as touch, for keyboard input.
void Layer::setKeyboardEnabled(bool enabled) {
  if (AlreadyAsAsked(_keyboardEnabled, enabled, _keyboardListener)) return;
  _keyboardEnabled = enabled;
  EventDispatcher* dispatcher = getEventDispatcher();
  if (_keyboardListener) {
    dispatcher->removeEventListener(_keyboardListener);
    _keyboardListener->release();
    _keyboardListener = nullptr;
  }
  if (!enabled) return;
  auto* l = EventListenerKeyboard::create();
  l->onKeyPressed = [this](EventKeyboard::KeyCode k, Event* e) { onKeyPressed(k, e); };
  l->onKeyReleased = [this](EventKeyboard::KeyCode k, Event* e) { onKeyReleased(k, e); };
  l->retain();
  _keyboardListener = l;
  dispatcher->addEventListenerWithSceneGraphPriority(l, this);
}

// The same sequence again, for mouse input.
void Layer::setMouseEnabled(bool enabled) {
  if (AlreadyAsAsked(_mouseEnabled, enabled, _mouseListener)) return;
  _mouseEnabled = enabled;
  EventDispatcher* dispatcher = getEventDispatcher();
  if (_mouseListener) {
    dispatcher->removeEventListener(_mouseListener);
    _mouseListener->release();
    _mouseListener = nullptr;
  }
  if (!enabled) return;
  auto* l = EventListenerMouse::create();
  l->onMouseDown = [this](EventMouse* e) { onMouseDown(e); };
  l->onMouseUp = [this](EventMouse* e) { onMouseUp(e); };
  l->onMouseMove = [this](EventMouse* e) { onMouseMove(e); };
  l->onMouseScroll = [this](EventMouse* e) { onMouseScroll(e); };
  l->retain();
  _mouseListener = l;
  dispatcher->addEventListenerWithSceneGraphPriority(l, this);
}

// Returns false by default, declining every touch that begins.
bool Layer::onTouchBegan(Touch*, Event*) { return false; }
void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}
void Layer::onTouchesBegan(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesMoved(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesEnded(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesCancelled(const std::vector<Touch*>&, Event*) {}
void Layer::onKeyPressed(EventKeyboard::KeyCode, Event*) {}
void Layer::onKeyReleased(EventKeyboard::KeyCode, Event*) {}
void Layer::onMouseDown(EventMouse*) {}
void Layer::onMouseUp(EventMouse*) {}
void Layer::onMouseMove(EventMouse*) {}
void Layer::onMouseScroll(EventMouse*) {}

// ---------------------------------------------------------------- LayerColor

LayerColor* LayerColor::create() { return create(Color4B(0, 0, 0, 0)); }

// The layer has the size of the window.
LayerColor* LayerColor::create(const Color4B& color) {
  Size win = Director::getInstance()->getWinSize();
  return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  auto* l = new (std::nothrow) LayerColor();
  if (l && l->initWithColor(color, width, height)) {
    l->autorelease();
    return l;
  }
  delete l;
  return nullptr;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
  // Layer::init first sizes the layer to the window. That size is then replaced by the width and
  // height given.
  if (!Layer::init()) return false;
  // The colour's alpha becomes the node's opacity, and the RGB values become its colour.
  _color = Color3B(color.r, color.g, color.b);
  _opacity = color.a;
  setContentSize(Size(width, height));
  return true;
}

// Submits the displayed opacity and colour, so a parent that cascades opacity or colour tints the
// rectangle.
void LayerColor::draw(Renderer* renderer, const Mat4& transform, std::uint32_t) {
  renderer->submit(
      NextDrawCommand(this, transform, _contentSize, getDisplayedOpacity(), getDisplayedColor(), "LayerColor"));
}

}  // namespace cocos2d
