// What the player's clicks, the back key and the window's close request do on
// every table: a click on an own turn button does what the button does and
// never opens another player's popup, while a click on a head does; a click
// on a bar button closes its own panel, or opens its panel with another open;
// the back key closes the panel drawn on top, wherever its holder stands, one
// a press, then asks the table's quit question; the close request over a box
// with one button takes that button's way. The classic, tournament,
// four-player and Super tables, through the window's input (clicks) and the
// game scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "BarPanels.h"
#include "FourTables.h"
#include "OwnTurnClicks.h"
#include "classic/GameViewPC.h"
#include "compete/RankListLayer.h"
#include "compete/CompeteGameView.h"
#include "compete/CompeteTableUI.h"
#include "gamedata/CompeteGameInfo.h"
#include "platform/engine/Log.h"
#include "platform/os/Clock.h"
#include "variants/SuperGameView.h"
#include "widgets/SRTopUI.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/gamebase/GameMsgBox.h"
#include "shell/QorvDDZGameScene.h"
#include "support/HeadClicks.h"
#include "widgets/PlayerShow.h"
#include "support/ScreenTour.h"
#include "support/SmallGameFrames.h"
#include "variants/DDZSmallGameLayer.h"
#include "widgets/CardCounterLayer.h"
#include "widgets/OtherPlayerInfo.h"
#include "widgets/ResultLayer.h"
#include "widgets/SRResultLayer.h"
#include "widgets/SetLayer.h"
#include "widgets/TalkLayer.h"
#include "widgets/TopUI.h"
#include "table/TablePanels.h"

namespace {

using fourtables::BarPanels;
using fourtables::Frame;
using fourtables::Panel;
using TableControls = fourtables::FourTableTest;

class TableControlsTest : public TableControls {
 protected:
  void TearDown() override {
    SetLayer::destroyInstance();
    TableControls::TearDown();
  }
};

// The game scene over the table of the test, as the program has it (the
// back key and the window's close request reach the table through it); it
// goes at the end of the scope, giving back its reference to the table.
class SceneOfTheTable {
 public:
  explicit SceneOfTheTable(DDZGameView* view) : m_pGame(new QorvDDZGameScene()) {
    view->retain();
    GameSceneBase::m_pGameView = view;
  }
  ~SceneOfTheTable() { m_pGame->release(); }
  SceneOfTheTable(const SceneOfTheTable&) = delete;
  SceneOfTheTable& operator=(const SceneOfTheTable&) = delete;
  QorvDDZGameScene* operator->() const { return m_pGame; }

 private:
  QorvDDZGameScene* m_pGame;
};

// The own turn's buttons of every table take their clicks, a grey one too,
// and no click on them opens another player's popup; a click on each head
// still opens that player's popup (support in OwnTurnClicks.h).
TEST_P(TableControlsTest, TheOwnTurnButtonsDoWhatTheyShowAndOnlyTheHeadsOpenPopups) {
  ExpectTheOwnTurnButtonsDoWhatTheyShow(*this);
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
  const auto isOpen = fourtables::IsOpen;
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

// The panels of each table beyond its bar's, as the player opens them,
// wherever their holder stands in the table's tree: the classic table's rules
// window, the tournament's ranking list (opened by
// a tap on the competition bar's rank panel in the first stage, a child of
// that bar), the four-player golden card's tips card (a child of the top
// bar), the Super table's special rules.
struct TableOwnPanels {
  const char* table;
  std::vector<Panel> (*panels)(TableControlsTest& t);
};
const TableOwnPanels kTableOwnPanels[] = {
    {"Classic",
     [](TableControlsTest& t) {
       auto* view = fourtables::ClassicOf(t);
       std::vector<Panel> panels;
       panels.push_back({"rules window", [view] { view->OpenGameRule(); },
                         [] { return static_cast<cocos2d::Node*>(GameViewPC::SharedGameRule()); }});
       return panels;
     }},
    {"Tournament",
     [](TableControlsTest& t) {
       CompeteGameInfo::shareCompeteGameInfo()->m_iStageNo = 0;
       CompeteTableUI* bar = fourtables::CompeteOf(t)->CreateCompeteTableUI();
       bar->ShowRank(true);
       bar->SetRankList({MakeCompeteRankItem(1, 900, "ann", 20), MakeCompeteRankItem(2, 800, "bob", 20),
                         MakeCompeteRankItem(3, 700, "cat", 20), MakeCompeteRankItem(4, 600, "dan", 20),
                         MakeCompeteRankItem(7, 300, "me", 20)});
       std::vector<Panel> panels;
       panels.push_back({"ranking list", [&t, bar] { t.tap(ddz::tour::WorldCentre(bar->GetRankPanel())); },
                         [bar] { return static_cast<cocos2d::Node*>(bar->GetRankList()); }});
       return panels;
     }},
    {"FourPlayer",
     [](TableControlsTest& t) {
       auto* bar = dynamic_cast<SRTopUI*>(t.view->m_pTopUI);
       const int counts[SRTopUI::kGoldCounts] = {1, 2, 3, 4, 5};
       if (bar != nullptr) bar->ShowGoldCardTask(5, counts, true, true);
       std::vector<Panel> panels;
       panels.push_back({"golden card's tips", [bar] { bar->OnGoldTipsClick(); },
                         [bar] { return static_cast<cocos2d::Node*>(bar != nullptr ? bar->GetGoldTips() : nullptr); }});
       return panels;
     }},
    {"Super",
     [](TableControlsTest& t) {
       auto* view = fourtables::SuperOf(t);
       std::vector<Panel> panels;
       panels.push_back({"special rules", [view] { view->ShowSpecialRules(true); },
                         [view] { return view->getChildByTag(SuperGameView::kSpecialRuleTag); }});
       return panels;
     }},
};

// A widget that holds one panel, standing a level below the table's own
// children (in a group of widgets): no table has one there yet, but the back
// key must find its panel as it finds those of the bars and seats.
class NestedPanelHolder : public cocos2d::Node, public ITablePanelHolder {
 public:
  static NestedPanelHolder* create() {
    auto* holder = new NestedPanelHolder();
    holder->autorelease();
    holder->m_pPanel = cocos2d::LayerColor::create(cocos2d::Color4B(30, 40, 60, 255), 240, 120);
    holder->m_pPanel->setPosition(cocos2d::Vec2(520, 300));
    holder->m_pPanel->setVisible(false);
    holder->addChild(holder->m_pPanel);
    return holder;
  }
  void Open() { m_pPanel->setVisible(true); }
  cocos2d::Node* GetPanel() const { return m_pPanel; }
  void AddOpenPanels(std::vector<OpenTablePanel>& open) override {
    if (m_pPanel->isRunning() && m_pPanel->isVisible()) open.push_back({m_pPanel, [this] { m_pPanel->setVisible(false); }});
  }

 private:
  cocos2d::Node* m_pPanel = nullptr;  // child
};

// The nested holder's panel, its group added to the table under the bars.
Panel NestedPanel(DDZGameView* view) {
  auto* group = cocos2d::Node::create();
  view->addChild(group, 1);
  auto* holder = NestedPanelHolder::create();
  group->addChild(holder);
  return {"panel of a holder inside a group", [holder] { holder->Open(); }, [holder] { return holder->GetPanel(); }};
}

// Every panel a table shows closes by the back key, wherever its holder
// stands: the table's own panels opened first (one of them held a level
// below the table's children), then the bar's over them; each press closes
// the one drawn on top, one a press, and only then does the back key ask the
// quit question.
TEST_P(TableControlsTest, EscapeClosesEveryPanelOfTheTableWhereverItStandsBeforeTheQuitQuestion) {
  const fourtables::Table& table = GetParam();
  EnterTable();
  SceneOfTheTable game(view);

  const auto own = std::find_if(std::begin(kTableOwnPanels), std::end(kTableOwnPanels),
                                [&](const TableOwnPanels& c) { return std::string(c.table) == table.name; });
  ASSERT_NE(own, std::end(kTableOwnPanels)) << "no panels listed for the table";
  std::vector<Panel> panels = {NestedPanel(view)};
  for (Panel& p : own->panels(*this)) panels.push_back(std::move(p));
  for (Panel& p : BarPanels(view)) panels.push_back(std::move(p));
  fourtables::PastEarlierTestsClicks();
  std::vector<const Panel*> open;
  for (const Panel& p : panels) {
    SCOPED_TRACE("opening the " + p.name);
    if (fourtables::IsOpen(p)) {  // the card counter may stand open from the deal
      p.open();
      tick(2, 0.1f);
    }
    ddz::os::Clock().AdvanceMs(600);
    p.open();
    tick(2, 0.1f);
    ASSERT_TRUE(fourtables::IsOpen(p));
    open.push_back(&p);
  }
  // A bar's panel may close one under it that it would lie under; what stays
  // open is what the back key must close.
  open.erase(std::remove_if(open.begin(), open.end(), [](const Panel* p) { return !fourtables::IsOpen(*p); }),
             open.end());
  GameMsgBox* box = GameMsgBox::shareMessageBox();
  while (!open.empty()) {
    game->OnBackKey();
    tick(2, 0.1f);  // the deferred removals run
    ASSERT_FALSE(box->IsOpen()) << "the quit question over the open panels";
    const auto closed = std::find_if(open.begin(), open.end(), [](const Panel* p) { return !fourtables::IsOpen(*p); });
    ASSERT_NE(closed, open.end()) << "the back key closed none of the open panels, the " << open.back()->name
                                  << " opened last";
    SCOPED_TRACE("closed the " + (*closed)->name);
    EXPECT_EQ(*closed, open.back()) << "the panel opened last lies on top, the " << open.back()->name;
    open.erase(closed);
    for (const Panel* other : open) EXPECT_TRUE(fourtables::IsOpen(*other)) << other->name << " closed with it";
  }
  game->OnBackKey();
  EXPECT_TRUE(box->IsOpen()) << "no quit question with every panel closed";
  game->OnBackKey();
  EXPECT_FALSE(box->IsOpen());
}

// The boxes with one button that the tables raise, each as it comes up on a
// dealt table (false where the table has no such box), and what shows that
// the table went on without leaving: null where the only way on is to leave.
struct OneButtonBox {
  const char* what;
  bool (*show)(TableControlsTest& t);
  bool (*wentOn)(TableControlsTest& t) = nullptr;
};
// Message `type` of `size` bytes with `value` at 8, in a byte or in four.
Frame MessageWith(int type, int size, int value, bool oneByte) {
  Frame f = ddz::test::FrameOf(type, static_cast<std::size_t>(size));
  if (oneByte)
    f[8] = static_cast<std::uint8_t>(value);
  else
    ddz::test::PutLE(f, 8, value);
  return f;
}
// The mini-game open on the classic table when message `type` comes with
// `kind` (35: how the opening went, 41: a level or the end): the result
// window's request for it, answered by the server's opening. False on the
// other tables.
bool OverTheMiniGame(TableControlsTest& t, int type, int size, int kind) {
  auto* classic = dynamic_cast<classictest::HandView*>(t.view);
  if (classic == nullptr) return false;
  classic->SetSmallGameMaker(DDZSmallGameMaker::Shared());
  classic->OnResultBtnSmallGame();
  classic->Deliver(ddz::test::smallgame::OpenFrame(1, 100, 10, 5));
  classic->Deliver(MessageWith(type, size, kind, true));
  return true;
}
bool LeftTheMiniGame(TableControlsTest& t) {
  const auto* classic = dynamic_cast<classictest::HandView*>(t.view);
  return classic != nullptr && !classic->m_bSmallGameOpen && classic->GetSmallGameLayer() == nullptr;
}
// The tournament table's message `type` of `size` bytes with `value` at 8:
// false on the other tables.
bool OnTheTournament(TableControlsTest& t, int type, int size, int value, bool oneByte) {
  auto* compete = dynamic_cast<competetest::CompeteView*>(t.view);
  if (compete == nullptr) return false;
  compete->Deliver(MessageWith(type, size, value, oneByte));
  return true;
}
const OneButtonBox kOneButtonBoxes[] = {
    {"the lost connection", [](TableControlsTest& t) { return t.view->OnNetConnectFailed(-1), true; }},
    {"a kick-out", [](TableControlsTest& t) { return t.view->CallBackKickOutServerNotice(3, nullptr), true; }},
    {"the refusal", [](TableControlsTest& t) { return t.view->RefuseTable("no game here"), true; }},
    {"the loss limit",
     [](TableControlsTest& t) {
       t.view->UpdateLoseAmount(DDZGameView::kLoseLimit);
       return !t.view->CheckLoseLimit();
     }},
    // A code the mini-game's opening does not know, and the first reason
    // that ends it.
    {"the mini-game's refusal", [](TableControlsTest& t) { return OverTheMiniGame(t, 35, 36, 2); }, LeftTheMiniGame},
    {"the mini-game's end", [](TableControlsTest& t) { return OverTheMiniGame(t, 41, 9, 1); }, LeftTheMiniGame},
    {"the tournament's cannot-play notice",
     [](TableControlsTest& t) { return OnTheTournament(t, CompeteGameView::kMsgCompeteNotice, 12, -1, false); }},
    {"the tournament closed by the server",
     [](TableControlsTest& t) { return OnTheTournament(t, CompeteGameView::kMsgClosedByServer, 10, 0, true); }},
    {"three automatic plays",
     [](TableControlsTest& t) {
       if (dynamic_cast<CompeteGameView*>(t.view) != nullptr) return false;
       GameViewBase::m_GlobalInfo.iPlayMode = 0;
       t.GetParam().otherLandlord(t);
       for (int i = 0; i < SelfHandCard::kAutoPlaysToQuit; ++i) {
         t.GetParam().playTurn(t, DDZGameView::kOwnSeat);
         t.OwnHand()->OnAutoOperate();
         t.Settle();
       }
       return true;
     }},
};

// The window's close request over a box with one button, then a cancel (the
// back key, as a player would try to get back): the table still has a way
// on. The close request takes the box's way, as its button would (leaving
// the table, or the mini-game), rather than trade the box for a quit
// question whose cancel would leave the table with neither.
TEST_P(TableControlsTest, TheCloseRequestOverAOneButtonBoxThenACancelLeavesTheTableAWayOn) {
  for (const OneButtonBox& c : kOneButtonBoxes) {
    SCOPED_TRACE(c.what);
    if (view != nullptr) view->removeFromParent();  // the last case's table
    GameMsgBox::destroyMessageBox();
    EnterTable();
    if (!c.show(*this)) continue;
    SceneOfTheTable game(view);
    GameMsgBox* box = GameMsgBox::shareMessageBox();
    ASSERT_TRUE(box->IsOpen()) << "no box came up";
    ASSERT_FALSE(box->HasCancelButton());
    const std::string text = box->GetText();
    cocos2d::Log::clear();
    game->OnFrameClose(nullptr);
    game->OnBackKey();
    box->PressCancel();
    tick(2, 0.1f);
    const bool left = cocos2d::Log::contains("GameViewBase::QuitGame");
    if (c.wentOn == nullptr) {
      EXPECT_TRUE(left) << "the table stays with neither its box nor a way to leave";
      continue;
    }
    EXPECT_FALSE(left) << "the close request left the table rather than take the box's way";
    EXPECT_TRUE(c.wentOn(*this)) << "the box (" << text << ") is gone and its way not taken";
    EXPECT_FALSE(box->IsOpen()) << box->GetText();
  }
}

// With one of the bar's panels open, a click on its own button closes it,
// grey, gated at the result or inside the chat's click gap, and a click on
// another bar button opens that button's panel in the one click, the press
// and the release 0, 1 or 3 frames apart (BarPanels.h).
TEST_P(TableControlsTest, OneClickOnABarButtonClosesItsOwnPanelOrOpensItsPanelOverAnother) {
  fourtables::ExpectEachBarButtonClosesItsOwnPanelAndOpensItsPanelOverAnother(*this);
}

INSTANTIATE_TEST_SUITE_P(EveryTable, TableControlsTest, testing::ValuesIn(fourtables::kTables), fourtables::TableName);

// ---- the hand's result over the heads ----

// Whether something `root` shows lies at the window point `at` (y up): a
// shown node under it with a size whose box holds the point. A window's own
// layer spans the window and draws nothing; its dim draws over all of it.
bool ShowsAt(const cocos2d::Node* root, const cocos2d::Vec2& at) {
  std::vector<const cocos2d::Node*> open = {root};
  while (!open.empty()) {
    const cocos2d::Node* n = open.back();
    open.pop_back();
    if (!n->isVisible() || n->getDisplayedOpacity() == 0) continue;
    const bool windowLayer = n == root && dynamic_cast<const YndGameLayer*>(n) != nullptr;
    if (!windowLayer && n->getContentSize().width > 0 && ddz::tour::WorldBox(n).containsPoint(at)) return true;
    for (const cocos2d::Node* child : n->getChildren()) open.push_back(child);
  }
  return false;
}

// Whether a shown button under `root` lies at the window point `at`.
bool ButtonAt(const cocos2d::Node* root, const cocos2d::Vec2& at) {
  if (!root->isVisible()) return false;
  if (auto* button = dynamic_cast<const cocos2d::ui::Button*>(root))
    return ddz::tour::WorldBox(button).containsPoint(at);
  const auto& children = root->getChildren();
  return std::any_of(children.begin(), children.end(), [&](const cocos2d::Node* c) { return ButtonAt(c, at); });
}

// Points across seat `seat`'s head zone (where a click opens its popup), its
// corners two points inside, in window points.
std::vector<cocos2d::Vec2> HeadZonePoints(const DDZGameView* view, int seat) {
  const cocos2d::Rect zone = view->HeadZone(seat);
  std::vector<cocos2d::Vec2> points;
  constexpr float kIn = 2;
  if (zone.size.width <= 2 * kIn || zone.size.height <= 2 * kIn) return points;
  for (float fy : {0.0f, 0.5f, 1.0f})
    for (float fx : {0.0f, 0.5f, 1.0f})
      points.push_back(view->convertToWorldSpace({zone.getMinX() + kIn + (zone.size.width - 2 * kIn) * fx,
                                                  zone.getMinY() + kIn + (zone.size.height - 2 * kIn) * fy}));
  return points;
}

// The result window's button that goes on to the next hand.
cocos2d::ui::Button* ContinueButtonOf(cocos2d::Node* window) {
  if (auto* three = dynamic_cast<ResultLayer*>(window)) return three->GetButton(ResultLayer::kBtnContinue);
  if (auto* four = dynamic_cast<SRResultLayer*>(window)) return four->GetContinueButton();
  return nullptr;
}

class TableResultTest : public TableControlsTest {};

// The hand's result over the table, clicked as a player clicks it: a click
// on a head opens no popup where anything of the result lies over the head
// (a result window's dim lies over the whole table, and the Super table's
// two-seat banner over the lower half of the opponent's head), and still
// opens it where nothing of the result lies (the tournament counts its
// amounts up beside the heads); the window's continue button still takes
// the window away and lets the table go on.
TEST_P(TableResultTest, AHeadUnderTheResultOpensNoPopupAndTheContinueButtonGoesOn) {
  const fourtables::Table& table = GetParam();
  EnterTable();
  const std::vector<cocos2d::Node*> result = table.showResult(*this);
  ASSERT_FALSE(result.empty());
  int covered = 0;
  for (int seat : table.otherSeats) {
    for (const cocos2d::Vec2& at : HeadZonePoints(view, seat)) {
      SCOPED_TRACE("seat " + std::to_string(seat) + "'s head at (" + std::to_string(at.x) + ", " +
                   std::to_string(at.y) + ")");
      const bool onTheResult = std::any_of(result.begin(), result.end(), [&](cocos2d::Node* r) { return ShowsAt(r, at); });
      const bool onAButton = std::any_of(result.begin(), result.end(), [&](cocos2d::Node* r) { return ButtonAt(r, at); });
      EXPECT_FALSE(onAButton) << "a result button over a head";
      if (onAButton) continue;
      covered += onTheResult ? 1 : 0;
      ddz::test::ClickWithPopupsClosed(view, table.otherSeats, [this](cocos2d::Vec2 p) { ClickAt(p); }, at);
      const std::vector<int> open = ddz::test::OpenPopupSeats(view, table.otherSeats);
      if (onTheResult)
        EXPECT_TRUE(open.empty()) << "a click on the result opened a popup";
      else
        EXPECT_EQ(open, std::vector<int>{seat}) << "a head the result leaves in sight lost its click";
    }
  }
  cocos2d::Node* window = view->m_pResultLayer;
  if (window == nullptr) return;  // the tournament's result has no window: it ends by itself
  EXPECT_GT(covered, 0) << "the window lies over no head";
  cocos2d::ui::Button* next = ContinueButtonOf(window);
  ASSERT_NE(next, nullptr);
  ASSERT_TRUE(ddz::tour::ShownOnStage(next));
  ddz::os::Clock().AdvanceMs(200);
  ClickAt(ddz::tour::WorldCentre(next));
  tick(2, 0.05f);
  EXPECT_FALSE(window->isRunning()) << "the result window stays";
  EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0) << "the table's messages stay held";
  EXPECT_TRUE(ddz::test::OpenPopupSeats(view, table.otherSeats).empty());
}

INSTANTIATE_TEST_SUITE_P(EveryTable, TableResultTest, testing::ValuesIn(fourtables::kTables), fourtables::TableName);
INSTANTIATE_TEST_SUITE_P(TwoSeats, TableResultTest, testing::Values(fourtables::kSuperTwoSeats),
                         fourtables::TableName);

}  // namespace
