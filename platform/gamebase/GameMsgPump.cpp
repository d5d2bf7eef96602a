/*
 * Holds the process-wide queue of game messages and the socket to the game server. Post appends a
 * view's message, PostFront puts a stashed and possibly encrypted frame at the head, PostFailure
 * appends a lost-connection report, and DropFor and CountFor filter the queue by view. RunFrame is
 * called from every view's pump hook: PollNet polls the socket at most once a frame, and PumpOnce
 * hands at most one entry to its view. The socket callbacks pass frames, failures and closes to
 * the registered net view, which queues them again through its own PostGameMessage.
 */
#include "platform/gamebase/GameMsgPump.h"

#include <algorithm>

#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/framework/YndAes.h"
#include "platform/gamebase/GameViewBase.h"

using cocos2d::Director;

GameMsgPump& GameMsgPump::Instance() {
  // Allocated once and never deleted, so views that go while the process ends still find the pump.
  static GameMsgPump* pump = new GameMsgPump();
  return *pump;
}

// The pump is the socket's owner and gets its frame, failure and close callbacks; frames are
// capped at the game's largest message size.
GameMsgPump::GameMsgPump() : m_sock(this, GameViewBase::kMaxGameMessage) {}

void GameMsgPump::Post(GameViewBase* view, const std::uint8_t* buf, int len) {
  m_queue.push_back(Entry{view, std::vector<char>(buf, buf + len), false});
}

void GameMsgPump::PostFront(GameViewBase* view, std::vector<char> bytes, bool sealed) {
  m_queue.push_front(Entry{view, std::move(bytes), sealed});
}

// Only one report per view waits at a time: a second call while one is queued is ignored, so the
// first code is the one delivered.
void GameMsgPump::PostFailure(GameViewBase* view, int code) {
  for (const Entry& e : m_queue)
    if (e.view == view && e.failure != 0) return;
  m_queue.push_back(Entry{view, {}, false, code});
}

void GameMsgPump::DropFor(const GameViewBase* view, Drop what) {
  m_queue.erase(std::remove_if(m_queue.begin(), m_queue.end(),
                               [view, what](const Entry& e) {
                                 if (e.view != view) return false;
                                 // Example: with Drop::Messages the test is (failure != 0) ==
                                 // false, so only entries with failure 0 go; with Drop::Failure
                                 // only the reports go.
                                 return what == Drop::All || (e.failure != 0) == (what == Drop::Failure);
                               }),
                m_queue.end());
}

void GameMsgPump::DropFor(const GameViewBase* view, bool (*which)(int type)) {
  m_queue.erase(std::remove_if(m_queue.begin(), m_queue.end(),
                               [view, which](const Entry& e) {
                                 // The type is byte 1, so entries of one byte or fewer, including
                                 // the empty failure reports, never match; sealed bytes are
                                 // encrypted and are never read here.
                                 return e.view == view && !e.sealed && e.bytes.size() > 1 &&
                                        which(static_cast<std::uint8_t>(e.bytes[1]));
                               }),
                m_queue.end());
}

std::size_t GameMsgPump::CountFor(const GameViewBase* view) const {
  // Sealed entries count as messages.
  return static_cast<std::size_t>(std::count_if(
      m_queue.begin(), m_queue.end(), [view](const Entry& e) { return e.view == view && e.failure == 0; }));
}

void GameMsgPump::RunFrame() {
  PollNet();
  PumpOnce();
}

void GameMsgPump::PollNet() {
  const std::uint64_t frame = Director::getInstance()->getTotalFrames();
  // m_uLastPollFrame starts at all ones, so the very first frame, frame 0 included, is polled.
  if (frame == m_uLastPollFrame) return;
  m_uLastPollFrame = frame;
  if (m_sock.GetState() != TcpClientSock::State::Closed) m_sock.Poll();
  // The net view gets its tick on every polled frame, whether the socket is open or closed.
  if (m_pNetView != nullptr) m_pNetView->NetTick();
}

void GameMsgPump::PumpOnce() {
  const std::uint64_t frame = Director::getInstance()->getTotalFrames();
  // m_uLastFrame starts at 0, so nothing is delivered on frame 0.
  if (frame == m_uLastFrame) return;  // this frame has had its message
  if (m_queue.empty()) return;
  // The lock is looked at again before every message.
  if (GameViewBase::m_iLockMainMsgCount > 0 || GameViewBase::m_iLockMainMsgTime.IsHolding()) return;
  Entry& front = m_queue.front();
  if (front.sealed) {
    // A stashed frame waits for its view to be back on the stage.
    if (!front.view->isRunning()) return;
    // The output buffer is as large as the sealed bytes; openLen goes in as its size and comes
    // back as the opened length, which must hold at least one whole frame.
    std::vector<char> open(front.bytes.size());
    int openLen = static_cast<int>(open.size());
    const bool opened = aes_dec_r(front.bytes.data(), static_cast<int>(front.bytes.size()), GameViewBase::kStashKey,
                                  static_cast<int>(std::char_traits<char>::length(GameViewBase::kStashKey)),
                                  open.data(), &openLen) == 0 &&
                        openLen >= GameViewBase::kFrameSize;
    if (!opened) {
      cocos2d::log("GameMsgPump: a stashed frame does not decrypt, dropped");
      // m_uLastFrame is not set on a drop, so a later call in the same frame may still deliver the
      // next entry.
      m_queue.pop_front();
      return;
    }
    open.resize(static_cast<std::size_t>(openLen));
    // The opened bytes replace the entry in place, so a frame the view then holds is not decrypted
    // a second time.
    front.bytes = std::move(open);
    front.sealed = false;
  }
  // A table frame its view holds waits, and everything behind it with it.
  if (front.failure == 0 && front.view->HoldsFrame(front.bytes.data(), static_cast<int>(front.bytes.size()))) return;
  // The frame counts as served only once an entry is really taken; a held or locked queue leaves
  // it open for another call.
  m_uLastFrame = frame;
  // The entry is moved out and popped before delivery, so the handler may post or drop entries
  // without touching it.
  Entry entry = std::move(m_queue.front());
  m_queue.pop_front();
  GameViewBase* view = entry.view;
  view->retain();  // the message may end the view's stay on the scene
  if (entry.failure != 0) {
    view->OnNetConnectFailed(entry.failure);
  } else {
    view->DeliverMainMsg(entry.bytes.data(), static_cast<int>(entry.bytes.size()));
  }
  view->release();
}

void GameMsgPump::OnSockFrame(const char* frame, int len) {
  if (m_pNetView == nullptr) {
    // Byte 1 is the message type, logged for the dropped frame.
    cocos2d::log("GameMsgPump: frame %d with no table view, dropped", static_cast<std::uint8_t>(frame[1]));
    return;
  }
  // Frames go through the view's own PostGameMessage rather than straight into the queue.
  m_pNetView->PostGameMessage(reinterpret_cast<const std::uint8_t*>(frame), len);
}

void GameMsgPump::OnSockFailed(int code) {
  // Without a net view a failure or close is not passed on.
  if (m_pNetView != nullptr) m_pNetView->LoseConnection(code);
}

void GameMsgPump::OnSockClosed(int kind) {
  if (m_pNetView != nullptr) m_pNetView->OnMainSocketClosed(kind);
}
