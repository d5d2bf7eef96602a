/*
 * Icon buttons for an activity bar. Each builds its button the first time it enters the stage and
 * opens a nine-slice tip panel under it when clicked. ShowTips creates or empties the panel,
 * starts a 5-second timeout and enables touches, then calls the subclass's RefreshActive, which
 * lays its lines through LayTipLines. HideTips removes the panel, and subclasses then clear any
 * label pointers they kept into it. CGActiveBtn runs a one-second clock through waiting, running
 * and ended states and asks the bar to re-lay its buttons when its time strip shows or hides.
 * TVActiveBtn shows counters, and WEBActiveBtn counts down and then asks the bar to remove it.
 */
#include "widgets/ActiveButtons.h"

#include <algorithm>

#include <cstdio>
#include <ctime>

#include "gamedata/LabelHelpers.h"
#include "gamedata/LayoutConfig.h"
#include "gamedata/TextTables.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/os/Saturate.h"
#include "table/DDZGameView.h"
#include "widgets/ActivityLayer.h"

using cocos2d::Color3B;
using cocos2d::Vec2;

namespace {

// The named schedule keys let ShowTips and SetActiveInfo/SetCountdown cancel an earlier timer
// before starting a new one, so only one of each runs.
constexpr const char* kTipsTimeoutKey = "activity_tips_timeout";
constexpr const char* kTickKey = "activity_tick";
// The panel hangs below the button, its left edge a little left of the icon.
const Vec2 kTipsAnchor(0, 1);
const Vec2 kTipsPos(-40, -45);
// The smallest tip panel. LayTipLines only grows it from here.
const cocos2d::Size kTipsSize(220, 52);
// A tip of two lines is at least this high, the daily window's this wide.
constexpr float kTwoLineTipsHeight = 78;
constexpr float kTimeTipsWidth = 160;
constexpr float kTipsFontSize = 20;
const cocos2d::Rect kTipsInsets(70, 24, 2, 2);

const Color3B kTitleColour(0, 105, 151);
const Color3B kDetailColour(95, 95, 95);
const Color3B kTimeColour(246, 205, 64);

constexpr int kTextWholeDay = 257;
constexpr int kTextBeforeStart = 258;
constexpr int kTextRunning = 281;
constexpr int kTextEnded = 248;
constexpr int kTextCounted = 249;
constexpr int kTextCounterTitle = 250;
constexpr int kTextCounterCount = 251;
constexpr int kTextWebRunning = 273;
constexpr int kTextWebEnded = 279;

// Output longer than 63 characters is cut off by snprintf.
std::string Printf(const char* format, int a, int b) {
  char text[64];
  std::snprintf(text, sizeof(text), format, a, b);
  return text;
}

bool FrameExists(const std::string& name) {
  return cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr;
}

// `hour` o'clock on the local day of `t` (24 is the next midnight).
long long LocalHour(long long t, int hour) {
  const std::time_t at = static_cast<std::time_t>(t);
  std::tm local{};
  // If the local time cannot be worked out, `t` comes back unchanged.
  if (localtime_r(&at, &local) == nullptr) return t;
  // mktime normalises out-of-range fields, so hour 24 on day D gives 00:00 of day D+1.
  local.tm_hour = hour;
  local.tm_min = 0;
  local.tm_sec = 0;
  // -1 leaves the daylight-saving decision to mktime for that hour.
  local.tm_isdst = -1;
  return static_cast<long long>(std::mktime(&local));
}

}  // namespace

// ---------------------------------------------------------------- ActiveBtnBase

ActiveBtnBase::ActiveBtnBase(ActivityLayer* owner, int type, int value)
    : m_iType(type), m_iValue(value), m_pOwner(owner) {}

void ActiveBtnBase::onEnter() {
  YndGameLayer::onEnter();
  // On a second entry the existing button is kept, so no second button or listener is added.
  if (m_pBtn != nullptr) return;
  char icon[64];
  std::snprintf(icon, sizeof(icon), kIconFormat, m_iType);
  m_pBtn = cocos2d::ui::Button::createWithExtraAbove(icon, "", "", kIconFrame);
  m_pBtn->setTouchEnabled(true);
  // The lambda captures `this`. It lives inside m_pBtn, a child of this layer.
  m_pBtn->addClickEventListener([this](cocos2d::Ref*) { OnClick(); });
  m_pBtn->setPosition(Vec2::ZERO);
  addChild(m_pBtn);
}

void ActiveBtnBase::AddWordFrame() {
  char word[64];
  std::snprintf(word, sizeof(word), kWordFormat, m_iType, m_iValue);
  // Nothing is added if a word sprite already exists or no cached frame has that name.
  if (m_pWord != nullptr || !FrameExists(word)) return;
  m_pWord = cocos2d::Sprite::createWithSpriteFrameName(word);
  m_pWord->setPosition(0, kWordY);
  addChild(m_pWord);
}

void ActiveBtnBase::OnClick() {
  // Closing every tip of the bar first leaves at most one tip open.
  if (m_pOwner != nullptr) m_pOwner->HideAllTips();
  ShowTips();
}

void ActiveBtnBase::ShowTips() {
  // Touches are enabled only while a tip is open, so onTouchesBegan can close it on an outside
  // touch.
  setTouchEnabled(true);
  // Cancelling before scheduling restarts the 5-second timeout from this click.
  unschedule(kTipsTimeoutKey);
  scheduleOnce([this](float dt) { OnTipsTimeout(dt); }, kTipsSeconds, kTipsTimeoutKey);
  if (m_pTips == nullptr) {
    m_pTips = cocos2d::ui::Scale9Sprite::createWithSpriteFrameName(kTipsBg, kTipsInsets);
    if (m_pTips == nullptr) {
      cocos2d::log("ActiveBtnBase: tip frame %s missing", kTipsBg);
      return;
    }
    m_pTips->setCapInsets(kTipsInsets);
    m_pTips->setPreferredSize(kTipsSize);
    m_pTips->setAnchorPoint(kTipsAnchor);
    m_pTips->setPosition(kTipsPos);
    addChild(m_pTips);
  }
  // A reused panel is emptied and shrunk back to its least size before RefreshActive lays its
  // lines again.
  m_pTips->removeAllChildren();
  m_pTips->setPreferredSize(kTipsSize);
  RefreshActive();
}

void ActiveBtnBase::OnTipsTimeout(float) { HideTips(); }

void ActiveBtnBase::HideTips() {
  // Removing the panel also drops its labels, which is why the subclasses clear their label
  // pointers in their HideTips.
  if (m_pTips != nullptr) {
    m_pTips->removeFromParent();
    m_pTips = nullptr;
  }
  unschedule(kTipsTimeoutKey);
  setTouchEnabled(false);
}

Vec2 ActiveBtnBase::TouchPoint(const cocos2d::Touch* touch) const {
  return convertToNodeSpace(touch->getLocation()) / cocos2d::Director::getInstance()->getContentScaleFactor();
}

bool ActiveBtnBase::InsideTips(const Vec2& point) const {
  return m_pTips != nullptr && m_pTips->getBoundingBox().containsPoint(point);
}

void ActiveBtnBase::onTouchesBegan(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event*) {
  // Only the first touch of the set is tested.
  if (m_pTips == nullptr || touches.empty()) return;
  if (!InsideTips(TouchPoint(touches.front()))) HideTips();
}

std::vector<cocos2d::Label*> ActiveBtnBase::LayTipLines(const std::vector<TipLine>& lines,
                                                        const cocos2d::Size& least) {
  std::vector<cocos2d::Label*> labels;
  if (m_pTips == nullptr) return labels;
  const float width = std::max(least.width, std::min(WidestTipLine(lines) + 2 * kTipsSideRoom, kTipsMaxWidth));
  float rows = 0;  // the lines' height with the gaps between them
  for (const TipLine& line : lines) {
    auto* label = cocos2d::Label::createWithSystemFont(line.text, g_strFontName, line.fontSize,
                                                       cocos2d::Size(width - 2 * kTipsSideRoom, 0),
                                                       cocos2d::TextHAlignment::CENTER, cocos2d::TextVAlignment::TOP);
    label->setColor(line.color);
    label->setAnchorPoint(Vec2(0.5f, 1));
    // The gap is added only between lines. Two lines of height 24 give 24+4+24 = 52.
    rows += label->getContentSize().height + (labels.empty() ? 0 : kTipsLineGap);
    labels.push_back(label);
  }
  // With rows 52 and a least height of 78, the height is max(78, 72) = 78.
  const float height = std::max(least.height, rows + 2 * kTipsEndRoom);
  m_pTips->setPreferredSize(cocos2d::Size(width, height));
  // The lines stand in the middle of the panel, top to bottom.
  float top = (height + rows) / 2;
  for (cocos2d::Label* label : labels) {
    label->setPosition(width / 2, top);
    m_pTips->addChild(label);
    top -= label->getContentSize().height + kTipsLineGap;
  }
  return labels;
}

// Each line is measured unwrapped, on one row.
float ActiveBtnBase::WidestTipLine(const std::vector<TipLine>& lines) {
  float widest = 0;
  for (const TipLine& line : lines)
    widest = std::max(widest, cocos2d::Label::measureWidth(line.text, g_strFontName, line.fontSize));
  return widest;
}

namespace {

// Adds to `box` the boxes of `node` and of its shown children, `toButton`
// taking the node's space to the button's.
void AddShownBoxes(const cocos2d::Node* node, const cocos2d::AffineTransform& toButton, cocos2d::Rect& box,
                   bool& any) {
  const cocos2d::Size size = node->getContentSize();
  // A node with no size adds no box, but its shown children are still visited.
  if (size.width > 0 && size.height > 0) {
    const cocos2d::Rect r = toButton.applyToRect(cocos2d::Rect(0, 0, size.width, size.height));
    // `any` makes the first box replace the empty default rather than being joined with the
    // origin.
    box = any ? box.unionWithRect(r) : r;
    any = true;
  }
  for (const cocos2d::Node* child : node->getChildren())
    if (child->isVisible()) AddShownBoxes(child, toButton * child->getNodeToParentTransform(), box, any);
}

}  // namespace

cocos2d::Rect ActiveBtnBase::BarBox() const {
  cocos2d::Rect box;
  bool any = false;
  for (const cocos2d::Node* child : getChildren())
    if (child != m_pTips && child->isVisible()) AddShownBoxes(child, child->getNodeToParentTransform(), box, any);
  return box;
}

std::vector<std::string> ActiveBtnBase::TipTexts() const {
  std::vector<std::string> texts;
  if (m_pTips == nullptr) return texts;
  for (cocos2d::Node* child : m_pTips->getChildren())
    if (auto* label = dynamic_cast<cocos2d::Label*>(child)) texts.push_back(label->getString());
  return texts;
}

// ---------------------------------------------------------------- CGActiveBtn

std::string CGActiveBtn::Clock(long long seconds) {
  // A negative count shows as 00:00:00. 3725 seconds gives 3725/3600=1, 3725/60%60=2 and
  // 3725%60=5, so "01:02:05".
  if (seconds < 0) seconds = 0;
  char text[32];
  std::snprintf(text, sizeof(text), "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

void CGActiveBtn::onEnter() {
  // The base builds the icon button first, the word sprite goes in next, and the time strip is
  // added only once.
  ActiveBtnBase::onEnter();
  AddWordFrame();
  if (m_pTimeBg != nullptr) return;
  m_pTimeBg = cocos2d::Sprite::createWithSpriteFrameName(kTimeBg);
  if (m_pTimeBg == nullptr) {
    cocos2d::log("CGActiveBtn: frame %s missing", kTimeBg);
    return;
  }
  m_pTimeBg->setPosition(g_ptActiveCGTime[0]);
  // The strip starts visible only if the window is already running when the button enters.
  m_pTimeBg->setVisible(m_iState == kRunning);
  addChild(m_pTimeBg);
  m_pTimeLabel = cocos2d::Label::createWithSystemFont("", g_strFontName, 16);
  m_pTimeLabel->setColor(kTimeColour);
  m_pTimeLabel->setPosition(g_ptActiveCGTime[1]);
  // The time label is a child of the strip, so it hides and shows with it.
  m_pTimeBg->addChild(m_pTimeLabel);
  // The strip may show from now on: the next button keeps clear of it.
  if (m_pOwner != nullptr) m_pOwner->LayoutButtons();
}

void CGActiveBtn::SetActiveInfo(int iStartHour, int iEndHour, int iLeftSec, int iNowTime, DDZGameView* pView) {
  m_pView = pView;
  m_iLeft = iLeftSec;
  m_tNow = iNowTime;
  // The earlier tick is cancelled, so calling this again never runs two clocks.
  unschedule(kTickKey);
  if (iLeftSec == 0) {
    // Example: hours 10 to 22 with a 15:00 local time give a start at 10:00 and an end at 22:00
    // that day, and a day end at the next midnight.
    m_tStart = LocalHour(iNowTime, iStartHour);
    m_tEnd = LocalHour(iNowTime, iEndHour);
    m_tDayEnd = LocalHour(iNowTime, 24);
    // Running Tick at once sets the state and labels before the first scheduled second; it also
    // moves the clock one second past iNowTime.
    Tick(0);
    schedule([this](float dt) { Tick(dt); }, 1.0f, kTickKey);
  } else {
    // Zero is handled above, so here a negative iLeftSec means ended and a positive one means
    // counted.
    EnterState(iLeftSec < 1 ? kEnded : kCounted, false);
  }
  // The tip opens by itself only on a button that is on stage and waiting or running.
  if (isRunning() && (m_iState == kBeforeStart || m_iState == kRunning)) ShowTips();
}

void CGActiveBtn::Tick(float) {
  ++m_tNow;
  Evaluate();
}

void CGActiveBtn::Evaluate() {
  // A window that ended before midnight moves on by whole days once the day
  // is over; each move leaves the clock where it is, so this ends.
  while (m_tNow > m_tEnd && m_tNow > m_tDayEnd) {
    // Example: a window ending at 22:00 is still ended at 23:30. One second after midnight the
    // clock has passed both the end and the day end, so all three move to the next day and the
    // state becomes waiting for 10:00.
    m_tStart += kDaySeconds;
    m_tEnd += kDaySeconds;
    m_tDayEnd += kDaySeconds;
  }
  // A clock equal to the start or to the end both count as running.
  if (m_tNow < m_tStart) {
    EnterState(kBeforeStart, false);
    if (m_pTipsLabel != nullptr) m_pTipsLabel->setString(Clock(m_tStart - m_tNow));
  } else if (m_tNow <= m_tEnd) {
    EnterState(kRunning, true);
    if (m_pTimeLabel != nullptr) m_pTimeLabel->setString(RunningText());
    if (m_pTipsLabel != nullptr) m_pTipsLabel->setString(RunningText());
  } else {
    EnterState(kEnded, false);
  }
}

void CGActiveBtn::EnterState(int state, bool showTimeBg) {
  // Repeating the current state returns early, so the per-second tick does not close an open tip.
  if (m_iState == state) return;
  HideTips();
  m_iState = state;
  // The bar is re-laid only when the strip's visibility actually changes.
  if (m_pTimeBg != nullptr && m_pTimeBg->isVisible() != showTimeBg) {
    m_pTimeBg->setVisible(showTimeBg);
    // The strip shows or goes: the buttons after it move.
    if (m_pOwner != nullptr) m_pOwner->LayoutButtons();
  }
}

std::string CGActiveBtn::RunningText() const {
  // A window exactly 86400 seconds long, such as hours 0 to 24, shows the whole-day text instead
  // of a countdown.
  if (m_tEnd - m_tStart == kDaySeconds) return GameText(kTextWholeDay);
  return Clock(m_tEnd - m_tNow);
}

void CGActiveBtn::HideTips() {
  ActiveBtnBase::HideTips();
  m_pTipsLabel = nullptr;
}

void CGActiveBtn::RefreshActive() {
  // The pointer is cleared before laying, so Evaluate never writes to a label from an earlier
  // panel if this returns early.
  m_pTipsLabel = nullptr;
  if (m_pTips == nullptr) return;
  switch (m_iState) {
    case kBeforeStart:
    case kRunning: {
      const bool before = m_iState == kBeforeStart;
      const std::vector<TipLine> lines = {
          {GameText(before ? kTextBeforeStart : kTextRunning), kTipsFontSize, kTitleColour},
          {before ? Clock(m_tStart - m_tNow) : RunningText(), kTipsFontSize, kDetailColour}};
      cocos2d::Size least(kTimeTipsWidth, kTwoLineTipsHeight);
      // Before the start the details picture stands at the right, clear of
      // the lines, which keep the middle of the tip.
      cocos2d::Sprite* details = before ? cocos2d::Sprite::createWithSpriteFrameName(kDetails) : nullptr;
      if (details != nullptr)
        least.width =
            std::max(least.width, WidestTipLine(lines) + 2 * (details->getContentSize().width + 2 * kTipsSideRoom));
      const std::vector<cocos2d::Label*> labels = LayTipLines(lines, least);
      // With fewer than two labels no label is kept, and the details picture is not added.
      if (labels.size() < 2) return;
      // The last label is the detail line, which Evaluate rewrites every second.
      m_pTipsLabel = labels.back();
      if (details != nullptr) {
        const float width = m_pTips->getContentSize().width;
        const cocos2d::Size size = details->getContentSize();
        const float middle = m_pTipsLabel->getPositionY() - m_pTipsLabel->getContentSize().height / 2;
        // The picture sits in the right side room, centred on the detail line's middle, but never
        // lower than half its own height above the panel's foot.
        details->setPosition(width - kTipsSideRoom - size.width / 2, std::max(middle, size.height / 2));
        m_pTips->addChild(details);
      }
      break;
    }
    case kEnded:
      LayTipLines({{GameText(kTextEnded), kTipsFontSize, kTitleColour}}, kTipsSize);
      break;
    case kCounted:
      LayTipLines({{ddz::FormatText(GameText(kTextCounted), m_iLeft), kTipsFontSize, kTitleColour}}, kTipsSize);
      break;
    default:
      // Any other state, including kNone, has no tip, so the panel closes.
      HideTips();
      break;
  }
}

void CGActiveBtn::onTouchesBegan(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event*) {
  if (m_pTips == nullptr || touches.empty()) return;
  if (!InsideTips(TouchPoint(touches.front()))) {
    HideTips();
    return;
  }
  // Ended or counted tips ignore a touch inside them.
  if (m_iState != kBeforeStart && m_iState != kRunning) return;
  if (m_pOwner != nullptr) m_pOwner->HideAllTips();
  if (m_pView != nullptr) m_pView->OpenSmallGame();
}

// ---------------------------------------------------------------- TVActiveBtn

void TVActiveBtn::SetActiveInfo(int iFirst, int iSecond, int iCount, int iFurther, int iLeftCount) {
  // The tip's numbers count hands and chances: none is negative.
  m_iFirst = ShownCount(iFirst, "TVActiveBtn: the hands a chance takes");
  m_iSecond = ShownCount(iSecond, "TVActiveBtn: the chances");
  m_iCount = ShownCount(iCount, "TVActiveBtn: the hands played");
  m_iFurther = iFurther;
  m_iLeftCount = ShownCount(iLeftCount, "TVActiveBtn: the chances left");

  // The old word is removed first, so repeated calls do not stack images.
  if (m_pWord != nullptr) {
    m_pWord->removeFromParent();
    m_pWord = nullptr;
  }
  const std::string name = Printf(kWordImageFormat, m_iType, m_iValue);
  cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
  const std::string written = files->getWritablePath() + name;
  std::string picture;
  // A copy in the writable folder wins over the one in the search paths. With neither, the button
  // shows no word.
  if (files->isFileExist(written)) picture = written;
  else if (files->isFileExist(name)) picture = name;
  if (picture.empty()) return;
  m_pWord = cocos2d::Sprite::create(picture);
  if (m_pWord == nullptr) return;
  m_pWord->setPosition(0, kWordY);
  addChild(m_pWord);
}

std::string TVActiveBtn::CountText() const {
  return ddz::FormatText(GameText(kTextCounterCount), m_iCount, m_iLeftCount);
}

void TVActiveBtn::AddCount(int n) {
  // The played count is summed through SaturatingAdd and then passed through ShownCount.
  m_iCount = ShownCount(ddz::os::SaturatingAdd(m_iCount, n), "TVActiveBtn: the hands played");
  RefreshCountLabel();
}

void TVActiveBtn::DecCount(int n) {
  // `n` replaces the count left rather than being subtracted from it.
  m_iLeftCount = ShownCount(n, "TVActiveBtn: the chances left");
  RefreshCountLabel();
}

void TVActiveBtn::RefreshCountLabel() {
  // A count of more digits may take a wider panel or another row.
  if (m_pTips != nullptr) RefreshActive();
}

void TVActiveBtn::RefreshActive() {
  if (m_pTips == nullptr) return;
  // This can run outside ShowTips, so the panel is emptied here before the lines are laid again.
  m_pTips->removeAllChildren();
  LayTipLines({{ddz::FormatText(GameText(kTextCounterTitle), m_iFirst, m_iSecond), 20, kTitleColour},
               {CountText(), 18, kDetailColour}},
              cocos2d::Size(kTipsWidth, kTipsHeight));
}

// ---------------------------------------------------------------- WEBActiveBtn

WEBActiveBtn::WEBActiveBtn(ActivityLayer* owner, int type, int value) : ActiveBtnBase(owner, type, value) {}

void WEBActiveBtn::ShowWord() {
  // Clicks and RefreshActive treat state 2 as the one whose tip has content.
  m_iState = kWordShown;
  AddWordFrame();
}

void WEBActiveBtn::SetCountdown(int seconds) {
  m_iLeftSec = seconds;
  // The earlier tick is cancelled, so the new countdown runs alone.
  unschedule(kTickKey);
  schedule([this](float dt) { Tick(dt); }, 1.0f, kTickKey);
}

void WEBActiveBtn::Tick(float) {
  // The count drops before the label is set, so the tip shows the seconds still left.
  --m_iLeftSec;
  if (m_pTips != nullptr && m_pTimeLabel != nullptr) m_pTimeLabel->setString(CGActiveBtn::Clock(m_iLeftSec));
  // Example: SetCountdown(2) keeps ticking at 1 and stops at 0. A count that is already 0 or below
  // stops on its first tick.
  if (m_iLeftSec >= 1) return;
  unschedule(kTickKey);
  // The bar takes the button away through the deferred remover: this tick
  // returns into a node that is still alive.
  if (m_pOwner != nullptr) m_pOwner->RemoveActiveBtn(ActivityLayer::kTypeWeb);
}

void WEBActiveBtn::OnClick() {
  if (m_pOwner != nullptr) m_pOwner->HideAllTips();
  // State 0 opens nothing. Any other state opens the panel, which RefreshActive fills only in
  // state 2.
  if (m_iState != 0) ShowTips();
}

void WEBActiveBtn::HideTips() {
  ActiveBtnBase::HideTips();
  m_pTimeLabel = nullptr;
}

void WEBActiveBtn::RefreshActive() {
  // Clearing first keeps Tick from writing to a label of a panel already laid out before.
  m_pTimeLabel = nullptr;
  if (m_pTips == nullptr || m_iState != kWordShown) return;
  // Once the countdown is over, the tip gets one line only for a positive hand count; otherwise
  // the panel stays empty.
  if (m_iLeftSec < 1) {
    if (m_iHandCount > 0)
      LayTipLines({{ddz::FormatText(GameText(kTextWebEnded), m_iHandCount), kTipsFontSize, kTitleColour}}, kTipsSize);
    return;
  }
  const std::vector<cocos2d::Label*> labels =
      LayTipLines({{GameText(kTextWebRunning), kTipsFontSize, kTitleColour},
                   {CGActiveBtn::Clock(m_iLeftSec), kTipsFontSize, kDetailColour}},
                  cocos2d::Size(kTipsSize.width, kTwoLineTipsHeight));
  // The last label is the clock line that Tick updates each second.
  if (!labels.empty()) m_pTimeLabel = labels.back();
}
