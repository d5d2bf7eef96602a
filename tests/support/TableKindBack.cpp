// Linked into a test program, every test of it starts with the two records
// of the running table (g_iCurGameID, g_iGameViewType) as the program holds
// them before any scene sets them: a test that enters a table through the
// game scene leaves them set to its table, and a later test that builds a
// view of its own would lay out its rows as that table's, whatever the order
// the tests run in.
#include <gtest/gtest.h>

#include "gamedata/GameKinds.h"

namespace {

class TableKindBack : public ::testing::EmptyTestEventListener {
 public:
  void OnTestProgramStart(const ::testing::UnitTest&) override {
    gameId_ = g_iCurGameID;
    viewType_ = g_iGameViewType;
  }

  void OnTestEnd(const ::testing::TestInfo&) override {
    g_iCurGameID = gameId_;
    g_iGameViewType = viewType_;
  }

 private:
  int gameId_ = 0;
  int viewType_ = 0;
};

[[maybe_unused]] const bool kPutBack =
    (::testing::UnitTest::GetInstance()->listeners().Append(new TableKindBack), true);

}  // namespace
