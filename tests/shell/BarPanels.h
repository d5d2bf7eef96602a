// The panels a player opens from a table's bar, each with the button that
// opens it, and what a click on one of those buttons must do with a panel
// open: close its own panel, or open its own in that one click, the open one
// closed or under it. The classic table's bottom bar (settings, card counter, quick
// chat, last round) and the top bars of the other tables (settings, card
// counter, quick chat but in the single-player game); the clicks go through
// the fixture's ClickAt (the engine's window object, or a real window's
// events).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "FourTables.h"
#include "classic/BottomUIPC.h"
#include "classic/LastCardTipPC.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/os/Clock.h"
#include "support/MouseClick.h"
#include "support/ScreenTour.h"
#include "widgets/CardCounterLayer.h"
#include "widgets/SetLayer.h"
#include "widgets/TalkLayer.h"
#include "widgets/TopUI.h"

namespace fourtables {

// A panel of the table as the test opens it and sees it: `open` as the code
// calls its button, `button` the button the player clicks.
struct Panel {
  std::string name;
  std::function<void()> open;
  std::function<cocos2d::Node*()> node;
  std::function<cocos2d::ui::Button*()> button = [] { return nullptr; };
};

// The bars keep their last talk click for the process while every test
// starts its clock anew: a test that clicks a talk button first moves its
// clock past the clicks an earlier test left.
inline void PastEarlierTestsClicks() { ddz::os::Clock().AdvanceMs(120000); }

inline bool IsOpen(const Panel& p) {
  const cocos2d::Node* node = p.node();
  return node != nullptr && node->isRunning() && node->isVisible();
}

inline BottomUIPC* ClassicBar(DDZGameView* view) {
  for (cocos2d::Node* child : view->getChildren())
    if (auto* bar = dynamic_cast<BottomUIPC*>(child)) return bar;
  return nullptr;
}

// The panels a player opens from the table's bar: the settings, the card
// counter and the quick chat (not on the top bars in the single-player game),
// in this order, since a top bar closes its quick chat when it opens another
// of its panels; with `lastRound` the classic bar's last round after them.
inline std::vector<Panel> BarPanels(DDZGameView* view, bool lastRound = false) {
  std::vector<Panel> panels;
  const auto settings = [] { return static_cast<cocos2d::Node*>(SetLayer::sharedIfAny()); };
  if (BottomUIPC* classicBar = ClassicBar(view)) {
    const auto press = [classicBar](int i) { classicBar->OnPanelBtnClick(classicBar->GetPanelButton(i)); };
    const auto button = [classicBar](int i) { return [classicBar, i] { return classicBar->GetPanelButton(i); }; };
    panels.push_back({"settings", [press] { press(BottomUIPC::kPanelSettings); }, settings,
                      button(BottomUIPC::kPanelSettings)});
    panels.push_back({"card counter", [press] { press(BottomUIPC::kPanelCounter); },
                      [classicBar] { return static_cast<cocos2d::Node*>(classicBar->m_pCardCounter); },
                      button(BottomUIPC::kPanelCounter)});
    panels.push_back({"quick chat", [press] { press(BottomUIPC::kPanelTalk); },
                      [classicBar] { return static_cast<cocos2d::Node*>(classicBar->GetTalkLayer()); },
                      button(BottomUIPC::kPanelTalk)});
    if (lastRound) {
      cocos2d::ui::Button* last = classicBar->GetQuickButton(BottomUIPC::kQuickLastRound);
      panels.push_back({"last round", [classicBar, last] { classicBar->OnQuickBtnClick(last); },
                        [classicBar] { return static_cast<cocos2d::Node*>(classicBar->m_pLastCardTip); },
                        [last] { return last; }});
    }
    return panels;
  }
  auto* bar = dynamic_cast<TableTopBar*>(view->m_pTopUI);
  if (bar == nullptr) return panels;
  const auto press = [bar](int i) { bar->OnTopBtnClick(bar->GetTopBtn(i)); };
  const auto button = [bar](int i) { return [bar, i] { return bar->GetTopBtn(i); }; };
  panels.push_back({"settings", [press] { press(TopUIBase::kSetBtn); }, settings, button(TopUIBase::kSetBtn)});
  panels.push_back({"card counter", [press] { press(TopUIBase::kCardCounterBtn); },
                    [bar] { return static_cast<cocos2d::Node*>(bar->GetCardCounter()); },
                    button(TopUIBase::kCardCounterBtn)});
  if (!GameViewBase::IsSinglePlayer())
    panels.push_back({"quick chat", [press] { press(TopUIBase::kTalkBtn); },
                      [bar] { return static_cast<cocos2d::Node*>(bar->GetTalkLayer()); }, button(TopUIBase::kTalkBtn)});
  return panels;
}

// Every ordered pair of the bar's panels, the same one twice included: with
// the first open, one click on the second's button closes the first when it
// is the same panel, and else opens the second, the first closed or under
// it. Each click is a mouse's, its press and release `frames` frames apart,
// through the fixture's ClickAt; the clicks come apart in time (past the
// quick chat's click gap).
inline void ExpectEachBarButtonClosesItsOwnPanelAndOpensItsPanelOverAnother(FourTableTest& t) {
  const Table& table = t.GetParam();
  // The top bars as against a game server, where they have their quick chat
  // (the classic bottom bar has it in the single-player game too).
  if (table.enter != EnterClassic) GameViewBase::m_GlobalInfo.iPlayMode = 0;
  DDZGameView* view = t.EnterTable();
  PastEarlierTestsClicks();
  const bool lastRound = ClassicBar(view) != nullptr;
  if (lastRound) {
    // A round of the three seats, the own a pass, then the own second turn:
    // the last round has that round to show.
    table.otherLandlord(t);
    for (int seat : {0, 1, 2, 0}) {
      table.playTurn(t, seat);
      if (seat == DDZGameView::kOwnSeat)
        table.ownPlays(t, {});
      else
        table.otherPlays(t, seat, {t.LowSingleOfAnotherSeat()});
    }
    table.playTurn(t, DDZGameView::kOwnSeat);
    t.Settle();
  }
  // The panels whose button the player can press (a card counter's button
  // stays grey until a hand starts).
  std::vector<Panel> panels = BarPanels(view, lastRound);
  panels.erase(std::remove_if(panels.begin(), panels.end(),
                              [](const Panel& p) { return p.button() == nullptr || !p.button()->isEnabled(); }),
               panels.end());
  ASSERT_GE(panels.size(), 2u);
  const auto closeAll = [&] {
    for (int i = 0; i < 10 && view->CloseTopPanel(); ++i) t.tick(2, 0.1f);
    t.tick(2, 0.1f);
  };
  const auto click = [&](const Panel& p, int frames) {
    cocos2d::ui::Button* button = p.button();
    ASSERT_NE(button, nullptr) << "no button for the " << p.name;
    ASSERT_TRUE(ddz::tour::ShownOnStage(button)) << "the " << p.name << " button is not shown";
    ASSERT_TRUE(button->isEnabled()) << "the " << p.name << " button is grey";
    ddz::os::Clock().AdvanceMs(600);
    t.ClickAt(ddz::tour::WorldCentre(button), frames);
    t.tick(2, 0.1f);  // the deferred removals run
  };
  for (int frames : {1, 3}) {
    for (const Panel& first : panels) {
      for (const Panel& pressed : panels) {
        SCOPED_TRACE("the " + first.name + " open, a click on the " + pressed.name + " button, " +
                     std::to_string(frames) + " frame(s) between its press and release");
        closeAll();
        ASSERT_FALSE(IsOpen(first));
        ASSERT_FALSE(IsOpen(pressed));
        click(first, ddz::test::kClickFrames);
        ASSERT_TRUE(IsOpen(first)) << "a click on its button opens no " << first.name;
        click(pressed, frames);
        if (&first == &pressed) {
          EXPECT_FALSE(IsOpen(first)) << "its own button left the " << first.name << " open";
          continue;
        }
        EXPECT_TRUE(IsOpen(pressed)) << "the click only closed the " << first.name;
        if (IsOpen(first) && IsOpen(pressed)) {
          // The back key closes the one on top: the one the click opened.
          view->CloseTopPanel();
          t.tick(2, 0.1f);
          EXPECT_FALSE(IsOpen(pressed)) << "the " << pressed.name << " lies under the " << first.name;
        }
      }
    }
  }
  closeAll();
}

}  // namespace fourtables
