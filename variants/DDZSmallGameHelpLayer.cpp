/*
 * Drives the help layer: the rules panel behind the strip's tap area, the question mark that the
 * clock's digits replace while it runs, and the warning tip. The owner starts and stops the clock
 * through StartClock and StopClock. The clock's two notices come back through OnClockEvent, which
 * at a time-out lets the owner's level number choose between quitting, picking no card and
 * leaving. Showing the rules takes touches from the owner's start, quit and return buttons, and
 * hiding them gives those touches back.
 */
#include "variants/DDZSmallGameHelpLayer.h"

#include "gamedata/DDZSmallGameUIPos.h"
#include "platform/engine/cocos2d.h"
#include "platform/engine/ui/Widgets.h"
#include "variants/DDZSmallGameClock.h"
#include "variants/DDZSmallGameOwner.h"
#include "variants/DDZSmallGameSound.h"

DDZSmallGameHelpLayer* DDZSmallGameHelpLayer::create(DDZSmallGameOwner* owner) {
  auto* layer = new DDZSmallGameHelpLayer(owner);
  layer->autorelease();
  return layer;
}

// The layer is built by onEnter, not by an init call, so create only constructs and autoreleases
// it.
DDZSmallGameHelpLayer::DDZSmallGameHelpLayer(DDZSmallGameOwner* owner) : YndGameLayer(nullptr), m_pOwner(owner) {}

DDZSmallGameHelpLayer::~DDZSmallGameHelpLayer() {
  // The clock is a child and still alive here; it must not tell a layer that went.
  if (m_pClock != nullptr) m_pClock->RemoveObserver(this);
}

void DDZSmallGameHelpLayer::onEnter() {
  YndGameLayer::onEnter();
  // m_pClock is the last guard set by the first build, so a second entry neither rebuilds nor
  // registers with the clock twice.
  if (m_pClock != nullptr) return;  // built on the first entry

  m_pRulePanel = cocos2d::Sprite::create(kRulePanelFile);
  if (m_pRulePanel != nullptr) {
    m_pRulePanel->setPosition(g_ptBgDeskPos);
    m_pRulePanel->setVisible(false);
    addChild(m_pRulePanel);
  }
  m_pStrip = cocos2d::Sprite::createWithSpriteFrameName(kStripFrame);
  if (m_pStrip != nullptr) {
    m_pStrip->setPosition(g_ptBgStickPos);
    addChild(m_pStrip, 1);
  }
  m_pCloseRule = cocos2d::ui::Button::create(kCloseRuleFrame, "", "", cocos2d::ui::Widget::TextureResType::PLIST);
  m_pCloseRule->addClickEventListener([this](cocos2d::Ref* sender) { HideRule(sender); });
  m_pCloseRule->setPosition(g_ptCloseRuleBtnPos);
  m_pCloseRule->setVisible(false);
  addChild(m_pCloseRule, 1);

  m_pClock = DDZSmallGameClock::create();
  m_pClock->setPosition(g_ptHelpLayerClock);
  m_pClock->AddObserver(this);
  m_pClock->SetOwner(m_pOwner);
  m_pClock->setVisible(false);
  addChild(m_pClock, 3);

  m_pQuestion = cocos2d::Sprite::createWithSpriteFrameName(kQuestionFrame);
  if (m_pQuestion != nullptr) {
    m_pQuestion->setPosition(g_ptHelpLayerClock);
    addChild(m_pQuestion, 2);
  }
  m_pWarnTip = cocos2d::Sprite::createWithSpriteFrameName(kWarnTipFrame);
  if (m_pWarnTip != nullptr) {
    // Anchored at its right edge with scale x 0, the tip pops out leftwards when the warning
    // scales it to 1.
    m_pWarnTip->setAnchorPoint(cocos2d::Vec2(1, 0.5f));
    m_pWarnTip->setPosition(g_ptHelpLayerWarnTimeTipPos);
    m_pWarnTip->setScaleX(0);
    m_pWarnTip->setVisible(false);
    addChild(m_pWarnTip, -1);
  }
  // One touch at a time, never swallowed: the same touch still reaches the cards and the game
  // layer after this layer has looked at it.
  setTouchMode(cocos2d::Touch::DispatchMode::ONE_BY_ONE);
  setSwallowsTouches(false);
  setTouchEnabled(true, false);
}

cocos2d::Rect DDZSmallGameHelpLayer::GetTapArea() const {
  if (m_pStrip == nullptr) return cocos2d::Rect();
  const cocos2d::Size size = m_pStrip->getContentSize();
  const cocos2d::Vec2 at = m_pStrip->getPosition();
  // For example, a strip at (100, 50) of size 200 x 40 gives x 40 to 200 and y 46 to 70.
  return cocos2d::Rect(at.x - 0.3f * size.width, at.y - 0.1f * size.height, 0.8f * size.width, 0.6f * size.height);
}

bool DDZSmallGameHelpLayer::IsRuleShown() const { return m_pRulePanel != nullptr && m_pRulePanel->isVisible(); }

bool DDZSmallGameHelpLayer::onTouchBegan(cocos2d::Touch* touch, cocos2d::Event*) {
  if (touch == nullptr) return false;
  const float scale = cocos2d::Director::getInstance()->getContentScaleFactor();
  // The touch in node space is divided by the content scale factor before it is compared with the
  // tap area.
  const cocos2d::Vec2 p = convertTouchToNodeSpace(touch) / scale;
  const cocos2d::Rect area = GetTapArea();
  // With no strip the area is empty and nothing counts as inside, so every touch only hides the
  // rules.
  const bool inside = m_pStrip != nullptr && p.x >= area.getMinX() && p.x <= area.getMaxX() &&
                      p.y >= area.getMinY() && p.y <= area.getMaxY();
  if (inside) {
    SwitchRule(nullptr);
  } else if (IsRuleShown()) {
    // The touch that closes the rules touches nothing else: the panel goes in
    // the next frame, so the cards below still see it open.
    AddNextFrameToDo([this] { HideRule(m_pCloseRule); });
  } else {
    HideRule(m_pCloseRule);
  }
  return false;
}

void DDZSmallGameHelpLayer::SwitchRule(cocos2d::Ref*) {
  const bool was = IsRuleShown();
  ddz::smallgame::PlaySound(ddz::smallgame::kSoundClick);
  if (m_pRulePanel != nullptr) m_pRulePanel->setVisible(!was);
  if (m_pCloseRule != nullptr) m_pCloseRule->setVisible(!was);
  // `was` is true when the rules were shown and are now hidden, which lets the buttons take
  // touches again. When the rules were hidden they are now shown and the buttons are switched off.
  SetOwnerButtonsTouch(was);
}

void DDZSmallGameHelpLayer::HideRule(cocos2d::Ref*) {
  if (IsRuleShown()) ddz::smallgame::PlaySound(ddz::smallgame::kSoundClick);
  if (m_pRulePanel != nullptr) m_pRulePanel->setVisible(false);
  if (m_pCloseRule != nullptr) m_pCloseRule->setVisible(false);
  SetOwnerButtonsTouch(true);
}

void DDZSmallGameHelpLayer::SetOwnerButtonsTouch(bool enabled) {
  if (m_pOwner == nullptr) return;
  for (cocos2d::ui::Button* button :
       {m_pOwner->GetStartButton(), m_pOwner->GetQuitButton(), m_pOwner->GetReturnButton()}) {
    if (button != nullptr) button->setTouchEnabled(enabled);
  }
}

void DDZSmallGameHelpLayer::OnClockEvent() {
  if (m_pClock == nullptr || m_pOwner == nullptr) return;
  const int level = m_pOwner->GetLevelNo();
  const int records = m_pOwner->GetLevelRecordCount();
  // Only the warning arrives while the clock still runs.
  if (m_pClock->IsRunning()) {  // the warning
    if (m_pQuestion != nullptr) m_pQuestion->setVisible(false);
    m_pClock->setVisible(true);
    // The tip pops only during a level. In the waiting or result phase the warning just brings the
    // digits forward.
    if (level >= 1 && level <= records && m_pWarnTip != nullptr) {
      m_pWarnTip->stopAllActions();
      m_pWarnTip->runAction(cocos2d::Sequence::create(cocos2d::ScaleTo::create(kTipSeconds, 1, 1),
                                                      cocos2d::Show::create(), nullptr));
    }
    return;
  }
  // The time-out: level 0 is still waiting for the start, a level in play picks for the player
  // (OnCardPicked with no card), and a level past the records is the result, which leaves.
  if (level == 0)
    m_pOwner->OnQuitBtn(nullptr);
  else if (level >= 1 && level <= records)
    m_pOwner->OnCardPicked(nullptr);
  else
    m_pOwner->LeaveSmallGame();
  // Runs after the owner has reacted. Some of those calls stop the clock themselves, and stopping
  // it again only resets the same idle state.
  StopClock();
}

void DDZSmallGameHelpLayer::StopClock() {
  if (m_pClock == nullptr) return;
  m_pClock->StopCountDown();
  if (m_pQuestion != nullptr) m_pQuestion->setVisible(true);
  m_pClock->setVisible(false);
  // The tip fades only when a warning showed it; a hidden tip keeps its built state of scale x 0.
  if (m_pWarnTip != nullptr && m_pWarnTip->isVisible()) {
    // It fades away whole: shrunk, its words would turn to strokes. Then it
    // rests as it was built, for the next warning.
    cocos2d::Sprite* tip = m_pWarnTip;
    tip->stopAllActions();
    tip->runAction(cocos2d::Sequence::create(cocos2d::FadeOut::create(kTipSeconds), cocos2d::Hide::create(),
                                             cocos2d::CallFunc::create([tip] {
                                               tip->setScaleX(0);
                                               tip->setOpacity(255);
                                             }),
                                             nullptr));
  }
}

void DDZSmallGameHelpLayer::StartClock(float total, float interval, float warnAt) {
  if (m_pClock == nullptr) return;
  // The seconds show while the clock runs, not only from its warning on.
  if (m_pQuestion != nullptr) m_pQuestion->setVisible(total <= 0);
  m_pClock->setVisible(total > 0);
  m_pClock->StartCountDown(total, interval, warnAt);
}
