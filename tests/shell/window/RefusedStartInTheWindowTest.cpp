// The whole program in a real window (SDL's offscreen driver) on a command
// line it refuses: the error box stands in the window with its text and its
// 确定 button, nothing else starts behind it, and it stays until the player
// answers it. Its button, Escape and the window's close button each end the
// program at once; unanswered, the run limit ends it. Every way the process
// ends with the failure status, and standard error has said why once, in the
// box's own line.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/gamebase/GameMsgBox.h"
#include "platform/gamebase/GameSceneBase.h"
#include "platform/os/LobbyMessage.h"
#include "platform/window/SdlWindow.h"
#include "shell/ProgramMain.h"
#include "shell/ProgramRunSupport.h"
#include "support/DrawnNow.h"
#include "support/ScreenTour.h"
#include "support/WindowEvents.h"

namespace {

ddz::window::SdlWindow* Window() {
  return dynamic_cast<ddz::window::SdlWindow*>(cocos2d::Director::getInstance()->getOpenGLView());
}

void PushCloseButton() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = Window()->windowId();
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&e);
}

enum class Answer { kConfirmButton, kEscape, kCloseButton, kNone };
const std::string kLongFolderText = "/" + std::string(189, 'r');
const char* const kLongFolder = kLongFolderText.c_str();
struct Case {
  const char* what;
  Answer answer;
  std::vector<const char*> argv;
  const char* refused;  // how the box and standard error begin
};
const Case kAnswers[] = {
    {"the box's 确定 button", Answer::kConfirmButton,
     {"ddz", "127.0.0.1", "0", "0", "0", "0", "0", "offline", "0", "--seconds", "3"},
     "ddz: refused the command line: 10 parameters"},
    {"Escape", Answer::kEscape,
     {"ddz", "127.0.0.1", "99999", "0", "0", "0", "0", "offline", "0"},
     "ddz: refused the command line: the port 99999 is not a whole number from 0 to 65535"},
    {"the window's close button", Answer::kCloseButton,
     {"ddz", "127.0.0.1", "0", "0", "0", "0", "0", "offline", "0", "--headles"},
     "ddz: refused the command line: --headles is not an option of the program"},
    {"no answer: the run limit", Answer::kNone,
     {"ddz", "127.0.0.1", "0", "0", "0", "0", "abc", "offline", "0"},
     "ddz: refused the command line: the user id abc is not"},
    {"a long line: the README's program path, a resource folder of 190 characters and a stray word",
     Answer::kConfirmButton,
     {"build/app/ddz", "127.0.0.1", "0", "0", "0", "0", "0", "offline", "0", kLongFolder, "stray"},
     "build/app/ddz: refused the command line: 10 parameters"},
    {"a program path that put an option's dashes at a line's end", Answer::kConfirmButton,
     {"/home/ppppp/build/app/ddz", "127.0.0.1", "0", "0", "0", "0", "0", "offline", "0", "--seconds=10"},
     "/home/ppppp/build/app/ddz: refused the command line: --seconds=10 is not an option of the program"},
};
constexpr int kAnswerFrame = 20;
constexpr int kFrameLimit = 120;

TEST(RefusedStartInTheWindow, TheBoxStaysOnScreenUntilAnsweredAndTheProgramEndsWithAFailure) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_RENDER_DRIVER", "software", 1);
  for (const Case& c : kAnswers) {
    SCOPED_TRACE(c.what);
    shelltest::ProgramRun run;
    ddz::ProgramOptions options = shelltest::TestRunOptions({std::string(DDZ_SOURCE_DIR) + "/data"}, kFrameLimit);
    options.window = ddz::WindowChoice{false, ""};
    int frame = 0;
    int boxFrames = 0;
    std::string message;  // the box's text
    bool textShown = false;
    bool buttonShown = false;
    bool textOverButton = false;
    bool textOverTop = false;
    bool startedBehind = false;
    std::vector<std::string> boxLines;  // the box's text as it wraps in the window
    options.pacer = [&](double) {
      ++frame;
      GameMsgBox* box = GameMsgBox::shareMessageBox();
      if (box->IsOpen() && message.empty()) message = box->GetText();
      if (box->IsOpen() && box->GetText() == message) ++boxFrames;
      if (GameSceneBase::m_pGameView != nullptr || GameSceneBase::m_pGameResBase != nullptr) startedBehind = true;
      if (frame != kAnswerFrame || !box->IsOpen()) return 0.05f;
      const cocos2d::Rect screen(0, 0, 1280, 720);
      for (const ddz::test::Drawing& d : ddz::test::DrawnNow(cocos2d::Director::getInstance()->getRunningScene())) {
        const cocos2d::Vec2 middle(d.box.getMidX(), d.box.getMidY());
        if (d.kind == cocos2d::DrawKind::Text && d.what == message && screen.containsPoint(middle)) {
          textShown = true;
          // The whole line fits above the button, however long it is: its
          // wrapped lines, centred in the label's area, end clear above the
          // button.
          const auto* label = dynamic_cast<const cocos2d::Label*>(d.node);
          if (label != nullptr) boxLines = label->getLines();
          const float linesHeight = label == nullptr ? 0.0f
                                                     : static_cast<float>(label->getStringNumLines()) *
                                                           cocos2d::Label::lineHeightOf(label->getSystemFontName(), label->getSystemFontSize());
          textOverButton = label == nullptr || (box->GetButton(true) != nullptr &&
                                                d.box.getMidY() - linesHeight / 2 <
                                                    ddz::tour::WorldBox(box->GetButton(true)).getMaxY() + 8);
          // ...and its first line stands clear of the panel's top.
          textOverTop = label == nullptr || d.box.getMidY() + linesHeight / 2 > box->GetPanelBox().getMaxY() - 8;
        }
        if (box->GetButton(true) != nullptr && ddz::test::DrawnUnder(d.node, box->GetButton(true))) buttonShown = true;
      }
      switch (c.answer) {
        case Answer::kConfirmButton:
          ddz::test::PushLeftClick(*Window(), ddz::tour::WorldCentre(box->GetButton(true)));
          break;
        case Answer::kEscape: ddz::test::PressEscape(); break;
        case Answer::kCloseButton: PushCloseButton(); break;
        case Answer::kNone: break;
      }
      return 0.05f;
    };
    testing::internal::CaptureStderr();
    const int result = ddz::RunProgram(static_cast<int>(c.argv.size()), c.argv.data(), std::move(options));
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_EQ(result, ddz::kRefusedStartStatus);
    EXPECT_TRUE(textShown) << "the box's text is not drawn in the window";
    EXPECT_TRUE(buttonShown) << "the box's button is not drawn";
    EXPECT_FALSE(textOverButton) << "the box's text runs over its button";
    EXPECT_FALSE(textOverTop) << "the box's text runs over its panel's top";
    EXPECT_FALSE(startedBehind) << "the table started behind the box";
    // Every option stands whole with its dashes on one of the box's lines.
    std::string shown;
    for (const std::string& line : boxLines) shown += "[" + line + "]";
    std::istringstream words(message);
    for (std::string word; words >> word;) {
      if (word.find("--") == std::string::npos) continue;
      bool whole = false;
      for (const std::string& line : boxLines) whole = whole || line.find(word) != std::string::npos;
      EXPECT_TRUE(whole) << word << " parted from its dashes: " << shown;
    }
    EXPECT_TRUE(ddz::os::LobbyMessages().empty());
    if (c.answer == Answer::kNone) {
      EXPECT_EQ(frame, kFrameLimit);
      EXPECT_GE(boxFrames, kFrameLimit - 1) << "the box went before the run limit";
    } else {
      EXPECT_GE(boxFrames, kAnswerFrame) << "the box went before it was answered";
      EXPECT_LE(frame, kAnswerFrame + 6) << "the program runs on after the answer";
    }
    std::istringstream lines(said);
    std::vector<std::string> refusals;
    for (std::string line; std::getline(lines, line);)
      if (line.rfind(std::string(c.argv[0]) + ": refused the command line: ", 0) == 0) refusals.push_back(line);
    ASSERT_EQ(refusals.size(), 1u) << said;
    EXPECT_EQ(refusals[0].rfind(c.refused, 0), 0u) << refusals[0];
    EXPECT_EQ(message, refusals[0]) << "the box does not say what standard error says";
    if (::testing::Test::HasFailure()) {
      for (const std::string& line : cocos2d::Log::lines()) std::fprintf(stderr, "%s\n", line.c_str());
    }
  }
}

}  // namespace
