#include "widgets/OtherPlayerInfo.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "gamedata/LabelHelpers.h"
#include "gamedata/LayoutConfig.h"
#include "gamedata/TextTables.h"
#include "platform/engine/cocos2d.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/framework/YndCodeConvert.h"
#include "platform/framework/YndCommonFunc.h"
#include "platform/gamebase/GameRecords.h"
#include "platform/gamebase/GameSceneBase.h"
#include "table/DDZGameView.h"
#include "widgets/PlayerTitles.h"

namespace {

using cocos2d::Vec2;

const cocos2d::Size kSingleBgSize(264, 144);
// A computer seat's popup holds its name alone: one line, its name in the
// middle, no empty rows below it.
const cocos2d::Size kSingleNameOnlySize(264, 56);
// The networked popup holds the same three lines and the badge, no more:
// this platform has no paid-expression panel to stand below them (the larger
// panel, 356 x 346, lowered by 90 with its lines raised by 200, would stand
// empty below the lines).
const cocos2d::Size kNetBgSize(264, 160);
// Without a level badge the badge's row goes too.
const cocos2d::Size kNetBgSizeNoBadge(264, 120);
const Vec2 kFirstLineShift(-18, -2);
constexpr float kFontSize = 24;
const cocos2d::Color3B kTextColor(2, 60, 81);
const Vec2 kLevelDigitsPos(19, 18);
constexpr int kLevelDigitWidth = 13;
constexpr int kLevelDigitHeight = 16;
constexpr int kLevelUnit = 100;
constexpr const char* kUnnamedMark = "N";

std::string Field(const char* text, std::size_t size) { return std::string(text, strnlen(text, size)); }

}  // namespace

OtherPlayerInfo::OtherPlayerInfo(int iTablePos, DDZGameView* pView) : m_iTablePos(iTablePos), m_pView(pView) {}

DDZGameView* OtherPlayerInfo::View() const {
  if (m_pView != nullptr) return m_pView;
  return dynamic_cast<DDZGameView*>(GameSceneBase::m_pGameView);
}

void OtherPlayerInfo::onEnter() {
  YndGameLayer::onEnter();
  if (m_pBg != nullptr) return;  // built on the first entry
  AddPlist(kSheet);
  m_pLevel = nullptr;
  if (GameViewBase::IsSinglePlayer()) {
    m_pBg = cocos2d::ui::Scale9Sprite::createWithSpriteFrameName(kSingleBg);
    if (m_pBg != nullptr) m_pBg->setPreferredSize(kSingleBgSize);
  } else {
    m_pBg = cocos2d::ui::Scale9Sprite::createWithSpriteFrameName(kNetBg, MakeRect(87, 130, 30, 3));
    if (m_pBg != nullptr) m_pBg->setPreferredSize(kNetBgSize);
  }
  if (m_pBg == nullptr) {
    cocos2d::log("OtherPlayerInfo: no popup background for seat %d", m_iTablePos);
    setVisible(false);
    return;
  }
  const int seat = m_iTablePos >= 0 && m_iTablePos < 4 ? m_iTablePos : kOwnSeat;
  m_pBg->setPosition(g_ptOtherPlayerInfoBG[seat]);
  addChild(m_pBg);
  for (int i = 0; i < kLines; ++i) {
    m_pLabel[i] = cocos2d::Label::createWithSystemFont("", g_strSystemFont, kFontSize);
    m_pLabel[i]->setAnchorPoint(Vec2(0, 0.5f));
    m_pLabel[i]->setColor(kTextColor);
    Vec2 pos = g_ptOtherPlayerInfoLable[i];
    if (i == 0) pos += kFirstLineShift;
    m_pLabel[i]->setPosition(pos);
    m_pBg->addChild(m_pLabel[i]);
  }
  setVisible(false);
}

void OtherPlayerInfo::IniPlayerInfo(PlayerNode* pPlayer) {
  if (pPlayer == nullptr || !isRunning() || m_pBg == nullptr) return;
  // The first line where the three-line popup has it; a computer seat's
  // name-only popup moves it.
  m_pLabel[0]->setPosition(g_ptOtherPlayerInfoLable[0] + kFirstLineShift);
  if (GameViewBase::IsSinglePlayer() && m_iTablePos == kOwnSeat) {
    m_pBg->setPreferredSize(kSingleBgSize);
    m_pLabel[0]->setString(GameText(kTextOwnSingleName));
    const int amount = GameViewBase::m_GlobalInfo.iSingleGameAmount;
    m_pLabel[1]->setString(GetScoreTitle(amount));
    m_pLabel[2]->setString(std::to_string(amount));
  } else if (GameViewBase::IsSinglePlayer()) {
    // A computer seat: the name the table gave it. The local server keeps no
    // score for it, so it has no title and no count (the player's own are
    // not its).
    const std::string nick = Field(pPlayer->szNickName, sizeof(pPlayer->szNickName));
    m_pLabel[0]->setString(YndCodeConvert::G2u(
        nick.empty() ? Field(pPlayer->szUserName, sizeof(pPlayer->szUserName)) : nick));
    m_pLabel[1]->setString("");
    m_pLabel[2]->setString("");
    m_pBg->setPreferredSize(kSingleNameOnlySize);
    m_pLabel[0]->setPosition(Vec2(g_ptOtherPlayerInfoLable[0].x + kFirstLineShift.x, kSingleNameOnlySize.height / 2));
  } else {
    DDZGameView* view = View();
    const bool hidden = view != nullptr ? view->HidesPlayerNames() : DDZGameView::LoginHidesNames();
    std::string name;
    if (hidden) {
      name = m_iTablePos == kOwnSeat ? GameViewBase::OwnName() : GameText(kTextHiddenName);
    } else {
      // The field the table names seats by; the seat record of the network
      // tables carries the nickname alone, so an empty field gives way to the
      // other one.
      const std::string nick = Field(pPlayer->szNickName, sizeof(pPlayer->szNickName));
      const std::string user = Field(pPlayer->szUserName, sizeof(pPlayer->szUserName));
      const bool byNick = view != nullptr && view->ShowsNickNames();
      const std::string& first = byNick ? nick : user;
      name = YndCodeConvert::G2u(first.empty() ? (byNick ? user : nick) : first);
      if (name == kUnnamedMark) name = GameText(kTextUnnamed);
    }
    // The networked popup has no first line: a name an earlier fill left
    // there (a computer seat's, before the table went online) goes.
    m_pLabel[0]->setString("");
    m_pLabel[1]->setString(name);
    m_pLabel[2]->setString(GetMoneyTitle(pPlayer->iMoney));
    ShowLevelBadge(pPlayer->iLevel);
    m_pBg->setPreferredSize(m_pLevel != nullptr ? kNetBgSize : kNetBgSizeNoBadge);
  }
  FitLabelToWidth(m_pLabel[1], kNameMaxWidth);
}

void OtherPlayerInfo::ShowLevelBadge(int levelValue) {
  if (m_pLevel != nullptr) {
    m_pLevel->removeFromParentAndCleanup(true);
    m_pLevel = nullptr;
  }
  const int level = levelValue / kLevelUnit;
  if (level < 1 || level > kTopLevel) return;
  char frame[32];
  std::snprintf(frame, sizeof(frame), kLevelFormat, level);
  m_pLevel = cocos2d::Sprite::createWithSpriteFrameName(frame);
  if (m_pLevel == nullptr) return;
  m_pLevel->setPosition(g_ptOtherPlayerInfoLable[0]);
  m_pBg->addChild(m_pLevel);
  if (levelValue < kTopLevel * kLevelUnit) {
    auto* digits = cocos2d::ui::TextAtlas::create(std::to_string(levelValue % kLevelUnit), kLevelDigits,
                                                  kLevelDigitWidth, kLevelDigitHeight, "0");
    digits->setPosition(kLevelDigitsPos);
    m_pLevel->addChild(digits);
  }
}

void OtherPlayerInfo::ShowInfo(bool bShow) {
  unscheduleUpdate();
  if (isVisible() && bShow) {
    setVisible(false);
    return;
  }
  setVisible(bShow);
  if (!bShow) return;
  m_uShowTime = GetTime();
  scheduleUpdate();
}

void OtherPlayerInfo::AddOpenPanels(std::vector<OpenTablePanel>& open) {
  if (isRunning() && isVisible()) open.push_back({this, [this] { ShowInfo(false); }});
}

void OtherPlayerInfo::update(float) {
  if (GetTime() - m_uShowTime < kAutoCloseMs) return;
  setVisible(false);
  unscheduleUpdate();
}
