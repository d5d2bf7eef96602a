// The panels a player opens from a table's bar, each with the button that
// opens it, and what a click on one of those buttons must do with a panel
// open: close its own panel whatever holds the button back, or open its own
// in that one click, the open one closed or under it. The classic table's bottom bar (settings, card counter, quick
// chat, last round) and the top bars of the other tables (settings, card
// counter, quick chat but in the single-player game); the clicks go through
// the fixture's ClickAt (the engine's window object, or a real window's
// events).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "FourTables.h"
#include "classic/BottomUIPC.h"
#include "classic/DDZPackLayer.h"
#include "classic/LastCardTipPC.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/os/Clock.h"
#include "support/ButtonLook.h"
#include "support/MouseClick.h"
#include "support/ScreenTour.h"
#include "widgets/CardCounterLayer.h"
#include "widgets/SRTopUI.h"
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
// starts its clock anew: a test that clicks a talk button first forgets the
// clicks an earlier test left.
inline void PastEarlierTestsClicks() {
  TopUI::ForgetTalkClicks();
  SRTopUI::ForgetTalkClicks();
}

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
// of its panels; on the classic bar the backpack after them, and with
// `lastRound` the last round.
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
    panels.push_back({"backpack", [press] { press(BottomUIPC::kPanelPack); },
                      [classicBar] { return static_cast<cocos2d::Node*>(classicBar->GetPackLayer()); },
                      button(BottomUIPC::kPanelPack)});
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

// Clicks on the bar's buttons as a quick player makes them: a click that
// opens a panel comes past the quick chat's click gap from the last one, the
// next click at once, inside that gap.
inline constexpr unsigned kPastTheClickGapMs = 600;
inline constexpr unsigned kClickGapMs = BottomUIPC::kTalkClickGapMs;
static_assert(TableTopBar::kTalkClickGapMs == kClickGapMs);

using ddz::test::DrawnLit;

// Greys the bar's panel buttons as the table does (the classic bar at the
// result, a top bar under the tournament's waiting screens), or lights them
// again.
inline void GreyBarButtons(DDZGameView* view, bool grey) {
  if (BottomUIPC* bar = ClassicBar(view)) {
    if (grey) {
      bar->DisableHandButtons();
      return;
    }
    bar->EnableHandButtons();
    bar->EnableLastRoundButton();
    return;
  }
  if (view->m_pTopUI != nullptr) view->m_pTopUI->SetTopBtnsEnabled(!grey);
}

// A click on a panel's own button closes it whatever holds the button back,
// and a click on another bar button opens that button's panel:
// - every ordered pair of the bar's panels, the same one twice included: with
//   the first open, one click on the second's button closes the first when it
//   is the same panel (a second click inside the quick chat's click gap), and
//   else opens the second, the first closed or under it;
// - with a panel open and the bar's buttons greyed, a click on its grey
//   button closes it;
// - at the table's result, a panel opened before it closes at a click on its
//   button, grey or gated as the result left it, and each bar button drawn
//   lit opens its panel while one drawn unlit opens nothing.
// Each click is a mouse's, its press and release 0, 1 or 3 frames apart,
// through the fixture's ClickAt.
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
    t.ClickAt(ddz::tour::WorldCentre(button), frames);
    t.tick(2, 0.1f);  // the deferred removals run
  };
  // Opens `p` with a click past the click gap; the next click comes inside it.
  const auto open = [&](const Panel& p) {
    closeAll();
    ddz::os::Clock().AdvanceMs(kPastTheClickGapMs);
    const std::uint64_t clickedAt = ddz::os::Clock().NowMs();
    click(p, ddz::test::kClickFrames);
    ASSERT_TRUE(IsOpen(p)) << "a click on its button opens no " << p.name;
    ASSERT_LT(ddz::os::Clock().NowMs() - clickedAt, kClickGapMs) << "the next click comes past the click gap";
  };
  for (int frames : {0, 1, 3}) {
    for (const Panel& first : panels) {
      for (const Panel& pressed : panels) {
        SCOPED_TRACE("the " + first.name + " open, a click on the " + pressed.name + " button, " +
                     std::to_string(frames) + " frame(s) between its press and release");
        ASSERT_NO_FATAL_FAILURE(open(first));
        if (&first != &pressed) {
          ASSERT_FALSE(IsOpen(pressed));
        }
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
    for (const Panel& p : panels) {
      SCOPED_TRACE("the " + p.name + " open, its button greyed, " + std::to_string(frames) +
                   " frame(s) between the press and release of a click on it");
      ASSERT_NO_FATAL_FAILURE(open(p));
      GreyBarButtons(view, true);
      ASSERT_FALSE(DrawnLit(p.button())) << "the greyed " << p.name << " button is drawn lit";
      click(p, frames);
      EXPECT_FALSE(IsOpen(p)) << "a click on its grey button left the " << p.name << " open";
      GreyBarButtons(view, false);
    }
  }
  closeAll();
  if (table.showResult == nullptr) return;
  // The result: a panel opened before it (the quick chat where the bar has
  // one) closes at a click on its own button, whatever the result did to it.
  const auto chat = std::find_if(panels.begin(), panels.end(), [](const Panel& p) { return p.name == "quick chat"; });
  const Panel& kept = chat != panels.end() ? *chat : panels.front();
  ASSERT_NO_FATAL_FAILURE(open(kept));
  table.showResult(t);
  {
    SCOPED_TRACE("at the result, the " + kept.name + " open before it");
    ASSERT_TRUE(IsOpen(kept)) << "the result closed the " << kept.name;
    click(kept, ddz::test::kClickFrames);
    EXPECT_FALSE(IsOpen(kept)) << "a click on its button left the " << kept.name << " open";
  }
  // A bar button the result leaves lit answers; one that answers nothing is
  // drawn unlit.
  for (const Panel& p : panels) {
    SCOPED_TRACE("at the result, a click on the " + p.name + " button");
    closeAll();
    ddz::os::Clock().AdvanceMs(kPastTheClickGapMs);
    const bool lit = DrawnLit(p.button());
    click(p, ddz::test::kClickFrames);
    EXPECT_EQ(IsOpen(p), lit) << "the button is drawn " << (lit ? "lit" : "unlit");
  }
  closeAll();
}

}  // namespace fourtables
