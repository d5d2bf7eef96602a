// A referee over a hand a test stages: it reads each game message a stage
// feeds its table (and what the own seat pressed) and judges it with the
// project's own rules engines, so that a staged game is one its table's rules
// allow. It refuses, with a line saying why:
// - a deal that gives a card twice, or a card its table's deck does not hold
//   (the two-seat Super table's deck has no 3 or 4), or a seat more or fewer
//   cards than it gets;
// - a bid out of turn, one that does not beat the highest bid, a landlord who
//   is not the highest bidder or a final bid that is not the highest bid
//   (call and rob: a landlord who is not the last to call or rob; a doubling
//   turn or a double outside the doubling between the landlord and the
//   first play);
// - a turn or a play out of turn; a play of cards the seat cannot hold (held
//   by another seat, already played, or more than it has left); a play its
//   table's engine does not read, or that does not beat the play on the
//   table; a pass on the seat's own lead; a joker standing for another card
//   where the table's rules allow no wildcard;
// - the own seat's bid or play that no press of the player's came before;
// - a re-login snapshot (the Super table's) that does not hold a hand its deal
//   could have come to: a card its table's deck does not hold or given twice,
//   the seats' cards and those played not adding up to the deal (every seat
//   17 until the landlord is named, then 17 and 20 at most), bottom cards that
//   are neither the landlord's nor played, a play on the table that is not
//   among those played, a base score below 1, a multiple the table's
//   doublings cannot make, or where the seats bid scores a final bid that is
//   not the landlord's bid above every other;
// - a result while every hand still holds cards, cards listed as kept that the
//   seat does not hold, cards listed as out of the game that are in it or
//   that do not make up the rest of the deck, an amount whose sign is not its
//   side's (winners above 0, losers below), the landlord-won and spring flags
//   against the hand, and, where the table's stakes follow from its figures,
//   an amount other than a farmer's stake (base x final bid x multiple, twice
//   for each of the farmer and the landlord who doubled) or, for the
//   landlord, the sum of the farmers' stakes.
// A seat whose cards no message shows is judged by what it could hold: a
// card it plays must be one no other seat is known to hold and that is not
// yet played, and what it keeps must make up the rest of its deal.
//
// The tables: the classic table (the local server's hands, whose stakes are
// the final bid x multiple; a game server's, judged by sign), the tournament
// table (stakes from the deal's base score), the four-player table (stakes
// from the deal's base score; bombs of four jokers and shown hands double)
// and the Super table, whose mode (message 61) picks the engine, the bidding
// and the deck and whose rules bytes (message 38) decide the wildcard; its
// stakes follow from the deal's base score, the bid (the table that
// bids scores) and the multiple as the table shows it (a call makes it 1,
// twice that on the three-seat table with wildcards; a rob doubles it, or
// adds 2 on the two-seat table once it is above 1; another seat's shown hand
// doubles it; bombs and rockets double it (on the three-seat table with
// wildcards when the seat's thrown bomb lands); a spring doubles it:
// Multiple()), and each seat's
// doubling. The deal's amount cap is not
// read: what a capped hand settles to is the game server's, so a stage
// deals without one.
//
// Feed takes a frame as the table's view gets it; FeedRequest a request the
// view sent (their readers: HandRefereeFrames.h). Refusals() keeps every
// refusal, Take() hands over the new ones. No GoogleTest here.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cardlogic/CardCodes.h"
#include "cardlogic/ClassicMessages.h"
#include "cardlogic/ClueCard.h"
#include "cardlogic/ErClueCard.h"
#include "cardlogic/SRClueCard.h"
#include "cardlogic/SRMessages.h"
#include "cardlogic/SuperClueCard.h"
#include "cardlogic/SuperRules.h"

namespace ddz::test {

// A card as a player names it: "♠5", "♥10", "小王".
inline std::string CardName(CardCode code) {
  if (code == kSmallJokerCode) return "小王";
  if (code == kBigJokerCode) return "大王";
  if (code < 0 || code > kMaxCardCode || code % 15 > 12) return "?" + std::to_string(code);
  static const char* const kSuits[] = {"♠", "♥", "♦", "♣"};
  static const char* const kRanks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
  return std::string(kSuits[code / 15]) + kRanks[code % 15];
}
inline std::string CardsName(const std::vector<CardCode>& cards) {
  if (cards.empty()) return "a pass";
  std::string text;
  for (CardCode c : cards) text += (text.empty() ? "" : " ") + CardName(c);
  return text;
}

class HandReferee {
 public:
  enum class Table { kClassic, kCompete, kFourPlayer, kSuper };
  enum class Stakes { kSign, kUnit };

  // The classic table. The local server's hands are staked at the final bid
  // x multiple (its base is 1); a game server's are judged by sign.
  static HandReferee Classic(bool localServer) {
    HandReferee r(Table::kClassic, 3, 1, 17, 3);
    r.m_Stakes = localServer ? Stakes::kUnit : Stakes::kSign;
    return r;
  }
  static HandReferee Compete() {
    HandReferee r(Table::kCompete, 3, 1, 17, 3);
    r.m_Stakes = Stakes::kUnit;
    r.m_bBaseFromDeal = true;
    return r;
  }
  static HandReferee FourPlayer() {
    HandReferee r(Table::kFourPlayer, sr::kChairs, 2, 25, 8);
    r.m_Stakes = Stakes::kUnit;
    r.m_bBaseFromDeal = true;
    return r;
  }
  // Three seats calling scores until message 61 says otherwise.
  static HandReferee Super() {
    HandReferee r(Table::kSuper, 3, 1, 17, 3);
    r.m_Stakes = Stakes::kUnit;
    r.m_bBaseFromDeal = true;
    return r;
  }

  // The chair whose bids and plays the player presses (-1: none).
  void SetOwnChair(int chair) { m_iOwnChair = chair; }
  // The Super table's mode and rules bytes, as messages 61 and 38 set them.
  void SetSuperMode(int mode) {
    m_iSuperMode = mode;
    m_iChairs = mode == PlayerCountMode::TwoSeat ? 2 : 3;
    m_bCallRob = mode != PlayerCountMode::ThreeSeat;
  }
  void SetSpecialRules(const SpecialRuleFlags& rules) { m_Special = rules; }

  // ---- what a stage feeds ----

  // A frame as the table's view gets it; types that are not the hand's pass
  // (the readers of each table's layouts: HandRefereeFrames.h).
  void Feed(const std::uint8_t* buf, std::size_t len);
  void Feed(const std::vector<std::uint8_t>& frame) { Feed(frame.data(), frame.size()); }
  // A re-login snapshot as the game base hands it to the table's view (the
  // Super table's; other tables' are not read).
  void FeedRelogin(const std::uint8_t* buf, std::size_t len);
  // A request the own seat's view sent (its bid or its play): the press whose
  // echo the table then shows.
  void FeedRequest(const std::uint8_t* buf, std::size_t len);
  void FeedRequest(const std::vector<std::uint8_t>& frame) { FeedRequest(frame.data(), frame.size()); }

  // The own seat pressed a bid (or a call-and-rob action): its echo must say it.
  void OwnBidPressed(int choice) { m_PressedBid = choice; }
  // The own seat pressed play with `cards` (none: a pass), as the cards it holds.
  void OwnPlayPressed(std::vector<CardCode> cards) {
    std::sort(cards.begin(), cards.end());
    m_PressedPlay = std::move(cards);
  }

  // ---- what the referee found ----

  const std::vector<std::string>& Refusals() const { return m_vcRefusals; }
  // The refusals since the last call.
  std::vector<std::string> Take() {
    std::vector<std::string> fresh(m_vcRefusals.begin() + static_cast<std::ptrdiff_t>(m_uTaken), m_vcRefusals.end());
    m_uTaken = m_vcRefusals.size();
    return fresh;
  }
  // The hand messages judged so far.
  std::size_t Judged() const { return m_uJudged; }
  // The hand's multiple as its table shows it (after the result, with the
  // spring's doubling).
  int Multiple() const { return m_iMultiple; }
  // The base score the hand is staked at, and the highest bid so far (0: no
  // seat bid yet; on the tables that call and rob, not kept).
  int Base() const { return m_iBase; }
  int HighestBid() const { return m_iHighest; }
  // The cards chair `chair` holds now.
  int HeldCount(int chair) const { return Held(m_Seats.at(static_cast<std::size_t>(chair))); }

  // ---- the hand, message by message (the frame readers call these) ----

  // A new hand: each chair's cards where the deal shows them (an empty list:
  // not shown), the chair that bids first (-1: the first bid turn says), the
  // base score.
  void Deal(const std::vector<std::vector<CardCode>>& shown, int firstBidder, int baseScore) {
    Judge();
    m_Seats = {};
    m_Placed.fill(0);
    m_Phase = Phase::kBidding;
    m_iNext = firstBidder;
    m_iBids = 0;
    m_bBiddingOver = false;
    m_iHighest = 0;
    m_iHighestChair = -1;
    m_iCaller = -1;
    m_iLandlord = -1;
    m_iFinal = 0;
    m_iMultiple = 1;
    m_Doubled.fill(false);
    m_iWinner = -1;
    m_iTableOwner = -1;
    m_TablePlay = {};
    m_PressedBid.reset();
    m_PressedPlay.reset();
    m_bHistoryUnknown = false;
    if (m_bBaseFromDeal) m_iBase = baseScore;
    for (int c = 0; c < m_iChairs; ++c) {
      Seat& seat = m_Seats[static_cast<std::size_t>(c)];
      const std::vector<CardCode> cards =
          static_cast<std::size_t>(c) < shown.size() ? shown[static_cast<std::size_t>(c)] : std::vector<CardCode>{};
      if (!cards.empty() && static_cast<int>(cards.size()) != m_iDealt)
        Refuse("the deal gives chair " + std::to_string(c) + " " + std::to_string(cards.size()) + " cards, not " +
               std::to_string(m_iDealt));
      for (CardCode card : cards)
        if (Place(card, "the deal gives " + CardName(card) + " to chair " + std::to_string(c)))
          seat.known.push_back(card);
      seat.hidden = std::max(0, m_iDealt - static_cast<int>(seat.known.size()));
    }
  }
  // A hand under way as a re-login snapshot restores it: each chair's cards
  // as listed, the bottom cards, the landlord (-1: the bidding goes on), the
  // final bid, the multiple and the base score, the play on the table and its
  // owner, every card played so far, and each chair's last bidding action.
  struct StagedRelogin {
    std::vector<std::vector<CardCode>> hands;
    std::vector<CardCode> bottom;
    int landlord = -1;
    int finalBid = 0;
    int multiple = 1;
    int base = 1;
    std::vector<CardCode> tablePlay;
    int tableOwner = -1;
    std::vector<CardCode> played;
    std::vector<int> demands;
  };
  void Relogin(const StagedRelogin& s) {
    Judge();
    m_Seats = {};
    m_Placed.fill(0);
    m_Doubled.fill(false);
    m_PressedBid.reset();
    m_PressedPlay.reset();
    m_iWinner = -1;
    m_bHistoryUnknown = true;
    const bool decided = s.landlord >= 0;
    if (decided && !ValidChair(s.landlord, "the re-login's landlord")) return;
    for (std::size_t c = 0; c < s.hands.size(); ++c) {
      if (s.hands[c].empty()) continue;
      const std::string chair = "chair " + std::to_string(c);
      if (static_cast<int>(c) >= m_iChairs) {
        Refuse("the re-login gives " + chair + " cards on a table of " + std::to_string(m_iChairs) + " seats");
        continue;
      }
      for (CardCode card : s.hands[c])
        if (Place(card, "the re-login gives " + CardName(card) + " to " + chair)) m_Seats[c].known.push_back(card);
    }
    for (CardCode card : s.played) Place(card, "the re-login lists " + CardName(card) + " as played");
    for (CardCode card : s.tablePlay)
      if (!Contains(s.played, card))
        Refuse("the re-login's play on the table holds " + CardName(card) + ", which is not among the cards played");
    if (static_cast<int>(s.bottom.size()) != m_iBottom)
      Refuse("the re-login shows " + std::to_string(s.bottom.size()) + " bottom cards, not " + std::to_string(m_iBottom));
    for (CardCode card : s.bottom) {
      if (!decided) {
        Place(card, "the re-login's bottom card " + CardName(card));
      } else if (!Contains(m_Seats[static_cast<std::size_t>(s.landlord)].known, card) && !Contains(s.played, card)) {
        Refuse("the re-login's bottom card " + CardName(card) + " is neither in the landlord's hand nor played");
      }
    }
    int held = 0;
    for (int c = 0; c < m_iChairs; ++c) {
      const int count = Held(m_Seats[static_cast<std::size_t>(c)]);
      held += count;
      const int most = m_iDealt + (c == s.landlord ? m_iBottom : 0);
      if (decided ? count > most : count != m_iDealt)
        Refuse("the re-login gives chair " + std::to_string(c) + " " + std::to_string(count) + " cards, " +
               (decided ? "more than its " : "not the ") + std::to_string(most) + (decided ? "" : " of the deal"));
    }
    const int dealt = m_iChairs * m_iDealt + (decided ? m_iBottom : 0);
    if (held + static_cast<int>(s.played.size()) != dealt)
      Refuse("the re-login's hands hold " + std::to_string(held) + " cards and " + std::to_string(s.played.size()) +
             " are played, where the deal gave " + std::to_string(dealt));
    if (s.base < 1) Refuse("the re-login's base score is " + std::to_string(s.base));
    const bool power = s.multiple >= 1 && (s.multiple & (s.multiple - 1)) == 0;
    const bool twoSeat = m_Table == Table::kSuper && m_iSuperMode == PlayerCountMode::TwoSeat;
    if (twoSeat ? !(s.multiple == 1 || (s.multiple > 0 && s.multiple % 2 == 0)) : !power)
      Refuse("the re-login's multiple " + std::to_string(s.multiple) + " is none the table's doublings make");
    const auto demand = [&](int c) {
      return static_cast<std::size_t>(c) < s.demands.size() ? s.demands[static_cast<std::size_t>(c)] : -1;
    };
    if (!m_bCallRob && decided) {
      if (s.finalBid < 1 || s.finalBid > 3 || demand(s.landlord) != s.finalBid)
        Refuse("the re-login's final bid " + std::to_string(s.finalBid) + " is not the landlord's bid " +
               std::to_string(demand(s.landlord)));
      for (int c = 0; c < m_iChairs; ++c)
        if (c != s.landlord && demand(c) >= s.finalBid)
          Refuse("the re-login's chair " + std::to_string(c) + " bid " + std::to_string(demand(c)) +
                 ", not below the landlord's " + std::to_string(s.finalBid));
    }
    // The hand goes on from here; the order of the bids and plays before it
    // is not known.
    m_iLandlord = s.landlord;
    m_iFinal = m_bCallRob ? 1 : s.finalBid;
    m_iMultiple = s.multiple;
    m_iBase = s.base;
    m_iNext = -1;
    m_iHighest = 0;
    m_iHighestChair = -1;
    m_iCaller = -1;
    m_iBids = 0;
    for (int c = 0; c < m_iChairs; ++c) {
      const int d = demand(c);
      if (m_bCallRob) {
        m_Doubled[static_cast<std::size_t>(c)] = d == classic::BidChoice::Double;
        if (d == classic::BidChoice::Call) m_iCaller = c;
        if (d == classic::BidChoice::Call || d == classic::BidChoice::Rob) m_iHighestChair = c;
      } else if (d > m_iHighest) {
        m_iHighest = d;
        m_iHighestChair = c;
      }
      if (d >= 0) ++m_iBids;
    }
    m_bBiddingOver = decided;
    m_Phase = decided ? Phase::kPlaying : Phase::kBidding;
    m_bPlayed = !s.played.empty();
    m_TablePlay = {};
    m_iTableOwner = decided ? s.landlord : -1;
    if (decided && !s.tablePlay.empty() && s.tableOwner >= 0 && s.tableOwner < m_iChairs) {
      m_TablePlay = Read(s.tablePlay, static_cast<int>(s.tablePlay.size()));
      m_iTableOwner = s.tableOwner;
    }
  }

  // A card the table shows chair `chair` holds (the deal's marked card).
  void ShownHeld(int chair, CardCode card) {
    if (!InHand() || !ValidChair(chair, "a card shown held")) return;
    Seat& seat = m_Seats[static_cast<std::size_t>(chair)];
    if (Contains(seat.known, card)) return;
    if (seat.hidden > 0 && Place(card, CardName(card) + " shown in chair " + std::to_string(chair) + "'s hand")) {
      seat.known.push_back(card);
      --seat.hidden;
    } else if (seat.hidden == 0) {
      Refuse(CardName(card) + " shown in chair " + std::to_string(chair) + "'s hand, which does not hold it");
    }
  }

  // A call-and-rob table's doubling turn (the bid turn of its third phase):
  // after the landlord is named, before the first play.
  void DoubleTurn(int chair) {
    Judge();
    if (!ValidChair(chair, "a doubling turn")) return;
    if (!m_bCallRob || m_Phase != Phase::kPlaying || m_bPlayed)
      Refuse("chair " + std::to_string(chair) + "'s doubling turn outside the doubling before the first play");
  }

  void BidTurn(int chair) {
    Judge();
    if (!ValidChair(chair, "a bid turn") || !InPhase(Phase::kBidding, "a bid turn")) return;
    if (m_iNext >= 0 && chair != m_iNext)
      Refuse("chair " + std::to_string(chair) + "'s bid turn comes before chair " + std::to_string(m_iNext) + "'s");
    if (m_iNext < 0) m_iNext = chair;
  }

  void Bid(int chair, int choice) {
    Judge();
    if (!ValidChair(chair, "a bid")) return;
    if (chair == m_iOwnChair) {
      if (!m_PressedBid) {
        Refuse("the own seat's bid " + std::to_string(choice) + " came without a press");
      } else if (*m_PressedBid != choice) {
        Refuse("the own seat pressed " + std::to_string(*m_PressedBid) + " but its bid reads " +
               std::to_string(choice));
      }
      m_PressedBid.reset();
    }
    if (m_bCallRob && (choice == classic::BidChoice::Double || choice == classic::BidChoice::DontDouble)) {
      if (m_Phase != Phase::kPlaying || m_bPlayed) {
        Refuse("chair " + std::to_string(chair) + " doubles outside the doubling before the first play");
      } else if (choice == classic::BidChoice::Double) {
        m_Doubled[static_cast<std::size_t>(chair)] = true;
      }
      return;
    }
    if (!InPhase(Phase::kBidding, "a bid")) return;
    if (m_iNext >= 0 && chair != m_iNext)
      Refuse("chair " + std::to_string(chair) + " bids before chair " + std::to_string(m_iNext));
    m_iNext = Next(chair);
    if (m_bCallRob) return CallOrRob(chair, choice);
    if (choice < 0 || choice > 3) {
      Refuse("chair " + std::to_string(chair) + " bids " + std::to_string(choice) + ", not 0 to 3");
      return;
    }
    if (choice != 0 && choice <= m_iHighest)
      Refuse("chair " + std::to_string(chair) + " bids " + std::to_string(choice) + " under or at the highest bid " +
             std::to_string(m_iHighest));
    if (choice > m_iHighest) {
      m_iHighest = choice;
      m_iHighestChair = chair;
    }
    if (++m_iBids == m_iChairs || choice == 3) m_bBiddingOver = true;
  }

  // The landlord with the final bid (the score; a call-and-rob table's is
  // not judged) and the bottom cards.
  void Landlord(int chair, int finalBid, const std::vector<CardCode>& bottom) {
    Judge();
    if (!ValidChair(chair, "the landlord") || !InPhase(Phase::kBidding, "the landlord")) return;
    if (!m_bBiddingOver) Refuse("the landlord is named before every seat has bid");
    if (m_iHighestChair < 0) {
      Refuse("the landlord is named when no seat " + std::string(m_bCallRob ? "called" : "bid"));
    } else if (chair != m_iHighestChair) {
      Refuse("chair " + std::to_string(chair) + " is named landlord, but chair " + std::to_string(m_iHighestChair) +
             (m_bCallRob ? " called or robbed last" : " bid highest"));
    }
    if (!m_bCallRob && finalBid != m_iHighest)
      Refuse("the final bid " + std::to_string(finalBid) + " is not the highest bid " + std::to_string(m_iHighest));
    if (static_cast<int>(bottom.size()) != m_iBottom)
      Refuse(std::to_string(bottom.size()) + " bottom cards, not " + std::to_string(m_iBottom));
    Seat& seat = m_Seats[static_cast<std::size_t>(chair)];
    for (CardCode card : bottom)
      if (Place(card, "the bottom card " + CardName(card))) seat.known.push_back(card);
    m_iLandlord = chair;
    m_iFinal = m_bCallRob ? 1 : m_iHighest;
    m_Phase = Phase::kPlaying;
    m_iNext = chair;
    m_iTableOwner = chair;
    m_bPlayed = false;
  }

  void PlayTurn(int chair) {
    Judge();
    if (!ValidChair(chair, "a play turn") || !InPhase(Phase::kPlaying, "a play turn")) return;
    if (m_iNext < 0) m_iNext = chair;  // after a re-login the turn names it
    if (chair != m_iNext)
      Refuse("chair " + std::to_string(chair) + "'s play turn comes before chair " + std::to_string(m_iNext) + "'s");
  }

  // A play as the table shows it (`shown`; empty: a pass), with the jokers
  // that stand for shown cards (joker code, the shown card it stands for) and
  // the type and key value the message names, where it names them.
  struct StagedPlay {
    std::vector<CardCode> shown;
    std::vector<std::pair<CardCode, CardCode>> wildcards;
    std::optional<CardTypeInfo> named;
  };
  void Play(int chair, const StagedPlay& play) {
    Judge();
    if (!ValidChair(chair, "a play") || !InPhase(Phase::kPlaying, "a play")) return;
    std::vector<CardCode> real = play.shown;
    for (const auto& [joker, standsFor] : play.wildcards) {
      const auto at = std::find(real.begin(), real.end(), standsFor);
      if (at != real.end()) *at = joker;
    }
    const std::string who = "chair " + std::to_string(chair) + " plays " + CardsName(real);
    if (chair == m_iOwnChair) {
      std::vector<CardCode> sorted = real;
      std::sort(sorted.begin(), sorted.end());
      if (!m_PressedPlay) {
        Refuse("the own seat's play (" + CardsName(real) + ") came without a press");
      } else if (*m_PressedPlay != sorted) {
        Refuse("the own seat pressed " + CardsName(*m_PressedPlay) + " but its play reads " + CardsName(real));
      }
      m_PressedPlay.reset();
    }
    if (m_iNext < 0) m_iNext = chair;  // after a re-login the play names it
    if (chair != m_iNext) Refuse(who + " before chair " + std::to_string(m_iNext) + "'s turn");
    m_iNext = Next(chair);
    const bool leading = m_iTableOwner == chair || m_TablePlay.type == CardType::Invalid;
    if (real.empty()) {
      if (leading) Refuse("chair " + std::to_string(chair) + " passes on its own lead");
      if (m_iNext == m_iTableOwner) m_TablePlay = {};
      return;
    }
    Seat& seat = m_Seats[static_cast<std::size_t>(chair)];
    const int before = Held(seat);
    if (!play.wildcards.empty()) {
      if (!WildcardsAllowed()) Refuse(who + " with a joker standing for another card, which this table's rules forbid");
      for (const auto& [joker, standsFor] : play.wildcards)
        if (joker != kSmallJokerCode && joker != kBigJokerCode)
          Refuse(who + ": " + CardName(joker) + " stands for " + CardName(standsFor) + ", and only a joker may");
    }
    for (CardCode card : real) Take(seat, card, who);
    const CardTypeInfo reading = Read(play.shown, before);
    if (reading.type == CardType::Invalid) {
      Refuse(who + ", which the table's rules do not read as a play");
    } else if (!leading && !Beats(reading, m_TablePlay)) {
      Refuse(who + ", which does not beat the play on the table");
    }
    if (play.named && (play.named->type != reading.type || play.named->value != reading.value))
      Refuse(who + " named type " + std::to_string(play.named->type) + " value " + std::to_string(play.named->value) +
             "; the rules read type " + std::to_string(reading.type) + " value " + std::to_string(reading.value));
    if (Doubles(reading.type)) m_iMultiple *= 2;
    m_TablePlay = reading;
    m_iTableOwner = chair;
    m_bPlayed = true;
    ++seat.plays;
    if (Held(seat) == 0) {
      m_iWinner = chair;
      m_Phase = Phase::kOver;
    }
  }

  // Chair `chair` shows its whole hand (the four-player and Super tables double).
  void ShowHand(int chair, const std::vector<CardCode>& cards) {
    Judge();
    if (!ValidChair(chair, "a shown hand") || !InHand()) return;
    if (cards.empty()) return;
    Seat& seat = m_Seats[static_cast<std::size_t>(chair)];
    Keeps(chair, cards, "shows");
    seat.known = cards;
    seat.hidden = 0;
    m_iMultiple *= 2;
  }

  // The hand's result: each chair's amount (the figure the table shows), its
  // money change where the message carries one, what each chair keeps (an
  // empty list: not listed), and the flags the message carries.
  struct StagedResult {
    std::vector<int> amounts;
    std::vector<int> moneyChanges;
    std::vector<std::vector<CardCode>> kept;
    std::optional<bool> landlordWon;
    std::optional<bool> spring;
  };
  void Result(const StagedResult& result) {
    Judge();
    if (m_Phase != Phase::kOver) {
      std::string held;
      for (int c = 0; c < m_iChairs; ++c)
        held += (held.empty() ? "" : ", ") + std::string("chair ") + std::to_string(c) + " holds " +
                std::to_string(Held(m_Seats[static_cast<std::size_t>(c)]));
      Refuse(m_Phase == Phase::kPlaying ? "a result while no hand is empty (" + held + ")"
                                        : std::string("a result outside a hand's play"));
      m_Phase = Phase::kNone;
      return;
    }
    m_Phase = Phase::kNone;
    const bool landlordWon = m_iWinner == m_iLandlord;
    int farmersPlays = 0;
    for (int c = 0; c < m_iChairs; ++c)
      if (c != m_iLandlord) farmersPlays += m_Seats[static_cast<std::size_t>(c)].plays;
    // After a re-login the plays before it are not known: the result says.
    const bool spring = m_bHistoryUnknown
                            ? result.spring.value_or(false)
                            : landlordWon ? farmersPlays == 0 : m_Seats[static_cast<std::size_t>(m_iLandlord)].plays == 1;
    if (result.landlordWon && *result.landlordWon != landlordWon)
      Refuse(std::string("the result says the landlord ") + (*result.landlordWon ? "won" : "lost") + ", but chair " +
             std::to_string(m_iWinner) + " went out");
    if (result.spring && *result.spring != spring)
      Refuse(std::string("the result's spring flag is ") + (*result.spring ? "set" : "clear") + " for a hand " +
             (spring ? "that is" : "that is not") + " a spring");
    if (spring) m_iMultiple *= 2;
    for (int c = 0; c < m_iChairs && c < static_cast<int>(result.amounts.size()); ++c) {
      const bool won = (c == m_iLandlord) == landlordWon;
      const int amount = result.amounts[static_cast<std::size_t>(c)];
      const std::string side = c == m_iLandlord ? "the landlord" : "a farmer";
      if (won ? amount <= 0 : amount >= 0)
        Refuse("chair " + std::to_string(c) + ", " + side + " on the side that " + (won ? "won" : "lost") + ", gets " +
               std::to_string(amount));
      if (m_Stakes == Stakes::kUnit) {
        long long magnitude = 0;
        for (int farmer = 0; farmer < m_iChairs; ++farmer)
          if (farmer != m_iLandlord && (c == m_iLandlord || c == farmer)) magnitude += Stake(farmer);
        const long long expected = won ? magnitude : -magnitude;
        if (amount != expected)
          Refuse("chair " + std::to_string(c) + " (" + side + ") gets " + std::to_string(amount) + ", where " +
                 StakeWords(c) + " makes " + std::to_string(expected));
      }
    }
    for (int c = 0; c < m_iChairs && c < static_cast<int>(result.moneyChanges.size()); ++c) {
      const bool won = (c == m_iLandlord) == landlordWon;
      const int change = result.moneyChanges[static_cast<std::size_t>(c)];
      if (won ? change <= 0 : change >= 0)
        Refuse("chair " + std::to_string(c) + "'s money changes by " + std::to_string(change) + " on the side that " +
               (won ? "won" : "lost"));
    }
    for (int c = 0; c < m_iChairs && c < static_cast<int>(result.kept.size()); ++c)
      if (!result.kept[static_cast<std::size_t>(c)].empty())
        Keeps(c, result.kept[static_cast<std::size_t>(c)], "keeps");
  }
  // Cards the result lists as out of the game (the two-seat table's third
  // block): none may be held or played, and together they are what the deal
  // and the bottom cards leave of the deck.
  void OutOfPlay(const std::vector<CardCode>& cards) {
    for (CardCode card : cards) Place(card, "the result lists " + CardName(card) + " as out of the game");
    const int left = DeckSize() - m_iChairs * m_iDealt - m_iBottom;
    if (!cards.empty() && static_cast<int>(cards.size()) != left)
      Refuse("the result lists " + std::to_string(cards.size()) + " cards out of the game, where the deck leaves " +
             std::to_string(left));
  }

 private:
  enum class Phase { kNone, kBidding, kPlaying, kOver };
  struct Seat {
    std::vector<CardCode> known;
    int hidden = 0;  // cards no message has shown
    int plays = 0;   // plays other than passes
  };

  HandReferee(Table table, int chairs, int decks, int dealt, int bottom)
      : m_Table(table), m_iChairs(chairs), m_iDecks(decks), m_iDealt(dealt), m_iBottom(bottom) {}

  static int Held(const Seat& seat) { return static_cast<int>(seat.known.size()) + seat.hidden; }
  static bool Contains(const std::vector<CardCode>& cards, CardCode card) {
    return std::find(cards.begin(), cards.end(), card) != cards.end();
  }
  // Reading frames (HandRefereeFrames.h).
  static int LE(const std::uint8_t* p, std::size_t at);
  static int BE(const std::uint8_t* p, std::size_t at);
  static void AddCard(std::vector<CardCode>& cards, std::uint8_t byte);
  static std::vector<CardCode> CardsAt(const std::uint8_t* p, std::size_t len, std::size_t at, std::size_t count);
  static std::vector<CardCode> RealCards(std::vector<CardCode> shown, const std::uint8_t* subs,
                                         const std::uint8_t* matched);
  void FeedClassic(const std::uint8_t* buf, std::size_t len, bool super);
  void FeedCompete(const std::uint8_t* buf, std::size_t len);
  void FeedFourPlayer(const std::uint8_t* buf, std::size_t len);
  void FeedSuperRelogin(const std::uint8_t* buf, std::size_t len);

  void Refuse(std::string why) { m_vcRefusals.push_back(std::move(why)); }
  void Judge() { ++m_uJudged; }
  bool InHand() const { return m_Phase != Phase::kNone; }
  bool InPhase(Phase phase, const char* what) {
    if (m_Phase == phase) return true;
    static const char* const kNames[] = {"outside a hand", "in the bidding", "in the play", "after the hand is over"};
    Refuse(std::string(what) + " " + kNames[static_cast<int>(m_Phase)]);
    return false;
  }
  bool ValidChair(int chair, const char* what) {
    if (chair >= 0 && chair < m_iChairs) return true;
    Refuse(std::string(what) + " of chair " + std::to_string(chair) + ", which the table does not have");
    return false;
  }
  int Next(int chair) const { return (chair + 1) % m_iChairs; }
  // One more copy of `card` in the game; false (and a refusal) when the
  // decks have no copy left.
  bool Place(CardCode card, const std::string& what) {
    if (!IsValidCardCode(card) || card == kWildcardCode) {
      Refuse(what + ": no such card");
      return false;
    }
    if (!InDeck(card)) {
      Refuse(what + ", which the table's deck does not hold");
      return false;
    }
    if (m_Placed[static_cast<std::size_t>(card)] >= m_iDecks) {
      Refuse(what + ", but " + (m_iDecks == 1 ? "it is" : "both copies are") + " already in the game");
      return false;
    }
    ++m_Placed[static_cast<std::size_t>(card)];
    return true;
  }
  void Take(Seat& seat, CardCode card, const std::string& who) {
    const auto at = std::find(seat.known.begin(), seat.known.end(), card);
    if (at != seat.known.end()) {
      seat.known.erase(at);
      return;
    }
    if (IsValidCardCode(card) && !InDeck(card)) {
      Refuse(who + ", but the table's deck holds no " + CardName(card));
      return;
    }
    if (seat.hidden > 0 && IsValidCardCode(card) && m_Placed[static_cast<std::size_t>(card)] < m_iDecks) {
      ++m_Placed[static_cast<std::size_t>(card)];
      --seat.hidden;
      return;
    }
    Refuse(who + ", but does not hold " + CardName(card) +
           (seat.hidden > 0 ? " (another seat holds it, or it is played)" : ""));
  }
  // `cards` as all chair `chair` holds now.
  void Keeps(int chair, const std::vector<CardCode>& cards, const char* verb) {
    Seat& seat = m_Seats[static_cast<std::size_t>(chair)];
    const std::string who = "chair " + std::to_string(chair) + " " + verb + " " + CardsName(cards);
    if (static_cast<int>(cards.size()) != Held(seat))
      Refuse(who + ": " + std::to_string(cards.size()) + " cards, but it holds " + std::to_string(Held(seat)));
    std::vector<CardCode> unshown = seat.known;
    for (CardCode card : cards) {
      const auto at = std::find(unshown.begin(), unshown.end(), card);
      if (at != unshown.end()) {
        unshown.erase(at);
      } else {
        Place(card, who + ": " + CardName(card));
      }
    }
    for (CardCode card : unshown) Refuse(who + " without " + CardName(card) + ", which it holds");
  }

  bool WildcardsAllowed() const {
    return m_Table == Table::kSuper && RuleInForce(m_iSuperMode, &m_Special, SpecialRule::Wildcard);
  }
  // Whether the table's deck holds `card` (a valid code): the Super table's
  // as its mode deals it, every other table's the whole deck.
  bool InDeck(CardCode card) const { return m_Table != Table::kSuper || InSuperDeck(m_iSuperMode, card); }
  int DeckSize() const {
    if (m_Table == Table::kSuper) return static_cast<int>(SuperDeck(m_iSuperMode).size());
    return 54 * m_iDecks;
  }
  // What farmer `farmer` stakes against the landlord: base x final bid x
  // multiple, twice for its own doubling and twice for the landlord's.
  long long Stake(int farmer) const {
    long long stake = static_cast<long long>(m_iBase) * m_iFinal * m_iMultiple;
    if (m_Doubled[static_cast<std::size_t>(farmer)]) stake *= 2;
    if (m_iLandlord >= 0 && m_Doubled[static_cast<std::size_t>(m_iLandlord)]) stake *= 2;
    return stake;
  }
  // How chair `c`'s amount is reckoned, in words.
  std::string StakeWords(int c) const {
    std::string words = "base " + std::to_string(m_iBase) + " x bid " + std::to_string(m_iFinal) + " x multiple " +
                        std::to_string(m_iMultiple);
    const bool landlordDoubled = m_iLandlord >= 0 && m_Doubled[static_cast<std::size_t>(m_iLandlord)];
    if (c != m_iLandlord) {
      const int doublings = (m_Doubled[static_cast<std::size_t>(c)] ? 2 : 1) * (landlordDoubled ? 2 : 1);
      if (doublings > 1) words += " x " + std::to_string(doublings) + " for the doublings";
    } else if (std::find(m_Doubled.begin(), m_Doubled.end(), true) != m_Doubled.end()) {
      words += " with the doublings";
    }
    return words;
  }
  bool Doubles(int type) const {
    switch (m_Table) {
      case Table::kClassic:
      case Table::kCompete:
        return type >= CardType::BombFamily;
      case Table::kFourPlayer:
        return type == SRCardType::FourJokers;
      case Table::kSuper:
        // Every mode: the three-seat table with wildcards doubles once the
        // bomb thrown at a seat has landed, the others at once.
        return IsSuperBombType(type);
    }
    return false;
  }
  // The table's engine reading of a play; `handCount` the cards the seat held
  // before it (the Super rules read some plays by it).
  CardTypeInfo Read(const std::vector<CardCode>& cards, int handCount) const {
    CardTypeInfo info;
    switch (m_Table) {
      case Table::kClassic:
      case Table::kCompete:
        if (!ClueCard::GetCardType(info, cards)) info = {};
        return info;
      case Table::kFourPlayer:
        if (!SRClueCard::GetCodesCardType(cards.data(), static_cast<int>(cards.size()), info)) info = {};
        return info;
      case Table::kSuper: {
        if (cards.empty() || cards.size() > static_cast<std::size_t>(ErClueCard::kMaxPlayCards)) return {};
        std::vector<std::uint8_t> values;
        for (CardCode c : cards) values.push_back(static_cast<std::uint8_t>(ErClueCard::GetCardValueNoLaizi(c)));
        const int count = static_cast<int>(values.size());
        if (m_iSuperMode == PlayerCountMode::TwoSeat) {
          info.type =
              ErClueCard::ClassifyWithHandCount(values.data(), count, &info.value, m_iSuperMode, &m_Special, handCount);
        } else {
          const int saved = g_iSuperSelfHandCardCount;
          g_iSuperSelfHandCardCount = handCount;
          info.type = SuperClueCard::GetTypeByMask(values.data(), count, &info.value, m_iSuperMode, &m_Special);
          g_iSuperSelfHandCardCount = saved;
        }
        if (info.type <= 0) info = {};
        return info;
      }
    }
    return info;
  }
  bool Beats(const CardTypeInfo& play, const CardTypeInfo& table) const {
    if (m_Table != Table::kSuper) return ClueCard::CompareCardType(play, table) > 0;
    CardGroupRecord a, b;
    a.type = play.type;
    a.value = play.value;
    b.type = table.type;
    b.value = table.value;
    return SuperGroupBeats(a, b);
  }

  void CallOrRob(int chair, int choice) {
    namespace bc = classic::BidChoice;
    if (m_iCaller < 0) {
      if (choice != bc::Pass && choice != bc::Call) {
        Refuse("chair " + std::to_string(chair) + " answers " + std::to_string(choice) + " before anyone called");
        return;
      }
      if (choice == bc::Call) {
        m_iCaller = chair;
        m_iHighestChair = chair;
        m_iBids = 0;
        // A call makes the multiple 1; the three-seat table with wildcards doubles it at once.
        m_iMultiple = m_iSuperMode == PlayerCountMode::ThreeSeatWildcard ? 2 : 1;
      } else if (++m_iBids == m_iChairs) {
        m_bBiddingOver = true;
      }
      return;
    }
    if (choice != bc::Rob && choice != bc::DontRob) {
      Refuse("chair " + std::to_string(chair) + " answers " + std::to_string(choice) + " where a call asks rob or not");
      return;
    }
    if (choice == bc::Rob) {
      m_iHighestChair = chair;
      // A rob doubles the multiple; on the two-seat table, once it is above 1, it adds 2.
      m_iMultiple = m_iSuperMode == PlayerCountMode::TwoSeat && m_iMultiple > 1 ? m_iMultiple + 2 : m_iMultiple * 2;
    }
    if (++m_iBids == m_iChairs - 1) m_bBiddingOver = true;
  }

  Table m_Table;
  int m_iChairs;
  int m_iDecks;
  int m_iDealt;
  int m_iBottom;
  Stakes m_Stakes = Stakes::kSign;
  bool m_bBaseFromDeal = false;  // else the base is 1
  int m_iBase = 1;
  int m_iOwnChair = 1;
  int m_iSuperMode = PlayerCountMode::ThreeSeat;
  bool m_bCallRob = false;
  SpecialRuleFlags m_Special;

  Phase m_Phase = Phase::kNone;
  std::array<Seat, 4> m_Seats;
  std::array<int, kMaxCardCode + 1> m_Placed{};
  int m_iNext = -1;  // the chair whose bid or play comes next (-1: the first bid turn says)
  int m_iBids = 0;   // bids (or answers to a call) made
  bool m_bBiddingOver = false;
  int m_iHighest = 0;
  int m_iHighestChair = -1;  // the highest bidder, or the last to call or rob
  int m_iCaller = -1;
  int m_iLandlord = -1;
  int m_iFinal = 0;
  int m_iMultiple = 1;
  std::array<bool, 4> m_Doubled{};
  int m_iWinner = -1;
  int m_iTableOwner = -1;
  bool m_bPlayed = false;
  bool m_bHistoryUnknown = false;  // the hand came from a re-login snapshot
  CardTypeInfo m_TablePlay;  // the play to beat
  std::optional<int> m_PressedBid;
  std::optional<std::vector<CardCode>> m_PressedPlay;

  std::vector<std::string> m_vcRefusals;
  std::size_t m_uTaken = 0;
  std::size_t m_uJudged = 0;
};

}  // namespace ddz::test

#include "support/HandRefereeFrames.h"
