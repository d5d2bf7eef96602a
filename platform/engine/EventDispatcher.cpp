/*
 * Routes touch, key and mouse events to registered listeners. Each listener is retained and given
 * a rising serial when it is added. For each event, orderedListeners builds a fresh ordered list:
 * negative fixed priorities, then scene-graph listeners by visit order, then positive fixed
 * priorities. Key and mouse events walk that list until a handler stops the event. Touches go in
 * two passes: one-by-one listeners claim and may swallow each touch, and all-at-once listeners
 * then get whatever is left. Touch keeps start and previous points, the create functions hand out
 * autoreleased listeners, and WheelListener wraps a mouse listener that carries only a scroll
 * handler.
 */
#include "platform/engine/EventDispatcher.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"

namespace cocos2d {

// ---------------------------------------------------------------- events

void Touch::setTouchInfo(int id, float x, float y) {
  // The previous point takes the old position. On the first call the start and previous points
  // both equal the new point, so the first move has zero delta.
  _id = id;
  _prevPoint = _point;
  _point = Vec2(x, y);
  if (!_started) {
    _started = true;
    _startPoint = _point;
    _prevPoint = _point;
  }
}

// The caller's reference is the autoreleased one, so the listener is kept past the pool's clear
// only if something retains it, such as registration.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
  auto* l = new EventListenerTouchOneByOne();
  l->autorelease();
  return l;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
  auto* l = new EventListenerTouchAllAtOnce();
  l->autorelease();
  return l;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
  auto* l = new EventListenerKeyboard();
  l->autorelease();
  return l;
}

EventListenerMouse* EventListenerMouse::create() {
  auto* l = new EventListenerMouse();
  l->autorelease();
  return l;
}

// ---------------------------------------------------------------- dispatcher

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

// Rejects null and double registration. The serial only grows, and it breaks ties in ordering so
// that, at equal rank, the listener added earlier goes first.
void EventDispatcher::addListener(EventListener* listener) {
  CCASSERT(listener && !listener->_isRegistered, "listener is null or already registered");
  if (!listener || listener->_isRegistered) return;
  listener->retain();
  listener->_isRegistered = true;
  listener->_serial = ++_nextSerial;
  _listeners.push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  CCASSERT(node, "scene-graph listener needs a node");
  if (!listener || !node) return;
  listener->_node = node;
  // Scene-graph listeners carry priority 0, which is why fixed listeners are asserted to avoid it.
  listener->_fixedPriority = 0;
  addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
  CCASSERT(fixedPriority != 0, "fixed priority 0 is reserved for scene-graph listeners");
  if (!listener) return;
  listener->_node = nullptr;
  listener->_fixedPriority = fixedPriority;
  addListener(listener);
}

// An unregistered listener is ignored. Clearing _isRegistered makes usable() skip the listener in
// any ordered list already being walked.
void EventDispatcher::removeEventListener(EventListener* listener) {
  auto it = std::find(_listeners.begin(), _listeners.end(), listener);
  if (it == _listeners.end()) return;
  _listeners.erase(it);
  listener->_isRegistered = false;
  listener->_node = nullptr;
  listener->release();
}

// Collects first, then removes, so _listeners is not changed while it is iterated. With
// `recursive`, the walk repeats for every descendant.
void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
  std::vector<EventListener*> doomed;
  for (EventListener* l : _listeners)
    if (l->_node == target) doomed.push_back(l);
  for (EventListener* l : doomed) removeEventListener(l);
  if (recursive)
    for (Node* child : target->getChildren()) removeEventListenersForTarget(child, true);
}

// Swapping empties _listeners before any release runs.
void EventDispatcher::removeAllEventListeners() {
  std::vector<EventListener*> all;
  all.swap(_listeners);
  for (EventListener* l : all) {
    l->_isRegistered = false;
    l->_node = nullptr;
    l->release();
  }
}

// A listener acts only if it is registered, enabled, and either fixed or attached to a running
// node.
bool EventDispatcher::usable(const EventListener* l) {
  return l->_isRegistered && l->_isEnabled && (l->_node == nullptr || l->_node->isRunning());
}

namespace {
// Visit order of the running scene: children with negative z, the node, then
// the other children. A higher number is drawn later, so it is nearer the top.
void NumberNodes(const Node* node, std::unordered_map<const Node*, int>& order, int& next) {
  const auto& children = node->getChildren();
  std::size_t i = 0;
  for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i) NumberNodes(children.at(i), order, next);
  order[node] = next++;
  for (; i < children.size(); ++i) NumberNodes(children.at(i), order, next);
}

// The handler of a mouse listener for the mouse event's kind.
const std::function<void(EventMouse*)>* MouseHandler(const EventListenerMouse* l, const EventMouse* mouse) {
  switch (mouse->getMouseEventType()) {
    case EventMouse::MouseEventType::MOUSE_DOWN: return &l->onMouseDown;
    case EventMouse::MouseEventType::MOUSE_UP: return &l->onMouseUp;
    case EventMouse::MouseEventType::MOUSE_MOVE: return &l->onMouseMove;
    case EventMouse::MouseEventType::MOUSE_SCROLL: return &l->onMouseScroll;
    default: return nullptr;
  }
}
}  // namespace

// With no event, which is how touches ask, every listener takes it. Mouse and keyboard listeners
// take an event only if the handler for its kind is set, and any other pairing takes it.
bool EventDispatcher::takes(const EventListener* l, const Event* event) {
  if (event == nullptr) return true;
  if (event->getType() == Event::Type::MOUSE && l->_type == EventListener::Type::MOUSE) {
    const auto* handler = MouseHandler(static_cast<const EventListenerMouse*>(l), static_cast<const EventMouse*>(event));
    return handler != nullptr && *handler;
  }
  if (event->getType() == Event::Type::KEYBOARD && l->_type == EventListener::Type::KEYBOARD) {
    const auto* keys = static_cast<const EventListenerKeyboard*>(l);
    return static_cast<bool>(static_cast<const EventKeyboard*>(event)->isPressed() ? keys->onKeyPressed
                                                                                     : keys->onKeyReleased);
  }
  return true;
}

// Example result: fixed -5, fixed -1, then the node listeners from top-most down, then fixed 3.
// The scene is numbered only if some node listener passed the filter. Node listeners whose node is
// not in the running scene, or all of them when no scene runs, are dropped. Two listeners on one
// node keep serial order.
Vector<EventListener*> EventDispatcher::orderedListeners(EventListener::Type type, const Event* event) const {
  std::vector<EventListener*> fixedLow, graph, fixedHigh;
  for (EventListener* l : _listeners) {
    if (l->_type != type || !takes(l, event)) continue;
    if (l->_node)
      graph.push_back(l);
    else if (l->_fixedPriority < 0)
      fixedLow.push_back(l);
    else
      fixedHigh.push_back(l);
  }
  auto byPriority = [](EventListener* a, EventListener* b) {
    return a->_fixedPriority != b->_fixedPriority ? a->_fixedPriority < b->_fixedPriority : a->_serial < b->_serial;
  };
  std::sort(fixedLow.begin(), fixedLow.end(), byPriority);
  std::sort(fixedHigh.begin(), fixedHigh.end(), byPriority);

  std::unordered_map<const Node*, int> order;
  if (!graph.empty()) {
    if (Scene* scene = Director::getInstance()->getRunningScene()) {
      int next = 0;
      NumberNodes(scene, order, next);
      // One count for each numbering of the scene.
      ++_sceneNumberings;
    }
  }
  graph.erase(std::remove_if(graph.begin(), graph.end(), [&](EventListener* l) { return !order.count(l->_node); }),
              graph.end());
  std::sort(graph.begin(), graph.end(), [&](EventListener* a, EventListener* b) {
    int oa = order[a->_node], ob = order[b->_node];
    return oa != ob ? oa > ob : a->_serial < b->_serial;
  });

  Vector<EventListener*> out;
  out.reserve(fixedLow.size() + graph.size() + fixedHigh.size());
  for (auto* group : {&fixedLow, &graph, &fixedHigh})
    for (EventListener* l : *group) out.pushBack(l);
  return out;
}

// Does nothing when disabled or given null. The event is retained so no handler can free it
// mid-dispatch. Custom events reach no listener here.
void EventDispatcher::dispatchEvent(Event* event) {
  if (!_enabled || !event) return;
  event->retain();
  switch (event->getType()) {
    case Event::Type::TOUCH:
      dispatchTouchEvent(static_cast<EventTouch*>(event));
      break;
    case Event::Type::KEYBOARD: {
      auto* key = static_cast<EventKeyboard*>(event);
      Vector<EventListener*> list = orderedListeners(EventListener::Type::KEYBOARD, key);
      for (EventListener* l : list) {
        // Rechecked for each listener, because an earlier handler may have removed or disabled it
        // or taken its node off the stage.
        if (!usable(l)) continue;
        auto* kl = static_cast<EventListenerKeyboard*>(l);
        auto& cb = key->isPressed() ? kl->onKeyPressed : kl->onKeyReleased;
        if (!cb) continue;
        Node* node = l->_node;
        CC_SAFE_RETAIN(node);
        event->setCurrentTarget(node);
        // The callback is copied, so a handler that replaces or clears its own callback does not
        // destroy the function while it runs. The node stays retained across the call.
        auto fn = cb;
        fn(key->getKeyCode(), event);
        CC_SAFE_RELEASE(node);
        if (event->isStopped()) break;
      }
      break;
    }
    case Event::Type::MOUSE: {
      auto* mouse = static_cast<EventMouse*>(event);
      Vector<EventListener*> list = orderedListeners(EventListener::Type::MOUSE, mouse);
      for (EventListener* l : list) {
        if (!usable(l)) continue;
        const auto* cb = MouseHandler(static_cast<const EventListenerMouse*>(l), mouse);
        if (!cb || !*cb) continue;
        Node* node = l->_node;
        CC_SAFE_RETAIN(node);
        event->setCurrentTarget(node);
        auto fn = *cb;
        fn(mouse);
        CC_SAFE_RELEASE(node);
        if (event->isStopped()) break;
      }
      break;
    }
    case Event::Type::CUSTOM:
      break;
  }
  event->release();
}

// Walks every one-by-one listener, usable or not, so no stale claim survives.
void EventDispatcher::forgetClaims(const Touch* touch) {
  for (EventListener* base : _listeners) {
    if (base->_type != EventListener::Type::TOUCH_ONE_BY_ONE) continue;
    auto& claims = static_cast<EventListenerTouchOneByOne*>(base)->_claimedTouches;
    claims.erase(std::remove(claims.begin(), claims.end(), touch), claims.end());
  }
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
  const auto code = event->getEventCode();
  // `remaining` starts as every touch and loses the swallowed ones before the all-at-once pass.
  std::vector<Touch*> remaining = event->getTouches();
  if (code == EventTouch::EventCode::BEGAN)
    for (const Touch* touch : remaining) forgetClaims(touch);

  Vector<EventListener*> oneByOne = orderedListeners(EventListener::Type::TOUCH_ONE_BY_ONE);
  for (Touch* touch : event->getTouches()) {
    for (EventListener* base : oneByOne) {
      auto* l = static_cast<EventListenerTouchOneByOne*>(base);
      auto claimedAt = std::find(l->_claimedTouches.begin(), l->_claimedTouches.end(), touch);
      const bool hadClaim = claimedAt != l->_claimedTouches.end();
      // A listener that cannot act drops its claim on an end or cancel, so the claim does not
      // linger. On a begin or move it keeps the claim, in case it becomes usable before the touch
      // ends.
      if (!usable(l)) {
        if (hadClaim && code != EventTouch::EventCode::BEGAN && code != EventTouch::EventCode::MOVED)
          l->_claimedTouches.erase(claimedAt);
        continue;
      }
      Node* node = l->_node;
      CC_SAFE_RETAIN(node);
      event->setCurrentTarget(node);
      bool claimed = false;
      switch (code) {
        case EventTouch::EventCode::BEGAN:
          if (l->onTouchBegan) {
            auto fn = l->onTouchBegan;
            claimed = fn(touch, event);
            // The claim is recorded only if the listener is still registered after onTouchBegan,
            // which may have removed it.
            if (claimed && l->_isRegistered) l->_claimedTouches.push_back(touch);
          }
          break;
        case EventTouch::EventCode::MOVED:
          if (hadClaim) {
            claimed = true;
            if (l->onTouchMoved) { auto fn = l->onTouchMoved; fn(touch, event); }
          }
          break;
        case EventTouch::EventCode::ENDED:
        case EventTouch::EventCode::CANCELLED:
          if (hadClaim) {
            claimed = true;
            // The claim goes before the callback, so the handler already sees the touch released.
            l->_claimedTouches.erase(
                std::find(l->_claimedTouches.begin(), l->_claimedTouches.end(), touch));
            auto& cb = code == EventTouch::EventCode::ENDED ? l->onTouchEnded : l->onTouchCancelled;
            if (cb) { auto fn = cb; fn(touch, event); }
          }
          break;
      }
      CC_SAFE_RELEASE(node);
      // A stopped event ends both passes at once.
      if (event->isStopped()) return;
      // A swallowed touch leaves `remaining`, and the search moves to the next touch, so neither
      // later one-by-one listeners nor any all-at-once listener sees it.
      if (claimed && l->_needSwallow) {
        remaining.erase(std::remove(remaining.begin(), remaining.end(), touch), remaining.end());
        break;
      }
    }
  }

  // All-at-once listeners see only touches that no one swallowed, and are not called at all if
  // none are left.
  if (remaining.empty()) return;
  Vector<EventListener*> allAtOnce = orderedListeners(EventListener::Type::TOUCH_ALL_AT_ONCE);
  for (EventListener* base : allAtOnce) {
    if (!usable(base)) continue;
    auto* l = static_cast<EventListenerTouchAllAtOnce*>(base);
    std::function<void(const std::vector<Touch*>&, Event*)>* cb = nullptr;
    switch (code) {
      case EventTouch::EventCode::BEGAN: cb = &l->onTouchesBegan; break;
      case EventTouch::EventCode::MOVED: cb = &l->onTouchesMoved; break;
      case EventTouch::EventCode::ENDED: cb = &l->onTouchesEnded; break;
      case EventTouch::EventCode::CANCELLED: cb = &l->onTouchesCancelled; break;
    }
    // Covers codes outside the four handled and handlers that are not set.
    if (!cb || !*cb) continue;
    Node* node = l->_node;
    CC_SAFE_RETAIN(node);
    event->setCurrentTarget(node);
    auto fn = *cb;
    fn(remaining, event);
    CC_SAFE_RELEASE(node);
    if (event->isStopped()) return;
  }
}

// ---------------------------------------------------------------- WheelListener

void WheelListener::start(Node* owner, Roll roll) {
  stop();
  if (owner == nullptr || !roll) return;
  _listener = EventListenerMouse::create();
  _listener->retain();
  _listener->onMouseScroll = [owner, roll = std::move(roll)](EventMouse* event) {
    // A hidden owner or ancestor returns without stopping, so the roll passes on to listeners
    // drawn lower.
    for (const Node* n = owner; n != nullptr; n = n->getParent())
      if (!n->isVisible()) return;
    if (roll(event->getLocation(), event->getScrollY())) event->stopPropagation();
  };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, owner);
}

void WheelListener::stop() {
  if (_listener == nullptr) return;
  // getInstanceIfAlive keeps a WheelListener destroyed during teardown from creating a Director.
  if (Director* d = Director::getInstanceIfAlive()) d->getEventDispatcher()->removeEventListener(_listener);
  _listener->release();
  _listener = nullptr;
}

// Rounds to the nearest whole notch, at least 1 and at most 1000 either way. For example 0.3 → 1,
// -2.6 → -3 and 5000 → 1000, while exactly 0 stays 0.
int WheelListener::wholeNotches(float notches) {
  if (notches == 0) return 0;
  const long whole = std::max(1L, std::lround(std::fabs(notches)));
  const long capped = std::min(whole, 1000L);
  return static_cast<int>(notches > 0 ? capped : -capped);
}

}  // namespace cocos2d
