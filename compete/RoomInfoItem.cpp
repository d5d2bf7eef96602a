/*
 * Builds one match card of the tournament list, together with the ddz helpers that compute the
 * match timetable. onEnter rebuilds the card from its CompeteRoomInfo: prize picture, name, second
 * text, timetable label, player count, fee and sign-up button with its count. For a match with a
 * timetable, UpdateTime runs every second; it calls CompeteTimetableOpen, which also stores the
 * next opening in the room, and then shows either that opening or the match's daily hours.
 * OnClickSignUp first requests a refresh, then tries the locked server, then runs the room's
 * checks, and finally enters the match through the list layer.
 */
#include "compete/RoomInfoItem.h"

#include <cstdio>
#include <ctime>
#include <new>
#include <vector>

#include "compete/CompeteRoomListLayer.h"
#include "gamedata/CompeteGameInfo.h"
#include "gamedata/CompeteRoomInfo.h"
#include "gamedata/DdzCompete.h"
#include "gamedata/LabelHelpers.h"
#include "gamedata/TextTables.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/gamebase/GameMsgBox.h"
#include "platform/gamebase/GameViewBase.h"

using cocos2d::Color3B;
using cocos2d::Vec2;

std::int32_t g_iCompeteEnterMode = 0;

namespace {

constexpr int kGameTextKindOnePlayers = 315;
constexpr int kGameTextOtherMonth = 379;
constexpr int kGameTextSameMonth = 380;
constexpr int kGameTextMinHolding = 416;
constexpr int kGameTextFirstPlayers = 434;
constexpr int kGameTextFree = 435;
constexpr int kGameTextFeeCaption = 307;
constexpr float kFeeCaptionSize = 22;
constexpr float kFeeCaptionGap = 6;
const cocos2d::Color3B kFeeCaptionColour(125, 110, 134);
constexpr int kGameTextSignedUp = 437;
constexpr int kBoxType = 2;
constexpr float kBoxSeconds = 10.0f;

// Converts server seconds to local calendar time with the reentrant localtime_r; the result starts
// zeroed.
std::tm LocalTime(std::int32_t t) {
  const std::time_t when = static_cast<std::time_t>(t);
  std::tm local{};
  localtime_r(&when, &local);
  return local;
}

}  // namespace

// ---------------------------------------------------------------- rules of the time label

namespace ddz {

// A system-font label with its colour, anchor and position already set; the drop-down's fee
// display uses it as well.
cocos2d::Label* CompeteLabel(const std::string& text, float size, const cocos2d::Color3B& colour,
                             const cocos2d::Vec2& anchor, const cocos2d::Vec2& position) {
  cocos2d::Label* label = cocos2d::Label::createWithSystemFont(text, g_strSystemFont, size);
  label->setColor(colour);
  label->setAnchorPoint(anchor);
  label->setPosition(position);
  return label;
}

// Returns the opening whose sign-up still runs, or the next one. With first=1000, interval=600,
// window=120: now=1700 gives r=100, which is within the window, so the result is 1600; now=1850
// gives r=250, so the result is 1850+350=2200. Before the first opening, or with a non-positive
// interval, the result is first. The subtraction is done in 64 bits so now-first cannot overflow.
std::int32_t CompeteNextStart(std::int32_t now, std::int32_t first, std::int32_t interval, std::int32_t window) {
  if (interval <= 0 || now < first) return first;
  const std::int64_t r = (static_cast<std::int64_t>(now) - first) % interval;
  const std::int64_t next = r > window ? static_cast<std::int64_t>(now) + (interval - r) : now - r;
  return static_cast<std::int32_t>(next);
}

// Twenty-four hours or more is always open, and zero or fewer is never open. A window may wrap
// past midnight: start=22 with hours=4 gives end=2, so hours 22, 23, 0 and 1 are open. The start
// is folded into 0..23, so -1 becomes 23.
bool CompeteOpenAt(std::int32_t when, int startHour, int hours) {
  if (hours >= 24) return true;
  if (hours <= 0) return false;
  const int h = LocalTime(when).tm_hour;
  const int start = ((startHour % 24) + 24) % 24;
  const int end = (start + hours) % 24;
  if (end < start) return h < end || h >= start;
  return start <= h && h < end;
}

// start=22 with hours=4 reads "22:00-02:00"; the end is folded into 0..23 even when hours is
// negative.
std::string CompeteOpenHoursText(int startHour, int hours) {
  if (hours >= 24) return "0:00-24:00";
  char text[32];
  const int start = ((startHour % 24) + 24) % 24;
  std::snprintf(text, sizeof text, "%02d:00-%02d:00", start, ((start + hours) % 24 + 24) % 24);
  return text;
}

// A room without server info counts as open all day, from hour 0 for 24 hours.
void CompeteRoomHours(const CompeteRoomInfo& room, int& startHour, int& hours) {
  const RoomServerInfo* server = room.m_RoomItem.pServerInfo;
  startHour = server != nullptr ? server->iStartHour : 0;
  hours = server != nullptr ? server->iHours : 24;
}

// Returns false for a match kind without a timetable, or when the interval (minutes*60, computed
// in 64 bits) is non-positive or exceeds INT32_MAX. Otherwise it writes m_tNextStart, which is why
// the room is not const, and checks that this opening falls within the daily hours.
bool CompeteTimetableOpen(CompeteRoomInfo& room, std::int32_t now) {
  const CompeteMatchRecord& record = room.m_Record;
  const std::int64_t interval = static_cast<std::int64_t>(record.iIntervalMinutes) * 60;
  if (record.iMatchKind == RoomInfoItem::kMatchKindNoTimetable || interval <= 0 || interval > INT32_MAX) return false;
  room.m_tNextStart = CompeteNextStart(now, room.m_tFirstStart, static_cast<std::int32_t>(interval),
                                       CompeteSignUpWindow(record));
  int startHour = 0;
  int hours = 24;
  CompeteRoomHours(room, startHour, hours);
  return CompeteOpenAt(room.m_tNextStart, startHour, hours);
}

// Sign-up minutes become seconds, clamped to 0..INT32_MAX, so a negative setting gives no window.
std::int32_t CompeteSignUpWindow(const CompeteMatchRecord& record) {
  const std::int64_t window = static_cast<std::int64_t>(record.iSignUpMinutes) * 60;
  return static_cast<std::int32_t>(window < 0 ? 0 : (window > INT32_MAX ? INT32_MAX : window));
}

// In the same month as now, the text shows day, hour and minute. Otherwise it also shows the
// month, adding one because tm_mon counts from zero.
std::string CompeteNextStartText(std::int32_t next, std::int32_t now) {
  const std::tm n = LocalTime(next);
  const std::tm s = LocalTime(now);
  if (n.tm_year == s.tm_year && n.tm_mon == s.tm_mon)
    return FormatText(::GameText(kGameTextSameMonth), n.tm_mday, n.tm_hour, n.tm_min);
  return FormatText(::GameText(kGameTextOtherMonth), n.tm_mon + 1, n.tm_mday, n.tm_hour, n.tm_min);
}

}  // namespace ddz

// ---------------------------------------------------------------- the card

RoomInfoItem* RoomInfoItem::create(CompeteRoomInfo* pRoom) {
  // The card is handed to the autorelease pool; the caller must retain it or add it as a child.
  auto* card = new (std::nothrow) RoomInfoItem(pRoom);
  if (card != nullptr) card->autorelease();
  return card;
}

RoomInfoItem::RoomInfoItem(CompeteRoomInfo* pRoom) : YndGameLayer(nullptr), m_pRoom(pRoom) {
  // The size is set at construction, so a list can lay out cards before any of them enters.
  setContentSize(PanelSize());
}

RoomInfoItem::~RoomInfoItem() = default;

cocos2d::Size RoomInfoItem::PanelSize() {
  cocos2d::SpriteFrame* frame = cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(kPanelFrame);
  // If the panel frame is not in the sprite frame cache, 1000 by 190 is used instead.
  return frame != nullptr ? frame->getOriginalSize() : cocos2d::Size(1000, 190);
}

void RoomInfoItem::onEnter() {
  YndGameLayer::onEnter();
  // Every entry rebuilds the card from scratch, so the room's current data shows each time the
  // card is shown again.
  removeAllChildren();
  m_pFeeNode = nullptr;
  m_pSignUpBtn = nullptr;
  if (m_pRoom == nullptr) return;
  const CompeteMatchRecord& record = m_pRoom->m_Record;

  m_pPanel = cocos2d::Sprite::createWithSpriteFrameName(kPanelFrame);
  const cocos2d::Size size = m_pPanel != nullptr ? m_pPanel->getContentSize() : PanelSize();
  const float w = size.width;
  const float h = size.height;
  if (m_pPanel != nullptr) {
    // The panel is centred horizontally on the origin and spans y from 0 to h; every other
    // position on the card is measured from this.
    m_pPanel->setPosition(Vec2(0, h / 2));
    addChild(m_pPanel);
  }

  // The prize picture of the first prize line; a match without one, or whose
  // picture is missing, shows the placeholder.
  m_pPrize = nullptr;
  if (!m_pRoom->m_vcAwards.empty() && m_pRoom->m_vcAwards.front().szUnit[0] != '\0')
    m_pPrize = cocos2d::Sprite::createWithSpriteFrameName(ddz::RecordText(m_pRoom->m_vcAwards.front().szUnit));
  if (m_pPrize == nullptr) m_pPrize = cocos2d::Sprite::createWithSpriteFrameName(kPrizePlaceholder);
  if (m_pPrize != nullptr) {
    m_pPrize->setScale(kPrizeScale);
    m_pPrize->setPosition(Vec2(kPrizeX, h / 2));
    addChild(m_pPrize);
  }

  cocos2d::Label* name = ddz::CompeteLabel(ddz::RecordText(record.szMatchName), 28, Color3B(125, 110, 134), Vec2(0, 0.5f),
                                   Vec2(kTextX, h / 2 + 30));
  // Both texts stop 110 units short of the info column, so they do not run under the time and
  // player labels.
  FitLabelToWidth(name, kInfoX - 110 - kTextX);
  addChild(name);
  cocos2d::Label* second = ddz::CompeteLabel(ddz::RecordText(record.szMatchText2), 22, Color3B(146, 90, 186), Vec2(0, 0.5f),
                                     Vec2(kTextX, h / 2 - 30));
  FitLabelToWidth(second, kInfoX - 110 - kTextX);
  addChild(second);

  m_pTimeLabel = ddz::CompeteLabel("", 28, Color3B(114, 154, 75), Vec2(0.5f, 0.5f), Vec2(kInfoX, h / 2 + 20));
  addChild(m_pTimeLabel);
  // The label is filled at once rather than after the first second; the earlier tick is dropped
  // before rescheduling, so re-entering does not stack ticks.
  UpdateTime(0);
  if (record.iMatchKind != kMatchKindNoTimetable) {
    unschedule(schedule_selector(RoomInfoItem::UpdateTime));
    schedule(schedule_selector(RoomInfoItem::UpdateTime), 1.0f);
  }

  // A match without a timetable shows its last player count, and any other match shows its first.
  const std::string players = record.iMatchKind == kMatchKindNoTimetable
                                  ? ddz::FormatText(::GameText(kGameTextKindOnePlayers), record.iLastPlayers)
                                  : ddz::FormatText(::GameText(kGameTextFirstPlayers), record.iFirstPlayers);
  m_pPlayerLabel = ddz::CompeteLabel(players, 28, Color3B(172, 116, 61), Vec2(0.5f, 0.5f), Vec2(kInfoX, h / 2 - 20));
  addChild(m_pPlayerLabel);

  m_pFeeNode = cocos2d::Node::create();
  m_pFeeNode->setPosition(Vec2(0, 0));
  addChild(m_pFeeNode);
  // This call only draws; the fee stays as the room holds it.
  UpdateSignUpFee(false);

  m_pSignUpBtn = cocos2d::ui::Button::createWithExtraAbove("ddzbs_djs_dt_btn_bm.png", "", "",
                                                           "ddzbs_djs_dt_btn_bm_z.png",
                                                           cocos2d::ui::Widget::TextureResType::PLIST);
  if (m_pSignUpBtn != nullptr) {
    m_pSignUpBtn->setPosition(Vec2(w / 2 - 100, h / 2 + 2));
    m_pSignUpBtn->addClickEventListener([this](cocos2d::Ref* sender) { OnClickSignUp(sender); });
    addChild(m_pSignUpBtn);
  }

  // The sign-up count under the button.
  m_pSignUpNumLabel = ddz::CompeteLabel("", 20, Color3B(187, 107, 43), Vec2(0.5f, 0.5f), Vec2(w / 2 - 100, h / 2 - 46));
  addChild(m_pSignUpNumLabel);
  UpdateSignUpNum();
}

void RoomInfoItem::UpdateTime(float) {
  if (m_pRoom == nullptr || m_pTimeLabel == nullptr) return;
  const std::int32_t now = static_cast<std::int32_t>(DdzCompete::getInstance()->GetServerNow());
  if (!ddz::CompeteTimetableOpen(*m_pRoom, now)) {
    int startHour = 0;
    int hours = 24;
    ddz::CompeteRoomHours(*m_pRoom, startHour, hours);
    m_pTimeLabel->setString(ddz::CompeteOpenHoursText(startHour, hours));
    return;
  }
  ShowNextStart(m_pRoom->m_tNextStart, now);
}

void RoomInfoItem::ShowNextStart(std::int32_t iNextStart, std::int32_t iServerNow) {
  if (m_pTimeLabel != nullptr) m_pTimeLabel->setString(ddz::CompeteNextStartText(iNextStart, iServerNow));
}

// With bRechoose, the room chooses its fee again unless the user picked one. Drawing happens only
// while the card runs and has its fee node, so a choice made earlier appears on the next entry.
// The amount's right edge sits at x=46, the picture is centred 22 units left of the amount's left
// edge, and the caption ends just left of the picture, or of the amount when there is no picture.
// A paid kind with an amount of zero draws nothing.
void RoomInfoItem::UpdateSignUpFee(bool bRechoose) {
  if (m_pRoom == nullptr) return;
  // A fee the user picked in the sign-up dialog stands.
  if (bRechoose && m_pRoom->m_bFeePicked == 0) m_pRoom->ChooseSignUpFee();
  if (!isRunning() || m_pFeeNode == nullptr) return;
  m_pFeeNode->removeAllChildren();
  const int kind = m_pRoom->m_iFeeType;
  if (kind == CompeteRoomInfo::kFeeFreeDaily || kind == CompeteRoomInfo::kFeeFree) {
    m_pFeeNode->addChild(
        ddz::CompeteLabel(::GameText(kGameTextFree), 26, Color3B(227, 101, 101), Vec2(0, 0.5f), Vec2(-10, 36)));
  } else if (kind > 0 && m_pRoom->m_iFeeNum > 0) {
    char text[24];
    std::snprintf(text, sizeof text, "x%d", m_pRoom->m_iFeeNum);
    cocos2d::Label* amount = ddz::CompeteLabel(text, 26, Color3B(176, 163, 181), Vec2(1, 0.5f), Vec2(46, 36));
    m_pFeeNode->addChild(amount);
    char frame[48];
    std::snprintf(frame, sizeof frame, "ddzbs_prop_icon_%d.png", kind);
    float captionRight = 46 - amount->getContentSize().width;
    if (cocos2d::Sprite* icon = cocos2d::Sprite::createWithSpriteFrameName(frame)) {
      icon->setScale(0.8f);
      icon->setPosition(Vec2(24 - amount->getContentSize().width, 36));
      m_pFeeNode->addChild(icon);
      captionRight = icon->getBoundingBox().getMinX();
    }
    // The fee's word, as the sign-up dialog names it, before the picture.
    m_pFeeNode->addChild(ddz::CompeteLabel(::GameText(kGameTextFeeCaption), kFeeCaptionSize, kFeeCaptionColour,
                                           Vec2(1, 0.5f), Vec2(captionRight - kFeeCaptionGap, 36)));
  }
}

// A count of zero or less shows an empty label.
void RoomInfoItem::UpdateSignUpNum() {
  if (m_pRoom == nullptr || m_pSignUpNumLabel == nullptr) return;
  m_pSignUpNumLabel->setString(m_pRoom->m_iShowSignUpNum > 0
                                   ? ddz::FormatText(::GameText(kGameTextSignedUp), m_pRoom->m_iShowSignUpNum)
                                   : std::string());
}

// Returns true once the user is on the way in, whether to the locked server or through the list's
// entry into the match; it returns false after a message box or when there is no list.
bool RoomInfoItem::OnClickSignUp(cocos2d::Ref*) {
  if (m_pRoom == nullptr) return false;
  // The road goes on whatever the refresh gives, on the record as it stands.
  CompeteRoomInfo::RequestCompeteRoomInfo(true, this, false);

  DdzCompete* compete = DdzCompete::getInstance();
  RoomListLayer* shared = RoomListLayer::shareRoomListLayer(nullptr);
  const int state = CompeteGameInfo::shareCompeteGameInfo()->m_iState;
  const int lockRoom = compete->GetLockRoomId();
  // In game states 1 to 4 with a locked room, entering the locked server takes priority; if that
  // fails, the usual checks follow.
  if (state >= 1 && state <= 4 && lockRoom > 0 && shared != nullptr) {
    if (shared->EnterLockServer(compete->GetLockServerId(), &m_pRoom->m_RoomItem)) return true;
  }

  auto box = [this, shared](const std::string& text) {
    GameMsgBox::shareMessageBox()->ShowMessage(text.c_str(), kBoxType, this, nullptr, nullptr, kBoxSeconds, 1, true,
                                               shared);
  };
  // The three checks share one zeroed buffer and are tried in order; the first that fails writes
  // its message and stops the rest.
  std::vector<char> error(kCheckTextSize, '\0');
  if (!m_pRoom->CheckSignUpFee(m_pRoom->m_iFeeType, error.data()) || !m_pRoom->CheckOpenTime(error.data()) ||
      !m_pRoom->CheckFreeCondition(error.data())) {
    box(error.data());
    return false;
  }
  const int minimum = m_pRoom->m_Record.iMinHolding;
  // A minimum of zero or less sets no bound; otherwise the user's yuanbao must reach it.
  if (minimum > 0 && GameViewBase::m_GlobalInfo.iYuanBao < minimum) {
    box(ddz::FormatText(::GameText(kGameTextMinHolding), minimum));
    return false;
  }
  // The chosen fee kind is stored on DdzCompete before entering, so the entry reads this match's
  // fee.
  compete->m_iSignUpFeeType = m_pRoom->m_iFeeType;
  // The shared list may be another RoomListLayer kind; only a tournament list can enter the match.
  auto* list = dynamic_cast<CompeteRoomListLayer*>(shared);
  if (list == nullptr) {
    cocos2d::log("RoomInfoItem: no tournament list to enter the match");
    return false;
  }
  return list->EnterCompeteRoom(&m_pRoom->m_RoomItem);
}
