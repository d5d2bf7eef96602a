/*
 * Runs a test application through the engine's Application life cycle with a headless view and a
 * virtual clock. TestApp counts its launch, background and foreground calls. On launch it makes a
 * 1280×720 headless view and a running scene. The fixture resets the director and points the store
 * at a folder in the temporary folder named by process id. On tear-down it closes the log, points
 * the store back and removes that folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "EngineTestSupport.h"
#include "support/StoresBack.h"

using namespace cocos2d;
namespace fs = std::filesystem;

namespace {

class TestApp : public Application {
 public:
  bool launchOk = true;
  int launched = 0, background = 0, foreground = 0;
  bool applicationDidFinishLaunching() override {
    ++launched;
    // With launchOk false, the launch fails before any view or scene exists, and run then returns
    // 1 without pacing a single frame.
    if (!launchOk) return false;
    // The title is six escaped bytes and nine plain characters, 15 bytes in all, the length the
    // run test expects to read back.
    auto* view = GLViewImpl::create("\xb6\xb7\xb5\xd8\xd6\xf7 v1.0.0.2");  // GBK bytes of the title
    view->setFrameSize(1280.0f, 720.0f);
    Director::getInstance()->setOpenGLView(view);
    Director::getInstance()->runWithScene(Scene::create());
    return true;
  }
  void applicationDidEnterBackground() override {
    ++background;
    Director::getInstance()->stopAnimation();
  }
  void applicationWillEnterForeground() override {
    ++foreground;
    Director::getInstance()->startAnimation();
  }
};

class ApplicationTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    director->reset();
    // The process id gives each test program its own folder.
    home = fs::temp_directory_path() / ("engine-app-" + std::to_string(::getpid()));
    ddz::test::StoresInto(home.string());
  }
  void TearDown() override {
    // The log file client.log is written under home, so it is closed before the folder is removed.
    Log::closeFile();
    ddz::test::StoresBackToTheProfile();
    EngineTest::TearDown();
    fs::remove_all(home);
  }
  fs::path home;
};

}  // namespace

TEST_F(ApplicationTest, RunLaunchesStepsFramesUntilEndAndReturnsZero) {
  TestApp app;
  EXPECT_EQ(Application::getInstance(), &app);
  int frames = 0;
  std::string title;
  // The pacer is called each frame with the target interval and returns that frame's length. Five
  // frames of 0.1 s bring the virtual clock to 500 ms, and ending the director in the fifth frame
  // stops the loop.
  app.setFramePacer([&](double interval) {
    EXPECT_DOUBLE_EQ(interval, 1.0 / 60);
    if (++frames == 5) {
      title = director->getOpenGLView()->getViewName();
      director->end();
    }
    return 0.1f;
  });
  EXPECT_EQ(app.run(), 0);
  EXPECT_EQ(app.launched, 1);
  EXPECT_EQ(frames, 5);
  EXPECT_EQ(ddz::os::Clock().NowMs(), 500u);
  EXPECT_EQ(title.size(), 15u);
  EXPECT_TRUE(fs::exists(home / "client.log"));
  EXPECT_EQ(director->getRunningScene(), nullptr);  // torn down at the end
}

TEST_F(ApplicationTest, FailedLaunchEndsAtOnceWithOne) {
  TestApp app;
  app.launchOk = false;
  int frames = 0;
  app.setFramePacer([&](double) { ++frames; return 0.0f; });
  EXPECT_EQ(app.run(), 1);
  EXPECT_EQ(frames, 0);
}

TEST_F(ApplicationTest, BackgroundStopsSchedulesUntilForeground) {
  TestApp app;
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  int calls = 0;
  Node* n = Node::create();
  director->getRunningScene()->addChild(n);
  n->schedule([&](float) { ++calls; }, 0.0f, "tick");
  app.enterBackground();
  // Backgrounding stopped the animation, so this frame runs no schedule. After foregrounding, the
  // every-frame schedule (interval 0) runs once.
  director->mainLoop(0.1f);
  EXPECT_EQ(calls, 0);
  app.enterForeground();
  director->mainLoop(0.1f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(app.background, 1);
  EXPECT_EQ(app.foreground, 1);
}
