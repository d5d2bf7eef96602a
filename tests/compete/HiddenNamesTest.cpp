// The tournament table hides who sits at it: no popup, label or list shows
// another player's name, whatever an earlier fill of a seat's popup wrote or
// the seat's record and the ranking carry; the own name still shows. The
// screen is read as it is drawn.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "CompeteTestSupport.h"
#include "compete/CompeteTableUI.h"
#include "compete/RankListLayer.h"
#include "gamedata/TextTables.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/framework/YndCodeConvert.h"
#include "support/CompeteMatchFrames.h"
#include "support/DrawnNow.h"
#include "support/HeadClicks.h"
#include "widgets/OtherPlayerInfo.h"
#include "widgets/PlayerShow.h"

namespace competetest {
namespace {

// The texts the scene draws now.
std::vector<ddz::test::Drawing> DrawnTexts(cocos2d::Scene* scene) {
  std::vector<ddz::test::Drawing> texts;
  for (const ddz::test::Drawing& d : ddz::test::DrawnNow(scene))
    if (d.kind == cocos2d::DrawKind::Text && !d.what.empty()) texts.push_back(d);
  return texts;
}

class HiddenNamesTest : public CompeteTest {
 protected:
  // The names the scene shows among `names`.
  std::vector<std::string> Shown(const std::vector<std::string>& names) {
    std::vector<std::string> shown;
    for (const ddz::test::Drawing& t : DrawnTexts(scene))
      for (const std::string& name : names)
        if (t.what.find(name) != std::string::npos) shown.push_back(t.what);
    return shown;
  }
  static void Name(PlayerNode* player, const char* nick, const char* user) {
    std::snprintf(player->szNickName, sizeof player->szNickName, "%s", YndCodeConvert::U2g(nick).c_str());
    std::snprintf(player->szUserName, sizeof player->szUserName, "%s", YndCodeConvert::U2g(user).c_str());
  }
  // The word for a hidden name (the text table is read when the table enters).
  static std::string Hidden() { return GameText(DDZGameView::kTextHiddenName); }
};

// The seat's popup was filled while the table seated computer players, which
// it names; the match's server then seats a named player there. Opened by a
// click on the head, the popup says the name is hidden, and neither name is
// anywhere on the screen; each of its lines stands inside its panel.
TEST_F(HiddenNamesTest, ASeatsPopupShowsNeitherTheNameAnEarlierFillLeftNorTheOneItsRecordCarries) {
  OtherPlayerInfo* popup = view->m_pOtherPlayerInfo[0];
  PlayerNode* player = view->GetPlayerNode(0);
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(player, nullptr);
  const std::string robot = YndCodeConvert::G2u(player->szNickName);
  ASSERT_FALSE(robot.empty());
  ASSERT_EQ(popup->GetLine(0)->getString(), robot) << "the computer seat's fill names it";

  GameViewBase::m_GlobalInfo.iPlayMode = 0;
  Name(player, "李小花", "lixiaohua");
  view->CallBackPlayerJoinTable(0);
  const std::vector<ddz::test::HeadClick> clicks = ddz::test::HeadClicks(view->m_pPlayerShow[0]);
  ASSERT_FALSE(clicks.empty());
  tap(clicks.front().at);
  tick(2);
  ASSERT_TRUE(popup->isVisible());

  EXPECT_EQ(Shown({robot, "李小花", "lixiaohua"}), std::vector<std::string>{});
  const cocos2d::Rect panel = popup->GetBackground()->getBoundingBox();
  const cocos2d::Rect inWindow(popup->GetBackground()->getParent()->convertToWorldSpace(panel.origin), panel.size);
  bool said = false;
  for (const ddz::test::Drawing& t : DrawnTexts(scene)) {
    if (!ddz::test::DrawnUnder(t.node, popup)) continue;
    said = said || t.what == Hidden();
    EXPECT_TRUE(inWindow.containsPoint(t.box.origin) &&
                inWindow.containsPoint({t.box.getMaxX(), t.box.getMaxY()}))
        << "\"" << t.what << "\" stands out of the popup's panel";
  }
  EXPECT_TRUE(said) << "the popup does not say the name is hidden";
}

// The ranking's server writes every player's name; the list the bar opens
// names the user alone (its own row, and a row of its rank), the others by
// the word for a hidden name.
TEST_F(HiddenNamesTest, TheRankingListNamesOnlyTheUser) {
  CompeteGameInfo* match = CompeteGameInfo::shareCompeteGameInfo();
  match->m_vcStages = {64, 24, 12, 3};
  match->m_iStageNo = 0;
  match->m_iState = 1;
  CompeteTableUI* bar = view->CreateCompeteTableUI();
  tick(1);
  bar->ShowRank(true);
  view->Deliver(ddz::test::RankListFrame(
      2, 4, 30, {{"Ming", 120}, {"Myself", 96}, {"Gang", 90}, {"Li", 84}, {"Myself", 96}}));
  const cocos2d::Rect rank = bar->GetRankPanel()->getBoundingBox();
  tap(bar->convertToWorldSpace({rank.getMidX(), rank.getMidY()}));
  tick(2);
  RankListLayer* list = bar->GetRankList();
  ASSERT_NE(list, nullptr);

  EXPECT_EQ(Shown({"Ming", "Gang", "Li"}), std::vector<std::string>{});
  const char* names[RankListLayer::kRowCount] = {nullptr, "Myself", nullptr, nullptr, "Myself"};
  for (int row = 0; row < RankListLayer::kRowCount; ++row) {
    SCOPED_TRACE(row);
    ASSERT_NE(list->GetNameLabel(row), nullptr);
    EXPECT_EQ(list->GetNameLabel(row)->getString(), names[row] != nullptr ? names[row] : Hidden());
  }
  match->m_vcStages.clear();
  match->m_iState = 0;
}

}  // namespace
}  // namespace competetest
