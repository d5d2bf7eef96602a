// DDZGameView: leaving the table the same way on every table view: the
// server's kick-out box, the idle kick, the automatic table change when the
// own player sits alone, the immediate quit, the end of the turn when the
// kick-out box or the lost connection's stops the hand, and the plain quit
// question.
#include <cstring>
#include <string>
#include <string_view>

#include "cards/SelfHandCard.h"
#include "gamedata/TextTables.h"
#include "platform/engine/Log.h"
#include "platform/framework/YndCodeConvert.h"
#include "platform/gamebase/GameMsgBox.h"
#include "table/DDZGameView.h"

namespace {

// Kick-out reasons and the game text each shows; any other reason shows
// DDZGameView::kKickOtherText.
struct KickOutReason {
  // The kick-out reason code as passed to CallBackKickOutServerNotice; text is the number handed
  // to GameText.
  int reason;
  int text;
};
// KickOutTextNumber scans in order and the first matching reason wins; reasons 9 and 19 share text
// 11.
constexpr KickOutReason kKickOutTexts[] = {
    {3, 6},   {4, 7},   {8, 8},   {9, 11},  {19, 11}, {12, 9},     {13, 10},
    {20, 12}, {23, 13}, {31, 31}, {32, 32}, {1000, 16}, {1001, 17},
};
// strnlen stops here, so at most 127 bytes of szText are read and converted even when no
// terminating zero comes earlier.
constexpr std::size_t kKickTextBytes = 127;
constexpr int kEscapeOtherTable = 0;

}  // namespace

// ---------------------------------------------------------------- kick-out

int DDZGameView::KickOutTextNumber(int reason) {
  // For example, reason 19 returns 11, while a reason not listed, such as 5, returns
  // kKickOtherText.
  for (const KickOutReason& entry : kKickOutTexts)
    if (entry.reason == reason) return entry.text;
  return kKickOtherText;
}

void DDZGameView::CallBackKickOutServerNotice(int reason, KickOutServer* notice) {
  std::string text;
  bool ownText = false;
  // A missing notice or an empty szText leaves ownText false, so the table's own text for the
  // reason is used at the fallback below.
  if (notice != nullptr) {
    const std::size_t n = strnlen(notice->szText, kKickTextBytes);
    if (n > 0) {
      text = YndCodeConvert::G2u(std::string_view(notice->szText, n));
      ownText = true;
    }
  }
  if (!ownText) text = GameText(KickOutTextNumber(reason));
  cocos2d::log("DDZGameView: kicked out, reason %d", reason);

  GameMsgBox* box = GameMsgBox::shareMessageBox();
  // The box gets no target or handler here, so its button leaves nothing.
  if (!isRunning()) {
    // Over the room list, which has no table to leave.
    box->ShowMessage(text.c_str(), 1);
    return;
  }
  // ownText implies notice is non-null, so iFlag is read only from a real notice; with no button
  // the box cannot lead to QuitGame.
  const bool noButton = reason == kKickNoButtonReason || (ownText && notice->iFlag == 0);
  box->ShowMessage(text.c_str(), 1, this,
                   noButton ? nullptr : static_cast<cocos2d::SEL_MenuHandler>(&GameViewBase::QuitGame));
  // The shared box's show count tells this box apart from any later message that reuses it, which
  // IsKickOutBoxOpen relies on.
  m_iKickOutBox = box->GetShowCount();
  EndOwnTurn();
}

bool DDZGameView::IsKickOutBoxOpen() const {
  const GameMsgBox* box = GameMsgBox::shareMessageBox();
  // A zero m_iKickOutBox means no kick-out box was recorded.
  return m_iKickOutBox != 0 && box->IsOpen() && box->GetTarget() == this && box->GetShowCount() == m_iKickOutBox;
}

// ---------------------------------------------------------------- idle kick

void DDZGameView::StartIdleKick() {
  // Unscheduling first makes a repeated call restart the countdown from the full kIdleKickSeconds.
  unschedule(schedule_selector(DDZGameView::OnIdleKick));
  scheduleOnce(schedule_selector(DDZGameView::OnIdleKick), kIdleKickSeconds);
}

void DDZGameView::CancelIdleKick() { unschedule(schedule_selector(DDZGameView::OnIdleKick)); }

bool DDZGameView::IsIdleKickPending() const { return isScheduled(schedule_selector(DDZGameView::OnIdleKick)); }

void DDZGameView::OnIdleKick(float) {
  unschedule(schedule_selector(DDZGameView::OnIdleKick));
  // The null notice makes the kick use the reason's table text and follow the reason's button
  // rule.
  CallBackKickOutServerNotice(kIdleKickReason, nullptr);
}

// ---------------------------------------------------------------- table change

void DDZGameView::ScheduleAutoChangeDeskIfAlone(int pos) {
  // Only the own seat's change schedules; any other seat in use that has a player node cancels the
  // check.
  if (pos != kOwnSeat) return;
  for (int seat = 0; seat < SeatsInUse(); ++seat)
    if (seat != kOwnSeat && GetPlayerNode(seat) != nullptr) return;
  // Rescheduling restarts the delay on each qualifying call.
  unschedule(schedule_selector(DDZGameView::AutoChangeDesk));
  scheduleOnce(schedule_selector(DDZGameView::AutoChangeDesk), AutoChangeDeskSeconds());
}

void DDZGameView::CancelAutoChangeDesk() { unschedule(schedule_selector(DDZGameView::AutoChangeDesk)); }

bool DDZGameView::IsAutoChangeDeskPending() const {
  return isScheduled(schedule_selector(DDZGameView::AutoChangeDesk));
}

void DDZGameView::AutoChangeDesk(float) {
  unschedule(schedule_selector(DDZGameView::AutoChangeDesk));
  SendEscapeReq(kEscapeOtherTable);
  cocos2d::log("PlayerAutoChangeDesk SendEscapeReq");
}

void DDZGameView::QuitGameNow() { GameViewBase::QuitGame(nullptr); }

// ---------------------------------------------------------------- the lost connection

void DDZGameView::OnNetConnectFailed(int code) {
  GameViewBase::OnNetConnectFailed(code);
  EndOwnTurn();
}

void DDZGameView::EndOwnTurn() {
  StopClock();
  // When the own hand is not a SelfHandCard, only the clock stops.
  if (auto* own = dynamic_cast<SelfHandCard*>(m_pHandCard[kOwnSeat])) own->CloseTurns();
}

// ---------------------------------------------------------------- the quit question

void DDZGameView::AskToQuitTable() {
  GameMsgBox::shareMessageBox()->ShowMessage(GameText(kTextQuitQuestion).c_str(), 0, this,
                                             static_cast<cocos2d::SEL_MenuHandler>(&GameViewBase::QuitGame));
}

bool DDZGameView::IsAskingPlayer() const {
  const GameMsgBox* box = GameMsgBox::shareMessageBox();
  // A box aimed at this view with both confirm and cancel counts as the player being asked.
  return box->IsOpen() && box->GetTarget() == this && box->HasConfirmButton() && box->HasCancelButton();
}

void DDZGameView::CloseBoxUnlessAsking() {
  if (IsAskingPlayer()) {
    cocos2d::log("DDZGameView: the player is answering the table's question, its box stays");
    return;
  }
  // Every other box, including the kick-out box, is closed.
  GameMsgBox::shareMessageBox()->CloseDialog(0);
}
