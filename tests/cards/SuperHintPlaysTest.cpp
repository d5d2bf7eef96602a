// The Super own hand's hint against its play button, on every table: over
// seeded hands and plays on the table, on the three-seat table that bids
// scores, the three-seat table with wildcards and the two-seat table, with
// each special rule on and off, every suggestion the hint selects lights play,
// and what play sends (through the chooser where the selection reads several
// ways) is a play the table's classifier reads as sent, made of the hand's
// cards, a joker standing for a card only where the table's jokers are
// wildcards, and beating the play on the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "SuperHandTestSupport.h"
#include "cardlogic/ClassicMessages.h"
#include "cardlogic/ErClueCardSearch.h"

using ddz::CardGroupRecord;
namespace SpecialRule = ddz::SpecialRule;
using supertest::Bytes;

namespace {

constexpr int kPlay = SelfHandCard::kBtnPlay;
constexpr int kHint = SelfHandCard::kBtnHint;

int ValueOf(int code) { return ddz::CodeToValueNoLaizi(code); }

// The type and key value of `cards` by the classifier of the table of `mode`,
// the own hand holding `handCount` cards.
CardGroupRecord Classify(int mode, const ddz::SpecialRuleFlags& rules, const std::vector<int>& cards, int handCount) {
  CardGroupRecord reading;
  std::vector<std::uint8_t> values;
  if (!ddz::superdetail::CodesToValues(cards, values)) return reading;
  const int n = static_cast<int>(values.size());
  int key = 0;
  if (mode == ddz::PlayerCountMode::TwoSeat) {
    reading.type = ddz::ErClueCard::ClassifyWithHandCount(values.data(), n, &key, mode, &rules, handCount);
  } else {
    const int saved = ddz::g_iSuperSelfHandCardCount;
    ddz::g_iSuperSelfHandCardCount = handCount;
    reading.type = ddz::SuperClueCard::GetTypeByMask(values.data(), n, &key, mode, &rules);
    ddz::g_iSuperSelfHandCardCount = saved;
  }
  reading.value = reading.type > 0 ? key : -1;
  if (reading.type <= 0) reading.type = ddz::CardType::Invalid;
  return reading;
}

// One table: its mode and rules, the own hand and the play it must beat, as
// the table shows it (a joker that stood for a card shown as the suit-0 card
// of its value), with that play's reading.
struct Table {
  int mode = 0;
  ddz::SpecialRuleFlags rules;
  std::vector<int> hand;
  std::vector<int> play;
  CardGroupRecord reading;
};

// Value counts of a play of some shape; values 3..15 (the 2), jokers 16 and 17.
std::vector<std::pair<int, int>> RandomShape(std::mt19937& rng) {
  auto pick = [&rng](int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1)); };
  // Three different values.
  const int v = pick(3, 15);
  int other = v, third = v;
  while (other == v) other = pick(3, 15);
  while (third == v || third == other) third = pick(3, 15);
  switch (rng() % 9) {
    case 0: return {{pick(3, 17), 1}};
    case 1: return {{v, 2}};
    case 2: return {{v, 3}};
    case 3: return {{v, 3}, {rng() % 4 == 0 ? 16 + static_cast<int>(rng() % 2) : other, 1}};
    case 4: return rng() % 2 ? std::vector<std::pair<int, int>>{{v, 3}, {other, 2}}
                             : std::vector<std::pair<int, int>>{{v, 3}, {other, 1}, {third, 1}};
    case 5: {
      if (rng() % 4 == 0) {  // a chain from the 2, or from A-2
        std::vector<std::pair<int, int>> low = {{15, 1}, {3, 1}, {4, 1}, {5, 1}};
        low.push_back(rng() % 2 ? std::pair{14, 1} : std::pair{6, 1});
        return low;
      }
      const int len = pick(5, 8), start = pick(3, 15 - len);
      std::vector<std::pair<int, int>> chain;
      for (int k = 0; k < len; ++k) chain.push_back({start + k, 1});
      return chain;
    }
    case 6: {
      const int pairs = pick(2, 4), start = pick(3, 15 - pairs);
      std::vector<std::pair<int, int>> chain;
      for (int k = 0; k < pairs; ++k) chain.push_back({start + k, 2});
      return chain;
    }
    case 7: {
      const int triples = pick(2, 3), start = pick(3, 15 - triples);
      std::vector<std::pair<int, int>> plane;
      for (int k = 0; k < triples; ++k) plane.push_back({start + k, 3});
      const int wings = static_cast<int>(rng() % 3);  // none, singles, pairs
      for (int k = 0, wing = 3; wings > 0 && k < triples; ++wing) {
        if (wing >= start && wing < start + triples) continue;
        plane.push_back({wing, wings});
        ++k;
      }
      return plane;
    }
    default:
      if (rng() % 2) return {{v, 4}};
      return rng() % 2 ? std::vector<std::pair<int, int>>{{v, 4}, {other, 1}, {third, 1}}
                       : std::vector<std::pair<int, int>>{{v, 4}, {other, 2}, {third, 2}};
  }
}

// The cards of `shape` that the other seats can show: cards of the table's
// deck the own hand does not hold, and where the jokers are wildcards the
// suit-0 card a joker the own hand does not hold stood for (sometimes also
// where a real card is left). Empty when the shape cannot be shown.
std::vector<int> ShowShape(std::mt19937& rng, const Table& t, const std::vector<std::pair<int, int>>& shape) {
  std::vector<int> rest;
  for (int code : ddz::SuperDeck(t.mode))
    if (std::find(t.hand.begin(), t.hand.end(), code) == t.hand.end()) rest.push_back(code);
  std::shuffle(rest.begin(), rest.end(), rng);
  const bool wild = ddz::RuleInForce(t.mode, &t.rules, SpecialRule::Wildcard);
  int jokersFree = static_cast<int>(std::count_if(rest.begin(), rest.end(), [](int c) { return ValueOf(c) >= 16; }));
  std::vector<int> play;
  for (const auto& [value, count] : shape) {
    for (int k = 0; k < count; ++k) {
      auto real = std::find_if(rest.begin(), rest.end(), [v = value](int c) { return ValueOf(c) == v; });
      const bool standIn = value < 16 && wild && jokersFree > 0 && (real == rest.end() || rng() % 6 == 0);
      if (standIn) {
        play.push_back(ddz::ErClueCard::ValueToCodeIndex(value));
        --jokersFree;
        // The joker that stood for it leaves the cards the others hold.
        rest.erase(std::find_if(rest.begin(), rest.end(), [](int c) { return ValueOf(c) >= 16; }));
        continue;
      }
      if (real == rest.end()) return {};
      if (value >= 16) --jokersFree;
      play.push_back(*real);
      rest.erase(real);
    }
  }
  return play;
}

Table RandomTable(std::mt19937& rng, int mode) {
  Table t;
  t.mode = mode;
  for (auto& byte : t.rules.bytes) byte = static_cast<std::uint8_t>(rng() % 2);
  // The hand is dealt from the table's own deck (the two-seat table's has no 3s and 4s).
  std::vector<int> deck = ddz::SuperDeck(mode);
  std::shuffle(deck.begin(), deck.end(), rng);
  const std::size_t size = 2 + rng() % 18;
  t.hand.assign(deck.begin(), deck.begin() + static_cast<std::ptrdiff_t>(size));
  // Jokers often: they are what the wildcard rule is about.
  for (int joker : {ddz::kSmallJokerCode, ddz::kBigJokerCode}) {
    if (rng() % 2 == 0 || std::find(t.hand.begin(), t.hand.end(), joker) != t.hand.end()) continue;
    t.hand[rng() % t.hand.size()] = joker;
  }
  const int handCount = static_cast<int>(t.hand.size());
  for (int attempt = 0; attempt < 200; ++attempt) {
    t.play = ShowShape(rng, t, RandomShape(rng));
    if (t.play.empty()) continue;
    t.reading = Classify(mode, t.rules, t.play, handCount);
    if (t.reading.type != ddz::CardType::Invalid && t.reading.type != ddz::CardType::Rocket) return t;
  }
  t.play.clear();
  return t;
}

class SuperHintGuard : public supertest::SuperHandTest {
 protected:
  // The own turn over the table's play with the hint pressed `presses` times.
  SuperSelfHandCard* hinted(const Table& t, int presses) {
    view->mode = t.mode;
    view->rules = t.rules;
    SuperSelfHandCard* h = makeSuperHand(t.hand);
    h->ShowSendPassBtn(t.play);
    for (int i = 0; i < presses; ++i) pressButton(h, kHint);
    return h;
  }

  // What the last play request sent is, judged as the table's referee would;
  // "" when it is a play the table takes.
  std::string judgeSent(const Table& t, const std::vector<int>& selected) const {
    if (view->sent.empty() || view->sent.back().type != ddz::classic::MsgType::Play) return "no play sent";
    const Bytes& r = view->sent.back().bytes;
    if (r.size() != ddz::classic::SuperMsgSize::Play) return "a request of " + std::to_string(r.size()) + " bytes";
    std::vector<int> shown;
    for (int i = 0; i < r[28] && i < 20; ++i) shown.push_back(ddz::CardByteToCode(r[8 + i]));
    if (shown.empty()) return "a pass";
    // Each joker back in the place of the card it stood for.
    std::vector<int> real = shown;
    for (int p = 0; p < 4; ++p) {
      if (r[60 + p] == 255) continue;
      if (!ddz::RuleInForce(t.mode, &t.rules, SpecialRule::Wildcard)) return "a joker stands for a card";
      const auto at = std::find(real.begin(), real.end(), ddz::CardByteToCode(r[64 + p]));
      if (at == real.end() || (r[60 + p] != 16 && r[60 + p] != 17)) return "a wildcard pair that matches no card";
      *at = ddz::CardByteToCode(r[60 + p]);
    }
    std::vector<int> a = real, b = selected;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    if (a != b) return "the cards sent are not the cards the hint selected";
    const CardGroupRecord reading = Classify(t.mode, t.rules, shown, static_cast<int>(t.hand.size()));
    if (reading.type == ddz::CardType::Invalid) return "the table's classifier does not read the play";
    if (reading.type != static_cast<std::int8_t>(r[29]) || reading.value != r[30])
      return "sent as " + std::to_string(r[29]) + "/" + std::to_string(r[30]) + ", read as " +
             std::to_string(reading.type) + "/" + std::to_string(reading.value);
    if (!ddz::SuperGroupBeats(reading, t.reading)) return "the play does not beat the table";
    return "";
  }
};

}  // namespace

TEST_F(SuperHintGuard, EverySuggestionLightsPlayAndSendsAPlayTheTableTakes) {
  std::mt19937 rng(20240697u);
  constexpr int kRoundsPerMode = 90;
  constexpr int kMaxPresses = 24;
  for (int mode : {0, 1, 2}) {
    int suggestions = 0, wildcardPlays = 0;
    for (int round = 0; round < kRoundsPerMode; ++round) {
      const Table t = RandomTable(rng, mode);
      ASSERT_FALSE(t.play.empty());
      for (int code : t.hand)
        ASSERT_TRUE(ddz::InSuperDeck(mode, code)) << "card " << code << " is not of the table's deck";
      std::string rules;
      for (auto byte : t.rules.bytes) rules += std::to_string(byte);
      SCOPED_TRACE("mode " + std::to_string(mode) + ", round " + std::to_string(round) + ", rules " + rules);
      for (int presses = 1; presses <= kMaxPresses; ++presses) {
        SuperSelfHandCard* h = hinted(t, presses);
        const std::vector<int> selected = h->SelectedCodes();
        if (h->IsCannotBeat() || selected.empty()) {  // nothing to hint, or past the last suggestion
          h->removeFromParent();
          break;
        }
        SCOPED_TRACE("suggestion " + std::to_string(presses));
        ++suggestions;
        EXPECT_TRUE(h->GetMainButton(kPlay)->isEnabled()) << "the hint's selection leaves play dark";
        const std::size_t groups = h->GetLegalGroups().size();
        h->removeFromParent();
        // Each reading the play button offers, sent as a press (or a pick in
        // the chooser) sends it.
        for (std::size_t pick = 0; pick < groups; ++pick) {
          h = hinted(t, presses);
          pressButton(h, kPlay);
          if (groups > 1) {
            ASSERT_TRUE(h->IsChooserOpen());
            const auto& strips = h->GetChooser()->GetStrips();
            ASSERT_EQ(strips.size(), groups);
            h->SetLegalGroups({strips[pick]->GetGroup()});
            pressButton(h, kPlay);
          }
          EXPECT_EQ(judgeSent(t, selected), "");
          if (view->sent.back().bytes[60] != 255) ++wildcardPlays;
          h->removeFromParent();
        }
      }
    }
    // The rounds reach many suggestions, and the jokers stand for cards on the
    // tables whose rules let them.
    SCOPED_TRACE("mode " + std::to_string(mode));
    EXPECT_GT(suggestions, kRoundsPerMode);
    if (mode == 0) {
      EXPECT_EQ(wildcardPlays, 0);
    } else {
      EXPECT_GT(wildcardPlays, kRoundsPerMode / 3);
    }
  }
}
