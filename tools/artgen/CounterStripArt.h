// Where the card counters' strips paint their ranks: the caption's first word
// (the strip's title) at the left, then the caption's ranks in order, each
// centred over the place of its count: the first at x 68 of the picture,
// then one step apart (27.3 on the one-deck strip, 34 on the four-player
// strip, its layout's g_fGameCountNumDis). The art tool paints the strips by
// it; a test reads which rank a strip paints over a point by it.
#pragma once

#include <string_view>

namespace artgen {

inline constexpr float kCounterFirstRankX = 68;

inline constexpr float CounterRankStep(std::string_view strip) {
  return strip == "vellddz_counter_bg.png" ? 34.0f : 27.3f;
}

}  // namespace artgen
