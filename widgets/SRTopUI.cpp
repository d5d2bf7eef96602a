/*
 * Builds the four-player table's top bar on top of the shared TableTopBar. It relabels the score
 * panel with a word before each value, routes the bar's buttons, and adds a round-task panel and a
 * golden-card task. The task panel is created on the first shown call and retained in
 * m_pTaskPanel; later calls only rewrite its two figures and move the unit after them.
 * ShowGoldCardTask creates the button, a hidden tips card and the card. An unopened card is rolled
 * by RollStep on the kRollKey schedule through retained sprite frames; the roll's last step
 * enables the button and opens the tips card unless m_bGoldTipsShown is set. OpenTips and
 * CloseTips share kTipsKey, so either one cancels a pending auto-close.
 */
#include "widgets/SRTopUI.h"

#include <cstdio>
#include <string>

#include "gamedata/LabelHelpers.h"
#include "gamedata/LayoutConfig.h"
#include "gamedata/TextTables.h"
#include "platform/engine/cocos2d.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/framework/YndCommonFunc.h"
#include "platform/gamebase/GameMsgBox.h"
#include "platform/gamebase/GameViewBase.h"
#include "table/DDZGameView.h"
#include "widgets/CardCounterLayer.h"

using cocos2d::Vec2;

namespace {
// Frame names looked up in the sprite-frame cache; the two digit images feed TextAtlas labels
// whose first glyph is '0'.
constexpr const char* kTaskFrame = "task_bg.png";
constexpr const char* kTaskIconFrame = "task_icon_0.png";
constexpr const char* kTaskDigits = "qorvddz_task_num.png";
constexpr const char* kGoldBtnFrame = "veriz_gold_card_bg.png";
constexpr const char* kTipsFrame = "task_goldencard_tips_bg.png";
constexpr const char* kTipsTitleFrame = "task_goldencard_tips_title.png";
constexpr const char* kTipsDigits = "task_goldencard_tips_num.png";
// The task panel: its icon at the left of its top row (the panel's art
// writes the word after it, the task's reward), and under them the two
// rewards on one row, "n / m", the first ending at its layout point, the
// second starting at its own, their unit (the yuanbao) right after them.
constexpr float kTaskIconX = 22;
// The icon's row sits this far below the panel's top edge, measured from the panel's content
// height in ShowTaskPanel.
constexpr float kTaskRowFromTop = 20;
constexpr float kTaskSlashSize = 20;
constexpr const char* kTaskUnit = "元宝";
constexpr float kTaskUnitSize = 18;
constexpr float kTaskUnitGap = 4;
const cocos2d::Color3B kTaskWordColour(255, 231, 72);
const cocos2d::Color3B kTipsTextColour(0, 228, 255);
constexpr float kTipsTextSize = 22;
// Row k's name label sits at the title's x and y = 146 - 32 * k; for example, row 4 lands at 18.
const Vec2 kTipsTitlePos(150, 180);
constexpr float kTipsRowTop = 146, kTipsRowStep = 32;
// The final face flashes: a copy fades out while growing to three times its size over half a
// second, then removes itself.
constexpr float kFlashSeconds = 0.5f, kFlashScale = 3.0f;
// The score panel (220 wide): each value after the word that names it.
const char* const kValueWords[2] = {"底分", "倍数"};
// Per value, index 0 is the base score and 1 the multiple; words and values share the y of
// g_ptTopUIInfo[4].
const float kValueWordX[2] = {30, 134};
const float kValueX[2] = {76, 184};
const cocos2d::Color3B kWordColour(200, 231, 255);

// A reward of the task for its digits: the yuanbao it pays, never below
// none (a negative one is refused as none, with a log line).
std::string TaskReward(int value) { return std::to_string(ShownCount(value, "SRTopUI: a task reward")); }

// A golden-card task's count for its digits, which have no minus.
std::string GoldCount(int value) { return std::to_string(ShownCount(value, "SRTopUI: a golden-card task's count")); }

// Builds the frame name from the card number (7 gives veriz_gold_card_7.png); a name the cache
// lacks yields null, which callers check.
cocos2d::SpriteFrame* CardFace(int card) {
  char name[40];
  std::snprintf(name, sizeof name, "veriz_gold_card_%d.png", card);
  return cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

// Falls back to an empty sprite when the frame is missing, so callers can position it and add
// children without a null check.
cocos2d::Sprite* FrameOrEmpty(const char* name) {
  cocos2d::Sprite* sprite = cocos2d::Sprite::createWithSpriteFrameName(name);
  return sprite != nullptr ? sprite : cocos2d::Sprite::create();
}
}  // namespace

SRTopUI::SRTopUI(DDZGameView* pGameView)
    : TableTopBar(pGameView, Look{Vec2(600, -16), 22, Vec2(500, -15), true, 18}) {}

// Follows the cocos2d create pattern: the bar is autoreleased, so the caller must add it to a
// parent or retain it before the pool drains.
SRTopUI* SRTopUI::create(DDZGameView* pGameView) {
  auto* bar = new SRTopUI(pGameView);
  bar->autorelease();
  return bar;
}

// Releases only what this class retained itself, the roll's sprite frames and the task panel; the
// other nodes are children of the bar.
SRTopUI::~SRTopUI() {
  DropGoldFrames();
  DropTaskPanel();
}

// Static, so every SRTopUI shares the last accepted talk click until ForgetTalkClicks resets it.
TableTopBar::ClickStamp SRTopUI::s_talkStamp;  // apart from TopUI's

CardCounterLayer* SRTopUI::MakeCardCounter() { return SRCardCounterLayer::create(m_pGameView); }

// Talk, card counter and settings go through the shared panel handling with settings kind 2. Quit
// first closes other open windows, then hands the view and GameViewBase::QuitGame to the message
// box. Any other index is ignored.
void SRTopUI::OnButton(int index) {
  switch (index) {
    case kTalkBtn:
    case kCardCounterBtn:
    case kSetBtn: OnPanelButton(index, kSettingsKind); return;
    case kQuitBtn:
      CloseOtherWin(kQuitBtn);
      GameMsgBox::shareMessageBox()->ShowMessage(GameText(kQuitText).c_str(), 0, m_pGameView,
                                                 static_cast<cocos2d::SEL_MenuHandler>(&GameViewBase::QuitGame));
      return;
    default: return;
  }
}

void SRTopUI::BuildBar() {
  // The shared build runs first, so the score panel and its two value labels exist before they are
  // relabelled.
  TableTopBar::BuildBar();
  if (m_pScorePanel != nullptr) {
    // The words stand in place of the panel's one word picture.
    for (cocos2d::Node* child : m_pScorePanel->getChildren())
      if (dynamic_cast<cocos2d::Label*>(child) == nullptr) child->setVisible(false);
    // Order matches kValueWords: the final point is the base score, times the multiple. A missing
    // value label still gets its word but is not moved.
    cocos2d::Label* values[2] = {m_pFinalPointLabel, m_pTimesLabel};
    const float y = g_ptTopUIInfo[4].y;
    for (int i = 0; i < 2; ++i) {
      m_pValueWord[i] = cocos2d::Label::createWithSystemFont(kValueWords[i], g_strFontName, m_look.valueSize);
      m_pValueWord[i]->setColor(kWordColour);
      m_pValueWord[i]->setPosition(Vec2(kValueWordX[i], y));
      m_pScorePanel->addChild(m_pValueWord[i]);
      if (values[i] != nullptr) values[i]->setPosition(Vec2(kValueX[i], y));
    }
  }
}

// Both setters go through ShowValue; SetTimes ignores its animation flag.
void SRTopUI::SetFinalPoint(int iFinalPoint) { ShowValue(m_pFinalPointLabel, iFinalPoint); }

void SRTopUI::SetTimes(int iTimes, bool) { ShowValue(m_pTimesLabel, iTimes); }

// ---------------------------------------------------------------- task panel

void SRTopUI::DropTaskPanel() {
  // Returns at once when there is no panel, so ShowTaskPanel and the destructor can call it
  // whether or not one exists.
  if (m_pTaskPanel == nullptr) return;
  // Detaches only while still parented, then drops the retain taken at creation. The child
  // pointers are cleared because they belong to the panel.
  if (m_pTaskPanel->getParent() != nullptr) m_pTaskPanel->removeFromParentAndCleanup(true);
  m_pTaskPanel->release();
  m_pTaskPanel = nullptr;
  m_pTaskNum[0] = m_pTaskNum[1] = nullptr;
  m_pTaskUnit = nullptr;
}

void SRTopUI::ShowTaskPanel(int iNum1, int iNum2, bool bShow) {
  // A panel the view took off the bar is gone for good.
  if (m_pTaskPanel != nullptr && m_pTaskPanel->getParent() != this) DropTaskPanel();
  if (!bShow) {
    DropTaskPanel();
    return;
  }
  // First shown call only. The retain keeps this pointer valid even if something else removes the
  // panel from the bar.
  if (m_pTaskPanel == nullptr) {
    m_pTaskPanel = FrameOrEmpty(kTaskFrame);
    m_pTaskPanel->retain();
    m_pTaskPanel->setPosition(g_ptSRHappyTask);
    addChild(m_pTaskPanel);
    // With an empty fallback sprite the height is 0, so the icon lands at y -20.
    const float topRow = m_pTaskPanel->getContentSize().height - kTaskRowFromTop;
    if (cocos2d::Sprite* icon = cocos2d::Sprite::createWithSpriteFrameName(kTaskIconFrame)) {
      icon->setPosition(Vec2(kTaskIconX, topRow));
      m_pTaskPanel->addChild(icon);
    }
    for (int i = 0; i < 2; ++i) {
      // The digit atlas uses 20 by 20 glyphs starting at '0'.
      m_pTaskNum[i] = cocos2d::ui::TextAtlas::create("", kTaskDigits, 20, 20, "0");
      // The first figure is right-anchored and the second left-anchored, so both grow away from
      // the slash; with points at x 100 and 140 the slash sits at 120.
      m_pTaskNum[i]->setAnchorPoint(Vec2(i == 0 ? 1.0f : 0.0f, 0.5f));
      m_pTaskNum[i]->setPosition(g_ptSRHappyTaskNum[i]);
      m_pTaskPanel->addChild(m_pTaskNum[i]);
    }
    cocos2d::Label* slash = cocos2d::Label::createWithSystemFont("/", g_strFontName, kTaskSlashSize);
    slash->setColor(kTaskWordColour);
    slash->setPosition((g_ptSRHappyTaskNum[0] + g_ptSRHappyTaskNum[1]) / 2);
    m_pTaskPanel->addChild(slash);
    m_pTaskUnit = cocos2d::Label::createWithSystemFont(kTaskUnit, g_strFontName, kTaskUnitSize);
    m_pTaskUnit->setColor(kTaskWordColour);
    m_pTaskUnit->setAnchorPoint(Vec2(0.0f, 0.5f));
    m_pTaskPanel->addChild(m_pTaskUnit);
    // The panel starts flat and grows to full height over kTaskGrowSeconds; later updates skip
    // this, so only a new panel animates.
    m_pTaskPanel->setScaleY(0);
    m_pTaskPanel->runAction(cocos2d::ScaleTo::create(kTaskGrowSeconds, 1.0f, 1.0f));
  }
  m_pTaskNum[0]->setString(TaskReward(iNum1));
  // The unit follows the second figure's scaled width; three 20-pixel glyphs are 60 wide, so the
  // unit starts 64 to the right of that figure's point.
  m_pTaskNum[1]->setString(TaskReward(iNum2));
  // The unit right after the second figure, however wide.
  m_pTaskUnit->setPosition(g_ptSRHappyTaskNum[1] +
                           Vec2(m_pTaskNum[1]->getContentSize().width * m_pTaskNum[1]->getScaleX() + kTaskUnitGap, 0));
}

// ---------------------------------------------------------------- golden card

bool SRTopUI::IsRolling() const { return isScheduled(kRollKey); }

// Balances the retain taken for each non-null frame in ShowGoldCardTask; null entries were never
// retained.
void SRTopUI::DropGoldFrames() {
  for (cocos2d::SpriteFrame* frame : m_vcGoldFrames)
    if (frame != nullptr) frame->release();
  m_vcGoldFrames.clear();
}

void SRTopUI::ShowGoldCardTask(int iCard, const int* pNums, bool bOpened, bool bShow) {
  if (!bShow) {
    // The roll and the pending tips close both touch the nodes removed below, so they are stopped
    // first.
    unschedule(kRollKey);
    unschedule(kTipsKey);
    // The button goes with the card: a button left behind would open a tips
    // card that is no more.
    for (cocos2d::Node* node : {static_cast<cocos2d::Node*>(m_pGoldCardBtn), static_cast<cocos2d::Node*>(m_pGoldCard),
                                static_cast<cocos2d::Node*>(m_pGoldTipsBg)})
      if (node != nullptr) node->removeFromParentAndCleanup(true);
    m_pGoldCardBtn = nullptr;
    m_pGoldCard = nullptr;
    m_pGoldTipsBg = nullptr;
    for (auto*& num : m_pGoldNum) num = nullptr;
    DropGoldFrames();
    return;
  }
  // A repeated shown call changes nothing, not even the card; the counts are updated through
  // SetCountNum instead.
  if (m_pGoldCardBtn != nullptr) return;
  // Null is refused before any node is made, so a later call can still build everything.
  if (pNums == nullptr) {
    cocos2d::log("SRTopUI::ShowGoldCardTask: no counts, the golden card is not shown");
    return;
  }
  m_pGoldCardBtn = cocos2d::ui::Button::create(kGoldBtnFrame, "", "", cocos2d::ui::Widget::TextureResType::PLIST);
  m_pGoldCardBtn->setPosition(g_ptSRGoldCard);
  m_pGoldCardBtn->addClickEventListener([this](cocos2d::Ref* sender) { OnGoldTipsClick(sender); });
  // An unopened card's button stays disabled until the roll's last step enables it.
  m_pGoldCardBtn->setEnabled(bOpened);
  addChild(m_pGoldCardBtn);
  BuildGoldTips(pNums);

  if (bOpened) {
    // If the face is missing, the button and the tips card stay but no card is shown.
    m_pGoldCard = cocos2d::Sprite::createWithSpriteFrame(CardFace(iCard));
    if (m_pGoldCard == nullptr) {
      cocos2d::log("SRTopUI::ShowGoldCardTask: no face for card %d", iCard);
      return;
    }
    m_pGoldCard->setPosition(g_ptSRGoldCard);
    addChild(m_pGoldCard);
    return;
  }
  // The list is cleared before refilling, so frames from an earlier roll are released once and not
  // retained twice.
  DropGoldFrames();
  // Eleven frames in all: ten random faces, then the real card last. Index 0 is shown first;
  // RollStep shows indices 1 to 10.
  for (int i = 0; i < kRollFrames; ++i) m_vcGoldFrames.push_back(CardFace(YndRand(kCardFaces) + 1));
  m_vcGoldFrames.push_back(CardFace(iCard));
  if (m_vcGoldFrames.back() == nullptr) cocos2d::log("SRTopUI::ShowGoldCardTask: no face for card %d", iCard);
  for (cocos2d::SpriteFrame* frame : m_vcGoldFrames)
    if (frame != nullptr) frame->retain();
  // An empty sprite stands in when the first random face is missing, so m_pGoldCard is not null
  // past this line.
  m_pGoldCard = m_vcGoldFrames.front() != nullptr ? cocos2d::Sprite::createWithSpriteFrame(m_vcGoldFrames.front())
                                                  : cocos2d::Sprite::create();
  m_pGoldCard->setPosition(g_ptSRGoldCard);
  addChild(m_pGoldCard);
  // RollStep starts at index 1, because index 0 is already on screen.
  m_iGoldFrameIndex = 1;
  // The kRollKey key lets IsRolling and the hide path find this schedule.
  schedule([this](float dt) { RollStep(dt); }, kRollStepSeconds, kRollKey);
}

void SRTopUI::BuildGoldTips(const int* pNums) {
  m_pGoldTipsBg = FrameOrEmpty(kTipsFrame);
  m_pGoldTipsBg->setPosition(g_ptSRGoldCardTaskBg);
  // Anchored at 80% of its height, so the card hangs mostly below its point and scales around it.
  m_pGoldTipsBg->setAnchorPoint(Vec2(0, 0.8f));
  // Hidden until OpenTips shows it.
  m_pGoldTipsBg->setVisible(false);
  addChild(m_pGoldTipsBg);
  if (cocos2d::Sprite* title = cocos2d::Sprite::createWithSpriteFrameName(kTipsTitleFrame)) {
    title->setPosition(kTipsTitlePos);
    m_pGoldTipsBg->addChild(title);
  }
  for (int k = 0; k < kGoldCounts; ++k) {
    // Each figure starts at its place, just after the longest task's words,
    // and grows to the right, under the card's word for them.
    m_pGoldNum[k] = cocos2d::ui::TextAtlas::create(GoldCount(pNums[k]), kTipsDigits, 14, 18, "0");
    m_pGoldNum[k]->setAnchorPoint(Vec2(0, 0.5f));
    m_pGoldNum[k]->setPosition(g_ptSRGoldCardTaskNum[k]);
    m_pGoldTipsBg->addChild(m_pGoldNum[k]);
    // Row names are consecutive texts, kGoldCountText + k, so texts 268 to 272.
    cocos2d::Label* name = cocos2d::Label::createWithSystemFont(GameText(kGoldCountText + k), g_strFontName,
                                                                kTipsTextSize);
    name->setColor(kTipsTextColour);
    name->setPosition(Vec2(kTipsTitlePos.x, kTipsRowTop - kTipsRowStep * static_cast<float>(k)));
    m_pGoldTipsBg->addChild(name);
  }
}

// Each tick shows the frame at m_iGoldFrameIndex and advances. The tick that shows the last frame
// ends the roll.
void SRTopUI::RollStep(float) {
  // Stops itself if the card or the frames were dropped while it was scheduled.
  if (m_pGoldCard == nullptr || m_vcGoldFrames.empty()) {
    unschedule(kRollKey);
    return;
  }
  const std::size_t last = m_vcGoldFrames.size() - 1;
  const std::size_t index = static_cast<std::size_t>(m_iGoldFrameIndex);
  // The index is clamped to the last entry. With 11 frames, the tick at index 10 shows the real
  // card and ends the roll after ten ticks, 1 s at kRollStepSeconds.
  cocos2d::SpriteFrame* frame = m_vcGoldFrames[index < last ? index : last];
  if (frame != nullptr) m_pGoldCard->setSpriteFrame(frame);
  if (index < last) {
    ++m_iGoldFrameIndex;
    return;
  }
  unschedule(kRollKey);
  // Reset so that a later roll starts from index 1 again.
  m_iGoldFrameIndex = 1;
  if (frame != nullptr) {
    cocos2d::Sprite* flash = cocos2d::Sprite::createWithSpriteFrame(frame);
    flash->setPosition(g_ptSRGoldCard);
    addChild(flash);
    flash->runAction(cocos2d::Sequence::create(
        cocos2d::Spawn::create(cocos2d::FadeOut::create(kFlashSeconds), cocos2d::ScaleTo::create(kFlashSeconds, kFlashScale)),
        cocos2d::RemoveSelf::create()));
  }
  if (m_pGoldCardBtn != nullptr) m_pGoldCardBtn->setEnabled(true);
  // Opens the tips card when the roll ends, unless m_bGoldTipsShown is set.
  if (!m_bGoldTipsShown) OpenTips();
}

void SRTopUI::OnGoldTipsClick(cocos2d::Ref*) {
  if (m_pGoldTipsBg == nullptr) return;
  // Toggles by visibility. A card that is still shrinking is visible, so a click then calls
  // CloseTips again and restarts the shrink from its current scale.
  if (m_pGoldTipsBg->isVisible())
    CloseTips();
  else
    OpenTips();
}

void SRTopUI::AddOpenPanels(std::vector<OpenTablePanel>& open) {
  TableTopBar::AddOpenPanels(open);
  // The tips card is listed only while open, running and visible; its callback closes it the same
  // way the button does.
  if (m_bGoldTipsOpen && m_pGoldTipsBg != nullptr && m_pGoldTipsBg->isRunning() && m_pGoldTipsBg->isVisible())
    open.push_back({m_pGoldTipsBg, [this] { CloseTips(); }});
}

void SRTopUI::OpenTips() {
  if (m_pGoldTipsBg == nullptr) return;
  // Any pending auto-close is replaced by a new one, and the card restarts from kTipsSmallScale
  // each time.
  unschedule(kTipsKey);
  m_pGoldTipsBg->stopAllActions();
  m_pGoldTipsBg->setScale(kTipsSmallScale);
  m_pGoldTipsBg->setVisible(true);
  m_bGoldTipsOpen = true;
  m_pGoldTipsBg->runAction(cocos2d::ScaleTo::create(kTipsScaleSeconds, 1.0f));
  scheduleOnce([this](float) { CloseTips(); }, kTipsSeconds, kTipsKey);
}

void SRTopUI::CloseTips() {
  if (m_pGoldTipsBg == nullptr) return;
  // The open flag is cleared at once, so AddOpenPanels stops listing the card during the shrink;
  // the final Hide makes isVisible false.
  m_bGoldTipsOpen = false;
  unschedule(kTipsKey);
  m_pGoldTipsBg->stopAllActions();
  m_pGoldTipsBg->runAction(
      cocos2d::Sequence::create(cocos2d::ScaleTo::create(kTipsScaleSeconds, kTipsSmallScale), cocos2d::Hide::create()));
}

void SRTopUI::SetCountNum(const int* pNums) {
  // Acts only while the golden-card button exists. Each count is formatted by GoldCount, as when
  // the tips card is built.
  if (m_pGoldCardBtn == nullptr) return;
  if (pNums == nullptr) {
    cocos2d::log("SRTopUI::SetCountNum: no counts");
    return;
  }
  for (int k = 0; k < kGoldCounts; ++k)
    if (m_pGoldNum[k] != nullptr) m_pGoldNum[k]->setString(GoldCount(pNums[k]));
}
