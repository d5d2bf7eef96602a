// The whole program on a network command line (user id 42) against the
// loopback game server. With a room file that lists no room there is no room
// list, so it connects to the address and port of the command line,
// authenticates with the command line's user and token, and the table comes
// up with its start button once the server accepts. With a room of the
// four-player game, the player's name goes from the login record and the
// login's answer to the room panel and the table's bar.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "classic/C_RoomListLayer.h"
#include "classic/GameViewPC.h"
#include "classic/RoomUI.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/UserDefault.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/framework/TcpClientSock.h"
#include "platform/framework/YndCodeConvert.h"
#include "platform/framework/YndLocalData.h"
#include "platform/gamebase/GameBaseProtocol.h"
#include "platform/gamebase/GameSceneBase.h"
#include "platform/gamebase/RoomBtn.h"
#include "platform/os/Clock.h"
#include "platform/os/LobbyMessage.h"
#include "platform/os/OsApiBase.h"
#include "platform/os/OsApiCommon.h"
#include "platform/os/Process.h"
#include "shell/ProgramMain.h"
#include "shell/QorvDDZGameScene.h"
#include "support/LoopbackGameServer.h"
#include "support/TempDir.h"
#include "variants/SRGameView.h"
#include "widgets/BottomUI.h"
#include "ProgramRunSupport.h"

namespace {

TEST(NetworkLogin, WithNoRoomListedUserId42ConnectsToTheCommandLinesServerAndShowsTheTable) {
  shelltest::ProgramRun run;

  ddz::test::LoopbackGameServer server;
  ASSERT_TRUE(server.ok());
  gamebase::AuthenResult answer;
  answer.self.iUserID = 42;
  answer.self.iMoney = 9000;
  server.Expect(gamebase::ReqType::Authen, {gamebase::BuildAuthenResult(answer)});
  server.Ignore(gamebase::ReqType::KeepAlive);

  ddz::test::TempDir folder;
  std::ofstream(folder.file("rooms.conf")) << "# no rooms\n";

  ddz::ProgramOptions options =
      shelltest::TestRunOptions({folder.path(), std::string(DDZ_SOURCE_DIR) + "/data"}, 200);
  bool startShown = false;
  options.pacer = [&](double) {
    server.Serve();
    auto* table = dynamic_cast<GameViewPC*>(GameSceneBase::m_pGameView);
    if (table != nullptr && table->isRunning() && table->GetStartButton() != nullptr &&
        table->GetStartButton()->isVisible())
      startShown = true;
    return 0.05f;
  };
  const std::string port = std::to_string(server.port());
  const char* argv[] = {"ddz", "127.0.0.1", port.c_str(), "3", "0", "1", "42", "t0ken", "0"};
  EXPECT_EQ(ddz::RunProgram(9, argv, std::move(options)), 0);

  ASSERT_EQ(server.requests.size(), 1u) << "one login";
  EXPECT_EQ(server.mismatches, std::vector<std::string>{});
  gamebase::AuthenRequest auth;
  ASSERT_TRUE(gamebase::ReadAuthenRequest(server.requests[0].data(), static_cast<int>(server.requests[0].size()), auth));
  EXPECT_EQ(auth.userId, 42);
  EXPECT_STREQ(auth.token, "t0ken");
  EXPECT_EQ(auth.gameId, 62);
  EXPECT_EQ(auth.kind, 1);
  EXPECT_FALSE(auth.reLogin);
  EXPECT_TRUE(startShown) << "the table's start button after the login";
  EXPECT_EQ(GameViewBase::m_GlobalInfo.iMoney, 9000);
  EXPECT_FALSE(cocos2d::Log::contains("connect all port error"));
  if (::testing::Test::HasFailure()) {
    for (const std::string& line : cocos2d::Log::lines()) std::fprintf(stderr, "%s\n", line.c_str());
  }

  GameViewBase::GetMainSocket().DisconnectServer(0, false);
}

// A name as the game server and the lobby write it: GBK in a fixed field.
template <std::size_t N>
void PutName(char (&field)[N], const char* utf8) {
  std::memset(field, 0, N);
  YndCodeConvert::U2g(utf8, static_cast<int>(std::strlen(utf8)), field, static_cast<int>(N));
}

// The login record names the player "大厅昵称" (account "acct42"); the login's
// answer names it anew, or gives no nickname. The room panel before the
// login shows the record's name; the four-player table's bar, and the room
// panel once the table is left, show the one name the player then has.
TEST(NetworkLogin, TheNameOfTheLoginRecordAndOfTheLoginsAnswerShowsOnTheRoomPanelAndTheBar) {
  struct Case {
    const char* name;
    const char* answered;  // the nickname of the login's answer
    const char* shown;     // the name after the login
  };
  const Case cases[] = {
      {"the answer names the player", "牌桌昵称", "牌桌昵称"},
      {"the answer gives no nickname", "", "大厅昵称"},
      {"the answer's nickname is the lobby's no-name", "N", "大厅昵称"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shelltest::ProgramRun run;
    ddz::test::LoopbackGameServer server;
    ASSERT_TRUE(server.ok());
    PlayerNode self;
    self.iUserID = 42;
    self.cChairID = 1;
    self.iMoney = 9000;
    PutName(self.szNickName, c.answered);
    gamebase::AuthenResult answer;
    answer.self = self;
    ddz::test::Frames seats = {gamebase::BuildSitResult(true, 3, 1)};
    for (int chair = 0; chair < 4; ++chair) {
      PlayerNode player = self;
      player.iUserID = 41 + chair;
      player.cChairID = static_cast<std::uint8_t>(chair);
      if (chair != 1) PutName(player.szNickName, "other");
      seats.push_back(gamebase::BuildPlayerJoin(player));
    }
    server.Expect(gamebase::ReqType::Authen, {gamebase::BuildAuthenResult(answer)})
        .ExpectBytes(gamebase::BuildSitRequest(), seats);
    server.Ignore(gamebase::ReqType::KeepAlive);

    ddz::test::TempDir folder;
    std::ofstream(folder.file("rooms.conf")) << "48 7 127.0.0.1 " << server.port() << " 0 24 0 20000 0 0 10 0 1000\n";
    char nick[ddz::LoginRecord::kNickNameSize];
    PutName(nick, "大厅昵称");
    ASSERT_TRUE(shelltest::WriteShippedLoginRecord(folder.file("MbUserLoginData.dat"), 48, nick, "acct42"));

    ddz::ProgramOptions options =
        shelltest::TestRunOptions({folder.path(), std::string(DDZ_SOURCE_DIR) + "/data"}, 400);
    std::string panelBefore = "(no panel)";
    std::string bar = "(no bar)";
    std::string panelAfter = "(no panel)";
    int step = 0;
    options.pacer = [&](double) {
      server.Serve();
      auto* list = dynamic_cast<C_RoomListLayer*>(GameSceneBase::m_pRoomList);
      auto* table = dynamic_cast<SRGameView*>(GameSceneBase::m_pGameView);
      RoomUI* panel = RoomUI::create(RoomUI::kModeCurrent);
      const bool listUp = list != nullptr && list->isRunning() && panel != nullptr && panel->isRunning() &&
                          panel->GetNameLabel() != nullptr;
      if (step == 0 && listUp && !list->getRoomBtn().empty()) {
        panelBefore = panel->GetNameLabel()->getString();
        list->getRoomBtn().front()->OnTap();
        step = 1;
      } else if (step == 1 && table != nullptr && table->isRunning() && server.ScriptDone() &&
                 table->GetPlayerNode(1) != nullptr && table->m_pBottomUI != nullptr &&
                 table->m_pBottomUI->GetNameLabel() != nullptr) {
        bar = table->m_pBottomUI->GetNameLabel()->getString();
        table->QuitGame(nullptr);
        step = 2;
      } else if (step == 2 && listUp) {
        panelAfter = panel->GetNameLabel()->getString();
        cocos2d::Director::getInstance()->end();
      }
      return 0.05f;
    };
    const std::string port = std::to_string(ddz::test::FreeLoopbackPort());
    const char* argv[] = {"ddz", "127.0.0.1", port.c_str(), "3", "0", "1", "42", "t0ken", "0"};
    EXPECT_EQ(ddz::RunProgram(9, argv, std::move(options)), 0);

    EXPECT_EQ(server.mismatches, std::vector<std::string>{});
    EXPECT_EQ(panelBefore, "大厅昵称") << "the login record's nickname";
    EXPECT_EQ(bar, c.shown);
    EXPECT_EQ(panelAfter, c.shown);
    if (::testing::Test::HasFailure()) {
      for (const std::string& line : cocos2d::Log::lines()) std::fprintf(stderr, "%s\n", line.c_str());
    }
    GameViewBase::GetMainSocket().DisconnectServer(0, false);
  }
}

}  // namespace
