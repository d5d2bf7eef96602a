// The CPU the classic table costs while its result window stands, in the real
// window on SDL's software renderer (offscreen) at 1280 x 720: the window of a
// lost hand and that of a won hand (the won one with its turning rays, stars
// and glows), each over the same ten seconds of the window's countdown, its
// entrance played first. Frames are stepped at 1/60 s
// of the game's time one after another; one iteration is one second of it, so
// the process's CPU time per iteration is the share of a core the program
// takes on real time (the counter `cpu_share_pct`), and `drawn` counts the
// frames per second that reached the renderer.
#include <benchmark/benchmark.h>

#include <ctime>
#include <vector>

#include "bench/classic/BenchFolder.h"
#include "bench/classic/BenchWindow.h"
#include "bench/classic/DealingTable.h"
#include "cardlogic/ClassicMessages.h"
#include "platform/engine/cocos2d.h"
#include "platform/window/SdlWindow.h"
#include "widgets/ResultLayer.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kSeconds = 10;

enum Screen { kLostResult = 1, kWonResult = 2 };

double ProcessCpuSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void Step(int frames) {
  for (int i = 0; i < frames; ++i) cocos2d::Director::getInstance()->mainLoop(kFrame);
}

// The own seat (chair 1) as the landlord wins or loses 3 from each farmer.
void DeliverResult(GameViewPC* view, bool won) {
  ddz::classic::HandResultBlocks blocks;
  const int score = won ? 3 : -3;
  blocks.scores = {-score, 2 * score, -score};
  blocks.landlordWon = won;
  view->m_TableItem.iLandOwnerPos = 1;
  view->m_bHandRunning = true;
  ddz::classic::Message frame = ddz::classic::BuildHandResult(blocks);
  std::vector<char> bytes(frame.begin(), frame.end());
  view->CallBackGameResultServer(bytes.data(), static_cast<int>(bytes.size()));
}

// The table standing at `screen`; false when it could not be brought there.
bool Stage(Screen screen, cocos2d::GLView* window) {
  DealCard* deal = benchsupport::DealingTable(window);
  if (deal == nullptr) return false;
  for (int i = 0; i < 600 && deal->IsDealing(); ++i) Step(1);
  GameViewPC* view = nullptr;
  for (cocos2d::Node* child : cocos2d::Director::getInstance()->getRunningScene()->getChildren())
    if (auto* table = dynamic_cast<GameViewPC*>(child)) view = table;
  if (view == nullptr) return false;
  DeliverResult(view, screen == kWonResult);
  // The pause before the window, then its entrance and more.
  for (int i = 0; i < 600 && (view->GetResultScreen() == nullptr || !view->GetResultScreen()->isRunning()); ++i) Step(1);
  Step(600);
  return view->GetResultScreen() != nullptr && view->GetResultScreen()->isRunning();
}

void BM_ResultSeconds(benchmark::State& state) {
  benchsupport::WritableFolder folder(state);
  if (!folder.Made()) return;
  ddz::window::SdlWindow* window = benchsupport::OpenBenchWindow(state);
  if (window == nullptr) return;
  cocos2d::Director* director = cocos2d::Director::getInstance();
  if (!Stage(static_cast<Screen>(state.range(0)), window)) {
    state.SkipWithError("the table did not reach the screen");
    director->reset();
    return;
  }
  const std::uint64_t drawnBefore = director->getDrawnFrames();
  const double cpuBefore = ProcessCpuSeconds();
  int seconds = 0;
  for (auto _ : state) {
    Step(60);
    ++seconds;
  }
  const double cpu = ProcessCpuSeconds() - cpuBefore;
  state.counters["cpu_share_pct"] = 100 * cpu / seconds;
  state.counters["drawn"] = static_cast<double>(director->getDrawnFrames() - drawnBefore) / seconds;
  director->reset();
}
BENCHMARK(BM_ResultSeconds)
    ->ArgName("screen")  // 1 the lost result, 2 the won result
    ->DenseRange(kLostResult, kWonResult)
    ->Iterations(kSeconds)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
