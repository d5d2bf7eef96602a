// The panels a player opens from a table's bar, each with the button that
// opens it: the classic table's bottom bar (settings, card counter, quick
// chat, last round) and the top bars of the other tables (settings, card
// counter, quick chat but in the single-player game).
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

}  // namespace fourtables
