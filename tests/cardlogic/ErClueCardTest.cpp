// The two-seat Super engine: the classifier under each special rule, readings, the
// smart selection and the hint cycle.
#include <gtest/gtest.h>

#include <algorithm>

#include "cardlogic/ErClueCard.h"
#include "SuperTestUtil.h"

using namespace ddz;
using namespace ddz::supertest;

namespace {

// One row of a rule table: the play as text, the hand size to put in g_iSelfHandCardCount before
// classifying, the type expected with the rule on and with it off, and the key. The key is only
// checked when the rule-on type is positive.
struct ClassifyCase {
  const char* play;
  int handCount;  // cards in the own hand
  int withRule;   // type with the rule on
  int without;    // type with the rule off
  int key;        // key value when valid with the rule on
};

// Classifies with and without one rule (modeFlag 2, no other rule).
void CheckRuleTable(int rule, const std::vector<ClassifyCase>& cases, int modeFlag = PlayerCountMode::TwoSeat) {
  // on holds only the rule under test and off holds no rule, so each row compares the same play
  // with and without that one rule.
  const SpecialRuleFlags on = Rules({rule}), off = Rules({});
  for (const auto& c : cases) {
    // The classifier reads the own hand size from this global. Some readings depend on it: "7 7 7
    // 5" is type 49 with 4 cards in hand, but -1 with 5 when TripleTakesTwo is on.
    g_iSelfHandCardCount = c.handCount;
    const auto v = Values(c.play);
    // key starts at -5 so the check below can see that the call wrote it; an invalid play must
    // leave 0 there.
    int key = -5;
    EXPECT_EQ(ErClueCard::GetTypeByMask(v.data(), static_cast<int>(v.size()), &key, modeFlag, &on), c.withRule)
        << c.play << " with rule " << rule << ", hand " << c.handCount;
    // Only the rule-on key is compared. The rule-off call below writes the same variable, but its
    // key is never checked.
    EXPECT_EQ(key, c.withRule > 0 ? c.key : 0) << c.play;
    EXPECT_EQ(ErClueCard::GetTypeByMask(v.data(), static_cast<int>(v.size()), &key, modeFlag, &off), c.without)
        << c.play << " without rule " << rule;
  }
  // Put back to 0 so later tests do not classify with the last row's hand size.
  g_iSelfHandCardCount = 0;
}

// The hint cycle keeps its progress in globals between presses. The fixture resets them before and
// after each test, so every test begins at the first press of a fresh cycle.
class ErEngine : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    // SearchMode 1 is the plain search. The hint tests below see it become 2 when a wildcard
    // reading is offered, and 1 again after the empty answer.
    SearchMode = 1;
    g_iErPromptType = g_iErPromptValue = -1;
    g_iSelfHandCardCount = 0;
  }
  // One hint press; "none" for false, "" for true with nothing.
  static std::string Press(const char* last, const char* hand, const SpecialRuleFlags& rules,
                           int modeFlag = PlayerCountMode::TwoSeat) {
    std::vector<CardCode> out;
    // GetPrompt returns false when there is nothing to offer. A true return with an empty out is
    // the empty step of the cycle, which CodeNames turns into "".
    if (!ErClueCard::GetPrompt(out, Codes(last), Codes(hand), modeFlag, &rules)) return "none";
    return CodeNames(out);
  }
};

}  // namespace

// Under TwoPairStraight, two consecutive pairs become type 34, keyed on the higher pair (K K A A
// gives 14). Pairs reaching the 2, or with a gap between them, stay invalid. Three consecutive
// pairs are 35 with the rule on or off.
TEST(ErClassifier, TwoPairStraightRule) {
  CheckRuleTable(SpecialRule::TwoPairStraight, {
                                                   {"3 3 4 4", 17, 34, -1, 4},
                                                   {"K K A A", 17, 34, -1, 14},
                                                   {"A A 2 2", 17, -1, -1, 0},
                                                   {"3 3 5 5", 17, -1, -1, 0},
                                                   {"3 3 4 4 5 5", 17, 35, 35, 5},
                                                   {"3 3 4", 17, -1, -1, 0},
                                               });
}

// Under TripleTakesTwo, a triple with two unpaired cards is type 50 wherever those cards sort,
// jokers included. A triple with one single is 49 without the rule, but with the rule only when
// those four cards are the whole hand. A triple with a pair is 50 either way, and a triple with
// three extra cards is never valid.
TEST(ErClassifier, TripleTakesTwoRule) {
  CheckRuleTable(SpecialRule::TripleTakesTwo, {
                                                  {"7 7 7 5", 4, 49, 49, 7},
                                                  {"7 7 7 5", 5, -1, 49, 0},
                                                  {"7 7 7 5 9", 17, 50, -1, 7},
                                                  {"5 7 7 7 9", 17, 50, -1, 7},
                                                  {"3 5 7 7 7", 17, 50, -1, 7},
                                                  {"7 7 7 SJ BJ", 17, 50, -1, 7},
                                                  {"7 7 7 5 5", 17, 50, 50, 7},
                                                  {"7 7 7 5 6 8", 17, -1, -1, 0},
                                                  {"7 7 7 7 5", 17, -1, -1, 0},
                                              });
}

// TripleBomb only takes effect in ThreeSeatWildcard mode. There a bare triple reads 105 instead of
// 48, while triple-with-one (49) and four of a kind (112) do not change. In the two-seat and
// three-seat modes a bare triple stays 48 even with the rule on.
TEST(ErClassifier, TripleBombRuleNeedsThreeSeatWildcardMode) {
  CheckRuleTable(SpecialRule::TripleBomb,
                 {
                     {"5 5 5", 17, 105, 48, 5},
                     {"5 5 5 6", 17, 49, 49, 5},
                     {"5 5 5 5", 17, 112, 112, 5},
                 },
                 PlayerCountMode::ThreeSeatWildcard);
  CheckRuleTable(SpecialRule::TripleBomb, {{"5 5 5", 17, 48, 48, 5}}, PlayerCountMode::TwoSeat);
  CheckRuleTable(SpecialRule::TripleBomb, {{"5 5 5", 17, 48, 48, 5}}, PlayerCountMode::ThreeSeat);
}

// With PlaneAnyWings on, whether some planes are valid depends on the hand size. For example, "8 8
// 8 9 9 9 3 4" is 96 with 8 cards in hand but -1 with 12, though it is 96 in both cases when the
// rule is off.
TEST(ErClassifier, PlaneAnyWingsRule) {
  CheckRuleTable(SpecialRule::PlaneAnyWings,
                 {
                     // short wings only as the last cards of the hand
                     {"8 8 8 9 9 9 3 4", 8, 96, 96, 9},
                     {"8 8 8 9 9 9 3 4", 12, -1, 96, 0},
                     {"8 8 8 9 9 9 3", 7, 96, -1, 9},
                     {"8 8 8 9 9 9 3 3", 8, 96, -1, 9},
                     {"8 8 8 9 9 9 3 3", 12, -1, -1, 0},
                     // two cards per triple, whatever they are, at any time
                     {"8 8 8 9 9 9 3 4 5 6", 17, 97, -1, 9},
                     {"8 8 8 9 9 9 3 3 4 4", 17, 97, 97, 9},
                     {"8 8 8 9 9 9 5 5 5 5", 17, 97, -1, 9},
                     {"7 7 7 8 8 8 9 9 9 3", 17, 97, -1, 9},
                     {"7 7 7 8 8 8 9 9 9 3", 10, 98, -1, 9},
                     {"7 7 7 8 8 8 9 9 9 3 4 5 6 10 J", 17, 99, -1, 9},
                     {"3 3 3 4 4 4 5 5 5 6 6 6 7 7 7 8 8 8 9", 19, 104, -1, 8},
                     {"3 3 3 4 4 4 5 5 5 6 6 6 7 7 7 8 8 8 9", 20, -1, -1, 0},
                     // five triples with single wings stay a plane at any time
                     {"3 3 3 4 4 4 5 5 5 6 6 6 7 7 7 8 9 10 J Q", 10, 102, 102, 7},
                     // the key is the highest triple of the plane itself, not of a wing triple
                     {"3 3 3 4 4 4 5 5 5 9 9 9 J J J", 17, 99, -1, 5},
                     // no plane at all
                     {"8 8 8 10 10 10 3 4 5 6", 17, -1, -1, 0},
                     {"8 8 8 9 9 9", 17, 59, 59, 9},
                     {"8 8 8 9 9 9 3 4 5", 17, -1, -1, 0},
                 });
}

TEST(ErClassifier, PlainPatternsUnderNoRule) {
  // No special rule is on, and the mode is passed as the literal 2 (the two-seat mode in
  // CheckRuleTable's note).
  const SpecialRuleFlags none = Rules({});
  struct Case {
    const char* play;
    int type;
    int key;
  } cases[] = {
      {"9", 1, 9},          {"2", 1, 20},          {"SJ BJ", 113, 26},         {"3 4", -1, 0},
      {"5 5", 32, 5},       {"8 8 8 8 8", -1, 0},  {"3 4 5 6 7", 21, 7},       {"10 J Q K A", 21, 14},
      {"J Q K A 2", -1, 0}, {"2 3 4 5 6", -1, 0},  {"5 5 5 5 SJ BJ", 66, 5},   {"3 3 3 3 5 5 7 7", 67, 3},
      {"3 3 3 4 4 4 5 6", 96, 4},                  {"3 3 3 4 4 4 5 5", -1, 0},
      {"3 3 4 4 5 5 6 6 7 7 8 8 9 9 10 10 J J", 41, 11},
      {"3 3 3 4 4 4 5 5 5 6 6 6 7 7 7 8 8 8", 63, 8},
      {"3 3 3 4 4 4 5 5 5 6 6 6 7 7 7 8 9 10 J Q", 102, 7},
      {"3 4 5 6 7 8 9 10 J Q K A", 28, 14},
  };
  // Keys for high cards are not face numbers: a single 2 keys at 20 and the rocket at 26. A
  // straight may end on A (key 14) but may not include the 2. Four of a kind with two pairs takes
  // the four's value as key (3).
  for (const auto& c : cases) {
    const auto v = Values(c.play);
    int key = -5;
    EXPECT_EQ(ErClueCard::GetTypeByMask(v.data(), static_cast<int>(v.size()), &key, 2, &none), c.type) << c.play;
    EXPECT_EQ(key, c.key) << c.play;
  }
  // Runs longer than the classic table: 13 and 14 consecutive values (read from A-low).
  const std::vector<std::uint8_t> run13{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
  const std::vector<std::uint8_t> run14{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  EXPECT_EQ(ErClueCard::GetTypeByMask(run13.data(), 13, nullptr, 2, &none), 29);
  EXPECT_EQ(ErClueCard::GetTypeByMask(run14.data(), 14, nullptr, 2, &none), 30);
}

// Null cards, a zero count, a value 0 and 21 cards each give -1. After the null input the key is
// still written as 0.
TEST(ErClassifier, InputItCannotReadIsInvalid) {
  const SpecialRuleFlags none;
  const std::uint8_t bad[] = {5, 0, 7};
  const std::uint8_t many[21] = {3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7, 8};
  int key = -5;
  EXPECT_EQ(ErClueCard::GetTypeByMask(nullptr, 3, &key, 2, &none), -1);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(ErClueCard::GetTypeByMask(bad, 0, &key, 2, &none), -1);
  EXPECT_EQ(ErClueCard::GetTypeByMask(bad, 3, &key, 2, &none), -1);
  EXPECT_EQ(ErClueCard::GetTypeByMask(many, 21, &key, 2, &none), -1);
  EXPECT_EQ(ErClueCard::GetPlaneAnyWingsType(many, 21, &key), -1);

  // info starts as a valid-looking {48, 7}, so the check shows EnumerateGroups overwrites it with
  // {-1, 0} when a code (99) is no card.
  CardTypeInfo info{48, 7};
  EXPECT_TRUE(ErClueCard::EnumerateGroups({5, 99}, info, 2, &none).empty());
  EXPECT_EQ(info, (CardTypeInfo{-1, 0}));
  // Both 21 cards and an empty list give no reading at all.
  EXPECT_TRUE(ErClueCard::EnumerateGroups(std::vector<CardCode>(21, 4), info, 2, &none).empty());
  EXPECT_TRUE(ErClueCard::EnumerateGroups({}, info, 2, &none).empty());
}

TEST(ErReadings, TheJokerStandsForACardOnlyUnderTheWildcardRule) {
  const SpecialRuleFlags none, rules = Rules({SpecialRule::Wildcard});
  CardTypeInfo info;
  const auto cards = Codes("5 5 SJ");
  EXPECT_TRUE(ErClueCard::EnumerateGroups(cards, info, 2, &none).empty());
  EXPECT_EQ(info, (CardTypeInfo{-1, 0}));
  // With the rule the joker is read as the 5 it stands for (the 5 of suit 0,
  // as the played cards show it); info keeps the plain reading.
  const auto triple = ErClueCard::EnumerateGroups(cards, info, 2, &rules);
  EXPECT_EQ(info, (CardTypeInfo{-1, 0}));
  ASSERT_EQ(triple.size(), 1u);
  EXPECT_EQ(triple[0].type, 48);
  EXPECT_EQ(triple[0].value, 5);
  // cards shows the joker's slot as the card it stands for (code 4), while wildcardCards keeps the
  // joker's own code (16) and substituteValues the value it plays as.
  EXPECT_EQ(triple[0].cards[2], 4);  // the 5 of suit 0
  EXPECT_EQ(triple[0].wildcardCards[0], 16);
  EXPECT_EQ(triple[0].substituteValues[0], 5);
  EXPECT_EQ(triple[0].wildcardCount, 1);

  // A plain pair under the Wildcard rule gives one reading with no wildcard. Unused card slots
  // hold -1, unused substitute values hold 255, and info matches the reading.
  const auto pair = Codes("9 9");
  const auto readings = ErClueCard::EnumerateGroups(pair, info, 2, &rules);
  ASSERT_EQ(readings.size(), 1u);
  EXPECT_EQ(info, (CardTypeInfo{32, 9}));
  EXPECT_EQ(readings[0].type, 32);
  EXPECT_EQ(readings[0].value, 9);
  EXPECT_EQ(readings[0].cards[0], pair[0]);
  EXPECT_EQ(readings[0].cards[1], pair[1]);
  EXPECT_EQ(readings[0].cards[2], -1);
  EXPECT_EQ(readings[0].wildcardCount, 0);
  EXPECT_EQ(readings[0].substituteValues[0], 255);
}

TEST(ErValues, NoLaiziAndHandOrder) {
  EXPECT_EQ(ErClueCard::GetCardValue(kWildcardCode), 18);
  // The NoLaizi value gives the wildcard code 16, the same as code 43, instead of the 18 that
  // GetCardValue gives it.
  EXPECT_EQ(ErClueCard::GetCardValueNoLaizi(kWildcardCode), 16);
  EXPECT_EQ(ErClueCard::GetCardValueNoLaizi(43), 16);
  EXPECT_EQ(ErClueCard::GetCardValueNoLaizi(14), 17);
  // Value descending, suit 0 first among equals; code 28 sorts with the small joker.
  ErClueCard e({2, 47, 17, 1, kWildcardCode, 14, 32});
  EXPECT_EQ(e.Hand(), (std::vector<CardCode>{14, kWildcardCode, 1, 2, 17, 32, 47}));
  // UnspreadValue rewrites in place: 20 becomes 15 and 1 becomes 14.
  std::uint8_t v = 20;
  ErClueCard::UnspreadValue(v);
  EXPECT_EQ(v, 15);
  v = 1;
  ErClueCard::UnspreadValue(v);
  EXPECT_EQ(v, 14);
}

// From a tapped card or a selected range, SmartSelect proposes a group that beats last. A lone
// single, or a tap not above the key, gives false with no proposal. With nothing to beat, a
// selection is cut to a valid group ("3 4 5 6 7 9" gives the straight), and four cards in a row
// give nothing. Against a pair, a long selection can still come back as a straight.
TEST_F(ErEngine, SmartSelectCompletesATapOrARange) {
  struct Case {
    const char* last;
    const char* hand;
    const char* selected;
    const char* expect;  // "" = no proposal
  } cases[] = {
      {"5 5", "3 7 7 7 9 K", "7", "7 7"},
      {"5 5", "3 7 9 K", "7", ""},
      {"5 5", "3 4 4 9", "4", ""},  // not above the pair
      {"5 5 5 3", "7 7 7 9 K", "7", "7 7 7"},
      {"3 4 5 6 7", "3 8 9 10 J Q Q 2", "8", "8 9 10 J Q"},
      {"3 4 5 6 7", "3 8 9 10 J 2", "8", ""},
      {"3 4 5 6 7", "3 5 6 7 8 9", "5", ""},  // the tapped card must be above the key
      {"9", "3 10 10", "10", ""},  // singles are left to the player
      {"", "3 4 5 6 7 8 9", "3 4 5 6 7 9", "3 4 5 6 7"},
      {"", "3 3 4 4 5 5 6", "3 3 4 4 5 5", "3 3 4 4 5 5"},
      {"", "3 4 5 6", "3 4 5 6", ""},
      {"3 3", "5 5 6 6 7 7 8 9", "5 5 6 6 7 7 8 9", "5 6 7 8 9"},
  };
  for (const auto& c : cases) {
    std::vector<CardCode> out;
    const auto hand = Codes(c.hand);
    // The selection is taken out of the hand (same codes).
    std::vector<CardCode> selected;
    std::vector<bool> used(hand.size(), false);
    for (CardCode want : Codes(c.selected))
      for (std::size_t i = 0; i < hand.size(); ++i)
        if (!used[i] && CodeToValue(hand[i]) == CodeToValue(want)) {
          used[i] = true;
          selected.push_back(hand[i]);
          break;
        }
    const bool ok = ErClueCard::SmartSelect(out, Codes(c.last), hand, selected);
    // ok must be true exactly when the row expects a proposal.
    EXPECT_EQ(ok, std::string(c.expect) != "") << c.last << " / " << c.selected;
    // Order aside, the proposal holds these values.
    std::vector<int> values;
    // Comparing sorted values ignores suits and the order SmartSelect returns the cards in.
    for (CardCode code : out) values.push_back(CodeToValue(code));
    std::sort(values.begin(), values.end());
    EXPECT_EQ(Names(values), c.expect) << c.last << " / " << c.selected;
  }
}

// First press: the plain pair 7 7, with SearchMode still 1. Second press: the wildcard search
// (SearchMode 2) offers the big joker as a second 9, and records pair type 32 and value 9. Third
// press: true with nothing, and both globals reset. Fourth press: the cycle starts over.
TEST_F(ErEngine, HintCyclePlainThenWildcardThenEmptyThenPlain) {
  const auto rules = Rules({SpecialRule::Wildcard});
  EXPECT_EQ(Press("5 5", "BJ 9 7 7 3", rules), "7 7");
  EXPECT_EQ(SearchMode, 1);
  EXPECT_EQ(Press("5 5", "BJ 9 7 7 3", rules), "9 BJ");
  EXPECT_EQ(SearchMode, 2);
  EXPECT_EQ(g_iErPromptType, 32);
  EXPECT_EQ(g_iErPromptValue, 9);  // the joker read as the 9
  EXPECT_EQ(Press("5 5", "BJ 9 7 7 3", rules), "");
  EXPECT_EQ(SearchMode, 1);
  EXPECT_EQ(g_iErPromptType, -1);
  EXPECT_EQ(Press("5 5", "BJ 9 7 7 3", rules), "7 7");
}

TEST_F(ErEngine, HintRocketFirstThenTheJokersAsWildcards) {
  const auto rules = Rules({SpecialRule::Wildcard});
  // The hand in hand order: the big joker is the first wildcard.
  EXPECT_EQ(Press("5 5 5", "BJ SJ 6", rules), "SJ BJ");
  // After the rocket, both jokers stand for 6s, making a triple of 6 (type 48). Then comes the
  // empty answer, and the rocket again.
  EXPECT_EQ(Press("5 5 5", "BJ SJ 6", rules), "6 BJ SJ");
  EXPECT_EQ(g_iErPromptType, 48);
  EXPECT_EQ(g_iErPromptValue, 6);
  EXPECT_EQ(Press("5 5 5", "BJ SJ 6", rules), "");
  EXPECT_EQ(Press("5 5 5", "BJ SJ 6", rules), "SJ BJ");
}

TEST_F(ErEngine, HintWalksUpThePlainGroupsAndNeverUsesJokersWithoutTheRule) {
  const auto rules = Rules({});
  // Without the Wildcard rule the small joker is never used. Each press moves the straight up one
  // value, then comes the empty answer, then the lowest straight again.
  EXPECT_EQ(Press("3 4 5 6 7", "4 5 6 7 8 9 10 SJ", rules), "4 5 6 7 8");
  EXPECT_EQ(Press("3 4 5 6 7", "4 5 6 7 8 9 10 SJ", rules), "5 6 7 8 9");
  EXPECT_EQ(Press("3 4 5 6 7", "4 5 6 7 8 9 10 SJ", rules), "6 7 8 9 10");
  EXPECT_EQ(Press("3 4 5 6 7", "4 5 6 7 8 9 10 SJ", rules), "");
  EXPECT_EQ(Press("3 4 5 6 7", "4 5 6 7 8 9 10 SJ", rules), "4 5 6 7 8");
}

TEST_F(ErEngine, HintFailureValues) {
  const auto rules = Rules({SpecialRule::Wildcard});
  EXPECT_EQ(Press("SJ BJ", "3 3 3 3 7", rules), "none");  // nothing beats the rocket
  EXPECT_EQ(g_iErPromptType, -1);                          // and the cycle is left reset
  // A hand of only "3 4" with nothing to beat still gives false, as does an empty hand.
  EXPECT_EQ(Press("", "3 4", rules), "none");
  EXPECT_EQ(Press("5", "", rules), "none");
  EXPECT_EQ(Press("5 6", "7 8", rules), "none");  // the last play does not classify
  // out is filled beforehand so the test shows that a failing GetPrompt clears it.
  std::vector<CardCode> out{1, 2};
  EXPECT_FALSE(ErClueCard::GetPrompt(out, Codes("5"), {3, 99}, 2, &rules));  // a code that is no card
  EXPECT_TRUE(out.empty());
  // A 21-card hand fails too, and g_iErPromptType is left at -1.
  EXPECT_FALSE(ErClueCard::GetPrompt(out, Codes("5"), std::vector<CardCode>(21, 7), 2, &rules));
  EXPECT_EQ(g_iErPromptType, -1);
}

TEST_F(ErEngine, HintThatFindsNothingAnswersFalseOnEveryPress) {
  // A fresh press that finds nothing leaves the cycle reset, with or without wildcards.
  for (const auto& rules : {Rules({}), Rules({SpecialRule::Wildcard})}) {
    for (int press = 1; press <= 3; ++press) {
      SCOPED_TRACE("press " + std::to_string(press));
      EXPECT_EQ(Press("2 2", "3 4", rules), "none");
      EXPECT_EQ(g_iErPromptType, -1);
      EXPECT_EQ(g_iErPromptValue, -1);
      EXPECT_EQ(SearchMode, 1);
    }
  }
}
