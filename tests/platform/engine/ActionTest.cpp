/*
 * Drives engine actions on nodes in a test scene through simulated frames and checks where each
 * one lands at chosen moments. Each test adds nodes under the fixture's scene and starts actions
 * with runAction. It then moves time forward with tick and reads the node's position, scale,
 * opacity, rotation, colour or visibility, or a log of callbacks. The cases cover interval actions
 * and easings, sequences, spawns and repeats, and instant actions. They also cover callbacks that
 * stop or remove, tags, actions started before a node runs or from a schedule, and decoration
 * nodes that step on a slower beat.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EngineTestSupport.h"

using namespace cocos2d;
using enginetest::EngineTest;
using enginetest::Journal;
using enginetest::Probe;

namespace {

class ActionTest : public EngineTest {
 protected:
  // The node goes straight into the running scene, so its actions step from the next tick, and the
  // scene holds it, so tests can keep raw pointers without retaining.
  Node* addNode() {
    Node* n = Node::create();
    scene->addChild(n);
    return n;
  }
};

// One table row. make builds a fresh action for each run, and the run lasts duration, split into
// two equal ticks. checkHalf tests the value midway and checkEnd the exact final value.
struct EndState {
  const char* name;
  std::function<Action*()> make;
  float duration;
  std::function<void(Node*)> checkHalf;
  std::function<void(Node*)> checkEnd;
};

}  // namespace

TEST_F(ActionTest, IntervalActionsReachExactEndStatesOnTime) {
  // Each midway value is the start value plus half the change. MoveTo gives 100.3/2 = 50.15,
  // ScaleTo from 1 to 0.2 gives 0.6, and FadeTo from 255 to 128 gives 191.5. RotateTo 350 from 0
  // takes the 10-degree way back, so it is at -5 halfway. EaseSineOut puts the midpoint at
  // sin(π/4) ≈ 0.707 of the way.
  const EndState cases[] = {
      {"MoveTo", [] { return MoveTo::create(0.5f, Vec2(100.3f, -7.1f)); }, 0.5f,
       [](Node* n) { EXPECT_NEAR(n->getPositionX(), 50.15f, 1e-3f); },
       [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(100.3f, -7.1f)); }},
      {"MoveBy", [] { return MoveBy::create(0.2f, Vec2(0, 130)); }, 0.2f,
       [](Node* n) { EXPECT_NEAR(n->getPositionY(), 65, 1e-3f); },
       [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0, 130)); }},
      {"ScaleTo", [] { return ScaleTo::create(0.5f, 0.2f); }, 0.5f,
       [](Node* n) { EXPECT_NEAR(n->getScale(), 0.6f, 1e-4f); },
       [](Node* n) { EXPECT_EQ(n->getScaleX(), 0.2f); EXPECT_EQ(n->getScaleY(), 0.2f); }},
      {"ScaleTo xy", [] { return ScaleTo::create(0.25f, 1.0f, 0.0f); }, 0.25f,
       [](Node* n) { EXPECT_NEAR(n->getScaleY(), 0.5f, 1e-4f); },
       [](Node* n) { EXPECT_EQ(n->getScaleX(), 1.0f); EXPECT_EQ(n->getScaleY(), 0.0f); }},
      {"FadeOut", [] { return FadeOut::create(0.125f); }, 0.125f,
       [](Node* n) { EXPECT_NEAR(n->getOpacity(), 128, 1); },
       [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
      {"FadeTo", [] { return FadeTo::create(0.5833f, 128); }, 0.5833f,
       [](Node* n) { EXPECT_NEAR(n->getOpacity(), 191, 1); },
       [](Node* n) { EXPECT_EQ(n->getOpacity(), 128); }},
      {"RotateBy", [] { return RotateBy::create(1.0f, 90); }, 1.0f,
       [](Node* n) { EXPECT_NEAR(n->getRotation(), 45, 1e-3f); },
       [](Node* n) { EXPECT_EQ(n->getRotation(), 90); }},
      {"RotateTo short way", [] { return RotateTo::create(1.0f, 350); }, 1.0f,
       [](Node* n) { EXPECT_NEAR(n->getRotation(), -5, 1e-3f); },
       [](Node* n) { EXPECT_EQ(n->getRotation(), -10); }},
      {"TintTo", [] { return TintTo::create(0.5f, 0, 0, 0); }, 0.5f,
       [](Node* n) { EXPECT_NEAR(n->getColor().r, 128, 1); },
       [](Node* n) { EXPECT_EQ(n->getColor(), Color3B::BLACK); }},
      {"JumpBy", [] { return JumpBy::create(0.6f, Vec2(30, 0), 20, 3); }, 0.6f,
       [](Node* n) { EXPECT_NEAR(n->getPositionX(), 15, 1e-3f); },
       [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(30, 0)); }},
      {"EaseIn(BezierTo)",
       [] {
         // The end point comes first, as the end check shows. With both control points at height
         // 100, the curve's height is 300·t·(1−t), which is above 50 for t from about 0.19 to
         // 0.81, so the eased midpoint only has to land in that band.
         ccBezierConfig c{Vec2(200, 0), Vec2(50, 100), Vec2(150, 100)};
         return EaseIn::create(BezierTo::create(1.0f, c), 0.6f);
       },
       1.0f, [](Node* n) { EXPECT_GT(n->getPositionY(), 50); },
       [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(200, 0)); }},
      {"EaseSineOut(MoveBy)", [] { return EaseSineOut::create(MoveBy::create(1.0f, Vec2(100, 0))); }, 1.0f,
       [](Node* n) { EXPECT_NEAR(n->getPositionX(), 100 * std::sin(kPi / 4), 1e-2f); },
       [](Node* n) { EXPECT_EQ(n->getPositionX(), 100); }},
  };
  for (const EndState& c : cases) {
    SCOPED_TRACE(c.name);
    Node* n = addNode();
    // FadeOut and FadeTo start from full opacity, so their midpoints are fixed: 255 to 0 is 127.5
    // at half, and 255 to 128 is 191.5.
    if (std::string(c.name).rfind("Fade", 0) == 0 && std::string(c.name) != "FadeIn") n->setOpacity(255);
    Action* a = n->runAction(c.make());
    // The run is two equal halves. After the first, the action must still be running. After the
    // second, the end value must be exact, not just close, and the node must hold no running
    // action, so a finished action leaves in the frame it ends.
    tick(c.duration / 2);
    c.checkHalf(n);
    EXPECT_FALSE(a->isDone());
    tick(c.duration / 2);
    c.checkEnd(n);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    n->removeFromParent();
  }
}

TEST_F(ActionTest, FadeInStartsFromTheCurrentOpacity) {
  Node* n = addNode();
  n->setOpacity(0);
  n->runAction(FadeIn::create(0.5f));
  // From opacity 0, FadeIn is halfway to 255 after 0.25 s, at 127.5, which is 128 within one.
  tick(0.25f);
  EXPECT_NEAR(n->getOpacity(), 128, 1);
  tick(0.25f);
  EXPECT_EQ(n->getOpacity(), 255);
}

TEST_F(ActionTest, SequenceRunsStepsInOrderAtTheirTimes) {
  Node* n = addNode();
  std::vector<std::string> log;
  n->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), DelayTime::create(0.5f),
                                CallFunc::create([&] { log.push_back("call@" + std::to_string(n->getPositionX())); }),
                                MoveBy::create(0.25f, Vec2(0, 10)), nullptr));
  // The first move takes 0.5 s, so after a quarter second it is halfway, at x 5.
  tick(0.25f);
  EXPECT_FLOAT_EQ(n->getPositionX(), 5);
  tick(0.25f);
  EXPECT_EQ(n->getPosition(), Vec2(10, 0));
  // The delay runs from 0.5 s to 1.0 s, so 0.49 s into it the call has not run yet.
  tick(0.49f);
  EXPECT_TRUE(log.empty());
  tick(0.01f);  // the delay ends: the call runs in the same frame
  EXPECT_EQ(log.size(), 1u);
  // The last step moves 10 in y over 0.25 s and ends the sequence.
  tick(0.25f);
  EXPECT_EQ(n->getPosition(), Vec2(10, 10));
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, CallFuncRunsExactlyOnceEvenWhenAFrameJumpsPastIt) {
  Node* n = addNode();
  int calls = 0;
  n->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; }),
                                DelayTime::create(0.1f), nullptr));
  // One 5-second frame covers the whole 0.2 s sequence, and the second frame shows that a finished
  // sequence does not call again.
  tick(5.0f);
  tick(5.0f);
  EXPECT_EQ(calls, 1);

  calls = 0;
  n->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 3));
  // Three repeats of an instant call give exactly three calls across four frames, never a fourth.
  tick(0.016f, 4);
  EXPECT_EQ(calls, 3);
}

TEST_F(ActionTest, SpawnRunsTogetherAndEndsWithTheLongest) {
  Node* n = addNode();
  n->runAction(Spawn::create(MoveTo::create(0.5f, Vec2(100, 0)), ScaleTo::create(0.25f, 2.0f), nullptr));
  // After 0.25 s the scale has ended at 2 while the move is only halfway. The spawn still counts
  // as one running action until the longer move ends.
  tick(0.25f);
  EXPECT_FLOAT_EQ(n->getPositionX(), 50);
  EXPECT_EQ(n->getScale(), 2.0f);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
  tick(0.25f);
  EXPECT_EQ(n->getPositionX(), 100);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatRunsItsInnerActionTheGivenNumberOfTimes) {
  Node* n = addNode();
  int ends = 0;
  // A shake: seven times right and back.
  n->runAction(Repeat::create(Sequence::create(MoveBy::create(0.05f, Vec2(4, 0)), MoveBy::create(0.05f, Vec2(-4, 0)),
                                               CallFunc::create([&] { ++ends; }), nullptr),
                              7));
  // Each right-and-back round takes 0.1 s, so after 0.05 s the first move has ended at x 4.
  // Thirteen more 0.05 s frames bring the total to 0.7 s, which is seven rounds, each ending back
  // at 0 with its call.
  tick(0.05f);
  EXPECT_NEAR(n->getPositionX(), 4, 1e-4f);
  tick(0.05f, 13);
  EXPECT_EQ(ends, 7);
  EXPECT_NEAR(n->getPositionX(), 0, 1e-4f);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatForeverLampBlinksOnFrameTime) {
  // "wait 0.2 s, hide, wait 0.2 s, show", forever.
  Node* lamp = addNode();
  lamp->runAction(RepeatForever::create(
      Sequence::create(DelayTime::create(0.2f), Hide::create(), DelayTime::create(0.2f), Show::create(), nullptr)));
  // One round takes 0.4 s, with the hide at 0.2 s and the show at 0.4 s. Sampling every 0.1 s
  // gives visible at 0.1, hidden at 0.2 and 0.3, visible at 0.4 and 0.5, hidden at 0.6 and 0.7,
  // and visible at 0.8.
  std::string seen;
  for (int i = 0; i < 8; ++i) {
    tick(0.1f);
    seen += lamp->isVisible() ? 'V' : '-';
  }
  EXPECT_EQ(seen, "V--VV--V");
  // RepeatForever never finishes, so the lamp keeps its one running action.
  EXPECT_EQ(lamp->getNumberOfRunningActions(), 1u);

  // A long frame runs the whole loops it covers.
  int loops = 0;
  Node* n = addNode();
  n->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++loops; }), nullptr)));
  // A 1 s frame holds four 0.25 s rounds, so the call runs four times in that single frame.
  tick(1.0f);
  EXPECT_EQ(loops, 4);
}

TEST_F(ActionTest, GlowFadesForeverBetweenTwoOpacities) {
  Node* glow = addNode();
  glow->runAction(RepeatForever::create(
      Sequence::create(FadeTo::create(0.5f, 128), FadeTo::create(0.5f, 255), nullptr)));
  // One round lasts 1 s. At 1.25 s the fade toward 128 is halfway again: 255 − 127·0.5 = 191.5.
  tick(0.5f);
  EXPECT_EQ(glow->getOpacity(), 128);
  tick(0.5f);
  EXPECT_EQ(glow->getOpacity(), 255);
  tick(0.25f);
  EXPECT_NEAR(glow->getOpacity(), 191, 1);
}

TEST_F(ActionTest, ActionsStopOnCleanupAndNeverCallBack) {
  Node* n = addNode();
  int calls = 0;
  n->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; }), nullptr));
  n->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
  tick(0.25f);
  // The retain keeps the node alive while it has no parent. Removing it stops both actions, and
  // adding it back does not start them again, so the call due at 0.5 s never runs, even after a
  // full second.
  n->retain();
  n->removeFromParent();
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  scene->addChild(n);
  n->release();
  tick(1.0f);
  EXPECT_EQ(calls, 0);
}

TEST_F(ActionTest, StopAllActionsFromACallbackEndsTheRestOfTheSequence) {
  Node* n = addNode();
  std::vector<int> steps;
  n->runAction(RepeatForever::create(Sequence::create(
      CallFunc::create([&] { steps.push_back(1); }), CallFunc::create([&] {
        steps.push_back(2);
        // Stopping all actions from inside the second call ends the repeat. Step 3 and the Hide
        // never run, and later frames start no new round.
        n->stopAllActions();
      }),
      CallFunc::create([&] { steps.push_back(3); }), Hide::create(), DelayTime::create(1), nullptr)));
  tick(0.1f, 3);
  EXPECT_EQ(steps, (std::vector<int>{1, 2}));
  EXPECT_TRUE(n->isVisible());
}

TEST_F(ActionTest, RemoveSelfEndsTheNodeAfterItsDelay) {
  auto journal = std::make_shared<Journal>();
  Probe* p = Probe::create(journal, "bubble");
  scene->addChild(p);
  // The scene holds the probe. When the delay ends, RemoveSelf takes it out, and its exit and
  // destructor both show in the journal by the end of that frame.
  p->runAction(Sequence::create(DelayTime::create(2.0f), RemoveSelf::create(), nullptr));
  tick(1.0f);
  EXPECT_TRUE(p->isRunning());
  tick(1.0f);
  EXPECT_TRUE(journal->has("bubble.exit"));
  EXPECT_TRUE(journal->has("bubble.dtor"));
}

TEST_F(ActionTest, TagsFindAndStopActions) {
  Node* n = addNode();
  Action* a = MoveTo::create(1.0f, Vec2(10, 10));
  a->setTag(111);
  n->runAction(a);
  Action* b = DelayTime::create(0.1f);
  b->setTag(222);
  n->runAction(b);
  EXPECT_EQ(n->getActionByTag(111), a);
  EXPECT_EQ(n->getActionByTag(222), b);
  // At 0.1 s the delay is done and gone from the tag lookup. The MoveTo has covered 0.1 of its 1
  // s, reaching x = 1, and stopping it freezes the node there.
  tick(0.1f);
  EXPECT_EQ(n->getActionByTag(222), nullptr);  // done actions are gone
  n->stopActionByTag(111);
  EXPECT_EQ(n->getActionByTag(111), nullptr);
  tick(1.0f);
  EXPECT_NEAR(n->getPositionX(), 1, 1e-4f);  // stopped where it was
}

TEST_F(ActionTest, ActionRunFromAScheduleStartsCountingNextFrame) {
  Node* n = addNode();
  // The once-schedule fires in the 0.5 s frame and starts the move then. The move gains nothing
  // from that frame, so it reaches 50 only after the next half second.
  n->scheduleOnce([n](float) { n->runAction(MoveBy::create(1.0f, Vec2(100, 0))); }, 0.5f, "start");
  tick(0.5f);
  EXPECT_EQ(n->getPositionX(), 0);  // this frame's time passed before the action existed
  tick(0.5f);
  EXPECT_FLOAT_EQ(n->getPositionX(), 50);
}

TEST_F(ActionTest, ActionsWaitUntilTheNodeRuns) {
  Node* n = Node::create();
  // The node is not in the scene, so its move stays at 0 through the 1 s frame, and the retain
  // holds the node meanwhile. Once added, the move starts from the beginning: 0.5 s later it is
  // halfway at 50, not done.
  n->retain();
  n->runAction(MoveTo::create(1.0f, Vec2(100, 0)));
  tick(1.0f);
  EXPECT_EQ(n->getPositionX(), 0);
  scene->addChild(n);
  n->release();
  tick(0.5f);
  EXPECT_FLOAT_EQ(n->getPositionX(), 50);
}

TEST_F(ActionTest, InstantActionsTakeNoTime) {
  Node* n = addNode();
  // Zero-duration steps all finish in order inside the first frame, however short that frame is.
  n->runAction(Sequence::create(ScaleTo::create(0.0f, 6.0f), MoveBy::create(0.0f, Vec2(0, 50)), Hide::create(), nullptr));
  tick(0.016f);
  EXPECT_EQ(n->getScale(), 6.0f);
  EXPECT_EQ(n->getPositionY(), 50);
  EXPECT_FALSE(n->isVisible());
}

TEST_F(ActionTest, OrbitCameraNarrowsTheNodeToAnEdgeAtNinetyDegrees) {
  Node* card = addNode();
  card->setContentSize(Size(100, 140));
  // A 90-degree orbit over the full 0.2 s leaves the card edge-on: its bounding box width falls to
  // 0 while the height of 140 stays.
  card->runAction(OrbitCamera::create(0.2f, 1, 0, 0, 90, 0, 0));
  tick(0.2f);
  EXPECT_NEAR(card->getBoundingBox().size.width, 0, 1e-3f);
  EXPECT_NEAR(card->getBoundingBox().size.height, 140, 1e-3f);
}

// A decoration's actions step ten times a second, all in the same frames and
// by all the time since their last step, so they end where a plain node's
// do; a plain node beside it steps every frame.
TEST_F(ActionTest, ADecorationStepsTenTimesASecondAndEndsOnTime) {
  Node* decoration = Node::create();
  decoration->setDecoration(true);
  scene->addChild(decoration);
  Node* star = Node::create();  // under the decoration: one too
  decoration->addChild(star);
  Node* plain = Node::create();
  scene->addChild(plain);
  for (Node* n : {decoration, star, plain}) n->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
  // moves counts the frames in which each node's x changed, and last holds the x seen after the
  // previous frame.
  int moves[3] = {};
  float last[3] = {};
  Node* nodes[3] = {decoration, star, plain};
  // 66 frames of 1/60 s run for 1.1 s, a little past the moves' one second, which gives a
  // decoration's last step room to land.
  for (int frame = 0; frame < 66; ++frame) {
    tick(1.0f / 60);
    for (int i = 0; i < 3; ++i) {
      if (nodes[i]->getPositionX() != last[i]) ++moves[i];
      last[i] = nodes[i]->getPositionX();
    }
  }
  EXPECT_NEAR(moves[0], 10, 1);  // the last step may fall in the frame after the second
  EXPECT_NEAR(moves[1], 10, 1);
  EXPECT_EQ(moves[2], 60);
  // However many steps each node took, each one ends at the full 60.
  for (Node* n : nodes) EXPECT_FLOAT_EQ(n->getPositionX(), 60);
  EXPECT_TRUE(star->isUnderDecoration());
  EXPECT_FALSE(plain->isUnderDecoration());
}
