// The card counter and the turned bottom cards both in sight, on every
// table: the classic, tournament and Super tables (the Super table's two
// seats too) send them to their bar when the counter stands over the
// middle; the four-player table turns its eight under the counter's strip,
// clear of it. The counter opened by a click over the bottom cards turned
// in the middle of the table, and the bottom cards turning while the
// counter the player opened in the bids stands, the own seat named
// landlord. At every frame from the click, or from the landlord's naming,
// until the table is at rest and a second after, the bottom cards are all
// in sight (in the middle, on their way or on the table's bar) and nothing
// but a dialog lies over a turned one, read off what the table draws
// (support/TableLook.h); the counter stays open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BarPanels.h"
#include "FourTables.h"
#include "support/ScreenTour.h"
#include "support/TableAtRest.h"
#include "support/TableLook.h"

namespace {

class BottomCardsBesideTheCounter : public fourtables::FourTableTest {
 protected:
  fourtables::Panel Counter() {
    for (const fourtables::Panel& panel : fourtables::BarPanels(view))
      if (panel.name == "card counter") return panel;
    ADD_FAILURE() << "the table's bar has no card counter";
    return {};
  }
  void ClickCounter() {
    const fourtables::Panel counter = Counter();
    ASSERT_TRUE(ddz::tour::ShownOnStage(counter.button())) << "no counter button to click";
    ClickAt(ddz::tour::WorldCentre(counter.button()));
    ASSERT_TRUE(fourtables::IsOpen(counter)) << "the click did not open the counter";
  }
  // Frames until the table is at rest and a second more, each read for the
  // bottom cards; the first thing wrong, else empty.
  std::string WatchTheBottomCards() {
    const int cards = static_cast<int>(view->m_TableItem.vcBaseCardIndex.size());
    int rest = 0;
    for (int frame = 0; frame < 600 && rest < 20; ++frame) {
      const ddz::tour::TableFrame drawn(Scene(), *view);
      const ddz::tour::BottomCardsSeen seen = ddz::tour::SeeBottomCards(drawn, *view);
      if (!seen.covered.empty()) return "frame " + std::to_string(frame) + ": " + seen.covered.front();
      if (seen.InSight() < cards)
        return "frame " + std::to_string(frame) + ": " + std::to_string(seen.InSight()) + " of the " +
               std::to_string(cards) + " bottom cards in sight";
      tick(1, 0.05f);
      rest = ddz::test::TableAtRest(*view) ? rest + 1 : 0;
    }
    return "";
  }
};

TEST_P(BottomCardsBesideTheCounter, TheCounterOpenedOverTheTurnedBottomCards) {
  EnterTable();
  GetParam().otherLandlord(*this);
  ClickCounter();
  EXPECT_EQ(WatchTheBottomCards(), "");
  EXPECT_TRUE(fourtables::IsOpen(Counter()));
}

// The own seat named landlord while the counter stands open: watched from
// the naming on, and the bottom cards join the own hand all the same.
TEST_P(BottomCardsBesideTheCounter, TheBottomCardsTurningWhileTheCounterStandsOpen) {
  EnterTable();
  ClickCounter();
  const int held = OwnHand()->GetCardCount();
  GetParam().ownLandlord(*this);
  EXPECT_EQ(WatchTheBottomCards(), "");
  EXPECT_TRUE(fourtables::IsOpen(Counter()));
  EXPECT_EQ(OwnHand()->GetCardCount(), held + static_cast<int>(view->m_TableItem.vcBaseCardIndex.size()));
}

std::vector<fourtables::Table> EveryTable() {
  std::vector<fourtables::Table> tables(std::begin(fourtables::kTables), std::end(fourtables::kTables));
  tables.push_back(fourtables::kSuperTwoSeats);
  return tables;
}

INSTANTIATE_TEST_SUITE_P(EveryTable, BottomCardsBesideTheCounter, testing::ValuesIn(EveryTable()),
                         fourtables::TableName);

}  // namespace
