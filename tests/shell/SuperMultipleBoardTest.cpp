// The Super table's multiple on the top bar's score panel in each mode (the
// captioned 底分 and 倍数 where the seats bid scores, the board beside its
// word where they call and rob): every value the multiple field may take,
// brought in by a re-login, stands whole inside the panel, clear of its word
// and of the bar's 聊天 button, and so does every base score before 倍数,
// measured with the face the window draws its texts with and read off what
// is drawn once the panel has turned back to its figures.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "support/DrawnNow.h"
#include "support/WindowFace.h"
#include "variants/SuperTestSupport.h"
#include "widgets/TopUI.h"

namespace supertest {
namespace {

using ddz::test::Drawing;

std::string Box(const cocos2d::Rect& r) {
  return "(" + std::to_string(static_cast<int>(r.getMinX())) + "," + std::to_string(static_cast<int>(r.getMinY())) +
         " " + std::to_string(static_cast<int>(r.size.width)) + "x" + std::to_string(static_cast<int>(r.size.height)) +
         ")";
}

bool Overlap(const cocos2d::Rect& a, const cocos2d::Rect& b) {
  return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
         b.getMinY() < a.getMaxY();
}

// Texts measured as the window measures them: with its fonts (the measure
// the program's other tests found comes back after).
class SuperMultipleBoard : public SuperTest {
 protected:
  void SetUp() override {
    SuperTest::SetUp();
    ASSERT_TRUE(m_face.Found()) << "no font for the program's text on this machine";
  }
  // The table of `mode` brought back by the re-login `snapshot`, at rest,
  // its bar turned to its figures and grown; the bar.
  TopUI* ReloggedIn(int mode, std::vector<char> snapshot) {
    GameViewBase::m_GlobalInfo.iPlayMode = 0;
    view->Deliver(ModeMsg(mode));
    view->CallBackAgainLogin(snapshot.data(), static_cast<int>(snapshot.size()));
    RunUntilAtRest();
    auto* bar = dynamic_cast<TopUI*>(view->m_pTopUI);
    if (bar == nullptr) return nullptr;
    const cocos2d::Node* panel = bar->GetScorePanel();
    for (int i = 0; i < 800 && !(panel->isVisible() && panel->getScaleY() == 1 &&
                                 panel->getNumberOfRunningActions() == 0);
         ++i)
      tick(1, 0.05f);
    tick(20, 0.05f);  // the figure's own beat over
    return bar;
  }
  ddz::test::WindowFace m_face;
};

TEST_F(SuperMultipleBoard, EveryMultipleStandsWholeInsideItsPanelClearOfItsWordAndOfTheTalkButton) {
  for (int mode : {0, 1, 2}) {
    for (int times : {1, 65536, 1048576, INT_MAX}) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << ", multiple " << times);
      if (!NextCase()) return;
      TopUI* bar = ReloggedIn(mode, ReloginSnapshot(0, times));
      ASSERT_NE(bar, nullptr);
      const cocos2d::Node* panel = bar->GetScorePanel();
      const cocos2d::Node* figure = mode == 0 ? static_cast<const cocos2d::Node*>(bar->GetTimesLabel())
                                              : static_cast<const cocos2d::Node*>(bar->GetTimesAtlas());
      ASSERT_NE(figure, nullptr);
      const char* word = mode == 0 ? "qorvddzpc_difen_word_1.png" : "ddzq_bsh.png";
      const Drawing* digits = nullptr;
      const Drawing* caption = nullptr;
      const Drawing* board = nullptr;
      const Drawing* talk = nullptr;
      const std::vector<Drawing> drawn = ddz::test::DrawnNow(scene);
      for (const Drawing& d : drawn) {
        if (d.kind != cocos2d::DrawKind::Image && ddz::test::DrawnUnder(d.node, figure)) digits = &d;
        if (d.what == word) caption = &d;
        if (d.node == panel) board = &d;
        if (d.kind == cocos2d::DrawKind::Image && ddz::test::DrawnUnder(d.node, bar->GetTopBtn(TopUI::kTalkBtn)))
          talk = talk == nullptr ? &d : talk;
      }
      ASSERT_TRUE(digits != nullptr && caption != nullptr && board != nullptr && talk != nullptr)
          << "the panel is not drawn whole";
      EXPECT_EQ(digits->what, std::to_string(times));
      EXPECT_GE(digits->box.getMinX(), board->box.getMinX());
      EXPECT_LE(digits->box.getMaxX(), board->box.getMaxX())
          << "the multiple " << Box(digits->box) << " runs out of its panel " << Box(board->box);
      EXPECT_FALSE(Overlap(digits->box, caption->box))
          << "the multiple " << Box(digits->box) << " runs into its word " << Box(caption->box);
      EXPECT_FALSE(Overlap(digits->box, talk->box))
          << "the multiple " << Box(digits->box) << " runs into 聊天 " << Box(talk->box);
    }
  }
}

// Where the seats bid scores the base score stands before the multiple's
// word: each value it may take, brought in by a re-login on a bid of 1,
// stands inside the panel and clear of the word that follows it.
TEST_F(SuperMultipleBoard, EveryBaseScoreStandsInsideThePanelClearOfTheMultiplesWord) {
  for (int base : {1, 65536, 1048576, INT_MAX}) {
    SCOPED_TRACE(testing::Message() << "base score " << base);
    if (!NextCase()) return;
    std::vector<char> snapshot = ReloginSnapshot(0, 2);
    snapshot[209] = 1;  // the bid
    for (int i = 0; i < 4; ++i) snapshot[248 + i] = static_cast<char>(static_cast<unsigned>(base) >> (24 - 8 * i));
    TopUI* bar = ReloggedIn(0, snapshot);
    ASSERT_NE(bar, nullptr);
    const cocos2d::Node* panel = bar->GetScorePanel();
    const Drawing* digits = nullptr;
    const Drawing* next = nullptr;
    const Drawing* board = nullptr;
    const std::vector<Drawing> drawn = ddz::test::DrawnNow(scene);
    for (const Drawing& d : drawn) {
      if (d.kind == cocos2d::DrawKind::Text && ddz::test::DrawnUnder(d.node, bar->GetFinalPointLabel())) digits = &d;
      if (d.what == "qorvddzpc_difen_word_1.png") next = &d;
      if (d.node == panel) board = &d;
    }
    ASSERT_TRUE(digits != nullptr && next != nullptr && board != nullptr) << "the panel is not drawn whole";
    EXPECT_EQ(digits->what, std::to_string(base));
    EXPECT_GE(digits->box.getMinX(), board->box.getMinX());
    EXPECT_FALSE(Overlap(digits->box, next->box))
        << "the base score " << Box(digits->box) << " runs into 倍数 " << Box(next->box);
  }
}

}  // namespace
}  // namespace supertest
