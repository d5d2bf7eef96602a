// The whole program on a network command line for the tournament (game id
// 237 in the login record), with a room file of two match rooms, the shipped
// match file and a loopback web server answering the user record (20035) and
// the sign-up counts (20036): the tournament list comes up with one card per
// match showing its fee and count, and a press on a card's sign-up button runs
// the road into the match's room, whose loopback game server sees the login.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "compete/CompeteRoomListLayer.h"
#include "compete/SignUpLayer.h"
#include "compete/RoomInfoItem.h"
#include "gamedata/CompeteRoomInfo.h"
#include "gamedata/CompeteWebMsg.h"
#include "gamedata/DdzCompete.h"
#include "gamedata/TextTables.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/framework/TcpClientSock.h"
#include "platform/framework/YndCommonFunc.h"
#include "platform/gamebase/GameBaseProtocol.h"
#include "platform/gamebase/GameLogicLayer.h"
#include "platform/gamebase/GameSceneBase.h"
#include "shell/ProgramMain.h"
#include "shell/QorvDDZGameScene.h"
#include "support/LoopbackGameServer.h"
#include "support/LoopbackWebServer.h"
#include "support/WebPace.h"
#include "support/TempDir.h"
#include "CompeteProgramSupport.h"
#include "ProgramRunSupport.h"

namespace {

// Only this match's room points at the loopback game server, as server 20 in the room file, so its
// sign-up is the one `room` sees.
constexpr int kMatchA = 101;  // free entry (kind 1, fees 1-2000;2-10, two free entries a day)
constexpr int kMatchB = 102;  // timetabled, fee 1-5000

// What the pacer copies from one card while the list is on the stage, so the checks after the run
// never touch the layer; `fee` joins the texts of the fee node's labels, in child order, with
// single spaces.
struct CardSeen {
  int matchId = 0;
  std::string fee;
  std::string count;
};

// The pacer does all the driving: each call serves the loopback servers, then, once every count is
// in, reads the cards, opens and drops the dialog and presses the first card's button. The checks
// after the run read only what it left behind.
TEST(CompeteListProgram, OneCardPerMatchAndASignUpPressLogsInOnTheMatchsServer) {
  shelltest::ProgramRun run;
  shelltest::CompeteRecordsReset records;

  ddz::test::LoopbackGameServer room;
  ASSERT_TRUE(room.ok());
  gamebase::AuthenResult answer;
  answer.self.iUserID = 42;
  answer.self.iMoney = 900;
  // The login is answered with user 42's record. Expect(16) then waits for one request of type 16,
  // the sign-up, and answers nothing; the checks find it at requests[1].
  room.Expect(gamebase::ReqType::Authen, {gamebase::BuildAuthenResult(answer)}).Expect(16);
  room.Ignore(gamebase::ReqType::KeepAlive);
  ddz::test::LoopbackWebServer web;
  web.SetResponder(shelltest::CompeteWebAnswer);
  // A port with no server behind it in this test. The command line and every room but match 101's
  // point at it, and the last log check shows it was never dialled.
  const int closedPort = ddz::test::FreeLoopbackPort();

  ddz::test::TempDir folder;
  // Match 102 stands in two rooms (servers 21 and 22) and still gets one card. Game 62's line is
  // the classic room and is not part of the tournament list.
  std::ofstream(folder.file("rooms.conf"))
      << "# game server address port start hours min max class sub base super second\n"
      << "62 7 127.0.0.1 " << closedPort << " 0 24 0 20000 0 0 10 0 1000\n"
      << "237 21 127.0.0.1 " << closedPort << " 0 24 0 2000000000 " << kMatchB << " 2 0 0 0\n"
      << "237 20 127.0.0.1 " << room.port() << " 0 24 0 2000000000 " << kMatchA << " 1 0 0 0\n"
      << "237 22 127.0.0.1 " << closedPort << " 0 24 0 2000000000 " << kMatchB << " 9 0 0 0\n";
  std::ofstream(folder.file("server.conf")) << "[release]\nnormal_web_url = " << web.Url("/ddz")
                                            << "\nweb_sign_key = test!key#0123456ab\n";
  ASSERT_TRUE(shelltest::WriteCompeteLoginRecord(folder.file("MbUserLoginData.dat")));

  ddz::ProgramOptions options = shelltest::TestRunOptions({folder.path(), std::string(DDZ_SOURCE_DIR) + "/data"}, 400);
  bool urlLoaded = false;
  std::vector<CardSeen> cards;
  bool pressed = false;
  bool dialogOpened = false;
  bool tableShown = false;
  options.pacer = [&](double) {
    if (!urlLoaded) {
      // The web messages read their address once per process; this test's
      // process may have read another one before.
      CompeteWebMsg::shareCompeteWebMsg()->LoadWebUrl();
      urlLoaded = true;
    }
    ddz::test::WaitForWebActivity();
    room.Serve();
    auto* list = dynamic_cast<CompeteRoomListLayer*>(GameSceneBase::m_pRoomList);
    // `pressed` makes the read and the press happen once. The gate waits for the web server's
    // sign-up counts, so the card texts are final when they are copied.
    if (!pressed && shelltest::EveryCardCounted(list)) {
      for (RoomInfoItem* card : list->GetRoomItems()) {
        CardSeen seen;
        seen.matchId = card->GetRoom()->m_iMatchId;
        for (cocos2d::Node* child : card->GetFeeNode()->getChildren()) {
          if (auto* label = dynamic_cast<cocos2d::Label*>(child)) seen.fee += (seen.fee.empty() ? "" : " ") + label->getString();
        }
        seen.count = card->GetSignUpNumLabel()->getString();
        cards.push_back(seen);
      }
      // The scene's list opens the sign-up dialog of a touched row's match.
      list->OnListEvent(0, false);
      list->OnListEvent(0, true);
      SignUpLayer* dialog = SignUpLayer::shareSignUpLayer();
      dialogOpened = dialog->getParent() == list && dialog->GetRoom() == list->GetRoomItems().front()->GetRoom();
      dialog->removeFromParent();
      // A press on the first card's button.
      shelltest::TapCentre(list->GetRoomItems().front()->GetSignUpButton());
      pressed = true;
    }
    GameViewBase* view = GameSceneBase::m_pGameView;
    // Counted only after the press, with the game view running and the room's whole script (login
    // and sign-up) done.
    if (pressed && view != nullptr && view->isRunning() && room.ScriptDone()) tableShown = true;
    return 0.05f;
  };
  const std::string port = std::to_string(closedPort);
  // Nine entries for argc 9. Address and port are the closed port, and user 42 and "t0ken" are
  // what the login read back must carry.
  const char* argv[] = {"ddz", "127.0.0.1", port.c_str(), "3", "0", "1", "42", "t0ken", "0"};
  EXPECT_EQ(ddz::RunProgram(9, argv, std::move(options)), 0);

  EXPECT_TRUE(dialogOpened);
  ASSERT_EQ(cards.size(), 2u) << "one card per match, the room of match 102 listed twice";
  EXPECT_EQ(cards[0].matchId, kMatchA) << "sort key 1 first";
  EXPECT_EQ(cards[1].matchId, kMatchB);
  EXPECT_EQ(cards[0].fee, GameText(435)) << "the free daily entry";
  EXPECT_EQ(cards[1].fee, "x5000 " + GameText(307)) << "the fee and its word";
  // Both cards show the same count, 120, through text 437's format.
  for (const CardSeen& card : cards) EXPECT_EQ(card.count, ddz::FormatText(GameText(437), 120)) << card.matchId;
  EXPECT_TRUE(pressed);
  EXPECT_EQ(g_iCompeteEnterMode, 0) << "the sign-up road entered the match, the table sent the sign-up";
  ASSERT_EQ(room.requests.size(), 2u) << "one login and the sign-up, on the match's server";
  // The sign-up's body is two 32-bit ints, the fee type and 200, copied as raw bytes in host
  // order: 8 bytes in a frame of type 16.
  const std::int32_t signUp[2] = {DdzCompete::getInstance()->m_iSignUpFeeType, 200};
  EXPECT_EQ(room.requests[1], gamebase::BuildFrame(16, std::vector<std::uint8_t>(reinterpret_cast<const std::uint8_t*>(signUp),
                                                                                 reinterpret_cast<const std::uint8_t*>(signUp) + 8)));
  EXPECT_EQ(room.mismatches, std::vector<std::string>{});
  gamebase::AuthenRequest auth;
  ASSERT_TRUE(gamebase::ReadAuthenRequest(room.requests[0].data(), static_cast<int>(room.requests[0].size()), auth));
  EXPECT_EQ(auth.userId, 42);
  EXPECT_STREQ(auth.token, "t0ken");
  EXPECT_EQ(auth.gameId, CompeteRoomListLayer::kGameID);
  EXPECT_TRUE(tableShown) << "the table on the stage after the login";
  // Server 20 is match 101's room in the room file, the one behind `room`.
  EXPECT_EQ(GameViewBase::m_GlobalInfo.iServerID, 20);
  EXPECT_FALSE(cocos2d::Log::contains("connecting to 127.0.0.1:" + port)) << "never the command line's server";
  // The engine log goes to stderr only when something failed, to show the road the program took.
  if (::testing::Test::HasFailure()) {
    for (const std::string& line : cocos2d::Log::lines()) std::fprintf(stderr, "%s\n", line.c_str());
  }
}

}  // namespace

namespace {

// With only the login record in the folder, the back key on the tournament list must bring up the
// classic list, game id 62.
TEST(CompeteListProgram, TheBackKeyLeavesForTheClassicRoomList) {
  shelltest::ProgramRun run;
  ddz::test::TempDir folder;
  ASSERT_TRUE(shelltest::WriteCompeteLoginRecord(folder.file("MbUserLoginData.dat")));
  ddz::ProgramOptions options = shelltest::TestRunOptions({folder.path(), std::string(DDZ_SOURCE_DIR) + "/data"}, 300);
  bool pressed = false;
  bool classicShown = false;
  options.pacer = [&](double) {
    RoomListLayer* list = GameSceneBase::m_pRoomList;
    // The key goes once, to the tournament list, and only when it is running.
    if (!pressed && dynamic_cast<CompeteRoomListLayer*>(list) != nullptr && list->isRunning()) {
      list->onKeyPressed(cocos2d::EventKeyboard::KeyCode::KEY_BACK, nullptr);
      pressed = true;
    }
    // `list` is read again on every call, so this sees the new list the scene put in m_pRoomList
    // after the key.
    if (pressed && list != nullptr && list->isRunning() && list->GetGameID() == 62) classicShown = true;
    return 0.05f;
  };
  const int port = ddz::test::FreeLoopbackPort();
  const std::string portText = std::to_string(port);
  const char* argv[] = {"ddz", "127.0.0.1", portText.c_str(), "3", "0", "1", "42", "t0ken", "0"};
  EXPECT_EQ(ddz::RunProgram(9, argv, std::move(options)), 0);
  EXPECT_TRUE(pressed);
  EXPECT_TRUE(classicShown) << "the classic room list after the back key";
  if (::testing::Test::HasFailure()) {
    for (const std::string& line : cocos2d::Log::lines()) std::fprintf(stderr, "%s\n", line.c_str());
  }
}

}  // namespace
