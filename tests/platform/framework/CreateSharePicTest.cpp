/*
 * Tests the share-picture singleton in a headless framework. Each test redirects stored files into
 * a temporary folder, asks the singleton to save a screenshot under a name, and checks the file
 * written and the callbacks recorded. A callback is expected one frame after its request and only
 * once. No callback is expected for a target removed before that frame or after the singleton has
 * been destroyed. TearDown destroys the singleton and restores storage, so the next test starts
 * without one.
 */
#include "platform/framework/CreateSharePic.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FrameworkTestSupport.h"
#include "platform/engine/FileUtils.h"
#include "platform/framework/YndGameLayer.h"
#include "support/StoresBack.h"
#include "support/TempDir.h"

namespace {

// Reads the whole file as bytes. A file that can't be opened yields an empty string, because the
// stream iterator starts at end.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class SharePicTest : public fwtest::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // The separator is appended so that a saved name lands inside the temporary folder.
    ddz::test::StoresInto(dir.path() + "/");
  }
  void TearDown() override {
    CCreateSharePic::destorySharedCreateSharePic();
    ddz::test::StoresBackToTheProfile();
    FrameworkTest::TearDown();
  }
  // Returns a callback that records each name and success flag in calls.
  CCreateSharePic::SaveCallBack Record() {
    return [this](const std::string& name, bool ok) { calls.emplace_back(name, ok); };
  }
  ddz::test::TempDir dir;
  std::vector<std::pair<std::string, bool>> calls;
};

TEST_F(SharePicTest, HeadlessWritesAPlaceholderJpegAndCallsBackOnceOnTheNextFrame) {
  auto* target = new YndGameLayer();
  ASSERT_TRUE(CCreateSharePic::sharedCreateSharePic()->saveScreenShotOnly("ddzcompete_wechat_friends_share", target,
                                                                           Record(), 1));
  const std::string picture = ReadAll(dir.file("ddzcompete_wechat_friends_share.jpg"));
  // More than 100 bytes shows a real image was written, not an empty file.
  ASSERT_GT(picture.size(), 100u);
  EXPECT_EQ(picture.substr(0, 3), "\xFF\xD8\xFF");                // start of image
  EXPECT_EQ(picture.substr(picture.size() - 2), "\xFF\xD9");       // end of image
  // The file is written at once, but the callback waits for the next frame.
  EXPECT_TRUE(calls.empty());
  tick();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], (std::pair<std::string, bool>{"ddzcompete_wechat_friends_share", true}));
  tick(1.0f / 60, 3);
  EXPECT_EQ(calls.size(), 1u);
  target->release();
}

TEST_F(SharePicTest, ARemovedTargetOrADestroyedObjectIsNotCalled) {
  auto* leaving = new YndGameLayer();
  auto* staying = new YndGameLayer();
  CCreateSharePic* pic = CCreateSharePic::sharedCreateSharePic();
  pic->saveScreenShotOnly("a", leaving, Record(), 1);
  pic->saveScreenShotOnly("b", staying, Record(), 1);
  // Removing the first target before the frame leaves only "b" to be called.
  CCreateSharePic::RemoveCallBackSaveOkByTarget(leaving);
  tick();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].first, "b");

  CCreateSharePic::sharedCreateSharePic()->saveScreenShotOnly("c", staying, Record(), 1);
  CCreateSharePic::destorySharedCreateSharePic();
  CCreateSharePic::RemoveCallBackSaveOkByTarget(staying);  // nothing there: no object made
  tick(1.0f / 60, 2);
  EXPECT_EQ(calls.size(), 1u);

  // A callback that destroys the object, as the award screen's does.
  CCreateSharePic::sharedCreateSharePic()->saveScreenShotOnly(
      "d", staying, [this](const std::string& name, bool ok) {
        calls.emplace_back(name, ok);
        CCreateSharePic::destorySharedCreateSharePic();
      },
      1);
  tick();
  EXPECT_EQ(calls.size(), 2u);
  leaving->release();
  staying->release();
}

TEST_F(SharePicTest, ANameThatLeavesTheWritableFolderIsRefused) {
  CCreateSharePic* pic = CCreateSharePic::sharedCreateSharePic();
  // A name with ".." and an empty name are both refused at once. Both callbacks still come on the
  // next frame, with false.
  EXPECT_FALSE(pic->saveScreenShotOnly("../outside", nullptr, Record(), 1));
  EXPECT_FALSE(pic->saveScreenShotOnly("", nullptr, Record(), 1));
  tick();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_FALSE(calls[0].second);
}

}  // namespace
