// DDZGameView: a click on another player's head opens that player's info
// popup and closes the others. A head answers only where it is drawn: its
// picture and the plate under it, never the space around it, where the own
// turn's buttons stand; and not while the hand's result window or a screen
// of the view lies over the table.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/Sprite.h"
#include "platform/gamebase/BasePT.h"
#include "platform/gamebase/NewPlayerHead.h"
#include "platform/os/Clock.h"
#include "table/DDZGameView.h"

using cocos2d::Rect;
using cocos2d::Vec2;

namespace {

// Whether `node` and every node above it are shown.
bool ShownAll(const cocos2d::Node* node) {
  for (; node != nullptr; node = node->getParent())
    if (!node->isVisible()) return false;
  return true;
}

// The box `node` draws (its content), in `view`'s points; zero when it is not
// on the stage, not shown or draws nothing.
Rect DrawnBoxIn(const cocos2d::Node* view, const cocos2d::Node* node) {
  if (node == nullptr || !node->isRunning() || !ShownAll(node)) return Rect();
  const cocos2d::Size size = node->getContentSize();
  if (size.width <= 0 || size.height <= 0) return Rect();
  const Vec2 corners[4] = {node->convertToWorldSpace({0, 0}), node->convertToWorldSpace({size.width, 0}),
                           node->convertToWorldSpace({0, size.height}),
                           node->convertToWorldSpace({size.width, size.height})};
  Vec2 low = view->convertToNodeSpace(corners[0]), high = low;
  for (const Vec2& corner : corners) {
    const Vec2 p = view->convertToNodeSpace(corner);
    low = Vec2(std::min(low.x, p.x), std::min(low.y, p.y));
    high = Vec2(std::max(high.x, p.x), std::max(high.y, p.y));
  }
  return Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

}  // namespace

bool DDZGameView::HeadsCovered() const {
  return m_pResultLayer != nullptr && m_pResultLayer->isRunning() && ShownAll(m_pResultLayer);
}

Rect DDZGameView::HeadZone(int seat) const {
  if (seat < 0 || seat >= SeatsInUse() || seat == kOwnSeat || GetPlayerNode(seat) == nullptr) return Rect();
  const NewPlayerHead* head = SeatHead(seat);
  if (head == nullptr) return Rect();
  const Rect picture = DrawnBoxIn(this, head->GetHeadImage());
  if (picture.size.width <= 0) return Rect();
  const Rect plate = DrawnBoxIn(this, SeatPlate(seat));
  return plate.size.width > 0 ? picture.unionWithRect(plate) : picture;
}

void DDZGameView::HideSeatInfoPopup(int seat) {
  cocos2d::Node* popup = seat >= 0 && seat < SeatsInUse() ? SeatInfoPopup(seat) : nullptr;
  if (popup == nullptr) return;
  popup->unscheduleUpdate();
  popup->setVisible(false);
}

void DDZGameView::KeepInfoPopupOffItsHead(int seat) {
  constexpr float kGap = 4;
  cocos2d::Node* popup = seat >= 0 && seat < SeatsInUse() ? SeatInfoPopup(seat) : nullptr;
  if (popup == nullptr || !popup->isVisible()) return;
  const Rect zone = HeadZone(seat);
  if (zone.size.width <= 0) return;
  Rect box;
  for (const cocos2d::Node* part : popup->getChildren()) {
    const Rect drawn = DrawnBoxIn(this, part);
    if (drawn.size.width > 0) box = box.size.width > 0 ? box.unionWithRect(drawn) : drawn;
  }
  if (box.size.width <= 0 || !box.intersectsRect(zone)) return;
  float rise = zone.getMinY() - kGap - box.getMaxY();
  if (box.getMinY() + rise < 0) rise = zone.getMaxY() + kGap - box.getMinY();
  if (box.getMaxY() + rise > static_cast<float>(BasePT::g_iWindowHeight)) return;  // no room either way: it stays
  popup->setPositionY(popup->getPositionY() + rise);
}

void DDZGameView::onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event*) {
  if (touches.empty() || touches.front() == nullptr) return;
  const std::uint64_t now = ddz::os::Clock().NowMs();
  if (m_bTouchSeen && now - m_uLastTouchMs < kTouchGapMs) return;
  m_bTouchSeen = true;
  m_uLastTouchMs = now;

  const float scale = cocos2d::Director::getInstance()->getContentScaleFactor();
  Vec2 point = convertToNodeSpace(touches.front()->getLocation());
  if (scale > 0) point = Vec2(point.x / scale, point.y / scale);

  int hit = -1;
  const bool covered = HeadsCovered();
  for (int seat = 0; seat < SeatsInUse() && hit < 0 && !covered; ++seat) {
    const Rect zone = HeadZone(seat);
    if (zone.size.width <= 0 || !zone.containsPoint(point)) continue;
    hit = seat;
    const cocos2d::Node* popup = SeatInfoPopup(seat);
    if (popup != nullptr && popup->isRunning()) {
      ShowSeatInfoPopup(seat);
      KeepInfoPopupOffItsHead(seat);
    }
  }
  for (int seat = 0; seat < SeatsInUse(); ++seat) {
    const cocos2d::Node* popup = SeatInfoPopup(seat);
    if (seat == kOwnSeat || seat == hit || popup == nullptr || !popup->isRunning()) continue;
    HideSeatInfoPopup(seat);
  }
}
