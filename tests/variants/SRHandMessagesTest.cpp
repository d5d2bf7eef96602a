// The four-player table's dispatch and the messages of one hand on the real
// view: each type reaching its handler, refusals (short frames, chairs that
// are no seat) changing nothing, and the hand from the deal to the plays.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SRTestSupport.h"
#include "cardlogic/CardCodes.h"
#include "gamedata/LayoutConfig.h"
#include "widgets/PlayerShow.h"
#include "cards/BaseCard.h"
#include "cards/SRDealCard.h"
#include "cards/SRShowCard.h"
#include "cards/SendCard.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/framework/SoundManage.h"
#include "table/GameSoundDDZ.h"
#include "widgets/ActiveButtons.h"
#include "widgets/ActivityLayer.h"
#include "widgets/BottomUI.h"
#include "widgets/DoubleSignFlight.h"
#include "widgets/GameClock.h"
#include "widgets/PlayerGameInfo.h"
#include "widgets/ResultAnis.h"
#include "widgets/SRTopUI.h"

namespace srtest {
namespace {


// What a refused message must leave as it was.
struct TableState {
  // Each field mirrors one member of the view's table record. Snap fills them by position in a
  // brace list, so this order and the order of the values in Snap must stay matched.
  int landlord, tableOwner, finalPoint, times, shown, golden, bombs;
  // table and bottom hold the card indices of the cards on the table and of the bottom cards.
  // demand holds each seat's bid, pushed seat by seat after the object is built.
  std::vector<int> table, bottom, demand;
  // The card count of each seat's hand row and played row, in seat order 0 to 3.
  std::vector<int> handCounts, sentCounts;
  // lock and yuanbao are read from the view's static globals, so a comparison also catches a
  // handler that changes state outside this view.
  int lock, yuanbao;
  // The defaulted comparison checks every member, and the vectors element by element, so a change
  // in any one seat's count or bid shows as a mismatch.
  bool operator==(const TableState&) const = default;
};

// gtest finds this printer by argument lookup and uses it in EXPECT_EQ failure messages. Only the
// sizes of table and bottom are printed, and demand is not printed, so two states that differ only
// there print the same text.
void PrintTo(const TableState& s, std::ostream* os) {
  *os << "landlord " << s.landlord << " owner " << s.tableOwner << " final " << s.finalPoint << " times " << s.times
      << " shown " << s.shown << " golden " << s.golden << " bombs " << s.bombs << " table " << s.table.size()
      << " bottom " << s.bottom.size() << " lock " << s.lock << " yuanbao " << s.yuanbao << " hands";
  for (int n : s.handCounts) *os << " " << n;
  *os << " sent";
  for (int n : s.sentCounts) *os << " " << n;
}

// Takes the state a refused message must leave alone. The three per-seat vectors start empty in
// the brace list and are filled by the loop below.
TableState Snap(SRTestView* v) {
  const TableItemDef& t = v->m_TableItem;
  TableState s{t.iLandOwnerPos, t.iTableCardOwnerPos, t.iFinalPoint, t.iTimes, t.iShowCardTable, t.cHappyCard,
               t.iSendBombNum, t.vcTableCardIndex, t.vcBaseCardIndex, {}, {}, {}, GameViewBase::m_iLockMainMsgCount.Get(),
               GameViewBase::m_GlobalInfo.iYuanBao};
  // Walks all four seats, so each vector always holds exactly four entries.
  for (int seat = 0; seat < 4; ++seat) {
    s.demand.push_back(t.iPointDemand[seat]);
    s.handCounts.push_back(v->m_pHandCard[seat]->GetCardCount());
    s.sentCounts.push_back(v->m_pSendCard[seat]->GetCardCount());
  }
  return s;
}

// Returns the first direct child of the node whose dynamic type is T, or nullptr. Grandchildren
// are not searched.
template <class T>
T* ChildOf(cocos2d::Node* parent) {
  for (cocos2d::Node* child : parent->getChildren())
    if (auto* t = dynamic_cast<T*>(child)) return t;
  return nullptr;
}

// Adds one shared setup to the four-player fixture. Tests that use it start from a hand already in
// play.
class SRHandTest : public SRTest {
 protected:
  // A hand dealt, chair 2 (seat 2) the landlord, seat 0 on lead with a pair.
  void HandInPlay() {
    EnterSeated();
    DealAndWait();
    // Chair 2 becomes landlord with a bid of 3 and takes eight bottom cards. The landlord message
    // holds the message lock.
    view->Deliver(Landlord(2, 3, {Card(2, 5), Card(2, 6), Card(2, 7), Card(2, 8), Card(3, 5), Card(3, 6), Card(3, 7), Card(3, 8)}));
    // Waits at most 200 frames of 0.05 s (10 s) for the lock to drop, so the play below is not
    // held back.
    for (int i = 0; i < 200 && Lock() > 0; ++i) tick(1, 0.05f);
    // After this, chair 2's pair of 9s is the play on the table.
    view->Deliver(Played(2, {Card(3, 9), Card(2, 9)}));
  }
};

// ---------------------------------------------------------------- dispatch

TEST_F(SRHandTest, EachTypeReachesItsHandlerAndOtherTypesChangeNothing) {
  EnterSeated();
  DealAndWait();
  struct Case {
    const char* name;
    Frame frame;
    std::function<bool()> reached;
  };
  // Each case pairs one frame with one visible effect of its handler. For example, a 67 frame for
  // chair 1 must show the own bid buttons, and a 53 frame for chair 3 must set the shown-hand seat
  // to 3.
  const std::vector<Case> cases = {
      {"67 bid turn", Turn(67, 1), [&] { return Hand()->GetMainButton(SelfHandCard::kBtnBid0)->isVisible(); }},
      {"50 bid", Bid(0, 2), [&] { return view->m_TableItem.iPointDemand[0] == 2; }},
      {"51 landlord", Landlord(3, 2, {Card(0, 4)}), [&] { return view->m_TableItem.iLandOwnerPos == 3; }},
      {"69 question", Turn(69, 1), [&] { return Hand()->GetChoiceButton(SRSelfHandCard::kBtnChoiceFirst)->isVisible(); }},
      {"53 shown hand", Shown(3, {Card(0, 4), Card(1, 4)}), [&] { return view->m_TableItem.iShowCardTable == 3; }},
      {"66 play turn", Turn(66, 0), [&] { return view->m_pGameClock->GetTablePos() == 0; }},
      {"49 play", Played(0, {Card(3, 4)}), [&] { return view->m_TableItem.iTableCardOwnerPos == 0; }},
      {"54 reward", Reward(1, 3, 5), [&] { return GameViewBase::m_GlobalInfo.iYuanBao == 15; }},
      {"38 countdown", Activity(38, 0, 90), [&] {
         auto* web = dynamic_cast<WEBActiveBtn*>(view->GetActivityLayer()->FindActiveBtn(2));
         return web != nullptr && web->GetLeftSec() == 90;
       }},
      {"39 hand count", Activity(39, 1, 4), [&] {
         auto* web = dynamic_cast<WEBActiveBtn*>(view->GetActivityLayer()->FindActiveBtn(2));
         return web != nullptr && web->GetHandCount() == 4;
       }},
      {"65 deal", Deal(DefaultDeal()), [&] { return view->GetDeal()->getParent() == view; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each frame is delivered only after any lock left by the previous handler (the deal's, for
    // example) has dropped.
    for (int i = 0; i < 200 && Lock() > 0; ++i) tick(1, 0.05f);
    view->Deliver(c.frame);
    EXPECT_TRUE(c.reached());
  }
  // Types of the other tables (the classic deal, play and bid result) do nothing here.
  const TableState before = Snap(view);
  for (int type : {71, 56, 55, 72, 73, 23, 35, 41, 34, 1, 255}) {
    SCOPED_TRACE(type);
    // A 300-byte frame of each foreign type, with two bytes set to 1 so the body is not all zeros.
    // Byte 1 carries the type, as the chair loop below reads it.
    Frame f = Blank(type, 300);
    f[8] = 1;
    f[41] = 1;
    view->Deliver(f);
    EXPECT_EQ(Snap(view), before);
  }
}

TEST_F(SRHandTest, AFrameCutBeforeItsLastFieldOrNamingNoSeatChangesNothing) {
  HandInPlay();
  ReloginFields relogin;
  relogin.landlordChair = 0;
  // One frame of each handled type, plus a re-login snapshot and a result. Each one is cut by a
  // byte below.
  const std::vector<std::pair<const char*, Frame>> frames = {
      {"65", Deal(DefaultDeal())},        {"67", Turn(67, 1)},         {"50", Bid(3, 3)},
      {"51", Landlord(1, 3, {Card(0, 4)})}, {"66", Turn(66, 1)},       {"49", Played(3, {Card(3, 3)})},
      {"69", Turn(69, 1)},                {"53", Shown(0, {Card(0, 3)})}, {"54", Reward(1, 3, 7)},
      {"38", Activity(38, 0, 30)},        {"39", Activity(39, 1, 3)},  {"snapshot", Relogin(relogin)},
      {"result", Result(ResultFields{{1, 2, 3, 4}, {}, {}, 0, 1})},
  };
  const TableState before = Snap(view);
  for (const auto& [name, frame] : frames) {
    SCOPED_TRACE(name);
    // Drops only the last byte, so a handler that checks the length before it reads the last field
    // must refuse the frame whole.
    Frame cut(frame.begin(), frame.end() - 1);
    view->Deliver(cut);
    EXPECT_EQ(Snap(view), before);
  }
  // A cut result frame must not leave the result lock held.
  EXPECT_FALSE(view->IsResultLockHeld());
  // A chair that names no seat of the four.
  for (int chair : {4, 9, 255}) {
    SCOPED_TRACE(chair);
    for (const Frame& f : {Turn(67, chair), Bid(chair, 3), Landlord(chair, 3, {Card(0, 4)}), Turn(66, chair),
                           Played(chair, {Card(3, 3)}), Turn(69, chair), Shown(chair, {Card(0, 3)})}) {
      view->Deliver(f);
      // Byte 1 of the frame is its type, printed so a failure names the message.
      EXPECT_EQ(Snap(view), before) << "type " << int(f[1]);
    }
    // A deal whose landlord chair is out of range must also change nothing.
    DealFields d = DefaultDeal();
    d.landerChair = chair;
    view->Deliver(Deal(d));
    EXPECT_EQ(Snap(view), before);
    if (chair != 255) {  // 255 is -1: the bidding still runs
      // Only the landlord chair of the earlier re-login fields is replaced.
      relogin.landlordChair = chair;
      view->Deliver(Relogin(relogin));
      EXPECT_EQ(Snap(view), before);
    }
  }
}

// ---------------------------------------------------------------- 65 deal

TEST_F(SRHandTest, TheDealHalvesTheTaskNumbersOnlyWhileTheActivityRunsAndHoldsTheLockToItsEnd) {
  struct Case {
    const char* name;
    Frame activity;  // empty: no activity
    bool halved;
  };
  const Case cases[] = {
      {"no activity button", {}, false},
      {"a hand count", Activity(39, 1, 2), true},
      {"a countdown", Activity(38, 0, 30), true},
  };
  // Each case enters a fresh seated table and leaves it at the end, so the activity button of one
  // case does not reach the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnterSeated();
    if (!c.activity.empty()) view->Deliver(c.activity);
    DealFields d = DefaultDeal();
    // Worked example, halved case: 7 gives 3 and 9 gives 4 by integer halving, while -7 halves to
    // a negative value that the digits show as 0. The task number 11 gives 5.
    d.gold = {7, -7, 3, 4, 9};
    d.task1 = 11;
    d.task2 = -5;
    d.golden = 4;
    view->Deliver(Deal(d));
    // The deal takes the lock at once. The loop further down waits for the deal to release it.
    EXPECT_EQ(Lock(), 1) << "the deal holds the messages";
    EXPECT_EQ(Hand()->GetGoldenRank(), 3) << "g - 1 to the hand";
    SRTopUI* top = view->GetTopBar();
    // The golden card's digits have no minus: a negative count shows 0.
    const std::vector<std::string> gold = c.halved ? std::vector<std::string>{"3", "0", "1", "2", "4"}
                                                   : std::vector<std::string>{"7", "0", "3", "4", "9"};
    for (int i = 0; i < 5; ++i) {
      ASSERT_NE(top->GetGoldNum(i), nullptr);
      EXPECT_EQ(top->GetGoldNum(i)->getString(), gold[i]) << i;
    }
    ASSERT_NE(top->GetTaskNum(0), nullptr);
    EXPECT_EQ(top->GetTaskNum(0)->getString(), c.halved ? "5" : "11");
    // The doubling animation exists only while an activity runs. It receives the seven numbers
    // before halving: the five gold figures, then both task numbers.
    auto* doubling = ChildOf<AniYBDouble>(view);
    if (c.halved) {
      ASSERT_NE(doubling, nullptr);
      EXPECT_EQ(std::vector<int>(doubling->m_iTaskNum, doubling->m_iTaskNum + 7),
                (std::vector<int>{7, -7, 3, 4, 9, 11, -5}));
    } else {
      EXPECT_EQ(doubling, nullptr);
    }
    // Up to 2000 frames of 0.05 s (100 s) for the deal animation to finish and drop the lock.
    for (int i = 0; i < 2000 && Lock() > 0; ++i) tick(1, 0.05f);
    EXPECT_EQ(Lock(), 0);
    // Each of the four rows holds 25 cards once the deal ends, the own seat 1 included.
    EXPECT_EQ(Hand()->GetCardCount(), 25);
    for (int seat : {0, 2, 3}) EXPECT_EQ(view->m_pHandCard[seat]->GetCardCount(), 25) << seat;
    EXPECT_EQ(view->GetDeal()->getParent(), nullptr) << "the deal row leaves at its end";
    Leave();
  }
}

// ---------------------------------------------------------------- 67, 50 bidding

TEST_F(SRHandTest, BidsSetTheTopBarOnlyAboveTheHighestAndDisableTheButtonsUpToIt) {
  EnterSeated();
  DealAndWait();
  GameSoundDDZ* sound = GameSoundDDZ::shareGameSoundDDZ();
  // chair and bid are what the message carries. finalPoint is the top bar's point expected
  // afterwards, and voice is the index of the voice the seat should speak.
  struct Case {
    int chair, bid, finalPoint;
    int voice;
  } const cases[] = {
      {0, 0, 0, 4},  // no bid: voice 4, the final point stays
      {2, 2, 2, 2},
      {3, 2, 2, 2},  // equal: the top bar stays
      {0, 3, 3, 3},
  };
  for (const auto& c : cases) {
    // A trace label made from chair and bid, for example 22 for chair 2 bidding 2.
    SCOPED_TRACE(c.chair * 10 + c.bid);
    view->Deliver(Bid(c.chair, c.bid));
    EXPECT_EQ(view->m_TableItem.iPointDemand[c.chair], c.bid);
    EXPECT_EQ(view->m_TableItem.iFinalPoint, c.finalPoint);
    EXPECT_NE(view->m_pPlayerGameInfo[c.chair]->GetPoint(), nullptr);
    // The seat's voice: the same file the voice of that index plays.
    const std::string said = SoundManage::shareSoundManage()->GetPlayedSounds().back();
    sound->PlayerTalk(view->m_pPlayerShow[c.chair]->GetHeadID(), c.voice);
    EXPECT_EQ(SoundManage::shareSoundManage()->GetPlayedSounds().back(), said);
  }
  // With the final point set to 2, the own bid turn must leave bid 0 (no bid) and bid 3 enabled,
  // and disable bids 1 and 2.
  view->m_TableItem.iFinalPoint = 2;
  view->Deliver(Turn(67, 1));
  for (int bid = 0; bid <= 3; ++bid) {
    cocos2d::ui::Button* b = Hand()->GetMainButton(SelfHandCard::kBtnBid0 + bid);
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(b->isEnabled(), bid == 0 || bid > 2) << bid;
  }
  // The bid turn's clock runs 10 seconds.
  EXPECT_EQ(view->m_pGameClock->getClockTime(), 10);
  // A bid the rules do not know is refused.
  const TableState before = Snap(view);
  // Bids 4 and -1 are outside 0 to 3, and both are refused without a trace.
  view->Deliver(Bid(2, 4));
  view->Deliver(Bid(2, -1));
  EXPECT_EQ(Snap(view), before);
}

// ---------------------------------------------------------------- 51 landlord

TEST_F(SRHandTest, TheOwnLandlordTakesTheBottomCardsRaisedWithGoldMarksAndTheySettleOnceAfter2s) {
  EnterSeated();
  DealFields d = DefaultDeal();
  d.golden = 5;  // card index 4: the 5s
  DealAndWait(d);
  // A 0 byte among the eight is an empty slot, not a card.
  view->Deliver(Landlord(1, 3, {Card(2, 5), 0, Card(2, 6), Card(3, 5), Card(0, 1), Card(1, 1), Card(2, 1), Card(3, 1)}));
  EXPECT_EQ(view->m_TableItem.vcBaseCardIndex.size(), 7u);
  EXPECT_EQ(std::count(view->m_TableItem.vcBaseCardIndex.begin(), view->m_TableItem.vcBaseCardIndex.end(), -1), 0);
  EXPECT_EQ(Hand()->GetCardCount(), 32);
  EXPECT_EQ(Hand()->SelectedCodes().size(), 7u) << "the bottom cards stand raised";
  // Four 5s are held now: each golden card has its frame, no other card.
  int framed = 0;
  for (const SpriteCardInfo* info : Hand()->GetCards()) {
    // A card counts as golden when its index modulo 15 is 4, the rank the deal's golden value 5
    // names.
    const bool golden = info->iCardIndex % 15 == 4;
    const bool frame = info->pFocusFrame != nullptr && info->pFocusFrame->isVisible();
    EXPECT_EQ(frame, golden) << info->iCardIndex;
    framed += frame ? 1 : 0;
  }
  // Four 5s stand in the hand, two from the deal and two from the bottom cards, so exactly four
  // frames show.
  EXPECT_EQ(framed, 4);
  // The own seat takes role 2 as landlord, and seat 0 shows role 1.
  EXPECT_EQ(Hand()->GetRole(), 2);
  EXPECT_EQ(view->m_iRowRole[1], 2);
  EXPECT_EQ(view->m_iRowRole[0], 1);
  EXPECT_EQ(view->m_TableItem.iFinalPoint, 3);
  EXPECT_TRUE(view->IsSettlePending());
  // At 1.9 s the bottom cards still stand raised. Two more 0.1 s frames pass the 2 s mark, and
  // they settle.
  tick(19, 0.1f);
  EXPECT_EQ(Hand()->SelectedCodes().size(), 7u);
  tick(2, 0.1f);
  EXPECT_TRUE(Hand()->SelectedCodes().empty());
  // The pending flag clears once the cards settle, so they do not drop a second time.
  EXPECT_FALSE(view->IsSettlePending()) << "once";

  // Another seat as landlord: backs, and 2 s more between messages.
  EnterSeated();
  DealAndWait(d);
  // Seat 3 takes all eight bottom cards, so its row grows from 25 to 33, and the own hand stays a
  // farmer (role 1).
  view->Deliver(Landlord(3, 2, {Card(2, 5), Card(2, 6), Card(3, 5), Card(0, 1), Card(1, 1), Card(2, 1), Card(3, 1), Card(3, 2)}));
  EXPECT_EQ(view->m_pHandCard[3]->GetCardCount(), 33);
  EXPECT_EQ(Hand()->GetRole(), 1);
  // The lock time holds at least 1900 of its span after another seat's landlord message, close to
  // the 2 s between messages.
  EXPECT_GE(GameViewBase::m_iLockMainMsgTime.Remaining(), 1900);
  EXPECT_FALSE(view->IsSettlePending());
}

// While the own landlord's bottom cards stand raised, a touch on one of them
// lowers them all (the classic hand's bottom-cards flag, also set by a
// re-login that knows the landlord).
TEST_F(SRHandTest, ATouchOnOneRaisedBottomCardLowersThemAll) {
  EnterSeated();
  DealAndWait();
  view->Deliver(Landlord(1, 3, {Card(2, 5), Card(2, 6), Card(3, 5), Card(3, 6), Card(0, 1), Card(1, 1), Card(2, 1), Card(3, 1)}));
  SRSelfHandCard* hand = Hand();
  // All eight bottom cards start raised.
  ASSERT_EQ(hand->SelectedCodes().size(), 8u);
  // The visible strip of a raised card that another card follows.
  const std::vector<SpriteCardInfo*>& cards = hand->GetCards();
  std::size_t raised = 0;
  while (raised + 1 < cards.size() && !(cards[raised]->bSelected && !cards[raised + 1]->bSelected)) ++raised;
  ASSERT_LT(raised + 1, cards.size());
  const cocos2d::Rect box = cards[raised]->pCardSprite->getBoundingBox();
  const float nextX = cards[raised + 1]->pCardSprite->getBoundingBox().getMinX();
  // Taps halfway between the raised card's left edge and the next card's left edge, at the card's
  // middle height. The point is converted from hand space to world space.
  tap(hand->convertToWorldSpace(cocos2d::Vec2((box.getMinX() + nextX) / 2, box.getMidY())));
  EXPECT_TRUE(hand->SelectedCodes().empty());

  ReloginFields r;
  r.own = SomeHand();
  r.bottom = {Card(2, 5)};
  r.landlordChair = 1;
  view->Deliver(Relogin(r));
  // A snapshot naming landlord chair 1 sets the hand's flag for the bottom cards.
  EXPECT_TRUE(Hand()->IsTurnStarted()) << "a snapshot that knows the landlord";
  r.landlordChair = -1;
  // A landlord chair of -1 means the bidding still runs, and the flag clears.
  view->Deliver(Relogin(r));
  EXPECT_FALSE(Hand()->IsTurnStarted()) << "one of the bidding";
}

// ---------------------------------------------------------------- 66 play turn

TEST_F(SRHandTest, PlayTurnClockSeconds) {
  // handCards sets how many cards remain in the seat's row before its turn. seconds is the clock
  // that turn must start.
  struct Case {
    const char* name;
    int chair;
    int handCards;       // cards left in the seat's row
    bool shortClock;
    bool timedOut;       // the own hand's last play was the time-out's
    bool fourJokersByOther;
    int seconds;
  } const cases[] = {
      {"25 cards", 0, 25, false, false, false, 25},
      {"19 cards", 2, 19, false, false, false, 20},
      {"9 cards", 3, 9, false, false, false, 15},
      {"4 cards", 0, 4, false, false, false, 10},
      {"fast clock", 0, 25, true, false, false, 3},
      {"four jokers of another seat", 0, 25, false, false, true, 1},
      {"own, 4 cards after a time-out", 1, 4, false, true, false, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnterSeated();
    DealAndWait();
    // Cards are removed from the end of the row until its count matches the case.
    SpriteCardManage* row = dynamic_cast<SpriteCardManage*>(view->m_pHandCard[c.chair]);
    while (row->GetCardCount() > c.handCards) {
      cocos2d::Vec2 place;
      row->RemoveCardByRecord(place, row->GetCards().back(), true);
    }
    view->Player(c.chair)->bShortClock = c.shortClock ? 1 : 0;
    if (c.fourJokersByOther) {
      // Indices 13, 13, 14, 14 are the four jokers. They belong to the next seat, so the tested
      // seat must answer them.
      view->m_TableItem.vcTableCardIndex = {13, 13, 14, 14};
      view->m_TableItem.iTableCardOwnerPos = (c.chair + 1) % 4;
    }
    if (c.timedOut) {
      // First an own turn, then the automatic play that a run-out clock makes.
      view->Deliver(Turn(66, 1));
      Hand()->OnAutoOperate();  // the time-out plays
    }
    view->Deliver(Turn(66, c.chair));
    EXPECT_EQ(view->m_pGameClock->getClockTime(), c.seconds);
    EXPECT_EQ(view->m_pGameClock->GetTablePos(), c.chair);
    Leave();
  }
}

TEST_F(SRHandTest, TheOwnTurnAfterNobodyBeatTheOwnPlayLeadsFreely) {
  EnterSeated();
  DealAndWait();
  // The table holds the own seat's play. When the own turn comes back, the table is cleared, so
  // the hand leads with no play to beat.
  view->m_TableItem.vcTableCardIndex = {3};
  view->m_TableItem.iTableCardOwnerPos = 1;
  view->Deliver(Turn(66, 1));
  EXPECT_TRUE(view->m_TableItem.vcTableCardIndex.empty());
  EXPECT_TRUE(Hand()->GetLastPlay().empty());
  EXPECT_TRUE(Hand()->GetMainButton(SelfHandCard::kBtnPlay)->isVisible());
  // Against another seat's play the hand answers it.
  view->m_TableItem.vcTableCardIndex = {3};
  // The same cards owned by seat 0 stay as the play the hand must answer.
  view->m_TableItem.iTableCardOwnerPos = 0;
  view->Deliver(Turn(66, 1));
  EXPECT_EQ(Hand()->GetLastPlay(), std::vector<int>{3});
}

// ---------------------------------------------------------------- 49 plays

TEST_F(SRHandTest, PlaysMoveCardsBombsCountFourJokersDoubleAndAPassSignsOnce) {
  EnterSeated();
  DealAndWait();
  view->Deliver(Landlord(2, 3, {Card(2, 5), Card(2, 6), Card(2, 7), Card(2, 8), Card(3, 5), Card(3, 6), Card(3, 7), Card(3, 8)}));
  for (int i = 0; i < 200 && Lock() > 0; ++i) tick(1, 0.05f);
  // The eight bottom cards lie open in the middle until the first play.
  ASSERT_EQ(view->m_pBaseCard->GetCardCount(), 8) << "the open bottom cards in the middle";
  struct Case {
    const char* name;
    int chair;
    std::vector<std::uint8_t> cards;
    int bombs;
    int times;
    bool rocket;
  } const cases[] = {
      {"a pair", 2, {Card(3, 9), Card(2, 9)}, 0, 1, false},
      {"a bomb of 5", 3, {Card(0, 10), Card(1, 10), Card(2, 10), Card(3, 10), Card(2, 10)}, 0, 1, false},
      {"a bomb of 6", 0, {Card(0, 11), Card(1, 11), Card(2, 11), Card(3, 11), Card(2, 11), Card(3, 11)}, 1, 1, false},
      {"a bomb of 8", 2, {Card(0, 12), Card(1, 12), Card(2, 12), Card(3, 12), Card(0, 12), Card(1, 12), Card(2, 12), Card(3, 12)}, 2, 1, false},
      {"four jokers", 3, {16, 16, 17, 17}, 2, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each play is preceded by its seat's turn, as at the table.
    view->Deliver(Turn(66, c.chair));
    const int before = view->m_pHandCard[c.chair]->GetCardCount();
    view->Deliver(Played(c.chair, c.cards));
    EXPECT_EQ(view->m_pBaseCard->GetCardCount(), 0) << "the first play takes the bottom cards to their places";
    EXPECT_EQ(view->m_TableItem.iTableCardOwnerPos, c.chair);
    EXPECT_EQ(view->m_TableItem.vcTableCardIndex.size(), c.cards.size());
    EXPECT_EQ(view->m_pSendCard[c.chair]->GetCardCount(), static_cast<int>(c.cards.size()));
    EXPECT_EQ(view->m_pHandCard[c.chair]->GetCardCount(), before - static_cast<int>(c.cards.size()));
    EXPECT_EQ(view->m_TableItem.iSendBombNum, c.bombs);
    EXPECT_EQ(view->m_TableItem.iTimes, c.times);
    EXPECT_EQ(view->m_TableItem.bSendRocket, c.rocket);
  }
  // The four jokers' doubling sign is still in flight.
  EXPECT_TRUE(view->GetDoubleSign()->IsFlying());
  // A pass: the sign is made once however often the seat passes.
  view->Deliver(Played(0, {}));
  cocos2d::Sprite* pass = view->m_pPlayerGameInfo[0]->GetPass();
  ASSERT_NE(pass, nullptr);
  view->Deliver(Played(0, {}));
  EXPECT_EQ(view->m_pPlayerGameInfo[0]->GetPass(), pass);
  // The pass leaves seat 3's four jokers as the table's play.
  EXPECT_EQ(view->m_TableItem.iTableCardOwnerPos, 3) << "a pass leaves the table's play";
  view->Deliver(Turn(66, 0));
  EXPECT_EQ(view->m_pPlayerGameInfo[0]->GetPass(), nullptr) << "gone at the seat's next turn";
}

// Two decks: the hand holds its lowest card twice and plays one copy. The
// play shows at once; the server's echo of it shows nothing more and takes
// nothing from the hand, whose other copy stays.
TEST_F(SRHandTest, TheOwnPlayShowsAtOnceAndTheServersEchoOfItLeavesTheOtherCopyInTheHand) {
  EnterSeated();
  DealFields deal = DefaultDeal();
  const std::uint8_t twice = Card(0, 3);
  // The first dealt byte is replaced, so the hand holds the 3 of suit 0 twice.
  deal.own.front() = twice;  // in place of a king: the 3 of suit 0 twice
  DealAndWait(deal);
  const int code = ddz::CardByteToCode(twice);
  // Counts the copies of that card code still in the hand.
  const auto copiesHeld = [this, code] {
    const std::vector<int> held = Hand()->HandCodes();
    return std::count(held.begin(), held.end(), code);
  };
  ASSERT_EQ(copiesHeld(), 2);
  view->Deliver(Turn(66, 1));
  // Every card is lowered first, and then only the first copy is raised.
  for (SpriteCardInfo* info : Hand()->GetCards()) info->bSelected = 0;
  for (SpriteCardInfo* info : Hand()->GetCards()) {
    if (info->iCardIndex != code) continue;
    info->bSelected = 1;  // one copy
    break;
  }
  // The play button's state is refreshed after the selection is changed by hand.
  Hand()->UpdateOutCardButton();
  const cocos2d::ui::Button* play = Hand()->GetMainButton(SelfHandCard::kBtnPlay);
  ASSERT_TRUE(play->isVisible() && play->isEnabled());
  // Taps the button's centre in world space.
  tap(play->getParent()->convertToWorldSpace(play->getPosition()));
  ASSERT_EQ(view->requests.size(), 1u);
  // Exactly one request goes out, and it matches the request built from the single code.
  EXPECT_EQ(view->requests[0], ddz::sr::BuildPlayRequest({code})) << "request 17 byte for byte";
  // One copy leaves: 25 - 1 = 24 cards remain, and one card lies in the own played row.
  EXPECT_EQ(Hand()->GetCardCount(), 24);
  EXPECT_EQ(copiesHeld(), 1);
  EXPECT_EQ(view->m_pSendCard[1]->GetCardCount(), 1);
  EXPECT_EQ(view->m_TableItem.iTableCardOwnerPos, 1);
  // The server's 49 for the own chair: already shown, nothing more.
  const TableState before = Snap(view);
  view->Deliver(Played(1, {twice}));
  // Two frames let any delayed reaction to the echo run before the state is compared.
  tick(2, 0.05f);
  EXPECT_EQ(Snap(view), before);
  EXPECT_EQ(copiesHeld(), 1) << "the echo took the other copy from the hand";
  EXPECT_TRUE(view->requests.size() == 1u) << "a request went out for the echo";
}

TEST_F(SRHandTest, TheLocalPlayMessageTakesAtMost33CardBytes) {
  // 33 bytes fill the hand exactly. 36 bytes go past it and must be cut to 33.
  for (int n : {33, 36}) {
    SCOPED_TRACE(n);
    EnterSeated();
    DealAndWait();
    // The own hand holds 33 cards after the bottom cards.
    view->Deliver(Landlord(1, 3, {Card(2, 5), Card(2, 6), Card(2, 7), Card(2, 8), Card(3, 5), Card(3, 6), Card(3, 7), Card(3, 8)}));
    const std::vector<int> codes = Hand()->HandCodes();
    ASSERT_EQ(codes.size(), 33u);
    // The buffer is always 36 bytes. Indices past 33 wrap around, so the last three bytes repeat
    // the first three cards.
    std::vector<char> field(36, 0);
    for (int i = 0; i < n; ++i) field[i] = static_cast<char>(ddz::CodeToCardByte(codes[static_cast<std::size_t>(i % 33)]));
    view->ShowSelfOutCard(field.data(), n);
    EXPECT_EQ(view->m_TableItem.vcTableCardIndex.size(), 33u);
    EXPECT_EQ(view->m_TableItem.iTableCardOwnerPos, 1);
    // Empties the table before the next pass of the loop.
    view->m_TableItem.vcTableCardIndex.clear();
  }
}

TEST_F(SRHandTest, TheBidAndTheAnswerRequestsGoOutByteForByteFromTheHandsButtons) {
  EnterSeated();
  DealAndWait();
  view->Deliver(Turn(67, 1));
  // Own bid 2, then the second and the first answer to the question, each from its button.
  Hand()->OnButtonClick(Hand()->GetMainButton(SelfHandCard::kBtnBid0 + 2));
  view->Deliver(Turn(69, 1));
  Hand()->OnButtonClick(Hand()->GetChoiceButton(SRSelfHandCard::kBtnChoiceSecond));
  view->Deliver(Turn(69, 1));
  Hand()->OnButtonClick(Hand()->GetChoiceButton(SRSelfHandCard::kBtnChoiceFirst));
  ASSERT_EQ(view->requests.size(), 3u);
  // Twelve-byte requests. Byte 1 is the type (18 for a bid, 20 for an answer) and byte 8 is the
  // value: 2 for the bid, 2 for the second choice, 1 for the first.
  EXPECT_EQ(view->requests[0], (Frame{0, 18, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0}));
  EXPECT_EQ(view->requests[1], (Frame{0, 20, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0}));
  EXPECT_EQ(view->requests[2], (Frame{0, 20, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(view->m_pGameClock->getClockTime(), 15) << "the question's clock stays";
}

// ---------------------------------------------------------------- 69, 53 shown hands

TEST_F(SRHandTest, AShownHandOpensARowForAnotherSeatAndDoublesWhenItHeldCards) {
  struct Case {
    const char* name;
    int chair;
    std::vector<std::uint8_t> cards;
    bool rowStays;
    int times;
  } const cases[] = {
      {"another seat's hand", 3, {Card(0, 3), Card(1, 3), 0, Card(0, 4)}, true, 2},
      {"the own hand", 1, {Card(0, 3), Card(1, 3)}, false, 2},
      {"no card", 0, {}, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnterSeated();
    DealAndWait();
    view->Deliver(Shown(c.chair, c.cards));
    EXPECT_EQ(view->m_TableItem.iShowCardTable, c.chair);
    EXPECT_EQ(view->GetShowCard()->getParent() != nullptr, c.rowStays);
    if (c.rowStays) {
      EXPECT_EQ(view->GetShowCard()->GetCardCount(), 3) << "the 0 byte is an empty slot";
    }
    EXPECT_EQ(view->m_TableItem.iTimes, c.times);
    Leave();
  }
}

// ---------------------------------------------------------------- 54, 38, 39

TEST_F(SRHandTest, RewardsReachOnlyTheOwnSeatAndTheActivityButtonCounts) {
  EnterSeated();
  struct Case {
    int chair, kind, amount, yuanbao;
  } const cases[] = {{1, 3, 5, 15}, {1, 1, 0, 15}, {0, 3, 9, 15}, {1, 2, 20, 35}};
  for (const auto& c : cases) {
    view->Deliver(Reward(c.chair, c.kind, c.amount));
    EXPECT_EQ(GameViewBase::m_GlobalInfo.iYuanBao, c.yuanbao);
    // The global count and the own player's count move together.
    EXPECT_EQ(view->Player(1)->iYuanBao, c.yuanbao);
  }
  EXPECT_EQ(view->m_pBottomUI->GetYBNum(), 35);
  // A countdown of 0 seconds and a hand count of kind 2 both create no button 2.
  view->Deliver(Activity(38, 0, 0));
  view->Deliver(Activity(39, 2, 5));
  EXPECT_EQ(view->GetActivityLayer()->FindActiveBtn(2), nullptr) << "no countdown, no count of another kind";
  // A hand count of kind 1 creates button 2 with its count and a shown state.
  view->Deliver(Activity(39, 1, 5));
  auto* web = dynamic_cast<WEBActiveBtn*>(view->GetActivityLayer()->FindActiveBtn(2));
  ASSERT_NE(web, nullptr);
  EXPECT_EQ(web->GetHandCount(), 5);
  EXPECT_NE(web->GetState(), -1) << "its word is shown";
}

// ---------------------------------------------------------------- the doubling sign

TEST_F(SRHandTest, TheDoublingSignHoldsTheLockOnceAndASecondDoublingMultipliesWithoutASign) {
  EnterSeated();
  DealAndWait();
  // Seat 3 doubles by 2. The sign flies and takes the lock once.
  view->ShowDoubleAni(3, 2);
  DoubleSignFlight* sign = view->GetDoubleSign();
  ASSERT_TRUE(sign->IsFlying());
  EXPECT_EQ(sign->GetSign()->getPosition(), g_ptGameX2) << "the top seat's sign starts at the doubling point";
  EXPECT_EQ(Lock(), 1);
  cocos2d::Sprite* first = sign->GetSign();
  // A second doubling in flight multiplies the times to 2 × 2 = 4, keeps the same sign and does
  // not take the lock again.
  view->ShowDoubleAni(0, 2);
  EXPECT_EQ(view->m_TableItem.iTimes, 4);
  EXPECT_EQ(sign->GetSign(), first);
  EXPECT_EQ(Lock(), 1);
  // 40 frames of 0.05 s (2 s) end the flight and release the lock.
  tick(40, 0.05f);
  EXPECT_FALSE(sign->IsFlying());
  EXPECT_EQ(Lock(), 0);
  // Taken off mid-flight by a reset: lowered once.
  view->ShowDoubleAni(0, 2);
  // Seat 0's sign starts 16 points left of and 66 below its head position.
  EXPECT_EQ(sign->GetSign()->getPosition(), g_ptPlayerHead[0] - cocos2d::Vec2(16, 66));
  EXPECT_EQ(Lock(), 1);
  // A reset during the flight releases the lock. The flight's end must not release it again, and
  // the log shows no count below 0.
  view->ResetTable();
  EXPECT_EQ(Lock(), 0);
  tick(40, 0.05f);
  EXPECT_EQ(Lock(), 0);
  EXPECT_FALSE(Logged("lowered below 0"));
}

}  // namespace
}  // namespace srtest
