/*
 * Runs the mini-game over the table. It slides in, waits for the start button or the clock, and in
 * mode 2 sends a play request whose reply, the level data, is parsed into level records. Each
 * level then chains StartLevel, DealCards, ShuffleCards, EnablePickCards, OnCardPicked, the card's
 * effect, ShowOtherCards, SettleLevel and OnLevelEnd through delayed actions on this layer, while
 * m_ePhase decides which button, touch, clock and server calls are still accepted. The touched
 * card only trades places with the card whose kind the record names, so the record alone decides
 * each level. After the last level ShowGameResult counts the award over into the player's yuanbao,
 * and LeaveSmallGame slides the layer out and hands back to the view.
 */
#include "variants/DDZSmallGameLayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "gamedata/DDZSmallGameUIPos.h"
#include "gamedata/LabelHelpers.h"
#include "platform/engine/cocos2d.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/gamebase/BasePT.h"
#include "platform/gamebase/GameMsgBox.h"
#include "platform/gamebase/MessageFields.h"
#include "platform/os/Random.h"
#include "platform/os/Saturate.h"
#include "table/DDZGameView.h"
#include "table/TablePanels.h"
#include "variants/DDZSmallGameBgLayer.h"
#include "variants/DDZSmallGameCard.h"
#include "variants/DDZSmallGameHelpLayer.h"
#include "variants/DDZSmallGameLEDBoard.h"
#include "variants/DDZSmallGameLevelTips.h"
#include "variants/DDZSmallGameResultLayer.h"
#include "variants/DDZSmallGameSound.h"

namespace {

using cocos2d::Vec2;

// Message 41's level data.
constexpr int kBigAwardFlagAt = 9;
// Byte offsets inside the level data head, read with ddz::LittleEndianAt; the records follow the
// head, one every kRecordSize bytes.
constexpr int kRecordCountAt = 12;
// A level record.
constexpr int kCardCountAt = 0;
constexpr int kAwardAt = 4;
constexpr int kOutcomeAt = 8;
// From this offset each dealt card's kind is one signed byte, in card order.
constexpr int kKindsAt = 12;
// Request 41.
constexpr int kActionAt = 8;

constexpr const char* kFollowTheBoxKey = "follow the box";
// Warning thresholds in seconds: 9 for mode 2's waiting, the picking and the result, and 5 for
// mode 1's waiting.
constexpr float kWarnAt = 9;
constexpr float kWarnAtModeOne = 5;
// Per-step delays: while icons fly during a level, and while the result counts the award over.
constexpr float kStepSeconds = 0.05f;
constexpr float kResultStepSeconds = 0.1f;
// The result waits this long before counting, so the result layer is seen first.
constexpr float kResultCountDelay = 2;
constexpr const char* kLossFont = "微软雅黑";
// The big-award board writes its word in its right fifth (from 77 % of its
// width on): its figure ends at 76 %, left of the word, with the room ten
// digits need.
constexpr float kBigAwardWordFrom = 0.76f;
// The start panel's words, centred this far left of the panel's middle.
constexpr float kWordsX = -10;
// The loss starts this far under the award's figure and rises by kLossRise,
// so it passes under the figure and never through it.
constexpr float kLossBelow = 70;
constexpr float kLossRise = 30;

// A centred atlas figure whose map starts at the character '0'.
cocos2d::LabelAtlas* MakeNumber(int value, const char* map, int w, int h) {
  cocos2d::LabelAtlas* label = cocos2d::LabelAtlas::create(std::to_string(value), map, w, h, '0');
  label->setAnchorPoint(Vec2(0.5f, 0.5f));
  return label;
}

// A plist button carrying a word image above its face.
cocos2d::ui::Button* MakeButton(const char* word, const char* face) {
  return cocos2d::ui::Button::createWithExtraAbove(face, "", "", word, cocos2d::ui::Widget::TextureResType::PLIST);
}

// Gives the phase names used in the dropped-data logs.
const char* PhaseName(DDZSmallGameLayer::Phase phase) {
  using P = DDZSmallGameLayer::Phase;
  switch (phase) {
    case P::kClosed: return "closed";
    case P::kOpening: return "opening";
    case P::kWaiting: return "waiting";
    case P::kRequested: return "requested";
    case P::kLevel: return "level";
    case P::kPicking: return "picking";
    case P::kRevealing: return "revealing";
    case P::kResult: return "result";
    case P::kLeaving: return "leaving";
  }
  return "?";
}

}  // namespace

DDZSmallGameLayer* DDZSmallGameLayer::create(DDZGameView* view) {
  auto* layer = new DDZSmallGameLayer(view);
  layer->autorelease();
  return layer;
}

DDZSmallGameLayer::DDZSmallGameLayer(DDZGameView* view) : YndGameLayer(nullptr), m_pView(view) {}

// Gives one step per unit up to 20, then one per 5 units, capped at kMaxCountSteps. A difference
// of 10 gives 10 steps, 120 gives 20 + 100 / 5 = 40, and 0 gives 0.
int DDZSmallGameLayer::CountSteps(long long difference) {
  const long long d = std::llabs(difference);
  const long long steps = d <= 20 ? d : 20 + (d - 20) / 5;
  return static_cast<int>(std::min<long long>(steps, kMaxCountSteps));
}

// Places run in rows of four from the bottom-left card: column place % 4, row place / 4, so place
// 5 is column 1, row 1.
cocos2d::Vec2 DDZSmallGameLayer::GetPlace(int place) const {
  return g_ptCardLBPos +
         Vec2(g_ptCardInversePos.x * static_cast<float>(place % 4), g_ptCardInversePos.y * static_cast<float>(place / 4));
}

// The delay runs as an action of this layer, so HoldShows pauses it and LeaveSmallGame's
// stopAllActions drops it.
void DDZSmallGameLayer::After(float seconds, std::function<void()> call) {
  runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(seconds),
                                      cocos2d::CallFunc::create(std::move(call)), nullptr));
}

// The figure is refitted after every change because its width grows with the digits.
void DDZSmallGameLayer::SetNumber(cocos2d::LabelAtlas* label, int value) {
  if (label == nullptr) return;
  label->setString(std::to_string(value));
  FitYuanbaoFigure(label, label == m_pAwardNum);
}

// The room is symmetric about the figure's position. Its half is the nearer of the icon's right
// edge plus the gap and the window's right edge less the margin. With the figure at x 300 and the
// icon ending at 220, the half is at most 80 less the gap.
void DDZSmallGameLayer::FitYuanbaoFigure(cocos2d::Node* figure, bool award) const {
  const cocos2d::Sprite* icon = award ? m_pAwardIcon : m_pPlayerIcon;
  const Vec2 at = award ? g_ptPresentAwardYBNumPos : g_ptPlayerYBNumPos;
  const float iconRight = icon != nullptr ? icon->getPositionX() + icon->getContentSize().width / 2 : at.x;
  const float windowRight = static_cast<float>(BasePT::g_iWindowWidth) - kFigureMargin;
  const float half = std::min(at.x - iconRight - kFigureGap, windowRight - at.x);
  FitFigureInRoom(figure, at.x - half, at.x + half, 0.5f);
}

// ---------------------------------------------------------------- the table's calls

// Every figure of the game counts yuanbao (awards, the cost, the player's
// holding) or is the tip's number: none is negative, and a negative one the
// server sends shows as 0 (ShownCount logs it).
void DDZSmallGameLayer::SetGameInfo(int startAward, int bigAward, int levelCount, int cost, int playerYuanbao) {
  // SetGameInfo always selects mode 2, the mode with start and quit buttons.
  m_iStartAward = ShownCount(startAward, "DDZSmallGameLayer: the starting award");
  m_iCurAward = m_iStartAward;
  m_iBigAward = ShownCount(bigAward, "DDZSmallGameLayer: the big award");
  m_iLevelCount = levelCount;
  m_iCost = ShownCount(cost, "DDZSmallGameLayer: the cost");
  m_iPlayerYuanbao = ShownCount(playerYuanbao, "DDZSmallGameLayer: the player's yuanbao");
  // Mode 2 is the only mode whose start button sends a request and whose level data SetLevelData
  // accepts.
  m_iMode = 2;
}

// The fields choose the mode, and the present award may differ from the starting one; the cost
// keeps its earlier value.
void DDZSmallGameLayer::SetOpenFields(const SmallGameOpenFields& fields) {
  m_iMode = fields.iMode;
  m_iLevelCount = fields.iM1;
  m_iBigAward = ShownCount(fields.iM2, "DDZSmallGameLayer: the big award");
  m_iStartAward = ShownCount(fields.iCounter, "DDZSmallGameLayer: the starting award");
  m_iCurAward = ShownCount(fields.iCounterMax, "DDZSmallGameLayer: the present award");
  m_iPlayerYuanbao = ShownCount(fields.iPlayerYuanbao, "DDZSmallGameLayer: the player's yuanbao");
  m_iTipNo = ShownCount(fields.iStart, "DDZSmallGameLayer: the tip's number");
}

void DDZSmallGameLayer::SetLevelData(const char* msg, int len) {
  // A head that does not fit is dropped before any state changes.
  if (msg == nullptr || len < kHeadSize) {
    cocos2d::log("DDZSmallGameLayer: level data of %d bytes is shorter than its head, dropped", len);
    return;
  }
  // Level data is taken once per game, in mode 2, and only before play starts (waiting or
  // requested). Any later copy is logged and dropped.
  if (m_iMode != 2 || m_bPlayed || (m_ePhase != Phase::kWaiting && m_ePhase != Phase::kRequested)) {
    cocos2d::log("DDZSmallGameLayer: level data while %s, dropped", PhaseName(m_ePhase));
    return;
  }
  // Marked played before parsing, so leaving afterwards reports reason 2 even when the records
  // turn out empty.
  m_bPlayed = true;
  std::memcpy(m_Head.data(), msg, kHeadSize);
  m_bBigAwardFlag = msg[kBigAwardFlagAt] != 0;
  const int sent = ddz::LittleEndianAt(msg, kRecordCountAt);
  const int fits = std::min(kMaxLevels, (len - kHeadSize) / kRecordSize);
  // The count the server sends is clamped to the records the message holds and to kMaxLevels. For
  // example, 5 sent with room for 3 reads 3, and a negative count reads 0.
  m_iRecordCount = std::clamp(sent, 0, fits);
  if (m_iRecordCount != sent)
    cocos2d::log("DDZSmallGameLayer: %d level records asked, %d read", sent, m_iRecordCount);
  for (int k = 0; k < kMaxLevels; ++k) {
    LevelRecord& record = m_Records[static_cast<std::size_t>(k)];
    // Every slot is reset first, so records past the count stay at defaults and nothing from an
    // earlier parse remains.
    record = LevelRecord();
    if (k >= m_iRecordCount) continue;
    const char* at = msg + kHeadSize + kRecordSize * k;
    record.cardCount = ddz::LittleEndianAt(at, kCardCountAt);
    record.award = ShownCount(ddz::LittleEndianAt(at, kAwardAt), "DDZSmallGameLayer: a level's award");
    record.outcome = ddz::LittleEndianAt(at, kOutcomeAt);
    if (record.cardCount != kCardPlaces)
      cocos2d::log("DDZSmallGameLayer: level %d deals %d cards, dealt as %d", k + 1, record.cardCount, kCardPlaces);
    // Only the first cardCount kinds, at most kCardPlaces, are read; the rest stay at their
    // default.
    const int dealt = std::clamp(record.cardCount, 0, kCardPlaces);
    for (int j = 0; j < dealt; ++j) record.kinds[static_cast<std::size_t>(j)] = static_cast<signed char>(at[kKindsAt + j]);
  }
  // Starts level 1 at once, whether the data came after the start button or before it.
  StartLevel();
}

// ---------------------------------------------------------------- opening

void DDZSmallGameLayer::onEnter() {
  YndGameLayer::onEnter();
  // Mode 0 builds nothing and leaves the phase closed.
  if (m_iMode == 0 || m_ePhase != Phase::kClosed) return;  // built once
  // The game covers the whole window: no touch reaches the table under it.
  SetNeedDiableOtherTouch(true);
  BuildBoard();
  // FollowTheBox runs every frame under this key until LeaveSmallGame unschedules all callbacks.
  schedule([this](float) { FollowTheBox(); }, kFollowTheBoxKey);
  m_ePhase = Phase::kOpening;
  const Vec2 p = getPosition();
  // Starts at the window's top and slides down to the position it was given, then OnSlideInEnd
  // opens the waiting phase.
  setPosition(Vec2(p.x, static_cast<float>(BasePT::g_iWindowHeight)));
  runAction(cocos2d::Sequence::create(cocos2d::MoveTo::create(kSlideSeconds, p),
                                      cocos2d::CallFunc::create([this] { OnSlideInEnd(); }), nullptr));
}

void DDZSmallGameLayer::BuildBoard() {
  AddPlist(kBaseSheet);
  LoadDDZSmallGameUIPos();
  // A level count outside 0 to kMaxLevels is clamped so the level boards' array and g_ptLevelNoPos
  // are indexed only within range.
  if (m_iLevelCount < 0 || m_iLevelCount > kMaxLevels) {
    cocos2d::log("DDZSmallGameLayer: %d levels asked, %d boards", m_iLevelCount, std::clamp(m_iLevelCount, 0, kMaxLevels));
    m_iLevelCount = std::clamp(m_iLevelCount, 0, kMaxLevels);
  }

  addChild(DDZSmallGameBgLayer::create(), -1);
  // Board i shows level i + 1 and is stored at index i, the index StartLevel and OnSlideInEnd use.
  for (int i = m_iLevelCount - 1; i >= 0; --i) {
    DDZSmallGameLevelNoBorad* board = DDZSmallGameLevelNoBorad::create(i + 1);
    board->setPosition(g_ptLevelNoPos[i]);
    addChild(board, 1);
    m_pLevelBoards[static_cast<std::size_t>(i)] = board;
  }
  m_pBigAwardBoard = DDZSmallGameBigAwardBoard::create();
  m_pBigAwardBoard->setPosition(g_ptBigAwardPos);
  addChild(m_pBigAwardBoard, 1);

  m_pAwardIcon = cocos2d::Sprite::createWithSpriteFrameName(kYuanbaoFrame);
  if (m_pAwardIcon != nullptr) {
    m_pAwardIcon->setPosition(g_ptPresentAwardYBPos);
    addChild(m_pAwardIcon, 2);
  }
  m_pBigAwardNum = MakeNumber(m_iBigAward, "DDZ_SmallGameBigBonusNum_1.png", 30, 43);
  m_pBigAwardNum->setPosition(g_ptBigAwardPos - Vec2(25, 0));
  if (const cocos2d::Sprite* face = m_pBigAwardBoard->GetUnlitImage()) {
    // On the board, ending before its word.
    const float w = face->getContentSize().width, left = g_ptBigAwardPos.x - w / 2;
    // Fitted right-aligned between the board's left edge plus the margin and the point before the
    // board's word.
    FitFigureInRoom(m_pBigAwardNum, left + kFigureMargin, left + kBigAwardWordFrom * w - kFigureGap, 1);
  }
  addChild(m_pBigAwardNum, 4);

  // The help layer sits at z 100, above the cards and below only nothing the layer adds later
  // except nothing; it receives this layer as its owner.
  m_pHelpLayer = DDZSmallGameHelpLayer::create(this);
  addChild(m_pHelpLayer, 100);

  m_pPlayerNum = MakeNumber(m_iPlayerYuanbao, "DDZ_SmallGameBonusNum.png", 22, 29);
  m_pPlayerNum->setPosition(g_ptPlayerYBNumPos);
  addChild(m_pPlayerNum, 2);
  m_pPlayerIcon = cocos2d::Sprite::createWithSpriteFrameName(kYuanbaoFrame);
  if (m_pPlayerIcon != nullptr) {
    m_pPlayerIcon->setPosition(g_ptPlayerYBPos);
    addChild(m_pPlayerIcon, 2);
  }
  // Fitted after the icons exist, since the room is measured from the icon's right edge.
  FitYuanbaoFigure(m_pPlayerNum, false);
  m_pAwardNum = MakeNumber(m_iStartAward, "DDZ_SmallGameYaunbaoNum.png", 22, 29);
  m_pAwardNum->setPosition(g_ptPresentAwardYBNumPos);
  addChild(m_pAwardNum, 2);
  FitYuanbaoFigure(m_pAwardNum, true);

  // Mode 1 gets a tip and a return button, mode 2 gets start and quit buttons with the cost panel.
  if (m_iMode == 1) BuildModeOne();
  if (m_iMode == 2) BuildModeTwo();
}

void DDZSmallGameLayer::BuildModeOne() {
  m_pTip = cocos2d::Sprite::createWithSpriteFrameName("DDZ_SmallGameBg_tishi.png");
  if (m_pTip != nullptr) {
    m_pTip->setPosition(g_ptUseMoneyTipPos);
    addChild(m_pTip, 4);
  }
  m_pTipNum = MakeNumber(m_iTipNo, "DDZ_SmallGame_qorvd_num.png", 25, 31);
  m_pTipNum->setPosition(g_ptShowRuleBeiShuPos);
  if (m_pTip != nullptr) {
    // Right after the tip's words, which end at the plate's middle.
    const float half = m_pTip->getContentSize().width / 2;
    FitFigureInRoom(m_pTipNum, g_ptUseMoneyTipPos.x + kFigureGap, g_ptUseMoneyTipPos.x + half - kFigureMargin, 0);
  }
  addChild(m_pTipNum, 4);
  m_pReturnBtn = MakeButton("DDZ_SmallGame_return.png", "qorvddz_btn_normal_2.png");
  // Placed 30 above the result's quit-button position.
  m_pReturnBtn->setPosition(g_ptResultQuitGameBtnPos + Vec2(0, 30));
  m_pReturnBtn->addClickEventListener([this](cocos2d::Ref* sender) { OnQuitBtn(sender); });
  addChild(m_pReturnBtn, 4);
}

void DDZSmallGameLayer::BuildModeTwo() {
  AddPlist(kIntoGameSheet);
  m_pStartBtn = MakeButton("DDZ_SmallGam_start.png", "qorvddz_btn_normal_1.png");
  m_pStartBtn->setPosition(g_ptBtnStartGamePos);
  // The start button sends the play request; SendPlayRequest ignores it outside the waiting phase.
  m_pStartBtn->addClickEventListener([this](cocos2d::Ref* sender) { SendPlayRequest(sender); });
  m_pStartBtn->setVisible(false);
  addChild(m_pStartBtn, 4);
  m_pQuitBtn = MakeButton("DDZ_SmallGam_quit.png", "qorvddz_btn_normal_2.png");
  m_pQuitBtn->setPosition(g_ptBtnQuitGamePos);
  m_pQuitBtn->addClickEventListener([this](cocos2d::Ref* sender) { OnQuitBtn(sender); });
  m_pQuitBtn->setVisible(false);
  addChild(m_pQuitBtn, 4);

  m_pStartPanel = cocos2d::Sprite::create();
  m_pStartPanel->setPosition(g_ptUseMoneyTipPos);
  addChild(m_pStartPanel, 4);
  float panelHalf = 0;
  // The same half image is added twice, anchored at its right edge on the panel's centre. Scale x
  // -1 mirrors the second half onto the right, and panelHalf ends as one half's width.
  for (float side : {1.0f, -1.0f}) {
    if (cocos2d::Sprite* half = cocos2d::Sprite::createWithSpriteFrameName("DDZ_SmallGameBg_ditu.png")) {
      panelHalf = half->getContentSize().width;
      half->setAnchorPoint(Vec2(1, 0.5f));
      half->setScaleX(side);
      m_pStartPanel->addChild(half);
    }
  }
  cocos2d::LabelAtlas* cost = m_pCostNum = MakeNumber(m_iCost, "DDZ_SmallGame_qorvd_num.png", 25, 31);
  cost->setPosition(g_ptUseMoneyOffsetPos);
  if (cocos2d::Sprite* words = cocos2d::Sprite::createWithSpriteFrameName("DDZ_SmallGameBg_ksyx.png")) {
    // Right after the words' colon, up to the panel's right end; a cost too
    // wide for that room moves the words left (as far as the panel's left
    // end) until it stands at its full size, or as near to it as the panel
    // allows.
    const float half = words->getContentSize().width / 2;
    // The cost's room runs from the words' right end plus the gap to the panel's right end less
    // the margin. If the cost is 30 wider than that room, the words move 30 left, but never past
    // `leftmost`, where they would leave the panel.
    const float room = panelHalf - kFigureMargin - (kWordsX + half + kFigureGap);
    const float leftmost = -panelHalf + kFigureMargin + half;
    words->setPositionX(std::max(leftmost, kWordsX - std::max(0.0f, cost->getContentSize().width - room)));
    m_pStartPanel->addChild(words);
    FitFigureInRoom(cost, words->getPositionX() + half + kFigureGap, panelHalf - kFigureMargin, 0);
  }
  m_pStartPanel->addChild(cost, 4);

  m_pHatCard = cocos2d::Sprite::createWithSpriteFrameName(kHatCardFrame);
  if (m_pHatCard != nullptr) {
    m_pHatCard->setPosition(g_ptHatCardPos);
    m_pHatCard->setVisible(false);
    m_pHatCard->setOpacity(0);
    addChild(m_pHatCard, 13);
  }
  // Touches on the layer itself are only switched on in mode 2.
  setTouchEnabled(true);
}

void DDZSmallGameLayer::OnSlideInEnd() {
  m_ePhase = Phase::kWaiting;
  for (int i = 0; i < m_iLevelCount; ++i)
    m_pLevelBoards[static_cast<std::size_t>(i)]->ShowResultEffect(0.5f * static_cast<float>(i));
  m_pBigAwardBoard->ShowResultEffect(0.5f * static_cast<float>(m_iLevelCount));
  if (m_pStartBtn != nullptr) m_pStartBtn->setVisible(true);
  if (m_pQuitBtn != nullptr) m_pQuitBtn->setVisible(true);
  // The waiting clock: in mode 2 the warning comes at 9 seconds, in mode 1 at 5.
  m_pHelpLayer->StartClock(kWaitSeconds, 1, m_iMode == 2 ? kWarnAt : kWarnAtModeOne);
}

bool DDZSmallGameLayer::IsHeld() const {
  GameMsgBox* box = GameMsgBox::shareMessageBox();
  // Held only when the shared message box is open and drawn over this layer; a box under the layer
  // holds nothing.
  return box->IsOpen() && DrawnOver(box, this);
}

void DDZSmallGameLayer::FollowTheBox() {
  // Held again each frame: what the game starts under the box (level data
  // that arrives behind it) waits as well.
  if (IsHeld()) {
    // Held again every frame, so children added while the box is open (a new level's cards) are
    // paused as well.
    HoldShows(true);
  } else if (m_bShowsHeld) {
    HoldShows(false);
  }
}

namespace {

// Pauses or resumes every node under `node` but `box` (which stays live to be answered).
void HoldTree(cocos2d::Node* node, bool hold, const cocos2d::Node* box) {
  // Recurses into every descendant so that actions on nested nodes, such as card faces, stop too;
  // the box's own subtree stays running.
  for (cocos2d::Node* child : node->getChildren()) {
    if (child == box) continue;
    if (hold) {
      child->pause();
    } else {
      child->resume();
    }
    HoldTree(child, hold, box);
  }
}

}  // namespace

void DDZSmallGameLayer::HoldShows(bool hold) {
  if (hold) {
    // The layer's own actions (the After chains and result counts) pause with it.
    getActionManager()->pauseTarget(this);
  } else {
    getActionManager()->resumeTarget(this);
  }
  HoldTree(this, hold, GameMsgBox::shareMessageBox());
  m_bShowsHeld = hold;
}

void DDZSmallGameLayer::ShowRules() {
  // Opening the rules is refused while the help layer takes no touches (the result phase), while a
  // box holds the game, or while the game is closing.
  if (m_pHelpLayer == nullptr || !m_pHelpLayer->isTouchEnabled() || IsHeld()) return;
  if (m_ePhase == Phase::kLeaving || m_ePhase == Phase::kClosed) return;
  if (!m_pHelpLayer->IsRuleShown()) m_pHelpLayer->SwitchRule(nullptr);
}

// ---------------------------------------------------------------- buttons

void DDZSmallGameLayer::SendPlayRequest(cocos2d::Ref*) {
  // Only in mode 2 while waiting; a second press after the request finds the phase changed.
  if (m_ePhase != Phase::kWaiting || m_iMode != 2) return;
  ddz::smallgame::PlaySound(ddz::smallgame::kSoundClick);
  // Lights go off and the buttons and the cost panel go before the reply, so the request cannot be
  // sent twice.
  for (int i = 0; i < m_iLevelCount; ++i) m_pLevelBoards[static_cast<std::size_t>(i)]->LightOff();
  m_pBigAwardBoard->LightOff();
  m_pStartBtn->setVisible(false);
  m_pQuitBtn->setVisible(false);
  m_pStartPanel->setVisible(false);
  m_ePhase = Phase::kRequested;
  // The request is zeroed except for the action value, written in little-endian order at
  // kActionAt.
  std::uint8_t buf[kRequestSize] = {};
  const auto action = static_cast<std::uint32_t>(kActionPlay);
  for (int i = 0; i < 4; ++i) buf[kActionAt + i] = static_cast<std::uint8_t>(action >> (8 * i));
  if (m_pView != nullptr) m_pView->SendMsgToMainSocket(buf, kRequestType, kRequestSize);
}

void DDZSmallGameLayer::OnQuitBtn(cocos2d::Ref*) {
  // Quitting is possible only before the level data arrives; the help layer's level-0 time-out
  // also ends here.
  if (m_ePhase != Phase::kWaiting && m_ePhase != Phase::kRequested) return;
  ddz::smallgame::PlaySound(ddz::smallgame::kSoundClick);
  if (m_pStartBtn != nullptr) m_pStartBtn->setVisible(false);
  if (m_pQuitBtn != nullptr) m_pQuitBtn->setVisible(false);
  if (m_pReturnBtn != nullptr) m_pReturnBtn->setVisible(false);
  LeaveSmallGame();
}

// ---------------------------------------------------------------- a level

void DDZSmallGameLayer::StartLevel() {
  m_pHelpLayer->StopClock();
  // Level numbers start at 1; the pools are refilled at each level so no face repeats within it.
  ++m_iLevelNo;
  ResetSmallGameCardPool();
  // With zero records the first call already passes the count, so the game goes straight to the
  // result.
  if (m_iLevelNo > m_iRecordCount) {  // no records: straight to the result
    ShowGameResult();
    return;
  }
  m_ePhase = Phase::kLevel;
  m_bSettling = false;
  m_pPickedCard = nullptr;
  // Level data that came before the start button was pressed: the panel goes too.
  for (cocos2d::Node* node : {static_cast<cocos2d::Node*>(m_pStartBtn), static_cast<cocos2d::Node*>(m_pQuitBtn),
                              static_cast<cocos2d::Node*>(m_pStartPanel)})
    if (node != nullptr) node->setVisible(false);
  for (int i = 0; i < m_iLevelCount; ++i) {
    DDZSmallGameLevelNoBorad* board = m_pLevelBoards[static_cast<std::size_t>(i)];
    // Earlier levels stay lit, the level being played runs its lamp chase, and later ones stay
    // dark.
    if (i + 1 < m_iLevelNo) board->LightOn();
    if (i + 1 == m_iLevelNo) board->PlayLampChase(true);
  }
  // Cards of the earlier level are removed before the new deal.
  for (DDZSmallGameCard*& card : m_pCards) {
    if (card != nullptr) card->removeFromParent();
    card = nullptr;
  }
  if (m_pLevelTips == nullptr) {
    m_pLevelTips = DDZSmallGameLevelTips::create();
    addChild(m_pLevelTips, 3);
  }
  m_pLevelTips->SetLevel(m_iLevelNo);
  m_pLevelTips->stopAllActions();
  // The tip starts 640 left of its spot, eases in, rests 1 s, then eases 1280 to the right and
  // hides.
  m_pLevelTips->setPosition(Vec2(-640, g_ptLevelTipPos.y));
  m_pLevelTips->setVisible(true);
  // Out of the window at the end, it is put away.
  m_pLevelTips->runAction(cocos2d::Sequence::create(
      cocos2d::EaseSineOut::create(cocos2d::MoveTo::create(0.5f, g_ptLevelTipPos)), cocos2d::DelayTime::create(1),
      cocos2d::EaseSineIn::create(cocos2d::MoveBy::create(0.5f, Vec2(1280, 0))), cocos2d::Hide::create(), nullptr));
  ddz::smallgame::PlaySound("ddz_sg_start_gk.mp3");

  auto* deal = cocos2d::CallFunc::create([this] { DealCards(); });
  cocos2d::Vector<cocos2d::FiniteTimeAction*> hat;
  hat.pushBack(cocos2d::FadeTo::create(0.3f, 255));
  hat.pushBack(cocos2d::DelayTime::create(0.5f));
  hat.pushBack(cocos2d::FadeTo::create(0.2f, 0));
  for (int i = 0; i < 2; ++i) {
    hat.pushBack(cocos2d::FadeTo::create(0.2f, 255));
    hat.pushBack(cocos2d::FadeTo::create(0.2f, 0));
  }
  hat.pushBack(deal);
  // Without the hat card the same timed sequence runs on the layer itself, so the deal still comes
  // after about 2.1 s.
  cocos2d::Node* runner = m_pHatCard != nullptr ? static_cast<cocos2d::Node*>(m_pHatCard) : this;
  if (m_pHatCard != nullptr) {
    m_pHatCard->stopAllActions();
    m_pHatCard->setVisible(true);
  }
  runner->runAction(cocos2d::Sequence::create(hat));
}

void DDZSmallGameLayer::DealCards() {
  ddz::smallgame::PlaySound("ddz_sg_magic_cards.mp3");
  std::array<Vec2, kCardPlaces> places{};
  // The rank sets each card's z (rank + 4) and its deal time, so later-landing cards lie on top.
  std::array<int, kCardPlaces> ranks = {1, 2, 3, 4, 0, 1, 2, 3};
  for (int i = 0; i < kCardPlaces; ++i) places[static_cast<std::size_t>(i)] = GetPlace(i);
  // 24 random swaps, skipping a == b, move places and ranks together, so each card keeps its own
  // rank.
  for (int n = 0; n < 24; ++n) {
    const int a = ddz::os::Rand() % kCardPlaces;
    const int b = ddz::os::Rand() % kCardPlaces;
    if (a == b) continue;
    std::swap(places[static_cast<std::size_t>(a)], places[static_cast<std::size_t>(b)]);
    std::swap(ranks[static_cast<std::size_t>(a)], ranks[static_cast<std::size_t>(b)]);
  }
  // Valid because StartLevel moves on to the result whenever the level number passes the record
  // count.
  const LevelRecord& record = m_Records[static_cast<std::size_t>(m_iLevelNo - 1)];
  for (int j = 0; j < kCardPlaces; ++j) {
    const auto at = static_cast<std::size_t>(j);
    if (m_pCards[at] != nullptr) m_pCards[at]->removeFromParent();
    // The card is given the record's kind for its slot.
    DDZSmallGameCard* card = DDZSmallGameCard::create(record.kinds[at], this);
    card->setPosition(g_ptHatCardPos);
    card->setScale(0.1f);
    addChild(card, ranks[at] + 4);
    m_pCards[at] = card;
    // The deal time is 0.3 s plus 0.05 per rank, so rank 0 lands in 0.3 s and rank 4 in 0.5 s, all
    // spinning one full turn.
    const float t = 0.3f + 0.05f * static_cast<float>(ranks[at]);
    card->runAction(cocos2d::Spawn::create(cocos2d::MoveTo::create(t, places[at]),
                                           cocos2d::ScaleTo::create(t, g_fCardScale),
                                           cocos2d::RotateBy::create(t, 360), nullptr));
  }
  // 2 s covers the longest deal and a pause before the shuffle.
  After(2, [this] { ShuffleCards(); });
}

void DDZSmallGameLayer::ShuffleCards() {
  // The centre lies halfway between columns 1 and 2 and between rows 0 and 1, where every card
  // meets before it goes out again.
  const Vec2 centre = g_ptCardLBPos + Vec2(1.5f * g_ptCardInversePos.x, 0.5f * g_ptCardInversePos.y);
  After(0.2f, [] { ddz::smallgame::PlaySound("ddz_sg_change_cards.mp3"); });
  std::array<Vec2, kCardPlaces> places{};
  // The cards' present positions are shuffled among themselves, so each card ends on another
  // card's place.
  for (int i = 0; i < kCardPlaces; ++i) places[static_cast<std::size_t>(i)] = m_pCards[static_cast<std::size_t>(i)]->getPosition();
  for (int n = 0; n < 24; ++n) {
    const int a = ddz::os::Rand() % kCardPlaces;
    const int b = ddz::os::Rand() % kCardPlaces;
    if (a != b) std::swap(places[static_cast<std::size_t>(a)], places[static_cast<std::size_t>(b)]);
  }
  for (int i = 0; i < kCardPlaces; ++i) {
    DDZSmallGameCard* card = m_pCards[static_cast<std::size_t>(i)];
    // Face to back first, so the shuffle moves backs the player cannot follow by face.
    card->TurnOver(false);
    // 0.5 s wait, 0.35 s in, 0.2 s rest and 0.35 s out take 1.4 s, inside the 1.5 s before picking
    // opens.
    card->runAction(cocos2d::Sequence::create(
        cocos2d::DelayTime::create(0.5f),
        cocos2d::Spawn::create(cocos2d::MoveTo::create(0.35f, centre), cocos2d::RotateBy::create(0.35f, 180), nullptr),
        cocos2d::DelayTime::create(0.2f),
        cocos2d::Spawn::create(cocos2d::MoveTo::create(0.35f, places[static_cast<std::size_t>(i)]),
                               cocos2d::RotateBy::create(0.35f, 180), nullptr),
        nullptr));
  }
  After(1.5f, [this] { EnablePickCards(); });
}

void DDZSmallGameLayer::EnablePickCards() {
  m_ePhase = Phase::kPicking;
  // A card already picked stays untouchable, and only cards not yet enabled are switched on.
  for (DDZSmallGameCard* card : m_pCards) {
    if (card == nullptr) continue;
    if (card->IsPicked()) {
      card->setTouchEnabled(false);
    } else if (!card->IsEnabled()) {
      card->SetEnabled(true);
      card->setTouchEnabled(true);
    }
  }
  // The picking clock; its time-out calls OnCardPicked with no card.
  m_pHelpLayer->StartClock(kPickSeconds, 1, kWarnAt);
}

void DDZSmallGameLayer::OnCardPicked(DDZSmallGameCard* card) {
  if (m_ePhase != Phase::kPicking) return;  // a late touch or tick
  ddz::smallgame::PlaySound(ddz::smallgame::kSoundPick);
  const LevelRecord& record = m_Records[static_cast<std::size_t>(m_iLevelNo - 1)];
  DDZSmallGameCard* outcome = nullptr;
  for (DDZSmallGameCard* c : m_pCards) {
    // The first card whose kind equals the record's outcome is the one the server chose.
    if (c != nullptr && c->GetKind() == record.outcome) {
      outcome = c;
      break;
    }
  }
  if (outcome == nullptr) {
    cocos2d::log("DDZSmallGameLayer: no card of level %d is of kind %d", m_iLevelNo, record.outcome);
    // With no such card, the touched card (or the first card when none was touched) shows its own
    // kind.
    outcome = card != nullptr ? card : m_pCards[0];
  }
  // A clock time-out has no card, so the outcome card counts as the one picked.
  if (card == nullptr) card = outcome;
  m_ePhase = Phase::kRevealing;
  for (DDZSmallGameCard* c : m_pCards) {
    // Only the outcome card is marked picked; ShowOtherCards turns the rest, and every touch stops
    // here.
    c->SetPicked(c == outcome);
    c->setTouchEnabled(false);
  }
  // z 12 lifts it over the dealt cards, whose z is rank + 4 (at most 8).
  outcome->setLocalZOrder(12);
  // The touched card and the outcome trade places, so the result appears where the player touched.
  if (card != outcome) {
    const Vec2 touched = card->getPosition();
    card->setPosition(outcome->getPosition());
    outcome->setPosition(touched);
  }
  m_pPickedCard = outcome;
  outcome->ShowResult();
  // The clock stops while the effect plays; the effect's end calls ShowOtherCards.
  m_pHelpLayer->StopClock();
}

void DDZSmallGameLayer::ShowOtherCards() {
  // Runs once per level: a second effect end or a call outside the reveal does nothing.
  if (m_ePhase != Phase::kRevealing || m_bSettling) return;
  m_bSettling = true;
  for (DDZSmallGameCard* card : m_pCards)
    if (card != nullptr && !card->IsPicked()) card->TurnOver(true);
  After(0.5f, [this] { SettleLevel(); });
}

void DDZSmallGameLayer::SettleLevel() {
  int award = m_Records[static_cast<std::size_t>(m_iLevelNo - 1)].award;
  // The big award joins the last level's award when the level data flags it, saturating instead of
  // overflowing.
  if (m_bBigAwardFlag && m_iLevelNo == m_iRecordCount) award = ddz::os::SaturatingAdd(award, m_iBigAward);
  float flight = 0;
  m_iSteps = 0;
  // Step sizes for the change. For example, 10 to 50 counts CountSteps(40) = 20 + 20 / 5 = 24
  // steps of 40 / 24 each.
  if (award != m_iCurAward) {
    m_iSteps = CountSteps(static_cast<long long>(award) - m_iCurAward);
    m_fAwardTarget = static_cast<float>(award);
    m_fAwardShown = m_fAwardStart = static_cast<float>(m_iCurAward);
    m_fAwardStep = (static_cast<float>(award) - static_cast<float>(m_iCurAward)) / static_cast<float>(m_iSteps);
  }
  // A rise sends one flying icon per step, kStepSeconds apart, and each icon's arrival steps the
  // figure; ShowAwardNum then sets it exactly after the last flight.
  if (award > m_iCurAward) {
    const Vec2 from = m_pPickedCard != nullptr ? m_pPickedCard->getPosition() : g_ptHatCardPos;
    // The flight is the time from the picked card to the award icon, plus the 0.3 s fade-in each
    // icon makes before moving.
    flight = from.distance(g_ptPresentAwardYBPos) / kIconFlightSpeed + 0.3f;
    cocos2d::Vector<cocos2d::FiniteTimeAction*> steps;
    DDZSmallGameCard* picked = m_pPickedCard;
    for (int i = 0; i < m_iSteps; ++i) {
      steps.pushBack(cocos2d::CallFunc::create([this, picked] { FlyYuanbao(picked); }));
      steps.pushBack(cocos2d::DelayTime::create(kStepSeconds));
    }
    steps.pushBack(cocos2d::DelayTime::create(flight + 0.2f));
    steps.pushBack(cocos2d::CallFunc::create([this] { ShowAwardNum(); }));
    runAction(cocos2d::Sequence::create(steps));
  } else if (award < m_iCurAward) {
    SetNumber(m_pAwardNum, award);
    cocos2d::Label* loss = cocos2d::Label::createWithSystemFont(
        std::to_string(static_cast<long long>(award) - m_iCurAward), kLossFont, 30);
    loss->setAnchorPoint(Vec2(0.5f, 0.5f));
    loss->setColor(cocos2d::Color3B::WHITE);
    // Under the award's figure, in the same room, rising up to it: the two
    // read apart ("20" over "-10", never "20-10") whatever their digits.
    loss->setPositionY(g_ptPresentAwardYBNumPos.y - kLossBelow);
    FitYuanbaoFigure(loss, true);
    addChild(loss, 3);
    loss->runAction(
        cocos2d::Sequence::create(cocos2d::MoveBy::create(1, Vec2(0, kLossRise)), cocos2d::Hide::create(), nullptr));
    // The label stays a child, hidden once it has risen.
    m_pLossLabel = loss;
    flight = 0.5f;
    m_iSteps = 0;
  }
  // Updated before the steps run, so StepAwardNum can clamp each shown value to the new award.
  m_iCurAward = award;
  // OnLevelEnd waits out the steps, the last flight and 0.5 s more. With no change it comes after
  // 0.5 s.
  After(static_cast<float>(m_iSteps) * kStepSeconds + flight + 0.5f, [this] { OnLevelEnd(); });
}

void DDZSmallGameLayer::FlyYuanbao(DDZSmallGameCard* card) {
  cocos2d::Sprite* icon = cocos2d::Sprite::createWithSpriteFrameName(kYuanbaoFrame);
  // Without the icon frame the figure still steps at once, so the count stays in time.
  if (icon == nullptr) {
    StepAwardNum();
    return;
  }
  const Vec2 from = (card != nullptr ? card->getPosition() : g_ptHatCardPos) +
                    Vec2(static_cast<float>(ddz::os::Rand() % 70 - 35), static_cast<float>(ddz::os::Rand() % 70 - 35));
  icon->setPosition(from);
  icon->setOpacity(0);
  icon->setScale(0);
  addChild(icon, 14);
  // Flight time grows with distance; over the last quarter the icon fades to 30.
  const float f = from.distance(g_ptPresentAwardYBPos) / kIconFlightSpeed;
  icon->runAction(cocos2d::Sequence::create(
      cocos2d::Spawn::create(cocos2d::FadeIn::create(0.3f), cocos2d::ScaleTo::create(0.3f, 1.5f), nullptr),
      cocos2d::Spawn::create(cocos2d::MoveTo::create(f, g_ptPresentAwardYBPos), cocos2d::ScaleTo::create(f, 1.0f),
                             cocos2d::Sequence::create(cocos2d::DelayTime::create(0.75f * f),
                                                       cocos2d::FadeTo::create(0.25f * f, 30), nullptr),
                             nullptr),
      cocos2d::CallFunc::create([this] { StepAwardNum(); }), cocos2d::RemoveSelf::create(), nullptr));
}

namespace {

// Stops the icon's actions and scales it back to 1; with `tag`, first checks
// that no pulse of that tag still runs, then plays the coin and runs one.
void Pulse(cocos2d::Sprite* icon, int tag, std::initializer_list<float> scales, float each) {
  // The tag check lets a pulse run out instead of restarting at every rapid step, and the coin
  // sound plays only when a new pulse starts.
  if (icon == nullptr) return;
  cocos2d::Action* running = icon->getActionByTag(tag);
  if (running != nullptr && !running->isDone()) return;
  ddz::smallgame::PlaySound("ddz_sg_add_yb.mp3");
  icon->stopAllActions();
  icon->setScale(1);
  cocos2d::Vector<cocos2d::FiniteTimeAction*> steps;
  for (float s : scales) steps.pushBack(cocos2d::ScaleTo::create(each, s));
  cocos2d::Action* pulse = cocos2d::Sequence::create(steps);
  pulse->setTag(tag);
  icon->runAction(pulse);
}

void ResetIcon(cocos2d::Sprite* icon) {
  if (icon == nullptr) return;
  icon->stopAllActions();
  icon->setScale(1);
}

}  // namespace

void DDZSmallGameLayer::StepAwardNum() {
  m_fAwardShown += m_fAwardStep;
  // The direction comes from start and target. When rising, the shown value never passes the award
  // (min); when falling, it never drops below it (max), whatever float rounding adds up.
  if (m_fAwardTarget > m_fAwardStart) {
    SetNumber(m_pAwardNum, std::min(ddz::os::SaturatingToInt(m_fAwardShown), m_iCurAward));
    Pulse(m_pAwardIcon, kAwardIconTag, {1.4f, 1.2f, 1.5f, 1.0f}, 1.0f / 70);
  } else if (m_fAwardTarget < m_fAwardStart) {
    SetNumber(m_pAwardNum, std::max(ddz::os::SaturatingToInt(m_fAwardShown), m_iCurAward));
    ResetIcon(m_pAwardIcon);
  } else {
    SetNumber(m_pAwardNum, m_iCurAward);
  }
}

void DDZSmallGameLayer::ShowAwardNum() {
  SetNumber(m_pAwardNum, m_iCurAward);
  ResetIcon(m_pAwardIcon);
}

void DDZSmallGameLayer::StepPlayerYBNum() {
  m_fPlayerShown += m_fPlayerStep;
  // Below the target it pulses; the step that reaches it shows the exact target and rests the
  // icon.
  if (m_fPlayerShown < m_fPlayerTarget) {
    SetNumber(m_pPlayerNum, ddz::os::SaturatingToInt(m_fPlayerShown));
    Pulse(m_pPlayerIcon, kPlayerIconTag, {1.3f, 1.1f, 1.4f, 1.0f}, 1.0f / 60);
  } else {
    SetNumber(m_pPlayerNum, ddz::os::SaturatingToInt(m_fPlayerTarget));
    ResetIcon(m_pPlayerIcon);
  }
}

// Shows the stored total, which ShowGameResult has already raised by the payout.
void DDZSmallGameLayer::ShowPlayerYBNum() { SetNumber(m_pPlayerNum, m_iPlayerYuanbao); }

void DDZSmallGameLayer::OnLevelEnd() {
  SetNumber(m_pAwardNum, m_iCurAward);
  // More records remain, so the cards shrink back into the hat, the hat reappears and the next
  // level starts after 1 s.
  if (m_iLevelNo < m_iRecordCount) {
    m_ePhase = Phase::kLevel;
    for (DDZSmallGameCard* card : m_pCards) {
      if (card == nullptr) continue;
      // Shadows are hidden first so they do not trail the shrinking cards.
      if (card->GetShadow() != nullptr) card->GetShadow()->setVisible(false);
      card->runAction(cocos2d::Spawn::create(cocos2d::MoveTo::create(0.5f, g_ptHatCardPos),
                                             cocos2d::RotateBy::create(0.5f, 360),
                                             cocos2d::ScaleTo::create(0.5f, 0.1f), nullptr));
    }
    if (m_pHatCard != nullptr)
      m_pHatCard->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(0.3f),
                                                      cocos2d::FadeTo::create(0.2f, 255), nullptr));
    After(1, [this] { StartLevel(); });
    return;
  }
  ShowGameResult();
}

void DDZSmallGameLayer::ShowGameResult() {
  m_ePhase = Phase::kResult;
  // Rules are closed and the help layer takes no more touches, so they cannot be reopened over the
  // result.
  m_pHelpLayer->HideRule(nullptr);
  m_pHelpLayer->setTouchEnabled(false);
  // With no records there is no last level: the present award stands, not won.
  const bool win = m_bBigAwardFlag && m_iRecordCount > 0;
  int amount = m_iCurAward;
  // With records the payout is the last record's award; with none the present award stands.
  if (m_iRecordCount > 0) amount = m_Records[static_cast<std::size_t>(m_iRecordCount - 1)].award;
  if (win) {
    for (int i = 0; i < m_iLevelCount; ++i) m_pLevelBoards[static_cast<std::size_t>(i)]->PlayAnimation(true);
    m_pBigAwardBoard->PlayAnimation(true);
    amount = ddz::os::SaturatingAdd(amount, m_iBigAward);
  }
  m_iCurAward = amount;
  m_pResultLayer = DDZSmallGameResultLayer::create(win, amount, this);
  addChild(m_pResultLayer, 99);
  // A level number past the records makes the help layer's time-out leave the game instead of
  // picking a card.
  m_iLevelNo = m_iRecordCount + 1;
  // The result clock; leaving also ends it.
  m_pHelpLayer->StartClock(kWaitSeconds, 1, kWarnAt);
  // A payout under 1 counts nothing and the figures stay.
  if (amount < 1) return;

  // Both figures move in the same number of steps, at least 1. A payout of 100 counts in 20 + 80 /
  // 5 = 36 steps, the award down to 0 and the holding up by 100.
  const int steps = std::max(1, CountSteps(amount));
  m_fAwardTarget = 0;
  m_fAwardShown = m_fAwardStart = static_cast<float>(amount);
  m_fAwardStep = -static_cast<float>(amount) / static_cast<float>(steps);
  m_iCurAward = 0;
  m_fPlayerShown = m_fPlayerStart = static_cast<float>(m_iPlayerYuanbao);
  // The stored holding is raised at once, and the count only animates toward it; leaving early
  // shows the total.
  m_iPlayerYuanbao = ddz::os::SaturatingAdd(m_iPlayerYuanbao, amount);
  m_fPlayerTarget = static_cast<float>(m_iPlayerYuanbao);
  m_fPlayerStep = static_cast<float>(amount) / static_cast<float>(steps);
  cocos2d::Vector<cocos2d::FiniteTimeAction*> award, player;
  award.pushBack(cocos2d::DelayTime::create(kResultCountDelay));
  player.pushBack(cocos2d::DelayTime::create(kResultCountDelay));
  for (int i = 0; i < steps; ++i) {
    award.pushBack(cocos2d::CallFunc::create([this] { StepAwardNum(); }));
    award.pushBack(cocos2d::DelayTime::create(kResultStepSeconds));
    player.pushBack(cocos2d::CallFunc::create([this] { StepPlayerYBNum(); }));
    player.pushBack(cocos2d::DelayTime::create(kResultStepSeconds));
  }
  award.pushBack(cocos2d::CallFunc::create([this] { ShowAwardNum(); }));
  player.pushBack(cocos2d::CallFunc::create([this] { ShowPlayerYBNum(); }));
  // The two counts run side by side on the layer after the same delay, each ending on its exact
  // figure.
  runAction(cocos2d::Sequence::create(award));
  runAction(cocos2d::Sequence::create(player));
}

// ---------------------------------------------------------------- leaving

void DDZSmallGameLayer::LeaveSmallGame() {
  // Runs once: a second call (clock and button together) finds the phase leaving.
  if (m_ePhase == Phase::kLeaving || m_ePhase == Phase::kClosed) return;
  m_ePhase = Phase::kLeaving;
  // Stops every pending level step, count and the per-frame FollowTheBox.
  stopAllActions();
  unscheduleAllCallbacks();
  // Leaving is an answer (a button, the clock): the slide out waits for no box.
  if (m_bShowsHeld) HoldShows(false);
  // Whatever counts were cut short, both figures jump to their final values.
  ShowAwardNum();
  ShowPlayerYBNum();
  runAction(cocos2d::Sequence::create(
      cocos2d::MoveTo::create(kSlideSeconds, Vec2(getPositionX(), static_cast<float>(BasePT::g_iWindowHeight))),
      cocos2d::CallFunc::create([this] { OnLeaveEnd(); }), nullptr));
  m_pHelpLayer->StopClock();
  // The result layer hides once the slide is over.
  if (m_pResultLayer != nullptr)
    m_pResultLayer->runAction(
        cocos2d::Sequence::create(cocos2d::DelayTime::create(kSlideSeconds), cocos2d::Hide::create(), nullptr));
}

void DDZSmallGameLayer::OnLeaveEnd() {
  int reason = 0;
  // Mode 2 reports 2 when level data was accepted and 1 when the player left before it; other
  // modes report 0.
  if (m_iMode == 2) reason = m_bPlayed ? 2 : 1;
  // The view holds its own reference to the end of the frame.
  DDZGameView* view = m_pView;
  // Removed from its parent before the view is told, so the view closes a game that is no longer
  // on the stage.
  removeFromParent();
  if (view != nullptr) view->CloseSmallGame(reason);
}

// ---------------------------------------------------------------- the maker

ISmallGameLayer* DDZSmallGameMaker::MakeSmallGameLayer(DDZGameView* view) { return DDZSmallGameLayer::create(view); }

// One maker for the whole program, built on first use.
DDZSmallGameMaker* DDZSmallGameMaker::Shared() {
  static DDZSmallGameMaker maker;
  return &maker;
}
