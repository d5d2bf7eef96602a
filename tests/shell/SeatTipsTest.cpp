// Every table's seat tips with a panel of its bar open: each seat's bubble,
// with the longest line the idle tip says, reads whole beside the open panel
// or over it, never with its words running under the panel's edge
// (support/TableLook.h). The panels open and close by clicks on their bar
// buttons, in the play of a hand, when the card counter's button is lit.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "BarPanels.h"
#include "FourTables.h"
#include "gamedata/GameKinds.h"
#include "gamedata/TextTables.h"
#include "platform/os/Clock.h"
#include "support/ScreenTour.h"
#include "support/TableLook.h"
#include "widgets/TalkLayer.h"

namespace {

using SeatTips = fourtables::FourTableTest;

// The longest of the lines the idle tip picks from.
std::string LongestIdleLine() {
  std::string longest;
  for (int line = TalkTip::kIdleTipFirstLine; line < TalkTip::kIdleTipFirstLine + TalkTip::kIdleTipLines; ++line)
    if (GameText(line).size() > longest.size()) longest = GameText(line);
  return longest;
}

// The kind of table running, as the program's scene records it before it
// makes the view (the tips take their places by it); the earlier one back
// at the end.
class RunningTableKind {
 public:
  explicit RunningTableKind(const std::string& table) : m_iWas(g_iGameViewType) {
    const std::map<std::string, int> kinds = {{"Classic", ddz::kViewClassic},
                                              {"Tournament", ddz::kViewCompete},
                                              {"FourPlayer", ddz::kViewFourPlayer},
                                              {"Super", ddz::kViewSuper}};
    g_iGameViewType = kinds.at(table);
  }
  ~RunningTableKind() { g_iGameViewType = m_iWas; }
  RunningTableKind(const RunningTableKind&) = delete;
  RunningTableKind& operator=(const RunningTableKind&) = delete;

 private:
  int m_iWas;
};

TEST_P(SeatTips, EachSeatsTipReadsWholeBesideOrOverEveryPanelOfTheBar) {
  const fourtables::Table& table = GetParam();
  // The tournament's and the four-player table's top bars as against a game
  // server, where they have their quick chat; the classic bar has it in the
  // single-player game too, and the Super table's counter lights in the
  // single-player deal it is given here.
  if (table.enter == fourtables::EnterCompete || table.enter == fourtables::EnterFourPlayer)
    GameViewBase::m_GlobalInfo.iPlayMode = 0;
  const RunningTableKind kind(table.name);
  DDZGameView* view = EnterTable();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->m_pTalkTip, nullptr);
  // Into the play: another seat leads.
  table.otherLandlord(*this);
  const int first = table.otherSeats.front();
  table.playTurn(*this, first);
  table.otherPlays(*this, first, {LowSingleOfAnotherSeat()});
  Settle();
  for (int i = 0; i < 10 && view->CloseTopPanel(); ++i) tick(2, 0.1f);
  fourtables::PastEarlierTestsClicks();
  const std::string line = LongestIdleLine();
  ASSERT_FALSE(line.empty());

  std::vector<std::string> looked;
  for (const fourtables::Panel& panel : fourtables::BarPanels(view)) {
    SCOPED_TRACE(panel.name);
    cocos2d::ui::Button* button = panel.button();
    if (button == nullptr || !ddz::tour::ShownOnStage(button) || !button->isEnabled()) continue;
    ddz::os::Clock().AdvanceMs(600);  // past the bars' click gaps
    ClickAt(ddz::tour::WorldCentre(button));
    tick(3, 0.1f);
    ASSERT_TRUE(fourtables::IsOpen(panel)) << "its button opened nothing";
    // Every seat speaks at once, each in its own place.
    for (int seat = 0; seat < TalkTip::kSeats; ++seat) view->m_pTalkTip->Talk(seat, line);
    tick(1, 0.05f);
    int tips = 0;
    for (int seat = 0; seat < TalkTip::kSeats; ++seat)
      if (view->m_pTalkTip->GetBubble(seat) != nullptr) ++tips;
    EXPECT_EQ(tips, table.enter == fourtables::EnterFourPlayer ? 4 : 3);
    const ddz::tour::TableFrame frame(Scene(), *view);
    for (const std::string& p : ddz::tour::SeatTipsCutByAPanel(frame, panel.node(), *view)) ADD_FAILURE() << p;
    looked.push_back(panel.name);
    for (int i = 0; i < 10 && view->CloseTopPanel(); ++i) tick(2, 0.1f);
    tick(2, 0.1f);
  }
  EXPECT_NE(std::find(looked.begin(), looked.end(), "card counter"), looked.end())
      << "the card counter did not open";
}

INSTANTIATE_TEST_SUITE_P(EveryTable, SeatTips, testing::ValuesIn(fourtables::kTables), fourtables::TableName);

}  // namespace
