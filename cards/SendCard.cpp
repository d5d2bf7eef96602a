/*
 * Lays out and animates the cards a seat has just played (SendCard) and a seat's opened hand in
 * small cards (SmallShowCard). ShowSendCards stores one per-step offset and one target per card,
 * and update moves the cards by those steps on its own millisecond clock until the step count is
 * reached, then snaps them onto the targets. Each card's place is kept in its record's fX/fY, and
 * LayoutCards pushes those places to the sprites. For the side seats, LayoutCards recomputes fX/fY
 * each time, so only the own seat's row follows the fly-in steps. ArrangeRecords gives every card
 * a sort key and orders the row by key, highest first.
 */
#include "cards/SendCard.h"

#include <algorithm>
#include <utility>

#include "cardlogic/CardCodes.h"
#include "gamedata/GameKinds.h"
#include "gamedata/LabelHelpers.h"
#include "gamedata/LayoutConfig.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/framework/YndCommonFunc.h"
#include "platform/gamebase/BasePT.h"

using cocos2d::Sprite;
using cocos2d::Vec2;

namespace {

// The four-player table takes its per-row counts, side offsets and gap from the g_ptSR/g_iSR
// layout values, and every other table takes them from the plain ones.
bool FourPlayerTable() { return g_iGameViewType == ddz::kViewFourPlayer; }

template <std::size_t N>
Vec2 EntryOf(const Vec2 (&places)[N], int seat) {
  // A seat outside the table's array gets a zero offset instead of reading past its end.
  return seat >= 0 && static_cast<std::size_t>(seat) < N ? places[seat] : Vec2();
}

constexpr int kValueA = ddz::kValueA;
constexpr int kValue2 = ddz::kValue2;
constexpr int kMainPart = 100;  // added to the keys of a play's main part

bool IsChainType(int type) {
  return (type >= 21 && type <= 29) || (type >= 34 && type <= 42) || (type >= 59 && type <= 63);
}
bool IsWithKickerType(int type) { return type == 49 || type == 50 || type == 66 || type == 67; }
bool IsPlaneWithWingsType(int type) { return type >= 96 && type <= 104; }
constexpr int kLowAStraight = 30;

// A kept row's caption: its size and colour, and the room between it and the
// block under it.
constexpr float kCaptionFontSize = 20;
const cocos2d::Color4B kCaptionColor(244, 222, 150, 255);
constexpr float kCaptionOverBlock = 6;

}  // namespace

// ---------------------------------------------------------------- SendCard

SendCard::SendCard(int seat, Vec2 anchor, float finalScale) : m_iSeat(seat), m_fFinalScale(finalScale) {
  m_ptAnchor = anchor;
  if (FourPlayerTable()) {
    // On the four-player table the own row holds 33 cards, the top seat 12 and the left and right
    // seats 10. Elsewhere the own row holds 21 and every other seat 10.
    m_iCardsPerRow = seat == kOwn ? 33 : seat == kTop ? 12 : 10;
    m_ptSideOffset = EntryOf(g_ptSRSendCardEndPublic, seat);
    m_iGap = g_iSRSendCardGap;
  } else {
    m_iCardsPerRow = seat == kOwn ? 21 : 10;
    m_ptSideOffset = EntryOf(g_ptSendCardEndPublic, seat);
    m_iGap = g_iSendCardGap;
  }
}

Vec2 SendCard::CentredPlace(int i, int n) const {
  const float cardWidth = g_sizeSingleCard.width;
  // The row is (n-1) gaps plus one scaled card wide. Example: n=3, gap 30, card width 100, scale
  // 0.5 gives 60+50=110. In an 800-point window, left is 345, card 0 is centred at 370 and card 2
  // at 430, so the row ends at 455.
  const float width = static_cast<float>((std::max(n, 1) - 1) * m_iGap) + m_fFinalScale * cardWidth;
  const int left = static_cast<int>((static_cast<float>(BasePT::g_iWindowWidth) - width) / 2);
  // The x is the card's centre, because the sprite stands at its centre.
  return {static_cast<float>(m_iGap * i + left) + cardWidth * 0.5f * m_fFinalScale, m_ptAnchor.y};
}

void SendCard::ShowSendCards(std::vector<Vec2> starts) {
  m_vcStep.clear();
  m_vcTarget.clear();
  const int n = static_cast<int>(m_vcCards.size());
  for (int i = 0; i < n; ++i) {
    const Vec2 target = CentredPlace(i, n);
    // Each step moves the card by (start - target) / frames, so after m_iFrames steps it reaches
    // its target.
    const Vec2 start = static_cast<std::size_t>(i) < starts.size() ? starts[static_cast<std::size_t>(i)] : target;
    m_vcTarget.push_back(target);
    m_vcStep.push_back(Vec2((start.x - target.x) / static_cast<float>(m_iFrames),
                            (start.y - target.y) / static_cast<float>(m_iFrames)));
    SpriteCardInfo* info = m_vcCards[static_cast<std::size_t>(i)];
    info->fX = start.x;
    info->fY = start.y;
    // Cards start full size and lose m_fScaleStep per step down to the final scale. Example: final
    // 0.6 over 8 frames is 0.05 a step.
    if (info->pCardSprite != nullptr) info->pCardSprite->setScale(1.0f);
  }
  m_fScaleStep = (1.0f - m_fFinalScale) / static_cast<float>(m_iFrames);
  LayoutCards();
  // Each fly-in counts its own steps from its own start.
  m_iStepCount = 0;
  m_uLastStepTime = GetTime();
  m_bFlying = true;
  scheduleUpdate();
}

void SendCard::update(float) {
  if (!m_bFlying) return;
  const unsigned int now = GetTime();
  // The unsigned difference still works when GetTime wraps around. Calls that come before
  // m_uStepMs has passed do nothing, so the speed of the fly-in does not depend on the frame rate.
  if (now - m_uLastStepTime < m_uStepMs) return;
  m_uLastStepTime = now;
  // Cards added or removed during a flight must not index past the step or target lists.
  const std::size_t n = std::min({m_vcCards.size(), m_vcStep.size(), m_vcTarget.size()});
  for (std::size_t i = 0; i < n; ++i) {
    SpriteCardInfo* info = m_vcCards[i];
    info->fX -= m_vcStep[i].x;
    info->fY -= m_vcStep[i].y;
    if (info->pCardSprite != nullptr) info->pCardSprite->setScale(info->pCardSprite->getScale() - m_fScaleStep);
  }
  if (++m_iStepCount >= m_iFrames) {
    m_iStepCount = 0;
    m_bFlying = false;
    unscheduleUpdate();
    // The last step snaps each card to its exact target and final scale, which clears any rounding
    // left by the repeated float steps.
    for (std::size_t i = 0; i < n; ++i) {
      SpriteCardInfo* info = m_vcCards[i];
      info->fX = m_vcTarget[i].x;
      info->fY = m_vcTarget[i].y;
      if (info->pCardSprite != nullptr) info->pCardSprite->setScale(m_fFinalScale);
    }
  }
  LayoutCards();
}

void SendCard::ResetCardsPos() {
  // Only the own seat's row is centred; the side seats keep the layout LayoutCards gives them.
  if (m_iSeat != kOwn) return;
  if (m_bFlying) {
    m_bFlying = false;
    m_iStepCount = 0;
    unscheduleUpdate();
  }
  const int n = static_cast<int>(m_vcCards.size());
  for (int i = 0; i < n; ++i) {
    SpriteCardInfo* info = m_vcCards[static_cast<std::size_t>(i)];
    const Vec2 at = CentredPlace(i, n);
    info->fX = at.x;
    info->fY = at.y;
    if (info->pCardSprite == nullptr) continue;
    info->pCardSprite->setScale(m_fFinalScale);
    // Sprites are placed here directly rather than through LayoutCards.
    info->pCardSprite->setPosition(at);
  }
}

void SendCard::LayAsKeptBlock(Vec2 topLeft, int perRow, float scale) {
  m_bKeptBlock = true;
  m_ptBlockTopLeft = topLeft;
  // A per-row value under 1 is raised to 1 so that the i % and i / in LayoutCards never divide by
  // zero.
  m_iBlockPerRow = std::max(perRow, 1);
  m_fBlockScale = scale;
  LayoutCards();
}

void SendCard::LayAsPlayed() {
  if (!m_bKeptBlock) return;
  m_bKeptBlock = false;
  LayoutCards();
}

cocos2d::Size SendCard::KeptBlockSize(int n, int perRow, float scale) const {
  if (n <= 0) return {};
  perRow = std::max(perRow, 1);
  const int across = std::min(n, perRow);
  // Worked example: n=7, perRow 5, scale 0.5, final scale 0.8, gap 30, card 100x140. That gives 5
  // across, 2 rows and a card factor of 0.4. The block is 4*30*0.5+40=100 wide and
  // 1*35*0.5+56=73.5 high, matching what LayoutCards draws for a kept block.
  const int rows = (n + perRow - 1) / perRow;
  const float card = m_fFinalScale * scale;
  return {static_cast<float>(across - 1) * static_cast<float>(m_iGap) * scale + card * g_sizeSingleCard.width,
          static_cast<float>(rows - 1) * static_cast<float>(kRowDrop) * scale + card * g_sizeSingleCard.height};
}

void SendCard::LayoutCards() {
  const int n = static_cast<int>(m_vcCards.size());
  if (m_bKeptBlock) {
    const float card = m_fFinalScale * m_fBlockScale;
    for (int i = 0; i < n; ++i) {
      SpriteCardInfo* info = m_vcCards[static_cast<std::size_t>(i)];
      info->fX = m_ptBlockTopLeft.x + static_cast<float>(i % m_iBlockPerRow) * static_cast<float>(m_iGap) * m_fBlockScale +
                 g_sizeSingleCard.width * 0.5f * card;
      // Rows go down from the block's top edge: half a scaled card to the first centre, then
      // kRowDrop*scale per row.
      info->fY = m_ptBlockTopLeft.y - g_sizeSingleCard.height * 0.5f * card -
                 static_cast<float>(i / m_iBlockPerRow) * static_cast<float>(kRowDrop) * m_fBlockScale;
      info->pCardSprite->setScale(card);
      info->pCardSprite->setPosition(info->fX, info->fY);
      if (info->pLandlordMark != nullptr) {
        info->pLandlordMark->setScale(card);
        info->pLandlordMark->setPosition(info->fX, info->fY);
      }
    }
    return;
  }
  // Only the side seats compute their own places. The own seat keeps the fX/fY set by the fly-in,
  // ResetCardsPos or the caller.
  const bool side = m_iSeat == kLeft || m_iSeat == kRight || m_iSeat == kTop;
  int startX = 0;
  if (side && n > 0) {
    const int k = std::min(n, m_iCardsPerRow);
    const float w = static_cast<float>((k - 1) * m_iGap) + m_fFinalScale * g_sizeSingleCard.width;
    // The row's width uses at most one row's cards. The left seat starts at the anchor, the right
    // seat ends at it, and the top seat is centred on it. Example: 12 cards, 10 a row, gap 20,
    // scaled card 50: w = 230, and the right seat starts at anchor.x - 230.
    if (m_iSeat == kLeft)
      startX = static_cast<int>(m_ptAnchor.x);
    else if (m_iSeat == kRight)
      startX = static_cast<int>(m_ptAnchor.x - static_cast<float>(static_cast<int>(w)));
    else
      startX = static_cast<int>(m_ptAnchor.x - static_cast<float>(static_cast<int>(w) / 2));
  }
  for (int i = 0; i < n; ++i) {
    SpriteCardInfo* info = m_vcCards[static_cast<std::size_t>(i)];
    Sprite* card = info->pCardSprite;
    if (side) {
      Vec2 at(static_cast<float>((i % m_iCardsPerRow) * m_iGap + startX) + g_sizeSingleCard.width * 0.5f * m_fFinalScale,
              m_ptAnchor.y - static_cast<float>((i / m_iCardsPerRow) * kRowDrop));
      if (m_bUseSideOffset) at += m_ptSideOffset;
      info->fX = at.x;
      info->fY = at.y;
      card->setScale(m_fFinalScale);
    }
    card->setPosition(info->fX, info->fY);
    if (info->pLandlordMark != nullptr) {
      info->pLandlordMark->setScale(card->getScale());
      info->pLandlordMark->setPosition(info->fX, info->fY);
    }
  }
}

void SendCard::ArrangeByCardType(int type, int key) {
  // Types without a special order return false before any card moves, and then neither the
  // z-orders nor the layout change.
  if (!ArrangeRecords(m_vcCards, type, key)) return;
  for (std::size_t i = 0; i < m_vcCards.size(); ++i) {
    SpriteCardInfo* info = m_vcCards[i];
    // The z-order follows the new row order (index + 100, as AddCard gives it), and every sprite
    // of a card moves with it so that later cards draw on top.
    info->fZ = static_cast<float>(i) + 100;
    const int z = static_cast<int>(info->fZ);
    for (Sprite* s : {info->pCardSprite, info->pShadowSprite, info->pJokerMark, info->pFocusFrame, info->pMaskSprite,
                      info->pLandlordMark})
      if (s != nullptr) reorderChild(s, z);
  }
  LayoutCards();
}

bool SendCard::ArrangeRecords(std::vector<SpriteCardInfo*>& cards, int type, int key) {
  const std::size_t n = cards.size();
  std::vector<int> keys(n);
  if (IsChainType(type)) {
    for (std::size_t i = 0; i < n; ++i) {
      const int v = CardIndexToValue(cards[i]->iCardIndex);
      // In a chain a 2 sorts lowest. An A sorts just above it (key 1) when the play's key value is
      // below A, and at its own value otherwise.
      keys[i] = v == kValue2 ? 2 : v == kValueA ? (key < kValueA ? 1 : kValueA) : v;
    }
  } else if (type == kLowAStraight) {
    bool firstA = true;
    for (std::size_t i = 0; i < n; ++i) {
      const int v = CardIndexToValue(cards[i]->iCardIndex);
      keys[i] = v;
      if (v == kValue2) keys[i] = 2;
      // Only the first A met in the row counts low; any further A keeps its own value.
      if (v == kValueA && firstA) {
        keys[i] = 1;
        firstA = false;
      }
    }
  } else if (IsWithKickerType(type)) {
    for (std::size_t i = 0; i < n; ++i) {
      const int v = CardIndexToValue(cards[i]->iCardIndex);
      // Adding kMainPart to the cards of the key value puts them ahead of every kicker.
      keys[i] = v == key ? v + kMainPart : v;
    }
  } else if (IsPlaneWithWingsType(type)) {
    // Integer division pairs the types: 96 and 97 give 2 triples, 98 and 99 give 3, and so on. The
    // planes cover the values above key - triples up to key.
    const int triples = (type - 96) / 2 + 2;
    const int low = key - triples;
    int counted[32] = {};
    int atLow = 0;
    for (std::size_t i = 0; i < n; ++i) {
      int u = CardIndexToValue(cards[i]->iCardIndex);
      // A 2 counts as value 2 only when the planes' range reaches it, and an A counts as 1 only
      // when the range starts from 0.
      if (u == kValue2 && low < 2 && 2 <= key) u = 2;
      if (u == kValueA && low == 0) u = 1;
      if (u == low) ++atLow;
      // At most three cards of each plane value join the main part; a fourth of that value stays
      // with the wings. Example: type 96, key 10: low is 8, and the cards of values 9 and 10 get
      // keys 109 and 110.
      if (u > low && u <= key && u >= 0 && u < 32 && ++counted[u] <= 3)
        keys[i] = u + kMainPart;
      else
        keys[i] = u;
    }
    // A triple just below the planes goes last.
    if (atLow >= 3)
      for (std::size_t i = 0; i < n; ++i)
        if (keys[i] == low) keys[i] = low - kMainPart;
  } else {
    return false;
  }
  // Each later card with a strictly larger key is swapped forward, which leaves the row in
  // descending key order.
  for (std::size_t i = 0; i + 1 < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j)
      if (keys[j] > keys[i]) {
        std::swap(keys[i], keys[j]);
        std::swap(cards[i], cards[j]);
      }
  return true;
}

// ---------------------------------------------------------------- SmallShowCard

SmallShowCard::SmallShowCard(int seat, float x, float y, float scale)
    : m_iSeat(seat), m_fOriginX(x), m_fOriginY(y), m_fScale(scale), m_ptHome(x, y) {}

cocos2d::Rect SmallShowCard::BlockBox() const {
  cocos2d::Rect box = CardsBox();
  // An empty row stays a zero box rather than being shifted by the row's position.
  if (box.size.width <= 0) return {};
  // The row's own place in its parent.
  box.origin += getPosition();
  return box;
}

void SmallShowCard::MoveBlockTo(Vec2 topLeft) {
  // The row is laid out first so that the measured box matches the current origin.
  LayoutCards();
  const cocos2d::Rect box = BlockBox();
  if (box.size.width <= 0) return;
  // The origin moves by the gap between the wanted corner and the current one. Example: a box with
  // min x 50 and max y 300, moved to (20, 400), shifts the origin by -30 and +100.
  m_fOriginX += topLeft.x - box.getMinX();
  m_fOriginY += topLeft.y - box.getMaxY();
  LayoutCards();
}

void SmallShowCard::MoveHome() {
  m_fOriginX = m_ptHome.x;
  m_fOriginY = m_ptHome.y;
  LayoutCards();
}

void SmallShowCard::SetCaption(const std::string& text) {
  if (text.empty()) {
    // An empty text takes the caption off the row and forgets it.
    if (m_pCaption != nullptr) m_pCaption->removeFromParent();
    m_pCaption = nullptr;
    return;
  }
  if (m_pCaption == nullptr) {
    m_pCaption = cocos2d::Label::createWithSystemFont(text, g_strFontName, kCaptionFontSize);
    m_pCaption->setTextColor(kCaptionColor);
    // The anchor is at the bottom middle, so the caption's bottom edge sits kCaptionOverBlock
    // above the block.
    m_pCaption->setAnchorPoint(Vec2(0.5f, 0));
    addChild(m_pCaption);
  } else {
    m_pCaption->setString(text);
  }
  PlaceCaption();
}

void SmallShowCard::PlaceCaption() {
  if (m_pCaption == nullptr) return;
  const cocos2d::Rect block = BlockBox();
  // The caption is hidden while the row holds no cards and shown again once it does.
  m_pCaption->setVisible(block.size.width > 0);
  if (block.size.width <= 0) return;
  // BlockBox is in the parent's points; the caption is the row's child.
  m_pCaption->setPosition(Vec2(block.getMidX(), block.getMaxY() + kCaptionOverBlock) - getPosition());
}

void SmallShowCard::onEnter() {
  SpriteCardManage::onEnter();
  // The row starts hidden on entering the scene.
  setVisible(false);
}

void SmallShowCard::LayoutCards() {
  m_iCardsPerRow = kCardsPerRow;
  const int n = static_cast<int>(m_vcCards.size());
  for (int i = 0; i < n; ++i) {
    SpriteCardInfo* info = m_vcCards[static_cast<std::size_t>(i)];
    // Ten cards go to a row, stepping g_iShowCardGapX across and g_iShowCardGapY down from the
    // origin.
    info->fX = static_cast<float>((i % m_iCardsPerRow) * g_iShowCardGapX + static_cast<int>(m_fOriginX));
    info->fY = m_fOriginY - static_cast<float>((i / m_iCardsPerRow) * g_iShowCardGapY);
    const bool joker = info->iCardIndex == ddz::kSmallJokerCode || info->iCardIndex == ddz::kBigJokerCode;
    // The jokers keep scale 1.0 whatever the row's scale is.
    info->pCardSprite->setScale(joker ? 1.0f : m_fScale);
    info->pCardSprite->setPosition(info->fX, info->fY);
  }
  // The caption is placed again after each layout so it follows the block.
  PlaceCaption();
}
