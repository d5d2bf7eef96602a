// Both Super hint cycles over seeded random hands and plays: every suggestion is made of
// distinct hand cards, reads (wildcards as their substitutes) as the play's type with a
// higher key or as a bomb, and every cycle ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "cardlogic/SuperClueCard.h"

using namespace ddz;

namespace {

// Lists the three bomb kinds; only these can follow a play of a different type.
bool IsBomb(int type) { return type == SuperCardType::TripleBomb || type == CardType::Bomb || type == CardType::Rocket; }

// Whether suggestion (type, key) may follow (lastType, lastKey) on the Super table.
bool Beats(int type, int key, int lastType, int lastKey) {
  // A suggestion of the same type wins on key alone, so an equal key never follows: a pair keyed 5
  // cannot follow a pair keyed 5.
  if (type == lastType) return key > lastKey;
  // A non-bomb of another type never follows; any bomb follows a non-bomb, and between two bomb
  // kinds the larger type constant wins.
  if (!IsBomb(type)) return false;
  if (!IsBomb(lastType)) return true;
  return type > lastType;
}

// Gives 54 codes: ranks 0 to 12 at suit*15+i, which leaves gaps between suits, and then the two
// jokers.
std::vector<CardCode> Deck() {
  std::vector<CardCode> deck;
  for (int suit = 0; suit < 4; ++suit)
    for (int i = 0; i < 13; ++i) deck.push_back(suit * 15 + i);
  deck.push_back(kSmallJokerCode);
  deck.push_back(kBigJokerCode);
  return deck;
}

// A play the table could show: a group cut from the deck that classifies plainly.
std::vector<CardCode> RandomPlay(std::mt19937& rng, int modeFlag, const SpecialRuleFlags& rules, bool threeSeat) {
  auto deck = Deck();
  // Shuffles up to 500 times. If none yields a usable play, it returns empty, which the caller's
  // assertion rejects.
  for (int attempt = 0; attempt < 500; ++attempt) {
    std::shuffle(deck.begin(), deck.end(), rng);
    // Kind 0 takes one or two random cards. Kind 1 builds 5 to 8 neighbouring ranks, and kinds 2
    // and 3 build 1 to 3 ranks, each rank repeated width times from different suits.
    const int kind = static_cast<int>(rng() % 4);
    std::vector<CardCode> play;
    if (kind == 0) {
      play.assign(deck.begin(), deck.begin() + 1 + rng() % 2);
    } else {
      // Cards of one or a few neighbouring ranks, as chains and groups come.
      const int width = 1 + static_cast<int>(rng() % 3);
      const int len = kind == 1 ? 5 + static_cast<int>(rng() % 4) : 1 + static_cast<int>(rng() % 3);
      // This keeps most groups within rank 12. With len 8, rng()%4 gives low 2 to 5, so low+k tops
      // out at 12. The loop bound still trims any rank above 12.
      const int low = 2 + static_cast<int>(rng() % (12 - std::min(len, 10)));
      for (int k = 0; k < len && low + k <= 12; ++k)
        for (int w = 0; w < width; ++w) play.push_back(w * 15 + low + k);
    }
    CardTypeInfo info;
    const auto readings = threeSeat ? SuperClueCard::EnumerateGroups(play, info, modeFlag, &rules)
                                    : ErClueCard::EnumerateGroups(play, info, modeFlag, &rules);
    // Keeps only plays with exactly one positive, non-rocket reading, so lastReading[0] below is
    // the play's only meaning.
    if (readings.size() == 1 && readings[0].type > 0 && readings[0].type != CardType::Rocket) return play;
  }
  return {};
}

void RunCycles(bool threeSeat, unsigned seed) {
  std::mt19937 rng(seed);
  int suggestions = 0, wildcardSuggestions = 0;
  for (int round = 0; round < 300; ++round) {
    SpecialRuleFlags rules;
    for (int r : {SpecialRule::TwoPairStraight, SpecialRule::LowChain, SpecialRule::TripleBomb, SpecialRule::Wildcard})
      rules.bytes[r] = static_cast<std::uint8_t>(rng() % 2);
    // On three-seat tables the mode flag is drawn as 0 or 1; two-seat rounds always use TwoSeat.
    const int modeFlag = threeSeat ? static_cast<int>(rng() % 2) : PlayerCountMode::TwoSeat;
    const auto last = RandomPlay(rng, modeFlag, rules, threeSeat);
    ASSERT_FALSE(last.empty());
    CardTypeInfo lastInfo;
    const auto lastReading = threeSeat ? SuperClueCard::EnumerateGroups(last, lastInfo, modeFlag, &rules)
                                       : ErClueCard::EnumerateGroups(last, lastInfo, modeFlag, &rules);

    auto deck = Deck();
    std::shuffle(deck.begin(), deck.end(), rng);
    // Draws 8 to 20 cards and may add jokers. Sort and unique drop a joker that was already drawn,
    // and resize caps the hand at 20.
    std::vector<CardCode> hand(deck.begin(), deck.begin() + 8 + rng() % 13);
    if (rng() % 2) hand.push_back(kSmallJokerCode);
    if (rng() % 2) hand.push_back(kBigJokerCode);
    std::sort(hand.begin(), hand.end());
    hand.erase(std::unique(hand.begin(), hand.end()), hand.end());
    if (hand.size() > 20) hand.resize(20);
    g_iSelfHandCardCount = g_iSuperSelfHandCardCount = static_cast<int>(hand.size());

    // These references pick the search state of the engine under test. Mode 1 with type and key at
    // -1 starts a fresh cycle. After each GetPrompt the test reads type and key as the suggestion
    // just returned.
    int& mode = threeSeat ? SuperSearchMode : SearchMode;
    int& type = threeSeat ? g_iSuperPromptType : g_iErPromptType;
    int& key = threeSeat ? g_iSuperPromptValue : g_iErPromptValue;
    mode = 1;
    type = key = -1;
    bool ended = false;
    // Allows 80 presses. A cycle that is still suggesting at the cap leaves ended false and fails
    // below.
    for (int press = 0; press < 80 && !ended; ++press) {
      std::vector<CardCode> out;
      const bool ok = threeSeat ? SuperClueCard::GetPrompt(out, last, hand, modeFlag, &rules)
                                : ErClueCard::GetPrompt(out, last, hand, modeFlag, &rules);
      if (!ok || out.empty()) {
        ended = true;
        break;
      }
      ++suggestions;
      // Suggestions given while mode reads 2 count toward the wildcard total checked at the end.
      if (mode == 2) ++wildcardSuggestions;
      // The set is smaller than out only when a card is suggested twice.
      std::set<CardCode> distinct(out.begin(), out.end());
      EXPECT_EQ(distinct.size(), out.size()) << "seed " << seed << " round " << round;
      for (CardCode c : out) EXPECT_NE(std::find(hand.begin(), hand.end(), c), hand.end());
      // The suggested cards themselves read as the suggestion by the same engine, the
      // jokers as wildcards where the search used them.
      CardTypeInfo info;
      const auto readings = threeSeat ? SuperClueCard::EnumerateGroups(out, info, modeFlag, &rules)
                                      : ErClueCard::EnumerateGroups(out, info, modeFlag, &rules);
      // Any reading may match, since jokers used as wildcards can give a group several readings.
      const bool reads = std::any_of(readings.begin(), readings.end(),
                                     [&](const CardGroupRecord& r) { return r.type == type && r.value == key; });
      EXPECT_TRUE(reads) << "seed " << seed << " round " << round << ": " << out.size() << " cards do not read as "
                         << type << "/" << key;
      EXPECT_TRUE(Beats(type, key, lastReading[0].type, lastReading[0].value))
          << "seed " << seed << " round " << round << ": suggestion " << type << "/" << key << " against "
          << lastReading[0].type << "/" << lastReading[0].value;
    }
    EXPECT_TRUE(ended) << "seed " << seed << " round " << round << ": the hint cycle did not end";
  }
  // These floors make sure the 300 random rounds really exercised suggestions, wildcard ones
  // included, rather than passing with empty cycles.
  EXPECT_GT(suggestions, 100);
  EXPECT_GT(wildcardSuggestions, 10);
  // Restores the shared search and hand-count globals so other tests start from the fresh-cycle
  // values.
  SearchMode = SuperSearchMode = 1;
  g_iErPromptType = g_iErPromptValue = g_iSuperPromptType = g_iSuperPromptValue = -1;
  g_iSelfHandCardCount = g_iSuperSelfHandCardCount = 0;
}

}  // namespace

// Fixed seeds make each failing round reproducible, and every message prints the seed and round.
TEST(SuperHintProperty, TwoSeatSuggestionsBeatThePlay) { RunCycles(false, 20240601u); }

TEST(SuperHintProperty, ThreeSeatSuggestionsBeatThePlay) { RunCycles(true, 77u); }
