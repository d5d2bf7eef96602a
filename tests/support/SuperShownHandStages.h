// The Super tables staged through a hand whose landlord shows its cards, for
// a look at its face-up row while the own seat decides: the landlord is
// chair 0 (the left seat on three seats, the opponent at the top on two) or
// chair 2 (the right seat, three seats). The landlord shows its twenty cards
// at its first turn and leads a single; the turns come round to the own seat
// over the big joker, which nothing in the own hand beats, so the own turn
// stands with its buttons, its tip that nothing beats the table and its
// clock, beside the shown row and the plays on the table. The row is looked
// at first as it comes, where the bottom cards stood turned in the middle of
// the table until it came. On the way the own seat passes the
// landlord's lead where three seats sit (so the right seat's play lies on
// the table too) and beats it with a single on two seats, a single looked at
// on the table beside the own hand. The deals are the
// staged hands' (support/SuperStages.h, support/SuperRightLandlordStages.h);
// every frame goes through the table's referee. Shared by the Super screen
// gallery and the headless layout test. No GoogleTest here.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/OwnSeatStages.h"
#include "support/StageRun.h"
#include "support/SuperHandStages.h"
#include "support/SuperRightLandlordStages.h"
#include "support/SuperStages.h"
#include "widgets/TopUI.h"

namespace supertest {

// The show of `chair`'s hand (message 23): its cards, up to 20.
inline Frame ShowHandFrame(int chair, const std::vector<std::uint8_t>& cards) {
  Frame f = FrameOf(ddz::classic::MsgType::ShowHand, 29);
  f[8] = static_cast<std::uint8_t>(chair);
  for (std::size_t i = 0; i < cards.size() && i < 20; ++i) f[9 + i] = cards[i];
  return f;
}

// The landlord `chair`'s deal in `mode`, its bottom cards, and its twenty.
struct ShownLandlordDeal {
  std::array<std::vector<std::uint8_t>, 3> chairs;
  std::array<std::uint8_t, 3> bottom;
  std::vector<std::uint8_t> Twenty(int chair) const {
    std::vector<std::uint8_t> cards = chairs[static_cast<std::size_t>(chair)];
    cards.insert(cards.end(), bottom.begin(), bottom.end());
    return cards;
  }
};
inline ShownLandlordDeal ShownDeal(int mode, int chair) {
  if (chair == kRightChair) return {RightLandlordDeal(), kRightLandlordBottom};
  const SuperDeal deal = StagedDeal(mode);
  return {deal.chairs, deal.bottom};
}

// The single the landlord leads and its value: ♦3 on three seats (both
// landlords hold it), ♥K on two.
inline std::pair<std::uint8_t, int> ShownLandlordLead(int mode) {
  return mode == ddz::PlayerCountMode::TwoSeat ? std::pair<std::uint8_t, int>{C(1, 13), 13}
                                               : std::pair<std::uint8_t, int>{C(2, 3), 3};
}

// The shown row of `chair` on the stage holding `cards` cards, and the own
// turn up over a play nothing beats (its tip shown in full, the clock
// running); empty when all stands, else what is missing.
inline std::string ShownRowBesideTheOwnTurn(SuperGameView& view, int chair, int cards) {
  Vell_SpriteCardManage* row = view.m_pMingCard[chair];
  if (row == nullptr || !ddz::tour::ShownOnStage(row)) return "no shown row at chair " + std::to_string(chair);
  if (row->GetCardCount() != cards)
    return "the shown row holds " + std::to_string(row->GetCardCount()) + " cards, not " + std::to_string(cards);
  if (std::string tip = NothingBeatsShown(view); !tip.empty()) return tip;
  if (view.m_pGameClock == nullptr || !ddz::tour::ShownOnStage(view.m_pGameClock->GetFace())) return "no turn clock";
  return "";
}

// The shown row of `chair` on the stage with all twenty cards as it comes,
// the first play still to come: the bottom cards, which stood turned in the
// middle of the table, are on the top bar and none stands in the middle;
// empty when all stands, else what is missing.
inline std::string ShownRowAsItComes(SuperGameView& view, int chair) {
  Vell_SpriteCardManage* row = view.m_pMingCard[chair];
  if (row == nullptr || !ddz::tour::ShownOnStage(row) || row->GetCardCount() != 20)
    return "no shown row of twenty at chair " + std::to_string(chair);
  if (view.m_pBaseCard != nullptr)
    for (const cocos2d::Node* card : view.m_pBaseCard->getChildren())
      if (dynamic_cast<const cocos2d::Sprite*>(card) != nullptr)
        return "the bottom cards stand in the middle of the table, or fly from there";
  auto* bar = dynamic_cast<TopUI*>(view.m_pTopUI);
  for (int i = 0; i < TopUI::kBaseCards; ++i)
    if (bar == nullptr || bar->GetBaseCard(i) == nullptr) return "the top bar holds no bottom cards";
  return "";
}

// The bidding of a hand dealt with `chair` to bid first, to `chair` named
// landlord with `bottom`. Scores: it bids 3. Calling: it calls and no seat
// robs it, the own seat's answer pressed through the window.
inline void BidsToLandlord(std::vector<HandStage>& stages, int mode, int chair,
                           const std::array<std::uint8_t, 3>& bottom) {
  namespace bc = ddz::classic::BidChoice;
  const bool scores = mode == ddz::PlayerCountMode::ThreeSeat;
  const bool two = mode == ddz::PlayerCountMode::TwoSeat;
  if (!scores) {
    stages.push_back({"_call", 20, [chair](StagedSuperView& view) {
                        Deliver(view, Bid(54, chair, bc::Call));
                        if (chair == kRightChair) {
                          Deliver(view, Bid(72, 0, 2));
                          Deliver(view, Bid(54, 0, bc::DontRob));
                        }
                        Deliver(view, Bid(72, 1, 2));
                      }});
    stages.push_back(ddz::test::PressOwnBid<StagedSuperView>(bc::DontRob));
  }
  stages.push_back(LandlordStage(chair, bottom, [scores, two, chair](StagedSuperView& view) {
    if (scores) return Deliver(view, Bid(54, chair, 3));
    EchoOwn(view, ddz::classic::MsgType::Bid);
    if (chair == 0 && !two) {
      Deliver(view, Bid(72, 2, 2));
      Deliver(view, Bid(54, 2, bc::DontRob));
    }
  }));
}

// The hand in `mode` whose landlord, `chair`, shows its cards.
inline std::vector<HandStage> ShownHandStages(int mode, int chair) {
  namespace mt = ddz::classic::MsgType;
  using ddz::CardType::Single;
  const bool two = mode == ddz::PlayerCountMode::TwoSeat;
  const ShownLandlordDeal deal = ShownDeal(mode, chair);
  std::vector<HandStage> stages;
  stages.push_back(SeatedStage(mode, chair));
  stages.push_back(DealStage(deal.chairs, C(1, 5), chair));
  BidsToLandlord(stages, mode, chair, deal.bottom);
  // The landlord's first turn: it shows its twenty, looked at as they come
  // (the bottom cards, turned in the middle, leave for the bar), and leads
  // a single.
  stages.push_back({"landlord-shows", 30,
                    [chair, deal](StagedSuperView& view) {
                      Deliver(view, Bid(73, chair, 0));
                      Deliver(view, ShowHandFrame(chair, deal.Twenty(chair)));
                    },
                    [chair](StagedSuperView& view) {
                      return ddz::test::NextMessageWouldPass() && ShownRowAsItComes(view, chair).empty();
                    },
                    [chair](StagedSuperView& view) { return ShownRowAsItComes(view, chair); }});
  stages.push_back({"_landlord-leads", 30, [mode, chair](StagedSuperView& view) {
                      const auto [lead, value] = ShownLandlordLead(mode);
                      Deliver(view, Play(chair, {lead}, Single, value));
                      if (chair == kRightChair) {
                        // The left seat beats it with the big joker.
                        Deliver(view, Bid(73, 0, 0));
                        Deliver(view, Play(0, {kBigJoker}, Single, 26));
                      }
                      Deliver(view, Bid(73, 1, 0));
                    },
                    [](StagedSuperView&) { return ddz::test::NextMessageWouldPass(); }});
  if (chair == 0) {
    stages.push_back(ddz::test::OwnTurnOpen<StagedSuperView>());
    if (two) {
      // The own ♠A over the ♥K, looked at on the table, then the big joker.
      stages.push_back(ddz::test::PickOwnCards<StagedSuperView>("_own-picks", Codes({C(0, 1)})));
      stages.push_back(ddz::test::PressOwnButton<StagedSuperView>("_own-play", SelfHandCard::kBtnPlay));
      stages.push_back({"own-single", 30, [](StagedSuperView& view) { EchoOwn(view, mt::Play); },
                        [](StagedSuperView&) { return ddz::test::NextMessageWouldPass(); },
                        [](StagedSuperView& view) -> std::string {
                          Vell_SpriteCardManage* played = view.m_pSendCard[DDZGameView::kOwnSeat];
                          return played != nullptr && played->GetCardCount() == 1 ? ""
                                                                                  : "no own single on the table";
                        }});
      stages.push_back({"_landlord-beats", 30, [](StagedSuperView& view) {
                          Deliver(view, Bid(73, 0, 0));
                          Deliver(view, Play(0, {kBigJoker}, Single, 26));
                          Deliver(view, Bid(73, 1, 0));
                        }});
    } else {
      // The own pass, the right seat's ♥K, the landlord's big joker.
      stages.push_back(ddz::test::PressOwnButton<StagedSuperView>("_own-pass", SelfHandCard::kBtnPass));
      stages.push_back({"_others-play", 30, [](StagedSuperView& view) {
                          EchoOwn(view, mt::Play);
                          Deliver(view, Bid(73, 2, 0));
                          Deliver(view, Play(2, {C(1, 13)}, Single, 13));
                          Deliver(view, Bid(73, 0, 0));
                          Deliver(view, Play(0, {kBigJoker}, Single, 26));
                          Deliver(view, Bid(73, 1, 0));
                        }});
    }
  }
  // Twenty cards shown, less the landlord's lead, and (chair 0) its big joker.
  const int shown = chair == 0 ? 18 : 19;
  stages.push_back({"own-turn", 30, [](StagedSuperView&) {},
                    [chair, shown](StagedSuperView& view) { return ShownRowBesideTheOwnTurn(view, chair, shown).empty(); },
                    [chair, shown](StagedSuperView& view) { return ShownRowBesideTheOwnTurn(view, chair, shown); }});
  return stages;
}

inline std::vector<HandStage> ShownByChair0Stages(int mode) { return ShownHandStages(mode, 0); }
inline std::vector<HandStage> ShownByChair2Stages(int mode) { return ShownHandStages(mode, kRightChair); }
using SuperShownByChair0Run = SuperHandRun<ShownByChair0Stages>;
using SuperShownByChair2Run = SuperHandRun<ShownByChair2Stages>;

}  // namespace supertest
