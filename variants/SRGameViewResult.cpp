// SRGameView: the re-login snapshot that lays a hand in play out again, the
// hand result (spring doubling, the result's hold, the result pause), the
// result window and its buttons, and the quit question.
//
// The result's raise of the message lock is one MsgLockToken of the view: the
// first button (or the window's time-out) lowers it, a second lowering finds
// it released and changes nothing, and a view that leaves the stage with the
// window open lowers it on its way out.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "cardlogic/SRMessages.h"
#include "cards/BaseCard.h"
#include "cards/OtherHandCard.h"
#include "cards/SRSelfHandCard.h"
#include "cards/SRShowCard.h"
#include "cards/SendCard.h"
#include "gamedata/LayoutConfig.h"
#include "gamedata/TextTables.h"
#include "platform/engine/Log.h"
#include "platform/engine/UserDefault.h"
#include "platform/gamebase/AniBase.h"
#include "platform/gamebase/GameMsgBox.h"
#include "platform/gamebase/MainMsgLock.h"
#include "platform/gamebase/MessageFields.h"
#include "platform/os/Clock.h"
#include "platform/os/Saturate.h"
#include "variants/SRGameView.h"
#include "widgets/ActiveButtons.h"
#include "widgets/ActivityLayer.h"
#include "widgets/BottomUI.h"
#include "widgets/CardCounterLayer.h"
#include "widgets/GameClock.h"
#include "widgets/PlayerGameInfo.h"
#include "widgets/PlayerShow.h"
#include "widgets/ResultAnis.h"
#include "widgets/SRResultLayer.h"
#include "widgets/SRTopUI.h"
#include "widgets/TalkLayer.h"

using ddz::LittleEndianAt;
namespace sr = ddz::sr;

namespace {

// Role value written into m_iRowRole and passed to the own hand's SetRole for the landlord's seat;
// every other seat gets kFarmerRole.
constexpr int kLandlordRole = 2;
constexpr int kFarmerRole = 1;
constexpr int kZShowCard = 2;
constexpr int kZSeatHead = -80;
constexpr int kZSeatWidget = 2;
constexpr int kZPlayedRow = 4;
constexpr int kZTopPlayedRow = 3;
constexpr int kWebActivity = 2;
// Escape code sent when the Continue button is pressed at a table with other players.
constexpr int kEscapeOtherTable = 0;
// Escape code sent by the small-game button.
constexpr int kEscapeMiniGame = 98;
// Index of the text the small-game wait box shows; kMiniGameWaitSeconds is the time handed to that
// box.
constexpr int kTextMiniGameWait = 116;
constexpr float kMiniGameWaitSeconds = 20.0f;

// Reads the byte as signed, so a snapshot byte of 0xFF comes back as -1, the value the re-login
// code treats as "no landlord yet".
int SignedByteAt(const char* msg, int at) { return static_cast<signed char>(msg[at]); }

// Yields nullptr when the row is missing or is not a SpriteCardManage; every caller skips the row
// in that case.
SpriteCardManage* CardRow(Vell_SpriteCardManage* row) { return dynamic_cast<SpriteCardManage*>(row); }

}  // namespace

// ---------------------------------------------------------------- re-login

void SRGameView::CallBackAgainLogin(char* msg, int len) {
  // Every offset read below is a fixed position inside the snapshot, so a shorter message is
  // dropped before anything is read or changed.
  if (msg == nullptr || len < kReloginSize) {
    cocos2d::log("SRGameView::CallBackAgainLogin: snapshot of length %d is shorter than %d, dropped", len,
                 kReloginSize);
    return;
  }
  // Every chair the snapshot names must be a seat before anything changes.
  const int landlordChair = SignedByteAt(msg, sr::ReloginAt::Landlord);
  // -1 means bidding was still going when the snapshot was taken; the table is then rebuilt with
  // bids and face-down bottom cards instead of a landlord.
  const bool landlordKnown = landlordChair != -1;
  const int landlord = landlordKnown ? SeatOfChair(landlordChair, "CallBackAgainLogin") : -1;
  // Returning here, before ResetTable, leaves the current table exactly as it was.
  if (landlordKnown && landlord < 0) return;
  const std::vector<int> onTable = CardsAt(msg, sr::ReloginAt::TableCards, kMaxPlayCards, false);
  // With no cards on the table the owner of the table cards defaults to the landlord, which is
  // what iTableCardOwnerPos receives below.
  int tableSeat = landlord;
  if (landlordKnown && !onTable.empty()) {
    // This chair byte is read unsigned and is only checked when cards actually lie on the table;
    // an empty table never looks at it.
    tableSeat = SeatOfChair(static_cast<std::uint8_t>(msg[sr::ReloginAt::TableChair]), "CallBackAgainLogin");
    if (tableSeat < 0) return;
  }

  // The reset happens only after all chair checks have passed, so a rejected snapshot never leaves
  // a half-cleared table.
  ResetTable();
  m_iCapScore = LittleEndianAt(msg, sr::ReloginAt::Cap);
  const int g = SignedByteAt(msg, sr::ReloginAt::Golden);
  m_TableItem.cHappyCard = static_cast<std::int8_t>(g);
  // The golden rank marks matching own cards below. A card is marked when code % 15 equals it:
  // with a rank of 5, card code 20 is marked because 20 % 15 = 5. A negative rank marks none.
  const int golden = GoldenRank();
  SRSelfHandCard* hand = GetSelfHand();
  if (hand != nullptr) hand->SetGoldenRank(golden);
  // Once the landlord is known, the first touch of a raised bottom card lowers them all.
  if (hand != nullptr && landlordKnown) hand->SetTurnStarted(true);
  if (SRTopUI* top = GetTopBar()) {
    int gold[kGoldCounts];
    // Gold-task counts are consecutive little-endian 4-byte values, the i-th at GoldTasks + 4 * i.
    for (int i = 0; i < kGoldCounts; ++i) gold[i] = LittleEndianAt(msg, sr::ReloginAt::GoldTasks + 4 * i);
    top->ShowGoldCardTask(g, gold, true, true);
    top->ShowTaskPanel(LittleEndianAt(msg, sr::ReloginAt::Task1), LittleEndianAt(msg, sr::ReloginAt::Task2), true);
  }

  // The snapshot is ordered by chair; each chair is mapped to a seat, and chairs that map outside
  // 0..kPlayerCount-1 are skipped so the seat-indexed arrays stay in bounds.
  for (int chair = 0; chair < kPlayerCount; ++chair) {
    const int seat = GetTablePosByTableNumExtra(static_cast<char>(chair));
    if (seat < 0 || seat >= kPlayerCount) continue;
    // The seats of the table take their widgets back.
    if (seat != kOwnSeat && GetPlayerNode(seat) != nullptr) {
      AddTableWidget(m_pPlayerShow[seat], kZSeatHead);
      AddTableWidget(m_pPlayerGameInfo[seat], kZSeatWidget);
      // Seat 3's played row goes under the other rows (z 3 against 4).
      AddTableWidget(m_pSendCard[seat], seat == 3 ? kZTopPlayedRow : kZPlayedRow);
      AddTableWidget(m_pHandCard[seat], kZSeatWidget);
    }
    // Bids are stored per seat even though they are read per chair; a negative bid is not drawn
    // below.
    m_TableItem.iPointDemand[seat] = SignedByteAt(msg, sr::ReloginAt::Bids + chair);
    if (seat == kOwnSeat) {
      // Without an own hand widget the own cards are skipped entirely.
      if (hand == nullptr) continue;
      for (int code : CardsAt(msg, sr::ReloginAt::OwnCards, kMaxPlayCards, false))
        hand->AddCard(code, false, false, false, -1, golden >= 0 && code % 15 == golden, false);
      hand->SortCards();
    } else if (SpriteCardManage* backs = CardRow(m_pHandCard[seat])) {
      // The count is clamped into 0..kMaxPlayCards, so a byte of -3 adds no backs and a byte of 40
      // adds at most kMaxPlayCards.
      const int count = std::clamp(SignedByteAt(msg, sr::ReloginAt::CardCounts + chair), 0, kMaxPlayCards);
      for (int i = 0; i < count; ++i) backs->AddCard(0, true, false, true, -1, false, false);
    }
  }

  // Still bidding: only the bids that were made are shown, and the bottom holds kBottomCards
  // unnamed cards.
  if (!landlordKnown) {
    for (int seat = 0; seat < kPlayerCount; ++seat) {
      const int bid = m_TableItem.iPointDemand[seat];
      if (m_pPlayerGameInfo[seat] != nullptr && bid >= 0)
        m_pPlayerGameInfo[seat]->ShowPoint(true, bid, g_ptPlayerInfoBG[seat]);
    }
    if (m_pBaseCard != nullptr)
      for (int i = 0; i < kBottomCards; ++i) m_pBaseCard->AddCard(0, true, true);
  } else {
    m_TableItem.iLandOwnerPos = landlord;
    if (m_pPlayerGameInfo[landlord] != nullptr)
      m_pPlayerGameInfo[landlord]->ShowLandOwner(true, g_ptSRLandOwner[landlord], true);
    // Every seat's row role is set here, so the landlord mark placed below knows whether its row
    // belongs to the landlord.
    for (int seat = 0; seat < kPlayerCount; ++seat) m_iRowRole[seat] = seat == landlord ? kLandlordRole : kFarmerRole;
    if (hand != nullptr) {
      hand->SetRole(landlord == kOwnSeat ? kLandlordRole : kFarmerRole);
      hand->RefreshCardMarks(true);
    }
    // When the table is empty this is the landlord's seat, as set when tableSeat was chosen.
    m_TableItem.iTableCardOwnerPos = tableSeat;
    SpriteCardManage* row = CardRow(m_pSendCard[tableSeat]);
    for (int code : onTable) {
      // The codes are recorded even when the seat has no card row, so the table state does not
      // depend on the widget.
      m_TableItem.vcTableCardIndex.push_back(code);
      if (row != nullptr) row->AddCard(code, false, false, true, -1, false, false);
    }
    if (row != nullptr && !onTable.empty()) {
      if (tableSeat == kOwnSeat)
        if (auto* own = dynamic_cast<SendCard*>(row)) own->ResetCardsPos();
      // The mark goes on the last card in the row and carries that row's role.
      row->SetLandlordMark(row->GetCardCount() - 1, m_iRowRole[tableSeat]);
    }
    // The shown cards are laid out only for a landlord in another seat; the own landlord's cards
    // are already in the own hand.
    if (msg[sr::ReloginAt::Shown] != 0 && landlord != kOwnSeat && m_pShowCard != nullptr) {
      m_pShowCard->SetSeat(landlord);
      m_pShowCard->SetOrigin(g_ptSRShowCardBg[landlord]);
      m_pShowCard->SetShowCardScale(1.0f);
      AddTableWidget(m_pShowCard, kZShowCard);
      for (int code : CardsAt(msg, sr::ReloginAt::ShownCards, kMaxPlayCards, false))
        m_pShowCard->AddCard(code, false, false, false, -1, false, true);
      m_pShowCard->SortCards();
      // Recording the seat lets the hand result remove this shown row later.
      m_TableItem.iShowCardTable = landlord;
    }
    // At most kBottomCards codes are read for the bottom.
    m_TableItem.vcBaseCardIndex = CardsAt(msg, sr::ReloginAt::Bottom, kBottomCards, false);
    if (m_pBaseCard != nullptr) {
      // Before the first play they stand where the landlord's naming turned
      // them; once the hand has begun, the top seat's played row reaches there.
      m_pBaseCard->setPosition(onTable.empty() ? g_ptSRTurnedBaseCard : g_ptSRBaseCard);
      for (int code : m_TableItem.vcBaseCardIndex) m_pBaseCard->AddCard(code, false, true);
    }
  }

  ArmOtherHands(true);
  m_TableItem.iFinalPoint = SignedByteAt(msg, sr::ReloginAt::FinalBid);
  m_TableItem.iBaseScore = LittleEndianAt(msg, sr::ReloginAt::BaseScore);
  m_TableItem.iTimes = SignedByteAt(msg, sr::ReloginAt::Times);
  if (SRTopUI* top = GetTopBar()) {
    // The top bar's final-point figure receives the base score, not iFinalPoint.
    top->SetFinalPoint(m_TableItem.iBaseScore);
    top->SetTimes(m_TableItem.iTimes, false);
    top->SetCardCountBtnEnabled(true);
    if (auto* counter = dynamic_cast<SRCardCounterLayer*>(top->GetCardCounter()))
      counter->SetRemainCards(reinterpret_cast<const std::uint8_t*>(msg + sr::ReloginAt::Remain));
    top->SetNumVisible(true);
  }
  if (hand != nullptr) hand->setTouchEnabled(true, false);
  if (m_pBottomUI != nullptr) {
    m_pBottomUI->SetUIInfo(GetPlayerNode(kOwnSeat));
    // Outside the iPad layout a running bottom bar is hidden after it has been refreshed.
    if (m_pBottomUI->isRunning() && g_bIpadLayout == 0) m_pBottomUI->setVisible(false);
  }
}

// ---------------------------------------------------------------- the hand result

void SRGameView::CallBackGameResultServer(char* msg, int len) {
  // The result fields sit at fixed offsets, so a short message is dropped before any state
  // changes.
  if (msg == nullptr || len < kResultSize) {
    cocos2d::log("SRGameView::CallBackGameResultServer: result of length %d is shorter than %d, dropped", len,
                 kResultSize);
    return;
  }
  ResetSeatHeadFigures();
  StopNetTest();
  // The hand is over: no own turn stays open under the result, and no tip
  // of the guide on its play.
  if (SRSelfHandCard* hand = GetSelfHand()) hand->CloseTurns();
  StopClock();
  EndPlayerGuides();
  const int spring = SignedByteAt(msg, sr::ResultAt::Spring);
  AniManage* anis = GetAniManage();
  // Spring types 1 and 2 double the multiple with saturation, for example 3 becomes 6, while
  // INT_MAX stays INT_MAX. They pick animation 0 or 1, and any other value leaves the multiple
  // unchanged.
  if (spring == 1 || spring == 2) {
    m_TableItem.iTimes = ddz::os::SaturatingMul(m_TableItem.iTimes, 2);
    if (m_pTopUI != nullptr) m_pTopUI->SetTimes(m_TableItem.iTimes, false);
    if (anis != nullptr) anis->ShowAni(new AniSpring(spring == 1 ? 0 : 1), false, true);
  }
  // Held until a result button acts.
  if (m_pResultLock == nullptr) m_pResultLock = MsgLockToken::Create(this);
  // A second Hold on a token that is already held does nothing more than log; the lock is not
  // stacked.
  if (!m_pResultLock->Hold()) cocos2d::log("SRGameView: the result already holds the messages");

  // With bThirdSwitch set to 1, the result is handed to AniResultEmpty together with the current
  // wall time instead of being shown at once.
  if (m_GlobalInfo.bThirdSwitch == 1 && anis != nullptr) {
    anis->ShowAni(new AniResultEmpty(this, msg, kResultSize, ddz::os::Clock().WallTimeSeconds()), false, true);
  } else {
    // The fixed result size is passed on, not len.
    ShowRoundResult(msg, kResultSize);
  }
  if (m_pBottomUI != nullptr) m_pBottomUI->ShowBottomSelfInfo(true);
}

void SRGameView::ShowRoundResult(const char* msg, int len) {
  // The guard is repeated so the method stands on its own for any caller.
  if (msg == nullptr || len < kResultSize) {
    cocos2d::log("SRGameView::ShowRoundResult: result of length %d is shorter than %d, dropped", len, kResultSize);
    return;
  }
  // Seats that no chair maps to keep a result of 0.
  int results[kMaxSeats] = {};
  for (int chair = 0; chair < kPlayerCount; ++chair) {
    const int seat = GetTablePosByTableNumExtra(static_cast<char>(chair));
    if (seat < 0 || seat >= kPlayerCount) continue;
    results[seat] = LittleEndianAt(msg, sr::ResultAt::Scores + 4 * chair);
    const int fee = LittleEndianAt(msg, sr::ResultAt::Fees + 4 * chair);
    PlayerNode* player = GetPlayerNode(seat);
    if (player != nullptr)
      player->iMoney = ddz::os::SaturatingAdd(player->iMoney, ddz::os::SaturatingSub(results[seat], fee));
    if (seat == kOwnSeat) {
      if (player != nullptr) m_GlobalInfo.iMoney = player->iMoney;
      // The own seat's cards are not laid out in a played row.
      continue;
    }
    // The seat's cards still in hand lie open in its played row.
    SpriteCardManage* row = CardRow(m_pSendCard[seat]);
    if (row == nullptr) continue;
    // The row's last play is cleared before the chair's leftover cards from its fixed-size block
    // (Cards + CardsPerChair * chair) are laid out.
    row->RemoveAllCards();
    for (int code : CardsAt(msg, sr::ResultAt::Cards + sr::ResultAt::CardsPerChair * chair,
                            sr::ResultAt::CardsPerChair, false))
      row->AddCard(code, false, false, true, -1, false, false);
  }
  // The cap counts as reached when cap / 3 (integer division) is at most multiple × base. The
  // product is formed in 64 bits so it cannot overflow. For example, cap 3000 with multiple 8 and
  // base 125 gives 1000 <= 1000, so it is capped. A cap of 0 never counts.
  const bool capped = m_iCapScore > 0 && static_cast<std::int64_t>(m_iCapScore / 3) <=
                                             static_cast<std::int64_t>(m_TableItem.iTimes) * m_TableItem.iBaseScore;
  if (SRResultLayer* screen = GetResultLayer()) {
    screen->iImageIndex = m_GlobalInfo.iHeadID;
    screen->bSendRocket = m_TableItem.bSendRocket;
    screen->bLandOwner = m_TableItem.iLandOwnerPos == kOwnSeat;
    // The window takes the first SRResultLayer::kSeats entries of the seat-indexed results.
    for (int seat = 0; seat < SRResultLayer::kSeats; ++seat) screen->vcResult[seat] = results[seat];
    screen->iSendBombNum = SignedByteAt(msg, sr::ResultAt::Value);
    screen->iSpringType = SignedByteAt(msg, sr::ResultAt::Spring);
    screen->bFenDing = capped;
    PutResultWindow(kZResult);
    // Nobody remarks on anything over the result window (the seats' tips
    // stand over it).
    if (m_pTalkTip != nullptr) m_pTalkTip->HoldIdleTips(true);
  }
  const int landlord = m_TableItem.iLandOwnerPos;
  // The landlord counts as the winner when its score is positive; the range check covers an
  // iLandOwnerPos of -1.
  ShowPlayerResultActs(landlord >= 0 && landlord < kMaxSeats && results[landlord] > 0);
  if (results[kOwnSeat] > 0) AddAllWinNum(1);
  // Persistent defaults are flushed once the win count may have changed.
  cocos2d::UserDefault::getInstance()->flush();
  for (int seat = 0; seat < kPlayerCount; ++seat) {
    PlayerGameInfo* info = m_pPlayerGameInfo[seat];
    if (info != nullptr && info->isRunning()) info->ShowPass(false, g_ptPlayerInfoBG[seat]);
  }
  if (m_pBottomUI != nullptr) m_pBottomUI->SetUIInfo(GetPlayerNode(kOwnSeat));
  // The landlord's shown row is removed only if one was placed and is still attached.
  if (m_TableItem.iShowCardTable != -1 && m_pShowCard != nullptr && m_pShowCard->getParent() != nullptr)
    m_pShowCard->removeFromParent();
  if (SRTopUI* top = GetTopBar()) {
    // The counter goes with its counts, and its button with it: the strip
    // it would open shows none until the next deal.
    top->ShowCardCounter(false);
    top->SetNumVisible(false);
    top->SetCardCountBtnEnabled(false);
    top->ShowGoldCardTask(-1, nullptr, false, false);
    top->ShowTaskPanel(0, 0, false);
  }
  if (m_pActivityLayer != nullptr) {
    // The web activity's hand count drops by one per result, and its button is removed when the
    // count reaches 0 (1 becomes 0). A count that is already 0 is left alone.
    if (auto* web = dynamic_cast<WEBActiveBtn*>(m_pActivityLayer->FindActiveBtn(kWebActivity))) {
      if (web->GetHandCount() > 0) {
        web->SetHandCount(web->GetHandCount() - 1);
        if (web->GetHandCount() < 1) m_pActivityLayer->RemoveActiveBtn(kWebActivity);
      }
    }
  }
}

// ---------------------------------------------------------------- the result window's buttons

void SRGameView::RemoveResultLayer() {
  // Undoes the tip hold placed when the window was put up.
  TakeResultWindowAway();
  if (m_pTalkTip != nullptr) m_pTalkTip->HoldIdleTips(false);
}

// Returns true only when a held token was actually released; with no token, or one already
// released, it returns false and changes nothing.
bool SRGameView::LowerResultLock() { return m_pResultLock != nullptr && m_pResultLock->Release(); }

bool SRGameView::IsResultLockHeld() const { return m_pResultLock != nullptr && m_pResultLock->IsHeld(); }

// The window goes and the table is reset before the next request is sent. The lock is lowered
// last, so held messages flow only after the request is on its way.
void SRGameView::OnResultBtnContinue() {
  RemoveResultLayer();
  ResetTable();
  if (m_pTopUI != nullptr) m_pTopUI->ShowCardCounter(true);
  if (IsSinglePlayer()) {
    SendReadyReq();
  } else {
    SendEscapeReq(kEscapeOtherTable);
  }
  LowerResultLock();
}

// A registered script handler takes precedence over the native quit question.
void SRGameView::ShowQuitMsgBox() {
  if (HasLuaHandler(kEventShowQuitMsgBox)) {
    DDZGameView::ShowQuitMsgBox();
    return;
  }
  AskToQuitTable();
}

// The lock is lowered before leaving; the window is not removed first.
void SRGameView::OnResultBtnQuit() {
  LowerResultLock();
  QuitGame(nullptr);
}

void SRGameView::OnResultBtnSmallGame() {
  RemoveResultLayer();
  ResetTable();
  LowerResultLock();
  SendEscapeReq(kEscapeMiniGame);
  // The wait box stays up for kMiniGameWaitSeconds.
  GameMsgBox::shareMessageBox()->ShowMessage(GameText(kTextMiniGameWait).c_str(), 6, this, nullptr, nullptr,
                                             kMiniGameWaitSeconds, 1, true, nullptr);
}
