// The layout check's reading of a seat's landlord sign against the seat's
// own head (support/TableLook.h), on a bare table of one seat: a sign beside
// its head is clear; one whose edge lies under the head, or one over the
// head's face, is found by the pixels the two pictures share, whichever of
// them is drawn last. Any opaque piece of the table over a sliver of a sign
// at rest cuts it, as a bar's piece cuts a head.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/cocos2d.h"
#include "ArtLookTest.h"
#include "support/TableLook.h"
#include "table/DDZGameView.h"
#include "widgets/PlayerGameInfo.h"
#include "widgets/PlayerShow.h"

namespace {

using cocos2d::Vec2;

class BareTable : public DDZGameView {
 public:
  BareTable() : DDZGameView(nullptr, nullptr) {}
};

class LandlordSignLook : public shelltest::ArtLookTest {
 public:
  void SetUp() override {
    ArtLookTest::SetUp();
    for (const char* sheet : {"qorvddzpc_all_res.plist", "vevad_res_head_icon.plist"})
      cocos2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
  }

  // A bare table alone on the scene, its seat 0's landlord sign at rest at
  // `at` in the table's drawing order `z`.
  BareTable* TableWithSign(Vec2 at, int z) {
    scene->removeAllChildren();
    auto* table = new BareTable();
    table->autorelease();
    scene->addChild(table);
    auto* info = new PlayerGameInfo(0);
    info->autorelease();
    table->addChild(info, z);
    table->m_pPlayerGameInfo[0] = info;
    info->ShowLandOwner(true, at, true);
    return table;
  }
};

TEST_F(LandlordSignLook, ASignOnItsOwnHeadIsFoundUnderOrOverItsFace) {
  // The head's picture, 96 points wide at 0.8, stands 38 points each side of
  // its centre; the sign, 120 x 110 at 0.5, 30 and 27.5.
  const Vec2 head(300, 400);
  const struct {
    const char* name;
    Vec2 sign;
    bool signDrawnLast;
    std::vector<std::string> found;
  } cases[] = {
      {"beside the head", head + Vec2(76, 0), false, {}},
      {"its edge under the head", head + Vec2(56, 0), false, {"seat 0's landlord mark lies under its own head"}},
      {"over the head's face", head + Vec2(10, 10), true, {"seat 0's landlord mark lies over its own head"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BareTable* table = TableWithSign(c.sign, c.signDrawnLast ? 1 : 0);
    auto* show = PlayerShow::create(0);
    show->IniImage(0, head, 0.8f, Vec2::ZERO);
    table->addChild(show, c.signDrawnLast ? 0 : 1);
    table->m_pPlayerShow[0] = show;
    const ddz::tour::TableFrame frame(scene, *table);
    EXPECT_EQ(ddz::tour::LandlordMarksOnTheirHeads(frame, *table), c.found);
  }
}

TEST_F(LandlordSignLook, AnOpaquePieceOverASliverOfTheSignCutsIt) {
  const struct {
    const char* name;
    float pieceWidth;  // over the sign's right end
    bool cut;
  } cases[] = {
      {"nothing over the sign", 0, false},
      {"a piece over its last 8 points", 8, true},
  };
  const Vec2 sign(300, 400);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BareTable* table = TableWithSign(sign, 0);
    if (c.pieceWidth > 0) {
      cocos2d::LayerColor* piece = cocos2d::LayerColor::create(cocos2d::Color4B(20, 60, 20, 255), c.pieceWidth, 80);
      piece->setPosition(sign + Vec2(30 - c.pieceWidth, -40));
      table->addChild(piece, 1);
    }
    std::vector<std::string> cuts;
    for (const std::string& p : ddz::tour::CheckTable(scene, *table))
      if (p.find("landlord mark") != std::string::npos) cuts.push_back(p);
    ASSERT_EQ(cuts.size(), c.cut ? 1u : 0u);
    if (c.cut) {
      EXPECT_NE(cuts[0].find("(a shade) cuts seat 0's landlord mark"), std::string::npos) << cuts[0];
    }
  }
}

}  // namespace
