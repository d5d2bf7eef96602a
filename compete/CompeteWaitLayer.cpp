/*
 * Shows the screen for waiting until a match opens: a dimmed background, the match title, a row of
 * prize cards clipped to at most kVisibleCards, a countdown when the match has a timetable, and
 * the count of waiting players. onEnter rebuilds everything from the running match through
 * BuildPanels, BuildList and BuildLowerTexts, then applies the count kept by SetWaitPlayer. The
 * card row moves by drag, wheel or arrow buttons. Every move goes through MoveListTo, which
 * records the target, turns off touches while the row slides, and has CallBackMoveEnd turn them
 * back on and set the arrows for the new position.
 */
#include "compete/CompeteWaitLayer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "compete/CompeteLayerParts.h"
#include "gamedata/CompeteGameInfo.h"
#include "gamedata/DdzCompete.h"
#include "gamedata/LabelHelpers.h"
#include "gamedata/TextTables.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/SpecialNodes.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/framework/YndCodeConvert.h"
#include "platform/gamebase/BasePT.h"

namespace {

using competelayer::kOrange;

constexpr int kTextRankOne = 303;    // "%d": one rank
constexpr int kTextRankRange = 304;  // "%d-%d": first and last rank
constexpr int kTextCountdown = 419;
constexpr int kNoTimetableKind = 1;  // the match record's kind of a match without a timetable

constexpr float kListY = 100;
constexpr float kClipHeight = 250;
constexpr float kClipCentreY = 130;
constexpr float kArrowX = 572;
constexpr float kTouchX = 128, kTouchY = 140, kTouchHeight = 222;
constexpr float kRowWithTimetable = 130, kRowWithout = 110;
// Labels are shrunk once they fill this share of the card.
constexpr float kFitShare = 0.9f;
// The prize amount's line on its card, and the room it keeps from the card's sides.
constexpr float kAmountY = 50;
constexpr float kAmountMargin = 4;

const cocos2d::Color3B kRankInk{255, 235, 214};
const cocos2d::Color3B kAwardInk{199, 136, 102};

int HalfWidth() { return BasePT::g_iWindowWidth / 2; }

// Every match kind but kNoTimetableKind gets the countdown.
bool HasTimetable() { return CompeteGameInfo::shareCompeteGameInfo()->m_Record.iMatchKind != kNoTimetableKind; }

// A label no wider than 0.9 of `width`.
cocos2d::Label* FittedLabel(const std::string& text, float size, const cocos2d::Color3B& ink, float width) {
  cocos2d::Label* label = competelayer::MakeLabel(text, size, ink);
  const float w = label->getContentSize().width;
  // With a card 128 wide the limit is 115.2, so a 144-wide label is scaled to 0.8. The w > 0 test
  // keeps an empty label from a division by zero.
  if (w >= kFitShare * width && w > 0) label->setScale(kFitShare * width / w);
  return label;
}

// A sprite of `frame`, or the placeholder when no loaded sheet has it.
cocos2d::Sprite* FrameOrPlaceholder(const std::string& frame) {
  // An empty name skips the lookup and goes straight to the logged placeholder.
  if (!frame.empty())
    if (cocos2d::Sprite* sprite = cocos2d::Sprite::createWithSpriteFrameName(frame)) return sprite;
  cocos2d::log("CompeteWaitLayer: no frame \"%s\", placeholder shown", frame.c_str());
  return cocos2d::Sprite::createWithSpriteFrameName(CompeteWaitLayer::kPlaceholderFrame);
}

}  // namespace

CompeteWaitLayer* CompeteWaitLayer::create() {
  auto* layer = new CompeteWaitLayer();
  layer->autorelease();
  return layer;
}

CompeteWaitLayer::CompeteWaitLayer() : YndGameLayer(nullptr) {}

CompeteWaitLayer::~CompeteWaitLayer() = default;

int CompeteWaitLayer::AwardCount() const {
  // The count is read from the running match on every call, so onEnter, the wheel and the snap
  // computations all see the same list.
  return static_cast<int>(CompeteGameInfo::shareCompeteGameInfo()->m_vcAwards.size());
}

// ---------------------------------------------------------------- building

void CompeteWaitLayer::onEnter() {
  YndGameLayer::onEnter();
  competelayer::SetTopButtonsEnabled(false);
  AddPlist(kSheet);
  // A layer entered again starts from nothing: one copy of the screen.
  removeAllChildren();
  BuildPanels();

  const int n = AwardCount();
  const int visible = std::min(n, kVisibleCards);
  // Touches are only on when some cards lie outside the clip. At first the right arrow shows only
  // then, and the left arrow is hidden because the row starts at its left end.
  if (n <= kVisibleCards) {
    setTouchEnabled(false, false);
  } else {
    m_LastTouch = cocos2d::Vec2::ZERO;
    m_bDragging = false;
    setTouchEnabled(true, false);
  }
  if (m_pRightBtn != nullptr) m_pRightBtn->setVisible(n > kVisibleCards);
  if (m_pLeftBtn != nullptr) m_pLeftBtn->setVisible(false);
  const float scale = cocos2d::Director::getInstance()->getContentScaleFactor();
  // The touch area starts at the first visible card and is visible cards wide; it is divided by
  // the scale factor like the points RowPoint returns.
  m_TouchRect = cocos2d::Rect(kTouchX / scale, kTouchY / scale, visible * kCardWidth / scale, kTouchHeight / scale);
  BuildList(visible);
  BuildLowerTexts();
  // This applies a count set before the layer was running.
  SetWaitPlayer(m_iNowNum);
  m_Wheel.start(this, [this](const cocos2d::Vec2& at, float notches) { return Roll(at, notches); });
}

void CompeteWaitLayer::BuildPanels() {
  const CompeteGameInfo* match = CompeteGameInfo::shareCompeteGameInfo();
  competelayer::AddDimmer(this);
  m_pLowerPanel = competelayer::AddLowerPanel(this);
  // The match record came from the game server: its texts are GBK.
  competelayer::AddTitle(this, YndCodeConvert::G2u(ddz::RecordText(match->m_Record.szMatchName)));

  const auto fromSheet = cocos2d::ui::Widget::TextureResType::PLIST;
  m_pRightBtn = cocos2d::ui::Button::create("ddzbs_ddjm_btn_hd.png", "", "", fromSheet);
  m_pRightBtn->setPosition(cocos2d::Vec2(HalfWidth() + kArrowX, kClipCentreY));
  m_pRightBtn->addClickEventListener([this](cocos2d::Ref* sender) { OnClickNextPage(sender); });
  // z 9 keeps the arrows above the clipped row, which is added at z 2.
  m_pLowerPanel->addChild(m_pRightBtn, 9);
  m_pLeftBtn = cocos2d::ui::Button::create("ddzbs_ddjm_btn_hd02.png", "", "", fromSheet);
  m_pLeftBtn->setPosition(cocos2d::Vec2(HalfWidth() - kArrowX, kClipCentreY));
  m_pLeftBtn->addClickEventListener([this](cocos2d::Ref* sender) { OnClickPrevPage(sender); });
  m_pLowerPanel->addChild(m_pLeftBtn, 9);
}

void CompeteWaitLayer::BuildList(int visible) {
  // The stencil is a rectangle 2 × half wide and kClipHeight high, centred on the window's middle
  // at kClipCentreY, so only the visible cards show.
  const float half = visible * kSnapHalf;
  auto* clip = cocos2d::ClippingNode::create();
  clip->setAnchorPoint(cocos2d::Vec2::ZERO);
  clip->setContentSize(cocos2d::Size(visible * kCardWidth, kClipHeight));
  auto* stencil = cocos2d::DrawNode::create();
  stencil->setPosition(cocos2d::Vec2(HalfWidth(), kClipCentreY));
  const cocos2d::Vec2 corners[4] = {{-half, -kClipHeight / 2}, {half, -kClipHeight / 2},
                                    {half, kClipHeight / 2}, {-half, kClipHeight / 2}};
  const cocos2d::Color4F white(1, 1, 1, 1);
  stencil->drawPolygon(corners, 4, white, 1, white);
  clip->setStencil(stencil);
  m_pLowerPanel->addChild(clip, 2);

  m_pListNode = cocos2d::Node::create();
  clip->addChild(m_pListNode);
  const std::vector<CompeteAwardItem>& awards = CompeteGameInfo::shareCompeteGameInfo()->m_vcAwards;
  for (std::size_t i = 0; i < awards.size(); ++i) {
    cocos2d::Sprite* card = CreateAwardCard(awards[i]);
    if (card == nullptr) continue;
    // Cards go by index: the first card's centre is kSnapHalf inside the clip's left edge, and
    // each next card is kCardWidth further. A card that could not be built leaves its slot empty.
    card->setPosition(cocos2d::Vec2(HalfWidth() + kSnapHalf - half + static_cast<float>(i) * kCardWidth, kListY));
    m_pListNode->addChild(card);
  }
}

void CompeteWaitLayer::BuildLowerTexts() {
  const cocos2d::Size panel = m_pLowerPanel->getContentSize();
  const float cx = panel.width / 2, cy = panel.height / 2;
  // Widgets whose frame failed are skipped rather than added as null.
  auto place = [this](cocos2d::Node* node, float x, float y, int z = 0) {
    if (node == nullptr) return;
    node->setPosition(cocos2d::Vec2(x, y));
    m_pLowerPanel->addChild(node, z);
  };
  place(cocos2d::Sprite::createWithSpriteFrameName("ddzbs_ddjm_jl_z.png"), cx, cy + 38);
  place(cocos2d::Sprite::createWithSpriteFrameName("ddzbs_ddjm_ui_line.png"), cx - 216, cy + 38);
  // Two rules at ±216 frame the heading, the right one mirrored.
  cocos2d::Sprite* rightRule = cocos2d::Sprite::createWithSpriteFrameName("ddzbs_ddjm_ui_line.png");
  if (rightRule != nullptr) rightRule->setFlippedX(true);
  place(rightRule, cx + 216, cy + 38);

  m_pTimeLabel = nullptr;
  if (HasTimetable()) {
    place(cocos2d::Sprite::createWithSpriteFrameName("ddzbs_ddjm_icon_djs.png"), cx - 110, cy + 88);
    place(competelayer::MakeLabel(GameText(kTextCountdown), 28, kOrange), cx - 20, cy + 88, 2);
    m_pTimeLabel = competelayer::MakeLabel("", 28, kOrange);
    m_pTimeLabel->setAnchorPoint(cocos2d::Vec2(0, 0.5f));
    place(m_pTimeLabel, cx + 64, cy + 88, 2);
  }

  m_pNumWord = cocos2d::Sprite::createWithSpriteFrameName("ddzbs_ddjm_z01.png");
  if (m_pNumWord != nullptr) {
    m_pNumWord->setAnchorPoint(cocos2d::Vec2(0.5f, 0));
    m_pLowerPanel->addChild(m_pNumWord);
  }
  char all[16];
  // The total shows as "/N" in the atlas whose first glyph is "/"; 16 bytes hold a slash, an int
  // and the terminator.
  std::snprintf(all, sizeof all, "/%d", CompeteGameInfo::shareCompeteGameInfo()->m_Record.iLastPlayers);
  m_pAllNum = cocos2d::ui::TextAtlas::create(all, "ddzbs_ddjm_num02.png", 28, 36, "/");
  m_pAllNum->setAnchorPoint(cocos2d::Vec2(0.5f, 0));
  m_pLowerPanel->addChild(m_pAllNum);
  m_pNowNum = cocos2d::ui::TextAtlas::create("0", "ddzbs_ddjm_num01.png", 42, 54, "0");
  m_pNowNum->setAnchorPoint(cocos2d::Vec2(0.5f, 0));
  m_pLowerPanel->addChild(m_pNowNum);

  // With a countdown line, the player row sits higher, above it.
  m_fPlayerRowHeight = cy + (m_pTimeLabel != nullptr ? kRowWithTimetable : kRowWithout);
  if (m_pTimeLabel != nullptr) {
    UpdateTime(0);
    // Unscheduling first keeps a rebuilt layer from scheduling UpdateTime twice. The direct call
    // fills the label before the first tick.
    unschedule(schedule_selector(CompeteWaitLayer::UpdateTime));
    schedule(schedule_selector(CompeteWaitLayer::UpdateTime), 1.0f);
  }
}

cocos2d::Sprite* CompeteWaitLayer::CreateAwardCard(const CompeteAwardItem& item) {
  cocos2d::Sprite* card = cocos2d::Sprite::createWithSpriteFrameName("ddzbs_ddjm_jp_d.png");
  if (card == nullptr) return nullptr;
  const cocos2d::Size size = card->getContentSize();
  const float cw = size.width, ch = size.height;

  cocos2d::Node* rank = nullptr;
  // Single ranks 1 to 3 use a badge frame. A rank below 1 leaves the frame name empty, which shows
  // the placeholder.
  if (item.iRankFrom == item.iRankTo && item.iRankFrom <= 3) {
    char badge[40] = "";
    if (item.iRankFrom >= 1) std::snprintf(badge, sizeof badge, "ddzbs_ddjm_jl_ph0%d.png", item.iRankFrom);
    rank = FrameOrPlaceholder(badge);
  } else if (item.iRankFrom == item.iRankTo) {
    rank = FittedLabel(ddz::FormatText(GameText(kTextRankOne), item.iRankFrom), 24, kRankInk, cw);
  } else {
    rank = FittedLabel(ddz::FormatText(GameText(kTextRankRange), item.iRankFrom, item.iRankTo), 24, kRankInk, cw);
  }
  if (rank != nullptr) {
    rank->setPosition(cocos2d::Vec2(cw / 2, ch - 30));
    card->addChild(rank);
  }

  // The picture's frame name is the item's unit field.
  if (cocos2d::Sprite* picture = FrameOrPlaceholder(ddz::RecordText(item.szUnit))) {
    picture->setPosition(cocos2d::Vec2(cw / 2, ch / 2));
    picture->setScale(0.46f);
    card->addChild(picture);
  }

  // Positive amounts show as digits; other items show their award text instead.
  if (item.iPropNum > 0) {
    auto* digits = cocos2d::ui::TextAtlas::create(std::to_string(item.iPropNum), "ddzbs_ddjm_jl_num.png", 18, 24, "0");
    card->addChild(digits);
    cocos2d::Sprite* unit = nullptr;
    // The unit sprite is added only for kUnitPropId items, so other amounts are centred alone.
    if (item.iPropId == kUnitPropId) unit = cocos2d::Sprite::createWithSpriteFrameName("ddzbs_ddjm_jl_num_z.png");
    if (unit != nullptr) card->addChild(unit);
    PlaceAmount(digits, unit, cw);
  } else {
    cocos2d::Label* text = FittedLabel(ddz::RecordText(item.szAwardText), 30, kAwardInk, cw);
    text->setPosition(cocos2d::Vec2(cw / 2, kAmountY));
    card->addChild(text);
  }
  return card;
}

void CompeteWaitLayer::PlaceAmount(cocos2d::Node* digits, cocos2d::Node* unit, float cardWidth) {
  const float room = cardWidth - 2 * kAmountMargin, mid = cardWidth / 2;
  const float digitsWidth = digits->getContentSize().width;
  const float unitWidth = unit != nullptr ? unit->getContentSize().width : 0;
  const float legible = LegibleFigureScale(digits);
  // The digits and their unit side by side, the pair centred, written
  // smaller as far as the digits still read; a pair that would not read on
  // one line leaves it to the digits and puts the unit under them.
  const float pair = std::min(1.0f, room / (digitsWidth + unitWidth));
  // Example: a 128-wide card leaves room 120; digits 100 and a unit 50 wide give pair 0.8. If 0.8
  // is at least the legible scale, both stay on one line at 0.8. The digits are centred at mid −
  // 20 and the unit at mid + 40, so the pair spans mid − 60 to mid + 60.
  const bool oneLine = unit == nullptr || pair >= legible;
  const float scale = std::max(oneLine ? pair : std::min(1.0f, room / digitsWidth), legible);
  digits->setScale(scale);
  if (unit != nullptr) unit->setScale(scale);
  if (oneLine) {
    digits->setPosition(cocos2d::Vec2(mid - unitWidth * scale / 2, kAmountY));
    if (unit != nullptr) unit->setPosition(cocos2d::Vec2(mid + digitsWidth * scale / 2, kAmountY));
  } else {
    digits->setPosition(cocos2d::Vec2(mid, kAmountY));
    // On two lines, the unit is placed one unscaled digit height below the digits' line.
    unit->setPosition(cocos2d::Vec2(mid, kAmountY - digits->getContentSize().height));
  }
}

// ---------------------------------------------------------------- the count and the countdown

void CompeteWaitLayer::SetWaitPlayer(std::int32_t iNowNum) {
  // The count is kept even while not running; onEnter shows it.
  m_iNowNum = iNowNum;
  if (!isRunning() || m_pNowNum == nullptr || m_pAllNum == nullptr) return;
  m_pNowNum->setString(std::to_string(iNowNum));
  const float a = m_pNumWord != nullptr ? m_pNumWord->getContentSize().width : 0;
  const float c = m_pNowNum->getContentSize().width + 20;
  const float b = m_pAllNum->getContentSize().width;
  // The word, the current count with 20 extra width, and the total are centred as one row. For
  // example, widths 100, 60 and 80 put their centres at H − 70, H + 10 and H + 80 about the
  // window's middle H.
  const float left = HalfWidth() - (a + b + c) / 2;
  if (m_pNumWord != nullptr) m_pNumWord->setPosition(cocos2d::Vec2(left + a / 2, m_fPlayerRowHeight));
  m_pNowNum->setPosition(cocos2d::Vec2(left + a + c / 2, m_fPlayerRowHeight + 2));
  m_pAllNum->setPosition(cocos2d::Vec2(left + a + c + b / 2, m_fPlayerRowHeight + 2));
}

std::string CompeteWaitLayer::CountdownText(std::int64_t remaining) {
  // Negative times show "00:00". Minutes are not wrapped into hours, so 3725 seconds reads
  // "62:05".
  remaining = std::clamp<std::int64_t>(remaining, 0, INT32_MAX);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(remaining / 60), static_cast<int>(remaining % 60));
  return text;
}

void CompeteWaitLayer::UpdateTime(float /*dt*/) {
  if (m_pTimeLabel == nullptr) return;
  const std::int64_t now = DdzCompete::getInstance()->GetServerNow();
  // The time left runs from the server's clock to the next opening time and is recomputed every
  // second.
  m_pTimeLabel->setString(CountdownText(static_cast<std::int64_t>(m_iNextOpenTime) - now));
}

void CompeteWaitLayer::onExit() {
  // The wheel is stopped before the base exit, so Roll is no longer called once the layer leaves.
  m_Wheel.stop();
  YndGameLayer::onExit();
  competelayer::SetTopButtonsEnabled(true);
  // The count resets to 0, so the next entry shows 0 until SetWaitPlayer is called.
  m_iNowNum = 0;
}

// ---------------------------------------------------------------- dragging and paging

float CompeteWaitLayer::SnapTarget(float x, int cards) {
  const int hidden = cards - kVisibleCards;
  // Positive positions clamp to 0, and offsets past the last card clamp to hidden × kCardWidth.
  // Then the row goes to a card edge: back to the lower one when past it by no more than
  // kSnapHalf, forward to the next when past it by more. An offset of 2.2 cards snaps to −2 cards
  // when 0.2 cards is within kSnapHalf.
  x = std::min(x, 0.0f);
  float o = -x;
  if (hidden > 0 && o > hidden * kCardWidth) {
    o = hidden * kCardWidth;
    x = -o;
  }
  float r = o;
  while (r >= kCardWidth) r -= kCardWidth;
  if (r > kSnapHalf) r -= kCardWidth;
  return x + r;
}

float CompeteWaitLayer::PageTarget(float x, int cards, bool forward) {
  const int hidden = cards - kVisibleCards;
  // Paging back stops at the first card, and paging forward stops at the last full page of hidden
  // cards.
  if (!forward) return std::min(x + kPageWidth, 0.0f);
  float target = x - kPageWidth;
  if (hidden > 0 && hidden * kCardWidth + target < 0) target = -hidden * kCardWidth;
  return target;
}

cocos2d::Vec2 CompeteWaitLayer::TouchPoint(const std::vector<cocos2d::Touch*>& touches) const {
  return RowPoint(touches.front()->getLocation());
}

cocos2d::Vec2 CompeteWaitLayer::RowPoint(const cocos2d::Vec2& worldPoint) const {
  const float scale = cocos2d::Director::getInstance()->getContentScaleFactor();
  const cocos2d::Vec2 p = convertToNodeSpace(worldPoint);
  return cocos2d::Vec2(p.x / scale, p.y / scale);
}

bool CompeteWaitLayer::Roll(const cocos2d::Vec2& worldPoint, float notches) {
  // The wheel only counts when the row has hidden cards and the pointer is over it.
  if (m_pListNode == nullptr || HiddenCards() <= 0 || !m_TouchRect.containsPoint(RowPoint(worldPoint))) return false;
  // Rolled again while the row moves, it goes on from where that move ends.
  const float from = m_pListNode->getNumberOfRunningActions() > 0 ? m_fRowTarget : m_pListNode->getPositionX();
  const int cards = cocos2d::WheelListener::wholeNotches(notches);
  // Positive notches move the row left by whole cards, toward later cards, and the result is
  // snapped and clamped. A partial notch moves nothing but still returns true.
  if (cards != 0) MoveListTo(SnapTarget(from - static_cast<float>(cards) * kCardWidth, AwardCount()), kDragSeconds);
  return true;
}

void CompeteWaitLayer::onTouchesBegan(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* /*event*/) {
  if (touches.empty()) return;
  const cocos2d::Vec2 p = TouchPoint(touches);
  // Only a touch that starts on the row counts as a drag start.
  m_bDragging = m_TouchRect.containsPoint(p);
  if (m_bDragging) m_LastTouch = p;
}

void CompeteWaitLayer::onTouchesMoved(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* /*event*/) {
  if (touches.empty() || m_pListNode == nullptr) return;
  const cocos2d::Vec2 p = TouchPoint(touches);
  if (!m_TouchRect.containsPoint(p)) return;
  // A touch that began beside the row drags from where it comes in: the row
  // never moves further than the finger.
  if (m_bDragging) m_pListNode->setPositionX(m_pListNode->getPositionX() + p.x - m_LastTouch.x);
  m_bDragging = true;
  m_LastTouch = p;
}

void CompeteWaitLayer::onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* /*event*/) {
  if (touches.empty() || m_pListNode == nullptr) return;
  // Any release snaps the row to a card edge within range.
  MoveListTo(SnapTarget(m_pListNode->getPositionX(), AwardCount()), kDragSeconds);
  m_LastTouch = cocos2d::Vec2::ZERO;
  m_bDragging = false;
}

void CompeteWaitLayer::OnClickNextPage(cocos2d::Ref* /*sender*/) {
  if (m_pListNode == nullptr) return;
  MoveListTo(PageTarget(m_pListNode->getPositionX(), AwardCount(), true), kPageSeconds);
}

void CompeteWaitLayer::OnClickPrevPage(cocos2d::Ref* /*sender*/) {
  if (m_pListNode == nullptr) return;
  MoveListTo(PageTarget(m_pListNode->getPositionX(), AwardCount(), false), kPageSeconds);
}

void CompeteWaitLayer::MoveListTo(float x, float seconds) {
  m_fRowTarget = x;
  // Touches stay off until CallBackMoveEnd. m_fRowTarget lets Roll add to a move that is still
  // running.
  setTouchEnabled(false, false);
  // A second press while the row moves starts from where it is.
  m_pListNode->stopAllActions();
  m_pListNode->runAction(cocos2d::Sequence::create(
      cocos2d::MoveTo::create(seconds, cocos2d::Vec2(x, m_pListNode->getPositionY())),
      cocos2d::CallFunc::create([this] { CallBackMoveEnd(); })));
}

void CompeteWaitLayer::CallBackMoveEnd() {
  setTouchEnabled(true, false);
  if (m_pListNode == nullptr) return;
  const float x = m_pListNode->getPositionX();
  const int hidden = HiddenCards();
  // The left arrow shows once the row is off its start. The right arrow hides only when the last
  // card has reached the clip's right end.
  if (m_pLeftBtn != nullptr) m_pLeftBtn->setVisible(x < 0);
  if (m_pRightBtn != nullptr) m_pRightBtn->setVisible(!(hidden > 0 && hidden * kCardWidth + x <= 0));
}
