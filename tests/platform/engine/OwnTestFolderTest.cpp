// Every test program starts in a folder of its own (tests/support/TestMain.cpp):
// the store, the settings and the log the game finds from HOME and
// XDG_DATA_HOME are inside it, never in the running user's data folder, and
// so are the temporary folders (TMPDIR).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/cocos2d.h"
#include "support/OwnTestFolder.h"
#include "support/TempDir.h"

TEST(OwnTestFolderTest, TheGamesStoreIsFoundInsideTheTestProgramsOwnFolder) {
  auto* files = cocos2d::FileUtils::getInstance();
  files->setWritablePath("");  // found again as the game finds it at its start
  const std::string store = files->getWritablePath();
  cocos2d::UserDefault::destroyInstance();
  const std::string settings = cocos2d::UserDefault::getInstance()->getFilePath();
  cocos2d::UserDefault::destroyInstance();

  const std::string own = ddz::test::OwnTestFolder() + "/";
  EXPECT_EQ(store.rfind(own, 0), 0u) << store << " is not inside " << own;
  EXPECT_EQ(settings.rfind(own, 0), 0u) << settings << " is not inside " << own;
}

// A test's temporary folders, and a library's, are made in the program's own
// folder too, and no test opens a sound device.
TEST(OwnTestFolderTest, TemporaryFoldersLieInsideTheTestProgramsOwnFolderAndTheSoundDeviceIsTheDummy) {
  const std::string own = ddz::test::OwnTestFolder() + "/";
  const std::string temporary = std::filesystem::temp_directory_path().string();
  EXPECT_EQ(temporary.rfind(own, 0), 0u) << temporary << " is not inside " << own;
  ddz::test::TempDir dir;
  EXPECT_EQ(dir.path().rfind(own, 0), 0u) << dir.path() << " is not inside " << own;
  const char* audio = std::getenv("SDL_AUDIODRIVER");
  EXPECT_STREQ(audio, "dummy");
}
