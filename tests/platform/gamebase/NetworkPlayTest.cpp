// Network play against the loopback game server: the login's bytes and its
// answer, seating, ready and escape requests, every game-base notice frame
// reaching its callback, the pump's pace over the connection, the failures
// (no listener, a silent server, a server closing mid-frame, silence while an
// answer is due, half a frame, bytes that are no frame) and the frames that
// arrived whole before a close, the server
// move's re-login, the stash delivered first when the view is back, and the
// room list's way back into a running match.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GamebaseTestSupport.h"
#include "platform/engine/Log.h"
#include "platform/framework/TcpClientSock.h"
#include "platform/framework/YndLoadingBase.h"
#include "platform/gamebase/GameBaseProtocol.h"
#include "platform/gamebase/MessageFields.h"
#include "support/LoopbackGameServer.h"

using ddz::test::Bytes;
using ddz::test::Frames;
using ddz::test::LoopbackGameServer;
using Lines = std::vector<std::string>;
namespace NetType = gamebase::NetType;
namespace ReqType = gamebase::ReqType;

namespace {

// Keeps, in their original order, the journal lines that begin with the prefix. rfind with a start
// position of 0 can only match at position 0, so it tests for a prefix without scanning the rest
// of the string.
Lines Only(const Lines& journal, const std::string& prefix) {
  Lines out;
  for (const std::string& s : journal)
    if (s.rfind(prefix, 0) == 0) out.push_back(s);
  return out;
}

// A view that writes down every network callback with its arguments.
class NetView : public gbtest::RecordingView {
 public:
  // The view is autoreleased, so it lives only while something retains it. The fixture's
  // scene->addChild is what keeps it alive for the test.
  static NetView* create() {
    auto* v = new NetView();
    v->autorelease();
    return v;
  }
  // Records the sit answer's length and then calls the base handler. The base does the real
  // seating, which later checks on iChairID, iTableNum and GetPlayerNode depend on.
  void HandleSitRes(char* msg, int len) override {
    add("sit" + std::to_string(len));
    GameViewBase::HandleSitRes(msg, len);
  }
  void CallBackPlayerLeaveTable(int seat) override { add("leave" + std::to_string(seat)); }
  void CallBackOtherPlayerDisconnect(int seat) override { add("offline" + std::to_string(seat)); }
  void CallBackOtherPlayerLoginAgain(int seat) override { add("back" + std::to_string(seat)); }
  void CallBackPlayerReady(int seat) override { add("ready" + std::to_string(seat)); }
  void CallBackPlayerNetDelay(int seat, int value) override {
    add("delay" + std::to_string(seat) + "." + std::to_string(value));
  }
  // A null notice is recorded as "null" and -1, so the entry's format stays fixed. With kickOutBox
  // set, it also opens a box the way a table would. When kickOutBoxLeaves is set, the box's OK
  // button calls GameViewBase::QuitGame; otherwise the box has no handler, which the
  // close-after-kick-out test compares against the lost box.
  void CallBackKickOutServerNotice(int reason, KickOutServer* notice) override {
    add("kick" + std::to_string(reason) + "." + (notice ? notice->szText : "null") + "." +
        std::to_string(notice ? notice->iFlag : -1));
    // As the tables do: a box whose OK leaves.
    if (kickOutBox)
      GameMsgBox::shareMessageBox()->ShowMessage(
          "kicked out", 1, this,
          kickOutBoxLeaves ? static_cast<cocos2d::SEL_MenuHandler>(&GameViewBase::QuitGame) : nullptr);
  }
  void CallBackAgainLogin(char*, int len) override { add("again" + std::to_string(len)); }
  void CallBackShowBullInfo(char*, int len) override { add("bull" + std::to_string(len)); }
  void CallBackUrgrCard(char*, int len) override { add("urge" + std::to_string(len)); }
  void CallBackFaceNotice(char*, int len) override { add("face" + std::to_string(len)); }
  void CallBackJackPotNotice(char*, int len) override { add("jackpot" + std::to_string(len)); }
  void CallBackHongBaoNotice(char*, int len) override { add("hongbao" + std::to_string(len)); }
  void CallBackEscapeNotice(int code) override { add("escape" + std::to_string(code)); }
  void CallBackHandleFriendCard(char*, int len) override { add("friend" + std::to_string(len)); }
  void CallBackHandleActiveMoney(char*, int len) override { add("active" + std::to_string(len)); }
  // Left empty, so this catch-all callback adds nothing to the journal.
  void CallBackHandleAllSocketNetMsg(char*, int) override {}
  // Lets a test make the base hold table frames, by setting holdTableFrames.
  bool HoldsTableFrames() const override { return holdTableFrames; }
  // When true, a kick-out notice also opens a message box.
  bool kickOutBox = false;
  // Decides whether the kick-out box's OK button leaves the table (QuitGame) or does nothing.
  bool kickOutBoxLeaves = true;
  // The value returned by HoldsTableFrames; tests clear it again at their end.
  bool holdTableFrames = false;

 private:
  void add(const std::string& s) { journal.push_back(s); }
};

// Builds a seated player whose money is 1000 times its user id, so Player(43, 1) has 43000. The
// name is copied with snprintf, which truncates it to the nickname field.
PlayerNode Player(int userId, int chair, const char* name = "p") {
  PlayerNode p;
  p.iUserID = userId;
  p.cChairID = static_cast<std::uint8_t>(chair);
  p.iMoney = 1000 * userId;
  std::snprintf(p.szNickName, sizeof p.szNickName, "%s", name);
  return p;
}

// Builds the server's login answer. Any chair of 0 or more puts the player at table 7; a negative
// chair gives table -1 and seats the player record at chair 0. The player record is always user
// 42, named "me".
Bytes AuthenAnswer(int result = 0, int chair = -1, bool handInPlay = false) {
  gamebase::AuthenResult res;
  res.result = result;
  res.table = chair >= 0 ? 7 : -1;
  res.chair = chair;
  res.handInPlay = handInPlay;
  res.serverTime = 1700000000;
  res.self = Player(42, chair >= 0 ? chair : 0, "me");
  return gamebase::BuildAuthenResult(res);
}

// Builds the exact bytes the client must send to log in: user 42, token "tok", the default game
// kind and kind 1. Only the reLogin flag differs between a fresh entry and a re-login.
Bytes ExpectedAuthen(bool reLogin) {
  gamebase::AuthenRequest req;
  req.userId = 42;
  std::snprintf(req.token, sizeof req.token, "tok");
  req.gameId = GameSceneBase::kDefaultGameKind;
  req.kind = 1;
  req.reLogin = reLogin;
  return gamebase::BuildAuthenRequest(req);
}

// A fixture that points the global login settings at a loopback server and hangs a NetView in the
// scene. Run pumps the director together with the server in `live`, so scripted answers go out
// between frames.
class NetworkPlay : public gbtest::GamebaseTest {
 protected:
  void SetUp() override {
    GamebaseTest::SetUp();
    // Stops log echo to stderr. Log lines are still kept, and Boxes() counts them.
    cocos2d::Log::setEchoToStderr(false);
    // Only the net-lost text resolves, to "lost"; every other text id resolves to an empty string.
    // That is why the tests compare the box text with "lost".
    gamebase::SetGameTextSource([](int n) { return n == GameViewBase::kTextNetLost ? std::string("lost") : std::string(); });
    // If the loopback server could not listen, no test can run against it.
    ASSERT_TRUE(server.ok());
    UseServer(server.port());
    view = NetView::create();
    // Adding the view to the scene retains the autoreleased view for the rest of the test.
    scene->addChild(view);
  }
  void TearDown() override {
    // Drops the shared main socket so that the next test starts without a connection. Without
    // this, the static socket would outlive the fixture.
    GameViewBase::GetMainSocket().DisconnectServer(0, false);
    GamebaseTest::TearDown();
  }
  static void UseServer(int port) {
    GlobalInfo& info = GameViewBase::m_GlobalInfo;
    info.iPlayMode = 0;
    info.iUserID = 42;
    std::snprintf(info.szUserToken, sizeof info.szUserToken, "tok");
    std::snprintf(info.szServerIP, sizeof info.szServerIP, "127.0.0.1");
    info.iServerPort = static_cast<std::uint16_t>(port);
  }
  template <typename Done>
  bool Run(Done&& done, int frames = 600) {
    // Each frame advances 0.1 s of virtual time and serves only `live`. The call returns whether
    // `done` became true within `frames` frames; the default of 600 frames is 60 s.
    return ddz::test::RunFrames(director, {live}, done, frames, 0.1f);
  }
  // A server of the test's own from now on (a fresh connection for each case).
  void Use(LoopbackGameServer& other) {
    // Run and LoginAndSit use this server from now on. The tests set `live` back to the fixture's
    // own server before they end.
    live = &other;
    UseServer(other.port());
    // Clearing the journal, the log and the box means an earlier case's entries, log lines or open
    // box cannot satisfy this case's checks.
    view->journal.clear();
    cocos2d::Log::clear();
    GameMsgBox::destroyMessageBox();
  }
  // Logs in and sits at chair 1 with two others; the journal is cleared after.
  void LoginAndSit() {
    LoopbackGameServer& peer = *live;
    // The login must match byte for byte and is answered with a fresh entry. The sit request is
    // answered with chair 1 at table 7 and three joins, for chairs 0, 1 and 2.
    peer.ExpectBytes(ExpectedAuthen(false), {AuthenAnswer()})
        .ExpectBytes(gamebase::BuildSitRequest(),
                     {gamebase::BuildSitResult(true, 7, 1), gamebase::BuildPlayerJoin(Player(41, 0)),
                      gamebase::BuildPlayerJoin(Player(42, 1)), gamebase::BuildPlayerJoin(Player(43, 2))});
    view->IniMainSocketAuthen();
    // Waits for the two login entries, "authenInfo..." and "authenOK", before sending the sit
    // request.
    ASSERT_TRUE(Run([&] { return view->journal.size() >= 2; }));
    view->SendSitReq();
    // Six entries are the two login lines plus the sit and three joins. The script must be
    // finished and the view's queue empty, so no leftover frame reaches a later check.
    const bool seated = Run([&] { return peer.ScriptDone() && view->GetPendingMainMsgCount() == 0 && view->journal.size() >= 6; });
    // On failure, dumps the log, the server's mismatches, the journal and the counters to stderr
    // before the assertion below stops the test.
    if (!seated) {
      for (const auto& l : cocos2d::Log::lines()) std::fprintf(stderr, "%s\n", l.c_str());
      for (const auto& l : peer.mismatches) std::fprintf(stderr, "mismatch %s\n", l.c_str());
      for (const auto& l : view->journal) std::fprintf(stderr, "journal %s\n", l.c_str());
      std::fprintf(stderr, "requests %zu pending %zu steps %zu\n", peer.requests.size(), view->GetPendingMainMsgCount(), peer.StepsLeft());
    }
    ASSERT_TRUE(seated);
    // A mismatch means the client sent bytes other than the scripted ones, even when the answers
    // still arrived.
    ASSERT_EQ(peer.mismatches, Lines{});
    view->journal.clear();
  }
  // Two servers on neighbouring ports (`pair`), logged in (a fresh entry) on
  // the first; the journal is cleared after.
  void LogInOnTheFirstOfAPair() {
    // Replaces any earlier pair. ASSERT_NO_FATAL_FAILURE in the callers stops the test if either
    // server could not listen.
    pair = ddz::test::ServerPair();
    ASSERT_TRUE(pair.first && pair.second);
    LoopbackGameServer& s = *pair.first;
    UseServer(s.port());
    // Matches the login by request type only, not by its bytes, and answers it with a fresh entry.
    s.Expect(ReqType::Authen, {AuthenAnswer()});
    view->IniMainSocketAuthen();
    // Runs the first server of the pair directly, because `live` still points at the fixture's
    // server.
    ASSERT_TRUE(ddz::test::RunFrames(director, {&s}, [&] { return view->journal.size() >= 2; }, 60, 0.1f));
    view->journal.clear();
  }
  // Counts the log lines for a lost connection to the current port with the expected code. Each
  // test sets lostCode first; for example, port 5000 with code 3 counts "...127.0.0.1:5000 lost
  // (3)".
  std::size_t Boxes() const { return cocos2d::Log::count("OnNetConnectFailed: game server 127.0.0.1:" +
                                                         std::to_string(GameViewBase::m_GlobalInfo.iServerPort) +
                                                         " lost (" + std::to_string(lostCode) + ")"); }

  LoopbackGameServer server;
  // Run and LoginAndSit go through this pointer, so Use can redirect them to a per-case server.
  LoopbackGameServer* live = &server;  // the server Run serves and LoginAndSit uses
  ddz::test::ServerPairResult pair;
  NetView* view = nullptr;
  // The loss code Boxes() looks for in the log.
  int lostCode = 0;
};

// ---------------------------------------------------------------- the login road

TEST_F(NetworkPlay, TheLoginSeatReadyAndEscapeRequestsGoOutByteForByteAndTheAnswersReachTheView) {
  // The three ExpectBytes calls chained further down queue their steps behind this one, so the
  // requests must arrive in the order login, sit, ready, escape.
  server.ExpectBytes(ExpectedAuthen(false), {AuthenAnswer()});
  view->IniMainSocketAuthen();
  ASSERT_TRUE(Run([&] { return view->journal.size() >= 2; }));
  // A fresh entry with no chair is reported as chair 0, followed by "authenOK".
  EXPECT_EQ(view->journal, (Lines{"authenInfo.user42.chair0", "authenOK"}));
  // The server time from AuthenAnswer is copied into the global info.
  EXPECT_EQ(GameViewBase::m_GlobalInfo.iServerTime, 1700000000);

  // This time the sit answer gives chair 2, and the joins come for chairs 0, 2 and 1. That order
  // checks that the seats are mapped relative to the player's own chair.
  server
      .ExpectBytes(gamebase::BuildSitRequest(),
                   {gamebase::BuildSitResult(true, 7, 2), gamebase::BuildPlayerJoin(Player(41, 0)),
                    gamebase::BuildPlayerJoin(Player(42, 2)), gamebase::BuildPlayerJoin(Player(43, 1))})
      .ExpectBytes(gamebase::BuildReadyRequest())
      .ExpectBytes(gamebase::BuildEscapeRequest(98));
  view->journal.clear();
  view->SendSitReq();
  ASSERT_TRUE(Run([&] { return view->journal.size() >= 4; }));
  // Own chair 2 is seat 1; chair 0 seat 2, chair 1 seat 0.
  EXPECT_EQ(view->journal, (Lines{"sit20", "join2", "join1", "join0"}));
  EXPECT_EQ(GameViewBase::m_GlobalInfo.iChairID, 2);
  EXPECT_EQ(GameViewBase::m_GlobalInfo.iTableNum, 7);
  ASSERT_NE(view->GetPlayerNode(1), nullptr);
  EXPECT_EQ(view->GetPlayerNode(1)->iUserID, 42);
  // Seat 0 is chair 1, which holds Player(43), so its money is 43 × 1000 = 43000.
  EXPECT_EQ(view->GetPlayerNode(0)->iMoney, 43000);
  view->SendReadyReq();
  view->SendEscapeReq(98);
  // The ready request and the escape request with code 98 must follow in that order. ScriptDone
  // becomes true only after both have matched.
  ASSERT_TRUE(Run([&] { return server.ScriptDone(); }));
  EXPECT_EQ(server.mismatches, Lines{});
}

TEST_F(NetworkPlay, EveryNoticeFrameReachesItsCallbackWithItsArguments) {
  // Starts seated at chair 1, so seats 0, 1 and 2 hold chairs 0, 1 and 2 and every seat in the
  // cases is occupied.
  LoginAndSit();
  struct Case {
    const char* name;
    Bytes frame;
    std::string entry;
  };
  // Frames built with BuildFrame report their total length, which is the payload plus an 8-byte
  // header: 524 becomes 532 and 4 becomes 12. For table frames the expected entries pair the type
  // with the fill byte of the payload, as in "msg71.0". The leave case comes last because it
  // empties seat 0, which later cases would otherwise need.
  const std::vector<Case> cases = {
      {"ready", gamebase::BuildSeatNotice(NetType::PlayerReady, 2), "ready2"},
      {"offline", gamebase::BuildSeatNotice(NetType::PlayerOffline, 0), "offline0"},
      {"back", gamebase::BuildSeatNotice(NetType::PlayerBack, 0), "back0"},
      {"net delay", gamebase::BuildNetDelay(2, 350), "delay2.350"},
      {"kick-out", gamebase::BuildKickOut(12, "bye", 1), "kick12.bye.1"},
      {"escape", gamebase::BuildEscapeNotice(5), "escape5"},
      {"re-login snapshot", gamebase::BuildFrame(NetType::AgainLogin, Bytes(524, 0)), "again532"},
      {"broadcast", gamebase::BuildFrame(NetType::Bull, Bytes(204, 0)), "bull212"},
      {"quick chat", gamebase::BuildFrame(NetType::UrgeCard, Bytes(4, 0)), "urge12"},
      {"face", gamebase::BuildFrame(NetType::Face, Bytes(8, 0)), "face16"},
      {"jackpot", gamebase::BuildFrame(NetType::JackPot, Bytes(16, 0)), "jackpot24"},
      {"red packet", gamebase::BuildFrame(NetType::HongBao, Bytes(24, 0)), "hongbao32"},
      {"friend card", gamebase::BuildFrame(NetType::FriendCard, Bytes(8, 0)), "friend16"},
      {"active money", gamebase::BuildFrame(NetType::ActiveMoney, Bytes(104, 0)), "active112"},
      {"hand result", gamebase::BuildFrame(237, Bytes(280, 0)), "result237.288"},
      {"a table's frame", gamebase::BuildFrame(71, Bytes(108, 0)), "msg71.0"},
      {"leave", gamebase::BuildSeatNotice(NetType::PlayerLeave, 0), "leave0"},
  };
  // Each frame must produce exactly one entry. Clearing the journal first keeps one case's entry
  // from counting for the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view->journal.clear();
    server.Send(c.frame);
    // 20 frames (2 s of virtual time) is enough time for a single frame.
    ASSERT_TRUE(Run([&] { return !view->journal.empty(); }, 20));
    EXPECT_EQ(view->journal, Lines{c.entry});
  }
  // After "leave0", seat 0 has no player node.
  EXPECT_EQ(view->GetPlayerNode(0), nullptr) << "the seat is empty after the leave";
  // Frames too short for what the base reads, or for a seat nobody holds, change nothing.
  view->journal.clear();
  Bytes shortDelay = gamebase::BuildNetDelay(2, 1);
  // Truncates the delay notice to 12 bytes and sets byte 2 to 12 to match. The frame then arrives
  // whole but is shorter than the fields the base reads from a delay notice.
  shortDelay.resize(12);
  shortDelay[2] = 12;
  server.Send(shortDelay);
  // Chair 0 left in the last case, so a ready notice for it names an empty seat.
  server.Send(gamebase::BuildSeatNotice(NetType::PlayerReady, 0));  // seat 0 has left
  server.Send(gamebase::BuildSeatNotice(NetType::PlayerReady, 9));  // no such chair
  // Runs all 10 frames, because the expected outcome is that nothing happens.
  Run([&] { return false; }, 10);
  EXPECT_EQ(view->journal, Lines{});
}

TEST_F(NetworkPlay, TableFramesComeOnePerFrameAndWaitWhileTheLockIsRaised) {
  LoginAndSit();
  // The recording view raises the main-message lock whenever it delivers a type-72 frame, which
  // stands in for a table starting an animation.
  view->lockOnType = 72;
  // This raise belongs to the test and is given back further down.
  GameViewBase::m_iLockMainMsgCount += 1;  // all four arrive before the first is delivered
  for (int type : {71, 72, 73, 56}) server.Send(gamebase::BuildFrame(static_cast<std::uint8_t>(type), Bytes(8, 0)));
  // With the lock held, all four frames wait in the view's queue and none is delivered.
  ASSERT_TRUE(Run([&] { return view->GetPendingMainMsgCount() == 4; }, 5));
  EXPECT_EQ(view->journal, Lines{});
  // Gives back the test's raise, so delivery can start on the next frame.
  GameViewBase::m_iLockMainMsgCount -= 1;
  std::vector<std::size_t> perFrame;
  // Pumps one frame at a time so that the number of entries per frame can be measured.
  for (int i = 0; i < 6; ++i) {
    const std::size_t before = view->journal.size();
    server.Serve();
    director->mainLoop(0.1f);
    perFrame.push_back(view->journal.size() - before);
  }
  // 71 is delivered on the first frame and 72 on the second. Delivering 72 raises the lock, so 73
  // and 56 stay queued for the remaining four frames.
  EXPECT_EQ(perFrame, (std::vector<std::size_t>{1, 1, 0, 0, 0, 0})) << "72 raised the lock";
  EXPECT_EQ(view->journal, (Lines{"msg71.0", "msg72.0"}));
  // Gives back the raise made by 72; the two waiting frames then follow in their order.
  GameViewBase::m_iLockMainMsgCount -= 1;
  ASSERT_TRUE(Run([&] { return view->journal.size() == 4; }, 5));
  EXPECT_EQ(view->journal, (Lines{"msg71.0", "msg72.0", "msg73.0", "msg56.0"}));
}

TEST_F(NetworkPlay, TheKeepAliveGoesOutWhileTheNetTestRuns) {
  LoginAndSit();
  // The first keep-alive goes unanswered. The second is answered by echoing request byte 8 and the
  // little-endian 32-bit value at request offset 12, which lets the client measure a delay.
  server.Expect(ReqType::KeepAlive, {}).ExpectThen(ReqType::KeepAlive, [](const Bytes& req) {
    return Frames{gamebase::BuildKeepAliveAnswer(static_cast<std::int32_t>(req[8]),
                                                 static_cast<std::uint32_t>(ddz::LittleEndianAt(
                                                     reinterpret_cast<const char*>(req.data()), 12)))};
  });
  view->StartNetTest();
  // The delay stays negative until an answered keep-alive comes back. Up to 200 frames (20 s) are
  // allowed.
  ASSERT_TRUE(Run([&] { return view->GetNetDelayMs() >= 0; }, 200));
  EXPECT_EQ(server.mismatches, Lines{});
  // The count of 4 also shows that no third keep-alive was sent before the answer was checked.
  EXPECT_EQ(server.requests.size(), 4u);  // the login, the sit, two keep-alives
  view->StopNetTest();
  const std::size_t requests = server.requests.size();
  // 120 frames, or 12 s of virtual time, during which the server must receive no new request.
  Run([&] { return false; }, 120);
  EXPECT_EQ(server.requests.size(), requests) << "no keep-alive once the test stops";
}

// ---------------------------------------------------------------- failures

TEST_F(NetworkPlay, FailuresShowTheBoxOnceInBoundedTimeAndDeliverNothingAfter) {
  struct Case {
    const char* name;
    int code;
  };
  // One case for each failure code. Each case gets its own server, so its connection starts fresh.
  for (const Case& c : {Case{"no listener", TcpClientSock::kErrRefused}, Case{"a silent server", TcpClientSock::kErrTimedOut},
                        Case{"a server closing mid-frame", TcpClientSock::kErrPeerClosed}}) {
    SCOPED_TRACE(c.name);
    cocos2d::Log::clear();
    GameMsgBox::destroyMessageBox();
    LoopbackGameServer local;
    // For the refused case the client is pointed at a free port where nothing listens. The other
    // cases use the local server.
    UseServer(c.code == TcpClientSock::kErrRefused ? ddz::test::FreeLoopbackPort() : local.port());
    lostCode = c.code;
    // A silent server accepts the connection but never answers, so the login wait has to expire.
    local.silent = c.code == TcpClientSock::kErrTimedOut;
    // Only the closing case logs in first, so that the close happens on a live connection.
    if (c.code == TcpClientSock::kErrPeerClosed) local.Expect(ReqType::Authen, {AuthenAnswer()});
    view->journal.clear();
    view->IniMainSocketAuthen();
    int frames = 0;
    // Counts every pumped frame, so the time bound below can be checked across all phases of the
    // case.
    auto runLocal = [&](int n) {
      for (int i = 0; i < n; ++i, ++frames) {
        local.Serve();
        director->mainLoop(0.1f);
      }
    };
    if (c.code == TcpClientSock::kErrPeerClosed) {
      // Up to 50 frames for the two login entries.
      for (int i = 0; i < 50 && view->journal.size() < 2; ++i) runLocal(1);
      ASSERT_EQ(view->journal, (Lines{"authenInfo.user42.chair0", "authenOK"}));
      // Half a frame, then the close: the part is dropped with the connection.
      const Bytes half = gamebase::BuildFrame(56, Bytes(28, 0));
      // Sends 20 of the 36 bytes of a 56 frame (28 payload bytes plus the 8-byte header), so the
      // client holds an incomplete frame when the close comes.
      local.SendRaw(half.data(), 20);
      runLocal(2);
      local.CloseClient();
    }
    // Pumps until the loss is logged, with a cap of 200 frames.
    for (int i = 0; i < 200 && Boxes() == 0; ++i) runLocal(1);
    EXPECT_EQ(Boxes(), 1u);
    // Each frame is 100 ms, so the login wait in frames is kAuthenWaitMs / 100, and 60 frames of
    // slack are added. A wait of 10000 ms would allow 160 frames.
    EXPECT_LE(frames, (GameViewBase::kAuthenWaitMs / 100) + 60) << "bounded time";
    EXPECT_TRUE(GameMsgBox::shareMessageBox()->IsOpen());
    EXPECT_EQ(GameMsgBox::shareMessageBox()->GetText(), "lost");
    // A snapshot of the journal; 150 more frames must not change it.
    const Lines before = view->journal;
    runLocal(150);
    EXPECT_EQ(Boxes(), 1u) << "reported once";
    EXPECT_EQ(view->journal, before) << "nothing delivered after the failure";
    EXPECT_EQ(view->GetPendingMainMsgCount(), 0u);
    // After the failure the shared socket is closed, whichever of the three causes it was.
    EXPECT_EQ(GameViewBase::GetMainSocket().GetState(), TcpClientSock::State::Closed);
  }
}

// What a server sent whole before it closed reaches the table before the box:
// a kick-out notice still queued behind the table's lock, and frames that came
// in the same read as the close.
TEST_F(NetworkPlay, WholeFramesBeforeACloseAreDeliveredInOrderUnderTheLockThenTheBox) {
  struct Case {
    const char* name;
    bool oneRead;  // the frames and the close in one write, before the client reads
  };
  for (const Case& c : {Case{"queued behind the lock", false}, Case{"in one read with the close", true}}) {
    SCOPED_TRACE(c.name);
    // A new server for each case, so each case logs in on its own connection.
    LoopbackGameServer peer;
    Use(peer);
    LoginAndSit();
    lostCode = TcpClientSock::kErrPeerClosed;
    // Delivering 71 raises the lock, so the kick-out notice and 73 queue behind it.
    view->lockOnType = 71;
    const Bytes half = gamebase::BuildFrame(56, Bytes(28, 0));
    // The stream holds 71 (12 bytes), the kick-out notice, 73 (12 bytes), and finally the first 20
    // bytes of a 36-byte 56 frame.
    Bytes stream;
    for (const Bytes& f : {gamebase::BuildFrame(71, Bytes(4, 1)), gamebase::BuildKickOut(12, "bye", 1),
                           gamebase::BuildFrame(73, Bytes(4, 2))})
      stream.insert(stream.end(), f.begin(), f.end());
    stream.insert(stream.end(), half.begin(), half.begin() + 20);
    if (c.oneRead) {
      peer.SendRaw(stream.data(), stream.size());
      peer.CloseClient();
    } else {
      peer.SendRaw(stream.data(), stream.size());
      // In this case 71 is delivered and the lock is raised before the close, so the close finds
      // the rest already queued.
      ASSERT_TRUE(Run([&] { return view->journal.size() == 1; }, 20));
      peer.CloseClient();
    }
    // 71 raised the lock: the rest waits, and so does the box.
    Run([&] { return false; }, 30);
    // Only 71 has been delivered; the kick-out, 73 and the loss wait behind the raised lock.
    EXPECT_EQ(view->journal, Lines{"msg71.1"});
    EXPECT_EQ(Boxes(), 0u);
    EXPECT_EQ(GameViewBase::GetMainSocket().GetState(), TcpClientSock::State::Closed);
    // Gives back the raise from 71, which lets the queued frames go out and then the loss.
    GameViewBase::m_iLockMainMsgCount -= 1;  // the table's animation ends
    // The loss is reported only after the frames that arrived whole ahead of it.
    ASSERT_TRUE(Run([&] { return Boxes() == 1; }, 20));
    // The kick-out notice arrives as a frame in its place between 71 and 73.
    EXPECT_EQ(view->journal, (Lines{"msg71.1", "kick12.bye.1", "msg73.2"}));
    EXPECT_EQ(GameMsgBox::shareMessageBox()->GetText(), "lost");
    Run([&] { return false; }, 20);
    EXPECT_EQ(Boxes(), 1u);
    // The 20-byte tail never forms a frame, so it produces no fourth entry.
    EXPECT_EQ(view->journal.size(), 3u) << "the half frame is dropped";
    view->lockOnType = -1;
    // Clears any leftover lock so that the next case starts unlocked.
    ResetMainMsgLock();
  }
  // Points Run back at the fixture's server after the per-case servers are gone.
  live = &server;
}

// A kick-out notice, then the close: the notice's box stays when its OK
// leaves the table; a box without a way out gives way to the lost box.
TEST_F(NetworkPlay, TheBoxOfAKickOutNoticeThatLeavesStaysWhenTheServerThenCloses) {
  // Runs once with a box whose OK leaves the table and once with a box that has no handler.
  for (const bool leaves : {true, false}) {
    SCOPED_TRACE(leaves ? "its OK leaves" : "no way out");
    LoopbackGameServer peer;
    Use(peer);
    LoginAndSit();
    // The kick-out callback will open its own box before the loss arrives.
    view->kickOutBox = true;
    view->kickOutBoxLeaves = leaves;
    lostCode = TcpClientSock::kErrPeerClosed;
    // An empty text makes the entry "kick3..1", with nothing between the two dots.
    peer.Send(gamebase::BuildKickOut(3, "", 1));
    peer.CloseClient();
    // The loss is logged in both cases. Only which box remains open differs.
    ASSERT_TRUE(Run([&] { return Boxes() == 1; }, 20));
    EXPECT_EQ(view->journal, Lines{"kick3..1"});
    EXPECT_TRUE(GameMsgBox::shareMessageBox()->IsOpen());
    // A box whose OK leaves the table keeps its "kicked out" text. The box without a handler is
    // replaced by the lost box.
    EXPECT_EQ(GameMsgBox::shareMessageBox()->GetText(), leaves ? "kicked out" : "lost");
  }
  view->kickOutBox = false;
  // Restores the fixture's server for Run once the per-case servers are destroyed.
  live = &server;
}

// While the table holds its frames, the first of them waits with everything
// behind it: the game base's notices after it and the report of the
// connection that closed meanwhile keep their places. When the hold ends
// they come in their order, one a frame, the loss last; when the table is
// left instead, none of them reaches it and no loss is reported.
TEST_F(NetworkPlay, FramesTheTableHoldsWaitInOrderWithTheNoticesAndTheLossBehindThem) {
  // Runs once with the hold released and once with the table left before the hold ends.
  for (const bool leaves : {false, true}) {
    SCOPED_TRACE(leaves ? "the table is left" : "the hold ends");
    LoopbackGameServer peer;
    Use(peer);
    LoginAndSit();
    lostCode = TcpClientSock::kErrPeerClosed;
    // From here the base holds table frames, so the first table frame and everything behind it
    // wait.
    view->holdTableFrames = true;
    // The ready notice for seat 2 arrives before any table frame, so it is delivered. 71 is held,
    // and the second notice and 73 queue behind it.
    for (const Bytes& f : {gamebase::BuildSeatNotice(NetType::PlayerReady, 2), gamebase::BuildFrame(71, Bytes(4, 1)),
                           gamebase::BuildSeatNotice(NetType::PlayerReady, 0), gamebase::BuildFrame(73, Bytes(4, 2))})
      peer.Send(f);
    peer.CloseClient();
    // Runs 30 frames so that the close is read as well; its loss is queued and not shown.
    Run([] { return false; }, 30);
    EXPECT_EQ(view->journal, Lines{"ready2"}) << "the notice before the first table frame comes";
    // The three waiting frames are 71, ready0 and 73; the loss waits behind them.
    EXPECT_EQ(view->GetPendingMainMsgCount(), 3u);
    EXPECT_EQ(GameViewBase::GetMainSocket().GetState(), TcpClientSock::State::Closed);
    EXPECT_EQ(Boxes(), 0u);
    if (leaves) {
      // Leaving the table drops the queued frames and the queued loss. Releasing the hold
      // afterwards delivers nothing.
      view->QuitGame(nullptr);
      view->holdTableFrames = false;
      Run([] { return false; }, 30);
      EXPECT_EQ(view->journal, Lines{"ready2"});
      EXPECT_EQ(view->GetPendingMainMsgCount(), 0u);
      EXPECT_EQ(Boxes(), 0u);
      continue;
    }
    // Releasing the hold delivers one queued item per frame, in arrival order.
    view->holdTableFrames = false;
    // What the journal should hold after each of the next three frames.
    const std::vector<Lines> perFrame = {{"ready2", "msg71.1"},
                                         {"ready2", "msg71.1", "ready0"},
                                         {"ready2", "msg71.1", "ready0", "msg73.2"}};
    for (const Lines& expected : perFrame) {
      Run([] { return false; }, 1);
      EXPECT_EQ(view->journal, expected);
      EXPECT_EQ(Boxes(), 0u) << "the loss came before the frames that arrived ahead of it";
    }
    // The fourth frame reports the loss, after all three frames.
    Run([] { return false; }, 1);
    EXPECT_EQ(Boxes(), 1u);
    EXPECT_EQ(GameMsgBox::shareMessageBox()->GetText(), "lost");
  }
  view->holdTableFrames = false;
  live = &server;
}

// A server that stops talking while the client waits for it: no keep-alive
// answer during the net test, or the rest of a frame. The connection is lost
// after kSilenceMs (virtual time), with the box once; a server that answers
// the keep-alives keeps it.
TEST_F(NetworkPlay, ASilentServerOrHalfAFrameLosesTheConnectionAfterThirtySeconds) {
  // netTest starts keep-alives, halfFrame sends part of a frame, and answers makes the server
  // reply to keep-alives.
  struct Case {
    const char* name;
    bool netTest, halfFrame, answers;
  };
  for (const Case& c : {Case{"silent while the net test runs", true, false, false},
                        Case{"half a frame, then nothing", false, true, false},
                        Case{"the keep-alives answered", true, false, true}}) {
    SCOPED_TRACE(c.name);
    LoopbackGameServer peer;
    Use(peer);
    LoginAndSit();
    lostCode = TcpClientSock::kErrSilent;
    // Queues 20 answers that echo request byte 8 and the value at offset 12, enough for every
    // keep-alive sent during the run.
    if (c.answers) {
      for (int i = 0; i < 20; ++i)
        peer.ExpectThen(ReqType::KeepAlive, [](const Bytes& req) {
          return Frames{gamebase::BuildKeepAliveAnswer(static_cast<std::int32_t>(req[8]),
                                                       static_cast<std::uint32_t>(ddz::LittleEndianAt(
                                                           reinterpret_cast<const char*>(req.data()), 12)))};
        });
    } else {
      // Without answers, the keep-alives are received and silently dropped, so the client hears
      // nothing.
      peer.Ignore(ReqType::KeepAlive);
    }
    // The half-frame case does not start the net test, so only the incomplete frame keeps the
    // client waiting.
    if (c.netTest) view->StartNetTest();
    if (c.halfFrame) {
      const Bytes frame = gamebase::BuildFrame(71, Bytes(100, 0));
      // Sends 30 of the 108 bytes of a frame with a 100-byte payload, so the client waits for the
      // rest.
      peer.SendRaw(frame.data(), 30);
    }
    // Whole seconds of virtual time, one a frame.
    auto seconds = [&](int n) { ddz::test::RunFrames(director, {&peer}, [] { return false; }, n, 1.0f); };
    // Stops two seconds short of the bound; with kSilenceMs at 30000 that is 28 seconds.
    seconds(GameViewBase::kSilenceMs / 1000 - 2);
    EXPECT_EQ(Boxes(), 0u) << "not before the bound";
    EXPECT_TRUE(GameViewBase::GetMainSocket().IsConnected());
    // Four more seconds pass the bound by two; with kSilenceMs at 30000 that is 32 seconds.
    seconds(4);
    if (c.answers) {
      // A server that answers keeps the connection for 30 more seconds.
      seconds(30);
      EXPECT_EQ(Boxes(), 0u);
      EXPECT_TRUE(GameViewBase::GetMainSocket().IsConnected());
      view->StopNetTest();
      // Closes the answered case cleanly so that the next case begins without a connection.
      peer.CloseClient();
      ASSERT_TRUE(Run([&] { return !GameViewBase::GetMainSocket().IsConnected(); }, 20));
      continue;
    }
    // The loss is reported once, as a silence.
    EXPECT_EQ(Boxes(), 1u);
    EXPECT_EQ(GameMsgBox::shareMessageBox()->GetText(), "lost");
    EXPECT_EQ(GameViewBase::GetMainSocket().GetState(), TcpClientSock::State::Closed);
    // The client closes its end, and the server notices this by reading the close.
    EXPECT_TRUE(Run([&] { return peer.peerClosed; }, 20)) << "the client closed its end";
    seconds(40);
    EXPECT_EQ(Boxes(), 1u) << "once";
    EXPECT_EQ(view->journal, Lines{}) << "the half frame never reaches the table";
    peer.peerClosed = false;
  }
  live = &server;
}

// Bytes that are no frame of the protocol (a header byte that must be 0 is
// not): the connection ends with a log line and the box; the frame before
// them was delivered, nothing after them is.
TEST_F(NetworkPlay, AHeaderThatIsNoFrameEndsTheConnectionWithTheBox) {
  struct Case {
    const char* name;
    Bytes junk;
  };
  // Three byte runs that are not valid frames. Each is followed by a valid 73 frame, which must
  // never be delivered.
  const std::vector<Case> cases = {
      {"random bytes",
       {0x3a, 0x17, 0x10, 0x00, 0x9c, 0x41, 0x00, 0x07, 0x55, 0xe2, 0x08, 0x00, 0x31, 0x00, 0x00, 0x00}},
      {"a length that fits, byte 5 set", {0x00, 0x48, 0x10, 0x00, 0x00, 0x01, 0x00, 0x00, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"a length that fits, byte 0 set", {0x01, 0x48, 0x0c, 0x00, 0x00, 0x00, 0x00, 0x00, 1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackGameServer peer;
    Use(peer);
    LoginAndSit();
    lostCode = TcpClientSock::kErrBadFrame;
    // A valid 71 frame goes first, so the frame read before the bad header is still delivered.
    Bytes stream = gamebase::BuildFrame(71, Bytes(4, 1));
    stream.insert(stream.end(), c.junk.begin(), c.junk.end());
    const Bytes after = gamebase::BuildFrame(73, Bytes(4, 2));
    stream.insert(stream.end(), after.begin(), after.end());
    peer.SendRaw(stream.data(), stream.size());
    // Up to 30 frames for the bad header to end the connection and for the loss to be reported.
    ASSERT_TRUE(Run([&] { return Boxes() == 1; }, 30));
    // Only the frame before the junk reaches the table.
    EXPECT_EQ(view->journal, Lines{"msg71.1"});
    // The socket logs the bad header exactly once, for this peer's port.
    EXPECT_EQ(cocos2d::Log::count("TcpClientSock: connection to 127.0.0.1:" + std::to_string(peer.port()) +
                                  " lost (bad frame header)"),
              1u);
    EXPECT_EQ(GameMsgBox::shareMessageBox()->GetText(), "lost");
    // The client closes its end of the connection after the bad header.
    EXPECT_TRUE(Run([&] { return peer.peerClosed; }, 20));
    Run([&] { return false; }, 20);
    EXPECT_EQ(Boxes(), 1u);
    EXPECT_EQ(view->journal, Lines{"msg71.1"});
    peer.peerClosed = false;
  }
  live = &server;
}

TEST_F(NetworkPlay, ARefusedLoginShowsItsErrorAndClosesTheConnection) {
  // The server refuses the login with result 127.
  server.Expect(ReqType::Authen, {AuthenAnswer(127)});
  view->IniMainSocketAuthen();
  ASSERT_TRUE(Run([&] { return GameMsgBox::shareMessageBox()->IsOpen(); }, 60));
  // The refusal's result code appears in the box text.
  EXPECT_EQ(GameMsgBox::shareMessageBox()->GetText(), "authen error[127]");
  // A refused login records neither "authenInfo" nor "authenOK".
  EXPECT_EQ(view->journal, Lines{});
  EXPECT_EQ(GameViewBase::GetMainSocket().GetState(), TcpClientSock::State::Closed);
}

TEST_F(NetworkPlay, NothingReachesAViewThatHasGoneOrClosedItsConnection) {
  LoginAndSit();
  // Closed: what the server sends afterwards is never read.
  view->CloseAllSocketConnect(false);
  // The view has already closed its connection, so it never reads this frame.
  server.Send(gamebase::BuildFrame(71, Bytes(8, 0)));
  Run([&] { return false; }, 20);
  EXPECT_EQ(view->journal, Lines{});

  // Gone: a second view logs in, frames arrive, the view goes before they are delivered.
  NetView* other = NetView::create();
  // Retained so that the release below destroys the view at a known point, while its frame is
  // still queued.
  other->retain();
  scene->addChild(other);
  // Drops the old connection so that the second view's login opens a new one.
  server.CloseClient();
  // The login answer is followed by a 71 frame; delivering it raises the lock.
  server.Expect(ReqType::Authen, {AuthenAnswer(), gamebase::BuildFrame(71, Bytes(8, 0))});
  // Delivering 71 raises the lock, so later frames wait for this view.
  other->lockOnType = 71;
  other->IniMainSocketAuthen();
  // The three entries are the two login lines and "msg71.0".
  ASSERT_TRUE(Run([&] { return other->journal.size() >= 3; }, 60));
  server.Send(gamebase::BuildFrame(72, Bytes(8, 0)));
  // 72 waits in the queue behind the lock that 71 raised.
  ASSERT_TRUE(Run([&] { return other->GetPendingMainMsgCount() == 1; }, 20));
  other->removeFromParent();
  other->release();  // destroyed here, with a frame still queued for it
  // Clears the raise from 71 that the destroyed view would otherwise have left behind.
  GameViewBase::m_iLockMainMsgCount = 0;
  server.Send(gamebase::BuildFrame(73, Bytes(8, 0)));
  Run([&] { return false; }, 20);
  // With its view gone, the connection is closed, and the 73 frame reaches no view.
  EXPECT_EQ(GameViewBase::GetMainSocket().GetState(), TcpClientSock::State::Closed);
  EXPECT_EQ(view->journal, Lines{});
}

// ---------------------------------------------------------------- the server move

TEST_F(NetworkPlay, AServerMoveLogsInAgainOnPortPlusOneWithoutAFreshEntry) {
  // Starts logged in on the first server of a neighbouring pair.
  ASSERT_NO_FATAL_FAILURE(LogInOnTheFirstOfAPair());
  LoopbackGameServer& first = *pair.first;
  LoopbackGameServer& next = *pair.second;

  // What the table does on the move: the flag, a disconnect, the next server, a login.
  Bytes snapshot = gamebase::BuildFrame(NetType::AgainLogin, Bytes(524, 3));
  // The next server expects a re-login. It answers with chair 1, a hand in play and a 524-byte
  // snapshot, which is recorded as "again532" (the payload plus the 8-byte header).
  next.ExpectBytes(ExpectedAuthen(true), {AuthenAnswer(0, 1, true), snapshot});
  // The server-move flag; the test expects the login that follows to clear it.
  view->m_bServerMove = 1;
  TcpClientSock& sock = GameViewBase::GetMainSocket();
  sock.DisconnectServer(1, true);
  // Connects to the first server's port plus one, with 5 and 5 as the last two arguments. 0 means
  // the connection was made.
  ASSERT_EQ(sock.ConnectServer(GameViewBase::m_GlobalInfo.szServerIP, GameViewBase::m_GlobalInfo.iServerPort + 1, 5, 5), 0);
  // Argument 1 sends the login as a re-login, matching ExpectedAuthen(true).
  view->SendAuthenReq(1);
  // Serves both servers, so the first server can read the client's close.
  ASSERT_TRUE(ddz::test::RunFrames(director, {&first, &next}, [&] { return view->journal.size() >= 2; }, 60, 0.1f));
  // A re-login into a hand in play ends with the snapshot, not "authenOK".
  EXPECT_EQ(view->journal, (Lines{"authenInfo.user42.chair1", "again532"})) << "no fresh entry";
  EXPECT_EQ(next.mismatches, Lines{});
  EXPECT_EQ(view->m_bServerMove, 0) << "cleared by the login";
  EXPECT_EQ(GameViewBase::m_GlobalInfo.iChairID, 1);
  EXPECT_EQ(view->GetPlayerNode(1)->iUserID, 42);
  // The first server saw the client close its connection.
  EXPECT_TRUE(first.peerClosed);

  // A move to a port nobody listens on answers below 0.
  sock.DisconnectServer(1, true);
  // Connecting to a port with no listener returns a value below 0.
  EXPECT_LT(sock.ConnectServer("127.0.0.1", ddz::test::FreeLoopbackPort(), 5, 5), 0);
}

// The old server's close waits behind its frames; a move to the next server
// before they are delivered is not lost by it.
TEST_F(NetworkPlay, AServerMoveIsNotLostByTheCloseOfTheServerBefore) {
  ASSERT_NO_FATAL_FAILURE(LogInOnTheFirstOfAPair());
  LoopbackGameServer& first = *pair.first;
  LoopbackGameServer& next = *pair.second;
  // Delivering 71 raises the lock, so 73 waits behind it.
  view->lockOnType = 71;
  first.Send(gamebase::BuildFrame(71, Bytes(4, 1)));
  first.Send(gamebase::BuildFrame(73, Bytes(4, 2)));
  // Waits until 71 has been delivered and 73 is queued.
  ASSERT_TRUE(ddz::test::RunFrames(director, {&first}, [&] { return view->journal.size() == 1; }, 20, 0.1f));
  // The first server closes while 73 is still queued. Its loss queues behind 73.
  first.CloseClient();
  ddz::test::RunFrames(director, {&first}, [] { return false; }, 5, 0.1f);
  ASSERT_EQ(GameViewBase::GetMainSocket().GetState(), TcpClientSock::State::Closed);

  // The next server expects a re-login and answers with chair 1 and no hand in play.
  next.ExpectBytes(ExpectedAuthen(true), {AuthenAnswer(0, 1, false)});
  view->m_bServerMove = 1;
  TcpClientSock& sock = GameViewBase::GetMainSocket();
  // Connects to the neighbouring port while the old frames are still waiting.
  ASSERT_EQ(sock.ConnectServer(GameViewBase::m_GlobalInfo.szServerIP, GameViewBase::m_GlobalInfo.iServerPort + 1, 5, 5), 0);
  view->SendAuthenReq(1);
  // Gives back the raise from 71, so the old frames go out, followed by the new login's answer.
  GameViewBase::m_iLockMainMsgCount -= 1;
  ASSERT_TRUE(ddz::test::RunFrames(director, {&next}, [&] { return view->journal.size() >= 3; }, 60, 0.1f));
  // The old server's frames come first and then the new login; the old server's loss does not
  // close the new connection.
  EXPECT_EQ(view->journal, (Lines{"msg71.1", "msg73.2", "authenInfo.user42.chair1"}));
  ddz::test::RunFrames(director, {&next}, [] { return false; }, 20, 0.1f);
  EXPECT_TRUE(sock.IsConnected()) << "the new connection stays";
  // No box appears, because the old server's close is not reported after the move.
  EXPECT_FALSE(GameMsgBox::shareMessageBox()->IsOpen());
  EXPECT_EQ(next.mismatches, Lines{});
  view->lockOnType = -1;
}

TEST_F(NetworkPlay, TheReturnFromTheBackgroundIsAReLogin) {
  LoginAndSit();
  // Two logins are scripted. The first after the return must be a re-login and gets a snapshot;
  // the next must be a fresh entry.
  server.ExpectBytes(ExpectedAuthen(true), {AuthenAnswer(0, 1, true), gamebase::BuildFrame(NetType::AgainLogin, Bytes(524, 0))})
      .ExpectBytes(ExpectedAuthen(false), {AuthenAnswer()});
  // Going to the background and back records "background" and "foreground" in the journal.
  view->CallBackGameEnterBackGround();
  view->CallBackGameEnterForeGround();
  // The lock count is back to 0 after the round trip.
  EXPECT_EQ(GameViewBase::m_iLockMainMsgCount.Get(), 0) << "the base gave its raise back";
  // This login carries the re-login flag set by the trip to the background.
  view->IniMainSocketAuthen();
  ASSERT_TRUE(Run([&] { return view->journal.size() >= 4; }, 60));
  EXPECT_EQ(view->journal, (Lines{"background", "foreground", "authenInfo.user42.chair1", "again532"}));
  // The flag went with that login: the next one is a fresh entry.
  view->journal.clear();
  view->IniMainSocketAuthen();
  ASSERT_TRUE(Run([&] { return view->journal.size() >= 2; }, 60));
  EXPECT_EQ(view->journal, (Lines{"authenInfo.user42.chair0", "authenOK"}));
  EXPECT_EQ(server.mismatches, Lines{});
}

// ---------------------------------------------------------------- the room list

class NetScene : public GameSceneBase {
 public:
  // The loading view and room list are plain base instances, so the scene runs without any table's
  // assets.
  YndLoadingBase* CreateLoadingView() override { return new YndLoadingBase(); }
  RoomListLayer* CreateRoom(int) override { return new RoomListLayer(); }
  // The view is created without autorelease and kept in `view`, so the tests can reach it.
  GameViewBase* CreateInstanceGameView(YndLoadingBase*, int) override {
    view = new NetView();
    return view;
  }
  // Returns 100 for every loading step.
  int LoadResStep(YndGameLayer*, int, int) override { return 100; }
  NetView* view = nullptr;
};

// Starts the room list through a NetScene, so the view can be brought back into a running scene.
class NetworkRoomList : public NetworkPlay {
 protected:
  void SetUp() override {
    NetworkPlay::SetUp();
    // Removes the fixture's own view, leaving only the view NetScene creates.
    view->removeFromParent();
    // Sets the command line the scene reads, with the fixture server's port in it.
    ddz::os::SetCommandLineText("ddz.exe 127.0.0.1 " + std::to_string(server.port()) + " 3 0 1 42 tok 0");
    netScene = new NetScene();
    netScene->autorelease();
    director->replaceScene(netScene);
    // Ticks five frames to bring up the room list.
    tick(5);
    ASSERT_NE(GameSceneBase::m_pRoomList, nullptr);
    ASSERT_TRUE(GameSceneBase::m_pRoomList->isRunning());
    // The scene's view exists but is not running while the room list shows.
    ASSERT_FALSE(netScene->view->isRunning());
  }
  NetScene* netScene = nullptr;
};

TEST_F(NetworkRoomList, AFrameStashedWhileAwayIsDeliveredFirstOnceTheViewIsBack) {
  NetView* away = netScene->view;
  // Posts a 12-byte 73 frame to the away view: 4 payload bytes plus the 8-byte header.
  away->PostGameMessage(gamebase::BuildFrame(73, Bytes(4, 1)).data(), 12);
  const Bytes move = gamebase::BuildFrame(79, Bytes(4000, 9));
  // Stashes a 4008-byte 79 frame at the front of the queue, ahead of the posted 73.
  ASSERT_TRUE(away->StashFrameAtFront(reinterpret_cast<const char*>(move.data()), static_cast<int>(move.size())));
  // A null frame is refused.
  EXPECT_FALSE(away->StashFrameAtFront(nullptr, 12));
  // A frame one byte over kMaxGameMessage is refused.
  EXPECT_FALSE(away->StashFrameAtFront(reinterpret_cast<const char*>(move.data()), GameViewBase::kMaxGameMessage + 1));
  tick(5);
  EXPECT_EQ(Only(away->journal, "msg"), Lines{}) << "the stash waits for the view";
  // A successful login result brings the view back into the scene.
  GameSceneBase::m_pRoomList->GameViewAuthenResult(0, 0, 0);
  tick(3);
  EXPECT_TRUE(away->isRunning());
  // The stashed 79 is delivered before the 73 that was posted earlier.
  EXPECT_EQ(Only(away->journal, "msg"), (Lines{"msg79.9", "msg73.1"}));
}

TEST_F(NetworkRoomList, EnterLockServerGoesBackIntoAListedServerOnly) {
  // The listening server for the listed room.
  LoopbackGameServer match;
  RoomServerInfo listed;
  listed.iServerID = 9;
  std::snprintf(listed.szServerIP, sizeof listed.szServerIP, "127.0.0.1");
  listed.iServerPort = static_cast<std::uint16_t>(match.port());
  // Lists server 9 on the match port under room 237. Server 10 below gets the same address with a
  // port where nothing listens.
  RoomListLayer::AddRoom(237, listed, RoomRuleInfo());
  RoomServerInfo refusing = listed;
  refusing.iServerID = 10;
  refusing.iServerPort = static_cast<std::uint16_t>(ddz::test::FreeLoopbackPort());
  RoomListLayer::AddRoom(237, refusing, RoomRuleInfo());
  // The room both servers were added to.
  RoomItemInfo& room = RoomListLayer::m_vcRoomInfo.front();
  RoomListLayer* list = GameSceneBase::m_pRoomList;
  // A copy of the global info, so the check for "not listed" can show that the port did not
  // change.
  const GlobalInfo before = GameViewBase::m_GlobalInfo;

  // Server 11 is not in the list and is refused.
  EXPECT_FALSE(list->EnterLockServer(11, &room)) << "not listed";
  EXPECT_EQ(GameViewBase::m_GlobalInfo.iServerPort, before.iServerPort);
  // Server 10 is listed, but its connection fails, and the view is not started.
  EXPECT_FALSE(list->EnterLockServer(10, &room)) << "listed, but nobody answers";
  EXPECT_FALSE(netScene->view->isRunning());

  // The match answers a re-login into chair 2 with a hand in play.
  match.Expect(ReqType::Authen, {AuthenAnswer(0, 2, true)});
  ASSERT_TRUE(list->EnterLockServer(9, &room));
  EXPECT_EQ(GameViewBase::m_GlobalInfo.iServerID, 9);
  EXPECT_EQ(GameViewBase::m_GlobalInfo.iServerPort, match.port());
  EXPECT_TRUE(netScene->view->isRunning());
  // Waits until the script is done and the view has at least two entries.
  ASSERT_TRUE(ddz::test::RunFrames(director, {&match}, [&] { return match.ScriptDone() && netScene->view->journal.size() >= 2; }, 60, 0.1f));
  // The last two entries are the login at chair 2 and "authenOK".
  EXPECT_EQ(Since(netScene->view->journal, netScene->view->journal.size() - 2), (Lines{"authenInfo.user42.chair2", "authenOK"}));
}

}  // namespace
