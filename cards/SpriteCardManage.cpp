/*
 * Owns the row's SpriteCardInfo records and their sprites. Every sprite of a card is a child of
 * the row at the card's z-order, index + 100. AddCard builds the card sprite, then the joker
 * marker, shadow and focus frame, and then refreshes marks and sorts or lays out. Each removal
 * takes off all of a record's sprites before the record is deleted. SortCards and the per-card
 * marks keep the z-orders and sprite lists in step with m_vcCards.
 */
#include "cards/SpriteCardManage.h"

#include <algorithm>

#include "cards/CardFace.h"
#include "platform/engine/Log.h"

using cocos2d::Sprite;
using cocos2d::Vec2;

namespace {
constexpr const char* kFrameJokerMark = "qorvddz_vell_laizi.png";
constexpr const char* kFrameFocus = "gold_card_focus.png";
constexpr const char* kFrameLandlordMark = "veriz_landower.png";
constexpr cocos2d::Color3B kWildJokerTint(255, 203, 203);
constexpr cocos2d::GLubyte kMaskOpacity = 153;
}  // namespace

SpriteCardManage::SpriteCardManage() {
  // New cards are shown as they are added unless m_bShowOnAdd is cleared.
  m_bShowOnAdd = true;
  m_bWildcardMode = false;
}

SpriteCardManage::~SpriteCardManage() {
  // Each record in the list is owned by the row and deleted here.
  for (SpriteCardInfo* info : m_vcCards) delete info;
  m_vcCards.clear();
}

void SpriteCardManage::RemoveRecordSprites(SpriteCardInfo* info) {
  for (Sprite* s : {info->pCardSprite, info->pShadowSprite, info->pJokerMark, info->pFocusFrame, info->pMaskSprite,
                    info->pLandlordMark})
    if (s != nullptr) removeChild(s, true);
}

SpriteCardInfo* SpriteCardManage::AddCard(int card, bool faceDown, bool selected, bool sortAfter, int wildcardValue,
                                          bool focus, bool shown) {
  // A rejected card code returns null with nothing created.
  if (!AcceptCard(card, "SpriteCardManage::AddCard")) return nullptr;
  auto* info = new SpriteCardInfo();
  info->fScale = 1.0f;
  info->bTouched = 0;
  info->iCardIndex = card;
  // The new card goes at the end of the row and gets the highest z-order, so it draws over the
  // cards before it.
  info->fZ = static_cast<float>(m_vcCards.size()) + 100;
  info->iWildcardValue = wildcardValue;
  info->bBack = faceDown ? 1 : 0;
  info->bSelected = selected ? 1 : 0;
  info->bFocus = focus ? 1 : 0;
  info->pCardSprite = CreateCardSprite(info, card, faceDown, shown);
  // When no sprite can be made, the record is deleted and nothing joins the row.
  if (info->pCardSprite == nullptr) {
    cocos2d::log("SpriteCardManage::AddCard: no sprite for card %d, skipped", card);
    delete info;
    return nullptr;
  }
  const int z = static_cast<int>(info->fZ);
  addChild(info->pCardSprite, z);
  MarkJoker(info, m_bWildcardMode);
  if (m_bShadow) {
    info->pShadowSprite = Sprite::createWithSpriteFrameName(ddz::kFrameCardShadow);
    if (info->pShadowSprite != nullptr) {
      info->pShadowSprite->setVisible(false);
      addChild(info->pShadowSprite, z);
    }
  }
  if (focus) {
    info->pFocusFrame = Sprite::createWithSpriteFrameName(kFrameFocus);
    if (info->pFocusFrame != nullptr) addChild(info->pFocusFrame, z);
  }
  m_vcCards.push_back(info);
  if (!m_bShowOnAdd) {
    // With show-on-add off, every sprite the card has so far is hidden. A mask or landlord mark
    // does not exist yet at this point.
    for (Sprite* s : {info->pCardSprite, info->pShadowSprite, info->pJokerMark, info->pFocusFrame})
      if (s != nullptr) s->setVisible(false);
  }
  // The marks are refreshed before the row is sorted or laid out, so those steps see the new card
  // in place.
  RefreshCardMarks(false);
  if (sortAfter)
    SortCards();
  else
    LayoutCards();
  return info;
}

void SpriteCardManage::MarkJoker(SpriteCardInfo* info, bool on) {
  // Only records with code 13 or 14 are touched; every other card is left alone.
  const bool joker = info->iCardIndex == 13 || info->iCardIndex == 14;
  if (!joker || info->pCardSprite == nullptr) return;
  if (!on) {
    if (info->pJokerMark != nullptr) removeChild(info->pJokerMark, true);
    info->pJokerMark = nullptr;
    // The colour goes back to white only while the card still carries the wildcard tint, so a tint
    // set for another reason is kept.
    if (info->pCardSprite->getColor() == kWildJokerTint) info->pCardSprite->setColor(cocos2d::Color3B::WHITE);
    return;
  }
  info->pCardSprite->setColor(kWildJokerTint);
  // The tint is set on every call, but the marker is made only once per card.
  if (info->pJokerMark != nullptr) return;
  info->pJokerMark = Sprite::createWithSpriteFrameName(kFrameJokerMark);
  if (info->pJokerMark == nullptr) return;
  // The marker takes the card's visibility, so a hidden card does not show its marker.
  info->pJokerMark->setVisible(info->pCardSprite->isVisible());
  addChild(info->pJokerMark, static_cast<int>(info->fZ));
}

void SpriteCardManage::SetWildcardMode(bool on) {
  // Setting the mode it already has does nothing and skips the relayout.
  if (on == m_bWildcardMode) return;
  m_bWildcardMode = on;
  for (SpriteCardInfo* info : m_vcCards) MarkJoker(info, on);
  LayoutCards();
}

void SpriteCardManage::ClearSelection() {
  // Both the player's selection and the raise made by the table are cleared.
  for (SpriteCardInfo* info : m_vcCards) info->bSelected = info->bTableRaised = 0;
}

void SpriteCardManage::UnselectAll() {
  ClearSelection();
  LayoutCards();
}

cocos2d::Rect SpriteCardManage::CardsBox() const {
  cocos2d::Rect box;
  bool any = false;
  for (const SpriteCardInfo* info : m_vcCards) {
    if (info->pCardSprite == nullptr) continue;
    const cocos2d::Rect card = info->pCardSprite->getBoundingBox();
    // The first card's box starts the union, so an empty row returns a zero rect.
    box = any ? box.unionWithRect(card) : card;
    any = true;
  }
  return box;
}

void SpriteCardManage::RemoveAllCards() {
  std::vector<SpriteCardInfo*> cards;
  // The list is taken out first, so the row is already empty while the old records are removed and
  // deleted.
  cards.swap(m_vcCards);
  for (SpriteCardInfo* info : cards) {
    RemoveRecordSprites(info);
    delete info;
  }
  // The empty row is laid out once at the end.
  LayoutCards();
}

void SpriteCardManage::RemoveCardByRecord(Vec2& position, SpriteCardInfo* record, bool sortAfter) {
  // A record that is not in the row leaves the position at (0, 0). The row is still sorted or laid
  // out either way.
  position = Vec2::ZERO;
  auto it = std::find(m_vcCards.begin(), m_vcCards.end(), record);
  if (it != m_vcCards.end()) {
    // The card's last place is handed back before its record is deleted.
    position = Vec2((*it)->fX, (*it)->fY);
    RemoveRecordSprites(*it);
    delete *it;
    m_vcCards.erase(it);
  }
  if (sortAfter)
    SortCards();
  else
    LayoutCards();
}

void SpriteCardManage::RemoveCard(Vec2& position, int card, bool sortAfter) {
  auto it = std::find_if(m_vcCards.begin(), m_vcCards.end(),
                         [card](const SpriteCardInfo* info) { return info->iCardIndex == card; });
  // The first card with that code is removed. AddCard never stores null, so a null record matches
  // nothing here.
  RemoveCardByRecord(position, it != m_vcCards.end() ? *it : nullptr, sortAfter);
}

int SpriteCardManage::GetCardCount() { return static_cast<int>(m_vcCards.size()); }

void SpriteCardManage::SortCards() {
  SortByValue(m_vcCards);
  // The z-orders are renumbered to the new order, and every sprite of each card is moved with it.
  for (std::size_t i = 0; i < m_vcCards.size(); ++i) m_vcCards[i]->fZ = static_cast<float>(i) + 100;
  for (SpriteCardInfo* info : m_vcCards) {
    const int z = static_cast<int>(info->fZ);
    for (Sprite* s : {info->pCardSprite, info->pShadowSprite, info->pJokerMark, info->pFocusFrame,
                      info->pMaskSprite, info->pLandlordMark})
      if (s != nullptr) reorderChild(s, z);
  }
  LayoutCards();
}

Sprite* SpriteCardManage::CreateCardSprite(const SpriteCardInfo* record, int card, bool faceDown, bool shown) {
  // Without a record the card gets wildcard value 0, which gives the ordinary face.
  const int wildcardValue = record != nullptr ? record->iWildcardValue : 0;
  return ddz::BuildCardFace(card, faceDown, shown, wildcardValue, ddz::ConfiguredCardFaceLayout());
}

void SpriteCardManage::SetCardMask(int index, bool on) {
  if (index < 0 || index >= static_cast<int>(m_vcCards.size())) return;
  SpriteCardInfo* info = m_vcCards[static_cast<std::size_t>(index)];
  if (on) {
    // A mask is made only for an unmasked card that has none yet. It takes the card's scale and
    // place so that it covers the card.
    if (!info->bMasked && info->pMaskSprite == nullptr) {
      info->pMaskSprite = Sprite::createWithSpriteFrameName(ddz::kFrameCardShadow);
      if (info->pMaskSprite != nullptr) {
        info->pMaskSprite->setOpacity(kMaskOpacity);
        addChild(info->pMaskSprite, static_cast<int>(info->fZ));
        info->pMaskSprite->setScale(info->pCardSprite->getScale());
        info->pMaskSprite->setPosition(info->fX, info->fY);
      }
    }
  } else if (info->pMaskSprite != nullptr) {
    removeChild(info->pMaskSprite, true);
    info->pMaskSprite = nullptr;
  }
  // The masked flag follows the request even when the mask sprite could not be made.
  info->bMasked = on ? 1 : 0;
}

void SpriteCardManage::SetCardFocus(int index, bool on) {
  if (index < 0 || index >= static_cast<int>(m_vcCards.size())) return;
  SpriteCardInfo* info = m_vcCards[static_cast<std::size_t>(index)];
  if (on) {
    // Each card gets at most one focus frame; turning focus on again does nothing.
    if (info->pFocusFrame == nullptr) {
      info->pFocusFrame = Sprite::createWithSpriteFrameName(kFrameFocus);
      if (info->pFocusFrame != nullptr) {
        info->pFocusFrame->setPosition(info->fX, info->fY);
        addChild(info->pFocusFrame, static_cast<int>(info->fZ));
      }
    }
  } else if (info->pFocusFrame != nullptr) {
    removeChild(info->pFocusFrame, true);
    info->pFocusFrame = nullptr;
  }
}

void SpriteCardManage::SetLandlordMark(int index, int role) {
  // Roles of 1 or less get no mark, and a card that already has a mark keeps it.
  if (role <= 1) return;
  if (index < 0 || index >= static_cast<int>(m_vcCards.size())) return;
  SpriteCardInfo* info = m_vcCards[static_cast<std::size_t>(index)];
  if (info->pLandlordMark != nullptr) return;
  info->pLandlordMark = Sprite::createWithSpriteFrameName(kFrameLandlordMark);
  if (info->pLandlordMark == nullptr) return;
  addChild(info->pLandlordMark, static_cast<int>(info->fZ));
  // The mark takes the card's current scale and place, so it lies exactly over the card.
  info->pLandlordMark->setScale(info->pCardSprite->getScale());
  info->pLandlordMark->setPosition(info->fX, info->fY);
}
