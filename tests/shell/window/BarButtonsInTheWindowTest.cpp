// The bar buttons of the classic, tournament, four-player and Super tables
// clicked in a real window (SDL's offscreen driver) with another of the bar's
// panels open: one click opens the button's panel (shell/BarPanels.h).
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

TEST_P(BarButtonsInTheWindow, OneClickOpensTheButtonsPanelWhileAnotherIsOpen) {
  fourtables::ExpectOneClickOnABarButtonOpensItsPanel(*this);
}

INSTANTIATE_TEST_SUITE_P(EveryTable, BarButtonsInTheWindow, testing::ValuesIn(fourtables::kTables),
                         fourtables::TableName);

}  // namespace
