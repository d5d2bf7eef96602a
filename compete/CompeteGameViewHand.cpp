// CompeteGameView: the messages of one hand after the deal (bidding turn 72,
// bid 54, landlord 55, play turn 73, played cards 56), the play effects, and
// what the own hand, the deal and the bottom-card row ask of the view.
//
// The dispatcher has checked each frame's minimum length; every table number
// goes through SeatOfTableNum before a per-seat array is indexed.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cardlogic/CardCodes.h"
#include "cardlogic/ClueCard.h"
#include "cards/BaseCard.h"
#include "cards/CompeteSelfHandCard.h"
#include "cards/SendCard.h"
#include "compete/CompeteGameView.h"
#include "gamedata/LayoutConfig.h"
#include "gamedata/TextTables.h"
#include "platform/engine/Log.h"
#include "platform/gamebase/AniBase.h"
#include "platform/os/Clock.h"
#include "platform/os/Random.h"
#include "platform/os/Saturate.h"
#include "table/GameSoundDDZ.h"
#include "widgets/CardTypeAnis.h"
#include "widgets/DoubleSignFlight.h"
#include "widgets/GameClock.h"
#include "widgets/PlayerGameInfo.h"
#include "widgets/PlayerShow.h"
#include "widgets/TopUI.h"

using cocos2d::Vec2;

namespace {

// Byte offsets into the whole frame of the hand's messages: the table number of the acting seat is
// at byte 8 in 72, 54, 55, 73 and 56, and goes through SeatOfTableNum before any per-seat array is
// used.
constexpr int kBody = 8;
// In 54 the bid is byte 9, read signed; in 55 byte 9 is the hand's final score, and the three
// bottom-card bytes follow from byte 10.
constexpr int kBidScore = 9;
constexpr int kLandlordScore = 9;
constexpr int kLandlordBottom = 10;
constexpr int kBottomCards = 3;
// In 56 the played card bytes start at byte 9 (at most kMaxPlayCards of them), and byte 33 set to
// 1 mutes a play of the own seat.
constexpr int kPlayedCards = 9;
constexpr int kPlayedSilent = 33;

// Kinds handed to the game clock and roles handed to the own hand's SetRole.
constexpr int kClockKindBid = 0;
constexpr int kClockKindPlay = 2;
constexpr int kLandlordRole = 2;
constexpr int kFarmerRole = 1;

// Voices of the seat's voice set.
constexpr int kVoiceNoCall = 3;
// PlayerTalk gets this plus Rand() % 2, so voice 5 or 6.
constexpr int kVoiceBeatIt = 5;  // 5 or 6 at random
// Played as "5.mp3" for every heard play that has cards, whatever its type.
constexpr int kPlayEffectSound = 5;
// First number: 1 for an even head id, 0 for an odd one; second: 0 or 1 at random.
constexpr const char* kPassVoice = "ddzcompete_pass_%d_%d.mp3";
constexpr int kZToast = 99;
constexpr int kTextSlowPlay = 20;

// Acts given to ShowPlayerAct by ShowHeadActs.
constexpr int kActWin = 2;
constexpr int kActLoss = 3;

// Read unsigned so a table number byte above 127 does not turn negative.
std::uint8_t ByteAt(const char* msg, int at) { return static_cast<std::uint8_t>(msg[at]); }

// The effect of a card type: its animation, whether the heads react, and
// its voice, when leading and when beating another play (-1: 5 or 6 at
// random; -2: none).
enum class Ani { None, Bomb, Rocket, Straight, PairStraight, Plane };
// One row of kPlayEffects: the card types from first to last (both included) share it; doubles
// doubles the table's times.
struct PlayEffect {
  int first;
  int last;
  Ani ani;
  bool doubles;
  bool heads;
  int leadVoice;
  int beatVoice;
};
constexpr int kBeatAtRandom = -1;
constexpr int kNoVoice = -2;
constexpr int kBombVoice = 16;
// EffectOf takes the first row whose range holds the type; a type in no row gets only the common
// play sound.
constexpr PlayEffect kPlayEffects[] = {
    {ddz::CardType::Bomb, ddz::CardType::Bomb, Ani::Bomb, true, true, kBombVoice, kBombVoice},
    {ddz::CardType::Rocket, ddz::CardType::Rocket, Ani::Rocket, true, true, 17, 17},
    {ddz::CardType::StraightFirst, ddz::CardType::StraightLast, Ani::Straight, false, true, 11, 11},
    {ddz::CardType::PairStraightFirst, ddz::CardType::PairStraightLast, Ani::PairStraight, false, true, 12, 12},
    {ddz::CardType::PlaneFirst, ddz::CardType::PlaneLast, Ani::None, false, true, 13, 13},
    {ddz::CardType::PlaneWingsFirst, ddz::CardType::PlaneWingsLast, Ani::Plane, false, true, 14, 14},
    {ddz::CardType::FourTwoSingles, ddz::CardType::FourTwoPairs, Ani::None, false, false, 15, kBeatAtRandom},
    {ddz::CardType::Triple, ddz::CardType::Triple, Ani::None, false, false, 18, kBeatAtRandom},
    {ddz::CardType::TripleSingle, ddz::CardType::TripleSingle, Ani::None, false, false, 9, kBeatAtRandom},
    {ddz::CardType::TriplePair, ddz::CardType::TriplePair, Ani::None, false, false, 10, kBeatAtRandom},
};

// A linear search; null when no row matches.
const PlayEffect* EffectOf(int cardType) {
  for (const PlayEffect& e : kPlayEffects)
    if (cardType >= e.first && cardType <= e.last) return &e;
  return nullptr;
}

// Card codes of up to `n` bytes from `at`, ended by the first byte that is 0
// or negative; bytes that name no card are skipped.
std::vector<int> PlayedCodes(const char* msg, int at, int n) {
  std::vector<int> codes;
  for (int i = 0; i < n; ++i) {
    // Signed, so every byte of 0x80 or more ends the list just as 0 does; for example bytes a, b,
    // 0, c give at most two codes and c is never read.
    const auto byte = static_cast<signed char>(msg[at + i]);
    if (byte <= 0) break;
    const int code = ddz::CardByteToCode(static_cast<std::uint8_t>(byte));
    if (code < 0) {
      cocos2d::log("CompeteGameView: card byte 0x%02x is not a card, skipped", static_cast<std::uint8_t>(byte));
      continue;
    }
    codes.push_back(code);
  }
  return codes;
}

// Null for a row of another kind, which the callers then skip.
SpriteCardManage* CardRow(Vell_SpriteCardManage* row) { return dynamic_cast<SpriteCardManage*>(row); }

}  // namespace

// ---------------------------------------------------------------- seats, clock, signs, voices

int CompeteGameView::PlaySecondsFor(int cardsLeft) {
  // For example 17 cards give 15 s, a full 20-card landlord hand 25 s, and 4 cards 8 s.
  if (cardsLeft < 5) return 8;
  if (cardsLeft < 10) return 10;
  if (cardsLeft < 20) return 15;
  return 25;
}

// False for a seat with no player node.
bool CompeteGameView::SeatHasFastClock(int seat) const {
  const PlayerNode* player = GetPlayerNode(seat);
  return player != nullptr && player->bShortClock != 0;
}

// Order of sources: the figure assigned to the seat, the own login's head for the own seat, the
// seat's shown head, then the player node; 0 for an out-of-range seat or when none is there.
int CompeteGameView::SeatHeadId(int seat) const {
  if (seat < 0 || seat >= kMaxSeats) return 0;
  // The figure the seat's head was given is the one it speaks with.
  if (g_iSeatHeadFigure[seat] >= 0) return g_iSeatHeadFigure[seat];
  if (seat == kOwnSeat) return m_GlobalInfo.iHeadID;
  if (seat >= 0 && seat < kMaxSeats && m_pPlayerShow[seat] != nullptr) return m_pPlayerShow[seat]->GetHeadID();
  const PlayerNode* player = GetPlayerNode(seat);
  return player != nullptr ? player->cHeadID : 0;
}

// The seat must be a valid one: g_ptClock is indexed by it without a check.
void CompeteGameView::ShowSeatClock(int seconds, int seat, int kind) {
  if (m_pGameClock != nullptr) m_pGameClock->ShowClock(seconds, seat, kind, g_ptClock[seat]);
}

void CompeteGameView::StopClock() {
  if (m_pGameClock != nullptr) m_pGameClock->ResetClock();
}

void CompeteGameView::HideGameClock() { StopClock(); }

// The sign is always hidden first, so a negative points value just clears it.
void CompeteGameView::ShowPointSign(int seat, int points) {
  PlayerGameInfo* info = m_pPlayerGameInfo[seat];
  if (info == nullptr) return;
  info->ShowCompetePoint(false, -1, g_ptPlayerInfoBG[seat]);
  if (points >= 0) info->ShowCompetePoint(true, points, g_ptPlayerInfoBG[seat]);
}

void CompeteGameView::HidePointSigns() {
  for (int seat = 0; seat < kPlayerCount; ++seat)
    if (m_pPlayerGameInfo[seat] != nullptr) m_pPlayerGameInfo[seat]->ShowCompetePoint(false, -1, g_ptPlayerInfoBG[seat]);
}

// The voice set is the one of the seat's head figure (SeatHeadId).
void CompeteGameView::PlayVoice(int seat, int voice) {
  GameSoundDDZ::shareGameSoundDDZ()->PlayerTalk(SeatHeadId(seat), voice);
}

// The landlord's seat shows the win act when landlordSide is true, the two others when it is
// false; for example landlord at seat 1 and landlordSide false: seats 0 and 2 win, seat 1 loses.
void CompeteGameView::ShowHeadActs(bool landlordSide) {
  const int landlord = m_TableItem.iLandOwnerPos;
  for (int seat = 0; seat < kPlayerCount; ++seat) {
    if (m_pPlayerShow[seat] == nullptr) continue;
    const bool won = (seat == landlord) == landlordSide;
    m_pPlayerShow[seat]->ShowPlayerAct(won ? kActWin : kActLoss, true);
  }
}

// ---------------------------------------------------------------- 72 bidding turn

void CompeteGameView::OnTurnPrompt(char* msg, int) {
  // Only the own seat gets the call buttons, limited by the highest bid so far.
  const int seat = SeatOfTableNum(ByteAt(msg, kBody), "OnTurnPrompt");
  if (seat < 0) return;
  const bool fast = SeatHasFastClock(seat);
  if (seat == kOwnSeat) {
    if (CompeteSelfHandCard* hand = GetSelfHand()) hand->ShowCallScoreButtons(m_TableItem.iFinalPoint);
  }
  ShowSeatClock(fast ? kFastBidSeconds : kBidSeconds, seat, kClockKindBid);
  // Several players: only a fast seat adds 5000 ms to the main message lock. Single player: the
  // own turn stops the clock just shown, another seat's turn adds 1000 ms.
  if (!IsSinglePlayer()) {
    if (fast) m_iLockMainMsgTime += kHoldFastBid;
  } else if (seat == kOwnSeat) {
    StopClock();
  } else {
    m_iLockMainMsgTime += kHoldSingleOtherBid;
  }
}

// ---------------------------------------------------------------- 54 a bid

void CompeteGameView::OnCallLandlordAct(char* msg, int) {
  const int seat = SeatOfTableNum(ByteAt(msg, kBody), "OnCallLandlordAct");
  if (seat < 0) return;
  // Signed, so a byte of 0x80 or more is a negative bid.
  const int score = static_cast<signed char>(msg[kBidScore]);
  StopClock();
  m_TableItem.iPointDemand[seat] = score;
  // The final point only rises; the top bar shows base times bid, saturated, e.g. base 100 and bid
  // 2 show 200.
  if (score > m_TableItem.iFinalPoint) {
    m_TableItem.iFinalPoint = score;
    if (m_pTopUI != nullptr) {
      m_pTopUI->SetFinalPoint(ddz::os::SaturatingMul(m_TableItem.iBaseScore, score));
      m_pTopUI->SetTimes(m_TableItem.iTimes, false);
    }
  }
  ShowPointSign(seat, score);
  // Bids 1 to 3 speak voices 0 to 2, 0 speaks the no-call voice; a negative bid speaks nothing.
  if (score > 0 && score <= 3) {
    PlayVoice(seat, score - 1);
  } else if (score == 0) {
    PlayVoice(seat, kVoiceNoCall);
  }
}

// ---------------------------------------------------------------- 55 landlord

void CompeteGameView::OnLandlordDecided(char* msg, int) {
  // A repeated landlord message is dropped here before it changes any state.
  if (!LandlordStillOpen("CompeteGameView::OnLandlordDecided")) return;
  const int seat = SeatOfTableNum(ByteAt(msg, kBody), "OnLandlordDecided");
  if (seat < 0) return;
  m_TableItem.iLandOwnerPos = seat;
  // The landlord owns the table cards, so its first play turn leads freely and its first play
  // counts as a lead in ShowPlayEffect.
  m_TableItem.iTableCardOwnerPos = seat;
  // From here OnPlayTurn accepts play turns.
  m_bPlayPhase = true;
  if (m_pPlayerGameInfo[seat] != nullptr) m_pPlayerGameInfo[seat]->ShowLandOwner(true, g_ptLandOwner[seat], false);
  // Bytes of 0 or less or that name no card are logged and left out, so the list can hold fewer
  // than three codes.
  m_TableItem.vcBaseCardIndex.clear();
  for (int i = 0; i < kBottomCards; ++i) {
    const auto byte = static_cast<signed char>(msg[kLandlordBottom + i]);
    const int code = byte > 0 ? ddz::CardByteToCode(static_cast<std::uint8_t>(byte)) : -1;
    if (code < 0) {
      cocos2d::log("CompeteGameView::OnLandlordDecided: bottom card byte 0x%02x is not a card, skipped",
                   static_cast<std::uint8_t>(byte));
      continue;
    }
    m_TableItem.vcBaseCardIndex.push_back(code);
  }
  TurnBottomCards();
  // Each other seat shows the landlord's three extra cards as backs; its card count, which the
  // play clock reads, grows by three.
  if (seat != kOwnSeat) {
    if (SpriteCardManage* backs = CardRow(m_pHandCard[seat])) {
      for (int i = 0; i < kBottomCards; ++i) backs->AddCard(0, true, false, true, -1, false, false);
    }
  }
  // Unlike a bid, this score replaces the final point even when lower.
  const int score = static_cast<signed char>(msg[kLandlordScore]);
  m_TableItem.iFinalPoint = score;
  if (m_pTopUI != nullptr) {
    m_pTopUI->SetFinalPoint(ddz::os::SaturatingMul(m_TableItem.iBaseScore, score));
    m_pTopUI->SetTimes(m_TableItem.iTimes, false);
  }
  CompeteSelfHandCard* hand = GetSelfHand();
  if (hand != nullptr) hand->SetRole(seat == kOwnSeat ? kLandlordRole : kFarmerRole);
  // Held only when another seat became landlord.
  if (seat != kOwnSeat) m_iLockMainMsgTime += kHoldLandlordOther;
  // After SetRole, so the marks follow the new role.
  if (hand != nullptr) hand->RefreshCardMarks(true);
}

void CompeteGameView::OnBaseCardShown() {
  // Only when the own seat is the landlord.
  if (m_TableItem.iLandOwnerPos != kOwnSeat) return;
  CompeteSelfHandCard* hand = GetSelfHand();
  if (hand == nullptr) return;
  // Raised until the first touch or the table lowers them; the player's own
  // picks stay.
  for (int code : m_TableItem.vcBaseCardIndex) hand->AddTableRaisedCard(code, true);
  hand->SetTurnStarted(true);
  // Unscheduled first so a second call restarts the two-second wait instead of keeping the earlier
  // one.
  unschedule(schedule_selector(CompeteGameView::LowerRaisedBaseCards));
  scheduleOnce(schedule_selector(CompeteGameView::LowerRaisedBaseCards), kBaseCardsRaisedSeconds);
}

void CompeteGameView::LowerRaisedBaseCards(float) {
  if (CompeteSelfHandCard* hand = GetSelfHand()) {
    hand->LowerTableRaisedCards();
    hand->UpdateOutCardButton();
  }
}

// ---------------------------------------------------------------- 73 play turn

void CompeteGameView::OnPlayTurn(char* msg, int) {
  const int seat = SeatOfTableNum(ByteAt(msg, kBody), "OnPlayTurn");
  if (seat < 0) return;
  if (!m_bPlayPhase) {
    // A late or repeated turn of a hand that is over (behind the next deal,
    // in its bidding): a play made on it would be no move of this hand.
    cocos2d::log("CompeteGameView::OnPlayTurn: a play turn outside the play phase, dropped");
    return;
  }
  // Bids are over once play turns come: their signs go.
  HidePointSigns();
  if (seat == kOwnSeat) {
    const int landlord = m_TableItem.iLandOwnerPos;
    if (landlord >= 0 && landlord < kPlayerCount && m_pPlayerGameInfo[landlord] != nullptr)
      m_pPlayerGameInfo[landlord]->ShowLandOwnerAni();
  }
  // The seat's pass sign and its last played row are cleared for its new turn.
  if (m_pPlayerGameInfo[seat] != nullptr) m_pPlayerGameInfo[seat]->ShowCompetePass(false, g_ptPlayerInfoBG[seat]);
  if (m_pSendCard[seat] != nullptr) m_pSendCard[seat]->RemoveAllCards();

  ddz::CardTypeInfo tableType;
  ddz::ClueCard::GetCardType(tableType, m_TableItem.vcTableCardIndex);
  // Nothing beats a rocket of another seat, so that turn gets the 1 s clock.
  const bool rocketByOther = tableType.type == ddz::CardType::Rocket && m_TableItem.iTableCardOwnerPos != seat;
  // A seat in auto-play (iTuoGuan 1) counts as fast.
  const bool fast = SeatHasFastClock(seat) || m_TableItem.iTuoGuan[seat] == 1;
  CompeteSelfHandCard* hand = GetSelfHand();
  const bool ownShortClock = seat == kOwnSeat && hand != nullptr && hand->GetAutoPlayCount() > 0;
  // The 1 s clock unless none of the short cases holds; then the seat's cards left choose it.
  int seconds = kFastPlaySeconds;
  if (!fast && !rocketByOther && !ownShortClock) {
    const int left = m_pHandCard[seat] != nullptr ? m_pHandCard[seat]->GetCardCount() : 0;
    seconds = PlaySecondsFor(left);
  }
  ShowSeatClock(seconds, seat, kClockKindPlay);
  if (seat == kOwnSeat) {
    // The others passed: the own seat leads freely.
    if (m_TableItem.iTableCardOwnerPos == kOwnSeat) m_TableItem.vcTableCardIndex.clear();
    if (hand != nullptr) {
      hand->SetLastTablePlayType(tableType.type);
      hand->ShowOutCardButtons(m_TableItem.vcTableCardIndex);
    }
    // Only clocks of 8 s or more get a deadline: for example a 15 s turn at wall time T gives T +
    // 12; the 1 s clock gives 0, no deadline.
    m_iSlowPlayDeadline =
        seconds >= 8 ? static_cast<int>(ddz::os::Clock().WallTimeSeconds()) + static_cast<int>(kSlowPlayShare * seconds)
                     : 0;
  }
  if (fast) m_iLockMainMsgTime += kHoldFastPlay;
}

// ---------------------------------------------------------------- 56 played cards

bool CompeteGameView::PlayIsHeard(const char* msg, int seat) const {
  // Byte 33 mutes only the own seat's play; other seats are always heard.
  return !(seat == kOwnSeat && msg[kPlayedSilent] == 1);
}

// True only when the top bar is a TopUI.
bool CompeteGameView::HasBottomCardsBar() const { return dynamic_cast<TopUI*>(m_pTopUI) != nullptr; }

void CompeteGameView::ShowBottomCardsOnBar(bool held) {
  if (auto* top = dynamic_cast<TopUI*>(m_pTopUI)) top->ShowBaseCards(m_TableItem.vcBaseCardIndex, held);
}

void CompeteGameView::BottomCardsAtTheFirstPlay() {
  // The card counter shows again only when the bottom cards really went to the bar.
  if (!BottomCardsToTheBar()) return;
  if (m_pTopUI != nullptr) m_pTopUI->ShowCardCounter(true);
}

void CompeteGameView::HandleOutCard(char* msg, int len) {
  if (msg == nullptr || len < MinMessageLength(kMsgPlayed)) return;
  const int seat = SeatOfTableNum(ByteAt(msg, kBody), "HandleOutCard");
  if (seat < 0) return;
  const std::vector<int> codes = PlayedCodes(msg, kPlayedCards, kMaxPlayCards);
  // A play that does not fit the seat is dropped before the clock or any table state changes.
  if (!PlayFitsSeat(seat, codes, 1, "CompeteGameView::HandleOutCard")) return;
  StopClock();
  BottomCardsAtTheFirstPlay();
  // The own play shows when the server takes it; one the server made for the
  // player ends the own turn first.
  if (seat == kOwnSeat) TakeServerPlayForPlayer();

  const bool heard = PlayIsHeard(msg, seat);
  const int headId = SeatHeadId(seat);
  GameSoundDDZ* sound = GameSoundDDZ::shareGameSoundDDZ();
  // No codes is a pass: the pass sign and a pass voice, no table change.
  if (codes.empty()) {
    if (m_pPlayerGameInfo[seat] != nullptr) m_pPlayerGameInfo[seat]->ShowCompetePass(true, g_ptPlayerInfoBG[seat]);
    if (heard) {
      char name[48];
      std::snprintf(name, sizeof name, kPassVoice, headId % 2 == 0 ? 1 : 0, static_cast<int>(ddz::os::Rand() % 2));
      sound->PlayerTalk(name);
    }
  } else {
    // Kept before the overwrite so ShowPlayEffect can tell a lead from a beat.
    const int previousOwner = m_TableItem.iTableCardOwnerPos;
    m_TableItem.vcTableCardIndex = codes;
    m_TableItem.iTableCardOwnerPos = seat;
    ddz::CardTypeInfo type;
    ddz::ClueCard::GetCardType(type, codes);
    // Counted saturating; a rocket only sets its flag.
    if (type.type == ddz::CardType::Bomb) m_TableItem.iSendBombNum = ddz::os::SaturatingAdd(m_TableItem.iSendBombNum, 1);
    if (type.type == ddz::CardType::Rocket) m_TableItem.bSendRocket = true;
    if (heard) {
      ShowPlayEffect(type.type, headId, previousOwner, seat);
      // Singles and pairs also say the card's value; the other types speak through ShowPlayEffect.
      if (type.type == ddz::CardType::Single || type.type == ddz::CardType::Pair)
        sound->PlayerTalkCard(headId, type.type, type.value);
    }
    if (m_pTopUI != nullptr) m_pTopUI->AddJPQCard(codes);
    MovePlayTo(seat, codes);
  }
  // A seat that has just emptied its hand adds 1000 ms to the main message lock.
  if (m_pHandCard[seat] != nullptr && m_pHandCard[seat]->GetCardCount() == 0) m_iLockMainMsgTime += kHoldHandEmptied;
}

void CompeteGameView::MovePlayTo(int seat, const std::vector<int>& codes) {
  // A seat's new play replaces what its row showed.
  if (m_pSendCard[seat] != nullptr) m_pSendCard[seat]->RemoveAllCards();
  // Moves the codes from the seat's hand into its played row.
  MovePlayedCards(seat, codes, kLandlordRole);
  if (seat == kOwnSeat) {
    if (CompeteSelfHandCard* own = GetSelfHand()) own->UpdateOutCardButton();
  }
}

// ---------------------------------------------------------------- play effects

void CompeteGameView::ShowPlayEffect(int cardType, int headId, int previousOwner, int seat) {
  GameSoundDDZ* sound = GameSoundDDZ::shareGameSoundDDZ();
  sound->PlayGameSound(std::to_string(kPlayEffectSound) + ".mp3");
  const PlayEffect* effect = EffectOf(cardType);
  if (effect == nullptr) return;
  AniManage* anis = GetAniManage();
  // Without an animation manager the new animation is given back with release() instead of shown.
  auto show = [anis](AniBase* ani, bool now) {
    if (anis == nullptr) {
      ani->release();
      return;
    }
    anis->ShowAni(ani, now, true);
  };
  // Bombs and rockets double the times, saturating: times 4 become 8.
  if (effect->doubles) {
    m_TableItem.iTimes = ddz::os::SaturatingMul(m_TableItem.iTimes, 2);
    if (m_pTopUI != nullptr) m_pTopUI->SetTimes(m_TableItem.iTimes, false);
  }
  switch (effect->ani) {
    case Ani::Bomb: show(new cjddz_AniSuperFallBomb(this, g_ptSuperBomb[0], g_ptSuperBomb[1]), true); break;
    case Ani::Rocket: show(new AniRocket(), true); break;
    case Ani::Straight: show(new AniShunzi(1), false); break;
    case Ani::PairStraight: show(new AniShunzi(2), false); break;
    case Ani::Plane: show(new AniPlane(), false); break;
    case Ani::None: break;
  }
  if (effect->heads) ShowHeadActs(seat == m_TableItem.iLandOwnerPos);
  // A lead when the seat itself held the table cards; for example a triple that leads speaks voice
  // 18, one that beats another play speaks 5 or 6.
  const bool leads = previousOwner == seat;
  const int voice = leads ? effect->leadVoice : effect->beatVoice;
  if (voice == kBeatAtRandom) {
    sound->PlayerTalk(headId, kVoiceBeatIt + static_cast<int>(ddz::os::Rand() % 2));
  } else if (voice != kNoVoice) {
    sound->PlayerTalk(headId, voice);
  }
}

// ---------------------------------------------------------------- the own hand's calls

void CompeteGameView::ShowSelfOutCard(const char*, int) {
  // The cards stay in the hand until the server's play for the own seat
  // moves them (HandleOutCard): a play it does not take (sent on a turn it
  // no longer counts) comes back as a new own turn with the hand whole.
  if (m_iSlowPlayCount < 0 || m_iSlowPlayDeadline <= 0) return;
  // Only plays after the deadline count; the fourth such play (count 4, above kSlowPlaysForTip 3)
  // shows the tip once, and -1 stops further counting.
  if (ddz::os::Clock().WallTimeSeconds() <= m_iSlowPlayDeadline) return;
  if (++m_iSlowPlayCount <= kSlowPlaysForTip) return;
  m_iSlowPlayCount = -1;
  ShowToast(CompeteText(kTextSlowPlay).c_str(), kZToast);
}

// ---------------------------------------------------------------- doubling and the multiple

void CompeteGameView::ShowDoubleAni(int seat, int factor) {
  // Made on the first doubling and kept for the following ones.
  if (!m_pDoubleSign) m_pDoubleSign = std::make_unique<DoubleSignFlight>(this);
  m_pDoubleSign->Show(seat, factor);
}

void CompeteGameView::ShowTableMultiple(int times) {
  // Passes true, where the view's own updates of the times pass false.
  if (m_pTopUI != nullptr) m_pTopUI->SetTimes(times, true);
}
