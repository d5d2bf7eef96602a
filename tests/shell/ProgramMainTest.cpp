#include "shell/ProgramMain.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/gamebase/GameMsgBox.h"
#include "platform/os/Clock.h"
#include "platform/os/LobbyMessage.h"
#include "platform/os/OsApiBase.h"
#include "platform/os/OsApiCommon.h"
#include "platform/os/Process.h"
#include "shell/ProgramRunSupport.h"
#include "support/StoresBack.h"
#include "support/TempDir.h"

namespace {

TEST(RunLimits, ReadFromTheirTexts) {
  cocos2d::Log::setEchoToStderr(false);
  struct Case {
    const char* frames;
    const char* seconds;
    std::optional<std::uint64_t> wantFrames;
    std::optional<std::uint64_t> wantMs;
  } cases[] = {
      {nullptr, nullptr, std::nullopt, std::nullopt},
      {"", "", std::nullopt, std::nullopt},
      {"300", "5", 300, 5000},
      {"1", "0.5", 1, 500},
      {"0", "0", std::nullopt, std::nullopt},  // zero is no limit, not an instant stop
      {"-3", "-1", std::nullopt, std::nullopt},
      {"12x", "1.2345", std::nullopt, std::nullopt},
      {" 5", "2.", std::nullopt, 2000},
      {"9999999999999", ".25", std::nullopt, 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.frames ? c.frames : "null") + " / " + (c.seconds ? c.seconds : "null"));
    const ddz::RunLimits limits = ddz::ParseRunLimits(c.frames, c.seconds);
    EXPECT_EQ(limits.frames, c.wantFrames);
    EXPECT_EQ(limits.milliseconds, c.wantMs);
  }
  EXPECT_TRUE(cocos2d::Log::contains("DDZ_RUN_FRAMES [12x] is not a positive whole number; ignored"));
  cocos2d::Log::setEchoToStderr(true);
}

// The whole program run with a scene of its own and a pacer that steps 0.1 s
// at once, so the loop's stop paths can be counted frame by frame.
class RunProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cocos2d::Log::setEchoToStderr(false);
    cocos2d::Log::clear();
    ddz::os::Clock().Reset();
    cocos2d::Director::getInstance()->reset();
    ddz::test::StoresInto(home.path());
    savedPaths = files->getSearchPaths();
    files->setSearchPaths({});
    OsApiBase::shareOsApi()->Reset();
    OsApiCommon::shareOsApiCommon()->Reset();
    ddz::os::ClearLobbyMessages();
    ddz::ClearStopSignal();
    options.installCrashHandler = false;
    options.installStopSignals = false;
    options.startup.createScene = [] {
      cocos2d::Scene* scene = cocos2d::Scene::create();
      scene->retain();  // start-up autoreleases what it is given
      return scene;
    };
    options.pacer = [this](double) {
      ++frames;
      if (onFrame) onFrame(frames);
      return 0.1f;
    };
  }
  void TearDown() override {
    ddz::ClearStopSignal();
    ddz::test::StoresBackToTheProfile();
    files->setSearchPaths(savedPaths);
    files->setDefaultResourceRootPath("");
    files->setPopupNotify(false);
    OsApiBase::shareOsApi()->Reset();
    OsApiCommon::shareOsApiCommon()->Reset();
    ddz::os::ClearLobbyMessages();
    ddz::os::SetCommandLineText("");
    cocos2d::Log::setEchoToStderr(true);
  }
  int Run() {
    const char* argv[] = {"ddz", "127.0.0.1", "0", "0", "0", "0", "0", "offline", "0"};
    return ddz::RunProgram(9, argv, std::move(options));
  }

  // SIGINT's disposition is set to `before` for a run with the stop
  // handlers, SIGINT raised at its second frame; answers the disposition the
  // run left and puts back the one the test program was started with (a
  // background job of a shell starts with it ignored).
  using Disposition = void (*)(int);
  Disposition RunInterrupted(Disposition before) {
    struct sigaction started {};
    ::sigaction(SIGINT, nullptr, &started);
    struct sigaction set {};
    set.sa_handler = before;
    sigemptyset(&set.sa_mask);
    ::sigaction(SIGINT, &set, nullptr);
    options.installStopSignals = true;
    options.limits.frames = 100;
    onFrame = [](int frame) {
      if (frame == 2) ::raise(SIGINT);
    };
    const int result = Run();
    EXPECT_EQ(result, 0);
    struct sigaction after {};
    ::sigaction(SIGINT, &started, &after);
    return after.sa_handler;
  }

  ddz::test::TempDir home;
  cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
  std::vector<std::string> savedPaths;
  ddz::ProgramOptions options;
  int frames = 0;
  std::function<void(int)> onFrame;
};

TEST_F(RunProgramTest, FrameLimitEndsTheRunAfterExactlyThatManyFrames) {
  options.limits.frames = 3;
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(ddz::os::Clock().NowMs(), 300u);
  EXPECT_EQ(ddz::os::GetCommandLineText(), "ddz 127.0.0.1 0 0 0 0 0 offline 0");
  EXPECT_TRUE(cocos2d::Log::contains("-----main----"));
  EXPECT_TRUE(cocos2d::Log::contains("stopping after frame 3 (0.300 s): the frame limit"));
  EXPECT_TRUE(cocos2d::Log::contains("main end [0]"));
  EXPECT_EQ(cocos2d::Director::getInstance()->getRunningScene(), nullptr);  // torn down
  EXPECT_EQ(ddz::os::LobbyMessages().size(), 1u);
}

// Start-up with a log file it cannot open (a folder of that name) runs the
// program all the same and says why there is no log file.
TEST_F(RunProgramTest, ALogFileThatCannotBeOpenedLeavesTheProgramRunning) {
  std::filesystem::create_directory(home.file("client.log"));
  options.limits.frames = 3;
  testing::internal::CaptureStderr();
  const int result = Run();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(frames, 3);
  EXPECT_TRUE(cocos2d::Log::contains("main end [0]"));
  EXPECT_NE(said.find("client.log cannot be opened"), std::string::npos) << said;
}

TEST_F(RunProgramTest, TimeLimitCountsTheProgramClock) {
  options.limits.milliseconds = 1000;
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(frames, 10);
  EXPECT_TRUE(cocos2d::Log::contains("stopping after frame 10 (1.000 s): the time limit"));
}

TEST_F(RunProgramTest, TheClientEndingItselfStopsTheLoop) {
  onFrame = [](int frame) {
    if (frame == 4) OsApiCommon::shareOsApiCommon()->ExitGame();
  };
  options.limits.frames = 100;
  EXPECT_EQ(Run(), 0);
  // The exit request lands during the pacer of frame 4; that frame still runs.
  EXPECT_EQ(frames, 4);
  EXPECT_EQ(OsApiCommon::shareOsApiCommon()->GetExitCount(), 1);
}

TEST_F(RunProgramTest, InterruptSignalStopsTheLoopCleanly) {
  const Disposition after = RunInterrupted(SIG_DFL);
  EXPECT_EQ(frames, 2);
  EXPECT_EQ(ddz::StopSignalReceived(), SIGINT);
  EXPECT_TRUE(cocos2d::Log::contains("stopping after frame 2 (0.200 s): SIGINT"));
  // The handler is gone with the run: the disposition before it is back.
  EXPECT_EQ(after, SIG_DFL);
}

// A program started with SIGINT ignored keeps it ignored: Ctrl-C at the
// terminal does not stop a background job, the run goes on to its limit.
TEST_F(RunProgramTest, InterruptSignalIgnoredAtTheStartStaysIgnored) {
  const Disposition after = RunInterrupted(SIG_IGN);
  EXPECT_EQ(frames, 100);
  EXPECT_EQ(ddz::StopSignalReceived(), 0);
  EXPECT_TRUE(cocos2d::Log::contains("SIGINT was ignored when the program started; it stays ignored"));
  EXPECT_EQ(after, SIG_IGN);
}

// The whole program without a window on command lines it refuses and takes:
// a refusal ends the client at once with status 2 and a box nobody waits
// for; a screenshot that cannot be written ends it with status 1. What ends
// it with a failure is said in one line, the last on standard error after
// the log's; a run that ends well says nothing of the kind.
TEST(ProgramCommandLine, RefusesWhatItCannotUseInOneLastLineOnStandardError) {
  const std::string kLine = "127.0.0.1 0 0 0 0 0 offline 0";
  struct Case {
    std::string words;  // after the program path
    int status;
    std::string said;  // the closing line's start after "ddz: ", "" when none
    const char* program = "ddz";
    std::string lastWord = "";  // one more argument after `words`, spaces and all
  } cases[] = {
      {kLine, 0, ""},
      {kLine + " --headless", 0, ""},
      {"127.0.0.1 0 0 -7 -1 0 offline 9223372036854775807", 0, ""},  // the widest numbers the words take
      {kLine + " data", 0, ""},
      // A resource folder with a space in it: two parameters, as the line
      // says.
      {kLine, 2, "refused the command line: 10 parameters (127.0.0.1 0 0 0 0 0 offline 0 my data), where",
       "ddz", "my data"},
      {kLine + " --seconds 3", 2,
       "refused the command line: 10 parameters (127.0.0.1 0 0 0 0 0 offline 0 --seconds 3), where the program "
       "takes 8, or 9 with a resource folder; start it as: ddz SERVER_IP PORT SERVER_ID PARAM4 NET_FLAG USER_ID "
       "TOKEN LOBBY_WINDOW [RESOURCE_FOLDER] [--headless] [--screenshot FILE]"},
      {"127.0.0.1 0 0 0 0 0 offline", 2, "refused the command line: 7 parameters (127.0.0.1 0 0 0 0 0 offline)",
       "build/app/ddz"},
      // A program in a folder whose name holds a space: its path is one word.
      {kLine, 0, "", "/opt/my games/ddz"},
      {"127.0.0.1 99999 0 0 0 0 offline 0", 2, "refused the command line: the port 99999 is not", "/opt/my games/ddz"},
      {"", 2, "refused the command line: no parameters"},
      {"127.0.0.1 99999 0 0 0 0 offline 0", 2, "refused the command line: the port 99999 is not a whole number "
                                               "from 0 to 65535; start it as: ddz SERVER_IP PORT"},
      {"127.0.0.1 -1 0 0 0 0 offline 0", 2, "refused the command line: the port -1 is not"},
      {"127.0.0.1 abc 0 0 0 0 offline 0", 2, "refused the command line: the port abc is not"},
      {"127.0.0.1 65536 0 0 0 0 offline 0", 2, "refused the command line: the port 65536 is not"},
      {"127.0.0.1 0 2147483648 0 0 0 offline 0", 2, "refused the command line: the server id 2147483648 is not"},
      {"127.0.0.1 0 0 2147483648 0 0 offline 0", 2, "refused the command line: the fourth number 2147483648"},
      {"127.0.0.1 0 0 0 1x 0 offline 0", 2, "refused the command line: the network flag 1x is not"},
      {"127.0.0.1 0 0 0 0 abc offline 0", 2,
       "refused the command line: the user id abc is not a whole number from 0 to 2147483647"},
      {"127.0.0.1 0 0 0 0 -3 offline 0", 2, "refused the command line: the user id -3 is not"},
      {"127.0.0.1 0 0 0 0 +5 offline 0", 2, "refused the command line: the user id +5 is not"},
      {"127.0.0.1 0 0 0 0 0 offline x12", 2, "refused the command line: the lobby window x12 is not"},
      {kLine + " --foo", 2, "refused the command line: --foo is not an option of the program; start it as:"},
      {kLine + " --seconds=10", 2, "refused the command line: --seconds=10 is not an option of the program"},
      {kLine + " --headles", 2, "refused the command line: --headles is not an option of the program"},
      {kLine + " -d", 2, "refused the command line: the resource folder -d looks like an option"},
      {kLine + " --screenshot", 2, "refused the command line: --screenshot is given no file name"},
      {kLine + " --screenshot --headless", 2, "refused the command line: --screenshot is given no file name"},
      {"127.0.0.1 --foo 0 0 0 0 offline 0", 2, "refused the command line: --foo is not an option of the program"},
      {kLine + " --headless --screenshot shot.png", 1,
       "the screenshot shot.png was not written: no window drew the program"},
      // A refused start whose screenshot then fails too: the first failure is the one told.
      {"127.0.0.1 99999 0 0 0 0 offline 0 --headless --screenshot shot.png", 2,
       "refused the command line: the port 99999 is not"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    shelltest::ProgramRun run;
    cocos2d::Log::setEchoToStderr(true);  // the log's lines come before the closing one
    ddz::ProgramOptions options = shelltest::TestRunOptions({std::string(DDZ_SOURCE_DIR) + "/data"}, 3);
    int frames = 0;
    options.pacer = [&frames](double) {
      ++frames;
      return 0.05f;
    };
    std::vector<std::string> words{c.program};
    for (std::istringstream in(c.words); in.good();) {
      std::string word;
      if (in >> word) words.push_back(word);
    }
    if (!c.lastWord.empty()) words.push_back(c.lastWord);
    std::vector<const char*> argv;
    for (const std::string& word : words) argv.push_back(word.c_str());
    testing::internal::CaptureStderr();
    const int result = ddz::RunProgram(static_cast<int>(argv.size()), argv.data(), std::move(options));
    const std::string said = testing::internal::GetCapturedStderr();
    cocos2d::Log::setEchoToStderr(false);

    EXPECT_EQ(result, c.status);
    std::istringstream in(said);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const std::string closing = std::string(c.program) + ": ";
    const auto closings = std::count_if(lines.begin(), lines.end(),
                                        [&closing](const std::string& l) { return l.rfind(closing, 0) == 0; });
    if (c.said.empty()) {
      EXPECT_EQ(closings, 0) << said;
      continue;
    }
    if (lines.empty()) {
      ADD_FAILURE() << "nothing on standard error";
      continue;
    }
    EXPECT_EQ(lines.back().rfind(closing + c.said, 0), 0u) << lines.back();
    EXPECT_EQ(closings, 1) << said;
    if (c.status != ddz::kRefusedStartStatus) continue;
    EXPECT_LE(frames, 2) << "the refused client runs on";
    EXPECT_FALSE(GameMsgBox::shareMessageBox()->IsOpen()) << "a box nobody sees waits for an answer";
    EXPECT_TRUE(ddz::os::LobbyMessages().empty()) << "the lobby was told of a window that closes at once";
    EXPECT_FALSE(cocos2d::Log::messageBoxes().empty());
    if (!cocos2d::Log::messageBoxes().empty()) {
      EXPECT_EQ(cocos2d::Log::messageBoxes().back().first.rfind("param error[", 0), 0u);
    }
    EXPECT_NE(lines.back().find("(user id 0: the single-player game; run limits: DDZ_RUN_SECONDS=S, DDZ_RUN_FRAMES=N; "
                                "the parameters are split at spaces, as the lobby gives them, so a folder or a token "
                                "with a space counts as two)"),
              std::string::npos)
        << lines.back();
  }
}

}  // namespace
