// The notice that the local store cannot be written: the text on a small
// dark panel with a gold rim, standing in the corner of the table its view
// gives it (DDZGameView::StoreNoticeBox), where nothing of the table lies:
// not the bars, the seats, the cards nor a result's title and amounts. It
// takes no touch, so play goes on under it; the view takes it off again.
#pragma once

#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Node.h"

namespace cocos2d {
class Label;
}

class StoreNotice : public cocos2d::Node {
 public:
  static constexpr float kFontSize = 18;
  static constexpr float kPadding = 8;
  // A notice of `text` (autoreleased) laid out in `box`, in the space of
  // the node it is added to: the text wraps to the box's width, and the
  // panel is as tall as its lines, hanging from the box's top.
  static StoreNotice* create(const std::string& text, const cocos2d::Rect& box);

  const cocos2d::Label* GetLabel() const { return m_pLabel; }
  // The panel's box, in the space of the node it is added to.
  const cocos2d::Rect& GetPanelBox() const { return m_panelBox; }

 private:
  StoreNotice() = default;
  void Build(const std::string& text, const cocos2d::Rect& box);

  cocos2d::Label* m_pLabel = nullptr;  // child
  cocos2d::Rect m_panelBox;
};
