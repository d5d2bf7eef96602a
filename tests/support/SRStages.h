// The four-player table staged for a look: the four seats taken, the deal
// and the own bid turn, the bids, the landlord at the top seat with the
// other three seats' plays on the table and the own turn, and, once the own
// seat has played and the landlord gone out, the result over the hand that
// leaves, with the cards the farmers kept. The player is new: the guide
// follows the deal and begins with the play, and the plays are looked at
// with one of its pages in full light.
// Each stage hands the view the game server's frames of SRFrames.h
// directly (support/StageRun.h runs them). The program runs on the
// single-player command line with a scene that makes a StagedSRView, which
// plays the table as a network table. Shared
// by the screen gallery (a real window) and the headless layout test. No
// GoogleTest here.
#pragma once

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "cards/SRSelfHandCard.h"
#include "platform/gamebase/GameViewBase.h"
#include "support/GameBaseRecords.h"
#include "support/PanelStages.h"
#include "support/SRFrames.h"
#include "support/StageRun.h"
#include "support/TableLook.h"
#include "variants/SRGameView.h"

namespace srtest {

// Built as a network table (no single-player box); the first stage turns
// the table into a network table.
class StagedSRView : public ddz::test::NetworkStagedView<SRGameView> {
 public:
  StagedSRView(GameSceneBase* scene, YndLoadingBase* loading) : NetworkStagedView(scene, loading) {}
  // One frame as the game base hands it over: the result to its callback,
  // every other type to the dispatcher.
  void Deliver(const Frame& frame) {
    std::vector<char> bytes(frame.begin(), frame.end());
    if (frame.size() > 1 && frame[1] == 237)
      CallBackGameResultServer(bytes.data(), static_cast<int>(bytes.size()));
    else
      CallBackHandleMainSocketNetMsg(bytes.data(), static_cast<int>(bytes.size()));
  }
  static constexpr int kWideSum = 1999999999;
  // The four chairs seated with long names and sums as wide as their
  // 32-bit fields hold (ten digits), the own chair 1.
  void SeatPlayers() {
    m_GlobalInfo.iPlayMode = 0;
    m_GlobalInfo.iTableFee = 0;
    m_GlobalInfo.iChairID = 1;
    SeatFourChairs(m_PlayerRecord, m_pPlayerNode,
                   [this](int chair) { return GetTablePosByTableNumExtra(static_cast<char>(chair)); }, kWideSum);
    const char* names[] = {"East wind", "Myself", "West wind", "North wind"};
    for (int chair = 0; chair < kPlayerCount; ++chair) {
      std::snprintf(m_PlayerRecord[chair].szNickName, sizeof m_PlayerRecord[chair].szNickName, "%s", names[chair]);
      m_PlayerRecord[chair].iYuanBao = kWideSum;
    }
    // The bottom bar names the own player by the login's nickname.
    std::snprintf(m_GlobalInfo.szNickName, sizeof m_GlobalInfo.szNickName, "%s", names[1]);
    for (int seat = 0; seat < kPlayerCount; ++seat) CallBackPlayerJoinTable(seat);
  }
};

using SRStage = ddz::test::StageRun<StagedSRView>::Stage;

inline bool GuideInFullLight(StagedSRView& view) { return ddz::tour::GuidePageInFullLight(&view); }

inline const std::vector<SRStage>& SRStages() {
  static const std::vector<SRStage> stages = {
      {"seated", 40,
       [](StagedSRView& view) {
         ddz::test::AsNewPlayer();
         view.SeatPlayers();
         view.CallBackPlayerReady(0);
       }},
      {"deal", 250,
       [](StagedSRView& view) {
         DealFields deal;
         deal.own = SomeHand();
         // A golden-card task's count the negative extreme: its digits have
         // no minus and show 0.
         deal.gold[1] = -2147483647 - 1;
         view.Deliver(Deal(deal));
       }},
      {"bid-turn", 20, [](StagedSRView& view) { view.Deliver(Turn(sr::ServerType::BidTurn, 1)); }},
      {"bids", 40,
       [](StagedSRView& view) {
         view.Deliver(Bid(2, 1));
         view.Deliver(Bid(3, 2));
       }},
      // The landlord's hat comes to its seat before the table takes the turns.
      {"_landlord", 20,
       [](StagedSRView& view) {
         view.Deliver(Landlord(3, 3, {Card(2, 5), Card(2, 6), Card(2, 7), Card(2, 8), Card(3, 5), Card(3, 6),
                                      Card(3, 7), Card(3, 8)}));
       },
       [](StagedSRView&) { return ddz::test::NextMessageWouldPass(); }},
      {"play", 120,
       [](StagedSRView& view) {
         view.Deliver(Turn(sr::ServerType::PlayTurn, 3));
         view.Deliver(Played(3, {Card(2, 4), Card(3, 4)}));
         view.Deliver(Turn(sr::ServerType::PlayTurn, 0));
         view.Deliver(Played(0, {Card(2, 9), Card(3, 9)}));
         view.Deliver(Turn(sr::ServerType::PlayTurn, 2));
         view.Deliver(Played(2, {Card(2, 12), Card(3, 12)}));
         view.Deliver(Turn(sr::ServerType::PlayTurn, 1));
       },
       GuideInFullLight},
      {"result", 150,
       [](StagedSRView& view) {
         // The hand a live hand leaves: the own seat beats the Qs with the
         // hint's pair through its buttons, the next seat passes, the
         // landlord goes out.
         if (SRSelfHandCard* hand = view.GetSelfHand()) {
           hand->OnButtonClick(hand->GetMainButton(SelfHandCard::kBtnHint));
           hand->OnButtonClick(hand->GetMainButton(SelfHandCard::kBtnPlay));
         }
         view.Deliver(Turn(sr::ServerType::PlayTurn, 2));
         view.Deliver(Played(2, {}));
         view.Deliver(Turn(sr::ServerType::PlayTurn, 3));
         view.Deliver(Played(3, {Card(2, 1), Card(3, 1)}));
         ResultFields result;
         // Amounts as wide as they get: the landlord's ten digits, the
         // farmers' ten with their sign.
         result.scores = {-700000000, -700000000, -700000000, 2100000000};
         // The farmers' cards still in hand lie open in their rows: two
         // rows of them on the left, one on the right.
         for (int v = 1; v <= 12; ++v) result.cards[0].push_back(Card(v % 4, v));
         for (int v = 1; v <= 7; ++v) result.cards[2].push_back(Card(v % 4, v + 3));
         view.Deliver(Result(result));
       }},
  };
  return stages;
}

// Runs the stages one after the other and hands each, once it has come to
// rest, to `look` with its name; ends the program after the last.
// Before the result, on the own turn, each panel of the table is opened and
// closed again (support/PanelStages.h); the guide's pages are watched for.
class SRStageRun : public ddz::test::StageRun<StagedSRView> {
 public:
  explicit SRStageRun(Look look) : StageRun(WithPanels(), std::move(look)) { ddz::test::WatchGuidePages(*this); }

  // The table's panels: the common ones and the gold-task panel.
  static std::vector<ddz::test::TablePanel> Panels() {
    std::vector<ddz::test::TablePanel> panels = ddz::test::CommonPanels();
    panels.push_back(ddz::test::GoldTaskPanel());
    return panels;
  }

 private:
  static std::vector<Stage> WithPanels() {
    std::vector<Stage> out;
    for (const SRStage& s : SRStages()) {
      if (std::strcmp(s.name, "result") == 0)
        for (Stage& panel : ddz::test::PanelStages<StagedSRView>(Panels())) out.push_back(std::move(panel));
      if (std::strcmp(s.name, "result") == 0) out.push_back(ddz::test::GuideDone<StagedSRView>());
      out.push_back(s);
    }
    return out;
  }
};

}  // namespace srtest
