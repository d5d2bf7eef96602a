// The table's seats while a result window stands over them.
//
// The window dims the table and lights its title from behind with the win
// burst; what a player reads off the seats at the result (each seat's head,
// its signs, money box and 破产 tag, its card stack, the cards it kept) must
// stay whole, neither under the burst's light nor cut by the window's
// panel. So while the window stands the seats stand over it: each seat
// widget of the owner view (and the rows the view shows besides,
// DDZGameView::ExtraResultRows) goes just above the window in the view's
// drawing order, and back to its own place in it when the window goes. The
// other seats' card stacks go out of sight meanwhile, as the own hand does:
// their cards lie face up in the kept rows, and a stack would stand over the
// window's title where a seat sits above it. The window lays the kept cards
// clear of itself and of the seats' figures (ResultLayer, SRResultLayer);
// the owner view keeps every widget, this only holds a reference while one
// stands raised or hidden.
#pragma once

#include <vector>

namespace cocos2d {
class Node;
}
class DDZGameView;

namespace resultparts {

class SeatsOverTheWindow {
 public:
  SeatsOverTheWindow() = default;
  SeatsOverTheWindow(const SeatsOverTheWindow&) = delete;
  SeatsOverTheWindow& operator=(const SeatsOverTheWindow&) = delete;
  ~SeatsOverTheWindow();

  // Raises every seat widget of `view` that the view holds as a child just
  // above `window`, a child of the view too, and hides the other seats'
  // card stacks; nothing when the window is not the view's child.
  void Raise(DDZGameView& view, const cocos2d::Node& window);
  // Each raised widget back at its own place in the drawing order (where it
  // still is the view's child), in its old order among the view's children
  // of its z-order; each hidden stack shown again.
  void Lower();

 private:
  struct Raised {
    cocos2d::Node* node;  // retained while raised
    int zOrder;
  };
  cocos2d::Node* m_pParent = nullptr;  // the view, not owned
  std::vector<Raised> m_vcRaised;
  std::vector<cocos2d::Node*> m_vcHidden;  // retained while hidden
  // The view's children in their drawing order when the widgets rose (only
  // compared with the children it has, never followed).
  std::vector<const cocos2d::Node*> m_vcOrder;
};

// The seat widgets and rows of `view` a window raises, each once: all but
// the own cards and the other seats' card stacks.
std::vector<cocos2d::Node*> SeatWidgetsOf(const DDZGameView& view);

}  // namespace resultparts
