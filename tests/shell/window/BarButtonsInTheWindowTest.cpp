// The bar buttons of the classic, tournament, four-player and Super tables
// clicked in a real window (SDL's offscreen driver) with one of the bar's
// panels open, the press and the release taken by the window's event polls
// of different frames: one click closes the button's own panel, or opens it
// over another (shell/BarPanels.h).
#include <gtest/gtest.h>

#include "TableInTheWindow.h"
#include "shell/BarPanels.h"
#include "shell/FourTables.h"
#include "widgets/SetLayer.h"

namespace {

class BarButtonsInTheWindow : public fourtables::TableInTheWindow {
 protected:
  void TearDown() override {
    SetLayer::destroyInstance();
    TableInTheWindow::TearDown();
  }
};

TEST_P(BarButtonsInTheWindow, OneClickClosesTheButtonsOwnPanelOrOpensItOverAnother) {
  fourtables::ExpectEachBarButtonClosesItsOwnPanelAndOpensItsPanelOverAnother(*this);
}

INSTANTIATE_TEST_SUITE_P(EveryTable, BarButtonsInTheWindow, testing::ValuesIn(fourtables::kTables),
                         fourtables::TableName);

}  // namespace
