/*
 * Holds the Super table's process-wide search and hand-count state, and answers for a player-count
 * mode which rules it plays, whether one group may follow another, and which cards make its deck.
 * PlayedRulesMask filters a mask through ModePlaysRule one bit at a time, and SuperDeck asks
 * InSuperDeck of every code from 0 to kMaxCardCode.
 */
#include "cardlogic/SuperRules.h"

namespace ddz {

int SearchMode = 1;
int SuperSearchMode = 1;
int g_iSelfHandCardCount = 0;
int g_iSuperSelfHandCardCount = 0;
bool g_bSuperSearchTrace = false;

int PlayedRulesMask(int mode, int mask) {
  int played = 0;
  // Example: mode 0 with mask 48 (bits 4 Wildcard and 5 PlaneAnyWings) keeps only bit 5, because
  // mode 0 refuses the Wildcard rule, so the result is 32.
  for (int rule = 0; rule < SpecialRule::Count; ++rule)
    if ((mask & (1 << rule)) != 0 && ModePlaysRule(mode, rule)) played |= 1 << rule;
  return played;
}

bool ModePlaysRule(int mode, int rule) {
  const bool threeSeat = mode == PlayerCountMode::ThreeSeat || mode == PlayerCountMode::ThreeSeatWildcard;
  if (!threeSeat && mode != PlayerCountMode::TwoSeat) return false;
  switch (rule) {
    case SpecialRule::TwoPairStraight:
    case SpecialRule::TripleTakesTwo:
    case SpecialRule::PlaneAnyWings: return true;
    case SpecialRule::LowChain: return threeSeat;
    case SpecialRule::TripleBomb: return mode == PlayerCountMode::ThreeSeatWildcard;
    case SpecialRule::Wildcard: return mode != PlayerCountMode::ThreeSeat;
    default: return false;
  }
}

bool SuperGroupBeats(const CardGroupRecord& play, const CardGroupRecord& table) {
  if (play.type == CardType::Invalid) return false;
  if (table.type == CardType::Invalid) return true;
  // A bomb of another type wins only by a higher type code, so a triple bomb loses to every higher
  // bomb type and beats every non-bomb type; bombs of equal type fall through to the value
  // comparison.
  if (IsSuperBombType(play.type) && play.type != table.type) return play.type > table.type;
  return play.type == table.type && play.value > table.value;
}

bool InSuperDeck(int mode, CardCode code) {
  if (!IsValidCardCode(code) || code == kWildcardCode) return false;
  return CodeToValue(code) >= SuperDeckLowestValue(mode);
}

std::vector<CardCode> SuperDeck(int mode) {
  std::vector<CardCode> deck;
  for (CardCode code = 0; code <= kMaxCardCode; ++code)
    if (InSuperDeck(mode, code)) deck.push_back(code);
  return deck;
}

}  // namespace ddz
