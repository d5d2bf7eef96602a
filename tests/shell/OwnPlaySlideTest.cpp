// The own play as every table shows it: the played card leaves the own hand,
// and the rest of the hand slides together from where it stood. The classic,
// tournament, four-player and Super tables each bring their own hand to the
// own play turn with another seat as landlord; the frames are then stepped by
// hand.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "FourTables.h"
#include "cardlogic/CardCodes.h"
#include "cards/SelfHandCard.h"

namespace {

using OwnPlaySlide = fourtables::FourTableTest;

// How far a card may stand from its slide target (a whole pixel) once the
// slide ended and the hand laid out: the four-player hand slides over a fan
// 12 narrower than it lays out, each end up to 6 nearer the middle.
float RestShift(const fourtables::Table& table) { return std::string(table.name) == "FourPlayer" ? 7 : 1; }

TEST_P(OwnPlaySlide, TheRestOfTheHandSlidesInEightStepsFromWhereItStood) {
  const fourtables::Table& table = GetParam();
  EnterTable();
  table.otherLandlord(*this);
  table.playTurn(*this, DDZGameView::kOwnSeat);
  SelfHandCard* hand = OwnHand();
  ASSERT_NE(hand, nullptr);
  ASSERT_GE(hand->GetCardCount(), 10);
  ASSERT_FALSE(hand->IsAnimating());
  std::map<const SpriteCardInfo*, float> stood;
  for (const SpriteCardInfo* card : hand->GetCards()) stood[card] = card->fX;

  // A card from the middle: the cards on both sides of it move.
  const int played = hand->GetCards()[hand->GetCards().size() / 2]->iCardIndex;
  table.ownPlays(*this, {ddz::CodeToCardByte(played)});
  const std::vector<SpriteCardInfo*> rest = hand->GetCards();
  ASSERT_EQ(rest.size() + 1, stood.size()) << "the played card left the hand";
  EXPECT_TRUE(hand->IsAnimating());
  std::vector<float> start;
  for (const SpriteCardInfo* card : rest) {
    EXPECT_FLOAT_EQ(card->fX, stood.at(card)) << "a card jumped before the slide";
    start.push_back(card->fX);
  }
  const std::vector<int> targets = hand->GetSlideTargets();
  ASSERT_EQ(targets.size(), rest.size());
  float longest = 0;
  for (std::size_t i = 0; i < rest.size(); ++i) longest = std::max(longest, std::fabs(start[i] - targets[i]));
  EXPECT_GT(longest, 10.0f) << "the slide has somewhere to go";

  for (int step = 1; step < SelfHandCard::kSlideSteps; ++step) {
    tick(1, 1.0f / 60);
    SCOPED_TRACE(step);
    ASSERT_TRUE(hand->IsAnimating());
    for (std::size_t i = 0; i < rest.size(); ++i) {
      const float expected = start[i] - static_cast<float>(step) * (start[i] - static_cast<float>(targets[i])) / 8;
      EXPECT_NEAR(rest[i]->fX, expected, 1e-2f) << "card " << i;
      EXPECT_FLOAT_EQ(rest[i]->pCardSprite->getPositionX(), rest[i]->fX) << "card " << i;
    }
  }
  tick(1, 1.0f / 60);
  EXPECT_FALSE(hand->IsAnimating());
  for (std::size_t i = 0; i < rest.size(); ++i)
    EXPECT_NEAR(rest[i]->fX, static_cast<float>(targets[i]), RestShift(table)) << "card " << i;
}

INSTANTIATE_TEST_SUITE_P(EveryTable, OwnPlaySlide, testing::ValuesIn(fourtables::kTables), fourtables::TableName);

}  // namespace
