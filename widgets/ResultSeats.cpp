/*
 * Lifts the owner view's seat widgets just above a result window in the view's drawing order,
 * hides the other seats' card stacks, and later undoes both. Raise records the view's child order
 * and each widget's old z-order, and retains every raised or hidden node. Lower runs from the
 * destructor and at the start of Raise: it shows the stacks again, restores the z-orders, releases
 * the nodes and puts each restored z-order group back in its recorded order.
 */
#include "widgets/ResultSeats.h"

#include <algorithm>

#include "cards/Vell_SpriteCardManage.h"
#include "platform/engine/Node.h"
#include "table/DDZGameView.h"
#include "widgets/PlayerGameInfo.h"
#include "widgets/PlayerShow.h"

namespace resultparts {

std::vector<cocos2d::Node*> SeatWidgetsOf(const DDZGameView& view) {
  std::vector<cocos2d::Node*> widgets;
  const auto add = [&widgets](cocos2d::Node* node) {
    // A node found under two members, or also among the extra rows, is listed once, so Raise never
    // retains it twice.
    if (node != nullptr && std::find(widgets.begin(), widgets.end(), node) == widgets.end()) widgets.push_back(node);
  };
  for (int seat = 0; seat < DDZGameView::kMaxSeats; ++seat) {
    add(view.m_pPlayerShow[seat]);
    add(view.m_pPlayerGameInfo[seat]);
    add(view.m_pMingCard[seat]);
    if (seat != DDZGameView::kOwnSeat) add(view.m_pSendCard[seat]);  // the own cards are out of sight
  }
  for (cocos2d::Node* row : view.ExtraResultRows()) add(row);
  return widgets;
}

SeatsOverTheWindow::~SeatsOverTheWindow() { Lower(); }

void SeatsOverTheWindow::Raise(DDZGameView& view, const cocos2d::Node& window) {
  // A second Raise without a Lower first restores the earlier raise before recording anew.
  Lower();
  if (window.getParent() != &view) return;
  m_pParent = &view;
  m_vcOrder.assign(view.getChildren().begin(), view.getChildren().end());
  const int above = window.getLocalZOrder() + 1;
  for (cocos2d::Node* widget : SeatWidgetsOf(view)) {
    // Widgets that are not the view's children, or that already stand at or above the window, are
    // neither moved nor recorded.
    if (widget->getParent() != &view || widget->getLocalZOrder() >= above) continue;
    widget->retain();
    m_vcRaised.push_back({widget, widget->getLocalZOrder()});
    widget->setLocalZOrder(above);
  }
  for (int seat = 0; seat < DDZGameView::kMaxSeats; ++seat) {
    cocos2d::Node* stack = view.m_pHandCard[seat];
    if (seat == DDZGameView::kOwnSeat || stack == nullptr || !stack->isVisible() ||
        std::find(m_vcHidden.begin(), m_vcHidden.end(), stack) != m_vcHidden.end())
      continue;
    stack->retain();
    stack->setVisible(false);
    m_vcHidden.push_back(stack);
  }
}

void SeatsOverTheWindow::Lower() {
  for (cocos2d::Node* stack : m_vcHidden) {
    stack->setVisible(true);
    stack->release();
  }
  m_vcHidden.clear();
  std::vector<int> groups;
  for (const Raised& r : m_vcRaised) {
    // A widget that has left the view is only released, not reordered.
    if (r.node->getParent() == m_pParent) {
      r.node->setLocalZOrder(r.zOrder);
      if (std::find(groups.begin(), groups.end(), r.zOrder) == groups.end()) groups.push_back(r.zOrder);
    }
    r.node->release();
  }
  m_vcRaised.clear();
  // Each z-order the widgets went back to, in its old order: the children it
  // had then, as they stood, then those that came since.
  for (int z : groups) {
    std::vector<cocos2d::Node*> group;
    for (cocos2d::Node* child : m_pParent->getChildren())
      if (child->getLocalZOrder() == z) group.push_back(child);
    // Children not recorded rank as the list's size, so they follow the recorded ones, and
    // stable_sort keeps their present order among themselves.
    const auto rank = [this](const cocos2d::Node* n) {
      return std::find(m_vcOrder.begin(), m_vcOrder.end(), n) - m_vcOrder.begin();
    };
    std::stable_sort(group.begin(), group.end(),
                     [&rank](const cocos2d::Node* a, const cocos2d::Node* b) { return rank(a) < rank(b); });
    for (cocos2d::Node* child : group) m_pParent->reorderChild(child, z);
  }
  m_vcOrder.clear();
  m_pParent = nullptr;
}

}  // namespace resultparts
