// The Super table's special-rule popup: which switches are on, which rules
// show, the background's height and the rules' places, and closing.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "RulesTestSupport.h"
#include "platform/engine/cocos2d.h"
#include "gamedata/LabelHelpers.h"
#include "widgets/RuleWindowParts.h"
#include "widgets/SpecialRuleLayer.h"

namespace {

ddz::SpecialRuleFlags Flags(std::array<std::uint8_t, 6> bytes) {
  ddz::SpecialRuleFlags flags;
  flags.bytes = bytes;
  return flags;
}

RuleEntry Rule(int mask, std::string title, std::vector<std::string> lines = {}) {
  return RuleEntry{mask, std::move(title), "", std::move(lines), {}};
}

TEST(SpecialRuleSwitches, HasRulesForMask) {
  struct Case {
    const char* what;
    std::vector<RuleEntry> rules;  // kind 1
    std::array<std::uint8_t, 6> flags;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"mask 4 within switches 1 and 3", {Rule(4, "四")}, {1, 0, 1, 0, 0, 0}, true},
      {"mask 5 within switches 1 and 3", {Rule(5, "五")}, {1, 0, 1, 0, 0, 0}, true},
      {"mask 6 needs switch 2", {Rule(6, "六")}, {1, 0, 1, 0, 0, 0}, false},
      {"a flag byte of 2 is off", {Rule(1, "一")}, {2, 0, 0, 0, 0, 0}, false},
      {"a header of mask 0 alone is no rule", {Rule(0, "本桌规则"), Rule(6, "六")}, {0, 0, 0, 0, 0, 0}, false},
      {"nor with switches no entry asks for", {Rule(0, "本桌规则"), Rule(6, "六")}, {1, 0, 0, 0, 0, 0}, false},
      {"a header and a rule in force", {Rule(0, "本桌规则"), Rule(1, "一")}, {1, 0, 0, 0, 0, 0}, true},
      {"a rule in force without a title does not", {Rule(1, "")}, {1, 0, 0, 0, 0, 0}, false},
      {"all six switches", {Rule(63, "全")}, {1, 1, 1, 1, 1, 1}, true},
      {"an empty kind", {}, {1, 1, 1, 1, 1, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_mapSpecialRules = {{1, c.rules}};
    EXPECT_EQ(SpecialRuleLayer::HasRulesForMask(1, Flags(c.flags)), c.expected);
  }
  EXPECT_FALSE(SpecialRuleLayer::HasRulesForMask(0, Flags({1, 1, 1, 1, 1, 1}))) << "a kind not in the table";
  g_mapSpecialRules.clear();
}

class SpecialRulePopup : public rulestest::RulesTest {
 protected:
  SpecialRuleLayer* Show(int kind, std::array<std::uint8_t, 6> flags) {
    SpecialRuleLayer* popup = SpecialRuleLayer::create();
    popup->SetRules(kind, Flags(flags));
    scene->addChild(popup, 200);
    return popup;
  }
  // Each label on the background by its text.
  static std::map<std::string, cocos2d::Vec2> LabelPlaces(cocos2d::Node* bg) {
    std::map<std::string, cocos2d::Vec2> places;
    for (cocos2d::Node* child : bg->getChildren())
      if (auto* label = dynamic_cast<cocos2d::Label*>(child)) places[label->getString()] = label->getPosition();
    return places;
  }
};

TEST_F(SpecialRulePopup, ShowsTheRulesInForceBelowEachOtherAndFitsThem) {
  g_mapSpecialRules[1] = {
      Rule(0, "总 : ", {"l1", "l2"}), Rule(4, "四 : ", {"l3"}), Rule(5, "五 : "),
      Rule(6, "六 : ", {"not shown"}), Rule(0, "", {"no title"}), Rule(1, "一 : ", {"l4"}),
  };
  SpecialRuleLayer* popup = Show(1, {1, 0, 1, 0, 0, 0});
  const float row = 32.5f;  // the real height of a line label
  // Five rows (the rule without lines keeps its title's) and three gaps
  // between the four rules, the title's room above them and the foot below.
  const float height = 68 + 5 * row + 3 * 10 + 24;
  EXPECT_EQ(popup->GetBackground()->getPreferredSize(), cocos2d::Size(760, height));
  const float first = height - 68 - row / 2;  // the middle of the first row
  // Every title is one CJK character and " : ".
  const float titleWidth = cocos2d::Label::measureWidth("总 : ", g_strSystemFont, ddz::kRuleFontSize);
  const std::map<std::string, cocos2d::Vec2> expected = {
      {"总 : ", {30, first}},
      {"l1", {30 + titleWidth, first}},
      {"l2", {30 + titleWidth, first - row}},
      {"四 : ", {30, first - 2 * row - 10}},
      {"l3", {30 + titleWidth, first - 2 * row - 10}},
      {"五 : ", {30, first - 3 * row - 20}},
      {"一 : ", {30, first - 4 * row - 30}},  // below the title of the rule without lines
      {"l4", {30 + titleWidth, first - 4 * row - 30}},
  };
  EXPECT_EQ(LabelPlaces(popup->GetBackground()), expected);
}

TEST_F(SpecialRulePopup, ALineTooLongForTheBackgroundWrapsInsideItAndTheBackgroundGrowsByItsRows) {
  // Forty characters: at 26 points a row right of the title holds 23 of them.
  std::string longLine;
  for (int i = 0; i < 40; ++i) longLine += "让";
  g_mapSpecialRules[2] = {Rule(0, "让牌 : ", {longLine}), Rule(1, "连对 : ", {"l2"})};
  SpecialRuleLayer* popup = Show(2, {1, 0, 0, 0, 0, 0});
  cocos2d::Node* bg = popup->GetBackground();
  const float row = 32.5f;
  // Three rows and a gap between the two rules.
  const float height = 68 + 3 * row + 10 + 24;
  EXPECT_EQ(popup->GetBackground()->getPreferredSize(), cocos2d::Size(760, height));
  cocos2d::Label* wrapped = nullptr;
  for (cocos2d::Node* child : bg->getChildren()) {
    auto* label = dynamic_cast<cocos2d::Label*>(child);
    if (label == nullptr) continue;
    SCOPED_TRACE(label->getString());
    const cocos2d::Rect box = label->getBoundingBox();
    EXPECT_LE(box.getMaxX(), 760 - 30) << "inside the background, clear of its right edge";
    EXPECT_GE(box.getMinY(), 24) << "above the foot";
    if (label->getString() == longLine) wrapped = label;
  }
  ASSERT_NE(wrapped, nullptr);
  EXPECT_EQ(wrapped->getStringNumLines(), 2);
  // Its first row on the title's row, the next rule below its second row.
  EXPECT_FLOAT_EQ(wrapped->getBoundingBox().getMaxY(), height - 68);
  EXPECT_EQ(LabelPlaces(bg).at("连对 : "), cocos2d::Vec2(30, height - 68 - 2 * row - 10 - row / 2));
}

TEST_F(SpecialRulePopup, EachKindListsOnlyTheRulesItsTablePlays) {
  // Every switch on: chains from the 2 are the three-seat tables' (the
  // two-seat classifier never reads them), the triple bomb is the three-seat
  // table with wildcards', and the jokers are wildcards everywhere but on the
  // three-seat table that bids scores.
  struct Case {
    int kind;
    std::set<std::string> shown;
  } cases[] = {
      {0, {"本 : ", "对 : ", "顺 : "}},
      {1, {"本 : ", "对 : ", "顺 : ", "炸 : ", "癞 : ", "顺癞 : "}},
      {2, {"本 : ", "对 : ", "癞 : "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    g_mapSpecialRules[c.kind] = {Rule(0, "本 : "), Rule(1, "对 : "), Rule(4, "顺 : "), Rule(8, "炸 : "),
                                 Rule(16, "癞 : "), Rule(20, "顺癞 : ")};
    std::set<std::string> shown;
    for (const auto& [text, place] : LabelPlaces(Show(c.kind, {1, 1, 1, 1, 1, 1})->GetBackground())) shown.insert(text);
    EXPECT_EQ(shown, c.shown);
  }
  // A kind whose only rule its table does not play has nothing to show.
  g_mapSpecialRules = {{0, {Rule(16, "癞 : ")}}, {2, {Rule(4, "顺 : ")}}};
  EXPECT_FALSE(SpecialRuleLayer::HasRulesForMask(0, Flags({1, 1, 1, 1, 1, 1})));
  EXPECT_FALSE(SpecialRuleLayer::HasRulesForMask(2, Flags({1, 1, 1, 1, 1, 1})));
  g_mapSpecialRules = {{1, {Rule(16, "癞 : ")}}};
  EXPECT_TRUE(SpecialRuleLayer::HasRulesForMask(1, Flags({1, 1, 1, 1, 1, 1})));
}

// The shipped box of each table, for each rule switched on alone and for
// all six: what it lists says only what the table plays, with cards its deck
// holds (the two-seat deck starts at the 5).
TEST_F(SpecialRulePopup, TheShippedBoxOfEachTableSaysOnlyWhatItPlaysWithCardsItsDeckHolds) {
  LoadSpecialRules();
  std::vector<std::array<std::uint8_t, 6>> switches = {{1, 1, 1, 1, 1, 1}};
  for (std::size_t rule = 0; rule < 6; ++rule) {
    std::array<std::uint8_t, 6> one{};
    one[rule] = 1;
    switches.push_back(one);
  }
  for (int kind = 0; kind < 3; ++kind)
    for (const auto& bytes : switches) {
      const ddz::SpecialRuleFlags flags = Flags(bytes);
      const bool wildcards = ddz::RuleInForce(kind, &flags, ddz::SpecialRule::Wildcard);
      SpecialRuleLayer* box = Show(kind, bytes);
      for (const auto& [text, place] : LabelPlaces(box->GetBackground())) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        EXPECT_EQ(rulestest::MisstatedRule(text, kind, wildcards), "");
      }
      box->removeFromParent();
    }
}

TEST_F(SpecialRulePopup, AKindMissingFromTheTableShowsTheFrameOnly) {
  g_mapSpecialRules[0] = {Rule(0, "a : ", {"x"})};
  SpecialRuleLayer* popup = Show(2, {1, 1, 1, 1, 1, 1});
  ASSERT_NE(popup->GetDim(), nullptr);
  EXPECT_EQ(popup->GetDim()->getContentSize(), cocos2d::Size(1280, 720));
  EXPECT_EQ(popup->GetBackground()->getPreferredSize(), cocos2d::Size(760, 450));
  EXPECT_EQ(popup->GetBackground()->getPosition(), cocos2d::Vec2(640, 360));
  EXPECT_TRUE(LabelPlaces(popup->GetBackground()).empty());
  EXPECT_EQ(popup->GetBackground()->getChildrenCount(), 2u) << "the title strip and the title";
}

TEST_F(SpecialRulePopup, ATouchOutsideTheBackgroundClosesIt) {
  g_mapSpecialRules[0] = {Rule(0, "a : ", {"x"})};
  SpecialRuleLayer* popup = Show(0, {});
  popup->retain();
  SettlePopup();
  TapAt(640, 360);
  tick();
  EXPECT_EQ(popup->getParent(), scene);
  TapAt(100, 100);
  tick();
  EXPECT_EQ(popup->getParent(), nullptr);
  popup->release();
}

}  // namespace
