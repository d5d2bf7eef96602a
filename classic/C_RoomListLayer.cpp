// C_RoomListLayer: the screen, the buttons and entering a room. The lobby's
// returns, the web replies and the invitation buttons: C_RoomListWeb.cpp.
#include "classic/C_RoomListLayer.h"

#include <ctime>
#include <string>

#include "classic/C_RoomBtn.h"
#include "classic/RoomOrder.h"
#include "classic/RoomUI.h"
#include "gamedata/GameKinds.h"
#include "gamedata/LayoutConfig.h"
#include "platform/engine/Action.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/UserDefault.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/framework/SoundManage.h"
#include "platform/framework/YndConf.h"
#include "platform/framework/YndImageSprite.h"
#include "platform/framework/YndLocalData.h"
#include "platform/gamebase/BasePT.h"
#include "platform/gamebase/GameMsgBox.h"
#include "platform/gamebase/GameSceneBase.h"
#include "platform/gamebase/GameViewBase.h"
#include "platform/os/LobbyMessage.h"
#include "platform/os/OsApiBase.h"
#include "platform/os/OsApiCommon.h"
#include "platform/os/Text.h"
#include "table/GameSoundDDZ.h"
#include "widgets/AllGameRuleLayer.h"
#include "widgets/RoomTips.h"

using cocos2d::Vec2;

namespace {

// Game ids with their own look: BuildBackground gives both the fixed background with the table and
// chair, and on entering the list of game 52 the shared all-rules dialog is emptied before its
// room buttons hand it their rules.
constexpr int kFourPlayerGame = 48;
constexpr int kSuperGame = 52;
// The day background runs from hour 7 through hour 17 inclusive: at 17:59 the day picture is
// shown, at 18:00 the night one.
constexpr int kDayFirstHour = 7;
constexpr int kDayLastHour = 17;
// Applied once, when the scrolling tip is first created in onEnter.
const cocos2d::Color3B kTipsColour(136, 234, 255);
constexpr float kTipsFontSize = 22;
// How far the tip strip's frame reaches past the tip's clip on the right.
constexpr float kTipsFrame = 2;

// The quick start's glow and its two sets of four sparkles, at the corners
// of its plate, off its word.
constexpr float kGlowStep = 0.5833f;
// Index i ties a corner to its scale here and to its delay of i/3 s in BuildQuickStart, so the
// corners flash in turn.
const Vec2 kSparklePos[4] = {Vec2(18, 74), Vec2(202, 74), Vec2(202, 16), Vec2(18, 16)};
constexpr float kSparkleScale[4] = {0.6f, 0.67f, 0.7f, 0.88f};
// Each frame is placed at all four corners, so the plate carries eight sparkles.
const char* const kSparkleFrames[2] = {"qorvddz_roomui_quickstart_ani_lz_1.png",
                                       "qorvddz_roomui_quickstart_ani_lz_2.png"};

// Builds "ddzSound/<number>.mp3"; music plays looped, a sound once. The 32 bytes hold the 13 fixed
// characters and any int.
void PlayRoomSound(int number, bool music) {
  char path[32];
  std::snprintf(path, sizeof path, "ddzSound/%d.mp3", number);
  if (music) {
    SoundManage::shareSoundManage()->PlayMusicByFile(path, true);
  } else {
    SoundManage::shareSoundManage()->PlaySoundByFile(path);
  }
}

}  // namespace

// The web queries go out at construction, before onEnter; the layer is registered as the shared
// room list first so their replies can find it.
C_RoomListLayer::C_RoomListLayer(int gameId) : m_iGameID(gameId) {
  init();
  shareRoomListLayer(this);
  SendWebQueries();
}

// The lobby view is cleared only while it is still this layer, so a newer lobby view stays set;
// the tip retained in onEnter is released here.
C_RoomListLayer::~C_RoomListLayer() {
  if (OsApiBase::shareOsApi()->GetLobbyView() == this) OsApiBase::shareOsApi()->SetLobbyView(nullptr);
  if (m_pTips != nullptr) m_pTips->release();
}

// Read at each click, so every money check sees the current amount.
int C_RoomListLayer::Money() const { return GameViewBase::m_GlobalInfo.iMoney; }

// Local hour of GetNowTime, through the reentrant localtime_r.
int C_RoomListLayer::LocalHour() {
  const std::time_t now = static_cast<std::time_t>(GetNowTime());
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_hour;
}

// ---------------------------------------------------------------- the screen

void C_RoomListLayer::AddScreenNode(cocos2d::Node* node, int z) {
  // A null node is skipped so create() results can be passed straight in; the list lets onExit
  // take off exactly what was added.
  if (node == nullptr) return;
  addChild(node, z);
  m_vcScreenNodes.pushBack(node);
}

// Enter sound first, then the background music is stopped before the room music starts looping.
void C_RoomListLayer::onEnter() {
  PlayRoomSound(kSoundEnter, false);
  SoundManage::shareSoundManage()->StopBackgroundMusic();
  PlayRoomSound(kMusicRoom, true);
  if (m_iGameID == kSuperGame) RoomUI::SharedAllGameRule()->ClearGames();

  OsApiBase::shareOsApi()->SetLobbyView(this);
  // A pending orientation change left by the game view is undone once and its flag cleared, so
  // later entries do not repeat it.
  if (GameSceneBase::m_pGameView != nullptr && GameSceneBase::m_pGameView->m_bChangeOrientation != 0) {
    if (GameSceneBase::m_pGameScene != nullptr) GameSceneBase::m_pGameScene->ChangeDeviceOrientation(false);
    GameSceneBase::m_pGameView->m_bChangeOrientation = 0;
  }

  setTouchEnabled(true, false);
  AddPlist("vellddz_res_room.plist");
  // The base builds the room buttons here; the saved-server lookup below scans them, so it must
  // come after this call.
  RoomListLayer::onEnter();  // builds the buttons (BuildRoomBtns)
  m_bEntered = 1;

  BuildBackground();
  setKeypadEnabled(true);

  // A panel that already has a parent is taken off it first, so addChild never meets a parented
  // node.
  if (RoomUI* panel = RoomUI::create(RoomUI::kModeRoomList)) {
    if (panel->getParent() != nullptr) panel->removeFromParent();
    AddScreenNode(panel, kZPanel);
  }
  // The tip is created and retained once: onExit takes it off the layer, the retain keeps it
  // alive, and each onEnter adds it back.
  if (m_pTips == nullptr) {
    m_pTips = RoomTips::create();
    m_pTips->retain();
    m_pTips->SetFontSize(kTipsFontSize);
    m_pTips->setColor(kTipsColour);
  }
  m_pTips->setPosition(Vec2(static_cast<float>(BasePT::g_iWindowWidth) / 2, g_ptTipsBg.y));
  AddScreenNode(m_pTips, kZTips);
  if (cocos2d::Sprite* bg = cocos2d::Sprite::createWithSpriteFrameName("qorvddz_roomui_tips_bg.png")) {
    // The strip ends where the scrolling tip is cut, its frame round the
    // window's right end; the loudspeaker stands in its left part.
    const float right = RoomTips::kClipWidth / 2 + kTipsFrame;
    // The strip's right end sits RoomTips::kClipWidth / 2 + kTipsFrame right of the tip's centre;
    // for example a 600-wide strip with a 500-wide clip ends 252 right, so its centre is 252 - 300
    // = 48 left of the tip.
    bg->setPosition(m_pTips->getPosition() + Vec2(right - bg->getContentSize().width / 2, 0));
    AddScreenNode(bg, -1);
  }
  if (cocos2d::Sprite* speaker = cocos2d::Sprite::createWithSpriteFrameName("qorvddz_roomui_tips_laba.png")) {
    // The loudspeaker stands 30 points left of the clip's left edge.
    speaker->setPosition(m_pTips->getPosition() - Vec2(RoomTips::kClipWidth / 2 + 30, 0));
    AddScreenNode(speaker, 1);
  }
  BuildQuickStart();

  m_iInviteGameID = kInviteGameID;
  ShowEnterCompetePopup();
  ShowEnterPYJPopup();

  // A saved server id of 1 or more whose room is listed is entered a frame later by
  // EnterLobbyPlayServer; otherwise the first-entry start is tried instead, so the two never both
  // run.
  const int playServer = YndLocalData::sharedLocalData()->getIntegerForKey(kKeyPlayServer, 0);
  const bool listed = playServer >= 1 && LastRoomWhere([playServer](const RoomItemInfo& r) {
                        return r.pServerInfo->iServerID == playServer;
                      }) != nullptr;
  if (listed) {
    AddNextFrameToDo(&C_RoomListLayer::EnterLobbyPlayServer);
  } else {
    EnterFirstTime();
  }
}

// Only screen nodes still parented to this layer are removed; pointers to nodes no longer held are
// reset so a later onEnter rebuilds them.
void C_RoomListLayer::onExit() {
  RoomListLayer::onExit();
  for (cocos2d::Node* node : m_vcScreenNodes) {
    if (node->getParent() == this) node->removeFromParent();
  }
  m_vcScreenNodes.clear();
  m_pBackground = nullptr;
  m_pQuickStartBtn = nullptr;
  if (m_pCompeteBtn != nullptr) m_pCompeteBtn->removeFromParent();
  if (m_pPYJBtn != nullptr) m_pPYJBtn->removeFromParent();
  m_pCompeteBtn = nullptr;
  m_pPYJBtn = nullptr;
  if (OsApiBase::shareOsApi()->GetLobbyView() == this) OsApiBase::shareOsApi()->SetLobbyView(nullptr);
}

// The back key leaves the list.
void C_RoomListLayer::onKeyPressed(cocos2d::EventKeyboard::KeyCode keyCode, cocos2d::Event*) {
  if (keyCode == cocos2d::EventKeyboard::KeyCode::KEY_BACK) QuitRoomList(nullptr);
}

void C_RoomListLayer::BuildBackground() {
  // Games 48 and 52 stack the background at -100, the chair at -60 and the table at -50; the
  // others show one day or night picture at -10. Either way the black layer at -9, alpha 128 of
  // 255, dims all of it.
  if (m_iGameID == kFourPlayerGame || m_iGameID == kSuperGame) {
    m_pBackground = YndImageSprite::spriteWithFile("veriz_bg.jpg");
    if (m_pBackground != nullptr) {
      m_pBackground->setPosition(Vec2(BasePT::g_iWindowWidth / 2.0f, BasePT::g_iWindowHeight / 2.0f));
      AddScreenNode(m_pBackground, -100);
    }
    if (cocos2d::Sprite* table = cocos2d::Sprite::createWithSpriteFrameName("veriz_table.png")) {
      table->setPosition(g_ptBgTable);
      AddScreenNode(table, -50);
    }
    if (cocos2d::Sprite* chair = cocos2d::Sprite::createWithSpriteFrameName("veriz_chair.png")) {
      chair->setPosition(g_ptBgChair);
      AddScreenNode(chair, -60);
    }
  } else {
    const int hour = LocalHour();
    const bool day = hour >= kDayFirstHour && hour <= kDayLastHour;
    m_pBackground = YndImageSprite::spriteWithFile(day ? "qorvddz_bg_day.jpg" : "qorvddz_bg_night.jpg");
    if (m_pBackground != nullptr) {
      m_pBackground->setPosition(Vec2(BasePT::g_iWindowWidth / 2.0f, BasePT::g_iWindowHeight / 2.0f));
      AddScreenNode(m_pBackground, -10);
    }
  }
  AddScreenNode(cocos2d::LayerColor::create(cocos2d::Color4B(0, 0, 0, 128)), -9);
}

void C_RoomListLayer::BuildQuickStart() {
  // Only the normal image is given, taken from the loaded plist.
  m_pQuickStartBtn = cocos2d::ui::Button::create("qorvddz_roomui_quick_start.png", "", "",
                                                 cocos2d::ui::Widget::TextureResType::PLIST);
  m_pQuickStartBtn->setPosition(g_ptQuickStart);
  m_pQuickStartBtn->addClickEventListener([this](cocos2d::Ref* sender) { OnQuickStart(sender); });
  AddScreenNode(m_pQuickStartBtn, kZQuickStart);
  const cocos2d::Size size = m_pQuickStartBtn->getContentSize();

  if (cocos2d::Sprite* glow = cocos2d::Sprite::createWithSpriteFrameName("qorvddz_roomui_quickstart_ani_qorv.png")) {
    // Additive blending (source alpha, one) makes the glow brighten the plate under it.
    glow->setBlendFunc(cocos2d::BlendFunc{cocos2d::GL_SRC_ALPHA, cocos2d::GL_ONE});
    glow->setPosition(Vec2(size.width / 2, size.height / 2));
    // Fades to 128 and back to 255, 0.5833 s each, about 1.17 s per cycle.
    glow->runAction(cocos2d::RepeatForever::create(cocos2d::Sequence::create(
        cocos2d::FadeTo::create(kGlowStep, 128), cocos2d::FadeTo::create(kGlowStep, 255), nullptr)));
    m_pQuickStartBtn->addChild(glow, 1);
  }
  for (const char* frame : kSparkleFrames) {
    for (int i = 0; i < 4; ++i) {
      cocos2d::Sprite* sparkle = cocos2d::Sprite::createWithSpriteFrameName(frame);
      if (sparkle == nullptr) continue;
      sparkle->setBlendFunc(cocos2d::BlendFunc{cocos2d::GL_SRC_ALPHA, cocos2d::GL_ONE});
      sparkle->setOpacity(0);
      sparkle->setScale(kSparkleScale[i]);
      sparkle->setPosition(kSparklePos[i]);
      // Every corner's loop lasts the same 34/24 s: for i = 0 it is 0 + 0.25 + 28/24, for i = 3 it
      // is 1 + 0.25 + 4/24, so the stagger of i/3 s holds on every round.
      sparkle->runAction(cocos2d::RepeatForever::create(cocos2d::Sequence::create(
          cocos2d::DelayTime::create(i / 3.0f), cocos2d::FadeTo::create(0.125f, 0),
          cocos2d::FadeTo::create(0.125f, 255), cocos2d::DelayTime::create(((3 - i) * 8 + 4) / 24.0f), nullptr)));
      m_pQuickStartBtn->addChild(sparkle, 2);
    }
  }
}

// A user's first entry (login-record room value 10100) starts a game at once.
void C_RoomListLayer::EnterFirstTime() {
  // The key is built from the first-entry kind and the user id, so each user and kind is marked
  // apart.
  const GameSceneBase* scene = GameSceneBase::m_pGameScene;
  if (scene == nullptr || scene->GetLoginRoomValue() != 10100) return;
  char key[64];
  std::snprintf(key, sizeof key, kKeyFirstInto, GameViewBase::m_GlobalInfo.iFirstIntoKind,
                GameViewBase::m_GlobalInfo.iUserID);
  YndLocalData* store = YndLocalData::sharedLocalData();
  if (store->getIntegerForKey(key, 0) != 0) return;
  // The mark is stored and flushed before the start is queued, so the automatic start happens at
  // most once even if entering fails.
  store->setIntegerForKey(key, 1);
  store->flush();
  AddNextFrameToDo([this] { OnQuickStart(nullptr); });
}

// ---------------------------------------------------------------- sounds

void C_RoomListLayer::PlayRoomMusic() {
  // Only the shared game sound instance is obtained; its result is unused.
  GameSoundDDZ::shareGameSoundDDZ();
  SoundManage::shareSoundManage()->StopBackgroundMusic();
  PlayRoomSound(kMusicRoom, true);
}

void C_RoomListLayer::DailyScreenSetRecord() {
  GameSoundDDZ::shareGameSoundDDZ();
  SoundManage::shareSoundManage()->StopBackgroundMusic();
  // Views other than the classic one stop here, after the music has already been stopped.
  if (g_iGameViewType != ddz::kViewClassic) return;
  const std::time_t now = static_cast<std::time_t>(GetNowTime());
  std::tm local{};
  localtime_r(&now, &local);
  // Month times 100 plus day: 7 March gives 307. The stored record is only ever raised.
  const int today = (local.tm_mon + 1) * 100 + local.tm_mday;
  cocos2d::UserDefault* store = cocos2d::UserDefault::getInstance();
  if (today > store->getIntegerForKey(kKeyScreenSetDate, 0)) {
    store->setIntegerForKey(kKeyScreenSetDate, today);
    store->flush();
  }
}

// ---------------------------------------------------------------- the buttons

void C_RoomListLayer::BuildRoomBtns() { RoomListLayer::BuildRoomBtns(); }

// FilterRooms does the filtering; the first room's minimum money is kept only when rooms remain,
// and the few-rooms flag is set here but never cleared.
void C_RoomListLayer::FilterRoomItems(std::vector<RoomItemInfo>& listed, std::vector<RoomItemInfo>& all, int money) {
  const GameSceneBase* scene = GameSceneBase::m_pGameScene;
  const bool kind22 = scene != nullptr && scene->IsKind22Mapped();
  const ddz::rooms::FilterResult result = ddz::rooms::FilterRooms(listed, all, m_iGameID, kind22, money);
  if (!listed.empty()) m_iFirstRoomMinMoney = result.firstRoomMinMoney;
  if (result.fewRooms) m_bFewRooms = 1;
}

// Every button of this list is a C_RoomBtn.
RoomBtn* C_RoomListLayer::CreateRoomBtn(RoomItemInfo* room) { return C_RoomBtn::create(room); }

// Null for an index out of range, a null button, or a room lacking server or rule info, so callers
// may use pServerInfo and pRuleInfo freely.
RoomItemInfo* C_RoomListLayer::ButtonRoom(std::size_t i) const {
  if (i >= m_vcRoomBtn.size() || m_vcRoomBtn[i] == nullptr) return nullptr;
  RoomItemInfo* room = m_vcRoomBtn[i]->GetRoomItemInfo();
  return room != nullptr && room->pServerInfo != nullptr && room->pRuleInfo != nullptr ? room : nullptr;
}

template <class Pick>
RoomItemInfo* C_RoomListLayer::LastRoomWhere(Pick pick) const {
  // Scans from the last button to the first, so among matches the one latest in the list wins;
  // `i-- > 0` ends after index 0 and handles an empty list.
  for (std::size_t i = m_vcRoomBtn.size(); i-- > 0;) {
    RoomItemInfo* room = ButtonRoom(i);
    if (room != nullptr && pick(*room)) return room;
  }
  return nullptr;
}

// ---------------------------------------------------------------- entering a room

void C_RoomListLayer::Ask(const char* key, cocos2d::SEL_MenuHandler confirm) {
  // A missing key gives empty text; `confirm` is handed to the box with this layer as its target.
  std::string text;
  GetValueStr(text, key, kQuestionFile, kQuestionSection, "");
  GameMsgBox::shareMessageBox()->ShowMessage(text.c_str(), 11, this, confirm);
}

// First pick: the last open room the money fits, neither rob class nor a Super room of the Super
// class; then any last open fitting room. With none, the first button decides: money at or over
// its maximum asks for the automatic game, under its minimum asks for the lead when allowed, else
// the first room is entered anyway.
void C_RoomListLayer::OnQuickStart(cocos2d::Ref*) {
  const int money = Money();
  auto fitsOpen = [this, money](const RoomItemInfo& r) { return ddz::rooms::Fits(r, money) && CheckRoomTime(&r); };
  RoomItemInfo* room = LastRoomWhere([&](const RoomItemInfo& r) {
    const int roomClass = r.pRuleInfo->iRoomClass;
    return roomClass != ddz::rooms::kRobClass &&
           !(ddz::rooms::IsSuper(r) && roomClass == ddz::rooms::kSuperRoomClass) && fitsOpen(r);
  });
  if (room == nullptr) room = LastRoomWhere(fitsOpen);
  if (room != nullptr) {
    onBtnEnterGame(room);
    return;
  }
  RoomItemInfo* first = ButtonRoom(0);
  if (first == nullptr) return;
  // Kept for CallBackAutoGame, which looks for a room of this class.
  m_iCurRoomClass = first->pRuleInfo->iRoomClass;
  if (money >= first->pRuleInfo->iMaxMoney) {
    Ask(kAskAutoGame, static_cast<cocos2d::SEL_MenuHandler>(&C_RoomListLayer::CallBackAutoGame));
  } else if (money < first->pRuleInfo->iMinMoney && CallBackEnterRoomIFShowGameBaseVacLead()) {
    m_iLackMoneyAsk = 0;
    Ask(kAskXinDou, static_cast<cocos2d::SEL_MenuHandler>(&C_RoomListLayer::OnLobbyVacConfirm));
  } else {
    onBtnEnterGame(first);
  }
}

// The sender's tag is the button's index; a negative tag is ignored. Unlike OnQuickStart,
// m_iLackMoneyAsk is left as it is.
void C_RoomListLayer::AskEnterRoom(cocos2d::Ref* sender) {
  auto* node = dynamic_cast<cocos2d::Node*>(sender);
  if (node == nullptr || node->getTag() < 0) return;
  RoomItemInfo* room = ButtonRoom(static_cast<std::size_t>(node->getTag()));
  if (room == nullptr) return;
  const int money = Money();
  m_iCurRoomClass = room->pRuleInfo->iRoomClass;
  if (money >= room->pRuleInfo->iMaxMoney) {
    Ask(kAskAutoGame, static_cast<cocos2d::SEL_MenuHandler>(&C_RoomListLayer::CallBackAutoGame));
  } else if (money < room->pRuleInfo->iMinMoney && CallBackEnterRoomIFShowGameBaseVacLead()) {
    Ask(kAskXinDou, static_cast<cocos2d::SEL_MenuHandler>(&C_RoomListLayer::OnLobbyVacConfirm));
  } else {
    onBtnEnterGame(room);
  }
}

// The class set by the method that asked picks the last open fitting room of that class; with
// none, nothing happens.
void C_RoomListLayer::CallBackAutoGame(cocos2d::Ref*) {
  const int money = Money();
  RoomItemInfo* room = LastRoomWhere([this, money](const RoomItemInfo& r) {
    return r.pRuleInfo->iRoomClass == m_iCurRoomClass && ddz::rooms::Fits(r, money) && CheckRoomTime(&r);
  });
  if (room != nullptr) onBtnEnterGame(room);
}

// The key is read again because this runs a frame after onEnter; it is cleared and flushed only
// when its room is found, so a saved server is entered once.
void C_RoomListLayer::EnterLobbyPlayServer() {
  YndLocalData* store = YndLocalData::sharedLocalData();
  const int server = store->getIntegerForKey(kKeyPlayServer, 0);
  if (server < 1) return;
  RoomItemInfo* room = LastRoomWhere([server](const RoomItemInfo& r) { return r.pServerInfo->iServerID == server; });
  if (room == nullptr) return;
  store->setIntegerForKey(kKeyPlayServer, 0);
  store->flush();
  onBtnEnterGame(room);
}

// OpenLobbyVac ignores its argument: it posts the open message to the lobby window, then leaves
// the game.
void C_RoomListLayer::OnLobbyVacConfirm(cocos2d::Ref*) { OpenLobbyVac(-1); }

// Returns true when the global setting asked for a box: 2 opens the lead, 3 the lobby.
bool C_RoomListLayer::CheckShowDuiHuanBox() {
  switch (GameViewBase::m_iRoomShowDuiHuanBox) {
    case 2: RetLobbyVacLead(4, 10); return true;
    case 3: OpenLobbyVac(-2); return true;
    default: return false;
  }
}

void C_RoomListLayer::OpenLobbyVac(int) {
  ddz::os::PostLobbyMessage(GameViewBase::m_GlobalInfo.iLobbyWnd, ddz::os::kLobbyMsgOpenVac, 0, 0);
  OsApiCommon::shareOsApiCommon()->ExitGame();
}

// The room panel's user info is refreshed only while the current one runs. A null text counts as
// empty; the message is text, "!@" and the question file's tail, copied bounded into the member
// buffer.
void C_RoomListLayer::ShowChangeMoneyTip(int, const char* text) {
  if (RoomUI* panel = RoomUI::create(RoomUI::kModeCurrent); panel != nullptr && panel->isRunning())
    panel->FreshUserInfo();
  std::string tail;
  GetValueStr(tail, "chang_money_txt_6", kQuestionFile, kQuestionSection, "");
  const std::string message = std::string(text != nullptr ? text : "") + "!@" + tail;
  ddz::os::CopyBounded(m_szChangeMoneyTip, sizeof m_szChangeMoneyTip, message);
  AddNextFrameToDo(&C_RoomListLayer::ShowChangeMoneyBox);
}

// Shown a frame after ShowChangeMoneyTip from the member buffer; confirming runs the quick start.
void C_RoomListLayer::ShowChangeMoneyBox() {
  GameMsgBox::shareMessageBox()->ShowMessage(m_szChangeMoneyTip, 11, this,
                                             static_cast<cocos2d::SEL_MenuHandler>(&C_RoomListLayer::OnQuickStart));
}
