// What the staged Super hands bid to a landlord and played to a result share
// (support/SuperOwnLandlordStages.h, support/SuperOwnWildcardStages.h,
// support/SuperRightLandlordStages.h): the hand's opening stages (the seats
// taken with the purses the hand wants, the deal, the bidding to its
// landlord), the own seat's road as the landlord (its first turn, each play
// picked by clicks and pressed, the farmer's answer and the others' passes),
// and the result's stage and frame. Each hand puts them together with the
// stages of its own. No GoogleTest here.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/OwnSeatStages.h"
#include "support/PanelStages.h"
#include "support/StageRun.h"
#include "support/SuperStages.h"
#include "widgets/PlayerGameInfo.h"

namespace supertest {

using HandStage = ddz::test::StageRun<StagedSuperView>::Stage;

// The chairs after the own chair in turn: chair 2 where the table seats it,
// then chair 0.
inline std::vector<int> ChairsAfterOwn(int mode) {
  return mode == ddz::PlayerCountMode::TwoSeat ? std::vector<int>{0} : std::vector<int>{2, 0};
}

// The seats taken (support/SuperStages.h), the player having seen the guide
// before. With a landlord's chair, every purse holds its stake with ten
// digits: the landlord's 1999999999, with room for what it wins, the others'
// the largest a 32-bit sum holds; with kPursesAsSeated they stay as seated.
inline constexpr int kPursesAsSeated = -1;
inline HandStage SeatedStage(int mode, int landlordChair) {
  const SuperStage* seated = nullptr;
  for (const SuperStage& s : SuperStages())
    if (std::strcmp(s.name, "seated") == 0) seated = &s;
  return {"_seated", seated->settleFrames, [act = seated->act, mode, landlordChair](StagedSuperView& view) {
            act(view, mode);
            GameViewBase::m_GlobalInfo.bGuideShown = 1;
            if (landlordChair == kPursesAsSeated) return;
            for (int seat = 0; seat < 3; ++seat)
              if (PlayerNode* player = view.GetPlayerNode(seat))
                player->iMoney = seat == landlordChair ? 1999999999 : 2147483647;
          }};
}

// Every chair's cards dealt with `faceUp` turned up, base 40 and no cap, and
// the bid turn of `firstChair`.
inline HandStage DealStage(std::array<std::vector<std::uint8_t>, 3> chairs, std::uint8_t faceUp, int firstChair) {
  return {"_deal", 200, [chairs = std::move(chairs), faceUp, firstChair](StagedSuperView& view) {
            Deliver(view, DealOfChairs(chairs, faceUp, firstChair, 40, 0));
            Deliver(view, Bid(72, firstChair, 1));
          }};
}

// The bidding's end: `bids` hands over the bids that end it, then `chair` is
// named landlord at 3 with the bottom cards; the next stage waits while the
// landlord's sign on its way holds the messages.
inline HandStage LandlordStage(int chair, const std::array<std::uint8_t, 3>& bottom,
                               std::function<void(StagedSuperView&)> bids) {
  return {"_landlord", 20,
          [chair, bottom, bids = std::move(bids)](StagedSuperView& view) {
            bids(view);
            Deliver(view, Landlord(chair, 3, bottom[0], bottom[1], bottom[2]));
          },
          [](StagedSuperView&) { return ddz::test::NextMessageWouldPass(); }};
}

// The own seat named landlord, its pressed bid echoed: a 3 ends the bidding
// where the seats bid scores; a call stands when no other seat robs it.
inline HandStage OwnLandlordStage(int mode, const std::array<std::uint8_t, 3>& bottom) {
  return LandlordStage(DDZGameView::kOwnSeat, bottom, [mode](StagedSuperView& view) {
    namespace bc = ddz::classic::BidChoice;
    EchoOwn(view, ddz::classic::MsgType::Bid);
    if (mode == ddz::PlayerCountMode::ThreeSeat) return;
    for (int chair : ChairsAfterOwn(mode)) {
      Deliver(view, Bid(72, chair, 2));
      Deliver(view, Bid(54, chair, bc::DontRob));
    }
  });
}

// The bottom cards have joined the own hand and stand down again.
inline HandStage BidWonStage(const char* name, std::function<std::string(StagedSuperView&)> subject = {}) {
  return {name, 20, [](StagedSuperView&) {},
          [](StagedSuperView& view) {
            SuperSelfHandCard* hand = view.GetSelfHand();
            return hand != nullptr && hand->GetCardCount() == 20 && hand->SelectedCodes().empty() &&
                   ddz::test::NextMessageWouldPass();
          },
          std::move(subject)};
}

// The own seat's landlord sign on the stage and at rest, with the table
// naming the own seat landlord; empty when it is, else what is missing.
inline std::string OwnLandlordSignShown(SuperGameView& view) {
  if (view.m_TableItem.iLandOwnerPos != DDZGameView::kOwnSeat) return "the own seat is not the landlord";
  PlayerGameInfo* info = view.m_pPlayerGameInfo[DDZGameView::kOwnSeat];
  const cocos2d::Sprite* sign = info != nullptr ? info->GetLandOwner() : nullptr;
  if (sign == nullptr || !ddz::tour::ShownOnStage(sign)) return "no landlord sign at the own seat";
  if (ddz::tour::Moving(sign)) return "the own landlord sign is still on its way";
  return "";
}

// The own seat's first turn as the landlord. On the three-seat table with
// wildcards it asks first whether to show the hand: not shown.
inline void AddOwnLeadTurn(std::vector<HandStage>& stages, int mode) {
  stages.push_back({"_own-lead-turn", 2, [](StagedSuperView& view) { Deliver(view, Bid(73, 1, 0)); }});
  if (mode != ddz::PlayerCountMode::ThreeSeatWildcard) return;
  stages.back().ready = [](StagedSuperView& view) {
    SuperSelfHandCard* hand = view.GetSelfHand();
    return hand != nullptr && ddz::test::ButtonShown(hand->GetPairButton(SelfHandCard::kPairShowHand, 0));
  };
  stages.push_back({"_own-hand-not-shown", 2, [](StagedSuperView& view) {
                      if (SuperSelfHandCard* hand = view.GetSelfHand())
                        ddz::test::PressOn(hand->GetPairButton(SelfHandCard::kPairShowHand, 0));
                    }});
}

// An own play: the own turn open, `cards` picked by clicks on them, and the
// play button pressed.
inline void AddOwnPlay(std::vector<HandStage>& stages, std::vector<int> cards) {
  stages.push_back(ddz::test::OwnTurnOpen<StagedSuperView>());
  stages.push_back(ddz::test::PickOwnCards<StagedSuperView>("_own-picks", std::move(cards)));
  stages.push_back(ddz::test::PressOwnButton<StagedSuperView>("_own-play", SelfHandCard::kBtnPlay));
}

// The farmer that beats the own lead: chair 2, or the two-seat opponent
// (chair 0).
inline int BeatingFarmer(int mode) { return mode == ddz::PlayerCountMode::TwoSeat ? 0 : 2; }

// The farmer's turn over the own single lead taken: it beats it with the
// diamond of `value` (a single), chair 0 passes where three seats sit, and
// the own turn comes.
inline void FarmerBeatsOwnLead(SuperGameView& view, int mode, int value) {
  Deliver(view, Play(BeatingFarmer(mode), {C(2, value)}, 1, value));
  if (mode != ddz::PlayerCountMode::TwoSeat) {
    Deliver(view, Bid(73, 0, 0));
    Deliver(view, Play(0, {}));
  }
  Deliver(view, Bid(73, 1, 0));
}

// The turns of the other seats after the own chair, each a pass, then the
// own turn.
inline void OthersPassToOwnSeat(SuperGameView& view, int mode) {
  for (int chair : ChairsAfterOwn(mode)) {
    Deliver(view, Bid(73, chair, 0));
    Deliver(view, Play(chair, {}));
  }
  Deliver(view, Bid(73, 1, 0));
}

// The own play echoed and the others' passes back to the own turn.
inline HandStage OthersPassStage(int mode, std::function<bool(StagedSuperView&)> ready = {}) {
  return {"_others-pass", 30,
          [mode](StagedSuperView& view) {
            EchoOwn(view, ddz::classic::MsgType::Play);
            OthersPassToOwnSeat(view, mode);
          },
          std::move(ready)};
}

// Every chair's deal of a hand the own seat wins as the landlord, and (two
// seats) the cards the deal leaves out.
struct OwnLandlordDeal {
  std::array<std::vector<std::uint8_t>, 3> chairs;
  std::vector<std::uint8_t> outOfTheGame;
};

// The result of a hand the own seat went out in as the landlord, no spring:
// each farmer pays `stake` and keeps its deal but the cards of `played`,
// which the beating farmer played; on two seats the third block is the
// cards out of the game.
inline Frame OwnLandlordResult(int mode, const OwnLandlordDeal& deal, const std::vector<std::uint8_t>& played, int stake,
                               int smallButton) {
  std::array<std::vector<std::uint8_t>, 3> kept;
  kept[0] = deal.chairs[0];
  kept[2] = deal.chairs[2];
  std::vector<std::uint8_t>& beater = kept[static_cast<std::size_t>(BeatingFarmer(mode))];
  for (std::uint8_t card : played) {
    const auto at = std::find(beater.begin(), beater.end(), card);
    if (at != beater.end()) beater.erase(at);
  }
  if (mode == ddz::PlayerCountMode::TwoSeat) {
    kept[2] = deal.outOfTheGame;
    return ResultOfChairs({-stake, stake}, kept, 0, smallButton);
  }
  return ResultOfChairs({-stake, 2 * stake, -stake}, kept, 0, smallButton);
}
// The same when the beating farmer played the diamond of `beaten` alone.
inline Frame OwnLandlordResult(int mode, const OwnLandlordDeal& deal, int beaten, int stake, int smallButton) {
  return OwnLandlordResult(mode, deal, std::vector<std::uint8_t>{C(2, beaten)}, stake, smallButton);
}

// The result `deliver` hands over, looked at once its window has come to
// rest.
inline HandStage ResultStage(std::function<void(StagedSuperView&)> deliver,
                             std::function<std::string(StagedSuperView&)> subject) {
  return {"result", 240, std::move(deliver), [](StagedSuperView& view) { return ddz::tour::ResultWindowAtRest(view); },
          std::move(subject)};
}

// The run of a staged hand whose stages `StagesOf` makes for the mode.
template <std::vector<HandStage> (*StagesOf)(int mode)>
class SuperHandRun : public ddz::test::StageRun<StagedSuperView> {
 public:
  SuperHandRun(int mode, Look look) : StageRun(StagesOf(mode), std::move(look)) {}
};

}  // namespace supertest
