// Every list of the program that scrolls answers the mouse wheel, as the
// player finds it: the rules window's card types, the Super rules dialog's,
// the tournament list, the sign-up dialog's prizes, the waiting room's prize
// row, the classic table's message box and the rule-text scroller. Each is
// opened by clicks as a mouse makes them and rolled through the window's
// input: a notch over the list moves it a step, the wheel takes it to either
// end and no further, and a roll beside it moves nothing. A dialog that
// takes every touch keeps the wheel from the list under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "classic/SysBoxUIPC.h"
#include "compete/CompeteWaitLayer.h"
#include "compete/SignUpTestSupport.h"
#include "gamedata/CompeteGameInfo.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/framework/YndConf.h"
#include "support/MouseClick.h"
#include "support/ScreenTour.h"
#include "widgets/AllGameRuleLayer.h"
#include "widgets/GameRuleLayer.h"
#include "widgets/RuleFiles.h"
#include "widgets/RuleWordLayer.h"

namespace {

using cocos2d::Vec2;
using ddz::test::UsableMatch;
using ddz::tour::WorldBox;

// What the wheel moves in one list: where the list stands in the window,
// how far down it shows (growing towards its end) and how far a notch
// takes it.
struct Scroller {
  cocos2d::Rect area;
  std::function<float()> shown;
  float notch = 0;
};

class ScrollingLists;
struct ListCase {
  const char* name;
  Scroller (*open)(ScrollingLists&);
};
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class ScrollingLists : public ddz::test::SignUpFixture, public ::testing::WithParamInterface<ListCase> {
 public:
  // What the cases' openings use of the fixture.
  using SignUpFixture::Frames;
  using SignUpFixture::list;
  using SignUpFixture::scene;
  using SignUpFixture::Tap;

  void SetUp() override {
    SignUpFixture::SetUp();
    ClearRules();
  }
  void TearDown() override {
    CompeteGameInfo::shareCompeteGameInfo()->m_vcAwards.clear();
    SignUpFixture::TearDown();
    ClearRules();
  }
  static void ClearRules() {
    g_mapRuleConf.clear();
    g_mapGameRules.clear();
    ddz::ClearConfCache();
  }

  static Scroller OnList(cocos2d::ui::ScrollView* list) {
    if (list == nullptr) return {};
    return {WorldBox(list), [list] { return list->getInnerContainerPosition().y; },
            cocos2d::ui::ScrollView::kWheelStep};
  }
  // A popup of the rules on the stage, past its entrance bounce.
  template <class Popup>
  Popup* Enter(Popup* popup) {
    scene->addChild(popup, 10);
    Frames(30);
    return popup;
  }
  // The centre of a node in the window.
  static Vec2 Centre(const cocos2d::Node* node) {
    const cocos2d::Rect box = WorldBox(node);
    return {box.getMidX(), box.getMidY()};
  }

  Scroller RulesWindowCardTypes(int gameId) {
    GameRuleLayer* window = Enter(GameRuleLayer::create());
    window->ShowGameRule(gameId);
    if (window->GetTabButtons().size() < 2) return {};
    Tap(Centre(window->GetTabButtons()[1]));
    if (window->GetCurTab() != 1) return {};
    return OnList(window->GetListView());
  }
  // The tournament list with `matches` matches.
  void ListOfMatches(int matches) {
    std::vector<CompeteMatchRecord> records;
    for (int i = 0; i < matches; ++i) records.push_back(UsableMatch(5 + i));
    ListOf(records);
  }
};

Scroller ClassicRules(ScrollingLists& t) { return t.RulesWindowCardTypes(62); }
Scroller FourPlayerRules(ScrollingLists& t) { return t.RulesWindowCardTypes(48); }

Scroller SuperRules(ScrollingLists& t) {
  LoadGameRules(GetAllRuleConfPath(), 0);
  AllGameRuleLayer* dialog = AllGameRuleLayer::create();
  dialog->AddGame(0, 63);  // every special rule on: the card types run longest
  t.Enter(dialog);
  if (dialog->GetCategoryButton(1) == nullptr) return {};
  t.Tap(ScrollingLists::Centre(dialog->GetCategoryButton(1)));
  if (dialog->GetCurCategory(0) != 1) return {};
  return ScrollingLists::OnList(dialog->GetListView());
}

Scroller MatchList(ScrollingLists& t) {
  t.ListOfMatches(6);
  return ScrollingLists::OnList(t.list->GetListView());
}

Scroller SignUpPrizes(ScrollingLists& t) {
  t.ListOfMatches(1);
  CompeteRoomInfo& room = t.list->GetCompeteRooms()[0];
  room.m_vcAwards.assign(20, CompeteAwardItem{});
  for (int i = 0; i < 20; ++i) {
    room.m_vcAwards[static_cast<std::size_t>(i)].iRankFrom = room.m_vcAwards[static_cast<std::size_t>(i)].iRankTo =
        i + 1;
    ddz::test::PutText(room.m_vcAwards[static_cast<std::size_t>(i)].szAwardText, "100金币");
  }
  // The row beside its sign-up button opens the dialog; its prize frame the details.
  const cocos2d::Rect row = WorldBox(t.list->GetRoomItems()[0]->getParent());
  t.Tap({row.getMinX() + 100, row.getMidY()});
  SignUpLayer* dialog = SignUpLayer::shareSignUpLayer();
  t.Frames(30);
  if (dialog->getParent() == nullptr || dialog->GetPrizeFrame() == nullptr) return {};
  t.Tap(ScrollingLists::Centre(dialog->GetPrizeFrame()));
  if (dialog->GetPage() != SignUpLayer::kPageDetail || dialog->GetContentNode()->getChildren().empty()) return {};
  return ScrollingLists::OnList(
      dynamic_cast<cocos2d::ui::ScrollView*>(dialog->GetContentNode()->getChildren().at(0)));
}

Scroller WaitingRoomPrizes(ScrollingLists& t) {
  std::vector<CompeteAwardItem>& awards = CompeteGameInfo::shareCompeteGameInfo()->m_vcAwards;
  awards.assign(10, CompeteAwardItem{});
  for (int i = 0; i < 10; ++i) {
    awards[static_cast<std::size_t>(i)].iRankFrom = awards[static_cast<std::size_t>(i)].iRankTo = i + 1;
    awards[static_cast<std::size_t>(i)].iPropNum = 100;
  }
  CompeteWaitLayer* room = CompeteWaitLayer::create();
  t.scene->addChild(room, 10);
  cocos2d::Node* row = room->GetListContainer();
  if (row == nullptr) return {};
  // The row's rectangle lies in the layer's space, the layer at the window's origin.
  return {room->GetTouchRect(), [row] { return -row->getPositionX(); }, CompeteWaitLayer::kCardWidth};
}

Scroller MessageBox(ScrollingLists& t) {
  // The bottom bar's sheets, which the box's panel and buttons come from.
  for (const char* sheet : {"qorvddzpc_all_res.plist", "vellddz_res_buttomui.plist"})
    cocos2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
  SysBoxUIPC* box = SysBoxUIPC::create();
  box->setPosition(600, 300);
  t.scene->addChild(box, 10);
  for (int i = 0; i < 8; ++i) box->AddMessage(("第" + std::to_string(i) + "条消息").c_str(), 0);
  if (box->GetBox() == nullptr) return {};
  return {WorldBox(box->GetBox()), [box] { return static_cast<float>(box->GetFirstLine()); }, 1};
}

Scroller RuleTextScroller(ScrollingLists& t) {
  RuleWordLayer* scroller = RuleWordLayer::create();
  scroller->setPosition(640, 360);
  t.scene->addChild(scroller, 10);
  cocos2d::Node* content = cocos2d::Node::create();
  scroller->SetContent(content, 0, 400);
  return {cocos2d::Rect(640 - RuleWordLayer::kDragHalfWidth, 360 - RuleWordLayer::kDragHalfHeight,
                        2 * RuleWordLayer::kDragHalfWidth, 2 * RuleWordLayer::kDragHalfHeight),
          [content] { return content->getPositionY(); }, cocos2d::ui::ScrollView::kWheelStep};
}

const ListCase kLists[] = {
    {"ClassicRulesCardTypes", ClassicRules},   {"FourPlayerRulesCardTypes", FourPlayerRules},
    {"SuperRulesCardTypes", SuperRules},       {"TournamentList", MatchList},
    {"SignUpDialogPrizes", SignUpPrizes},      {"WaitingRoomPrizeRow", WaitingRoomPrizes},
    {"ClassicTableMessageBox", MessageBox},    {"RuleTextScroller", RuleTextScroller},
};

// A point of the window beside every list.
const Vec2 kBeside(5, 5);

TEST_P(ScrollingLists, TheWheelOverTheListMovesItANotchAtATimeToEitherEndAndARollBesideItNothing) {
  const Scroller s = GetParam().open(*this);
  ASSERT_GT(s.area.size.height, 0) << "the list is not open";
  const Vec2 over(s.area.getMidX(), s.area.getMidY());
  const auto roll = [&](const Vec2& at, float notches) {
    ddz::test::MouseRoll(at, notches);
    Frames(15);  // a row that glides to its place is there
    return s.shown();
  };
  // Rolled away from the player to the list's start, a notch at a time.
  float start = s.shown();
  int notches = 0;
  for (; notches < 60; ++notches) {
    const float now = roll(over, -1);
    if (now == start) break;
    start = now;
  }
  ASSERT_LT(notches, 60) << "the list has no start";

  EXPECT_FLOAT_EQ(roll(kBeside, 1), start) << "a roll beside the list";
  const float one = roll(over, 1);
  EXPECT_FLOAT_EQ(one - start, s.notch) << "a notch towards the player shows what lies further down";
  float end = one;
  for (notches = 1; notches < 60; ++notches) {
    const float now = roll(over, 1);
    if (now == end) break;
    end = now;
  }
  EXPECT_LT(notches, 60) << "the list has no end";
  const float back = roll(over, -1);
  EXPECT_FLOAT_EQ(back, end - s.notch) << "back a notch from its end";
  // Two notches in quick succession: the second goes on from the first.
  ddz::test::MouseRoll(over, -1);
  EXPECT_FLOAT_EQ(roll(over, -1), std::max(start, back - 2 * s.notch));
}

INSTANTIATE_TEST_SUITE_P(Lists, ScrollingLists, ::testing::ValuesIn(kLists),
                         [](const ::testing::TestParamInfo<ListCase>& info) { return info.param.name; });

// The sign-up dialog takes every touch, and the wheel: rolled over the
// dialog where the tournament list lies under it, the list stays.
TEST_F(ScrollingLists, TheSignUpDialogKeepsTheWheelFromTheTournamentListUnderIt) {
  ListOfMatches(6);
  cocos2d::ui::ListView* matches = list->GetListView();
  ASSERT_TRUE(matches->scrollsVertically());
  const float top = matches->getInnerContainerPosition().y;
  const cocos2d::Rect row = WorldBox(list->GetRoomItems()[0]->getParent());
  Tap({row.getMinX() + 100, row.getMidY()});
  ASSERT_NE(SignUpLayer::shareSignUpLayer()->getParent(), nullptr);
  const cocos2d::Rect window = WorldBox(SignUpLayer::shareSignUpLayer()->GetWindow());
  const Vec2 overBoth(window.getMaxX() - 40, window.getMinY() + 40);
  ASSERT_TRUE(WorldBox(matches).containsPoint(overBoth));
  ddz::test::MouseRoll(overBoth, 1);
  EXPECT_FLOAT_EQ(matches->getInnerContainerPosition().y, top);
}

}  // namespace
