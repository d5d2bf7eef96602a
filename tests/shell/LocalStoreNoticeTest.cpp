// What every table tells the player when the local store cannot be written,
// and where: only what is lost (in the single-player game the store is the
// record of the results, so the results of the run are lost; on a network
// table the game server keeps them, and what goes is this machine's own: its
// settings, the day's count of hands), as soon as a write fails, whoever
// wrote, in a corner of the table where it covers nothing of a result. The
// classic, tournament, four-player and Super tables (two seats too).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "FourTables.h"
#include "gamedata/TextTables.h"
#include "platform/engine/Label.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Log.h"
#include "platform/framework/YndLocalData.h"
#include "platform/gamebase/GameMsgBox.h"
#include "support/ScreenTour.h"
#include "support/TableLook.h"
#include "support/TempDir.h"
#include "support/UnwritableStore.h"
#include "table/StoreNotice.h"

namespace {

// The tables drawn with the generated art, as the program draws them: the
// table check reads the art's pixels (and keeps what it read for the rest of
// the process).
class LocalStoreNoticeTest : public fourtables::FourTableTest {
 public:
  void SetUp() override {
    FourTableTest::SetUp();
    files->setSearchPaths({std::string(DDZ_SOURCE_DIR) + "/data", DDZ_ART_DIR});
  }
};

// A fresh store (no file yet, so every value set is a change to write) whose
// every write fails, until it takes writes again.
class UnwritableStore {
 public:
  UnwritableStore() {
    YndLocalData::sharedLocalData()->SetFilePath(folder_.file("YndLocalData.txt"));
    failing_.emplace();
  }
  // The store takes writes again; a write that failed before stays
  // remembered.
  void WritableAgain() { failing_.reset(); }
  // Every write fails again.
  void WritesFail() { failing_.emplace(); }
  // The store back in the program's own profile before its folder goes: a
  // later write would make the folder again.
  ~UnwritableStore() {
    failing_.reset();
    YndLocalData::sharedLocalData()->SetFilePath("");
  }
  UnwritableStore(const UnwritableStore&) = delete;
  UnwritableStore& operator=(const UnwritableStore&) = delete;

 private:
  ddz::test::TempDir folder_;
  std::optional<ddz::test::StoreWritesFail> failing_;
};

// What the notice says while it stands on the stage, "" when none does.
std::string NoticeText(const DDZGameView* view) {
  const StoreNotice* notice = view->GetStoreNotice();
  if (notice == nullptr || !ddz::tour::ShownOnStage(notice) || notice->GetLabel() == nullptr) return "";
  return notice->GetLabel()->getString();
}

TEST_P(LocalStoreNoticeTest, TheNoticeSaysWhatIsLostWhereItIsLostAndGoesAfterItsSeconds) {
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
    UnwritableStore store;
    view->SaveTodayPlayNum();
    tick(1, 0.05f);
    ASSERT_EQ(NoticeText(view), GameText(c.text)) << "the player is not told at once";
    EXPECT_EQ(NoticeText(view).find(results) != std::string::npos, c.playMode == 1) << NoticeText(view);
    int frames = 1;
    for (; frames < 400 && view->GetStoreNotice() != nullptr; ++frames) tick(1, 0.05f);
    EXPECT_NEAR(frames * 0.05f, DDZGameView::kResultsNotKeptSeconds, 0.1f) << "frames the notice stood";
  }
}

// The store's first write that fails comes with the result on the table:
// the classic and Super tables write the hand's loss amount with it, and on
// the others the player writes the settings while it stands. The notice
// stands by the next frame, in its corner: clear of the result's title and
// amounts, which stay in sight, and of everything else the table check
// guards. Only once a run: a later write that fails says nothing more.
TEST_P(LocalStoreNoticeTest, TheFirstWriteThatFailsIsToldAtOnceClearOfTheResult) {
  const fourtables::Table& table = GetParam();
  DDZGameView* view = EnterTable();
  ASSERT_NE(view, nullptr);
  DDZGameView::ForgetResultsNotKeptNotice();
  UnwritableStore store;
  const std::vector<cocos2d::Node*> result = table.showResult(*this);
  ASSERT_FALSE(result.empty());
  if (!YndLocalData::sharedLocalData()->HasFailedToWrite()) {
    EXPECT_EQ(view->GetStoreNotice(), nullptr) << "told before any write failed";
    ddz::test::WriteChangedSettingsThatFail();
    ASSERT_TRUE(YndLocalData::sharedLocalData()->HasFailedToWrite());
    tick(1, 0.05f);
  }
  const StoreNotice* notice = view->GetStoreNotice();
  ASSERT_NE(notice, nullptr) << "the write that failed is not told";
  ASSERT_FALSE(NoticeText(view).empty());
  const cocos2d::Rect panel = notice->GetPanelBox();
  const cocos2d::Vec2 low = notice->convertToWorldSpace(panel.origin);
  const cocos2d::Vec2 high = notice->convertToWorldSpace({panel.getMaxX(), panel.getMaxY()});
  const cocos2d::Rect noticeBox(low.x, low.y, high.x - low.x, high.y - low.y);

  // The result's title and amounts, each read in sight and clear of the notice.
  std::vector<std::pair<std::string, const cocos2d::Node*>> read;
  cocos2d::Node* window = view->m_pResultLayer;
  if (auto* three = dynamic_cast<ResultLayer*>(window)) {
    read.push_back({"the title", three->GetTitle()});
    for (int seat = 0; seat < ResultLayer::kSeats; ++seat)
      read.push_back({"seat " + std::to_string(seat) + "'s amount", three->GetSeatNumber(seat)});
  } else if (auto* four = dynamic_cast<SRResultLayer*>(window)) {
    read.push_back({"the title", four->GetTitle()});
    for (int seat = 0; seat < SRResultLayer::kSeats; ++seat)
      read.push_back({"seat " + std::to_string(seat) + "'s amount", four->GetSeatNumber(seat)});
  } else {
    for (const cocos2d::Node* amount : result) read.push_back({"an amount counted up", amount});
  }
  int amounts = 0;
  for (const auto& [what, node] : read) {
    if (node == nullptr || !ddz::tour::ShownOnStage(node)) continue;
    if (auto* figures = dynamic_cast<const cocos2d::ui::TextAtlas*>(node)) {
      EXPECT_FALSE(figures->getString().empty()) << what;
      ++amounts;
    }
    EXPECT_FALSE(noticeBox.intersectsRect(ddz::tour::WorldBox(node))) << "the notice lies over " << what;
  }
  EXPECT_GE(amounts, 2) << "the result's amounts are not read";
  for (const std::string& problem : ddz::tour::CheckTable(Scene(), *view))
    EXPECT_EQ(problem.find("StoreNotice"), std::string::npos) << problem;

  // Once a run.
  RunUntil([view] { return view->GetStoreNotice() == nullptr; });
  view->SaveTodayPlayNum();
  GameViewBase::WriteSettingInfo();
  tick(2, 0.05f);
  EXPECT_EQ(view->GetStoreNotice(), nullptr) << "told twice";
}

// The table check refuses what the player refused: a notice that comes by
// itself (a message box without a button) over the result's title and
// amounts. A question the player asked for (the quit question, with its
// buttons) may stand over the result.
TEST_P(LocalStoreNoticeTest, TheTableCheckRefusesANoticeOverTheResult) {
  const fourtables::Table& table = GetParam();
  DDZGameView* view = EnterTable();
  ASSERT_NE(view, nullptr);
  ASSERT_FALSE(table.showResult(*this).empty());
  GameMsgBox* box = GameMsgBox::shareMessageBox();
  const auto hidden = [&] {
    tick(1, 0.05f);
    std::vector<std::string> found;
    for (const std::string& problem : ddz::tour::CheckTable(Scene(), *view))
      if (problem.find("a notice that came by itself hides the result's") != std::string::npos)
        found.push_back(problem);
    return found;
  };
  box->ShowMessage(GameText(DDZGameView::kTextLocalStoreNotKept).c_str(), 5, view, nullptr, nullptr,
                   DDZGameView::kResultsNotKeptSeconds, 0, false);
  EXPECT_FALSE(hidden().empty()) << "a notice over the result passes the check";
  box->ShowMessage("确定要离开牌桌吗？", 0, view, nullptr, nullptr);
  for (const std::string& problem : hidden()) ADD_FAILURE() << problem;
  box->CloseDialog(0);
}

// The table check refuses a notice squeezed against a piece of the table (a
// shade of the table's own, closer than 8 points to the notice's panel, or
// under it) and takes one that keeps its room.
TEST_P(LocalStoreNoticeTest, TheTableCheckRefusesANoticeSqueezedAgainstItsNeighbours) {
  DDZGameView* view = EnterTable();
  ASSERT_NE(view, nullptr);
  DDZGameView::ForgetResultsNotKeptNotice();
  UnwritableStore store;
  view->SaveTodayPlayNum();
  tick(1, 0.05f);
  const StoreNotice* notice = view->GetStoreNotice();
  ASSERT_NE(notice, nullptr);
  const cocos2d::Rect panel = notice->GetPanelBox();
  const struct {
    const char* where;
    float gap;  // from the panel's left edge to the neighbour's right edge; below 0 under it
    const char* said;  // what the check says of it, "" nothing
  } cases[] = {
      {"3 points apart", 3, "3 points apart"},
      {"under its edge", -10, "touching it or under it"},
      {"touching it", 0, "touching it or under it"},
      {"9 points apart", 9, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    auto* neighbour = cocos2d::LayerColor::create(cocos2d::Color4B(90, 40, 40, 255), 40, 40);
    neighbour->setPosition(view->convertToNodeSpace(notice->convertToWorldSpace(
        {panel.getMinX() - c.gap - 40, panel.getMidY() - 20})));
    view->addChild(neighbour, 1);
    std::vector<std::string> squeezed;
    for (const std::string& problem : ddz::tour::CheckTable(Scene(), *view))
      if (problem.rfind("StoreNotice", 0) == 0 &&
          problem.find("squeezed against cocos2d::LayerColor") != std::string::npos)
        squeezed.push_back(problem);
    neighbour->removeFromParent();
    if (*c.said == '\0') {
      EXPECT_TRUE(squeezed.empty()) << squeezed.front();
    } else {
      ASSERT_EQ(squeezed.size(), 1u) << "a notice squeezed passes the check";
      EXPECT_NE(squeezed.front().find(c.said), std::string::npos) << squeezed.front();
    }
  }
}

// What the table tells as it opens, before a hand is played, by the state
// of the store: a write that failed before the table (at the room list),
// whether or not the store takes writes again by the table's opening (then
// only the failure remembered can tell it); a store that takes no write
// from the start (a read-only profile folder) though the table has nothing
// to write (a table opened over it earlier today, when it took writes);
// and nothing over a store that takes writes. Told once (the deal may
// outlast the notice).
TEST_P(LocalStoreNoticeTest, WhatTheStoreLostIsToldAsTheTableOpens) {
  const struct {
    const char* store;
    bool openedToday;      // a table opened over it today while it took writes
    bool failedBefore;     // a write at the room list failed
    bool writableAgain;    // the store takes writes by the table's opening
    std::size_t told;
  } cases[] = {
      {"a write failed at the room list, and the store still takes none", false, true, false, 1},
      {"a write failed at the room list, and the store takes writes again", false, true, true, 1},
      {"the store takes no write from the start, and the table has none to make", true, false, false, 1},
      {"the store takes writes", false, false, true, 0},
  };
  // Puts the table up and takes it off again: what was told as it opened.
  const auto openTheTable = [this] {
    cocos2d::Log::clear();
    DDZGameView* view = EnterTable();
    if (view != nullptr) view->removeFromParent();
    tick(1, 0.05f);
    return cocos2d::Log::count("DDZGameView: the player is told the local store is not written");
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.store);
    DDZGameView::ForgetResultsNotKeptNotice();
    UnwritableStore store;
    if (c.openedToday) {
      store.WritableAgain();
      ASSERT_EQ(openTheTable(), 0u);
      store.WritesFail();
    }
    if (c.failedBefore) {
      YndLocalData::sharedLocalData()->setIntegerForKey("lobby_enter_playServerID", 0);
      ASSERT_FALSE(YndLocalData::sharedLocalData()->flush());
    }
    if (c.writableAgain) store.WritableAgain();
    EXPECT_EQ(openTheTable(), c.told) << "times the table told, as it opened, that the store is not written";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryTable, LocalStoreNoticeTest, testing::ValuesIn(fourtables::kTables),
                         fourtables::TableName);
INSTANTIATE_TEST_SUITE_P(TwoSeats, LocalStoreNoticeTest, testing::Values(fourtables::kSuperTwoSeats),
                         fourtables::TableName);

}  // namespace
