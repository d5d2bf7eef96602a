// How a button is drawn, read from its face as the renderer draws it.
#pragma once

#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Widgets.h"

namespace ddz::test {

// Whether `button` is drawn lit: its face shows its own image in full colour
// (an unlit one shows its off image, or its face greyed).
inline bool DrawnLit(const cocos2d::ui::Button* button) {
  const cocos2d::Sprite* face = button != nullptr ? button->getRendererNormal() : nullptr;
  return face != nullptr && face->getDisplayName() == button->getNormalImage() &&
         face->getColor() == cocos2d::Color3B::WHITE;
}

}  // namespace ddz::test
