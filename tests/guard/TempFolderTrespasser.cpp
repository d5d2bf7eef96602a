// A test program whose tests do what no test may with temporary files: one
// writes into the temporary folder the program was started with, as code that
// read TMPDIR before the test main would; one leaves a folder in the program's
// own temporary folder, made again by a write to the store after the fixture
// that pointed the store there removed it. It is no part of the suite: ctest's
// temp_folder_guard_trips runs each alone and passes only when the test
// main's exit check fails the run for it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/framework/YndLocalData.h"
#include "support/OwnTestFolder.h"
#include "support/TempDir.h"

TEST(TempFolderTrespass, WritesIntoTheTemporaryFolderTheProgramStartedWith) {
  const std::string folder = ddz::test::StartedWith("TMPDIR");
  ASSERT_FALSE(folder.empty());
  std::ofstream(folder + "/ddz-trespass.txt") << "left\n";
}

TEST(TempFolderTrespass, WritesTheStoreIntoATemporaryFolderAfterItWent) {
  {
    ddz::test::TempDir dir;
    YndLocalData::sharedLocalData()->SetFilePath(dir.file("store.txt"));
  }
  YndLocalData::sharedLocalData()->setIntegerForKey("key_today_play_ddz_num", 1);
  YndLocalData::sharedLocalData()->flush();
}
