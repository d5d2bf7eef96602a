// DDZGameView: the bottom cards in sight from the landlord's naming to the
// end of the first play: turned in the middle of the table while nothing
// stands over them there, else on the table's bar.
#include <vector>

#include "cards/BaseCard.h"
#include "cards/Vell_SpriteCardManage.h"
#include "gamedata/LabelHelpers.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "table/DDZGameView.h"
#include "table/TablePanels.h"

namespace {

// Whether `node` is shown: it and every node above it visible.
bool Shown(const cocos2d::Node* node) {
  for (; node != nullptr; node = node->getParent())
    if (!node->isVisible()) return false;
  return true;
}

// The boxes of the pictures `root` shows (itself and every shown node under
// it that draws a picture).
void AddPictureBoxes(const cocos2d::Node* root, std::vector<cocos2d::Rect>& boxes) {
  if (root == nullptr || !root->isVisible()) return;
  const cocos2d::Size size = root->getContentSize();
  if (dynamic_cast<const cocos2d::Sprite*>(root) != nullptr && size.width > 0 && size.height > 0)
    boxes.push_back(BoxInWindow(root));
  for (const cocos2d::Node* child : root->getChildren()) AddPictureBoxes(child, boxes);
}

// Whether two boxes share more than a seam of a point.
bool Meet(const cocos2d::Rect& a, const cocos2d::Rect& b) {
  return a.getMinX() < b.getMaxX() - 1 && b.getMinX() < a.getMaxX() - 1 && a.getMinY() < b.getMaxY() - 1 &&
         b.getMinY() < a.getMaxY() - 1;
}

}  // namespace

bool DDZGameView::BottomCardsCovered() {
  if (m_pBaseCard == nullptr || !m_pBaseCard->isRunning() || !Shown(m_pBaseCard)) return false;
  std::vector<cocos2d::Rect> cards;
  for (const BaseCardItem* item : m_pBaseCard->GetItems())
    for (const cocos2d::Sprite* side : {item->pBackSprite, item->pFaceSprite})
      if (side != nullptr) cards.push_back(BoxInWindow(side));
  if (cards.empty()) return false;
  const auto over = [&](const cocos2d::Node* cover) {
    if (cover == nullptr || !cover->isRunning() || !Shown(cover) || !DrawnOver(cover, m_pBaseCard)) return false;
    std::vector<cocos2d::Rect> pictures;
    AddPictureBoxes(cover, pictures);
    for (const cocos2d::Rect& picture : pictures)
      for (const cocos2d::Rect& card : cards)
        if (Meet(picture, card)) return true;
    return false;
  };
  for (int seat = 0; seat < kMaxSeats; ++seat)
    if (m_pMingCard[seat] != nullptr && m_pMingCard[seat]->GetCardCount() > 0 && over(m_pMingCard[seat])) return true;
  for (const OpenTablePanel& panel : OpenPanels())
    if (panel.keptOpen && over(panel.node)) return true;
  return false;
}

void DDZGameView::TurnBottomCards() {
  m_bBottomCardsHeld = false;
  if (m_pBaseCard == nullptr) return;
  if (!HasBottomCardsBar() || !BottomCardsCovered()) {
    // The row holds the message lock while the cards turn.
    m_pBaseCard->ShowBaseCard(m_TableItem.vcBaseCardIndex, BaseCard::kDefaultFlipDelay, true);
    return;
  }
  cocos2d::log("the bottom cards would turn under what stands over the middle: they turn on the bar");
  m_pBaseCard->LeaveUnturned();
  m_bBottomCardsHeld = true;
  ShowBottomCardsOnBar(true);
}

void DDZGameView::KeepBottomCardsInSight() {
  if (m_pBaseCard == nullptr || m_pBaseCard->GetCardCount() == 0 || m_TableItem.iLandOwnerPos < 0) return;
  if (!HasBottomCardsBar() || !BottomCardsCovered()) return;
  cocos2d::log("something stands over the turned bottom cards: they go to the bar");
  m_pBaseCard->FinishTurning();
  m_pBaseCard->RemoveAllCard();
  m_bBottomCardsHeld = true;
  ShowBottomCardsOnBar(true);
}

bool DDZGameView::BottomCardsToTheBar() {
  const bool inTheMiddle = m_pBaseCard != nullptr && m_pBaseCard->GetCardCount() > 0;
  // A hand that has no landlord (a new deal, a table reset) holds nothing.
  const bool held = m_bBottomCardsHeld && m_TableItem.iLandOwnerPos >= 0;
  m_bBottomCardsHeld = false;
  if (!inTheMiddle && !held) return false;
  if (inTheMiddle) {
    m_pBaseCard->FinishTurning();
    m_pBaseCard->RemoveAllCard();
  }
  ShowBottomCardsOnBar(false);
  return true;
}
