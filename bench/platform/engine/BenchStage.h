// The stage of the engine's benchmarks: a fresh director running an empty
// scene, its log kept off the terminal, and the card frame its sprites show.
#pragma once

#include "platform/engine/cocos2d.h"

namespace enginebench {

inline cocos2d::Scene* FreshStage() {
  cocos2d::Director* d = cocos2d::Director::getInstance();
  d->reset();
  cocos2d::Log::setEchoToStderr(false);
  cocos2d::SpriteFrameCache::getInstance()->addSpriteFrame(
      cocos2d::SpriteFrame::create("", cocos2d::Rect(0, 0, 100, 140)), "card.png");
  cocos2d::Scene* scene = cocos2d::Scene::create();
  d->runWithScene(scene);
  return scene;
}

}  // namespace enginebench
