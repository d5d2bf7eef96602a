// What every table tells the player when the local store cannot be written:
// only what is lost. In the single-player game the store is the record of
// the results, so the results of the run are lost; on a network table the
// game server keeps them, and what goes is this machine's own (its settings,
// the day's count of hands). The classic, tournament, four-player and Super
// tables.
#include <gtest/gtest.h>

#include <string>

#include "FourTables.h"
#include "gamedata/TextTables.h"
#include "platform/framework/YndLocalData.h"
#include "platform/gamebase/GameMsgBox.h"
#include "support/TempDir.h"

namespace {

using LocalStoreNoticeTest = fourtables::FourTableTest;

TEST_P(LocalStoreNoticeTest, TheNoticeSaysWhatIsLostWhereItIsLost) {
  DDZGameView* view = EnterTable();
  ASSERT_NE(view, nullptr);
  const struct {
    const char* game;
    int playMode;
    int text;
  } cases[] = {
      {"a network game", 0, DDZGameView::kTextLocalStoreNotKept},
      {"the single-player game", 1, DDZGameView::kTextResultsNotKept},
  };
  const std::string results = "战绩";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.game);
    GameViewBase::m_GlobalInfo.iPlayMode = c.playMode;
    DDZGameView::ForgetResultsNotKeptNotice();
    // A folder where the store's file goes: it cannot be read, so it is
    // never written over, and every write of the store fails.
    ddz::test::TempDir folder;
    YndLocalData::sharedLocalData()->SetFilePath(folder.path());
    view->SaveTodayPlayNum();
    GameMsgBox* box = GameMsgBox::shareMessageBox();
    RunUntil([box] { return box->IsOpen(); }, 60);
    ASSERT_TRUE(box->IsOpen()) << "the player is not told";
    EXPECT_EQ(box->GetText(), GameText(c.text));
    const bool saysResultsLost = box->GetText().find(results) != std::string::npos;
    EXPECT_EQ(saysResultsLost, c.playMode == 1) << box->GetText();
    box->CloseDialog(0);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryTable, LocalStoreNoticeTest, testing::ValuesIn(fourtables::kTables),
                         fourtables::TableName);

}  // namespace
