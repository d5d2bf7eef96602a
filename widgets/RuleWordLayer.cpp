/*
 * A scroller that clips everything it draws to a fixed screen rectangle and moves one content node
 * vertically. SetContent swaps the content and its y limits. onEnter turns on touches and the
 * wheel, and onExit turns the wheel off. Touches beginning inside the drag area drag the content,
 * and wheel rolls there move it too. Every move goes through MoveContentBy, which keeps y within
 * the limits.
 */
#include "widgets/RuleWordLayer.h"

#include <new>

#include "platform/engine/cocos2d.h"

RuleWordLayer* RuleWordLayer::create() {
  auto* layer = new (std::nothrow) RuleWordLayer();
  // If init fails, the object is deleted and null is returned.
  if (layer && layer->init()) {
    layer->autorelease();
    return layer;
  }
  delete layer;
  return nullptr;
}

RuleWordLayer::RuleWordLayer() : YndGameLayer(nullptr) {
  // Touches come one by one so the layer can follow its own drag; claiming
  // one must not take it from the list beneath.
  setTouchMode(cocos2d::Touch::DispatchMode::ONE_BY_ONE);
  setSwallowsTouches(false);
}

void RuleWordLayer::SetContent(cocos2d::Node* content, float minY, float maxY) {
  // The old content leaves the layer before being replaced. Passing the same node again removes it
  // and adds it back.
  if (m_pContent) m_pContent->removeFromParent();
  m_pContent = content;
  m_fMinY = minY;
  m_fMaxY = maxY;
  if (m_pContent) addChild(m_pContent);
}

void RuleWordLayer::onEnter() {
  YndGameLayer::onEnter();
  setTouchEnabled(true, false);
  // The handler's result says whether the roll was used; false lets it pass to what lies below.
  m_Wheel.start(this, [this](const cocos2d::Vec2& at, float notches) { return Roll(at, notches); });
}

void RuleWordLayer::onExit() {
  m_Wheel.stop();
  YndGameLayer::onExit();
}

void RuleWordLayer::visit(cocos2d::Renderer* renderer, const cocos2d::Mat4& parentTransform,
                          std::uint32_t parentFlags) {
  // The clip is fixed in screen points and does not follow the layer's position.
  const cocos2d::Rect clip(kClipX, kClipY, kClipWidth, kClipHeight);
  cocos2d::glEnable(cocos2d::GL_SCISSOR_TEST);
  if (cocos2d::GLView* view = cocos2d::Director::getInstance()->getOpenGLView())
    view->setScissorInPoints(clip.origin.x, clip.origin.y, clip.size.width, clip.size.height);
  if (renderer) renderer->pushClip(clip);
  // Only the children drawn inside this call are cut; the clip is popped and the scissor disabled
  // right after.
  YndGameLayer::visit(renderer, parentTransform, parentFlags);
  if (renderer) renderer->popClip();
  cocos2d::glDisable(cocos2d::GL_SCISSOR_TEST);
}

cocos2d::Vec2 RuleWordLayer::AreaPoint(const cocos2d::Vec2& worldPoint) const {
  // Scaled by the content scale factor, so the drag half sizes count pixels. For example, at
  // factor 2 a point 250 points right of the origin is 500 > 414, which is outside.
  return convertToNodeSpace(worldPoint) * cocos2d::Director::getInstance()->getContentScaleFactor();
}

bool RuleWordLayer::InDragArea(const cocos2d::Vec2& p) {
  // The area is 828 x 506, centred on the layer's origin.
  return p.x >= -kDragHalfWidth && p.x <= kDragHalfWidth && p.y >= -kDragHalfHeight && p.y <= kDragHalfHeight;
}

bool RuleWordLayer::onTouchBegan(cocos2d::Touch* touch, cocos2d::Event*) {
  const cocos2d::Vec2 p = AreaPoint(touch->getLocation());
  // Outside the area, returning false leaves the touch alone. Inside, the layer claims it, but
  // since it does not swallow, the list below still gets it.
  if (InDragArea(p)) {
    m_iTouchState = 1;
    m_ptLastTouch = p;
    return true;
  }
  m_iTouchState = -1;
  return false;
}

void RuleWordLayer::onTouchMoved(cocos2d::Touch* touch, cocos2d::Event*) {
  if (m_iTouchState == -1 || !m_pContent) return;
  const cocos2d::Vec2 p = AreaPoint(touch->getLocation());
  // dy is in AreaPoint's scaled units and is added straight to the content's y.
  const float dy = p.y - m_ptLastTouch.y;
  m_ptLastTouch = p;
  MoveContentBy(dy);
}

void RuleWordLayer::MoveContentBy(float dy) {
  float y = m_pContent->getPositionY() + dy;
  if (y > m_fMaxY) y = m_fMaxY;
  else if (y < m_fMinY) y = m_fMinY;
  m_pContent->setPositionY(y);
}

bool RuleWordLayer::Roll(const cocos2d::Vec2& worldPoint, float notches) {
  // The roll is refused with no content, with no room between the limits, or with the pointer
  // outside the drag area.
  if (!m_pContent || m_fMaxY <= m_fMinY || !InDragArea(AreaPoint(worldPoint))) return false;
  // The sign of notches decides the direction.
  MoveContentBy(notches * cocos2d::ui::ScrollView::kWheelStep);
  return true;
}

// Any end of the touch stops the drag until a new touch begins in the area.
void RuleWordLayer::onTouchEnded(cocos2d::Touch*, cocos2d::Event*) { m_iTouchState = -1; }
