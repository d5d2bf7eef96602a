// The dialog's frame, its sign-up page, the countdown and the touches; the
// details page is in SignUpDetailPage.cpp.
#include "compete/SignUpLayer.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "compete/CompeteRoomListLayer.h"
#include "compete/DropDownList.h"
#include "compete/RoomInfoItem.h"
#include "gamedata/CompeteRoomInfo.h"
#include "gamedata/DdzCompete.h"
#include "gamedata/LabelHelpers.h"
#include "gamedata/TextTables.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/framework/YndRemoveChildManage.h"
#include "platform/gamebase/BasePT.h"

using cocos2d::Color3B;
using cocos2d::Vec2;

namespace {

// Entry numbers in the game text table, read through ::GameText; the players, fee and time rows
// take their captions and values from them.
constexpr int kGameTextPlayersCaption = 382;
constexpr int kGameTextFeeCaption = 307;
constexpr int kGameTextPlayersFull = 413;
constexpr int kGameTextPlayersRange = 436;
constexpr int kGameTextSignedUp = 437;
constexpr int kGameTextSignUpCloses = 418;
constexpr int kGameTextStartsIn = 419;
constexpr int kGameTextOpenHours = 431;

const Color3B kCaptionColour(125, 110, 134);
const Color3B kPrizeColour(211, 127, 60);

// Each info row is 368 by 60; the fee box and fee entry below are placed in the row's own space,
// with the entry's origin 14 left of the box's middle.
constexpr float kInfoRowWidth = 368;
// The fee row's box (its middle and width) and the fee entry's middle.
constexpr float kFeeBoxX = 260;
constexpr float kFeeBoxWidth = 211;
constexpr float kFeeBoxHeight = 52;
constexpr float kFeeX = 246;
constexpr float kInfoRowHeight = 60;

}  // namespace

const Color3B SignUpLayer::kTitleColour(255, 252, 231);
const Color3B SignUpLayer::kValueColour(187, 107, 43);
const Color3B SignUpLayer::kTealColour(33, 155, 148);

// Both branches get the preferred size, so callers can position and lay out the result without
// checking for null.
cocos2d::ui::Scale9Sprite* SignUpLayer::Panel9(const char* frame, float width, float height) {
  cocos2d::ui::Scale9Sprite* sprite = cocos2d::ui::Scale9Sprite::createWithSpriteFrameName(frame);
  if (sprite == nullptr) sprite = cocos2d::ui::Scale9Sprite::create();
  sprite->setPreferredSize(cocos2d::Size(width, height));
  return sprite;
}

cocos2d::Sprite* SignUpLayer::FrameSprite(const char* frame) {
  cocos2d::Sprite* sprite = cocos2d::Sprite::createWithSpriteFrameName(frame);
  return sprite != nullptr ? sprite : cocos2d::Sprite::create();
}

// ---------------------------------------------------------------- the one dialog

SignUpLayer* SignUpLayer::shareSignUpLayer() {
  // The reference it is made with stays here: the dialog outlives each list.
  static SignUpLayer* s_pSignUpLayer = new SignUpLayer();
  return s_pSignUpLayer;
}

// The dialog goes onto the list's child list at kZSignUp.
void SignUpLayer::Open(CompeteRoomListLayer& list, CompeteRoomInfo& room, RoomInfoItem& card) {
  SignUpLayer* dialog = shareSignUpLayer();
  if (dialog->getParent() != nullptr) dialog->removeFromParent();  // forgets the match it showed
  // These are set only after the removal, because onExit clears m_pRoom and m_pCard when the
  // dialog leaves the stage. If they were set first, they would be lost. The addChild below then
  // runs onEnter on a running list, and onEnter builds the dialog from them.
  dialog->m_pRoom = &room;
  dialog->m_pCard = &card;
  list.addChild(dialog, CompeteRoomListLayer::kZSignUp);
}

SignUpLayer::SignUpLayer() : YndGameLayer(nullptr) { m_bModalFlag = true; }

SignUpLayer::~SignUpLayer() = default;

void SignUpLayer::onEnter() {
  YndGameLayer::onEnter();
  // The previous opening's nodes go before this one's are built.
  removeAllChildren();
  // The pointers refer to the nodes that removeAllChildren just dropped, so they are cleared.
  // ShowSignUpPage and the touch handler then see them as absent until they are rebuilt.
  m_pTitleBar = nullptr;
  m_pWindow = nullptr;
  m_pDim = nullptr;
  if (m_pRoom == nullptr) {
    // Back on the stage without an opening: the match it showed is gone.
    YndRemoveChildManage::sharedRemoveChildManage()->RemoveChild(this, getParent());
    return;
  }
  AddPlist(kSheet);
  // The rules page quotes the tournament's texts.
  if (g_vecCompeteText.size() <= 1) LoadTextLines(ddz::kCompeteTextFile, g_vecCompeteText);
  // The halving happens in integers before the cast, so an odd width such as 1281 gives 640. A
  // height of 720 puts the title bar's centre at 612 and the window's at 326.
  const float halfW = static_cast<float>(BasePT::g_iWindowWidth / 2);
  const float halfH = static_cast<float>(BasePT::g_iWindowHeight / 2);
  m_pDim = cocos2d::LayerColor::create(cocos2d::Color4B(0, 0, 0, 150));
  // The dimming layer is drawn at twice its size and added at kZDim, below the title bar and the
  // window.
  m_pDim->setScale(2.0f);
  addChild(m_pDim, kZDim);
  m_pTitleBar = FrameSprite("ddzbs_tc_pic02.png");
  m_pTitleBar->setPosition(Vec2(halfW, halfH + kTitleAbove));
  addChild(m_pTitleBar);
  m_pWindow = Panel9("ddzbs_tc_pic01.png", kWindowWidth, kWindowHeight);
  m_pWindow->setPosition(Vec2(halfW, halfH - kWindowBelow));
  addChild(m_pWindow);
  // This needs m_pWindow and m_pTitleBar, so it must come after both are built.
  ShowSignUpPage(nullptr);
  setTouchEnabled(true, false);
  // Modal: the list below gets no touch while the dialog is up.
  SetNeedDiableOtherTouch(true);
}

void SignUpLayer::onExit() {
  // The countdown is stopped first so no tick reaches labels that are about to be removed.
  unschedule(schedule_selector(SignUpLayer::UpdateTime));
  SetNeedDiableOtherTouch(false);
  YndGameLayer::onExit();
  ClearPage();
  removeAllChildren();
  m_pTitleBar = nullptr;
  m_pWindow = nullptr;
  m_pDim = nullptr;
  // The match and its card belong to the list, which rebuilds them when it
  // comes back: the next showing needs a new opening.
  m_pRoom = nullptr;
  m_pCard = nullptr;
}

// Page nodes are removed from the window and the title bar, but those two remain. Every page
// pointer is nulled so that UpdateTime, ShowFee and PlaceFeeEntry, which check them, do nothing on
// the details page. Unscheduling here stops the countdown whenever a page changes.
void SignUpLayer::ClearPage() {
  unschedule(schedule_selector(SignUpLayer::UpdateTime));
  if (m_pWindow != nullptr) m_pWindow->removeAllChildren();
  if (m_pTitleBar != nullptr) m_pTitleBar->removeAllChildren();
  m_pPrizeFrame = nullptr;
  m_pFeeEntry = nullptr;
  m_pFeeBox = nullptr;
  m_pFeeCaption = nullptr;
  m_pTimeCaption = nullptr;
  m_pTimeValue = nullptr;
  m_pPlayerValue = nullptr;
  m_pSignUpNum = nullptr;
  m_pDropDownBtn = nullptr;
  m_pSignUpBtn = nullptr;
  m_pContent = nullptr;
  m_pAwardTab = nullptr;
  m_pRuleTab = nullptr;
  m_pTabMarker = nullptr;
}

// A card taken off the stage counts as absent, so the sign-up button and the fee update do nothing
// then.
RoomInfoItem* SignUpLayer::LiveCard() const { return m_pCard != nullptr && m_pCard->isRunning() ? m_pCard : nullptr; }

// ---------------------------------------------------------------- the sign-up page

void SignUpLayer::ShowSignUpPage(cocos2d::Ref*) {
  // The page is set before the early return, so a dialog without a match or window still reports
  // the sign-up page.
  m_iPage = kPageSignUp;
  ClearPage();
  if (m_pRoom == nullptr || m_pWindow == nullptr || m_pTitleBar == nullptr) return;
  const cocos2d::Size title = m_pTitleBar->getContentSize();
  const cocos2d::Size window = m_pWindow->getContentSize();

  cocos2d::Label* name = ddz::CompeteLabel(ddz::RecordText(m_pRoom->m_Record.szMatchName), 36, kTitleColour,
                                           Vec2(0.5f, 0.5f), Vec2(title.width / 2, title.height / 2));
  // This leaves 160 on each side, clear of the close and details buttons at 40 and 120 from the
  // right edge.
  FitLabelToWidth(name, title.width - 2 * 160);
  m_pTitleBar->addChild(name);
  // A button whose frame fails to load is simply left out.
  if (auto* close =
          cocos2d::ui::Button::create("ddzbs_tc_btn_gb.png", "", "", cocos2d::ui::Widget::TextureResType::PLIST)) {
    close->setPosition(Vec2(title.width - 40, title.height / 2));
    close->addClickEventListener([this](cocos2d::Ref* sender) { OnClickClose(sender); });
    m_pTitleBar->addChild(close);
  }
  if (auto* details =
          cocos2d::ui::Button::create("ddzbs_djs_bm_gz.png", "", "", cocos2d::ui::Widget::TextureResType::PLIST)) {
    details->setPosition(Vec2(title.width - 120, title.height / 2));
    details->addClickEventListener([this](cocos2d::Ref* sender) { ShowDetailPanel(sender); });
    m_pTitleBar->addChild(details);
  }

  BuildPrize();
  cocos2d::Sprite* divider = FrameSprite("ddzbs_tc_line.png");
  divider->setPosition(Vec2(window.width / 2, window.height / 2));
  m_pWindow->addChild(divider);
  BuildInfoRows();

  m_pSignUpBtn = cocos2d::ui::Button::createWithExtraAbove(
      "ddzbs_btn_yellow02.png", "", "", "ddzbs_btn_yellow02_bm.png", cocos2d::ui::Widget::TextureResType::PLIST);
  if (m_pSignUpBtn != nullptr) {
    // With the window's 974 width, the button and the signed-up count below it share x 726, at
    // heights 144 and 58.
    m_pSignUpBtn->setPosition(Vec2(window.width - 248, 144));
    m_pSignUpBtn->addClickEventListener([this](cocos2d::Ref* sender) { OnClickSignUp(sender); });
    m_pWindow->addChild(m_pSignUpBtn);
  }
  // The count is shown only when positive; zero or negative leaves m_pSignUpNum null.
  if (m_pRoom->m_iShowSignUpNum > 0) {
    m_pSignUpNum = ddz::CompeteLabel(ddz::FormatText(::GameText(kGameTextSignedUp), m_pRoom->m_iShowSignUpNum), 26,
                                     kValueColour, Vec2(0.5f, 0.5f), Vec2(window.width - 248, 58));
    m_pWindow->addChild(m_pSignUpNum);
  }
}

void SignUpLayer::BuildPrize() {
  m_pPrizeFrame = FrameSprite("ddzbs_djs_bm_gj_d.png");
  m_pPrizeFrame->setPosition(Vec2(242, 268));
  m_pWindow->addChild(m_pPrizeFrame);
  const cocos2d::Size frame = m_pPrizeFrame->getContentSize();
  // A match without prize lines, or whose first prize has no picture, shows
  // the list's placeholder prize.
  const CompeteAwardItem* first = m_pRoom->m_vcAwards.empty() ? nullptr : &m_pRoom->m_vcAwards.front();
  cocos2d::Sprite* picture = nullptr;
  // Only a non-empty unit name is looked up. A missing frame returns null and falls to the
  // placeholder, and if that is missing too, no picture is added.
  if (first != nullptr && first->szUnit[0] != '\0')
    picture = cocos2d::Sprite::createWithSpriteFrameName(ddz::RecordText(first->szUnit));
  if (picture == nullptr) picture = cocos2d::Sprite::createWithSpriteFrameName(RoomInfoItem::kPrizePlaceholder);
  if (picture != nullptr) {
    picture->setPosition(Vec2(frame.width / 2, frame.height / 2));
    m_pPrizeFrame->addChild(picture);
  }
  // The prize text sits 160 below the frame's middle and is shrunk to the frame's width less 20.
  if (first != nullptr) {
    cocos2d::Label* text = ddz::CompeteLabel(ddz::RecordText(first->szAwardText), 34, kPrizeColour, Vec2(0.5f, 0.5f),
                                             Vec2(frame.width / 2, frame.height / 2 - 160));
    FitLabelToWidth(text, frame.width - 20);
    m_pPrizeFrame->addChild(text);
  }
}

void SignUpLayer::BuildInfoRows() {
  const cocos2d::Size window = m_pWindow->getContentSize();
  const CompeteMatchRecord& record = m_pRoom->m_Record;
  for (int i = 0; i < 3; ++i) {
    cocos2d::ui::Scale9Sprite* row = Panel9("ddzbs_tc_tip_d01.png", kInfoRowWidth, kInfoRowHeight);
    // With the window at 974 by 498, the three rows centre at x 730.5 and y 428, 348 and 268. Row
    // 0 is time, row 1 players, row 2 fee.
    row->setPosition(Vec2(window.width * 3 / 4, window.height - 70 - 80 * i));
    m_pWindow->addChild(row, kZInfoRow);
    const float midY = kInfoRowHeight / 2;
    cocos2d::Label* caption = ddz::CompeteLabel("", 26, kCaptionColour, Vec2(0, 0.5f), Vec2(24, midY));
    cocos2d::Label* value =
        ddz::CompeteLabel("", 28, kValueColour, Vec2(0.5f, 0.5f), Vec2(kInfoRowWidth / 2 + 60, midY));
    row->addChild(caption);
    row->addChild(value);
    if (i == 0) {
      m_pTimeCaption = caption;
      m_pTimeValue = value;
      // The first call fills the labels at once. Only timetabled matches then tick every second,
      // and unscheduling first keeps a rebuilt page from scheduling the selector twice.
      UpdateTime(0);
      if (record.iMatchKind != RoomInfoItem::kMatchKindNoTimetable) {
        unschedule(schedule_selector(SignUpLayer::UpdateTime));
        schedule(schedule_selector(SignUpLayer::UpdateTime), 1.0f);
      }
    } else if (i == 1) {
      caption->setString(::GameText(kGameTextPlayersCaption));
      // One number is shown when there is no timetable or the bounds are equal, for example 6 and
      // 6. Otherwise both bounds are formatted, for example 3 and 6.
      const bool full =
          record.iMatchKind == RoomInfoItem::kMatchKindNoTimetable || record.iFirstPlayers == record.iLastPlayers;
      value->setString(
          full ? ddz::FormatText(::GameText(kGameTextPlayersFull), record.iLastPlayers)
               : ddz::FormatText(::GameText(kGameTextPlayersRange), record.iFirstPlayers, record.iLastPlayers));
      m_pPlayerValue = value;
    } else {
      caption->setString(::GameText(kGameTextFeeCaption));
      m_pFeeCaption = caption;
      m_pFeeBox = Panel9("ddzbs_djs_bm_pic01.png", kFeeBoxWidth, kFeeBoxHeight);
      m_pFeeBox->setPosition(Vec2(kFeeBoxX, midY));
      row->addChild(m_pFeeBox);
      m_pDropDownBtn = cocos2d::ui::Button::createWithExtraAbove("ddzbs_djs_bm_xl.png", "", "", "ddzbs_djs_bm_xl_1.png",
                                                                 cocos2d::ui::Widget::TextureResType::PLIST);
      if (m_pDropDownBtn != nullptr) {
        m_pDropDownBtn->setPosition(Vec2(340, midY));
        m_pDropDownBtn->addClickEventListener([this](cocos2d::Ref* sender) { OnClickDropDown(sender); });
        row->addChild(m_pDropDownBtn);
      }
      // MakeFeeEntry reads m_pDropDownBtn through FeeRoomRight, so the button must exist first.
      // PlaceFeeEntry also needs the box and the caption already set.
      m_pFeeEntry = MakeFeeEntry();
      m_pFeeEntry->setPositionY(midY);
      row->addChild(m_pFeeEntry);
      PlaceFeeEntry();
    }
  }
}

void SignUpLayer::UpdateTime(float) {
  if (m_pRoom == nullptr || m_pTimeValue == nullptr || m_pTimeCaption == nullptr) return;
  const std::int32_t now = static_cast<std::int32_t>(DdzCompete::getInstance()->GetServerNow());
  // Outside the timetable the row shows the open hours instead, with 24 or more hours written as
  // the whole day.
  if (!ddz::CompeteTimetableOpen(*m_pRoom, now)) {
    int startHour = 0;
    int hours = 24;
    ddz::CompeteRoomHours(*m_pRoom, startHour, hours);
    m_pTimeValue->setString(hours >= 24 ? "0:00 ~ 24:00" : ddz::CompeteOpenHoursText(startHour, hours));
    m_pTimeCaption->setString(::GameText(kGameTextOpenHours));
    return;
  }
  // Before the next start: the time to it; once it has come, the time left
  // of its sign-up window.
  std::int64_t remaining = static_cast<std::int64_t>(m_pRoom->m_tNextStart) - now;
  // For example, a start 3725 seconds away reads 01:02:05 under the starts-in caption. If the
  // start was 100 seconds ago with a 600-second window, 500 remain: 00:08:20 under the closes
  // caption. Once past the window, the value is clamped to 00:00:00.
  int caption = kGameTextStartsIn;
  if (remaining <= 0) {
    remaining += ddz::CompeteSignUpWindow(m_pRoom->m_Record);
    caption = kGameTextSignUpCloses;
  }
  if (remaining < 0) remaining = 0;
  char text[48];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(remaining / 3600),
                static_cast<long long>(remaining % 3600 / 60), static_cast<long long>(remaining % 60));
  m_pTimeValue->setString(text);
  m_pTimeCaption->setString(::GameText(caption));
}

// ---------------------------------------------------------------- buttons and touches

void SignUpLayer::OnClickClose(cocos2d::Ref*) {
  // On the details page the close button goes back to the sign-up page instead of closing.
  if (m_iPage == kPageDetail) {
    ShowSignUpPage(nullptr);
    return;
  }
  Close();
}

void SignUpLayer::Close() {
  if (getParent() != nullptr) YndRemoveChildManage::sharedRemoveChildManage()->RemoveChild(this, getParent());
}

void SignUpLayer::OnClickDropDown(cocos2d::Ref*) {
  if (m_pRoom == nullptr || m_pWindow == nullptr) return;
  // The arrow lies above an open list and takes its touches first: a second
  // press folds the list away instead of opening another over it.
  for (cocos2d::Node* child : m_pWindow->getChildren()) {
    // A list already folding away is skipped, so a press during its closing opens a new one.
    if (auto* open = dynamic_cast<DropDownList*>(child); open != nullptr && !open->IsClosing()) {
      open->Close();
      return;
    }
  }
  DropDownList* list = DropDownList::create(m_pRoom, this);
  if (list == nullptr) return;
  list->setPosition(Vec2(kDropDownX, kDropDownY));
  m_pWindow->addChild(list, kZDropDown);
}

void SignUpLayer::OnSelectFee() {
  // The card is updated only when the entry was rebuilt, that is, on the sign-up page with a match
  // shown.
  if (!ShowFee()) return;
  if (RoomInfoItem* card = LiveCard()) card->UpdateSignUpFee(false);
}

bool SignUpLayer::ShowFee() {
  if (m_pRoom == nullptr || m_pFeeEntry == nullptr) return false;
  cocos2d::Node* parent = m_pFeeEntry->getParent();
  const Vec2 at = m_pFeeEntry->getPosition();
  if (parent == nullptr) return false;
  // The new entry replaces the old one in the same row at the same position, then is laid out
  // again for its new width.
  m_pFeeEntry->removeFromParentAndCleanup(true);
  m_pFeeEntry = MakeFeeEntry();
  m_pFeeEntry->setPosition(at);
  parent->addChild(m_pFeeEntry);
  PlaceFeeEntry();
  return true;
}

void SignUpLayer::PlaceFeeEntry() {
  if (m_pFeeEntry == nullptr || m_pFeeBox == nullptr) return;
  // Starting both at 0 keeps the origin inside the measured span even when every piece lies to one
  // side.
  float low = 0, high = 0;  // the entry's pieces, from its origin
  for (const cocos2d::Node* piece : m_pFeeEntry->getChildren()) {
    low = std::min(low, piece->getBoundingBox().getMinX());
    high = std::max(high, piece->getBoundingBox().getMaxX());
  }
  const float boxLeft = kFeeBoxX - kFeeBoxWidth / 2, boxRight = kFeeBoxX + kFeeBoxWidth / 2;
  const float roomRight = FeeRoomRight();
  // An amount that reads only wider than the box leaves stands against the
  // drop-down's room, and the box grows to the left for it, short of the
  // caption.
  float x = kFeeX;
  // For example, an entry spanning -90 to 110 (200 wide), against a room ending at 330, does not
  // fit after 154.5 plus the gap. It is then placed at x = 330 - 110 = 220.
  if (high - low > roomRight - (boxLeft + kFigureGap)) x = roomRight - high;
  // Continuing the example: the box's left edge becomes min(154.5, 220 - 90 - gap), that is, 130 -
  // gap. It is then kept right of the caption's edge plus the gap.
  float left = std::min(boxLeft, x + low - kFigureGap);
  if (m_pFeeCaption != nullptr) left = std::max(left, m_pFeeCaption->getBoundingBox().getMaxX() + kFigureGap);
  m_pFeeEntry->setPositionX(x);
  m_pFeeBox->setPreferredSize(cocos2d::Size(boxRight - left, kFeeBoxHeight));
  // The right edge stays at 365.5, so only the left side grows and the middle moves to stay
  // between the two edges.
  m_pFeeBox->setPositionX((left + boxRight) / 2);
}

float SignUpLayer::FeeRoomRight() const {
  if (m_pDropDownBtn != nullptr) return m_pDropDownBtn->getBoundingBox().getMinX() - kFigureGap;
  // Without the drop-down button, the room ends the gap short of the box's right edge, 365.5.
  return kFeeBoxX + kFeeBoxWidth / 2 - kFigureGap;
}

cocos2d::Node* SignUpLayer::MakeFeeEntry() const {
  const float boxLeft = kFeeBoxX - kFeeBoxWidth / 2 + kFigureGap;
  // The box's left (154.5 plus the gap) and the room's right are passed measured from kFeeX, the
  // entry's own origin. This assumes a match is shown.
  return CreateFeeItemNode(m_pRoom->m_iFeeType, m_pRoom->m_iFeeNum, boxLeft - kFeeX, FeeRoomRight() - kFeeX);
}

void SignUpLayer::OnClickSignUp(cocos2d::Ref*) {
  if (RoomInfoItem* card = LiveCard()) card->OnClickSignUp(nullptr);
}

void SignUpLayer::onTouchesBegan(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event*) {
  if (touches.empty() || m_pWindow == nullptr || m_pTitleBar == nullptr) return;
  float scale = cocos2d::Director::getInstance()->getContentScaleFactor();
  if (scale <= 0) scale = 1;
  // Only the first touch counts. It is divided by the content scale factor, falling back to 1 when
  // the factor is not positive.
  const Vec2 p = convertTouchToNodeSpace(touches.front()) / scale;
  // The prize frame's box is in the window's space: the touch is measured there.
  if (m_pPrizeFrame != nullptr &&
      m_pPrizeFrame->getBoundingBox().containsPoint(m_pWindow->convertTouchToNodeSpace(touches.front()) / scale)) {
    // m_pPrizeFrame is null on the details page, so only the sign-up page opens the details from
    // here.
    ShowDetailPanel(nullptr);
    return;
  }
  // Touches inside the window or the title bar are ignored here; its buttons handle their own.
  if (m_pWindow->getBoundingBox().containsPoint(p) || m_pTitleBar->getBoundingBox().containsPoint(p)) return;
  if (m_iPage == kPageDetail) {
    ShowSignUpPage(nullptr);
  } else {
    Close();
  }
}
