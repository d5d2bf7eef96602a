// The new player's guide on the tables that show it, the four-player and the
// Super table: from the end of a new player's first deal until the guide
// takes itself off, with the other seats' plays on the table and the own
// turn running, no page nor the pointer lies over or under what the player
// reads (the layout check's rule, support/TableLook.h: the played and own
// cards, the heads, the card counts, the turn clock, the own turn's buttons,
// the bars' values), each stands inside the window, and every page shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "FourTables.h"
#include "cardlogic/CardCodes.h"
#include "support/ScreenTour.h"
#include "support/TableLook.h"
#include "widgets/LobbyTopBull.h"

namespace {

using NewPlayerGuide = fourtables::FourTableTest;

PlayerGuide* GuideOn(DDZGameView* view) {
  for (cocos2d::Node* child : view->getChildren())
    if (auto* guide = dynamic_cast<PlayerGuide*>(child)) return guide;
  return nullptr;
}

TEST_P(NewPlayerGuide, ItsPagesStandClearOfTheSeatsCardsAndHeadsInsideTheWindow) {
  const fourtables::Table& table = GetParam();
  GameViewBase::m_GlobalInfo.iGuideShowTimes = 0;
  GameViewBase::m_GlobalInfo.bGuideShown = 0;
  DDZGameView* view = EnterTable();
  ASSERT_NE(GuideOn(view), nullptr) << "a new player's first deal ends with the guide";

  // The landlord elsewhere, a single card of each other seat on the table
  // (each a card the own hand does not hold) and the own turn.
  table.otherLandlord(*this);
  const std::vector<int> held = OwnHand()->HandCodes();
  int code = 0;
  for (int seat : table.otherSeats) {
    while (std::find(held.begin(), held.end(), code) != held.end()) ++code;
    table.playTurn(*this, seat);
    table.otherPlays(*this, seat, {ddz::CodeToCardByte(code++)});
  }
  table.playTurn(*this, DDZGameView::kOwnSeat);
  tick(2, 0.05f);
  for (int seat : table.otherSeats) ASSERT_GT(view->m_pSendCard[seat]->GetCardCount(), 0) << "seat " << seat;

  std::set<std::string> problems;
  std::set<int> pagesSeen;
  for (int frame = 0; frame < 300 && GuideOn(view) != nullptr; ++frame) {
    // The turn comes round again before its clock runs out.
    if (frame % 100 == 99) table.playTurn(*this, DDZGameView::kOwnSeat);
    tick(1, 0.1f);
    PlayerGuide* guide = GuideOn(view);
    if (guide == nullptr) break;
    for (int k = 0; k < PlayerGuide::kPages; ++k) {
      cocos2d::Sprite* page = guide->GetPage(k);
      if (page == nullptr || !ddz::tour::ShownOnStage(page) || page->getOpacity() == 0) continue;
      pagesSeen.insert(k);
      const cocos2d::Rect box = ddz::tour::WorldBox(page);
      if (box.getMinX() < 0 || box.getMinY() < 0 || box.getMaxX() > 1280 || box.getMaxY() > 720)
        problems.insert("page " + std::to_string(k) + " runs out of the window");
    }
    const ddz::tour::TableFrame drawn(Scene(), *view);
    for (const std::string& p : ddz::tour::GuideOverTheTable(drawn)) problems.insert(p);
  }
  EXPECT_EQ(GuideOn(view), nullptr) << "the guide takes itself off after its last page";
  EXPECT_EQ(pagesSeen, (std::set<int>{0, 1, 2, 3, 4, 5, 6, PlayerGuide::kPointerPage}));
  for (const std::string& p : problems) ADD_FAILURE() << p;
}

std::vector<fourtables::Table> TablesWithTheGuide() {
  std::vector<fourtables::Table> tables;
  for (const fourtables::Table& t : fourtables::kTables)
    if (std::string(t.name) == "FourPlayer" || std::string(t.name) == "Super") tables.push_back(t);
  return tables;
}

INSTANTIATE_TEST_SUITE_P(TablesWithTheGuide, NewPlayerGuide, testing::ValuesIn(TablesWithTheGuide()),
                         fourtables::TableName);

}  // namespace
