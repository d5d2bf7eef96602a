/*
 * Runs the program from its command line: window options are taken out of argv, the remaining
 * words become the process command line, and the process is prepared before an AppDelegate runs
 * its loop with a frame pacer. ControlledPacer wraps RealTimePacer, or the caller's pacer, counts
 * frames and logs start-up times. On a stop signal, a frame limit or a time limit it asks the
 * director to end, once. OnStopSignal passes its request to the pacer through g_stopSignal, the
 * state the handler and the loop share. After the loop the exit code is chosen from the loop's
 * result, a screenshot not written and the client's exit status, and the failure's reason is
 * printed last on standard error.
 */
#include "shell/ProgramMain.h"

#include <signal.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "classic/GameViewPC.h"
#include "platform/engine/Director.h"
#include "platform/gamebase/GameSceneBase.h"
#include "platform/engine/SimpleAudioEngine.h"
#include "platform/window/MixerAudio.h"
#include "platform/window/SdlRenderer.h"
#include "platform/window/SdlWindow.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/lua/LuaStack.h"
#include "platform/framework/YndGameLayer.h"
#include "platform/os/Clock.h"
#include "platform/os/CrashHandler.h"
#include "platform/os/Log.h"
#include "platform/os/OsApiCommon.h"
#include "platform/os/Process.h"

namespace ddz {

namespace {

// The signal number of the first stop request, 0 while none came; volatile sig_atomic_t because
// the handler writes it while the loop reads it.
volatile sig_atomic_t g_stopSignal = 0;
// The actions SIGINT and SIGTERM had before InstallStopSignals, put back by UninstallStopSignals;
// a signal found ignored keeps SIG_IGN here, so putting it back changes nothing.
struct sigaction g_previousInt {};
struct sigaction g_previousTerm {};
// Makes install and uninstall idempotent: a second install would otherwise save OnStopSignal
// itself as the previous action.
bool g_stopSignalsInstalled = false;

// The first signal only records its number, and the pacer stops the loop after the current frame.
void OnStopSignal(int signalNumber) {
  if (g_stopSignal != 0) {
    // Asked twice: the loop is not listening, end now.
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
    return;
  }
  g_stopSignal = signalNumber;
}

// A positive decimal of digits only; nothing for anything else.
std::optional<std::uint64_t> ParseCount(std::string_view text) {
  // At most 12 digits keeps the value below 10^12, far inside 64 bits; "0" and "000" are refused
  // by the zero check below.
  if (text.empty() || text.size() > 12) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (value == 0) return std::nullopt;
  return value;
}

// Seconds as digits with an optional fraction ("2", "0.5"), to milliseconds.
std::optional<std::uint64_t> ParseSecondsToMs(std::string_view text) {
  // Splits at the first '.': "2.5" gives whole "2" and fraction "5", "5." an empty fraction, ".5"
  // an empty whole; a second '.' lands in the fraction and fails its digit check.
  const std::size_t dot = text.find('.');
  const std::string_view whole = text.substr(0, dot);
  const std::string_view fraction = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
  // Up to 9 whole digits keeps the milliseconds below 10^12; at most 3 fraction digits, worth 100,
  // 10 and 1 ms.
  if ((whole.empty() && fraction.empty()) || whole.size() > 9 || fraction.size() > 3) return std::nullopt;
  std::uint64_t ms = 0;
  for (char c : whole) {
    if (c < '0' || c > '9') return std::nullopt;
    ms = ms * 10 + static_cast<std::uint64_t>(c - '0');
  }
  // Trace "2.5": the whole part gives 2, times 1000 is 2000, and the fraction digit 5 adds 5 *
  // 100, answering 2500; "0.05" answers 50.
  ms *= 1000;
  std::uint64_t scale = 100;
  for (char c : fraction) {
    if (c < '0' || c > '9') return std::nullopt;
    ms += static_cast<std::uint64_t>(c - '0') * scale;
    scale /= 10;
  }
  // Zero in any spelling ("0", "0.000") is not a positive time.
  if (ms == 0) return std::nullopt;
  return ms;
}

}  // namespace

// A text that fails its parse leaves that limit empty, so the run has no such limit instead of
// stopping at once.
RunLimits ParseRunLimits(const char* framesText, const char* secondsText) {
  RunLimits limits;
  if (framesText && *framesText) {
    limits.frames = ParseCount(framesText);
    if (!limits.frames) cocos2d::log("DDZ_RUN_FRAMES [%s] is not a positive whole number; ignored", framesText);
  }
  if (secondsText && *secondsText) {
    limits.milliseconds = ParseSecondsToMs(secondsText);
    if (!limits.milliseconds) cocos2d::log("DDZ_RUN_SECONDS [%s] is not a positive number; ignored", secondsText);
  }
  return limits;
}

// std::getenv answers null for an unset variable, which ParseRunLimits takes as not set.
RunLimits RunLimitsFromEnvironment() {
  return ParseRunLimits(std::getenv("DDZ_RUN_FRAMES"), std::getenv("DDZ_RUN_SECONDS"));
}

namespace {
// A signal the program was started with ignored stays ignored: a shell
// starts its background jobs so, and they are not meant to stop on the
// terminal's Ctrl-C.
void CatchUnlessIgnored(int signalNumber, struct sigaction* previous) {
  ::sigaction(signalNumber, nullptr, previous);
  if (previous->sa_handler == SIG_IGN) {
    cocos2d::log("%s was ignored when the program started; it stays ignored",
                 signalNumber == SIGINT ? "SIGINT" : "SIGTERM");
    return;
  }
  // The value-initialised action keeps sa_flags at 0; only the handler and an emptied sa_mask are
  // set.
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  ::sigaction(signalNumber, &action, nullptr);
}
}  // namespace

void InstallStopSignals() {
  if (g_stopSignalsInstalled) return;
  CatchUnlessIgnored(SIGINT, &g_previousInt);
  CatchUnlessIgnored(SIGTERM, &g_previousTerm);
  g_stopSignalsInstalled = true;
}

void UninstallStopSignals() {
  if (!g_stopSignalsInstalled) return;
  ::sigaction(SIGINT, &g_previousInt, nullptr);
  ::sigaction(SIGTERM, &g_previousTerm, nullptr);
  g_stopSignalsInstalled = false;
}

int StopSignalReceived() { return g_stopSignal; }

// Lets a new run start without the previous run's request; OnStopSignal would otherwise take the
// next signal as a second one and end the process.
void ClearStopSignal() { g_stopSignal = 0; }

FramePacer RealTimePacer() {
  using Clock = std::chrono::steady_clock;
  // Held by a shared_ptr so every copy of the returned std::function shares one previous-frame
  // time.
  auto last = std::make_shared<Clock::time_point>(Clock::now());
  return [last](double interval) {
    // The deadline counts from the previous frame's actual time, not from the previous deadline,
    // so late frames are not followed by hurried ones; sleep_until returns at once when the
    // deadline has passed.
    const auto deadline = *last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
    std::this_thread::sleep_until(deadline);
    const auto now = Clock::now();
    const float dt = std::chrono::duration<float>(now - *last).count();
    *last = now;
    // At an interval of 1/60 the gap is about 0.0167 s; after a 2 s stall 0.25 is answered, so one
    // step never covers more than a quarter second.
    return dt > 0.25f ? 0.25f : dt;
  };
}

namespace {
// Logs, once each, the real time from the start of the run to the first
// drawn frame and to the first frame drawn with the classic table built.
class StartupTimes {
 public:
  // Called after every frame; once the table time is logged it returns at once.
  void Look(const cocos2d::Director* director) {
    if (m_bTableLogged) return;
    const std::uint64_t drawn = director->getDrawnFrames();
    if (!m_bFirstLogged && drawn > 0) {
      m_bFirstLogged = true;
      cocos2d::log("first frame drawn %.0f ms after the start", Elapsed());
    }
    // The frame that built the table drew it too (updates come before the
    // drawing in a frame), so the table is on screen when it is first seen.
    auto* table = dynamic_cast<GameViewPC*>(GameSceneBase::m_pGameView);
    // A non-null start button is what counts as the table having been built.
    if (drawn > 0 && table != nullptr && table->isRunning() && table->GetStartButton() != nullptr) {
      m_bTableLogged = true;
      cocos2d::log("table on screen %.0f ms after the start", Elapsed());
    }
  }

 private:
  double Elapsed() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_Start).count();
  }
  // Taken when ControlledPacer makes this object, before the application runs.
  std::chrono::steady_clock::time_point m_Start = std::chrono::steady_clock::now();
  bool m_bFirstLogged = false;
  bool m_bTableLogged = false;
};
}  // namespace

FramePacer ControlledPacer(FramePacer inner, RunLimits limits) {
  // The counter, the stop flag and the start-up logger sit in shared_ptrs so copies of the pacer
  // share them.
  auto frames = std::make_shared<std::uint64_t>(0);
  auto stopping = std::make_shared<bool>(false);
  auto startup = std::make_shared<StartupTimes>();
  return [inner = std::move(inner), limits, frames, stopping, startup](double interval) {
    cocos2d::Director* director = cocos2d::Director::getInstance();
    const float dt = inner(interval);
    // Counted after the wait, so a frame limit of N stops on the N-th call.
    ++*frames;
    startup->Look(director);
    // Once the end is asked for, later frames pass without another check, so director->end() and
    // its log line happen once.
    if (*stopping) return dt;
    const char* reason = nullptr;
    // A stop signal is checked before the frame limit, and the frame limit before the time limit.
    if (const int signal = StopSignalReceived()) {
      reason = signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
    } else if (limits.frames && *frames >= *limits.frames) {
      reason = "the frame limit";
    } else if (limits.milliseconds &&
               ddz::os::Clock().NowMs() + static_cast<std::uint64_t>(std::lround(dt * 1000.0f)) >=
                   *limits.milliseconds) {
      // The time limit counts this frame's step too: with a 2000 ms limit, NowMs 1990 and dt
      // 0.016, 1990 + 16 reaches 2000 and the run stops now.
      reason = "the time limit";
    }
    if (reason) {
      *stopping = true;
      cocos2d::log("stopping after frame %llu (%.3f s): %s", static_cast<unsigned long long>(*frames),
                   static_cast<double>(ddz::os::Clock().NowMs()) / 1000.0 + dt, reason);
      director->end();
    }
    return dt;
  };
}

std::vector<std::string> TakeWindowOptions(int argc, const char* const* argv, WindowChoice* choice) {
  std::vector<std::string> rest;
  // Index 0, the program path, is always kept even if it reads like an option; null entries become
  // empty words.
  for (int i = 0; i < argc; ++i) {
    const std::string_view arg = argv[i] ? argv[i] : "";
    if (i > 0 && arg == "--headless") {
      choice->headless = true;
    } else if (i > 0 && arg == "--screenshot") {
      const std::string_view file = i + 1 < argc && argv[i + 1] ? argv[i + 1] : "";
      // The next word is taken as the file only when it exists, is non-empty and does not begin
      // with "--": "--screenshot --headless" keeps "--screenshot" among the words for
      // LaunchWordsFault to refuse, and --headless is read in its own turn.
      if (!file.empty() && file.rfind("--", 0) != 0) {
        choice->screenshot = file;
        // Skips the file name so it is not read again as a launch word.
        ++i;
      } else {
        cocos2d::log("--screenshot needs a file name");
        rest.emplace_back(arg);
      }
    } else {
      rest.emplace_back(arg);
    }
  }
  return rest;
}

namespace {

// What became of the screenshot asked for: why it was not written, "" once
// it was.
struct ScreenshotOutcome {
  // The reason kept when no window takes the request; ChooseWindow's view maker replaces it, and
  // the renderer's callback overwrites it, with "" once the file is written.
  std::string notWritten = "no window drew the program (--headless, or no display)";
};

// Opens the SDL window and the mixer when a display is there; the screenshot
// is taken by the last frame.
void ChooseWindow(const WindowChoice& choice, StartupOptions* startup,
                  const std::shared_ptr<ScreenshotOutcome>& screenshotOutcome) {
  // Returning here leaves startup->createView as the caller set it.
  if (choice.headless) return;
  if (!window::DisplayAvailable()) {
    cocos2d::log("no display: running headless");
    return;
  }
  // The view maker keeps its own copy of the file name and shares the outcome with RunProgram.
  const std::string screenshot = choice.screenshot;
  startup->createView = [screenshot, screenshotOutcome](const std::string& title,
                                                        const cocos2d::Size& frame) -> cocos2d::GLView* {
    window::SdlWindow* view = window::SdlWindow::create({title, frame, false});
    if (!view) {
      cocos2d::log("no window opens: running headless");
      return nullptr;
    }
    view->install();
    if (!screenshot.empty()) {
      // From here a screenshot not written is put down to the run ending early, until the renderer
      // reports.
      screenshotOutcome->notWritten = "the run ended before its last frame was drawn";
      view->renderer()->setScreenshotAtEnd(screenshot, [screenshotOutcome](const std::string& error) {
        screenshotOutcome->notWritten = error;
      });
    }
    // Sound is attached only when a window opened and the mixer opens.
    if (auto mixer = window::MixerAudio::open()) cocos2d::SimpleAudioEngine::getInstance()->setDevice(std::move(mixer));
    return view;
  };
}

}  // namespace

int RunProgram(int argc, const char* const* argv, ProgramOptions options) {
  // A write past the file size limit (ulimit -f) fails with EFBIG and goes
  // the checked way of every writer (store, settings, log, screenshot, the
  // sound server's shared memory) instead of killing the program.
  ::signal(SIGXFSZ, SIG_IGN);
  cocos2d::log("-----main----");
  // The launch words keep the program path first; the window options are gone before the client
  // reads the command line.
  const std::vector<std::string> words = TakeWindowOptions(argc, argv, &options.window);
  std::vector<const char*> wordTexts;
  // The pointers point into `words`, which lives until RunProgram returns.
  for (const std::string& word : words) wordTexts.push_back(word.c_str());
  ddz::os::SetCommandLine(static_cast<int>(wordTexts.size()), wordTexts.data());
  // OS-layer log lines go to the engine log until the sink is cleared at the end.
  ddz::os::SetLogSink([](const std::string& line) { cocos2d::log("%s", line.c_str()); });
  const std::string programFolder = ddz::os::ProgramDirectory();
  if (options.installCrashHandler && !ddz::os::InstallCrashHandler(programFolder)) {
    cocos2d::log("no crash report: the handler could not be installed");
  }
  ddz::os::Clock().SetWallTimeSeconds(ddz::os::SystemWallTimeSeconds());
  // Relative resource folders lie beside the program file.
  cocos2d::FileUtils::getInstance()->setDefaultResourceRootPath(programFolder);
  // ExitGame in the client ends the director's loop through this handler, which is cleared after
  // the loop.
  OsApiCommon::shareOsApiCommon()->SetExitHandler([] {
    cocos2d::log("the client ends: stopping the main loop");
    cocos2d::Director::getInstance()->end();
  });
  if (options.installStopSignals) InstallStopSignals();
  YndInstallPlatformAnswers();
  // Shared by the view maker, the renderer's callback and the code after the loop.
  auto screenshotOutcome = std::make_shared<ScreenshotOutcome>();
  ChooseWindow(options.window, &options.startup, screenshotOutcome);
  // With --headless and a file the outcome keeps its first reason, and the run later ends with
  // kScreenshotNotWrittenStatus.
  if (options.window.headless && !options.window.screenshot.empty())
    cocos2d::log("--screenshot needs the window; headless, none is written");

  int result = 0;
  {
    // The application is destroyed at the end of this block, before the screenshot outcome and the
    // exit status are read.
    AppDelegate app(std::move(options.startup));
    // Every run goes through ControlledPacer, whichever pacer it wraps.
    app.setFramePacer(ControlledPacer(options.pacer ? std::move(options.pacer) : RealTimePacer(), options.limits));
    result = app.run();
  }
  OsApiCommon* os = OsApiCommon::shareOsApiCommon();
  // A screenshot asked for whose outcome still names a reason sets status 1 with a line naming the
  // file.
  if (!options.window.screenshot.empty() && !screenshotOutcome->notWritten.empty()) {
    const std::string program = words.empty() || words.front().empty() ? "ddz" : words.front();
    os->SetExitStatus(kScreenshotNotWrittenStatus, program + ": the screenshot " + options.window.screenshot +
                                                       " was not written: " + screenshotOutcome->notWritten);
  }
  // A non-zero loop result stands; otherwise the client's status decides: the loop answering 0
  // after a refused start set 2 makes the program answer 2.
  if (result == 0) result = os->GetExitStatus();
  // The reason is printed only when the exit code is the client's status.
  const std::string failure = result == os->GetExitStatus() ? os->GetExitReason() : std::string();
  if (options.installStopSignals) UninstallStopSignals();
  OsApiCommon::shareOsApiCommon()->SetExitHandler(nullptr);
  cocos2d::LuaEngine::destroyInstance();
  cocos2d::log("main end [%d]", result);
  cocos2d::Log::closeFile();
  ddz::os::SetLogSink(nullptr);
  // Written after the log file is closed and the sink cleared, so it is the last line on standard
  // error.
  if (!failure.empty()) {
    std::fprintf(stderr, "%s\n", failure.c_str());
    std::fflush(stderr);
  }
  return result;
}

std::string RefusedStartLine(const std::vector<std::string>& tokens, const std::string& fault) {
  // An empty command line or an empty program path is named "ddz".
  const std::string program = tokens.empty() || tokens.front().empty() ? "ddz" : tokens.front();
  std::string given;
  for (std::size_t i = 1; i < tokens.size(); ++i) given += (i > 1 ? " " : "") + tokens[i];
  const std::size_t count = tokens.empty() ? 0 : tokens.size() - 1;
  std::string line = program + ": refused the command line: ";
  // A named fault replaces the count message; either is followed by the usage text.
  if (!fault.empty()) {
    line += fault;
  } else {
    line += count == 0 ? std::string("no parameters") : std::to_string(count) + " parameters (" + given + ")";
    line += ", where the program takes 8, or 9 with a resource folder";
  }
  line += "; start it as: " + program +
          " SERVER_IP PORT SERVER_ID PARAM4 NET_FLAG USER_ID TOKEN LOBBY_WINDOW [RESOURCE_FOLDER]"
          " [--headless] [--screenshot FILE] (user id 0: the single-player game; run limits:"
          " DDZ_RUN_SECONDS=S, DDZ_RUN_FRAMES=N; the parameters are split at spaces, as the lobby"
          " gives them, so a folder or a token with a space counts as two)";
  return line;
}

}  // namespace ddz
