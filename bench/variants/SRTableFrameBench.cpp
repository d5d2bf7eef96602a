// One headless frame of the four-player table after a deal, every row full:
// the own 25 cards, the three other seats' 25 backs each and the 8 bottom
// cards, with the table's widgets on stage.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../../tests/support/SRFrames.h"
#include "bench/classic/BenchFolder.h"
#include "cards/BaseCard.h"
#include "cards/Vell_SpriteCardManage.h"
#include "platform/engine/cocos2d.h"
#include "platform/framework/YndLocalData.h"
#include "platform/gamebase/GameViewBase.h"
#include "platform/gamebase/MainMsgLock.h"
#include "variants/SRGameView.h"

namespace {

// The real view with its four seats taken (own chair 1) and no server.
class FrameView : public SRGameView {
 public:
  FrameView() : SRGameView(nullptr, nullptr) {}
  // The view is built with null arguments, and this override swallows connection failures.
  void OnNetConnectFailed(int) override {}
  // Takes own chair 1, maps each chair to itself, then reports every seat as joined before any
  // deal arrives.
  void SeatPlayers() {
    m_GlobalInfo.iChairID = 1;
    srtest::SeatFourChairs(m_PlayerRecord, m_pPlayerNode, [](int chair) { return chair; });
    for (int seat = 0; seat < kPlayerCount; ++seat) CallBackPlayerJoinTable(seat);
  }
  void Deliver(const srtest::Frame& f) {
    // The frame is copied because the socket callback takes a mutable char buffer.
    std::vector<char> copy(f.begin(), f.end());
    CallBackHandleMainSocketNetMsg(copy.data(), static_cast<int>(copy.size()));
  }
};

void BM_FourPlayerTableFrame(benchmark::State& state) {
  cocos2d::Log::setEchoToStderr(false);
  cocos2d::Director* director = cocos2d::Director::getInstance();
  director->reset();
  director->setOpenGLView(cocos2d::GLViewImpl::create("bench"));
  cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
  files->setSearchPaths({std::string(DDZ_SOURCE_DIR) + "/data"});
  // Made after the director reset and before the view; when it fails, its constructor has already
  // skipped the benchmark.
  benchsupport::WritableFolder folder(state);
  if (!folder.Made()) return;
  // The global info is reset to its defaults before any view reads it.
  GameViewBase::m_GlobalInfo = GlobalInfo();
  GameViewBase::m_GlobalInfo.iGuideShowTimes = 5;
  ResetMainMsgLock();

  cocos2d::Scene* scene = cocos2d::Scene::create();
  director->runWithScene(scene);
  auto* view = new FrameView();
  view->autorelease();
  scene->addChild(view);
  view->SeatPlayers();
  srtest::DealFields deal;
  deal.own = srtest::SomeHand();
  view->Deliver(srtest::Deal(deal));
  // Lets the deal run: up to 2000 frames, about 33 s of game time, while m_iLockMainMsgCount stays
  // above 0.
  for (int i = 0; i < 2000 && GameViewBase::m_iLockMainMsgCount > 0; ++i) director->mainLoop(1.0f / 60);
  int cards = view->m_pBaseCard->GetCardCount();
  for (int seat = 0; seat < SRGameView::kPlayerCount; ++seat) cards += view->m_pHandCard[seat]->GetCardCount();
  // Four rows of 25 plus 8 bottom cards make 108; any other total means the timed frames would not
  // draw a full table.
  if (cards != 4 * 25 + 8) state.SkipWithError("the deal did not fill the rows");
  for (auto _ : state) director->mainLoop(1.0f / 60);
  state.counters["cards"] = cards;
  director->reset();
  // The lock count is cleared again so the next benchmark starts without held locks.
  ResetMainMsgLock();
}
BENCHMARK(BM_FourPlayerTableFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
