// The card mini-game's frames as a game server sends them (type in byte 1,
// the whole length in bytes 2-3, integers little-endian): message 35 that
// opens the game and message 41 with the level data. Shared by the
// mini-game layer's tests and the mini-game's staged screens.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "classic/GameViewPC.h"
#include "support/FrameBytes.h"

namespace ddz::test::smallgame {

// Message 35 of kind 0: the game opens with `levels` boards, the big award,
// the award a game starts with and what a game costs.
inline Frame OpenFrame(int levels, int bigAward, int startAward, int cost) {
  Frame f = SizedFrameOf(GameViewPC::kMsgMiniGameOpen, 36);
  PutLE(f, 12, levels);
  PutLE(f, 16, bigAward);
  PutLE(f, 20, startAward);
  PutLE(f, 24, cost);
  return f;
}

// One level record of message 41: the award after the level, the kind the
// pick yields, the kinds the level deals in place order and the card count.
struct Level {
  int award = 0;
  int outcome = 1;
  std::array<int, 8> kinds = {1, 1, 1, 1, 1, 1, 2, 0};
  int cards = 8;
};

// Message 41 with the records of `levels` and the big-award flag; `count` is
// the record count written (by default as many as given).
inline Frame LevelData(const std::vector<Level>& levels, bool bigAward = false, std::optional<int> count = {}) {
  Frame f = SizedFrameOf(GameViewPC::kMsgMiniGame, 16 + 24 * levels.size());
  f[9] = bigAward ? 1 : 0;
  PutLE(f, 12, count.value_or(static_cast<int>(levels.size())));
  for (std::size_t k = 0; k < levels.size(); ++k) {
    const std::size_t at = 16 + 24 * k;
    PutLE(f, at, levels[k].cards);
    PutLE(f, at + 4, levels[k].award);
    PutLE(f, at + 8, levels[k].outcome);
    for (std::size_t j = 0; j < levels[k].kinds.size(); ++j)
      f[at + 12 + j] = static_cast<std::uint8_t>(levels[k].kinds[j]);
  }
  return f;
}

}  // namespace ddz::test::smallgame
