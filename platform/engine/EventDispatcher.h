// Routes input events to listeners.
//
// Order: listeners with a negative fixed priority (lowest first), then
// listeners attached to nodes of the running scene, the top-most node first
// (the one drawn last: highest global z), then positive fixed priorities.
// Listeners of nodes that are not running get nothing.
//
// Touches: every one-by-one listener is offered the touch before the
// all-at-once listeners (as the stock engine does). A one-by-one listener whose
// onTouchBegan returns true claims the touch and then gets its moves and its
// end; when it swallows, no listener after it sees the touch at all. A touch
// that begins is nobody's: a listener whose node left the stage while it held
// an earlier touch (a panel that closes at the press) never saw that touch
// end, and the window makes each new touch anew, often at the address of the
// last one, so a claim kept from before would take the new touch's end from
// the listener it began on.
//
// Keys and the mouse go to every listener with a handler for the event's
// kind, in that order, until one stops the event. WheelListener (below) gives a node that scrolls the mouse wheel.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

namespace cocos2d {

class EventDispatcher : public Ref {
 public:
  EventDispatcher() = default;
  ~EventDispatcher() override;

  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
  void removeEventListener(EventListener* listener);
  void removeEventListenersForTarget(Node* target, bool recursive = false);
  void removeAllEventListeners();
  void setEnabled(bool enabled) { _enabled = enabled; }
  bool isEnabled() const { return _enabled; }

  void dispatchEvent(Event* event);
  std::size_t listenerCount() const { return _listeners.size(); }
  // How many times the dispatcher numbered the running scene to order the
  // listeners of nodes (once for each event some node's listener took).
  unsigned long long sceneNumberings() const { return _sceneNumberings; }

 private:
  void addListener(EventListener* listener);
  // The listeners of `type` in dispatch order; with `event`, only those that
  // take it (a handler for its kind of key or mouse event), so that the
  // running scene is numbered only when a node's listener takes the event: a
  // move of the pointer costs nothing while only the wheel's listeners wait.
  Vector<EventListener*> orderedListeners(EventListener::Type type, const Event* event = nullptr) const;
  static bool takes(const EventListener* l, const Event* event);
  void dispatchTouchEvent(EventTouch* event);
  // Every one-by-one listener lets `touch` go, its node on the stage or not.
  void forgetClaims(const Touch* touch);
  static bool usable(const EventListener* l);

  std::vector<EventListener*> _listeners;  // each retained
  unsigned long long _nextSerial = 0;
  mutable unsigned long long _sceneNumberings = 0;
  bool _enabled = true;
};

// The mouse wheel of a node that scrolls what it shows: a scroll view, or a
// scroller of its own. While it listens (from the owner's onEnter to its
// onExit), a roll is offered to the listening nodes from the top-most down,
// each while it and its ancestors are visible: `roll` gets the pointer (GL
// points) and the notches (positive: rolled towards the player, which shows
// what lies further down) and answers whether it took the roll. A roll
// taken goes no further, so no node drawn under the taker hears it; one
// that nothing takes was over nothing that scrolls.
class WheelListener {
 public:
  using Roll = std::function<bool(const Vec2& worldPoint, float notches)>;
  WheelListener() = default;
  WheelListener(const WheelListener&) = delete;
  WheelListener& operator=(const WheelListener&) = delete;
  ~WheelListener() { stop(); }
  // Listens on `owner`'s place in the scene graph.
  void start(Node* owner, Roll roll);
  void stop();
  // A roll in whole notches, for what moves a line or a card at a time: at
  // least one either way (a fine wheel rolls fractions of a notch), none for
  // no roll.
  static int wholeNotches(float notches);

 private:
  EventListenerMouse* _listener = nullptr;  // retained while held
};

}  // namespace cocos2d
