// The own pick while the bottom cards join the hand, clicked in a real window
// (SDL's offscreen driver): each click on a card or on 出牌 goes in as the
// window's mouse events (shell/OwnPickAfterTheBid.h).
#include <gtest/gtest.h>

#include "TableInTheWindow.h"
#include "shell/FourTables.h"
#include "shell/OwnPickAfterTheBid.h"

namespace {

class OwnPickInTheWindow : public fourtables::TableInTheWindow {};

TEST_P(OwnPickInTheWindow, TheCardPickedWhileTheBottomCardsJoinTheHandStaysRaisedAndIsPlayedAlone) {
  fourtables::ExpectThePickMadeWhileTheBottomCardsJoinTheHandStays(*this);
}

INSTANTIATE_TEST_SUITE_P(EveryTable, OwnPickInTheWindow, testing::ValuesIn(fourtables::kTables),
                         fourtables::TableName);
INSTANTIATE_TEST_SUITE_P(OtherModes, OwnPickInTheWindow, testing::ValuesIn(fourtables::kTablesInOtherModes),
                         fourtables::TableName);

}  // namespace
