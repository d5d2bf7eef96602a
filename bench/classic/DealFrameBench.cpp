// One drawn frame of the classic table while the deal runs, in the real
// window on SDL's software renderer (offscreen) at 1280 x 720: the built
// table with the generated art, the start button pressed through the window,
// and every frame of the deal's spread, gather and passes timed.
#include <benchmark/benchmark.h>

#include "bench/classic/BenchFolder.h"
#include "bench/classic/BenchWindow.h"
#include "bench/classic/DealingTable.h"
#include "platform/engine/cocos2d.h"
#include "platform/window/SdlWindow.h"

namespace {

void BM_DrawDealFrame(benchmark::State& state) {
  benchsupport::WritableFolder folder(state);
  if (!folder.Made()) return;
  ddz::window::SdlWindow* window = benchsupport::OpenBenchWindow(state);
  if (window == nullptr) return;
  benchsupport::TimeDealFrames(state, window);
  cocos2d::Director::getInstance()->reset();
}
BENCHMARK(BM_DrawDealFrame)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
