// SuperGameView: construction, the fixed widgets and the seat widgets of the
// mode, entering and leaving the scene, and the game base's notices (login,
// the sit request, seats, ready and the lone-player change, announcements,
// quick chat, red packets, background and foreground).
#include "variants/SuperGameView.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>
#include <string_view>

#include "cards/BaseCard.h"
#include "cards/DealCard.h"
#include "cards/ErYieldCardLayer.h"
#include "cards/OtherHandCard.h"
#include "cards/SendCard.h"
#include "gamedata/LayoutConfig.h"
#include "gamedata/TextTables.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/UserDefault.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/framework/PCBaseFrame.h"
#include "platform/framework/YndCodeConvert.h"
#include "platform/framework/YndImageSprite.h"
#include "platform/gamebase/AniBase.h"
#include "platform/gamebase/BasePT.h"
#include "platform/gamebase/GameMsgBox.h"
#include "platform/gamebase/GameSceneBase.h"
#include "platform/gamebase/MainMsgLock.h"
#include "platform/os/Clock.h"
#include "platform/os/OsApiBase.h"
#include "platform/os/Random.h"
#include "platform/os/Saturate.h"
#include "widgets/ActivityLayer.h"
#include "widgets/BottomUI.h"
#include "widgets/CardCounterLayer.h"
#include "widgets/DoubleSignFlight.h"
#include "widgets/GameClock.h"
#include "widgets/LobbyTopBull.h"
#include "widgets/OtherPlayerInfo.h"
#include "widgets/PlayerGameInfo.h"
#include "widgets/PlayerShow.h"
#include "widgets/ResultLayer.h"
#include "widgets/RoomTips.h"
#include "widgets/RuleFiles.h"
#include "widgets/TalkLayer.h"
#include "widgets/TaskUI.h"
#include "widgets/TopUI.h"

using cocos2d::Vec2;

namespace {

// The window size as floats for position arithmetic.
float WindowWidth() { return static_cast<float>(BasePT::g_iWindowWidth); }
float WindowHeight() { return static_cast<float>(BasePT::g_iWindowHeight); }

constexpr const char* kBackground = "cjddz_bg.jpg";
constexpr const char* kTableImage = "cjddz_table.png";
constexpr const char* kChair = "cjddz_chair.png";
constexpr const char* kHandSprite = "erddz_qp.png";
// The call-and-rob board's digits, right of the board's word.
const Vec2 kBoardDigits{78, 24};
// Z-orders: the background at -100, the chairs at -99 and the table image at -50, so the table
// image draws over the chairs.
constexpr int kZBackground = -100;
constexpr int kZTable = -50;
constexpr int kZChair = -99;
constexpr int kZBottomBar = 102;
constexpr int kZTalkTip = 106;
constexpr int kZBulletin = 106;
constexpr int kZActivity = 105;
constexpr int kZTopBar = 105;
constexpr int kZGameTips = 105;
constexpr int kZBaseCard = 1;
constexpr int kZOwnHand = 101;
constexpr int kZOwnPlayed = 3;
constexpr int kZOwnInfo = 100;
constexpr int kZClock = 4;
constexpr int kZInfoPopup = 103;
constexpr int kZHead = -80;
constexpr int kZSeatInfo = 2;
constexpr int kZSeatHand = 1;
constexpr int kZSeatPlayed = 3;
// Above the seats, under the result panel (kZResult) and the bars.
constexpr int kZYield = 103;
// Scale shared by every seat's played row.
constexpr float kPlayedRowScale = 0.6f;
constexpr float kBulletinBelowTop = 120;
constexpr float kActivityX = 60;
constexpr float kActivityBelowTop = 70;
// Number of the sound played when a sit request starts, giving "ddzSound/6.mp3".
constexpr int kStartSound = 6;
// The own hand's left edge as a share of the window width.
constexpr float kSelfHandXShare = 0.0909f;
// The two-seat opponent's hand sign stands left of and above the four-player
// table's top played row (which sits right of the centre, clear of the
// bottom cards there); its played cards a little right of and above the sign.
const Vec2 kOpponentSignShift{-100, 30};
// The opponent's played row is placed at the sign's position minus this drop, that is 20 right and
// 20 up from the sign.
const Vec2 kOpponentPlayedDrop{-20, -20};
const Vec2 kTwoSeatBaseCardShift{300, 0};
const Vec2 kTwoSeatCounterShift{290, -65};
constexpr float kSelfHandY = 70;
// The own hand's scale.
constexpr float kSelfHandScale = 0.818182f;
// The own landlord sign: the layout's own point lies under the own head that
// the bottom bar draws over it. The sign stands right of that head instead,
// just over the bar's top edge, under the own money box of the call-and-rob
// modes and left of the own hand.
const Vec2 kOwnLandOwnerPoint{150, 114};

// Games-played counts that log a game state, paired by index with kSitMilestoneCodes: 3 logs 150,
// 5 logs 160 and 10 logs 170.
const std::array<int, 3> kSitMilestones = {3, 5, 10};
const std::array<int, 3> kSitMilestoneCodes = {150, 160, 170};

}  // namespace

// ---------------------------------------------------------------- life

SuperGameView::SuperGameView(GameSceneBase* pGameScene, YndLoadingBase* pLoadingLayer, int flag)
    : DDZGameView(pGameScene, pLoadingLayer) {
  ddz::EnsureGameTextLoaded();
  // A missing text file is only logged; construction goes on.
  if (!LoadTextLines(ddz::kSuperGameTextFile, g_vecSuperGameText))
    cocos2d::log("SuperGameView: %s could not be read", ddz::kSuperGameTextFile);
  // The random generator is seeded with the current wall-clock seconds.
  ddz::os::Srand(static_cast<std::uint32_t>(ddz::os::Clock().WallTimeSeconds()));
  SetPlayerCount(3);
  // No mode is set yet, so BuildTableForMode does nothing until a mode is set.
  m_iPlayerCountMode = kNoMode;
  m_iGameMode = kNoMode;
  const bool judgeIp5 = pGameScene != nullptr && pGameScene->JudgeIP5Conf();
  const bool sceneIpad = pGameScene != nullptr && pGameScene->m_bIsIpad != 0;
  // The layout file is chosen from the scene's iP5 setting, the device model and the scene's iPad
  // flag; a null scene counts as neither.
  LoadGamePositionInfo(ddz::ChooseLayoutFile(judgeIp5, OsApiBase::shareOsApi()->GetDeviceModel().c_str(), sceneIpad));
  m_TableItem.Clear();
  // Only flag 1 clears the enter flag. A non-zero enter flag makes the foreground quit the game.
  if (flag == 1) m_bEnterFlag = 0;
  // The foreground quits the game when this flag is 0; here it starts at 1.
  m_bForeGroundFlag = 1;
  // The view owns the flight through this pointer. ReleaseTable stops it and the destructor
  // destroys it.
  m_pDoubleSign = std::make_unique<DoubleSignFlight>(this);
  LoadSingleGameStats();
  // The special rules are read once per process; a file without any still
  // leaves its empty first kind in the table.
  if (g_mapSpecialRules.empty()) LoadSpecialRules();
}

SuperGameView::~SuperGameView() {
  // ForgetTable is called with this view before the flight is destroyed.
  SuperSelfHandCard::ForgetTable(this);
  m_pDoubleSign.reset();
}

int SuperGameView::GetGameKind() {
  // Any mode other than the two shown, kNoMode included, gives the score kind.
  switch (m_iPlayerCountMode) {
    case ddz::PlayerCountMode::TwoSeat: return kKindTwoSeats;
    case ddz::PlayerCountMode::ThreeSeatWildcard: return kKindCallRob;
    default: return kKindScore;
  }
}

// Two guide pages are replaced per mode; every other page comes from the base view.
std::string SuperGameView::GuidePageFrame(int k) const {
  if (k == kGuideMultiplePage && m_iPlayerCountMode == ddz::PlayerCountMode::ThreeSeatWildcard)
    return "guide-5-rob.png";
  // Two seats: the farmer wins too by holding no more than the cards let.
  if (k == kGuideWinPage && m_iPlayerCountMode == ddz::PlayerCountMode::TwoSeat) return "guide-4-two.png";
  return DDZGameView::GuidePageFrame(k);
}

std::vector<std::string> SuperGameView::TableTips() const {
  const bool wildcards = ddz::RuleInForce(m_iPlayerCountMode, &m_SpecialRules, ddz::SpecialRule::Wildcard);
  const bool letCards = m_iPlayerCountMode == ddz::PlayerCountMode::TwoSeat;
  std::vector<std::string> texts;
  for (const RoomTips::Tip& tip : RoomTips::TipsOf(RoomTips::kSuper)) {
    // Wildcard tips need the wildcard rule in force, and let-cards tips need the two-seat mode;
    // tips on any other topic are always kept.
    const bool holds = tip.topic == RoomTips::kWildcards ? wildcards : tip.topic == RoomTips::kLetCards ? letCards : true;
    if (holds) texts.push_back(tip.text);
  }
  return texts;
}

int SuperGameView::PlaceOf(int seat) const {
  // In the two-seat mode seat 0 is drawn at the opponent's place; every other seat, and every seat
  // in the other modes, is drawn at the place of the same number.
  return m_iPlayerCountMode == ddz::PlayerCountMode::TwoSeat && seat == 0 ? kOpponentPlace : seat;
}

Vec2 SuperGameView::LandOwnerPointOf(int seat) const {
  // The own seat uses the fixed point; the opponent's place reads the SR landowner table and every
  // other place reads g_ptLandOwner.
  if (seat == kOwnSeat) return kOwnLandOwnerPoint;
  const int place = PlaceOf(seat);
  return place == kOpponentPlace ? g_ptSRLandOwner[kOpponentPlace] : g_ptLandOwner[place];
}

SuperSelfHandCard* SuperGameView::GetSelfHand() const { return dynamic_cast<SuperSelfHandCard*>(m_pHandCard[kOwnSeat]); }

// Returns 0 when there is no clock.
int SuperGameView::GetClockSecondsLeft() const { return m_pGameClock != nullptr ? m_pGameClock->getClockTime() : 0; }

cocos2d::Rect SuperGameView::GetPlayToBeatBox() const {
  const int owner = m_TableItem.iTableCardOwnerPos;
  // An empty rectangle is returned when there is nothing to beat: an owner out of range, the own
  // seat, or no table cards.
  if (owner < 0 || owner >= kMaxSeats || owner == kOwnSeat || m_TableItem.vcTableCardIndex.empty()) return {};
  const auto* row = dynamic_cast<const SpriteCardManage*>(m_pSendCard[owner]);
  if (row == nullptr || !row->isRunning() || !row->isVisible()) return {};
  // The cards the row draws, in the window.
  const cocos2d::Rect box = row->CardsBox();
  // The card box is in the row's own space and is moved into window space; a zero-width box gives
  // an empty rectangle.
  return box.size.width > 0 ? row->getNodeToWorldTransform().applyToRect(box) : cocos2d::Rect();
}

cocos2d::Rect SuperGameView::GetTurnClockBox() const {
  if (m_pGameClock == nullptr || !m_pGameClock->isRunning() || !m_pGameClock->isVisible()) return {};
  const cocos2d::Sprite* face = m_pGameClock->GetFace();
  if (face == nullptr || !face->isVisible() || face->getParent() == nullptr) return {};
  // The face's bounding box is in its parent's space, so the parent's transform carries it into
  // the window.
  return face->getParent()->getNodeToWorldTransform().applyToRect(face->getBoundingBox());
}

ResultLayer* SuperGameView::GetResultScreen() const { return dynamic_cast<ResultLayer*>(m_pResultLayer); }

bool SuperGameView::SetResultLayerFromScript(YndGameLayer* layer) {
  return PutResultLayerOfKind<ResultLayer>(layer, true);
}

// ---------------------------------------------------------------- entering and leaving

void SuperGameView::onEnter() {
  DDZGameView::onEnter();
  // The card, seat and panel sheets are the classic table's.
  for (const char* sheet : TableSheets()) AddPlist(sheet);
  // The lose amount is recorded before the table is built.
  RecordLoseAmount();
  // A touch on another player's head opens the player's info.
  cocos2d::Layer::setTouchEnabled(true);
  m_iAmountCap = 0;
  // Clearing the built flag lets BuildTableForMode run again on this entry.
  m_bTableBuilt = false;
  // Today's play count is read here and saved again by ReleaseTable on exit.
  LoadTodayPlayNum();
  CallBackLoadingEnd();
  if (m_pSuperTopUI != nullptr && m_pSuperTopUI->isRunning()) m_pSuperTopUI->SetBtnOnState(true);
  // At a single-player table the bottom bar gets no player node.
  if (IsSinglePlayer() && m_pBottomUI != nullptr) m_pBottomUI->SetUIInfo(nullptr);
}

void SuperGameView::onExit() {
  DDZGameView::onExit();
  // Timers are cancelled before the widgets they touch are released.
  CancelPendingSelectors();
  ReleaseTable();
  // Resetting the mode means the next entry builds nothing until a mode is set again.
  m_iPlayerCountMode = kNoMode;
  m_iGameMode = kNoMode;
  if (PCBaseFrame* frame = PCBaseFrame::SharedPCBaseFrameIfAny()) frame->SetHelpBtnCallBack(nullptr);
}

void SuperGameView::CancelPendingSelectors() {
  // Removes both timers plus the auto desk change and the idle kick; both onExit and the
  // background use it.
  unschedule(schedule_selector(SuperGameView::SendSitReqOnce));
  unschedule(schedule_selector(SuperGameView::OnBaseCardTimer));
  CancelAutoChangeDesk();
  CancelIdleKick();
}

void SuperGameView::ReleaseTable() {
  SaveTodayPlayNum();
  // The result lock is lowered so a view leaving with the result window open does not keep
  // messages held.
  LowerResultLock();
  if (m_pDoubleSign) m_pDoubleSign->Stop();
  // Detaches the widget if it is still attached and nulls the slot; it works on any slot whose
  // widget is a Node.
  auto drop = [](auto*& slot) {
    if (slot == nullptr) return;
    if (static_cast<cocos2d::Node*>(slot)->getParent() != nullptr) static_cast<cocos2d::Node*>(slot)->removeFromParent();
    slot = nullptr;
  };
  // Seat 3 of the two-seat table points at seat 0's widgets.
  const bool sharedFourth = m_pPlayerShow[kOpponentPlace] != nullptr && m_pPlayerShow[kOpponentPlace] == m_pPlayerShow[0];
  for (int seat = 0; seat < kMaxSeats; ++seat) {
    // Slots that alias seat 0's widgets are only nulled, so each widget is detached once, through
    // seat 0.
    if (seat == kOpponentPlace && sharedFourth) {
      m_pPlayerShow[seat] = nullptr;
      m_pPlayerGameInfo[seat] = nullptr;
      m_pHandCard[seat] = nullptr;
      m_pSendCard[seat] = nullptr;
      m_pMingCard[seat] = nullptr;
      m_pOtherPlayerInfo[seat] = nullptr;
      continue;
    }
    drop(m_pPlayerShow[seat]);
    drop(m_pPlayerGameInfo[seat]);
    drop(m_pHandCard[seat]);
    drop(m_pSendCard[seat]);
    drop(m_pMingCard[seat]);
    drop(m_pOtherPlayerInfo[seat]);
  }
  drop(m_pBaseCard);
  drop(m_pDealCard);
  drop(m_pSuperTopUI);
  // m_pTopUI only aliases the super top bar dropped just above, so it is only nulled.
  m_pTopUI = nullptr;
  drop(m_pBottomUI);
  drop(m_pGameClock);
  // The result layer holds an extra retain taken at creation, so it is detached and released
  // rather than dropped.
  if (m_pResultLayer != nullptr) {
    if (m_pResultLayer->getParent() != nullptr) m_pResultLayer->removeFromParent();
    m_pResultLayer->release();
    m_pResultLayer = nullptr;
  }
  drop(m_pTaskUI);
  drop(m_pTalkTip);
  drop(m_pGameBull);
  drop(m_pGameTips);
  drop(m_pActivityLayer);
  drop(m_pYieldLayer);
  drop(m_pExtraShowCard);
  drop(m_pHandSprite);
  drop(m_pRulesButton);
  drop(m_pBgWord);
  m_bTableBuilt = false;
  m_bHandRunning = false;
  // The player count goes back to three, as at construction.
  SetPlayerCount(3);
}

// ---------------------------------------------------------------- building

void SuperGameView::CallBackLoadingEnd() {
  PlayBackgroundMusic();
  // The fixed widgets are built only while the bottom bar is missing; later calls skip straight to
  // the per-mode table.
  if (m_pBottomUI == nullptr) {
    const Vec2 centre(WindowWidth() / 2, WindowHeight() / 2);
    if (cocos2d::Sprite* bg = YndImageSprite::spriteWithFile(kBackground)) {
      bg->setPosition(centre);
      addChild(bg, kZBackground);
    }
    if (cocos2d::Sprite* table = YndImageSprite::spriteWithFile(kTableImage)) {
      table->setPosition(centre);
      addChild(table, kZTable);
    }
    m_pBottomUI = BottomUI::create(this);
    AddTableWidget(m_pBottomUI, kZBottomBar);
    m_pTalkTip = TalkTip::create();
    AddTableWidget(m_pTalkTip, kZTalkTip);
    m_pGameBull = LobbyTopBull::create();
    m_pGameBull->setPosition(Vec2(WindowWidth() / 2, WindowHeight() - kBulletinBelowTop) + g_ptGameBullUI);
    AddTableWidget(m_pGameBull, kZBulletin);
    m_pActivityLayer = ActivityLayer::create();
    m_pActivityLayer->setPosition(Vec2(kActivityX, WindowHeight() - kActivityBelowTop));
    AddTableWidget(m_pActivityLayer, kZActivity);
  }
  // Builds nothing until the view is running, a mode is set and the table has not been built on
  // this entry.
  BuildTableForMode();
  if (m_pResultLayer == nullptr) {
    m_pResultLayer = ResultLayer::create(this);
    // Retained so the window survives while it is off the scene between results; ReleaseTable
    // releases it.
    m_pResultLayer->retain();
  }
  if (m_pGameTips == nullptr) {
    m_pGameTips = GameTips::create();
    AddTableWidget(m_pGameTips, kZGameTips);
  }
  cocos2d::UserDefault* defaults = cocos2d::UserDefault::getInstance();
  // Both guide flags are set to true on every load and flushed at once.
  defaults->setBoolForKey("TASK_GUIDE_ANI_SHOW", true);
  defaults->setBoolForKey("CARD_COUNTER_GUIDE_SHOW", true);
  defaults->flush();
  // The base handler runs only after the fixed and per-mode widgets exist.
  GameViewBase::CallBackLoadingEnd();
  // No local server plays this table: the player is told and leaves.
  m_bNoSinglePlayerGame = variantnotice::RefuseWithoutLocalServer(*this, SuperGameText(kTextNoSinglePlayer));
}

void SuperGameView::BuildTableForMode() {
  if (m_bTableBuilt || !isRunning() || m_iPlayerCountMode == kNoMode) return;
  // The flag is set before building, so a second call during this entry returns at once.
  m_bTableBuilt = true;
  const bool twoSeats = m_iPlayerCountMode == ddz::PlayerCountMode::TwoSeat;
  m_pSuperTopUI = TopUI::create(this);
  // Both members point at the same bar; only m_pSuperTopUI owns the drop in ReleaseTable.
  m_pTopUI = m_pSuperTopUI;
  AddTableWidget(m_pSuperTopUI, kZTopBar);
  // The times board is shown in mode 1 and in the two-seat mode.
  if (m_iPlayerCountMode == 1 || twoSeats) m_pSuperTopUI->ShowTimesBoard();
  // The two-seat opponent sits under the top bar, in the middle, where the
  // card counter's strip opens, with its played cards just below: the strip
  // opens right of the opponent's head and card count.
  if (CardCounterLayer* counter = m_pSuperTopUI->GetCardCounter(); counter != nullptr && twoSeats)
    counter->SetStripPlace(g_ptGameCountBg + kTwoSeatCounterShift);
  NameTheScoreFigures();

  m_pBaseCard = new BaseCard(this);
  // Autoreleased here; adding it to the table keeps it alive.
  m_pBaseCard->autorelease();
  AddTableWidget(m_pBaseCard, kZBaseCard);

  // A chair behind each other seat's head: the left one flipped.
  const std::vector<int> chairPlaces = twoSeats ? std::vector<int>{kOpponentPlace} : std::vector<int>{0, 2};
  for (int place : chairPlaces) {
    cocos2d::Sprite* chair = cocos2d::Sprite::createWithSpriteFrameName(kChair);
    if (chair == nullptr) continue;
    // Behind the head, but the whole chair inside the window.
    const float half = chair->getContentSize().width / 2;
    // x is clamped to [half, window width - half]. For example, a 200-wide chair at head x 50
    // moves to x 100, so its edge meets the window's edge.
    chair->setPosition(std::clamp(g_ptPlayerHead[place].x, half, WindowWidth() - half), g_ptPlayerHead[place].y);
    if (place == 0) chair->setFlippedX(true);
    addChild(chair, kZChair);
  }
  // The two-seat opponent sits at the top, its card backs over the middle:
  // the bottom cards lie right of them, where the third seat would sit.
  m_pBaseCard->setPosition(g_ptNormalBaseCard + (twoSeats ? kTwoSeatBaseCardShift : Vec2::ZERO));

  // Seat 2 is not built in the two-seat mode.
  for (int seat = 0; seat < 3; ++seat) {
    if (twoSeats && seat == 2) continue;
    BuildSeat(seat);
  }
  if (twoSeats) {
    // The opponent's place slots alias seat 0's widgets. ReleaseTable detects this aliasing and
    // clears those slots without dropping the widgets twice.
    m_pPlayerShow[kOpponentPlace] = m_pPlayerShow[0];
    m_pPlayerGameInfo[kOpponentPlace] = m_pPlayerGameInfo[0];
    m_pHandCard[kOpponentPlace] = m_pHandCard[0];
    m_pSendCard[kOpponentPlace] = m_pSendCard[0];
    m_pMingCard[kOpponentPlace] = m_pMingCard[0];
    m_pOtherPlayerInfo[kOpponentPlace] = m_pOtherPlayerInfo[0];
    m_pHandSprite = cocos2d::Sprite::createWithSpriteFrameName(kHandSprite);
    if (m_pHandSprite != nullptr) {
      // The hand sign starts hidden and sits one z step above the chairs.
      m_pHandSprite->setVisible(false);
      m_pHandSprite->setPosition(g_ptSRSendCard[kOpponentPlace] + kOpponentSignShift);
      addChild(m_pHandSprite, kZChair + 1);
    }
  }

  std::array<Vell_SpriteCardManage*, DealCard::kSeatSlots> rows{};
  // The deal gets each seat's hand row, with seat 2 empty in the two-seat mode, and a seat count
  // that matches.
  for (int seat = 0; seat < 3; ++seat) rows[seat] = twoSeats && seat == 2 ? nullptr : m_pHandCard[seat];
  auto* deal = new DealCard(this, rows, m_pBaseCard);
  deal->autorelease();
  deal->SetSeatCount(twoSeats ? 2 : 3);
  m_pDealCard = deal;
  AddTableWidget(deal, 0);

  // BuildSeat does not attach the own hand, played row and info, so they are attached here with
  // their own z-orders.
  AddTableWidget(m_pHandCard[kOwnSeat], kZOwnHand);
  AddTableWidget(m_pSendCard[kOwnSeat], kZOwnPlayed);
  AddTableWidget(m_pPlayerGameInfo[kOwnSeat], kZOwnInfo);
  // The clock is tied to the own hand row and the mode's game kind.
  m_pGameClock = new GameClock(m_pHandCard[kOwnSeat], GetGameKind());
  m_pGameClock->autorelease();
  AddTableWidget(m_pGameClock, kZClock);
}

void SuperGameView::NameTheScoreFigures() {
  // The call-and-rob board carries its word: its digits stand right of it.
  if (cocos2d::ui::TextAtlas* digits = m_pSuperTopUI->GetTimesAtlas()) {
    // With a times atlas, only the digits move and no captions are added.
    digits->setPosition(kBoardDigits);
    return;
  }
  m_pSuperTopUI->CaptionScores();
}

void SuperGameView::BuildSeat(int seat) {
  const int place = PlaceOf(seat);
  auto* head = PlayerShow::create(place);
  m_pPlayerShow[seat] = head;
  m_pPlayerGameInfo[seat] = new PlayerGameInfo(place);
  m_pPlayerGameInfo[seat]->autorelease();
  // The own seat uses layout slot 1 for its head, played row and shown row, and its head stays
  // hidden. Its hand, played row and info are attached by BuildTableForMode.
  if (seat == kOwnSeat) {
    head->IniImage(m_GlobalInfo.iHeadID, g_ptPlayerHead[1], g_fPlayerHeadScale[1], Vec2::ZERO);
    head->setVisible(false);
    AddTableWidget(head, 0);
    auto* hand = new SuperSelfHandCard(this, this);
    hand->autorelease();
    // The row as wide as the window, scaled to stand above the bottom bar.
    hand->setPosition(Vec2(WindowWidth() * kSelfHandXShare, kSelfHandY));
    hand->setScale(kSelfHandScale);
    hand->SetShadow(true);
    // The hand marks jokers as wildcards only when the table does.
    hand->SetWildcardMode(JokersMarkedAsWildcards());
    m_pHandCard[seat] = hand;
    m_pSendCard[seat] = new SendCard(seat, g_ptSendCard[1], kPlayedRowScale);
    m_pSendCard[seat]->autorelease();
    m_pMingCard[seat] = new SmallShowCard(seat, g_ptShowCards[1].x, g_ptShowCards[1].y, g_fShowCardScale);
    m_pMingCard[seat]->autorelease();
    m_pMingCard[seat]->setVisible(false);
    AddTableWidget(m_pMingCard[seat], 1);
    return;
  }
  // Other seats start with head figure -1 and get an info popup; the own seat gets none.
  head->IniImage(-1, g_ptPlayerHead[place], g_fPlayerHeadScale[place], Vec2::ZERO);
  AddTableWidget(head, 0);
  AddTableWidget(m_pPlayerGameInfo[seat], 0);
  m_pOtherPlayerInfo[seat] = new OtherPlayerInfo(place, this);
  m_pOtherPlayerInfo[seat]->autorelease();
  AddTableWidget(m_pOtherPlayerInfo[seat], kZInfoPopup);
  m_pHandCard[seat] = new OtherHandCard(place);
  m_pHandCard[seat]->autorelease();
  AddTableWidget(m_pHandCard[seat], 0);
  // The opponent's plays stand between its card backs and the own turn's
  // buttons and tip, over the hand sign.
  const Vec2 played =
      place == kOpponentPlace ? g_ptSRSendCard[kOpponentPlace] + kOpponentSignShift - kOpponentPlayedDrop
                              : g_ptSendCard[seat];
  m_pSendCard[seat] = new SendCard(place, played, kPlayedRowScale);
  m_pSendCard[seat]->autorelease();
  AddTableWidget(m_pSendCard[seat], 0);
  // Each seat's shown hand stands where nothing the player reads at the own
  // turn lies under it (the layout file's Super points).
  const Vec2 shown = g_ptSRShowCards[place];
  m_pMingCard[seat] = new SmallShowCard(place, shown.x, shown.y, g_fShowCardScale);
  m_pMingCard[seat]->autorelease();
  // Shown rows stay on the table, hidden while empty.
  m_pMingCard[seat]->setVisible(false);
  AddTableWidget(m_pMingCard[seat], 1);
}

void SuperGameView::EnsureYieldLayer() {
  if (m_pYieldLayer != nullptr) return;
  m_pYieldLayer = ErYieldCardLayer::create();
  if (m_pYieldLayer != nullptr) AddTableWidget(m_pYieldLayer, kZYield);
}

// ---------------------------------------------------------------- login and the sit request

void SuperGameView::CallBackAuthenPlayerInfo(PlayerNode* self) {
  GameViewBase::CallBackAuthenPlayerInfo(self);
  if (self == nullptr) return;
  // The sum saturates, so huge win and loss counts cannot wrap.
  m_iGamesPlayed = ddz::os::SaturatingAdd(self->iWinNum, self->iLoseNum);
  for (std::size_t i = 0; i < kSitMilestones.size(); ++i) {
    // Logs only on an exact match, for example 2 wins and 3 losses give 5, which logs 160, and
    // only when the scene records game state.
    if (m_iGamesPlayed == kSitMilestones[i] && m_pGameScene != nullptr && m_pGameScene->m_bRecordGameState != 0)
      cocos2d::log("SuperGameView: game state %d", kSitMilestoneCodes[i]);
  }
}

void SuperGameView::CallBackAuthenResOK() {
  GameViewBase::CallBackAuthenResOK();
  // The game state is reset whether or not a sit request follows.
  m_iGameState = 0;
  // The box that refuses the single-player game stays until its button leaves.
  if (m_bNoSinglePlayerGame) return;
  AfterAuthenResOK();
  ResetSeatHeadFigures();
}

void SuperGameView::AfterAuthenResOK() {
  GameMsgBox::shareMessageBox()->CloseDialog();
  StartSitRequest();
}

void SuperGameView::StartSitRequest() {
  // Nothing is sent or scheduled while the lose limit refuses play.
  if (!CheckLoseLimit()) return;
  char file[32];
  std::snprintf(file, sizeof file, "ddzSound/%d.mp3", kStartSound);
  CallBackPlaySound(file);
  CancelIdleKick();
  // Unscheduling first keeps at most one pending sit timer.
  unschedule(schedule_selector(SuperGameView::SendSitReqOnce));
  schedule(schedule_selector(SuperGameView::SendSitReqOnce), kSitInterval);
}

void SuperGameView::SendSitReqOnce(float) {
  // The timer removes itself, so the repeating schedule fires only once.
  unschedule(schedule_selector(SuperGameView::SendSitReqOnce));
  SendSitReq();
}

bool SuperGameView::IsSitRequestPending() const {
  // True from StartSitRequest until the timer fires or is cancelled.
  return isScheduled(schedule_selector(SuperGameView::SendSitReqOnce));
}

// ---------------------------------------------------------------- seats

void SuperGameView::CallBackPlayerJoinTable(int pos) {
  if (pos < 0 || pos >= kMaxSeats) return;
  PlayerNode* player = GetPlayerNode(pos);
  // The own seat only refreshes the bottom bar and the money held in m_GlobalInfo.
  if (pos == kOwnSeat) {
    if (m_pBottomUI != nullptr) m_pBottomUI->SetUIInfo(player);
    if (player != nullptr) {
      m_GlobalInfo.iMoney = player->iMoney;
      m_GlobalInfo.iYuanBao = player->iYuanBao;
    }
  } else if (m_bTableBuilt) {
    int seat = pos;
    // In the two-seat mode every other seat maps to seat 0. An existing seat 0 node is kept over
    // the joining one, and the opponent's place slot points at whichever node seat 0 ends up with.
    if (m_iPlayerCountMode == ddz::PlayerCountMode::TwoSeat) {
      seat = 0;
      m_pPlayerNode[kOpponentPlace] = m_pPlayerNode[0] != nullptr ? m_pPlayerNode[0] : player;
      if (m_pPlayerNode[0] == nullptr) m_pPlayerNode[0] = player;
      player = m_pPlayerNode[0];
    }
    if (seat < 3 && m_pPlayerShow[seat] != nullptr) {
      const int place = PlaceOf(seat);
      // The seat keeps the figure it showed earlier in the hand.
      g_iSeatHeadFigure[seat] = m_pPlayerShow[seat]->IniImage(g_iSeatHeadFigure[seat], g_ptPlayerHead[place],
                                                              g_fPlayerHeadScale[place], Vec2::ZERO);
      m_pPlayerShow[seat]->setVisible(true);
      AddTableWidget(m_pPlayerShow[seat], kZHead);
      AddTableWidget(m_pPlayerGameInfo[seat], kZSeatInfo);
      AddTableWidget(m_pHandCard[seat], kZSeatHand);
      AddTableWidget(m_pSendCard[seat], kZSeatPlayed);
      // A player who was already ready shows the ready mark at once.
      if (player != nullptr && player->bReady != 0 && m_pPlayerGameInfo[seat] != nullptr)
        m_pPlayerGameInfo[seat]->ShowReady(true, g_ptReady[place]);
    }
    CancelAutoChangeDesk();
  }
  // The info popup is refreshed by pos, not by the mapped seat.
  if (pos < 3 && m_pOtherPlayerInfo[pos] != nullptr && m_pOtherPlayerInfo[pos]->isRunning())
    m_pOtherPlayerInfo[pos]->IniPlayerInfo(GetPlayerNode(pos));
}

void SuperGameView::CallBackPlayerLeaveTable(int pos) {
  // The own seat, out-of-range positions and an unbuilt table are ignored.
  if (pos < 0 || pos >= 3 || pos == kOwnSeat || !m_bTableBuilt) return;
  const int seat = m_iPlayerCountMode == ddz::PlayerCountMode::TwoSeat ? 0 : pos;
  auto park = [](cocos2d::Node* node) {
    if (node != nullptr && node->getParent() != nullptr) node->removeFromParent();
  };
  // The widgets stay in their slots for the next player.
  if (m_pPlayerShow[seat] != nullptr) m_pPlayerShow[seat]->retain(), park(m_pPlayerShow[seat]), m_pPlayerShow[seat]->autorelease();
  if (m_pPlayerGameInfo[seat] != nullptr) {
    m_pPlayerGameInfo[seat]->retain();
    park(m_pPlayerGameInfo[seat]);
    m_pPlayerGameInfo[seat]->autorelease();
  }
  if (m_pHandCard[seat] != nullptr) m_pHandCard[seat]->RemoveAllCards();
  if (m_pSendCard[seat] != nullptr) m_pSendCard[seat]->RemoveAllCards();
  // The shown row is cleared only while it is running.
  if (m_pMingCard[seat] != nullptr && m_pMingCard[seat]->isRunning()) m_pMingCard[seat]->RemoveAllCards();
}

void SuperGameView::CallBackOtherPlayerDisconnect(int pos) {
  if (pos < 0 || pos >= 3 || !m_bTableBuilt) return;
  // Unlike leave and net delay, the own seat is accepted here and keeps its own slot.
  const int seat = m_iPlayerCountMode == ddz::PlayerCountMode::TwoSeat && pos != kOwnSeat ? 0 : pos;
  if (PlayerGameInfo* info = m_pPlayerGameInfo[seat]) {
    info->ShowOffLine(true, g_ptOffLine[PlaceOf(seat)]);
    // The offline mark replaces any net-delay mark at the same point.
    info->ShowNetDelay(false, g_ptOffLine[PlaceOf(seat)]);
  }
}

void SuperGameView::CallBackOtherPlayerLoginAgain(int pos) {
  if (pos < 0 || pos >= 3 || !m_bTableBuilt) return;
  const int seat = m_iPlayerCountMode == ddz::PlayerCountMode::TwoSeat && pos != kOwnSeat ? 0 : pos;
  if (PlayerGameInfo* info = m_pPlayerGameInfo[seat]) info->ShowOffLine(false, g_ptOffLine[PlaceOf(seat)]);
}

void SuperGameView::CallBackPlayerNetDelay(int pos, int value) {
  if (pos < 0 || pos >= 3 || pos == kOwnSeat || !m_bTableBuilt) return;
  const int seat = m_iPlayerCountMode == ddz::PlayerCountMode::TwoSeat ? 0 : pos;
  const PlayerNode* player = GetPlayerNode(seat);
  // Players with a short clock never show the net-delay mark.
  if (player != nullptr && player->bShortClock == 0 && m_pPlayerGameInfo[seat] != nullptr)
    m_pPlayerGameInfo[seat]->ShowNetDelay(value != 0, g_ptOffLine[PlaceOf(seat)]);
}

void SuperGameView::CallBackPlayerReady(int pos) {
  if (pos < 0 || pos >= 3) return;
  const int seat = m_iPlayerCountMode == ddz::PlayerCountMode::TwoSeat && pos != kOwnSeat ? 0 : pos;
  if (m_bTableBuilt && m_pPlayerGameInfo[seat] != nullptr)
    m_pPlayerGameInfo[seat]->ShowReady(true, g_ptReady[PlaceOf(seat)]);
  // Runs whether or not the table is built, and with the original pos.
  ScheduleAutoChangeDeskIfAlone(pos);
}

void SuperGameView::CallBackEscapeNotice(int code) {
  // Code 98, the escape code the SR result view sends for the small game, is silently ignored;
  // every other code is only logged.
  if (code == 98) return;
  cocos2d::log("SuperGameView: escape notice %d", code);
}

void SuperGameView::CallBackShowBullInfo(char* msg, int len) {
  if (!isRunning() || msg == nullptr || m_pGameBull == nullptr) return;
  constexpr int kRecord = 200;
  constexpr int kShowFlag = 208;
  // The flag sits at offset 208, so any message not longer than that is dropped.
  if (len <= kShowFlag) {
    cocos2d::log("SuperGameView::CallBackShowBullInfo: announcement of length %d dropped", len);
    return;
  }
  if (msg[kShowFlag] != 1) return;
  char record[kRecord] = {};
  // 199 bytes from offset 8 go into a zeroed 200-byte buffer, so the last byte always stays a
  // terminator, and strnlen bounds the text before it is converted.
  std::memcpy(record, msg + 8, kRecord - 1);
  m_pGameBull->AddBullInfo(YndCodeConvert::G2u(std::string_view(record, strnlen(record, kRecord))));
}

void SuperGameView::CallBackUrgrCard(char* msg, int len) { variantnotice::QuickChat(*this, *this, msg, len); }

void SuperGameView::CallBackHongBaoNotice(char* msg, int len) { variantnotice::RedPacket(*this, msg, len); }

void SuperGameView::SetMoneyInfo(int money, int yuanbao) { variantnotice::SetMoneyInfo(*this, money, yuanbao); }

// ---------------------------------------------------------------- background and foreground

void SuperGameView::CallBackGameEnterBackGround() {
  // A second background before the foreground changes nothing more.
  if (IsBackgroundHeld()) return;
  GameViewBase::CallBackGameEnterBackGround();
  // What the single-player table had pending runs again at the foreground.
  m_bSitAtForeground = IsSitRequestPending();
  m_bBaseCardsAtForeground = isScheduled(schedule_selector(SuperGameView::OnBaseCardTimer));
  CancelPendingSelectors();
  // The local server keeps the hand in play: the table stays as it is.
  if (IsSinglePlayer()) return;
  // At a networked table everything is cleared; the re-login that follows the foreground rebuilds
  // the hand.
  ResetTable();
  // The re-login snapshot alone fills the hands again.
  StopDealRow();
  RemoveResultScreen();
  LowerResultLock();
  if (m_pTaskUI != nullptr) {
    // The task panel is detached through its Node base, and its slot is cleared.
    static_cast<cocos2d::Node*>(m_pTaskUI)->removeFromParent();
    m_pTaskUI = nullptr;
  }
  if (AniManage* anis = GetAniManage()) anis->Clear();
  // The rules button is removed here and shown again by the foreground.
  if (m_pRulesButton != nullptr) {
    m_pRulesButton->removeFromParent();
    m_pRulesButton = nullptr;
  }
}

void SuperGameView::CallBackGameEnterForeGround() {
  // The base gives back the background's hold.
  const bool resume = IsBackgroundHeld();
  // Read before the base call, because the base releases the hold.
  GameViewBase::CallBackGameEnterForeGround();
  PlayBackgroundMusic();
  ShowRulesButton();
  if (IsSinglePlayer()) {
    // A timer is restarted only if it was pending when the background began and this foreground
    // ends a held background.
    if (resume && m_bSitAtForeground) schedule(schedule_selector(SuperGameView::SendSitReqOnce), kSitInterval);
    if (resume && m_bBaseCardsAtForeground)
      scheduleOnce(schedule_selector(SuperGameView::OnBaseCardTimer), kBaseCardsSettleSeconds);
    return;
  }
  // A non-zero enter flag or a cleared foreground flag leaves the game instead of reconnecting.
  if (m_bEnterFlag != 0 || m_bForeGroundFlag == 0) {
    QuitGame(nullptr);
    return;
  }
  // Messages that queued up in the background are dropped before authentication starts again.
  DropPendingMessages();
  IniMainSocketAuthen();
}

// ---------------------------------------------------------------- the heads

const NewPlayerHead* SuperGameView::SeatHead(int seat) const { return m_pPlayerShow[seat]; }
const cocos2d::Node* SuperGameView::SeatPlate(int seat) const {
  // The seat's plate is its info widget's money background, or null without an info widget.
  return m_pPlayerGameInfo[seat] != nullptr ? m_pPlayerGameInfo[seat]->GetMoneyBg() : nullptr;
}
cocos2d::Node* SuperGameView::SeatInfoPopup(int seat) const { return m_pOtherPlayerInfo[seat]; }
void SuperGameView::ShowSeatInfoPopup(int seat) {
  // Seats without an info popup, the own seat included, show nothing.
  if (m_pOtherPlayerInfo[seat] != nullptr) m_pOtherPlayerInfo[seat]->ShowInfo(true);
}
