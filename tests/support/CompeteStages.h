// The tournament table staged for a look, through a whole match: the waiting
// room (with its sign-up toast, then with the count of signed-up players),
// the start banner, a dealt hand and the hand in play, the own seat on
// auto-play (its time-out passes; the hand plays on until the landlord has
// no card left), the hand's result with its amounts, then the wait tip, the
// promotion screen, the move to the next
// stage's server (a pair of loopback game servers: the second one logs the
// table in again, seats it and deals), the table after the move, and the
// award certificate. Each stage hands the view the game server's frames
// directly (the move's new server sends its own), each judged by the table's
// referee (support/HandReferee.h), the own seat's plays echoed from the
// requests its hand sent; CompeteStageRun's pacer
// runs the frames between two stages so that what a stage starts comes to
// rest, then hands the stage to its look. The program runs on the
// single-player command line with a scene that makes a StagedCompeteView,
// whose local server plays nothing: it only seats the table. No GoogleTest
// here.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cards/Vell_SpriteCardManage.h"
#include "compete/CompeteGameView.h"
#include "compete/CompeteRoomListLayer.h"
#include "gamedata/CompeteGameInfo.h"
#include "gamedata/CompeteMatchFile.h"
#include "platform/engine/Director.h"
#include "platform/framework/YndCodeConvert.h"
#include "platform/gamebase/GameBaseProtocol.h"
#include "platform/gamebase/GameViewBase.h"
#include "platform/gamebase/SingleServerBase.h"
#include "support/CompeteMatchFrames.h"
#include "support/LoopbackGameServer.h"
#include "support/OwnSeatStages.h"
#include "support/PanelStages.h"
#include "support/StageRun.h"

namespace competestage {

using Bytes = std::vector<std::uint8_t>;

constexpr int kMatchId = 102;  // the shipped match with four stages
constexpr int kUser = 42;
constexpr int kOwnChair = 1;

// ---- a hand's frames ----
// The staged deal, chair by chair, and its bottom cards: the own chair (1)
// holds 3..K of spades, A, 2, both jokers and 3♥ 4♥; chair 0, the landlord,
// the pair of 5s and the pair of 2s it plays, and its last cards: four
// triples, 6 to 9, with the wings 3, 5, J and K; chair 2 the pair of kings
// it plays and the rest. Card bytes: (suit << 5) | v.
constexpr std::uint8_t C(int suit, int v) { return static_cast<std::uint8_t>((suit << 5) | v); }
inline const std::array<std::uint8_t, 3>& BottomCards() {
  static const std::array<std::uint8_t, 3> bottom = {C(2, 5), C(2, 6), C(2, 7)};
  return bottom;
}
inline std::vector<std::uint8_t> StagedChair(int chair) {
  if (chair == kOwnChair) return {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 2, 16, 17, 0x23, 0x24};
  if (chair == 0)
    return {C(3, 5), C(2, 2), C(3, 2), C(1, 6), C(3, 6), C(1, 7), C(3, 7), C(1, 8), C(2, 8),
            C(3, 8), C(1, 9), C(2, 9), C(3, 9), C(1, 5), C(2, 3), C(2, 11), C(2, 13)};
  return {C(1, 10), C(1, 11), C(1, 12), C(1, 13), C(1, 1), C(1, 2), C(2, 1), C(2, 4), C(2, 10),
          C(2, 12), C(3, 1), C(3, 3), C(3, 4), C(3, 10), C(3, 11), C(3, 12), C(3, 13)};
}
inline std::vector<std::uint8_t> LandlordsLastCards() {
  std::vector<std::uint8_t> cards;
  for (int v = 6; v <= 9; ++v)
    for (int suit : {1, 2, 3}) cards.push_back(C(suit, v));
  for (std::uint8_t wing : {C(2, 3), C(1, 5), C(2, 11), C(2, 13)}) cards.push_back(wing);
  return cards;
}
// The base score: base x the final bid 3 the widest figure the top bar's
// 底分 shows (five digits); the landlord wins twice what a farmer loses.
constexpr int kStagedBase = 33333;
constexpr int kFarmerLoses = kStagedBase * 3;
constexpr int kLandlordWins = 2 * kFarmerLoses;

inline Bytes Deal(int tableNum) {
  Bytes f = ddz::test::MatchFrame(CompeteGameView::kMsgDeal, CompeteGameView::kDealSize);
  f[9] = 0x25;  // the face-up card, 5♥, at table number 0, which holds it
  f[10] = 0;
  f[11] = 2;
  for (int chair = 0; chair < 3; ++chair) {
    const std::vector<std::uint8_t> cards = StagedChair(chair);
    for (int i = 0; i < 17; ++i) f[35 + 17 * chair + i] = cards[static_cast<std::size_t>(i)];
  }
  ddz::test::PutBig(f, 88, kStagedBase);
  // The seats' scores as wide as their fields hold, for their boxes.
  const int scores[3] = {-2147483647 - 1, 2147483647, 1999999999};
  for (int t = 0; t < 3; ++t) ddz::test::PutBig(f, 96 + 4 * t, scores[t]);
  ddz::test::PutLittle(f, 108, tableNum);
  return f;
}
inline Bytes AtTable(int type, int tableNum, std::size_t size) {
  Bytes f = ddz::test::MatchFrame(type, size);
  f[8] = static_cast<std::uint8_t>(tableNum);
  return f;
}
inline Bytes Landlord(int tableNum, int score) {
  Bytes f = AtTable(CompeteGameView::kMsgLandlord, tableNum, 13);
  f[9] = static_cast<std::uint8_t>(score);
  for (int i = 0; i < 3; ++i) f[10 + static_cast<std::size_t>(i)] = BottomCards()[static_cast<std::size_t>(i)];
  return f;
}
inline Bytes Bid(int tableNum, int score) {
  Bytes f = AtTable(CompeteGameView::kMsgBidResult, tableNum, 10);
  f[9] = static_cast<std::uint8_t>(score);
  return f;
}
inline Bytes Played(int tableNum, const std::vector<std::uint8_t>& cards) {
  Bytes f = AtTable(CompeteGameView::kMsgPlayed, tableNum, 36);
  for (std::size_t i = 0; i < cards.size(); ++i) f[9 + i] = cards[i];
  f[29] = static_cast<std::uint8_t>(cards.size());
  return f;
}
// The award: a prize as wide as its 32-bit field holds (ten digits).
constexpr int kWonAmount = 2000000000;
// The hand's result: the landlord won; each table's change and the cards
// each kept (the other tables' shown face-up beside the amounts).
inline Bytes Result(const std::array<int, 3>& changes, const std::array<std::vector<std::uint8_t>, 3>& kept) {
  Bytes f = ddz::test::MatchFrame(237, 288);
  f[8] = 1;
  for (std::size_t t = 0; t < 3; ++t)
    for (std::size_t i = 0; i < kept[t].size() && i < 20; ++i) f[14 + 20 * t + i] = kept[t][i];
  for (std::size_t t = 0; t < 3; ++t) ddz::test::PutLittle(f, 76 + 4 * t, changes[t]);
  return f;
}
// The cards table `chair` keeps at the result: its deal less what it played.
inline std::vector<std::uint8_t> Kept(int chair) {
  std::vector<std::uint8_t> cards = StagedChair(chair);
  if (chair == 2) cards.erase(std::remove_if(cards.begin(), cards.end(),
                                             [](std::uint8_t b) { return b == C(1, 13) || b == C(3, 13); }),
                              cards.end());
  return chair == 0 ? std::vector<std::uint8_t>{} : cards;
}

class StagedCompeteView : public ddz::test::RefereedView<CompeteGameView> {
 public:
  StagedCompeteView(GameSceneBase* scene, YndLoadingBase* loading) : RefereedView(scene, loading) {
    SetReferee(ddz::test::HandReferee::Compete());
  }
  SingleServerBase* CallBackCreateSingleServer() override {
    m_Server = std::make_unique<ddz::test::SilentServer>(this);
    return m_Server.get();
  }
  // The echo of the own hand's last play request, as the game server sends it.
  void EchoOwnPlay() {
    const std::vector<std::uint8_t> r = TakeRequest(ddz::classic::MsgType::Play);
    if (r.size() < 29) return;
    Deliver(Played(kOwnChair, std::vector<std::uint8_t>(r.begin() + 8, r.begin() + 8 + std::min<int>(r[28], 20))));
  }
  std::unique_ptr<ddz::test::SilentServer> m_Server;
};

// Hands `frame` to the view's dispatcher as the game base would (a result to
// its callback); on the staged table its referee judges it first.
inline void Deliver(CompeteGameView& view, const Bytes& frame) {
  if (auto* staged = dynamic_cast<StagedCompeteView*>(&view)) return staged->Deliver(frame);
  std::vector<char> bytes(frame.begin(), frame.end());
  view.CallBackHandleMainSocketNetMsg(bytes.data(), static_cast<int>(bytes.size()));
}

// What the stages share: the pair of game servers the move goes through.
struct StageWorld {
  std::unique_ptr<ddz::test::LoopbackGameServer> first;
  std::unique_ptr<ddz::test::LoopbackGameServer> second;
  void Serve() {
    if (first) first->Serve();
    if (second) second->Serve();
  }
};

struct CompeteStage {
  const char* name;
  int settleFrames;  // frames the run waits after the stage before it looks
  void (*act)(CompeteGameView& view, StageWorld& world);
};

inline const std::vector<CompeteStage>& CompeteStages() {
  static const std::vector<CompeteStage> stages = {
      {"waiting-room", 30,
       [](CompeteGameView& view, StageWorld&) {
         // The single-player seats, then the table as the match's server
         // shows it.
         if (view.GetPlayerNode(DDZGameView::kOwnSeat) == nullptr) view.SendSitReq();
         GameViewBase::m_GlobalInfo.iPlayMode = 0;
         const char* names[] = {"East wind", "Myself", "West wind"};
         for (int seat = 0; seat < 3; ++seat) {
           if (PlayerNode* player = view.GetPlayerNode(seat)) {
             std::snprintf(player->szNickName, sizeof player->szNickName, "%s", names[seat]);
             std::snprintf(player->szUserName, sizeof player->szUserName, "%s", names[seat]);
           }
         }
         for (int seat = 0; seat < 3; ++seat)
           if (view.GetPlayerNode(seat) != nullptr) view.CallBackPlayerJoinTable(seat);
         if (g_vcCompeteRoomTable.empty()) ddz::LoadCompeteMatchFile(ddz::kCompeteMatchFile, g_vcCompeteRoomTable);
         Deliver(view, ddz::test::StartFrame(kMatchId, 0));
       }},
      {"waiting-count", 100, [](CompeteGameView& view, StageWorld&) { Deliver(view, ddz::test::StageFrame(0, 3)); }},
      {"start-banner", 20, [](CompeteGameView& view, StageWorld&) { Deliver(view, ddz::test::StageFrame(1, 30)); }},
      {"deal", 260, [](CompeteGameView& view, StageWorld&) { Deliver(view, Deal(7)); }},
      {"hand", 90,
       [](CompeteGameView& view, StageWorld&) {
         // Table 0 bids first and bids 3, which ends the bidding.
         Deliver(view, AtTable(CompeteGameView::kMsgBidTurn, 0, 9));
         Deliver(view, Bid(0, 3));
         Deliver(view, Landlord(0, 3));
         Deliver(view, AtTable(CompeteGameView::kMsgPlayTurn, 0, 9));
         Deliver(view, Played(0, {0x45, 0x65}));
         Deliver(view, AtTable(CompeteGameView::kMsgPlayTurn, kOwnChair, 9));
         // The ranking the bar's rank panel opens.
         Deliver(view, ddz::test::RankListFrame(
                           7, 4, 30, {{"Ming", 120}, {"Hong", 96}, {"Gang", 90}, {"Li", 84}, {"Myself", 60}}));
       }},
      {"auto-play", 30,
       [](CompeteGameView& view, StageWorld&) {
         // The own clock runs out: the time-out pass puts the seat on auto-play.
         if (Vell_SpriteCardManage* hand = view.m_pHandCard[DDZGameView::kOwnSeat]) hand->OnAutoOperate();
       }},
      // The hand goes on: the own time-out pass, table 2's kings, the
      // landlord's 2s, the own seat's automatic pass (its clock runs out).
      {"_hand-goes-on", 30,
       [](CompeteGameView& view, StageWorld&) {
         if (auto* staged = dynamic_cast<StagedCompeteView*>(&view)) staged->EchoOwnPlay();
         Deliver(view, AtTable(CompeteGameView::kMsgPlayTurn, 2, 9));
         Deliver(view, Played(2, {C(1, 13), C(3, 13)}));
         Deliver(view, AtTable(CompeteGameView::kMsgPlayTurn, 0, 9));
         Deliver(view, Played(0, {C(2, 2), C(3, 2)}));
         Deliver(view, AtTable(CompeteGameView::kMsgPlayTurn, kOwnChair, 9));
       }},
      // Table 2 passes and the landlord goes out with its last cards.
      {"_landlord-goes-out", 30,
       [](CompeteGameView& view, StageWorld&) {
         if (auto* staged = dynamic_cast<StagedCompeteView*>(&view)) staged->EchoOwnPlay();
         Deliver(view, AtTable(CompeteGameView::kMsgPlayTurn, 2, 9));
         Deliver(view, Played(2, {}));
         Deliver(view, AtTable(CompeteGameView::kMsgPlayTurn, 0, 9));
         Deliver(view, Played(0, LandlordsLastCards()));
       }},
      // The result while its amounts stand (counted up, before it quits): the
      // landlord's win, each farmer's loss, and what the farmers kept.
      {"result", 110,
       [](CompeteGameView& view, StageWorld&) {
         Deliver(view, Result({kLandlordWins, -kFarmerLoses, -kFarmerLoses}, {Kept(0), Kept(1), Kept(2)}));
       }},
      // The result has quit: the table waits for the other tables.
      {"result-wait", 30, [](CompeteGameView&, StageWorld&) {}},
      {"promotion", 150,
       [](CompeteGameView& view, StageWorld&) {
         Deliver(view, ddz::test::WaitNumbersFrame(2));
         Deliver(view, ddz::test::RankFrame(1, 1, 5, 12));
       }},
      {"server-move", 60,
       [](CompeteGameView& view, StageWorld& world) {
         // The next stage's server logs the table in again, seats it at
         // table 3 with two others and deals once the seat is taken.
         auto pair = ddz::test::ServerPair();
         world.first = std::move(pair.first);
         world.second = std::move(pair.second);
         if (!world.first || !world.second) return;
         GlobalInfo& info = GameViewBase::m_GlobalInfo;
         info.iUserID = kUser;
         std::snprintf(info.szServerIP, sizeof info.szServerIP, "127.0.0.1");
         info.iServerPort = static_cast<std::uint16_t>(world.first->port());
         world.second->Ignore(gamebase::ReqType::KeepAlive);
         gamebase::AuthenResult login;
         login.self = ddz::test::MatchPlayer(kUser, kOwnChair);
         world.second
             ->Expect(gamebase::ReqType::Authen,
                      {gamebase::BuildAuthenResult(login), gamebase::BuildSitResult(true, 3, kOwnChair),
                       gamebase::BuildPlayerJoin(ddz::test::MatchPlayer(51, 0)),
                       gamebase::BuildPlayerJoin(ddz::test::MatchPlayer(kUser, kOwnChair)),
                       gamebase::BuildPlayerJoin(ddz::test::MatchPlayer(53, 2))})
             .Expect(CompeteGameView::kMsgSitDone, {Deal(4)});
         // The next table's deal, as that server will send it.
         if (auto* staged = dynamic_cast<StagedCompeteView*>(&view)) staged->Referee().Feed(Deal(4));
         ddz::test::MoveFields move;
         move.outcome = 1;
         move.stage = 2;
         move.tableNum = 4;
         move.rank = 3;
         move.players = 6;
         move.self = ddz::test::MatchPlayer(kUser, kOwnChair);
         Deliver(view, ddz::test::MoveFrame(move));
       }},
      {"after-move", 300, [](CompeteGameView&, StageWorld&) {}},
      {"certificate", 90,
       [](CompeteGameView& view, StageWorld&) {
         ddz::test::AwardFields award;
         award.money = kWonAmount;
         award.rank = 2;
         award.text = YndCodeConvert::U2g("整点金币赛亚军");  // GBK, as the game server sends it
         Deliver(view, ddz::test::AwardFrame(award));
       }},
  };
  return stages;
}

// Runs the stages one after the other, each once nothing holds the messages,
// and hands each, once it has come to rest, to `look` with its name; ends the
// program after the last. The loopback servers are served every frame.
class CompeteStageRun : public ddz::test::StageRun<StagedCompeteView> {
 public:
  // The table's panels, opened and closed again on the own turn of the hand
  // (support/PanelStages.h): the common ones and the ranking list.
  static std::vector<ddz::test::TablePanel> Panels() {
    std::vector<ddz::test::TablePanel> panels = ddz::test::CommonPanels();
    panels.push_back(ddz::test::RankingList());
    return panels;
  }

  explicit CompeteStageRun(Look look) : StageRun(StagesOf(m_World), std::move(look), true) {}
  // As after a sign-up: the login asks for the match.
  std::function<cocos2d::Scene*()> SceneMaker() {
    return StageRun::SceneMaker([] { g_iCompeteEnterMode = 1; });
  }
  std::function<float(double)> Pacer() {
    return StageRun::Pacer([this] { m_World.Serve(); });
  }

 private:
  static std::vector<Stage> StagesOf(StageWorld& world) {
    std::vector<Stage> out;
    for (const CompeteStage& s : CompeteStages()) {
      if (std::strcmp(s.name, "auto-play") == 0)
        for (Stage& panel : ddz::test::PanelStages<StagedCompeteView>(Panels())) out.push_back(std::move(panel));
      out.push_back({s.name, s.settleFrames, [act = s.act, &world](StagedCompeteView& view) { act(view, world); }});
      if (std::strcmp(s.name, "result") == 0) out.push_back(ddz::test::StoreNoticeAtTheResult<StagedCompeteView>());
      // The own seat, on auto-play, passes when its clock runs out.
      if (std::strcmp(s.name, "_hand-goes-on") == 0) out.back().ready = OwnTimedOut();
    }
    return out;
  }
  // Whether the own turn opened by the stage has closed with a request.
  static std::function<bool(StagedCompeteView&)> OwnTimedOut() {
    return [](StagedCompeteView& view) {
      SelfHandCard* hand = ddz::test::OwnHand(view);
      return hand != nullptr && !hand->IsWaitingForChoice() && view.RequestWaiting(ddz::classic::MsgType::Play) &&
             ddz::test::NextMessageWouldPass();
    };
  }
  StageWorld m_World;
};

}  // namespace competestage
