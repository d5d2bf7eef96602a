// GameViewBase: the network road. The connection and its login, the
// requests of the seat, the game base's own frames and the notices they
// raise, the keep-alive of the net test, the lost connection, and the stash
// of a frame at the front of the queue.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/framework/YndAes.h"
#include "platform/gamebase/GameBaseProtocol.h"
#include "platform/gamebase/GameMsgBox.h"
#include "platform/gamebase/GameMsgPump.h"
#include "platform/gamebase/GameSceneBase.h"
#include "platform/gamebase/GameText.h"
#include "platform/gamebase/GameViewBase.h"
#include "platform/gamebase/MessageFields.h"
#include "platform/gamebase/RoomListLayer.h"
#include "platform/os/Clock.h"
#include "platform/os/Text.h"

namespace NetType = gamebase::NetType;

namespace {
// Milliseconds from the platform clock; every deadline and quiet time in this file is measured
// against this one source.
std::uint64_t NowMs() { return ddz::os::Clock().NowMs(); }
}  // namespace

// The socket belongs to the message pump's single instance and is shared by every view; only the
// view registered as the pump's net view should act on it.
TcpClientSock& GameViewBase::GetMainSocket() { return GameMsgPump::Instance().Socket(); }

// True only while this view is the pump's net view, so closes and sends from any other view leave
// the shared socket alone.
bool GameViewBase::OwnsMainSocket() const { return GameMsgPump::Instance().NetView() == this; }

// ---------------------------------------------------------------- the login

void GameViewBase::ConnectAndAuthen() {
  GameMsgPump& pump = GameMsgPump::Instance();
  TcpClientSock& sock = pump.Socket();
  // Cleared so a failure of this new connection raises its own lost box, and an old kick-out
  // notice no longer keeps a box open.
  m_bNetFailReported = false;
  m_bKickOutNotice = false;
  // Registered before connecting so the failure paths below pass their OwnsMainSocket checks and
  // close this socket.
  pump.SetNetView(this);
  // An open socket already on the same address and port is reused. For example, a server move that
  // changes szServerIP makes this false and forces a new connect.
  const bool sameServer = sock.GetState() != TcpClientSock::State::Closed &&
                          sock.GetAddress() == m_GlobalInfo.szServerIP && sock.GetPort() == m_GlobalInfo.iServerPort;
  if (!sameServer) {
    cocos2d::log("IniMainSocketAuthen: connecting to %s:%u", m_GlobalInfo.szServerIP,
                 static_cast<unsigned>(m_GlobalInfo.iServerPort));
    // A negative result is reported as a refusal, and no login goes out.
    if (sock.ConnectServer(m_GlobalInfo.szServerIP, m_GlobalInfo.iServerPort, kConnectSeconds, kConnectTries) < 0) {
      OnNetConnectFailed(TcpClientSock::kErrRefused);
      return;
    }
  }
  SendAuthenReq(1);
}

void GameViewBase::SendNetAuthen(int kind) {
  gamebase::AuthenRequest req;
  req.userId = m_GlobalInfo.iUserID;
  ddz::os::CopyBounded(req.token, sizeof(req.token), m_GlobalInfo.szUserToken);
  ddz::os::CopyBounded(req.clientVersion, sizeof(req.clientVersion), m_GlobalInfo.szClientVersion);
  // The game id comes from this view's scene, else the static scene, else the default game kind.
  GameSceneBase* scene = m_pGameScene != nullptr ? m_pGameScene : GameSceneBase::m_pGameScene;
  req.gameId = scene != nullptr ? scene->GetGameID() : GameSceneBase::kDefaultGameKind;
  req.kind = kind;
  // Marked as a re-login during a server move or a background re-login. HandleAuthenResult reads
  // this back through m_bReLoginPending to skip CallBackAuthenResOK.
  req.reLogin = m_bServerMove != 0 || m_bBackgroundReLogin;
  GameMsgPump& pump = GameMsgPump::Instance();
  // Registration and flag resets are repeated here because this can run without ConnectAndAuthen,
  // such as on a connection a server move made.
  pump.SetNetView(this);
  m_bNetFailReported = false;
  m_bKickOutNotice = false;
  // A login (on a fresh connection, or on the one a server move made) is
  // not lost by the loss of an earlier connection still waiting in the queue.
  pump.DropFor(this, GameMsgPump::Drop::Failure);
  const gamebase::Frame frame = gamebase::BuildAuthenRequest(req);
  // A failed send reports a write failure and sets no pending state, so NetTick never times out a
  // request that was never sent.
  if (!GetMainSocket().SendData(frame.data(), static_cast<int>(frame.size()))) {
    cocos2d::log("SendAuthenReq: no game server connection");
    OnNetConnectFailed(TcpClientSock::kErrWrite);
    return;
  }
  // Set only after a successful send. NetTick enforces the deadline, and HandleAuthenResult drops
  // any answer that arrives while nothing is pending.
  m_bReLoginPending = req.reLogin;
  m_bAuthenPending = true;
  m_uAuthenDeadline = NowMs() + kAuthenWaitMs;
  cocos2d::log("SendAuthenReq: user %d kind %d%s", req.userId, kind, req.reLogin ? " (re-login)" : "");
}

void GameViewBase::SendNetRequest(const std::vector<std::uint8_t>& frame, const char* what) {
  // Requests are only logged and dropped when another view owns the socket or the send fails; no
  // failure report is raised.
  if (!OwnsMainSocket() || !GetMainSocket().SendData(frame.data(), static_cast<int>(frame.size())))
    cocos2d::log("%s: no game server connection, dropped", what);
}

void GameViewBase::CloseAllSocketConnect(bool notify) {
  // Keep-alive and the login timeout stop first so NetTick no longer judges the closed socket.
  m_bNetTest = false;
  m_bAuthenPending = false;
  if (OwnsMainSocket()) GetMainSocket().DisconnectServer(0, notify);
}

void GameViewBase::OnMainSocketClosed(int kind) {
  // A close on purpose (a server move, leaving): no failure, no answer due.
  m_bAuthenPending = false;
  cocos2d::log("GameViewBase: game server connection closed (%d)", kind);
}

void GameViewBase::StartNetTest() {
  m_bNetTest = true;
  // Silence is counted from now, so a test started long after the last byte is not judged lost on
  // the spot.
  m_uNextKeepAlive = NowMs() + kKeepAliveMs;
  m_uSilenceFrom = NowMs();
}

void GameViewBase::NetTick() {
  const std::uint64_t now = NowMs();
  // Checked before ownership, so a login that never gets an answer is lost even after the socket
  // changed hands.
  if (m_bAuthenPending && now >= m_uAuthenDeadline) {
    cocos2d::log("GameViewBase: no authentication answer within %d ms", kAuthenWaitMs);
    LoseConnection(TcpClientSock::kErrTimedOut);
    return;
  }
  TcpClientSock& sock = GetMainSocket();
  // The silence and keep-alive checks apply only to a connected socket this view owns.
  if (!OwnsMainSocket() || !sock.IsConnected()) return;
  // Answers are due while the keep-alive goes out, and the rest of a frame
  // once its start is in: a server that sends neither is gone.
  if (m_bNetTest || sock.PartialFrameBytes() > 0) {
    // Counts from the later of the last receive and the test start. If the last byte came at 9,000
    // and the test began at 10,000, silence runs from 10,000. With only part of a frame held and
    // no test, the 0 leaves the last receive alone.
    const std::uint64_t quietSince = std::max(sock.LastReceiveMs(), m_bNetTest ? m_uSilenceFrom : 0);
    if (now >= quietSince + kSilenceMs) {
      cocos2d::log("GameViewBase: nothing from the game server for %d ms (%zu bytes of a frame held)", kSilenceMs,
                   sock.PartialFrameBytes());
      LoseConnection(TcpClientSock::kErrSilent);
      return;
    }
  }
  // No keep-alive goes out in single-player. The next deadline moves on before the send, so a
  // failed send is not retried on every tick.
  if (m_bNetTest && !IsSinglePlayer() && now >= m_uNextKeepAlive) {
    m_uNextKeepAlive = now + kKeepAliveMs;
    // The frame carries the low 32 bits of now; the server's echo of it is turned into the round
    // trip under KeepAlive in HandleGameBaseFrame.
    const gamebase::Frame frame = gamebase::BuildKeepAlive(++m_iKeepAliveSeq, static_cast<std::uint32_t>(now));
    sock.SendData(frame.data(), static_cast<int>(frame.size()));
  }
}

void GameViewBase::LoseConnection(int code) {
  m_bAuthenPending = false;
  m_bNetTest = false;
  // Nothing more arrives; what arrived whole is delivered before the report.
  if (OwnsMainSocket()) GetMainSocket().DisconnectServer(code, false);
  GameMsgPump& pump = GameMsgPump::Instance();
  // With nothing queued for this view the report is immediate. Otherwise PostFailure queues it for
  // later delivery, in line with the note above.
  if (pump.CountFor(this) == 0) {
    OnNetConnectFailed(code);
  } else {
    pump.PostFailure(this, code);
  }
}

// Reached directly or through a posted failure. Every path disconnects and empties this view's
// queue, but only the first call per connection shows a box.
void GameViewBase::OnNetConnectFailed(int code) {
  m_bAuthenPending = false;
  m_bNetTest = false;
  if (OwnsMainSocket()) GetMainSocket().DisconnectServer(code, false);
  // Nothing of a broken connection is delivered after the failure.
  GameMsgPump::Instance().DropFor(this, GameMsgPump::Drop::All);
  // Reset by ConnectAndAuthen and SendNetAuthen, so each connection reports its loss at most once.
  if (m_bNetFailReported) return;
  m_bNetFailReported = true;
  cocos2d::log("OnNetConnectFailed: game server %s:%u lost (%d)", m_GlobalInfo.szServerIP,
               static_cast<unsigned>(m_GlobalInfo.iServerPort), code);
  // The box of a kick-out notice of this connection says why and leaves the
  // table: it stays. One without a way out gives way to the lost box.
  GameMsgBox* box = GameMsgBox::shareMessageBox();
  // All four must hold: the notice came on this connection, its box is still open, it targets this
  // view, and its confirm leaves through QuitGame.
  if (m_bKickOutNotice && box->IsOpen() && box->GetTarget() == this &&
      box->GetConfirmAction() == static_cast<cocos2d::SEL_MenuHandler>(&GameViewBase::QuitGame)) {
    cocos2d::log("OnNetConnectFailed: the kick-out notice's box stays");
    return;
  }
  const std::string text = gamebase::GameText(kTextNetLost);
  // The box hangs on this view while it runs, otherwise on the running scene.
  cocos2d::Node* parent = isRunning() ? static_cast<cocos2d::Node*>(this)
                                      : static_cast<cocos2d::Node*>(cocos2d::Director::getInstance()->getRunningScene());
  GameMsgBox::shareMessageBox()->ShowMessage(text.empty() ? "connect all port error" : text.c_str(), 1, this,
                                             static_cast<cocos2d::SEL_MenuHandler>(&GameViewBase::QuitGame), nullptr,
                                             0.0f, 0, true, parent);
}

// ---------------------------------------------------------------- the stash

bool GameViewBase::StashFrameAtFront(const char* frame, int len) {
  // Frames shorter than a header or longer than the largest game message are refused before
  // encryption.
  if (frame == nullptr || len < kFrameSize || len > kMaxGameMessage) {
    cocos2d::log("StashFrameAtFront: frame of length %d refused", len);
    return false;
  }
  // The buffer allows kAesOverhead bytes of growth. sealedLen goes in as the capacity and comes
  // back as the real length, which the resize below applies.
  std::vector<char> sealed(static_cast<std::size_t>(len + kAesOverhead));
  int sealedLen = static_cast<int>(sealed.size());
  if (aes_enc_r(frame, len, kStashKey, static_cast<int>(std::strlen(kStashKey)), sealed.data(), &sealedLen) != 0) {
    cocos2d::log("StashFrameAtFront: the frame could not be encrypted, dropped");
    return false;
  }
  sealed.resize(static_cast<std::size_t>(sealedLen));
  // The sealed copy is posted on this view's queue through PostFront.
  GameMsgPump::Instance().PostFront(this, std::move(sealed), true);
  return true;
}

// ---------------------------------------------------------------- frames

int GameViewBase::SeatOfChairByte(char chair, const char* what) const {
  // A negative seat means the chair maps to no seat on this table; it is logged and returned for
  // the caller to drop.
  const int seat = GetTablePosByTableNumExtra(chair);
  if (seat < 0) cocos2d::log("%s: chair %d is no seat, dropped", what, static_cast<signed char>(chair));
  return seat;
}

void GameViewBase::HandleGameBaseFrame(char* msg, int len) {
  // The type is read unsigned, so types of 0x80 and above index correctly. Every handler below
  // runs only after the per-type minimum length is met.
  const int type = static_cast<std::uint8_t>(msg[1]);
  if (len < gamebase::MinimumLength(type)) {
    cocos2d::log("GameViewBase: frame %d of length %d is shorter than %d, dropped", type, len,
                 gamebase::MinimumLength(type));
    return;
  }
  switch (type) {
    case NetType::AuthenResult: HandleAuthenResult(msg, len); break;
    case NetType::SitResult: HandleSitRes(msg, len); break;
    case NetType::PlayerJoin:
    case NetType::PlayerLeave:
    case NetType::PlayerOffline:
    case NetType::PlayerBack:
    case NetType::PlayerReady:
    case NetType::NetDelay: HandleSeatFrame(type, msg, len); break;
    case NetType::KickOut: {
      // Raised before the callback so a connection loss after this notice keeps its box; see
      // OnNetConnectFailed.
      m_bKickOutNotice = true;
      KickOutServer notice;
      std::memcpy(&notice, msg, sizeof notice);
      // The text is cut at its last byte, so it ends as a string even when sent full.
      notice.szText[sizeof(notice.szText) - 1] = '\0';
      CallBackKickOutServerNotice(ddz::LittleEndianAt(msg, 8), &notice);
      break;
    }
    case NetType::AgainLogin: CallBackAgainLogin(msg, len); break;
    case NetType::Bull: CallBackShowBullInfo(msg, len); break;
    case NetType::UrgeCard: CallBackUrgrCard(msg, len); break;
    case NetType::Face: CallBackFaceNotice(msg, len); break;
    case NetType::JackPot: CallBackJackPotNotice(msg, len); break;
    case NetType::HongBao: CallBackHongBaoNotice(msg, len); break;
    case NetType::EscapeNotice: CallBackEscapeNotice(ddz::LittleEndianAt(msg, 8)); break;
    case NetType::FriendCard: CallBackHandleFriendCard(msg, len); break;
    case NetType::ActiveMoney: CallBackHandleActiveMoney(msg, len); break;
    case NetType::KeepAlive: {
      const auto sent = static_cast<std::uint32_t>(ddz::LittleEndianAt(msg, 12));
      // The difference is taken in 32 bits, so a wrap of the low bits still gives the round trip.
      // For example, sent 4294967000 and now 200 gives 496 ms.
      m_iNetDelayMs = static_cast<int>(static_cast<std::uint32_t>(NowMs()) - sent);
      break;
    }
    default: break;
  }
}

void GameViewBase::HandleAuthenResult(char* msg, int len) {
  gamebase::AuthenResult res;
  if (!gamebase::ReadAuthenResult(reinterpret_cast<const std::uint8_t*>(msg), len, res)) return;
  if (!m_bAuthenPending) {
    cocos2d::log("GameViewBase: authentication answer with no request, dropped");
    return;
  }
  // Pending, re-login, server-move and background flags are all cleared whether the login is
  // accepted or refused.
  m_bAuthenPending = false;
  const bool reLogin = m_bReLoginPending;
  m_bReLoginPending = false;
  m_bServerMove = 0;
  m_bBackgroundReLogin = false;
  if (res.result != 0) {
    cocos2d::log("GameViewBase: authentication refused (%d)", res.result);
    // The refused connection is closed without notification.
    CloseAllSocketConnect(false);
    if (RoomListLayer* list = RoomListLayer::shareRoomListLayer(nullptr)) {
      // The entry is over: the list it came from is back on the stage in the
      // table's place, and the refusal stands on it.
      if (m_pGameScene != nullptr && GameSceneBase::m_pRoomList == list && isRunning())
        m_pGameScene->CallBackQuitGameShowRoomList();
      list->ShowAuthenErrorMsg(res.result);
    } else {
      char text[64];
      std::snprintf(text, sizeof text, "authen error[%d]", res.result);
      GameMsgBox::shareMessageBox()->ShowMessage(text, 1, this,
                                                 static_cast<cocos2d::SEL_MenuHandler>(&GameViewBase::QuitGame));
    }
    return;
  }
  // Only a positive server time replaces the stored one.
  if (res.serverTime > 0) m_GlobalInfo.iServerTime = res.serverTime;
  // The server's own record names the player for every screen.
  TakeOwnNames(std::string_view(res.self.szNickName, sizeof res.self.szNickName),
               std::string_view(res.self.szUserName, sizeof res.self.szUserName));
  PlayerNode* self = &m_SelfRecord;
  m_SelfRecord = res.self;
  // A chair in range means the player is already seated. The self pointer then moves to that
  // chair's record, so later seat notices update the same record that was handed to the callbacks.
  if (res.chair >= 0 && res.chair < kMaxChairs) {
    // Seated already (a re-login into a running table): the seats follow the chair.
    m_GlobalInfo.iTableNum = res.table;
    m_GlobalInfo.iChairID = res.chair;
    m_SelfRecord.cChairID = static_cast<std::uint8_t>(res.chair);
    m_PlayerRecord[res.chair] = m_SelfRecord;
    self = &m_PlayerRecord[res.chair];
    const int seat = GetTablePosByTableNumExtra(static_cast<char>(res.chair));
    if (seat >= 0) m_pPlayerNode[seat] = self;
  }
  cocos2d::log("GameViewBase: authenticated as %d%s%s", res.self.iUserID, reLogin ? " (re-login)" : "",
               res.handInPlay ? ", a hand in play" : "");
  CallBackAuthenPlayerInfo(self);
  // Player info is passed on every login, but CallBackAuthenResOK only on a first login.
  if (!reLogin) CallBackAuthenResOK();
}

void GameViewBase::HandleSeatFrame(int type, char* msg, int len) {
  if (type == NetType::PlayerJoin) {
    PlayerNode node;
    // The player body starts at byte 8. Ready and short-clock are read from bytes 68 and 69.
    if (!SetPlayerExtraToPlayerNode(msg + 8, len - 8, &node)) return;
    node.bReady = static_cast<std::uint8_t>(msg[68]);
    node.bShortClock = static_cast<std::uint8_t>(msg[69]);
    const int chair = node.cChairID;
    // The chair is checked before it indexes m_PlayerRecord.
    if (chair >= kMaxChairs) {
      cocos2d::log("GameViewBase: player join for chair %d, dropped", chair);
      return;
    }
    const int seat = SeatOfChairByte(static_cast<char>(chair), "PlayerJoin");
    if (seat < 0) return;
    m_PlayerRecord[chair] = node;
    // The seat points into the record array, so a later PlayerReady or PlayerLeave reaches this
    // record.
    m_pPlayerNode[seat] = &m_PlayerRecord[chair];
    CallBackPlayerJoinTable(seat);
    return;
  }
  // Every other seat notice carries its chair at byte 8.
  const int seat = SeatOfChairByte(msg[8], "GameViewBase seat notice");
  if (seat < 0) return;
  PlayerNode* player = m_pPlayerNode[seat];
  if (player == nullptr) {
    cocos2d::log("GameViewBase: notice %d for the empty seat %d, dropped", type, seat);
    return;
  }
  switch (type) {
    case NetType::PlayerLeave: {
      // The callback runs while the seat still holds the player; only afterwards are the seat and
      // the record cleared.
      CallBackPlayerLeaveTable(seat);
      m_pPlayerNode[seat] = nullptr;
      player->Clear();
      break;
    }
    case NetType::PlayerOffline: CallBackOtherPlayerDisconnect(seat); break;
    case NetType::PlayerBack: CallBackOtherPlayerLoginAgain(seat); break;
    case NetType::PlayerReady:
      player->bReady = 1;
      CallBackPlayerReady(seat);
      break;
    // The delay value sits at byte 12.
    case NetType::NetDelay: CallBackPlayerNetDelay(seat, ddz::LittleEndianAt(msg, 12)); break;
    default: break;
  }
}
