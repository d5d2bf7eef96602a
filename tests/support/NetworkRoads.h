// The network road as a player walks it: the whole program on a network
// command line against the loopback game and web servers of tests/support,
// pressed through the window's input, stopping at each screen a player stops
// at. The roads:
// - "classic": the classic room list of the shipped room file (every room's
//   port moved to the loopback game server, two rooms' figures as wide as
//   their fields hold), the quick-start button with its
//   sparkles lit, a room entered on a profile whose store takes no write and
//   its table telling so as it opens, the table left through the quit
//   question, and the list it comes back to;
// - "compete": the tournament list of the shipped matches with its cards
//   counted by the web server, a card's sign-up dialog and its details page,
//   the hourly match's dialog with its ten-digit fee, the sign-up on the
//   match's server, the waiting room (two neighbouring ten-digit prizes,
//   one in 礼券), the promotion screen, the
//   certificate, the list after its 退出, and the list once the shop has
//   brought every holding to ten digits (the first list shows a negative
//   prize holding as 0);
// - "super": the Super game's room list and its rules dialog, opened from
//   the room panel's menu, every game and category of it pressed in turn;
// - "four-rules": the four-player game's room list and its rules window,
//   opened from the room panel's menu, on its card types rolled to the planes;
// - "four": the four-player table over the connection, a new player's first
//   hand played through the own seat's controls (the own turn with the top
//   bar's tasks and a page of the new player's guide, then the result over
//   the cards the hand leaves once the landlord has gone out); every frame
//   the game server sends and every request of the own seat is judged by the
//   table's rules (support/HandReferee.h), and what they refuse is a note.
// Each stop waits for its screen, is looked at once the screen stands still
// (a second at most), then acts as the player would. Besides the layout
// checks, RoadProblems names what a player sees wrong on a stop that no
// general rule of the checks knows. Shared by the gallery (a real window)
// and the headless layout test. No GoogleTest here.
#pragma once

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cardlogic/SRMessages.h"
#include "classic/BottomUIPC.h"
#include "classic/C_RoomListLayer.h"
#include "classic/GameViewPC.h"
#include "classic/RoomUI.h"
#include "compete/CompeteAwardLayer.h"
#include "compete/CompeteGameView.h"
#include "compete/CompeteRoomListLayer.h"
#include "compete/CompeteWaitLayer.h"
#include "compete/RoomInfoItem.h"
#include "compete/SignUpLayer.h"
#include "gamedata/CompeteRecords.h"
#include "gamedata/CompeteWebMsg.h"
#include "gamedata/DdzCompete.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/framework/LobbyNewVac.h"
#include "platform/gamebase/GameBaseProtocol.h"
#include "platform/gamebase/GameMsgBox.h"
#include "platform/gamebase/GameSceneBase.h"
#include "platform/gamebase/RoomBtn.h"
#include "platform/gamebase/RoomListLayer.h"
#include "platform/os/Clock.h"
#include "shell/CompeteProgramSupport.h"
#include "shell/ProgramMain.h"
#include "shell/ProgramRunSupport.h"
#include "support/CompeteMatchFrames.h"
#include "support/GameBaseRecords.h"
#include "support/HandReferee.h"
#include "support/LoopbackGameServer.h"
#include "support/LoopbackWebServer.h"
#include "support/WebPace.h"
#include "support/SRFrames.h"
#include "support/SRWholeHandDriver.h"
#include "support/SuperFrames.h"
#include "support/SuperStages.h"
#include "support/ScreenTour.h"
#include "support/TableLook.h"
#include "support/TempDir.h"
#include "support/UnwritableStore.h"
#include "variants/SRGameView.h"
#include "variants/SuperGameView.h"
#include "widgets/AllGameRuleLayer.h"
#include "widgets/GameRuleLayer.h"
#include "widgets/BottomUI.h"
#include "widgets/PopBtnList.h"
#include "widgets/ResultLayer.h"
#include "widgets/SRResultLayer.h"
#include "MouseClick.h"

namespace netroad {

using ddz::test::Bytes;
using ddz::test::Frames;
using ddz::test::LoopbackGameServer;
using ddz::tour::ShownOnStage;

constexpr int kUser = 42;

// One stop of a road: it waits until `ready` holds, is looked at under its
// name (an empty name: a step without a look), then acts.
struct Stop {
  std::string name;
  std::function<bool()> ready;
  std::function<void()> act;
  // Looked at as soon as it is ready: what moves forever (sparkles) is
  // caught at its moment.
  bool atOnce = false;
};

// A look at a stop: its name, the scene on the stage and the table view when
// a table stands on it (null on a list).
using Look = std::function<void(const std::string& name, cocos2d::Scene* scene, DDZGameView* view)>;

// ---------------------------------------------------------------- the player's hands

// A click at a point of the 1280 x 720 design window (GL points, y up).
inline void TapAt(const cocos2d::Vec2& p) {
  ddz::test::MouseClick(p);
}
// A press in the middle of `node`, when there is one.
inline void Tap(cocos2d::Node* node) {
  if (node != nullptr) shelltest::TapCentre(node);
}
inline void Escape() {
  cocos2d::GLView* window = cocos2d::Director::getInstance()->getOpenGLView();
  window->keyPressed(cocos2d::EventKeyboard::KeyCode::KEY_ESCAPE);
  window->keyReleased(cocos2d::EventKeyboard::KeyCode::KEY_ESCAPE);
}

inline bool Running(const cocos2d::Node* node) { return node != nullptr && node->isRunning() && ShownOnStage(node); }

template <typename T>
T* ListOnStage() {
  auto* list = dynamic_cast<T*>(GameSceneBase::m_pRoomList);
  return Running(list) ? list : nullptr;
}
template <typename T>
T* ViewOnStage() {
  auto* view = dynamic_cast<T*>(GameSceneBase::m_pGameView);
  return Running(view) ? view : nullptr;
}

// ---------------------------------------------------------------- the files of a road

// The shipped room file with every room's port moved to `port`: the rooms a
// player sees, on the one server the road scripts.
//
// With `widest`, the rob room (server 103) and the dearest room (104) show
// figures as wide as their 32-bit fields hold: ten-digit base scores and
// caps, and the dearest room's ten-digit minimum. Neither is the list's
// first room.
inline std::string ShippedRoomsOn(int port, bool widest = false) {
  std::ifstream in(std::string(DDZ_SOURCE_DIR) + "/data/rooms.conf");
  std::string out;
  for (std::string line; std::getline(in, line);) {
    // game_id server_id address port start_hour hours min_money max_money
    // class sub_type base_score super_base_score second_figure.
    std::istringstream fields(line);
    std::vector<std::string> words(std::istream_iterator<std::string>(fields), {});
    if (!line.empty() && line[0] != '#' && words.size() > 3) {
      words[3] = std::to_string(port);
      if (widest && words.size() == 13 && (words[1] == "103" || words[1] == "104")) {
        words[10] = words[12] = "2147483647";
        if (words[1] == "104") {
          words[6] = "2147483646";
          words[7] = "2147483647";
        }
      }
      line.clear();
      for (const std::string& w : words) line += (line.empty() ? "" : " ") + w;
    }
    out += line + "\n";
  }
  return out;
}

// The player the game server names at the login.
inline PlayerNode OwnPlayer(int chair) {
  PlayerNode p = ddz::test::MatchPlayer(kUser, chair);
  p.iMoney = 12000;
  p.iYuanBao = 30;
  std::snprintf(p.szNickName, sizeof p.szNickName, "%s", "Myself");
  std::snprintf(p.szUserName, sizeof p.szUserName, "%s", "myself42");
  return p;
}

inline Bytes LoginAnswer(int chair = 1) {
  gamebase::AuthenResult answer;
  answer.self = OwnPlayer(chair);
  return gamebase::BuildAuthenResult(answer);
}

// ---------------------------------------------------------------- a road

class Road {
 public:
  static constexpr int kStopFrames = 30 * 40;  // a stop not reached in 40 s of the game's time ends the road
  static constexpr int kStillFrames = 30;

  virtual ~Road() = default;
  Road(const Road&) = delete;
  Road& operator=(const Road&) = delete;

  // The stops' names, in order, that a look is given.
  std::vector<std::string> Screens() const {
    std::vector<std::string> names;
    for (const Stop& s : m_vcStops)
      if (!s.name.empty()) names.push_back(s.name);
    return names;
  }
  // Every stop reached.
  bool Finished() const { return m_uNext == m_vcStops.size(); }
  // What the road could not do, and what its servers did not expect.
  std::vector<std::string> Notes() const {
    std::vector<std::string> notes = m_vcNotes;
    for (const LoopbackGameServer* s : Servers())
      for (const std::string& m : s->mismatches) notes.push_back("the game server: " + m);
    if (const ddz::test::HandReferee* referee = Referee())
      for (const std::string& why : referee->Refusals()) notes.push_back("the rules refuse: " + why);
    return notes;
  }
  // The hand messages the road's table rules judged (none on a road that
  // plays no hand).
  std::size_t MessagesJudged() const { return Referee() != nullptr ? Referee()->Judged() : 0; }
  std::size_t RulesRefused() const { return Referee() != nullptr ? Referee()->Refusals().size() : 0; }

  // The whole program on the road's command line, in a window (SDL's
  // offscreen driver where there is no display) or headless; each stop is
  // handed to `look`. Answers the program's exit code.
  int Run(Look look, bool windowed) {
    ddz::ProgramOptions options =
        shelltest::TestRunOptions({m_Folder.path(), std::string(DDZ_SOURCE_DIR) + "/data", DDZ_ART_DIR}, 30 * 60 * 4);
    if (windowed) options.window = ddz::WindowChoice{false, ""};
    options.pacer = [this, look = std::move(look)](double) {
      if (!m_bStarted) {
        m_bStarted = true;
        // The tour's wall-clock time (a Saturday, 14:00 UTC): the hourly
        // match's sign-up minutes are running.
        ddz::os::Clock().SetWallTimeSeconds(ddz::tour::kTourWallTime);
        // The web messages read their address once per process.
        CompeteWebMsg::shareCompeteWebMsg()->LoadWebUrl();
        OnStart();
      }
      ddz::test::WaitForWebActivity();
      for (LoopbackGameServer* s : Servers()) s->Serve();
      Step(look);
      for (LoopbackGameServer* s : Servers()) s->Serve();
      return 1.0f / 30;
    };
    const std::string port = std::to_string(m_iCommandLinePort);
    std::vector<const char*> argv = {"ddz", "127.0.0.1", port.c_str(), "3", "0", "1", "42", "t0ken", "0"};
    if (!windowed) argv.push_back("--headless");
    return ddz::RunProgram(static_cast<int>(argv.size()), argv.data(), std::move(options));
  }

 protected:
  Road() : m_iCommandLinePort(ddz::test::FreeLoopbackPort()) {}
  virtual std::vector<LoopbackGameServer*> Servers() const = 0;
  // The referee of the hand the road plays, if it plays one.
  virtual const ddz::test::HandReferee* Referee() const { return nullptr; }
  // At the first frame, once the program has read its stored settings.
  virtual void OnStart() {}
  // The classic room list shown (looked at under `name`), its menu opened by a click
  // and its help entry clicked: the rules window's road in.
  static std::vector<Stop> ToTheRoomListsHelp(const char* name) {
    return {
        {name, [] { C_RoomListLayer* list = ListOnStage<C_RoomListLayer>();
                   return list != nullptr && !list->getRoomBtn().empty(); },
         [] {
           if (RoomUI* panel = RoomUI::create(RoomUI::kModeCurrent); panel != nullptr && panel->GetMenu() != nullptr)
             Tap(panel->GetMenu()->GetToggle());
         }},
        // The menu open and answering: its last entry is the help.
        {"",
         [] {
           RoomUI* panel = RoomUI::create(RoomUI::kModeCurrent);
           PopBtnList* menu = panel != nullptr ? panel->GetMenu() : nullptr;
           return menu != nullptr && menu->IsOpen() && !menu->GetEntries().empty() &&
                  menu->GetEntries().back()->isTouchEnabled();
         },
         [] { Tap(RoomUI::create(RoomUI::kModeCurrent)->GetMenu()->GetEntries().back()); }},
    };
  }
  void Note(std::string line) { m_vcNotes.push_back(std::move(line)); }

  ddz::test::TempDir m_Folder;
  std::vector<Stop> m_vcStops;
  int m_iCommandLinePort;  // nobody listens there: every room has its own

 private:
  void Step(const Look& look) {
    cocos2d::Director* director = cocos2d::Director::getInstance();
    if (Finished()) {
      director->end();
      return;
    }
    const Stop& stop = m_vcStops[m_uNext];
    if (++m_iWaited == kStopFrames)
      Note("the road stopped before " + (stop.name.empty() ? "step " + std::to_string(m_uNext) : stop.name));
    if (m_iWaited >= kStopFrames) {
      director->end();
      return;
    }
    if (!stop.ready()) {
      m_iStill = 0;
      return;
    }
    cocos2d::Scene* scene = director->getRunningScene();
    if (!stop.atOnce && ddz::tour::AnyActionRuns(scene) && ++m_iStill < kStillFrames) return;
    m_iStill = 0;
    m_iWaited = 0;
    ++m_uNext;
    if (!stop.name.empty()) look(stop.name, scene, ViewOnStage<DDZGameView>());
    if (stop.act) stop.act();
  }

  std::vector<std::string> m_vcNotes;
  std::size_t m_uNext = 0;
  int m_iWaited = 0;
  int m_iStill = 0;
  bool m_bStarted = false;
};

// ---------------------------------------------------------------- the classic road

class ClassicRoad : public Road {
 public:
  ClassicRoad() {
    m_Server.Ignore(gamebase::ReqType::KeepAlive);
    m_Server.Expect(gamebase::ReqType::Authen, {LoginAnswer()});
    std::ofstream(m_Folder.file("rooms.conf")) << ShippedRoomsOn(m_Server.port(), true);
    if (!shelltest::WriteShippedLoginRecord(m_Folder.file("MbUserLoginData.dat"), 62))
      Note("the shipped login record is not whole");
    m_vcStops = {
        {"room-list", [] { return List() != nullptr && !List()->getRoomBtn().empty(); }, nullptr},
        {"quick-start", [] { return List() != nullptr && SparklesLit(List()->GetQuickStartButton()); },
         [] {
           // The first room of the list: the cheapest classic room.
           Tap(List()->getRoomBtn().front()->GetFace());
         },
         true},
        // The profile's store took no write, the room list's neither: the
        // table tells it as it opens.
        {"table-store-notice",
         [] {
           return Table() != nullptr && Running(Table()->GetStartButton()) && Running(Table()->GetStoreNotice());
         },
         [] { Escape(); }},
        {"", [] { return Table() != nullptr && GameMsgBox::shareMessageBox()->IsOpen(); },
         [] { Tap(GameMsgBox::shareMessageBox()->GetButton(true)); }},
        {"room-list-back", [] { return Table() == nullptr && List() != nullptr && !List()->getRoomBtn().empty(); },
         nullptr},
    };
  }

  static C_RoomListLayer* List() { return ListOnStage<C_RoomListLayer>(); }
  static GameViewPC* Table() { return ViewOnStage<GameViewPC>(); }
  // Every sparkle over the quick-start button at its full light.
  static bool SparklesLit(const cocos2d::ui::Button* button) {
    if (!Running(button)) return false;
    int sparkles = 0;
    for (const cocos2d::Node* child : button->getChildren()) {
      const auto* sprite = dynamic_cast<const cocos2d::Sprite*>(child);
      if (sprite == nullptr || sprite->getLocalZOrder() < 2) continue;
      ++sparkles;
      if (sprite->getOpacity() < 255) return false;
    }
    return sparkles > 0;
  }

 protected:
  std::vector<LoopbackGameServer*> Servers() const override { return {&m_Server}; }
  // The profile's store takes no write from here to the road's end (a
  // read-only profile folder).
  void OnStart() override { m_StoreWritesFail.emplace(); }

 private:
  mutable LoopbackGameServer m_Server;
  std::optional<ddz::test::StoreWritesFail> m_StoreWritesFail;
};

// ---------------------------------------------------------------- the Super game's rules road

// The Super game's room list and its rules dialog, opened where a player
// opens it (the room panel's menu, then its help entry), each game of the
// list and each of its categories pressed in turn, and the dialog closed by
// a press outside it. The list shows a room of each Super game type of the
// rule file: the first with every special rule on, so that each entry tied
// to one shows its second title and lines, the second with none, the third
// with the jokers as wildcards. The first game's card types, longer than
// their panel, are rolled with the mouse wheel to their end and looked at
// there, their last line in sight.
class SuperRulesRoad : public Road {
 public:
  static constexpr int kSuperGame = RoomUI::kAllRulesGame;

  SuperRulesRoad() {
    m_Server.Ignore(gamebase::ReqType::KeepAlive);
    const int port = m_Server.port();
    std::ofstream rooms(m_Folder.file("rooms.conf"));
    const int masks[] = {63, 0, 16};
    for (int game = 0; game < 3; ++game)
      rooms << kSuperGame << " " << 301 + game << " 127.0.0.1 " << port << " 0 24 0 200000 " << game << " "
            << masks[game] << " 10 20 1000\n";
    rooms.close();
    if (!shelltest::WriteShippedLoginRecord(m_Folder.file("MbUserLoginData.dat"), kSuperGame))
      Note("the shipped login record is not whole");
    m_vcStops = ToTheRoomListsHelp("super-room-list");
    // Each game's categories, as many as the rule file gives it (four at most).
    std::vector<std::pair<int, int>> tabs;
    const std::vector<int> categories = ShippedRuleTypes();
    for (int game = 0; game < static_cast<int>(categories.size()) && game < AllGameRuleLayer::kMaxGames; ++game)
      for (int category = 0; category < std::min(categories[game], AllGameRuleLayer::kMaxCategories); ++category)
        tabs.emplace_back(game, category);
    if (tabs.empty()) Note("the shipped rule file lists no Super game");
    for (std::size_t i = 0; i < tabs.size(); ++i) {
      const auto [game, category] = tabs[i];
      const std::optional<std::pair<int, int>> next =
          i + 1 < tabs.size() ? std::optional<std::pair<int, int>>(tabs[i + 1]) : std::nullopt;
      const std::string name = "super-rules-" + std::to_string(game + 1) + "-" + std::to_string(category + 1);
      const auto onward = [next] {
        AllGameRuleLayer* dialog = RoomUI::SharedAllGameRule();
        if (!next) TapAt({20, 360});  // beside the dialog
        else if (next->first != dialog->GetCurGame()) Tap(dialog->GetGameButton(next->first));
        else Tap(dialog->GetCategoryButton(next->second));
      };
      const bool rolled = game == 0 && category == kRolledCategory;
      m_vcStops.push_back({name, [game = game, category = category] { return DialogShows(game, category); },
                           rolled ? std::function<void()>([this] { RollToTheEnd(); }) : onward});
      if (rolled)
        m_vcStops.push_back({name + "-rolled", [] { return DialogShows(0, kRolledCategory) && AtTheEnd(); }, onward});
    }
    m_vcStops.push_back({"", [] { return List() != nullptr && !Running(RoomUI::SharedAllGameRule()); }, nullptr});
  }

  static constexpr int kRolledCategory = 1;  // the card types

  static C_RoomListLayer* List() { return ListOnStage<C_RoomListLayer>(); }
  // The open list rolled to its end: the container's foot at the view's,
  // and the last line of its last entry in sight.
  static bool AtTheEnd() {
    const cocos2d::ui::ListView* list = RoomUI::SharedAllGameRule()->GetListView();
    if (list == nullptr || list->getItems().empty() || list->getInnerContainerPosition().y < -0.5f) return false;
    const cocos2d::Node* entry = list->getItems().back()->getChildren().at(0);
    return ddz::tour::WorldBox(entry->getChildren().back()).getMinY() >=
           ddz::tour::WorldBox(list).getMinY() - 0.5f;
  }
  // The wheel rolled over the open list, a notch at a time, to its end (a
  // dozen notches at most).
  void RollToTheEnd() {
    const cocos2d::ui::ListView* list = RoomUI::SharedAllGameRule()->GetListView();
    if (!list->scrollsVertically()) Note("the first game's card types fit their panel: the wheel has nothing to roll");
    const cocos2d::Rect view = ddz::tour::WorldBox(list);
    for (int notch = 0; notch < 12 && !AtTheEnd(); ++notch)
      ddz::test::MouseRoll({view.getMidX(), view.getMidY()}, 1);
  }
  // The dialog open on `game` and `category`, its list filled.
  static bool DialogShows(int game, int category) {
    AllGameRuleLayer* dialog = RoomUI::SharedAllGameRule();
    return Running(dialog) && dialog->GetCurGame() == game && dialog->GetCurCategory(game) == category &&
           Running(dialog->GetGameButtonSel(game)) && Running(dialog->GetCategoryButtonSel(category)) &&
           dialog->GetListView() != nullptr && !dialog->GetListView()->getItems().empty();
  }
  // The number of rule types of each Super game type in the shipped rule
  // file, by game type: its keys "rule_type_<game>_<type>".
  static std::vector<int> ShippedRuleTypes() {
    std::ifstream in(std::string(DDZ_SOURCE_DIR) + "/data/cjddz_all_rule.conf");
    std::vector<int> types;
    for (std::string line; std::getline(in, line);) {
      int game = 0, type = 0;
      if (std::sscanf(line.c_str(), "rule_type_%d_%d", &game, &type) != 2 || game < 0 || type < 0) continue;
      if (static_cast<int>(types.size()) <= game) types.resize(static_cast<std::size_t>(game) + 1, 0);
      types[static_cast<std::size_t>(game)] = std::max(types[static_cast<std::size_t>(game)], type + 1);
    }
    return types;
  }

 protected:
  std::vector<LoopbackGameServer*> Servers() const override { return {&m_Server}; }

 private:
  mutable LoopbackGameServer m_Server;
};

// ---------------------------------------------------------------- the four-player rules road

// The four-player game's room list and its rules window, opened where a
// player opens it (the room panel's menu, then its help entry), its card
// types' tab pressed and the list rolled with the mouse wheel until the
// planes stand in sight below the triples, then on until the planes' last
// sentence is in sight; the window closed by a press outside it. The look
// asserts what it is for: the window open on that tab with the sentences of
// triples and planes, then of the planes whole, wholly inside the list's view.
class FourRulesRoad : public Road {
 public:
  static constexpr int kFourGame = 48;
  static constexpr int kCardTypesTab = 1;
  // Words of the lines each look is for, the lowest last: the triple's one
  // wing, how long a plane is, the plane's two kinds of wings and the values
  // its wings may not have; then the planes' sentences down to the planes
  // that read As both below the 3 and above the K.
  static const std::vector<std::vector<std::string>>& Sentences() {
    static const std::vector<std::string> planes = {"两到十个点数相连的三张，A和2也可以接在3前面",
                                                    "两到六个相连的三张可以带同样数量的对牌作为翅膀",
                                                    "五个相连的三张也可以带五张点数各不相同的单牌，共20张",
                                                    "翅膀的点数不能和飞机的三张相同"};
    static const std::vector<std::vector<std::string>> looks = [] {
      std::vector<std::string> triples = {"一个三张只能带一对牌，不能带单牌"};
      triples.insert(triples.end(), planes.begin(), planes.end());
      std::vector<std::string> whole = planes;
      whole.push_back("只有三种飞机可以同时把A当最小和最大的牌：K-A结尾的飞机带一对A和一对2，"
                      "A-A-A-2-2-2带一对A和一对K，五个相连的三张带3、K、A、A、2");
      return std::vector<std::vector<std::string>>{triples, whole};
    }();
    return looks;
  }

  FourRulesRoad() {
    m_Server.Ignore(gamebase::ReqType::KeepAlive);
    std::ofstream(m_Folder.file("rooms.conf"))
        << kFourGame << " 401 127.0.0.1 " << m_Server.port() << " 0 24 0 200000 0 0 10 0 1000\n";
    if (!shelltest::WriteShippedLoginRecord(m_Folder.file("MbUserLoginData.dat"), kFourGame))
      Note("the shipped login record is not whole");
    m_vcStops = ToTheRoomListsHelp("");
    m_vcStops.insert(m_vcStops.end(), {
        {"",
         [] {
           GameRuleLayer* window = GameViewPC::SharedGameRule();
           return Running(window) && window->GetGameID() == kFourGame &&
                  window->GetTabButtons().size() > static_cast<std::size_t>(kCardTypesTab);
         },
         [] { Tap(GameViewPC::SharedGameRule()->GetTabButtons()[kCardTypesTab]); }},
        {"", [] { return TabShown(); }, [this] { RollToSight(Sentences()[0]); }},
        {"four-rules-card-types", [] { return TabShown(); },
         [this] {
           for (const std::string& why : SentencesOutOfSight(Sentences()[0])) Note(why);
           RollToSight(Sentences()[1]);
         }},
        {"four-rules-planes", [] { return TabShown(); },
         [this] {
           for (const std::string& why : SentencesOutOfSight(Sentences()[1])) Note(why);
           TapAt({20, 360});  // beside the window
         }},
        {"", [] { return List() != nullptr && !Running(GameViewPC::SharedGameRule()); }, nullptr},
    });
  }

  static C_RoomListLayer* List() { return ListOnStage<C_RoomListLayer>(); }
  // The window open on the card types' tab, its list filled.
  static bool TabShown() {
    GameRuleLayer* window = GameViewPC::SharedGameRule();
    return Running(window) && window->GetGameID() == kFourGame && window->GetCurTab() == kCardTypesTab &&
           window->GetSelectedTabButtons().size() > static_cast<std::size_t>(kCardTypesTab) &&
           Running(window->GetSelectedTabButtons()[kCardTypesTab]) && window->GetListView() != nullptr &&
           !window->GetListView()->getItems().empty();
  }
  // The label of the open list whose words hold `words`, or null.
  static const cocos2d::Label* LineSaying(const std::string& words) {
    GameRuleLayer* window = GameViewPC::SharedGameRule();
    std::function<const cocos2d::Label*(const cocos2d::Node*)> find = [&](const cocos2d::Node* n) -> const cocos2d::Label* {
      if (const auto* label = dynamic_cast<const cocos2d::Label*>(n);
          label != nullptr && label->getString().find(words) != std::string::npos)
        return label;
      for (const cocos2d::Node* child : n->getChildren())
        if (const cocos2d::Label* found = find(child)) return found;
      return nullptr;
    };
    return window->GetListView() != nullptr ? find(window->GetListView()) : nullptr;
  }
  // Each of `sentences` not shown whole inside the list's view, said.
  static std::vector<std::string> SentencesOutOfSight(const std::vector<std::string>& sentences) {
    std::vector<std::string> out;
    if (!TabShown()) return {"the four-player rules window is not open on its card types"};
    const cocos2d::Rect view = ddz::tour::WorldBox(GameViewPC::SharedGameRule()->GetListView());
    for (const std::string& words : sentences) {
      const cocos2d::Label* line = LineSaying(words);
      if (line == nullptr) {
        out.push_back("no line of the rules window says " + words);
        continue;
      }
      const cocos2d::Rect box = ddz::tour::WorldBox(line);
      if (!Running(line) || box.getMinY() < view.getMinY() - 0.5f || box.getMaxY() > view.getMaxY() + 0.5f)
        out.push_back("the rules window's line saying " + words + " is not wholly in sight");
    }
    return out;
  }

 protected:
  std::vector<LoopbackGameServer*> Servers() const override { return {&m_Server}; }

 private:
  // The wheel rolled over the list, a notch at a time, until the last of
  // `sentences` is in sight (a dozen notches at most).
  void RollToSight(const std::vector<std::string>& sentences) {
    GameRuleLayer* window = GameViewPC::SharedGameRule();
    const cocos2d::Rect view = ddz::tour::WorldBox(window->GetListView());
    for (int notch = 0; notch < 12; ++notch) {
      const cocos2d::Label* last = LineSaying(sentences.back());
      if (last == nullptr || ddz::tour::WorldBox(last).getMinY() >= view.getMinY()) return;
      ddz::test::MouseRoll({view.getMidX(), view.getMidY()}, 1);
    }
    Note("the wheel did not bring the planes into sight");
  }

  mutable LoopbackGameServer m_Server;
};

// ---------------------------------------------------------------- the tournament road

class CompeteRoad : public Road {
 public:
  static constexpr int kMatchId = 101;  // the free daily match

  CompeteRoad() {
    // The user record's prize holdings: the negative extreme in the first
    // answer (the list shows 0 on its digits, which have no minus), then as
    // much as the two fields add up to.
    m_Web.SetResponder([this](const ddz::test::WebRequest& request) {
      ddz::test::WebAnswer answer = shelltest::CompeteWebAnswer(request);
      constexpr std::size_t kHolds = 61 + offsetof(CompeteUserRecord, iPrizeHold88);
      if (answer.body.size() < 61 + sizeof(CompeteUserRecord)) return answer;
      const bool first = m_iRecordAnswers++ == 0;
      const std::int32_t holds[2] = {first ? INT_MIN : INT_MAX, first ? 0 : 5};
      std::memcpy(answer.body.data() + kHolds, holds, sizeof holds);
      return answer;
    });
    m_Server.Ignore(gamebase::ReqType::KeepAlive);
    m_Server.Ignore(CompeteGameView::kMsgSitDone);
    m_Server.Expect(gamebase::ReqType::Authen, {LoginAnswer()})
        .ExpectThen(CompeteGameView::kMsgSignUp, [](const Bytes&) {
          Frames out = {ddz::test::StartFrame(kMatchId, DdzCompete::getInstance()->m_iSignUpFeeType)};
          out.push_back(gamebase::BuildSitResult(true, 3, 1));
          out.push_back(gamebase::BuildPlayerJoin(ddz::test::MatchPlayer(41, 0)));
          out.push_back(gamebase::BuildPlayerJoin(OwnPlayer(1)));
          out.push_back(gamebase::BuildPlayerJoin(ddz::test::MatchPlayer(43, 2)));
          return out;
        });
    std::ofstream(m_Folder.file("rooms.conf")) << ShippedRoomsOn(m_Server.port());
    std::ofstream(m_Folder.file("server.conf")) << "[release]\nnormal_web_url = " << m_Web.Url("/ddz")
                                                << "\nweb_sign_key = test!key#0123456ab\n";
    if (!shelltest::WriteShippedLoginRecord(m_Folder.file("MbUserLoginData.dat"), CompeteRoomListLayer::kGameID))
      Note("the shipped login record is not whole");
    WriteMatches();
    m_vcStops = {
        // The prize holdings shown 0, and the third match's negative fee
        // refused: its card asks its coins.
        {"compete-list",
         [] {
           return shelltest::EveryCardCounted(List()) && List()->GetNumLabel(2)->getString() == "0" &&
                  List()->GetRoomItems().size() == 3 && List()->GetRoomItems()[2]->GetRoom()->m_iFeeType == 1;
         },
         [] {
           // A touch on the first card (on its prize picture) opens its dialog.
           Tap(List()->GetRoomItems().front()->GetPrizePicture());
         }},
        {"compete-sign-up", [] { return DialogPage() == 0; },
         [] { Tap(SignUpLayer::shareSignUpLayer()->GetPrizeFrame()); }},
        {"compete-sign-up-details", [] { return DialogPage() == 1; },
         [] {
           // Outside the dialog: back to its first page, then closed.
           TapAt({640, 12});
         }},
        {"", [] { return DialogPage() == 0; }, [] { TapAt({640, 12}); }},
        // The hourly match's dialog: its ten-digit fee in the fee box.
        {"", [] { return List() != nullptr && DialogPage() < 0; },
         [] { Tap(List()->GetRoomItems()[1]->GetPrizePicture()); }},
        {"compete-sign-up-fee", [] { return DialogPage() == 0 && DialogFee() == "2147483647"; },
         [] { TapAt({640, 12}); }},
        {"", [] { return List() != nullptr && DialogPage() < 0; },
         [] { Tap(List()->GetRoomItems().front()->GetSignUpButton()); }},
        {"compete-waiting-room",
         [] { return Table() != nullptr && Running(Table()->m_pCompeteWaitLayer) && !ddz::test::MessagesHeld(); },
         [this] {
           m_Server.Send(ddz::test::StageFrame(1, 9));
           m_Server.Send(ddz::test::WaitNumbersFrame(2));
           m_Server.Send(ddz::test::RankFrame(1, 1, 2, 9));
         }},
        {"compete-promotion",
         [] { return Table() != nullptr && Table()->IsPromotionLayerShown() && !ddz::test::MessagesHeld(); },
         [this] {
           ddz::test::AwardFields award;
           award.money = 1000;
           award.rank = 2;
           award.text = YndCodeConvert::U2g("每日免费赛亚军");  // GBK, as the game server sends it
           m_Server.Send(ddz::test::AwardFrame(award));
         }},
        {"compete-certificate",
         [] {
           CompeteAwardLayer* award = Table() != nullptr ? Table()->GetAwardLayer() : nullptr;
           return Running(award) && Running(award->GetQuitButton());
         },
         [] { Tap(Table()->GetAwardLayer()->GetQuitButton()); }},
        // The prize holdings as wide as they get; the shop brings the coins
        // and the yuanbao there too.
        {"compete-list-after-quit",
         [] {
           return Table() == nullptr && shelltest::EveryCardCounted(List()) &&
                  List()->GetNumLabel(2)->getString() == "2147483647";
         },
         [] {
           LobbyVacResult bought;
           bought.iVacStep = 1;
           bought.iMoney = INT_MAX;
           bought.iHolding86 = -1;
           bought.iYuanBao = INT_MAX;
           bought.iYuanBaoExtra = 1;
           bought.rtInfo = "充值成功";
           LobbyNewVacLayer::SetAnswer(bought);
           Tap(List()->GetScreenNode(CompeteRoomListLayer::kNodeRecharge));
         }},
        {"", [] { return List() != nullptr && GameMsgBox::shareMessageBox()->IsOpen(); },
         [] {
           LobbyNewVacLayer::Reset();
           Tap(GameMsgBox::shareMessageBox()->GetButton(true));
         }},
        {"compete-list-widest",
         [] {
           if (List() == nullptr || GameMsgBox::shareMessageBox()->IsOpen()) return false;
           for (int i = 0; i < 3; ++i)
             if (List()->GetNumLabel(i)->getString() != "2147483647") return false;
           return true;
         },
         nullptr},
    };
  }

  static CompeteRoomListLayer* List() { return ListOnStage<CompeteRoomListLayer>(); }
  static CompeteGameView* Table() { return ViewOnStage<CompeteGameView>(); }
  // The sign-up dialog's page on the list, -1 when it is not open.
  static int DialogPage() {
    SignUpLayer* dialog = SignUpLayer::shareSignUpLayer();
    return Running(dialog) && dialog->getParent() == List() ? dialog->GetPage() : -1;
  }
  // The amount the open dialog's fee entry shows ("" for none).
  static std::string DialogFee() {
    const cocos2d::Node* entry = DialogPage() == 0 ? SignUpLayer::shareSignUpLayer()->GetFeeEntry() : nullptr;
    const auto* amount = entry != nullptr && !entry->getChildren().empty()
                             ? dynamic_cast<const cocos2d::Label*>(entry->getChildren().at(0))
                             : nullptr;
    return amount != nullptr ? amount->getString() : "";
  }

 protected:
  std::vector<LoopbackGameServer*> Servers() const override { return {&m_Server}; }

 private:
  // The shipped matches, the free one played over nine players in three
  // stages (the shipped one has two, and a two-stage match never shows the
  // promotion screen).
  void WriteMatches() {
    std::ifstream shipped(std::string(DDZ_SOURCE_DIR) + "/data/compete_matches.conf");
    std::string matches((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"first_players = 6\n", "first_players = 9\n"},
                                   {"last_players = 6\n", "last_players = 9\n"},
                                   {"text2 = 满6人开赛", "text2 = 满9人开赛"},
                                   {"stages = 6;3\n", "stages = 9;6;3\n"},
                                   // Prizes and fees as wide as their 32-bit fields hold.
                                   {"2-3-1-20;4-6-4-5000\n", "2-3-2-2147483647;4-6-4-2147483647\n"},
                                   {"second_prizes = 1-1-5-1\n", "second_prizes = 1-1-5-2147483647\n"},
                                   {"4-10-4-20000\n", "4-10-4-2147483647\n"},
                                   {"fees = 1-5000\n", "fees = 1-2147483647\n"},
                                   // A fee below 0, which the list refuses.
                                   {"fees = 2-50;1-20000\n", "fees = 2--50;1-20000\n"}}) {
      const std::size_t at = matches.find(from);
      if (at == std::string::npos) {
        Note("the shipped match file has no line \"" + from.substr(0, from.size() - 1) + "\"");
        continue;
      }
      matches.replace(at, from.size(), to);
    }
    std::ofstream(m_Folder.file("compete_matches.conf")) << matches;
  }

  mutable LoopbackGameServer m_Server;
  std::atomic<int> m_iRecordAnswers{0};  // the user records the web server sent (its thread counts)
  ddz::test::LoopbackWebServer m_Web;
};

// ---------------------------------------------------------------- the four-player road

class FourPlayerRoad : public Road {
 public:
  FourPlayerRoad() {
    m_Server.Ignore(gamebase::ReqType::KeepAlive);
    using namespace srtest;
    DealFields deal;
    deal.own = SomeHand();
    deal.golden = 5;
    // Chair 0, which bids first, receives the marked card.
    deal.landerCard = Card(2, 4);
    Frames seated = {gamebase::BuildSitResult(true, 3, 1)};
    for (int chair = 0; chair < 4; ++chair)
      seated.push_back(gamebase::BuildPlayerJoin(chair == 1 ? OwnPlayer(1) : ddz::test::MatchPlayer(40 + chair, chair)));
    // Chair 0 bids 3 and leads a pair of 4s; the own seat, a farmer, follows
    // with the hint's pairs while it can, the two seats after it pass, and
    // the landlord beats each pair, then leads a pair straight of twelve
    // pairs and goes out with the big joker.
    const std::vector<std::uint8_t> bottom = {Card(2, 3), Card(2, 4), Card(2, 5), Card(2, 6),
                                              Card(3, 3), Card(3, 4), Card(3, 5), Card(3, 6)};
    std::vector<std::uint8_t> pairs;
    for (int v : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1}) {
      pairs.push_back(Card(2, v));
      pairs.push_back(Card(3, v));
    }
    Frames hand = {Deal(deal), Turn(sr::ServerType::BidTurn, 0), Bid(0, 3), Landlord(0, 3, bottom),
                   Turn(sr::ServerType::PlayTurn, 0), Played(0, {Card(2, 4), Card(3, 4)}),
                   Turn(sr::ServerType::PlayTurn, 1)};
    for (const Frame& f : Judged(hand)) seated.push_back(f);
    const std::vector<std::vector<std::uint8_t>> landlord = {
        {Card(2, 9), Card(3, 9)}, {Card(2, 1), Card(3, 1)}, {16, 16}, pairs, {17}};
    m_Server.Expect(gamebase::ReqType::Authen, {LoginAnswer()}).ExpectBytes(gamebase::BuildSitRequest(), seated);
    for (std::size_t i = 0; i < landlord.size(); ++i) {
      const bool last = i + 1 == landlord.size();
      m_Server.ExpectThen(sr::MsgType::Play, [this, play = landlord[i], last](const Bytes& request) {
        ++m_uOwnPlays;
        m_Referee.FeedRequest(request);
        Frames out = {Played(1, CardsOf(request)), Turn(sr::ServerType::PlayTurn, 2), Played(2, {}),
                      Turn(sr::ServerType::PlayTurn, 3), Played(3, {}), Turn(sr::ServerType::PlayTurn, 0),
                      Played(0, play)};
        if (!last) {
          out.push_back(Turn(sr::ServerType::PlayTurn, 1));
          return Judged(out);
        }
        // Base 10 x the bid 3, no doubling: each farmer loses 30, the
        // landlord wins 90; the farmers keep what they hold (the two seats
        // after the own one never played: what the decks leave them).
        ResultFields result;
        result.scores = {90, -30, -30, -30};
        result.fees = {5, 5, 5, 5};
        std::vector<int> rest = FarmersCards();
        for (std::size_t k = 0; k < rest.size(); ++k)
          result.cards[k < 25 ? 2 : 3].push_back(ddz::CodeToCardByte(rest[k]));
        out.push_back(Result(result));
        return Judged(out);
      });
    }
    std::ofstream(m_Folder.file("rooms.conf")) << "# no rooms: the login goes to the command line's server\n";
    m_iCommandLinePort = m_Server.port();
    if (!shelltest::WriteShippedLoginRecord(m_Folder.file("MbUserLoginData.dat"), 48))
      Note("the shipped login record is not whole");
    m_vcStops = {
        {"four-own-turn",
         [this] {
           SRGameView* view = Table();
           if (view == nullptr || view->GetSelfHand() == nullptr) return false;
           cocos2d::ui::Button* play = view->GetSelfHand()->GetMainButton(SelfHandCard::kBtnPlay);
           return Running(play) && !Running(view->GetResultLayer()) && m_iPlays == 0 &&
                  ddz::tour::GuidePageInFullLight(view);
         },
         [this] { Drive(); }},
        {"",
         [this] {
           Drive();
           return m_uOwnPlays >= m_uLandlordPlays;
         },
         nullptr},
        {"four-result",
         [] {
           SRGameView* view = Table();
           SRResultLayer* screen = view != nullptr ? view->GetResultLayer() : nullptr;
           return Running(screen) && Running(screen->GetContinueButton()) &&
                  !ddz::tour::Moving(screen->GetContinueButton());
         },
         nullptr},
    };
    m_uLandlordPlays = landlord.size();
  }

  static SRGameView* Table() { return ViewOnStage<SRGameView>(); }

 protected:
  std::vector<LoopbackGameServer*> Servers() const override { return {&m_Server}; }
  const ddz::test::HandReferee* Referee() const override { return &m_Referee; }
  // A new player, whatever the profile's guide count: the guide follows the deal.
  void OnStart() override { ddz::test::AsNewPlayer(); }

 private:
  // The card bytes of a play request.
  static std::vector<std::uint8_t> CardsOf(const Bytes& play) {
    std::vector<std::uint8_t> cards;
    if (play.size() < ddz::sr::MsgSize::Play) return cards;
    for (int i = 0; i < play[44] && i < 36; ++i) cards.push_back(play[static_cast<std::size_t>(8 + i)]);
    return cards;
  }
  // `frames`, judged in the order the server sends them.
  Frames Judged(Frames frames) {
    for (const Bytes& f : frames) m_Referee.Feed(f);
    return frames;
  }
  // The two decks less what the own seat was dealt and the landlord's 33
  // cards: what chairs 2 and 3 hold, which never play.
  static std::vector<int> FarmersCards() {
    std::vector<int> rest;
    for (int deck = 0; deck < 2; ++deck)
      for (int code = 0; code <= ddz::kMaxCardCode; ++code)
        if (ddz::IsValidCardCode(code) && code != ddz::kWildcardCode) rest.push_back(code);
    const auto drop = [&rest](int code) {
      const auto at = std::find(rest.begin(), rest.end(), code);
      if (at != rest.end()) rest.erase(at);
    };
    for (std::uint8_t b : srtest::SomeHand()) drop(ddz::CardByteToCode(b));
    for (const std::uint8_t b : {srtest::Card(2, 4), srtest::Card(3, 4), srtest::Card(2, 9), srtest::Card(3, 9),
                                 srtest::Card(2, 1), srtest::Card(3, 1), std::uint8_t{16}, std::uint8_t{16},
                                 std::uint8_t{17}})
      drop(ddz::CardByteToCode(b));
    for (int v : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1}) {
      drop(ddz::CardByteToCode(srtest::Card(2, v)));
      drop(ddz::CardByteToCode(srtest::Card(3, v)));
    }
    return rest;
  }
  // The own seat's turn, played through its controls.
  void Drive() {
    SRGameView* view = Table();
    if (view == nullptr) return;
    if (!m_pDriver || m_pDriven != view) {
      m_pDriver = std::make_unique<srtest::SROwnSeatDriver>(view, cocos2d::Director::getInstance()->getOpenGLView());
      m_pDriven = view;
    }
    if (Running(view->GetResultLayer())) return;
    if (m_pDriver->Step()) m_iPlays = m_pDriver->plays;
  }

  mutable LoopbackGameServer m_Server;
  ddz::test::HandReferee m_Referee = ddz::test::HandReferee::FourPlayer();
  std::size_t m_uLandlordPlays = 0;
  std::size_t m_uOwnPlays = 0;  // the own seat's plays and passes the server took
  std::unique_ptr<srtest::SROwnSeatDriver> m_pDriver;
  SRGameView* m_pDriven = nullptr;
  int m_iPlays = 0;
};

// ---------------------------------------------------------------- the Super table's result road

// The Super table of `mode` over the connection, to a hand's result that
// keeps the player seated (small-button type 1): the seats taken, the staged
// deal of the mode (support/SuperStages.h), chair 0 named the landlord on a
// bid of 3, and the farmers' win (the plays between are the server's alone:
// no look stops there), whose window is looked at. Each farmer wins the
// base 40 x the bid (where the seats bid scores) x the multiple 1, and the
// landlord pays what they win; the farmer who went out keeps no card (the
// own seat on the two-seat table, else chair 2), the landlord keeps its
// twenty, and on the two-seat table the third block holds the cards out of
// the game. Its continue is pressed, and the table asks the server for the
// next hand with a ready (the road ends when the server has it). The table
// has no mini-game: the window is the one of type 0. The hand is a new
// player's first, so the guide's tips begin with its play.
class SuperResultRoad : public Road {
 public:
  static constexpr int kKeepSeated = 1;

  explicit SuperResultRoad(int mode) {
    m_Server.Ignore(gamebase::ReqType::KeepAlive);
    m_Server.Ignore(ddz::classic::MsgType::DealReceived);
    const bool twoSeats = mode == ddz::PlayerCountMode::TwoSeat;
    const supertest::SuperDeal deal = supertest::StagedDeal(mode);
    Frames seated = {gamebase::BuildSitResult(true, 3, 1)};
    for (int chair = 0; chair < (twoSeats ? 2 : 3); ++chair)
      seated.push_back(
          gamebase::BuildPlayerJoin(chair == 1 ? OwnPlayer(1) : ddz::test::MatchPlayer(40 + chair, chair)));
    seated.push_back(supertest::ModeMsg(mode));
    seated.push_back(supertest::DealOfChairs(deal.chairs, 0x25, 0, kBase, 0));
    seated.push_back(supertest::Landlord(0, kBid, deal.bottom[0], deal.bottom[1], deal.bottom[2]));
    std::array<std::vector<std::uint8_t>, 3> kept;
    kept[0] = deal.chairs[0];
    kept[0].insert(kept[0].end(), deal.bottom.begin(), deal.bottom.end());
    const int stake = kBase * (mode == ddz::PlayerCountMode::ThreeSeat ? kBid : 1);
    if (twoSeats) {
      kept[2] = supertest::TwoSeatOutOfTheGame();
      seated.push_back(supertest::ResultOfChairs({-stake, stake}, kept, 0, kKeepSeated));
    } else {
      kept[1] = deal.chairs[1];
      seated.push_back(supertest::ResultOfChairs({-2 * stake, stake, stake}, kept, 0, kKeepSeated));
    }
    // As the frames travel: their whole length in bytes 2-3.
    for (Bytes& f : seated) {
      f[2] = static_cast<std::uint8_t>(f.size() & 0xff);
      f[3] = static_cast<std::uint8_t>(f.size() >> 8);
    }
    m_Server.Expect(gamebase::ReqType::Authen, {LoginAnswer()})
        .ExpectBytes(gamebase::BuildSitRequest(), seated)
        .Expect(gamebase::ReqType::Ready, {});
    std::ofstream(m_Folder.file("rooms.conf")) << "# no rooms: the login goes to the command line's server\n";
    m_iCommandLinePort = m_Server.port();
    if (!shelltest::WriteShippedLoginRecord(m_Folder.file("MbUserLoginData.dat"), SuperGameView::kGameId))
      Note("the shipped login record is not whole");
    m_vcStops = {
        {"super-result-" + std::to_string(mode) + "-kept-seated",
         [] {
           SuperGameView* view = Table();
           ResultLayer* screen = view != nullptr ? view->GetResultScreen() : nullptr;
           return Running(screen) && screen->GetButton(ResultLayer::kBtnContinue) != nullptr &&
                  ddz::tour::ResultWindowAtRest(*view);
         },
         [] { Tap(Table()->GetResultScreen()->GetButton(ResultLayer::kBtnContinue)); }},
        // The continue asks for the next hand at this table.
        {"", [this] { return m_Server.ScriptDone(); }, nullptr},
    };
  }

  static SuperGameView* Table() { return ViewOnStage<SuperGameView>(); }

 protected:
  static constexpr int kBase = 40;
  static constexpr int kBid = 3;
  std::vector<LoopbackGameServer*> Servers() const override { return {&m_Server}; }
  // A new player's first hand: its guide, begun with the play, goes with
  // the hand and shows nothing at the result.
  void OnStart() override { ddz::test::AsNewPlayer(); }

 private:
  mutable LoopbackGameServer m_Server;
};

// What a player sees wrong on a stop of the road that the layout checks do
// not judge: a box left open over a room list (the list waits for nothing),
// a room list's card of a room another list enters, and an empty name where
// the room panel or the table's bottom bar names the player.
inline std::vector<std::string> RoadProblems(DDZGameView* view) {
  std::vector<std::string> found;
  RoomListLayer* list = GameSceneBase::m_pRoomList;
  if (view == nullptr && Running(list)) {
    GameMsgBox* box = GameMsgBox::shareMessageBox();
    if (box->IsOpen() || Running(box)) found.push_back("a box is left open over the room list: " + box->GetText());
    for (RoomBtn* button : list->getRoomBtn())
      if (button->GetRoomItemInfo() != nullptr && button->GetRoomItemInfo()->iGameID == CompeteRoomListLayer::kGameID)
        found.push_back("the classic room list shows a card of a tournament room");
    if (RoomUI* panel = RoomUI::create(RoomUI::kModeCurrent);
        Running(panel) && panel->GetNameLabel() != nullptr && panel->GetNameLabel()->getString().empty())
      found.push_back("the room panel shows no name");
    // A dialog the menu opened (the rules, the settings) stands alone.
    std::function<bool(const cocos2d::Node*)> dialogOpen = [&](const cocos2d::Node* n) {
      if (auto* layer = dynamic_cast<const YndGameLayer*>(n); layer != nullptr && layer->m_bModalFlag && Running(layer))
        return true;
      for (const cocos2d::Node* child : n->getChildren())
        if (dialogOpen(child)) return true;
      return false;
    };
    if (RoomUI* panel = RoomUI::create(RoomUI::kModeCurrent);
        Running(panel) && panel->GetMenu() != nullptr && panel->GetMenu()->IsOpen() && dialogOpen(list))
      found.push_back("the room panel's menu stays open beside the dialog it opened");
  }
  if (view != nullptr) {
    const cocos2d::Label* name = nullptr;
    if (view->m_pBottomUI != nullptr) name = view->m_pBottomUI->GetNameLabel();
    if (auto* pc = dynamic_cast<GameViewPC*>(view); pc != nullptr && pc->m_pBottomUIPC != nullptr)
      name = pc->m_pBottomUIPC->GetNameLabel();
    if (name != nullptr && Running(name) && name->getString().empty()) found.push_back("the bottom bar shows no name");
  }
  return found;
}

// What a player would object to on a stop: the layout checks of the screen
// (the table's on a table), and what RoadProblems finds.
inline std::vector<std::string> LookAt(cocos2d::Scene* scene, DDZGameView* view) {
  std::vector<std::string> found = ddz::tour::CheckLayout(scene, nullptr);
  for (std::string& p : view != nullptr ? ddz::tour::CheckTable(scene, *view) : ddz::tour::CheckScreen(scene))
    found.push_back(std::move(p));
  for (std::string& p : RoadProblems(view)) found.push_back(std::move(p));
  return found;
}

// The road of a name ("classic", "compete", "four", "four-rules", "super", and
// "super-result-0", "-1", "-2" by the Super table's mode); null for another
// name.
inline std::unique_ptr<Road> MakeRoad(const std::string& name) {
  for (int mode = 0; mode < 3; ++mode)
    if (name == "super-result-" + std::to_string(mode)) return std::make_unique<SuperResultRoad>(mode);
  if (name == "classic") return std::make_unique<ClassicRoad>();
  if (name == "compete") return std::make_unique<CompeteRoad>();
  if (name == "four") return std::make_unique<FourPlayerRoad>();
  if (name == "super") return std::make_unique<SuperRulesRoad>();
  if (name == "four-rules") return std::make_unique<FourRulesRoad>();
  return nullptr;
}

}  // namespace netroad
