/*
 * Runs the client's game scene: it reads the lobby's login record and launch words, builds the
 * table view, room list and resource loader for a game kind, and reports to the lobby window.
 * ParseCommandLine fills the global launch info and answers the login record as hex, or refuses
 * the start through RefuseStart. GameResLoadingEnd then enters the game and logs in, unless a room
 * list waits for a room. DestroyLayers, TryCreateGameView and ShowGameNextFrame rebuild the scene
 * for a new kind over scheduled ticks. QuitGameView sends the quit report to g_hLobbyWnd before
 * going back to the room list or ending the client.
 */
#include "shell/QorvDDZGameScene.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Log.h"
#include "platform/framework/PCBaseFrame.h"
#include "platform/framework/SoundManage.h"
#include "platform/framework/YndCodeConvert.h"
#include "platform/framework/YndConf.h"
#include "platform/framework/YndGameLayer.h"
#include "platform/framework/YndRemoveChildManage.h"
#include "platform/gamebase/GameResBase.h"
#include "platform/gamebase/GameViewBase.h"
#include "platform/gamebase/RoomFile.h"
#include "platform/gamebase/RoomListLayer.h"
#include "platform/os/LobbyMessage.h"
#include "platform/os/OsApiBase.h"
#include "platform/os/OsApiCommon.h"
#include "platform/os/Text.h"
#include "classic/C_RoomListLayer.h"
#include "classic/GameViewPC.h"
#include "compete/CompeteGameView.h"
#include "compete/CompeteRoomListLayer.h"
#include "compete/SignUpLayer.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/gamebase/GameMsgBox.h"
#include "variants/SuperGameView.h"
#include "shell/GameLoading.h"
#include "shell/LaunchCommandLine.h"
#include "shell/ProgramMain.h"
#include "gamedata/CompeteMatchFile.h"
#include "gamedata/TextTables.h"
#include "table/DDZGameView.h"
#include "table/GameSoundDDZ.h"
#include "variants/DDZSmallGameLayer.h"
#include "variants/SRGameView.h"

// The lobby window read from launch word 8, where the quit messages go; 0 until a valid word is
// read.
std::uint32_t g_hLobbyWnd = 0;
// 1 when the last MapGameKind call turned kind 22 into the classic kind; every call resets it.
std::uint8_t g_bKind22Mapped = 0;

namespace {

using ddz::kGameClassic;
using ddz::kGameCompete;
using ddz::kGameFourPlayer;
using ddz::kGameSuper;

// Takes a layer the scene holds one reference of off the stage: a running
// one leaves through the deferred remover, one that is not running just loses
// the reference (a parent that still holds it keeps it alive).
template <class T>
void DropLayer(T*& layer, bool unschedule) {
  // A null member is left alone, so dropping a layer twice does nothing.
  if (layer == nullptr) return;
  T* gone = layer;
  // The member is cleared before the removal, so code run meanwhile sees no layer.
  layer = nullptr;
  if (gone->isRunning()) {
    if (unschedule) gone->unscheduleAllCallbacks();
    YndRemoveChildManage::sharedRemoveChildManage()->RemoveChild(gone, nullptr);
  }
  // Runs in both cases: the scene gives up its own reference whether or not the layer was on
  // stage.
  gone->release();
}

std::uintptr_t OwnWindowHandle() {
  // 0 when the director has no view.
  const cocos2d::GLView* view = cocos2d::Director::getInstance()->getOpenGLView();
  return view ? view->getNativeHandle() : 0;
}

// One step of resource loading: for game kind `kind` at progress `done` percent, these sprite
// sheets are loaded and progress moves to `next`.
struct ResStage {
  int kind;
  int done;
  std::vector<const char*> sheets;
  int next;
};

const std::vector<ResStage>& ResStages() {
  // Built on first use; the classic kind loads in four steps (0, 30, 50, 80), the super kind in
  // one.
  static const std::vector<ResStage> stages = {
      {kGameClassic, 0,
       {"poker_magic_express.plist", "vellddz_res_tips.plist", "vellddz_res_btn.plist",
        "vellddz_res_activebtn.plist"},
       30},
      {kGameClassic, 30,
       {"qorvddzpc_all_res.plist", "super_ddz_res_extra.plist", "cjddz_all_game_rule.plist"},
       50},
      {kGameClassic, 50, {"CardLayer1.plist", "vellddz_res_buttomui.plist"}, 80},
      {kGameClassic, 80, {"zuvoz_res_tips.plist", "qorvddz_enterCompete_res.plist"}, 100},
      {kGameSuper, 0,
       {"poker_magic_express.plist", "vellddz_res_activebtn.plist", "vellddz_res_btn.plist",
        "super_ddz_res_extra.plist", "cjddz_all_game_rule.plist", "vellddz_res_tips.plist", "CardLayer1.plist",
        "vellddz_res_buttomui.plist", "qorvddz_enterCompete_res.plist"},
       100},
  };
  return stages;
}

}  // namespace

namespace ddz {

// Formats the frame title from game texts 458 and 455 and the version strings, cut to at most 127
// bytes by ddz::os::Utf8PrefixLength.
std::string FrameTitleText() {
  std::string title = ddz::FormatText(GameText(458), GameText(455), "v1.0.0.2", QorvDDZGameScene::kVersionSpecial);
  title.resize(ddz::os::Utf8PrefixLength(title, 127));
  return title;
}

}  // namespace ddz

QorvDDZGameScene::QorvDDZGameScene() {
  m_bFreeFlag = 1;
  OsApiCommon* common = OsApiCommon::shareOsApiCommon(OsApiBase::shareOsApi());
  m_iGameOrientation = common->GetOrientation();
  cocos2d::log("GameScene()  new--- m_iGameOrientation:%d", m_iGameOrientation);
}

// Clears the flag whose bit 2 CreateInstanceGameView sets for classic views, so a later scene
// starts without it.
QorvDDZGameScene::~QorvDDZGameScene() { RoomListLayer::m_iExtraRoomInfoFlag = 0; }

cocos2d::Node* QorvDDZGameScene::GetOptionalNode(cocos2d::Node*) { return nullptr; }

YndLoadingBase* QorvDDZGameScene::CreateLoadingView() { return new GameLoading(); }

RoomListLayer* QorvDDZGameScene::CreateRoom(int gameId) {
  cocos2d::log("CreateRoom GameID %d", gameId);
  // The tournament list shows the matches of the match file.
  if (gameId == kGameCompete) ddz::LoadCompeteMatchFile(ddz::kCompeteMatchFile, g_vcCompeteRoomTable);
  // The rooms come from the room file; without any the table is entered on
  // the command line's server, with no list.
  if (RoomListLayer::m_vcRoomInfo.empty()) gamebase::LoadRoomFile();
  // The tournament list needs no rooms; any other kind without rooms answers null, and the table
  // is entered directly.
  if (gameId != kGameCompete && RoomListLayer::m_vcRoomInfo.empty()) {
    cocos2d::log("CreateRoom GameID %d: no rooms listed, no room list", gameId);
    return nullptr;
  }
  RoomListLayer* list = gameId == kGameCompete ? NewCompeteRoomList() : NewClassicRoomList(gameId);
  cocos2d::log("CreateRoom end GameID %d", gameId);
  return list;
}

GameViewBase* QorvDDZGameScene::CreateInstanceGameView(YndLoadingBase* loading, int gameId) {
  cocos2d::log("CreateInstanceGameView GameID %d", gameId);
  // Set before the view exists, like the view type below.
  g_iCurGameID = gameId;
  // The view type is set first: the view's constructor and the card rows it
  // builds read it.
  GameViewBase* view = nullptr;
  switch (gameId) {
    case kGameFourPlayer:
      g_iGameViewType = ddz::kViewFourPlayer;
      view = NewSRGameView(loading);
      break;
    case kGameSuper:
      g_iGameViewType = ddz::kViewSuper;
      view = NewSuperGameView(loading, gameId);
      break;
    case kGameCompete:
      g_iGameViewType = ddz::kViewCompete;
      view = NewCompeteGameView(loading);
      break;
    // Every id not matched above, the classic one included, makes a classic view and sets bit 2 of
    // the extra-room flag.
    default:
      g_iGameViewType = ddz::kViewClassic;
      RoomListLayer::m_iExtraRoomInfoFlag |= 2;
      view = NewGameViewPC(loading, gameId);
      break;
  }

  LoadTextLines(ddz::kSuperGameTextFile, g_vecSuperGameText);

  PCBaseFrame* frame = PCBaseFrame::SharedPCBaseFrame();
  // The shared frame is added only once: a later call finds it running or parented and only renews
  // its close callback.
  if (!frame->isRunning() && frame->getParent() == nullptr) {
    // A new frame comes with one reference for us; the scene keeps it.
    frame->autorelease();
    addChild(frame, kFrameZOrder);
  }
  // Replaced on each call, so the close button reaches this scene's OnFrameClose.
  frame->SetCloseBtnCallBack([this](cocos2d::Ref* sender) { OnFrameClose(sender); });

  // The view constructors load the game texts once; the title does not wait for one.
  ddz::EnsureGameTextLoaded();
  // Chosen by the login record's kind, not by gameId: a super view made for a classic login gets
  // the classic title, and other login kinds an empty one.
  const std::string title = m_LoginRecord.GameKind() == kGameClassic ? ddz::FrameTitleText() : std::string();
  frame->SetGameTitleAndVersion(title.c_str());
  return view;
}

int QorvDDZGameScene::LoadResStep(YndGameLayer* layer, int kind, int percent) {
  // The classic kind at 30 loads three sheets and answers 50; the super kind at 0 loads all nine
  // and answers 100.
  for (const ResStage& stage : ResStages()) {
    if (stage.kind != kind || stage.done != percent) continue;
    if (layer) {
      for (const char* sheet : stage.sheets) layer->AddPlist(sheet);
    }
    return stage.next;
  }
  // A kind or percent with no stage answers 100, ending the loading with nothing loaded here.
  return 100;
}

int QorvDDZGameScene::GetOptionalValue(int, int) { return 0; }

bool QorvDDZGameScene::IsGameId50(int gameId) { return gameId == 50; }

int QorvDDZGameScene::CallBackGetExtraRoomInfoGameID1(int kind) { return kind == 19 || kind == 62 ? 21 : 0; }

int QorvDDZGameScene::CallBackGetExtraRoomInfoGameID2(int kind) { return kind == 19 || kind == 62 ? 52 : 0; }

void QorvDDZGameScene::EnterGameKind(int kind, int mode) {
  int viewKind = kind;
  // Only the classic kind and kinds 19 and 21 may change the view: a room value whose / 10000 is
  // the super kind selects the super view, any other keeps `kind`.
  if (kind == kGameClassic || kind == 19 || kind == 21) {
    if (m_pRoomList) {
      viewKind = m_pRoomList->m_iCurRoomValue / 10000;
      if (viewKind != kGameSuper) viewKind = kind;
    }
    // Entering or leaving the super view drops the current view, so the one below is built anew.
    if ((g_iCurGameID == kGameSuper || viewKind == kGameSuper) && g_iCurGameID != viewKind) DestroyGameView();
    if (m_pGameView == nullptr) {
      // Built for the super kind, or else for the login record's kind, not for `kind`.
      m_pGameView = CreateInstanceGameView(nullptr, viewKind == kGameSuper ? kGameSuper : m_LoginRecord.GameKind());
    }
  }

  GlobalInfo& info = GameViewBase::m_GlobalInfo;
  info.iEnterMode = mode;
  // Set for every entry; only an entry that takes the classic version clears it.
  if (m_pGameView) m_pGameView->m_bSpecialEntry = 1;
  const char* version = nullptr;
  switch (viewKind) {
    case kGameFourPlayer: version = kVersionFourPlayer; break;
    case kGameSuper: version = kVersionSuper; break;
    case kGameCompete: version = kVersionCompete; break;
    default:
      // Modes 7 and 8 take the special version string; GameResLoadingEnd enters with 8.
      if (mode == 7 || mode == 8) {
        version = kVersionSpecial;
      } else {
        version = kVersionClassic;
        if (m_pGameView) m_pGameView->m_bSpecialEntry = 0;
      }
      break;
  }
  ddz::os::CopyBounded(info.szClientVersion, sizeof info.szClientVersion, version);
}

// Always answers false; for the single-player game (user id 0) it only logs the agent.txt setting.
bool QorvDDZGameScene::CheckSingleIndependent(int) {
  if (GameViewBase::m_GlobalInfo.iUserID == 0) {
    int single = 0;
    GetConfValue(&single, "single_independent", "agent.txt", "agent_info", 0);
    cocos2d::log("CheckSingleIndependent single_independent[%d]", single);
  }
  return false;
}

// Accepts null; only kind 22 is changed.
int* QorvDDZGameScene::MapGameKind(int* kind) {
  g_bKind22Mapped = 0;
  if (kind && *kind == 22) {
    *kind = kGameClassic;
    g_bKind22Mapped = 1;
  }
  return kind;
}

// After the base handler the background music and every sound stop; GameEnterForeGround restarts
// the music only in play mode 1.
void QorvDDZGameScene::GameEnterBackGround() {
  GameSceneBase::GameEnterBackGround();
  SoundManage::shareSoundManage()->StopBackgroundMusic();
  SoundManage::shareSoundManage()->StopAllSound();
}

void QorvDDZGameScene::GameEnterForeGround() {
  GameSceneBase::GameEnterForeGround();
  if (GameViewBase::m_GlobalInfo.iPlayMode == 1) {
    GameSoundDDZ::shareGameSoundDDZ()->PlayBackGroundMusic(false);
  }
}

void QorvDDZGameScene::GameResLoadingEnd() {
  GameSceneBase::GameResLoadingEnd();
  // Network play waits at the room list: the room entered logs in
  // (RoomListLayer::EnterGame) on its own server.
  if (m_pRoomList != nullptr && m_pRoomList->getParent() != nullptr) {
    cocos2d::log("GameResLoadingEnd: the room list is shown, the login waits for a room");
    return;
  }
  // Mode 8 gives the classic kind the special version string before the socket login starts.
  EnterGameKind(m_LoginRecord.GameKind(), 8);
  if (m_pGameView) {
    m_pGameView->ClearDataBeforeEnter();
    m_pGameView->IniMainSocketAuthen();
  } else {
    cocos2d::log("GameResLoadingEnd: no table view to log in with");
  }
}

void QorvDDZGameScene::QuitGameView(bool backToRoomList) {
  const GlobalInfo& info = GameViewBase::m_GlobalInfo;
  // Either the global flag or the current view's asks for the report.
  const bool report = info.bQuitReport != 0 || (m_pGameView != nullptr && m_pGameView->m_bQuitReport != 0);
  if (report) {
    // Computed in 64 bits, where no difference of two 32-bit values overflows: yuanbao 1500 with a
    // reference of 1000 sends 500.
    const std::int64_t yuanBao =
        static_cast<std::int64_t>(info.iYuanBao) - static_cast<std::int64_t>(m_LoginRecord.YuanBaoReference());
    // Money and fee are read as unsigned 32-bit values, so -1 is sent as 4294967295.
    const std::uint64_t money = static_cast<std::uint32_t>(info.iMoney);
    const std::uint64_t fee = static_cast<std::uint32_t>(info.iFeeType4Num);
    // Back to the room list the lobby is waited for; when the client ends
    // the messages are only queued.
    auto deliver = backToRoomList ? ddz::os::SendLobbyMessage : ddz::os::PostLobbyMessage;
    deliver(g_hLobbyWnd, ddz::os::kLobbyMsgQuitMoney, money, yuanBao);
    deliver(g_hLobbyWnd, ddz::os::kLobbyMsgQuitFee, fee, 0);
  }
  // Without the room list the client ends through ExitGame, whose handler ends the main loop.
  if (backToRoomList) {
    GameSceneBase::QuitGameView(true);
  } else {
    OsApiCommon::shareOsApiCommon()->ExitGame();
  }
}

std::string QorvDDZGameScene::ParseCommandLine(char* commandLine) {
  // Without a whole login record the base scene's parsing runs, and none of the steps below.
  if (ddz::LoadLoginRecord(m_LoginRecord) != ddz::LoginRecordStatus::Ok) {
    return GameSceneBase::ParseCommandLine(commandLine);
  }

  // The player's names until a game server's login answer names it anew
  // (the global record keeps GBK).
  GameViewBase::TakeOwnNames(YndCodeConvert::U2g(m_LoginRecord.NickName()), m_LoginRecord.UserName());

  // Cut to 1023 bytes, the limit SplitCommandLine also applies; a null line counts as empty.
  const std::string copy = std::string(commandLine ? commandLine : "").substr(0, ddz::kCommandLineCapacity - 1);
  const std::vector<std::string> tokens = ddz::SplitCommandLine(copy);
  GlobalInfo& info = GameViewBase::m_GlobalInfo;
  // Word 0 is the program path; word 9, the resource folder, and any later word are not read here.
  for (std::size_t i = 1; i < tokens.size() && i <= 8; ++i) {
    const std::string& token = tokens[i];
    switch (i) {
      case 1:
        // CopyBounded answering less than the token's length means the address was cut.
        if (ddz::os::CopyBounded(info.szServerIP, sizeof info.szServerIP, token) < token.size())
          cocos2d::log("ParseCommandLine: server address cut to %zu bytes", sizeof info.szServerIP - 1);
        break;
      case 2:
      case 3:
      case 4:
      case 5:
      case 6: {
        // A word that is no number of its field leaves the field; the start
        // is refused below.
        const std::optional<std::int64_t> value = ddz::ReadLaunchNumber(i, token);
        if (!value) break;
        const auto number = static_cast<std::int32_t>(*value);
        // ReadLaunchNumber keeps the port within 0 to 65535, so the cast to 16 bits loses nothing.
        if (i == 2) info.iServerPort = static_cast<std::uint16_t>(number);
        if (i == 3) info.iServerID = number;
        if (i == 4) info.iLaunchParam4 = number;
        if (i == 5) info.iNetFlag = number;
        if (i == 6) {
          // The user id also goes into the login record, whose hex is handed on.
          info.iUserID = number;
          m_LoginRecord.SetUserId(info.iUserID);
        }
        break;
      }
      case 7:
        if (ddz::os::CopyBounded(info.szUserToken, sizeof info.szUserToken, token) < token.size())
          cocos2d::log("ParseCommandLine: user token cut to %zu bytes", sizeof info.szUserToken - 1);
        // The login record gets the token as stored, cut if it was.
        m_LoginRecord.SetToken(info.szUserToken);
        break;
      case 8:
        if (const std::optional<std::int64_t> value = ddz::ReadLaunchNumber(i, token)) {
          // Only the low 32 bits are kept: 4294967297 becomes 1.
          info.iLobbyWnd = static_cast<std::uint32_t>(static_cast<std::uint64_t>(*value));
          g_hLobbyWnd = info.iLobbyWnd;
        }
        break;
    }
  }

  // The program path and eight parameters, or nine when the launch named an
  // extra resource folder; each a word its field takes.
  const int count = static_cast<int>(tokens.size());
  // The count includes the program path: 8 parameters make 9 words, 9 with a folder make 10.
  const bool countTaken = count == 9 || count == 10;
  // With a wrong count the fault stays "", and RefusedStartLine reports the count instead.
  const std::string fault = countTaken ? ddz::LaunchWordsFault(tokens) : std::string();
  if (countTaken && fault.empty()) {
    // The fields above are filled even for a refused line; only an accepted line tells the lobby
    // this client's window.
    ddz::os::SendLobbyMessage(info.iLobbyWnd, ddz::os::kLobbyMsgClientWindow, OwnWindowHandle(), 0);
    return m_LoginRecord.ToHex();
  }
  // The engine's message box shows the cut line and its word count before the refusal.
  cocos2d::MessageBox(("param error[" + copy + "][" + std::to_string(count) + "]").c_str(), " ");
  RefuseStart(ddz::RefusedStartLine(tokens, fault));
  return std::string();
}

void QorvDDZGameScene::RefuseStart(const std::string& line) {
  // The line is the last thing the program says on standard error, after
  // the log lines of the run.
  OsApiCommon* os = OsApiCommon::shareOsApiCommon();
  os->SetExitStatus(ddz::kRefusedStartStatus, line);
  // OnBackKey reads this flag to answer the refusal box instead of the table.
  m_bStartRefused = true;
  const cocos2d::GLView* window = cocos2d::Director::getInstance()->getOpenGLView();
  if (window == nullptr || !window->isWindowOnScreen()) {
    // Nobody would see the box: the client ends at once.
    os->ExitGame();
    return;
  }
  // In the window the box stays until the player answers it (its button,
  // the back key or the window's close button), or a run limit ends the run.
  GameMsgBox::shareMessageBox()->ShowMessage(line.c_str(), 1, this,
                                             menu_selector(QorvDDZGameScene::OnRefusedStartAnswered));
}

void QorvDDZGameScene::OnRefusedStartAnswered(cocos2d::Ref*) { OsApiCommon::shareOsApiCommon()->ExitGame(); }

bool QorvDDZGameScene::GetOptionalFlag() { return true; }

void QorvDDZGameScene::LobbyEnterGame(char* data) { GameSceneBase::LobbyEnterGame(data); }

// The view and the room list are unscheduled as well as removed, the resource holder only removed;
// the room tables are cleared between them, and the rebuild goes through the scheduler.
void QorvDDZGameScene::DestroyLayers(int newKind) {
  DropLayer(m_pGameView, true);
  DropLayer(m_pRoomList, true);
  RoomListLayer::m_vcServerInfo.clear();
  RoomListLayer::m_vcRoomTypeInfo.clear();
  RoomListLayer::m_vcRoomInfo.clear();
  RoomListLayer::m_vcExtraRoomInfoGameID.clear();
  DropLayer(m_pGameResBase, false);
  m_LoginRecord.SetGameKind(newKind);
  SetGameID(newKind);  // the resource holder loads for the scene's game id
  // TryCreateGameView repeats every kRebuildInterval until a view exists.
  schedule(schedule_selector(QorvDDZGameScene::TryCreateGameView), kRebuildInterval);
}

void QorvDDZGameScene::DestroyGameView() { DropLayer(m_pGameView, true); }

void QorvDDZGameScene::TryCreateGameView(float) {
  // Built for the kind DestroyLayers stored in the login record.
  if (m_pGameView == nullptr) m_pGameView = CreateInstanceGameView(nullptr, m_LoginRecord.GameKind());
  if (m_pGameView == nullptr) return;
  unschedule(schedule_selector(QorvDDZGameScene::TryCreateGameView));
  // Scheduled rather than called, so the view is shown on a later tick.
  schedule(schedule_selector(QorvDDZGameScene::ShowGameNextFrame), kRebuildInterval);
}

void QorvDDZGameScene::ShowGameNextFrame(float) {
  cocos2d::log("ShowGameNextFrame 0");
  // Unscheduled only once a view exists.
  if (m_pGameView) unschedule(schedule_selector(QorvDDZGameScene::ShowGameNextFrame));
  cocos2d::Director::getInstance()->setProjection(cocos2d::Director::Projection::_2D);

  const int kind = m_LoginRecord.GameKind();
  // Each positive id from the three callbacks, then whatever CallBackGetExtraRoomInfoGameID adds,
  // goes into the list DestroyLayers cleared.
  for (int id : {CallBackGetExtraRoomInfoGameID1(kind), CallBackGetExtraRoomInfoGameID2(kind),
                 CallBackGetExtraRoomInfoGameID3(kind)}) {
    if (id > 0) RoomListLayer::m_vcExtraRoomInfoGameID.push_back(id);
  }
  CallBackGetExtraRoomInfoGameID(kind, RoomListLayer::m_vcExtraRoomInfoGameID);

  if (YndLoadingBase* loading = CreateLoadingView()) {
    cocos2d::log("ShowGameNextFrame pLoadingView");
    m_pGameResBase = new GameResBase(loading);
    loading->release();  // the resource holder keeps it
    addChild(m_pGameResBase, 100);
  }
  cocos2d::log("ShowGameNextFrame 1");
}

void QorvDDZGameScene::OnFrameClose(cocos2d::Ref*) {
  // A running table view answers the close itself; a running view of another type, or no running
  // view, ends the client.
  if (m_pGameView && m_pGameView->isRunning()) {
    if (auto* table = dynamic_cast<DDZGameView*>(m_pGameView)) {
      table->AnswerCloseRequest();
      return;
    }
    cocos2d::log("OnFrameClose: the view is not a table view");
  }
  QuitGameView(false);
}

void QorvDDZGameScene::onEnter() {
  GameSceneBase::onEnter();
  // The listener is added only on the first onEnter, however often the scene enters.
  if (m_bBackKeyHeard) return;
  m_bBackKeyHeard = true;
  auto* listener = cocos2d::EventListenerKeyboard::create();
  listener->onKeyReleased = [this](cocos2d::EventKeyboard::KeyCode key, cocos2d::Event*) {
    if (key == cocos2d::EventKeyboard::KeyCode::KEY_ESCAPE) OnBackKey();
    // The window has no drawn frame: F1 is the frame's help button (the rules).
    if (key == cocos2d::EventKeyboard::KeyCode::KEY_F1) {
      if (PCBaseFrame* frame = PCBaseFrame::SharedPCBaseFrameIfAny()) frame->OnHelpBtnClick();
    }
  };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void QorvDDZGameScene::OnBackKey() {
  if (m_bStartRefused) {
    // The refused start's box: the key answers it.
    if (!GameMsgBox::shareMessageBox()->PressConfirm()) OnRefusedStartAnswered(nullptr);
    return;
  }
  // Without a running view the back key does nothing.
  if (m_pGameView == nullptr || !m_pGameView->isRunning()) return;
  GameMsgBox* box = GameMsgBox::shareMessageBox();
  if (box->IsOpen()) {
    box->PressCancel();
    return;
  }
  // A top panel the table closes uses up the key; otherwise the key acts as the frame's close
  // button.
  if (auto* table = dynamic_cast<DDZGameView*>(m_pGameView); table != nullptr && table->CloseTopPanel()) return;
  OnFrameClose(nullptr);
}

// ---------------------------------------------------------------- the classes the scene makes

namespace {
template <class T>
T* NotInThisBuild(const char* cls) {
  cocos2d::log("%s is not in this build", cls);
  return nullptr;
}
}  // namespace

GameViewBase* QorvDDZGameScene::NewGameViewPC(YndLoadingBase* loading, int gameId) {
  auto* view = new GameViewPC(this, loading, gameId);
  // Classic views get the small-game maker once they are made.
  view->SetSmallGameMaker(DDZSmallGameMaker::Shared());
  return view;
}
GameViewBase* QorvDDZGameScene::NewSRGameView(YndLoadingBase* loading) { return new SRGameView(this, loading); }
GameViewBase* QorvDDZGameScene::NewSuperGameView(YndLoadingBase* loading, int flag) {
  return new SuperGameView(this, loading, flag);
}
GameViewBase* QorvDDZGameScene::NewCompeteGameView(YndLoadingBase* loading) {
  return new CompeteGameView(this, loading);
}
RoomListLayer* QorvDDZGameScene::NewClassicRoomList(int gameId) { return new C_RoomListLayer(gameId); }
RoomListLayer* QorvDDZGameScene::NewCompeteRoomList() {
  // A touched row of the list opens the sign-up dialog of its match.
  CompeteRoomListLayer::SetSignUpOpener(SignUpLayer::Open);
  return new CompeteRoomListLayer();
}
