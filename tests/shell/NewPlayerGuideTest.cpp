// The new player's guide on the tables that show it, the four-player and the
// Super table: from the end of a new player's first deal until the guide
// takes itself off, with the other seats' plays on the table and the own
// turn running, no page nor the pointer lies over or under what the player
// reads (the layout check's rule, support/TableLook.h: the played and own
// cards, the heads, the card counts, the turn clock, the own turn's buttons,
// the bars' values), each stands inside the window, and every page shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "FourTables.h"
#include "cardlogic/CardCodes.h"
#include "support/ArtCaptions.h"
#include "support/GameBaseRecords.h"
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

// The table of the test entered by a new player, dealt: the guide the deal's
// end made (null when none).
PlayerGuide* NewPlayersGuide(fourtables::FourTableTest& t) {
  ddz::test::AsNewPlayer();
  return GuideOn(t.EnterTable());
}

TEST_P(NewPlayerGuide, ItsPagesStandClearOfTheSeatsCardsAndHeadsInsideTheWindow) {
  const fourtables::Table& table = GetParam();
  ASSERT_NE(NewPlayersGuide(*this), nullptr) << "a new player's first deal ends with the guide";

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

// A page shown to the player: on the stage and not wholly faded.
bool PageInSight(const PlayerGuide* guide, int k) {
  const cocos2d::Sprite* page = guide->GetPage(k);
  return page != nullptr && ddz::tour::ShownOnStage(page) && page->getOpacity() > 0;
}

// The pages speak of the play: through the deal and the bidding none shows;
// once the landlord is known the guide begins, and the pointer of its first
// page ("点一张牌选中它") ends under a card of the own hand, pointing up at
// it, not beside the page's own words.
TEST_P(NewPlayerGuide, WaitsForThePlayAndItsFirstPointerEndsUnderAnOwnCard) {
  const fourtables::Table& table = GetParam();
  PlayerGuide* guide = NewPlayersGuide(*this);
  ASSERT_NE(guide, nullptr);
  const auto anyPage = [guide] {
    for (int k = 0; k < PlayerGuide::kPages; ++k)
      if (PageInSight(guide, k)) return true;
    return false;
  };
  table.ownBidTurn(*this);
  for (int frame = 0; frame < 100; ++frame) {
    tick(1, 0.1f);
    ASSERT_FALSE(anyPage()) << "a page during the bidding, frame " << frame;
  }

  table.otherLandlord(*this);
  RunUntil([&] { return PageInSight(guide, 0); }, 40);
  ASSERT_TRUE(PageInSight(guide, 0)) << "the guide begins once the landlord is known";
  const cocos2d::Sprite* pointer = guide->GetPage(PlayerGuide::kPointerPage);
  ASSERT_NE(pointer, nullptr);
  // Where the pointer ends its travel: its place on the last frame of the
  // first page it is seen on.
  cocos2d::Rect tip;
  float rotation = -1;
  for (int frame = 0; frame < 120 && guide->GetStep() == 0; ++frame) {
    if (ddz::tour::ShownOnStage(pointer) && pointer->getOpacity() > 0) {
      tip = ddz::tour::WorldBox(pointer);
      rotation = pointer->getRotation();
    }
    tick(1, 0.05f);
  }
  ASSERT_GE(rotation, 0) << "no pointer on the first page";
  const cocos2d::Rect words = ddz::tour::WorldBox(guide->GetPage(0));
  EXPECT_FALSE(tip.intersectsRect(words));
  bool underACard = false;
  for (const SpriteCardInfo* card : OwnHand()->GetCards()) {
    const cocos2d::Rect face = ddz::tour::WorldBox(card->pCardSprite);
    underACard = underACard || (tip.getMidX() > face.getMinX() && tip.getMidX() < face.getMaxX() &&
                                tip.getMaxY() <= face.getMinY() + 1);
  }
  EXPECT_TRUE(underACard) << "the pointer at " << tip.getMidX() << "," << tip.getMidY();
  EXPECT_FLOAT_EQ(rotation, 90) << "pointing up";
}

// Each table's guide speaks its own rules: on the four-player table bombs
// leave the multiple and there is no rocket (four jokers instead).
TEST_P(NewPlayerGuide, NoPageSaysWhatTheTablesRulesDeny) {
  const std::string name = GetParam().name;
  PlayerGuide* guide = NewPlayersGuide(*this);
  ASSERT_NE(guide, nullptr);
  struct Denied {
    const char* table;
    std::vector<std::string> words;  // a page saying all of them says what the rules deny
  } denied[] = {
      {"FourPlayer", {"王炸"}},
      {"FourPlayer", {"火箭"}},
      {"FourPlayer", {"炸弹", "翻倍"}},
  };
  for (int k = 0; k < PlayerGuide::kPointerPage; ++k) {
    const cocos2d::Sprite* page = guide->GetPage(k);
    ASSERT_NE(page, nullptr) << "page " << k;
    const auto caption = ddz::tour::ArtCaptions().find(page->getDisplayName());
    ASSERT_NE(caption, ddz::tour::ArtCaptions().end()) << page->getDisplayName() << " has no words";
    for (const Denied& d : denied) {
      if (name != d.table) continue;
      bool all = true;
      for (const std::string& w : d.words) all = all && caption->second.find(w) != std::string::npos;
      EXPECT_FALSE(all) << "page " << k << " says " << caption->second;
    }
  }
}

// Page 1 ("选好了点出牌") on the own turn: its pointer, in full light,
// stands beside the own hand's 出牌 button and points at it, clear of it
// and of the page's own words.
using GuidePointer = fourtables::FourTableTest;

TEST_P(GuidePointer, TheSecondPagesPointerPointsAtThePlayButton) {
  const fourtables::Table& table = GetParam();
  PlayerGuide* guide = NewPlayersGuide(*this);
  ASSERT_NE(guide, nullptr);
  table.otherLandlord(*this);
  table.playTurn(*this, DDZGameView::kOwnSeat);
  const cocos2d::Sprite* pointer = guide->GetPage(PlayerGuide::kPointerPage);
  ASSERT_NE(pointer, nullptr);
  RunUntil([&] { return guide->GetStep() == 1 && pointer->isVisible() && pointer->getOpacity() == 255; }, 200);
  ASSERT_EQ(guide->GetStep(), 1);
  ASSERT_TRUE(ddz::tour::ShownOnStage(pointer) && pointer->getOpacity() == 255) << "page 1 shows no pointer";
  const cocos2d::Node* play = OwnHand()->GetMainButton(SelfHandCard::kBtnPlay);
  ASSERT_TRUE(play != nullptr && ddz::tour::ShownOnStage(play)) << "no 出牌 button on the own turn";

  // The pointer's picture points left; a rotation turns it clockwise.
  const float turn = pointer->getRotation() * 3.14159265f / 180;
  const cocos2d::Vec2 towards(-std::cos(turn), std::sin(turn));
  const cocos2d::Rect box = ddz::tour::WorldBox(pointer);
  const cocos2d::Rect button = ddz::tour::WorldBox(play);
  const cocos2d::Rect words = ddz::tour::WorldBox(guide->GetPage(1));
  EXPECT_FALSE(box.intersectsRect(button)) << "the pointer lies over the button";
  EXPECT_FALSE(box.intersectsRect(words)) << "the pointer lies over its page";
  // Along its point, from its middle, it reaches the button within a
  // pointer's length past its own edge, and meets its page nowhere first.
  const cocos2d::Vec2 from(box.getMidX(), box.getMidY());
  bool reached = false, intoWords = false;
  for (float d = 0; d <= box.size.width * 1.5f && !reached && !intoWords; d += 1) {
    const cocos2d::Vec2 at = from + towards * d;
    intoWords = words.containsPoint(at);
    reached = button.containsPoint(at);
  }
  EXPECT_FALSE(intoWords) << "the pointer points at its own words";
  EXPECT_TRUE(reached) << "the pointer at " << from.x << "," << from.y << " turned " << pointer->getRotation()
                       << " points past the 出牌 button at " << button.getMidX() << "," << button.getMidY();
}

// The guide's tips speak of the hand's play: the hand's result ends the
// guide with it. A new player's guide shows its first page while the own
// turn is up; the hand ends with a result, its window comes to rest and
// the table is watched for as long as the guide would have gone on: no tip
// of it shows at the result on any frame (the layout check's rule,
// support/TableLook.h), and no guide is left on the view.
TEST_P(GuidePointer, TheResultEndsTheGuide) {
  const fourtables::Table& table = GetParam();
  PlayerGuide* guide = NewPlayersGuide(*this);
  ASSERT_NE(guide, nullptr);
  table.otherLandlord(*this);
  table.playTurn(*this, DDZGameView::kOwnSeat);
  RunUntil([&] { return PageInSight(guide, 0); }, 40);
  ASSERT_TRUE(PageInSight(guide, 0)) << "the guide shows in the play";

  ASSERT_FALSE(table.showResult(*this).empty());
  RunUntil([&] { return ddz::tour::ResultWindowAtRest(*view); });
  ASSERT_TRUE(ddz::tour::ResultWindowAtRest(*view)) << "the result window comes to rest";
  // Past the guide's whole run: seven pages, the first 4.5 s, the others 3 s.
  for (int frame = 0; frame < 500; ++frame) {
    const ddz::tour::TableFrame drawn(Scene(), *view);
    const std::vector<std::string> found = ddz::tour::GuideAtTheResult(drawn, *view);
    ASSERT_EQ(found, std::vector<std::string>{}) << "frame " << frame;
    tick(1, 0.05f);
  }
  EXPECT_EQ(GuideOn(view), nullptr);
}

// A deal ends the hand before it and its guide: a new player's table dealt
// again (the bidding ended with no landlord) shows one guide, the new
// deal's, and none of the one before waits on under it.
TEST_P(GuidePointer, ADealAgainEndsTheGuideOfTheHandBefore) {
  const fourtables::Table& table = GetParam();
  ASSERT_NE(NewPlayersGuide(*this), nullptr);
  table.ownBidTurn(*this);
  if (std::string(table.name) == "FourPlayer") {
    srtest::DealFields deal;
    deal.own = srtest::SomeHand();
    fourtables::FourPlayerOf(*this)->Deliver(srtest::Deal(deal));
  } else {
    fourtables::SuperOf(*this)->Deliver(supertest::DealMsg());
  }
  Settle();
  int guides = 0;
  for (const cocos2d::Node* child : view->getChildren()) guides += dynamic_cast<const PlayerGuide*>(child) != nullptr;
  EXPECT_EQ(guides, 1);
  EXPECT_EQ(GameViewBase::m_GlobalInfo.iGuideShowTimes, 2);
}

// The tables with the guide: the four-player table and the Super table in
// each of its modes (the three seats scoring, the three seats calling and
// robbing, the two seats).
std::vector<fourtables::Table> FourGuideTables() {
  std::vector<fourtables::Table> tables;
  for (const fourtables::Table& t : fourtables::kTables) {
    if (std::string(t.name) == "FourPlayer" || std::string(t.name) == "Super") tables.push_back(t);
    if (std::string(t.name) == "Super") {
      fourtables::Table callRob = t;
      callRob.name = "SuperCallRob";
      callRob.enter = [](fourtables::FourTableTest& test) { return fourtables::EnterSuperInMode(test, 1); };
      tables.push_back(callRob);
    }
  }
  tables.push_back(fourtables::kSuperTwoSeats);
  return tables;
}

INSTANTIATE_TEST_SUITE_P(FourGuideTables, GuidePointer, testing::ValuesIn(FourGuideTables()), fourtables::TableName);

std::vector<fourtables::Table> TablesWithTheGuide() {
  std::vector<fourtables::Table> tables;
  for (const fourtables::Table& t : fourtables::kTables)
    if (std::string(t.name) == "FourPlayer" || std::string(t.name) == "Super") tables.push_back(t);
  return tables;
}

INSTANTIATE_TEST_SUITE_P(TablesWithTheGuide, NewPlayerGuide, testing::ValuesIn(TablesWithTheGuide()),
                         fourtables::TableName);

}  // namespace
