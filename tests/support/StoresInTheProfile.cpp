// Linked into a test program, every test of it must leave the stores in the
// program's own profile (support/StoresBack.h): the engine's writable folder,
// the user defaults and the local store where the game finds them at its
// start. A test that leaves one in a folder of its own fails, named, and the
// stores are put back for the tests after it: a later write would otherwise
// make that folder again after it went, or mix one test's store into
// another's, whatever the order the tests run in.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/FileUtils.h"
#include "platform/engine/UserDefault.h"
#include "platform/framework/YndLocalData.h"
#include "support/StoresBack.h"

namespace {

// Whether `file` lies right in `folder` (which ends in '/').
bool RightIn(const std::string& file, const std::string& folder) {
  return file.rfind(folder, 0) == 0 && file.find('/', folder.size()) == std::string::npos;
}

class StoresInTheProfile : public ::testing::EmptyTestEventListener {
 public:
  // The profile: where the stores are found before any test moves them.
  void OnTestProgramStart(const ::testing::UnitTest&) override {
    profile_ = cocos2d::FileUtils::getInstance()->peekWritablePath();
  }

  // Runs before the test's result is printed: a failure here is the test's.
  void OnTestEnd(const ::testing::TestInfo& test) override {
    std::string moved;
    const std::string writable = cocos2d::FileUtils::getInstance()->peekWritablePath();
    if (writable != profile_) moved += "\n  the engine's writable folder is " + writable;
    if (const cocos2d::UserDefault* defaults = cocos2d::UserDefault::peekInstance();
        defaults != nullptr && !RightIn(defaults->getFilePath(), profile_))
      moved += "\n  the user defaults are " + defaults->getFilePath();
    if (const YndLocalData* store = YndLocalData::peekSharedLocalData();
        store != nullptr && store->GetFilePath() != profile_ + YndLocalData::kFileName)
      moved += "\n  the local store is " + store->GetFilePath();
    if (moved.empty()) return;
    ADD_FAILURE() << test.test_suite_name() << "." << test.name() << " left the stores out of the profile "
                  << profile_ << ":" << moved
                  << "\nA fixture that moves them puts them back with ddz::test::StoresBackToTheProfile before its "
                     "folder goes (support/StoresBack.h).";
    ddz::test::StoresBackToTheProfile();
  }

 private:
  std::string profile_;
};

[[maybe_unused]] const bool kWatched =
    (::testing::UnitTest::GetInstance()->listeners().Append(new StoresInTheProfile), true);

}  // namespace
