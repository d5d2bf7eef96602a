/*
 * Implements three table layers that build their children on the first entry and then drive
 * everything through engine action sequences. The strip takes texts from a queue, slides in,
 * scrolls the label and icon inside a clipping window, and chains the next text from the end
 * callback of the label's move. The tip bubble only passes text and visibility on to its children.
 * The guide polls the game view every frame until play starts, then shows one page per step,
 * advances m_iStep from action callbacks, and removes itself after the last step. m_bScrolling and
 * m_bBusy keep a running animation from being started again.
 */
#include "widgets/LobbyTopBull.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "gamedata/LabelHelpers.h"
#include "gamedata/LayoutConfig.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/SpecialNodes.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/engine/Sprite.h"
#include "platform/framework/YndImageSprite.h"
#include "platform/framework/YndRemoveChildManage.h"
#include "cards/SelfHandCard.h"
#include "cards/SpriteCardManage.h"
#include "table/DDZGameView.h"

using cocos2d::Vec2;

// ---------------------------------------------------------------- LobbyTopBull

LobbyTopBull::LobbyTopBull() { setVisible(false); }

LobbyTopBull* LobbyTopBull::create() {
  auto* bull = new LobbyTopBull();
  bull->autorelease();
  return bull;
}

float LobbyTopBull::ScrollSeconds(float labelWidth, float iconWidth) {
  return (kWindowWidth + labelWidth + iconWidth + iconWidth / 2) / kSpeed;
}

void LobbyTopBull::onEnter() {
  YndGameLayer::onEnter();
  // A clipping node that already exists means the strip was built on an earlier entry, and its
  // children are kept.
  if (m_pClipNode != nullptr) return;
  if (auto* bg = cocos2d::Sprite::create(kBgFile)) addChild(bg, -2);
  auto* stencil = cocos2d::DrawNode::create();
  // The stencil is the m_rcClip rectangle centred on the strip's origin, so any part of the label
  // or icon outside it is not drawn.
  const Vec2 corners[4] = {Vec2(m_rcClip.getMinX(), m_rcClip.getMinY()), Vec2(m_rcClip.getMaxX(), m_rcClip.getMinY()),
                           Vec2(m_rcClip.getMaxX(), m_rcClip.getMaxY()), Vec2(m_rcClip.getMinX(), m_rcClip.getMaxY())};
  const cocos2d::Color4F white(1, 1, 1, 1);
  stencil->drawPolygon(corners, 4, white, 1, white);
  m_pClipNode = cocos2d::ClippingNode::create(stencil);
  m_pClipNode->setContentSize(m_rcClip.size);
  addChild(m_pClipNode, 2);
  const float scale = cocos2d::Director::getInstance()->getContentScaleFactor();
  m_pBullLabel = cocos2d::Label::createWithSystemFont("", g_strSystemFont, kFontSize / scale);
  m_pBullLabel->setVisible(false);
  m_pClipNode->addChild(m_pBullLabel);
  m_pHornIcon = cocos2d::Sprite::create(kHornFile);
  // Without the horn the strip still scrolls, with an icon width of 0.
  if (m_pHornIcon == nullptr) {
    cocos2d::log("LobbyTopBull: image %s missing", kHornFile);
  } else {
    m_pHornIcon->setVisible(false);
    m_pClipNode->addChild(m_pHornIcon);
  }
}

void LobbyTopBull::onExit() {
  YndGameLayer::onExit();
  // Clearing the flag lets the next AddBullInfo start again after re-entry. The text that was
  // scrolling is not returned to the queue.
  m_bScrolling = false;
  if (m_pBullLabel != nullptr) m_pBullLabel->setString("");
}

void LobbyTopBull::AddBullInfo(const std::string& szText) {
  // The cap is applied before ShowNextBull pops, so with 50 texts waiting, a 51st pushes out the
  // oldest one.
  m_vcBullInfo.push_back(szText);
  while (m_vcBullInfo.size() > kMaxQueued) m_vcBullInfo.pop_front();
  ShowNextBull();
}

void LobbyTopBull::ShowNextBull() {
  // Nothing starts when the queue is empty, when a text is already scrolling (OnBullEnd calls this
  // again), when the layer is off the scene (the texts wait for a later AddBullInfo) or when the
  // label is unbuilt.
  if (m_vcBullInfo.empty() || m_bScrolling || !isRunning() || m_pBullLabel == nullptr) return;
  m_bScrolling = true;
  m_pBullLabel->setString(m_vcBullInfo.front());
  m_vcBullInfo.pop_front();
  m_pBullLabel->setVisible(false);

  // A strip on its way out counts as hidden: it comes back from its place.
  if (getActionByTag(kLeaveTag) != nullptr) {
    // The leave sequence is cut short and the strip goes back to the place saved in OnBullEnd,
    // hidden, so the slide-in below runs from there. Its tag stays found through the idle delay
    // too.
    stopAllActions();
    setPosition(m_ptRest);
    setVisible(false);
  }
  // A visible strip is already down, for example after the pause between texts, so the text
  // scrolls at once.
  if (isVisible()) {
    StartScroll();
    return;
  }
  stopAllActions();
  // The rest position is saved before the instant 50-point jump up, and the 0.5 s move down brings
  // the strip back to it.
  m_ptRest = getPosition();
  runAction(cocos2d::Sequence::create(cocos2d::Hide::create(), cocos2d::MoveBy::create(0, Vec2(0, kSlideDistance)),
                                      cocos2d::Show::create(),
                                      cocos2d::MoveBy::create(kSlideSeconds, Vec2(0, -kSlideDistance)),
                                      cocos2d::CallFunc::create([this] { StartScroll(); })));
}

void LobbyTopBull::StartScroll() {
  const float lw = m_pBullLabel->getContentSize().width;
  const float iw = m_pHornIcon != nullptr ? m_pHornIcon->getContentSize().width : 0;
  // With Lw 200 and Iw 40, start is 420: the label's centre is at 440 and its left edge at 340,
  // and the icon's centre is at 300 and its right edge at 320. That leaves a kIconLead gap of 20.
  const float start = kWindowWidth / 2 + (lw + iw) / 2;
  const float end = -start;

  // Stopping first keeps an earlier scroll's move from running against the new one.
  m_pBullLabel->stopAllActions();
  m_pBullLabel->setVisible(true);
  m_pBullLabel->setPosition(Vec2(start + iw / 2, 0));
  m_pBullLabel->runAction(cocos2d::Sequence::create(cocos2d::MoveTo::create(ScrollSeconds(lw, iw), Vec2(end, 0)),
                                                    cocos2d::CallFunc::create([this] { OnBullEnd(); })));
  if (m_pHornIcon != nullptr) {
    m_pHornIcon->stopAllActions();
    m_pHornIcon->setPosition(Vec2(start - (lw / 2 + kIconLead), 0));
    // The icon covers 840 - 100 - 20 = 720 points (300 to -420) in 7.2 s and hides. The label
    // covers 860 points in 8.6 s, and its end calls OnBullEnd.
    m_pHornIcon->runAction(cocos2d::Sequence::create(
        cocos2d::Show::create(), cocos2d::MoveTo::create((start - end - lw / 2 - kIconLead) / m_fSpeed, Vec2(end, 0)),
        cocos2d::Hide::create()));
  }
}

void LobbyTopBull::OnBullEnd() {
  m_bScrolling = false;
  m_pBullLabel->setString("");
  // With nothing waiting, the strip slides up, hides and drops back to its rest position unseen,
  // then idles under kLeaveTag so that ShowNextBull can interrupt it.
  if (m_vcBullInfo.empty()) {
    m_ptRest = getPosition();
    auto* leave = cocos2d::Sequence::create(cocos2d::MoveBy::create(kSlideSeconds, Vec2(0, kSlideDistance)),
                                            cocos2d::Hide::create(),
                                            cocos2d::MoveBy::create(0, Vec2(0, -kSlideDistance)),
                                            cocos2d::DelayTime::create(kIdleSeconds));
    leave->setTag(kLeaveTag);
    runAction(leave);
    return;
  }
  // Otherwise the next text comes after a 1 s pause, with the strip left down.
  runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(kPauseSeconds),
                                      cocos2d::CallFunc::create([this] { ShowNextBull(); })));
}

// ---------------------------------------------------------------- GameTips

const cocos2d::Color3B GameTips::kTextColor(250, 250, 252);

GameTips* GameTips::create() {
  auto* tips = new GameTips();
  tips->autorelease();
  return tips;
}

void GameTips::onEnter() {
  YndGameLayer::onEnter();
  // The bubble is built once. When the image is missing both pointers stay null and the two
  // setters do nothing.
  if (m_pTipsBg != nullptr) return;
  m_pTipsBg = YndImageSprite::spriteWithFile(kBgFile, this);
  if (m_pTipsBg == nullptr) {
    cocos2d::log("GameTips: image %s missing", kBgFile);
    return;
  }
  m_pTipsBg->setPosition(g_ptGameTips);
  m_pTipsBg->setVisible(false);
  m_pTipsLabel = cocos2d::Label::createWithSystemFont("", g_strSystemFont, 24);
  m_pTipsLabel->setColor(kTextColor);
  const cocos2d::Size size = m_pTipsBg->getContentSize();
  m_pTipsLabel->setPosition(Vec2(size.width / 2, size.height / 2));
  m_pTipsBg->addChild(m_pTipsLabel);
}

void GameTips::SetTipsText(const std::string& text) {
  if (m_pTipsLabel != nullptr) m_pTipsLabel->setString(text);
}

void GameTips::SetTipsVisible(bool visible) {
  if (m_pTipsBg != nullptr) m_pTipsBg->setVisible(visible);
}

// ---------------------------------------------------------------- PlayerGuide

namespace {
constexpr float kFade = 0.5f;
// Each later page fades in 0.5 s, holds 2 s and fades out 0.5 s, 3 s in all. Page 0 holds 3.5 s,
// 4.5 s in all.
constexpr float kPageHold = 2.0f;
constexpr float kFirstPageHold = 3.5f;
constexpr float kPointerMove = 3.0f;
constexpr float kPointerHold = 0.5f;
constexpr float kPointUp = 90;  // the pointer's picture points left
constexpr float kPointDown = -90;
constexpr float kPointerGap = 4;  // between the pointer and what it points at
}  // namespace

PlayerGuide* PlayerGuide::create(DDZGameView* pGameView, int iGuidedNum) {
  if (pGameView == nullptr) {
    cocos2d::log("PlayerGuide::create: no view");
    return nullptr;
  }
  auto* guide = new PlayerGuide(pGameView, iGuidedNum);
  guide->autorelease();
  // The name lets the view find the guide in order to end it.
  guide->setName(DDZGameView::kPlayerGuideName);
  return guide;
}

cocos2d::Sprite* PlayerGuide::MakePage(int k) {
  char pointer[32];
  std::snprintf(pointer, sizeof(pointer), "guide-%d.png", kPointerPage);
  // Pages below kPointerPage take their frame from the view. Page kPointerPage is the pointer,
  // whose frame name is built from that number.
  const std::string name = k < kPointerPage ? m_pGameView->GuidePageFrame(k) : std::string(pointer);
  cocos2d::Sprite* page = cocos2d::Sprite::createWithSpriteFrameName(name);
  if (page == nullptr) {
    cocos2d::log("PlayerGuide: frame %s missing", name.c_str());
    return nullptr;
  }
  if (k < kPointerPage) page->setPosition(g_ptGuideTips[k]);
  // Pages start transparent and hidden so that FadeIn reveals them. A missing frame leaves its
  // slot null.
  page->setOpacity(0);
  page->setVisible(false);
  addChild(page);
  m_pPage[k] = page;
  return page;
}

Vec2 PlayerGuide::Beside(int k) const {
  const cocos2d::Sprite* page = m_pPage[k];
  const cocos2d::Sprite* pointer = m_pPage[kPointerPage];
  if (page == nullptr || pointer == nullptr) return Vec2();
  // The pointer's centre goes half of each width to the right, so the two touch. A 300-wide page
  // and an 80-wide pointer put it 190 to the right. The result is a zero vector when either sprite
  // is missing.
  return page->getPosition() + Vec2((page->getContentSize().width + pointer->getContentSize().width) / 2, 0);
}

bool PlayerGuide::UnderACard(Vec2& at) const {
  Vell_SpriteCardManage* hand = m_pGameView->m_pHandCard[DDZGameView::kOwnSeat];
  if (hand == nullptr || m_pPage[0] == nullptr) return false;
  // The own hands keep their cards in the row of their own record type.
  std::vector<const Vell_SpriteCardInfo*> cards(hand->GetVellCards().begin(), hand->GetVellCards().end());
  // The base-class row is replaced by the own record row whenever the hand is a SpriteCardManage.
  if (const auto* own = dynamic_cast<const SpriteCardManage*>(hand))
    cards.assign(own->GetCards().begin(), own->GetCards().end());
  const cocos2d::Sprite* last = nullptr;
  // The card picked is the visible one furthest to the right.
  for (const Vell_SpriteCardInfo* card : cards)
    if (card->pCardSprite != nullptr && card->pCardSprite->isVisible() &&
        (last == nullptr || card->pCardSprite->getPosition().x > last->getPosition().x))
      last = card->pCardSprite;
  if (last == nullptr) return false;
  const cocos2d::Rect box = last->getBoundingBox();
  // The card's centre goes through world space into the guide's space. Only its x is used, and the
  // y is page 0's row.
  const Vec2 centre = convertToNodeSpace(hand->convertToWorldSpace(Vec2(box.getMidX(), box.getMidY())));
  at = Vec2(centre.x, m_pPage[0]->getPosition().y);
  return true;
}

bool PlayerGuide::AtPlayButton(Vec2& at, float& rotation) const {
  const auto* hand = dynamic_cast<const SelfHandCard*>(m_pGameView->m_pHandCard[DDZGameView::kOwnSeat]);
  const cocos2d::Sprite* pointer = m_pPage[kPointerPage];
  const cocos2d::Node* play = hand != nullptr ? hand->GetMainButton(SelfHandCard::kBtnPlay) : nullptr;
  if (pointer == nullptr || play == nullptr || play->getParent() == nullptr) return false;
  const cocos2d::Rect button = BoxInWindow(play);
  const float length = pointer->getContentSize().width;  // along its point, up or down
  // The top of the own cards under the button.
  float cardsTop = 0;
  // cardsTop is the highest top among visible cards that overlap the button horizontally and lie
  // wholly below it. It stays 0 when there is none.
  for (const SpriteCardInfo* card : hand->GetCards()) {
    if (card->pCardSprite == nullptr || !card->pCardSprite->isVisible()) continue;
    const cocos2d::Rect face = BoxInWindow(card->pCardSprite);
    if (face.getMaxX() > button.getMinX() && face.getMinX() < button.getMaxX() && face.getMaxY() <= button.getMinY())
      cardsTop = std::max(cardsTop, face.getMaxY());
  }
  float y = 0;
  // With the button's bottom at 300, cardsTop 200 and length 80, the gap of 100 is at least 88, so
  // the pointer sits at y 250 pointing up. With cardsTop 240 the gap of 60 is too small, so the
  // pointer sits above the button at maxY + 4 + 40 pointing down.
  if (button.getMinY() - cardsTop >= length + 2 * kPointerGap) {
    y = (button.getMinY() + cardsTop) / 2;
    rotation = kPointUp;
  } else {
    y = button.getMaxY() + kPointerGap + length / 2;
    rotation = kPointDown;
  }
  at = convertToNodeSpace(Vec2(button.getMidX(), y));
  return true;
}

bool PlayerGuide::PointAtPlayButton(cocos2d::Sprite* pointer) const {
  Vec2 at;
  float rotation = 0;
  if (!AtPlayButton(at, rotation)) {
    pointer->setVisible(false);
    return false;
  }
  pointer->setPosition(at);
  pointer->setRotation(rotation);
  pointer->setVisible(true);
  return true;
}

// iLandOwnerPos stays negative until a landlord is chosen.
bool PlayerGuide::PlayStarted() const { return m_pGameView->m_TableItem.iLandOwnerPos >= 0; }

void PlayerGuide::onEnter() {
  YndGameLayer::onEnter();
  AddPlist(kSheet);
  // A first-time player gets every page. Otherwise only page 1 and the pointer are made for the
  // hint.
  if (iGuidedNum == 0) {
    for (int k = 0; k < kPages; ++k) MakePage(k);
  } else {
    MakePage(1);
    MakePage(kPointerPage);
  }
  scheduleUpdate();
}

void PlayerGuide::StartHint() {
  // The short hint: page 1 with the pointer beside it.
  cocos2d::Sprite* page = m_pPage[1];
  cocos2d::Sprite* pointer = m_pPage[kPointerPage];
  auto fadeInOut = [] {
    return cocos2d::Sequence::create(cocos2d::FadeIn::create(kFade), cocos2d::DelayTime::create(kPageHold),
                                     cocos2d::FadeOut::create(kFade));
  };
  // The pointer fades only when it could be placed. The page's callback alone ends the guide.
  if (pointer != nullptr && PointAtPlayButton(pointer)) pointer->runAction(fadeInOut());
  if (page == nullptr) {
    Leave();
    return;
  }
  page->setVisible(true);
  page->runAction(cocos2d::Sequence::create(fadeInOut(), cocos2d::CallFunc::create([this] { Leave(); })));
}

void PlayerGuide::update(float) {
  // The pages speak of the play: none shows during the deal and the bidding.
  if (m_bBusy || !PlayStarted()) return;
  // m_bBusy stops each frame from restarting the running step, and NextGuideStep clears it.
  m_bBusy = true;
  if (iGuidedNum != 0) {
    unscheduleUpdate();
    StartHint();
    return;
  }
  cocos2d::Sprite* page = m_pPage[m_iStep];
  cocos2d::Sprite* pointer = m_pPage[kPointerPage];
  if (page == nullptr) {  // a missing picture is stepped over
    // The step advances at once, and the next frame starts the following page.
    NextGuideStep();
    return;
  }
  page->setVisible(true);
  if (m_iStep == 0) {
    page->runAction(cocos2d::Sequence::create(cocos2d::FadeIn::create(kFade),
                                              cocos2d::DelayTime::create(kFirstPageHold),
                                              cocos2d::FadeOut::create(kFade)));
    Vec2 target;
    if (pointer == nullptr || !UnderACard(target)) {
      // Without a pointer target, the step still lasts page 0's full 4.5 s.
      page->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(kFade + kFirstPageHold + kFade),
                                                cocos2d::CallFunc::create([this] { NextGuideStep(); })));
      if (pointer != nullptr) pointer->setVisible(false);
      return;
    }
    // The pointer travels from beside page 0 along the pages' row, clear of
    // the cards above it, to under the own hand's last card and points up
    // at it.
    const float scale = cocos2d::Director::getInstance()->getContentScaleFactor();
    pointer->setPosition(Beside(0));
    pointer->setRotation(kPointUp);
    pointer->setVisible(true);
    // The pointer's sequence takes 0.5 + 3 + 0.5 + 0.5 = 4.5 s, the same as page 0's fades, so its
    // callback advances the step as the page disappears.
    pointer->runAction(cocos2d::Sequence::create(
        cocos2d::FadeIn::create(kFade), cocos2d::MoveTo::create(kPointerMove, Vec2(target.x / scale, target.y / scale)),
        cocos2d::DelayTime::create(kPointerHold), cocos2d::FadeOut::create(kFade),
        cocos2d::CallFunc::create([this] { NextGuideStep(); })));
    return;
  }
  page->runAction(cocos2d::Sequence::create(cocos2d::FadeIn::create(kFade), cocos2d::DelayTime::create(kPageHold),
                                            cocos2d::FadeOut::create(kFade),
                                            cocos2d::CallFunc::create([this] { NextGuideStep(); })));
  // On step 1 the pointer fades over the same 3 s as the page. Only the page's callback advances.
  if (m_iStep == 1 && pointer != nullptr && PointAtPlayButton(pointer))
    pointer->runAction(cocos2d::Sequence::create(cocos2d::FadeIn::create(kFade), cocos2d::DelayTime::create(kPageHold),
                                                 cocos2d::FadeOut::create(kFade)));
}

void PlayerGuide::NextGuideStep() {
  if (m_pPage[m_iStep] != nullptr) m_pPage[m_iStep]->setVisible(false);
  ++m_iStep;
  m_bBusy = false;
  // Steps 0 to 6 use pages 0 to 6, and page 7 is the pointer. Reaching 7 stops the polling and
  // removes the guide.
  if (m_iStep >= kSteps) {
    unscheduleUpdate();
    Leave();
  }
}

void PlayerGuide::Leave() {
  // Removal goes through the manager, and only while the guide is still attached.
  if (getParent() != nullptr) YndRemoveChildManage::sharedRemoveChildManage()->RemoveChild(this, getParent());
}
