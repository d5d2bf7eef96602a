// How HandReferee (support/HandReferee.h) reads each table's frames: the
// classic family (the classic table and the local server; the Super table
// shares its hand messages and adds the mode, the rules bytes and a play's
// type, key and wildcard pairs), the tournament's own deal and result, and
// the four-player table's messages; and the own hand's requests. Card bytes
// go through the one converter; what names no card is skipped. Included at
// the end of HandReferee.h. No GoogleTest here.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "cardlogic/CardCodes.h"
#include "cardlogic/ClassicMessages.h"
#include "cardlogic/SRMessages.h"
#include "cardlogic/SuperRules.h"

namespace ddz::test {

inline int HandReferee::LE(const std::uint8_t* p, std::size_t at) {
  return static_cast<int>(static_cast<std::uint32_t>(p[at]) | static_cast<std::uint32_t>(p[at + 1]) << 8 |
                          static_cast<std::uint32_t>(p[at + 2]) << 16 | static_cast<std::uint32_t>(p[at + 3]) << 24);
}
inline int HandReferee::BE(const std::uint8_t* p, std::size_t at) {
  return static_cast<int>(static_cast<std::uint32_t>(p[at]) << 24 | static_cast<std::uint32_t>(p[at + 1]) << 16 |
                          static_cast<std::uint32_t>(p[at + 2]) << 8 | static_cast<std::uint32_t>(p[at + 3]));
}
// A card byte read through the one converter; what names no card is skipped.
inline void HandReferee::AddCard(std::vector<CardCode>& cards, std::uint8_t byte) {
  if (byte == 0) return;
  const CardCode code = CardByteToCode(byte);
  if (code >= 0) cards.push_back(code);
}
// The cards of `count` card-byte places from `at` (empty places skipped).
inline std::vector<CardCode> HandReferee::CardsAt(const std::uint8_t* p, std::size_t len, std::size_t at,
                                                  std::size_t count) {
  std::vector<CardCode> cards;
  for (std::size_t i = 0; i < count && at + i < len; ++i) AddCard(cards, p[at + i]);
  return cards;
}
// The cards a Super play holds: each matched byte's card replaced by the
// joker that stands for it.
inline std::vector<CardCode> HandReferee::RealCards(std::vector<CardCode> shown, const std::uint8_t* subs,
                                                    const std::uint8_t* matched) {
  for (int i = 0; i < 4; ++i) {
    if (subs[i] == 0 || subs[i] == 255 || matched[i] == 0 || matched[i] == 255) continue;
    const CardCode stands = CardByteToCode(matched[i]);
    const auto at = std::find(shown.begin(), shown.end(), stands);
    if (at != shown.end()) *at = CardByteToCode(subs[i]);
  }
  return shown;
}

// ---- dispatch ----

inline void HandReferee::Feed(const std::uint8_t* buf, std::size_t len) {
  if (buf == nullptr || len < 8) return;
  switch (m_Table) {
    case Table::kClassic:
      return FeedClassic(buf, len, false);
    case Table::kSuper:
      return FeedClassic(buf, len, true);
    case Table::kCompete:
      return FeedCompete(buf, len);
    case Table::kFourPlayer:
      return FeedFourPlayer(buf, len);
  }
}
inline void HandReferee::FeedRequest(const std::uint8_t* buf, std::size_t len) {
  if (buf == nullptr || len < 8) return;
  const int type = buf[1];
  if (m_Table == Table::kFourPlayer) {
    if (type == sr::MsgType::Bid && len >= 12) OwnBidPressed(LE(buf, 8));
    if (type == sr::MsgType::Play && len >= sr::MsgSize::Play) {
      std::vector<CardCode> cards;
      for (int i = 0; i < buf[44] && i < sr::kPlayCardField; ++i) AddCard(cards, buf[8 + i]);
      OwnPlayPressed(cards);
    }
    return;
  }
  if (type == classic::MsgType::Bid && len >= 9) OwnBidPressed(buf[8]);
  if (type == classic::MsgType::Play && len >= 29) {
    std::vector<CardCode> cards;
    for (int i = 0; i < buf[28] && i < classic::kMaxPlayCards; ++i) AddCard(cards, buf[8 + i]);
    if (m_Table == Table::kSuper && len >= classic::SuperMsgSize::Play) cards = RealCards(cards, buf + 60, buf + 64);
    OwnPlayPressed(cards);
  }
}

inline void HandReferee::FeedRelogin(const std::uint8_t* buf, std::size_t len) {
  if (m_Table == Table::kSuper) FeedSuperRelogin(buf, len);
}

// ---- the tables ----

// The classic family: the classic table and the local server; the Super
// table shares its hand messages and adds the mode (61), the rules (38) and
// a play's type, key and wildcard pairs.
inline void HandReferee::FeedClassic(const std::uint8_t* buf, std::size_t len, bool super) {
  namespace mt = classic::MsgType;
  const int type = buf[1];
  if (super && type == 61 && len >= 12) return SetSuperMode(LE(buf, 8));
  if (super && type == 38 && len >= 23) {
    SpecialRuleFlags rules;
    for (int i = 0; i < SpecialRule::Count; ++i) rules.bytes[static_cast<std::size_t>(i)] = buf[17 + i] != 0 ? 1 : 0;
    return SetSpecialRules(rules);
  }
  if (type == mt::Deal && len >= classic::MsgSize::Deal) {
    std::vector<std::vector<CardCode>> hands;
    for (int c = 0; c < m_iChairs; ++c) hands.push_back(CardsAt(buf, len, 8 + 17 * static_cast<std::size_t>(c), 17));
    Deal(hands, buf[70], super ? BE(buf, 64) : 1);
    return;
  }
  // The call-and-rob tables' third phase is the doubling, after the landlord.
  constexpr int kDoublingPhase = 3;
  if (type == mt::BidTurn && len >= 10 && super && m_bCallRob && buf[9] == kDoublingPhase) return DoubleTurn(buf[8]);
  if (type == mt::BidTurn && len >= 9) return BidTurn(buf[8]);
  if (type == mt::BidResult && len >= 10) return Bid(buf[8], static_cast<std::int8_t>(buf[9]));
  if (type == mt::Landlord && len >= 13)
    return Landlord(buf[8], static_cast<std::int8_t>(buf[9]), CardsAt(buf, len, 10, 3));
  if (type == mt::PlayTurn && len >= 9) return PlayTurn(buf[8]);
  // Another seat shows its hand (the own seat's showing is its own request).
  constexpr int kShowHand = 23;
  if (super && type == kShowHand && len >= 29 && buf[8] != m_iOwnChair)
    return ShowHand(buf[8], CardsAt(buf, len, 9, 20));
  if (type == mt::Played && len >= 30) {
    StagedPlay play;
    play.shown = CardsAt(buf, len, 9, 20);
    if (super && len >= 41 && !play.shown.empty()) {
      if (buf[30] != 0) play.named = CardTypeInfo{static_cast<std::int8_t>(buf[30]), static_cast<std::int8_t>(buf[31])};
      for (int i = 0; i < 4; ++i) {
        const CardCode joker = buf[33 + i] == 0 ? -1 : CardByteToCode(buf[33 + i]);
        const CardCode standsFor = buf[37 + i] == 0 ? -1 : CardByteToCode(buf[37 + i]);
        if (joker >= 0 && standsFor >= 0) play.wildcards.emplace_back(joker, standsFor);
      }
    }
    return Play(buf[8], play);
  }
  if (type == mt::HandResult && len >= classic::MsgSize::HandResult) {
    StagedResult result;
    for (int c = 0; c < m_iChairs; ++c) {
      result.moneyChanges.push_back(BE(buf, 12 + 4 * static_cast<std::size_t>(c)));
      result.amounts.push_back(BE(buf, 52 + 4 * static_cast<std::size_t>(c)));
      result.kept.push_back(CardsAt(buf, len, 212 + 20 * static_cast<std::size_t>(c), 20));
    }
    result.spring = buf[281] == 1;
    if (!super) result.landlordWon = buf[280] == 1;
    Result(result);
    if (super && m_iSuperMode == PlayerCountMode::TwoSeat) OutOfPlay(CardsAt(buf, len, 252, 20));
  }
}

// The Super table's re-login snapshot (offsets from its start, header
// included; BE big-endian): each chair's 20 card bytes from 144, the bottom
// cards at 204, the landlord chair (int8) at 207, the final bid (int8) at
// 209, the multiple (BE) at 212, the play on the table from 217 and its
// owner (int8) at 237, each chair's last bidding action (int8) from 238, the
// base score (BE) at 248 and the 54 places of the cards played from 252 (a
// byte above 127 names none of them, as the table reads them).
inline void HandReferee::FeedSuperRelogin(const std::uint8_t* buf, std::size_t len) {
  constexpr std::size_t kSize = 552, kHands = 144, kBottom = 204, kLandlord = 207, kFinal = 209, kTimes = 212;
  constexpr std::size_t kTable = 217, kTableOwner = 237, kDemand = 238, kBase = 248, kPlayed = 252, kPlayedPlaces = 54;
  if (buf == nullptr || len < kSize) {
    Judge();
    Refuse("a re-login snapshot of " + std::to_string(len) + " bytes, which the table drops (it reads " +
           std::to_string(kSize) + ")");
    return;
  }
  StagedRelogin s;
  for (std::size_t c = 0; c < 3; ++c) s.hands.push_back(CardsAt(buf, len, kHands + 20 * c, 20));
  s.bottom = CardsAt(buf, len, kBottom, 3);
  s.landlord = static_cast<std::int8_t>(buf[kLandlord]);
  s.finalBid = static_cast<std::int8_t>(buf[kFinal]);
  s.multiple = BE(buf, kTimes);
  s.base = BE(buf, kBase);
  s.tablePlay = CardsAt(buf, len, kTable, 20);
  s.tableOwner = static_cast<std::int8_t>(buf[kTableOwner]);
  for (std::size_t i = 0; i < kPlayedPlaces; ++i)
    if (buf[kPlayed + i] < 128) AddCard(s.played, buf[kPlayed + i]);
  for (std::size_t c = 0; c < 3; ++c) s.demands.push_back(static_cast<std::int8_t>(buf[kDemand + c]));
  Relogin(s);
}

// The tournament table: its own deal and result, the classic bids and plays.
inline void HandReferee::FeedCompete(const std::uint8_t* buf, std::size_t len) {
  namespace mt = classic::MsgType;
  const int type = buf[1];
  if (type == mt::Deal && len >= 112) {
    std::vector<std::vector<CardCode>> hands;
    for (int c = 0; c < m_iChairs; ++c) hands.push_back(CardsAt(buf, len, 35 + 17 * static_cast<std::size_t>(c), 17));
    Deal(hands, -1, BE(buf, 88));
    std::vector<CardCode> faceUp;
    AddCard(faceUp, buf[9]);
    if (!faceUp.empty()) ShownHeld(buf[10], faceUp.front());
    return;
  }
  if (type == mt::HandResult && len >= 88) {
    StagedResult result;
    for (int t = 0; t < m_iChairs; ++t) {
      result.amounts.push_back(LE(buf, 76 + 4 * static_cast<std::size_t>(t)));
      result.kept.push_back(CardsAt(buf, len, 14 + 20 * static_cast<std::size_t>(t), 20));
    }
    result.landlordWon = buf[8] == 1;
    result.spring = buf[9] == 1;
    return Result(result);
  }
  if (type == mt::Deal || type == mt::HandResult) return;
  FeedClassic(buf, len, false);
}

inline void HandReferee::FeedFourPlayer(const std::uint8_t* buf, std::size_t len) {
  namespace st = sr::ServerType;
  const int type = buf[1];
  if (type == st::Deal && len >= static_cast<std::size_t>(sr::DealAt::Size)) {
    std::vector<std::vector<CardCode>> hands(static_cast<std::size_t>(m_iChairs));
    if (m_iOwnChair >= 0 && m_iOwnChair < m_iChairs)
      hands[static_cast<std::size_t>(m_iOwnChair)] = CardsAt(buf, len, sr::DealAt::OwnCards, sr::DealAt::OwnCardCount);
    Deal(hands, -1, LE(buf, sr::DealAt::BaseScore));
    std::vector<CardCode> marked;
    AddCard(marked, buf[sr::DealAt::LanderCard]);
    if (!marked.empty()) ShownHeld(buf[sr::DealAt::LanderChair], marked.front());
    return;
  }
  if (type == st::BidTurn && len >= static_cast<std::size_t>(sr::TurnAt::Size)) return BidTurn(buf[sr::TurnAt::Chair]);
  if (type == st::Bid && len >= static_cast<std::size_t>(sr::BidAt::Size))
    return Bid(buf[sr::BidAt::Chair], LE(buf, sr::BidAt::Value));
  if (type == st::Landlord && len >= static_cast<std::size_t>(sr::LandlordAt::Size))
    return Landlord(buf[sr::LandlordAt::Chair], LE(buf, sr::LandlordAt::FinalBid),
                    CardsAt(buf, len, sr::LandlordAt::Bottom, sr::LandlordAt::BottomCount));
  if (type == st::PlayTurn && len >= static_cast<std::size_t>(sr::TurnAt::Size))
    return PlayTurn(buf[sr::TurnAt::Chair]);
  if (type == st::Played && len >= static_cast<std::size_t>(sr::CardsAt::Size)) {
    StagedPlay play;
    play.shown = CardsAt(buf, len, sr::CardsAt::Cards, sr::CardsAt::Count);
    return Play(buf[sr::CardsAt::Chair], play);
  }
  if (type == st::ShowHand && len >= static_cast<std::size_t>(sr::CardsAt::Size))
    return ShowHand(buf[sr::CardsAt::Chair], CardsAt(buf, len, sr::CardsAt::Cards, sr::CardsAt::Count));
  if (type == classic::MsgType::HandResult && len >= static_cast<std::size_t>(sr::ResultAt::Size)) {
    StagedResult result;
    for (int c = 0; c < m_iChairs; ++c) {
      result.amounts.push_back(LE(buf, sr::ResultAt::Scores + 4 * static_cast<std::size_t>(c)));
      result.kept.push_back(CardsAt(buf, len,
                                    sr::ResultAt::Cards + sr::ResultAt::CardsPerChair * static_cast<std::size_t>(c),
                                    sr::ResultAt::CardsPerChair));
    }
    result.spring = buf[sr::ResultAt::Spring] == 1 || buf[sr::ResultAt::Spring] == 2;
    Result(result);
  }
}

}  // namespace ddz::test
