/*
 * Exercises BaseCard, the row of bottom cards. Rows are dealt face down, and ShowBaseCard then
 * turns them one by one on a timer. The tests check the global message lock the chain raises and
 * lowers, the single notice the fake view records in calls, the flip sounds, and where faces and
 * backs fly when the row is cleared or left unturned. Time moves only through the fixture's frames
 * and runUntil, so every timing expectation is in simulated milliseconds. The lock must end at
 * zero, or at whatever other holders raised, and logHas confirms it never went below zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TableRowTestSupport.h"
#include "cards/BaseCard.h"

using cocos2d::Vec2;
using Lines = std::vector<std::string>;

namespace {

// Every test starts with one row already on the view. Rows made later with make() share that view,
// so the view's call log collects notices from all of them.
class BaseCardTest : public rowtest::TableRowTest {
 protected:
  void SetUp() override {
    TableRowTest::SetUp();
    row = make();
  }
  BaseCard* make() {
    // The row is autoreleased and then added as a child, so the view holds the only lasting
    // reference. A test that detaches the row must retain it first, as the mid-chain test does.
    auto* r = new BaseCard(view);
    r->autorelease();
    view->addChild(r);
    return r;
  }
  // Three face-down cards, as the deal leaves them.
  void dealBacks(BaseCard* r, int n = 3) {
    for (int i = 0; i < n; ++i) r->AddCard(0, true, false);
  }
  // A card counts as up only when it has a visible face sprite and its back is absent or hidden. A
  // card left without a face, as when ShowBaseCard gets no index for it, is never up.
  static bool faceUp(const BaseCardItem* item) {
    return item->pFaceSprite != nullptr && item->pFaceSprite->isVisible() &&
           (item->pBackSprite == nullptr || !item->pBackSprite->isVisible());
  }
  // Steps 10 ms frames until `done` or `limitMs`; the clock reading then.
  template <class Done>
  unsigned runUntil(Done done, unsigned limitMs = 5000) {
    // The predicate is checked before each 10 ms step, so a condition already true returns the
    // clock without advancing time. Successive calls therefore give absolute readings whose
    // differences are the gaps between events.
    for (unsigned t = 0; t < limitMs; t += 10) {
      if (done()) return ddz::os::Clock().NowMs();
      frames(1, 10);
    }
    // The all-ones value marks a time-out; any later near-comparison of readings then fails by a
    // wide margin.
    return ~0u;
  }

  BaseCard* row = nullptr;
};

TEST_F(BaseCardTest, TheFlipChainTurnsOneCardAfterAnotherAndTellsTheViewOnceAtTheEnd) {
  dealBacks(row);
  row->ShowBaseCard({5, 20, 13}, 0.5f, true);
  // The chain raises the lock as it starts, before any frame runs.
  EXPECT_EQ(lock(), 1);
  const auto& items = row->GetItems();
  // Card 1 flips at once (two frames of 40 ms); each further card waits 0.5 s first.
  const unsigned first = runUntil([&] { return faceUp(items[0]); });
  const unsigned second = runUntil([&] { return faceUp(items[1]); });
  const unsigned third = runUntil([&] { return faceUp(items[2]); });
  // Worked numbers: the first card needs two 40 ms flip frames, 80 ms. Each next card waits 0.5 s
  // and then flips, 500 + 80 = 580 ms after the previous one, each within 20 ms.
  EXPECT_NEAR(first, 80, 20);
  EXPECT_NEAR(second - first, 580, 20);
  EXPECT_NEAR(third - second, 580, 20);
  EXPECT_EQ(view->calls, (Lines{"baseShown lock=1"})) << "told once, before the lock comes down";
  EXPECT_EQ(lock(), 0);
  EXPECT_EQ(sounds(), (Lines(3, BaseCard::kFlipSound)));
  // Another 2 s (200 frames of 10 ms) after the chain: nothing more is told and the lock stays
  // down, so the end is not reported twice.
  frames(200, 10);
  EXPECT_EQ(view->calls.size(), 1u);
  EXPECT_EQ(lock(), 0);
  std::vector<int> cards;
  row->GetBaseCard(cards);
  // GetBaseCard reports the indices the row was given, in row order.
  EXPECT_EQ(cards, (std::vector<int>{5, 20, 13}));
}

TEST_F(BaseCardTest, ARowThatLeavesMidChainLowersTheLockOnceAndTellsTheViewWhenTheChainEnds) {
  dealBacks(row);
  row->ShowBaseCard({5, 20, 13}, 0.5f, false);
  frames(20, 10);  // card 1 is up, card 2 waits
  ASSERT_TRUE(faceUp(row->GetItems()[0]));
  // Retained so the detached row survives removal. Removing it must lower the row's own raise at
  // once, and re-adding it must not raise again.
  row->retain();
  row->removeFromParentAndCleanup(false);  // the view goes to another screen
  EXPECT_EQ(lock(), 0);
  EXPECT_FALSE(row->IsHoldingLock());
  // This raise belongs to another holder, so the final count of 1 shows the row lowered only its
  // own raise, once.
  GameViewBase::m_iLockMainMsgCount += 1;  // someone else's raise
  view->addChild(row);
  row->release();
  frames(200, 10);
  EXPECT_EQ(view->calls, (Lines{"baseShown lock=1"})) << "the row's own raise went when it left";
  EXPECT_EQ(lock(), 1) << "the other raise stands";
  EXPECT_FALSE(logHas("lowered below 0"));
}

TEST_F(BaseCardTest, AViewThatRemovesTheRowWhenToldLowersTheLockOnce) {
  // The fake view removes the row from inside the notice, while the row is still finishing its
  // chain. The lock must still drop exactly to zero.
  view->removeOnBaseShown = row;
  dealBacks(row);
  row->ShowBaseCard({5, 20, 13}, 0.5f, false);
  frames(200, 10);
  EXPECT_EQ(view->calls, (Lines{"baseShown lock=1"}));
  EXPECT_EQ(lock(), 0);
  EXPECT_FALSE(logHas("lowered below 0"));
}

TEST_F(BaseCardTest, ARowThatGoesMidChainLowersTheLockAndTellsNobody) {
  dealBacks(row);
  row->ShowBaseCard({5, 20, 13}, 0.5f, false);
  frames(20, 10);
  // Removal with cleanup stops the chain: the lock falls at once and the view is never told, even
  // after 2 s more.
  view->removeChild(row, true);  // re-login: the table is rebuilt
  EXPECT_EQ(lock(), 0);
  frames(200, 10);
  EXPECT_TRUE(view->calls.empty());
  EXPECT_FALSE(logHas("lowered below 0"));
}

TEST_F(BaseCardTest, ClearingTheRowMidChainLowersTheLock) {
  dealBacks(row);
  row->ShowBaseCard({5, 20, 13}, 0.5f, false);
  frames(20, 10);
  row->RemoveAllCard();
  EXPECT_EQ(lock(), 0);
  frames(200, 10);
  EXPECT_TRUE(view->calls.empty());
  EXPECT_EQ(lock(), 0);
}

TEST_F(BaseCardTest, CardsWithoutAnIndexKeepTheirBackAndStillTakeTheirTurn) {
  dealBacks(row);
  // One index for three cards: the first card turns, and the other two keep their backs and get no
  // face sprite. Each still plays its flip sound in turn, so there are three sounds.
  row->ShowBaseCard({5}, 0.1f, true);
  frames(100, 10);
  const auto& items = row->GetItems();
  EXPECT_TRUE(faceUp(items[0]));
  for (int i : {1, 2}) {
    EXPECT_EQ(items[i]->pFaceSprite, nullptr) << i;
    EXPECT_TRUE(items[i]->pBackSprite->isVisible()) << i;
  }
  EXPECT_EQ(sounds().size(), 3u) << "every card took its turn";
  EXPECT_EQ(view->calls, (Lines{"baseShown lock=1"}));  // told while the messages are held
  // The log names the second card by its zero-based place.
  EXPECT_TRUE(logHas("no index for card 1"));
}

TEST_F(BaseCardTest, AFaceUpCardInTheRowTakesItsTurnAtOnce) {
  row->AddCard(0, true, false);
  row->AddCard(7, false, false);  // a script's face-up card
  row->AddCard(0, true, false);
  // The middle card, added face up with index 7, is not replaced by the 99 given for its place.
  row->ShowBaseCard({5, 99, 13}, 0.5f, false);
  frames(200, 10);
  for (const BaseCardItem* item : row->GetItems()) EXPECT_TRUE(faceUp(item));
  EXPECT_EQ(row->GetItems()[1]->iCardIndex, 7) << "a face the row has is kept";
  EXPECT_EQ(view->calls, (Lines{"baseShown lock=1"}));  // told while the messages are held
}

TEST_F(BaseCardTest, WithNothingToTurnFirstTheLockGoesUpAndDownAndTheViewHearsNothing) {
  // The fixture's row holds no cards here, and this second row starts with a face-up card. For
  // both, ShowBaseCard leaves the lock at zero right after the call, and no notice comes later.
  BaseCard* faceFirst = make();
  faceFirst->AddCard(7, false, true);
  for (BaseCard* r : {row, faceFirst}) {
    r->ShowBaseCard({1, 2, 3}, 0.5f, false);
    EXPECT_EQ(lock(), 0);
  }
  frames(100, 10);
  EXPECT_TRUE(view->calls.empty());
}

TEST_F(BaseCardTest, AChainStartedAgainKeepsOneRaiseAndTellsTheViewOnce) {
  dealBacks(row);
  row->ShowBaseCard({5, 20, 13}, 0.5f, false);
  frames(20, 10);
  // Starting again mid-chain must not add a second raise: the lock stays at 1 and the view is told
  // once.
  row->ShowBaseCard({5, 20, 13}, 0.5f, false);
  EXPECT_EQ(lock(), 1);
  frames(200, 10);
  EXPECT_EQ(view->calls, (Lines{"baseShown lock=1"}));  // told while the messages are held
}

// A row whose cards show elsewhere: left unturned, its backs fly to the
// resting places and the view hears of the cards once, when they land, the
// messages held until then; finished mid-chain, every face shows and the
// view hears of it at once, and only then.
TEST_F(BaseCardTest, ARowLeftUnturnedOrFinishedMidChainTellsTheViewOnceAndLowersTheLock) {
  dealBacks(row);
  std::vector<cocos2d::Sprite*> backs;
  for (const BaseCardItem* item : row->GetItems()) {
    backs.push_back(item->pBackSprite);
    // Retained so the back sprites can be inspected after the row removes them at the end of their
    // flight.
    item->pBackSprite->retain();
  }
  // LeaveUnturned empties the item list at once but keeps the lock raised while the backs are
  // still children of the row, in flight.
  row->LeaveUnturned();
  EXPECT_EQ(row->GetCardCount(), 0);
  EXPECT_EQ(lock(), 1);
  for (cocos2d::Sprite* back : backs) EXPECT_EQ(back->getParent(), row) << "still flying";
  EXPECT_TRUE(view->calls.empty());
  // 26 frames of 20 ms are 520 ms, past the 0.5 s flight. By then the backs are gone, the view has
  // been told once and the lock has fallen.
  frames(26, 20);  // 0.5 s and the end
  for (cocos2d::Sprite* back : backs) {
    EXPECT_EQ(back->getParent(), nullptr) << "removed at the end of its flight";
    back->release();
  }
  EXPECT_EQ(view->calls, (Lines{"baseShown lock=1"}));
  EXPECT_EQ(lock(), 0);

  view->calls.clear();
  BaseCard* turning = make();
  dealBacks(turning);
  turning->ShowBaseCard({5, 20, 13}, 0.5f, false);
  frames(20, 10);  // card 1 is up, card 2 waits
  // FinishTurning shows every remaining face at once and tells the view immediately; the recorded
  // lock shows it was still raised at that moment.
  turning->FinishTurning();
  for (const BaseCardItem* item : turning->GetItems()) EXPECT_TRUE(faceUp(item));
  EXPECT_EQ(view->calls, (Lines{"baseShown lock=1"}));
  EXPECT_EQ(lock(), 0);
  turning->LeaveUnturned();  // turned already: cleared, not told again
  frames(200, 10);
  EXPECT_EQ(view->calls.size(), 1u);
  EXPECT_EQ(lock(), 0);
  EXPECT_FALSE(logHas("lowered below 0"));
}

TEST_F(BaseCardTest, TheRowIsCentredOnTheWindowForAnyCount) {
  struct Case {
    int viewType;
    int cards;
  } cases[] = {{ddz::kViewClassic, 1}, {ddz::kViewClassic, 3}, {ddz::kViewClassic, 4}, {ddz::kViewFourPlayer, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.viewType) + "/" + std::to_string(c.cards));
    // The view type is a global set before the row is made and dealt, so each row's gap and scale
    // follow this case's table.
    g_iGameViewType = c.viewType;
    BaseCard* r = make();
    dealBacks(r, c.cards);
    const bool four = c.viewType == ddz::kViewFourPlayer;
    const float gap = static_cast<float>(four ? g_iSRBaseCardGap : g_iBaseCardGap);
    const float scale = four ? g_fSRBaseCardScale : g_fBaseCardScale;
    const auto& items = r->GetItems();
    const float left = items.front()->pBackSprite->getPositionX();
    const float right = items.back()->pBackSprite->getPositionX();
    // The row's centre lies at x 640 and its span is gap × (n − 1). For example, three classic
    // cards span two gaps, and a single card spans nothing because its first and last sprite are
    // the same.
    EXPECT_NEAR((left + right) / 2, 640, 1);
    EXPECT_FLOAT_EQ(right - left, gap * static_cast<float>(c.cards - 1));
    for (const BaseCardItem* item : items) {
      EXPECT_FALSE(std::isnan(item->pBackSprite->getPositionX()));
      EXPECT_EQ(item->pBackSprite->getPositionY(), g_ptBaseCard.y);
      EXPECT_EQ(item->pBackSprite->getScale(), scale);
    }
  }
}

TEST_F(BaseCardTest, FacesFlyToTheirRestingPlacesAndGo) {
  dealBacks(row);
  // A 0.1 s wait per card lets 100 frames of 10 ms finish the whole chain.
  row->ShowBaseCard({5, 20, 13}, 0.1f, false);
  frames(100, 10);
  std::vector<cocos2d::Sprite*> faces;
  for (const BaseCardItem* item : row->GetItems()) {
    faces.push_back(item->pFaceSprite);
    item->pFaceSprite->retain();
  }
  // Clearing sets the count to zero at once, while the faces stay on the row until their flight
  // ends; 26 frames of 20 ms cover the 0.5 s.
  row->RemoveAllCard();
  EXPECT_EQ(row->GetCardCount(), 0);
  for (cocos2d::Sprite* face : faces) EXPECT_EQ(face->getParent(), row) << "still flying";
  frames(26, 20);  // 0.5 s and the end
  for (cocos2d::Sprite* face : faces) {
    EXPECT_EQ(face->getParent(), nullptr) << "removed at the end of its flight";
    face->release();
  }
  // A four-player table's faces go at once.
  g_iGameViewType = ddz::kViewFourPlayer;
  BaseCard* four = make();
  four->AddCard(5, false, true);
  cocos2d::Sprite* face = four->GetItems()[0]->pFaceSprite;
  face->retain();
  four->RemoveAllCard();
  EXPECT_EQ(face->getParent(), nullptr);
  face->release();
}

TEST_F(BaseCardTest, AFlyingFaceEndsAtItsRestingPlace) {
  dealBacks(row);
  row->ShowBaseCard({5, 20, 13}, 0.1f, false);
  frames(100, 10);
  cocos2d::Sprite* face = row->GetItems()[2]->pFaceSprite;
  face->retain();
  row->RemoveAllCard();
  // After 480 ms the face is within 20 px of its rest. Another 40 ms end the flight, where it sits
  // exactly at its stop point, shifted by kRestShiftX and scaled to kRestScale.
  frames(24, 20);
  const Vec2 rest = g_ptBaseCardStop[2] + Vec2(BaseCard::kRestShiftX, 0);
  EXPECT_NEAR(face->getPositionX(), rest.x, 20);
  EXPECT_NEAR(face->getPositionY(), rest.y, 20);
  frames(2, 20);
  EXPECT_EQ(face->getPosition(), rest);
  EXPECT_FLOAT_EQ(face->getScale(), BaseCard::kRestScale);
  face->release();
}

}  // namespace
