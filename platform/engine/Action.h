// Actions: changes of a node spread over frame time, and the manager that steps
// them once per frame.
//
// Timing: an action run between frames (from input, test code or a frame
// hook) gets the full time of the next frame; one run during the scheduler or
// action pass of a frame starts counting with the next frame. End states are
// exact: a MoveTo ends exactly on its point, a FadeOut at 0. Each instant
// action inside a sequence, spawn or repeat runs exactly once per pass.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"

namespace cocos2d {

// Base of every action: it holds the node it works on and a tag for lookup. The subclasses below
// override step, update or both.
class Action : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;

  // The base answer is true, so an action that overrides neither isDone nor its timing counts as
  // finished at once.
  virtual bool isDone() const { return true; }
  virtual void startWithTarget(Node* target);
  // Called when the action finishes (not when it is removed early).
  virtual void stop();
  virtual void step(float dt);
  // time runs from 0 to 1.
  virtual void update(float time);

  Node* getTarget() const { return _target; }
  void setTarget(Node* target) { _target = target; }
  // The base detach clears only _target, so this still names the node after the action has been
  // cut off.
  Node* getOriginalTarget() const { return _originalTarget; }
  int getTag() const { return _tag; }
  void setTag(int tag) { _tag = tag; }
  // Cuts the action off its target without finishing it (stopAction and the like).
  virtual void detach() { _target = nullptr; }

 protected:
  // Protected, so only subclasses can construct an Action.
  Action() = default;
  Node* _target = nullptr;
  Node* _originalTarget = nullptr;
  // Starts at INVALID_TAG (-1) until setTag is called.
  int _tag = INVALID_TAG;
};

class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return _duration; }
  void setDuration(float d) { _duration = d; }

 protected:
  // Zero until setDuration or a subclass's init sets it.
  float _duration = 0;
};

// Base of the actions that span time. The step override lives here, and most subclasses below
// override only update and startWithTarget.
class ActionInterval : public FiniteTimeAction {
 public:
  bool isDone() const override;
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  double getElapsed() const { return _elapsed; }
  bool initWithDuration(float d);

 protected:
  // A double, so summing many small float frame times drifts less over a long action than a float
  // sum would.
  double _elapsed = 0;
  bool _firstTick = true;
};

class ActionInstant : public FiniteTimeAction {
 public:
  bool isDone() const override { return _done; }
  // Clears _done on each start, so one instance can run again after it has finished.
  // FiniteTimeAction::startWithTarget resolves to Action::startWithTarget.
  void startWithTarget(Node* target) override { FiniteTimeAction::startWithTarget(target); _done = false; }
  void step(float dt) override;

 private:
  bool _done = false;
};

// ---------------------------------------------------------------- manager

class ActionManager : public Ref {
 public:
  ActionManager() = default;
  // Declared because the manager owns its Entry list and the pause marks that go with it.
  ~ActionManager() override;

  // paused sets the new entry's starting pause state. The action and the node are kept as raw
  // pointers in an Entry.
  void addAction(Action* action, Node* target, bool paused);
  void removeAllActions();
  void removeAllActionsFromTarget(Node* target);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsByTag(int tag, Node* target);
  Action* getActionByTag(int tag, const Node* target) const;
  std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
  std::size_t getNumberOfRunningActions() const;
  // Pause is recorded per node in _pausedTargets, apart from the paused flag that each Entry
  // carries.
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  // A node that is going away: its actions and its paused mark are dropped.
  void forgetTarget(Node* target);
  // Steps every running action by dt; those of a decoration's nodes only in
  // the frames where the engine's time passes a multiple of 1 /
  // kDecorationSteps, by all the time since their last step.
  void update(float dt);
  // With 10, decorations step only when engine time crosses a multiple of 0.1. At 60 frames a
  // second (dt about 0.0167), that is roughly every sixth frame. Each such step takes about 0.1 of
  // owed time at once.
  static constexpr int kDecorationSteps = 10;

 private:
  // One running action with its node. It is held through unique_ptr, so an Entry keeps its address
  // while _entries grows or is reordered.
  struct Entry {
    Action* action;
    Node* target;
    bool paused;
    bool dead = false;
    float owed = 0;  // a decoration's time not yet stepped
    std::uint64_t skipFrame = 0;  // frame in which it must not be stepped (0: none)
  };
  void kill(Entry& e);
  void sweep();

  std::vector<std::unique_ptr<Entry>> _entries;
  // Holds const pointers, so it is keyed only by node address and never reads the node.
  std::unordered_set<const Node*> _pausedTargets;
  std::uint64_t _lastUpdatedFrame = 0;
  bool _updating = false;
  // A double, like ActionInterval::_elapsed, so long runs of small dt add up with less rounding.
  double _time = 0;  // the time stepped so far
};

// ---------------------------------------------------------------- composites

class Sequence : public ActionInterval {
 public:
  // Each argument after the first goes through AsAction, so the list may end with nullptr, 0 or
  // NULL and still build a vector of FiniteTimeAction pointers.
  template <class... Rest>
  static Sequence* create(FiniteTimeAction* first, Rest... rest) {
    std::vector<FiniteTimeAction*> list{first, AsAction(rest)...};
    return createFromList(list);
  }
  // Takes the engine's Vector container instead of a variadic list.
  static Sequence* create(const Vector<FiniteTimeAction*>& actions);
  static Sequence* createWithTwoActions(FiniteTimeAction* a, FiniteTimeAction* b);
  ~Sequence() override;
  void detach() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

  static FiniteTimeAction* AsAction(FiniteTimeAction* a) { return a; }
  static FiniteTimeAction* AsAction(std::nullptr_t) { return nullptr; }
  // The int and long overloads turn any integer argument, not only 0, into nullptr. A list closed
  // with NULL therefore compiles whichever integer type NULL has.
  static FiniteTimeAction* AsAction(long) { return nullptr; }
  static FiniteTimeAction* AsAction(int) { return nullptr; }

 private:
  static Sequence* createFromList(const std::vector<FiniteTimeAction*>& list);
  std::vector<FiniteTimeAction*> _actions;  // retained
  std::vector<double> _starts;
  // vector<char> instead of vector<bool> keeps each flag a plain addressable byte rather than a
  // packed bit.
  std::vector<char> _started, _finished;
};

class Spawn : public ActionInterval {
 public:
  template <class... Rest>
  static Spawn* create(FiniteTimeAction* first, Rest... rest) {
    // Uses Sequence::AsAction, so the same nullptr, int and long arguments map to nullptr here as
    // well.
    std::vector<FiniteTimeAction*> list{first, Sequence::AsAction(rest)...};
    return createFromList(list);
  }
  static Spawn* create(const Vector<FiniteTimeAction*>& actions);
  static Spawn* createWithTwoActions(FiniteTimeAction* a, FiniteTimeAction* b);
  ~Spawn() override;
  void detach() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  static Spawn* createFromList(const std::vector<FiniteTimeAction*>& list);
  std::vector<FiniteTimeAction*> _actions;
  std::vector<char> _finished;
};

class Repeat : public ActionInterval {
 public:
  // times is unsigned, so a negative int argument converts to a very large count.
  static Repeat* create(FiniteTimeAction* action, unsigned int times);
  ~Repeat() override;
  void detach() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  FiniteTimeAction* getInnerAction() const { return _inner; }

 private:
  FiniteTimeAction* _inner = nullptr;
  unsigned int _times = 0;
  unsigned int _total = 0;
  bool _innerRunning = false;
};

class RepeatForever : public ActionInterval {
 public:
  // Takes an ActionInterval, not a FiniteTimeAction, so an instant action cannot be passed
  // directly.
  static RepeatForever* create(ActionInterval* action);
  ~RepeatForever() override;
  // Never reports done, so only removal or detach ends it.
  bool isDone() const override { return false; }
  void detach() override;
  void startWithTarget(Node* target) override;
  // Overrides step rather than update, so it works with frame time directly instead of the 0 to 1
  // progress.
  void step(float dt) override;
  ActionInterval* getInnerAction() const { return _inner; }

 private:
  ActionInterval* _inner = nullptr;
};

// ---------------------------------------------------------------- interval actions

class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float d);
  // Does nothing with progress: only the time it takes matters.
  void update(float) override {}
};

class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, const Vec2& delta);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  Vec2 _delta, _start, _end;
};

// Overrides only startWithTarget, so its motion comes from MoveBy::update working on the inherited
// _delta, _start and _end.
class MoveTo : public MoveBy {
 public:
  static MoveTo* create(float duration, const Vec2& position);
  void startWithTarget(Node* target) override;

 private:
  Vec2 _to;
};

class JumpBy : public ActionInterval {
 public:
  static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  Vec2 _delta, _start;
  float _height = 0;
  // Defaults to one jump.
  int _jumps = 1;
};

// Like MoveTo, it changes only startWithTarget and reuses JumpBy::update.
class JumpTo : public JumpBy {
 public:
  static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
  void startWithTarget(Node* target) override;

 private:
  Vec2 _to;
};

class BezierBy : public ActionInterval {
 public:
  static BezierBy* create(float duration, const ccBezierConfig& config);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  ccBezierConfig _config;  // relative to the start
  Vec2 _start;
};

// Overrides only startWithTarget, so BezierBy::update draws the curve from _config, which is
// relative to the start.
class BezierTo : public BezierBy {
 public:
  static BezierTo* create(float duration, const ccBezierConfig& config);
  void startWithTarget(Node* target) override;

 private:
  ccBezierConfig _absolute;
};

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float s);
  static ScaleTo* create(float duration, float sx, float sy);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  // All default to 1, the unscaled size.
  float _startX = 1, _startY = 1, _endX = 1, _endY = 1;
  float _byX = 1, _byY = 1;
  bool _relative = false;
};

// Adds only create functions, so its difference from ScaleTo lies in the data those set, such as
// _relative and _byX/_byY.
class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float duration, float s);
  static ScaleBy* create(float duration, float sx, float sy);
};

class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  // Floats in degrees, like the degrees argument of create.
  float _to = 0, _start = 0, _diff = 0;
};

class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float degrees);
  // Angles about the x, y and z axes.
  static RotateBy* create(float duration, const Vec3& degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Vec3 _delta, _start;
};

class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, GLubyte opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  // GLubyte, so both ends are 0 to 255. The default 255 is fully opaque.
  GLubyte _from = 255, _to = 255;
};

// Takes only a duration; the end opacity is set by create.
class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
};

class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
};

class TintTo : public ActionInterval {
 public:
  static TintTo* create(float duration, GLubyte r, GLubyte g, GLubyte b);
  // Forwards the three channels to the other create.
  static TintTo* create(float duration, const Color3B& color) { return create(duration, color.r, color.g, color.b); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Color3B _to, _from;
};

// Turns the node about its vertical axis (drawn flat: its width follows the
// cosine of the angle), as the engine's orbiting camera does for a card flip.
class OrbitCamera : public ActionInterval {
 public:
  // The node is drawn flat, with no depth. The turn is given by the angle fields below.
  static OrbitCamera* create(float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                             float angleX, float deltaAngleX);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float _angleZ = 0, _deltaAngleZ = 0, _angleX = 0, _deltaAngleX = 0;
};

// ---------------------------------------------------------------- easing

class ActionEase : public ActionInterval {
 public:
  // Wraps one inner ActionInterval and owns the time. Subclasses change only how progress is
  // reshaped.
  ~ActionEase() override;
  void detach() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  ActionInterval* getInnerAction() const { return _inner; }

 protected:
  bool initWithAction(ActionInterval* action);
  // Pure virtual, so ActionEase cannot be created itself. Each subclass supplies only the curve
  // for t.
  virtual float ease(float t) const = 0;
  ActionInterval* _inner = nullptr;
};

class EaseIn : public ActionEase {
 public:
  static EaseIn* create(ActionInterval* action, float rate);
 protected:
  float ease(float t) const override;
  // Defaults to 1. EaseOut and EaseInOut inherit it from EaseIn and replace only ease.
  float _rate = 1;
};

// Derives from EaseIn to reuse _rate. Only the curve differs.
class EaseOut : public EaseIn {
 public:
  static EaseOut* create(ActionInterval* action, float rate);
 protected:
  float ease(float t) const override;
};

class EaseInOut : public EaseIn {
 public:
  static EaseInOut* create(ActionInterval* action, float rate);
 protected:
  float ease(float t) const override;
};

class EaseSineIn : public ActionEase {
 public:
  static EaseSineIn* create(ActionInterval* action);
 protected:
  float ease(float t) const override;
};

class EaseSineOut : public ActionEase {
 public:
  static EaseSineOut* create(ActionInterval* action);
 protected:
  float ease(float t) const override;
};

class EaseSineInOut : public ActionEase {
 public:
  static EaseSineInOut* create(ActionInterval* action);
 protected:
  float ease(float t) const override;
};

// ---------------------------------------------------------------- instant actions

class Show : public ActionInstant {
 public:
  // Instant actions put their whole effect in update and ignore the progress argument.
  static Show* create();
  void update(float) override;
};

class Hide : public ActionInstant {
 public:
  static Hide* create();
  void update(float) override;
};

class ToggleVisibility : public ActionInstant {
 public:
  static ToggleVisibility* create();
  void update(float) override;
};

class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create(bool cleanup = true);
  void update(float) override;

 private:
  // Defaults to true, matching the default argument of create.
  bool _cleanup = true;
};

class Place : public ActionInstant {
 public:
  static Place* create(const Vec2& position);
  void update(float) override;

 private:
  Vec2 _position;
};

class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(const std::function<void()>& func);
  // The selector form stores a Ref and a member selector instead of a std::function. The
  // destructor is declared because _selectorTarget is retained.
  static CallFunc* create(Ref* target, SEL_CallFunc selector);
  ~CallFunc() override;
  void update(float) override;

 protected:
  std::function<void()> _function;
  Ref* _selectorTarget = nullptr;  // retained
  SEL_CallFunc _selector = nullptr;
};

class CallFuncN : public ActionInstant {
 public:
  // Like CallFunc, but the callback receives a Node pointer.
  static CallFuncN* create(const std::function<void(Node*)>& func);
  static CallFuncN* create(Ref* target, SEL_CallFuncN selector);
  ~CallFuncN() override;
  void update(float) override;

 private:
  std::function<void(Node*)> _function;
  Ref* _selectorTarget = nullptr;
  SEL_CallFuncN _selector = nullptr;
};

}  // namespace cocos2d
