#!/usr/bin/env bash
# The client's figures, measured on this machine in the real window on SDL's
# offscreen driver and software renderer (Release builds):
#   - the CPU share of the single-player table standing idle for 10 s;
#   - the CPU share of the table at the result window of a lost hand and at
#     that of a won hand (its turning rays), on the software renderer and on
#     OpenGL (software OpenGL here), each over the same 10 s of the
#     window's countdown (Google Benchmark, frames stepped at 1/60 s one after
#     another: the share is the CPU time per second of them, without the
#     program's idle cost above);
#   - the real time to the first drawn frame and to the table on screen;
#   - one drawn frame at 1280 x 720 while the deal runs (Google Benchmark,
#     beside the benchmark of a drawn table frame);
#   - the program's resident memory after twenty hands of the screen tour,
#     run without its pictures and layout check (whose caches of the art's
#     pixels are the test's, not the program's).
# DDZ_JOBS sets the number of parallel build jobs (default: nproc).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${DDZ_JOBS:-$(nproc)}"
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
build="$root/build" bench="$root/build-bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DDDZ_BUILD_TESTS=ON -DDDZ_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" --target ddz screen_gallery -j "$jobs" >"$build/figures-build.log" 2>&1 ||
  { tail -30 "$build/figures-build.log"; exit 1; }
cmake -S "$root" -B "$bench" -DCMAKE_BUILD_TYPE=Release -DDDZ_SANITIZE=OFF -DDDZ_BUILD_TESTS=OFF -DDDZ_BUILD_BENCH=ON "${launcher[@]}" >/dev/null
cmake --build "$bench" --target classic_bench window_bench -j "$jobs" >"$bench/figures-build.log" 2>&1 ||
  { tail -30 "$bench/figures-build.log"; exit 1; }

home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy

# CPU time (user + system, clock ticks) of a process so far.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

echo "== the idle table"
XDG_DATA_HOME="$home" DDZ_RUN_SECONDS=15 "$build/app/ddz" 127.0.0.1 0 0 0 0 0 offline 0 2>/dev/null &
pid=$!
sleep 4
before=$(ticks "$pid")
sleep 10
after=$(ticks "$pid")
wait "$pid"
hz=$(getconf CLK_TCK)
awk -v t=$((after - before)) -v hz="$hz" 'BEGIN { printf "CPU share of one core, table idle for 10 s: %.1f%%\n", 100 * t / hz / 10 }'
grep -hE "first frame drawn|table on screen" "$home/DouDiZhu/client.log" | cut -d' ' -f3-

# The result windows on the software renderer, then on OpenGL where the
# offscreen driver has it (Mesa's software OpenGL on a machine without a GPU).
for driver in software opengl; do
  echo "== the result window: lost and won ($driver renderer, the same 10 s)"
  SDL_RENDER_DRIVER=$driver "$bench/bench/classic_bench" --benchmark_filter=BM_ResultSeconds 2>/dev/null |
    awk '/BM_ResultSeconds\/screen:/ {
      split($1, a, "[:/]"); name = a[3] == 1 ? "the lost result" : "the won result"
      for (i = 1; i <= NF; ++i) if ($i ~ /^cpu_share_pct=/ || $i ~ /^drawn=/) { split($i, kv, "="); v[kv[1]] = kv[2] }
      printf "CPU time of %s, all threads, as a share of one core: %.1f%% (%s frames drawn a second)\n", name, v["cpu_share_pct"], v["drawn"] }'
done

echo "== a drawn frame (software renderer, 1280 x 720)"
"$bench/bench/classic_bench" --benchmark_filter=BM_DrawDealFrame --benchmark_min_time=1
"$bench/bench/window_bench" --benchmark_filter=BM_DrawTableFrame --benchmark_min_time=1

echo "== memory"
mkdir -p "$home/tour"
XDG_DATA_HOME="$home/tour" "$build/tests/screen_gallery" "$home/tour" 20 --program-only 2>&1 | grep -E "resident memory" || true
