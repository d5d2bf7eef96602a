/*
 * Runs the frame loop and owns the running scene. It keeps the scheduler, action manager, event
 * dispatcher and renderer as one lazily created singleton. Each mainLoop frame advances the clock
 * by whole milliseconds, then runs the scheduler, actions and frame hooks, then the deferred child
 * removals. After that it switches to a pending scene and records the scene, sending it to the
 * renderer only when something changed. Scene changes requested through replaceScene wait for the
 * next frame boundary, and reset tears everything back down to a fresh headless state.
 */
#include "platform/engine/Director.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Action.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Sprite.h"
#include "platform/os/Clock.h"

namespace cocos2d {

namespace {
Director* g_director = nullptr;
constexpr float kDefaultWidth = 1280;
constexpr float kDefaultHeight = 720;
}  // namespace

// Created on first use. getInstanceIfAlive gives the same pointer without creating one.
Director* Director::getInstance() {
  if (!g_director) g_director = new Director();
  return g_director;
}

// Lets teardown code, such as WheelListener::stop, reach the dispatcher without bringing a
// Director into being.
Director* Director::getInstanceIfAlive() { return g_director; }

Director::Director()
    : _scheduler(new Scheduler()),
      _actionManager(new ActionManager()),
      _eventDispatcher(new EventDispatcher()),
      _renderer(std::make_unique<HeadlessRenderer>()) {}

// A null renderer falls back to a headless one. Clearing _drawnOnce makes the next drawScene
// replay a full frame to the new renderer.
void Director::setRenderer(std::unique_ptr<Renderer> renderer) {
  _renderer = renderer ? std::move(renderer) : std::make_unique<HeadlessRenderer>();
  _drawnOnce = false;
}

// ---------------------------------------------------------------- frame loop

void Director::mainLoop() { mainLoop(static_cast<float>(_animationInterval)); }

// A negative dt is clamped to 0, so the clock and the updates never run backwards.
void Director::mainLoop(float dt) {
  if (dt < 0) dt = 0;
  _inFrame = true;
  ++_totalFrames;
  _deltaTime = dt;

  // Whole milliseconds go to the clock; the fraction is carried to the next frame.
  _msRemainder += static_cast<double>(dt) * 1000.0;
  // The epsilon keeps a sum that should be whole from flooring one short. At dt = 1/60 the steps
  // are 16.667 → 16 (carry 0.667), 17.333 → 17 (carry 0.333), 17.0 → 17, so three frames advance
  // exactly 50 ms.
  const double whole = std::floor(_msRemainder + 1e-6);
  if (whole > 0) {
    ddz::os::Clock().AdvanceMs(static_cast<std::uint64_t>(whole));
    _msRemainder -= whole;
    // The epsilon can leave the carry a hair below zero, so it is clamped.
    if (_msRemainder < 0) _msRemainder = 0;
  }

  // While animation is stopped the clock still advances and the pool still clears, but nothing
  // updates or draws.
  if (!_animationStopped) {
    _scheduler->update(dt);
    _actionManager->update(dt);
    runHooks(dt);
    // The pending scene is swapped in after the hooks and before drawing, so the new scene is
    // drawn in the same frame it starts.
    if (_nextScene) setNextScene();
    if (!_openGLView || !_openGLView->isDrawingPaused()) drawScene();
  }

  AutoreleasePool::current().clear();
  _inFrame = false;
}

// upper_bound places the hook after every hook of the same phase, which keeps arrival order within
// a phase. The returned id is what removeFrameHook and hasFrameHook take.
int Director::addFrameHook(FramePhase phase, FrameHook hook) {
  Hook h{++_nextHookId, phase, std::move(hook)};
  // Keep the list ordered by phase; within a phase, by arrival.
  auto pos = std::upper_bound(_hooks.begin(), _hooks.end(), phase,
                              [](FramePhase p, const Hook& x) { return static_cast<int>(p) < static_cast<int>(x.phase); });
  _hooks.insert(pos, std::move(h));
  return _nextHookId;
}

// Only marks the hook. The erase happens after runHooks finishes, so a hook can remove itself or
// others mid-run. An unknown id does nothing.
void Director::removeFrameHook(int id) {
  for (Hook& h : _hooks)
    if (h.id == id) h.removed = true;
}

// A hook that is marked but not yet erased already counts as gone.
bool Director::hasFrameHook(int id) const {
  return std::any_of(_hooks.begin(), _hooks.end(), [id](const Hook& h) { return h.id == id && !h.removed; });
}

// Works from a snapshot of ids and looks each one up again, because a hook may insert into _hooks
// and move the others. Copying fn before the call keeps it alive if the vector reallocates. Marked
// hooks are erased only after the whole pass, then the deferred removals run.
void Director::runHooks(float dt) {
  // Hooks added while the hooks run start with the next frame.
  std::vector<int> ids;
  ids.reserve(_hooks.size());
  for (const Hook& h : _hooks) ids.push_back(h.id);
  for (int id : ids) {
    auto it = std::find_if(_hooks.begin(), _hooks.end(), [id](const Hook& h) { return h.id == id; });
    if (it == _hooks.end() || it->removed) continue;
    FrameHook fn = it->fn;  // the hook may add or remove hooks
    fn(dt);
  }
  _hooks.erase(std::remove_if(_hooks.begin(), _hooks.end(), [](const Hook& h) { return h.removed; }), _hooks.end());
  runDeferredRemovals();
}

// Null arguments and a pair already queued are ignored. Both nodes are retained so they outlive
// the wait. The queue drains at the end of runHooks or through runChildRemoval.
void Director::removeChildLater(Node* child, Node* parent) {
  if (!child || !parent) return;
  for (auto& p : _pendingRemovals)
    if (p.first == child && p.second == parent) return;
  child->retain();
  parent->retain();
  _pendingRemovals.emplace_back(child, parent);
}

// Runs at once only the pairs for `child`, taking them off the queue first so nothing reached from
// removeChild can run them twice. The child is detached only if it still sits under that parent.
// Both retains are dropped either way.
void Director::runChildRemoval(Node* child) {
  std::vector<std::pair<Node*, Node*>> mine;
  for (auto it = _pendingRemovals.begin(); it != _pendingRemovals.end();) {
    if (it->first == child) {
      mine.push_back(*it);
      it = _pendingRemovals.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& [node, parent] : mine) {
    if (node->getParent() == parent) parent->removeChild(node, true);
    node->release();
    parent->release();
  }
}

void Director::runDeferredRemovals() {
  // Removals requested by an onExit run in the same pass.
  while (!_pendingRemovals.empty()) {
    // The batch is moved out, so removals queued during removeChild land in a fresh list and the
    // while loop drains them too. The clear puts the moved-from vector into a known empty state.
    auto batch = std::move(_pendingRemovals);
    _pendingRemovals.clear();
    for (auto& [child, parent] : batch) {
      if (child->getParent() == parent) parent->removeChild(child, true);
      child->release();
      parent->release();
    }
  }
}

// ---------------------------------------------------------------- scenes

void Director::runWithScene(Scene* scene) {
  // Null is asserted and then ignored. With a scene already running, this becomes a deferred
  // replaceScene.
  CCASSERT(scene, "runWithScene: scene is null");
  if (!scene) return;
  if (_runningScene) {
    replaceScene(scene);
    return;
  }
  scene->retain();
  _runningScene = scene;
  scene->onEnter();
  scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
  if (!scene) return;
  if (!_runningScene) {
    runWithScene(scene);
    return;
  }
  // The new scene is retained and any earlier pending scene is released, so only the last request
  // before the frame boundary takes effect.
  scene->retain();
  CC_SAFE_RELEASE(_nextScene);
  _nextScene = scene;
}

// The old scene gets its exit calls before its release. The retain taken in replaceScene becomes
// the running scene's reference.
void Director::setNextScene() {
  Scene* next = _nextScene;
  _nextScene = nullptr;
  if (Scene* old = _runningScene) {
    old->onExitTransitionDidStart();
    old->onExit();
    old->cleanup();
    _runningScene = nullptr;
    old->release();
  }
  _runningScene = next;
  next->onEnter();
  next->onEnterTransitionDidFinish();
}

// The scene is recorded every frame, but the replay is skipped if a frame was already sent,
// nothing changed and the renderer does not ask. A partial replay, limited to the damage area,
// needs all three: a frame sent before, no request from the renderer, and bounded damage.
// _drawnFrames counts replays only.
void Director::drawScene() {
  _recorder.beginFrame();
  if (_runningScene) _runningScene->visit(&_recorder, AffineTransform::IDENTITY, 0);
  _recorder.endFrame();
  const bool wanted = _renderer->wantsFrame();
  if (_drawnOnce && !_recorder.changed() && !wanted) return;
  const bool partial = _drawnOnce && !wanted && _recorder.damageBounded();
  _drawnOnce = true;
  ++_drawnFrames;
  _recorder.replay(*_renderer, partial ? &_recorder.damage() : nullptr);
}

TextureCache* Director::getTextureCache() const { return TextureCache::getInstance(); }

// ---------------------------------------------------------------- window

void Director::setOpenGLView(GLView* view) {
  // The new view is retained before the old one is released.
  if (view == _openGLView) return;
  CC_SAFE_RETAIN(view);
  CC_SAFE_RELEASE(_openGLView);
  _openGLView = view;
}

Size Director::getWinSize() const {
  // Without a view the window is 1280×720.
  return _openGLView ? _openGLView->getDesignResolutionSize() : Size(kDefaultWidth, kDefaultHeight);
}

Size Director::getVisibleSize() const { return _openGLView ? _openGLView->getVisibleSize() : getWinSize(); }

Vec2 Director::getVisibleOrigin() const { return _openGLView ? _openGLView->getVisibleOrigin() : Vec2::ZERO; }

// Flips y against the window height. With no view, UI (10, 100) becomes GL (10, 620). The same
// formula serves both directions, so the two conversions undo each other.
Vec2 Director::convertToGL(const Vec2& uiPoint) const { return {uiPoint.x, getWinSize().height - uiPoint.y}; }

Vec2 Director::convertToUI(const Vec2& glPoint) const { return {glPoint.x, getWinSize().height - glPoint.y}; }

// ---------------------------------------------------------------- reset

void Director::reset() {
  // Runs the same exit sequence as a scene switch. Pending removals are released without detaching
  // anything, and the renderer, timing and flags return to their defaults.
  if (Scene* s = _runningScene) {
    s->onExitTransitionDidStart();
    s->onExit();
    s->cleanup();
    _runningScene = nullptr;
    s->release();
  }
  CC_SAFE_RELEASE_NULL(_nextScene);
  for (auto& [child, parent] : _pendingRemovals) {
    child->release();
    parent->release();
  }
  _pendingRemovals.clear();
  _hooks.clear();
  _scheduler->unscheduleAll();
  _actionManager->removeAllActions();
  _eventDispatcher->removeAllEventListeners();
  AutoreleasePool::current().clear();
  setOpenGLView(nullptr);
  _renderer = std::make_unique<HeadlessRenderer>();
  _drawnOnce = false;
  _animationInterval = 1.0 / 60;
  _msRemainder = 0;
  _deltaTime = 0;
  _contentScaleFactor = 1.0f;
  // The frame count keeps running: it orders work across resets.
  _projection = Projection::DEFAULT;
  _animationStopped = false;
  _endRequested = false;
}

}  // namespace cocos2d
