// The four-player table staged for a look, through a whole hand its rules
// allow: the four seats taken, the web activity's tip at its end, the deal and the own bid turn, the own bid
// pressed and the right seat's bid of 3, the card counter opened over the
// bottom cards turned for the landlord at the right seat, the landlord with
// the other three seats' plays on the table and the own turn, and, once the
// own seat has beaten the queens with the hint's pair, passed twice (each a
// press through the window) and the landlord gone out, the result over the
// hand that leaves, with the cards the farmers kept; and, in a run of its
// own, a hand the own seat wins (WonHandStages). The player is new: the
// guide follows the deal and begins with the play, and the plays are looked
// at with one of its pages in full light.
// Each stage hands the view the game server's frames of SRFrames.h
// directly, each judged by the table's referee (support/HandReferee.h); the
// own seat's bid and plays are echoed from the requests its hand sent
// (support/StageRun.h runs them). The program runs on the single-player
// command line with a scene that makes a StagedSRView, which plays the
// table as a network table. Shared by the screen gallery (a real window) and
// the headless layout test. No GoogleTest here.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "cards/SRSelfHandCard.h"
#include "gamedata/GameKinds.h"
#include "gamedata/TextTables.h"
#include "platform/gamebase/GameViewBase.h"
#include "support/GameBaseRecords.h"
#include "support/OwnSeatStages.h"
#include "support/PanelStages.h"
#include "support/SRFrames.h"
#include "support/StageRun.h"
#include "support/TableLook.h"
#include "support/WindowEvents.h"
#include "variants/SRGameView.h"
#include "widgets/ActiveButtons.h"
#include "widgets/ActivityLayer.h"
#include "widgets/CardCounterLayer.h"
#include "widgets/TopUIBase.h"

namespace srtest {

// Built as a network table (no single-player box); the first stage turns
// the table into a network table.
class StagedSRView : public ddz::test::NetworkStagedView<SRGameView> {
 public:
  // The staged scene makes its table as the classic game's; the card rows
  // are the four-player table's, as when the program enters that game.
  StagedSRView(GameSceneBase* scene, YndLoadingBase* loading)
      : NetworkStagedView(scene, loading), m_iViewTypeWas(g_iGameViewType) {
    g_iGameViewType = ddz::kViewFourPlayer;
    SetReferee(ddz::test::HandReferee::FourPlayer());
  }
  ~StagedSRView() override { g_iGameViewType = m_iViewTypeWas; }
  // The echo of the own hand's last request of `type`, as the game server
  // sends it: the bid (50) or the play (49). Empty when the hand sent none.
  Frame OwnEcho(int type) {
    const std::vector<std::uint8_t> r = TakeRequest(type);
    if (type == sr::MsgType::Bid && r.size() >= sr::MsgSize::Bid) return Bid(1, r[8]);
    if (type != sr::MsgType::Play || r.size() < sr::MsgSize::Play) return {};
    return Played(1, std::vector<std::uint8_t>(r.begin() + 8, r.begin() + 8 + std::min<int>(r[44], 33)));
  }
  void EchoOwn(int type) {
    if (Frame echo = OwnEcho(type); !echo.empty()) Deliver(echo);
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

 private:
  int m_iViewTypeWas;
};

using SRStage = ddz::test::StageRun<StagedSRView>::Stage;

inline bool GuideInFullLight(StagedSRView& view) { return ddz::tour::GuidePageInFullLight(&view); }

// The web activity's button on the bar, or null.
inline WEBActiveBtn* WebButton(StagedSRView& view) {
  ActivityLayer* bar = view.GetActivityLayer();
  return bar != nullptr ? dynamic_cast<WEBActiveBtn*>(bar->FindActiveBtn(ActivityLayer::kTypeWeb)) : nullptr;
}
constexpr int kWidestEarned = 2147483647;

// The staged hand. The right seat (chair 2) is the landlord: after the
// bottom cards it holds the pair of 4s and the pair of As it plays, a pair
// straight of thirteen pairs from the 2 (low) to the A, of ♦ and ♣, and
// three kings, its last cards. The stakes: base x the final bid 3, the
// widest figure the top bar's 底分 shows (five digits); the landlord's
// amount is three times a farmer's.
constexpr int kStagedBase = 33333;
constexpr int kLandlordChair = 2;
inline std::vector<std::uint8_t> BottomCards() {
  return {Card(2, 5), Card(2, 6), Card(2, 7), Card(2, 8), Card(3, 5), Card(3, 6), Card(3, 7), Card(3, 8)};
}
inline std::vector<std::uint8_t> ThirteenPairs() {
  std::vector<std::uint8_t> cards;
  for (int v : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1}) {
    cards.push_back(Card(2, v));
    cards.push_back(Card(3, v));
  }
  return cards;
}
inline std::vector<std::uint8_t> ThreeKings() { return {Card(2, 13), Card(3, 13), Card(0, 13)}; }
// The landlord's cards besides the thirteen pairs and three kings it plays.
inline std::vector<std::uint8_t> LandlordsPairsOf4sAndAs() { return {Card(2, 4), Card(3, 4), Card(2, 1), Card(3, 1)}; }
// The pairs the other farmers play on the staged hand the landlord wins.
inline std::vector<std::uint8_t> FarmersPairs() { return {Card(2, 9), Card(3, 9), Card(2, 12), Card(3, 12)}; }
// What each farmer keeps at the end: the two decks less the own hand, the
// landlord's cards and the cards `farmersPlayed` the other farmers played,
// dealt out one by one to chairs 0 and 3; the own chair keeps what its hand
// holds.
inline std::array<std::vector<std::uint8_t>, 4> FarmersKeep(const std::vector<int>& ownCodes,
                                                            const std::vector<std::uint8_t>& farmersPlayed = FarmersPairs()) {
  std::vector<int> rest;
  for (int deck = 0; deck < 2; ++deck)
    for (int code = 0; code <= ddz::kMaxCardCode; ++code)
      if (ddz::IsValidCardCode(code) && code != ddz::kWildcardCode) rest.push_back(code);
  const auto drop = [&rest](std::uint8_t byte) {
    const auto at = std::find(rest.begin(), rest.end(), ddz::CardByteToCode(byte));
    if (at != rest.end()) rest.erase(at);
  };
  for (std::uint8_t b : SomeHand()) drop(b);
  for (const std::vector<std::uint8_t>& cards : {LandlordsPairsOf4sAndAs(), ThirteenPairs(), ThreeKings(), farmersPlayed})
    for (std::uint8_t b : cards) drop(b);
  std::sort(rest.begin(), rest.end());
  std::array<std::vector<std::uint8_t>, 4> kept;
  for (std::size_t i = 0; i < rest.size(); ++i) kept[i % 2 == 0 ? 0 : 3].push_back(ddz::CodeToCardByte(rest[i]));
  for (int code : ownCodes) kept[1].push_back(ddz::CodeToCardByte(code));
  return kept;
}

// The seats after the own chair pass up to the landlord, whose turn comes.
inline void OthersPassToLandlord(StagedSRView& view) {
  for (int chair : {3, 0}) {
    view.Deliver(Turn(sr::ServerType::PlayTurn, chair));
    view.Deliver(Played(chair, {}));
  }
}

inline const std::vector<SRStage>& SRStages() {
  static const std::vector<SRStage> stages = {
      {"seated", 40,
       [](StagedSRView& view) {
         ddz::test::AsNewPlayer();
         view.SeatPlayers();
         view.CallBackPlayerReady(0);
       }},
      // The web activity over, with what it earned (as much as its field
      // holds), its tip opened by a press on its button.
      {"web-tip-ended", 10,
       [](StagedSRView& view) {
         view.Deliver(Activity(SRGameView::kMsgActivityCount, 1, kWidestEarned));
         if (WEBActiveBtn* web = WebButton(view)) ddz::test::PressAt(ddz::tour::WorldCentre(web->GetButton()));
       },
       [](StagedSRView& view) { return WebButton(view) != nullptr && WebButton(view)->GetTips() != nullptr; },
       [](StagedSRView& view) -> std::string {
         const std::vector<std::string> expected = {ddz::FormatText(GameText(279), kWidestEarned)};
         return WebButton(view) != nullptr && WebButton(view)->TipTexts() == expected
                    ? ""
                    : "the web activity's tip does not say what it earned";
       }},
      {"deal", 250,
       [](StagedSRView& view) {
         DealFields deal;
         deal.own = SomeHand();
         // The marked card is the own seat's, which bids first.
         deal.landerChair = 1;
         deal.landerCard = Card(0, 3);
         deal.baseScore = kStagedBase;
         // A golden-card task's count the negative extreme: its digits have
         // no minus and show 0.
         deal.gold[1] = -2147483647 - 1;
         view.Deliver(Deal(deal));
       }},
      {"bid-turn", 20, [](StagedSRView& view) { view.Deliver(Turn(sr::ServerType::BidTurn, 1)); }},
      ddz::test::PressOwnBid<StagedSRView>(1),
      {"bids", 40,
       [](StagedSRView& view) {
         view.EchoOwn(sr::MsgType::Bid);
         view.Deliver(Turn(sr::ServerType::BidTurn, kLandlordChair));
         view.Deliver(Bid(kLandlordChair, 3));
       },
       {},
       [](StagedSRView& view) -> std::string {
         return ddz::test::OwnBidButtonsDark(view) ? "" : "a bid button is still lit after the bidding";
       }},
      // The landlord's hat comes to its seat before the table takes the turns.
      {"_landlord", 20, [](StagedSRView& view) { view.Deliver(Landlord(kLandlordChair, 3, BottomCards())); },
       [](StagedSRView&) { return ddz::test::NextMessageWouldPass(); }},
      // The card counter opened by a press on the top bar while the bottom
      // cards stand turned before the landlord's first play; closed again.
      {"counter-open", 2,
       [](StagedSRView& view) { ddz::test::PressOn(ddz::test::TopButton(view, TopUIBase::kCardCounterBtn)); },
       [](StagedSRView& view) { return ddz::test::OpenPanelOf<CardCounterLayer>(view) != nullptr; },
       [](StagedSRView& view) -> std::string {
         if (ddz::test::OpenPanelOf<CardCounterLayer>(view) == nullptr) return "the card counter is not open";
         const ddz::tour::TableFrame frame(cocos2d::Director::getInstance()->getRunningScene(), view);
         const ddz::tour::BottomCardsSeen seen = ddz::tour::SeeBottomCards(frame, view);
         return seen.inTheMiddle == static_cast<int>(BottomCards().size()) ? ""
                                                                           : "the bottom cards are not in the middle";
       }},
      {"_counter-closed", 2,
       [](StagedSRView& view) { ddz::test::PressOn(ddz::test::TopButton(view, TopUIBase::kCardCounterBtn)); },
       [](StagedSRView& view) { return ddz::test::OpenPanelOf<CardCounterLayer>(view) == nullptr; }},
      {"play", 120,
       [](StagedSRView& view) {
         view.Deliver(Turn(sr::ServerType::PlayTurn, 2));
         view.Deliver(Played(2, {Card(2, 4), Card(3, 4)}));
         view.Deliver(Turn(sr::ServerType::PlayTurn, 3));
         view.Deliver(Played(3, {Card(2, 9), Card(3, 9)}));
         view.Deliver(Turn(sr::ServerType::PlayTurn, 0));
         view.Deliver(Played(0, {Card(2, 12), Card(3, 12)}));
         view.Deliver(Turn(sr::ServerType::PlayTurn, 1));
       },
       GuideInFullLight},
      {"result", 150,
       [](StagedSRView& view) {
         // The landlord has gone out: each farmer loses base x bid (x
         // multiple 1), the landlord wins three times that.
         ResultFields result;
         constexpr int kUnit = kStagedBase * 3;
         result.scores = {-kUnit, -kUnit, 3 * kUnit, -kUnit};
         // The farmers' cards still in hand lie open in their rows.
         SRSelfHandCard* hand = view.GetSelfHand();
         result.cards = FarmersKeep(hand != nullptr ? hand->HandCodes() : std::vector<int>{});
         view.Deliver(Result(result));
       },
       [](StagedSRView& view) { return ddz::tour::ResultWindowAtRest(view); }},
  };
  return stages;
}

// The hand after the own turn over the queens, each own press a stage of
// its own: the hint's pair played; the landlord's pair of As, which the own
// seat passes; its pair straight, passed again; its three kings, its last
// cards.
inline std::vector<SRStage> HandToItsEnd() {
  using ddz::test::PressOwnButton;
  std::vector<SRStage> stages;
  stages.push_back(PressOwnButton<StagedSRView>("_own-hint", SelfHandCard::kBtnHint));
  stages.push_back(PressOwnButton<StagedSRView>("_own-play", SelfHandCard::kBtnPlay));
  stages.push_back({"_landlord-beats", 30, [](StagedSRView& view) {
                      view.EchoOwn(sr::MsgType::Play);
                      view.Deliver(Turn(sr::ServerType::PlayTurn, 2));
                      view.Deliver(Played(2, {Card(2, 1), Card(3, 1)}));
                      OthersPassToLandlord(view);
                      view.Deliver(Turn(sr::ServerType::PlayTurn, 1));
                    }});
  const auto ownPassThen = [&stages](const char* name, std::vector<std::uint8_t> (*cards)()) {
    stages.push_back(ddz::test::OwnTurnOpen<StagedSRView>());
    stages.push_back(PressOwnButton<StagedSRView>("_own-pass", SelfHandCard::kBtnPass));
    stages.push_back({name, 30, [cards](StagedSRView& view) {
                        view.EchoOwn(sr::MsgType::Play);
                        view.Deliver(Turn(sr::ServerType::PlayTurn, 2));
                        view.Deliver(Played(2, cards()));
                        if (view.Referee().HeldCount(kLandlordChair) > 0) {
                          OthersPassToLandlord(view);
                          view.Deliver(Turn(sr::ServerType::PlayTurn, 1));
                        }
                      }});
  };
  ownPassThen("_landlord-leads", ThirteenPairs);
  ownPassThen("_landlord-goes-out", ThreeKings);
  stages.back().ready = [](StagedSRView&) { return ddz::test::NextMessageWouldPass(); };
  return stages;
}

// The hand the own seat wins, on the same deal and bids: the landlord leads
// its thirteen pairs, which every seat passes, then its three kings; the own
// seat beats them with its three 2s (the hint's), every other seat passes,
// and it goes out with its pair straight 3..K, picked by clicks on its first
// and last card. The other farmers keep their whole hands, the landlord its
// pairs of 4s and As; each farmer wins base x bid, the landlord loses three
// times that. Only the result is looked at (`result-won`); the player has
// seen the guide before.
inline std::vector<SRStage> WonHandStages() {
  using ddz::test::OwnTurnOpen;
  using ddz::test::PressOwnButton;
  const auto othersPassToOwn = [](StagedSRView& view) {
    for (int chair : {3, 0}) {
      view.Deliver(Turn(sr::ServerType::PlayTurn, chair));
      view.Deliver(Played(chair, {}));
    }
    view.Deliver(Turn(sr::ServerType::PlayTurn, 1));
  };
  std::vector<SRStage> stages;
  for (const SRStage& s : SRStages()) {
    if (std::strcmp(s.name, "play") == 0) break;
    if (std::strcmp(s.name, "counter-open") == 0 || std::strcmp(s.name, "_counter-closed") == 0) continue;
    SRStage stage = s;
    if (std::strcmp(s.name, "seated") == 0) {
      stage.act = [](StagedSRView& view) {
        GameViewBase::m_GlobalInfo.iGuideShowTimes = 5;
        GameViewBase::m_GlobalInfo.bGuideShown = 1;
        view.SeatPlayers();
        view.CallBackPlayerReady(0);
      };
    }
    if (stage.name[0] != '_') stage.name = std::strcmp(s.name, "seated") == 0   ? "_seated"
                                           : std::strcmp(s.name, "deal") == 0   ? "_deal"
                                           : std::strcmp(s.name, "bids") == 0   ? "_bids"
                                                                                : "_bid-turn";
    stages.push_back(stage);
  }
  stages.push_back({"_landlord-leads", 30, [othersPassToOwn](StagedSRView& view) {
                      view.Deliver(Turn(sr::ServerType::PlayTurn, kLandlordChair));
                      view.Deliver(Played(kLandlordChair, ThirteenPairs()));
                      othersPassToOwn(view);
                    }});
  stages.push_back(OwnTurnOpen<StagedSRView>());
  stages.push_back(PressOwnButton<StagedSRView>("_own-pass", SelfHandCard::kBtnPass));
  stages.push_back({"_landlord-leads-kings", 30, [othersPassToOwn](StagedSRView& view) {
                      view.EchoOwn(sr::MsgType::Play);
                      view.Deliver(Turn(sr::ServerType::PlayTurn, kLandlordChair));
                      view.Deliver(Played(kLandlordChair, ThreeKings()));
                      othersPassToOwn(view);
                    }});
  stages.push_back(OwnTurnOpen<StagedSRView>());
  stages.push_back(PressOwnButton<StagedSRView>("_own-hint", SelfHandCard::kBtnHint));
  stages.push_back(PressOwnButton<StagedSRView>("_own-play", SelfHandCard::kBtnPlay));
  stages.push_back({"_others-pass", 30, [othersPassToOwn](StagedSRView& view) {
                      view.EchoOwn(sr::MsgType::Play);
                      view.Deliver(Turn(sr::ServerType::PlayTurn, kLandlordChair));
                      view.Deliver(Played(kLandlordChair, {}));
                      othersPassToOwn(view);
                    }});
  stages.push_back(OwnTurnOpen<StagedSRView>());
  stages.push_back(ddz::test::PickWholeOwnHand<StagedSRView>("_own-picks"));
  stages.push_back(PressOwnButton<StagedSRView>("_own-play", SelfHandCard::kBtnPlay));
  stages.push_back({"_own-goes-out", 30, [](StagedSRView& view) { view.EchoOwn(sr::MsgType::Play); }});
  stages.back().ready = [](StagedSRView&) { return ddz::test::NextMessageWouldPass(); };
  stages.push_back({"result-won", 150, [](StagedSRView& view) {
                      ResultFields result;
                      constexpr int kUnit = kStagedBase * 3;
                      result.scores = {kUnit, kUnit, -3 * kUnit, kUnit};
                      result.cards = FarmersKeep({}, {});
                      result.cards[kLandlordChair] = LandlordsPairsOf4sAndAs();
                      view.Deliver(Result(result));
                    },
                    [](StagedSRView& view) { return ddz::tour::ResultWindowAtRest(view); }});
  return stages;
}

// Runs the stages one after the other and hands each, once it has come to
// rest, to `look` with its name; ends the program after the last.
// Before the result, on the own turn, each panel of the table is opened and
// closed again (support/PanelStages.h) and the hand is played out; the
// guide's pages are watched for.
class SRStageRun : public ddz::test::StageRun<StagedSRView> {
 public:
  explicit SRStageRun(Look look) : StageRun(WithPanels(), std::move(look)) { ddz::test::WatchGuidePages(*this); }
  // The hand the own seat wins (WonHandStages), looked at only at its result.
  struct Won {};
  SRStageRun(Won, Look look) : StageRun(WonHandStages(), std::move(look)) {}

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
      if (std::strcmp(s.name, "result") == 0) {
        for (Stage& panel : ddz::test::PanelStages<StagedSRView>(Panels())) out.push_back(std::move(panel));
        out.push_back(ddz::test::GuideDone<StagedSRView>());
        for (Stage& step : HandToItsEnd()) out.push_back(std::move(step));
      }
      out.push_back(s);
      if (std::strcmp(s.name, "result") == 0) out.push_back(ddz::test::StoreNoticeAtTheResult<StagedSRView>());
    }
    return out;
  }
};

}  // namespace srtest
