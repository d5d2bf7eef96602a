// The whole program in a real window (SDL's offscreen driver) with
// `--screenshot FILE`: the file is written when the run ends, and a file that
// cannot be written, or not whole (a device that is full), ends the program
// with a failure whose one line, the last on standard error, names the file.
// A start refused before keeps its own failure: status and line.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "shell/ProgramMain.h"
#include "shell/ProgramRunSupport.h"
#include "support/TempDir.h"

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

}  // namespace
