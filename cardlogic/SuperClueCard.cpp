/*
 * Classifies plays and searches hands for the super table by handing its own classifier and
 * enumerator to the shared superdetail engine. Hooks builds a single static table holding the
 * search mode, the two prompt globals, EnumerateGroups and GetTypeByMask. Every public search
 * passes that table on, so the prompt cycle lives in g_iSuperPromptType and g_iSuperPromptValue.
 * GetTypeByMask first tries the classification that counts the own hand's cards. Only when that
 * fails and the low-chain rule is in force does it reread the values with a low A and 2.
 */
#include "cardlogic/SuperClueCard.h"

#include <algorithm>
#include <array>

namespace ddz {

// Both start at -1; the engine reads and writes them through Hooks.
int g_iSuperPromptType = -1;
int g_iSuperPromptValue = -1;

namespace {

const superdetail::EngineHooks& Hooks() {
  static const superdetail::EngineHooks hooks{&SuperSearchMode, &g_iSuperPromptType, &g_iSuperPromptValue,
                                              &SuperClueCard::EnumerateGroups, &SuperClueCard::GetTypeByMask, true};
  return hooks;
}

}  // namespace

SuperClueCard::SuperClueCard(const std::vector<CardCode>& cards) : ErClueCard(cards) {}

SuperClueCard::~SuperClueCard() = default;

int SuperClueCard::GetTypeByMask(const std::uint8_t* values, int count, int* outKey, int modeFlag,
                                 const SpecialRuleFlags* rules) {
  int type = ClassifyWithHandCount(values, count, outKey, modeFlag, rules, g_iSuperSelfHandCardCount);
  if (type == CardType::Invalid && RuleInForce(modeFlag, rules, SpecialRule::LowChain))
    type = GetLowChainType(values, count, outKey, modeFlag, rules);
  // An invalid play always leaves 0 as its key, whatever the attempts before wrote.
  if (type == CardType::Invalid && outKey) *outKey = 0;
  return type;
}

int SuperClueCard::GetPlaneAnyWingsType(const std::uint8_t* values, int count, int* outKey) {
  return PlaneAnyWingsWithHandCount(values, count, outKey, g_iSuperSelfHandCardCount);
}

// With two or more 2s, every A becomes 1 and every 2 becomes 2. With a single 2, only the first A
// becomes 1 (none on a 13-card play), and that 2 becomes 2. Example: A, 2, 3, 4, 5 is read as 1,
// 2, 3, 4, 5.
int SuperClueCard::GetLowChainType(const std::uint8_t* values, int count, int* outKey, int modeFlag,
                                   const SpecialRuleFlags* rules) {
  if (outKey) *outKey = 0;
  // The bounds keep the copy inside v.
  if (values == nullptr || count < 1 || count > kMaxPlayCards) return CardType::Invalid;
  std::array<std::uint8_t, kMaxPlayCards> v{};
  std::copy(values, values + count, v.begin());
  const int twos = static_cast<int>(std::count(v.begin(), v.begin() + count, kValue2));
  // A play without a 2 cannot run below the 3.
  if (twos == 0) return CardType::Invalid;
  if (twos > 1) {
    for (int i = 0; i < count; ++i) {
      if (v[i] == kValueA) v[i] = 1;
      else if (v[i] == kValue2) v[i] = 2;
    }
  } else {
    // A 13-card run 2..A keeps its A high.
    if (count != 13) {
      auto a = std::find(v.begin(), v.begin() + count, kValueA);
      if (a != v.begin() + count) *a = 1;
    }
    *std::find(v.begin(), v.begin() + count, kValue2) = 2;
  }
  // The reread clears the low-chain flag in a copy, so GetTypeByMask cannot come back here a
  // second time, and the caller's flags stay unchanged.
  SpecialRuleFlags once = rules ? *rules : SpecialRuleFlags{};
  once.bytes[SpecialRule::LowChain] = 0;
  return GetTypeByMask(v.data(), count, outKey, modeFlag, &once);
}

std::vector<CardGroupRecord> SuperClueCard::EnumerateGroups(std::vector<CardCode> cards, CardTypeInfo& info,
                                                            int modeFlag, const SpecialRuleFlags* rules) {
  return superdetail::EnumerateReadings(Hooks(), cards, info, modeFlag, rules);
}

std::vector<CardGroupRecord> SuperClueCard::ReadTablePlay(std::vector<CardCode> play, int modeFlag,
                                                          const SpecialRuleFlags* rules) {
  return superdetail::TableReadings(Hooks(), play, modeFlag, rules);
}

bool SuperClueCard::SmartSelect(std::vector<CardCode>& out, std::vector<CardCode> lastPlay,
                                std::vector<CardCode> hand, std::vector<CardCode> selected, int modeFlag,
                                const SpecialRuleFlags* rules) {
  return superdetail::SmartSelect(Hooks(), out, lastPlay, hand, selected, modeFlag, rules);
}

bool SuperClueCard::GetPrompt(std::vector<CardCode>& out, std::vector<CardCode> lastPlay,
                              std::vector<CardCode> hand, int modeFlag, const SpecialRuleFlags* rules) {
  return superdetail::Prompt(Hooks(), out, lastPlay, hand, modeFlag, rules);
}

}  // namespace ddz
