/*
 * Runs a three-chair game table for computer players: it deals, collects bids, names the landlord
 * and plays out hands. DealCards resets the bids, the last player and the last play, then shuffles
 * m_Poker and gives each chair its cards. Bids then go through GetAIBid and SetBid, and
 * SetLandlord assigns roles and bottom cards. m_LastPlay and m_iLastPlayer are shared by AIPlay
 * and OnHumanPlay, which both read the play to beat and replace it with their own.
 * CardsToCombination turns card bytes into a CombinationRecord through ClueCard::GetCardType, and
 * CombinationToCards goes back from a record to the seat's cards, marking them played.
 */
#include "cardlogic/ExtraDdzAI.h"

#include <algorithm>
#include <vector>

#include "cardlogic/ClueCard.h"
#include "platform/os/Log.h"

namespace ddz {

ExtraDdzAI::ExtraDdzAI(DeckSeeding seeding) : m_Poker(seeding) {}

void ExtraDdzAI::DealCards() {
  // -1 marks a chair that has not bid; GetAIBid's scan starts at -1 and needs a strictly greater
  // bid, so such chairs never become the holder.
  m_iBids.fill(-1);
  // -1 means nobody has played yet, so the next AIPlay call leads.
  m_iLastPlayer = -1;
  m_LastPlay.Clear();
  m_Poker.Shuffle();
  for (int chair = 0; chair < kChairs; ++chair) m_Players[chair].SetHandCards(&m_Poker, chair);
}

// Records the chair's wish, finds the highest bid on the table (counting that wish) and its
// holder, then decides whether to keep the wish, open with 1 or pass with 0.
int ExtraDdzAI::GetAIBid(int chair) {
  if (!ValidChair(chair)) return 0;
  const int wish = m_Players[chair].GetBidWish();
  m_iBids[chair] = wish;

  int highest = -1;
  int holder = -1;
  for (int c = 0; c < kChairs; ++c) {
    if (m_iBids[c] > highest) {
      highest = m_iBids[c];
      holder = c;
    }
  }

  int bid = wish;
  if (wish <= 0 && highest <= 0) {
    bid = 1;  // nobody has bid: a computer chair always opens, so the hand gets a landlord
  } else if (wish <= highest && holder != chair) {
    bid = 0;
  }
  // Catches the tie that the strict scan gives to the lower chair. For example, chair 0 wishes 2
  // while chair 1 already bid 2: the holder is chair 0, the wish is kept, and this loop turns it
  // into 0.
  if (bid >= 1) {
    for (int c = 0; c < kChairs; ++c)
      if (c != chair && m_iBids[c] == bid) bid = 0;
  }
  // Replaces the raw wish written above, which only served the scan.
  m_iBids[chair] = bid;
  return bid;
}

void ExtraDdzAI::SetBid(int chair, int bid) {
  // Stores a bid decided outside this class, so later GetAIBid calls count it.
  if (ValidChair(chair)) m_iBids[chair] = bid;
}

// Roles go around the table from the landlord: the landlord gets 0, the next chair 1 and the one
// after 2. The result is whatever AddBottomCards reports for the landlord.
bool ExtraDdzAI::SetLandlord(int chair, int score) {
  if (!ValidChair(chair)) return false;
  m_Players[chair].SetRole(0);
  m_Players[(chair + 1) % kChairs].SetRole(1);
  m_Players[(chair + 2) % kChairs].SetRole(2);
  return m_Players[chair].AddBottomCards(&m_Poker, score);
}

// Returns 1 when the chair plays and 0 on a pass or bad input. count is zeroed first so a pass
// reports no cards, and out must hold kMaxCards.
int ExtraDdzAI::AIPlay(int chair, std::span<CardByte> out, int& count) {
  count = 0;
  if (!ValidChair(chair) || out.size() < static_cast<std::size_t>(CPlayerCard::kMaxCards)) return 0;
  // The chair leads when nobody has played, when its own play came back round unbeaten, or when
  // the table play is empty.
  const bool leading = m_iLastPlayer < 0 || m_iLastPlayer == chair || m_LastPlay.IsEmpty();
  CPlayerCard& seat = m_Players[chair];
  // SearchPlay is handed m_LastPlay and its choice is read back from there. A failed search leaves
  // m_iLastPlayer unchanged.
  if (!seat.SearchPlay(&m_LastPlay, leading, &m_Players[0], &m_Players[1], &m_Players[2])) return 0;
  count = CombinationToCards(m_LastPlay, seat, out);
  // Even with count 0 the chair still becomes the last player and the call returns 1.
  if (count == 0) ddz::os::Log("AIPlay: chair %d holds no cards for its play (type %d)", chair, m_LastPlay.iType);
  m_iLastPlayer = chair;
  return 1;
}

// Chair 1 is taken as the human seat. The table state changes only after every check has passed,
// so a dropped play leaves m_LastPlay and m_iLastPlayer as they were.
bool ExtraDdzAI::OnHumanPlay(const CardByte* cards, int count) {
  constexpr int kHuman = 1;
  if (cards == nullptr || count <= 0 || count > CPlayerCard::kMaxCards) {
    ddz::os::Log("OnHumanPlay: dropped a play of %d cards", count);
    return false;
  }
  CombinationRecord play;
  if (!CardsToCombination(std::span<const CardByte>(cards, static_cast<std::size_t>(count)), play)) {
    ddz::os::Log("OnHumanPlay: dropped %d cards that make no play", count);
    return false;
  }
  std::array<int, CPlayerCard::kMaxCards> values{};
  for (int k = 0; k < count; ++k) values[k] = CodeToValue(CardByteToCode(cards[k]));
  // CardsToCombination keeps the record's own player links, which are blank here, so the links of
  // the play being answered are carried over.
  play.pPlayer = m_LastPlay.pPlayer;
  play.pPrevPlayer = m_LastPlay.pPrevPlayer;
  // This call also decides whether the human holds the cards. The values array gives it one value
  // per played card, in play order.
  if (!m_Players[kHuman].RemovePlayedCards(&play, values.data(), count, &m_Players[0], &m_Players[1],
                                           &m_Players[2])) {
    ddz::os::Log("OnHumanPlay: dropped %d cards the human does not hold", count);
    return false;
  }
  m_LastPlay = play;
  m_iLastPlayer = kHuman;
  return true;
}

// Refuses an empty or oversized play, a card outside values 3 to big joker, and the same card code
// twice. held counts the cards per value for the wing step below.
bool ExtraDdzAI::CardsToCombination(std::span<const CardByte> cards, CombinationRecord& out) {
  if (cards.empty() || cards.size() > static_cast<std::size_t>(CPlayerCard::kMaxCards)) return false;
  std::vector<CardCode> codes;
  std::array<int, CPlayerCard::kValueSlots> held{};
  for (CardByte b : cards) {
    const CardCode code = CardByteToCode(b);
    const int v = code < 0 ? -1 : CodeToValue(code);
    if (v < 3 || v > kValueBigJoker) return false;  // no card, or the wildcard
    if (std::find(codes.begin(), codes.end(), code) != codes.end()) return false;  // one card twice
    codes.push_back(code);
    ++held[v];
  }
  CardTypeInfo info;
  if (!ClueCard::GetCardType(info, codes)) return false;
  const int type = info.type;
  // GetCardType reports the key in spread form; it is turned back into a plain value so it lines
  // up with held and iHigh.
  const int key = UnspreadOf(info.value);

  CombinationRecord rec;
  int groupMult = 0;
  int wings = 0;
  // code, cards per group value, wing values, values in the group (the key is the top one)
  const auto set = [&](int code, int mult, int wingCount, int length) {
    rec.iType = code;
    rec.iHigh = key;
    // The group runs down from the key. For example, a five-card straight with key 9 gives iHigh 9
    // and iLow 5; for one-value types the length is 1 and iLow equals iHigh.
    rec.iLow = key - (length - 1);
    groupMult = mult;
    wings = wingCount;
  };
  if (type == CardType::Single) set(Combo::Single, 1, 0, 1);
  else if (type == CardType::Pair) set(Combo::Pair, 2, 0, 1);
  else if (type == CardType::Triple) set(Combo::Triple, 3, 0, 1);
  else if (type == CardType::TripleSingle) set(Combo::TripleSingle, 3, 1, 1);
  else if (type == CardType::TriplePair) set(Combo::TriplePair, 3, 1, 1);
  else if (type >= CardType::StraightFirst && type <= CardType::StraightLast) set(Combo::Straight, 1, 0, type - 16);
  else if (type >= CardType::PairStraightFirst && type <= CardType::PairStraightLast)
    set(Combo::PairStraight, 2, 0, type - 32);
  else if (type >= CardType::PlaneFirst && type <= CardType::PlaneLast) set(Combo::Plane, 3, 0, type - 57);
  else if (type >= CardType::PlaneWingsFirst && type <= CardType::PlaneWingsLast) {
    // For a plane with wings, both the chain length and the wing count equal the number of
    // triples.
    const int triples = CardType::PlaneWingsTriples(type);
    set(CardType::PlaneWingsArePairs(type) ? Combo::PlanePairs : Combo::PlaneSingles, 3, triples, triples);
  } else if (type == CardType::FourTwoSingles) set(Combo::FourTwoSingles, 4, 2, 1);
  else if (type == CardType::FourTwoPairs) set(Combo::FourTwoPairs, 4, 2, 1);
  else if (type == CardType::Bomb) set(Combo::Bomb, 4, 0, 1);
  else if (type == CardType::Rocket) set(Combo::Rocket, 0, 0, 1);
  else return false;
  if (rec.iType == Combo::TripleSingle || rec.iType == Combo::PlaneSingles || rec.iType == Combo::FourTwoSingles)
    rec.iWingKind = kWingSingles;
  if (rec.iType == Combo::TriplePair || rec.iType == Combo::PlanePairs || rec.iType == Combo::FourTwoPairs)
    rec.iWingKind = kWingPairs;

  // The wings are the cards left once the group is taken out.
  if (wings > 0) {
    // Takes the group's cards out of held, so that only wing cards are left.
    for (int v = rec.iLow; v <= rec.iHigh; ++v) held[v] -= groupMult;
    int n = 0;
    const int per = rec.iWingKind == kWingPairs ? 2 : 1;
    // Lists the wings in ascending value, one entry per single or per pair. For example, 8888 5555
    // read as four with two pairs leaves held[5] = 4, giving two entries of 5.
    for (int v = 3; v <= kValueBigJoker; ++v) {
      // A value that comes up short, or an odd leftover count when wings are pairs, makes the play
      // unreadable.
      if (held[v] < 0 || held[v] % per != 0) return false;
      for (int k = 0; k < held[v] / per; ++k) {
        if (n >= kMaxWings) return false;
        rec.iWings[n++] = v;
      }
    }
    // The wings found must match the type exactly. For example, 777 44 as a triple with a pair
    // gives one wing, 4, and passes.
    if (n != wings) return false;
  }
  // Only the combination fields are replaced; the caller's player links survive.
  rec.pPlayer = out.pPlayer;
  rec.pPrevPlayer = out.pPrevPlayer;
  out = rec;
  return true;
}

// Lists the card values the record needs: group values from iHigh down to iLow, groupMult times
// each, then each wing wingMult times, or both jokers for a rocket. It then takes matching
// unplayed cards from the seat and returns how many bytes it wrote, or 0 if anything fails.
int ExtraDdzAI::CombinationToCards(const CombinationRecord& record, const CPlayerCard& seat, std::span<CardByte> out) {
  std::array<int, CPlayerCard::kMaxCards> values{};
  int n = 0;
  const auto add = [&](int v, int times) {
    for (int k = 0; k < times; ++k) {
      if (n >= CPlayerCard::kMaxCards) return false;
      values[n++] = v;
    }
    return true;
  };
  int groupMult = 0;
  int wingMult = 0;
  int wings = 0;
  // For example, PlaneSingles with iHigh 8 and iLow 7 gives chain 2, so it needs 777888 plus two
  // single wings.
  const int chain = record.iHigh - record.iLow + 1;
  switch (record.iType) {
    case Combo::Plane: groupMult = 3; break;
    case Combo::PlaneSingles: groupMult = 3; wingMult = 1; wings = chain; break;
    case Combo::PlanePairs: groupMult = 3; wingMult = 2; wings = chain; break;
    case Combo::PairStraight: groupMult = 2; break;
    case Combo::Straight: groupMult = 1; break;
    case Combo::Bomb: groupMult = 4; break;
    case Combo::FourTwoSingles: groupMult = 4; wingMult = 1; wings = 2; break;
    case Combo::FourTwoPairs: groupMult = 4; wingMult = 2; wings = 2; break;
    case Combo::Triple: groupMult = 3; break;
    case Combo::TripleSingle: groupMult = 3; wingMult = 1; wings = 1; break;
    case Combo::TriplePair: groupMult = 3; wingMult = 2; wings = 1; break;
    case Combo::Pair: groupMult = 2; break;
    case Combo::Single: groupMult = 1; break;
    case Combo::Rocket: break;
    default: return 0;
  }
  if (record.iType == Combo::Rocket) {
    add(kValueBigJoker, 1);
    add(kValueSmallJoker, 1);
  } else {
    // Guards against a reversed range and against reading past iWings.
    if (chain < 1 || wings > kMaxWings) return 0;
    for (int v = record.iHigh; v >= record.iLow; --v)
      if (!add(v, groupMult)) return 0;
    for (int k = 0; k < wings; ++k)
      if (!add(record.iWings[k], wingMult)) return 0;
  }
  if (out.size() < static_cast<std::size_t>(n)) return 0;

  // The first unplayed card of each value, each slot once; nothing is marked
  // unless every card is found.
  std::array<CCard*, CPlayerCard::kMaxCards> picked{};
  // Cards are chosen in one pass and marked played in a second. A failure part way through
  // therefore leaves the seat's cards untouched.
  for (int k = 0; k < n; ++k) {
    for (int slot = 0; slot < CPlayerCard::kMaxCards && picked[k] == nullptr; ++slot) {
      CCard* card = seat.GetCard(slot);
      if (card == nullptr || card->IsPlayed() || card->ValueIndex() != values[k]) continue;
      // Keeps two equal values from claiming the same card. For example, a pair of 5s takes the
      // first and then the second unplayed 5.
      if (std::find(picked.begin(), picked.begin() + k, card) != picked.begin() + k) continue;
      picked[k] = card;
    }
    if (picked[k] == nullptr) return 0;
  }
  for (int k = 0; k < n; ++k) {
    CCard* card = picked[k];
    card->SetPlayed(true);
    const int v = card->Value();
    // Jokers are written as their bare value; other cards carry the suit in the bits from 5 up.
    // For example, suit 2 with value 9 gives (2 << 5) | 9 = 73.
    out[k] = v >= kValueSmallJoker ? static_cast<CardByte>(v) : static_cast<CardByte>((card->Suit() << 5) | v);
  }
  return n;
}

}  // namespace ddz
