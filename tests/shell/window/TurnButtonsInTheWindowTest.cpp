// The own turn's buttons of the classic, tournament, four-player and Super
// tables clicked in a real window (SDL's offscreen driver): each click goes
// in as the window's mouse events at the button's middle, and does what the
// button shows, never opening another player's popup; the heads still open
// theirs (shell/OwnTurnClicks.h).
#include <gtest/gtest.h>

#include "TableInTheWindow.h"
#include "shell/FourTables.h"
#include "shell/OwnTurnClicks.h"

namespace {

class TurnButtonsInTheWindow : public fourtables::TableInTheWindow {};

TEST_P(TurnButtonsInTheWindow, DoWhatTheyShowAndOnlyTheHeadsOpenPopups) {
  fourtables::ExpectTheOwnTurnButtonsDoWhatTheyShow(*this);
}

INSTANTIATE_TEST_SUITE_P(EveryTable, TurnButtonsInTheWindow, testing::ValuesIn(fourtables::kTables),
                         fourtables::TableName);

}  // namespace
