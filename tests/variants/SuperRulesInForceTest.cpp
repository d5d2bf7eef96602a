// The Super table draws and sends what its rules in force allow, also when
// the settings (38) change them during a hand: the jokers wear the wildcard
// mark only where they are wildcards, and a reading of the own selection made
// under the old rules is read again before it goes out. Each case is played
// over the table and read off what is drawn and sent once the table is at
// rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "cardlogic/CardCodes.h"
#include "cardlogic/ClassicMessages.h"
#include "cardlogic/SuperClueCard.h"
#include "cardlogic/SuperRules.h"
#include "support/DrawnNow.h"
#include "support/MouseClick.h"
#include "variants/SuperTestSupport.h"

namespace supertest {
namespace {

constexpr const char* kJokerMark = "qorvddz_vell_laizi.png";
const cocos2d::Color3B kPink(255, 203, 203);

std::array<std::uint8_t, 6> Rules(std::initializer_list<int> on) {
  std::array<std::uint8_t, 6> rules{};
  for (int rule : on) rules[static_cast<std::size_t>(rule)] = 1;
  return rules;
}

class SuperRulesInForce : public SuperTest {
 protected:
  // The wildcard marks and the pink joker faces drawn anywhere on the table.
  struct Marks {
    int marks = 0;
    int tinted = 0;
  };
  Marks DrawnMarks() {
    Marks m;
    for (const ddz::test::Drawing& d : ddz::test::DrawnNow(scene)) {
      if (d.kind != cocos2d::DrawKind::Image) continue;
      if (d.what == kJokerMark) ++m.marks;
      const auto* card = dynamic_cast<const cocos2d::Sprite*>(d.node);
      if (card != nullptr && card->getDisplayedColor() == kPink) ++m.tinted;
    }
    return m;
  }
  void Click(cocos2d::ui::Button* button) {
    ASSERT_TRUE(button != nullptr && button->isVisible());
    ddz::test::MouseClick(button->getParent()->convertToWorldSpace(button->getPosition()));
  }
  // The last play request sent, or an empty one.
  std::vector<std::uint8_t> LastPlay() const {
    for (auto it = view->server->frames.rbegin(); it != view->server->frames.rend(); ++it)
      if (it->size() > 29 && (*it)[1] == 24) return *it;
    return {};
  }
};

// The own chair: three 6s, three 7s and the small joker among spades.
const std::array<std::uint8_t, 17> kOwn = {3,    4,    5,    0x06, 0x26, 0x46, 0x07, 0x27, 0x47,
                                           9,    10,   11,   12,   13,   1,    2,    16};

TEST_F(SuperRulesInForce, TheJokersWearTheWildcardMarkExactlyWhileTheyAreWildcardsOnTheCallAndRobTable) {
  // Both jokers in the own hand (DealMsg); the rule switched one way at the
  // deal and the other way during the hand, the cards already dealt
  // re-marked. Nothing else on the table draws the mark.
  for (int mode : {0, 1, 2}) {
    for (bool wildAtDeal : {false, true}) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << ", wildcard rule at the deal " << wildAtDeal);
      if (!NextCase()) return;
      view->Deliver(ModeMsg(mode));
      view->Deliver(SettingsMsg(wildAtDeal ? Rules({ddz::SpecialRule::Wildcard}) : Rules({})));
      view->Deliver(DealMsg());
      ASSERT_TRUE(RunUntilAtRest());
      if (cocos2d::Node* box = view->getChildByTag(SuperGameView::kSpecialRuleTag)) box->removeFromParent();
      const auto expect = [&](bool wild) {
        const int jokers = mode == ddz::PlayerCountMode::ThreeSeatWildcard && wild ? 2 : 0;
        const Marks m = DrawnMarks();
        EXPECT_EQ(m.marks, jokers) << "wildcard marks drawn";
        EXPECT_EQ(m.tinted, jokers) << "pink joker faces drawn";
      };
      expect(wildAtDeal);
      view->Deliver(SettingsMsg(wildAtDeal ? Rules({}) : Rules({ddz::SpecialRule::Wildcard})));
      ASSERT_TRUE(RunUntilAtRest());
      if (cocos2d::Node* box = view->getChildByTag(SuperGameView::kSpecialRuleTag)) box->removeFromParent();
      expect(!wildAtDeal);
    }
  }
}

TEST_F(SuperRulesInForce, AReadingMadeBeforeTheRulesChangeIsReadAgainUnderTheNewRulesBeforeItIsSent) {
  // The own seat, the landlord on call and rob, leads. It picks its cards
  // (and, read two ways, presses play: the chooser opens) under the first
  // rules; then the settings switch a rule off and the player presses play.
  // What goes out is what the new rules read the cards as.
  struct Case {
    const char* what;
    std::array<std::uint8_t, 6> before, after;
    std::vector<std::uint8_t> cards;
    bool chooser;  // the first rules read the cards two ways
  } cases[] = {
      {"a triple as the bomb, then the triple bomb switched off", Rules({ddz::SpecialRule::TripleBomb}), Rules({}),
       {0x07, 0x27, 0x47}, false},
      {"three 6s and the joker as the bomb or a triple with one, then the wildcards switched off",
       Rules({ddz::SpecialRule::Wildcard}), Rules({}), {0x06, 0x26, 0x46, 16}, true},
  };
  const int mode = ddz::PlayerCountMode::ThreeSeatWildcard;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!NextCase()) return;
    view->Deliver(ModeMsg(mode));
    view->Deliver(SettingsMsg(c.before));
    view->Deliver(DealMsgOf(kOwn));
    ASSERT_TRUE(RunUntilAtRest());
    view->Deliver(Landlord(1, 1, 0x23, 0x24, 0x25));
    ASSERT_TRUE(RunUntilAtRest());
    view->Deliver(Bid(73, 1, 0));
    ASSERT_TRUE(RunUntilAtRest());
    if (cocos2d::Node* box = view->getChildByTag(SuperGameView::kSpecialRuleTag)) box->removeFromParent();
    SuperSelfHandCard* hand = view->GetSelfHand();
    ASSERT_NE(hand, nullptr);
    // The landlord's first turn asks whether to show the hand: no.
    Click(hand->GetPairButton(SelfHandCard::kPairShowHand, 0));
    ASSERT_TRUE(RunUntilAtRest());
    ASSERT_TRUE(PickOwnCards(hand, c.cards)) << "the clicks do not raise the cards";
    if (c.chooser) {
      Click(hand->GetMainButton(SelfHandCard::kBtnPlay));
      ASSERT_TRUE(RunUntilAtRest());
      ASSERT_TRUE(hand->IsChooserOpen());
    }
    const std::size_t sentBefore = view->server->frames.size();
    view->Deliver(SettingsMsg(c.after));
    ASSERT_TRUE(RunUntilAtRest());
    if (cocos2d::Node* box = view->getChildByTag(SuperGameView::kSpecialRuleTag)) box->removeFromParent();
    EXPECT_EQ(view->server->frames.size(), sentBefore) << "the settings send nothing";
    EXPECT_FALSE(hand->IsChooserOpen()) << "the chooser of the old readings stays open";
    Click(hand->GetMainButton(SelfHandCard::kBtnPlay));
    ASSERT_TRUE(RunUntilAtRest());
    const std::vector<std::uint8_t> sent = LastPlay();
    ASSERT_EQ(sent.size(), 68u) << "no play request";
    std::vector<int> codes;
    for (std::uint8_t b : c.cards) codes.push_back(ddz::CardByteToCode(b));
    ddz::SpecialRuleFlags now;
    now.bytes = c.after;
    ddz::CardTypeInfo info;
    const std::vector<ddz::CardGroupRecord> readings = ddz::SuperClueCard::EnumerateGroups(codes, info, mode, &now);
    ASSERT_EQ(readings.size(), 1u) << "the new rules read the cards one way";
    EXPECT_EQ(sent[29], readings.front().type) << "the type sent";
    // Cards (in any order), count, type, value and wildcard bytes: the new
    // rules' reading.
    ddz::classic::Message want = ddz::classic::BuildSuperPlayRequest(&readings.front(), true);
    std::vector<std::uint8_t> got = sent;
    std::sort(got.begin() + 8, got.begin() + 28);
    std::sort(want.begin() + 8, want.begin() + 28);
    EXPECT_EQ(std::vector<std::uint8_t>(got.begin() + 8, got.end()),
              std::vector<std::uint8_t>(want.begin() + 8, want.end()));
  }
}

}  // namespace
}  // namespace supertest
