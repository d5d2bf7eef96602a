// The panels a player opens on a staged table, as stages of its run
// (support/StageRun.h): each opened as a player opens it, by a press on its
// button or on another seat's head through the window's input, looked at
// once it has come to rest, then closed again as a player closes it (Escape,
// a second press on its button, a press beside it) in a stage the run passes
// through without a look. The opening stage asserts its panel open, the
// closing one that it closed. And the pages of the new player's guide, each
// looked at when it stands in its full light (StageRun::Watch).
//
// The tables' own panels: another seat's info popup, the quick chat, the card
// counter and the settings on every staged table; the Super table's rules
// where it has them; the four-player table's gold-task panel; the
// tournament's ranking list. No GoogleTest here.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "compete/CompeteGameView.h"
#include "compete/CompeteTableUI.h"
#include "compete/RankListLayer.h"
#include "platform/engine/cocos2d.h"
#include "platform/gamebase/GameMsgBox.h"
#include "support/ScreenTour.h"
#include "support/StageRun.h"
#include "support/TableLook.h"
#include "support/WindowEvents.h"
#include "table/DDZGameView.h"
#include "widgets/OtherPlayerInfo.h"
#include "widgets/PlayerShow.h"
#include "widgets/SetLayer.h"
#include "widgets/CardCounterLayer.h"
#include "widgets/SRTopUI.h"
#include "widgets/TalkLayer.h"
#include "widgets/TopUIBase.h"

namespace ddz::test {

// A press at the centre of `node` through the window's input; false (and no
// press) when the node is not on the screen.
inline bool PressOn(const cocos2d::Node* node) {
  if (node == nullptr || !ddz::tour::ShownOnStage(node)) return false;
  PressAt(ddz::tour::WorldCentre(node));
  return true;
}

// Where a player clicks to open seat `seat`'s info popup: the middle of its
// head's picture as drawn; null when the seat shows no head.
inline const cocos2d::Node* DrawnHead(const DDZGameView& view, int seat) {
  const PlayerShow* show = view.m_pPlayerShow[seat];
  return show != nullptr ? show->GetHeadImage() : nullptr;
}

// One panel of a table: the name of its screen, what a player presses to
// open it, the panel once open (null while closed), and how it closes.
struct TablePanel {
  enum class Close { kEscape, kPressAgain, kPressBeside };
  const char* name;
  std::function<const cocos2d::Node*(DDZGameView&)> press;
  std::function<const cocos2d::Node*(DDZGameView&)> open;
  Close close = Close::kEscape;
};

// Whether `node` stands on the screen.
inline bool Open(const cocos2d::Node* node) { return node != nullptr && ddz::tour::ShownOnStage(node); }

// A button of the top bar of the tournament, Super and four-player tables.
inline const cocos2d::Node* TopButton(DDZGameView& view, int index) {
  auto* bar = dynamic_cast<TopUIBase*>(view.m_pTopUI);
  return bar != nullptr ? bar->GetTopBtn(index) : nullptr;
}

// The open panel of the view's widgets (what the back key closes) that is
// `T`, else null.
template <class T>
const cocos2d::Node* OpenPanelOf(DDZGameView& view) {
  for (const cocos2d::Node* panel : ddz::tour::PanelsOpen(view))
    if (dynamic_cast<const T*>(panel) != nullptr || ddz::tour::AncestorOf<T>(panel) != nullptr) return panel;
  return nullptr;
}

// The panels every staged table has: seat 0's info popup and the top bar's
// quick chat (closed by a press beside its list), card counter and settings.
inline std::vector<TablePanel> CommonPanels() {
  return {
      {"info-popup", [](DDZGameView& v) { return DrawnHead(v, 0); },
       [](DDZGameView& v) -> const cocos2d::Node* {
         const cocos2d::Node* popup = v.m_pOtherPlayerInfo[0];
         return Open(popup) ? popup : nullptr;
       }},
      {"chat", [](DDZGameView& v) { return TopButton(v, TopUIBase::kTalkBtn); },
       [](DDZGameView& v) { return OpenPanelOf<TalkLayer>(v); }},
      {"card-counter", [](DDZGameView& v) { return TopButton(v, TopUIBase::kCardCounterBtn); },
       [](DDZGameView& v) { return OpenPanelOf<CardCounterLayer>(v); }},
      {"settings", [](DDZGameView& v) { return TopButton(v, TopUIBase::kSetBtn); },
       [](DDZGameView& v) { return OpenPanelOf<SetLayer>(v); }},
  };
}

// The four-player table's gold-task panel, opened and closed by the gold
// card's button.
inline TablePanel GoldTaskPanel() {
  return {"gold-task",
          [](DDZGameView& v) -> const cocos2d::Node* {
            auto* bar = dynamic_cast<SRTopUI*>(v.m_pTopUI);
            return bar != nullptr ? bar->GetGoldCardBtn() : nullptr;
          },
          [](DDZGameView& v) -> const cocos2d::Node* {
            auto* bar = dynamic_cast<SRTopUI*>(v.m_pTopUI);
            return bar != nullptr && Open(bar->GetGoldTips()) ? bar->GetGoldTips() : nullptr;
          },
          TablePanel::Close::kPressAgain};
}

// The tournament's ranking list, opened by a press on the bar's rank panel
// and closed by a press beside it.
inline TablePanel RankingList() {
  return {"ranking-list",
          [](DDZGameView& v) -> const cocos2d::Node* {
            auto* compete = dynamic_cast<CompeteGameView*>(&v);
            return compete != nullptr && compete->m_pCompeteTableUI != nullptr
                       ? compete->m_pCompeteTableUI->GetRankPanel()
                       : nullptr;
          },
          [](DDZGameView& v) -> const cocos2d::Node* {
            auto* compete = dynamic_cast<CompeteGameView*>(&v);
            const cocos2d::Node* list = compete != nullptr && compete->m_pCompeteTableUI != nullptr
                                            ? compete->m_pCompeteTableUI->GetRankList()
                                            : nullptr;
            return Open(list) ? list : nullptr;
          },
          TablePanel::Close::kPressBeside};
}

// An empty place of the felt, under the top bar between the seats.
inline const cocos2d::Vec2 kEmptyFelt(640, 600);

// Two stages per panel: the panel opened and looked at, then closed.
template <class View>
std::vector<typename StageRun<View>::Stage> PanelStages(const std::vector<TablePanel>& panels) {
  using Stage = typename StageRun<View>::Stage;
  constexpr int kOpenFrames = 20;
  constexpr int kCloseFrames = 10;
  std::vector<Stage> stages;
  for (const TablePanel& panel : panels) {
    Stage opened{panel.name, kOpenFrames, [panel](View& view) { PressOn(panel.press(view)); }};
    opened.ready = [panel](View& view) {
      const cocos2d::Node* open = panel.open(view);
      return open != nullptr && !ddz::tour::AnyActionRuns(const_cast<cocos2d::Node*>(open));
    };
    opened.subject = [panel](View& view) -> std::string {
      if (panel.press(view) == nullptr || !ddz::tour::ShownOnStage(panel.press(view)))
        return "nothing to press that opens it";
      return panel.open(view) != nullptr ? "" : "the panel is not open";
    };
    Stage closed{"_closed", kCloseFrames, [panel](View& view) {
                   switch (panel.close) {
                     case TablePanel::Close::kEscape: PressEscape(); break;
                     case TablePanel::Close::kPressAgain: PressOn(panel.press(view)); break;
                     case TablePanel::Close::kPressBeside: PressAt(kEmptyFelt); break;
                   }
                 }};
    closed.subject = [panel](View& view) -> std::string {
      if (panel.open(view) != nullptr) return std::string("the ") + panel.name + " did not close";
      return GameMsgBox::shareMessageBox()->IsOpen() ? std::string("a question came up as the ") + panel.name + " closed" : "";
    };
    stages.push_back(std::move(opened));
    stages.push_back(std::move(closed));
  }
  return stages;
}

// A stage that waits, without a look, until the guide has left the table,
// so that each of its pages is watched for before the hand's result.
template <class View>
typename StageRun<View>::Stage GuideDone() {
  return {"_guide-done", 1, [](View&) {}, [](View& view) {
            for (const cocos2d::Node* child : view.getChildren())
              if (dynamic_cast<const PlayerGuide*>(child) != nullptr) return false;
            return true;
          }};
}

// The guide's pages, each watched for in its full light as `guide-page-<k>`
// while the turn clock stands still (the clock on its way to a seat is
// judged where it comes to rest).
template <class View>
void WatchGuidePages(StageRun<View>& run) {
  for (int k = 0; k < PlayerGuide::kPointerPage; ++k)
    run.Watch("guide-page-" + std::to_string(k), [k](View& view) {
      cocos2d::Node* clock = view.m_pGameClock;
      return ddz::tour::GuidePageInFullLight(&view, k) && (clock == nullptr || !ddz::tour::AnyActionRuns(clock));
    });
}

}  // namespace ddz::test
