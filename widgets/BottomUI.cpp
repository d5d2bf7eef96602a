/*
 * Builds and updates the table's bottom bar: head, name, level badge, tips strip and one of two
 * field groups. That group is either the single-player score, rate and title, or the money and YB
 * figures, chosen by IsSinglePlayer when the bar is built. onEnter loads the sprite sheets on
 * every entry but builds only while m_pNameLabel is still null. The setters write into labels made
 * by Build and check each label for null, so calls before the first build leave the labels alone.
 * SetUIInfo routes player data to these setters, and ShowBottomSelfInfo slides the bar back up
 * when it reappears.
 */
#include "widgets/BottomUI.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "gamedata/LabelHelpers.h"
#include "gamedata/LayoutConfig.h"
#include "gamedata/TextTables.h"
#include "platform/engine/cocos2d.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/gamebase/GameRecords.h"
#include "platform/gamebase/GameViewBase.h"
#include "platform/gamebase/NewPlayerHead.h"
#include "table/DDZGameView.h"
#include "widgets/PlayerTitles.h"
#include "widgets/RoomTips.h"

using cocos2d::Vec2;

namespace {

constexpr const char* kSheets[] = {"vellddz_res_playerinfo.plist", "vellddz_res_buttomui.plist",
                                   "qorvddz_res_room_ui.plist", "vevad_res_head_icon.plist"};
constexpr const char* kFieldFrame = "qorvddz_roomui_item_bg.png";
constexpr float kTextSize = 24;
const Vec2 kInfoBgPos(636, 42);
const Vec2 kHeadPos(64, 82);
constexpr float kHeadScale = 0.8f;
const Vec2 kNameFieldPos(276, 30);
const Vec2 kNamePos(288, 30);
const Vec2 kLvIconPos(166, 32);
const Vec2 kLvNumPos(196, 32);
// The name, centred on kNamePos, is shortened to stay clear of the level
// digits (two 16-wide cells centred on kLvNumPos) on the same field.
const float kNameMaxWidth = 2 * (kNamePos.x - (kLvNumPos.x + 16 + 4));
const Vec2 kTitleShift(20, 0);
// The tips strip (its 280-wide window in a box 2 wider at each end) ends
// inside the bar's background, short of the window's edge.
const Vec2 kTipsLayerPos(1110, 30);
constexpr float kTipsFrame = 2;
constexpr int kTipsZ = 100;
const Vec2 kMoneyFieldPos(526, 30);
const Vec2 kMoneyIconPos(436, 30);
const Vec2 kMoneyPos(540, 30);
const Vec2 kYBFieldPos(762, 30);
const Vec2 kYBIconPos(708, 30);
const Vec2 kYBPos(780, 30);
constexpr float kMoneyFieldWidth = 220, kYBFieldWidth = 150;

const GlobalInfo& Login() { return GameViewBase::m_GlobalInfo; }

cocos2d::Label* MakeLabel(cocos2d::Node* parent, Vec2 at) {
  cocos2d::Label* label = cocos2d::Label::createWithSystemFont("", g_strFontName, kTextSize);
  label->setPosition(at);
  parent->addChild(label);
  return label;
}

void AddField(cocos2d::Node* parent, Vec2 at, cocos2d::Size size) {
  if (auto* field = cocos2d::ui::Scale9Sprite::createWithSpriteFrameName(kFieldFrame)) {
    field->setContentSize(size);
    field->setPosition(at);
    parent->addChild(field);
  }
}

cocos2d::Sprite* AddIcon(cocos2d::Node* parent, const char* frame, Vec2 at) {
  cocos2d::Sprite* icon = cocos2d::Sprite::createWithSpriteFrameName(frame);
  if (icon != nullptr) {
    icon->setPosition(at);
    parent->addChild(icon);
  }
  return icon;
}

// The room a field's figure has: from its icon's right edge to the field's
// right end.
Vec2 FigureRoom(const cocos2d::Sprite* icon, Vec2 field, float fieldWidth) {
  // The result is a left and right x range, not a point. Without an icon, room starts at the
  // field's left end: 526 − 110 = 416 for money.
  const float left = icon != nullptr ? icon->getPositionX() + icon->getContentSize().width / 2 : field.x - fieldWidth / 2;
  return Vec2(left + kFigureGap, field.x + fieldWidth / 2 - kFigureMargin);
}

}  // namespace

BottomUI::BottomUI(DDZGameView* pGameView) : YndGameLayer(nullptr), m_pGameView(pGameView) {}

BottomUI* BottomUI::create(DDZGameView* pGameView) {
  auto* bar = new BottomUI(pGameView);
  bar->autorelease();
  return bar;
}

void BottomUI::onEnter() {
  YndGameLayer::onEnter();
  for (const char* sheet : kSheets) AddPlist(sheet);
  // Build runs once per bar; re-entering does not rebuild or duplicate widgets.
  if (m_pNameLabel == nullptr) Build();
}

void BottomUI::Build() {
  AddIcon(this, "qorvddz_roomui_userinfo_bg.png", kInfoBgPos);
  AddIcon(this, "qorvddz_roomui_userinfo_player_bg.png", kHeadPos);
  char head[40];
  // The head frame number comes from ConvertPlayerIcon applied to the login head ID.
  std::snprintf(head, sizeof head, "vevad_head_icon_%d.png", NewPlayerHead::ConvertPlayerIcon(Login().iHeadID));
  m_pHeadSprite = cocos2d::Sprite::createWithSpriteFrameName(head);
  if (m_pHeadSprite != nullptr) {
    m_pHeadSprite->setPosition(kHeadPos);
    m_pHeadSprite->setScale(kHeadScale);
    addChild(m_pHeadSprite);
  }
  AddField(this, kNameFieldPos, cocos2d::Size(240, 40));
  m_pNameLabel = MakeLabel(this, kNamePos);

  m_pLvIcon = cocos2d::Sprite::createWithSpriteFrameName("qorvddz_roomui_lv_1.png");
  // An empty sprite stands in when the frame is missing, so SetExp always has an icon to set.
  if (m_pLvIcon == nullptr) m_pLvIcon = cocos2d::Sprite::create();
  m_pLvIcon->setPosition(kLvIconPos);
  addChild(m_pLvIcon);
  // Digits come from 16 × 22 cells starting at the character '0'.
  m_pLvNum = cocos2d::ui::TextAtlas::create("", "qorvddz_lv_num.png", 16, 22, "0");
  m_pLvNum->setPosition(kLvNumPos);
  addChild(m_pLvNum);

  BuildSingleFields();
  // The room list's tip strip, scrolling what holds at the bar's table.
  RoomTips* tips = RoomTips::create();
  // The strip is given this bar's table view, whose state it reports.
  tips->SetTable(m_pGameView);
  m_pTips = tips;
  tips->setPosition(kTipsLayerPos);
  addChild(tips, kTipsZ);
  if (auto* tipsBg = cocos2d::ui::Scale9Sprite::createWithSpriteFrameName("qorvddz_bottomui_userinfo_tips.png")) {
    // The box's ends are where the scrolling tip is cut: its frame round
    // the strip's window.
    tipsBg->setContentSize(cocos2d::Size(RoomTips::kClipWidth + 2 * kTipsFrame, 34));
    tipsBg->setPosition(g_ptBottomUITips);
    tips->addChild(tipsBg);
  }
  BuildMoneyFields();
  const bool single = GameViewBase::IsSinglePlayer();
  // Only one group is ever visible. Since Build runs once, a later change of mode does not swap
  // the groups.
  m_pSingleFields->setVisible(single);
  m_pMoneyFields->setVisible(!single);
}

void BottomUI::BuildSingleFields() {
  m_pSingleFields = cocos2d::Node::create();
  addChild(m_pSingleFields);
  // Entries 1 to 3 of g_ptBottomUISingle place the score, rate and title fields.
  const Vec2* at = g_ptBottomUISingle;
  AddField(m_pSingleFields, at[1], cocos2d::Size(200, 32));
  AddIcon(m_pSingleFields, "zuvoz_userinfo_jf.png", at[1] - Vec2(62, 0));
  AddField(m_pSingleFields, at[2], cocos2d::Size(180, 32));
  AddIcon(m_pSingleFields, "zuvoz_userinfo_shl.png", at[2] - Vec2(52, 0));
  AddIcon(m_pSingleFields, "zuvoz_userinfo_shlb.png", at[2] + Vec2(52, 0));
  // The title's field stops short of the tips strip on the right.
  AddField(m_pSingleFields, at[3], cocos2d::Size(166, 32));
  AddIcon(m_pSingleFields, "zuvoz_userinfo_chh.png", at[3] - Vec2(52, 0));
  // The title label is moved 20 right of its field's centre to clear the title icon.
  m_pTitleLabel = MakeLabel(m_pSingleFields, at[3] + kTitleShift);
  m_pScoreLabel = MakeLabel(m_pSingleFields, at[1]);
  m_pRateLabel = MakeLabel(m_pSingleFields, at[2]);
}

void BottomUI::BuildMoneyFields() {
  m_pMoneyFields = cocos2d::Node::create();
  addChild(m_pMoneyFields);
  AddField(m_pMoneyFields, kMoneyFieldPos, cocos2d::Size(kMoneyFieldWidth, 40));
  m_MoneyRoom = FigureRoom(AddIcon(m_pMoneyFields, "qorvddz_roomui_icon_money.png", kMoneyIconPos), kMoneyFieldPos,
                           kMoneyFieldWidth);
  m_pMoneyLabel = MakeLabel(m_pMoneyFields, kMoneyPos);
  AddField(m_pMoneyFields, kYBFieldPos, cocos2d::Size(kYBFieldWidth, 40));
  m_YBRoom = FigureRoom(AddIcon(m_pMoneyFields, "qorvddz_roomui_icon_yb.png", kYBIconPos), kYBFieldPos, kYBFieldWidth);
  m_pYBLabel = MakeLabel(m_pMoneyFields, kYBPos);
}

// ---------------------------------------------------------------- values

void BottomUI::SetUIInfo(PlayerNode* pNode) {
  if (GameViewBase::IsSinglePlayer()) {
    // Single-player values come from the login record; pNode is ignored in this mode.
    const GlobalInfo& login = Login();
    SetUserName(GameText(kSingleNameText));
    if (m_pScoreLabel != nullptr) m_pScoreLabel->setString(std::to_string(login.iSingleGameAmount));
    if (m_pRateLabel != nullptr)
      m_pRateLabel->setString(std::to_string(SingleWinRate(login.iSingleWinNum, login.iSingleLoseNum)));
    if (m_pTitleLabel != nullptr) m_pTitleLabel->setString(GetScoreTitle(login.iSingleGameAmount));
    return;
  }
  // Without a player node the multiplayer fields keep their old values.
  if (pNode == nullptr) return;
  SetExp(pNode->iLevel);
  SetYBNum(pNode->iYuanBao);
  SetMoneyNum(pNode->iMoney, false);
  SetUserName(GameViewBase::OwnName());
}

void BottomUI::SetUserName(const std::string& strUserName) {
  if (m_pNameLabel == nullptr) return;
  m_pNameLabel->setString(strUserName);
  FitLabelToWidth(m_pNameLabel, kNameMaxWidth);
}

void BottomUI::SetYBNum(int iYBNum) {
  // In single-player mode nothing is stored, not even m_iYBNum.
  if (GameViewBase::IsSinglePlayer()) return;
  if (m_pYBLabel != nullptr) {
    m_pYBLabel->setString(std::to_string(iYBNum));
    FitFigureInRoom(m_pYBLabel, m_YBRoom.x, m_YBRoom.y, 0.5f);
  }
  m_iYBNum = iYBNum;
  // The table refreshes its lobby prop tips even when the label is missing.
  if (m_pGameView != nullptr) m_pGameView->SetLobbyPropTips(Login().iUserID, kLobbyPropKind);
}

void BottomUI::SetMoneyNum(int iMoney, bool bPlayAni) {
  if (GameViewBase::IsSinglePlayer()) return;
  // m_iMoney is stored before the label check, so it is kept even when the bar has no label.
  m_iMoney = iMoney;
  if (m_pMoneyLabel == nullptr) return;
  m_pMoneyLabel->setString(std::to_string(iMoney));
  FitFigureInRoom(m_pMoneyLabel, m_MoneyRoom.x, m_MoneyRoom.y, 0.5f);
  if (!bPlayAni) return;
  // Stopping first makes a repeated call restart the pulse. The pulse runs 0.4 s: from 0.8 up to
  // 1.0, down to 0.5, then back to 0.8, where it stays.
  m_pMoneyLabel->stopAllActions();
  m_pMoneyLabel->setScale(0.8f);
  m_pMoneyLabel->runAction(cocos2d::Sequence::create(cocos2d::ScaleTo::create(0.1f, 1.0f),
                                                     cocos2d::ScaleTo::create(0.2f, 0.5f),
                                                     cocos2d::ScaleTo::create(0.1f, 0.8f)));
}

void BottomUI::FreshCmpValue(PlayerNode* pNode) {
  if (pNode == nullptr) return;
  // Unlike SetMoneyNum, this does no fitting and does not update m_iMoney.
  if (m_pMoneyLabel != nullptr) m_pMoneyLabel->setString(std::to_string(pNode->iCmpValue[0]));
  if (m_pCmpLabel == nullptr) return;
  char text[160];
  // The two units come between the figures, and snprintf cuts the text at 159 characters.
  std::snprintf(text, sizeof text, "%d%s%d%s", pNode->iCmpValue[1], GameText(kCmpUnitText[0]).c_str(),
                pNode->iCmpValue[2], GameText(kCmpUnitText[1]).c_str());
  m_pCmpLabel->setString(text);
}

void BottomUI::ClearCmpSelfInfo(bool bClearBagInfo) {
  if (m_pMoneyLabel != nullptr) m_pMoneyLabel->setString("");
  if (bClearBagInfo && m_pCmpLabel != nullptr) m_pCmpLabel->setString("");
}

void BottomUI::ShowBottomSelfInfo(bool bShow) {
  // Not running, or an iPad layout, leaves visibility unchanged.
  if (!isRunning() || g_bIpadLayout != 0) return;
  if (!isVisible() && bShow) {
    // The home position is only taken when no slide is running, so an interrupted slide never
    // makes a halfway point home.
    if (getActionByTag(kSlideTag) == nullptr) m_ptPlace = getPosition();
    stopActionByTag(kSlideTag);
    // The bar jumps kSlideDrop below home and slides back up over kSlideSeconds.
    setPosition(m_ptPlace - Vec2(0, kSlideDrop));
    cocos2d::Action* slide = cocos2d::MoveTo::create(kSlideSeconds, m_ptPlace);
    slide->setTag(kSlideTag);
    runAction(slide);
  }
  // Hiding is immediate and does not stop a slide in progress.
  setVisible(bShow);
}

void BottomUI::SetExp(int iExp) {
  if (m_pLvIcon == nullptr || m_pLvNum == nullptr) return;
  // 100 experience per level: 1234 gives level 12 with digits 34, and 99 gives level 0, which
  // hides the icon.
  const int level = iExp / 100;
  if (level < 1 || level > kTopBadgeLevel) {
    // Only the icon is hidden here; the digits keep their last string and visibility.
    m_pLvIcon->setVisible(false);
    return;
  }
  char frame[40];
  std::snprintf(frame, sizeof frame, "qorvddz_roomui_lv_%d.png", level);
  m_pLvIcon->setSpriteFrame(frame);
  m_pLvIcon->setVisible(true);
  // At kTopBadgeLevel the badge shows without digits.
  if (level < kTopBadgeLevel) m_pLvNum->setString(std::to_string(iExp % 100));
  m_pLvNum->setVisible(level < kTopBadgeLevel);
}
