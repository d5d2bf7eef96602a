/*
 * Keeps the bar's activity buttons. GetActiveBtn returns the existing button of a type, or builds
 * one of three button classes, makes it a child, appends it to m_vcActiveBtn and lays the bar out
 * again. Removal takes a button out of the vector first and then hands it to Discard. Discard
 * silences the button and passes the node to the deferred child remover, so a discarded button can
 * stay a child for a while after it has left the vector. LayoutButtons places buttons purely by
 * their order in the vector.
 */
#include "widgets/ActivityLayer.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/framework/YndRemoveChildManage.h"
#include "widgets/ActiveButtons.h"

ActivityLayer* ActivityLayer::create() {
  auto* layer = new ActivityLayer();
  layer->autorelease();
  return layer;
}

void ActivityLayer::onEnter() {
  YndGameLayer::onEnter();
  setTouchEnabled(true);
}

ActiveBtnBase* ActivityLayer::GetActiveBtn(int iType, int iValue) {
  // An existing button of the type is returned as is, and iValue is then ignored.
  if (ActiveBtnBase* found = FindActiveBtn(iType)) return found;
  ActiveBtnBase* button = nullptr;
  switch (iType) {
    case kTypeTimeWindow: button = new CGActiveBtn(this, iType, iValue); break;
    case kTypeCounter: button = new TVActiveBtn(this, iType, iValue); break;
    case kTypeWeb: button = new WEBActiveBtn(this, iType, iValue); break;
    default:
      cocos2d::log("ActivityLayer: no activity button of type %d", iType);
      return nullptr;
  }
  // addChild holds the autoreleased node; m_vcActiveBtn keeps plain pointers that rely on that.
  button->autorelease();
  addChild(button);
  m_vcActiveBtn.push_back(button);
  LayoutButtons();
  return button;
}

ActiveBtnBase* ActivityLayer::FindActiveBtn(int iType) const {
  auto it = std::find_if(m_vcActiveBtn.begin(), m_vcActiveBtn.end(),
                         [iType](const ActiveBtnBase* b) { return b->GetType() == iType; });
  return it != m_vcActiveBtn.end() ? *it : nullptr;
}

void ActivityLayer::RemoveActiveBtn(int iType) {
  auto it = std::find_if(m_vcActiveBtn.begin(), m_vcActiveBtn.end(),
                         [iType](const ActiveBtnBase* b) { return b->GetType() == iType; });
  if (it != m_vcActiveBtn.end()) {
    ActiveBtnBase* button = *it;
    m_vcActiveBtn.erase(it);
    Discard(button);
  }
  LayoutButtons();
}

void ActivityLayer::RemoveAll() {
  std::vector<ActiveBtnBase*> buttons;
  // Swapping first empties the vector before any Discard runs; no relayout follows, since nothing
  // is left to place.
  buttons.swap(m_vcActiveBtn);
  for (ActiveBtnBase* button : buttons) Discard(button);
}

void ActivityLayer::HideAllTips() {
  for (ActiveBtnBase* button : m_vcActiveBtn) button->HideTips();
}

void ActivityLayer::Discard(ActiveBtnBase* button) {
  // Still a child until the deferred removal: quiet and hidden from now on.
  button->HideTips();
  button->unscheduleAllCallbacks();
  button->stopAllActions();
  button->setVisible(false);
  YndRemoveChildManage::sharedRemoveChildManage()->RemoveChild(button, this);
}

void ActivityLayer::LayoutButtons() {
  float x = 0;
  for (std::size_t k = 0; k < m_vcActiveBtn.size(); ++k) {
    ActiveBtnBase* button = m_vcActiveBtn[k];
    if (k > 0) {
      // Past what the button before shows, by the gap.
      const float reach = m_vcActiveBtn[k - 1]->BarBox().getMaxX() + kButtonGap - button->BarBox().getMinX();
      x += std::max(kButtonSpacing, reach);
    }
    button->setPosition(x, 0);
    // Button 0 gets z 0, button 1 gets -1, and so on.
    button->setLocalZOrder(-static_cast<int>(k));
  }
}
