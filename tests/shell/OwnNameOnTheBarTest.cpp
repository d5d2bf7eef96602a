// The own name on the bottom bar of the network tables that show it (the
// classic, four-player and Super tables; the tournament's bar shows the
// score instead), as the own seat's record brings it: drawn at its full
// size, however long a name the record carries (31 bytes of GBK: 31 Latin
// letters, or 15 Chinese characters and a byte more), cut by whole
// characters with "..." where it does not fit its room, never shrunk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "FourTables.h"
#include "classic/BottomUIPC.h"
#include "classic/GameViewPC.h"
#include "gamedata/TextHelpers.h"
#include "platform/engine/Label.h"
#include "platform/framework/YndCodeConvert.h"
#include "support/TableLook.h"
#include "widgets/BottomUI.h"

namespace {

// The tables drawn with the generated art: the table check reads its pixels.
class OwnNameOnTheBarTest : public fourtables::FourTableTest {
 public:
  void SetUp() override {
    FourTableTest::SetUp();
    files->setSearchPaths({std::string(DDZ_SOURCE_DIR) + "/data", DDZ_ART_DIR});
  }
};

const cocos2d::Label* OwnNameLabel(DDZGameView* view) {
  if (auto* pc = dynamic_cast<GameViewPC*>(view))
    return pc->m_pBottomUIPC != nullptr ? pc->m_pBottomUIPC->GetNameLabel() : nullptr;
  return view->m_pBottomUI != nullptr ? view->m_pBottomUI->GetNameLabel() : nullptr;
}

TEST_P(OwnNameOnTheBarTest, ALongNameIsCutWithAnEllipsisAtItsFullSize) {
  DDZGameView* view = EnterTable();
  ASSERT_NE(view, nullptr);
  // From here a network table's: the single-player record the offline
  // entry put on the classic bar goes, as a network table never shows it.
  GameViewBase::m_GlobalInfo.iPlayMode = 0;
  if (auto* pc = dynamic_cast<GameViewPC*>(view)) pc->m_pBottomUIPC->GetSingleStatsLabel()->setVisible(false);
  // The four-player table's bar stands between hands only: brought in.
  if (view->m_pBottomUI != nullptr) {
    view->m_pBottomUI->ShowBottomSelfInfo(true);
    RunUntil([view] { return view->m_pBottomUI->getNumberOfRunningActions() == 0; });
  }
  PlayerNode* self = view->GetPlayerNode(DDZGameView::kOwnSeat);
  ASSERT_NE(self, nullptr);
  const cocos2d::Label* label = OwnNameLabel(view);
  ASSERT_NE(label, nullptr);
  const struct {
    const char* name;  // UTF-8
    bool cut;
  } cases[] = {
      {"Li", false},
      {"一二三四五", false},
      {"abcdefghijklmnopqrstuvwxyz01234", true},  // 31 letters
      {"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", true},  // 31 wide letters
      {"一二三四五六七八九十甲乙丙丁戊", true},   // 15 characters
      {"一二三四五六七八九十甲乙丙丁戊x", true},  // and a byte more
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string gbk = YndCodeConvert::U2g(c.name);
    ASSERT_LT(gbk.size(), sizeof self->szNickName) << "no record carries it";
    std::memset(self->szNickName, 0, sizeof self->szNickName);
    std::memcpy(self->szNickName, gbk.data(), gbk.size());
    GameViewBase::TakeOwnNames(std::string_view(self->szNickName, sizeof self->szNickName), "");
    view->CallBackPlayerJoinTable(DDZGameView::kOwnSeat);
    tick(1, 0.05f);

    // The name as the frame draws it.
    const ddz::tour::TableFrame frame(Scene(), *view);
    const cocos2d::DrawCommand* drawn = nullptr;
    for (const ddz::tour::Drawn& d : frame.drawn)
      if (d.c->node == label && d.c->kind == cocos2d::DrawKind::Text) drawn = d.c;
    ASSERT_NE(drawn, nullptr) << "the name is not drawn";
    const std::string shown = drawn->what;
    const float across = std::hypot(drawn->transform.a, drawn->transform.b);
    const float up = std::hypot(drawn->transform.c, drawn->transform.d);
    EXPECT_GE(drawn->fontSize * up, 16.0f) << shown << " is drawn too small to read";
    EXPECT_FLOAT_EQ(up, 1.0f) << shown << " is shrunk to fit";
    EXPECT_FLOAT_EQ(across, up) << shown << " is squeezed out of its shape";
    if (c.cut) {
      ASSERT_GT(shown.size(), 3u) << shown;
      const std::string kept = shown.substr(0, shown.size() - 3);
      EXPECT_EQ(shown.substr(kept.size()), "...") << shown << " is not cut with an ellipsis";
      EXPECT_EQ(std::string(c.name).rfind(kept, 0), 0u) << shown << " is no start of the name";
      EXPECT_GE(Utf8CharCount(kept), 1) << shown;
    } else {
      EXPECT_EQ(shown, c.name);
    }
    // It fits its room: the table check finds nothing of it (under 16
    // points, out of its box, run into the words beside it).
    const std::string name = ddz::tour::Coverer(*drawn);
    for (const std::string& problem : ddz::tour::CheckTable(Scene(), *view))
      EXPECT_EQ(problem.find(name), std::string::npos) << problem;
  }
}

INSTANTIATE_TEST_SUITE_P(NetworkBars, OwnNameOnTheBarTest,
                         testing::Values(fourtables::kTables[0], fourtables::kTables[2], fourtables::kTables[3]),
                         fourtables::TableName);

}  // namespace
