/*
 * Holds the tip of the last round played: ShowLastRound fills one row per seat, and touches
 * outside its background close it. ShowLastRound builds each seat's card row and pass sprite on
 * first need and reuses them on later calls. It shows the layer, and builds its centred background
 * once, only when at least one seat's row took a card. A touch outside that background drops the
 * background and hands the layer to the remove manager. The next showing then builds the
 * background anew.
 */
#include "classic/LastCardTipPC.h"

#include "cards/LastCardPC.h"
#include "platform/engine/Director.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/framework/YndRemoveChildManage.h"
#include "platform/gamebase/BasePT.h"

using cocos2d::Vec2;

namespace {
constexpr int kZRow = 1;
constexpr int kZBg = 0;
// Indexed by seat: the two side seats share a height of 460, and the middle seat sits lower, at
// 300.
const Vec2 kRowPositions[LastCardTipPC::kSeats] = {{480, 460}, {640, 300}, {800, 460}};
}  // namespace

LastCardTipPC* LastCardTipPC::create() {
  auto* tip = new LastCardTipPC();
  tip->autorelease();
  return tip;
}

// Any seat outside 0..kSeats-1 gets the origin rather than reading past the table.
Vec2 LastCardTipPC::RowPosition(int seat) { return seat >= 0 && seat < kSeats ? kRowPositions[seat] : Vec2::ZERO; }

void LastCardTipPC::onEnter() {
  YndGameLayer::onEnter();
  // Kept hidden until ShowLastRound finds at least one card to show.
  setVisible(false);
  setTouchEnabled(true);
}

LastCardPC* LastCardTipPC::GetRow(int seat) const {
  return seat >= 0 && seat < kSeats ? m_pRows[static_cast<std::size_t>(seat)] : nullptr;
}

cocos2d::Sprite* LastCardTipPC::GetPassSprite(int seat) const {
  return seat >= 0 && seat < kSeats ? m_pPass[static_cast<std::size_t>(seat)] : nullptr;
}

void LastCardTipPC::ShowLastRound(const int cards[kSeats][kCardsPerSeat], const bool passed[kSeats]) {
  // Null arrays leave every row and sprite as it was.
  if (cards == nullptr || passed == nullptr) return;
  bool any = false;
  for (int seat = 0; seat < kSeats; ++seat) {
    LastCardPC*& row = m_pRows[static_cast<std::size_t>(seat)];
    if (row == nullptr) {
      row = new LastCardPC(seat, RowPosition(seat));
      row->autorelease();
      addChild(row, kZRow);
    }
    // Rows are reused, so the last round's cards are cleared before the new ones go in.
    row->RemoveAllCards();
    bool played = false;
    for (int i = 0; i < kCardsPerSeat; ++i) {
      // Negative entries are empty slots and are skipped.
      if (cards[seat][i] < 0) continue;
      // Only cards the row accepted count as played, so a seat whose codes were all refused is
      // treated as having played nothing.
      if (row->AddCard(cards[seat][i], false, false, true, -1, false, false) != nullptr) played = true;
    }
    any = any || played;
    // The pass mark appears only for a seat that showed no card and is flagged as passed;
    // otherwise an existing mark is hidden.
    const bool showPass = !played && passed[seat];
    cocos2d::Sprite*& pass = m_pPass[static_cast<std::size_t>(seat)];
    if (showPass && pass == nullptr) {
      pass = cocos2d::Sprite::createWithSpriteFrameName(kPassFrame);
      if (pass != nullptr) {
        pass->setPosition(RowPosition(seat));
        addChild(pass, kZRow);
      }
    }
    if (pass != nullptr) pass->setVisible(showPass);
  }
  // With no card on any seat, the layer keeps whatever visibility it had and no background is
  // built.
  if (!any) return;
  setVisible(true);
  if (m_pBg == nullptr) {
    m_pBg = cocos2d::ui::Scale9Sprite::createWithSpriteFrameName(kBgFrame);
    // If the frame is missing the layer is still visible but has no background, and onTouchesBegan
    // then ignores every touch.
    if (m_pBg == nullptr) return;
    m_pBg->setPreferredSize(cocos2d::Size(kBgWidth, kBgHeight));
    m_pBg->setPosition(Vec2(static_cast<float>(BasePT::g_iWindowWidth) / 2,
                            static_cast<float>(BasePT::g_iWindowHeight) / 2));
    addChild(m_pBg, kZBg);
  }
}

void LastCardTipPC::onTouchesBegan(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event*) {
  if (touches.empty() || touches.front() == nullptr || m_pBg == nullptr) return;
  const float scale = cocos2d::Director::getInstance()->getContentScaleFactor();
  Vec2 point = convertToNodeSpace(touches.front()->getLocation());
  // The point is divided by the content scale before it is tested against the background's box.
  if (scale > 0) point = Vec2(point.x / scale, point.y / scale);
  // A touch inside the background keeps the tip open.
  if (m_pBg->getBoundingBox().containsPoint(point)) return;
  // A click on the button that opened the tip closes it (SetOpenerButton).
  if (TouchOnOpenerButton(touches.front())) return;
  // The pointer is cleared so the next ShowLastRound builds a fresh background.
  m_pBg->removeFromParent();
  m_pBg = nullptr;
  if (getParent() != nullptr) YndRemoveChildManage::sharedRemoveChildManage()->RemoveChild(this, getParent());
}
