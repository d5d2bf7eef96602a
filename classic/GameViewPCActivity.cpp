// GameViewPC: the mini-game and the activity buttons between hands.
//
// The game server drives them with three messages only this table reads:
// 35 (the timed activity and the mini-game's opening), 41 (the mini-game's
// level data or its end) and 34 (the counter activity); the table answers
// with request 41. The dispatcher has checked each message's kind byte
// (MinMessageLength) before a handler runs; each kind's further fields are
// checked by KindLongEnough before they are read. Integers in these messages
// are little-endian as they stand.
//
// The mini-game layer comes from the maker the program hands the view
// (classic/SmallGamePort.h). The view keeps the open layer retained and lets
// it go through the autorelease pool, so a layer that removes itself and then
// calls CloseSmallGame is not destroyed under that call.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "classic/GameViewPC.h"
#include "platform/gamebase/MessageFields.h"
#include "classic/SmallGamePort.h"
#include "gamedata/LayoutConfig.h"
#include "gamedata/TextTables.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/framework/SoundManage.h"
#include "platform/gamebase/GameMsgBox.h"
#include "table/GameSoundDDZ.h"
#include "table/TablePanels.h"
#include "widgets/ActiveButtons.h"
#include "widgets/ActivityLayer.h"
#include "widgets/NewPlayerAward.h"
#include "widgets/ResultLayer.h"

namespace {

// Message 35.
constexpr int kKind = 8;
constexpr int kSmallGameStart = 9;
constexpr int kActivityFirstFlag = 10;
constexpr int kActivitySecondFlag = 11;
constexpr int kM1 = 12;
constexpr int kM2 = 16;
constexpr int kM3 = 20;
constexpr int kM4 = 24;
constexpr int kActivityValue1 = 28;
constexpr int kActivityValue2 = 32;
constexpr int kKindActivityInfo = 1;
constexpr int kKindOpenNow = 0;
constexpr int kKindActivityOver = -1;
// Message 34.
constexpr int kCounterFirstFlag = 10;
constexpr int kCounterSecondFlag = 11;
constexpr int kCounterValue1 = 12;
constexpr int kCounterValue2 = 16;
constexpr int kCounterValue3 = 20;
constexpr int kCounterKindInfo = 1;
constexpr int kCounterKindCount = 2;
// Request 41.
constexpr int kReqValue = 8;

constexpr float kWaitSeconds = 60.0f;
constexpr int kBoxWait = 6;  // no button; closes by itself
constexpr int kTextRefused = 242;
constexpr int kTextEndedFirst = 243;  // reasons 1-3: texts 243-245
constexpr int kLastEndReason = 3;
constexpr int kBoxNotice = 1;  // one button: the box has one answer
constexpr int kSmallGameMode = 1;
constexpr const char* kSmallGameMusic = "ddzfs_music_bg.mp3";

int IntAt(const char* msg, int at) { return ddz::LittleEndianAt(msg, at); }
int SignedByteAt(const char* msg, int at) { return static_cast<signed char>(msg[at]); }
int UnsignedByteAt(const char* msg, int at) { return static_cast<std::uint8_t>(msg[at]); }

}  // namespace

// ---------------------------------------------------------------- message 35

void GameViewPC::OnSmallGameMsg(char* msg, int len) {
  const int kind = SignedByteAt(msg, kKind);
  if (kind == kKindActivityInfo && !KindLongEnough(len, kActivityInfoSize, kMsgMiniGameOpen, kind)) return;
  if (kind == kKindOpenNow && !KindLongEnough(len, kM4 + 4, kMsgMiniGameOpen, kind)) return;
  switch (kind) {
    case kKindActivityInfo: {
      std::memcpy(m_ActivityInfo, msg, kActivityInfoSize);
      ActivityLayer* bar = ActivityBar();
      if (bar == nullptr) return;
      // The button decides between a date and a countdown by its third value
      // (0: the daily window), as the button itself is written.
      if (auto* button = dynamic_cast<CGActiveBtn*>(bar->GetActiveBtn(ActivityLayer::kTypeTimeWindow))) {
        button->SetActiveInfo(SignedByteAt(msg, kActivityFirstFlag), SignedByteAt(msg, kActivitySecondFlag),
                              IntAt(msg, kActivityValue1), IntAt(msg, kActivityValue2), this);
      }
      return;
    }
    case kKindActivityOver:
      if (ActivityLayer* bar = ActivityBar()) bar->RemoveActiveBtn(ActivityLayer::kTypeTimeWindow);
      std::memset(m_ActivityInfo, 0, sizeof m_ActivityInfo);
      return;
    case kKindOpenNow: {
      // Over a hand in play the game would wipe the hand; an answer to a
      // request the table gave up comes after the player went on, and a
      // second answer to one request (a copy, or an opening after its
      // refusal) would seat the player in a game nobody asked for twice.
      if (m_bHandRunning) {
        cocos2d::log("GameViewPC: message 35 opens no mini-game over a hand in play, dropped");
        return;
      }
      if (m_eSmallGameAsk == SmallGameAsk::kGivenUp) {
        cocos2d::log("GameViewPC: message 35 answers a mini-game request given up, dropped");
        return;
      }
      if (m_eSmallGameAsk == SmallGameAsk::kAnswered) {
        cocos2d::log("GameViewPC: message 35 answers a mini-game request answered already, dropped");
        return;
      }
      if (m_pSmallGameLayer != nullptr) {
        cocos2d::log("GameViewPC: the mini-game is open already, message 35 dropped");
        return;
      }
      EndSmallGameRequest(SmallGameAsk::kAnswered);
      ISmallGameLayer* layer = MakeSmallGameLayer();
      if (layer == nullptr) return;
      layer->SetGameInfo(IntAt(msg, kM3), IntAt(msg, kM2), IntAt(msg, kM1), IntAt(msg, kM4),
                         m_GlobalInfo.iYuanBao);
      AddSmallGameLayer(layer, kZSmallGameFromMessage);
      m_bSmallGameOpen = true;
      GameSoundDDZ::shareGameSoundDDZ()->PlayBackGroundMusic(kSmallGameMusic, true);
      m_GlobalInfo.iSmallBtnType = 0;
      GameMsgBox::shareMessageBox()->CloseDialog(0);
      return;
    }
    default:
      // Its box's one way on resets the table and seats anew: a refusal
      // that answers nothing live would wipe a hand in play, or the table
      // the player went on to.
      if (const char* why = SmallGameWordUnanswerable()) {
        cocos2d::log("GameViewPC: message 35 refusal %d %s, dropped", kind, why);
        return;
      }
      EndSmallGameRequest(SmallGameAsk::kAnswered);
      ShowSmallGameBox(ddz::FormatText(GameText(kTextRefused), kind), true);
      return;
  }
}

// ---------------------------------------------------------------- message 41

void GameViewPC::OnSmallGameResult(char* msg, int len) {
  const int reason = UnsignedByteAt(msg, kKind);
  if (reason == 0) {
    if (m_pSmallGameLayer == nullptr) {
      cocos2d::log("GameViewPC: level data without an open mini-game, dropped");
      return;
    }
    m_pSmallGameLayer->SetLevelData(msg, len);
    return;
  }
  // An end of a reason the table has no words for ends nothing while no game
  // is open: the wait goes on to its box of no answer rather than leaving the
  // player at a bare table.
  if (reason > kLastEndReason && m_pSmallGameLayer == nullptr) {
    cocos2d::log("GameViewPC: message 41 end %d of no known reason with no mini-game open, dropped", reason);
    return;
  }
  // As a refusal: with no game open an end answers only a live request.
  if (const char* why = SmallGameWordUnanswerable()) {
    cocos2d::log("GameViewPC: message 41 end %d (no mini-game open) %s, dropped", reason, why);
    return;
  }
  EndSmallGameRequest(SmallGameAsk::kAnswered);
  ForgetSmallGameLayer(true);
  if (reason <= kLastEndReason) ShowSmallGameBox(GameText(kTextEndedFirst + reason - 1), true);
}

// ---------------------------------------------------------------- message 34

void GameViewPC::OnCounterActivityMsg(char* msg, int len) {
  const int kind = UnsignedByteAt(msg, kKind);
  if (kind == kCounterKindInfo && !KindLongEnough(len, kCounterValue3 + 4, kMsgMiniGameEnd, kind)) return;
  if (kind == kCounterKindCount && !KindLongEnough(len, kCounterValue1 + 4, kMsgMiniGameEnd, kind)) return;
  ActivityLayer* bar = ActivityBar();
  if (bar == nullptr) return;
  switch (kind) {
    case kCounterKindInfo:
      // The activity's text at 28 is not shown: the button draws its word
      // from a picture of its own.
      if (auto* button = dynamic_cast<TVActiveBtn*>(bar->GetActiveBtn(ActivityLayer::kTypeCounter))) {
        button->SetActiveInfo(SignedByteAt(msg, kCounterFirstFlag), SignedByteAt(msg, kCounterSecondFlag),
                              IntAt(msg, kCounterValue1), IntAt(msg, kCounterValue2), IntAt(msg, kCounterValue3));
      }
      return;
    case kCounterKindCount: {
      auto* button = dynamic_cast<TVActiveBtn*>(bar->FindActiveBtn(ActivityLayer::kTypeCounter));
      if (button == nullptr) return;
      const int count = IntAt(msg, kCounterValue1);
      button->DecCount(count);
      if (auto* result = dynamic_cast<ResultLayer*>(m_pResultLayer)) result->m_iActivityTip = count;
      return;
    }
    default: return;
  }
}

// ---------------------------------------------------------------- opening and leaving

bool GameViewPC::HeadsCovered() const {
  if (DDZGameView::HeadsCovered()) return true;
  return m_pSmallGameLayer != nullptr && m_pSmallGameLayer->AsLayer() != nullptr &&
         m_pSmallGameLayer->AsLayer()->isRunning();
}

void GameViewPC::OpenSmallGame() {
  if (m_pSmallGameLayer != nullptr) return;
  ISmallGameLayer* layer = MakeSmallGameLayer();
  if (layer == nullptr) return;
  const char* info = reinterpret_cast<const char*>(m_ActivityInfo);
  const int m3 = IntAt(info, kM3);
  SmallGameOpenFields fields;
  fields.iM2 = IntAt(info, kM2);
  fields.iMode = kSmallGameMode;
  fields.iCounter = m3;
  fields.iCounterMax = m3;
  fields.iM1 = IntAt(info, kM1);
  fields.iPlayerYuanbao = m_GlobalInfo.iYuanBao;
  fields.iStart = static_cast<signed char>(m_ActivityInfo[kSmallGameStart]);
  layer->SetOpenFields(fields);
  AddSmallGameLayer(layer, kZSmallGameFromButton);
}

void GameViewPC::AddSmallGameLayer(ISmallGameLayer* layer, int z) {
  CloseOpenPanels();
  addChild(layer->AsLayer(), z);
}

void GameViewPC::CloseOpenPanels() {
  for (const OpenTablePanel& panel : OpenPanels())
    if (panel.close) panel.close();
}

void GameViewPC::CloseSmallGame(int reason) {
  if (reason == 1 || reason == 2) {
    SendSmallGameReq(reason == 1 ? kSmallGameReqLeave1 : kSmallGameReqLeave2);
    LeaveSmallGame();
  }
  // The layer has taken itself out of the view.
  ForgetSmallGameLayer(false);
}

void GameViewPC::LeaveSmallGame(cocos2d::Ref*) {
  // A layer that ended by itself has left the view already; one a refusal's
  // box stood over is taken off the table here, before the table seats anew.
  ForgetSmallGameLayer(true);
  m_bSmallGameOpen = false;
  // The rules opened under the box (F1 during the wait) would stand over
  // the next hand.
  CloseOpenPanels();
  ResetTable();
  SendEscapeReq(0);
  PlayTableMusicAgain();
}

void GameViewPC::PlayTableMusicAgain() {
  GameSoundDDZ::shareGameSoundDDZ();
  SoundManage::shareSoundManage()->StopBackgroundMusic();
  PlayBackgroundMusic();
}

void GameViewPC::SendSmallGameReq(int value) {
  std::uint8_t buf[kSmallGameReqSize] = {};
  const auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) buf[kReqValue + i] = static_cast<std::uint8_t>(v >> (8 * i));
  SendMsgToMainSocket(buf, kMsgMiniGame, kSmallGameReqSize);
}

ISmallGameLayer* GameViewPC::MakeSmallGameLayer() {
  if (m_pSmallGameMaker == nullptr) {
    cocos2d::log("GameViewPC: no mini-game in this build");
    return nullptr;
  }
  ISmallGameLayer* layer = m_pSmallGameMaker->MakeSmallGameLayer(this);
  if (layer == nullptr || layer->AsLayer() == nullptr) {
    cocos2d::log("GameViewPC: the mini-game layer could not be made");
    return nullptr;
  }
  YndGameLayer* node = layer->AsLayer();
  node->setScale(g_ptDDZSmallGameScale);
  node->setPosition(g_ptSGGameLayer);
  node->retain();
  m_pSmallGameLayer = layer;
  return layer;
}

void GameViewPC::ForgetSmallGameLayer(bool remove) {
  m_iSmallGameState = 0;
  if (m_pSmallGameLayer == nullptr) return;
  YndGameLayer* node = m_pSmallGameLayer->AsLayer();
  m_pSmallGameLayer = nullptr;
  if (remove) node->removeFromParent();
  node->autorelease();
}

void GameViewPC::ShowSmallGameBox(const std::string& text, bool answer) {
  const auto leave = static_cast<cocos2d::SEL_MenuHandler>(&GameViewPC::LeaveSmallGame);
  // The box's one answer leaves (and the table seats anew, its start button
  // with it): no start button half under the box meanwhile.
  if (m_pStartBtn != nullptr) m_pStartBtn->setVisible(false);
  GameMsgBox* box = GameMsgBox::shareMessageBox();
  box->ShowMessage(text.c_str(), kBoxNotice, this, leave, nullptr, 0.0f, 1, true, nullptr);
  m_iSmallGameBox = box->GetShowCount();
  m_bSmallGameAnswerBox = answer;
}

void GameViewPC::AwaitSmallGame() {
  m_eSmallGameAsk = SmallGameAsk::kWaiting;
  m_fSmallGameWaitLeft = kWaitSeconds;
  ShowSmallGameWaitBox();
  // Every frame: the time left is exact when the wait box comes back.
  schedule(schedule_selector(GameViewPC::OnSmallGameWaitTick));
}

void GameViewPC::ShowSmallGameWaitBox() {
  GameMsgBox* box = GameMsgBox::shareMessageBox();
  box->ShowMessage(GameText(kTextSmallGameWaiting).c_str(), kBoxWait, this, nullptr, nullptr, m_fSmallGameWaitLeft,
                   1, true, nullptr);
  m_iSmallGameBox = box->GetShowCount();
  m_bSmallGameAnswerBox = false;
}

void GameViewPC::EndSmallGameRequest(SmallGameAsk end) {
  unschedule(schedule_selector(GameViewPC::OnSmallGameWaitTick));
  if (m_eSmallGameAsk != SmallGameAsk::kWaiting && m_eSmallGameAsk != SmallGameAsk::kUnanswered) return;
  m_eSmallGameAsk = end;
}

bool GameViewPC::SmallGameBoxStands() const {
  const GameMsgBox* box = GameMsgBox::shareMessageBox();
  return box->IsOpen() && box->GetShowCount() == m_iSmallGameBox;
}

bool GameViewPC::CloseSmallGameBox() {
  if (!SmallGameBoxStands()) return false;
  GameMsgBox::shareMessageBox()->CloseDialog(0);
  return true;
}

void GameViewPC::EndSmallGameRoad() {
  const bool requestOpen = m_eSmallGameAsk == SmallGameAsk::kWaiting || m_eSmallGameAsk == SmallGameAsk::kUnanswered;
  unschedule(schedule_selector(GameViewPC::OnSmallGameWaitTick));
  m_eSmallGameAsk = SmallGameAsk::kNone;
  // A question that took the box's place (the quit question) is the
  // table's and stays; its 取消 finds no request to show again.
  const bool boxStood = CloseSmallGameBox();
  if (boxStood || requestOpen) CloseOpenPanels();
  if (m_pSmallGameLayer == nullptr) return;
  cocos2d::log("GameViewPC: the hand starts under the open mini-game; it closes, nothing sent");
  ForgetSmallGameLayer(true);
  m_bSmallGameOpen = false;
  PlayTableMusicAgain();
}

const char* GameViewPC::SmallGameWordUnanswerable() const {
  // The box of the answer taken leads the player on already.
  if (m_bSmallGameAnswerBox && SmallGameBoxStands()) return "while the box of an answer stands";
  if (m_pSmallGameLayer != nullptr) return nullptr;
  if (m_bHandRunning) return "over a hand in play";
  switch (m_eSmallGameAsk) {
    case SmallGameAsk::kWaiting:
    case SmallGameAsk::kUnanswered: return nullptr;
    case SmallGameAsk::kGivenUp: return "after the request was given up";
    case SmallGameAsk::kAnswered: return "after the request's answer";
    case SmallGameAsk::kNone: break;
  }
  return "with no request made";
}

void GameViewPC::GiveUpSmallGameRequest() {
  if (m_eSmallGameAsk != SmallGameAsk::kWaiting && m_eSmallGameAsk != SmallGameAsk::kUnanswered) return;
  cocos2d::log("GameViewPC: the mini-game request is given up; a late answer opens nothing");
  CloseSmallGameBox();
  EndSmallGameRequest(SmallGameAsk::kGivenUp);
}

void GameViewPC::OnSmallGameWaitTick(float dt) {
  m_fSmallGameWaitLeft -= dt;
  if (m_fSmallGameWaitLeft > 0) return;
  // Another box standing at the wait's end (the quit question) is answered first.
  const GameMsgBox* box = GameMsgBox::shareMessageBox();
  if (box->IsOpen() && box->GetShowCount() != m_iSmallGameBox) return;
  cocos2d::log("GameViewPC: no answer to the mini-game request in %.0f s", kWaitSeconds);
  EndSmallGameRequest(SmallGameAsk::kUnanswered);
  ShowSmallGameBox(GameText(kTextSmallGameNoAnswer), false);
}

void GameViewPC::OnQuitQuestionCancelled(cocos2d::Ref*) {
  // Past the wait's end the box of no answer comes at the next frame.
  if (m_eSmallGameAsk == SmallGameAsk::kWaiting && m_fSmallGameWaitLeft > 0) ShowSmallGameWaitBox();
}

// ---------------------------------------------------------------- activity buttons and the award

ActivityLayer* GameViewPC::ActivityBar() {
  if (m_pActivityLayer == nullptr) cocos2d::log("GameViewPC: no activity bar on the table, activity ignored");
  return m_pActivityLayer;
}

void GameViewPC::ShowWebActivityCountdown(int seconds) {
  ActivityLayer* bar = ActivityBar();
  if (bar == nullptr) return;
  auto* button = dynamic_cast<WEBActiveBtn*>(bar->GetActiveBtn(ActivityLayer::kTypeWeb));
  if (button == nullptr) return;
  if (button->GetWord() == nullptr) button->ShowWord();
  button->SetCountdown(seconds);
}

bool GameViewPC::WebActivityRuns() const {
  if (m_pActivityLayer == nullptr) return false;
  const auto* web = dynamic_cast<const WEBActiveBtn*>(m_pActivityLayer->FindActiveBtn(ActivityLayer::kTypeWeb));
  return web != nullptr && (web->GetHandCount() > 0 || web->GetLeftSec() > 0);
}

void GameViewPC::RefreshActivityButtons() {
  if (m_pActivityLayer == nullptr) return;
  // Only an open tip panel has anything to show again; it is filled anew
  // (a refill would add its labels a second time).
  const std::vector<ActiveBtnBase*> buttons = m_pActivityLayer->GetButtons();
  for (ActiveBtnBase* button : buttons) {
    if (button == nullptr || button->GetTips() == nullptr) continue;
    button->HideTips();
    button->ShowTips();
  }
}

void GameViewPC::StartNewPlayerAward(int chances, int amount, int kind) {
  if (m_pNewPlayerAward == nullptr) {
    m_pNewPlayerAward = NewPlayerAward::create(this, g_ptNewPlayerLiBao);
    AddTableWidget(m_pNewPlayerAward, NewPlayerAward::kZOrder);
  }
  m_pNewPlayerAward->StartRound(chances, amount, kind);
  m_iNewPlayerAward = 1;
}
