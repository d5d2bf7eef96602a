// Integer sums and products of numbers that come from outside (amounts,
// scores, multiples): a result beyond an int's range stops at its nearest end
// instead of wrapping.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

namespace ddz::os {

constexpr int SaturatingAdd(int a, int b) {
  return static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(a) + b, INT_MIN, INT_MAX));
}

constexpr int SaturatingSub(int a, int b) {
  return static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(a) - b, INT_MIN, INT_MAX));
}

constexpr int SaturatingMul(int a, int b) {
  return static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(a) * b, INT_MIN, INT_MAX));
}

// A counted figure back to an int: a float carries INT_MAX as 2^31, past the
// range, so a value beyond it stops at the range's nearest end (NaN is 0).
constexpr int SaturatingToInt(double value) {
  if (!(value == value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace ddz::os
