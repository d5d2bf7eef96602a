// A test program whose one test does what no test may: it writes the music
// setting into the store folder of the HOME and XDG_DATA_HOME the program was
// started with, as a fixture that undid the test main's own folder would. It
// is no part of the suite: ctest's players_folder_guard_trips starts it in a
// folder of its own and passes only when the test main's exit check fails the
// run for it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/engine/cocos2d.h"
#include "support/OwnTestFolder.h"

namespace {

void PutBack(const char* variable) {
  const std::string& value = ddz::test::StartedWith(variable);
  if (value.empty())
    ::unsetenv(variable);
  else
    ::setenv(variable, value.c_str(), 1);
}

}  // namespace

TEST(PlayersFolderTrespass, TurnsTheMusicOnInTheStoreTheProgramStartedWith) {
  PutBack("HOME");
  PutBack("XDG_DATA_HOME");
  cocos2d::FileUtils::getInstance()->setWritablePath("");
  cocos2d::UserDefault::destroyInstance();
  cocos2d::UserDefault::getInstance()->setBoolForKey("music", true);
  EXPECT_TRUE(cocos2d::UserDefault::getInstance()->flush());
  cocos2d::UserDefault::destroyInstance();
}
