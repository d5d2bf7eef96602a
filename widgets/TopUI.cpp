/*
 * Builds the table's top bar: clock and connection icons, the strip with its score panel and four
 * buttons, and the card counter and phrase list that those buttons toggle. TableTopBar holds what
 * the bars share, while TopUI adds a card panel that shares the score panel's spot. TopUI swaps
 * between that card panel and the score side with squash-and-grow actions, driven by one
 * rescheduled flip timer. ShowBaseCards starts a stand on the card side that blocks value updates
 * from flipping the bar until the timer, a touch or ClearBaseCards ends it. Panels open through
 * OnPanelButton, and each registers its button as its closer and tells the game view it lies on
 * top.
 */
#include "widgets/TopUI.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "cards/Vell_SpriteCardManage.h"
#include "gamedata/LabelHelpers.h"
#include "gamedata/LayoutConfig.h"
#include "platform/engine/cocos2d.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/framework/SoundManage.h"
#include "platform/framework/YndCommonFunc.h"
#include "platform/framework/YndRemoveChildManage.h"
#include "platform/gamebase/BasePT.h"
#include "platform/gamebase/GameViewBase.h"
#include "platform/os/Clock.h"
#include "platform/os/OsApiCommon.h"
#include "table/DDZGameView.h"
#include "table/GameSoundDDZ.h"
#include "widgets/CardCounterLayer.h"
#include "widgets/SetLayer.h"
#include "widgets/TalkLayer.h"

using cocos2d::Vec2;

namespace {
const cocos2d::Color3B kValueColour(255, 231, 72);
const cocos2d::Color3B kClockColour(200, 231, 255);
constexpr const char* kBarFrame = "qorvddz_topui_bg.png";
constexpr const char* kPanelFrame = "qorvddz_topui_difen_bg.png";
constexpr const char* kWordFrame = "qorvddz_topui_difen_word.png";
constexpr const char* kWordNode = "ScoreWord";
// The captioned score panel: each value left-aligned after its word.
constexpr const char* kCaptionFrame[2] = {"qorvddzpc_difen_word_0.png", "qorvddzpc_difen_word_1.png"};
constexpr float kCaptionX[2] = {30, 140};
constexpr float kCaptionValueGap = 4;
constexpr const char* kBoardFrame = "ddzq_bsh.png";
constexpr const char* kBoardDigits = "ddzq_bsh_num.png";
// The multiple stands after the board's word, this far from it and from the
// panel's right edge; a number longer than the room is drawn smaller.
constexpr float kBoardDigitsGap = 6;
constexpr int kBatteryTries = 10;
constexpr int kButtonZ = 2;

// Top centre of the window in points; the width is halved in integer arithmetic before it is
// converted.
Vec2 Top() { return Vec2(static_cast<float>(BasePT::g_iWindowWidth / 2), static_cast<float>(BasePT::g_iWindowHeight)); }
}  // namespace

// ================================================================ TableTopBar

void TableTopBar::onEnter() {
  TopUIBase::onEnter();
  AddPlist(kSheet);
  // BuildBar runs only while the strip is missing, so re-entering the scene does not duplicate the
  // bar.
  if (m_pBarBg == nullptr) BuildBar();
  if (m_pCardCounter == nullptr) {
    // The counter is retained because it leaves the tree whenever it closes; onExit removes it and
    // drops that reference.
    m_pCardCounter = MakeCardCounter();
    m_pCardCounter->retain();
  }
  EnsureTalkLayer();
  setTouchEnabled(true);
  SetCardCountBtnEnabled(false);
  RefreshTopBtnLooks();
}

void TableTopBar::onExit() {
  TopUIBase::onExit();
  if (m_pCardCounter != nullptr) {
    if (m_pCardCounter->getParent() != nullptr) m_pCardCounter->removeFromParentAndCleanup(true);
    m_pCardCounter->release();
    m_pCardCounter = nullptr;
  }
}

void TableTopBar::BuildBar() {
  const Vec2 top = Top();
  m_pClockLabel = cocos2d::Label::createWithSystemFont("", g_strFontName, m_look.clockSize);
  m_pClockLabel->setColor(kClockColour);
  m_pClockLabel->setPosition(top + m_look.clockFromTop);
  m_pClockLabel->setVisible(m_look.statusVisible);
  addChild(m_pClockLabel);
  // Frames 3 and 4 are kept for the connection icon, while sprites 1 and 2 are placed as the two
  // signal sprites; the second sits 13 points below the first.
  for (int k = 1; k <= 2; ++k) {
    char name[48];
    std::snprintf(name, sizeof name, "qorvddz_electric_signal_%d.png", k + 2);
    m_pNetFrame[k - 1] = cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    std::snprintf(name, sizeof name, "qorvddz_electric_signal_%d.png", k);
    cocos2d::Sprite* signal = cocos2d::Sprite::createWithSpriteFrameName(name);
    if (signal == nullptr) continue;
    signal->setPosition(top + Vec2(545, -15 - 13.0f * (k - 1)));
    signal->setScale(0.9f);
    signal->setVisible(m_look.statusVisible);
    addChild(signal);
    m_pSignal[k - 1] = signal;
  }
  // Anchored at its base, the second signal sprite shrinks downward when UpdateClockAndSignal
  // scales its height by the battery level.
  if (m_pSignal[1] != nullptr) m_pSignal[1]->setAnchorPoint(Vec2(0.5f, 0));
  if (m_pNetFrame[0] != nullptr) {
    m_pNetIcon = cocos2d::Sprite::createWithSpriteFrame(m_pNetFrame[0]);
    m_pNetIcon->setPosition(top + m_look.netFromTop);
    m_pNetIcon->setScale(0.9f);
    m_pNetIcon->setVisible(m_look.statusVisible);
    addChild(m_pNetIcon);
  }
  UpdateClockAndSignal();
  // The clock is drawn at once and then refreshed every kClockSeconds under kClockKey.
  schedule([this](float dt) { UpdateClockAndSignal(dt); }, kClockSeconds, kClockKey);

  m_pBarBg = cocos2d::Sprite::createWithSpriteFrameName(kBarFrame);
  if (m_pBarBg == nullptr) {
    cocos2d::log("TableTopBar: no frame %s, the bar stays empty", kBarFrame);
    // An empty sprite stands in as the strip, so the panel and buttons still have a parent.
    m_pBarBg = cocos2d::Sprite::create();
  }
  m_pBarBg->setPosition(top + g_ptTopUI);
  addChild(m_pBarBg);
  m_pScorePanel = cocos2d::Sprite::createWithSpriteFrameName(kPanelFrame);
  if (m_pScorePanel == nullptr) m_pScorePanel = cocos2d::Sprite::create();
  m_pScorePanel->setPosition(g_ptBtnTopUIInfo);
  m_pBarBg->addChild(m_pScorePanel);
  if (cocos2d::Sprite* word = cocos2d::Sprite::createWithSpriteFrameName(kWordFrame)) {
    word->setName(kWordNode);
    word->setPosition(g_ptTopUIInfo[3]);
    m_pScorePanel->addChild(word);
  }
  // Pointers to the two members let one loop make both labels: the base score at g_ptTopUIInfo[4]
  // and the multiple at [5].
  cocos2d::Label** labels[2] = {&m_pFinalPointLabel, &m_pTimesLabel};
  for (int i = 0; i < 2; ++i) {
    cocos2d::Label* label = cocos2d::Label::createWithSystemFont("", g_strFontName, m_look.valueSize);
    label->setColor(kValueColour);
    label->setPosition(g_ptTopUIInfo[4 + i]);
    m_pScorePanel->addChild(label);
    *labels[i] = label;
  }

  const cocos2d::Size barSize = m_pBarBg->getContentSize();
  for (int i = 0; i < kTopBtnCount; ++i) {
    char normal[48], disabled[48];
    std::snprintf(normal, sizeof normal, "qorvddz_topui_btn_%d.png", i);
    std::snprintf(disabled, sizeof disabled, "qorvddz_topui_btn_%d_disable.png", i);
    // Only buttons up to kCardCounterBtn get a disabled image.
    auto* button = cocos2d::ui::Button::create(normal, "", i <= kCardCounterBtn ? disabled : "",
                                               cocos2d::ui::Widget::TextureResType::PLIST);
    button->setTouchEnabled(true);
    // Buttons are placed relative to the strip's centre.
    button->setPosition(Vec2(barSize.width / 2, barSize.height / 2) + g_ptBtnUI[i]);
    button->addClickEventListener([this](cocos2d::Ref* sender) { OnTopBtnClick(sender); });
    m_pBarBg->addChild(button, kButtonZ);
    m_pTopBtn[i] = button;
  }
}

void TableTopBar::UpdateClockAndSignal(float) {
  if (m_pClockLabel != nullptr) {
    // If localtime_r fails, the clock keeps its previous text.
    const std::time_t now = static_cast<std::time_t>(ddz::os::Clock().WallTimeSeconds());
    std::tm local{};
    if (localtime_r(&now, &local) != nullptr) {
      char text[16];
      std::snprintf(text, sizeof text, "%02d:%02d", local.tm_hour, local.tm_min);
      m_pClockLabel->setString(text);
    }
  }
  OsApiCommon* os = OsApiCommon::shareOsApiCommon();
  if (os == nullptr) return;
  // A wired connection uses frame 0; any other kind uses frame 1.
  cocos2d::SpriteFrame* net = m_pNetFrame[os->GetConnectionKind() == OsApiCommon::kConnectionWired ? 0 : 1];
  if (m_pNetIcon != nullptr && net != nullptr) m_pNetIcon->setSpriteFrame(net);
  int level = -1;
  // The battery is polled up to kBatteryTries times while it reports -1, then clamped to 0..100. A
  // level of 80 scales the sprite to 0.8, and a -1 that persists shows as 0.
  for (int i = 0; i < kBatteryTries && level == -1; ++i) level = os->GetBatteryLevel();
  level = std::clamp(level, 0, 100);
  if (m_pSignal[1] != nullptr) m_pSignal[1]->setScaleY(static_cast<float>(level) / 100);
}

void TableTopBar::OnTopBtnClick(cocos2d::Ref* sender) {
  // When the click is not heard, there is neither a sound nor an action.
  if (!ClickHeard()) return;
  PlayClickSound();
  for (int i = 0; i < kTopBtnCount; ++i)
    if (sender != nullptr && sender == m_pTopBtn[i]) OnButton(i);
}

void TableTopBar::PlayClickSound() {
  GameSoundDDZ::shareGameSoundDDZ();
  char sound[32];
  // kClickSound 6 gives "ddzSound/6.mp3".
  std::snprintf(sound, sizeof sound, "ddzSound/%d.mp3", kClickSound);
  SoundManage::shareSoundManage()->PlaySoundByFile(sound);
}

void TableTopBar::SetOpener(YndGameLayer* panel, int index, std::function<void()> close) {
  // The opener callback makes the click sound only when clicks are heard, but runs the close
  // either way, so an open panel always closes from its button.
  panel->SetOpenerButton(GetTopBtn(index), [this, close = std::move(close)] {
    if (ClickHeard()) PlayClickSound();
    close();
  });
}

// Unsigned subtraction keeps the gap correct across a wrap of GetTime. With the last accepted
// click at 1000 ms and now at 1300, the gap of 300 is under 500 and the click is refused. A
// refused click does not move the stamp.
bool TableTopBar::AcceptTalkClick() {
  ClickStamp& stamp = TalkStamp();
  const unsigned now = GetTime();
  if (stamp.any && now - stamp.ms < kTalkClickGapMs) return false;
  stamp.any = true;
  stamp.ms = now;
  return true;
}

void TableTopBar::ToggleTalk() {
  if (m_pTalkLayer == nullptr) return;
  // Closing is deferred to the remove manager, so the layer keeps its parent until that removal
  // runs.
  if (m_pTalkLayer->isRunning()) {
    YndRemoveChildManage::sharedRemoveChildManage()->RemoveChild(m_pTalkLayer, m_pTalkLayer->getParent());
    return;
  }
  // A parent on a layer that is not running means a removal is queued, and adding the layer again
  // now would clash with it.
  if (m_pTalkLayer->getParent() != nullptr) return;  // its removal is still pending
  addChild(m_pTalkLayer);
  SetOpener(m_pTalkLayer, kTalkBtn, [this] { ToggleTalk(); });
  CloseOtherWin(kTalkPopup);
  Opened(m_pTalkLayer);
}

void TableTopBar::ToggleCounter() {
  if (m_pCardCounter == nullptr) return;
  if (m_pCardCounter->isRunning()) {
    // m_bCounterOpen records the player's choice, and ShowCardCounter re-adds the counter only
    // while it is set.
    m_bCounterOpen = false;
    YndRemoveChildManage::sharedRemoveChildManage()->RemoveChild(m_pCardCounter, this);
    return;
  }
  if (m_pCardCounter->getParent() != nullptr) return;
  m_bCounterOpen = true;
  addChild(m_pCardCounter);
  m_pCardCounter->setVisible(true);
  SetOpener(m_pCardCounter, kCardCounterBtn, [this] { ToggleCounter(); });
  CloseOtherWin(kCardCounterBtn);
  Opened(m_pCardCounter);
}

void TableTopBar::ToggleSettings(int iGameKind) {
  SetLayer* settings = SetLayer::shareSetLayer(SetLayer::kFromTable, iGameKind);
  if (settings->isRunning()) {
    YndRemoveChildManage::sharedRemoveChildManage()->RemoveChild(settings, settings->getParent());
    return;
  }
  if (settings->getParent() != nullptr) return;
  // The one settings window of the program keeps the depth the screen that
  // showed it last gave it (the room list, the classic bar): here it stacks
  // with the bar's own panels, in the order they open.
  addChild(settings, 0);
  SetOpener(settings, kSetBtn, [this, iGameKind] { ToggleSettings(iGameKind); });
  CloseOtherWin(kSetBtn);
  Opened(settings);
}

void TableTopBar::OnPanelButton(int index, int iSettingsKind) {
  const auto openHere = [this](const cocos2d::Node* panel) {
    // Only a panel running under this bar counts as open here; a closing click skips the gates and
    // the talk gap.
    return panel != nullptr && panel->isRunning() && panel->getParent() == this;
  };
  cocos2d::Node* panel = index == kTalkBtn          ? static_cast<cocos2d::Node*>(m_pTalkLayer)
                         : index == kCardCounterBtn ? static_cast<cocos2d::Node*>(m_pCardCounter)
                         : index == kSetBtn         ? static_cast<cocos2d::Node*>(SetLayer::sharedIfAny())
                                                    : nullptr;
  if (!openHere(panel)) {
    if (IsTopBtnGated(index)) return;
    if (index == kTalkBtn && !AcceptTalkClick()) return;
  }
  switch (index) {
    case kTalkBtn: ToggleTalk(); return;
    case kCardCounterBtn: ToggleCounter(); return;
    case kSetBtn: ToggleSettings(iSettingsKind); return;
    default: return;
  }
}

void TableTopBar::Opened(cocos2d::Node* panel) {
  if (m_pGameView != nullptr) m_pGameView->OnPanelOpened(panel);
}

void TableTopBar::AddOpenPanels(std::vector<OpenTablePanel>& open) {
  const auto openHere = [this](const cocos2d::Node* panel) {
    // Visibility is also required here, so a counter hidden on the bar is not listed.
    return panel != nullptr && panel->getParent() == this && panel->isRunning() && panel->isVisible();
  };
  if (openHere(m_pTalkLayer)) open.push_back({m_pTalkLayer, [this] { ToggleTalk(); }});
  if (openHere(m_pCardCounter)) open.push_back({m_pCardCounter, [this] { ToggleCounter(); }, true});
  SetLayer* settings = SetLayer::sharedIfAny();
  if (openHere(settings)) {
    const int kind = m_pGameView != nullptr ? m_pGameView->GetGameKind() : 0;
    open.push_back({settings, [this, kind] { ToggleSettings(kind); }});
  }
}

void TableTopBar::AddJPQCard(std::vector<int> vcSendCard) {
  if (m_pCardCounter != nullptr) m_pCardCounter->AddCards(vcSendCard);
}

void TableTopBar::ClearJQPCard() {
  if (m_pCardCounter != nullptr) m_pCardCounter->ClearCards(m_pGameView != nullptr ? m_pGameView->GetGameKind() : 0);
}

// Hiding leaves m_bCounterOpen unchanged, so a later show brings the counter back if the player
// had it open. The show is skipped while a removal is still pending.
void TableTopBar::ShowCardCounter(bool bShow) {
  if (m_pCardCounter == nullptr) return;
  if (!bShow) {
    if (m_pCardCounter->isRunning())
      YndRemoveChildManage::sharedRemoveChildManage()->RemoveChild(m_pCardCounter, this);
    return;
  }
  if (!m_pCardCounter->isRunning()) {
    if (!m_bCounterOpen || m_pCardCounter->getParent() != nullptr) return;
    addChild(m_pCardCounter);
  }
  m_pCardCounter->setVisible(true);
}

void TableTopBar::SetNumVisible(bool bShow) {
  if (m_pCardCounter != nullptr) m_pCardCounter->SetShow(bShow);
}

void TableTopBar::OnSendTalkMsg(int iTalkIndex) {
  TopUIBase::OnSendTalkMsg(iTalkIndex);
  // The talk button is locked after each phrase or face is sent.
  LockTalkBtn();
}

void TableTopBar::OnSendFaceMsg(int iFaceIndex) {
  TopUIBase::OnSendFaceMsg(iFaceIndex);
  LockTalkBtn();
}

// Returns true only when it wrote the value. A label that is missing or not running gives false,
// and so does -1, which hides the label; callers then skip the refit and the flip.
bool TableTopBar::ShowValue(cocos2d::Label* label, int value) {
  if (label == nullptr || !label->isRunning()) return false;
  if (value == -1) {
    label->setVisible(false);
    return false;
  }
  label->setString(std::to_string(value));
  label->setVisible(true);
  return true;
}

// ================================================================ TopUI

TopUI::TopUI(DDZGameView* pGameView)
    : TableTopBar(pGameView, Look{Vec2(596, -14), 24, Vec2(504, -15), false, 20}) {}

TopUI* TopUI::create(DDZGameView* pGameView) {
  // The object is autoreleased, so the caller's parent must retain it.
  auto* bar = new TopUI(pGameView);
  bar->autorelease();
  return bar;
}

// One stamp is shared by every TopUI, so the talk gap spans bars of this class.
TableTopBar::ClickStamp TopUI::s_talkStamp;

CardCounterLayer* TopUI::MakeCardCounter() { return CardCounterLayer::create(m_pGameView); }

void TopUI::BuildBar() {
  TableTopBar::BuildBar();
  // The card panel uses the score panel's frame at the same spot and starts hidden, so the two can
  // take turns.
  m_pCardPanel = cocos2d::Sprite::createWithSpriteFrameName(kPanelFrame);
  if (m_pCardPanel == nullptr) m_pCardPanel = cocos2d::Sprite::create();
  m_pCardPanel->setPosition(g_ptBtnTopUIInfo);
  m_pCardPanel->setVisible(false);
  m_pBarBg->addChild(m_pCardPanel);
  m_pScoreSide = m_pScorePanel;
  if (GameViewBase::IsSinglePlayer()) SetTalkBtnEnabled(false);
}

bool TopUI::IsTopBtnGated(int index) const {
  switch (index) {
    // In state 1, only the counter is gated; in state 2, only quit passes; in state 999,
    // everything is gated. Talk is also gated in the single-player game.
    case kTalkBtn: return GameViewBase::IsSinglePlayer() || m_iBtnState == kBtnQuitOnly || m_iBtnState == kBtnNone;
    case kCardCounterBtn: return m_iBtnState == kBtnNoCounter || m_iBtnState == kBtnQuitOnly || m_iBtnState == kBtnNone;
    case kSetBtn: return m_iBtnState == kBtnQuitOnly || m_iBtnState == kBtnNone;
    default: return m_iBtnState == kBtnNone;
  }
}

void TopUI::SetBtnOnState(int iState) {
  m_iBtnState = iState;
  RefreshTopBtnLooks();
}

void TopUI::OnButton(int index) {
  switch (index) {
    case kTalkBtn:
    case kCardCounterBtn:
    case kSetBtn: OnPanelButton(index, m_pGameView != nullptr ? m_pGameView->GetGameKind() : 0); return;
    case kQuitBtn:
      // Other open panels close before the view's quit box appears.
      CloseOtherWin(kQuitBtn);
      if (m_pGameView != nullptr) m_pGameView->ShowQuitMsgBox();
      return;
    default: return;
  }
}

void TopUI::SetFinalPoint(int iFinalPoint) {
  if (!ShowValue(m_pFinalPointLabel, iFinalPoint)) return;
  FitCaptionedValues();
  ShowValuesSide();
}

// Room runs from the figure's x up to `right`. With x=60, right=100 and a width of 50, the room is
// 40 and the scale 0.8. Negative room gives 0, and a zero width gives 1.
float TopUI::FitScale(const cocos2d::Node* figure, float right) {
  const float room = right - figure->getPositionX();
  const float width = figure->getContentSize().width;
  return width > room && width > 0 ? std::max(room, 0.0f) / width : 1.0f;
}

void TopUI::FitCaptionedValues() {
  if (m_pScorePanel == nullptr || m_pFinalPointLabel == nullptr || m_pTimesLabel == nullptr) return;
  const cocos2d::Node* timesWord = m_pScorePanel->getChildByName(kCaptionFrame[1]);
  // The left edge of the multiple's word bounds the base score, and the panel's width bounds the
  // multiple.
  if (timesWord == nullptr) return;  // not captioned: the values stand centred on their points
  // The base score up to the multiple's word, the multiple up to the panel's edge.
  const float timesWordLeft = timesWord->getPositionX() - timesWord->getContentSize().width / 2;
  m_pFinalPointLabel->setScale(FitScale(m_pFinalPointLabel, timesWordLeft - kCaptionValueGap));
  m_pTimesLabel->setScale(FitScale(m_pTimesLabel, m_pScorePanel->getContentSize().width - kCaptionValueGap));
}

void TopUI::SetTimes(int iTimes, bool bShowAni) {
  const int mode = m_pGameView != nullptr ? m_pGameView->m_iGameMode : 0;
  // Game modes 1 and 2 draw the multiple on the board from ShowTimesBoard; without that board,
  // these modes show nothing.
  if (mode != 1 && mode != 2) {
    if (!ShowValue(m_pTimesLabel, iTimes)) return;
    FitCaptionedValues();
    ShowValuesSide();
    return;
  }
  if (m_pTimesBoard == nullptr || m_pTimesAtlas == nullptr) return;
  if (iTimes == -1) {
    m_pTimesAtlas->setVisible(false);
    return;
  }
  m_pTimesAtlas->setString(std::to_string(iTimes));
  m_pTimesAtlas->setVisible(true);
  // Every multiple up to the largest fits between the word and the panel's edge.
  const float scale = FitScale(m_pTimesAtlas, m_pScorePanel->getContentSize().width - kBoardDigitsGap);
  // Stopping a running pulse before rescaling keeps it from overwriting the new scale.
  m_pTimesAtlas->stopAllActions();
  m_pTimesAtlas->setScale(scale);
  ShowValuesSide();
  if (!bShowAni) return;
  // A pulse to 1.8 times, then 0.7 times, then back to the fitted scale over 0.6 s, so the final
  // size still fits.
  m_pTimesAtlas->runAction(cocos2d::Sequence::create(cocos2d::ScaleTo::create(0.2f, 1.8f * scale),
                                                     cocos2d::ScaleTo::create(0.3f, 0.7f * scale),
                                                     cocos2d::ScaleTo::create(0.1f, scale)));
}

void TopUI::ShowTimesBoard() {
  if (!isRunning() || m_pTimesBoard != nullptr || m_pScorePanel == nullptr) return;
  // Clearing the panel removes the labels and the word; the labels are nulled so that ShowValue,
  // CaptionScores and FitCaptionedValues all return early afterwards.
  m_pScorePanel->removeAllChildrenWithCleanup(true);
  m_pFinalPointLabel = nullptr;
  m_pTimesLabel = nullptr;
  m_pTimesBoard = cocos2d::Sprite::createWithSpriteFrameName(kBoardFrame);
  if (m_pTimesBoard == nullptr) m_pTimesBoard = cocos2d::Sprite::create();
  m_pTimesBoard->setPosition(Vec2(28, 22));
  m_pScorePanel->addChild(m_pTimesBoard);
  // Digit cells are 18 by 22, starting at '0'.
  m_pTimesAtlas = cocos2d::ui::TextAtlas::create("", kBoardDigits, 18, 22, "0");
  // Left-aligned after the word, on the height of the layout's point.
  m_pTimesAtlas->setAnchorPoint(Vec2(0, 0.5f));
  m_pTimesAtlas->setPosition(Vec2(m_pTimesBoard->getPositionX() + m_pTimesBoard->getContentSize().width / 2 + kBoardDigitsGap,
                                  g_ptTopUIInfo[5].y + 10));
  m_pTimesAtlas->setVisible(false);
  m_pScorePanel->addChild(m_pTimesAtlas);
  m_pScoreSide = m_pScorePanel;
}

void TopUI::CaptionScores() {
  if (!isRunning() || m_pScorePanel == nullptr || m_pFinalPointLabel == nullptr || m_pTimesLabel == nullptr) return;
  // The first caption's name on the panel marks captions as already done, so a second call returns
  // here.
  if (m_pScorePanel->getChildByName(kCaptionFrame[0]) != nullptr) return;
  if (cocos2d::Node* word = m_pScorePanel->getChildByName(kWordNode)) word->setVisible(false);
  const float y = m_pScorePanel->getContentSize().height / 2;
  cocos2d::Label* values[2] = {m_pFinalPointLabel, m_pTimesLabel};
  for (int i = 0; i < 2; ++i) {
    cocos2d::Sprite* word = cocos2d::Sprite::createWithSpriteFrameName(kCaptionFrame[i]);
    if (word == nullptr) word = cocos2d::Sprite::create();
    word->setName(kCaptionFrame[i]);
    word->setPosition(Vec2(kCaptionX[i], y));
    m_pScorePanel->addChild(word);
    values[i]->setAnchorPoint(Vec2(0, 0.5f));
    values[i]->setPosition(Vec2(kCaptionX[i] + word->getContentSize().width / 2 + kCaptionValueGap, y));
  }
  FitCaptionedValues();
}

// ---------------------------------------------------------------- flipping

void TopUI::Squash(cocos2d::Node* panel) {
  // Squashes the panel vertically to nothing, then hides it.
  panel->stopAllActions();
  panel->runAction(cocos2d::Sequence::create(cocos2d::ScaleTo::create(kFlipSeconds, 1.0f, 0.0f),
                                             cocos2d::Hide::create()));
}

void TopUI::Grow(cocos2d::Node* panel) {
  panel->stopAllActions();
  panel->setScaleY(0);
  panel->setVisible(true);
  panel->runAction(cocos2d::ScaleTo::create(kFlipSeconds, 1.0f, 1.0f));
}

void TopUI::RestartFlip(float seconds) {
  // Unscheduling first restarts the full period rather than continuing the old timer.
  unschedule(kFlipKey);
  schedule([this](float dt) { OnFlipTimer(dt); }, seconds, kFlipKey);
}

void TopUI::ShowScorePanel() {
  if (m_pScoreSide == nullptr || m_pCardPanel == nullptr) return;
  // The panel flips only when the card side is up, but the score side's 20 s timer restarts in any
  // case.
  if (m_bCardSide) {
    m_bCardSide = false;
    Squash(m_pCardPanel);
    Grow(m_pScoreSide);
  }
  RestartFlip(kScoreSideSeconds);
}

void TopUI::ShowCardPanel() {
  // When the card side is already up, nothing happens and its timer is not restarted.
  if (m_pScoreSide == nullptr || m_pCardPanel == nullptr || m_bCardSide) return;
  m_bCardSide = true;
  Squash(m_pScoreSide);
  Grow(m_pCardPanel);
  RestartFlip(kCardSideSeconds);
}

void TopUI::ShowValuesSide() {
  if (!m_bCardsStand) ShowScorePanel();
}

void TopUI::EndCardsStand() {
  m_bCardsStand = false;
}

void TopUI::OnFlipTimer(float) {
  // The end of the card side's time also ends the stand.
  if (m_bCardSide) {
    EndCardsStand();
    ShowScorePanel();
  } else {
    ShowCardPanel();
  }
}

cocos2d::Node* TopUI::ShownPanel() const { return m_bCardSide ? m_pCardPanel : m_pScoreSide; }

void TopUI::onEnter() {
  // The mode is set before the base onEnter enables touch.
  setTouchMode(cocos2d::Touch::DispatchMode::ONE_BY_ONE);
  TableTopBar::onEnter();
}

bool TopUI::OnShownPanel(const cocos2d::Touch* touch) const {
  cocos2d::Node* panel = ShownPanel();
  // The touch is brought into the strip's space and divided by the content scale factor before it
  // is tested against the panel's box.
  if (touch == nullptr || panel == nullptr || m_pBarBg == nullptr || !panel->isVisible()) return false;
  const float scale = cocos2d::Director::getInstance()->getContentScaleFactor();
  const Vec2 p = m_pBarBg->convertToNodeSpace(touch->getLocation());
  const Vec2 inBar(p.x / scale, p.y / scale);
  return panel->getBoundingBox().containsPoint(inBar);
}

bool TopUI::onTouchBegan(cocos2d::Touch* touch, cocos2d::Event*) { return OnShownPanel(touch); }

void TopUI::onTouchEnded(cocos2d::Touch* touch, cocos2d::Event*) {
  if (!OnShownPanel(touch)) return;
  // The player turns the bar: the cards' stand is over.
  EndCardsStand();
  if (m_bCardSide)
    ShowScorePanel();
  else
    ShowCardPanel();
}

// ---------------------------------------------------------------- bottom cards

void TopUI::ShowBaseCards(std::vector<int> vcCards, bool bHeld) {
  if (m_pCardPanel == nullptr) return;
  // Only empty slots are filled, and at most kBaseCards; a repeat call leaves placed cards alone.
  for (std::size_t i = 0; i < vcCards.size() && i < kBaseCards; ++i) {
    if (m_pBaseCard[i] != nullptr) continue;
    cocos2d::Sprite* card = Vell_SpriteCardManage::CreateCardSprite(vcCards[i], false, false);
    if (card == nullptr) {
      cocos2d::log("TopUI::ShowBaseCards: no sprite for card %d", vcCards[i]);
      continue;
    }
    card->setPosition(g_ptTopUIBaseCard[i]);
    // A card's scale is capped at kBaseCardScale and by the panel's inner height. A panel 46 tall
    // leaves 40 of room, so a card 200 tall gets 0.2.
    const float room = m_pCardPanel->getContentSize().height - 2 * kBaseCardRim;
    const float height = card->getContentSize().height;
    card->setScale(height > 0 && room > 0 ? std::min(kBaseCardScale, room / height) : kBaseCardScale);
    card->setVisible(false);
    m_pCardPanel->addChild(card);
    m_pBaseCard[i] = card;
  }
  m_bCardsStand = true;
  // Either branch restarts the card side's 10 s timer; a held stand then cancels it, so it lasts
  // until the next ShowBaseCards.
  if (m_bCardSide)
    RestartFlip(kCardSideSeconds);
  else
    ShowCardPanel();
  if (bHeld) unschedule(kFlipKey);
  unschedule(kRevealKey);
  // The cards are added hidden and show after kRevealSeconds; a repeat call restarts that delay.
  scheduleOnce([this](float dt) { RevealBaseCards(dt); }, kRevealSeconds, kRevealKey);
}

void TopUI::RevealBaseCards(float) {
  for (cocos2d::Sprite* card : m_pBaseCard)
    if (card != nullptr) card->setVisible(true);
}

void TopUI::ClearBaseCards() {
  EndCardsStand();
  unschedule(kRevealKey);
  for (cocos2d::Sprite*& card : m_pBaseCard) {
    if (card != nullptr) card->removeFromParentAndCleanup(true);
    card = nullptr;
  }
  // ShowScorePanel schedules a flip, and the unschedule that follows cancels it, so the bar rests
  // on the score side with no timer.
  ShowScorePanel();
  unschedule(kFlipKey);
}
