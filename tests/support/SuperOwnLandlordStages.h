// The Super table staged, mode by mode, through a hand the own seat wins the
// bid in and plays as the landlord to its end, for a look at the own seat's
// landlord sign: the bid won (the sign come to rest at the own seat and the
// bottom cards in the own hand), a play (the own lead on the table) and the
// result, on which the server keeps the player seated (small-button type 1;
// the other staged hand's result sends 0). The player has seen the guide before, and every purse holds its
// stake (ten digits each, shown from the deal on). Every press is the player's
// through the window: the own bid (3 where the seats bid scores, a call
// where they call and rob), on the three-seat table with wildcards the
// answer not to show the hand, and each play's cards picked by clicks and
// played with the play button. The hand: the own seat leads ♠5; the next
// farmer beats it with ♦6 and the own ♠2 takes the lead back; the others
// pass and the own seat goes out with the pair straight 6..A of spades and
// hearts. No spring (a farmer played), no bomb: each farmer pays base x
// final bid x multiple, 40 x 3 where the seats bid scores, 40 x 2 on the
// three-seat table with wildcards (its call doubles), 40 x 1 on the
// two-seat table, and the landlord wins what the farmers pay. The two-seat
// deck starts at the fives; the cards the two-seat deal leaves out are the
// result's third block. The frames go through the table's referee
// (support/HandReferee.h) as every staged hand's do (support/SuperStages.h).
// Shared by the Super screen gallery and the headless layout test. No
// GoogleTest here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "support/OwnSeatStages.h"
#include "support/StageRun.h"
#include "support/SuperHandStages.h"
#include "support/SuperStages.h"

namespace supertest {

// The own seat's seventeen: ♠5, ♠2, ♠6..♠A and ♥6..♥J; the bottom cards
// ♥Q ♥K ♥A complete the pairs 6..A.
inline std::vector<std::uint8_t> OwnLandlordDealt() {
  std::vector<std::uint8_t> cards = {C(0, 5), C(0, 2)};
  for (int v : {6, 7, 8, 9, 10, 11, 12, 13, 1}) cards.push_back(C(0, v));
  for (int v : {6, 7, 8, 9, 10, 11}) cards.push_back(C(1, v));
  return cards;
}
inline constexpr std::array<std::uint8_t, 3> kOwnLandlordBottom = {C(1, 12), C(1, 13), C(1, 1)};

// Every chair's deal, and (two seats) the cards the deal leaves out. Three
// seats: chair 2 holds the diamonds and ♠3 ♠4 ♥3 ♥4, chair 0 the clubs, ♥5,
// ♥2 and both jokers. Two seats: chair 0 holds ♦5..♦2 and ♣5..♣10.
inline OwnLandlordDeal OwnLandlordDealOf(int mode) {
  OwnLandlordDeal d;
  d.chairs[1] = OwnLandlordDealt();
  if (mode == ddz::PlayerCountMode::TwoSeat) {
    for (int v : {5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 2}) d.chairs[0].push_back(C(2, v));
    for (int v = 5; v <= 10; ++v) d.chairs[0].push_back(C(3, v));
    d.outOfTheGame = {C(1, 5), C(1, 2), C(3, 11), C(3, 12), C(3, 13), C(3, 1), C(3, 2), kSmallJoker, kBigJoker};
    return d;
  }
  for (int v = 1; v <= 13; ++v) d.chairs[2].push_back(C(2, v));
  for (int suit : {0, 1})
    for (int v : {3, 4}) d.chairs[2].push_back(C(suit, v));
  d.chairs[0] = {C(1, 5), C(1, 2), kSmallJoker, kBigJoker};
  for (int v = 1; v <= 13; ++v) d.chairs[0].push_back(C(3, v));
  return d;
}

// What each farmer pays: base 40 x final bid x the table's multiple.
inline int FarmersStake(int mode) {
  constexpr int kBase = 40;
  if (mode == ddz::PlayerCountMode::TwoSeat) return kBase;
  return mode == ddz::PlayerCountMode::ThreeSeatWildcard ? kBase * 2 : kBase * 3;
}

// The hand the own seat wins the bid in, stage by stage in `mode`.
inline std::vector<HandStage> OwnLandlordStages(int mode) {
  namespace bc = ddz::classic::BidChoice;
  namespace mt = ddz::classic::MsgType;
  const bool scores = mode == ddz::PlayerCountMode::ThreeSeat;
  std::vector<HandStage> stages;
  stages.push_back(SeatedStage(mode, DDZGameView::kOwnSeat));
  // The own chair bids first; the card turned up is its ♥6. No cap.
  stages.push_back(DealStage(OwnLandlordDealOf(mode).chairs, C(1, 6), 1));
  stages.push_back(ddz::test::PressOwnBid<StagedSuperView>(scores ? 3 : bc::Call));
  stages.push_back(OwnLandlordStage(mode, kOwnLandlordBottom));
  stages.push_back(BidWonStage("bid-won", OwnLandlordSignShown));
  AddOwnLeadTurn(stages, mode);
  AddOwnPlay(stages, Codes({C(0, 5)}));
  stages.push_back({"play", 40,
                    [mode](StagedSuperView& view) {
                      EchoOwn(view, mt::Play);
                      Deliver(view, Bid(73, BeatingFarmer(mode), 0));
                    },
                    nullptr,
                    [](StagedSuperView& view) {
                      const std::string sign = OwnLandlordSignShown(view);
                      if (!sign.empty()) return sign;
                      Vell_SpriteCardManage* played = view.m_pSendCard[DDZGameView::kOwnSeat];
                      return played != nullptr && played->GetCardCount() == 1
                          ? std::string()
                          : std::string("the own lead is not on the table");
                    }});
  stages.push_back({"_farmer-beats", 20, [mode](StagedSuperView& view) { FarmerBeatsOwnLead(view, mode, 6); }});
  AddOwnPlay(stages, Codes({C(0, 2)}));
  stages.push_back(OthersPassStage(mode));
  stages.push_back(ddz::test::OwnTurnOpen<StagedSuperView>());
  stages.push_back(ddz::test::PickWholeOwnHand<StagedSuperView>("_own-picks"));
  stages.push_back(ddz::test::PressOwnButton<StagedSuperView>("_own-play", SelfHandCard::kBtnPlay));
  stages.push_back({"_own-goes-out", 30, [](StagedSuperView& view) { EchoOwn(view, mt::Play); },
                    [](StagedSuperView&) { return ddz::test::NextMessageWouldPass(); }});
  stages.push_back(ResultStage(
      [mode](StagedSuperView& view) {
        // The server keeps the player seated (small-button type 1): the
        // window is the one of type 0, as this table has no mini-game; the
        // hand of the other stages sends type 0.
        constexpr int kKeepSeated = 1;
        Deliver(view, OwnLandlordResult(mode, OwnLandlordDealOf(mode), 6, FarmersStake(mode), kKeepSeated));
      },
      [mode](StagedSuperView& view) {
        // The stake is what the table's own figures make.
        const TableItemDef& t = view.m_TableItem;
        const long long made = static_cast<long long>(t.iBaseScore) * t.iTimes *
                               (mode == ddz::PlayerCountMode::ThreeSeat ? t.iFinalPoint : 1);
        if (made != FarmersStake(mode))
          return "the table's base " + std::to_string(t.iBaseScore) + ", bid " + std::to_string(t.iFinalPoint) +
                 " and multiple " + std::to_string(t.iTimes) + " do not make the stake " +
                 std::to_string(FarmersStake(mode));
        return OwnLandlordSignShown(view);
      }));
  return stages;
}

using SuperOwnLandlordRun = SuperHandRun<OwnLandlordStages>;

}  // namespace supertest
