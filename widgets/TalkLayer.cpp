/*
 * Runs quick chat. PhraseTextLine picks a phrase's text line from the parity of the head id.
 * TalkLayer rebuilds its five phrase labels on each onEnter; touches that begin or move highlight
 * the row under the finger, and a touch that ends on a row sends that phrase, closes the list and
 * plays the choose effect. TalkTip keeps one bubble node per seat and one idle tip, hides each
 * seat's bubble through a timer named after the seat, and shows idle tips from a repeating
 * schedule.
 */
#include "widgets/TalkLayer.h"

#include <cstring>
#include <vector>

#include "gamedata/GameKinds.h"
#include "gamedata/LabelHelpers.h"
#include "gamedata/LayoutConfig.h"
#include "gamedata/TextTables.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/framework/YndCommonFunc.h"
#include "platform/framework/YndRemoveChildManage.h"
#include "platform/gamebase/GameSceneBase.h"
#include "platform/gamebase/GameViewBase.h"
#include "platform/gamebase/NewPlayerHead.h"
#include "platform/os/Random.h"
#include "table/GameSoundDDZ.h"
#include "widgets/TopUIBase.h"

using cocos2d::Color3B;
using cocos2d::Vec2;

namespace ddz::chat {

namespace {
constexpr int kOddHeadFirstLine = 137;
constexpr int kOtherHeadFirstLine = 132;

bool OddHead(int headId) { return headId % 2 == 1; }  // a negative id never counts as odd
}  // namespace

// Worked example: head 3 with phrase 2 gives 137 + 2 = 139, head 4 with phrase 0 gives 132, and
// head -3 gives -3 % 2 == -1, so it also reads from 132.
int PhraseTextLine(int headId, int phrase) {
  return (OddHead(headId) ? kOddHeadFirstLine : kOtherHeadFirstLine) + phrase;
}

}  // namespace ddz::chat

// ---------------------------------------------------------------- TalkLayer

const Color3B TalkLayer::kRowColor(255, 255, 255);
const Color3B TalkLayer::kRowHighlight(11, 237, 247);

// The callback pointer is stored as given; it is not owned.
TalkLayer* TalkLayer::create(ITalkCallBack* callBack) {
  auto* layer = new TalkLayer(callBack);
  layer->autorelease();
  return layer;
}

void TalkLayer::onEnter() {
  YndGameLayer::onEnter();
  AddPlist(kSheet);
  // Built anew at each opening (the own head may have changed); the old
  // background goes first so that openings do not pile up nodes.
  if (m_pBg != nullptr) {
    m_pBg->removeFromParentAndCleanup(true);
    m_pBg = nullptr;
    // The labels were children of the removed background, so their pointers would dangle.
    for (auto*& label : m_pLabel) label = nullptr;
  }
  m_pBg = cocos2d::ui::Scale9Sprite::createWithSpriteFrameName(kBgFrame);
  // With no background there are no labels; HighlightRow skips the null entries.
  if (m_pBg == nullptr) {
    cocos2d::log("TalkLayer: frame %s missing", kBgFrame);
  } else {
    m_pBg->setPreferredSize(cocos2d::Size(kBgWidth, kBgHeight));
    m_pBg->setPosition(g_ptGameTalkLayerBg[0]);
    addChild(m_pBg);
    for (int i = 1; i <= 4; ++i) {
      if (auto* line = cocos2d::Sprite::createWithSpriteFrameName(kLineFrame)) {
        // Dividers sit at y 56, 112, 168 and 224 of the background, one between each pair of rows.
        line->setPosition(Vec2(kBgWidth / 2, kRowHeight * static_cast<float>(i)));
        m_pBg->addChild(line);
      }
    }
    const int head = NewPlayerHead::ConvertPlayerIcon(GameViewBase::m_GlobalInfo.iHeadID);
    for (int k = 0; k < ddz::chat::kPhraseCount; ++k) {
      m_pLabel[k] = cocos2d::Label::createWithSystemFont(GameText(ddz::chat::PhraseTextLine(head, k)),
                                                         g_strSystemFont, kFontSize, cocos2d::Size::ZERO,
                                                         cocos2d::TextHAlignment::LEFT,
                                                         cocos2d::TextVAlignment::TOP);
      // The five labels sit at y 250, 194, 138, 82 and 26.
      m_pLabel[k]->setPosition(Vec2(218, 250 - kRowHeight * static_cast<float>(k)));
      m_pBg->addChild(m_pLabel[k]);
    }
  }
  setTouchEnabled(true, false);
  m_bShowing = true;
}

void TalkLayer::onExit() {
  m_bShowing = false;
  YndGameLayer::onExit();
}

// The x range is fixed and does not follow the background; the y range is centred on the
// background's y, and every bound counts as inside. Worked example: with cy = 360, y runs
// 218..502.
bool TalkLayer::InBox(const Vec2& pt) {
  const float cy = g_ptGameTalkLayerBg[0].y;
  return pt.x >= kBoxLeft && pt.x <= kBoxRight && pt.y >= cy - kBoxHalfHeight && pt.y <= cy + kBoxHalfHeight;
}

// Worked example with cy = 360: the top is 502, row 0 covers 446..502 and row 1 covers 390..446. A
// point at y 446 gets row 0 because rows are tested top first. The five rows cover 280 of the 284
// points, so the lowest 4 points return -1.
int TalkLayer::RowAt(const Vec2& pt) {
  if (!InBox(pt)) return -1;
  const float top = g_ptGameTalkLayerBg[0].y + kBoxHalfHeight;
  for (int k = 0; k < ddz::chat::kPhraseCount; ++k) {
    const float high = top - kRowHeight * static_cast<float>(k);
    if (pt.y <= high && pt.y >= high - kRowHeight) return k;
  }
  return -1;
}

// Only the first touch counts; callers check that the list is not empty.
Vec2 TalkLayer::TouchPoint(const std::vector<cocos2d::Touch*>& touches) const { return TouchPoint(touches.front()); }

Vec2 TalkLayer::TouchPoint(const cocos2d::Touch* touch) const {
  const Vec2 local = convertToNodeSpace(touch->getLocation());
  const float scale = cocos2d::Director::getInstance()->getContentScaleFactor();
  return Vec2(local.x / scale, local.y / scale);
}

// A row of -1 clears every highlight.
void TalkLayer::HighlightRow(int row) {
  for (int k = 0; k < ddz::chat::kPhraseCount; ++k)
    if (m_pLabel[k] != nullptr) m_pLabel[k]->setColor(k == row ? kRowHighlight : kRowColor);
}

// Removal goes through the manager, and nothing happens when the layer has no parent.
void TalkLayer::Close() {
  if (getParent() != nullptr) YndRemoveChildManage::sharedRemoveChildManage()->RemoveChild(this, getParent());
}

void TalkLayer::onTouchesBegan(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event*) {
  if (touches.empty()) return;
  const Vec2 pt = TouchPoint(touches);
  if (!InBox(pt)) {
    // A click on the button that opened the list closes it (SetOpenerButton).
    if (!TouchOnOpenerButton(touches.front())) Close();
    return;
  }
  HighlightRow(RowAt(pt));
}

bool TalkLayer::PassesTouchOn(const cocos2d::Touch* touch) const {
  if (touch == nullptr) return false;
  return !InBox(TouchPoint(touch)) && TouchOnButtonElsewhere(touch);
}

// When the finger moves out of the box, RowAt returns -1 and the highlight is cleared.
void TalkLayer::onTouchesMoved(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event*) {
  if (touches.empty()) return;
  HighlightRow(RowAt(TouchPoint(touches)));
}

void TalkLayer::onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event*) {
  if (touches.empty()) return;
  const Vec2 pt = TouchPoint(touches);
  if (!InBox(pt)) {
    if (!TouchOnOpenerButton(touches.front())) Close();
    return;
  }
  // A touch that ends below the last row sends nothing and leaves the list open.
  const int row = RowAt(pt);
  if (row < 0) return;
  // The phrase is sent before Close, and the effect plays after it.
  SendTalk(row);
  Close();
  GameSoundDDZ::shareGameSoundDDZ()->PlayGameSound(kChooseEffect);
}

void TalkLayer::SendTalk(int phrase) {
  if (phrase < 0 || phrase >= ddz::chat::kPhraseCount) {
    cocos2d::log("TalkLayer::SendTalk: phrase %d dropped", phrase);
    return;
  }
  // The bar is told before the message goes out.
  if (m_pTalkCallBack != nullptr) m_pTalkCallBack->CallBackSendTalk();
  ddz::chat::SendTalkFaceMsg(GameSceneBase::m_pGameView, ddz::chat::kMsgTalk, phrase);
}

// ---------------------------------------------------------------- TalkTip

const Color3B TalkTip::kTextColor(2, 61, 80);

TalkTip* TalkTip::create() {
  auto* tip = new TalkTip();
  tip->autorelease();
  return tip;
}

void TalkTip::onEnter() {
  YndGameLayer::onEnter();
  AddPlist(TalkLayer::kSheet);
}

// The four-player view takes its places from g_ptSRGameTalkTip, and any other view from
// g_ptGameTalkTip. A seat at or beyond the chosen array's size is refused.
bool TalkTip::BubblePlace(int seat, Vec2& place) {
  if (seat < 0 || seat >= kSeats) return false;
  const bool fourSeats = g_iGameViewType == ddz::kViewFourPlayer;
  const Vec2* places = fourSeats ? g_ptSRGameTalkTip : g_ptGameTalkTip;
  const int count = fourSeats ? static_cast<int>(std::size(g_ptSRGameTalkTip))
                              : static_cast<int>(std::size(g_ptGameTalkTip));
  if (seat >= count) return false;
  place = places[seat];
  return true;
}

cocos2d::Node* TalkTip::CreateBubble(const std::string& text, int seat) {
  auto* label = cocos2d::Label::createWithSystemFont(text, g_strSystemFont, kFontSize, cocos2d::Size::ZERO,
                                                     cocos2d::TextHAlignment::LEFT, cocos2d::TextVAlignment::TOP);
  label->setColor(kTextColor);
  // Worked example: a label 100 wide gives a bubble of 130 by 44.
  const cocos2d::Size size(label->getContentSize().width + 30, 44);
  auto* bubble = cocos2d::ui::Scale9Sprite::createWithSpriteFrameName(kBubbleFrame);
  if (bubble == nullptr) {
    cocos2d::log("TalkTip: frame %s missing", kBubbleFrame);
    return nullptr;
  }
  bubble->setPreferredSize(size);
  label->setPosition(Vec2(size.width / 2, size.height / 2));
  bubble->addChild(label);
  // Seats 2 and 3 put the bubble's right edge on the point, so it grows to the left.
  bubble->setAnchorPoint(seat >= 2 ? Vec2(1, 0.5f) : Vec2(0, 0.5f));
  return bubble;
}

bool TalkTip::PutBubble(int seat, const std::string& text) {
  Vec2 place;
  if (!BubblePlace(seat, place)) {
    cocos2d::log("TalkTip: seat %d has no bubble place", seat);
    return false;
  }
  // The old bubble goes before the new one is made; if creation then fails, the seat is left
  // empty.
  if (m_pBubble[seat] != nullptr) {
    if (m_pBubble[seat]->getParent() != nullptr) m_pBubble[seat]->removeFromParentAndCleanup(true);
    m_pBubble[seat] = nullptr;
  }
  cocos2d::Node* bubble = CreateBubble(text, seat);
  if (bubble == nullptr) return false;
  bubble->setPosition(place);
  addChild(bubble);
  m_pBubble[seat] = bubble;
  return true;
}

void TalkTip::ScheduleHide(int seat, float seconds, bool restart) {
  // Each seat has its own key, such as "HideBubble0", so one seat's timer never cancels another's.
  const std::string key = "HideBubble" + std::to_string(seat);
  if (restart) unschedule(key);
  // Scheduling a pending key again keeps its elapsed time.
  scheduleOnce([this, seat](float) { HideBubble(seat); }, seconds, key);
}

// This hides whatever bubble the seat holds when the timer fires, which may be a later bubble than
// the one that scheduled it.
void TalkTip::HideBubble(int seat) {
  if (m_pBubble[seat] == nullptr) return;
  if (m_pBubble[seat]->getParent() != nullptr) m_pBubble[seat]->removeFromParentAndCleanup(true);
  m_pBubble[seat] = nullptr;
}

void TalkTip::Talk(int iTablePos, int iHeadIndex, int iTalkIndex) {
  if (iTalkIndex < 0 || iTalkIndex >= ddz::chat::kPhraseCount) {
    cocos2d::log("TalkTip::Talk: phrase %d ignored", iTalkIndex);
    return;
  }
  // The voice plays only when the bubble was placed.
  if (!PutBubble(iTablePos, GameText(ddz::chat::PhraseTextLine(iHeadIndex, iTalkIndex)))) return;
  ScheduleHide(iTablePos, kPhraseSeconds, false);
  // The phrases are voices 20..24 of the head's voice set.
  GameSoundDDZ::shareGameSoundDDZ()->PlayerTalk(iHeadIndex, iTalkIndex + ddz::chat::kFirstPhraseVoice);
}

void TalkTip::Talk(int iTablePos, const std::string& strText) {
  if (!PutBubble(iTablePos, strText)) return;
  ScheduleHide(iTablePos, kTextSeconds, true);
}

void TalkTip::TalkFreeTxt(int iTablePos, const std::string& strText) {
  if (!PutBubble(iTablePos, strText)) return;
  ScheduleHide(iTablePos, kFreeTextSeconds, false);
}

void TalkTip::StartFreeTip() {
  // Unscheduling first makes a repeated start begin a fresh 120 s interval.
  unschedule("ShowRandomTip");
  schedule([this](float dt) { ShowRandomTip(dt); }, kIdleTipSeconds, "ShowRandomTip");
}

void TalkTip::StopFreeTip() { unschedule("ShowRandomTip"); }

void TalkTip::RemoveRandomTip() {
  unschedule("HideRandomTip");
  if (m_pRandomTip == nullptr) return;
  if (m_pRandomTip->getParent() != nullptr) m_pRandomTip->removeFromParentAndCleanup(true);
  m_pRandomTip = nullptr;
}

void TalkTip::HoldIdleTips(bool hold) {
  m_bIdleTipsHeld = hold;
  // Holding takes down the tip that is up now; the schedule itself keeps running.
  if (hold) RemoveRandomTip();
}

void TalkTip::ShowRandomTip(float) {
  if (m_bIdleTipsHeld) return;
  static constexpr int kTipSeats[] = {0, 2};
  // The seat is 0 or 2, and the text line is 47 plus a random value from 0 to 3.
  const int seat = kTipSeats[ddz::os::Rand() % 2];
  RemoveRandomTip();
  std::string line = GameText(kIdleTipFirstLine + ddz::os::Rand() % kIdleTipLines);
  // The text is copied into a buffer with a terminator so that DeleteCharArrayEnter can edit the
  // copy in place.
  std::vector<char> text(line.begin(), line.end());
  text.push_back('\0');
  DeleteCharArrayEnter(text.data());
  Vec2 place;
  // The earlier tip is already gone at this point, even when no place is found.
  if (!BubblePlace(seat, place)) return;
  cocos2d::Node* bubble = CreateBubble(text.data(), seat);
  if (bubble == nullptr) return;
  bubble->setPosition(place);
  addChild(bubble);
  m_pRandomTip = bubble;
  // Any pending hide is replaced, so the new tip gets its full 3 s.
  unschedule("HideRandomTip");
  scheduleOnce(
      [this](float) {
        if (m_pRandomTip == nullptr) return;
        m_pRandomTip->removeFromParentAndCleanup(true);
        m_pRandomTip = nullptr;
      },
      kTextSeconds, "HideRandomTip");
}
