// One frame of a table-sized scene: 500 nodes, 100 of them running actions.
#include <benchmark/benchmark.h>

#include "BenchStage.h"
#include "platform/engine/cocos2d.h"

using namespace cocos2d;

namespace {

// Gives `nodes` nodes under the stage's scene: ten row layers, then nodes - 10 children shared
// among them, so (500, 100, 0) makes 49 children per row. The first `touchLayers` rows take
// touches, and the first `animated` children run endless actions.
Scene* BuildScene(int nodes, int animated, int touchLayers) {
  Director* d = Director::getInstance();
  Scene* scene = enginebench::FreshStage();
  // Rows of cards under a few layers, as a table view builds them.
  const int rows = 10;
  std::vector<Node*> parents;
  for (int r = 0; r < rows; ++r) {
    Layer* row = Layer::create();
    row->setPosition(0, r * 60.0f);
    scene->addChild(row, r);
    if (r < touchLayers) row->setTouchEnabled(true, false);
    parents.push_back(row);
  }
  for (int i = 0; i < nodes - rows; ++i) {
    // Odd i makes a card sprite and even i a bare node; for example, child 23 is a sprite in row 3
    // at x 690 with z 123.
    Node* n = (i % 2) ? static_cast<Node*>(Sprite::createWithSpriteFrameName("card.png")) : Node::create();
    n->setPosition((i % 40) * 30.0f, 0);
    parents[i % rows]->addChild(n, 100 + i);
    if (i < animated) {
      // i % 4 cycles through four actions, so 100 animated nodes run 25 of each: a 10-point sway,
      // one turn per second, a fade to 128 and back, and a 0.2 s blink.
      switch (i % 4) {
        case 0:
          n->runAction(RepeatForever::create(
              Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(-10, 0)), nullptr)));
          break;
        case 1:
          n->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
          break;
        case 2:
          n->runAction(RepeatForever::create(
              Sequence::create(FadeTo::create(0.58f, 128), FadeTo::create(0.58f, 255), nullptr)));
          break;
        default:
          n->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.2f), Hide::create(),
                                                              DelayTime::create(0.2f), Show::create(), nullptr)));
      }
    }
  }
  d->mainLoop(0);  // drain the pool of the build
  return scene;
}

void BM_FrameOf500NodesWith100Actions(benchmark::State& state) {
  BuildScene(500, 100, 0);
  Director* d = Director::getInstance();
  for (auto _ : state) d->mainLoop(1.0f / 60);
  state.counters["actions"] = static_cast<double>(d->getActionManager()->getNumberOfRunningActions());
  d->reset();
}
BENCHMARK(BM_FrameOf500NodesWith100Actions);

// All ten rows take touches and nothing animates; each iteration is one touch down and up at (300,
// 300), sent through the window that is set after the build.
void BM_TouchDispatchOver500Nodes(benchmark::State& state) {
  BuildScene(500, 0, 10);
  auto* view = GLViewImpl::create("bench");
  Director* d = Director::getInstance();
  d->setOpenGLView(view);
  for (auto _ : state) {
    view->touchBegan(300, 300);
    view->touchEnded(300, 300);
  }
  d->reset();
}
BENCHMARK(BM_TouchDispatchOver500Nodes);

}  // namespace
