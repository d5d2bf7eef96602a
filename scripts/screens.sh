#!/usr/bin/env bash
# The screen gallery: builds the program and the galleries (Release, in build/),
# plays the seeded single-player tour of the classic table in a real window on
# SDL's offscreen driver (clicks as a player makes them, through the window's
# input) and writes one PNG per named screen to build/screens/, with
# build/screens/index.html showing them in order and what the layout check
# found on each. Then the Super table's staged screens of its three modes
# (super-mode<M>-<stage>.png, and super-mode<M>-own-landlord-<stage>.png of a
# hand the own seat wins the bid in, super-mode<M>-right-landlord-<stage>.png
# of one the right seat wins on three seats, and super-mode<M>-own-wildcard-<stage>.png
# of one the own seat goes out in with a joker, modes 1 and 2, and
# super-mode<M>-shown-left-<stage>.png, -shown-right- and (two seats) -shown-top-
# of hands whose landlord shows its cards, super-mode<M>-shown-early-<stage>.png of a
# hand shown before the bids, and
# super-mode<M>-counter-open-<stage>.png of the counter opened over the turned bottom
# cards) and the four-player table's (four-<stage>.png,
# and four-result-won.png of a hand the own seat wins),
# the layout check's findings in super.log, and
# the tournament table staged through a match (compete-<stage>.png, with the
# bar's status line and the layout check's findings in compete.log), the card
# mini-game staged on a seated classic table (minigame-<stage>.png, the
# layout check's findings in minigame.log), and the network road walked over
# the loopback servers: the classic room list and back from a table (which tells,
# as it opens, that the store takes no write), the
# tournament list, its sign-up dialog and a match to its certificate and
# back, a four-player hand to its result, the four-player game's rules window
# on its card types (its room panel's help), the Super game's room list and
# its rules dialog, and a Super hand in each mode to a result that keeps the
# player seated (net-<stop>.png, the findings in net.log). A fresh profile
# each run, so the first hands are a new player's.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
jobs="${DDZ_JOBS:-$(nproc)}"
[ "$jobs" -gt 8 ] && jobs=8
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DDDZ_BUILD_TESTS=ON -DDDZ_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" --target screen_gallery super_gallery compete_gallery net_gallery ddz -j "$jobs" >"$build/screens-build.log" 2>&1 ||
  { tail -30 "$build/screens-build.log"; exit 1; }
out="$build/screens"
rm -rf "$out" "$build/screens-tmp"
mkdir -p "$out/home" "$build/screens-tmp"
# Runs one gallery program on SDL's offscreen driver with the fresh profile and a
# temporary folder of its own; its log goes to the file named first (appended), and
# a failure prints the log's end and stops.
gallery() {
  local log="$1"
  shift
  HOME="$out/home" XDG_DATA_HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" XDG_CACHE_HOME="$out/home/.cache" \
    XDG_STATE_HOME="$out/home/.local/state" TMPDIR="$build/screens-tmp" SDL_VIDEODRIVER=offscreen \
    SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy "$@" 2>>"$log" || { tail -30 "$log"; exit 1; }
}
gallery "$out/gallery.log" "$build/tests/screen_gallery" "$out"
grep -E '^(screen|note|[0-9]+ screens)' "$out/gallery.log" || true
: >"$out/super.log"
# Each run of the Super gallery: its arguments after the output folder (a mode and the
# hand staged, or the four-player table's hands).
super_runs=(
  "0" "1" "2"
  "0 own-landlord" "1 own-landlord" "2 own-landlord"
  "0 right-landlord" "1 right-landlord"
  "1 own-wildcard" "2 own-wildcard"
  "0 shown-left" "1 shown-left" "2 shown-left" "0 shown-right" "1 shown-right"
  "0 shown-early" "1 shown-early" "2 shown-early" "0 counter-open" "1 counter-open" "2 counter-open"
  "four" "four-won"
)
for run in "${super_runs[@]}"; do
  read -r -a args <<<"$run"
  gallery "$out/super.log" "$build/tests/super_gallery" "$out" "${args[@]}"
done
grep -E 'Super screens|four-player screens' "$out/super.log" || true
gallery "$out/compete.log" "$build/tests/compete_gallery" "$out"
grep -E 'tournament screens' "$out/compete.log" || true
gallery "$out/minigame.log" "$build/tests/super_gallery" "$out" minigame
grep -E 'mini-game screens' "$out/minigame.log" || true
: >"$out/net.log"
for road in classic compete four four-rules super super-result-0 super-result-1 super-result-2; do
  gallery "$out/net.log" "$build/tests/net_gallery" "$out" "$road"
done
grep -E '^note|network screens' "$out/net.log" || true
echo "open $out/index.html"
