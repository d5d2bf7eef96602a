// SuperGameView: the deal (71) and its end with the task panel and the
// guide, the bid turn (72), the bids (54) by mode, the landlord and the
// bottom cards (55).
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cards/BaseCard.h"
#include "cards/DealCard.h"
#include "cards/ErYieldCardLayer.h"
#include "classic/RoundTaskConditions.h"
#include "gamedata/LayoutConfig.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/framework/PCBaseFrame.h"
#include "platform/gamebase/AniBase.h"
#include "platform/gamebase/BasePT.h"
#include "platform/gamebase/MessageFields.h"
#include "platform/os/Random.h"
#include "platform/os/Saturate.h"
#include "table/GameSoundDDZ.h"
#include "variants/SuperGameView.h"
#include "variants/SuperGameViewFields.h"
#include "widgets/ActiveButtons.h"
#include "widgets/ActivityLayer.h"
#include "widgets/BottomUI.h"
#include "widgets/GameClock.h"
#include "widgets/LobbyTopBull.h"
#include "widgets/PlayerGameInfo.h"
#include "widgets/ResultAnis.h"
#include "widgets/TaskUI.h"
#include "widgets/TopUI.h"

using cocos2d::Vec2;
using ddz::BigEndianAt;
using ddz::LittleEndianAt;

using cocos2d::Vec2;
using ddz::BigEndianAt;
using ddz::LittleEndianAt;
using namespace superview;

// ---------------------------------------------------------------- 71 deal

void SuperGameView::OnGameStart(char* msg, int len) {
  if (OwnChair() < 0) {
    cocos2d::log("SuperGameView::OnGameStart: no own chair 0..2, deal dropped");
    return;
  }
  // The first bidder's chair is checked here, before any table state changes, so a deal with a bad
  // chair leaves the table exactly as the last hand left it.
  if (SeatOfChair(ByteAt(msg, kDealFirstBidder), "OnGameStart") < 0) return;
  // The two-seat pile of cards still to come shows from the deal on; OnBaseCardShown hides it
  // again once the landlord takes the bottom cards.
  if (m_iPlayerCountMode == ddz::PlayerCountMode::TwoSeat && m_pHandSprite != nullptr) m_pHandSprite->setVisible(true);
  m_iGameState = 1;
  ResetTable();
  // The dispatcher drops bid-turn and play-turn messages while this flag is false, so turns only
  // come through after a deal has been accepted.
  m_bHandRunning = true;
  // In the two-seat and wildcard modes the table fee is taken from each seat's money when the deal
  // arrives. For example, money 100 with fee 20 shows 80. The saturating subtraction keeps a huge
  // fee from wrapping around the int.
  if (m_iPlayerCountMode != ddz::PlayerCountMode::ThreeSeat) {
    for (int seat = 0; seat < 3; ++seat) {
      PlayerNode* player = GetPlayerNode(seat);
      if (player == nullptr) continue;
      player->iMoney = ddz::os::SaturatingSub(player->iMoney, m_GlobalInfo.iTableFee);
      if (m_pPlayerGameInfo[seat] != nullptr)
        m_pPlayerGameInfo[seat]->ShowPlayerMoneInfo(true, player->iMoney, g_ptPlayerMoneyPos[PlaceOf(seat)], false);
    }
    // The bottom bar shows the same reduced money for the own seat as the seat panel does.
    if (const PlayerNode* self = GetPlayerNode(kOwnSeat); self != nullptr && m_pBottomUI != nullptr)
      m_pBottomUI->SetMoneyNum(self->iMoney, false);
  }
  // The top bar is only touched while it is in the running scene.
  if (m_pSuperTopUI != nullptr && m_pSuperTopUI->isRunning()) {
    m_pSuperTopUI->SetCardCountBtnEnabled(true);
    m_pSuperTopUI->SetBtnOnState(false);
  }
  // The cap is a big-endian int at byte 92 of the deal.
  m_iAmountCap = BigEndianAt(msg, kDealCap);
  ShowRoundTask(msg, len);
  if (m_pActivityLayer != nullptr) {
    // The counter is handed one less than its current left count.
    if (auto* counter = dynamic_cast<TVActiveBtn*>(m_pActivityLayer->FindActiveBtn(ActivityLayer::kTypeCounter)))
      counter->DecCount(ddz::os::SaturatingSub(counter->GetLeftCount(), 1));
  }
}

void SuperGameView::ShowRoundTask(char* msg, int len) {
  const int chair = OwnChair();
  // With no own chair, or with a deal shorter than its 116 bytes, nothing of the deal is shown or
  // acknowledged.
  if (chair < 0 || len < kDealSize) return;
  const int firstSeat = SeatOfChair(ByteAt(msg, kDealFirstBidder), "ShowRoundTask");
  if (auto* deal = dynamic_cast<DealCard*>(m_pDealCard))
    deal->SetSeatCount(m_iPlayerCountMode == ddz::PlayerCountMode::TwoSeat ? 2 : 3);
  // Each chair's 17 card bytes follow the 8-byte header in chair order. Chair 0 reads bytes 8 to
  // 24, chair 1 bytes 25 to 41 and chair 2 bytes 42 to 58, all before the base score at 64. The
  // face-up card is the byte at 69.
  StartDealRow(reinterpret_cast<const std::uint8_t*>(msg + kBody + kDealCards * chair), ByteAt(msg, kDealOpenCard),
               firstSeat);
  // The side hands stay disarmed while the deal runs; OnDealCardEnd arms them again when the deal
  // animation reports its end.
  ArmSideHands(false);
  // A single-player table gets no task panel and no net test, and it plays at base score 1.
  if (!IsSinglePlayer()) {
    const int mainType = BigEndianAt(msg, kDealTaskMainType);
    int amount = BigEndianAt(msg, kDealTaskAmount);
    bool doubled = false;
    if (m_pActivityLayer != nullptr) {
      // The money task counts as doubled while the web activity button still has hands or seconds
      // left.
      if (auto* web = dynamic_cast<WEBActiveBtn*>(m_pActivityLayer->FindActiveBtn(ActivityLayer::kTypeWeb)))
        doubled = web->GetHandCount() > 0 || web->GetLeftSec() > 0;
    }
    // Only a money task (main type 1) is doubled. The animation gets the full amount and the panel
    // gets half. For example, 400 shows 400 in the animation and 200 on the panel. The shift is
    // done unsigned.
    if (doubled && mainType == 1) {
      const int values[AniYBDouble::kTaskValues] = {amount};
      if (AniManage* anis = GetAniManage()) anis->ShowAni(new AniYBDouble(this, values), false, true);
      amount = static_cast<int>(static_cast<std::uint32_t>(amount) >> 1);
    }
    // The two raw ints start at byte 108: the add-percent at 108 and the add-seconds at 112.
    PutTaskPanel(mainType, BigEndianAt(msg, kDealTaskSubType), amount, msg + kDealTaskRaw1);
    const PlayerNode* self = GetPlayerNode(kOwnSeat);
    // The panel animation only plays for players below level 3.
    if (self != nullptr && self->iLevel < kLevelForTaskAni) m_pTaskUI->PlayTaskAni();
  }
  if (m_pTopUI != nullptr) m_pTopUI->SetNumVisible(true);
  if (IsSinglePlayer()) {
    m_TableItem.iBaseScore = 1;
  } else {
    m_TableItem.iBaseScore = BigEndianAt(msg, kDealBaseScore);
    StartNetTest();
  }
  // The deal is acknowledged with a zeroed 12-byte request of type kMsgDealReceived, sent after
  // the panel and the base score are set.
  std::array<char, 12> request{};
  SendMsgToMainSocket(request.data(), kMsgDealReceived, static_cast<int>(request.size()));
}

void SuperGameView::OnDealCardEnd() {
  // The deal lowered its own raise of the message lock before telling us.
  // Its layer goes from the table with the face-up card it turned; the table
  // owns it, so it is hidden until the next deal shows it again.
  if (m_pDealCard != nullptr) m_pDealCard->setVisible(false);
  // The table layer is hidden before the base handler runs.
  DDZGameView::OnDealCardEnd();
  // This pairs with ArmSideHands(false) in ShowRoundTask.
  ArmSideHands(true);
  // A new player sees the guide after the first few deals.
  if (m_GlobalInfo.iGuideShowTimes < kGuideShows && m_GlobalInfo.bGuideShown == 0) {
    // The count only rises when the guide was actually created. With kGuideShows at 5, a count of
    // 4 shows the guide once more and becomes 5; later deals skip it.
    if (PlayerGuide* guide = PlayerGuide::create(this, m_GlobalInfo.iGuideShowTimes)) {
      guide->setPosition(kGuideLift);
      addChild(guide, kZGuide);
      m_GlobalInfo.iGuideShowTimes += 1;
      // The raised count is written out at once, so the limit holds across sessions.
      WriteGuideInfo();
    }
  }
}

void SuperGameView::PutTaskPanel(int mainType, int subType, int amount, const char* raw) {
  // Any earlier panel leaves its parent first, so the table holds one task panel per deal.
  if (m_pTaskUI != nullptr) static_cast<cocos2d::Node*>(m_pTaskUI)->removeFromParent();
  // Main type 1 pays money, 2 yuanbao.
  const int prizeKind = mainType == 1 ? 0 : mainType == 2 ? 1 : -1;
  m_pTaskUI = new TaskUI(mainType, subType, amount, prizeKind);
  // After autorelease the panel is kept alive by its parent once addChild runs; m_pTaskUI is a
  // plain pointer and stays valid only while the panel is a child.
  m_pTaskUI->autorelease();
  // Both ints are copied byte for byte in host order, unlike the big-endian fields read with
  // BigEndianAt. raw+0 holds the percent and raw+4 the seconds.
  std::memcpy(&m_pTaskUI->m_iAddPercent, raw, sizeof(int));
  std::memcpy(&m_pTaskUI->m_iAddSeconds, raw + sizeof(int), sizeof(int));
  addChild(m_pTaskUI, kZTaskPanel);
}

void SuperGameView::ShowTaskCompete() {
  // The panel is only told when it is in the running scene.
  if (m_pTaskUI != nullptr && m_pTaskUI->isRunning()) m_pTaskUI->ShowTaskCompete();
}

// ---------------------------------------------------------------- 72 bid turn

void SuperGameView::OnTurnPrompt(char* msg, int) {
  // The bid turn carries the chair at body byte 0 and the phase at body byte 1.
  const int seat = SeatOfChair(ByteAt(msg, kBody), "OnTurnPrompt");
  if (seat < 0) return;
  const int phase = ByteAt(msg, kBody + 1);
  const bool shortClock = SeatHasShortClock(seat);
  // A seat with the short clock gets 5 seconds and any other seat 10.
  int seconds = shortClock ? 5 : 10;
  // The two-seat and wildcard modes bid by call, rob and double phases. ThreeSeat bids by points,
  // and its own seat is offered point choices measured against the current final point.
  const bool callRob = m_iPlayerCountMode != ddz::PlayerCountMode::ThreeSeat;
  // In two-seat mode the yield layer is created, if missing, before the first bid.
  if (m_iPlayerCountMode == ddz::PlayerCountMode::TwoSeat) EnsureYieldLayer();
  SuperSelfHandCard* hand = GetSelfHand();
  if (seat == kOwnSeat && hand != nullptr) {
    if (!callRob) {
      hand->ShowChoiceButtons(m_TableItem.iFinalPoint);
    } else if (phase == kPhaseCall) {
      hand->ShowAnswerPair(SelfHandCard::kPairCall);
    } else if (phase == kPhaseRob) {
      hand->ShowAnswerPair(SelfHandCard::kPairRob);
      // Rob and double answers always get 5 seconds on the own seat, short clock or not.
      seconds = 5;
    } else if (phase == kPhaseDouble) {
      hand->ShowAnswerPair(SelfHandCard::kPairDouble);
      seconds = 5;
    }
  }
  if (callRob) {
    // The seat's previous answer sign is cleared before its new turn.
    if (m_pPlayerGameInfo[seat] != nullptr) m_pPlayerGameInfo[seat]->ShowPoint(false, -1, g_ptPlayerInfoBG[PlaceOf(seat)]);
    // In the double phase no clock is drawn for another seat. The own seat either shows its own
    // clock or, while another seat answers, the waiting-for-farmers sign, which
    // HandleSendCardsServer hides at the first play turn.
    if (phase != kPhaseDouble) {
      ShowSeatClock(seconds, seat, kClockBid);
    } else if (seat == kOwnSeat) {
      if (m_pGameClock != nullptr) m_pGameClock->ShowClock(seconds, kOwnSeat, kClockBid, g_ptClock[1]);
    } else if (m_pPlayerGameInfo[kOwnSeat] != nullptr) {
      m_pPlayerGameInfo[kOwnSeat]->ShowWaitFarmerMul(true, g_ptWaitFarmerMul);
    }
  } else {
    ShowSeatClock(seconds, seat, kClockBid);
  }
  // Online, only a short-clock seat lengthens the message lock, by kHoldShortClockBid. Offline,
  // the own turn runs no clock, and any other seat's turn adds kHoldOtherSeatSingle.
  if (!IsSinglePlayer()) {
    if (shortClock) m_iLockMainMsgTime += kHoldShortClockBid;
  } else if (seat == kOwnSeat) {
    StopClock();
  } else {
    m_iLockMainMsgTime += kHoldOtherSeatSingle;
  }
}

// ---------------------------------------------------------------- 54 bid result

void SuperGameView::OnRobLandlordAct(char* msg, int) {
  const int seat = SeatOfChair(ByteAt(msg, kBody), "OnRobLandlordAct");
  if (seat < 0) return;
  // The action is read as a signed char, so a negative byte stays negative.
  const int action = static_cast<signed char>(msg[kBody + 1]);
  PlayerGameInfo* info = m_pPlayerGameInfo[seat];
  // The sign stands 40 points higher over the opponent place.
  const Vec2 signAt = g_ptPlayerInfoBG[PlaceOf(seat)] + (PlaceOf(seat) == kOpponentPlace ? Vec2(0, 40) : Vec2::ZERO);
  const bool callRob = m_iPlayerCountMode != ddz::PlayerCountMode::ThreeSeat;
  m_TableItem.iPointDemand[seat] = action;
  if (callRob) {
    // A double or no-double answer from another seat leaves the running clock alone. In that phase
    // the running clock is the own seat's, started by OnTurnPrompt.
    if (!(seat != kOwnSeat && (action == kActDouble || action == kActNoDouble))) StopClock();
    ClearPointSigns();
    if (info != nullptr) info->ShowPoint(true, action, signAt);
    switch (action) {
      case kActNoCall: PlayVoice(seat, kVoiceNoCall); break;
      case kActCall:
        // Rand() % 2 picks one of two voice variants, kVoiceCall or kVoiceCall+1.
        PlayVoice(seat, kVoiceCall + static_cast<int>(ddz::os::Rand() % 2));
        // A call resets the multiple to 1. A rob shows the current iTimes without changing it
        // here.
        m_TableItem.iTimes = 1;
        ShowTableMultiple(1);
        if (m_iPlayerCountMode == ddz::PlayerCountMode::ThreeSeatWildcard) ShowDoubleAni(seat, 0);
        break;
      case kActRob:
        PlayVoice(seat, kVoiceRob + static_cast<int>(ddz::os::Rand() % 2));
        ShowTableMultiple(m_TableItem.iTimes);
        // In two-seat mode, once the multiple is above 1, the sign flies in add form.
        ShowDoubleAni(seat, m_iPlayerCountMode == ddz::PlayerCountMode::TwoSeat && m_TableItem.iTimes > 1 ? 1 : 0);
        break;
      case kActNoRob: PlayVoice(seat, kVoiceNoRob); break;
      case kActDouble:
        if (info != nullptr) {
          const int place = PlaceOf(seat);
          info->ShowAddPound(true, g_ptPlayerJiaBeiPos[place]);
        }
        // The double answer has three voice variants.
        PlayVoice(seat, kVoiceDouble + static_cast<int>(ddz::os::Rand() % 3));
        break;
      case kActNoDouble: PlayVoice(seat, kVoiceNoDouble + static_cast<int>(ddz::os::Rand() % 2)); break;
      default: break;
    }
    // The call-rob modes end here; what follows is ThreeSeat point bidding.
    return;
  }
  StopClock();
  // Only a higher point raises the final point. The top bar shows base score times point,
  // saturated. For example, base 50 and point 3 show 150.
  if (action > m_TableItem.iFinalPoint) {
    m_TableItem.iFinalPoint = action;
    if (m_pTopUI != nullptr) {
      m_pTopUI->SetFinalPoint(ddz::os::SaturatingMul(m_TableItem.iBaseScore, action));
      m_pTopUI->SetTimes(m_TableItem.iTimes, false);
    }
  }
  ClearPointSigns();
  if (info != nullptr) info->ShowPoint(true, action, signAt);
  // Point 0 plays the no-call voice, and point n plays voice n-1, so points 1 to 3 play voices 0
  // to 2.
  PlayVoice(seat, action == 0 ? kVoiceNoCall : action - 1);
}

// ---------------------------------------------------------------- 55 landlord

void SuperGameView::OnLandlordDecided(char* msg, int) {
  if (!LandlordStillOpen("SuperGameView::OnLandlordDecided")) return;
  const int seat = SeatOfChair(ByteAt(msg, kBody), "OnLandlordDecided");
  if (seat < 0) return;
  // The landlord also becomes the table's card owner, so at the first play turn
  // HandleSendCardsServer clears the table and the landlord leads freely.
  m_TableItem.iLandOwnerPos = seat;
  m_TableItem.iTableCardOwnerPos = seat;
  if (m_pPlayerGameInfo[seat] != nullptr) m_pPlayerGameInfo[seat]->ShowLandOwner(true, LandOwnerPointOf(seat), false);
  m_TableItem.vcBaseCardIndex.clear();
  // The three bottom bytes follow the chair and the point. A byte that names no card is skipped,
  // so the list can hold fewer than three codes.
  for (int i = 0; i < kBottomCards; ++i) {
    const int code = CodeOf(ByteAt(msg, kBody + 2 + i));
    if (code >= 0) m_TableItem.vcBaseCardIndex.push_back(code);
  }
  TurnBottomCards();
  // Another seat's landlord hand grows by one face-down back for each bottom code that was read.
  if (seat != kOwnSeat) {
    if (SpriteCardManage* backs = Row(m_pHandCard[seat]))
      for (std::size_t i = 0; i < m_TableItem.vcBaseCardIndex.size(); ++i)
        backs->AddCard(0, true, false, true, -1, false, false);
  } else if (!IsSinglePlayer() && m_pTaskUI != nullptr && m_pTaskUI->isVisible() &&
             ddz::TaskMatches(m_pTaskUI->iSubType, 0, 0, msg + kBody + 2, nullptr)) {
    // The bottom-card tasks, as the classic table tests them.
    m_pTaskUI->PlayTaskAni();
  }
  // The call-rob modes keep their multiple. ThreeSeat takes its final point from body byte 1, read
  // signed.
  if (m_iPlayerCountMode != ddz::PlayerCountMode::ThreeSeat) {
    ShowTableMultiple(m_TableItem.iTimes);
  } else {
    m_TableItem.iFinalPoint = static_cast<signed char>(msg[kBody + 1]);
    if (m_pTopUI != nullptr) {
      m_pTopUI->SetFinalPoint(ddz::os::SaturatingMul(m_TableItem.iBaseScore, m_TableItem.iFinalPoint));
      m_pTopUI->SetTimes(m_TableItem.iTimes, false);
    }
  }
  ClearPointSigns();
  // Another seat becoming landlord adds kHoldLandlord to the message lock.
  if (seat != kOwnSeat) m_iLockMainMsgTime += kHoldLandlord;
  if (SuperSelfHandCard* hand = GetSelfHand()) {
    // The own hand learns whether it took the bottom cards before its card marks are redrawn.
    hand->SetLandlordTookBottomCards(seat == kOwnSeat);
    hand->RefreshCardMarks(true);
  }
  // A let-cards count received earlier is redrawn at the new landlord's seat.
  if (m_pYieldLayer != nullptr && m_pYieldLayer->isRunning() && m_iLetCards > 0)
    m_pYieldLayer->SetYieldNum(m_iLetCards, seat);
}

void SuperGameView::OnBaseCardShown() {
  DDZGameView::OnBaseCardShown();
  // The landlord holds the bottom cards now: the two-seat pile of cards
  // still to come leaves the middle of the felt, clear for the plays.
  if (m_pHandSprite != nullptr) m_pHandSprite->setVisible(false);
  // Only the own landlord raises the bottom cards in the hand.
  if (m_TableItem.iLandOwnerPos != kOwnSeat) return;
  SuperSelfHandCard* hand = GetSelfHand();
  if (hand == nullptr) return;
  // Raised until the first touch or the table lowers them; the player's own
  // picks stay.
  for (int code : m_TableItem.vcBaseCardIndex) hand->AddTableRaisedCard(code, true);
  // Unscheduling first turns a repeated call into a restart of the settle timer, not a second
  // schedule.
  unschedule(schedule_selector(SuperGameView::OnBaseCardTimer));
  scheduleOnce(schedule_selector(SuperGameView::OnBaseCardTimer), kBaseCardsSettleSeconds);
}

void SuperGameView::OnBaseCardTimer(float) {
  SuperSelfHandCard* hand = GetSelfHand();
  // The timer checks the landlord and the hand again, since either can change during the wait. It
  // lowers the raised cards before re-checking the selection.
  if (m_TableItem.iLandOwnerPos != kOwnSeat || hand == nullptr) return;
  hand->LowerTableRaisedCards();
  hand->CheckSelectedCards();
}
