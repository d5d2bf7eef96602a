// The card counter of every table tells the truth the moment it opens: the
// count drawn under each rank its strip paints (the rank read from the
// strip's art, by its caption, not from the counter's own columns) is that
// rank's cards played in the hand, or left of the table's deck in the other
// mode, after plays with the strip open, a close, plays while it was closed
// and another opening. The classic, tournament, four-player and Super tables
// and the Super table's two seats, whose deck starts at 5. The strip opens
// and closes by clicks on its bar button, its mode by a click on its own.
#include <gtest/gtest.h>

#include "CounterStrip.h"
#include "FourTables.h"
#include "widgets/CardCounterLayer.h"

namespace {

using CardCounterOpenings = fourtables::FourTableTest;
using fourtables::CounterHand;

TEST_P(CardCounterOpenings, EveryOpeningShowsEachRanksCardsUnderItsPaintedRank) {
  GameViewBase::m_GlobalInfo.iCardCounterMode = CardCounterLayer::kModePlayed;
  EnterTable();
  const fourtables::Table& table = GetParam();
  table.otherLandlord(*this);
  const int first = table.otherSeats.front(), last = table.otherSeats.back();
  CounterHand hand(*this);

  // The first lead with the strip open.
  hand.OtherPlays(first, {"5", "5"});
  hand.ClickCounterButton();
  hand.ExpectTheStripTellsTheHand("opened after the first lead");
  hand.OwnPlays();
  hand.ExpectTheStripTellsTheHand("open through the own play");
  hand.Close();

  // Plays while it is closed, then the second opening.
  hand.OtherPlays(first, {"6", "7", "8", "9", "10"});
  hand.OtherPlays(last, {"A"});
  hand.ClickCounterButton();
  hand.ExpectTheStripTellsTheHand("opened again after a straight and an ace");
  hand.ClickModeButton();
  hand.ExpectTheStripTellsTheHand("switched to the cards left");
  hand.Close();

  // The third opening, in the mode the player left it in.
  hand.OtherPlays(last, {"Q", "Q"});
  hand.ClickCounterButton();
  hand.ExpectTheStripTellsTheHand("opened a third time after a pair of queens");
  hand.Close();
}

INSTANTIATE_TEST_SUITE_P(EveryTable, CardCounterOpenings, testing::ValuesIn(fourtables::kTables),
                         fourtables::TableName);
INSTANTIATE_TEST_SUITE_P(TwoSeats, CardCounterOpenings, testing::Values(fourtables::kSuperTwoSeats),
                         fourtables::TableName);

}  // namespace
