// Which special rules each Super table plays: the answer the special-rules box
// and the own hand go by, held against what each table's engine does with the
// rule switched on and off.
#include <gtest/gtest.h>

#include <string>

#include "cardlogic/SuperClueCard.h"
#include "SuperTestUtil.h"

using namespace ddz;
using namespace ddz::supertest;

namespace {

// The plain type of `play` on a table of `mode`; the mode's own engine reads it.
int TypeOn(int mode, const char* play, const SpecialRuleFlags& rules) {
  const auto values = Values(play);
  const int n = static_cast<int>(values.size());
  return mode == PlayerCountMode::TwoSeat ? ErClueCard::GetTypeByMask(values.data(), n, nullptr, mode, &rules)
                                          : SuperClueCard::GetTypeByMask(values.data(), n, nullptr, mode, &rules);
}

// The readings of `cards` on a table of `mode`, as (type, key) text.
std::string ReadingsOn(int mode, const char* cards, const SpecialRuleFlags& rules) {
  CardTypeInfo info;
  const auto readings = mode == PlayerCountMode::TwoSeat
                            ? ErClueCard::EnumerateGroups(Codes(cards), info, mode, &rules)
                            : SuperClueCard::EnumerateGroups(Codes(cards), info, mode, &rules);
  std::string text;
  for (const auto& r : readings) text += std::to_string(r.type) + "/" + std::to_string(r.value) + " ";
  return text;
}

}  // namespace

TEST(SuperRulesInPlay, EachTablePlaysTheRulesItSaysItPlays) {
  // A play whose reading the rule changes, where the table plays the rule.
  struct Probe {
    int rule;
    const char* play;
  } probes[] = {
      {SpecialRule::TwoPairStraight, "3 3 4 4"},
      {SpecialRule::TripleTakesTwo, "7 7 7 5 9"},
      {SpecialRule::LowChain, "2 3 4 5 6"},
      {SpecialRule::TripleBomb, "5 5 5"},
      {SpecialRule::Wildcard, "5 5 SJ"},
      {SpecialRule::PlaneAnyWings, "8 8 8 9 9 9 3 4 5 6"},
  };
  g_iSelfHandCardCount = g_iSuperSelfHandCardCount = 17;
  for (int mode : {PlayerCountMode::ThreeSeat, PlayerCountMode::ThreeSeatWildcard, PlayerCountMode::TwoSeat}) {
    for (const Probe& p : probes) {
      SCOPED_TRACE("mode " + std::to_string(mode) + ", rule " + std::to_string(p.rule) + ": " + p.play);
      const SpecialRuleFlags on = Rules({p.rule}), off = Rules({});
      const bool changes = p.rule == SpecialRule::Wildcard
                               ? ReadingsOn(mode, p.play, on) != ReadingsOn(mode, p.play, off)
                               : TypeOn(mode, p.play, on) != TypeOn(mode, p.play, off);
      EXPECT_EQ(changes, ModePlaysRule(mode, p.rule));
      EXPECT_EQ(RuleInForce(mode, &on, p.rule), ModePlaysRule(mode, p.rule));
      EXPECT_FALSE(RuleInForce(mode, &off, p.rule));
    }
  }
  g_iSelfHandCardCount = g_iSuperSelfHandCardCount = 0;
  for (int rule = 0; rule < SpecialRule::Count; ++rule) EXPECT_FALSE(ModePlaysRule(7, rule)) << "no such table";
}
