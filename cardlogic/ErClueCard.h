// ErClueCard: the rules and hint engine of the two-seat Super table. It classifies a
// play under the table's special rules, completes a touched selection into a group,
// and answers the hint button with the next group that beats the last play, first
// without wildcards and then with the jokers as wildcards.
#pragma once

#include <cstdint>
#include <vector>

#include "cardlogic/CardCodes.h"
#include "cardlogic/SuperRules.h"

namespace ddz {

// Hint cycle of the two-seat engine: type and key value of the last suggestion, or -1
// when the next press starts again from the play on the table.
extern int g_iErPromptType;
extern int g_iErPromptValue;

class ErClueCard {
 public:
  static constexpr int kMaxPlayCards = 20;

  ErClueCard() = default;
  // Copies the cards and sorts them into hand order.
  explicit ErClueCard(const std::vector<CardCode>& cards);
  virtual ~ErClueCard();

  // CardCode -> CardValue (the wildcard card, code 28, is 18).
  static int GetCardValue(int code);
  // CardCode -> CardValue with index 13 of every suit a small joker (16).
  static int GetCardValueNoLaizi(int code);
  // Engine value -> CardValue, in place: 20 -> 15, 1 -> 14, 2 -> 15, 25 -> 16, 26 -> 17.
  static void UnspreadValue(std::uint8_t& value);

  // Hand order: GetCardValueNoLaizi descending, then suit 0..3.
  void SortHand();
  // CardValue 3..15 (or 1, 2) -> suit-0 CardCode of that value (A 0, 2 1); -1 otherwise:
  // the card a joker standing for that value is read as.
  static int ValueToCodeIndex(int value);

  // Finders of the smart selection; each fills the result list and returns a code of
  // the group found, or -1 with an empty result. `card` is the card whose value is to
  // be beaten (-1: from the lowest).
  int FindBiggerPair(CardCode card);
  int FindStraight(CardCode card);
  // The lowest run of three or more consecutive pairs (below the 2).
  int FindPairStraight();

  const std::vector<CardCode>& Hand() const { return m_vcCards; }
  const std::vector<CardCode>& Result() const { return m_vcResult; }

  // Classifier under the special rules. values are CardValues (or spread values),
  // count 1..20; writes the key value (0 when invalid) to *outKey when given.
  static int GetTypeByMask(const std::uint8_t* values, int count, int* outKey, int modeFlag,
                           const SpecialRuleFlags* rules);
  // Planes with any two cards per triple (rule PlaneAnyWings); short wings only as the
  // play that empties the hand (g_iSelfHandCardCount cards).
  static int GetPlaneAnyWingsType(const std::uint8_t* values, int count, int* outKey);

  // Every reading of the cards. Where the jokers are wildcards (RuleInForce) a
  // joker stands for each value 3..2 in turn, as in the three-seat engine's readings;
  // elsewhere there is one plain reading or none. info gets the plain type and key
  // value in every case ({-1, 0} for cards it cannot read).
  static std::vector<CardGroupRecord> EnumerateGroups(std::vector<CardCode> cards, CardTypeInfo& info, int modeFlag,
                                                      const SpecialRuleFlags* rules);
  // What the play on the table reads as (see superdetail::TableReadings).
  static std::vector<CardGroupRecord> ReadTablePlay(std::vector<CardCode> play, int modeFlag,
                                                    const SpecialRuleFlags* rules);

  // Completes a touched selection into a group that may follow lastPlay (or lead).
  static bool SmartSelect(std::vector<CardCode>& out, std::vector<CardCode> lastPlay, std::vector<CardCode> hand,
                          std::vector<CardCode> selected, int modeFlag = PlayerCountMode::TwoSeat,
                          const SpecialRuleFlags* rules = nullptr);

  // The hint: the next group of the hand that beats lastPlay. true with an empty out
  // means "nothing further, the next press starts over".
  static bool GetPrompt(std::vector<CardCode>& out, std::vector<CardCode> lastPlay, std::vector<CardCode> hand,
                        int modeFlag, const SpecialRuleFlags* rules);

  // The classifier with the hand-card count given (the two engines keep their own).
  static int ClassifyWithHandCount(const std::uint8_t* values, int count, int* outKey, int modeFlag,
                                   const SpecialRuleFlags* rules, int handCount);
  static int PlaneAnyWingsWithHandCount(const std::uint8_t* values, int count, int* outKey, int handCount);

 protected:
  std::vector<CardCode> m_vcCards;   // hand order
  std::vector<CardCode> m_vcResult;  // filled by the finders
  int m_iResultType = -1;
  int m_iResultValue = -1;
};

namespace superdetail {

// What the two engines' hint and smart selection differ in.
struct EngineHooks {
  int* searchMode;
  int* promptType;
  int* promptValue;
  std::vector<CardGroupRecord> (*enumerate)(std::vector<CardCode>, CardTypeInfo&, int, const SpecialRuleFlags*);
  int (*classify)(const std::uint8_t*, int, int*, int, const SpecialRuleFlags*);
  bool threeSeat;
};

// The readings of a selection, for both engines: where the jokers are wildcards
// (RuleInForce) and the cards are neither the rocket nor a lone joker, each joker
// stands for every value 3..2 in turn (the small joker's loop outside), each reading
// classified by the engine and kept once per type and key value, the jokers' places
// holding the suit-0 card of the value they stand for; otherwise one plain reading,
// which also goes to info. Readings the real cards make by themselves become plain;
// without "a triple takes two cards" both jokers never ride along a triple.
std::vector<CardGroupRecord> EnumerateReadings(const EngineHooks& engine, const std::vector<CardCode>& cards,
                                               CardTypeInfo& info, int modeFlag, const SpecialRuleFlags* rules);
// What the play on the table reads as. A joker that stood for a card reaches the
// table as the card it stood for, so a joker among the table's cards was played as
// itself: the plain reading is the play's, when there is one. Only cards that read no
// plain way are read with the jokers as wildcards.
std::vector<CardGroupRecord> TableReadings(const EngineHooks& engine, const std::vector<CardCode>& play,
                                           int modeFlag, const SpecialRuleFlags* rules);

bool Prompt(const EngineHooks& engine, std::vector<CardCode>& out, const std::vector<CardCode>& lastPlay,
            const std::vector<CardCode>& hand, int modeFlag, const SpecialRuleFlags* rules);
bool SmartSelect(const EngineHooks& engine, std::vector<CardCode>& out, const std::vector<CardCode>& lastPlay,
                 const std::vector<CardCode>& hand, const std::vector<CardCode>& selected, int modeFlag,
                 const SpecialRuleFlags* rules);
// Codes -> NoLaizi CardValues; false for an empty list, more than 20 cards or a code
// that names no card.
bool CodesToValues(const std::vector<CardCode>& cards, std::vector<std::uint8_t>& values);

}  // namespace superdetail

}  // namespace ddz
