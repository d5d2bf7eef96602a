/*
 * Builds the notice that the local store cannot be written: create makes the node and Build lays
 * it out once, wrapping the label to the box's width less padding on each side and sizing a panel
 * and gold rim to the wrapped lines.
 */
#include "table/StoreNotice.h"

#include "platform/engine/Label.h"
#include "platform/engine/Layer.h"
#include "platform/engine/SpecialNodes.h"

namespace {
const char* const kFont = "微软雅黑";
}  // namespace

StoreNotice* StoreNotice::create(const std::string& text, const cocos2d::Rect& box) {
  auto* notice = new StoreNotice();
  // Autoreleased, so the caller must add the notice to a parent to keep it.
  notice->autorelease();
  notice->Build(text, box);
  return notice;
}

void StoreNotice::Build(const std::string& text, const cocos2d::Rect& box) {
  const float textWidth = box.size.width - 2 * kPadding;
  m_pLabel = cocos2d::Label::createWithSystemFont(text, kFont, kFontSize, cocos2d::Size(textWidth, 0),
                                                  cocos2d::TextHAlignment::CENTER, cocos2d::TextVAlignment::CENTER);
  // Measuring the lines first makes the panel exactly as tall as the text needs.
  const float textHeight =
      static_cast<float>(m_pLabel->getStringNumLines()) * cocos2d::Label::lineHeightOf(kFont, kFontSize);
  m_pLabel->setDimensions(textWidth, textHeight);
  const float height = textHeight + 2 * kPadding;
  // Hangs from the box's top: with the table's box (930, 648, 250, 68), the top is 716, so the
  // panel's bottom is 716 less the height.
  m_panelBox = cocos2d::Rect(box.getMinX(), box.getMaxY() - height, box.size.width, height);

  auto* panel = cocos2d::LayerColor::create(cocos2d::Color4B(18, 28, 44, 255), m_panelBox.size.width, height);
  panel->setPosition(m_panelBox.origin);
  addChild(panel, 0);
  auto* rim = cocos2d::DrawNode::create();
  rim->drawRect(m_panelBox.origin, cocos2d::Vec2(m_panelBox.getMaxX(), m_panelBox.getMaxY()),
                cocos2d::Color4F(0.8f, 0.67f, 0.35f, 1));
  addChild(rim, 0);
  m_pLabel->setPosition(m_panelBox.getMidX(), m_panelBox.getMidY());
  addChild(m_pLabel, 1);
}
