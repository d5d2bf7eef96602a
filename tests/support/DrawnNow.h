// What a scene draws now, as the player sees it: each drawing's kind, what it
// shows (the frame's name, the text, a digit strip's characters), its box in
// the window and the node that drew it, in drawing order, leaving out what
// draws nothing (no opacity, no size). For tests that read a screen without
// the whole layout check (support/TableLook.h). No GoogleTest here.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Renderer.h"
#include "platform/engine/cocos2d.h"

namespace ddz::test {

struct Drawing {
  cocos2d::DrawKind kind;
  std::string what;
  cocos2d::Rect box;
  const cocos2d::Node* node;
};

inline std::vector<Drawing> DrawnNow(cocos2d::Scene* scene) {
  cocos2d::HeadlessRenderer recorder;
  recorder.setRecording(true);
  recorder.beginFrame();
  scene->visit(&recorder, cocos2d::AffineTransform::IDENTITY, 0);
  recorder.endFrame();
  std::vector<Drawing> drawn;
  for (const cocos2d::DrawCommand& c : recorder.lastFrame()) {
    const cocos2d::Rect local =
        c.kind == cocos2d::DrawKind::Image ? c.quad : cocos2d::Rect(0, 0, c.size.width, c.size.height);
    if (c.node == nullptr || c.opacity == 0 || local.size.width <= 0 || local.size.height <= 0) continue;
    drawn.push_back({c.kind, c.what, c.transform.applyToRect(local), c.node});
  }
  return drawn;
}

// Whether `n` is `root` or lies under it.
inline bool DrawnUnder(const cocos2d::Node* n, const cocos2d::Node* root) {
  for (; n != nullptr; n = n->getParent())
    if (n == root) return true;
  return false;
}

}  // namespace ddz::test
