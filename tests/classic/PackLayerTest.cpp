// The backpack: the prop catalogue file, the grid from the game base's prop
// records, the expiry tick, the tooltip's texts, rows and anchors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "classic/DDZPackLayer.h"
#include "classic/DDZPropTip.h"
#include "platform/engine/cocos2d.h"
#include "platform/framework/YndConf.h"
#include "platform/gamebase/GameViewBase.h"
#include "support/Stage.h"
#include "support/TempDir.h"
#include "support/MouseClick.h"

namespace {

using cocos2d::Label;
using cocos2d::Vec2;

// Each test gets a fresh stage, a search path with the temp dir ahead of the shipped data folder,
// a cleared login record, the prop catalogue loaded from the shipped file and one retained
// backpack. TearDown undoes these so statics set by one test do not reach the next.
class PackLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const ddz::test::Stage stage = ddz::test::ResetStage(true);
    director = stage.director;
    scene = stage.scene;
    window = stage.view;
    // FileUtils is process-wide, so the old paths are kept here for TearDown to put back; without
    // that, later tests would keep searching this test's temp dir.
    savedPaths = cocos2d::FileUtils::getInstance()->getSearchPaths();
    // A file a test writes into the temp dir shadows a shipped file of the same name; names not
    // found there fall through to the source tree's data folder.
    cocos2d::FileUtils::getInstance()->setSearchPaths({dir.path(), std::string(DDZ_SOURCE_DIR) + "/data"});
    cocos2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("qorvddzpc_all_res.plist");
    GameViewBase::m_GlobalInfo = GlobalInfo();
    // The catalogue map is static, so it is cleared before loading to keep entries from an earlier
    // test out.
    DDZPackLayer::GetStaticPropMap().clear();
    DDZPackLayer::LoadPropConf(DDZPackLayer::kPropConfFile);
    pack = DDZPackLayer::create();
    // The extra reference keeps the layer alive while it is off the scene, which the close and
    // reopen tests rely on; TearDown releases it.
    pack->retain();  // as the bottom bar keeps it
  }
  void TearDown() override {
    // The director is reset before the fixture's release, so the layer is off the stage before the
    // fixture gives up its reference.
    director->reset();
    pack->release();
    DDZPackLayer::GetStaticPropMap().clear();
    GameViewBase::m_GlobalInfo = GlobalInfo();
    cocos2d::FileUtils::getInstance()->setSearchPaths(savedPaths);
  }

  void Open() {
    // The parent check keeps a second Open from adding the layer twice; ShowPack then builds or
    // refreshes the panel.
    if (pack->getParent() == nullptr) scene->addChild(pack);
    pack->ShowPack();
  }
  void tick(int frames = 1, float dt = 1.0f / 60) {
    // Each frame runs one full main loop, so at the default 1/60 s, 61 frames come to about 1.017
    // s of game time.
    for (int i = 0; i < frames; ++i) director->mainLoop(dt);
  }
  // The point of cell i's centre in the layer.
  Vec2 CellCentre(int i) const {
    // Cell rects are in the panel's space; going through world space gives the point in the
    // layer's space, which HoverAt and clicks take.
    const cocos2d::Rect& r = pack->GetCellRects()[i];
    return pack->convertToNodeSpace(pack->GetPanel()->convertToWorldSpace(
        Vec2(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2)));
  }
  int Cells() const {
    int n = 0;
    // Counts filled slots rather than a container's size, since a removed cell leaves a null slot.
    for (int i = 0; i < DDZPackLayer::kCellCount; ++i) n += pack->GetCell(i) != nullptr;
    return n;
  }
  // Every label text of the tip, top row first.
  std::vector<std::string> TipTexts() const {
    std::vector<std::pair<float, std::string>> rows;
    for (cocos2d::Node* child : pack->GetTip()->getChildren())
      if (auto* label = dynamic_cast<Label*>(child)) rows.emplace_back(-label->getPositionY(), label->getString());
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> texts;
    for (const auto& r : rows) texts.push_back(r.second);
    return texts;
  }

  ddz::test::TempDir dir;
  cocos2d::Director* director = nullptr;
  cocos2d::Scene* scene = nullptr;
  cocos2d::GLView* window = nullptr;
  std::vector<std::string> savedPaths;
  DDZPackLayer* pack = nullptr;
};

// ---------------------------------------------------------------- catalogue

TEST_F(PackLayerTest, TheCatalogueEndsAtTheFirstGapAndTheFirstEntryOfAnIdWins) {
  // Sections 1 to 5 run on and 6 is missing, so the test expects reading to stop there and section
  // 7's id 14 to be absent; section 3 repeats id 10, and the first name is expected to stay.
  std::ofstream(dir.file("props.conf")) << "[1]\nprop_id = 10\nprop_name = first\n"
                                           "[2]\nprop_id = 11\n"
                                           "[3]\nprop_id = 10\nprop_name = second\n"
                                           "[4]\nprop_id = 12\n"
                                           "[5]\nprop_id = 13\nprop_description = a|b\n"
                                           "[7]\nprop_id = 14\n";
  // Clears what the fixture loaded, so only this file's entries are counted.
  DDZPackLayer::GetStaticPropMap().clear();
  DDZPackLayer::LoadPropConf("props.conf");
  const auto& catalogue = DDZPackLayer::GetStaticPropMap();
  ASSERT_EQ(catalogue.size(), 4u);  // 10, 11, 12, 13; section 7 is after the gap
  EXPECT_EQ(catalogue.at(10).strName, "first");
  EXPECT_EQ(catalogue.at(13).strDescription, "a|b");
  EXPECT_EQ(catalogue.count(14), 0u);
}

TEST_F(PackLayerTest, AnOverLongTextIsCutAtACharacterBoundary) {
  std::string name;
  // Each character is three bytes in UTF-8; the test expects the kept name under 400 bytes, a
  // multiple of 3 long so no character is split, and a prefix of the original.
  for (int i = 0; i < 200; ++i) name += "道";  // 600 bytes
  std::ofstream(dir.file("long.conf")) << "[1]\nprop_id = 3\nprop_name = " << name << "\n";
  DDZPackLayer::GetStaticPropMap().clear();
  DDZPackLayer::LoadPropConf("long.conf");
  const std::string& kept = DDZPackLayer::GetStaticPropMap().at(3).strName;
  EXPECT_LT(kept.size(), 400u);
  EXPECT_EQ(kept.size() % 3, 0u);
  EXPECT_EQ(kept, name.substr(0, kept.size()));
}

TEST_F(PackLayerTest, TheShippedCatalogueHasItsPropsAndCaptions) {
  const auto& catalogue = DDZPackLayer::GetStaticPropMap();
  for (int id : {1, 2, 4, 5, 6}) EXPECT_EQ(catalogue.count(id), 1u) << id;
  Open();
  EXPECT_STREQ(pack->GetTip()->m_szDelimiter, "|");
  EXPECT_STREQ(pack->GetTip()->m_szLableName, "名称：");
}

// ---------------------------------------------------------------- grid

TEST_F(PackLayerTest, TwentyRecordsShowSixteenCellsAndFewerRemoveTheLastCells) {
  // Twenty records with ids 100 to 119 and counts 1 to 20; only 16 cells are expected, the last
  // showing 115.
  for (int i = 0; i < 20; ++i) pack->AddUserProp(100 + i, i + 1, 0, 0, false);
  Open();
  EXPECT_EQ(Cells(), 16);
  EXPECT_EQ(pack->GetCell(15)->GetShownPropId(), 115);
  // A pitch of 61 from x 9 rightwards and y 206 downwards; cell 5 being column 1, row 1 means four
  // cells per row (5 = 1 × 4 + 1).
  EXPECT_EQ(pack->GetCell(5)->getPosition(), Vec2(9 + 61 * 1, 206 - 61 * 1));
  // Each delete passes a count of 100, more than any record holds, and the grid is expected to
  // shrink from its end to 10 cells.
  for (int i = 19; i >= 10; --i) pack->DeleteUserProp(100 + i, 100);
  EXPECT_EQ(Cells(), 10);
  EXPECT_EQ(pack->GetCell(10), nullptr);
  EXPECT_EQ(pack->GetCell(9)->GetShownPropId(), 109);
}

// An empty backpack says so in a line across its panel (the catalogue file's
// words); the first prop takes the line away, and it comes back when the
// last goes. The panel's title adds to its top only.
TEST_F(PackLayerTest, AnEmptyBackpackSaysSo) {
  Open();
  Label* line = pack->GetEmptyLine();
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->isVisible());
  char words[200] = {};
  // The expected text comes from the catalogue file's prop_lable section, so the test follows the
  // file rather than fixed words.
  GetValueStr(words, sizeof words, "prop_lable_empty", DDZPackLayer::kPropConfFile, "prop_lable", "");
  ASSERT_STRNE(words, "");
  EXPECT_EQ(line->getString(), words);
  EXPECT_EQ(line->getParent(), pack->GetPanel());
  EXPECT_LE(line->getContentSize().width, pack->GetPanel()->getContentSize().width);
  pack->AddUserProp(100, 1, 0, 0, true);
  EXPECT_FALSE(line->isVisible());
  pack->DeleteUserProp(100, 1);
  EXPECT_TRUE(line->isVisible());
  // The title grows the panel upwards: its foot stays clear of the bottom
  // bar's buttons, 136 below the panel's place as for a frame without one.
  EXPECT_NEAR(pack->GetPanel()->getBoundingBox().getMinY(), pack->m_ptPackBg.y - 136, 0.5f);
}

TEST_F(PackLayerTest, TheCurrenciesShowTheLoginRecordsAmounts) {
  GlobalInfo& g = GameViewBase::m_GlobalInfo;
  g.iYuanBao = 30;
  g.iYuanBaoNextYear = 12;
  g.iProp2Amount = 5;
  g.iProp2NextYear = 2;
  g.iMoney = 9000;
  // Cell 0 is expected to show 30 + 12 = 42 and cell 1 5 + 2 = 7, each amount plus its next-year
  // part; cell 2 shows the money and prop 5 its record's count.
  for (int id : {1, 2, 4, 5}) pack->AddUserProp(id, 1, 0, 0, false);
  Open();
  EXPECT_EQ(pack->GetCell(0)->GetCountLabel()->getString(), "42");
  EXPECT_EQ(pack->GetCell(1)->GetCountLabel()->getString(), "7");
  EXPECT_EQ(pack->GetCell(2)->GetCountLabel()->getString(), "9000");
  EXPECT_EQ(pack->GetCell(3)->GetCountLabel()->getString(), "1");
}

TEST_F(PackLayerTest, APropWithoutAnIconFrameShowsAnEmptyCellWithItsCount) {
  // Id 777 is not in the catalogue: the cell still exists, with an icon sprite that has no frame.
  pack->AddUserProp(777, 3, 0, 0, false);
  Open();
  DDZPropItem* cell = pack->GetCell(0);
  ASSERT_NE(cell, nullptr);
  ASSERT_NE(cell->GetIcon(), nullptr);
  EXPECT_EQ(cell->GetIcon()->getSpriteFrame(), nullptr);
  EXPECT_EQ(cell->GetCountLabel()->getString(), "3");
}

TEST_F(PackLayerTest, ReopeningKeepsThePanelAndLeavingTheStageBuildsItAnew) {
  pack->AddUserProp(5, 1, 0, 0, false);
  Open();
  cocos2d::Sprite* panel = pack->GetPanel();
  // The click lands outside the panel; the tick lets the close take effect.
  ddz::test::MouseClick({10, 710});  // outside the panel: closes
  tick();
  EXPECT_EQ(pack->getParent(), nullptr);
  EXPECT_EQ(pack->GetPanel(), nullptr);  // leaving the stage forgets the panel
  Open();
  EXPECT_NE(pack->GetPanel(), nullptr);
  EXPECT_EQ(Cells(), 1);
  panel = pack->GetPanel();
  pack->ShowPack();  // shown again while open
  EXPECT_EQ(pack->GetPanel(), panel);
  EXPECT_EQ(Cells(), 1);
}

TEST_F(PackLayerTest, ATouchOnThePanelLeavesItOpen) {
  pack->AddUserProp(5, 1, 0, 0, false);
  Open();
  const Vec2 p = CellCentre(0);
  // The cell's centre lies on the panel, so after a frame the layer must still be on the scene.
  ddz::test::MouseClick(p);
  tick();
  EXPECT_EQ(pack->getParent(), scene);
}

// ---------------------------------------------------------------- expiry

TEST_F(PackLayerTest, ExpiredPropsGoOnePerSecondAndTheTipShowingOneIsCleared) {
  // At server time 1000, 999 is past, 1000 is now and 0 means no limit; both the past and the
  // equal time are expected to count as expired.
  GameViewBase::m_GlobalInfo.iServerTime = 1000;
  pack->AddUserProp(5, 1, 0, 999, false);   // already expired
  pack->AddUserProp(6, 2, 0, 1000, false);  // expires now
  pack->AddUserProp(1, 1, 0, 0, false);     // no limit
  Open();
  // The tip shows prop 5, the first one due to go, so its clearing can be checked.
  pack->HoverAt(CellCentre(0));
  ASSERT_TRUE(pack->GetTip()->isVisible());
  ASSERT_EQ(pack->GetTip()->GetPropId(), 5);

  tick(1);  // the first call only sets the tick
  EXPECT_EQ(pack->GetUserProps().size(), 3u);
  // Just past one second, so exactly one prop goes: prop 5. The tip and the hover showed it, so
  // both are expected to clear.
  tick(61);  // a second of accumulated time: one prop goes
  ASSERT_EQ(pack->GetUserProps().size(), 2u);
  EXPECT_EQ(pack->GetUserProps()[0].iPropID, 6);
  EXPECT_EQ(pack->GetTip()->GetPropId(), 0);
  EXPECT_FALSE(pack->GetTip()->isVisible());
  EXPECT_EQ(pack->GetHoverPropId(), 0);
  // Prop 6 goes in the next second; the 120 frames after that leave prop 1, which has no limit.
  tick(61);  // the next second
  ASSERT_EQ(pack->GetUserProps().size(), 1u);
  EXPECT_EQ(pack->GetUserProps()[0].iPropID, 1);
  tick(120);
  EXPECT_EQ(pack->GetUserProps().size(), 1u);
  EXPECT_EQ(Cells(), 1);
}

TEST_F(PackLayerTest, WithoutServerTimeOrWhileClosedTheTickStillWaitsForTheServer) {
  pack->AddUserProp(5, 1, 0, 10, false);
  scene->addChild(pack);  // on stage but never opened
  // The fixture reset the server time to 0, and the test expects nothing to expire however many
  // frames pass.
  tick(200);
  EXPECT_EQ(pack->GetUserProps().size(), 1u);  // no server time yet
  GameViewBase::m_GlobalInfo.iServerTime = 50;
  // Once the server time is 50, the prop that expires at 10 goes within 70 frames, though the
  // panel was never opened.
  tick(70);
  EXPECT_TRUE(pack->GetUserProps().empty());  // the tick runs while the backpack exists
}

// ---------------------------------------------------------------- tip

TEST_F(PackLayerTest, RemainingTimeTexts) {
  // 90061 s is a day and 3661 s, shown as 2 days, so part of a day counts as a whole day; 3725 s
  // is 1 h 2 min 5 s; 3600 drops the zero minutes but keeps the seconds; zero and negative give
  // empty text.
  const struct {
    int seconds;
    const char* text;
  } cases[] = {
      {90061, "剩余时间2天"}, {86400, "剩余时间1天"}, {86399, "剩余时间23时59分59秒"},
      {3725, "剩余时间1时2分5秒"}, {3600, "剩余时间1时0秒"}, {59, "剩余时间59秒"}, {0, ""}, {-5, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(DDZPropTip::RemainingTimeText(c.seconds), c.text);
  }
}

TEST_F(PackLayerTest, SplitTextKeepsEveryPiece) {
  DDZPropTip* tip = DDZPropTip::create();
  // With a two-character delimiter, leading and trailing delimiters give empty pieces and an empty
  // text gives one empty piece.
  std::strcpy(tip->m_szDelimiter, "||");
  const struct {
    const char* text;
    std::vector<std::string> pieces;
  } cases[] = {
      {"a||b||c", {"a", "b", "c"}}, {"abc", {"abc"}}, {"||x||", {"", "x", ""}}, {"", {""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> out;
    tip->SplitText(c.text, out);
    EXPECT_EQ(out, c.pieces);
  }
}

TEST_F(PackLayerTest, TheCurrencyYearIsNeverBefore2012) {
  // The 1970 time is raised to 2012, so 2012 is the lowest year returned.
  EXPECT_EQ(DDZPropTip::CurrencyYear(0), 2012);           // 1970
  EXPECT_EQ(DDZPropTip::CurrencyYear(1700000000), 2023);  // November 2023
}

TEST_F(PackLayerTest, TheTipDescribesThePropRowByRowFromTheNameDown) {
  GameViewBase::m_GlobalInfo.iServerTime = 1000;
  // The expiry is 3725 s after server time 1000, which gives the remaining-time row "1时2分5秒".
  pack->AddUserProp(5, 2, 0, 1000 + 3725, false);
  Open();
  pack->HoverAt(CellCentre(0));
  EXPECT_EQ(TipTexts(), (std::vector<std::string>{"名称：", "记牌器", "上限：", "999", "期限：", "剩余时间1时2分5秒",
                                                  "说明：", "牌局中显示已出的牌", "有效期内可随时使用", "来源：",
                                                  "商城购买、活动赠送"}));
  // Rows stack from 10 up, 8 apart; the tip is as tall as its rows and 260 wide.
  const cocos2d::Size size = pack->GetTip()->getContentSize();
  EXPECT_EQ(size.width, 260);
  // More than 5 × 8 + 20 = 60 high.
  EXPECT_GT(size.height, 5 * 8 + 20);
}

TEST_F(PackLayerTest, TheCurrencyRowsNameNextYearAndTheYearAfter) {
  GlobalInfo& g = GameViewBase::m_GlobalInfo;
  // Server time 100 falls in 1970, so the year is taken as 2012; next year's 12 are expected to be
  // dated 2013 and the 30 dated 2014.
  g.iServerTime = 100;  // 1970: the years start from 2012
  g.iYuanBaoNextYear = 12;
  g.iYuanBao = 30;
  pack->AddUserProp(1, 0, 0, 0, false);
  Open();
  pack->HoverAt(CellCentre(0));
  const std::vector<std::string> texts = TipTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "12      个元宝将于2013/1/1"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "30      个元宝将于2014/1/1"), texts.end());
}

TEST_F(PackLayerTest, APropOutsideTheCatalogueHasNoTip) {
  pack->AddUserProp(777, 1, 0, 0, false);
  Open();
  pack->HoverAt(CellCentre(0));
  EXPECT_FALSE(pack->GetTip()->isVisible());
}

TEST_F(PackLayerTest, TheTipOpensAwayFromTheRightAndBottomEdges) {
  pack->AddUserProp(5, 1, 0, 0, false);
  // The panel is placed at the window's centre; the cases below move it so the hover point reaches
  // each edge.
  pack->m_ptPackBg = Vec2(640, 360);
  Open();
  pack->HoverAt(CellCentre(0));
  ASSERT_TRUE(pack->GetTip()->isVisible());
  const cocos2d::Size tip = pack->GetTip()->getContentSize();
  DDZPropTip* shown = pack->GetTip();
  // Re-hover at points of the same cell: the layer is the whole window, so
  // move the panel under each point instead.
  const struct {
    Vec2 at;
    Vec2 anchor;
  } cases[] = {
      {{400, 500}, {0, 1}},
      {{1280 - tip.width + 10, 500}, {1, 1}},
      {{400, tip.height - 10}, {0, 0}},
      {{1280 - tip.width + 10, tip.height - 10}, {1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
    const Vec2 cell = CellCentre(0);
    // Shifts the panel by the gap, so cell 0's centre lands on the case's point.
    pack->GetPanel()->setPosition(pack->GetPanel()->getPosition() + (c.at - cell));
    pack->HoverAt(c.at);
    EXPECT_EQ(shown->getPosition(), c.at);
    EXPECT_EQ(shown->getAnchorPoint(), c.anchor);
  }
}

TEST_F(PackLayerTest, TheMouseHoversInWindowCoordinates) {
  pack->AddUserProp(5, 1, 0, 0, false);
  Open();
  const Vec2 p = CellCentre(0);
  cocos2d::EventMouse move(cocos2d::EventMouse::MouseEventType::MOUSE_MOVE);
  // The cursor is given with Y counted down from the top of the 720-high window; the layer is
  // expected to turn it back into its own space.
  move.setCursorPosition(p.x, 720 - p.y);
  pack->CallBackHandleMouseEvent(kYndMouseMove, &move);
  EXPECT_TRUE(pack->GetTip()->isVisible());
  EXPECT_EQ(pack->GetHoverPropId(), 5);
  move.setCursorPosition(5, 5);
  pack->CallBackHandleMouseEvent(kYndMouseMove, &move);
  EXPECT_FALSE(pack->GetTip()->isVisible());
  EXPECT_EQ(pack->GetHoverPropId(), 0);
}

TEST_F(PackLayerTest, TheOneBackpackIsForgottenWhenItGoes) {
  // The test expects getInstance to return the fixture's layer and, once the fixture's reference
  // is released, a new non-null one. That one is retained and handed to the fixture, so TearDown's
  // release stays balanced.
  EXPECT_EQ(DDZPackLayer::getInstance(), pack);
  pack->release();
  DDZPackLayer* fresh = DDZPackLayer::getInstance();
  EXPECT_NE(fresh, nullptr);
  fresh->retain();
  pack = fresh;  // released by the fixture
}

}  // namespace
