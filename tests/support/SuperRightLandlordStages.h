// The three-seat Super tables (modes 0 and 1) staged through a hand the right
// seat (chair 2) wins the bid in, for a look at that seat's landlord sign
// beside the table's rules button at the top right: the sign come to rest
// with the button shown, then the result. The table's special rules are the
// seated ones (support/SuperStages.h), so the rules button stands; the player
// has seen the guide before. Chair 2 bids first and wins: 3 where the seats
// bid scores; a call the others do not rob (the own seat's answer pressed
// through the window) where they call and rob. It then goes out at once with
// the twenty cards of its pair straight 3..Q (♦ and ♣): a spring, so each
// farmer pays base 40 x final bid 3 x 2 where the seats bid scores, 40 x 4
// (the call's 2, the spring's doubling) where they call and rob. The frames
// go through the table's referee (support/HandReferee.h) as every staged
// hand's do. Shared by the Super screen gallery and the headless layout
// test. No GoogleTest here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "support/OwnSeatStages.h"
#include "support/StageRun.h"
#include "support/SuperHandStages.h"
#include "support/SuperStages.h"
#include "widgets/PlayerGameInfo.h"

namespace supertest {

// Chair 2, at seat 2 (the right) on the three-seat tables.
inline constexpr int kRightChair = 2;

// Chair 2's twenty: the pairs 3..Q of diamonds and clubs, three of them the
// bottom cards.
inline std::vector<std::uint8_t> RightLandlordCards() {
  std::vector<std::uint8_t> cards;
  for (int v = 3; v <= 12; ++v) cards.insert(cards.end(), {C(2, v), C(3, v)});
  return cards;
}
inline constexpr std::array<std::uint8_t, 3> kRightLandlordBottom = {C(2, 11), C(2, 12), C(3, 12)};

// Every chair's deal: the own seat the staged three-seat hand (spades,
// ♥3..♥6), chair 2 its pairs but the bottom cards, chair 0 the rest (♥7..♥2,
// ♦K ♦A ♦2, ♣K ♣A ♣2 and both jokers).
inline std::array<std::vector<std::uint8_t>, 3> RightLandlordDeal() {
  std::array<std::vector<std::uint8_t>, 3> chairs;
  chairs[1].assign(kOwnHand.begin(), kOwnHand.end());
  for (std::uint8_t card : RightLandlordCards())
    if (card != kRightLandlordBottom[0] && card != kRightLandlordBottom[1] && card != kRightLandlordBottom[2])
      chairs[2].push_back(card);
  for (int v : {7, 8, 9, 10, 11, 12, 13, 1, 2}) chairs[0].push_back(C(1, v));
  for (int suit : {2, 3})
    for (int v : {13, 1, 2}) chairs[0].push_back(C(suit, v));
  chairs[0].insert(chairs[0].end(), {kSmallJoker, kBigJoker});
  return chairs;
}

// What each farmer pays: base 40 x final bid x the table's multiple.
inline int RightLandlordStake(int mode) {
  constexpr int kBase = 40;
  return mode == ddz::PlayerCountMode::ThreeSeat ? kBase * 3 * 2 : kBase * 4;
}

// The right seat's landlord sign on the stage and at rest, beside the
// table's rules button; empty when both stand, else what is missing.
inline std::string RightLandlordSignShown(SuperGameView& view) {
  if (view.m_TableItem.iLandOwnerPos != kRightChair) return "the right seat is not the landlord";
  PlayerGameInfo* info = view.m_pPlayerGameInfo[kRightChair];
  const cocos2d::Sprite* sign = info != nullptr ? info->GetLandOwner() : nullptr;
  if (sign == nullptr || !ddz::tour::ShownOnStage(sign)) return "no landlord sign at the right seat";
  if (ddz::tour::Moving(sign)) return "the right seat's landlord sign is still on its way";
  if (!ddz::tour::ShownOnStage(view.m_pRulesButton)) return "no rules button";
  return "";
}

// The hand the right seat wins the bid in, stage by stage in `mode`.
inline std::vector<HandStage> RightLandlordStages(int mode) {
  namespace bc = ddz::classic::BidChoice;
  namespace mt = ddz::classic::MsgType;
  const bool scores = mode == ddz::PlayerCountMode::ThreeSeat;
  std::vector<HandStage> stages;
  stages.push_back(SeatedStage(mode, kRightChair));
  // Chair 2 bids first; the card turned up is the own ♥5. No cap.
  stages.push_back(DealStage(RightLandlordDeal(), C(1, 5), kRightChair));
  if (!scores) {
    stages.push_back({"_call", 20, [](StagedSuperView& view) {
                        Deliver(view, Bid(54, kRightChair, bc::Call));
                        Deliver(view, Bid(72, 0, 2));
                        Deliver(view, Bid(54, 0, bc::DontRob));
                        Deliver(view, Bid(72, 1, 2));
                      }});
    stages.push_back(ddz::test::PressOwnBid<StagedSuperView>(bc::DontRob));
  }
  stages.push_back(LandlordStage(kRightChair, kRightLandlordBottom, [scores](StagedSuperView& view) {
    if (scores) Deliver(view, Bid(54, kRightChair, 3));
    else EchoOwn(view, mt::Bid);
  }));
  // The sign at rest and the box the settings opened by themselves gone.
  stages.push_back({"right-landlord", 20, [](StagedSuperView&) {},
                    [](StagedSuperView& view) {
                      return RightLandlordSignShown(view).empty() && SpecialRuleBox(view) == nullptr;
                    },
                    [](StagedSuperView& view) { return RightLandlordSignShown(view); }});
  stages.push_back({"_goes-out", 30,
                    [](StagedSuperView& view) {
                      Deliver(view, Bid(73, kRightChair, 0));
                      Deliver(view, Play(kRightChair, RightLandlordCards(), ddz::CardType::PairStraight(10), 12));
                    },
                    [](StagedSuperView&) { return ddz::test::NextMessageWouldPass(); }});
  stages.push_back(ResultStage(
      [mode](StagedSuperView& view) {
        std::array<std::vector<std::uint8_t>, 3> kept;
        kept[0] = RightLandlordDeal()[0];
        if (SuperSelfHandCard* hand = view.GetSelfHand())
          for (int code : hand->HandCodes()) kept[1].push_back(ddz::CodeToSuperCardByte(code));
        const int stake = RightLandlordStake(mode);
        Frame result = ResultOfChairs({-stake, -stake, 2 * stake}, kept, 1);
        constexpr int kSpringKind = 280;
        result[kSpringKind] = 1;
        Deliver(view, result);
      },
      RightLandlordSignShown));
  return stages;
}

using SuperRightLandlordRun = SuperHandRun<RightLandlordStages>;

}  // namespace supertest
