// A fixture base for tests that walk a table of cases on a fresh fixture
// each: every case is set up once. The first case takes the fixture
// GoogleTest set up; NextCase, at the top of every case, tears the last one
// down and sets the fixture up anew for each later one; GoogleTest tears the
// last one down. The fixture's SetUp and TearDown report to it (SettingUp,
// TornDown), so a fixture set up again without a teardown between, by a
// SetUp called by hand, fails the test.
//
//   for (const Case& c : cases) {
//     SCOPED_TRACE(c.name);
//     if (!NextCase()) return;
//     ...
//   }
#pragma once

#include <gtest/gtest.h>

namespace ddz::test {

class CaseByCase : public ::testing::Test {
 protected:
  // Starts a case; false when the fixture failed to set up for it.
  [[nodiscard]] bool NextCase() {
    if (cases_++ > 0) {
      TearDown();
      SetUp();
    }
    return !HasFatalFailure();
  }

  // First in the fixture's SetUp, and in its TearDown.
  void SettingUp() {
    EXPECT_FALSE(setUp_) << "the fixture is set up again without a teardown: a case of a table starts "
                            "through NextCase";
    setUp_ = true;
  }
  void TornDown() { setUp_ = false; }

 private:
  int cases_ = 0;
  bool setUp_ = false;
};

}  // namespace ddz::test
