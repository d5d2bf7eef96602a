// The panels a player opens on a table and closes again: another player's
// info popup, the settings, the quick chat, the card counter, the last
// round, the rules. The back key closes the one drawn on top
// (DDZGameView::CloseTopPanel). The table base does not know the widgets, so
// it asks each widget of the view that holds panels for those open now,
// wherever in the view's tree it stands: a bar answers for the panels its
// buttons open, a panel that stands on the table answers for itself.
#pragma once

#include <functional>
#include <vector>

namespace cocos2d {
class Node;
}

// A panel open now: the node it is drawn as (what lies over what is judged
// by it), and how its own button or touch closes it. `keptOpen`: a strip the
// player keeps open on the table while the hand goes on (the card counter),
// rather than a window they read and close; the table keeps what it shows
// clear of such a strip (DDZGameView::KeepBottomCardsInSight).
struct OpenTablePanel {
  cocos2d::Node* node = nullptr;
  std::function<void()> close;
  bool keptOpen = false;
};

// Whether `a` is drawn over `b`: at their nearest common parent the branch
// that holds `a` comes later in the drawing order (local z, then arrival).
// False when they stand in two trees or `a` holds `b`.
bool DrawnOver(const cocos2d::Node* a, const cocos2d::Node* b);

// A widget of a table view that holds panels.
class ITablePanelHolder {
 public:
  virtual ~ITablePanelHolder() = default;
  // Appends the panels it holds that are open now: on the stage and shown.
  virtual void AddOpenPanels(std::vector<OpenTablePanel>& open) = 0;
};
