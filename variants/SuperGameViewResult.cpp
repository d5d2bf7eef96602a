// SuperGameView: the table reset between hands, the hand's result and the
// result panel's buttons, the jackpot notices and awards, the special-rule
// window and the re-login snapshot.
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "cardlogic/CardCodes.h"
#include "cards/BaseCard.h"
#include "cards/ErYieldCardLayer.h"
#include "cards/OtherHandCard.h"
#include "cards/SendCard.h"
#include "gamedata/LayoutConfig.h"
#include "gamedata/TextTables.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Action.h"
#include "platform/engine/UserDefault.h"
#include "platform/framework/YndConf.h"
#include "platform/framework/YndLocalData.h"
#include "platform/framework/YndRemoveChildManage.h"
#include "platform/gamebase/AniBase.h"
#include "platform/gamebase/MainMsgLock.h"
#include "platform/gamebase/MessageFields.h"
#include "platform/os/Clock.h"
#include "platform/os/Saturate.h"
#include "variants/SuperGameView.h"
#include "widgets/ActiveButtons.h"
#include "widgets/ActivityLayer.h"
#include "widgets/AwardDisplays.h"
#include "widgets/BottomUI.h"
#include "widgets/DoubleSignFlight.h"
#include "widgets/GameClock.h"
#include "widgets/PlayerGameInfo.h"
#include "widgets/PlayerShow.h"
#include "widgets/ResultAnis.h"
#include "widgets/ResultLayer.h"
#include "widgets/SpecialRuleLayer.h"
#include "widgets/TalkLayer.h"
#include "widgets/TaskUI.h"
#include "widgets/TopUI.h"

using cocos2d::Vec2;
using ddz::BigEndianAt;
using ddz::LittleEndianAt;

namespace {

// The hand result.
constexpr int kResultMoney = 12;
// Chair c's money change is read from 12 + 4c and its result number from 52 + 4c, each as four
// big-endian bytes, so chair 2's result number ends at byte 63.
constexpr int kResultNumber = 52;
// Each chair's cards take 20 bytes from 212 + 20c; a zero byte is an empty slot and is skipped.
constexpr int kResultCards = 212;
// A two-seat table reads only chairs 0 and 1, so the third block's 20 bytes at 252 sit where a
// three-seat table's chair 2 cards sit (212 + 20 × 2 = 252).
constexpr int kResultThirdBlock = 252;
constexpr int kResultSpringKind = 280;
constexpr int kResultSpring = 281;
// Read as a signed char, so a byte above 127 becomes negative and counts as "below 1" when the
// continue button picks its request.
constexpr int kResultSmallButton = 282;
constexpr int kCardsPerChair = 20;
// The point-demand value that marks a seat as doubled. The result reads it for the capped check
// and the doubled flags, and the snapshot reads it for the add marks.
constexpr int kDoubledDemand = 7;
constexpr int kZExtraRow = 2;
// The layout place of the two-seat table's third block.
constexpr int kThirdBlockPlace = 2;
constexpr int kZSpecialRules = 200;
constexpr int kZFirstYuanbaoTips = 1000;
constexpr int kTextNewPlayerHint = 193;
constexpr int kTextFirstYuanbao = 192;
// The Super text that names the two-seat table's third block.
constexpr int kTextOutOfTheGame = 18;

// The re-login snapshot.
constexpr int kSnapHands = 144;
// The hands fill 144..203 at 20 bytes per chair, so the three bottom-card bytes follow directly at
// 204..206.
constexpr int kSnapBottom = 204;
constexpr int kSnapLandlord = 207;
constexpr int kSnapFinalPoint = 209;
constexpr int kSnapTimes = 212;
constexpr int kSnapShown = 216;
// The table's last play takes 20 bytes (217..236), so the table owner's chair byte follows at 237
// and the three demand bytes at 238..240.
constexpr int kSnapTable = 217;
constexpr int kSnapTableOwner = 237;
constexpr int kSnapDemand = 238;
constexpr int kSnapBombs = 241;
constexpr int kSnapRocket = 242;
constexpr int kSnapCap = 244;
constexpr int kSnapBaseScore = 248;
constexpr int kSnapPlayed = 252;
// The played-card record runs 252..305, just short of the task fields that start at 308.
constexpr int kSnapPlayedBytes = 54;
constexpr int kSnapFee = 468;
constexpr int kSnapSubstitutes = 530;
// Substitutes and matched cards are parallel byte arrays indexed by pair p: matched byte p names a
// table card, and substitute byte p gives that card's mark.
constexpr int kSnapMatched = 534;
constexpr int kSnapTableType = 538;
constexpr int kSnapTableValue = 539;
// The task fields are four-byte values read out of offset order: sub-type at 308, amount at 312,
// main type at 316. The done flag and raw block lie past the table fields, at 540 and 544.
constexpr int kSnapTaskSubType = 308;
constexpr int kSnapTaskAmount = 312;
constexpr int kSnapTaskMainType = 316;
constexpr int kSnapTaskDone = 540;
constexpr int kSnapTaskRaw = 544;

// The jackpot notice: kind 4 an award, 7 a change of the own yuanbao.
constexpr int kJackpotKind = 9;
// The kind byte at 9 needs 10 bytes. A yuanbao change reads its amount at 12..15 and needs 16
// bytes. An award also reads the first-yuanbao flag at 21 and so needs 22.
constexpr int kJackpotKindSize = 10;
constexpr int kJackpotAmount = 12;
constexpr int kJackpotChangeSize = 16;
constexpr int kJackpotFirstYb = 21;
constexpr int kJackpotAwardSize = 22;
constexpr int kJackpotAward = 4;
constexpr int kJackpotYuanbaoChange = 7;

// Casting to unsigned keeps card bytes above 127 from turning negative before they are compared or
// decoded.
std::uint8_t ByteAt(const char* msg, int at) { return static_cast<std::uint8_t>(msg[at]); }
// Returns null when the row is not a SpriteCardManage, and each caller skips that row.
SpriteCardManage* Row(Vell_SpriteCardManage* row) { return dynamic_cast<SpriteCardManage*>(row); }

}  // namespace

// ---------------------------------------------------------------- the table reset

void SuperGameView::ResetTable() {
  // A yield layer that is not running keeps both its place and its pointer; only a running one is
  // detached here.
  if (m_pYieldLayer != nullptr && m_pYieldLayer->isRunning()) {
    m_pYieldLayer->removeFromParent();
    m_pYieldLayer = nullptr;
  }
  // The pointer is dropped even when the row had no parent, so the next two-seat result builds a
  // fresh third-block row instead of adding to the old one.
  if (m_pExtraShowCard != nullptr) {
    if (m_pExtraShowCard->getParent() != nullptr) m_pExtraShowCard->removeFromParent();
    m_pExtraShowCard = nullptr;
  }
  m_iLetCards = 0;
  m_iTablePlayType = ddz::CardType::Invalid;
  m_TableItem.Clear();
  if (m_pDoubleSign) m_pDoubleSign->Stop();
  CancelPendingSelectors();
  SuperSelfHandCard* own = GetSelfHand();
  if (own != nullptr) {
    // Touch stays off until a re-login snapshot turns it back on, so no card can be picked between
    // hands.
    own->setTouchEnabled(false, false);
    own->ResetTurnState();
    own->CloseTurns();
  }
  // All three seats are cleared even at a two-seat table, and each widget is checked for null
  // because a seat's widgets may not exist.
  for (int seat = 0; seat < 3; ++seat) {
    if (m_pSendCard[seat] != nullptr) m_pSendCard[seat]->RemoveAllCards();
    if (m_pHandCard[seat] != nullptr) m_pHandCard[seat]->RemoveAllCards();
    if (m_pPlayerGameInfo[seat] != nullptr) m_pPlayerGameInfo[seat]->ResetAll();
    if (m_pMingCard[seat] != nullptr) {
      m_pMingCard[seat]->RemoveAllCards();
      m_pMingCard[seat]->setVisible(false);
    }
  }
  if (m_pBaseCard != nullptr) m_pBaseCard->RemoveAllCard();
  StopClock();
  if (m_pTopUI != nullptr) {
    // The top bar is given -1 as its reset value; a snapshot later sets the real final point and
    // times.
    m_pTopUI->SetFinalPoint(-1);
    m_pTopUI->SetTimes(-1, false);
    m_pTopUI->ClearJQPCard();
    m_pTopUI->SetCardCountBtnEnabled(false);
  }
  if (m_pSuperTopUI != nullptr) m_pSuperTopUI->ClearBaseCards();
  EndPlayerGuides();
  // With the flag down, a hand result that arrives now is dropped until something sets the flag
  // again, such as the re-login snapshot.
  m_bHandRunning = false;
}

// ---------------------------------------------------------------- the result

bool SuperGameView::IsResultLockHeld() const { return m_pResultLock != nullptr && m_pResultLock->IsHeld(); }

// Gives false both when no lock was ever made and when the release itself fails.
bool SuperGameView::LowerResultLock() { return m_pResultLock != nullptr && m_pResultLock->Release(); }

void SuperGameView::RemoveResultScreen() { TakeResultWindowAway(); }

void SuperGameView::CallBackGameResultServer(char* msg, int len) {
  // Anything shorter than 8 bytes is ignored silently; longer but still short results go on and
  // are zero-padded below.
  if (msg == nullptr || len < 8) return;
  if (!m_bHandRunning) {
    cocos2d::log("SuperGameView::CallBackGameResultServer: no hand runs on the table, result dropped");
    return;
  }
  // The flag is lowered before any work, so a second result for the same hand falls into the drop
  // branch above.
  m_bHandRunning = false;
  // The result as far as it came, in a zeroed buffer of the full layout.
  std::array<char, kResultSize> copy{};
  // A 100-byte message fills bytes 0..99 and leaves the rest zero; a message longer than
  // kResultSize is cut to that size.
  std::memcpy(copy.data(), msg, static_cast<std::size_t>(std::min(len, kResultSize)));
  // The hand is over: no own turn stays open under the result, and no tip
  // of the guide on its play.
  if (SuperSelfHandCard* hand = GetSelfHand()) hand->CloseTurns();
  StopClock();
  EndPlayerGuides();
  ResetSeatHeadFigures();
  CountTodayHand();
  // The counters saturate instead of wrapping at the int limit.
  m_iGamesPlayed = ddz::os::SaturatingAdd(m_iGamesPlayed, 1);
  m_iGameState = 2;
  StopNetTest();
  AniManage* anis = GetAniManage();
  // A spring byte of 1 doubles the table multiple, for example 12 to 24. The kind byte picks the
  // animation variant: 1 gives variant 0 and any other value gives variant 1.
  if (copy[kResultSpring] == 1) {
    m_TableItem.iTimes = ddz::os::SaturatingMul(m_TableItem.iTimes, 2);
    ShowTableMultiple(m_TableItem.iTimes);
    if (anis != nullptr) anis->ShowAni(new AniSpring(copy[kResultSpringKind] == 1 ? 0 : 1), false, true);
  }
  // The lock is made once and reused for later hands. A failed hold is only logged, and the result
  // still goes on to the pause animation.
  if (m_pResultLock == nullptr) m_pResultLock = MsgLockToken::Create(this);
  if (!m_pResultLock->Hold()) cocos2d::log("SuperGameView::CallBackGameResultServer: the result already holds the messages");
  // The pause gets the zero-padded full-size buffer and the wall-clock time. Without an animation
  // manager it is ended at once and released, so its end callback runs inside this call.
  auto* pause = new AniResultEmpty(this, copy.data(), kResultSize, ddz::os::Clock().WallTimeSeconds());
  if (anis != nullptr) {
    anis->ShowAni(pause, false, true);
  } else {
    pause->CallBackAniEnd();
    pause->release();
  }
  if (m_pBottomUI != nullptr) m_pBottomUI->ShowBottomSelfInfo(true);
  // Only the two-seat table hides the pile sprite when the hand ends.
  if (m_iPlayerCountMode == ddz::PlayerCountMode::TwoSeat && m_pHandSprite != nullptr) m_pHandSprite->setVisible(false);
}

void SuperGameView::ShowRoundResult(const char* msg, int len) {
  // Unlike the server callback, this needs the full layout, because it reads up to the
  // small-button byte at 282.
  if (msg == nullptr || len < kResultSize) {
    cocos2d::log("SuperGameView::ShowRoundResult: result of length %d dropped", len);
    return;
  }
  // The top bar's button state goes to 2 while the result shows; continuing sets it to 1 and a
  // snapshot sets it to 0.
  if (m_pTopUI != nullptr) m_pTopUI->SetBtnOnState(2);
  m_iHandsShown = ddz::os::SaturatingAdd(m_iHandsShown, 1);
  PlayerNode* self = GetPlayerNode(kOwnSeat);
  // The new-player hint appears only on the first shown result, for a low-level own player at a
  // multiplayer table whose base score exceeds 50.
  if (m_iHandsShown == 1 && self != nullptr && self->iLevel < 2 && m_pTalkTip != nullptr && !IsSinglePlayer() &&
      m_TableItem.iBaseScore > 50)
    m_pTalkTip->TalkFreeTxt(kOwnSeat, GameText(kTextNewPlayerHint));

  // Results are indexed by seat, not by chair; a chair that maps to no seat in 0..2 leaves its
  // slot at zero.
  int results[ResultLayer::kSeats] = {};
  const int chairs = m_iPlayerCountMode == ddz::PlayerCountMode::TwoSeat ? 2 : 3;
  for (int chair = 0; chair < chairs; ++chair) {
    const int seat = SeatOfChair(chair, "ShowRoundResult");
    if (seat < 0 || seat > 2) continue;
    results[seat] = BigEndianAt(msg, kResultNumber + 4 * chair);
    const int money = BigEndianAt(msg, kResultMoney + 4 * chair);
    PlayerNode* player = GetPlayerNode(seat);
    // Every mapped seat's money changes by its signed amount. The own seat also updates the loss
    // tally and the global money, and its cards are not laid out.
    if (player != nullptr) player->iMoney = ddz::os::SaturatingAdd(player->iMoney, money);
    if (seat == kOwnSeat) {
      UpdateLoseAmount(money);
      if (player != nullptr) m_GlobalInfo.iMoney = player->iMoney;
      continue;
    }
    // The other seats' played cards are cleared, and their remaining hand is laid face up in the
    // shown row.
    if (m_pSendCard[seat] != nullptr) m_pSendCard[seat]->RemoveAllCards();
    SpriteCardManage* shown = Row(m_pMingCard[seat]);
    if (shown == nullptr) continue;
    shown->RemoveAllCards();
    AddTableWidget(shown, 1);
    shown->setVisible(true);
    for (int i = 0; i < kCardsPerChair; ++i) {
      const std::uint8_t byte = ByteAt(msg, kResultCards + kCardsPerChair * chair + i);
      // A zero byte is an empty slot, and a byte that does not decode gives -1; both are skipped.
      const int code = byte != 0 ? ddz::CardByteToCode(byte) : -1;
      if (code >= 0) shown->AddCard(code, false, false, true, -1, false, true);
    }
  }
  if (m_iPlayerCountMode == ddz::PlayerCountMode::TwoSeat) {
    // The third block, the cards no seat was dealt, face up where the third
    // seat of a three-seat table sits (the right one: the left holds the
    // let-cards panel); hidden as a row enters, shown once it holds them.
    if (m_pExtraShowCard == nullptr) {
      // The row is built once per hand; ResetTable drops it, so each hand's result starts with an
      // empty row.
      m_pExtraShowCard =
          new SmallShowCard(kThirdBlockPlace, g_ptShowCards[kThirdBlockPlace].x, g_ptShowCards[kThirdBlockPlace].y,
                            g_fShowCardScale);
      m_pExtraShowCard->autorelease();
      // No seat's head stands by these cards: a word says what they are.
      m_pExtraShowCard->SetCaption(SuperGameText(kTextOutOfTheGame));
      addChild(m_pExtraShowCard, kZExtraRow);
    }
    for (int i = 0; i < kCardsPerChair; ++i) {
      const std::uint8_t byte = ByteAt(msg, kResultThirdBlock + i);
      const int code = byte != 0 ? ddz::CardByteToCode(byte) : -1;
      if (code >= 0) m_pExtraShowCard->AddCard(code, false, false, true, -1, false, true);
    }
    // If all 20 bytes were empty, the row stays hidden.
    m_pExtraShowCard->setVisible(m_pExtraShowCard->GetCardCount() > 0);
  }
  m_GlobalInfo.iSmallBtnType = static_cast<signed char>(msg[kResultSmallButton]);

  // The 64-bit product cannot overflow; for example, times 24 × base 100 = 2400.
  const std::int64_t amount = static_cast<std::int64_t>(m_TableItem.iTimes) * m_TableItem.iBaseScore;
  // A two-seat table tests against the whole cap, and the other modes test against half of it: a
  // cap of 5000 gives 5000 or 2500. A cap of zero or below turns the test off.
  const std::int64_t capAt = m_iPlayerCountMode == ddz::PlayerCountMode::TwoSeat ? m_iAmountCap : m_iAmountCap / 2;
  bool capped = m_iAmountCap > 0 && amount > capAt;
  const bool landOwner = m_TableItem.iLandOwnerPos == kOwnSeat;
  auto* screen = GetResultScreen();
  // Two-seat and wildcard tables take this branch, which shows each seat's money and marks doubled
  // seats; the plain three-seat table passes the rocket and spring flags instead.
  if (m_iPlayerCountMode != ddz::PlayerCountMode::ThreeSeat) {
    std::uint8_t doubled[ResultLayer::kSeats] = {};
    for (int seat = 0; seat < 3; ++seat) {
      const PlayerNode* player = GetPlayerNode(seat);
      PlayerGameInfo* info = m_pPlayerGameInfo[seat];
      if (player == nullptr || info == nullptr) continue;
      const int place = PlaceOf(seat);
      // A seat left with less than 1 also gets the no-money tip, next to its money figure.
      if (player->iMoney < 1) info->ShowNoMoneyTips(true, g_ptNoMoneyPos[place]);
      info->ShowPlayerMoneInfo(true, player->iMoney, g_ptPlayerMoneyPos[place], false);
      if (m_TableItem.iPointDemand[seat] == kDoubledDemand) {
        doubled[seat] = 1;
        // An amount exactly at the cap counts as capped only if some seat doubled. For example,
        // with cap 2500 and amount 2500, capped turns true on the first doubled seat.
        if (!capped && m_iAmountCap > 0 && amount == capAt) capped = true;
      }
    }
    // The panel's two words name the base score and the bombs played; the
    // multiple shows on the top bar's board, over the result's dim.
    if (screen != nullptr)
      screen->IniResultInfo(m_GlobalInfo.iHeadID, landOwner, results, m_TableItem.iSendBombNum, false, false,
                            m_GlobalInfo.iSmallBtnType, m_TableItem.iBaseScore, capped, 0, doubled);
  } else if (screen != nullptr) {
    // The plain three-seat panel gets base score 0 and no doubled array, since it shows the rocket
    // and spring in their place.
    screen->IniResultInfo(m_GlobalInfo.iHeadID, landOwner, results, m_TableItem.iSendBombNum, m_TableItem.bSendRocket,
                          msg[kResultSpring] != 0, m_GlobalInfo.iSmallBtnType, 0, capped, 0, nullptr);
  }
  if (screen != nullptr) PutResultWindow(kZResult);
  const int landlord = m_TableItem.iLandOwnerPos;
  // The landlord side counts as the winner when its result is positive; an unset landlord gives
  // false.
  ShowPlayerResultActs(landlord >= 0 && landlord < 3 && results[landlord] > 0);
  RecordSingleHandResult(results[kOwnSeat]);
  // The flush writes out whatever the single-hand record stored.
  cocos2d::UserDefault::getInstance()->flush();
  for (int seat = 0; seat < 3; ++seat)
    if (m_pPlayerGameInfo[seat] != nullptr) m_pPlayerGameInfo[seat]->ShowPass(false, g_ptPlayerInfoBG[PlaceOf(seat)]);
  if (m_pBottomUI != nullptr) m_pBottomUI->SetUIInfo(self);
  // The task panel is removed with every result; a re-login snapshot builds a new one through
  // PutTaskPanel.
  if (m_pTaskUI != nullptr) {
    static_cast<cocos2d::Node*>(m_pTaskUI)->removeFromParent();
    m_pTaskUI = nullptr;
  }
  if (m_pTopUI != nullptr) {
    m_pTopUI->ShowCardCounter(false);
    m_pTopUI->SetNumVisible(false);
  }
  // Each shown result takes one hand off the web activity's count, and the button goes away when
  // the count reaches zero. For example, a count of 1 becomes 0 and the button is removed.
  if (m_pActivityLayer != nullptr) {
    if (auto* web = dynamic_cast<WEBActiveBtn*>(m_pActivityLayer->FindActiveBtn(ActivityLayer::kTypeWeb))) {
      if (web->GetHandCount() > 0) {
        web->SetHandCount(web->GetHandCount() - 1);
        if (web->GetHandCount() < 1) m_pActivityLayer->RemoveActiveBtn(ActivityLayer::kTypeWeb);
      }
    }
  }
  // No seat's hand counts as shown any more; a snapshot sets this again when the landlord's hand
  // is shown.
  m_iShownHandSeat = -1;
}

std::vector<cocos2d::Node*> SuperGameView::ExtraResultRows() const {
  // Gives an empty list when no third-block row exists, and otherwise that one row.
  if (m_pExtraShowCard == nullptr) return {};
  return {m_pExtraShowCard};
}

void SuperGameView::OnResultBtnContinue() {
  // When the lose limit check fails, the button's action is given back and the result screen and
  // lock stay as they are.
  if (!CheckLoseLimit()) {
    if (ResultLayer* screen = GetResultScreen()) screen->GiveBackAction();
    return;
  }
  m_iContinuedHands = ddz::os::SaturatingAdd(m_iContinuedHands, 1);
  RemoveResultScreen();
  ResetTable();
  // A small-button type below 1 at a multiplayer table sends an escape request in place of a ready
  // request.
  if (m_GlobalInfo.iSmallBtnType < 1 && !IsSinglePlayer()) {
    cocos2d::log("OnResultBtnContinue SendEscapeReq");
    SendEscapeReq(0);
  } else {
    SendReadyReq();
  }
  // The lock is lowered only after the table reset and the request, so queued messages resume on a
  // cleared table.
  LowerResultLock();
  if (m_pTopUI != nullptr) m_pTopUI->SetBtnOnState(1);
}

void SuperGameView::OnResultBtnQuit() {
  // Quitting lowers the lock first and clears the count of continued hands.
  LowerResultLock();
  m_iContinuedHands = 0;
  QuitGame(nullptr);
}

// ---------------------------------------------------------------- jackpot and awards

void SuperGameView::CallBackJackPotNotice(char* msg, int len) {
  // Each kind is read as far as its own last field.
  if (msg == nullptr || len < kJackpotKindSize) {
    cocos2d::log("SuperGameView::CallBackJackPotNotice: notice of length %d dropped", len);
    return;
  }
  // Kinds other than 4 and 7 get a need of 0 and are ignored without a log.
  const int kind = ByteAt(msg, kJackpotKind);
  const int need = kind == kJackpotAward ? kJackpotAwardSize : kind == kJackpotYuanbaoChange ? kJackpotChangeSize : 0;
  if (need == 0) return;
  if (len < need) {
    cocos2d::log("SuperGameView::CallBackJackPotNotice: kind %d of length %d is shorter than %d, dropped", kind, len,
                 need);
    return;
  }
  // The amount is four big-endian bytes at 12 for both kinds.
  const int amount = BigEndianAt(msg, kJackpotAmount);
  AniManage* anis = GetAniManage();
  if (kind == kJackpotAward) {
    if (anis != nullptr) anis->ShowAni(new AniTaskCompete(this), false, true);
    // Kind 1 adds the amount to the own yuanbao, in both the own player's node and the global
    // info.
    ShowAwardAni(2, 1, amount);
    // On the first-yuanbao flag, the tips window appears only if the local mall setting is 1 (its
    // default) and the agent config's check value is 0.
    if (ByteAt(msg, kJackpotFirstYb) == 1) {
      int checkApk = 0;
      GetConfValue(&checkApk, "yx_zizhi_check_apk", "agent.txt", "agent_info", 0);
      if (YndLocalData::sharedLocalData()->getIntegerForKey("key_lobby_show_mall", 1) == 1 && checkApk == 0)
        addChild(FirstGetYBTips::create(), kZFirstYuanbaoTips);
      const PlayerNode* self = GetPlayerNode(kOwnSeat);
      if (m_pTalkTip != nullptr && self != nullptr && self->iLevel < 2)
        m_pTalkTip->TalkFreeTxt(kOwnSeat, GameText(kTextFirstYuanbao));
    }
    return;
  }
  // A yuanbao change is handed to the variant's notice handler before the animation, with no award
  // animation of its own.
  variantnotice::JackpotYuanbaoChange(*this, amount);
  if (anis != nullptr) anis->ShowAni(new AniTaskCompete(this), false, true);
}

// Kind 0 adds to money and kind 1 to yuanbao, in both the own player node and the global info; any
// other kind only plays the animation and refreshes the bottom bar.
void SuperGameView::ShowAwardAni(int awardId, int kind, int amount) {
  if (AniManage* anis = GetAniManage()) anis->ShowAni(AniManageShowAward::Create(awardId, kind, amount, this), true, true);
  PlayerNode* self = GetPlayerNode(kOwnSeat);
  if (kind == 0) {
    if (self != nullptr) self->iMoney = ddz::os::SaturatingAdd(self->iMoney, amount);
    m_GlobalInfo.iMoney = ddz::os::SaturatingAdd(m_GlobalInfo.iMoney, amount);
  } else if (kind == 1) {
    if (self != nullptr) self->iYuanBao = ddz::os::SaturatingAdd(self->iYuanBao, amount);
    m_GlobalInfo.iYuanBao = ddz::os::SaturatingAdd(m_GlobalInfo.iYuanBao, amount);
  }
  if (m_pBottomUI != nullptr) m_pBottomUI->SetUIInfo(self);
}

// When the award ends, the global info is copied back into the own player node, so the global
// figures are the ones that count after an award.
void SuperGameView::OnAwardEnd(int) {
  PlayerNode* self = GetPlayerNode(kOwnSeat);
  if (self != nullptr) {
    self->iMoney = m_GlobalInfo.iMoney;
    self->iYuanBao = m_GlobalInfo.iYuanBao;
    // Only the two-seat and wildcard tables show a money figure under the own seat.
    if (m_iPlayerCountMode != ddz::PlayerCountMode::ThreeSeat && m_pPlayerGameInfo[kOwnSeat] != nullptr)
      m_pPlayerGameInfo[kOwnSeat]->ShowPlayerMoneInfo(true, self->iMoney, g_ptPlayerMoneyPos[kOwnSeat], false);
  }
  if (m_pBottomUI != nullptr) {
    m_pBottomUI->SetYBNum(m_GlobalInfo.iYuanBao);
    m_pBottomUI->SetMoneyNum(m_GlobalInfo.iMoney, false);
  }
}

// ---------------------------------------------------------------- the special rules

void SuperGameView::ShowSpecialRules(bool manual) {
  // Any earlier window with the same tag is removed first, so at most one rules window is shown at
  // a time.
  if (cocos2d::Node* old = getChildByTag(kSpecialRuleTag)) old->removeFromParent();
  SpecialRuleLayer* layer = SpecialRuleLayer::create();
  if (layer == nullptr) return;
  layer->SetRules(m_iPlayerCountMode, m_SpecialRules);
  layer->setTag(kSpecialRuleTag);
  addChild(layer, kZSpecialRules);
  // A window opened by hand stays until it is closed; an automatic one is removed through the
  // remove manager after kSpecialRuleSeconds.
  if (!manual) {
    layer->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(kSpecialRuleSeconds),
                                               cocos2d::CallFunc::create([layer, this] {
                                                 YndRemoveChildManage::sharedRemoveChildManage()->RemoveChild(layer, this);
                                               }),
                                               nullptr));
  }
}

// ---------------------------------------------------------------- the re-login snapshot

void SuperGameView::CallBackAgainLogin(char* msg, int len) {
  // The snapshot must be full length, and the table and own chair must exist; otherwise nothing on
  // the table is touched.
  if (msg == nullptr || len < kReloginSize) {
    cocos2d::log("SuperGameView::CallBackAgainLogin: snapshot of length %d is shorter than %d, dropped", len,
                 kReloginSize);
    return;
  }
  if (!m_bTableBuilt || OwnChair() < 0) {
    cocos2d::log("SuperGameView::CallBackAgainLogin: no table or no own chair, snapshot dropped");
    return;
  }
  // A negative landlord chair means no landlord yet, so the snapshot restores the bidding view.
  const int landlordChair = static_cast<signed char>(msg[kSnapLandlord]);
  const int landlord = landlordChair >= 0 ? SeatOfChair(landlordChair, "CallBackAgainLogin") : -1;
  // A landlord chair that maps to no seat drops the snapshot before ResetTable, leaving the table
  // untouched.
  if (landlordChair >= 0 && landlord < 0) return;
  // Every mode except the plain three-seat table uses the call-and-rob flow, with its times board,
  // fee and add marks.
  const bool callRob = m_iPlayerCountMode != ddz::PlayerCountMode::ThreeSeat;
  if (callRob && m_pSuperTopUI != nullptr) m_pSuperTopUI->ShowTimesBoard();
  ResetTable();
  // Raising the flag lets the next hand result through the server callback's drop check.
  m_bHandRunning = true;
  m_iGameState = 1;
  // The cap stored here is what the next result tests its amount against.
  m_iAmountCap = BigEndianAt(msg, kSnapCap);
  const bool shownHand = ByteAt(msg, kSnapShown) == 1;
  if (callRob && shownHand && landlord >= 0) {
    if (landlord != kOwnSeat && m_pMingCard[landlord] != nullptr) {
      AddTableWidget(m_pMingCard[landlord], 1);
      m_pMingCard[landlord]->setVisible(true);
    }
    m_iShownHandSeat = landlord;
  }
  if (callRob) {
    // The fee comes off every present seat's money, saturating; for example, 1000 with a fee of 30
    // becomes 970.
    const int fee = BigEndianAt(msg, kSnapFee);
    for (int seat = 0; seat < 3; ++seat) {
      PlayerNode* player = GetPlayerNode(seat);
      if (player == nullptr) continue;
      player->iMoney = ddz::os::SaturatingSub(player->iMoney, fee);
      if (m_pPlayerGameInfo[seat] != nullptr)
        m_pPlayerGameInfo[seat]->ShowPlayerMoneInfo(true, player->iMoney, g_ptPlayerMoneyPos[PlaceOf(seat)], false);
    }
  }
  const int chairs = m_iPlayerCountMode == ddz::PlayerCountMode::TwoSeat ? 2 : 3;
  for (int chair = 0; chair < chairs; ++chair) {
    const int seat = SeatOfChair(chair, "CallBackAgainLogin");
    if (seat < 0) continue;
    // The demand byte is read as signed, so bytes above 127 are stored as negative values.
    m_TableItem.iPointDemand[seat] = static_cast<signed char>(msg[kSnapDemand + chair]);
    SpriteCardManage* hand = Row(m_pHandCard[seat]);
    SpriteCardManage* shown = Row(m_pMingCard[seat]);
    for (int i = 0; i < kCardsPerChair; ++i) {
      const std::uint8_t byte = ByteAt(msg, kSnapHands + kCardsPerChair * chair + i);
      // A zero byte, or a negative byte that does not decode, is skipped. A non-negative byte that
      // does not decode still adds a face-down card for another seat.
      if (byte == 0 || (static_cast<signed char>(byte) < 0 && ddz::CardByteToCode(byte) < 0)) continue;
      const int code = ddz::CardByteToCode(byte);
      if (seat == kOwnSeat) {
        if (code >= 0 && hand != nullptr) hand->AddCard(code, false, false, true, -1, false, false);
      } else {
        // The other seats' hands get one face-down card per byte; only the shown landlord's row
        // receives the real faces.
        if (hand != nullptr) hand->AddCard(0, true, false, true, -1, false, false);
        if (seat == m_iShownHandSeat && shown != nullptr && code >= 0) shown->AddCard(code, false, false, true, -1, false, true);
      }
    }
  }
  // With no landlord, each seat's point demand is shown, with the opponent place's label raised by
  // 40. The bottom gets three face-down cards.
  if (landlord < 0) {
    for (int seat = 0; seat < 3; ++seat) {
      if (m_pPlayerGameInfo[seat] == nullptr) continue;
      const Vec2 at = g_ptPlayerInfoBG[PlaceOf(seat)] + (PlaceOf(seat) == kOpponentPlace ? Vec2(0, 40) : Vec2::ZERO);
      m_pPlayerGameInfo[seat]->ShowPoint(true, m_TableItem.iPointDemand[seat], at);
    }
    if (m_pBaseCard != nullptr)
      for (int i = 0; i < 3; ++i) m_pBaseCard->AddCard(0, true, true);
  } else {
    if (callRob) {
      for (int seat = 0; seat < 3; ++seat)
        if (m_pPlayerGameInfo[seat] != nullptr && m_TableItem.iPointDemand[seat] == kDoubledDemand)
          m_pPlayerGameInfo[seat]->ShowAddPound(true, g_ptPlayerJiaBeiPos[PlaceOf(seat)]);
    }
    m_TableItem.iLandOwnerPos = landlord;
    if (m_pPlayerGameInfo[landlord] != nullptr)
      m_pPlayerGameInfo[landlord]->ShowLandOwner(true, LandOwnerPointOf(landlord), true);
    const int ownerChair = static_cast<signed char>(msg[kSnapTableOwner]);
    // A negative owner chair gives no owner, and the landlord then takes the table row.
    int owner = ownerChair >= 0 ? SeatOfChair(ownerChair, "CallBackAgainLogin") : -1;
    std::vector<int> table;
    for (int i = 0; i < kCardsPerChair; ++i) {
      const std::uint8_t byte = ByteAt(msg, kSnapTable + i);
      const int code = byte != 0 ? ddz::CardByteToCode(byte) : -1;
      if (code >= 0) table.push_back(code);
    }
    // With no table cards or no owner, the landlord is set as the table's owner.
    if (table.empty() || owner < 0) owner = landlord;
    m_TableItem.iTableCardOwnerPos = owner;
    m_TableItem.vcTableCardIndex = table;
    m_iTablePlayType = static_cast<signed char>(msg[kSnapTableType]);
    if (SpriteCardManage* row = Row(m_pSendCard[owner])) {
      // Each substitute pair is used once. If the table holds two cards with the same code, and
      // pairs 0 and 2 both match it, the first card gets mark 0 and the second gets mark 2.
      std::array<bool, kWildPairs> taken{};
      for (int code : table) {
        int mark = -1;
        // Two-seat tables read no substitutes, so every table card keeps mark -1.
        if (m_iPlayerCountMode != ddz::PlayerCountMode::TwoSeat) {
          for (int p = 0; p < kWildPairs; ++p) {
            const std::uint8_t matched = ByteAt(msg, kSnapMatched + p);
            if (taken[p] || matched == 0 || ddz::CardByteToCode(matched) != code) continue;
            mark = ddz::CardByteToCode(ByteAt(msg, kSnapSubstitutes + p));
            taken[p] = true;
            break;
          }
        }
        row->AddCard(code, false, false, true, mark, false, false);
      }
      if (auto* send = dynamic_cast<SendCard*>(row)) {
        // The row is arranged by the snapshot's card type and value, and the own row's cards are
        // then set back to their positions.
        send->ArrangeByCardType(static_cast<signed char>(msg[kSnapTableType]), static_cast<signed char>(msg[kSnapTableValue]));
        if (owner == kOwnSeat) send->ResetCardsPos();
      }
      // When the landlord owns the table row, its last card carries the landlord mark.
      if (landlord == owner && row->GetCardCount() > 0) row->SetLandlordMark(row->GetCardCount() - 1, 2);
    }
    // The bottom cards are shown on the Super top bar; the base-card widget is emptied.
    m_TableItem.vcBaseCardIndex.clear();
    for (int i = 0; i < 3; ++i) {
      const std::uint8_t byte = ByteAt(msg, kSnapBottom + i);
      const int code = byte != 0 ? ddz::CardByteToCode(byte) : -1;
      if (code >= 0) m_TableItem.vcBaseCardIndex.push_back(code);
    }
    if (m_pBaseCard != nullptr) m_pBaseCard->RemoveAllCard();
    if (m_pSuperTopUI != nullptr) m_pSuperTopUI->ShowBaseCards(m_TableItem.vcBaseCardIndex);
    // Only a wildcard table whose shown hand belongs to the own landlord marks the own hand as
    // shown.
    if (m_iPlayerCountMode == ddz::PlayerCountMode::ThreeSeatWildcard && landlord == kOwnSeat && shownHand)
      if (SuperSelfHandCard* own = GetSelfHand()) own->ShowMingPaiMark();
  }
  // The other hands warn again at one to three cards.
  ArmSideHands(true);
  // The top bar shows base × final point; for example, base 50 and point 3 give 150.
  m_TableItem.iFinalPoint = static_cast<signed char>(msg[kSnapFinalPoint]);
  m_TableItem.iBaseScore = BigEndianAt(msg, kSnapBaseScore);
  m_TableItem.iTimes = BigEndianAt(msg, kSnapTimes);
  if (m_pTopUI != nullptr) {
    m_pTopUI->SetFinalPoint(ddz::os::SaturatingMul(m_TableItem.iBaseScore, m_TableItem.iFinalPoint));
    m_pTopUI->SetTimes(m_TableItem.iTimes, false);
    m_pTopUI->SetCardCountBtnEnabled(true);
    m_pTopUI->SetBtnOnState(0);
  }
  // Touch comes back on here, after ResetTable turned it off.
  if (SuperSelfHandCard* own = GetSelfHand()) own->setTouchEnabled(true, false);
  m_TableItem.iSendBombNum = static_cast<signed char>(msg[kSnapBombs]);
  m_TableItem.bSendRocket = msg[kSnapRocket] != 0;
  std::vector<int> played;
  for (int i = 0; i < kSnapPlayedBytes; ++i) {
    const std::uint8_t byte = ByteAt(msg, kSnapPlayed + i);
    // Bytes that are zero or above 127 (negative as signed) are skipped before decoding.
    if (static_cast<signed char>(byte) <= 0) continue;
    const int code = ddz::CardByteToCode(byte);
    if (code >= 0) played.push_back(code);
  }
  if (m_pTopUI != nullptr) {
    m_pTopUI->AddJPQCard(played);
    m_pTopUI->SetNumVisible(true);
  }
  if (m_pBottomUI != nullptr) m_pBottomUI->SetUIInfo(GetPlayerNode(kOwnSeat));
  if (!IsSinglePlayer()) {
    // The main type, sub-type and amount are passed as big-endian values, together with the raw
    // task block starting at 544.
    PutTaskPanel(BigEndianAt(msg, kSnapTaskMainType), BigEndianAt(msg, kSnapTaskSubType),
                 BigEndianAt(msg, kSnapTaskAmount), msg + kSnapTaskRaw);
    // The bottom cards are known: the panel's bottom-card animation has no more to show.
    m_pTaskUI->StopTaskAni();
    // The sub-type's bytes as stored (little-endian) gate the completed mark.
    if (LittleEndianAt(msg, kSnapTaskSubType) > 0 && ByteAt(msg, kSnapTaskDone) > 0) ShowTaskCompete();
  }
  // Two-seat tables also make sure the yield layer exists once the hand is restored.
  if (m_iPlayerCountMode == ddz::PlayerCountMode::TwoSeat) {
    // The pile stands for the bottom cards only while no landlord has them.
    if (m_pHandSprite != nullptr) m_pHandSprite->setVisible(landlord < 0);
    EnsureYieldLayer();
  }
}
