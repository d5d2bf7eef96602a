// What the staged screens of a table share (support/SuperStages.h,
// support/CompeteStages.h): a local server that plays nothing, the scene that
// makes the staged table, the run that acts the stages one after the other and
// hands each, once it has come to rest, to a look, and the program started on
// the single-player command line around it (in a window for the galleries,
// headless for the layout tests), and the galleries' look at a stage. No
// GoogleTest here.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <cstdio>

#include "platform/engine/Director.h"
#include "platform/gamebase/GameViewBase.h"
#include "platform/gamebase/SingleServerBase.h"
#include "shell/ProgramMain.h"
#include "platform/window/SdlRenderer.h"
#include "platform/window/SdlWindow.h"
#include "shell/QorvDDZGameScene.h"
#include "support/GameBaseRecords.h"
#include "support/HandReferee.h"
#include "support/ScreenTour.h"
#include "support/TableLook.h"
#include "support/UnwritableStore.h"
#include "table/StoreNotice.h"

namespace ddz::test {

// Whether the game base would hand the view its next message now: no lock
// raised and no hold time left. A stage that hands the view a message the
// table holds the next ones for (the landlord's hat on its way to the seat)
// waits for this before the next stage hands it those.
inline bool NextMessageWouldPass() {
  return GameViewBase::m_iLockMainMsgCount == 0 && GameViewBase::m_iLockMainMsgTime <= 0;
}

// A local server that plays nothing: the stages bring every message.
class SilentServer : public SingleServerBase {
 public:
  using SingleServerBase::SingleServerBase;
  void StartGame() override {}
  void RecvGameViewMsg(const std::uint8_t*, int) override {}
};

// A staged table whose hand a referee judges (support/HandReferee.h): every
// frame a stage hands it through Deliver, every re-login snapshot through
// DeliverRelogin, and every request its own hand sends (what the player
// pressed), goes to the referee first; StageRun takes what
// the referee refuses as the failures of the stage that fed it.
template <typename View>
class RefereedView : public View {
 public:
  using View::View;
  ddz::test::HandReferee& Referee() { return m_Referee; }
  void SetReferee(ddz::test::HandReferee referee) { m_Referee = std::move(referee); }
  // The requests the own hand sent, in order, each with its type in byte 1.
  const std::vector<std::vector<std::uint8_t>>& Requests() const { return m_vcRequests; }
  void SendHandMessage(void* buf, int type, int len) override {
    if (buf != nullptr && len >= 8) {
      std::vector<std::uint8_t> request(static_cast<std::uint8_t*>(buf), static_cast<std::uint8_t*>(buf) + len);
      request[1] = static_cast<std::uint8_t>(type);
      m_Referee.FeedRequest(request);
      m_vcRequests.push_back(std::move(request));
    }
    View::SendHandMessage(buf, type, len);
  }
  // Whether a request of `type` waits for its echo.
  bool RequestWaiting(int type) const {
    for (std::size_t i = m_uEchoed; i < m_vcRequests.size(); ++i)
      if (m_vcRequests[i][1] == type) return true;
    return false;
  }
  // The oldest request of `type` that no echo has taken yet; empty when none.
  std::vector<std::uint8_t> TakeRequest(int type) {
    for (; m_uEchoed < m_vcRequests.size(); ++m_uEchoed)
      if (m_vcRequests[m_uEchoed][1] == type) return m_vcRequests[m_uEchoed++];
    return {};
  }
  // A re-login snapshot as the game base hands it over, judged first.
  void DeliverRelogin(std::vector<char> snapshot) {
    m_Referee.FeedRelogin(reinterpret_cast<const std::uint8_t*>(snapshot.data()), snapshot.size());
    View::CallBackAgainLogin(snapshot.data(), static_cast<int>(snapshot.size()));
  }
  // One frame as the game base hands it over, judged first: the hand's
  // result to its callback, every other type to the dispatcher.
  void Deliver(const std::vector<std::uint8_t>& frame) {
    m_Referee.Feed(frame);
    std::vector<char> bytes(frame.begin(), frame.end());
    if (frame.size() > 1 && frame[1] == 237)
      View::CallBackGameResultServer(bytes.data(), static_cast<int>(bytes.size()));
    else
      View::CallBackHandleMainSocketNetMsg(bytes.data(), static_cast<int>(bytes.size()));
  }

 private:
  ddz::test::HandReferee m_Referee = ddz::test::HandReferee::Classic(false);
  std::vector<std::vector<std::uint8_t>> m_vcRequests;
  std::size_t m_uEchoed = 0;  // requests before this one are echoed or passed over
};

// A staged table built as a network table (its bars and seats as a game
// server's table has them) while the program's login stays the local one,
// whose local server plays nothing.
template <typename View>
class NetworkStagedView : public RefereedView<View> {
 public:
  using RefereedView<View>::RefereedView;
  void CallBackLoadingEnd() override {
    GameViewBase::m_GlobalInfo.iPlayMode = 0;
    View::CallBackLoadingEnd();
    GameViewBase::m_GlobalInfo.iPlayMode = 1;
  }
  SingleServerBase* CallBackCreateSingleServer() override {
    m_Server = std::make_unique<SilentServer>(this);
    return m_Server.get();
  }
  std::unique_ptr<SilentServer> m_Server;
};

// The scene of a staged run: the table it makes is a `View`, which `made`
// points at (borrowed; the scene owns it).
template <typename View>
class StagedScene : public QorvDDZGameScene {
 public:
  explicit StagedScene(View** made) : m_ppMade(made) {}
  GameViewBase* NewGameViewPC(YndLoadingBase* loading, int) override {
    *m_ppMade = new View(this, loading);
    return *m_ppMade;
  }

 private:
  View** m_ppMade;
};

// Runs the stages one after the other and hands each, once it has come to
// rest, to `look` with its name; ends the program after the last. With
// `waitWhileHeld` the next stage also waits, as the game base's queue would,
// while something holds the messages (the stages hand their frames straight
// to the view).
template <typename View>
class StageRun {
 public:
  struct Stage {
    Stage(const char* name_, int settleFrames_, std::function<void(View&)> act_,
          std::function<bool(View&)> ready_ = {}, std::function<std::string(View&)> subject_ = {})
        : name(name_),
          settleFrames(settleFrames_),
          act(std::move(act_)),
          ready(std::move(ready_)),
          subject(std::move(subject_)) {}
    const char* name;  // a name starting with '_': a stage passed through without a look
    int settleFrames;  // frames the run waits after the stage before it looks
    std::function<void(View&)> act;
    // When set, the run waits on after the settle frames until it holds (at
    // most kReadyFrames) before it looks.
    std::function<bool(View&)> ready;
    // What the stage names, on the screen once it has come to rest: empty
    // when it is there, else what is missing, which the run keeps as a
    // failure (Failures).
    std::function<std::string(View&)> subject;
    // A stage that acts on what the table holds the messages for (the
    // player's own doing over a result that stands): it does not wait for
    // the hold to end, even in a run that waits while held.
    bool evenWhileHeld = false;
  };
  // Whether the run looks at a stage: not at one whose name starts with '_'
  // (a panel closed between two panels), whose subject is still asserted.
  static bool Looked(const Stage& s) { return s.name[0] != '_'; }
  using Look = std::function<void(const std::string& name, View& view)>;
  static constexpr int kEnterFrames = 30;
  static constexpr int kReadyFrames = 30 * 30;
  static constexpr float kFrameSeconds = 1.0f / 30;

  StageRun(std::vector<Stage> stages, Look look, bool waitWhileHeld = false)
      : m_vcStages(std::move(stages)), m_Look(std::move(look)), m_bWaitWhileHeld(waitWhileHeld) {}

  // The scene maker for the program's start-up; `before` runs first.
  std::function<cocos2d::Scene*()> SceneMaker(std::function<void()> before = {}) {
    return [this, before] {
      if (before) before();
      return new StagedScene<View>(&m_pView);
    };
  }
  // The frame pacer; `everyFrame` runs before each step.
  std::function<float(double)> Pacer(std::function<void()> everyFrame = {}) {
    return [this, everyFrame](double) {
      if (everyFrame) everyFrame();
      Step();
      return kFrameSeconds;
    };
  }
  std::size_t StagesDone() const { return m_uNext; }
  std::size_t StageCount() const { return m_vcStages.size(); }
  // The looked-at stages' names, in their order.
  std::vector<std::string> LookedNames() const {
    std::vector<std::string> names;
    for (const Stage& s : m_vcStages)
      if (Looked(s)) names.push_back(s.name);
    return names;
  }
  // The stages whose subject was not on the screen, and the watches never
  // met: "name: what is missing".
  const std::vector<std::string>& Failures() const { return m_vcFailures; }
  // The hand messages the table's referee judged (support/HandReferee.h).
  std::size_t MessagesJudged() const { return m_uJudged; }

  // A screen that comes by itself while the stages run (a page of the guide
  // turning): looked at as `name` in the first frame `when` holds; a failure
  // when it never holds before the last stage.
  void Watch(std::string name, std::function<bool(View&)> when) {
    m_vcWatches.push_back({std::move(name), std::move(when), false});
  }
  const std::vector<std::string> WatchNames() const {
    std::vector<std::string> names;
    for (const Watched& w : m_vcWatches) names.push_back(w.name);
    return names;
  }

 private:
  void Step() {
    if (m_pView == nullptr || !m_pView->isRunning()) return;
    for (Watched& w : m_vcWatches)
      if (!w.met && w.when(*m_pView)) {
        w.met = true;
        m_Look(w.name, *m_pView);
      }
    if (--m_iWait > 0) return;
    if (m_uNext > 0 && !m_bLooked) {
      const auto& ready = m_vcStages[m_uNext - 1].ready;
      if (ready && !ready(*m_pView) && ++m_iReadyWait < kReadyFrames) return;
      m_iReadyWait = 0;
      const Stage& done = m_vcStages[m_uNext - 1];
      if (done.subject)
        if (std::string missing = done.subject(*m_pView); !missing.empty())
          m_vcFailures.push_back(std::string(done.name) + ": " + missing);
      if (Looked(done)) m_Look(done.name, *m_pView);
    }
    m_bLooked = true;
    if (m_bWaitWhileHeld && MessagesHeld() &&
        (m_uNext == m_vcStages.size() || !m_vcStages[m_uNext].evenWhileHeld))
      return;
    if (m_uNext == m_vcStages.size()) {
      TakeRefusals("after the last stage");
      for (const Watched& w : m_vcWatches)
        if (!w.met) m_vcFailures.push_back(w.name + ": never on the screen");
      cocos2d::Director::getInstance()->end();
      return;
    }
    m_vcStages[m_uNext].act(*m_pView);
    TakeRefusals(m_vcStages[m_uNext].name);
    m_iWait = m_vcStages[m_uNext].settleFrames;
    m_bLooked = false;
    ++m_uNext;
  }

  // What the table's referee refused since the last stage, as failures of
  // `stage` (a table without a referee has nothing to refuse).
  void TakeRefusals(const char* stage) {
    if constexpr (requires(View& v) { v.Referee().Take(); }) {
      for (const std::string& why : m_pView->Referee().Take())
        m_vcFailures.push_back(std::string(stage) + ": the rules refuse: " + why);
      m_uJudged = m_pView->Referee().Judged();
    }
  }

  struct Watched {
    std::string name;
    std::function<bool(View&)> when;
    bool met;
  };
  std::vector<Stage> m_vcStages;
  std::vector<Watched> m_vcWatches;
  std::vector<std::string> m_vcFailures;
  Look m_Look;
  bool m_bWaitWhileHeld;
  View* m_pView = nullptr;  // made by the scene
  std::size_t m_uNext = 0;
  int m_iWait = kEnterFrames;
  int m_iReadyWait = 0;
  bool m_bLooked = false;
  std::size_t m_uJudged = 0;
};

// The stage after a result: the player moves the music slider and closes the
// settings, and the local store cannot be written. The table tells it by the
// next frame, in its corner, while the result stands.
template <typename View>
typename StageRun<View>::Stage StoreNoticeAtTheResult() {
  typename StageRun<View>::Stage stage{"result-store-notice", 2, [](View&) { WriteChangedSettingsThatFail(); },
                                       nullptr, [](View& view) -> std::string {
                                         const StoreNotice* notice = view.GetStoreNotice();
                                         return notice != nullptr && ddz::tour::ShownOnStage(notice)
                                                    ? ""
                                                    : "the notice that the store is not written";
                                       }};
  stage.evenWhileHeld = true;
  return stage;
}

// The program on the single-player command line around a staged run, in a
// window (SDL's offscreen driver where there is no display) or headless.
inline int RunStagedProgram(std::function<cocos2d::Scene*()> sceneMaker, std::function<float(double)> pacer,
                            bool windowed) {
  ddz::ProgramOptions options;
  options.installCrashHandler = false;
  if (windowed)
    options.window = ddz::WindowChoice{false, ""};
  else
    options.installStopSignals = false;
  options.startup.dataFolders = {std::string(DDZ_SOURCE_DIR) + "/data", DDZ_ART_DIR};
  options.startup.createScene = std::move(sceneMaker);
  options.limits.frames = 60 * 60 * 2;  // four minutes of the game's time at 30 frames a second, at most
  options.pacer = std::move(pacer);
  const char* args[] = {"ddz", "127.0.0.1", "0", "0", "0", "0", "0", "offline", "0", "--headless"};
  return ddz::RunProgram(windowed ? 9 : 10, args, std::move(options));
}

// A gallery's picture of a screen: the window's picture as FOLDER/NAME.png
// and its name printed.
inline void SavePicture(const std::string& folder, const std::string& name) {
  auto* window = dynamic_cast<ddz::window::SdlWindow*>(cocos2d::Director::getInstance()->getOpenGLView());
  if (window != nullptr) window->renderer()->saveScreenshot(folder + "/" + name + ".png");
  std::fprintf(stderr, "screen %s\n", name.c_str());
}

// What the checks found on a screen, printed under its name; returns the
// count of findings.
inline int PrintProblems(const std::vector<std::string>& problems) {
  for (const std::string& p : problems) std::fprintf(stderr, "  %s\n", p.c_str());
  return static_cast<int>(problems.size());
}

// The stages whose subject was not on the screen, printed; returns their count.
inline int PrintSubjectsMissing(const std::vector<std::string>& failures) {
  for (const std::string& f : failures) std::fprintf(stderr, "subject missing: %s\n", f.c_str());
  return static_cast<int>(failures.size());
}

// A gallery's look at a stage: its picture, and what the layout checks of
// the table find on it printed; returns the count of findings.
inline int SaveScreen(const std::string& folder, const std::string& name, DDZGameView& view) {
  SavePicture(folder, name);
  cocos2d::Scene* scene = cocos2d::Director::getInstance()->getRunningScene();
  std::vector<std::string> problems = ddz::tour::CheckLayout(scene, nullptr);
  for (std::string& p : ddz::tour::CheckTable(scene, view)) problems.push_back(std::move(p));
  return PrintProblems(problems);
}

}  // namespace ddz::test
