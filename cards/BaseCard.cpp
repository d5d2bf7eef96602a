/*
 * Builds, turns and clears the row of bottom cards. AddCard and ShowBaseCard fill the owned items;
 * ShowBaseCard raises the message lock and starts a chain in which RunFlip plays the flip on one
 * back, OnFlipStep counts it, and AdvanceChain reveals that card, skips cards without a back and
 * flips the next after the delay. EndChain tells the owner and lowers the lock, while StopChain
 * lowers it silently. ClearRow and FlyAway take the sprites away, backs or faces flying to the
 * resting places.
 */
#include "cards/BaseCard.h"

#include <algorithm>
#include <cstdio>

#include "cardlogic/CardCodes.h"
#include "cards/CardFace.h"
#include "cards/Vell_SpriteCardManage.h"
#include "gamedata/GameKinds.h"
#include "gamedata/LayoutConfig.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/framework/SoundManage.h"
#include "platform/gamebase/BasePT.h"
#include "platform/gamebase/MainMsgLock.h"

using cocos2d::Sprite;
using cocos2d::Vec2;

namespace {

// The four-player view has its own gap and scale, and its cleared cards go at once instead of
// flying.
bool FourPlayerTable() { return g_iGameViewType == ddz::kViewFourPlayer; }

// Restoring the original frame puts the back's own frame back once the two flip frames have
// played; Reveal then hides the back.
cocos2d::Animate* FlipAnimation() {
  auto* animation = cocos2d::Animation::create();
  char name[32];
  for (int i = 0; i < BaseCard::kFlipFrames; ++i) {
    std::snprintf(name, sizeof name, BaseCard::kFlipFrame, i);
    animation->addSpriteFrameWithName(name);
  }
  animation->setDelayPerUnit(BaseCard::kFlipFrameSeconds);
  animation->setLoops(1);
  animation->setRestoreOriginalFrame(true);
  return cocos2d::Animate::create(animation);
}

}  // namespace

// Gap and scale are read once here, so a later change of view type does not change an existing
// row's layout.
BaseCard::BaseCard(ITableRowOwner* owner) : m_Owner(owner) {
  m_iGap = FourPlayerTable() ? g_iSRBaseCardGap : g_iBaseCardGap;
  m_fScale = FourPlayerTable() ? g_fSRBaseCardScale : g_fBaseCardScale;
  m_pLock = MsgLockToken::Create(this);
}

BaseCard::~BaseCard() {
  for (BaseCardItem* item : m_vcCards) delete item;
  m_vcCards.clear();
}

bool BaseCard::IsHoldingLock() const { return m_pLock != nullptr && m_pLock->IsHeld(); }

void BaseCard::AddCard(int iCardIndex, bool bBack, bool bVisible) {
  // A back item keeps iCardIndex as given, whether or not it is a card; ShowBaseCard replaces it
  // only with a valid code.
  auto* item = new BaseCardItem();
  item->iCardIndex = iCardIndex;
  if (bBack) {
    item->pBackSprite = Sprite::createWithSpriteFrameName(ddz::kFrameCardBack);
    if (item->pBackSprite != nullptr) addChild(item->pBackSprite);
  } else {
    if (!ddz::IsValidCardCode(iCardIndex)) {
      cocos2d::log("BaseCard::AddCard: card %d is not a card, skipped", iCardIndex);
      delete item;
      return;
    }
    // An item whose face sprite cannot be made is still kept, with neither sprite, and LayoutCards
    // skips it.
    item->pFaceSprite = Vell_SpriteCardManage::CreateCardSprite(iCardIndex, false, false);
    if (item->pFaceSprite != nullptr) {
      item->pFaceSprite->setVisible(bVisible);
      addChild(item->pFaceSprite);
    }
  }
  m_vcCards.push_back(item);
  LayoutCards();
}

void BaseCard::ShowBaseCard(const std::vector<int>& vcBaseCardIndex, float fAniDelayTime, bool bPalySound) {
  // A chain still running is stopped first, lowering its hold, so the hold just below leaves the
  // lock raised once.
  StopChain();
  m_pLock->Hold();
  m_bFlipSound = bPalySound;
  m_fFlipDelay = fAniDelayTime;
  // An empty row has nothing to turn: the hold comes down and the owner is not told.
  if (m_vcCards.empty()) {
    m_pLock->Release();
    return;
  }
  for (std::size_t i = 0; i < m_vcCards.size(); ++i) {
    BaseCardItem* item = m_vcCards[i];
    // Entries of vcBaseCardIndex match cards by position, so entry i belongs to card i even when
    // that card already shows its face.
    if (item->pFaceSprite != nullptr) continue;
    if (i >= vcBaseCardIndex.size()) {
      cocos2d::log("BaseCard::ShowBaseCard: no index for card %d of %d, it stays face down", static_cast<int>(i),
                   static_cast<int>(m_vcCards.size()));
      continue;
    }
    const int index = vcBaseCardIndex[i];
    if (!ddz::IsValidCardCode(index)) {
      cocos2d::log("BaseCard::ShowBaseCard: card %d is not a card, it stays face down", index);
      continue;
    }
    item->iCardIndex = index;
    item->pFaceSprite = Vell_SpriteCardManage::CreateCardSprite(index, false, false);
    if (item->pFaceSprite == nullptr) continue;
    // The new face stays hidden until its card's turn in the chain reveals it.
    item->pFaceSprite->setVisible(false);
    addChild(item->pFaceSprite);
  }
  LayoutCards();
  m_iFlipStep = 0;
  // Only the first card's back decides whether the chain starts; later cards without a back are
  // passed over inside AdvanceChain.
  if (m_vcCards.front()->pBackSprite == nullptr) {
    // Nothing to turn first: the chain does not start.
    m_pLock->Release();
    return;
  }
  m_bChainRunning = true;
  RunFlip(m_vcCards.front(), 0);
}

// The sequence runs on the back sprite, so stopping that sprite's actions (StopChain,
// FinishTurning) also drops its pending OnFlipStep.
void BaseCard::RunFlip(BaseCardItem* item, float delay) {
  cocos2d::Vector<cocos2d::FiniteTimeAction*> steps;
  if (delay > 0) steps.pushBack(cocos2d::DelayTime::create(delay));
  steps.pushBack(FlipAnimation());
  steps.pushBack(cocos2d::CallFunc::create([this] { OnFlipStep(); }));
  item->pBackSprite->runAction(cocos2d::Sequence::create(steps));
}

void BaseCard::OnFlipStep() {
  if (m_bFlipSound) SoundManage::shareSoundManage()->PlaySoundByFile(kFlipSound);
  // After this step m_iFlipStep counts the ended turns, so card m_iFlipStep - 1 is the one just
  // turned.
  ++m_iFlipStep;
  AdvanceChain();
}

void BaseCard::AdvanceChain() {
  const int n = static_cast<int>(m_vcCards.size());
  // Example with three cards where card 1 has no back: card 0's flip ends, step 1 reveals card 0,
  // the loop reveals card 1 and reaches step 2, and card 2 flips after m_fFlipDelay; its end
  // brings step 3 and EndChain.
  Reveal(m_vcCards[static_cast<std::size_t>(m_iFlipStep - 1)]);
  // A card that is already face up has nothing to turn: it takes its turn at once.
  while (m_iFlipStep < n && m_vcCards[static_cast<std::size_t>(m_iFlipStep)]->pBackSprite == nullptr) {
    ++m_iFlipStep;
    Reveal(m_vcCards[static_cast<std::size_t>(m_iFlipStep - 1)]);
  }
  if (m_iFlipStep < n) {
    RunFlip(m_vcCards[static_cast<std::size_t>(m_iFlipStep)], m_fFlipDelay);
    return;
  }
  EndChain();
}

void BaseCard::EndChain() {
  m_bChainRunning = false;
  // The view hears of it while the messages are still held; it may clear or
  // remove the row (whose lock then comes down with it, once).
  retain();
  if (ITableRowOwner* owner = m_Owner.get()) owner->OnBaseCardShown();
  m_pLock->Release();
  release();
}

void BaseCard::StopChain() {
  // Without a running chain no hold is up, so the lock is never lowered twice from here.
  if (!m_bChainRunning) return;
  m_bChainRunning = false;
  for (BaseCardItem* item : m_vcCards)
    if (item->pBackSprite != nullptr) item->pBackSprite->stopAllActions();
  // Also cancels the pending landing of LeaveUnturned, which shares m_bChainRunning and the hold.
  unschedule(kLandedKey);
  m_pLock->Release();
}

void BaseCard::FinishTurning() {
  if (!m_bChainRunning || m_vcCards.empty()) return;
  for (BaseCardItem* item : m_vcCards) {
    if (item->pBackSprite != nullptr) item->pBackSprite->stopAllActions();
    Reveal(item);
  }
  // Marks every turn as done; EndChain then tells the owner once.
  m_iFlipStep = static_cast<int>(m_vcCards.size());
  EndChain();
}

void BaseCard::LeaveUnturned() {
  const bool turned = std::any_of(m_vcCards.begin(), m_vcCards.end(), [](const BaseCardItem* item) {
    return item->pFaceSprite != nullptr && item->pFaceSprite->isVisible();
  });
  // FinishTurning does nothing when no chain runs, so a row turned already is cleared without
  // telling the owner.
  if (m_bChainRunning || turned) {
    // Turning or turned already: the owner hears it once, at the end of the turning.
    FinishTurning();
    RemoveAllCard();
    return;
  }
  const bool any = !m_vcCards.empty();
  // The row is emptied before the hold, while the flight still counts as a running chain until
  // EndChain.
  ClearRow(true);
  m_pLock->Hold();
  m_bChainRunning = true;
  // With nothing flying, EndChain tells the owner at once and lowers the hold just raised.
  if (!any) {
    EndChain();
    return;
  }
  // The landing is timed by kFlyAwaySeconds, the length of each flight, under kLandedKey so that
  // StopChain can cancel it.
  scheduleOnce([this](float) { EndChain(); }, kFlyAwaySeconds, kLandedKey);
}

void BaseCard::Reveal(BaseCardItem* item) {
  if (item->pFaceSprite == nullptr) return;  // no face known: the back stays
  item->pFaceSprite->setVisible(true);
  if (item->pBackSprite != nullptr) item->pBackSprite->setVisible(false);
}

void BaseCard::RemoveAllCard() {
  // StopChain lowers any hold without telling the owner, then the faces fly.
  StopChain();
  ClearRow(false);
}

void BaseCard::FlyAway(Sprite* card, int i) {
  constexpr int kRestPlaces = sizeof(g_ptBaseCardStop) / sizeof(g_ptBaseCardStop[0]);
  // Only as many cards fly as there are resting places; any further one goes at once.
  if (FourPlayerTable() || i >= kRestPlaces) {
    removeChild(card, true);
    return;
  }
  const Vec2 rest = g_ptBaseCardStop[i] + Vec2(kRestShiftX, 0);
  // Stopping first ends any flip still playing on the sprite before it moves and shrinks.
  card->stopAllActions();
  card->runAction(cocos2d::Sequence::create(
      cocos2d::Spawn::create(cocos2d::MoveTo::create(kFlyAwaySeconds, rest),
                             cocos2d::ScaleTo::create(kFlyAwaySeconds, kRestScale)),
      cocos2d::CallFuncN::create([](cocos2d::Node* flown) {
        if (flown->isRunning()) flown->removeFromParentAndCleanup(true);
      })));
}

void BaseCard::ClearRow(bool backsFly) {
  for (std::size_t i = 0; i < m_vcCards.size(); ++i) {
    BaseCardItem* item = m_vcCards[i];
    const int at = static_cast<int>(i);
    // A card shows one of its two sprites: the other goes at once.
    const bool faceShown = item->pFaceSprite != nullptr && item->pFaceSprite->isVisible();
    if (item->pBackSprite != nullptr) {
      // With backsFly a face-down card sends its back flying and drops its hidden face, and a
      // face-up card drops its back and flies its face; without backsFly the back goes at once and
      // the face always flies.
      if (backsFly && !faceShown)
        FlyAway(item->pBackSprite, at);
      else
        removeChild(item->pBackSprite, true);
    }
    if (item->pFaceSprite != nullptr) {
      if (faceShown || !backsFly)
        FlyAway(item->pFaceSprite, at);
      else
        removeChild(item->pFaceSprite, true);
    }
    // The item goes now; its flying sprites stay children of the row until they land.
    delete item;
  }
  m_vcCards.clear();
  LayoutCards();
}

void BaseCard::GetBaseCard(std::vector<int>& out) const {
  // Appends to out without clearing it first.
  for (const BaseCardItem* item : m_vcCards) out.push_back(item->iCardIndex);
}

void BaseCard::LayoutCards() {
  const int n = static_cast<int>(m_vcCards.size());
  if (n == 0) return;
  const float cardWidth = g_sizeSingleCard.width;
  // Width is the gaps between n cards plus one scaled card: 3 cards, gap 30, scale 1 and card
  // width 100 give 160, and x0 centres that span in the window.
  const int width = static_cast<int>(static_cast<float>((n - 1) * m_iGap) + m_fScale * cardWidth);
  const int x0 = (BasePT::g_iWindowWidth - width) / 2;
  for (int i = 0; i < n; ++i) {
    // The x of card i is its left edge plus half a scaled card width.
    const Vec2 at(static_cast<float>(m_iGap * i + x0) + cardWidth * 0.5f * m_fScale, g_ptBaseCard.y);
    const BaseCardItem* item = m_vcCards[static_cast<std::size_t>(i)];
    for (Sprite* s : {item->pBackSprite, item->pFaceSprite}) {
      if (s == nullptr) continue;
      s->setScale(m_fScale);
      s->setPosition(at);
    }
  }
}
