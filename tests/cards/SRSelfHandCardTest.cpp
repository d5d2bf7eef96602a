// The four-player own hand: its requests, the four-player rules in the classic
// hand's places, the time-out order, the automatic-play quit, the bomb masks
// and the golden frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "SelfHandTestSupport.h"
#include "cardlogic/SRClueCard.h"
#include "cards/SRSelfHandCard.h"

using handtest::SelfHandTest;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Ints = std::vector<int>;
using Strings = std::vector<std::string>;

// Card codes of a hand text of the two decks: as handtest::Codes, but the
// fifth to eighth card of a value come from the second deck (suits 0 to 3 again).
Ints SRCodes(std::string_view text) {
  // Counts, for each place within a 15-code suit block, how many cards of that value the text has
  // used so far.
  std::array<int, 15> used{};
  Ints codes;
  for (char c : text) {
    if (c == ' ') continue;
    // Only the value matters here, so the code from handtest::Codes is reduced to its place within
    // a 15-code block.
    const int index = handtest::Codes(std::string(1, c)).front() % 15;
    // Places 13 and up are jokers. They carry no suit, so two jokers of one kind give equal codes.
    if (index >= 13) {
      codes.push_back(index);
      continue;
    }
    // The nth card of a value gets suit n mod 4, so suits run 0 to 3 and wrap for the second deck.
    // For example, "AAAAA" gives 0, 15, 30, 45 and then 0 again.
    codes.push_back(used[static_cast<std::size_t>(index)]++ % 4 * 15 + index);
  }
  return codes;
}

// Builds a zero-filled frame of the given size, puts the type in byte 1 and writes each listed
// (offset, value) pair over it. For example, Frame(18, 12, {{8, 3}}) is 12 bytes with 18 at byte 1
// and 3 at byte 8.
Bytes Frame(int type, std::size_t size, std::initializer_list<std::pair<int, int>> body) {
  Bytes b(size, 0);
  b[1] = static_cast<std::uint8_t>(type);
  for (const auto& [at, value] : body) b[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(value);
  return b;
}

// Fixture for the four-player own hand. Its public clickOn lets the case tables' lambdas, which
// receive the fixture only as a pointer, press buttons.
class SRSelfHand : public SelfHandTest {
 public:
  // A click where the button stands (for the case tables' actions).
  void clickOn(const cocos2d::ui::Button* b) { click(b); }

 protected:
  void SetUp() override {
    SelfHandTest::SetUp();
    // The hand scale and the anchor of hand 1 are globals. SetUp pins them to 1 and (640, kRowY)
    // so layout numbers are predictable, and TearDown restores the saved values.
    savedScale = g_fSRSelfHandScale;
    savedAnchor = g_ptSRHandCard[1];
    g_fSRSelfHandScale = 1.0f;
    g_ptSRHandCard[1] = {640, kRowY};
    // The hint cycle is shared SRClueCard state, restarted on both sides of each test so one
    // test's hints cannot shift the next test's.
    ddz::SRClueCard::RestartHintCycle();
  }
  void TearDown() override {
    SelfHandTest::TearDown();
    g_fSRSelfHandScale = savedScale;
    g_ptSRHandCard[1] = savedAnchor;
    ddz::SRClueCard::RestartHintCycle();
  }

  SRSelfHandCard* makeSRHand(const Ints& codes, const Ints& framed = {}) {
    auto* h = new SRSelfHandCard(owner);
    h->autorelease();
    h->SetShadow(true);
    owner->addChild(h, kHandZOrder);
    h->setTouchEnabled(true, false);
    for (int code : codes) {
      const bool focus = std::find(framed.begin(), framed.end(), code) != framed.end();
      // A card whose code is listed in framed arrives with its focus frame; duplicate codes are
      // framed alike.
      h->AddCard(code, false, false, true, 0, focus, false);
    }
    return h;
  }
  // Selects, for each code, the first card of that code not yet selected.
  static void selectCodes(SRSelfHandCard* h, const Ints& codes) {
    // Clears every selection, then gives each requested code to the first still-unselected card
    // with that code, so {4, 4} selects two distinct cards. UpdateOutCardButton then re-judges the
    // play button.
    for (SpriteCardInfo* info : h->GetCards()) info->bSelected = 0;
    for (int code : codes) {
      for (SpriteCardInfo* info : h->GetCards()) {
        if (!info->bSelected && info->iCardIndex == code) {
          info->bSelected = 1;
          break;
        }
      }
    }
    h->UpdateOutCardButton();
  }
  // Returns the values of shaded cards, sorted, so a comparison does not depend on the row's sort
  // order.
  static Ints maskedValues(const SRSelfHandCard* h) {
    Ints out;
    for (const SpriteCardInfo* info : h->GetCards())
      if (info->bMasked) out.push_back(ddz::CodeToValue(info->iCardIndex));
    std::sort(out.begin(), out.end());
    return out;
  }
  static int framedCount(const SRSelfHandCard* h) {
    return static_cast<int>(std::count_if(h->GetCards().begin(), h->GetCards().end(),
                                          [](const SpriteCardInfo* info) { return info->pFocusFrame != nullptr; }));
  }
  // Counts the owner's recorded "quit" calls, one for each time the hand left the table.
  int quits() const { return static_cast<int>(std::count(owner->calls.begin(), owner->calls.end(), "quit")); }

 private:
  float savedScale = 0;
  cocos2d::Vec2 savedAnchor;
};

// ---------------------------------------------------------------- requests

TEST_F(SRSelfHand, RequestsSeventeenEighteenAndTwentyAreByteExact) {
  // Each case acts on a fresh A, A, 3 hand and names the one request type, its exact bytes, the
  // owner calls it causes and the card bytes shown.
  struct Case {
    const char* name;
    void (*act)(SRSelfHandCard*, SRSelfHand*);
    int type;
    Bytes bytes;
    Strings calls;
    Bytes shown;
  };
  const Case cases[] = {
      {"bid 3 over 2",
       [](SRSelfHandCard* h, SRSelfHand* t) {
         // With 2 as the highest bid, bid buttons 1 and 2 are unusable and 0 stays usable. Button
         // 3 sends type 18 with the bid in byte 8.
         h->ShowCallScoreButtons(2);
         EXPECT_EQ(usable(h->GetMainButton(1)) + usable(h->GetMainButton(2)), 0);
         EXPECT_TRUE(usable(h->GetMainButton(0)));
         t->clickOn(h->GetMainButton(3));
       },
       18, Frame(18, 12, {{8, 3}}), {"send 18", "hideClock"}, {}},
      {"first choice",
       [](SRSelfHandCard* h, SRSelfHand* t) {
         h->ShowTwoChoiceButtons();
         // Choice buttons 10 and 11 send type 20 with 1 or 2 in byte 8.
         t->clickOn(h->GetChoiceButton(10));
       },
       20, Frame(20, 12, {{8, 1}}), {"send 20"}, {}},
      {"second choice",
       [](SRSelfHandCard* h, SRSelfHand* t) {
         h->ShowTwoChoiceButtons();
         t->clickOn(h->GetChoiceButton(11));
       },
       20, Frame(20, 12, {{8, 2}}), {"send 20"}, {}},
      {"play the A of suits 0 and 2",
       [](SRSelfHandCard* h, SRSelfHand* t) {
         h->ShowOutCardButtons({});
         // Card bytes start at byte 8 and the count, 2, goes in byte 44 of the 48-byte frame. The
         // same two bytes are what the owner shows.
         selectCodes(h, {30, 0});
         t->clickOn(h->GetMainButton(SelfHandCard::kBtnPlay));
       },
       17, Frame(17, 48, {{8, 0x01}, {9, 0x41}, {44, 2}}), {"send 17", "showOut 2", "hideClock"}, {0x01, 0x41}},
      {"pass",
       [](SRSelfHandCard* h, SRSelfHand* t) {
         // A pass against a K sends the 48-byte type-17 frame with nothing set but its type.
         h->ShowOutCardButtons(SRCodes("K"));
         selectCodes(h, {0});
         t->clickOn(h->GetMainButton(SelfHandCard::kBtnPass));
       },
       17, Frame(17, 48, {}), {"send 17", "showOut 0", "hideClock"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    owner->sent.clear();
    owner->calls.clear();
    owner->shownCards.clear();
    SRSelfHandCard* h = makeSRHand({0, 30, 2});  // A, A, 3
    c.act(h, this);
    ASSERT_EQ(owner->sent.size(), 1u);
    EXPECT_EQ(owner->sent[0].type, c.type);
    EXPECT_EQ(owner->sent[0].bytes, c.bytes);
    EXPECT_EQ(owner->calls, c.calls);
    EXPECT_EQ(owner->shownCards, c.shown);
    // After any answer nothing is waiting, so a further click on button 0 sends nothing.
    EXPECT_FALSE(h->IsWaitingForChoice());
    h->OnButtonClick(h->GetMainButton(0));  // nothing offered any more
    EXPECT_EQ(owner->sent.size(), 1u);
    h->removeFromParent();
  }
}

TEST_F(SRSelfHand, AThirtyCardPlaneOfAThirtyThreeCardHandIsPlayedByTheFourPlayerRules) {
  // Six triples 3..8 with six pairs 9..A: 30 cards, beyond every classic limit.
  const Ints plane = SRCodes("333444555666777888 99TTjjQQKKAA");
  Ints hand = plane;
  // The 2 and two jokers bring the hand to 33 cards.
  for (int code : SRCodes("2xX")) hand.push_back(code);
  SRSelfHandCard* h = makeSRHand(hand);
  ASSERT_EQ(h->GetCardCount(), 33);
  h->ShowOutCardButtons({});
  selectCodes(h, plane);
  ASSERT_TRUE(usable(h->GetMainButton(SelfHandCard::kBtnPlay)));
  click(h->GetMainButton(SelfHandCard::kBtnPlay));
  ASSERT_EQ(owner->sent.size(), 1u);
  const Bytes& b = owner->sent[0].bytes;
  ASSERT_EQ(b.size(), 48u);
  // The count of 30 fills byte 44 and the cards occupy bytes 8 to 37; bytes 38 to 43 stay zero.
  EXPECT_EQ(b[44], 30);
  EXPECT_EQ(owner->shownCards.size(), 30u);
  EXPECT_NE(b[8 + 29], 0);
  for (std::size_t i = 8 + 30; i < 44; ++i) EXPECT_EQ(b[i], 0) << i;
  EXPECT_EQ(h->GetCardCount(), 33) << "the hand waits for the server's echo";
}

TEST_F(SRSelfHand, ThePlayButtonFollowsTheFourPlayerComparison) {
  struct Case {
    const char* last;
    const char* selection;
    bool enabled;
  } cases[] = {{"", "5", true},         {"", "35", false},          {"4", "5", true},
               {"5", "4", false},       {"QQQQ", "77777", true},    {"77777", "QQQQ", false},
               {"QQQQQ", "xxXX", true}, {"34567", "456789", false}};
  // The hand has every card the selections ask for, such as five 7s and five Qs. SRCodes numbers
  // suits the same way for hand and selection, so selectCodes finds each code.
  SRSelfHandCard* h = makeSRHand(SRCodes("3456789 7777 QQQQ Q xxXX"));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.last) + " / " + c.selection);
    h->ShowOutCardButtons(SRCodes(c.last));
    selectCodes(h, SRCodes(c.selection));
    EXPECT_EQ(h->GetMainButton(SelfHandCard::kBtnPlay)->isEnabled(), c.enabled);
    // Unselecting between cases keeps one selection from carrying into the next comparison.
    h->UnselectAll();
  }
}

TEST_F(SRSelfHand, TheHintSelectsEqualCardsOfBothDecks) {
  // Two 5s of suit 0, one from each deck.
  SRSelfHandCard* h = makeSRHand({4, 4, 8, 12});
  h->ShowOutCardButtons(SRCodes("33"));
  // The two 5s beat 33, so the cannot-beat tip stays hidden.
  EXPECT_FALSE(h->GetCannotBeatTip()->isVisible());
  click(h->GetMainButton(SelfHandCard::kBtnHint));
  EXPECT_EQ(h->SelectedCodes(), (Ints{4, 4}));
  EXPECT_TRUE(usable(h->GetMainButton(SelfHandCard::kBtnPlay)));
}

TEST_F(SRSelfHand, NothingToBeatShowsTheTipAtOnceAndTheMouseNeverPlays) {
  SRSelfHandCard* h = makeSRHand(SRCodes("345"));
  h->ShowOutCardButtons(SRCodes("2"));
  cocos2d::Sprite* tip = h->GetCannotBeatTip();
  // Nothing in 3, 4, 5 beats a 2, so the tip shows at once. The right click then sends nothing,
  // even with a card selected.
  EXPECT_TRUE(tip->isVisible());
  EXPECT_EQ(tip->getOpacity(), 255) << "no fade on this table";
  selectCodes(h, SRCodes("3"));
  rightClick();
  EXPECT_TRUE(owner->sent.empty());
}

// ---------------------------------------------------------------- time-out

TEST_F(SRSelfHand, TheTimeOutTakesTheFirstOfChoiceBidPassAndPlay) {
  struct Case {
    const char* name;
    bool choice;
    int bidHighest;  // -2: no bids shown
    const char* lastPlay;  // null: no play buttons
    Bytes sent;
    int autoCount;
  };
  // The cases add one offer after another: the choice outranks a bid, and a bid outranks the play
  // buttons. With only play buttons, a time-out passes against a 3 even though the 4 would beat
  // it, and leads when nothing was played.
  const Case cases[] = {
      {"choice before all", true, 0, "3", Frame(20, 12, {{8, 2}}), 0},
      {"first usable bid", false, 1, "3", Frame(18, 12, {}), 0},
      {"pass", false, -2, "3", Frame(17, 48, {}), 1},
      {"lead the lowest card", false, -2, "", Frame(17, 48, {{8, 4}, {44, 1}}), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    owner->sent.clear();
    SRSelfHandCard* h = makeSRHand(SRCodes("4 9 K 2"));
    if (c.lastPlay != nullptr) h->ShowOutCardButtons(SRCodes(c.lastPlay));
    if (c.bidHighest > -2) h->ShowCallScoreButtons(c.bidHighest);
    if (c.choice) h->ShowTwoChoiceButtons();
    h->OnAutoOperate();
    ASSERT_EQ(owner->sent.size(), 1u);
    EXPECT_EQ(owner->sent[0].bytes, c.sent);
    // Only the pass and the play count toward automatic play; answering a choice or a bid leaves
    // the count at 0. A single time-out never turns automatic play on.
    EXPECT_EQ(h->GetAutoPlayCount(), c.autoCount);
    EXPECT_FALSE(h->IsAutomatic());
    h->removeFromParent();
  }
}

// Closing the turns (a reset, a lost connection) hides the choice question's
// two buttons with the bid and play buttons, and the time-out then answers
// nothing.
TEST_F(SRSelfHand, ClosingTheTurnsHidesTheChoiceButtonsToo) {
  SRSelfHandCard* h = makeSRHand(SRCodes("4 9 K 2"));
  h->ShowOutCardButtons(SRCodes("3"));
  h->ShowTwoChoiceButtons();
  // CloseTurns hides both choice buttons and every bid and play button, which the loop walks from
  // kBtnBid0 to kBtnPlay.
  h->CloseTurns();
  for (int i = SelfHandCard::kBtnBid0; i <= SelfHandCard::kBtnPlay; ++i)
    EXPECT_FALSE(h->GetMainButton(i)->isVisible()) << i;
  for (int i : {SRSelfHandCard::kBtnChoiceFirst, SRSelfHandCard::kBtnChoiceSecond})
    EXPECT_FALSE(h->GetChoiceButton(i)->isVisible()) << i;
  h->OnAutoOperate();
  EXPECT_TRUE(owner->sent.empty());
}

TEST_F(SRSelfHand, ThreeTimeOutPlaysLeaveTheTableExceptInTheSinglePlayerGame) {
  struct Case {
    int playMode;
    int boxes;
    int quits;
  } cases[] = {{0, 1, 1}, {1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playMode);
    GameViewBase::m_GlobalInfo.iPlayMode = c.playMode;
    owner->calls.clear();
    SRSelfHandCard* h = makeSRHand(SRCodes("4 9 K 2"));
    // 113 is a five-card bomb here, not the rocket: the passes count all the same.
    h->SetLastTablePlayType(ddz::CardType::Rocket);
    const int boxesBefore = GameMsgBox::shareMessageBox()->GetShowCount();
    for (int i = 0; i < 3; ++i) {
      h->ShowOutCardButtons(SRCodes("x"));
      // Each round shows the play buttons against a joker and lets the time-out answer, three
      // times in all.
      h->OnAutoOperate();
    }
    EXPECT_EQ(h->GetAutoPlayCount(), 3);
    EXPECT_EQ(GameMsgBox::shareMessageBox()->GetShowCount(), boxesBefore + c.boxes);
    // 19 frames of 0.1 s are 1.9 s with no quit. Two more frames, reaching 2.1 s, bring the quit
    // in the quitting mode.
    frames(19, 0.1f);
    EXPECT_EQ(quits(), 0);
    frames(2, 0.1f);
    EXPECT_EQ(quits(), c.quits);
    h->removeFromParent();
    // The message box is a shared instance; destroying it lets the next case count its shows from
    // a fresh box.
    GameMsgBox::destroyMessageBox();
  }
}

TEST_F(SRSelfHand, APlayOfThePlayerStartsTheAutomaticCountOver) {
  SRSelfHandCard* h = makeSRHand(SRCodes("4 9 K 2"));
  auto timeOut = [&] {
    h->ShowOutCardButtons(SRCodes("x"));
    h->OnAutoOperate();
  };
  timeOut();
  timeOut();
  h->ShowOutCardButtons(SRCodes("x"));
  // A pass by the player's own click resets the count. The two later time-outs then reach only 2,
  // and no quit follows even after 3 s.
  click(h->GetMainButton(SelfHandCard::kBtnPass));
  EXPECT_EQ(h->GetAutoPlayCount(), 0);
  timeOut();
  timeOut();
  frames(30, 0.1f);
  EXPECT_EQ(quits(), 0);
}

// ---------------------------------------------------------------- marks

TEST_F(SRSelfHand, EveryCardOfEveryBombIsShaded) {
  // A hand shades every card of four or more of one value, or of all four jokers. Three of a kind
  // or a run shades nothing.
  struct Case {
    const char* hand;
    Ints masked;  // card values
  } cases[] = {
      {"77777 QQQQ 3 5 K", {7, 7, 7, 7, 7, 12, 12, 12, 12}},
      {"77777777 3", {7, 7, 7, 7, 7, 7, 7, 7}},
      {"xxXX 3 4", {16, 16, 17, 17}},
      {"777 3", {}},
      {"777", {}},
      {"3456 QQQ", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hand);
    SRSelfHandCard* h = makeSRHand(SRCodes(c.hand));
    EXPECT_EQ(maskedValues(h), c.masked);
    for (const SpriteCardInfo* info : h->GetCards()) {
      if (!info->bMasked) continue;
      ASSERT_NE(info->pMaskSprite, nullptr);
      // Each mask sits at its card's position with opacity 153.
      EXPECT_EQ(info->pMaskSprite->getPosition(), cocos2d::Vec2(info->fX, info->fY));
      EXPECT_EQ(info->pMaskSprite->getOpacity(), 153);
    }
    h->removeFromParent();
  }
}

TEST_F(SRSelfHand, ABrokenBombLosesItsShadeAtTheNextRefresh) {
  SRSelfHandCard* h = makeSRHand(SRCodes("QQQQ 77777 3"));
  cocos2d::Vec2 at;
  // Taking one Q out leaves three, so they are no longer a bomb. The next refresh drops their
  // shade and mask sprites, while the five 7s keep theirs.
  h->RemoveCard(at, SRCodes("Q").front(), true);
  h->RefreshCardMarks(true);
  EXPECT_EQ(maskedValues(h), (Ints{7, 7, 7, 7, 7}));
  for (const SpriteCardInfo* info : h->GetCards())
    if (!info->bMasked) {
      EXPECT_EQ(info->pMaskSprite, nullptr);
    }
}

TEST_F(SRSelfHand, GoldenCardsAreFramedFromFourOn) {
  // Frames appear only in a golden refresh with at least four cards of the golden place. A golden
  // refresh removes frames from fewer than four such cards, while a non-golden refresh leaves
  // frames as they arrived.
  struct Case {
    const char* hand;
    bool framedOnArrival;
    bool golden;
    int framed;
  } cases[] = {
      {"7777 3 K", false, true, 4}, {"77777 3 K", true, true, 5}, {"777 3 K", true, true, 0},
      {"777 3 K", true, false, 3},  {"7777 3 K", false, false, 0}, {"3 K 2", false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hand) + (c.golden ? " golden" : ""));
    const Ints codes = SRCodes(c.hand);
    Ints sevens;
    // Place 6 within a 15-code block picks every 7 of both decks.
    for (int code : codes)
      if (code % 15 == 6) sevens.push_back(code);
    SRSelfHandCard* h = makeSRHand(codes, c.framedOnArrival ? sevens : Ints{});
    // Golden rank 6 names that same place, so the 7s are the golden cards.
    h->SetGoldenRank(6);
    h->RefreshCardMarks(c.golden);
    EXPECT_EQ(framedCount(h), c.framed);
    for (const SpriteCardInfo* info : h->GetCards())
      if (info->pFocusFrame != nullptr) {
        EXPECT_EQ(info->iCardIndex % 15, 6);
      }
    h->removeFromParent();
  }
}

// ---------------------------------------------------------------- layout

// The fan leaves the bottom bar's own head (at the window's left) clear, and
// as much room at the right.
TEST_F(SRSelfHand, TheLayoutLeavesRoomForTheOwnHeadAtEachSideAndASlideSixMore) {
  // Worked numbers: 33 cards give 32 gaps, so the step is (1048 − 141) / 32 = 28.34375 at rest and
  // (1036 − 141) / 32 = 27.96875 while sliding. Up to two cards use the widest step of 90.
  struct Case {
    int cards;
    float step;
    float slideStep;
  } cases[] = {{0, 90, 90}, {1, 90, 90}, {2, 90, 90}, {33, (1048 - 141) / 32.0f, (1036 - 141) / 32.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cards);
    Ints codes;
    // Codes 0 to 12 repeat, all in the first suit block.
    for (int i = 0; i < c.cards; ++i) codes.push_back(i % 13);
    SRSelfHandCard* h = makeSRHand(codes);
    h->LayoutCards();
    EXPECT_FLOAT_EQ(h->GetCardStep(), c.step);
    if (c.cards == 33) {
      // The first card's left edge and the last card's right edge lie half a card (70.5) from
      // their centres. Both must stay at least 116 from the window's sides, with 1 px allowed.
      EXPECT_GE(h->GetCards().front()->fX - 70.5f, 116 - 1);
      EXPECT_LE(h->GetCards().back()->fX + 70.5f, 1280 - 116 + 1);
    }
    // One card alone stands in the middle: (1280 - 141) / 2 rounded down, plus half a card.
    if (c.cards == 1) {
      EXPECT_FLOAT_EQ(h->GetCards()[0]->fX, 569 + 70.5f);
    }
    // Once marked as animating, the hand is laid out by SetCardsPosition with the sliding width,
    // and the step reflects it.
    h->SetAnimating(true);
    h->SetCardsPosition();
    EXPECT_FLOAT_EQ(h->GetCardStep(), c.slideStep);
    h->removeFromParent();
  }
}

TEST_F(SRSelfHand, AStepNeverFallsBelowTwentySix) {
  // An 800 px window leaves too little room for 29 cards, so the step sits at its lower limit of
  // 26.
  BasePT::g_iWindowWidth = 800;
  SRSelfHandCard* h = makeSRHand(SRCodes("33334444555566667777888899999"));
  EXPECT_FLOAT_EQ(h->GetCardStep(), 26);
}

}  // namespace
