// DDZGameView: the panel opened last lies on top, and the back key closes
// the table's panel drawn on top, one a press; the window's close request
// takes the way on of a box with one button, leaves at once a table whose
// only way on is to leave, and else asks the table's quit question.
#include <algorithm>
#include <string>
#include <vector>

#include "cards/SelfHandCard.h"
#include "platform/engine/Log.h"
#include "platform/gamebase/GameMsgBox.h"
#include "table/DDZGameView.h"
#include "table/TablePanels.h"

namespace {

// Every holder shown under `node`, however deep, adds the panels it has open;
// a panel two holders answer for is listed once.
void AddOpenPanelsUnder(cocos2d::Node* node, std::vector<OpenTablePanel>& open) {
  for (cocos2d::Node* child : node->getChildren()) {
    if (!child->isVisible()) continue;
    if (auto* holder = dynamic_cast<ITablePanelHolder*>(child)) {
      std::vector<OpenTablePanel> found;
      holder->AddOpenPanels(found);
      for (OpenTablePanel& panel : found) {
        const auto same = [&panel](const OpenTablePanel& p) { return p.node == panel.node; };
        if (panel.node != nullptr && std::none_of(open.begin(), open.end(), same)) open.push_back(std::move(panel));
      }
    }
    AddOpenPanelsUnder(child, open);
  }
}

}  // namespace

bool DrawnOver(const cocos2d::Node* a, const cocos2d::Node* b) {
  std::vector<cocos2d::Node*> upA, upB;
  for (cocos2d::Node* n = const_cast<cocos2d::Node*>(a); n != nullptr; n = n->getParent()) upA.push_back(n);
  for (cocos2d::Node* n = const_cast<cocos2d::Node*>(b); n != nullptr; n = n->getParent()) upB.push_back(n);
  auto ia = upA.rbegin(), ib = upB.rbegin();
  if (ia == upA.rend() || ib == upB.rend() || *ia != *ib) return false;  // not one tree
  cocos2d::Node* common = *ia;
  for (++ia, ++ib; ia != upA.rend() && ib != upB.rend() && *ia == *ib; ++ia, ++ib) common = *ia;
  if (ia == upA.rend()) return false;  // `a` holds `b`
  if (ib == upB.rend()) return true;   // `b` holds `a`
  return common->getChildren().getIndex(*ia) > common->getChildren().getIndex(*ib);
}

std::vector<OpenTablePanel> DDZGameView::OpenPanels() {
  std::vector<OpenTablePanel> open;
  AddOpenPanelsUnder(this, open);
  return open;
}

bool DDZGameView::CloseTopPanel() {
  std::vector<OpenTablePanel> open = OpenPanels();
  if (open.empty()) return false;
  auto top = open.begin();
  for (auto it = open.begin(); it != open.end(); ++it)
    if (DrawnOver(it->node, top->node)) top = it;
  if (top->close) top->close();
  return true;
}

void DDZGameView::OnPanelOpened(cocos2d::Node* panel) {
  if (panel == nullptr || !panel->isVisible()) return;
  for (const OpenTablePanel& other : OpenPanels())
    if (other.node != panel && other.close && DrawnOver(other.node, panel)) other.close();
  KeepBottomCardsInSight();
}

bool DDZGameView::IsOnlyLeaving() {
  if (m_bRefused) return true;
  auto* hand = dynamic_cast<SelfHandCard*>(m_pHandCard[kOwnSeat]);
  return hand != nullptr && hand->IsLeavingAfterAutoPlays();
}

bool DDZGameView::HasBoxWithOneWayOn() const {
  const GameMsgBox* box = GameMsgBox::shareMessageBox();
  return box->IsOpen() && box->GetTarget() == this && box->HasConfirmButton() && !box->HasCancelButton() &&
         box->GetConfirmAction() != nullptr;
}

void DDZGameView::AnswerCloseRequest() {
  if (HasBoxWithOneWayOn()) {
    // The question would stand in the box's place, and its cancel leave the
    // table with neither.
    cocos2d::log("the close request takes the way on of the box over the table");
    GameMsgBox::shareMessageBox()->PressConfirm();
    return;
  }
  if (IsOnlyLeaving()) {
    cocos2d::log("the table's only way on is to leave: the close request leaves it");
    QuitGame(nullptr);
    return;
  }
  ShowQuitMsgBox();
}

void DDZGameView::RefuseTable(const std::string& text) {
  m_bRefused = true;
  GameMsgBox::shareMessageBox()->ShowMessage(text.c_str(), 1, this,
                                             static_cast<cocos2d::SEL_MenuHandler>(&GameViewBase::QuitGame));
}
