// The own pick while the bottom cards join the hand, on every table where the
// own seat can win the bid (shell/OwnPickAfterTheBid.h), the clicks through
// the engine's window object.
#include <gtest/gtest.h>

#include "FourTables.h"
#include "OwnPickAfterTheBid.h"

namespace {

using OwnPickAfterTheBid = fourtables::FourTableTest;

TEST_P(OwnPickAfterTheBid, TheCardPickedWhileTheBottomCardsJoinTheHandStaysRaisedAndIsPlayedAlone) {
  fourtables::ExpectThePickMadeWhileTheBottomCardsJoinTheHandStays(*this);
}

INSTANTIATE_TEST_SUITE_P(EveryTable, OwnPickAfterTheBid, testing::ValuesIn(fourtables::kTables), fourtables::TableName);
INSTANTIATE_TEST_SUITE_P(OtherModes, OwnPickAfterTheBid, testing::ValuesIn(fourtables::kTablesInOtherModes),
                         fourtables::TableName);

}  // namespace
