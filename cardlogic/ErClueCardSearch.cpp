/*
 * Searches a hand, given as card bytes, for the first group that beats a play of a given type and
 * key value. It runs either a plain pass or, in the wildcard mode, a pass where jokers stand for
 * missing cards. Dispatch resets the state, and Split sorts the hand into multiplicity lists:
 * groups[0..3] hold values owned once, twice, three or four times, each copy written out, and
 * groups[4] holds the rocket. Split also builds the distinct, pair and triple value lists. A
 * finder chosen by the type fills a work array, which is then turned back into card values. The
 * wildcard searchers recurse, raising one value per wildcard and rerunning the finders, and undo
 * each change on the way back. A substitute counts only if it lies inside the body the finder
 * reports through bodyLow_ and bodyHigh_.
 */
#include "cardlogic/ErClueCardSearch.h"
#include "platform/os/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace ddz {

// The wildcard card reads as a small joker, so the search never sees a value of its own for it.
int CodeToValueNoLaizi(CardCode code) {
  const int v = CodeToValue(code);
  return v == kValueWildcard ? kValueSmallJoker : v;
}

// Spreads the 2 and both jokers to the engine's own values; every other value passes unchanged.
int ValueToEngine(int cardValue) {
  switch (cardValue) {
    case kValue2: return kSpread2;
    case kValueSmallJoker: return kSpreadSmallJoker;
    case kValueBigJoker: return kSpreadBigJoker;
    default: return cardValue;
  }
}

namespace {

constexpr std::uint8_t kE2 = kSpread2;
constexpr std::uint8_t kSmall = kSpreadSmallJoker;
constexpr std::uint8_t kBig = kSpreadBigJoker;
constexpr int kMaxGroupValue = 15;  // group substitutes run to the 2 (engine value 20)
constexpr int kMaxChainValue = 14;  // chain substitutes run to the A

// Writes only while g_bSuperSearchTrace is set; vsnprintf cuts a formatted line that is longer
// than the 128-byte buffer.
void Trace(const char* fmt, ...) {
  if (!g_bSuperSearchTrace) return;
  char line[128];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(line, sizeof line, fmt, args);
  va_end(args);
  ddz::os::Log("%s", line);
}

// Engine value of a card byte through the one converter; -1 for a byte that is no card.
int EngineOfByte(CardByte b) {
  const CardCode code = CardByteToCode(b);
  // A negative code marks a byte that names no card; Split refuses the whole hand on it.
  if (code < 0) return -1;
  return ValueToEngine(CodeToValueNoLaizi(code));
}

// Engine value -> CardValue of a result byte (the 2 of a chain list is 2).
std::uint8_t ResultByte(std::uint8_t v) {
  // The values 1 and 2 map to the A and the 2, so a 2 written below the 3 in a low chain reaches
  // the caller as the 2.
  switch (v) {
    case kE2: return kValue2;
    case 1: return kValueA;
    case 2: return kValue2;
    case kSmall: return kValueSmallJoker;
    case kBig: return kValueBigJoker;
    default: return v;
  }
}

bool Contains(const ErClueCardSearch::Bytes& list, int v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

// Each copy goes after the equal values already there, so a sorted list stays sorted: InsertSorted
// on {3,7} with v 5 and times 2 gives {3,5,5,7}.
void InsertSorted(ErClueCardSearch::Bytes& list, std::uint8_t v, int times) {
  for (int i = 0; i < times; ++i) list.insert(std::upper_bound(list.begin(), list.end(), v), v);
}

// Stops quietly at the first miss, so asking for more copies than the list holds is not an error.
void EraseSome(ErClueCardSearch::Bytes& list, std::uint8_t v, int times) {
  for (int i = 0; i < times; ++i) {
    auto it = std::find(list.begin(), list.end(), v);
    if (it == list.end()) return;
    list.erase(it);
  }
}

void EraseAll(ErClueCardSearch::Bytes& list, std::uint8_t v) {
  list.erase(std::remove(list.begin(), list.end(), v), list.end());
}

// Appends v `times` times at pos, never past the 20 places.
bool Put(ErClueCardSearch::Out& out, int& pos, std::uint8_t v, int times) {
  // Copies written before the 20th place stay written when this returns false.
  for (int i = 0; i < times; ++i) {
    if (pos >= ErClueCardSearch::kHandBytes) return false;
    out[pos++] = v;
  }
  return true;
}

// Only a table play outside this family gets the bomb fallback when nothing of its own type is
// found.
bool IsBombFamily(int type) {
  return type == SuperCardType::TripleBomb || type == CardType::Bomb || type == CardType::Rocket;
}

}  // namespace

ErClueCardSearch::ErClueCardSearch() = default;

// Keeps at most kMaxWildcards entries and reads the value from the low five bits. A byte whose
// value bits are zero is skipped and takes no place. The A, the 2 and the jokers become the engine
// values the lists hold, so that Dispatch's EraseAll can match them.
void ErClueCardSearch::SetWildcards(const std::vector<CardByte>& cards) {
  wildcards.clear();
  for (CardByte b : cards) {
    if (wildcards.size() >= static_cast<std::size_t>(CardGroupRecord::kMaxWildcards)) break;
    int v = b & 31;
    if (v == 0) continue;
    if (v == 1) v = kValueA;
    else if (v == 2) v = kE2;
    else if (v == kValueSmallJoker) v = kSmall;
    else if (v == kValueBigJoker) v = kBig;
    wildcards.push_back(static_cast<std::uint8_t>(v));
  }
}

// Rebuilds every list from scratch. A zero byte is an empty place and is skipped. A byte that is
// no card, or a 21st card, refuses the whole hand.
bool ErClueCardSearch::Split(std::span<const CardByte> hand) {
  for (auto& g : groups) g.clear();
  distinct.clear();
  pairValues.clear();
  tripleValues.clear();

  std::array<std::uint8_t, kHandBytes> sorted{};
  int n = 0;
  for (CardByte b : hand) {
    if (b == 0) continue;
    const int v = EngineOfByte(b);
    if (n >= kHandBytes || v < 0) {
      ddz::os::Log("ErClueCardSearch: hand refused (%s)", v < 0 ? "not a card" : "more than 20 cards");
      return false;
    }
    sorted[n++] = static_cast<std::uint8_t>(v);
  }
  // Sorting brings equal values together for the run count below.
  std::sort(sorted.begin(), sorted.begin() + n);

  // Each run of equal values is one distinct value. For the hand 3,3,3,5,5,7 the lists become
  // groups[0]={7}, groups[1]={5,5}, groups[2]={3,3,3} and distinct={3,5,7}.
  for (int i = 0; i < n;) {
    int j = i;
    while (j < n && sorted[j] == sorted[i]) ++j;
    const std::uint8_t v = sorted[i];
    distinct.push_back(v);
    int count = j - i;
    // More than four copies of a value fill groups[3] with whole fours first, and the rest go to
    // the list of their count: six 9s give one four and one pair.
    while (count >= 4) {
      InsertSorted(groups[3], v, 4);
      count -= 4;
    }
    if (count > 0) InsertSorted(groups[count - 1], v, count);
    i = j;
  }
  // The rocket is recognised only when the small and the big joker are the last two values after
  // the sort. Both jokers also stay in groups[0] as singles.
  if (n >= 2 && sorted[n - 2] == kSmall && sorted[n - 1] == kBig) {
    groups[4] = {kSmall, kBig};
  }
  // Every (list+1)-th entry of a list begins a new group, so each value held two or more times is
  // collected once. For the hand above this gives pairValues={3,5} and tripleValues={3}.
  for (int list = 1; list <= 3; ++list)
    for (std::size_t i = 0; i < groups[list].size(); i += list + 1) pairValues.push_back(groups[list][i]);
  for (int list = 2; list <= 3; ++list)
    for (std::size_t i = 0; i < groups[list].size(); i += list + 1) tripleValues.push_back(groups[list][i]);
  // The values arrive list by list, so they are sorted here; the chain finders need value order.
  std::sort(pairValues.begin(), pairValues.end());
  std::sort(tripleValues.begin(), tripleValues.end());
  return true;
}

// The three-seat record keeps each list in value order; the two-seat one appends, so
// there a tried substitution taken back leaves its value last in its list.
void ErClueCardSearch::AddToGroup(int list, std::uint8_t v, int times) {
  if (threeSeat_) InsertSorted(groups[list], v, times);
  else groups[list].insert(groups[list].end(), static_cast<std::size_t>(times), v);
}

// Raises v from k-1 copies to k: k copies join list k-1 and the k-1 old copies leave list k-2.
// Promote(3, 8) on a pair of 8s puts 8,8,8 into groups[2] and takes 8,8 out of groups[1].
// Promote(1, v) just adds a single the hand did not hold. An out-of-range k or v does nothing.
void ErClueCardSearch::Promote(int k, int v) {
  if (k < 1 || k > 4 || v <= 0 || v > 255) return;
  const auto b = static_cast<std::uint8_t>(v);
  AddToGroup(k - 1, b, k);
  if (k >= 2) EraseSome(groups[k - 2], b, k - 1);
}

// The exact reverse of Promote, so a wildcard loop can put the lists back after each tried
// substitute.
void ErClueCardSearch::Demote(int k, int v) {
  if (k < 1 || k > 4 || v <= 0 || v > 255) return;
  const auto b = static_cast<std::uint8_t>(v);
  EraseSome(groups[k - 1], b, k);
  if (k >= 2) AddToGroup(k - 2, b, k - 1);
}

// Sorts high to low by signed byte, which moves the zeros left by RecordSubstitution behind the
// cards: {0,8,8,0,...} becomes {8,8,0,...} and 2 is returned. That count is where Dispatch appends
// the wildcards.
int ErClueCardSearch::PackResult(Out& out) const {
  std::stable_sort(out.begin(), out.end(), [](std::uint8_t a, std::uint8_t b) {
    return static_cast<std::int8_t>(a) > static_cast<std::int8_t>(b);
  });
  int n = 0;
  while (n < kHandBytes && out[n] != 0) ++n;
  for (int i = 0; i < n; ++i) Trace("[index:%d]  [value:%d]", i, out[i]);
  return n;
}

// The two-seat entry: SearchMode, lists appended to on promotion, and no low chains.
bool ErClueCardSearch::Search(std::span<const CardByte> hand, Out& out, int type, int keyValue, int modeFlagIn,
                              const SpecialRuleFlags* rulesIn, CardGroupRecord* record) {
  return Dispatch(hand, out, type, keyValue, modeFlagIn, rulesIn, record, false);
}

// The three-seat entry: SuperSearchMode, lists kept in value order, and the low-chain rule
// honoured.
bool ErClueCardSearch::SearchSuper(std::span<const CardByte> hand, Out& out, int type, int keyValue,
                                   int modeFlagIn, const SpecialRuleFlags* rulesIn, CardGroupRecord* record) {
  return Dispatch(hand, out, type, keyValue, modeFlagIn, rulesIn, record, true);
}

// Each call starts from a cleared out, a reset record and freshly split lists, so no hand carries
// over between searches. Only the wildcard list set by SetWildcards is kept.
bool ErClueCardSearch::Dispatch(std::span<const CardByte> hand, Out& out, int type, int keyValue, int modeFlagIn,
                                const SpecialRuleFlags* rulesIn, CardGroupRecord* record, bool threeSeat) {
  out.fill(0);
  threeSeat_ = threeSeat;
  // A null rules pointer means default flags. This copy is what RuleInForce and rules.On read for
  // the rest of the search.
  rules = rulesIn ? *rulesIn : SpecialRuleFlags{};
  modeFlag = static_cast<std::uint8_t>(modeFlagIn);
  mode = threeSeat ? SuperSearchMode : SearchMode;
  result.Reset();
  if (!Split(hand)) return false;
  if (type < 1) {
    ddz::os::Log("error input iNowType=%d", type);
    return false;
  }
  // value is what every finder must beat. For chains it is the old chain's top card, from which
  // FindChain derives the old start.
  iNowType = type;
  value = keyValue;
  totalWildcards_ = static_cast<int>(wildcards.size());
  // Where the table plays the low-chain rule its classifier reads 2-3-4-5-6 as a
  // straight, so a natural 2 may begin a chain there and a wildcard may stand for
  // the 2 below the 3; the two-seat classifier never reads such a chain.
  lowChains_ = threeSeat && RuleInForce(modeFlag, &rules, SpecialRule::LowChain);
  // start is the lowest value a chain substitute may stand for; the group loop raises it to 3
  // again.
  const int start = lowChains_ ? 2 : 3;
  if (lowChains_) {
    // Only the value lists change. The groups keep the 2 at its engine value, so the group finders
    // still rank it highest while the chain finders see it below the 3.
    for (Bytes* list : {&distinct, &pairValues, &tripleValues}) {
      std::replace(list->begin(), list->end(), kE2, static_cast<std::uint8_t>(2));
      std::sort(list->begin(), list->end());
    }
  }

  Out work{};
  bool found = false;
  // Mode 2 is the wildcard search; any other mode runs the plain finders.
  if (mode != 2) {
    wildSearch_ = false;
    bool hasFinder = false;
    found = RunPlainFinder(work, hasFinder);
    // A type with no finder fails outright, before any bomb fallback.
    if (!hasFinder) return false;
    if (!found && !IsBombFamily(type)) found = FindPlainBombFallback(work);
  } else {
    if (!RuleInForce(modeFlag, &rules, SpecialRule::Wildcard)) return false;
    wildSearch_ = true;
    // saved is the hand before the wildcards leave it. IsNewGroup and the onlyNew lookups compare
    // against it, so the group searchers offer only groups that a wildcard made.
    saved = groups;
    // The wildcards leave the singles and the distinct values, so the single and chain finders do
    // not use them as ordinary cards.
    for (std::uint8_t w : wildcards) {
      EraseAll(groups[0], w);
      EraseAll(distinct, w);
    }
    int used = 0;
    bool hasSearcher = false;
    // left starts at the number of wildcards. used counts those actually recorded, which is how
    // many are appended below.
    found = RunWildSearcher(work, totalWildcards_, used, start, hasSearcher);
    if (!found && !IsBombFamily(type)) found = WildBombFallback(work, totalWildcards_, used, start);
    for (auto& s : saved) s.clear();
    if (found) {
      // Packing closes the gaps left by the zeroed substitute places. wildcards[0..used-1], the
      // same cards the record names, then follow the real cards.
      int n = PackResult(work);
      for (int i = 0; i < used && n < kHandBytes; ++i) work[n++] = wildcards[i];
    }
    // The record is copied even when nothing was found; it then holds the state set by Reset.
    if (record) *record = result;
  }
  if (!found) return false;
  // Engine values go back to card values place by place.
  for (int i = 0; i < kHandBytes; ++i) out[i] = ResultByte(work[i]);
  return true;
}

// Chooses the finder by the type's code range. hasFinder tells Dispatch whether the plain search
// knows the type at all, apart from whether a group was found.
bool ErClueCardSearch::RunPlainFinder(Out& out, bool& hasFinder) {
  hasFinder = true;
  const int t = iNowType;
  if (t == CardType::Single) return FindSingle(out);
  if (t >= CardType::StraightFirst && t <= SuperCardType::StraightLast) return FindStraight(out);
  if (t == CardType::Pair) return FindPair(out);
  if (t >= SuperCardType::PairStraightFirst && t <= SuperCardType::PairStraightLast) return FindPairStraight(out);
  if (t == CardType::Triple) return FindTriple(out);
  if (t == CardType::TripleSingle) return FindTripleWithSingle(out);
  if (t == CardType::TriplePair) return FindTripleWithPair(out);
  if (t >= CardType::PlaneFirst && t <= CardType::PlaneLast) return FindPlane(out);
  if (t == CardType::FourTwoSingles || t == CardType::FourTwoPairs) return FindFourWithTwo(out);
  if (t >= CardType::PlaneWingsFirst && t <= CardType::PlaneWingsLast) return FindPlaneWithWings(out);
  if (IsBombFamily(t)) return FindBomb(out);
  hasFinder = false;
  return false;
}

// The same choice for the wildcard searchers; the single and the rocket have none.
bool ErClueCardSearch::RunWildSearcher(Out& out, int left, int& used, int start, bool& hasSearcher) {
  hasSearcher = true;
  const int t = iNowType;
  if (t == CardType::Pair) return WildPair(out, left, used, start);
  if (t == CardType::Triple) return WildTriple(out, left, used, start);
  if (t == CardType::TripleSingle) return WildTripleWithSingle(out, left, used, start);
  if (t == CardType::TriplePair) return WildTripleWithPair(out, left, used, start);
  if (t == CardType::FourTwoSingles || t == CardType::FourTwoPairs) return WildFourWithTwo(out, left, used, start);
  if (t == SuperCardType::TripleBomb || t == CardType::Bomb) return WildBomb(out, left, used, start);
  if (t >= CardType::StraightFirst && t <= SuperCardType::StraightLast) return WildStraight(out, left, used, start);
  if (t >= SuperCardType::PairStraightFirst && t <= SuperCardType::PairStraightLast)
    return WildPairStraight(out, left, used, start);
  if (t >= CardType::PlaneFirst && t <= CardType::PlaneLast) return WildPlane(out, left, used, start);
  if (t >= CardType::PlaneWingsFirst && t <= CardType::PlaneWingsLast)
    return WildPlaneWithWings(out, left, used, start);
  hasSearcher = false;
  return false;
}

// ---- helpers -------------------------------------------------------------------------

int ErClueCardSearch::HeldCount(std::uint8_t v) const {
  // The first list holding v gives its count, 1 to 4, or 0 when the hand lacks it. groups[4] is
  // not looked at.
  for (int list = 0; list < 4; ++list)
    if (Contains(groups[list], v)) return list + 1;
  return 0;
}

bool ErClueCardSearch::IsNewGroup(int list, std::uint8_t v) const {
  // Outside a wildcard search every group counts as new. Inside it, a group in list `list` is new
  // only if the hand before the search lacked it, that is, if a promotion made it.
  return !wildSearch_ || !Contains(saved[list], v);
}

bool ErClueCardSearch::TripleBombApplies() const {
  // Needs the triple-bomb rule, and a table type numbered no higher than the triple bomb. A table
  // type numbered above it is never met with a triple bomb.
  return RuleInForce(modeFlag, &rules, SpecialRule::TripleBomb) && iNowType <= SuperCardType::TripleBomb;
}

namespace {

// Value of the first group in lists [from, to] above `above`; with onlyNew, only groups
// the hand did not hold before the wildcard search. -1 when there is none.
int FirstGroup(const std::array<ErClueCardSearch::Bytes, 5>& groups,
               const std::array<ErClueCardSearch::Bytes, 5>& saved, int from, int to, int above, bool onlyNew) {
  // Lists are walked from the smallest multiplicity up, so a group is broken only when no smaller
  // group beats the play. With a pair of 9s and a triple of 5s over a table pair of 4, FindPair
  // returns 9 before 5. Only each group's first copy is compared.
  for (int list = from; list <= to; ++list) {
    const auto& g = groups[list];
    const std::size_t width = static_cast<std::size_t>(list + 1);
    for (std::size_t i = 0; i + width <= g.size(); i += width) {
      const int v = g[i];
      if (v > above && (!onlyNew || !Contains(saved[list], v))) return v;
    }
  }
  return -1;
}

}  // namespace

// Takes the first card, other than the body's value, from any list with the smallest multiplicity
// first, so with no single it may break a pair or a four. Only after that does it try a joker from
// the rocket list. reserved is how many wildcards, counted in index order, already stand for
// values.
bool ErClueCardSearch::SingleKicker(std::uint8_t body, int reserved, std::uint8_t& kicker) const {
  for (int list = 0; list < 4; ++list)
    for (std::uint8_t b : groups[list])
      if (b != body) {
        kicker = b;
        return true;
      }
  for (std::uint8_t b : groups[4]) {
    if (b == body) continue;
    // A joker already standing for a value cannot also be the kicker.
    bool taken = false;
    for (int i = 0; wildSearch_ && i < reserved && i < totalWildcards_; ++i) taken = taken || wildcards[i] == b;
    if (taken) continue;
    kicker = b;
    return true;
  }
  return false;
}

// Under the triple-takes-two rule, any two singles other than the body may ride along. When fewer
// than two exist it falls through, overwriting kick, to the usual pair: two copies of the first
// value held two or more times besides the body. That pair may break a triple or a four.
bool ErClueCardSearch::TwoKickers(std::uint8_t body, std::uint8_t kick[2]) const {
  if (rules.On(SpecialRule::TripleTakesTwo)) {
    int k = 0;
    for (std::uint8_t b : groups[0]) {
      if (b == body) continue;
      kick[k++] = b;
      if (k == 2) return true;
    }
  }
  for (int list = 1; list <= 3; ++list) {
    const auto& g = groups[list];
    for (std::size_t i = 0; i < g.size(); i += list + 1) {
      if (g[i] == body) continue;
      kick[0] = kick[1] = g[i];
      return true;
    }
  }
  return false;
}

// Each group gives one kicker, a single card or, with pairs, two copies, so the two kickers come
// from two different groups. A four of 9s with singles 3 and 5 takes 3 and 5. The scan starts at
// the singles or pairs and climbs to bigger groups until two are found.
bool ErClueCardSearch::FourKickers(std::uint8_t body, bool pairs, std::uint8_t* kick) const {
  const int width = pairs ? 2 : 1;
  int k = 0;
  for (int list = pairs ? 1 : 0; list <= 3 && k < 2; ++list) {
    const auto& g = groups[list];
    for (std::size_t i = 0; i < g.size() && k < 2; i += list + 1) {
      if (g[i] == body) continue;  // the four is never its own kicker
      for (int w = 0; w < width; ++w) kick[k * width + w] = g[i];
      ++k;
    }
  }
  return k == 2;
}

// Finds the lowest run of `length` consecutive values, in a list sorted by value, that starts
// above the old chain's start. Over a straight of five topped by 8, threshold is 4, so the run
// must begin at 5 or higher. begin is the first index above threshold, or the last index when none
// is, which the next check rejects. The counter restarts at each gap, and the first run to reach
// `length` is written `width` copies per value.
bool ErClueCardSearch::FindChain(const Bytes& list, int width, int length, Out& out, const char* label) {
  if (length < 1 || width * length > kHandBytes || list.empty()) return false;
  const int threshold = value - length + 1;  // the new chain must start above the old start
  std::size_t begin = list.size() - 1;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] > threshold) {
      begin = i;
      break;
    }
  Trace("%s%d", label, static_cast<int>(begin));
  if (list[begin] <= threshold) return false;
  int count = 1;
  for (std::size_t i = begin; i < list.size(); ++i) {
    if (i > begin) count = (list[i] == list[i - 1] + 1) ? count + 1 : 1;
    if (count == length) {
      const std::size_t first = i + 1 - length;
      int pos = 0;
      for (std::size_t j = first; j <= i; ++j) Put(out, pos, list[j], width);
      // These bounds are what the wildcard loops check a substitute against.
      bodyLow_ = list[first];
      bodyHigh_ = list[i];
      return true;
    }
  }
  return false;
}

// Wildcards are assigned in index order: the i-th recorded substitute uses wildcards[i]. One copy
// of v in out is zeroed, because that place belongs to the wildcard. It fails without changing
// anything when the wildcards are used up or v is not in out.
bool ErClueCardSearch::RecordSubstitution(Out& out, std::uint8_t v, int& used) {
  const int i = result.wildcardCount;
  if (i >= CardGroupRecord::kMaxWildcards || i >= totalWildcards_) return false;
  auto it = std::find(out.begin(), out.end(), v);
  if (it == out.end()) return false;
  *it = 0;
  result.substituteValues[i] = v;
  result.wildcardCards[i] = ResultByte(wildcards[i]);
  ++result.wildcardCount;
  ++used;
  return true;
}

// ---- plain finders -------------------------------------------------------------------

bool ErClueCardSearch::FindSingle(Out& out) {
  // Prefers the lowest single, then the first value of each bigger group, so a pair is broken
  // before a triple.
  const int v = FirstGroup(groups, saved, 0, 3, value, false);
  if (v < 0) return false;
  out[0] = static_cast<std::uint8_t>(v);
  bodyLow_ = bodyHigh_ = v;
  return true;
}

bool ErClueCardSearch::FindPair(Out& out) {
  const int v = FirstGroup(groups, saved, 1, 3, value, false);
  if (v < 0) return false;
  out[0] = out[1] = static_cast<std::uint8_t>(v);
  bodyLow_ = bodyHigh_ = v;
  return true;
}

bool ErClueCardSearch::FindTriple(Out& out) {
  const int v = FirstGroup(groups, saved, 2, 3, value, false);
  if (v < 0) return false;
  out[0] = out[1] = out[2] = static_cast<std::uint8_t>(v);
  bodyLow_ = bodyHigh_ = v;
  return true;
}

bool ErClueCardSearch::FindTripleWithSingle(Out& out) {
  const int v = FirstGroup(groups, saved, 2, 3, value, false);
  std::uint8_t kicker = 0;
  // The kicker is sought only after a triple is found; a triple with no possible kicker gives no
  // play.
  if (v < 0 || !SingleKicker(static_cast<std::uint8_t>(v), 0, kicker)) return false;
  out[0] = out[1] = out[2] = static_cast<std::uint8_t>(v);
  out[3] = kicker;
  bodyLow_ = bodyHigh_ = v;
  return true;
}

bool ErClueCardSearch::FindTripleWithPair(Out& out) {
  const int v = FirstGroup(groups, saved, 2, 3, value, false);
  std::uint8_t kick[2] = {0, 0};
  // Without two kickers no play is made, even when a triple beats the table.
  if (v < 0 || !TwoKickers(static_cast<std::uint8_t>(v), kick)) return false;
  out[0] = out[1] = out[2] = static_cast<std::uint8_t>(v);
  out[3] = kick[0];
  out[4] = kick[1];
  bodyLow_ = bodyHigh_ = v;
  return true;
}

bool ErClueCardSearch::FindStraight(Out& out) {
  // The straight's length is the type code less a fixed offset; the pair and plane finders below
  // do the same with their own offsets.
  return FindChain(distinct, 1, iNowType - 16, out, "iBegin ");
}

bool ErClueCardSearch::FindPairStraight(Out& out) {
  return FindChain(pairValues, 2, iNowType - 32, out, "pair iBegin ");
}

bool ErClueCardSearch::FindPlane(Out& out) {
  return FindChain(tripleValues, 3, iNowType - 57, out, "triad iBegin ");
}

bool ErClueCardSearch::FindFourWithTwo(Out& out) {
  const bool pairs = iNowType == CardType::FourTwoPairs;
  const auto& fours = groups[3];
  // A four takes two only when the hand holds two single cards (or one pair) outside
  // its fours; the kickers may then also come out of bigger groups.
  const Bytes& kind = groups[pairs ? 1 : 0];
  // For two pairs, one pair outside the fours gives held 2 and passes, but FourKickers must still
  // find a second group.
  const auto held = std::count_if(kind.begin(), kind.end(), [&](std::uint8_t v) { return !Contains(fours, v); });
  if (held < 2) return false;
  for (std::size_t i = 0; i + 4 <= fours.size(); i += 4) {
    const std::uint8_t v = fours[i];
    // In a wildcard search, IsNewGroup leaves only the fours that a promotion made.
    if (v <= value || !IsNewGroup(3, v)) continue;
    std::uint8_t kick[4] = {0, 0, 0, 0};
    if (!FourKickers(v, pairs, kick)) continue;
    int pos = 0;
    // The four and its kickers take six places with single kickers, or eight with pairs.
    Put(out, pos, v, 4);
    for (int k = 0; k < (pairs ? 4 : 2); ++k) Put(out, pos, kick[k], 1);
    bodyLow_ = bodyHigh_ = v;
    return true;
  }
  return false;
}

bool ErClueCardSearch::FindPlaneWithWings(Out& out) {
  static constexpr int kTriples[] = {2, 2, 3, 3, 4, 4, 5};
  if (iNowType < CardType::PlaneWingsFirst || iNowType > CardType::PlaneWingsLast) return false;
  // The triple count n is read from kTriples by the type's place after PlaneWingsFirst. The body
  // is the lowest plane of n consecutive triples that beats the table, and the wings are chosen
  // after it.
  const int n = kTriples[iNowType - CardType::PlaneWingsFirst];
  const bool pairWings = CardType::PlaneWingsArePairs(iNowType);
  Out body{};
  if (!FindChain(tripleValues, 3, n, body, "plane iBegin ")) return false;
  const int low = bodyLow_, high = bodyHigh_;
  Out found = body;
  int pos = 3 * n;

  if (rules.On(SpecialRule::PlaneAnyWings) && !wildSearch_) {
    // Any two cards per triple: the 2n lowest cards left in the hand, whatever they are.
    Bytes rest;
    for (int list = 0; list < 4; ++list) rest.insert(rest.end(), groups[list].begin(), groups[list].end());
    // Three copies of each body value come out. Under low chains a body value of 2 is held in the
    // groups at the 2's engine value, hence the swap. A fourth copy of a body value stays and may
    // become a wing.
    for (int v = low; v <= high; ++v) EraseSome(rest, static_cast<std::uint8_t>(lowChains_ && v == 2 ? kE2 : v), 3);
    std::sort(rest.begin(), rest.end());
    if (static_cast<int>(rest.size()) < 2 * n || pos + 2 * n > kHandBytes) return false;
    for (int i = 0; i < 2 * n; ++i) Put(found, pos, rest[i], 1);
  } else {
    // The first values of the list outside the plane, in list order (where a 2 is
    // written below the 3, it is the lowest wing).
    Bytes candidates;
    // Only values outside [low, high] can be wings, so no wing repeats a body value. Pair wings
    // take two copies each from values held two or more times.
    for (std::uint8_t v : pairWings ? pairValues : distinct)
      if (v < low || v > high) candidates.push_back(v);
    const int width = pairWings ? 2 : 1;
    if (static_cast<int>(candidates.size()) < n || pos + width * n > kHandBytes) return false;
    for (int i = 0; i < n; ++i) Put(found, pos, candidates[i], width);
  }
  // out changes only on success, so a failed wing search leaves the caller's array as it was.
  out = found;
  bodyLow_ = low;
  bodyHigh_ = high;
  return true;
}

// The three bomb-family plays a hand can hold: a triple bomb, a four and the
// rocket. `above` is the value to beat, -1 for any.
bool ErClueCardSearch::TakeTripleBomb(Out& out, int above) {
  // Reads only list 2, the exact triples, so a four is never split into a triple bomb.
  const int v = FirstGroup(groups, saved, 2, 2, above, false);
  if (v < 0) return false;
  out[0] = out[1] = out[2] = static_cast<std::uint8_t>(v);
  bodyLow_ = bodyHigh_ = v;
  return true;
}

bool ErClueCardSearch::TakeFour(Out& out, int above) {
  const int v = FirstGroup(groups, saved, 3, 3, above, false);
  if (v < 0) return false;
  int pos = 0;
  Put(out, pos, static_cast<std::uint8_t>(v), 4);
  bodyLow_ = bodyHigh_ = v;
  return true;
}

bool ErClueCardSearch::TakeRocket(Out& out) {
  // True only when Split found both jokers.
  if (groups[4].size() != 2) return false;
  out[0] = groups[4][0];
  out[1] = groups[4][1];
  bodyLow_ = kSmall;
  bodyHigh_ = kBig;
  return true;
}

// The rocket cannot be beaten. A triple bomb is tried first where TripleBombApplies allows it, and
// it must be higher only when the table is a triple bomb. A four must be higher only when the
// table is a four. The rocket comes last.
bool ErClueCardSearch::FindBomb(Out& out) {
  if (iNowType == CardType::Rocket) return false;
  if (TripleBombApplies() && TakeTripleBomb(out, iNowType == SuperCardType::TripleBomb ? value : -1)) return true;
  if (TakeFour(out, iNowType == CardType::Bomb ? value : -1)) return true;
  return TakeRocket(out);
}

bool ErClueCardSearch::FindPlainBombFallback(Out& out) {
  // For a table play of no bomb type, takes the lowest bomb of any kind.
  if (TripleBombApplies() && TakeTripleBomb(out, -1)) return true;
  if (iNowType < CardType::Rocket && TakeFour(out, -1)) return true;
  return TakeRocket(out);
}

// ---- wildcard searchers --------------------------------------------------------------

// Group family: a group made with a wildcard is looked for first; then each substitute
// value s is tried in turn by promoting s one multiplicity up (one wildcard standing for
// it) and searching again with one wildcard less. A substitution counts only when the
// group found has s in its body, so no wildcard is spent on a kicker or wasted.
template <class FindNew, class Skip>
bool ErClueCardSearch::WildGroupLoop(Out& out, int left, int& used, int start, FindNew& findNew, Skip& skip) {
  // findNew accepts only groups a promotion made, so groups the hand already held are left to the
  // plain search. Each level tries substitutes from the lowest value up.
  if (findNew(out, left)) return true;
  if (left <= 0 || start > kMaxGroupValue) return false;
  // The max keeps the low-chain start of 2 out: group substitutes run from 3 to the A, then the 2
  // at its engine value.
  for (int s = std::max(start, 3); s <= kMaxGroupValue; ++s) {
    const auto v = static_cast<std::uint8_t>(s == kMaxGroupValue ? kE2 : s);
    if (skip(v)) continue;
    const int k = HeldCount(v);
    // A value held four times cannot take a fifth card.
    if (k + 1 > 4) continue;
    // The state is saved so that a failed try, including substitutes recorded at deeper levels, is
    // fully undone.
    const Out outBefore = out;
    const CardGroupRecord resultBefore = result;
    const int usedBefore = used;
    // Example, with a pair of 8s, a table triple of 7 and one wildcard: raising 3 to 7 by one copy
    // gives no new triple above 7. s=8 raises the pair to 8,8,8, and findNew returns that triple.
    Promote(k + 1, v);
    const bool ok = WildGroupLoop(out, left - 1, used, start, findNew, skip);
    // Demote runs before the check, so the lists are the same whether or not the try succeeds; out
    // and the record keep the found group.
    Demote(k + 1, v);
    // Deeper levels record first, so the innermost substitute gets wildcards[0]. A raised value
    // outside [bodyLow_, bodyHigh_], such as one that only became a kicker, is rejected and the
    // next s is tried.
    if (ok && bodyLow_ <= v && v <= bodyHigh_ && RecordSubstitution(out, v, used)) return true;
    out = outBefore;
    result = resultBefore;
    used = usedBefore;
  }
  return false;
}

// Chain family: the plain chain finder on the current lists first; then each substitute
// value s from the start value to the A is added one step up the value lists (the
// wildcard makes a single, completes a pair or a triple) and the search goes on.
// Both engines put s in its place by value: the chain finder walks its list for runs of
// consecutive values, so a value left at the end could never fill a gap in a run.
template <class FindNew>
bool ErClueCardSearch::WildChainLoop(Out& out, int left, int& used, int start, int width, FindNew& findNew) {
  // The plain chain finder runs first, so a chain the hand already holds is returned with no
  // wildcard.
  if (findNew(out)) return true;
  if (left <= 0 || start > kMaxChainValue) return false;
  // Chain substitutes run from start to the A; the 2 at its engine value is never one.
  for (int s = start; s <= kMaxChainValue; ++s) {
    const auto v = static_cast<std::uint8_t>(s);
    const Bytes& top = width == 1 ? distinct : width == 2 ? pairValues : tripleValues;
    // A value already held at the width the chain needs takes no wildcard.
    if (Contains(top, v)) continue;
    // The wildcard raises v one level: a missing value becomes a single, a single a pair, a pair a
    // triple. For a pair chain missing 7, one level adds 7 to distinct and a deeper level adds it
    // to pairValues, spending two wildcards.
    Bytes* target = !Contains(distinct, v) ? &distinct : !Contains(pairValues, v) ? &pairValues : &tripleValues;
    const Out outBefore = out;
    const CardGroupRecord resultBefore = result;
    const int usedBefore = used;
    InsertSorted(*target, v, 1);
    const bool ok = WildChainLoop(out, left - 1, used, start, width, findNew);
    EraseSome(*target, v, 1);
    // Example: distinct {5,6,8,9,10} over a straight of five topped by 7 (threshold 3). Inserting
    // 3 or 4 leaves no run of five. Inserting 7 gives the run 5 to 9, which holds 7, so the
    // substitute is recorded.
    if (ok && bodyLow_ <= v && v <= bodyHigh_ && RecordSubstitution(out, v, used)) return true;
    out = outBefore;
    result = resultBefore;
    used = usedBefore;
  }
  return false;
}

// Needs one wildcard and a single. The first single above the table's value and not above the 2's
// engine value becomes a pair, and RecordSubstitution gives one of its places to the wildcard.
// Only that first single is tried, and pairs the hand holds are not offered here.
bool ErClueCardSearch::WildPair(Out& out, int left, int& used, int /*start*/) {
  if (left <= 0) return false;
  for (std::uint8_t v : groups[0]) {
    if (v <= value || v > kE2) continue;
    out[0] = out[1] = v;
    bodyLow_ = bodyHigh_ = v;
    if (RecordSubstitution(out, v, used)) return true;
    out[0] = out[1] = 0;
    return false;
  }
  return false;
}

bool ErClueCardSearch::WildTriple(Out& out, int left, int& used, int start) {
  auto findNew = [this](Out& o, int) {
    const int v = FirstGroup(groups, saved, 2, 3, value, true);
    if (v < 0) return false;
    o[0] = o[1] = o[2] = static_cast<std::uint8_t>(v);
    bodyLow_ = bodyHigh_ = v;
    return true;
  };
  // A value already held three times would become a four, not a triple, so it is not raised.
  auto skip = [this](std::uint8_t v) { return HeldCount(v) >= 3; };
  return WildGroupLoop(out, left, used, start, findNew, skip);
}

bool ErClueCardSearch::WildTripleWithSingle(Out& out, int left, int& used, int start) {
  auto findNew = [this](Out& o, int lft) {
    const int v = FirstGroup(groups, saved, 2, 3, value, true);
    std::uint8_t kicker = 0;
    // totalWildcards_ minus lft is how many wildcards the levels above already stand for;
    // SingleKicker skips those jokers so that no card is used twice.
    if (v < 0 || !SingleKicker(static_cast<std::uint8_t>(v), totalWildcards_ - lft, kicker)) return false;
    o[0] = o[1] = o[2] = static_cast<std::uint8_t>(v);
    o[3] = kicker;
    bodyLow_ = bodyHigh_ = v;
    return true;
  };
  auto skip = [this](std::uint8_t v) { return HeldCount(v) >= 3; };
  return WildGroupLoop(out, left, used, start, findNew, skip);
}

bool ErClueCardSearch::WildTripleWithPair(Out& out, int left, int& used, int start) {
  auto findNew = [this](Out& o, int) {
    const int v = FirstGroup(groups, saved, 2, 3, value, true);
    std::uint8_t kick[2] = {0, 0};
    if (v < 0 || !TwoKickers(static_cast<std::uint8_t>(v), kick)) return false;
    o[0] = o[1] = o[2] = static_cast<std::uint8_t>(v);
    o[3] = kick[0];
    o[4] = kick[1];
    bodyLow_ = bodyHigh_ = v;
    return true;
  };
  auto skip = [this](std::uint8_t v) { return HeldCount(v) >= 3; };
  return WildGroupLoop(out, left, used, start, findNew, skip);
}

bool ErClueCardSearch::WildFourWithTwo(Out& out, int left, int& used, int start) {
  auto findNew = [this](Out& o, int) { return FindFourWithTwo(o); };  // only new fours in a wildcard search
  // Values held four times cannot grow, so they are skipped.
  auto skip = [this](std::uint8_t v) { return HeldCount(v) >= 4; };
  return WildGroupLoop(out, left, used, start, findNew, skip);
}

namespace {

// New triple bomb (when it applies), then new four, for the bomb searchers.
struct NewBomb {
  // These are references, so the functor sees every promotion, and its finds set the search's own
  // body bounds for the loop's check.
  const std::array<ErClueCardSearch::Bytes, 5>& groups;
  const std::array<ErClueCardSearch::Bytes, 5>& saved;
  bool tripleBomb;
  // -1 accepts any triple bomb or four; otherwise the group must be above this value.
  int tripleAbove;
  int fourAbove;
  int& bodyLow;
  int& bodyHigh;

  // Only new groups count. A four is tried only when no new triple bomb is found.
  bool operator()(ErClueCardSearch::Out& o, int) const {
    if (tripleBomb) {
      const int v = FirstGroup(groups, saved, 2, 2, tripleAbove, true);
      if (v >= 0) {
        o[0] = o[1] = o[2] = static_cast<std::uint8_t>(v);
        bodyLow = bodyHigh = v;
        return true;
      }
    }
    const int v = FirstGroup(groups, saved, 3, 3, fourAbove, true);
    if (v < 0) return false;
    o[0] = o[1] = o[2] = o[3] = static_cast<std::uint8_t>(v);
    bodyLow = bodyHigh = v;
    return true;
  }
};

}  // namespace

bool ErClueCardSearch::WildBomb(Out& out, int left, int& used, int start) {
  const bool tripleBomb = TripleBombApplies();
  NewBomb findNew{groups, saved, tripleBomb, iNowType == SuperCardType::TripleBomb ? value : -1,
                  iNowType == CardType::Bomb ? value : -1, bodyLow_, bodyHigh_};
  // The first pass raises only values held fewer than three times, which is where triple bombs
  // form. The second pass also lets a held triple become a four.
  if (tripleBomb) {
    auto skipTriples = [this](std::uint8_t v) { return HeldCount(v) >= 3; };
    if (WildGroupLoop(out, left, used, start, findNew, skipTriples)) return true;
  }
  auto skipFours = [this](std::uint8_t v) { return HeldCount(v) >= 4; };
  return WildGroupLoop(out, left, used, start, findNew, skipFours);
}

bool ErClueCardSearch::WildBombFallback(Out& out, int left, int& used, int start) {
  // Looks for any new bomb, at any value. With triple bombs in force, values held three times are
  // not raised, so a held triple does not become a four here.
  if (IsBombFamily(iNowType)) return false;
  const bool tripleBomb = TripleBombApplies();
  NewBomb findNew{groups, saved, tripleBomb, -1, -1, bodyLow_, bodyHigh_};
  auto skip = [this, tripleBomb](std::uint8_t v) { return HeldCount(v) >= (tripleBomb ? 3 : 4); };
  return WildGroupLoop(out, left, used, start, findNew, skip);
}

bool ErClueCardSearch::WildStraight(Out& out, int left, int& used, int start) {
  // Each chain searcher hands its plain finder to the chain loop, with the width its value list
  // needs.
  auto findNew = [this](Out& o) { return FindStraight(o); };
  return WildChainLoop(out, left, used, start, 1, findNew);
}

bool ErClueCardSearch::WildPairStraight(Out& out, int left, int& used, int start) {
  auto findNew = [this](Out& o) { return FindPairStraight(o); };
  return WildChainLoop(out, left, used, start, 2, findNew);
}

bool ErClueCardSearch::WildPlane(Out& out, int left, int& used, int start) {
  auto findNew = [this](Out& o) { return FindPlane(o); };
  return WildChainLoop(out, left, used, start, 3, findNew);
}

bool ErClueCardSearch::WildPlaneWithWings(Out& out, int left, int& used, int start) {
  auto findNew = [this](Out& o) { return FindPlaneWithWings(o); };
  // Substitutes for a plane with wings are added toward the triples of its body, as for a bare
  // plane.
  return WildChainLoop(out, left, used, start, 3, findNew);
}

}  // namespace ddz
