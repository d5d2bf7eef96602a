// SuperClueCard: the rules and hint engine of the three-seat Super table. It works as
// ErClueCard with its own search mode and hint cycle, and adds chains that begin at the
// 2 or at A-2 (LowChain rule). Its readings of a selection in which the jokers stand
// for other values (the readings the wildcard chooser shows) are the two engines' one
// reading road, superdetail::EnumerateReadings.
#pragma once

#include <cstdint>
#include <vector>

#include "cardlogic/ErClueCard.h"

namespace ddz {

// Hint cycle of the three-seat engine (-1: start over from the play on the table).
extern int g_iSuperPromptType;
extern int g_iSuperPromptValue;

class SuperClueCard : public ErClueCard {
 public:
  SuperClueCard() = default;
  explicit SuperClueCard(const std::vector<CardCode>& cards);
  ~SuperClueCard() override;

  // ErClueCard's classifier (with g_iSuperSelfHandCardCount) plus, with the LowChain
  // rule, the low-chain retry.
  static int GetTypeByMask(const std::uint8_t* values, int count, int* outKey, int modeFlag,
                           const SpecialRuleFlags* rules);
  static int GetPlaneAnyWingsType(const std::uint8_t* values, int count, int* outKey);
  // Reads the A as 1 and the 2 as 2 and classifies once more (-1 when there is no 2).
  static int GetLowChainType(const std::uint8_t* values, int count, int* outKey, int modeFlag,
                             const SpecialRuleFlags* rules);

  // Every reading of the cards; with mode 1 and the Wildcard rule, the jokers stand for
  // each value 3..2 in turn (superdetail::EnumerateReadings). info gets the plain
  // reading (left alone when the jokers were read as wildcards; {-1, 0} for cards it
  // cannot read).
  static std::vector<CardGroupRecord> EnumerateGroups(std::vector<CardCode> cards, CardTypeInfo& info, int modeFlag,
                                                      const SpecialRuleFlags* rules);
  // What the play on the table reads as (superdetail::TableReadings).
  static std::vector<CardGroupRecord> ReadTablePlay(std::vector<CardCode> play, int modeFlag,
                                                    const SpecialRuleFlags* rules);

  static bool SmartSelect(std::vector<CardCode>& out, std::vector<CardCode> lastPlay, std::vector<CardCode> hand,
                          std::vector<CardCode> selected, int modeFlag = PlayerCountMode::ThreeSeat,
                          const SpecialRuleFlags* rules = nullptr);
  static bool GetPrompt(std::vector<CardCode>& out, std::vector<CardCode> lastPlay, std::vector<CardCode> hand,
                        int modeFlag, const SpecialRuleFlags* rules);
};

}  // namespace ddz
