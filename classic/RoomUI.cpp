/*
 * Runs the room list's top panel, kept as one process-wide instance that create hands out, reuses
 * or replaces. Each entry to the stage loads the sprite sheets and rebuilds the user info row:
 * head, room badge, name and money fields. The settings, quit and help menu and the system buttons
 * are built only once. The menu's handlers act on the room list layer, and the frame's help button
 * reaches whatever panel is current. The async reply 41009 is parsed into the room list's shared
 * change-money control info. A per-user local flag can then switch off its first-vac bit.
 */
#include "classic/RoomUI.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "classic/GameViewPC.h"
#include "classic/RoomSysBtn.h"
#include "gamedata/LabelHelpers.h"
#include "gamedata/LayoutConfig.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/framework/PCBaseFrame.h"
#include "platform/framework/YndLocalData.h"
#include "platform/framework/YndRemoveChildManage.h"
#include "platform/gamebase/BasePT.h"
#include "platform/gamebase/GameSceneBase.h"
#include "platform/gamebase/GameViewBase.h"
#include "platform/gamebase/NewPlayerHead.h"
#include "platform/os/Clock.h"
#include "widgets/AllGameRuleLayer.h"
#include "widgets/GameRuleLayer.h"
#include "widgets/PopBtnList.h"
#include "widgets/SetLayer.h"

using cocos2d::Size;
using cocos2d::Vec2;

namespace {

// Holds the one reference that `new` gave the panel. destroyInstance releases it; replacement in
// create hands it to the autorelease pool.
RoomUI* g_pRoomUI = nullptr;  // one reference, the process's

// The user info along the top of the window.
constexpr float kTopY = 678;
const Vec2 kInfoBgPos(640, kTopY);
// The head and its 92-point frame, whole inside the window.
const Vec2 kHeadPos(56, kTopY - 6);
constexpr float kHeadScale = 0.8f;
const Vec2 kBadgePos(126, kTopY + 2);
const Vec2 kNamePos(290, kTopY);
const Size kNameBox(240, 40);
// A longer name is shortened to this width, inside its box.
constexpr float kNameMaxWidth = 220;
const Vec2 kMoneyIconPos(458, kTopY);
const Vec2 kMoneyPos(580, kTopY);
const Size kMoneyBox(220, 40);
const Vec2 kYBIconPos(730, kTopY);
const Vec2 kYBPos(830, kTopY);
const Size kYBBox(150, 40);
constexpr float kFigureFontSize = 24;

// Loaded on every entry except in nothing mode, before any sprite below asks for its frames.
const char* const kSheets[] = {"qorvddz_res_room_ui.plist", "lobbyNewVac.plist", "vevad_res_head_icon.plist"};

// Returns null and adds nothing when the frame is missing, so callers must check before using the
// sprite.
cocos2d::Sprite* AddSprite(cocos2d::Node* parent, const char* frame, const Vec2& at, int z = 0) {
  cocos2d::Sprite* sprite = cocos2d::Sprite::createWithSpriteFrameName(frame);
  if (sprite == nullptr) return nullptr;
  sprite->setPosition(at);
  parent->addChild(sprite, z);
  return sprite;
}

// The label is returned even when the background frame is missing. The background goes under it at
// z -1, the label over it at z 1.
cocos2d::Label* AddField(cocos2d::Node* parent, const Vec2& at, const Size& box, const std::string& text) {
  if (auto* bg = cocos2d::ui::Scale9Sprite::createWithSpriteFrameName("qorvddz_roomui_item_bg.png")) {
    bg->setPreferredSize(box);
    bg->setPosition(at);
    parent->addChild(bg, -1);
  }
  cocos2d::Label* label = cocos2d::Label::createWithSystemFont(text, g_strFontName, kFigureFontSize);
  label->setPosition(at);
  parent->addChild(label, 1);
  return label;
}

// Reads four bytes low byte first, whatever the host's byte order.
std::uint32_t ReadU32(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
         static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

// Reads two bytes low byte first, giving a value from 0 to 65535.
int ReadU16(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return static_cast<int>(b[0]) | static_cast<int>(b[1]) << 8;
}

}  // namespace

// ---------------------------------------------------------------- the one panel

RoomUI* RoomUI::create(int mode) {
  // Returns the current panel or null, and changes neither its mode nor the global.
  if (mode == kModeCurrent) return g_pRoomUI;
  // A panel that is off the stage is reused as it is, with only its mode changed.
  if (g_pRoomUI != nullptr && !g_pRoomUI->isRunning()) {
    g_pRoomUI->m_iMode = mode;
    return g_pRoomUI;
  }
  // A panel still on the stage is replaced, not reused. The global is cleared first, so a failed
  // allocation below leaves no panel registered.
  if (g_pRoomUI != nullptr) {
    // A running panel leaves its parent; the process's reference goes once.
    RoomUI* old = g_pRoomUI;
    g_pRoomUI = nullptr;
    old->removeFromParent();
    old->autorelease();
  }
  auto* panel = new (std::nothrow) RoomUI(mode);
  if (panel == nullptr) return nullptr;
  panel->init();
  g_pRoomUI = panel;
  return panel;
}

// Clears the global before releasing, so nothing reached through create sees a panel being
// destroyed.
void RoomUI::destroyInstance() {
  if (g_pRoomUI == nullptr) return;
  RoomUI* old = g_pRoomUI;
  g_pRoomUI = nullptr;
  old->removeFromParent();
  old->release();
}

// Created on first use and retained for the rest of the process. Every help click without a game
// rule shows this same dialog.
AllGameRuleLayer* RoomUI::SharedAllGameRule() {
  static AllGameRuleLayer* dialog = nullptr;
  if (dialog == nullptr) {
    dialog = AllGameRuleLayer::create();
    dialog->retain();
  }
  return dialog;
}

// Each new panel registers itself with ShowAward. When a running panel is replaced, the successor
// registers before the old one is destroyed.
RoomUI::RoomUI(int mode) : YndGameLayer(nullptr), m_iMode(mode) { ShowAward::SetRoomPanel(this); }

RoomUI::~RoomUI() {
  // A panel replaced while running has registered its successor already.
  if (ShowAward::GetRoomPanel() == this) ShowAward::SetRoomPanel(nullptr);
}

// ---------------------------------------------------------------- on the stage

void RoomUI::onEnter() {
  YndGameLayer::onEnter();
  // In nothing mode the panel enters the stage empty: no sheets, menu, user info or system
  // buttons.
  if (m_iMode == kModeNothing) return;
  for (const char* sheet : kSheets) AddPlist(sheet);
  // The menu and its three buttons are built on the first entry only and survive later entries.
  if (m_pMenu == nullptr) {
    m_pMenu = PopBtnList::create("qorvddz_room_set_btn_show.png", "qorvddz_room_set_btn_bg.png");
    m_pMenu->AddButton([this](cocos2d::Ref* s) { OnQuitClick(s); }, "qorvddz_room_set_btn_quit.png", "", "");
    m_pMenu->AddButton([this](cocos2d::Ref* s) { OnSettingClick(s); }, "qorvddz_room_set_btn_close.png", "", "");
    m_pMenu->AddButton([this](cocos2d::Ref* s) { OnHelpClick(s); }, "qorvddz_room_set_btn_help.png", "", "");
    m_pMenu->setPosition(g_ptRoomShowSysBtn);
    addChild(m_pMenu, 10);
  }
  // The frame outlives a panel: its help button asks for the panel there is.
  PCBaseFrame::SharedPCBaseFrame()->SetHelpBtnCallBack([](cocos2d::Ref* s) {
    if (RoomUI* panel = RoomUI::create(kModeCurrent)) panel->OnHelpClick(s);
  });
  // The login record's room value and names may have changed while the list
  // was away (a room entered): the user info is drawn anew at every entry.
  BuildUserInfo();
  // Built once, placed below the window's top edge at the height read on the first entry.
  if (m_pSysBtn == nullptr) {
    m_pSysBtn = RoomSysBtn::create();
    m_pSysBtn->setPosition(Vec2(RoomSysBtn::kX, static_cast<float>(BasePT::g_iWindowHeight) - RoomSysBtn::kBelowTop));
    addChild(m_pSysBtn);
  }
  // BuildUserInfo leaves the money and yuanbao fields empty; they are filled here.
  FreshUserInfo();
}

void RoomUI::onExit() { YndGameLayer::onExit(); }

// Example: a room value of 23456 gives 23456 / 100 / 100 = 2.
int RoomUI::BadgeLevel(int roomValue) { return roomValue / 100 / 100; }

int RoomUI::BadgeNumber(int roomValue) {
  const int level = BadgeLevel(roomValue);
  // Example: 23456 is level 2, giving 234 - 200 = 34. Levels outside 1 to 4 give -1, which means
  // no number.
  return level >= 1 && level <= 4 ? roomValue / 100 - level * 100 : -1;
}

void RoomUI::BuildUserInfo() {
  // The old row goes with all its children. The badge pointers are cleared because this entry may
  // build neither of them.
  if (m_pUserInfo != nullptr) m_pUserInfo->removeFromParent();
  m_pBadge = nullptr;
  m_pBadgeNum = nullptr;
  m_pUserInfo = cocos2d::Node::create();
  addChild(m_pUserInfo, kZUserInfo);  // under the menu and the system buttons
  cocos2d::Node* info = m_pUserInfo;
  AddSprite(info, "qorvddz_roomui_userinfo_bg.png", kInfoBgPos, -10);
  AddSprite(info, "qorvddz_roomui_userinfo_player_bg.png", kHeadPos, -5);
  char head[40];
  std::snprintf(head, sizeof head, "vevad_head_icon_%d.png",
                NewPlayerHead::ConvertPlayerIcon(GameViewBase::m_GlobalInfo.iHeadID));
  if (cocos2d::Sprite* sprite = AddSprite(info, head, kHeadPos)) sprite->setScale(kHeadScale);

  const GameSceneBase* scene = GameSceneBase::m_pGameScene;
  // Without a scene the value is 0: level 0, so no badge sprite and no badge number.
  const int roomValue = scene != nullptr ? scene->GetLoginRoomValue() : 0;
  const int level = BadgeLevel(roomValue);
  // Level 5 still gets a badge sprite, but BadgeNumber gives -1 for it, so no number is drawn over
  // it.
  if (level >= 1 && level <= 5) {
    char badge[40];
    std::snprintf(badge, sizeof badge, "qorvddz_roomui_lv_%d.png", level);
    m_pBadge = AddSprite(info, badge, kBadgePos, 1);
  }
  if (const int number = BadgeNumber(roomValue); number >= 0) {
    // The atlas glyphs are 16 by 22 and start at the character '0'.
    m_pBadgeNum = cocos2d::ui::TextAtlas::create(std::to_string(number), "qorvddz_lv_num.png", 16, 22, "0");
    m_pBadgeNum->setPosition(kBadgePos);
    info->addChild(m_pBadgeNum, 2);
  }

  m_pNameLabel = AddField(info, kNamePos, kNameBox, GameViewBase::OwnName());
  // Shortened to 220 so it stays within its 240-wide box.
  FitLabelToWidth(m_pNameLabel, kNameMaxWidth);
  AddSprite(info, "qorvddz_roomui_icon_money.png", kMoneyIconPos, 1);
  m_pMoneyLabel = AddField(info, kMoneyPos, kMoneyBox, "");
  AddSprite(info, "qorvddz_roomui_icon_yb.png", kYBIconPos, 1);
  m_pYBLabel = AddField(info, kYBPos, kYBBox, "");
}

void RoomUI::FreshUserInfo() {
  const GlobalInfo& info = GameViewBase::m_GlobalInfo;
  if (m_pMoneyLabel != nullptr) m_pMoneyLabel->setString(std::to_string(info.iMoney));
  if (m_pYBLabel != nullptr) m_pYBLabel->setString(std::to_string(info.iYuanBao));
}

// ---------------------------------------------------------------- the menu

void RoomUI::OnQuitClick(cocos2d::Ref*) {
  // Only a panel in room-list mode acts on quit.
  if (m_iMode != kModeRoomList) return;
  if (RoomListLayer* list = RoomListLayer::shareRoomListLayer(nullptr)) list->QuitRoomList(nullptr);
}

void RoomUI::OnSettingClick(cocos2d::Ref*) {
  // Toggles the settings layer. One that is not running is moved under this panel, even if another
  // node holds it. One that is running is removed through the remove manager.
  SetLayer* settings = SetLayer::shareSetLayer(SetLayer::kFromRoomList, 1);
  if (!settings->isRunning()) {
    if (settings->getParent() != nullptr) settings->removeFromParent();
    addChild(settings, kZSettings);
  } else {
    YndRemoveChildManage::sharedRemoveChildManage()->RemoveChild(settings, settings->getParent());
  }
}

void RoomUI::OnHelpClick(cocos2d::Ref*) {
  RoomListLayer* list = RoomListLayer::shareRoomListLayer(nullptr);
  if (list == nullptr) return;
  const int gameId = list->GetGameID();
  cocos2d::Node* dialog = nullptr;
  // The dialog is chosen by the list's game id: the all-games rules for that one id, the classic
  // view's shared rule dialog otherwise.
  if (gameId != kAllRulesGame) {
    dialog = GameViewPC::SharedGameRule();
  } else {
    dialog = SharedAllGameRule();
  }
  if (!dialog->isRunning()) {
    if (dialog->getParent() != nullptr) dialog->removeFromParent();
    list->addChild(dialog, kZRules);
  }
  // The shared rule dialog is told which game's rules to show on every click, whether it was just
  // added or already open.
  if (gameId != kAllRulesGame) GameViewPC::SharedGameRule()->ShowGameRule(gameId);
}

// ---------------------------------------------------------------- the reply 41009

bool RoomUI::ReadChangeMoneyReply(const char* reply, int len, int now, RoomListLayer::ChangeMoneyControlInfo& info) {
  // A short or missing reply returns false and leaves `info` exactly as it was.
  if (reply == nullptr || len < kChangeMoneyReplySize) return false;
  const std::uint32_t bits = ReadU32(reply);
  RoomListLayer::ChangeMoneyControlInfo read;
  // Bit 8 is the lowest bit of byte 1. Bits 9 to 12, read below, are the next four bits of the
  // same byte, and bit 19 is bit 3 of byte 2.
  read.bOpen = (bits >> 8) & 1u;
  read.bFirstVac = (bits >> 19) & 1u;
  // Byte 0 is read whole as the kind. The flags come from the bytes above it.
  read.iKind = static_cast<unsigned char>(reply[0]);
  read.iRate = ReadU16(reply + 4);
  read.iMin = ReadU16(reply + 6);
  for (int i = 0; i < 4; ++i) read.bSwitch[i] = (bits >> (9 + i)) & 1u;
  read.iStep = ReadU16(reply + 8);
  read.iMax = ReadU16(reply + 10);
  read.iLimit = ReadU16(reply + 16);
  // The time stored is the caller's clock value, not anything read from the reply.
  read.iTime = now;
  read.iExtra = ReadU16(reply + 18);
  // Every field goes into a local copy first and `info` is assigned once, so the shared record
  // never holds a half-read reply.
  info = read;
  return true;
}

void RoomUI::CallBackAsyncHttpRes(const char* reply, int len, const char*, int msgId, int error) {
  // Other replies, and this reply when it reports an error, leave the shared control info
  // untouched.
  if (msgId != kChangeMoneyReply || error != 0) return;
  // The room list's shared static record is written directly, so every reader sees the new values
  // at once.
  RoomListLayer::ChangeMoneyControlInfo& info = RoomListLayer::m_defChangeMoneyControlInfo;
  const int now = static_cast<int>(ddz::os::Clock().WallTimeSeconds());
  if (!ReadChangeMoneyReply(reply, len, now, info)) {
    cocos2d::log("RoomUI: reply 41009 of %d bytes refused", len);
    return;
  }
  char key[64];
  // The key carries the user id, so one user's stored flag never affects another's. A stored 1
  // turns the first-vac bit off whatever the reply said.
  std::snprintf(key, sizeof key, "%s_%d", "lobby_first_vac2", GameViewBase::m_GlobalInfo.iUserID);
  if (YndLocalData::sharedLocalData()->getIntegerForKey(key, 0) == 1) info.bFirstVac = false;
}
