// What the player's clicks and the back key do on every table: a click on an
// own turn button does what the button does and never opens another
// player's popup, while a click on a head does; the back key closes the
// panel drawn on top, one a press, then asks the table's quit question. The
// classic, tournament, four-player and Super tables, through the window's
// input (clicks) and the game scene's back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "FourTables.h"
#include "OwnTurnClicks.h"
#include "classic/BottomUIPC.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/gamebase/GameMsgBox.h"
#include "shell/QorvDDZGameScene.h"
#include "support/HeadClicks.h"
#include "widgets/PlayerShow.h"
#include "support/ScreenTour.h"
#include "widgets/CardCounterLayer.h"
#include "widgets/OtherPlayerInfo.h"
#include "widgets/SetLayer.h"
#include "widgets/TalkLayer.h"
#include "widgets/TopUI.h"

namespace {

using fourtables::Frame;
using TableControls = fourtables::FourTableTest;

class TableControlsTest : public TableControls {
 protected:
  void TearDown() override {
    SetLayer::destroyInstance();
    TableControls::TearDown();
  }
};

// The own turn's buttons of every table take their clicks, a grey one too,
// and no click on them opens another player's popup; a click on each head
// still opens that player's popup (support in OwnTurnClicks.h).
TEST_P(TableControlsTest, TheOwnTurnButtonsDoWhatTheyShowAndOnlyTheHeadsOpenPopups) {
  ExpectTheOwnTurnButtonsDoWhatTheyShow(*this);
}

// A panel of the table as the test opens it and sees it.
struct Panel {
  std::string name;
  std::function<void()> open;
  std::function<cocos2d::Node*()> node;
};

// The panels a player opens from the table's bar: the settings, the card
// counter and the quick chat (not on the top bars in the single-player game),
// in this order, since a top bar closes its quick chat when it opens another
// of its panels.
std::vector<Panel> BarPanels(DDZGameView* view) {
  std::vector<Panel> panels;
  const auto settings = [] { return static_cast<cocos2d::Node*>(SetLayer::sharedIfAny()); };
  BottomUIPC* classicBar = nullptr;
  for (cocos2d::Node* child : view->getChildren())
    if (auto* bar = dynamic_cast<BottomUIPC*>(child)) classicBar = bar;
  if (classicBar != nullptr) {
    const auto press = [classicBar](int i) { classicBar->OnPanelBtnClick(classicBar->GetPanelButton(i)); };
    panels.push_back({"settings", [press] { press(BottomUIPC::kPanelSettings); }, settings});
    panels.push_back({"card counter", [press] { press(BottomUIPC::kPanelCounter); },
                      [classicBar] { return static_cast<cocos2d::Node*>(classicBar->m_pCardCounter); }});
    panels.push_back({"quick chat", [press] { press(BottomUIPC::kPanelTalk); },
                      [classicBar] { return static_cast<cocos2d::Node*>(classicBar->GetTalkLayer()); }});
    return panels;
  }
  auto* bar = dynamic_cast<TableTopBar*>(view->m_pTopUI);
  if (bar == nullptr) return panels;
  const auto press = [bar](int i) { bar->OnTopBtnClick(bar->GetTopBtn(i)); };
  panels.push_back({"settings", [press] { press(TopUIBase::kSetBtn); }, settings});
  panels.push_back({"card counter", [press] { press(TopUIBase::kCardCounterBtn); },
                    [bar] { return static_cast<cocos2d::Node*>(bar->GetCardCounter()); }});
  if (!GameViewBase::IsSinglePlayer())
    panels.push_back({"quick chat", [press] { press(TopUIBase::kTalkBtn); },
                      [bar] { return static_cast<cocos2d::Node*>(bar->GetTalkLayer()); }});
  return panels;
}

// Escape at the table, as the game scene hears it: each press closes the
// panel drawn on top, one a press, whichever bar or seat it belongs to; with
// none left it asks the table's quit question, and the next press cancels
// that. Another player's info popup is opened first by a click on the head;
// the bar's panels opened after it lie over it (or close it where the bar
// lies under the popups).
TEST_P(TableControlsTest, EscapeClosesThePanelOnTopOneAPressThenAsksTheTablesQuitQuestion) {
  const fourtables::Table& table = GetParam();
  EnterTable();
  auto* game = new QorvDDZGameScene();
  view->retain();  // the scene's reference, given back when it goes
  GameSceneBase::m_pGameView = view;

  const int seat = table.otherSeats.front();
  OtherPlayerInfo* popup = view->m_pOtherPlayerInfo[seat];
  std::vector<Panel> panels = {{"info popup", [&] { tap(ddz::test::HeadClicks(view->m_pPlayerShow[seat]).at(0).at); },
                                [popup] { return static_cast<cocos2d::Node*>(popup); }}};
  for (Panel& p : BarPanels(view)) panels.push_back(std::move(p));
  ASSERT_GE(panels.size(), 3u);
  const auto isOpen = [](const Panel& p) {
    const cocos2d::Node* node = p.node();
    return node != nullptr && node->isRunning() && node->isVisible();
  };
  // The four-player table's top bar lies under the seats' popups: a panel
  // opened from it closes an open popup rather than lie under it.
  const bool barUnderPopups = std::string(table.name) == "FourPlayer";
  // What stands open now, in the order opened.
  std::vector<const Panel*> open;
  for (const Panel& p : panels) {
    SCOPED_TRACE("opening the " + p.name);
    // The card counter may stand open from the deal: it opens again on top.
    if (isOpen(p)) {
      p.open();
      tick(1, 0.1f);
    }
    ddz::os::Clock().AdvanceMs(600);  // past the click gaps
    p.open();
    tick(1, 0.1f);
    ASSERT_TRUE(isOpen(p));
    if (barUnderPopups && !open.empty() && open.front() == &panels.front()) {
      EXPECT_FALSE(isOpen(panels.front())) << "the popup stays over the bar's panel";
      open.erase(open.begin());
    }
    for (const Panel* other : open) EXPECT_TRUE(isOpen(*other)) << other->name << " closed";
    open.push_back(&p);
  }
  GameMsgBox* box = GameMsgBox::shareMessageBox();
  while (!open.empty()) {
    const Panel* top = open.back();
    SCOPED_TRACE("the " + top->name + " on top");
    game->OnBackKey();
    tick(2, 0.1f);  // the deferred removals run
    EXPECT_FALSE(box->IsOpen()) << "the quit question over a panel";
    EXPECT_FALSE(isOpen(*top)) << "it stays";
    open.pop_back();
    for (const Panel* other : open) EXPECT_TRUE(isOpen(*other)) << other->name << " closed with it";
  }
  game->OnBackKey();
  EXPECT_TRUE(box->IsOpen()) << "no quit question with every panel closed";
  game->OnBackKey();
  EXPECT_FALSE(box->IsOpen()) << "the back key cancels the quit question";
  game->release();
}

INSTANTIATE_TEST_SUITE_P(EveryTable, TableControlsTest, testing::ValuesIn(fourtables::kTables), fourtables::TableName);

}  // namespace
