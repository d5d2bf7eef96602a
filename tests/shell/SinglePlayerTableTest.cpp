// The whole program on the single-player command line: start-up, loading, the
// classic table, the start button pressed by the test, the local server's deal
// delivered to the table view, and a clean stop at the frame limit; and the
// box of the four-player and Super tables that they have no single-player
// game, pressed through the window, and the window's close request over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "classic/GameViewPC.h"
#include "gamedata/GameKinds.h"
#include "gamedata/TextTables.h"
#include "platform/engine/Label.h"
#include "platform/engine/Layer.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/gamebase/GameMsgBox.h"
#include "widgets/BottomUI.h"
#include "widgets/PlayerTitles.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/UserDefault.h"
#include "platform/framework/YndLocalData.h"
#include "platform/gamebase/GameSceneBase.h"
#include "platform/os/Clock.h"
#include "platform/os/LobbyMessage.h"
#include "platform/os/OsApiBase.h"
#include "platform/os/OsApiCommon.h"
#include "platform/os/Process.h"
#include "shell/ProgramMain.h"
#include "shell/QorvDDZGameScene.h"
#include "support/MouseClick.h"
#include "table/StoreNotice.h"
#include "support/ScreenTour.h"
#include "support/StoresBack.h"
#include "support/TempDir.h"
#include "variants/SRGameView.h"
#include "variants/SuperGameView.h"
#include "CompeteProgramSupport.h"
#include "ProgramRunSupport.h"

namespace {

// The message types the table received, in order.
std::vector<int>& Delivered() {
  static std::vector<int> types;
  return types;
}

// The real classic view, writing down each message that reaches it.
class WatchedTable : public GameViewPC {
 public:
  using GameViewPC::GameViewPC;
  void CallBackHandleMainSocketNetMsg(char* msg, int len) override {
    Delivered().push_back(static_cast<std::uint8_t>(msg[1]));
    GameViewPC::CallBackHandleMainSocketNetMsg(msg, len);
  }
};

class WatchedScene : public QorvDDZGameScene {
 public:
  GameViewBase* NewGameViewPC(YndLoadingBase* loading, int gameId) override {
    return new WatchedTable(this, loading, gameId);
  }
};

TEST(SinglePlayerTable, TheStartButtonLeadsToADealtHand) {
  shelltest::ProgramRun run;
  Delivered().clear();

  ddz::ProgramOptions options;
  options.installCrashHandler = false;
  options.installStopSignals = false;
  options.startup.dataFolders = {std::string(DDZ_SOURCE_DIR) + "/data"};
  options.startup.createScene = [] { return new WatchedScene(); };
  options.limits.frames = 120;  // six seconds of frames
  int pressedAtFrame = 0;
  int frame = 0;
  options.pacer = [&](double) {
    ++frame;
    auto* table = dynamic_cast<GameViewPC*>(GameSceneBase::m_pGameView);
    if (pressedAtFrame == 0 && table != nullptr && table->isRunning() && table->GetStartButton() != nullptr) {
      table->OnBtnStart();
      pressedAtFrame = frame;
    }
    return 0.05f;
  };

  const char* argv[] = {"ddz", "127.0.0.1", "0", "0", "0", "0", "0", "offline", "0"};
  EXPECT_EQ(ddz::RunProgram(9, argv, std::move(options)), 0);

  EXPECT_GT(pressedAtFrame, 0) << "the classic table never came on the stage";
  EXPECT_FALSE(cocos2d::Log::contains("GameViewPC is not in this build"));
  ASSERT_FALSE(Delivered().empty());
  EXPECT_EQ(Delivered().front(), 71);  // the deal comes first
  EXPECT_TRUE(cocos2d::Log::contains("stopping after frame 120 (6.000 s): the frame limit"));
  if (::testing::Test::HasFailure()) {
    for (const std::string& line : cocos2d::Log::lines()) std::fprintf(stderr, "%s\n", line.c_str());
  }
  EXPECT_EQ(cocos2d::Director::getInstance()->getRunningScene(), nullptr);
}

// A writable folder the program cannot write in (a file stands where it
// goes): the table tells the player once, in a notice that closes by itself,
// that the results will not be kept, and play goes on beside it: the start
// button, clear of the notice, takes a click while it stands, and the hand is
// dealt. A later write that fails says nothing more.
TEST(SinglePlayerTable, AStoreThatCannotBeWrittenIsToldOnceAndPlayGoesOn) {
  ddz::test::TempDir folder;  // outlives the run, which puts the stores back
  shelltest::ProgramRun run;
  std::ofstream(folder.file("blocked")) << "a file where the program's folder goes\n";
  ddz::test::StoresInto(folder.file("blocked") + "/DouDiZhu/");
  ddz::ProgramOptions options = shelltest::TestRunOptions({std::string(DDZ_SOURCE_DIR) + "/data"}, 260);
  std::string notice;  // the text, once the program has read its texts
  int noticeFrames = 0;
  int clickedAtFrame = 0;
  int frame = 0;
  bool startCovered = false;
  bool wroteAgain = false;
  options.pacer = [&](double) {
    ++frame;
    auto* table = dynamic_cast<GameViewPC*>(GameSceneBase::m_pGameView);
    const StoreNotice* shown = table != nullptr ? table->GetStoreNotice() : nullptr;
    if (g_bGameTextLoaded) notice = GameText(DDZGameView::kTextResultsNotKept);
    if (shown != nullptr && !notice.empty() && shown->GetLabel()->getString() == notice &&
        ddz::tour::ShownOnStage(shown)) {
      ++noticeFrames;
      cocos2d::ui::Button* start = table->GetStartButton();
      if (clickedAtFrame == 0 && start != nullptr && ddz::tour::ShownOnStage(start)) {
        for (const cocos2d::Node* part : shown->getChildren())
          startCovered = startCovered || ddz::tour::WorldBox(part).intersectsRect(ddz::tour::WorldBox(start));
        ddz::test::MouseClick(ddz::tour::WorldCentre(start));
        clickedAtFrame = frame;
      }
    }
    if (!wroteAgain && clickedAtFrame > 0 && shown == nullptr && table != nullptr) {
      table->SaveTodayPlayNum();
      wroteAgain = true;
    }
    return 0.05f;
  };
  const char* argv[] = {"ddz", "127.0.0.1", "0", "0", "0", "0", "0", "offline", "0"};
  EXPECT_EQ(ddz::RunProgram(9, argv, std::move(options)), 0);

  EXPECT_FALSE(notice.empty());
  EXPECT_GT(clickedAtFrame, 0) << "the notice never stood beside the table's start";
  EXPECT_FALSE(startCovered) << "the notice stands over the table's start button";
  // It closes by itself after its seconds (20 frames a second).
  EXPECT_GT(noticeFrames, 0);
  EXPECT_LE(noticeFrames, static_cast<int>(DDZGameView::kResultsNotKeptSeconds * 20) + 1);
  EXPECT_TRUE(wroteAgain);
  bool dealt = false;
  for (const std::string& line : cocos2d::Log::lines())
    if (line.find("msgType[71]") != std::string::npos) dealt = true;
  EXPECT_EQ(cocos2d::Log::count("DDZGameView: the player is told the local store is not written"), 1u);
  EXPECT_TRUE(dealt) << "the start clicked beside the notice dealt no hand";
  EXPECT_TRUE(cocos2d::Log::contains("DDZGameView: the day's hand count could not be stored"));
  if (::testing::Test::HasFailure()) {
    for (const std::string& line : cocos2d::Log::lines()) std::fprintf(stderr, "%s\n", line.c_str());
  }
}

// The tables without a single-player game: the four-player table (game kind
// 48 in the login record) and the Super table (52).
struct RefusingKind {
  const char* what;
  std::int32_t kind;
  std::function<DDZGameView*()> table;  // the kind's view, else null
  std::function<std::string()> text;
};
const RefusingKind kRefusingKinds[] = {
    {"four-player", ddz::kGameFourPlayer, [] { return dynamic_cast<SRGameView*>(GameSceneBase::m_pGameView); },
     [] { return GameText(SRGameView::kTextNoSinglePlayer); }},
    {"Super", ddz::kGameSuper, [] { return dynamic_cast<SuperGameView*>(GameSceneBase::m_pGameView); },
     [] { return SuperGameText(SuperGameView::kTextNoSinglePlayer); }},
};

// Runs the program on the single-player command line with a login record of
// `c`'s kind; once the refusal's box has stood on the table for 40 frames,
// `act` runs once with the table and the box. At most 200 frames.
void RunRefusedTable(const RefusingKind& c, const std::function<void(DDZGameView*, GameMsgBox*)>& act) {
  ddz::test::TempDir folder;
  ASSERT_TRUE(shelltest::WriteShippedLoginRecord(folder.file("MbUserLoginData.dat"), c.kind));
  ddz::ProgramOptions options = shelltest::TestRunOptions({folder.path(), std::string(DDZ_SOURCE_DIR) + "/data"}, 200);
  int shownFrames = 0;
  bool acted = false;
  options.pacer = [&](double) {
    DDZGameView* table = c.table();
    GameMsgBox* box = GameMsgBox::shareMessageBox();
    if (acted || table == nullptr || !table->isRunning()) return 0.05f;
    // The box stays while the login and the table's first seconds run.
    if (!box->IsOpen() || !ddz::tour::ShownOnStage(box)) {
      shownFrames = 0;
      return 0.05f;
    }
    if (++shownFrames < 40) return 0.05f;
    EXPECT_EQ(box->GetText(), c.text());
    EXPECT_FALSE(c.text().empty());
    EXPECT_EQ(table->GetSingleServer(), nullptr);
    EXPECT_TRUE(table->IsRefused());
    acted = true;
    act(table, box);
    return 0.05f;
  };
  const char* argv[] = {"ddz", "127.0.0.1", "0", "0", "0", "0", "0", "offline", "0"};
  EXPECT_EQ(ddz::RunProgram(9, argv, std::move(options)), 0);
  EXPECT_TRUE(acted) << "the box never stood on the table";
  // Nothing was played: no deal reached the table.
  for (const std::string& line : cocos2d::Log::lines()) EXPECT_EQ(line.find("msgType[71]"), std::string::npos) << line;
}

// The program shows the box that says the table has no single-player game
// over the table, its text and button on its panel, and the button ends the
// program. No table is played meanwhile: the Super table takes no seat and
// builds no seats against the classic table's local server.
TEST(SinglePlayerTable, TheKindsWithoutASinglePlayerGameShowTheBoxWhoseButtonLeaves) {
  for (const RefusingKind& c : kRefusingKinds) {
    SCOPED_TRACE(c.what);
    shelltest::ProgramRun run;
    std::vector<std::string> problems;
    RunRefusedTable(c, [&](DDZGameView* table, GameMsgBox* box) {
      if (auto* super = dynamic_cast<SuperGameView*>(table)) {
        EXPECT_FALSE(super->IsTableBuilt());
      }
      const cocos2d::Node* panel = nullptr;
      const cocos2d::Label* text = nullptr;
      for (cocos2d::Node* child : box->getChildren()) {
        if (panel == nullptr && dynamic_cast<cocos2d::LayerColor*>(child) != nullptr) panel = child;
        if (auto* label = dynamic_cast<cocos2d::Label*>(child)) text = label;
      }
      cocos2d::ui::Button* button = box->GetButton(true);
      if (panel == nullptr || text == nullptr || button == nullptr) {
        ADD_FAILURE() << "the box lacks its panel, text or button";
        return;
      }
      const cocos2d::Rect on = ddz::tour::WorldBox(panel);
      for (const cocos2d::Node* part :
           {static_cast<const cocos2d::Node*>(text), static_cast<const cocos2d::Node*>(button)}) {
        const cocos2d::Rect where = ddz::tour::WorldBox(part);
        EXPECT_TRUE(where.getMinX() >= on.getMinX() && where.getMaxX() <= on.getMaxX() &&
                    where.getMinY() >= on.getMinY() && where.getMaxY() <= on.getMaxY())
            << ddz::tour::Describe(part) << " lies off the box's panel";
      }
      EXPECT_TRUE(ddz::tour::ShownOnStage(button));
      EXPECT_FALSE(button->getTitleText().empty());
      // The bottom bar under the box says who plays, as on a table that plays.
      if (BottomUI* bar = table->m_pBottomUI) {
        for (const cocos2d::Label* word : {bar->GetNameLabel(), bar->GetScoreLabel(), bar->GetRateLabel(), bar->GetTitleLabel()})
          EXPECT_TRUE(word != nullptr && !word->getString().empty()) << "an empty word on the bottom bar";
      }
      // The box in the window, its button captioned.
      for (std::string& p : ddz::tour::CheckLayout(cocos2d::Director::getInstance()->getRunningScene(), nullptr))
        if (p.find("GameMsgBox") != std::string::npos) problems.push_back(std::move(p));
      shelltest::TapCentre(button);
    });
    for (const std::string& p : problems) ADD_FAILURE() << p;
    EXPECT_TRUE(cocos2d::Log::contains("GameViewBase::QuitGame"));
    EXPECT_EQ(OsApiCommon::shareOsApiCommon()->GetExitCount(), 1);
    EXPECT_FALSE(cocos2d::Log::contains("stopping after frame 200"));
  }
}

// The window's close request over the refusal's box does what the box's
// button does: the table leaves and the program ends. The box is not traded
// for a quit question whose cancel would leave an empty table behind.
TEST(SinglePlayerTable, TheWindowsCloseRequestOverTheRefusalLeavesAtOnce) {
  for (const RefusingKind& c : kRefusingKinds) {
    SCOPED_TRACE(c.what);
    shelltest::ProgramRun run;
    RunRefusedTable(c, [&](DDZGameView*, GameMsgBox* box) {
      const int shown = box->GetShowCount();
      cocos2d::Director::getInstance()->getOpenGLView()->requestClose();
      EXPECT_EQ(box->GetShowCount(), shown) << "the close request put another box up";
      EXPECT_EQ(box->GetText(), c.text());
    });
    EXPECT_TRUE(cocos2d::Log::contains("GameViewBase::QuitGame"));
    EXPECT_EQ(OsApiCommon::shareOsApiCommon()->GetExitCount(), 1);
    EXPECT_FALSE(cocos2d::Log::contains("stopping after frame 200"));
  }
}

// The bottom bar under the box shows the player's single-player record as
// the store keeps it, on both tables: the score, the win rate and the
// score's title, as the tables that play show them.
TEST(SinglePlayerTable, TheBarUnderTheRefusalShowsThePlayersStoredRecord) {
  for (const RefusingKind& c : kRefusingKinds) {
    SCOPED_TRACE(c.what);
    shelltest::ProgramRun run;
    YndLocalData* store = YndLocalData::sharedLocalData();
    store->setIntegerForKey(DDZGameView::kKeySingleAmount, 250);
    store->setIntegerForKey(DDZGameView::kKeySingleWins, 3);
    store->setIntegerForKey(DDZGameView::kKeySingleLosses, 1);
    ASSERT_TRUE(store->flush());
    RunRefusedTable(c, [&](DDZGameView* table, GameMsgBox* box) {
      BottomUI* bar = table->m_pBottomUI;
      if (bar == nullptr || bar->GetScoreLabel() == nullptr || bar->GetRateLabel() == nullptr ||
          bar->GetTitleLabel() == nullptr) {
        ADD_FAILURE() << "no bottom bar with the single-player record under the box";
      } else {
        EXPECT_EQ(bar->GetScoreLabel()->getString(), "250");
        EXPECT_EQ(bar->GetRateLabel()->getString(), "75");
        EXPECT_EQ(bar->GetTitleLabel()->getString(), GetScoreTitle(250));
      }
      shelltest::TapCentre(box->GetButton(true));
    });
  }
}

}  // namespace
