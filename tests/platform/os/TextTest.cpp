/*
 * Checks the two decimal readers against a table: a sign and leading spaces are taken, reading
 * stops at the first non-digit, text with no digits reads as 0, and a value past either end of the
 * type stops at that end.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/os/Text.h"

using namespace ddz::os;

TEST(DecimalReaders, ReadLikeTheRuntime) {
  struct Case {
    const char* text;
    std::int64_t value;
  } cases[] = {
      {"0", 0},           {"42", 42},          {"+7", 7},           {"-13", -13},        {"  8", 8},
      {"3x4", 3},         {"x", 0},            {"", 0},             {"-", 0},
      {"9223372036854775807", INT64_MAX},      {"9223372036854775808", INT64_MAX},
      {"-9223372036854775808", INT64_MIN},     {"-9223372036854775809", INT64_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseInt64Token(c.text), c.value) << c.text;
  // The 32-bit reader saturates like the 64-bit one; it never wraps.
  const Case ints[] = {{"2147483647", INT32_MAX}, {"2147483648", INT32_MAX}, {"4294967297", INT32_MAX},
                       {"99999999999999999999", INT32_MAX}, {"-2147483648", INT32_MIN},
                       {"-2147483649", INT32_MIN}, {"-4294967297", INT32_MIN}};
  // 4294967297 is 2^32 + 1, so a reader that wrapped to 32 bits would give 1; INT32_MAX shows it
  // saturates instead.
  for (const Case& c : ints) EXPECT_EQ(ParseIntToken(c.text), c.value) << c.text;
}
