/*
 * Builds and runs the bottom bar of the PC table: the background strip, the own head, name, money
 * or single-player statistics, a row of panel buttons and a row of quick buttons. The bar keeps
 * the card counter, quick chat, backpack, last-round tip and system box retained across their
 * openings, and ReleasePanels drops them in onExit and in the destructor. A panel button toggles
 * its panel under the bar, hands it a close callback tied to that button, and tells the game view
 * it opened. A quick button is enabled only while the hand buttons are live and the hand wants it.
 * After a chat is sent, the chat button is locked for a while.
 */
#include "classic/BottomUIPC.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cards/SelfHandCard.h"
#include "classic/DDZPackLayer.h"
#include "classic/GameViewPC.h"
#include "classic/LastCardTipPC.h"
#include "classic/SysBoxUIPC.h"
#include "gamedata/LayoutConfig.h"
#include "gamedata/LabelHelpers.h"
#include "gamedata/TextTables.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/framework/SoundManage.h"
#include "platform/framework/YndCodeConvert.h"
#include "platform/framework/YndCommonFunc.h"
#include "platform/framework/YndRemoveChildManage.h"
#include "platform/gamebase/GameRecords.h"
#include "platform/gamebase/GameViewBase.h"
#include "platform/gamebase/NewPlayerHead.h"
#include "table/GameSoundDDZ.h"
#include "widgets/PlayerTitles.h"
#include "widgets/SetLayer.h"
#include "widgets/CardCounterLayer.h"
#include "widgets/TalkLayer.h"

using cocos2d::Vec2;

namespace {

// Sprite sheets added on every onEnter, before any sprite or button below looks up its frame.
constexpr const char* kSheets[] = {"vellddz_res_playerinfo.plist", "vellddz_res_buttomui.plist",
                                   "qorvddz_res_room_ui.plist", "vevad_res_head_icon.plist"};
constexpr const char* kBgFrame = "qorvddzpc_main_bg_2.png";
constexpr const char* kHeadFrame = "qorvddz_roomui_userinfo_player_bg.png";
const Vec2 kBgPos{636, 42};
const Vec2 kHeadFramePos{60, 60};
const Vec2 kHeadPos = kHeadFramePos;  // the head picture sits in its frame
const Vec2 kNamePos{180, 40};
const Vec2 kMoneyPos{328, 40};
// The single-player statistics: between the name and the quick buttons
// (the first at 437, 60 wide), wrapped onto a second line (the title's)
// where one line does not fit there; the strip holds two lines of this size.
const Vec2 kStatsPos{302, 40};
constexpr float kStatsSize = 16;
// Negative orders draw the strip and the head frame under the labels and buttons, which go in at
// the default order 0; the strip is lowest.
constexpr int kZBg = -10;
constexpr int kZHeadFrame = -5;
// The colour of every label made by MakeLabel.
const cocos2d::Color3B kTextColour(188, 222, 255);
// The panel buttons stand side by side from kPanelLeft, each by its own
// width (the card counter's face is wider: its word has three characters).
constexpr float kPanelLeft = 815, kPanelGap = 4, kQuickX = 437, kQuickStep = 66, kButtonY = 42;
// The backpack stands over its button, its foot (136 under this place)
// clear above the bar's strip and the system box's first line; its top stays
// under the own turn's buttons.
const Vec2 kPackPanelPos{960, 212};

const GlobalInfo& Login() { return GameViewBase::m_GlobalInfo; }
// A login play mode of 1 counts as single player: no money shown, and fixed name text with
// statistics.
bool SinglePlayer() { return Login().iPlayMode == 1; }

// A name text of a fixed GBK field as UTF-8; "" for an empty field.
std::string FieldName(const char* field, std::size_t size) {
  // strnlen stops at `size`, so a field without a terminator is read for at most `size` bytes.
  return YndCodeConvert::G2u(std::string_view(field, strnlen(field, size)));
}

}  // namespace

// The bar comes back autoreleased; the caller must add or retain it.
BottomUIPC* BottomUIPC::create(GameViewPC* view) {
  auto* bar = new BottomUIPC(view);
  bar->autorelease();
  return bar;
}

BottomUIPC::BottomUIPC(GameViewPC* view) : YndGameLayer(nullptr), m_pGameView(view) {}

// Drops the panels in case onExit has not run; after onExit each member is already null and
// ReleasePanels does nothing.
BottomUIPC::~BottomUIPC() { ReleasePanels(); }

// ---------------------------------------------------------------- building

void BottomUIPC::onEnter() {
  YndGameLayer::onEnter();
  // Runs on every entry, so the frames are there again for panels rebuilt after an exit.
  for (const char* sheet : kSheets) AddPlist(sheet);
  // The strip, labels and buttons are built once; the panels again after
  // every onExit released them.
  if (m_pNameLabel == nullptr) {
    // A frame that cannot be found gives null, and that piece is left out.
    if (cocos2d::Sprite* bg = cocos2d::Sprite::createWithSpriteFrameName(kBgFrame)) {
      bg->setPosition(kBgPos);
      addChild(bg, kZBg);
    }
    if ((m_pHeadFrame = cocos2d::Sprite::createWithSpriteFrameName(kHeadFrame)) != nullptr) {
      m_pHeadFrame->setPosition(kHeadFramePos);
      addChild(m_pHeadFrame, kZHeadFrame);
    }
    // m_pNameLabel also marks the strip, labels and buttons as built.
    m_pNameLabel = MakeLabel(kNamePos);
    m_pMoneyLabel = MakeLabel(kMoneyPos);
    m_pStatsLabel = MakeLabel(kStatsPos);
    m_pStatsLabel->setSystemFontSize(kStatsSize);
    m_pStatsLabel->setMaxLineWidth(kStatsMaxWidth);
    m_pStatsLabel->setAlignment(cocos2d::TextHAlignment::CENTER);
    // The statistics stay hidden until ShowSingleStats fills them.
    m_pStatsLabel->setVisible(false);
    BuildButtons();
  }
  // The system box, counter and tip are built again here, since ReleasePanels released them and
  // set them to null.
  BuildSysBox();
  BuildCardCounter();
  if (m_pTalkLayer == nullptr) {
    m_pTalkLayer = TalkLayer::create(this);
    // The extra reference keeps the layer alive while it is off the stage between openings;
    // ReleasePanels gives it back.
    m_pTalkLayer->retain();
    m_pTalkLayer->SetNeedDiableOtherTouch(true);
  }
  if (m_pPackLayer == nullptr) {
    // The backpack is the shared instance; the bar holds one reference and places its panel.
    m_pPackLayer = DDZPackLayer::getInstance();
    m_pPackLayer->retain();
    m_pPackLayer->m_ptPackBg = kPackPanelPos;
    DDZPackLayer::LoadPropConf(DDZPackLayer::kPropConfFile);
  }
  // The money comes from the login record; SetSelfMoney leaves it unchanged in single player.
  SetSelfMoney(Login().iMoney);
  SetUserName(GameViewBase::OwnName());
  BuildLastCardTip();
}

cocos2d::Label* BottomUIPC::MakeLabel(const Vec2& at) {
  cocos2d::Label* label = cocos2d::Label::createWithSystemFont("", g_strFontName, kTextSize);
  label->setColor(kTextColour);
  label->setPosition(at);
  addChild(label);
  return label;
}

// Each button's frames are named by its index. A panel button stands by its own width: with a
// first button 60 wide, its centre is 815 + 30 = 845 and the next starts at 815 + 60 + 4 = 879.
// Quick buttons are a fixed step apart, so the third is centred at 437 + 2 × 66 = 569.
void BottomUIPC::BuildButtons() {
  using cocos2d::ui::Button;
  using cocos2d::ui::Widget;
  char normal[64], pressed[64], disabled[64];
  float left = kPanelLeft;
  for (int i = 0; i < kPanelButtons; ++i) {
    std::snprintf(normal, sizeof normal, "qorvddzpc_mainUI_btn_%d_2.png", i);
    std::snprintf(pressed, sizeof pressed, "qorvddzpc_mainUI_btn_%d_3.png", i);
    std::snprintf(disabled, sizeof disabled, "qorvddzpc_mainUI_btn_%d_0.png", i);
    Button* button = Button::create(normal, pressed, disabled, Widget::TextureResType::PLIST);
    button->setTouchEnabled(true);
    button->addClickEventListener([this](cocos2d::Ref* sender) { OnPanelBtnClick(sender); });
    const float width = button->getContentSize().width;
    button->setPosition(Vec2(left + width / 2, kButtonY));
    left += width + kPanelGap;
    // Panel buttons wait for EnableHandButtons; only settings works before the hand starts.
    button->setEnabled(false);
    addChild(button);
    m_pPanelBtn[i] = button;
  }
  m_pPanelBtn[kPanelSettings]->setEnabled(true);
  for (int i = 0; i < kQuickButtons; ++i) {
    std::snprintf(normal, sizeof normal, "qorvddzpc_main_btn_%d_normal.png", i);
    std::snprintf(pressed, sizeof pressed, "qorvddzpc_main_btn_%d_pressed.png", i);
    std::snprintf(disabled, sizeof disabled, "qorvddzpc_main_btn_%d_disabled.png", i);
    Button* button = Button::create(normal, pressed, disabled, Widget::TextureResType::PLIST);
    button->setTouchEnabled(true);
    button->addClickEventListener([this](cocos2d::Ref* sender) { OnQuickBtnClick(sender); });
    button->setPosition(Vec2(kQuickX + kQuickStep * static_cast<float>(i), kButtonY));
    button->setEnabled(false);
    addChild(button);
    m_pQuickBtn[i] = button;
  }
}

void BottomUIPC::onExit() {
  YndGameLayer::onExit();
  ReleasePanels();
  m_pHeadSprite = nullptr;
}

void BottomUIPC::ReleasePanels() {
  // Card counter, quick chat, backpack, last-round tip, system box: each
  // taken off the bar when it is open, then released.
  auto drop = [this](auto*& panel) {
    if (panel == nullptr) return;
    auto* node = static_cast<cocos2d::Node*>(panel);
    if (node->getParent() == this) node->removeFromParentAndCleanup(true);
    node->release();
    panel = nullptr;
  };
  drop(m_pCardCounter);
  drop(m_pTalkLayer);
  drop(m_pPackLayer);
  drop(m_pLastCardTip);
  drop(m_pSysBox);
}

// ---------------------------------------------------------------- the own player

void BottomUIPC::SetSelfMoney(int money) {
  // In single player the money label and m_iMoney stay as they were.
  if (SinglePlayer() || m_pMoneyLabel == nullptr) return;
  m_pMoneyLabel->setString(std::to_string(money));
  m_iMoney = money;
}

void BottomUIPC::SetUserName(const std::string& name) {
  if (m_pNameLabel == nullptr) return;
  m_pNameLabel->setString(name);
  // Shrinks the name to fit kNameMaxWidth.
  FitLabelToWidth(m_pNameLabel, kNameMaxWidth);
}

void BottomUIPC::ShowSingleStats() {
  if (m_pStatsLabel == nullptr) return;
  const GlobalInfo& login = Login();
  char text[160];
  // The score and the win rate each after the word that names it, then the
  // title. A no-break space keeps each figure with its word where the
  // record wraps, as the title keeps whole.
  std::snprintf(text, sizeof text, "积分\u00A0%d  胜率\u00A0%d%%  %s", login.iSingleGameAmount,
                SingleWinRate(login.iSingleWinNum, login.iSingleLoseNum),
                GetScoreTitle(login.iSingleGameAmount).c_str());
  m_pStatsLabel->setString(text);
  m_pStatsLabel->setVisible(true);
}

void BottomUIPC::SetSelfInfo(PlayerNode* self) {
  // Single player shows fixed name text and the login statistics, and skips money and the head.
  if (SinglePlayer()) {
    SetUserName(GameText(kSingleNameText));
    ShowSingleStats();
    return;
  }
  if (self == nullptr) return;
  SetSelfMoney(self->iMoney);
  // The record's nickname, else its user name; a record that names nobody
  // (the game server's carries no user name) leaves the name the player has.
  std::string name = GameViewBase::IsGivenName(std::string_view(self->szNickName, sizeof self->szNickName))
                         ? FieldName(self->szNickName, sizeof self->szNickName)
                         : FieldName(self->szUserName, sizeof self->szUserName);
  SetUserName(name.empty() ? GameViewBase::OwnName() : name);
  // The old head is removed first, so only one head picture is shown.
  if (m_pHeadSprite != nullptr) {
    m_pHeadSprite->removeFromParent();
    m_pHeadSprite = nullptr;
  }
  char frame[48];
  // The frame name takes the icon number converted from the record's head id.
  std::snprintf(frame, sizeof frame, "vevad_head_icon_%d.png", NewPlayerHead::ConvertPlayerIcon(self->cHeadID));
  m_pHeadSprite = cocos2d::Sprite::createWithSpriteFrameName(frame);
  if (m_pHeadSprite != nullptr) {
    m_pHeadSprite->setPosition(kHeadPos);
    m_pHeadSprite->setScale(kHeadScale);
    addChild(m_pHeadSprite);
  }
  if (m_pPackLayer != nullptr) m_pPackLayer->AddUserProp(1, 0, 0, 0, true);
}

// ---------------------------------------------------------------- panel buttons

bool BottomUIPC::TogglePanel(cocos2d::Node* panel, cocos2d::Node* opener) {
  // Returns true only when the panel was opened; a null panel, or one that was closed, gives
  // false.
  if (panel == nullptr) return false;
  if (panel->isRunning()) {
    // A running panel is closed through the remove manager, not detached directly.
    YndRemoveChildManage::sharedRemoveChildManage()->RemoveChild(panel, panel->getParent());
    return false;
  }
  // Not on the stage: it may still hang under a parent that left it.
  if (panel->getParent() != nullptr) panel->removeFromParentAndCleanup(true);
  // Every panel goes in at kZPanel, above the strip and buttons.
  addChild(panel, kZPanel);
  // Only YndGameLayer panels get the opener button and its close callback.
  if (auto* layer = dynamic_cast<YndGameLayer*>(panel))
    layer->SetOpenerButton(opener, [this, panel] { CloseByPanelButton(panel); });
  Opened(panel);
  return true;
}

void BottomUIPC::PlayClickSound() {
  GameSoundDDZ::shareGameSoundDDZ();
  char sound[32];
  std::snprintf(sound, sizeof sound, "ddzSound/%d.mp3", kClickSound);
  // The sound path is formatted from kClickSound.
  SoundManage::shareSoundManage()->PlaySoundByFile(sound);
}

void BottomUIPC::CloseByPanelButton(cocos2d::Node* panel) {
  PlayClickSound();
  ClosePanel(panel);
}

bool BottomUIPC::AcceptTalkClick() {
  // The first click is always taken. After that, a click is taken only once kTalkClickGapMs has
  // passed since the last one taken: with a gap of 500, a click 300 ms later is refused. The
  // unsigned difference stays right when the clock wraps.
  const unsigned now = GetTime();
  if (m_bTalkClicked && now - m_uLastTalkClickMs < kTalkClickGapMs) return false;
  m_bTalkClicked = true;
  m_uLastTalkClickMs = now;
  return true;
}

void BottomUIPC::Opened(cocos2d::Node* panel) {
  if (m_pGameView != nullptr) m_pGameView->OnPanelOpened(panel);
}

void BottomUIPC::OnPanelBtnClick(cocos2d::Ref* sender) {
  // The click sounds before the sender check, so even an unknown sender plays it.
  PlayClickSound();

  const auto it = std::find(m_pPanelBtn.begin(), m_pPanelBtn.end(), sender);
  if (sender == nullptr || it == m_pPanelBtn.end()) return;
  cocos2d::ui::Button* button = *it;
  switch (static_cast<int>(it - m_pPanelBtn.begin())) {
    case kPanelCounter:
      ToggleCardCounter();
      break;
    case kPanelSettings: {
      // Without a view, the settings open for game kind 0.
      const int kind = m_pGameView != nullptr ? m_pGameView->GetGameKind() : 0;
      TogglePanel(SetLayer::shareSetLayer(SetLayer::kFromTable, kind), button);
      break;
    }
    case kPanelPack:
      // The backpack contents are shown only on an opening, not on a close.
      if (TogglePanel(m_pPackLayer, button)) m_pPackLayer->ShowPack();
      break;
    case kPanelTalk:
      // The click gap holds back an opening click only.
      if (m_pTalkLayer == nullptr || (!m_pTalkLayer->isRunning() && !AcceptTalkClick())) return;
      TogglePanel(m_pTalkLayer, button);
      break;
    default:
      break;
  }
}

std::vector<cocos2d::Node*> BottomUIPC::OpenPanels() const {
  SetLayer* settings = SetLayer::sharedIfAny();
  // The settings layer is shared, so it counts only while this bar is its parent. The system box
  // is never listed.
  cocos2d::Node* panels[] = {settings != nullptr && settings->getParent() == this ? settings : nullptr,
                             m_pPackLayer, m_pTalkLayer, m_pCardCounter, m_pLastCardTip};
  std::vector<cocos2d::Node*> open;
  for (cocos2d::Node* panel : panels)
    if (panel != nullptr && panel->isRunning() && panel->isVisible()) open.push_back(panel);
  return open;
}

void BottomUIPC::ClosePanel(cocos2d::Node* panel) {
  if (panel == nullptr || !panel->isRunning()) return;
  // The counter and the tip close through their toggles, so a close goes the same way whether it
  // comes from the bar or from the view.
  if (panel == m_pCardCounter) {
    ToggleCardCounter();
  } else if (panel == m_pLastCardTip) {
    ToggleLastCardTip();
  } else {
    YndRemoveChildManage::sharedRemoveChildManage()->RemoveChild(panel, panel->getParent());
  }
}

void BottomUIPC::AddOpenPanels(std::vector<OpenTablePanel>& open) {
  for (cocos2d::Node* panel : OpenPanels())
    open.push_back({panel, [this, panel] { ClosePanel(panel); }, panel == m_pCardCounter});
}

void BottomUIPC::SetPanelButtonEnabled(int index, bool enabled) {
  if (cocos2d::ui::Button* button = GetPanelButton(index)) button->setEnabled(enabled);
}

// ---------------------------------------------------------------- quick buttons

SelfHandCard* BottomUIPC::OwnHand() const {
  // No hand while the bar is off the stage or has no view.
  if (m_pGameView == nullptr || !isRunning()) return nullptr;
  return m_pGameView->GetSelfHand();
}

void BottomUIPC::OnQuickBtnClick(cocos2d::Ref* sender) {
  const auto it = std::find(m_pQuickBtn.begin(), m_pQuickBtn.end(), sender);
  if (sender == nullptr || it == m_pQuickBtn.end()) return;
  const int index = static_cast<int>(it - m_pQuickBtn.begin());
  // The last-round tip needs no hand.
  if (index == kQuickLastRound) {
    ToggleLastCardTip();
    return;
  }
  SelfHandCard* hand = OwnHand();
  if (hand == nullptr) return;
  switch (index) {
    case kQuickTriple:
      hand->SelectTriple();
      break;
    case kQuickStraight:
      hand->SelectStraight();
      break;
    case kQuickPairStraight:
      hand->SelectPairStraight();
      break;
    case kQuickBomb:
      hand->SelectBomb();
      break;
    case kQuickSort:
      // An empty hand does not change the order.
      if (hand->GetCardCount() < 1) return;
      // Cycles 0 → 1 → 2 → 0; any value outside 0 to 2 starts over at 0.
      g_iHandSortOrder = g_iHandSortOrder >= 0 && g_iHandSortOrder < 2 ? g_iHandSortOrder + 1 : 0;
      hand->SortCards();
      break;
    default:
      break;
  }
}

void BottomUIPC::SetQuickButtonEnabled(int button, bool enabled) {
  // Accepts indexes 0 to kQuickSort. The wish is stored even while the hand buttons are off, and
  // EnableHandButtons applies it later.
  if (button < 0 || button > kQuickSort) return;
  m_bQuickWanted[static_cast<std::size_t>(button)] = enabled;
  ApplyQuickButton(button);
}

void BottomUIPC::ApplyQuickButton(int button) {
  if (m_pQuickBtn[static_cast<std::size_t>(button)] == nullptr) return;
  // A button is enabled only while the hand buttons are live and the hand wants it.
  m_pQuickBtn[static_cast<std::size_t>(button)]->setEnabled(m_bHandButtonsLive &&
                                                            m_bQuickWanted[static_cast<std::size_t>(button)]);
}

void BottomUIPC::EnableHandButtons() {
  for (int i = 0; i < kPanelButtons; ++i) SetPanelButtonEnabled(i, true);
  m_bHandButtonsLive = true;
  // The hand tells what it holds now; later changes follow as it lays out.
  if (SelfHandCard* hand = OwnHand()) {
    // Only a hand whose bottom bar is this one reports its wishes, before they are applied below.
    if (hand->GetBottomBar() == this) hand->UpdateQuickSelectButtons();
  }
  for (int i = 0; i <= kQuickSort; ++i) ApplyQuickButton(i);
}

void BottomUIPC::DisableHandButtons() {
  // Wishes are kept, so the next EnableHandButtons restores them; every quick button, the
  // last-round one included, is disabled.
  m_bHandButtonsLive = false;
  for (int i = 0; i < kPanelButtons; ++i) SetPanelButtonEnabled(i, false);
  for (cocos2d::ui::Button* button : m_pQuickBtn) {
    if (button != nullptr) button->setEnabled(false);
  }
}

void BottomUIPC::EnableLastRoundButton() {
  // Bypasses the stored wish and the live flag.
  if (m_pQuickBtn[kQuickLastRound] != nullptr) m_pQuickBtn[kQuickLastRound]->setEnabled(true);
}

// ---------------------------------------------------------------- quick chat lock

void BottomUIPC::CallBackSendTalk() {
  SetPanelButtonEnabled(kPanelTalk, false);
  // A new send restarts the lock from now rather than keeping the earlier timer.
  unschedule(kReEnableTalkKey);
  scheduleOnce([this](float dt) { EnableTalkBtn(dt); }, kTalkLockSeconds, kReEnableTalkKey);
}

void BottomUIPC::EnableTalkBtn(float) {
  SetPanelButtonEnabled(kPanelTalk, true);
  unschedule(kReEnableTalkKey);
}

// ---------------------------------------------------------------- system box, counter, last round

namespace {
const Vec2 kSysBoxPos{1040, 44};
const Vec2 kCounterPos{0, -14};
}  // namespace

void BottomUIPC::BuildSysBox() {
  // The box is made once while it is retained, then placed and attached when it has no parent.
  if (m_pSysBox == nullptr) {
    m_pSysBox = SysBoxUIPC::create();
    m_pSysBox->retain();
  }
  m_pSysBox->setPosition(kSysBoxPos);
  if (m_pSysBox->getParent() == nullptr) addChild(m_pSysBox);
}

void BottomUIPC::BuildCardCounter() {
  // Zero counts in the login's mode; kept, added when the player opens it.
  if (m_pCardCounter != nullptr) return;
  m_pCardCounter = CardCounterLayer::create(m_pGameView);
  m_pCardCounter->retain();
  m_pCardCounter->ClearCards(m_pGameView != nullptr ? m_pGameView->GetGameKind() : 0);
}

void BottomUIPC::BuildLastCardTip() {
  if (m_pLastCardTip != nullptr) return;
  m_pLastCardTip = LastCardTipPC::create();
  m_pLastCardTip->retain();
}

bool BottomUIPC::IsSysBoxRunning() const { return m_pSysBox != nullptr && m_pSysBox->isRunning(); }

void BottomUIPC::AddSysMessage(const char* text, int kind) {
  // Null text is sent as empty, and the kind is narrowed to char.
  if (m_pSysBox != nullptr) m_pSysBox->AddMessage(text != nullptr ? text : "", static_cast<char>(kind));
}

CardCounterLayer* BottomUIPC::GetOpenCardCounter() const {
  return m_pCardCounter != nullptr && m_pCardCounter->isRunning() ? m_pCardCounter : nullptr;
}

void BottomUIPC::ToggleCardCounter() {
  if (m_pCardCounter == nullptr) return;
  if (m_pCardCounter->isRunning()) {
    // Closes through the remove manager, as other panels are closed.
    YndRemoveChildManage::sharedRemoveChildManage()->RemoveChild(m_pCardCounter, this);
    return;
  }
  // Not on the stage but still under some parent: it is detached before being added here.
  if (m_pCardCounter->getParent() != nullptr) m_pCardCounter->removeFromParentAndCleanup(true);
  m_pCardCounter->setPosition(kCounterPos);
  addChild(m_pCardCounter, kZPanel);
  m_pCardCounter->setVisible(true);
  m_pCardCounter->SetShow(true);
  // The callback captures this counter, so it closes the instance it was opened with.
  CardCounterLayer* counter = m_pCardCounter;
  m_pCardCounter->SetOpenerButton(GetPanelButton(kPanelCounter), [this, counter] { CloseByPanelButton(counter); });
  Opened(m_pCardCounter);
}

namespace {
// The table's last round as the tip reads it: three seats of 20 card codes,
// and which of them passed.
struct LastRound {
  int cards[LastCardTipPC::kSeats][LastCardTipPC::kCardsPerSeat];
  bool passed[LastCardTipPC::kSeats];
};
LastRound LastRoundOf(const GameViewPC& view) {
  // Value-initialised, so the table is zeroed before each seat's codes are copied in.
  LastRound round{};
  for (int seat = 0; seat < LastCardTipPC::kSeats; ++seat) {
    for (int i = 0; i < LastCardTipPC::kCardsPerSeat; ++i) round.cards[seat][i] = view.m_TableItem.iLastOutCard[seat][i];
    round.passed[seat] = view.LastRoundPassed(seat);
  }
  return round;
}
}  // namespace

void BottomUIPC::ToggleLastCardTip() {
  if (m_pLastCardTip == nullptr) return;
  if (m_pLastCardTip->isRunning()) {
    // The tip closes by direct removal, without the remove manager.
    m_pLastCardTip->removeFromParentAndCleanup(true);
    return;
  }
  if (m_pLastCardTip->getParent() != nullptr) m_pLastCardTip->removeFromParentAndCleanup(true);
  addChild(m_pLastCardTip, kZPanel);
  m_pLastCardTip->SetOpenerButton(GetQuickButton(kQuickLastRound), [this] { ClosePanel(m_pLastCardTip); });
  // Without a view the tip is added but not filled, and no one is told that it opened.
  if (m_pGameView == nullptr) return;
  const LastRound round = LastRoundOf(*m_pGameView);
  m_pLastCardTip->ShowLastRound(round.cards, round.passed);
  Opened(m_pLastCardTip);
}

void BottomUIPC::RefreshLastCardTip() {
  // Refreshes only while the tip is open, so a closed tip holds a stale round until it is opened
  // again.
  if (m_pLastCardTip == nullptr || !m_pLastCardTip->isRunning() || m_pGameView == nullptr) return;
  const LastRound round = LastRoundOf(*m_pGameView);
  m_pLastCardTip->ShowLastRound(round.cards, round.passed);
}
