/*
 * Base of every table view: it routes requests to the game server or to the view's own local
 * server, and hands queued game messages to virtual callbacks. Messages come in through
 * PostGameMessage into the process-wide GameMsgPump, which later calls back into DeliverMainMsg
 * one at a time. Single-player mode fakes the login, the seating and the two computer players
 * here, while network play hands off to the Net* members. Seat mapping turns server chairs into
 * screen seats around the own chair. Settings and names live in the static m_GlobalInfo, which
 * every view shares.
 */
#include "platform/gamebase/GameViewBase.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/framework/YndCodeConvert.h"
#include "platform/framework/YndCommonFunc.h"
#include "platform/framework/SoundManage.h"
#include "platform/framework/YndLocalData.h"
#include "platform/gamebase/AniBase.h"
#include "platform/gamebase/GameBaseProtocol.h"
#include "platform/gamebase/GameMsgBox.h"
#include "platform/gamebase/GameMsgPump.h"
#include "platform/gamebase/GameSceneBase.h"
#include "platform/gamebase/GameText.h"
#include "platform/gamebase/RoomListLayer.h"
#include "platform/os/Text.h"

using cocos2d::Director;

GlobalInfo GameViewBase::m_GlobalInfo;
MainMsgLockCount GameViewBase::m_iLockMainMsgCount;
MainMsgHoldTime GameViewBase::m_iLockMainMsgTime;
// Zero until the library sets it for the room list.
int GameViewBase::m_iRoomShowDuiHuanBox = 0;

// ---------------------------------------------------------------- life

GameViewBase::GameViewBase(GameSceneBase* scene, YndLoadingBase* loading)
    : YndGameLayer(loading), m_pGameScene(scene), m_pAniManage(std::make_unique<AniManage>(this)) {
  // The hook captures nothing, so it drives the shared pump whichever view registered it. The id
  // is kept so the destructor can remove exactly this hook.
  m_iPumpHook = Director::getInstance()->addFrameHook(cocos2d::FramePhase::MessagePump,
                                                      [](float) { GameMsgPump::Instance().RunFrame(); });
}

GameViewBase::~GameViewBase() {
  // The director may already be gone at shutdown. Removing the hook first stops the pump from
  // running while this view is half destroyed.
  if (Director* director = Director::getInstanceIfAlive()) director->removeFrameHook(m_iPumpHook);
  GameMsgPump& pump = GameMsgPump::Instance();
  // Drop::All also removes a lost-connection report still queued for this view, so nothing is
  // delivered to a freed object.
  pump.DropFor(this, GameMsgPump::Drop::All);
  if (pump.NetView() == this) {
    // Nothing the connection still brings may reach a view that has gone.
    pump.SetNetView(nullptr);
    // Only the view the connection belongs to breaks it off. A view that never logged in leaves
    // another view's connection alone.
    pump.Socket().DisconnectServer(0, false);
  }
  m_pAniManage.reset();
  // The derived view owns the local server and has destroyed it by now.
  m_pSingleServer = nullptr;
  // The scene's static pointer must not outlive the view it names.
  if (GameSceneBase::m_pGameView == this) GameSceneBase::m_pGameView = nullptr;
}

void GameViewBase::onEnter() { YndGameLayer::onEnter(); }
void GameViewBase::onExit() { YndGameLayer::onExit(); }

// ---------------------------------------------------------------- queue

void GameViewBase::PostGameMessage(const std::uint8_t* buf, int len) {
  // This bound is what lets DeliverMainMsg read msg[1] without checking the length: every queued
  // message has at least the 8-byte header.
  if (buf == nullptr || len < kFrameSize || len > kMaxGameMessage) {
    cocos2d::log("PostGameMessage: message of length %d dropped", len);
    return;
  }
  GameMsgPump::Instance().Post(this, buf, len);
}

std::size_t GameViewBase::GetPendingMainMsgCount() const { return GameMsgPump::Instance().CountFor(this); }

void GameViewBase::DropPendingMessages() { GameMsgPump::Instance().DropFor(this, GameMsgPump::Drop::Messages); }

void GameViewBase::DropPendingMessages(bool (*which)(int type)) { GameMsgPump::Instance().DropFor(this, which); }

bool GameViewBase::HoldsFrame(const char* msg, int len) const {
  // Byte 1 is the message type. The game base's own frames are never held, so seat and login
  // notices still pass while the table waits.
  return len > 1 && !gamebase::IsGameBaseType(static_cast<std::uint8_t>(msg[1])) && HoldsTableFrames();
}

void GameViewBase::DeliverMainMsg(char* msg, int len) {
  // Every message reaches this hook first, whether or not a later stage consumes it.
  CallBackHandleAllSocketNetMsg(msg, len);
  const int type = static_cast<std::uint8_t>(msg[1]);
  if (gamebase::IsGameBaseType(type)) {
    HandleGameBaseFrame(msg, len);
    return;
  }
  // A consuming override here also skips the m_bQuitReport flag below, even for a hand result.
  if (CallBackFirstHandleMainSocketNetMsg(msg, len)) return;
  if (type == kMsgGameResult) {
    m_bQuitReport = 1;  // the money changed: the lobby hears of it on quitting
    CallBackGameResultServer(msg, len);
  } else {
    CallBackHandleMainSocketNetMsg(msg, len);
  }
}

// ---------------------------------------------------------------- requests

void GameViewBase::SendMsgToMainSocket(void* buf, int type, int len) {
  // The type must fit the one header byte it is written into, so 256 or -1 is refused rather than
  // truncated.
  if (buf == nullptr || len < kFrameSize || len > kMaxRequest || type < 0 || type > 0xff) {
    cocos2d::log("SendMsgToMainSocket: request type %d length %d dropped", type, len);
    return;
  }
  // The header is written into a copy, which keeps the caller's buffer exactly as it was passed.
  std::vector<std::uint8_t> request(static_cast<const std::uint8_t*>(buf),
                                    static_cast<const std::uint8_t*>(buf) + len);
  request[1] = static_cast<std::uint8_t>(type);
  // Little-endian 16-bit length: len 300 (0x012C) gives byte 2 = 0x2C and byte 3 = 0x01.
  // kMaxRequest stays below 65536, so the length always fits.
  request[2] = static_cast<std::uint8_t>(len & 0xff);
  request[3] = static_cast<std::uint8_t>((len >> 8) & 0xff);
  if (!IsSinglePlayer()) {
    // A view that is not the pump's net view may not send on the shared connection. Its request is
    // logged and lost, with no fallback.
    if (GameMsgPump::Instance().NetView() != this || !GetMainSocket().SendData(request.data(), len))
      cocos2d::log("SendMsgToMainSocket: no game server connection, type %d dropped", type);
    return;
  }
  if (!EnsureSingleServer()) {
    cocos2d::log("SendMsgToMainSocket: no local server, type %d dropped", type);
    return;
  }
  // Answers from the local server come back later through PostGameMessage, never as this call's
  // result.
  m_pSingleServer->RecvGameViewMsg(request.data(), len);
}

void GameViewBase::IniMainSocketAuthen() {
  // A login starts from a clean table: nothing holds the messages any more.
  ResetMainMsgLock();
  // Single-player goes through SendAuthenReq(1), which reaches AuthenLocally, so the login
  // callbacks fire inside this call.
  if (IsSinglePlayer()) {
    EnsureSingleServer();
    SendAuthenReq(1);
    return;
  }
  ConnectAndAuthen();
}

void GameViewBase::SendAuthenReq(int kind) {
  if (IsSinglePlayer()) {
    AuthenLocally();
    return;
  }
  SendNetAuthen(kind);
}

void GameViewBase::ClearDataBeforeEnter() {
  DropPendingMessages();
  ClearPlayers();
}

void GameViewBase::ClearPlayers() {
  for (auto& seat : m_pPlayerNode) seat = nullptr;
  for (auto& record : m_PlayerRecord) record.Clear();
}

void GameViewBase::SendSitReq() {
  if (!IsSinglePlayer()) {
    SendNetRequest(gamebase::BuildSitRequest(), "SendSitReq");
    return;
  }
  if (!EnsureSingleServer()) {
    cocos2d::log("SendSitReq: no local server");
    return;
  }
  // The local sit result is built in the layout HandleSitRes reads: accepted flag 1 at byte 8,
  // table 0 at 12, chair kSingleOwnChair at 16.
  char result[kSitResultSize] = {};
  result[1] = 0;
  result[8] = 1;
  const std::int32_t table = 0;
  const std::int32_t chair = kSingleOwnChair;
  std::memcpy(result + 12, &table, 4);
  std::memcpy(result + 16, &chair, 4);
  // HandleSitRes must run first: it stores iChairID, which SeatSinglePlayers uses to map chairs to
  // seats.
  HandleSitRes(result, kSitResultSize);
  SeatSinglePlayers();
  if (m_pSingleServer != nullptr) m_pSingleServer->StartGame();
}

void GameViewBase::SendReadyReq() {
  if (!IsSinglePlayer()) {
    SendNetRequest(gamebase::BuildReadyRequest(), "SendReadyReq");
    return;
  }
  if (!EnsureSingleServer()) {
    cocos2d::log("SendReadyReq: no local server");
    return;
  }
  m_pSingleServer->StartGame();
}

void GameViewBase::SendEscapeReq(int code) {
  cocos2d::log("SendEscapeReq %d", code);
  if (!IsSinglePlayer()) {
    SendNetRequest(gamebase::BuildEscapeRequest(code), "SendEscapeReq");
    return;
  }
  // The local server has one table: another table is the same table anew.
  if (code == 0) SendSitReq();
}

// ---------------------------------------------------------------- the own name

bool GameViewBase::IsGivenName(std::string_view name) {
  // find returns npos when there is no NUL, and min then keeps the whole view, so both terminated
  // and full-width fields work.
  name = name.substr(0, std::min(name.size(), name.find('\0')));
  return !name.empty() && name != "N";
}

std::string GameViewBase::OwnName() {
  const GlobalInfo& info = m_GlobalInfo;
  // strnlen is bounded by the field size, so an unterminated field is read only up to its end.
  const std::string_view nick(info.szNickName, strnlen(info.szNickName, sizeof info.szNickName));
  // The stored names are GBK; G2u turns them into the UTF-8 the UI expects.
  if (IsGivenName(nick)) return YndCodeConvert::G2u(nick);
  return YndCodeConvert::G2u(std::string_view(info.szUserName, strnlen(info.szUserName, sizeof info.szUserName)));
}

void GameViewBase::TakeOwnNames(std::string_view nickName, std::string_view userName) {
  GlobalInfo& info = m_GlobalInfo;
  nickName = nickName.substr(0, std::min(nickName.size(), nickName.find('\0')));
  userName = userName.substr(0, std::min(userName.size(), userName.find('\0')));
  if (IsGivenName(nickName)) {
    // Zeroing first leaves no tail of a longer earlier name behind the new one, and keeps the
    // field NUL-terminated when the new name is shorter.
    std::memset(info.szNickName, 0, sizeof info.szNickName);
    ddz::os::CopyBounded(info.szNickName, sizeof info.szNickName, nickName);
  }
  if (!userName.empty()) {
    std::memset(info.szUserName, 0, sizeof info.szUserName);
    ddz::os::CopyBounded(info.szUserName, sizeof info.szUserName, userName);
  }
}

void GameViewBase::QuitGame(cocos2d::Ref*) {
  cocos2d::log("GameViewBase::QuitGame");
  // The connection is closed before the queue is dropped, so no frame read in between can be
  // queued again afterwards.
  CloseAllSocketConnect(false);
  // Nothing of the table left behind reaches it any more.
  GameMsgPump::Instance().DropFor(this, GameMsgPump::Drop::All);
  m_bBackgroundReLogin = false;
  if (m_pGameScene != nullptr) {
    // Going back to the room list needs a list to exist, and single-player never returns to it.
    m_pGameScene->QuitGameView(GameSceneBase::m_pRoomList != nullptr && !IsSinglePlayer());
  }
}


void GameViewBase::DebugMessageBox(const char* text) { cocos2d::log("DebugMessageBox: %s", text ? text : ""); }

void GameViewBase::SetLobbyPropTips(int userId, int kind) { cocos2d::log("SetLobbyPropTips %d %d", userId, kind); }

// ---------------------------------------------------------------- settings

namespace {
constexpr const char* kKeyMusicVolume = "gamebase_setting_music_volume";
constexpr const char* kKeySoundVolume = "gamebase_setting_sound_volume";
constexpr const char* kKeyMusicOpen = "gamebase_setting_music_open";
constexpr const char* kKeySoundOpen = "gamebase_setting_sound_open";
constexpr const char* kKeyThirdSwitch = "gamebase_setting_third_switch";
constexpr const char* kKeyCardCounter = "gamebase_setting_card_counter";
constexpr const char* kKeyGuideTimes = "gamebase_guide_show_times";
constexpr const char* kKeyGuideShown = "gamebase_guide_shown";

// Volumes are stored in thousandths. What is no volume in 0..1 (not a number
// among them) is stored, and read back, as the default volume.
constexpr int kVolumeSteps = 1000;
// Taken from a default-constructed GlobalInfo during static initialisation, so it follows whatever
// that constructor sets.
const float kDefaultVolume = GlobalInfo().fMusicVolume;
int VolumeToStore(float v) {
  // Written negated so that NaN, which fails both comparisons, also takes the default.
  if (!(v >= 0.0f && v <= 1.0f)) v = kDefaultVolume;
  // Adding 0.5 and truncating rounds to the nearest step: 0.2506 gives 250.6 + 0.5 = 251.1, stored
  // as 251.
  return static_cast<int>(v * kVolumeSteps + 0.5f);
}
float VolumeFromStore(int v) {
  // The -1 that ReadSettingInfo passes for a missing key lands here and gives the default volume.
  if (v < 0 || v > kVolumeSteps) return kDefaultVolume;
  return static_cast<float>(v) / kVolumeSteps;
}
}  // namespace

void GameViewBase::WriteSettingInfo() {
  YndLocalData* store = YndLocalData::sharedLocalData(nullptr);
  store->setIntegerForKey(kKeyMusicVolume, VolumeToStore(m_GlobalInfo.fMusicVolume));
  store->setIntegerForKey(kKeySoundVolume, VolumeToStore(m_GlobalInfo.fSoundVolume));
  store->setBoolForKey(kKeyMusicOpen, m_GlobalInfo.bMusicOpen != 0);
  store->setBoolForKey(kKeySoundOpen, m_GlobalInfo.bSoundOpen != 0);
  store->setBoolForKey(kKeyThirdSwitch, m_GlobalInfo.bThirdSwitch != 0);
  // Any mode other than 1 is stored as 0, so the store only ever holds 0 or 1.
  store->setIntegerForKey(kKeyCardCounter, m_GlobalInfo.iCardCounterMode == 1 ? 1 : 0);
  if (!store->flush()) cocos2d::log("WriteSettingInfo: the settings could not be stored");
}

void GameViewBase::ReadSettingInfo() {
  const YndLocalData* store = YndLocalData::sharedLocalData(nullptr);
  GlobalInfo& info = m_GlobalInfo;
  info.fMusicVolume = VolumeFromStore(store->getIntegerForKey(kKeyMusicVolume, -1));
  info.fSoundVolume = VolumeFromStore(store->getIntegerForKey(kKeySoundVolume, -1));
  // Each current value is the fallback, so a key never written keeps what m_GlobalInfo already
  // held.
  info.bMusicOpen = store->getBoolForKey(kKeyMusicOpen, info.bMusicOpen != 0) ? 1 : 0;
  info.bSoundOpen = store->getBoolForKey(kKeySoundOpen, info.bSoundOpen != 0) ? 1 : 0;
  info.bThirdSwitch = store->getBoolForKey(kKeyThirdSwitch, info.bThirdSwitch != 0) ? 1 : 0;
  info.iCardCounterMode = store->getIntegerForKey(kKeyCardCounter, info.iCardCounterMode) == 1 ? 1 : 0;
  // A negative stored count is clamped to 0.
  info.iGuideShowTimes = std::max(0, store->getIntegerForKey(kKeyGuideTimes, info.iGuideShowTimes));
  info.bGuideShown = store->getBoolForKey(kKeyGuideShown, info.bGuideShown != 0) ? 1 : 0;

  SoundManage* sound = SoundManage::shareSoundManage();
  // This runs only after every value above is read, so the sound manager gets the stored settings,
  // not the old ones.
  sound->SetVolumeInfo(info.fMusicVolume, info.fSoundVolume);
  sound->SetBackgroundMusicOpen(info.bMusicOpen != 0);
  sound->SetSoundOpen(info.bSoundOpen != 0);
}

void GameViewBase::WriteGuideInfo() {
  YndLocalData* store = YndLocalData::sharedLocalData(nullptr);
  store->setIntegerForKey(kKeyGuideTimes, m_GlobalInfo.iGuideShowTimes);
  store->setBoolForKey(kKeyGuideShown, m_GlobalInfo.bGuideShown != 0);
  if (!store->flush()) cocos2d::log("WriteGuideInfo: the guide count could not be stored");
}

// ---------------------------------------------------------------- seats

void GameViewBase::SetPlayerCount(int count) {
  // The count is a modulus in the seat mapping, so 0 would divide by zero and more than kMaxSeats
  // would map chairs past m_pPlayerNode.
  if (count < 1 || count > kMaxSeats) {
    cocos2d::log("SetPlayerCount: %d players refused", count);
    return;
  }
  m_iPlayerCount = count;
}

int GameViewBase::GetTablePosByTableNumExtra(char tableNum) const {
  const int n = m_iPlayerCount;
  // Read as signed, a byte of 0xFF becomes -1 and is refused rather than treated as chair 255.
  const int chair = static_cast<signed char>(tableNum);
  if (chair < 0 || chair >= n) {
    cocos2d::log("GetTablePosByTableNumExtra: chair %d outside 0..%d", chair, n - 1);
    return -1;
  }
  // The double modulo keeps a negative iChairID inside 0..n-1.
  const int own = ((m_GlobalInfo.iChairID % n) + n) % n;
  // The own chair lands on seat 1. With n = 3 and own chair 0, chair 0 maps to (0-0+1+3)%3 = seat
  // 1 and chair 2 to (2+1+3)%3 = seat 0.
  return (chair - own + 1 + n) % n;
}

int GameViewBase::GetTableNumByTablePos(int seat) const {
  const int n = m_iPlayerCount;
  if (seat < 0 || seat >= n) return -1;
  const int own = ((m_GlobalInfo.iChairID % n) + n) % n;
  // This undoes the mapping above: with n = 3 and own chair 0, seat 1 gives (1+0-1+3)%3 = chair 0.
  return (seat + own - 1 + n) % n;
}

PlayerNode* GameViewBase::GetPlayerNode(int seat) const {
  // The range is the array size, not the player count, so seats past the count just hold null.
  if (seat < 0 || seat >= kMaxSeats) return nullptr;
  return m_pPlayerNode[seat];
}

PlayerNode* GameViewBase::GetPlayerRecord(int chair) {
  if (chair < 0 || chair >= kMaxChairs) return nullptr;
  return &m_PlayerRecord[chair];
}

bool GameViewBase::SetPlayerExtraToPlayerNode(const char* record, int len, PlayerNode* out) {
  if (record == nullptr || out == nullptr || len < kPlayerExtraSize) {
    cocos2d::log("SetPlayerExtraToPlayerNode: record of length %d refused", len);
    return false;
  }
  // memcpy reads each i32 at any alignment inside the byte record.
  auto readInt = [record](int at) {
    std::int32_t v = 0;
    std::memcpy(&v, record + at, 4);
    return v;
  };
  // Filling a local node and copying it at the end leaves out untouched on refusal. Bytes 14-15
  // are skipped, and fields not read keep PlayerNode's defaults.
  PlayerNode node;
  node.iUserID = readInt(0);
  node.iMoney = readInt(4);
  node.iYuanBao = readInt(8);
  node.cChairID = static_cast<std::uint8_t>(record[12]);
  node.cHeadID = static_cast<std::int8_t>(record[13]);
  node.iLevel = readInt(16);
  node.iWinNum = readInt(20);
  node.iLoseNum = readInt(24);
  // The nickname takes bytes 28..59, and 28 + 32 = 60 = kPlayerExtraSize, so the bounded strnlen
  // never reads past the record.
  ddz::os::CopyBounded(node.szNickName, sizeof(node.szNickName), std::string_view(record + 28, strnlen(record + 28, 32)));
  *out = node;
  return true;
}

// ---------------------------------------------------------------- single-player

bool GameViewBase::EnsureSingleServer() {
  // Created lazily and only once; if creation fails, a later call tries again.
  if (m_pSingleServer != nullptr) return true;
  m_pSingleServer = CallBackCreateSingleServer();
  if (m_pSingleServer == nullptr) {
    cocos2d::log("CallBackCreateSingleServer gave no local server");
    return false;
  }
  return true;
}

void GameViewBase::AuthenLocally() {
  // Written before the record is built, so the seat mapping treats chair 1 as the own chair.
  m_GlobalInfo.iChairID = kSingleOwnChair;
  PlayerNode self;
  self.iUserID = m_GlobalInfo.iUserID;
  ddz::os::CopyBounded(self.szNickName, sizeof(self.szNickName), m_GlobalInfo.szNickName);
  ddz::os::CopyBounded(self.szUserName, sizeof(self.szUserName), m_GlobalInfo.szUserName);
  self.iMoney = m_GlobalInfo.iMoney;
  self.iYuanBao = m_GlobalInfo.iYuanBao;
  self.cChairID = kSingleOwnChair;
  self.cHeadID = static_cast<std::int8_t>(m_GlobalInfo.iHeadID);
  // The single-player tallies stand in for the win, loss and game counts.
  self.iWinNum = m_GlobalInfo.iSingleWinNum;
  self.iLoseNum = m_GlobalInfo.iSingleLoseNum;
  self.iPlayCount = m_GlobalInfo.iSingleGameAmount;
  m_PlayerRecord[kSingleOwnChair] = self;
  cocos2d::log("IniMainSocketAuthen: single-player, authenticated locally");
  // The player info comes before the OK, the same order the network login answer uses.
  CallBackAuthenPlayerInfo(&m_PlayerRecord[kSingleOwnChair]);
  CallBackAuthenResOK();
}

void GameViewBase::SeatSinglePlayers() {
  // The own record keeps what the login gave it.
  PlayerNode self = m_PlayerRecord[kSingleOwnChair];
  ClearPlayers();
  self.cChairID = kSingleOwnChair;
  self.bReady = 1;
  m_PlayerRecord[kSingleOwnChair] = self;

  // Two computer players with two different names of the game texts.
  const int first = YndRand(gamebase::kRobotNameCount);
  // The offset of 1 plus YndRand(count-1) stays below the count, so the two names differ. With 5
  // names, first 3 and a draw of 2, second is (3+1+2)%5 = 1.
  const int second = (first + 1 + YndRand(gamebase::kRobotNameCount - 1)) % gamebase::kRobotNameCount;
  const int names[2] = {first, second};
  const int chairs[2] = {0, 2};
  for (int i = 0; i < 2; ++i) {
    PlayerNode& robot = m_PlayerRecord[chairs[i]];
    // The computer players' user ids are their chair plus one, so chairs 0 and 2 become ids 1 and
    // 3.
    robot.iUserID = chairs[i] + 1;
    robot.cChairID = static_cast<std::uint8_t>(chairs[i]);
    robot.cHeadID = static_cast<std::int8_t>(names[i]);
    robot.bReady = 1;
    const std::string name = gamebase::GameText(gamebase::kRobotNameFirst + names[i]);
    YndCodeConvert::U2g(name.c_str(), static_cast<int>(name.size()), robot.szNickName,
                        static_cast<int>(sizeof(robot.szNickName)));
    // The user name copies the converted nickname field byte for byte.
    std::memcpy(robot.szUserName, robot.szNickName, sizeof(robot.szUserName));
  }

  for (int chair : {kSingleOwnChair, 0, 2}) {
    const int seat = GetTablePosByTableNumExtra(static_cast<char>(chair));
    // With a player count below 3, chair 2 has no seat and is skipped without a join notice.
    if (seat < 0) continue;
    m_pPlayerNode[seat] = &m_PlayerRecord[chair];
    CallBackPlayerJoinTable(seat);
  }
}

// ---------------------------------------------------------------- callbacks

void GameViewBase::CallBackLoadingEnd() {
  // Creating the server at loading end means it exists before the first request needs it.
  if (IsSinglePlayer()) EnsureSingleServer();
}

void GameViewBase::CallBackHandleMainSocketNetMsg(char*, int) {}
bool GameViewBase::CallBackFirstHandleMainSocketNetMsg(char*, int) { return false; }
void GameViewBase::CallBackHandleAllSocketNetMsg(char*, int) {}

void GameViewBase::HandleSitRes(char* msg, int len) {
  if (msg == nullptr || len < kSitResultSize) {
    cocos2d::log("HandleSitRes: message of length %d refused", len);
    return;
  }
  // The table and chair are left unchanged when the server refuses the seat.
  if (msg[8] != 1) {
    DebugMessageBox("sit down error");
    return;
  }
  std::int32_t table = 0;
  std::int32_t chair = 0;
  std::memcpy(&table, msg + 12, 4);
  std::memcpy(&chair, msg + 16, 4);
  // Only the chair is range-checked, because it indexes m_PlayerRecord; the table is stored as
  // given.
  if (chair < 0 || chair >= kMaxChairs) {
    cocos2d::log("HandleSitRes: chair %d refused", chair);
    return;
  }
  m_GlobalInfo.iTableNum = table;
  m_GlobalInfo.iChairID = chair;
}

void GameViewBase::CallBackAuthenPlayerInfo(PlayerNode*) {}
void GameViewBase::CallBackAuthenResOK() {}
void GameViewBase::CallBackPlayerJoinTable(int) {}
void GameViewBase::CallBackPlayerLeaveTable(int) {}
void GameViewBase::CallBackOtherPlayerDisconnect(int) {}
void GameViewBase::CallBackOtherPlayerLoginAgain(int) {}
void GameViewBase::CallBackPlayerReady(int) {}
void GameViewBase::CallBackKickOutServerNotice(int, KickOutServer*) {}
void GameViewBase::CallBackGameResultServer(char*, int) {}
void GameViewBase::CallBackAgainLogin(char*, int) {}
void GameViewBase::CallBackShowBullInfo(char*, int) {}
void GameViewBase::CallBackUrgrCard(char*, int) {}
void GameViewBase::CallBackFaceNotice(char*, int) {}
void GameViewBase::CallBackJackPotNotice(char*, int) {}
void GameViewBase::CallBackHongBaoNotice(char*, int) {}
void GameViewBase::CallBackEscapeNotice(int) {}
void GameViewBase::CallBackPlayerNetDelay(int, int) {}
void GameViewBase::CallBackUpdate() {}
void GameViewBase::CallBackHandleFriendCard(char*, int) {}
void GameViewBase::CallBackHandleActiveMoney(char*, int) {}
void GameViewBase::QuitGameNow() { QuitGame(nullptr); }

void GameViewBase::CallBackGameEnterBackGround() {
  // A second background before the foreground holds nothing more.
  if (m_bBackgroundHold) return;
  m_iLockMainMsgCount += 1;
  m_bBackgroundHold = true;
  // The generation stamp records which lock the raise belongs to; a reset in between changes it.
  m_uBackgroundGeneration = MainMsgLockGeneration();
}

void GameViewBase::CallBackGameEnterForeGround() {
  // Only the background's own raise is given back, and only while the lock
  // has not been reset since it was raised.
  if (m_bBackgroundHold) {
    // After a reset, for example by IniMainSocketAuthen, the raise is already gone, and taking one
    // off again would push the count below its reset value.
    if (m_uBackgroundGeneration == MainMsgLockGeneration()) m_iLockMainMsgCount -= 1;
    m_bBackgroundHold = false;
  }
  // The next login is a re-login into the table the window left.
  if (!IsSinglePlayer()) m_bBackgroundReLogin = true;
}

// The base has no local server. Single-player views must override this, or EnsureSingleServer
// fails and local requests are dropped.
SingleServerBase* GameViewBase::CallBackCreateSingleServer() { return nullptr; }

void GameViewBase::CallBackPlaySound(char*) {}
void GameViewBase::CallBackShowExpressSpineAni(char*, bool, float, cocos2d::Vec2) {}
void GameViewBase::HidePlayerInfoOfUser(int) {}
void GameViewBase::GetExpressHeadPos(int, int, int, cocos2d::Vec2&, cocos2d::Vec2&, int&) {}
