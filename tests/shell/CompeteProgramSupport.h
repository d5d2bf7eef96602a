// What the whole-program tests of the tournament share: the web server's
// answers (the user record for 20035, a count of 17 for every 20036), the
// login record that opens the tournament list (game id 237), the wait for
// the cards' counts and a press through the window before a sign-up, and the
// tournament's process-wide records put back around a run.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "compete/CompeteRoomListLayer.h"
#include "compete/RoomInfoItem.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Label.h"
#include "gamedata/CompeteGameInfo.h"
#include "gamedata/CompeteRecords.h"
#include "gamedata/CompeteRoomInfo.h"
#include "gamedata/CompeteWebMsg.h"
#include "gamedata/DdzCompete.h"
#include "platform/framework/TcpClientSock.h"
#include "platform/framework/YndCommonFunc.h"
#include "platform/gamebase/GameLogicLayer.h"
#include "platform/gamebase/GameViewBase.h"
#include "support/LoopbackWebServer.h"
#include "ProgramRunSupport.h"
#include "support/MouseClick.h"

namespace shelltest {

inline std::int32_t IntAt(const std::string& bytes, std::size_t offset) {
  std::int32_t v = 0;
  if (offset + 4 <= bytes.size()) std::memcpy(&v, bytes.data() + offset, 4);
  return v;
}

inline std::string CompeteReply(const std::string& payload) { return "S" + std::string(60, '.') + payload; }

// The web server: the user record (prize holding 30, today's sign-ups as
// `dailySignUps` says: "match-count;...") for 20035, a count of 17 for every
// 20036.
inline ddz::test::WebAnswer CompeteWebAnswerSignedUp(const ddz::test::WebRequest& request, const char* dailySignUps) {
  std::string frame(request.body.size() / 2 + 1, '\0');
  int len = 0;
  if (!HexStringToCharArray(request.body.c_str(), frame.data(), &len, static_cast<int>(frame.size())))
    return ddz::test::WebAnswer::Status(400);
  frame.resize(static_cast<std::size_t>(len));
  switch (IntAt(frame, 32)) {
    case CompeteWebMsg::kMsgCompeteRoomInfo: {
      CompeteUserRecord record{};
      record.tServerTime = IntAt(frame, 36);
      record.tRecordDate = record.tServerTime;
      record.iPrizeHold88 = 30;
      std::strncpy(record.szDailySignUps, dailySignUps, sizeof record.szDailySignUps - 1);
      return ddz::test::WebAnswer::Ok(CompeteReply(std::string(reinterpret_cast<const char*>(&record), sizeof record)));
    }
    case CompeteWebMsg::kMsgSignUpCount: {
      const std::int32_t answer[2] = {17, IntAt(frame, 40)};
      return ddz::test::WebAnswer::Ok(CompeteReply(std::string(reinterpret_cast<const char*>(answer), sizeof answer)));
    }
    default: return ddz::test::WebAnswer::Status(404);
  }
}
// The same with no sign-ups today.
inline ddz::test::WebAnswer CompeteWebAnswer(const ddz::test::WebRequest& request) {
  return CompeteWebAnswerSignedUp(request, "");
}

// The shipped login record with the tournament's game id, written as `path`;
// false when the shipped one is not the 124 bytes it should be.
inline bool WriteCompeteLoginRecord(const std::string& path) {
  return WriteShippedLoginRecord(path, CompeteRoomListLayer::kGameID);
}

// The tournament's process-wide records at their start, for the run and
// again after it, with the connection and the web sign key let go.
class CompeteRecordsReset {
 public:
  CompeteRecordsReset() { Reset(); }
  ~CompeteRecordsReset() {
    GameViewBase::GetMainSocket().DisconnectServer(0, false);
    GameLogicLayer::shareGameLogicLayer()->SetWebSignKey("");
    Reset();
    CompeteGameInfo* match = CompeteGameInfo::shareCompeteGameInfo();
    match->m_iState = 0;
    match->m_iStageNo = 0;
  }
  CompeteRecordsReset(const CompeteRecordsReset&) = delete;
  CompeteRecordsReset& operator=(const CompeteRecordsReset&) = delete;

 private:
  static void Reset() {
    g_iCompeteEnterMode = 0;
    g_bCompetePlayAgain = 0;
    g_tLastSignUpNumReply = 0;
    CompeteRoomInfo::m_tLastRequestTime = 0;
    DdzCompete::getInstance()->Reset();
  }
};

// Each card asks for its own count: true once every card of a shown list
// has its answer (the web replies come on later frames, in any order).
inline bool EveryCardCounted(CompeteRoomListLayer* list) {
  if (list == nullptr || !list->isRunning() || list->GetRoomItems().empty() || g_tLastSignUpNumReply == 0)
    return false;
  for (RoomInfoItem* card : list->GetRoomItems())
    if (card->GetSignUpNumLabel()->getString().empty()) return false;
  return true;
}

// A click in the middle of a node, through the window's input.
inline void TapCentre(cocos2d::Node* node) {
  const cocos2d::Vec2 p =
      node->convertToWorldSpace(cocos2d::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
  ddz::test::MouseClick(p);
}

}  // namespace shelltest
