// The whole program in a real window (SDL's offscreen driver) with
// `--screenshot FILE`: the file is written when the run ends, and a file that
// cannot be written, or not whole (a device that is full), ends the program
// with a failure whose one line, the last on standard error, names the file.
// A start refused before keeps its own failure: status and line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Log.h"
#include "shell/ProgramMain.h"
#include "shell/ProgramRunSupport.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

TEST(ScreenshotInTheWindow, AFileThatCannotBeWrittenEndsTheRunWithAFailureNamingIt) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_RENDER_DRIVER", "software", 1);
  ddz::test::TempDir folder;
  struct Case {
    std::string file;
    int status;
    std::string said;  // the closing line on standard error, "" for none
    const char* port = "0";
  } cases[] = {
      {folder.file("shot.png"), 0, ""},
      {"/proc/nope/shot.png", ddz::kScreenshotNotWrittenStatus, "ddz: the screenshot /proc/nope/shot.png was not written: "},
      {folder.path(), ddz::kScreenshotNotWrittenStatus, "ddz: the screenshot " + folder.path() + " was not written: "},
      {"/dev/full", ddz::kScreenshotNotWrittenStatus,
       "ddz: the screenshot /dev/full was not written: No space left on device"},
      {"/dev/full", ddz::kRefusedStartStatus, "ddz: refused the command line: the port 99999 is not", "99999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    shelltest::ProgramRun run;
    ddz::ProgramOptions options = shelltest::TestRunOptions({std::string(DDZ_SOURCE_DIR) + "/data"}, 3);
    options.window = ddz::WindowChoice{false, ""};
    options.pacer = [](double) { return 0.05f; };
    const std::vector<const char*> argv = {"ddz", "127.0.0.1", c.port,    "0", "0",
                                           "0",   "0",         "offline", "0", "--screenshot",
                                           c.file.c_str()};
    testing::internal::CaptureStderr();
    const int result = ddz::RunProgram(static_cast<int>(argv.size()), argv.data(), std::move(options));
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_EQ(result, c.status);
    std::istringstream in(said);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (c.said.empty()) {
      // Whole: it opens as the picture of the window.
      SDL_Surface* shot = IMG_Load(c.file.c_str());
      EXPECT_NE(shot, nullptr) << "the screenshot does not open";
      if (shot != nullptr) {
        EXPECT_EQ(shot->w, 1280);
        SDL_FreeSurface(shot);
      }
      for (const std::string& line : lines) EXPECT_NE(line.rfind("ddz: ", 0), 0u) << line;
    } else {
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines.back().rfind(c.said, 0), 0u) << said;
      for (const std::string& line : cocos2d::Log::lines()) {
        const bool toldWritten = line.rfind("screenshot ", 0) == 0 && line.find(" not written") == std::string::npos &&
                                 line.find(" written to " + c.file) != std::string::npos;
        EXPECT_FALSE(toldWritten) << line;
      }
    }
  }
}

// The program itself, started as a user's shell starts it under `ulimit -f
// 32` (SIGXFSZ at its default): the picture is larger than the limit lets a
// file grow, and the run ends with the screenshot's failure, not killed by
// the signal: status 1, the last line naming the file, no picture cut short.
TEST(ScreenshotInTheWindow, APictureOverTheFileSizeLimitEndsTheRunWithItsFailure) {
  ddz::test::TempDir folder;
  const std::string shot = folder.file("shot.png");
  std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_RENDER_DRIVER=software", "DDZ_RUN_FRAMES=3",
                                  "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1", "HOME=" + folder.file("home"),
                                  "XDG_DATA_HOME=" + folder.file("data")};
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry(*e);
    const std::string_view name = entry.substr(0, entry.find('=') + 1);
    const bool replaced = std::any_of(env.begin(), env.end(), [name](const std::string& own) {
      return own.compare(0, name.size(), name) == 0;
    });
    if (!replaced) env.emplace_back(entry);
  }
  const std::vector<std::string> args = {DDZ_PROGRAM, "127.0.0.1", "0", "0", "0", "0", "0", "offline", "0",
                                         "--screenshot", shot};
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  argv.push_back(nullptr);
  envp.push_back(nullptr);

  const ddz::test::ChildOutcome run = ddz::test::RunUnderFileSizeLimit(32 * 1024, [&argv, &envp] {
    ::execve(argv[0], argv.data(), envp.data());
    return 127;
  });

  EXPECT_EQ(ddz::test::DescribeWaitStatus(run.status), "exit 1") << run.said;
  std::istringstream in(run.said);
  std::string last;
  for (std::string line; std::getline(in, line);) last = line;
  EXPECT_EQ(last, std::string(DDZ_PROGRAM) + ": the screenshot " + shot + " was not written: File too large")
      << run.said;
  EXPECT_FALSE(std::filesystem::exists(shot)) << "a picture cut short is left";
}

}  // namespace
