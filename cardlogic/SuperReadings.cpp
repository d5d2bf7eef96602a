// What a selection, and the play on the table, read as under the Super rules: the
// one reading road of both engines (ErClueCard::EnumerateGroups and
// SuperClueCard::EnumerateGroups are this with their own classifier), so that the
// own hand, its hint and the wildcard chooser of either table see the same readings.
// The hint and the smart selection are in ErClueCard.cpp.
#include <algorithm>

#include "cardlogic/ErClueCard.h"
#include "cardlogic/ErClueCardSearch.h"

namespace ddz {

namespace {

constexpr std::uint8_t kSmallJokerByte = kValueSmallJoker;  // 16: CardValue and CardByte
constexpr std::uint8_t kBigJokerByte = kValueBigJoker;      // 17

// CardByte of the suit-0 card of a CardValue 3..15 (A 1, 2 2).
std::uint8_t SuitZeroByte(int value) {
  if (value == kValueA) return 1;
  if (value == kValue2) return 2;
  return static_cast<std::uint8_t>(value);
}

std::vector<CardCode> CardsOf(const CardGroupRecord& rec) {
  std::vector<CardCode> cards;
  for (int c : rec.cards)
    if (c != -1) cards.push_back(c);
  return cards;
}

int ClassifyCodes(const superdetail::EngineHooks& engine, const std::vector<CardCode>& cards, int* key, int modeFlag,
                  const SpecialRuleFlags* rules) {
  std::vector<std::uint8_t> values;
  if (!superdetail::CodesToValues(cards, values)) {
    if (key) *key = 0;
    return CardType::Invalid;
  }
  return engine.classify(values.data(), static_cast<int>(values.size()), key, modeFlag, rules);
}

CardGroupRecord PlainRecord(const std::vector<CardCode>& cards, int type, int key) {
  CardGroupRecord rec;
  rec.type = type;
  rec.value = key;
  std::copy(cards.begin(), cards.end(), rec.cards.begin());
  return rec;
}

// Readings the real cards make by themselves become plain; without "a triple takes
// two cards" both jokers never ride along a triple.
void PruneReadings(const superdetail::EngineHooks& engine, std::vector<CardGroupRecord>& readings, int modeFlag,
                   const SpecialRuleFlags* rules) {
  bool anyPlain = false;
  for (CardGroupRecord& rec : readings) {
    // Put the jokers back in the places of their substitute cards.
    std::vector<CardCode> real = CardsOf(rec);
    const int used = std::clamp(rec.wildcardCount, 0, CardGroupRecord::kMaxWildcards);
    for (int i = 0; i < used; ++i) {
      const CardCode sub = CardByteToCode(rec.substituteValues[i]);
      const CardCode joker = CardByteToCode(rec.wildcardCards[i]);
      if (sub < 0 || joker < 0) continue;
      auto it = std::find(real.begin(), real.end(), sub);
      if (it != real.end()) *it = joker;
    }
    int key = 0;
    const int type = ClassifyCodes(engine, real, &key, modeFlag, rules);
    if (type != rec.type) continue;
    rec.value = key;
    rec.cards.fill(-1);
    std::copy(real.begin(), real.end(), rec.cards.begin());
    rec.wildcardCards.fill(CardGroupRecord::kNoByte);
    rec.substituteValues.fill(CardGroupRecord::kNoByte);
    anyPlain = true;
  }
  if (anyPlain || RuleOn(rules, SpecialRule::TripleTakesTwo)) return;

  // Without "a triple takes two cards", both jokers never ride along a triple.
  std::erase_if(readings, [&](const CardGroupRecord& rec) {
    if (rec.wildcardCount != 2) return false;
    std::vector<CardCode> rest = CardsOf(rec);
    for (int i = 0; i < 2; ++i) {
      auto it = std::find(rest.begin(), rest.end(), CardByteToCode(rec.substituteValues[i]));
      if (it != rest.end()) rest.erase(it);
    }
    if (rest.empty()) return false;
    const int type = ClassifyCodes(engine, rest, nullptr, modeFlag, rules);
    return type == CardType::Triple || type == SuperCardType::TripleBomb;
  });
}

}  // namespace

int ErClueCard::ValueToCodeIndex(int value) {
  const int r = value % 15;
  if (r == 0 || r == 2) return 1;
  if (r == 1 || r == 14) return 0;
  if (r >= 3 && r <= 13) return r - 1;
  return -1;
}

namespace superdetail {

std::vector<CardGroupRecord> EnumerateReadings(const EngineHooks& engine, const std::vector<CardCode>& cards,
                                               CardTypeInfo& info, int modeFlag, const SpecialRuleFlags* rules) {
  std::vector<std::uint8_t> values;
  if (!CodesToValues(cards, values)) {
    info = CardTypeInfo{};
    return {};
  }
  const int n = static_cast<int>(values.size());
  int small = -1, big = -1;
  for (int i = 0; i < n; ++i) {
    if (values[i] == kValueSmallJoker) small = i;
    if (values[i] == kValueBigJoker) big = i;
  }
  const bool anyJoker = small >= 0 || big >= 0;
  const bool rocket = n == 2 && small >= 0 && big >= 0;
  const bool loneJoker = n == 1 && anyJoker;

  std::vector<CardGroupRecord> readings;
  if (RuleInForce(modeFlag, rules, SpecialRule::Wildcard) && anyJoker && !rocket && !loneJoker) {
    // An absent joker's loop would only repeat the readings: run it once.
    const int aLast = small >= 0 ? kValue2 : 3;
    const int bLast = big >= 0 ? kValue2 : 3;
    std::vector<std::uint8_t> trial = values;
    for (int a = 3; a <= aLast; ++a) {
      for (int b = 3; b <= bLast; ++b) {
        if (small >= 0) trial[small] = static_cast<std::uint8_t>(a);
        if (big >= 0) trial[big] = static_cast<std::uint8_t>(b);
        int key = 0;
        const int type = engine.classify(trial.data(), n, &key, modeFlag, rules);
        if (type <= 0) continue;
        const bool seen = std::any_of(readings.begin(), readings.end(),
                                      [&](const CardGroupRecord& r) { return r.type == type && r.value == key; });
        if (seen) continue;
        CardGroupRecord rec = PlainRecord(cards, type, key);
        int w = 0;
        if (small >= 0) {
          rec.cards[small] = ErClueCard::ValueToCodeIndex(a);
          rec.wildcardCards[w] = kSmallJokerByte;
          rec.substituteValues[w++] = SuitZeroByte(a);
        }
        if (big >= 0) {
          rec.cards[big] = ErClueCard::ValueToCodeIndex(b);
          rec.wildcardCards[w] = kBigJokerByte;
          rec.substituteValues[w++] = SuitZeroByte(b);
        }
        rec.wildcardCount = w;
        readings.push_back(rec);
      }
    }
  } else {
    int key = 0;
    const int type = engine.classify(values.data(), n, &key, modeFlag, rules);
    info.type = type;
    info.value = key;
    if (type > 0) readings.push_back(PlainRecord(cards, type, key));
  }
  if (!readings.empty()) PruneReadings(engine, readings, modeFlag, rules);
  return readings;
}

std::vector<CardGroupRecord> TableReadings(const EngineHooks& engine, const std::vector<CardCode>& play,
                                           int modeFlag, const SpecialRuleFlags* rules) {
  int key = 0;
  const int type = ClassifyCodes(engine, play, &key, modeFlag, rules);
  if (type > 0) return {PlainRecord(play, type, key)};
  CardTypeInfo info;
  return engine.enumerate(play, info, modeFlag, rules);
}

}  // namespace superdetail

}  // namespace ddz
