/*
 * Builds the result screen once, on its first entry: two mirrored panel halves, a logo sliding
 * down 400 units in 0.3 s, the total tip, icon and amount shown after a delay, and a return button
 * that appears and fades in later. A win also starts a repeating action on the layer that drops
 * one icon every kDropSeconds. Each drop's column stays at least two columns from the previous
 * two, which live in file statics shared by every result screen in the process. Pressing return
 * stops the layer's and its children's actions, then asks the owner to leave.
 */
#include "variants/DDZSmallGameResultLayer.h"

#include <cstdlib>
#include <string>

#include "gamedata/DDZSmallGameUIPos.h"
#include "gamedata/LabelHelpers.h"
#include "platform/engine/cocos2d.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/framework/YndRemoveChildManage.h"
#include "platform/gamebase/BasePT.h"
#include "platform/os/Random.h"
#include "variants/DDZSmallGameOwner.h"
#include "variants/DDZSmallGameSound.h"

namespace {

using cocos2d::Vec2;

// The rain's last two columns, set on the first drop of the process.
bool g_bRainStarted = false;
// Older of the two remembered columns; each drop shifts the newer one into it.
int g_iRainColumn1 = 0;
int g_iRainColumn2 = 0;

constexpr float kLogoDrop = 400;

}  // namespace

DDZSmallGameResultLayer* DDZSmallGameResultLayer::create(bool win, int amount, DDZSmallGameOwner* owner) {
  auto* layer = new DDZSmallGameResultLayer(win, amount, owner);
  layer->autorelease();
  return layer;
}

// init runs here, so the layer is ready before create autoreleases it.
DDZSmallGameResultLayer::DDZSmallGameResultLayer(bool win, int amount, DDZSmallGameOwner* owner)
    : m_pOwner(owner), m_bWin(win), m_iAmount(amount) {
  init();
}

void DDZSmallGameResultLayer::GetLastRainColumns(int& older, int& newer) {
  older = g_iRainColumn1;
  newer = g_iRainColumn2;
}

void DDZSmallGameResultLayer::onEnter() {
  cocos2d::Layer::onEnter();
  // m_pReturn is only set at the end of this build, so a later entry keeps the screen as it was
  // built.
  if (m_pReturn != nullptr) return;  // built on the first entry

  // The panel's two halves, the second mirrored.
  float panelHalf = 0;
  // Each half is anchored at its right edge on the panel centre; the second, flipped by scaleX -1,
  // reaches rightwards, shifted half a unit. panelHalf keeps the width of the last half made and
  // stays 0 when both frames are missing, which skips the amount's fit below.
  for (auto [scaleX, dx] : {std::pair{1.0f, 0.0f}, std::pair{-1.0f, -0.5f}}) {
    cocos2d::Sprite* half = cocos2d::Sprite::createWithSpriteFrameName("DDZ_SmallGameBg_ResultBg.png");
    if (half == nullptr) continue;
    panelHalf = half->getContentSize().width;
    half->setAnchorPoint(Vec2(1, 0.5f));
    half->setScaleX(scaleX);
    half->setPosition(g_ptResultBgPos + Vec2(dx, 0));
    addChild(half, kPanelZ);
  }

  m_pLogo = cocos2d::Sprite::createWithSpriteFrameName(m_bWin ? kWinLogo : kFailedLogo);
  // The rain runs on the layer itself, so the stopAllActions in OnReturnBtn also ends it.
  if (m_bWin) {
    runAction(cocos2d::RepeatForever::create(cocos2d::Sequence::create(
        cocos2d::CallFunc::create([this] { DropYuanbao(); }), cocos2d::DelayTime::create(kDropSeconds), nullptr)));
  }
  ddz::smallgame::PlaySound(m_bWin ? kWinSound : kLoseSound);
  if (m_pLogo != nullptr) {
    m_pLogo->setPosition(g_ptResultLogoPos + Vec2(0, kLogoDrop));
    addChild(m_pLogo);
    m_pLogo->runAction(cocos2d::MoveBy::create(0.3f, Vec2(0, -kLogoDrop)));
  }

  // Places a node hidden and reveals it kTotalShownAfter (1.3 s) later; a null node is skipped.
  const auto later = [this](cocos2d::Node* node, Vec2 at) {
    if (node == nullptr) return;
    node->setPosition(at);
    node->setVisible(false);
    addChild(node);
    node->runAction(
        cocos2d::Sequence::create(cocos2d::DelayTime::create(kTotalShownAfter), cocos2d::Show::create(), nullptr));
  };
  m_pTotalTip = cocos2d::Sprite::createWithSpriteFrameName("DDZ_SmallGame_hdyb.png");
  later(m_pTotalTip, g_ptResultTotleYBTipPos);
  m_pIcon = cocos2d::Sprite::createWithSpriteFrameName(kYuanbaoFrame);
  later(m_pIcon, g_ptResultYBIconPos);
  // Digits come from a 22 by 29 atlas starting at '0'; an amount of 1500 shows as "1500".
  m_pAmount = cocos2d::LabelAtlas::create(std::to_string(m_iAmount), "DDZ_SmallGameYaunbaoNum.png", 22, 29, '0');
  m_pAmount->setAnchorPoint(Vec2(0.5f, 0.5f));
  later(m_pAmount, g_ptResultYBNumPos);
  if (m_pIcon != nullptr && panelHalf > 0) {
    // Right after the icon, however many digits, up to the panel's edge.
    FitFigureInRoom(m_pAmount, m_pIcon->getPositionX() + m_pIcon->getContentSize().width / 2 + kFigureGap,
                    g_ptResultBgPos.x + panelHalf - kFigureMargin, 0);
  }

  m_pReturn = cocos2d::ui::Button::createWithExtraAbove("qorvddz_btn_normal_2.png", "", "", "DDZ_SmallGame_return.png",
                                                        cocos2d::ui::Widget::TextureResType::PLIST);
  m_pReturn->addClickEventListener([this](cocos2d::Ref* sender) { OnReturnBtn(sender); });
  m_pReturn->setPosition(g_ptResultQuitGameBtnPos);
  // Hidden and at opacity 0 until 2.3 s, then shown and faded to full in 0.1 s.
  m_pReturn->setVisible(false);
  m_pReturn->setOpacity(0);
  addChild(m_pReturn, 1);
  m_pReturn->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(kReturnShownAfter), cocos2d::Show::create(),
                                                 cocos2d::FadeTo::create(0.1f, 255), nullptr));
}

void DDZSmallGameResultLayer::OnReturnBtn(cocos2d::Ref*) {
  ddz::smallgame::PlaySound(ddz::smallgame::kSoundClick);
  stopAllActions();
  // Stopping every child's actions also halts falling icons mid-flight and any pending show or
  // fade.
  const cocos2d::Vector<cocos2d::Node*> children = getChildren();
  for (cocos2d::Node* child : children) child->stopAllActions();
  if (m_pOwner != nullptr) m_pOwner->LeaveSmallGame();
}

void DDZSmallGameResultLayer::DropYuanbao() {
  using ddz::os::Rand;
  // First drop of the process: a random older column and kNoColumn (-100) as the newer, which is
  // never within 2 of any column.
  if (!g_bRainStarted) {
    g_bRainStarted = true;
    g_iRainColumn1 = Rand() % kRainColumns;
    g_iRainColumn2 = kNoColumn;
  }
  int column = 0;
  do {
    column = Rand() % kRainColumns;
  } while (std::abs(column - g_iRainColumn1) < 2 || std::abs(column - g_iRainColumn2) < 2);
  // Two offsets of 0..60 each, so column 3 gives x from 183 to 303.
  const float x = static_cast<float>(kRainColumnWidth * column + Rand() % kRainColumnWidth + Rand() % kRainColumnWidth);
  const float y = static_cast<float>(BasePT::g_iWindowHeight + 100);
  g_iRainColumn1 = g_iRainColumn2;
  g_iRainColumn2 = column;

  cocos2d::Sprite* icon = cocos2d::Sprite::createWithSpriteFrameName(kYuanbaoFrame);
  if (icon == nullptr) return;
  icon->setPosition(x, y);
  icon->setScale(1.8f);
  icon->setRotation(static_cast<float>(Rand() % 360));
  // Over the panel, under its logo, words and button: the rain never hides what the player won.
  addChild(icon, kRainZ);
  // Both actions last 1 s: an eased fall to y -30 and a 180° spin whose end removes the icon.
  icon->runAction(cocos2d::EaseSineIn::create(cocos2d::MoveTo::create(1, Vec2(x, -30))));
  icon->runAction(cocos2d::Sequence::create(cocos2d::RotateBy::create(1, 180),
                                            cocos2d::CallFuncN::create([this](cocos2d::Node* n) { RemoveYuanbao(n); }),
                                            nullptr));
}

void DDZSmallGameResultLayer::RemoveYuanbao(cocos2d::Node* icon) {
  YndRemoveChildManage::sharedRemoveChildManage()->RemoveChild(icon, this);
}
