/*
 * Moves frames between a single-player server and the game view through an IGameMessageSink.
 * SendMsgToGameView checks the view, buffer, length and type, then posts a copy whose byte 1 is
 * the given type. RequestType checks a request from the view and returns its byte-1 type, or -1.
 */
#include "platform/gamebase/SingleServerBase.h"

#include <array>
#include <cstring>

#include "platform/os/Log.h"

SingleServerBase::SingleServerBase(IGameMessageSink* view) : m_pGameView(view) {}

SingleServerBase::~SingleServerBase() = default;

bool SingleServerBase::SendMsgToGameView(const std::uint8_t* buf, int type, int len) {
  if (m_pGameView == nullptr || buf == nullptr) {
    ddz::os::Log("SendMsgToGameView: no %s, type %d dropped", m_pGameView == nullptr ? "view" : "buffer", type);
    return false;
  }
  if (len < kFrameSize || len > kMaxMessageSize || type < 0 || type > 0xff) {
    ddz::os::Log("SendMsgToGameView: type %d length %d dropped", type, len);
    return false;
  }
  std::array<std::uint8_t, kMaxMessageSize> copy;
  std::memcpy(copy.data(), buf, static_cast<std::size_t>(len));
  // The type argument overrides byte 1 of the copy; the caller's buffer is left unchanged.
  copy[1] = static_cast<std::uint8_t>(type);
  m_pGameView->PostGameMessage(copy.data(), len);
  return true;
}

int SingleServerBase::RequestType(const std::uint8_t* buf, int len) {
  if (buf == nullptr || len < kFrameSize || len > kMaxMessageSize) {
    ddz::os::Log("RecvGameViewMsg: request of length %d dropped", len);
    return -1;
  }
  return buf[1];
}
