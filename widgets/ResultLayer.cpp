/*
 * Builds the end-of-hand result window over the game view: a dim, a title, a background with
 * detail figures, every seat's win or loss amount, doubling marks, buttons, a countdown, and
 * optionally an activity tip, a tournament invitation and a win burst. IniResultInfo stores the
 * hand's figures first; onEnter then clears the previous window and builds the new one from those
 * fields. Most parts are added hidden and shown by delayed action sequences, so they come in a
 * fixed order over about three seconds. A one-second schedule drives the countdown, whose end acts
 * like the small-game or quit button unless the game is single-player. TakeAction lets only one
 * action through until GiveBackAction re-arms it. While the window is up, other seats' kept-card
 * rows are moved under their tags and retained, then put back on exit or destruction.
 */
#include "widgets/ResultLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <functional>

#include "gamedata/LabelHelpers.h"
#include "gamedata/LayoutConfig.h"
#include "gamedata/TextTables.h"
#include "cards/SendCard.h"
#include "platform/engine/cocos2d.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/gamebase/BasePT.h"
#include "platform/gamebase/GameSceneBase.h"
#include "platform/os/Clock.h"
#include "platform/os/Random.h"
#include "table/DDZGameView.h"
#include "table/GameSoundDDZ.h"
#include "widgets/PlayerGameInfo.h"
#include "widgets/PlayerShow.h"

using cocos2d::Vec2;

namespace {

constexpr const char* kBackgroundFrame = "qorvddz_result_bg.png";
// Index 0 is the base-score word and index 1 the bomb word of the call-rob detail row, matching
// the texts built in BuildDetails.
constexpr const char* kCallRobWordFrames[2] = {"ddzq_js_df.png", "ddzq_js_zbs.png"};
constexpr const char* kDoublingFrame = "ddzq_jb.png";
constexpr const char* kCapFrame = "ddz_game_cue.png";
constexpr const char* kButtonDisabledFrame = "qorvddz_btn_result_3.png";
constexpr const char* kInviteButtonFrame = "qorvddz_enterCompete_bg.png";
constexpr const char* kInviteWordFrame = "qorvddz_enterCompete_signup_word.png";
constexpr const char* kInviteTipsFrame = "qorvddz_enterCompete_tips_bg.png";
constexpr const char* kBurstMaskFrame = "qorvddz_result_mask.png";
constexpr const char* kBurstLightFrames[2] = {"qorvddz_result_light.png", "qorvddz_glow_a.png"};
// The first half of the stars uses the first frame and the rest the second.
constexpr const char* kStarFrames[2] = {"qorvddz_star_2.png", "qorvddz_star_1.png"};
constexpr const char* kGlowFrame = "qorvddz_glow_b.png";

// Entries looked up through GameText.
constexpr int kActivityTipText = 259;
constexpr int kInviteTexts[2] = {366, 367};

// The title draws above the background (10 over 9), and the activity tip above every part added at
// the default z.
constexpr int kTitleZ = 10;
constexpr int kBackgroundZ = 9;
constexpr int kTipZ = 2000;

// The distance the background and the lost amounts move as they arrive. RestingCentre adds it back
// to find where the background stops.
constexpr float kMoveDistance = 30;
// The room between a seat's 破产 tag's place and the kept cards under it.
constexpr float kKeptCardsBelowTag = 8;
constexpr float kSeatScale = 0.6f;
// Width of one digit slot for placing the own doubling mark, multiplied by OwnMarkDigitSlots.
constexpr float kOwnMarkDigitWidth = 24;
// The room of each seat's amount on its row, from and to this far left and
// right of the seat's point: the own amount's, and the narrower ones of the
// seats beside it (the kept cards lie under the seats, by the window's
// sides). Where the three cannot be read in them, the seats beside take a
// line of their own (BuildSeatNumbers).
struct AmountRoom {
  float left, right;
};
// Indexed by seat. BuildSeatNumbers treats seats 0 and 2 as the seats beside the own one and uses
// their rooms as the outer bounds of the own room.
constexpr AmountRoom kAmountRooms[ResultLayer::kSeats] = {{80, 70}, {95, 95}, {76, 80}};
// How far under the row the seats beside the own amount stand when the row
// is too narrow for the three amounts: clear of the own amount, above the
// window's panel.
constexpr float kSideLineDrop = 44;
// A side seat's doubling mark: smaller than the own one, as its amount is,
// its word still read.
constexpr float kSideMarkScale = 0.9f;
// The room between such a mark on the line under the row and the own amount.
constexpr float kSideMarkUnderOwn = 2;
// Between the two amounts of that line: wide enough that they read apart.
constexpr float kSideLineGap = 48;

// The countdown's line: its right end and middle this far in from the
// background's right and top edges, above the hand-detail row and clear of
// the buttons (which the four-player window raises into the background's
// lower part); it comes in when the background has.
constexpr float kCountDownRightInset = 24;
constexpr float kCountDownBelowTop = 20;
constexpr float kCountDownFontSize = 20;
// The background starts at 1.125 s and fades for 0.375 s, so the countdown appears at 1.5 s, just
// as the background comes to rest.
constexpr float kCountDownShowDelay = 1.5f;
const cocos2d::Color4B kCountDownColor(244, 222, 150, 255);

// There are ten stars and twenty glows. The reaches are the radii in points that they fly out to,
// and kFlySeconds is the time a full reach takes.
constexpr int kStars = 10;
constexpr int kGlows = 20;
constexpr float kStarReach = 120;
constexpr float kGlowReach = 150;
constexpr float kFlySeconds = 3;
// The clip's place in the parent, and the offset inside the clip from which the lights and the
// flying parts spread.
const Vec2 kBurstCentre(640, 600);
const Vec2 kBurstOrigin(0, -122);

constexpr float kPi = 3.14159265f;

cocos2d::Sprite* Frame(const char* name) { return cocos2d::Sprite::createWithSpriteFrameName(name); }

// Turns an angle in degrees and a length into a vector; Along(90, 150) gives about (0, 150).
Vec2 Along(float degrees, float distance) {
  const float r = degrees * kPi / 180;
  return Vec2(std::cos(r) * distance, std::sin(r) * distance);
}

// Hidden, transparent and at half size; after `delay` it shows and springs to
// full size.
void PopIn(cocos2d::Node* node, float delay) {
  // A null node is ignored. After the delay the node overshoots to 1.2, dips to 0.96 and settles
  // at 1, which takes 1/6 + 1/8 + 1/12 = 0.375 s.
  if (node == nullptr) return;
  node->setVisible(false);
  node->setOpacity(0);
  node->setScale(0.5f);
  node->runAction(cocos2d::Sequence::create(
      cocos2d::DelayTime::create(delay), cocos2d::Show::create(),
      cocos2d::Spawn::create(cocos2d::FadeTo::create(1.0f / 6, 255), cocos2d::ScaleTo::create(1.0f / 6, 1.2f)),
      cocos2d::ScaleTo::create(1.0f / 8, 0.96f), cocos2d::ScaleTo::create(1.0f / 12, 1.0f)));
}

// Hidden and transparent; after `delay` it shows and fades to half, then full.
void BlinkIn(cocos2d::Node* node, float delay) {
  // Unlike PopIn, the node must not be null. The fade takes 1/3 + 0.375, about 0.71 s, after the
  // delay.
  node->setVisible(false);
  node->setOpacity(0);
  node->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(delay), cocos2d::Show::create(),
                                            cocos2d::FadeTo::create(1.0f / 3, 128),
                                            cocos2d::FadeTo::create(0.375f, 255)));
}

}  // namespace

namespace resultparts {

// Added first by onEnter, so the parts built after it draw over it.
cocos2d::Node* AddDim(cocos2d::Node* parent) {
  auto* dim = cocos2d::LayerColor::create(cocos2d::Color4B(0, 0, 0, 150));
  dim->setScale(2.0f);
  parent->addChild(dim);
  return dim;
}

cocos2d::Sprite* AddTitle(cocos2d::Node* parent, bool won, bool landlord, Vec2 at) {
  // The frame is chosen by [won][landlord].
  cocos2d::Sprite* title = Frame(ResultLayer::kTitleFrames[won ? 1 : 0][landlord ? 1 : 0]);
  if (title == nullptr) return nullptr;
  title->setPosition(at);
  title->setVisible(false);
  title->setOpacity(0);
  title->setScale(8.0f);
  parent->addChild(title, kTitleZ);
  // Shown at 19/24 s, the title shrinks from 8 to 6 and then to 1 while it fades to 26 and then to
  // 255. It comes to rest at 28/24, about 1.17 s.
  title->runAction(cocos2d::Sequence::create(
      cocos2d::DelayTime::create(19.0f / 24), cocos2d::Show::create(),
      cocos2d::Spawn::create(
          cocos2d::Sequence::create(cocos2d::ScaleTo::create(1.0f / 6, 6.0f), cocos2d::ScaleTo::create(5.0f / 24, 1.0f)),
          cocos2d::Sequence::create(cocos2d::FadeTo::create(1.0f / 6, 26), cocos2d::FadeTo::create(5.0f / 24, 255)))));
  return title;
}

cocos2d::Sprite* AddBackground(cocos2d::Node* parent, Vec2 at) {
  cocos2d::Sprite* bg = Frame(kBackgroundFrame);
  if (bg == nullptr) return nullptr;
  bg->setPosition(at);
  bg->setVisible(false);
  bg->setOpacity(0);
  parent->addChild(bg, kBackgroundZ);
  // The background appears at 1.125 s and slides down kMoveDistance as it fades in, so it rests 30
  // below `at`.
  bg->runAction(cocos2d::Sequence::create(
      cocos2d::DelayTime::create(1.125f), cocos2d::Show::create(),
      cocos2d::Spawn::create(cocos2d::FadeTo::create(0.375f, 255),
                             cocos2d::MoveBy::create(0.375f, Vec2(0, -kMoveDistance)))));
  return bg;
}

// The result is the resting place only while the background has not started its slide, which holds
// within the same build pass.
Vec2 RestingCentre(const cocos2d::Sprite* bg) { return bg->getPosition() + Vec2(0, -kMoveDistance); }

// A word with no frame is skipped, but its number is still built. The words show with the
// background, and the numbers pop in at (38 + 5 i) / 24, about 1.58, 1.79 and 2.0 s. Each number
// stands 70 right of its word.
void AddDetailRow(cocos2d::Sprite* bg, const char* const (&wordFrames)[3], const int (&values)[3],
                  cocos2d::Sprite* (&words)[3], cocos2d::ui::TextAtlas* (&numbers)[3]) {
  for (int i = 0; i < 3; ++i) {
    words[i] = Frame(wordFrames[i]);
    if (words[i] != nullptr) {
      words[i]->setPosition(g_ptCmpResultFlag[i]);
      words[i]->setScale(0.8f);
      bg->addChild(words[i]);
    }
    numbers[i] = cocos2d::ui::TextAtlas::create(ResultLayer::SignedText(values[i]), ResultLayer::kDetailAtlas, 18, 20, "0");
    numbers[i]->setPosition(g_ptCmpResultFlag[i] + Vec2(70, 0));
    bg->addChild(numbers[i]);
    PopIn(numbers[i], (38.0f + 5 * i) / 24);
  }
}

cocos2d::ui::TextAtlas* AddSeatNumber(cocos2d::Node* parent, const std::string& text, bool won, Vec2 at, float scale) {
  auto* number =
      cocos2d::ui::TextAtlas::create(text, won ? ResultLayer::kWinAtlas : ResultLayer::kLoseAtlas, 42, 54, "0");
  // A won amount starts 30 below its point and rises 17 and then 13. A lost one starts 30 above
  // and falls 30. Both end at `at`, having appeared at about 2.17 s.
  const float lead = won ? -kMoveDistance : kMoveDistance;
  number->setPosition(at + Vec2(0, lead));
  number->setScale(scale);
  number->setVisible(false);
  number->setOpacity(0);
  parent->addChild(number);
  cocos2d::FiniteTimeAction* arrive =
      won ? static_cast<cocos2d::FiniteTimeAction*>(cocos2d::Sequence::create(
                cocos2d::Spawn::create(cocos2d::FadeTo::create(1.0f / 3, 128), cocos2d::MoveBy::create(1.0f / 3, Vec2(0, 17))),
                cocos2d::Spawn::create(cocos2d::FadeTo::create(0.375f, 255), cocos2d::MoveBy::create(0.375f, Vec2(0, 13)))))
          : cocos2d::Spawn::create(cocos2d::FadeTo::create(0.5833f, 255),
                                   cocos2d::MoveBy::create(0.5833f, Vec2(0, -kMoveDistance)));
  number->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(2.1667f), cocos2d::Show::create(), arrive));
  return number;
}

// The word frame is drawn over the face, and all buttons share one disabled frame. A button starts
// at 0.8 and, after its delay, grows to 1.15 as it fades and then settles at 1.0.
cocos2d::ui::Button* AddButton(cocos2d::Node* parent, const char* face, const char* word, Vec2 at, float delay,
                               std::function<void(cocos2d::Ref*)> click) {
  auto* button = cocos2d::ui::Button::createWithExtraAbove(face, "", kButtonDisabledFrame, word,
                                                          cocos2d::ui::Widget::TextureResType::PLIST);
  button->setPosition(at);
  button->setVisible(false);
  button->setScale(0.8f);
  button->addClickEventListener(std::move(click));
  parent->addChild(button);
  button->runAction(cocos2d::Sequence::create(
      cocos2d::DelayTime::create(delay), cocos2d::Show::create(),
      cocos2d::Spawn::create(cocos2d::FadeTo::create(0.25f, 255), cocos2d::ScaleTo::create(0.25f, 1.15f)),
      cocos2d::ScaleTo::create(1.0f / 6, 1.0f)));
  return button;
}

// Placed in the background's own space at its right edge, 200 below its top; it fades in from
// about 2.21 s.
cocos2d::Sprite* AddCapNotice(cocos2d::Sprite* bg) {
  if (bg == nullptr) return nullptr;
  cocos2d::Sprite* cap = Frame(kCapFrame);
  if (cap == nullptr) return nullptr;
  const cocos2d::Size size = bg->getContentSize();
  cap->setPosition(Vec2(size.width, size.height - 200));
  cap->setVisible(false);
  cap->setOpacity(0);
  bg->addChild(cap);
  cap->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(2.2083f), cocos2d::Show::create(),
                                           cocos2d::FadeTo::create(0.5833f, 255)));
  return cap;
}

// The label is a child of the parent, not of the moving background, so it is placed from the
// background's resting centre. Anchored at its right, it ends kCountDownRightInset in from the
// right edge, with its middle kCountDownBelowTop below the top.
cocos2d::Label* AddCountDownLabel(cocos2d::Node* parent, cocos2d::Sprite* bg) {
  if (bg == nullptr) return nullptr;
  const Vec2 centre = RestingCentre(bg);
  const cocos2d::Size size = bg->getContentSize();
  auto* label = cocos2d::Label::createWithSystemFont("", g_strFontName, kCountDownFontSize);
  label->setTextColor(kCountDownColor);
  label->setAnchorPoint(Vec2(1, 0.5f));
  label->setPosition(centre + Vec2(size.width / 2 - kCountDownRightInset, size.height / 2 - kCountDownBelowTop));
  label->setVisible(false);
  parent->addChild(label, kTitleZ);
  label->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(kCountDownShowDelay), cocos2d::Show::create()));
  return label;
}

// A null label is ignored.
void ShowCountDown(cocos2d::Label* label, int textEntry, int seconds) {
  if (label != nullptr) label->setString(ddz::FormatText(GameText(textEntry), seconds));
}

// The current music stops first. A loss plays only the lose music, while a win plays the win music
// plus the cry voice for the player's image index.
void PlayResultMusic(bool won, int imageIndex) {
  GameSoundDDZ* sound = GameSoundDDZ::shareGameSoundDDZ();
  sound->StopBackgroundMusic();
  if (!won) {
    sound->PlayBackGroundMusic(ResultLayer::kMusicLose);
    return;
  }
  sound->PlayBackGroundMusic(ResultLayer::kMusicWin);
  sound->PlayerTalk(imageIndex, ResultLayer::kVoiceWinCry);
}

}  // namespace resultparts

ResultLayer::ResultLayer(DDZGameView* pGameView) : m_pGameView(pGameView) {}

// Uses a plain new with no init call.
ResultLayer* ResultLayer::create(DDZGameView* pGameView) {
  auto* layer = new ResultLayer(pGameView);
  layer->autorelease();
  return layer;
}


// Must run before onEnter, which builds the window from these fields. A null result or doubling
// array leaves every seat at 0.
void ResultLayer::IniResultInfo(int imageIndex, bool landOwner, const int* result, int bombs, bool rocket,
                                bool spring, int smallBtnType, int baseScore, bool fenDing, int exGameType,
                                const std::uint8_t* jiaBeiFlag) {
  iImageIndex = imageIndex;
  bLandOwner = landOwner;
  for (int i = 0; i < kSeats; ++i) {
    vcResult[i] = result != nullptr ? result[i] : 0;
    vcJiaBeiFlag[i] = jiaBeiFlag != nullptr ? jiaBeiFlag[i] : 0;
  }
  iSendBombNum = bombs;
  bSendRocket = rocket;
  bSpring = spring;
  iSmallBtnType = smallBtnType;
  iBaseScore = baseScore;
  bFenDing = fenDing;
  iExGameiType = exGameType;
}

// Non-negative values get a ':' prefix, negative ones ';' and the absolute value, so -25 gives
// ";25". Widening to long long keeps the negation of the smallest int in range.
std::string ResultLayer::SignedText(int value) {
  const long long v = value;
  return v >= 0 ? ":" + std::to_string(v) : ";" + std::to_string(-v);
}

// Values 0 to 10 give 2 slots, 11 to 100 give 3, and 101 to 1000 give 4. For example 101 becomes
// 11 and then 2, which counts two loops.
int ResultLayer::OwnMarkDigitSlots(int value) {
  long long v = std::llabs(static_cast<long long>(value));
  int slots = 2;
  while (v > 10) {
    v = (v + 9) / 10;  // v / 10 rounded up stays above 10 exactly when v / 10 does
    ++slots;
  }
  return slots;
}

// ---------------------------------------------------------------- entering

void ResultLayer::onEnter() {
  YndGameLayer::onEnter();
  // The sheet is loaded before any frame is looked up. ClearWindow drops the previous hand's
  // parts, and m_bActed is reset so the new buttons answer.
  AddPlist(kSheet);
  ClearWindow();
  m_bActed = false;

  m_pDim = resultparts::AddDim(this);

  IniResultUI();
  ShowActivityTip();
  PlayResultMusic();
  if (InvitationAllowed()) ShowInvitation();
  // The kept rows are laid after the window is built.
  LayKeptRows();
  m_Seats.Raise(*m_pGameView, *this);
}

void ResultLayer::onExit() {
  YndGameLayer::onExit();
  // Stops the countdown so it cannot fire while the layer is off the stage, then returns the kept
  // rows.
  unschedule(schedule_selector(ResultLayer::OnCountDown));
  m_Seats.Lower();
  PutKeptRowsBack();
  m_pGameView->OnResultLayerShown(true);
}

// Releases rows still held if onExit never ran. A second call does nothing because the list is
// cleared.
ResultLayer::~ResultLayer() { PutKeptRowsBack(); }

// ---------------------------------------------------------------- the kept cards

void ResultLayer::LayKeptRows() {
  // Any rows moved earlier go home first, so each pass starts from the rows' own places.
  PutKeptRowsBack();
  const float tagHalf = PlayerGameInfo::NoMoneyTipsSize().height / 2;
  const float window = static_cast<float>(BasePT::g_iWindowWidth);
  std::vector<cocos2d::Node*> rows(std::begin(m_pGameView->m_pMingCard), std::end(m_pGameView->m_pMingCard));
  for (cocos2d::Node* extra : m_pGameView->ExtraResultRows()) rows.push_back(extra);
  for (cocos2d::Node* node : rows) {
    auto* row = dynamic_cast<SmallShowCard*>(node);
    const int place = row != nullptr ? row->GetSeat() : -1;
    // Skipped are nodes that are not SmallShowCard, seats out of range, the own seat, empty rows
    // and rows already moved.
    if (place < 0 || place >= DDZGameView::kMaxSeats || place == kOwnSeat || row->GetCardCount() == 0 ||
        std::find(m_vcMovedRows.begin(), m_vcMovedRows.end(), node) != m_vcMovedRows.end())
      continue;
    const cocos2d::Rect block = row->BlockBox();
    const Vec2 tag = g_ptNoMoneyPos[place];
    const float left =
        std::clamp(tag.x - block.size.width / 2, kFigureMargin, std::max(kFigureMargin, window - kFigureMargin - block.size.width));
    row->MoveBlockTo(Vec2(left, tag.y - tagHalf - kKeptCardsBelowTag));
    // Retained so the pointer stays valid until PutKeptRowsBack releases it.
    row->retain();
    m_vcMovedRows.push_back(row);
  }
}

void ResultLayer::PutKeptRowsBack() {
  for (cocos2d::Node* node : m_vcMovedRows) {
    // Only SmallShowCard rows are stored, so the cast holds.
    static_cast<SmallShowCard*>(node)->MoveHome();
    node->release();
  }
  m_vcMovedRows.clear();
}

// The window of the hand before goes before a new one is built.
void ResultLayer::ClearWindow() {
  // Cleanup stops the old parts' actions. The pointers are nulled because the loops and HideResult
  // test them for null.
  removeAllChildrenWithCleanup(true);
  m_pDim = nullptr;
  for (auto*& button : m_pButton) button = nullptr;
  m_pWinEffect = nullptr;
  m_pTitle = nullptr;
  m_pResultBg = nullptr;
  for (int i = 0; i < kSeats; ++i) {
    m_pResultNum[i] = nullptr;
    m_pJiaBeiFlag[i] = nullptr;
  }
  for (int i = 0; i < 2; ++i) {
    m_pScoreWord[i] = nullptr;
    m_pScoreNum[i] = nullptr;
  }
  for (int i = 0; i < 3; ++i) {
    m_pDetailWord[i] = nullptr;
    m_pDetailNum[i] = nullptr;
  }
  m_pCapNotice = nullptr;
  m_pActivityTipLabel = nullptr;
  m_pInvitation = nullptr;
  m_pInvitationTips = nullptr;
  m_pCountDownLabel = nullptr;
}

void ResultLayer::IniResultUI() {
  const int kind = m_pGameView->GetGameKind();
  m_bOffersSmallGame = iSmallBtnType > 0 && m_pGameView->HasSmallGame();
  // A result of 0 counts as a loss.
  const bool won = vcResult[kOwnSeat] >= 1;
  BuildTitle(won);
  // The burst lies under the seats' amounts, which it lights from behind.
  if (won) m_pWinEffect = resultparts::AddWinBurst(this);

  m_pResultBg = resultparts::AddBackground(this, g_ptCmpResultFlagBg);
  if (m_pResultBg != nullptr) BuildDetails(kind);
  BuildSeatNumbers(kind);
  if (IsCallRobKind(kind)) BuildDoublingMarks(kind);

  m_iCountDownStart = IsShortCountKind(kind) ? kShortCountSeconds : kLongCountSeconds;
  m_iCountDown = m_iCountDownStart;
  // Restarts the one-second tick from the new count.
  unschedule(schedule_selector(ResultLayer::OnCountDown));
  schedule(schedule_selector(ResultLayer::OnCountDown), 1.0f);
  BuildCountDown();

  BuildButtons();
  // In an extra-game hand the buttons stay hidden and their pop-in is stopped. ResetButtons shows
  // them again.
  if (iExGameiType > 0) {
    for (auto* button : m_pButton) {
      if (button == nullptr) continue;
      button->setVisible(false);
      button->stopAllActions();
    }
  }
  if (bFenDing) BuildCapNotice();
}

// Computes the title's top in world space. Any visible head that overlaps the title's width and
// straddles that top pushes the top down to kFigureGap under the head, and later heads are tested
// against the lowered top. The title's y then drops by the total amount the top moved. For
// example, a head spanning y 560 to 640 over a top at 600 lowers the title by 40 + kFigureGap. Its
// animation only scales and fades, so the new y holds.
void ResultLayer::BuildTitle(bool won) {
  m_pTitle = resultparts::AddTitle(this, won, bLandOwner, g_ptCmpResultGameResult);
  if (m_pTitle == nullptr) return;
  // The title stands clear of a seat's head over its width (the two-seat
  // opponent sits above the window's middle): under it where it reaches down.
  const cocos2d::Size size = m_pTitle->getContentSize();
  const Vec2 at = convertToWorldSpace(g_ptCmpResultGameResult);
  float top = at.y + size.height / 2;
  for (const PlayerShow* seat : m_pGameView->m_pPlayerShow) {
    const cocos2d::Node* head = seat != nullptr && seat->isRunning() && seat->isVisible() ? seat->GetHeadImage() : nullptr;
    if (head == nullptr || !head->isVisible()) continue;
    const cocos2d::Rect box = BoxInWindow(head);
    const bool over = box.getMinX() < at.x + size.width / 2 && box.getMaxX() > at.x - size.width / 2 &&
                      box.getMinY() < top && box.getMaxY() > top;
    if (over) top = box.getMinY() - kFigureGap;
  }
  m_pTitle->setPositionY(g_ptCmpResultGameResult.y - (at.y + size.height / 2 - top));
}

void ResultLayer::BuildDetails(int kind) {
  if (IsCallRobKind(kind)) {
    // Base score and bomb count: words, then numbers, popping in by turns.
    constexpr float kWordDelays[2] = {1.5833f, 2.0f};
    constexpr float kNumberDelays[2] = {1.7917f, 2.2083f};
    // The base score is shown unsigned and the bomb count signed. Words go to
    // g_ptQResultScore[0..1] and numbers to [2..3].
    const std::string texts[2] = {std::to_string(iBaseScore), SignedText(iSendBombNum)};
    for (int i = 0; i < 2; ++i) {
      m_pScoreWord[i] = Frame(kCallRobWordFrames[i]);
      if (m_pScoreWord[i] != nullptr) {
        m_pScoreWord[i]->setPosition(g_ptQResultScore[i]);
        m_pResultBg->addChild(m_pScoreWord[i]);
        PopIn(m_pScoreWord[i], kWordDelays[i]);
      }
      m_pScoreNum[i] = cocos2d::ui::TextAtlas::create(texts[i], kCallRobAtlas, 20, 22, "0");
      m_pScoreNum[i]->setPosition(g_ptQResultScore[2 + i]);
      m_pResultBg->addChild(m_pScoreNum[i]);
      PopIn(m_pScoreNum[i], kNumberDelays[i]);
    }
    return;
  }
  // Rocket played, bombs, spring.
  const int values[3] = {bSendRocket ? 1 : 0, iSendBombNum, bSpring ? 1 : 0};
  resultparts::AddDetailRow(m_pResultBg, kDetailWords, values, m_pDetailWord, m_pDetailNum);
}

void ResultLayer::BuildSeatNumbers(int kind) {
  // Each amount gives up the room of its doubling mark, when it has one: the
  // own amount at its room's end, a side seat's right after it (its mark a
  // little smaller than the own).
  float markWidth = 0, markHeight = 0;
  // A seat's mark room is its mark width, scaled down for side seats, plus kFigureGap, and only
  // for seats that doubled. It stays 0 outside call-rob kinds or when the mark frame is missing.
  float markRoom[kSeats] = {};
  if (IsCallRobKind(kind)) {
    if (cocos2d::Sprite* mark = Frame(kDoublingFrame)) {
      markWidth = mark->getContentSize().width;
      markHeight = mark->getContentSize().height;
    }
    for (int seat = 0; seat < kSeats; ++seat)
      if (vcJiaBeiFlag[seat] != 0 && markWidth > 0)
        markRoom[seat] = markWidth * (seat == kOwnSeat ? 1.0f : kSideMarkScale) + kFigureGap;
  }
  for (int seat = 0; seat < kSeats; ++seat) {
    const float x = g_ptResultWinLoseNum[seat].x;
    m_fRoomLeft[seat] = x - kAmountRooms[seat].left;
    m_fRoomRight[seat] = x + kAmountRooms[seat].right;
    m_fLineY[seat] = g_ptResultWinLoseNum[seat].y;
    // The two-seat table's empty seat keeps its room but gets no amount, so its m_pResultNum stays
    // null.
    if (kind == kKindTwoSeats && seat == kTwoSeatsNoSeat) continue;
    m_pResultNum[seat] = resultparts::AddSeatNumber(this, SignedText(vcResult[seat]), vcResult[seat] >= 1,
                                                    g_ptResultWinLoseNum[seat], seat == kOwnSeat ? 1.0f : kSeatScale);
  }
  // The two-seat opponent's amount goes by its head at the top: the row
  // holds the own amount alone.
  const bool byTheHead = kind == kKindTwoSeats;
  if (byTheHead) PlaceAmountByItsHead(kTwoSeatsOpponent);
  const auto onTheRow = [&](int seat) {
    return m_pResultNum[seat] != nullptr && !(byTheHead && seat == kTwoSeatsOpponent);
  };
  // One row: the own amount and its mark first; the right seat's amount
  // begins after the mark, which stands by the own amount's digits.
  cocos2d::ui::TextAtlas* own = m_pResultNum[kOwnSeat];
  FitFigureInRoom(own, m_fRoomLeft[kOwnSeat], m_fRoomRight[kOwnSeat], 0.5f);
  if (own != nullptr && markRoom[kOwnSeat] > 0)
    m_fRoomLeft[2] = std::max(m_fRoomLeft[2], OwnMarkCentreX(markWidth) + markWidth / 2 + kFigureGap);
  // Every amount on the row must fit its legible width plus its mark room in its room. Seat 0's
  // room is 80 + 70 = 150, so a legible width of 120 with a 40 mark room fails.
  bool legible = true;
  for (int seat = 0; seat < kSeats; ++seat) {
    const float scale = seat == kOwnSeat ? 1.0f : kSeatScale;
    if (onTheRow(seat))
      legible = legible && LegibleFigureWidth(m_pResultNum[seat], scale) + markRoom[seat] <=
                               m_fRoomRight[seat] - m_fRoomLeft[seat];
  }
  if (legible || own == nullptr) {
    for (int seat = 0; seat < kSeats; ++seat)
      if (seat != kOwnSeat && onTheRow(seat))
        FitFigureInRoom(m_pResultNum[seat], m_fRoomLeft[seat], m_fRoomRight[seat] - markRoom[seat], 0.5f, kSeatScale);
    return;
  }
  // Amounts too wide to read in their rooms on one row: the seats beside
  // the own amount drop to a line of their own under it and share that line
  // up to the own amount's middle, each as near its seat's point as its
  // width lets it stand; the own amount keeps the row, its room widened as
  // far as it and its mark need.
  const float middle = g_ptResultWinLoseNum[kOwnSeat].x;
  // The own room is widened to its legible width plus mark, centred on its point but kept within
  // the outer edges of seats 0 and 2. Seat 0's line then ends 24 left of that middle and seat 2's
  // begins 24 right of it.
  const float ownHalf = std::max(m_fRoomRight[kOwnSeat] - m_fRoomLeft[kOwnSeat],
                                 LegibleFigureWidth(m_pResultNum[kOwnSeat]) + markRoom[kOwnSeat]) / 2;
  m_fRoomLeft[kOwnSeat] = std::max(m_fRoomLeft[0], middle - ownHalf);
  m_fRoomRight[kOwnSeat] = std::min(m_fRoomRight[2], middle + ownHalf);
  m_fRoomRight[0] = middle - kSideLineGap / 2;
  m_fRoomLeft[2] = middle + kSideLineGap / 2;
  FitFigureInRoom(m_pResultNum[kOwnSeat], m_fRoomLeft[kOwnSeat], m_fRoomRight[kOwnSeat], 0.5f);
  // Never larger than the own amount, which the player reads first.
  const float sideScale = std::min(kSeatScale, m_pResultNum[kOwnSeat]->getScale());
  // The line lies low enough that a side seat's mark stays under the own
  // amount.
  float drop = kSideLineDrop;
  // When a side seat has a mark, the line drops at least half the own amount's height plus half
  // the scaled mark height plus 2, so the mark clears the own amount.
  if (markRoom[0] > 0 || markRoom[2] > 0)
    drop = std::max(drop, m_pResultNum[kOwnSeat]->getBoundingBox().size.height / 2 +
                              markHeight * kSideMarkScale / 2 + kSideMarkUnderOwn);
  for (int seat = 0; seat < kSeats; ++seat) {
    cocos2d::ui::TextAtlas* number = m_pResultNum[seat];
    if (!onTheRow(seat) || seat == kOwnSeat) continue;
    const float right = m_fRoomRight[seat] - markRoom[seat];
    FitFigureInRoom(number, m_fRoomLeft[seat], right, 0.5f, sideScale);
    number->setPositionY(number->getPositionY() - drop);
    // m_fLineY records the dropped line, where BuildDoublingMarks puts that seat's mark.
    m_fLineY[seat] -= drop;
    const float shown = number->getContentSize().width * number->getScale();
    // The amount is centred on its seat's point where its width allows, otherwise pushed inside
    // [left, right - shown]. The std::max keeps the bounds ordered when the amount is wider than
    // its room.
    const float from =
        std::clamp(g_ptResultWinLoseNum[seat].x - shown / 2, m_fRoomLeft[seat], std::max(m_fRoomLeft[seat], right - shown));
    number->setPositionX(from + number->getAnchorPoint().x * shown);
  }
}

// Does nothing unless the amount exists and the head is running and visible. The amount goes
// kFigureGap right of the head box at the head's middle height, but never past the window's right
// edge minus kFigureGap. The world point is converted into the layer's space.
void ResultLayer::PlaceAmountByItsHead(int seat) {
  cocos2d::ui::TextAtlas* amount = m_pResultNum[seat];
  const PlayerShow* show = m_pGameView->m_pPlayerShow[seat];
  const cocos2d::Node* head = show != nullptr && show->isRunning() && show->isVisible() ? show->GetHeadImage() : nullptr;
  if (amount == nullptr || head == nullptr || !head->isVisible()) return;
  const cocos2d::Rect box = BoxInWindow(head);
  const float width = amount->getContentSize().width * amount->getScale();
  const float windowRight = static_cast<float>(BasePT::g_iWindowWidth) - kFigureGap;
  const float left = std::min(box.getMaxX() + kFigureGap, windowRight - width);
  const Vec2 at = convertToNodeSpace(Vec2(left + width * amount->getAnchorPoint().x, box.getMidY()));
  // The amount arrives by a move from beside its point: it keeps that lead.
  amount->setPosition(amount->getPosition() + (at - g_ptResultWinLoseNum[seat]));
  // The room is reset to the new place so the doubling mark follows the amount.
  m_fRoomLeft[seat] = at.x - width * amount->getAnchorPoint().x;
  m_fRoomRight[seat] = windowRight;
  m_fLineY[seat] = at.y;
}

void ResultLayer::BuildDoublingMarks(int /*kind*/) {
  for (int seat = 0; seat < kSeats; ++seat) {
    // A mark says its seat doubled beside that seat's amount: none where
    // the window shows no amount of the seat (the two-seat table's third).
    cocos2d::ui::TextAtlas* amount = m_pResultNum[seat];
    if (vcJiaBeiFlag[seat] == 0 || amount == nullptr) continue;
    auto* mark = Frame(kDoublingFrame);
    if (mark == nullptr) continue;
    const float markWidth = mark->getContentSize().width;
    Vec2 at = g_ptQResultJiabei[seat];
    if (seat != kOwnSeat) {
      // Right after the amount, on its line, wherever the amount stands,
      // as large as the side amounts.
      mark->setScale(kSideMarkScale);
      // Only the amount's y carries the arrival lead, so its box's right edge is already final.
      // The mark's y comes from m_fLineY, not from the still-moving amount.
      at = Vec2(amount->getBoundingBox().getMaxX() + kFigureGap + markWidth * kSideMarkScale / 2, m_fLineY[seat]);
    } else {
      at.x = OwnMarkCentreX(markWidth);
    }
    mark->setPosition(at);
    addChild(mark);
    // Every mark blinks in at 2.5 s.
    BlinkIn(mark, 2.5f);
    m_pJiaBeiFlag[seat] = mark;
  }
}

// The own amount must exist. A scale under 1 means the amount was shrunk to fit, so it is refitted
// with the mark's width and gap taken off the room's right end.
float ResultLayer::OwnMarkCentreX(float markWidth) {
  cocos2d::ui::TextAtlas* amount = m_pResultNum[kOwnSeat];
  if (amount->getScale() < 1.0f) {
    // An amount too wide for its room gives up the mark's width at the
    // room's right end, and the mark stands right after it.
    FitFigureInRoom(amount, m_fRoomLeft[kOwnSeat], m_fRoomRight[kOwnSeat] - markWidth - kFigureGap, 0.5f);
    return amount->getBoundingBox().getMaxX() + kFigureGap + markWidth / 2;
  }
  // By the amount's digits, and never over its last one.
  return std::max(g_ptQResultJiabei[kOwnSeat].x + kOwnMarkDigitWidth * OwnMarkDigitSlots(vcResult[kOwnSeat]),
                  amount->getBoundingBox().getMaxX() + kFigureGap + markWidth / 2);
}

void ResultLayer::BuildButtons() {
  struct Place {
    ButtonKind kind;
    const char* face;
    const char* word;
    Vec2 at;
    float delay;
  };
  constexpr const char* kContinueFace = "qorvddz_btn_result_0.png";
  constexpr const char* kContinueWord = "qorvddz_btn_result_word_1.png";
  constexpr float kFirst = 3.0417f;
  constexpr float kSecond = 3.125f;
  std::vector<Place> places;
  // Three layouts. With a small game, the small-game button takes the small spot and continue the
  // exit spot. After more than kTodayHandsBeforeLeave hands today, quit takes the exit spot and
  // continue the small spot. Otherwise continue stands alone. Kinds left out stay null in
  // m_pButton.
  if (m_bOffersSmallGame) {
    places = {{kBtnSmallGame, "qorvddz_btn_result_2.png", "qorvddz_btn_result_word_3.png", g_ptResultBtnSmall, kSecond},
              {kBtnContinue, kContinueFace, kContinueWord, g_ptResultBtnExit, kFirst}};
  } else if (m_pGameView->GetTodayPlayNum() > kTodayHandsBeforeLeave) {
    places = {{kBtnQuit, "qorvddz_btn_result_1.png", "qorvddz_btn_result_word_0.png", g_ptResultBtnExit, kFirst},
              {kBtnContinue, kContinueFace, kContinueWord, g_ptResultBtnSmall, kSecond}};
  } else {
    places = {{kBtnContinue, kContinueFace, kContinueWord, g_ptResultBtnContinue, kFirst}};
  }
  for (const Place& place : places) {
    std::function<void(cocos2d::Ref*)> click;
    switch (place.kind) {
      case kBtnContinue: click = [this](cocos2d::Ref* s) { OnBtnContinue(s); }; break;
      case kBtnQuit: click = [this](cocos2d::Ref* s) { OnBtnQuit(s); }; break;
      // Among the kinds used, only kBtnSmallGame reaches this case.
      default: click = [this](cocos2d::Ref* s) { OnBtnSmallGame(s); }; break;
    }
    m_pButton[place.kind] = resultparts::AddButton(this, place.face, place.word, place.at, place.delay, std::move(click));
  }
}

void ResultLayer::BuildCapNotice() { m_pCapNotice = resultparts::AddCapNotice(m_pResultBg); }

void ResultLayer::BuildCountDown() {
  // The single-player game has no server waiting for the seat: the count
  // ends without an action, and its caption promises none.
  m_bCountDownActs = !GameViewBase::IsSinglePlayer();
  // The caption picks the small-game or the leave text to match what OnCountDown does at zero.
  if (!m_bCountDownActs) {
    m_iCountDownText = kTextCountDownWaits;
  } else {
    m_iCountDownText = m_bOffersSmallGame ? kTextCountDownSmallGame : kTextCountDownLeave;
  }
  m_pCountDownLabel = resultparts::AddCountDownLabel(this, m_pResultBg);
  // The starting count is written at once, though the label stays hidden until 1.5 s.
  resultparts::ShowCountDown(m_pCountDownLabel, m_iCountDownText, m_iCountDown);
}

void ResultLayer::ShowActivityTip() {
  // Shown only when positive, at 3 s. The value is reset to -1, so a later window shows no tip
  // until a new value is set.
  if (m_iActivityTip > 0) {
    auto* label = cocos2d::Label::createWithSystemFont(ddz::FormatText(GameText(kActivityTipText), m_iActivityTip),
                                                       g_strFontName, 18);
    label->setTextColor(cocos2d::Color4B(244, 156, 91, 255));
    label->setPosition(Vec2(BasePT::g_iWindowWidth / 2.0f, 236));
    label->setVisible(false);
    addChild(label, kTipZ);
    label->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(3.0f), cocos2d::Show::create()));
    m_pActivityTipLabel = label;
  }
  m_iActivityTip = -1;
}

void ResultLayer::PlayResultMusic() { resultparts::PlayResultMusic(vcResult[kOwnSeat] >= 1, iImageIndex); }

// ---------------------------------------------------------------- tournament invitation

bool ResultLayer::InvitationAllowed() const {
  // Needs an open invitation, no extra game, no new-player award, a current scene view that is a
  // DDZGameView of kind 0 or 1, and a local hour listed in kInvitationHours. A failed time
  // conversion gives false.
  if (!m_pGameView->IsCompeteInvitationOpen() || iExGameiType >= 1) return false;
  if (m_pGameView->m_iNewPlayerAward != 0) return false;
  auto* current = dynamic_cast<DDZGameView*>(GameSceneBase::m_pGameView);
  if (current == nullptr) return false;
  const int kind = current->GetGameKind();
  if (kind != 0 && kind != 1) return false;
  const std::time_t now = static_cast<std::time_t>(ddz::os::Clock().WallTimeSeconds());
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return false;
  for (int hour : kInvitationHours)
    if (local.tm_hour == hour) return true;
  return false;
}

// Placed from the window's vertical middle and shown at once, with no delay. A missing word frame
// leaves the button bare, and a missing tips frame skips the tips.
void ResultLayer::ShowInvitation() {
  const float middle = BasePT::g_iWindowHeight / 2.0f;
  auto* button = cocos2d::ui::Button::create(kInviteButtonFrame, "", "", cocos2d::ui::Widget::TextureResType::PLIST);
  button->setPosition(Vec2(1120, middle - 112));
  button->addClickEventListener([this](cocos2d::Ref* s) { OnBtnEnterCompete(s); });
  if (auto* word = Frame(kInviteWordFrame)) {
    word->setPosition(Vec2(86, 24));
    button->addChild(word);
  }
  addChild(button);
  m_pInvitation = button;

  auto* tips = cocos2d::ui::Scale9Sprite::createWithSpriteFrameName(kInviteTipsFrame);
  if (tips != nullptr) {
    tips->setPreferredSize(cocos2d::Size(220, 70));
    tips->setPosition(Vec2(950, middle - 102));
    const Vec2 lines[2] = {Vec2(100, 50), Vec2(100, 20)};
    for (int i = 0; i < 2; ++i) {
      auto* label = cocos2d::Label::createWithSystemFont(GameText(kInviteTexts[i]), g_strFontName, 20);
      label->setTextColor(cocos2d::Color4B(0, 48, 83, 255));
      label->setPosition(lines[i]);
      tips->addChild(label);
    }
    addChild(tips);
    m_pInvitationTips = tips;
  }
  m_pGameView->OnResultLayerShown(false);
}

void ResultLayer::OnBtnEnterCompete(cocos2d::Ref*) { m_pGameView->EnterCompeteFromResult(); }

// ---------------------------------------------------------------- countdown and actions

void ResultLayer::OnCountDown(float) {
  // Once the count reaches 0, further ticks do nothing.
  if (m_iCountDown <= 0) return;
  --m_iCountDown;
  resultparts::ShowCountDown(m_pCountDownLabel, m_iCountDownText, m_iCountDown);
  // Fires once, on the tick when kExtraGameAfterSeconds have passed. With a start of 10 and a
  // value of 3, that is the tick that leaves 7.
  if (iExGameiType >= 1 && m_iCountDownStart - m_iCountDown == kExtraGameAfterSeconds) {
    retain();  // the view may take the window away
    m_pGameView->OnResultExtraGame(iExGameiType);
    HideResult();
    release();
  }
  if (m_iCountDown > 0) return;
  unschedule(schedule_selector(ResultLayer::OnCountDown));
  if (!m_bCountDownActs) {
    // The window waits for the player's button.
    if (m_pCountDownLabel != nullptr) {
      m_pCountDownLabel->stopAllActions();
      m_pCountDownLabel->setVisible(false);
    }
    return;
  }
  // At zero the count acts as the matching button would, through the same TakeAction guard.
  if (m_bOffersSmallGame)
    OnBtnSmallGame();
  else
    OnBtnQuit();
}

// Returns false after the first action, so a second tap or the count's end cannot act again. It
// stops the count and disables every button.
bool ResultLayer::TakeAction() {
  if (m_bActed) return false;
  m_bActed = true;
  unschedule(schedule_selector(ResultLayer::OnCountDown));
  for (auto* button : m_pButton)
    if (button != nullptr) button->setEnabled(false);
  GameSoundDDZ::shareGameSoundDDZ()->PlayGameSound(kEffectClick);
  return true;
}

// Only a running window that has acted is re-armed. The count resumes only if time is left.
void ResultLayer::GiveBackAction() {
  if (!m_bActed || !isRunning()) return;
  m_bActed = false;
  for (auto* button : m_pButton)
    if (button != nullptr) button->setEnabled(true);
  if (m_iCountDown > 0) schedule(schedule_selector(ResultLayer::OnCountDown), 1.0f);
}

void ResultLayer::OnBtnContinue(cocos2d::Ref*) {
  if (!TakeAction()) return;
  // The retain keeps the layer alive through the view's call. The music is restored after the view
  // has handled continue.
  retain();  // the view removes the window
  m_pGameView->OnResultBtnContinue();
  m_pGameView->PlayBackgroundMusic();
  release();
}

void ResultLayer::OnBtnQuit(cocos2d::Ref*) {
  if (!TakeAction()) return;
  retain();
  m_pGameView->OnResultBtnQuit();
  release();
}

void ResultLayer::OnBtnSmallGame(cocos2d::Ref*) {
  // Checked before TakeAction so an ignored call does not use up the guard.
  if (!m_bOffersSmallGame) {
    cocos2d::log("ResultLayer::OnBtnSmallGame: this window offers no mini-game, ignored");
    return;
  }
  if (!TakeAction()) return;
  retain();
  m_pGameView->OnResultBtnSmallGame();
  release();
}

void ResultLayer::ResetButtons() {
  // Clearing the extra-game type stops OnCountDown from firing it again. The label returns only
  // while time remains.
  iExGameiType = 0;
  for (auto* button : m_pButton)
    if (button != nullptr) button->setVisible(true);
  if (m_pCountDownLabel != nullptr && m_iCountDown > 0) m_pCountDownLabel->setVisible(true);
}

void ResultLayer::HideResult() {
  // The dim, the activity tip and the invitation parts are not listed and stay as they are. The
  // detail rows and the cap notice are children of the background and hide with it.
  cocos2d::Node* parts[] = {m_pWinEffect,    m_pTitle,        m_pResultBg,     m_pScoreWord[0], m_pScoreWord[1],
                            m_pScoreNum[0],  m_pScoreNum[1],  m_pResultNum[0], m_pResultNum[1], m_pResultNum[2],
                            m_pJiaBeiFlag[0], m_pJiaBeiFlag[1], m_pJiaBeiFlag[2], m_pButton[0],   m_pButton[1],
                            m_pButton[2],    m_pCountDownLabel};
  for (cocos2d::Node* part : parts)
    if (part != nullptr) part->setVisible(false);
}

// ---------------------------------------------------------------- win burst

namespace resultparts {

// Declared ahead because AddWinBurst uses them and each one restarts itself from its own callback.
void StarFly(cocos2d::Node* star);
void GlowFly(cocos2d::Node* glow, Vec2 end);


cocos2d::Node* AddWinBurst(cocos2d::Node* parent) {
  auto* effect = cocos2d::Node::create();
  effect->setDecoration(true);
  parent->addChild(effect);

  auto* clip = cocos2d::ClippingNode::create(Frame(kBurstMaskFrame));
  // Only mask pixels above 0.1 alpha let the burst through. The clip shows at about 1.08 s.
  clip->setAlphaThreshold(0.1f);
  clip->setPosition(kBurstCentre);
  clip->setVisible(false);
  clip->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(1.0833f), cocos2d::Show::create()));
  effect->addChild(clip, 5);
  for (const char* name : kBurstLightFrames) {
    auto* light = Frame(name);
    if (light == nullptr) continue;
    light->setPosition(kBurstOrigin);
    light->setBlendFunc(cocos2d::BlendFunc::ADDITIVE);
    light->setOpacity(0);
    light->setScale(1.1f);
    clip->addChild(light);
    light->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(1.0833f), cocos2d::FadeTo::create(0.125f, 255)));
    // The lights are additive, fade in over 0.125 s and turn once every 12.5 s.
    light->runAction(cocos2d::RepeatForever::create(cocos2d::RotateBy::create(12.5f, 360)));
  }

  auto* stars = cocos2d::Node::create();
  stars->setPosition(kBurstOrigin);
  clip->addChild(stars, 6);
  // Seeded from the wall clock in seconds, so the stars' paths differ from one run to the next.
  ddz::os::Srand(static_cast<std::uint32_t>(ddz::os::Clock().WallTimeSeconds()));
  for (int i = 0; i < kStars; ++i) {
    auto* star = Frame(kStarFrames[i < kStars / 2 ? 0 : 1]);
    if (star == nullptr) continue;
    star->setBlendFunc(cocos2d::BlendFunc::ADDITIVE);
    stars->addChild(star);
    star->runAction(cocos2d::RepeatForever::create(cocos2d::RotateBy::create(2.0f, 360)));
    // Each star twinkles after a random wait of 0, 0.375 or 0.75 s.
    star->runAction(cocos2d::RepeatForever::create(cocos2d::Sequence::create(
        cocos2d::DelayTime::create(static_cast<float>(ddz::os::Rand() % 3) * 0.375f), cocos2d::FadeTo::create(0.375f, 255),
        cocos2d::DelayTime::create(2.0f / 3), cocos2d::FadeTo::create(0.625f, 0))));
    StarFly(star);
  }
  for (int i = 0; i < kGlows; ++i) {
    auto* glow = Frame(kGlowFrame);
    if (glow == nullptr) continue;
    glow->setBlendFunc(cocos2d::BlendFunc::ADDITIVE);
    stars->addChild(glow, -1);
    // Glow angles run from 30 to 149 degrees. The first flight leaves the stars' origin, taking
    // (150 - start) * 3 / 150 s, so a start of 75 gives 1.5 s.
    const float angle = 30.0f + 12.0f * (i % 10) + static_cast<float>(ddz::os::Rand() % 12);
    const Vec2 end = Along(angle, kGlowReach);
    const float start = static_cast<float>(ddz::os::Rand() % 50 + 30);
    glow->runAction(cocos2d::Sequence::create(
        cocos2d::MoveTo::create((kGlowReach - start) * kFlySeconds / kGlowReach, end),
        cocos2d::CallFuncN::create([end](cocos2d::Node* node) { GlowFly(node, end); })));
    glow->runAction(cocos2d::RepeatForever::create(cocos2d::Sequence::create(
        cocos2d::DelayTime::create(static_cast<float>(ddz::os::Rand() % 3) * 0.5f), cocos2d::FadeTo::create(0.5f, 255),
        cocos2d::DelayTime::create(0.8333f), cocos2d::FadeTo::create(0.5f, 0))));
  }
  return effect;
}

// Picks an angle from 30 to 150 degrees in steps of 8 and a start distance from 0 to 119, then
// flies to 120 at 40 points per second. A start of 60 takes 1.5 s. The scale is 0.18 to 0.44, and
// each arrival picks a new path.
void StarFly(cocos2d::Node* star) {
  const float angle = 30.0f + 8.0f * static_cast<float>(ddz::os::Rand() % 16);
  const float from = static_cast<float>(ddz::os::Rand() % static_cast<int>(kStarReach));
  star->setPosition(Along(angle, from));
  star->setScale(static_cast<float>(ddz::os::Rand() % 27 + 18) / 100);
  star->setVisible(false);
  star->runAction(cocos2d::Sequence::create(
      cocos2d::Show::create(), cocos2d::MoveTo::create((kStarReach - from) * kFlySeconds / kStarReach, Along(angle, kStarReach)),
      cocos2d::CallFuncN::create([](cocos2d::Node* node) { StarFly(node); })));
}

// Restarts at a random fraction of the glow's ray and flies to its end at 50 points per second,
// with a scale of 0.5 to 1.49. Each glow keeps its ray.
void GlowFly(cocos2d::Node* glow, Vec2 end) {
  const float f = static_cast<float>(ddz::os::Rand() % 1000) / 1000;
  glow->setPosition(end * f);
  glow->setScale(static_cast<float>(ddz::os::Rand() % 100 + 50) / 100);
  glow->runAction(cocos2d::Sequence::create(
      cocos2d::MoveTo::create((1 - f) * kFlySeconds, end),
      cocos2d::CallFuncN::create([end](cocos2d::Node* node) { GlowFly(node, end); })));
}

}  // namespace resultparts
