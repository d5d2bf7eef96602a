// The mouse over a scene of 3,000 nodes that holds a scroll view (a list of
// the room screens, whose wheel listener waits for rolls): a move of the
// pointer, and a roll of the wheel over the list, each through the window.
#include <benchmark/benchmark.h>

#include "BenchStage.h"
#include "platform/engine/cocos2d.h"
#include "platform/engine/ui/Widgets.h"

using namespace cocos2d;

namespace {

constexpr int kSceneNodes = 3000;
constexpr int kListRows = 40;
constexpr float kRowHeight = 30;

// 3,000 nodes: rows of sprites under a few layers, and a list of kListRows
// rows over them at (100, 100), 400 x 300 points. Returns the list.
ui::ScrollView* BuildScene() {
  Scene* scene = enginebench::FreshStage();
  auto* list = ui::ScrollView::create();
  list->setContentSize(Size(400, 300));
  list->setInnerContainerSize(Size(400, kListRows * kRowHeight));
  list->setPosition(Vec2(100, 100));
  for (int r = 0; r < kListRows; ++r) {
    Node* row = Node::create();
    row->setPosition(0, r * kRowHeight);
    list->addChild(row);
  }
  scene->addChild(list, 10);
  int made = 2 + 2 * kListRows;  // the scene, the list and its container, the rows
  constexpr int kLayers = 10;
  Layer* layers[kLayers];
  for (int i = 0; i < kLayers; ++i) {
    layers[i] = Layer::create();
    scene->addChild(layers[i], i - kLayers);
    ++made;
  }
  for (int i = 0; made < kSceneNodes; ++i, ++made) {
    Node* n = (i % 2) ? static_cast<Node*>(Sprite::createWithSpriteFrameName("card.png")) : Node::create();
    n->setPosition((i % 40) * 30.0f, 0);
    layers[i % kLayers]->addChild(n, i % 7);
  }
  Director::getInstance()->mainLoop(0);  // the list enters the scene; the pool of the build drains
  return list;
}

void BM_MouseMoveOver3000NodesWithAList(benchmark::State& state) {
  BuildScene();
  auto* window = GLViewImpl::create("bench");
  Director* d = Director::getInstance();
  d->setOpenGLView(window);
  float x = 0;
  for (auto _ : state) {
    window->mouseMove(700 + x, 300);
    x = x < 100 ? x + 1 : 0;
  }
  d->reset();
}
BENCHMARK(BM_MouseMoveOver3000NodesWithAList);

void BM_WheelRollOverTheListIn3000Nodes(benchmark::State& state) {
  ui::ScrollView* list = BuildScene();
  auto* window = GLViewImpl::create("bench");
  Director* d = Director::getInstance();
  d->setOpenGLView(window);
  // The window's point over the middle of the list (window y runs down).
  const Vec2 over = list->convertToWorldSpace(Vec2(200, 150));
  const float wy = window->getFrameSize().height - over.y;
  const Vec2 before = list->getInnerContainerPosition();
  window->mouseScroll(over.x, wy, 1);
  if (list->getInnerContainerPosition() == before) state.SkipWithError("the list did not take the roll");
  float notches = -1;
  for (auto _ : state) {
    window->mouseScroll(over.x, wy, notches);
    notches = -notches;
  }
  d->reset();
}
BENCHMARK(BM_WheelRollOverTheListIn3000Nodes);

}  // namespace
