/*
 * Tests the game layer base class. A recording subclass appends "name.event" strings to a shared
 * journal for each callback it gets, including its own exit and destruction, so tests can check
 * order across several layers. The fixture adds layers to the scene at chosen z orders. Tests then
 * advance the virtual clock with tick or feed touches and mouse input, and compare the journal.
 * Covered are numbered timers, next-frame calls, mouse kinds, touch barriers that block lower
 * layers and the wheel, and removal deferred to the end of a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkTestSupport.h"
#include "platform/framework/YndGameLayer.h"
#include "platform/framework/YndLoadingBase.h"
#include "platform/framework/YndRemoveChildManage.h"
#include "support/MouseClick.h"

using cocos2d::Touch;
using fwtest::FrameworkTest;

namespace {

// A layer that writes down every framework callback it gets.
class RecordingLayer : public YndGameLayer {
 public:
  // Autoreleased: the scene's addChild then holds it, and a layer never added is freed with the
  // autorelease pool.
  static RecordingLayer* create(std::vector<std::string>* journal, const std::string& name) {
    auto* l = new RecordingLayer(journal, name);
    l->autorelease();
    return l;
  }
  void OnTimer(int id) override { add("timer" + std::to_string(id)); }
  void CallBackHandleMouseEvent(int kind, cocos2d::EventMouse*) override { add("mouse" + std::to_string(kind)); }
  void onTouchesBegan(const std::vector<Touch*>&, cocos2d::Event*) override { add("touches.began"); }
  void onTouchesEnded(const std::vector<Touch*>&, cocos2d::Event*) override { add("touches.ended"); }
  // The return value decides whether a one-by-one touch is claimed; claim is false by default.
  bool onTouchBegan(Touch*, cocos2d::Event*) override {
    add("touch.began");
    return claim;
  }
  void onExit() override {
    YndGameLayer::onExit();
    add("exit");
  }
  void Step(int n) { add("step" + std::to_string(n)); }
  void Poke() { add("poke"); }
  // Logging "dtor" lets tests see exactly when the layer was freed, relative to the other
  // callbacks.
  ~RecordingLayer() override { add("dtor"); }

  bool claim = false;

  // Public so a test can new and delete a layer directly, bypassing autorelease.
  RecordingLayer(std::vector<std::string>* journal, std::string name) : journal_(journal), name_(std::move(name)) {}

 private:
  // Prefixes each entry with the layer's name.
  void add(const std::string& s) { journal_->push_back(name_ + "." + s); }
  std::vector<std::string>* journal_;
  std::string name_;
};

class Layers : public FrameworkTest {
 protected:
  RecordingLayer* make(const std::string& name, int z = 0) {
    auto* l = RecordingLayer::create(&journal, name);
    scene->addChild(l, z);
    return l;
  }
  std::vector<std::string> journal;
};

}  // namespace

TEST_F(Layers, ConstructedLayerFillsTheWindowAndKeepsItsLoadingScreen) {
  YndLoadingBase loading;
  YndGameLayer layer(&loading);
  EXPECT_EQ(layer.GetLoadingBase(), &loading);
  EXPECT_EQ(layer.getContentSize(), director->getWinSize());
  loading.SetProNum(30);
  EXPECT_EQ(loading.GetProNum(), 30);
}

TEST_F(Layers, NumberedTimersFireOnTheVirtualClockAndRestartWhenSetAgain) {
  RecordingLayer* layer = make("a");
  layer->SetTimer(1, 1.0f, -1);
  // A repeat count of 1 gives two calls. With ticks at 0.25, 0.5, 0.75 and 1.0 s, timer 2 fires at
  // 0.25 and 0.5 and timer 1 at 1.0.
  layer->SetTimer(2, 0.25f, 1);  // twice
  tick(0.25f);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.timer2"}));
  tick(0.25f, 3);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.timer2", "a.timer2", "a.timer1"}));
  EXPECT_FALSE(layer->IsTimerRunning(2));
  EXPECT_TRUE(layer->IsTimerRunning(1));

  // Setting timer 1 again counts from now: nothing at 1.5 s, the call at 2.5 s.
  journal.clear();
  // The clock reaches 1.5 s before timer 1 is set again.
  tick(0.5f);
  layer->SetTimer(1, 1.0f, -1);
  tick(0.5f);
  EXPECT_TRUE(journal.empty());
  tick(0.5f);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.timer1"}));

  layer->KillTimer(1);
  // After KillTimer, three more seconds bring no call.
  tick(1.0f, 3);
  EXPECT_EQ(journal.size(), 1u);
  EXPECT_FALSE(layer->IsTimerRunning(1));
}

TEST_F(Layers, TimersStopWithCleanupAndWaitWhileTheLayerIsOff) {
  std::vector<std::string>& j = journal;
  auto* layer = RecordingLayer::create(&journal, "b");
  layer->retain();
  layer->SetTimer(5, 0.5f, -1);  // set before the layer runs: waits
  tick(1.0f);
  EXPECT_TRUE(j.empty());
  scene->addChild(layer);
  tick(0.5f);
  EXPECT_EQ(j, (std::vector<std::string>{"b.timer5"}));
  // Cleanup stops the timer. The last entry must be exit, with no later timer5 call.
  layer->removeFromParentAndCleanup(true);
  tick(1.0f);
  EXPECT_EQ(j.back(), "b.exit");
  EXPECT_FALSE(layer->IsTimerRunning(5));
  layer->release();
}

TEST_F(Layers, NextFrameCallsRunOnceInTheFollowingFrame) {
  RecordingLayer* layer = make("a");
  // Queued calls run in the order asked, all in the next tick, and then never again.
  layer->AddNextFrameToDo(&RecordingLayer::Poke);
  layer->AddNextFrameToDo(&RecordingLayer::Step, 7);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(layer->PendingNextFrameCalls(), 2u);
  tick();
  EXPECT_EQ(journal, (std::vector<std::string>{"a.poke", "a.step7"}));
  tick(1.0f / 60, 3);
  EXPECT_EQ(journal.size(), 2u);
  EXPECT_EQ(layer->PendingNextFrameCalls(), 0u);
}

TEST_F(Layers, ACallAskedForDuringAFrameWaitsForTheNextOne) {
  RecordingLayer* layer = make("a");
  // A schedule of this frame asks; the call must not run in the same frame.
  layer->scheduleOnce([layer](float) { layer->AddNextFrameToDo(&RecordingLayer::Step, 1); }, 0.0f, "ask");
  tick();
  EXPECT_TRUE(journal.empty());
  tick();
  EXPECT_EQ(journal, (std::vector<std::string>{"a.step1"}));
  // A call that asks for another: the second runs a frame later.
  journal.clear();
  // Wrapped in std::function so the lambda is queued as a plain call. Its own request lands in the
  // queue for the frame after.
  layer->AddNextFrameToDo(std::function<void()>([layer] { layer->AddNextFrameToDo(&RecordingLayer::Step, 2); }));
  tick();
  EXPECT_TRUE(journal.empty());
  tick();
  EXPECT_EQ(journal, (std::vector<std::string>{"a.step2"}));
}

TEST_F(Layers, PendingCallsDieWithTheLayer) {
  auto* layer = new RecordingLayer(&journal, "gone");
  layer->AddNextFrameToDo(&RecordingLayer::Poke);
  // The queued call never runs; only the destructor is logged.
  delete layer;  // deleted at once, as a screen that never ran is
  tick(1.0f / 60, 2);
  EXPECT_EQ(journal, (std::vector<std::string>{"gone.dtor"}));
}

TEST_F(Layers, MouseEventsArriveAsKindsOnlyWhileTheSwitchIsOn) {
  RecordingLayer* off = make("off");
  auto* on = RecordingLayer::create(&journal, "on");
  on->SetMouseEventEnable(true);  // switched on before the layer enters
  scene->addChild(on);
  using B = cocos2d::EventMouse::MouseButton;
  // The journal shows right down as kind 3, right up as 4, move as 7 and left down as 1. The "off"
  // layer, never switched on, logs nothing.
  view->mouseDown(B::BUTTON_RIGHT, 100, 100);
  view->mouseUp(B::BUTTON_RIGHT, 100, 100);
  view->mouseMove(120, 90);
  view->mouseDown(B::BUTTON_LEFT, 10, 10);
  EXPECT_EQ(journal, (std::vector<std::string>{"on.mouse3", "on.mouse4", "on.mouse7", "on.mouse1"}));
  EXPECT_FALSE(off->IsMouseEventEnable());

  journal.clear();
  on->SetMouseEventEnable(false);
  view->mouseDown(B::BUTTON_RIGHT, 100, 100);
  EXPECT_TRUE(journal.empty());
}

TEST_F(Layers, TouchBarrierTakesEveryTouchFromTheLayersBelow) {
  RecordingLayer* below = make("below", 1);
  below->setTouchEnabled(true);  // all at once
  RecordingLayer* talk = make("talk", 2);
  talk->SetNeedDiableOtherTouch(true);
  talk->setTouchEnabled(true, false);  // its own handlers are all-at-once

  // The click lands at the window centre, over both layers.
  ddz::test::MouseClick({640, 360});
  // The barrier layer still gets its own handlers, once each; the layer below nothing.
  EXPECT_EQ(journal, (std::vector<std::string>{"talk.touches.began", "talk.touches.ended"}));

  journal.clear();
  talk->SetNeedDiableOtherTouch(false);
  // With the barrier off, both layers get the begin, the higher z first.
  view->touchBegan(640, 360);
  EXPECT_EQ(journal, (std::vector<std::string>{"talk.touches.began", "below.touches.began"}));
  view->touchEnded(640, 360);

  // Once the barrier layer leaves (and, held by nothing since the click's
  // frame, goes), the layer below gets touches again.
  journal.clear();
  talk->SetNeedDiableOtherTouch(true);
  // The layer has had no other holder since its autorelease, so removal logs exit and then
  // destruction before the touch reaches the layer below.
  talk->removeFromParent();
  view->touchBegan(640, 360);
  EXPECT_EQ(journal, (std::vector<std::string>{"talk.exit", "talk.dtor", "below.touches.began"}));
  view->touchEnded(640, 360);
}

TEST_F(Layers, TouchBarrierLetsAOneByOneLayerSeeTheTouchFirst) {
  RecordingLayer* below = make("below", 1);
  below->setTouchEnabled(true);
  auto* popup = RecordingLayer::create(&journal, "popup");
  popup->SetNeedDiableOtherTouch(true);  // before the layer's own listener exists
  popup->setTouchMode(Touch::DispatchMode::ONE_BY_ONE);
  // The barrier was set before this listener existed. The popup returns false from onTouchBegan,
  // yet the layer below still gets nothing.
  popup->setTouchEnabled(true);
  scene->addChild(popup, 2);

  ddz::test::MouseClick({10, 710});  // the popup does not claim it: the barrier does
  EXPECT_EQ(journal, (std::vector<std::string>{"popup.touch.began"}));
}

// A dialog that takes every touch takes the wheel too: a list under it
// stays where it is, while a list of the dialog's own still scrolls.
TEST_F(Layers, TouchBarrierTakesTheWheelFromTheListsBelowButNotFromItsOwn) {
  // Makes a 200-high view over a 1000-high container, so its top edge is shown at 200 - 1000 =
  // -800.
  const auto list = [](cocos2d::Node* parent, float x) {
    auto* l = cocos2d::ui::ScrollView::create();
    l->setContentSize(cocos2d::Size(200, 200));
    l->setInnerContainerSize(cocos2d::Size(200, 1000));
    l->setPosition(x, 100);
    parent->addChild(l);
    return l;
  };
  cocos2d::ui::ScrollView* below = list(scene, 100);  // x 100..300
  RecordingLayer* dialog = make("dialog", 2);
  cocos2d::ui::ScrollView* own = list(dialog, 600);  // x 600..800
  dialog->SetNeedDiableOtherTouch(true);
  const float top = 200 - 1000;
  ddz::test::MouseRoll({200, 200}, 1);
  EXPECT_FLOAT_EQ(below->getInnerContainerPosition().y, top) << "the list under the dialog";
  ddz::test::MouseRoll({700, 200}, 1);
  EXPECT_FLOAT_EQ(own->getInnerContainerPosition().y, top + cocos2d::ui::ScrollView::kWheelStep);

  dialog->SetNeedDiableOtherTouch(false);
  ddz::test::MouseRoll({200, 200}, 1);
  EXPECT_FLOAT_EQ(below->getInnerContainerPosition().y, top + cocos2d::ui::ScrollView::kWheelStep)
      << "without the barrier the wheel reaches it";
}

TEST_F(Layers, DeferredRemovalHappensAtFrameEndAfterNextFrameCalls) {
  RecordingLayer* owner = make("owner");
  auto* popup = RecordingLayer::create(&journal, "popup");
  owner->addChild(popup);
  // From inside a touch handler's dispatch: asked twice, removed once.
  YndRemoveChildManage::sharedRemoveChildManage()->RemoveChild(popup, owner);
  YndRemoveChildManage::sharedRemoveChildManage()->RemoveChild(popup, owner);
  owner->AddNextFrameToDo(&RecordingLayer::Poke);
  EXPECT_EQ(popup->getParent(), owner);
  EXPECT_TRUE(journal.empty());
  tick();
  EXPECT_EQ(journal, (std::vector<std::string>{"owner.poke", "popup.exit", "popup.dtor"}));
  EXPECT_TRUE(owner->getChildren().empty());
}

TEST_F(Layers, DeferredRemovalWithoutParentUsesTheCurrentOneAndSkipsMovedNodes) {
  RecordingLayer* a = make("a");
  RecordingLayer* b = make("b");
  auto* view1 = RecordingLayer::create(&journal, "v1");
  auto* view2 = RecordingLayer::create(&journal, "v2");
  a->addChild(view1);
  a->addChild(view2);
  // A null parent means the parent the node has when the frame ends, here a.
  YndRemoveChildManage::sharedRemoveChildManage()->RemoveChild(view1, nullptr);
  YndRemoveChildManage::sharedRemoveChildManage()->RemoveChild(view2, a);
  // view2 moves to b before the frame ends: it stays where it went.
  view2->retain();
  view2->removeFromParentAndCleanup(false);
  b->addChild(view2);
  view2->release();
  // A null child with a parent is expected to remove nothing.
  YndRemoveChildManage::sharedRemoveChildManage()->RemoveChild(nullptr, a);
  auto* orphan = RecordingLayer::create(&journal, "orphan");
  // The orphan has no parent; only its destruction is logged.
  YndRemoveChildManage::sharedRemoveChildManage()->RemoveChild(orphan, nullptr);
  journal.clear();
  tick();
  EXPECT_EQ(journal, (std::vector<std::string>{"v1.exit", "v1.dtor", "orphan.dtor"}));
  EXPECT_EQ(view2->getParent(), b);
}
