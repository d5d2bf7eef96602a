// The Super tables staged for a look at the bottom cards where something
// would stand over them in the middle of the table:
// - "shown-early": a hand shown before the bids (the left seat's 17 on three
//   seats, the right seat then named landlord; the two-seat opponent's 17,
//   the opponent named): looked at as the row comes over the face-down
//   bottom cards, then once the landlord is named (the cards turned on the
//   bar rather than under the row), while the landlord thinks past the
//   bar's 10 s card side, and at its first play;
// - "counter-open": the landlord (the left seat, the two-seat opponent)
//   named with nothing over the middle, its bottom cards turned there, and
//   the card counter opened by a press at its first turn: looked at before
//   and after the press (the cards go to the bar, clear of the strip), while
//   the landlord thinks and at its first play.
// The deals are the shown hands' (support/SuperShownHandStages.h); every
// frame goes through the table's referee. Shared by the Super screen
// gallery and the headless layout test. No GoogleTest here.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "cards/BaseCard.h"
#include "support/PanelStages.h"
#include "support/SuperShownHandStages.h"
#include "widgets/CardCounterLayer.h"
#include "widgets/TopUI.h"

namespace supertest {

// Frames of the landlord's thought before its first play: past the top
// bar's 10 s card side.
inline constexpr int kThinkFrames =
    static_cast<int>((TopUI::kCardSideSeconds + 1) / ddz::test::StageRun<StagedSuperView>::kFrameSeconds);

// The three bottom cards turned face up in the middle of the table, at
// rest; empty when they are, else what is missing.
inline std::string BottomCardsTurnedInTheMiddle(SuperGameView& view) {
  if (view.m_pBaseCard == nullptr || view.m_pBaseCard->GetCardCount() != 3)
    return "the middle of the table holds no three bottom cards";
  for (const BaseCardItem* item : view.m_pBaseCard->GetItems())
    if (item->pFaceSprite == nullptr || !ddz::tour::ShownOnStage(item->pFaceSprite) ||
        ddz::tour::Moving(item->pFaceSprite))
      return "a bottom card in the middle is not turned";
  return "";
}

// The three bottom cards shown on the top bar's card side, none left in the
// middle of the table nor on their way; empty when so, else what is missing.
inline std::string BottomCardsOnTheBar(SuperGameView& view) {
  if (view.m_pBaseCard != nullptr)
    for (const cocos2d::Node* card : view.m_pBaseCard->getChildren())
      if (dynamic_cast<const cocos2d::Sprite*>(card) != nullptr)
        return "the bottom cards stand in the middle of the table, or fly from there";
  auto* bar = dynamic_cast<TopUI*>(view.m_pTopUI);
  if (bar == nullptr || !bar->IsCardSideShown() || ddz::tour::Moving(bar->GetCardPanel()))
    return "the top bar does not show its card side";
  for (int i = 0; i < TopUI::kBaseCards; ++i)
    if (!ddz::tour::ShownOnStage(bar->GetBaseCard(i))) return "the top bar shows no bottom card " + std::to_string(i);
  return "";
}

// The bottom cards have left the middle of the table and landed on the top
// bar, whichever side it shows.
inline bool BottomCardsLanded(SuperGameView& view) {
  if (view.m_pBaseCard != nullptr)
    for (const cocos2d::Node* card : view.m_pBaseCard->getChildren())
      if (dynamic_cast<const cocos2d::Sprite*>(card) != nullptr) return false;
  auto* bar = dynamic_cast<TopUI*>(view.m_pTopUI);
  for (int i = 0; i < TopUI::kBaseCards; ++i)
    if (bar == nullptr || bar->GetBaseCard(i) == nullptr || !bar->GetBaseCard(i)->isVisible()) return false;
  return true;
}

// The card counter open on the table; empty when it is.
inline std::string CounterOpen(SuperGameView& view) {
  return ddz::test::OpenPanelOf<CardCounterLayer>(view) != nullptr ? "" : "the card counter is not open";
}

// The card counter opened by a press on the top bar's button, once it is
// open.
inline HandStage CounterPressed(const char* name) {
  return {name, 2,
          [](StagedSuperView& view) { ddz::test::PressOn(ddz::test::TopButton(view, TopUIBase::kCardCounterBtn)); },
          [](StagedSuperView& view) { return CounterOpen(view).empty(); }, [](StagedSuperView& view) {
            return CounterOpen(view);
          }};
}

// What the bottom cards' stages name together: each part in sight, the
// first missing one else.
inline std::string AllOf(SuperGameView& view, std::initializer_list<std::string (*)(SuperGameView&)> parts) {
  for (auto part : parts)
    if (std::string missing = part(view); !missing.empty()) return missing;
  return "";
}

// The landlord's first turn thought through, then its lead (and on three
// seats the turns to the own seat), looked at as "first-play".
inline void LandlordThinksAndLeads(std::vector<HandStage>& stages, int mode, int chair,
                                   std::string (*subject)(SuperGameView&)) {
  stages.push_back({"landlord-thinks", kThinkFrames, [](StagedSuperView&) {},
                    [](StagedSuperView&) { return ddz::test::NextMessageWouldPass(); },
                    [subject](StagedSuperView& view) { return subject(view); }});
  stages.push_back({"first-play", 30,
                    [mode, chair](StagedSuperView& view) {
                      const auto [lead, value] = ShownLandlordLead(mode);
                      Deliver(view, Play(chair, {lead}, ddz::CardType::Single, value));
                    },
                    [](StagedSuperView& view) { return ddz::test::NextMessageWouldPass() && BottomCardsLanded(view); },
                    [subject](StagedSuperView& view) { return subject(view); }});
}

// Chair 0's shown row on the stage (17 cards before it plays); empty when it
// stands.
inline std::string ShownRowOfChair0(SuperGameView& view) {
  Vell_SpriteCardManage* row = view.m_pMingCard[0];
  return row != nullptr && ddz::tour::ShownOnStage(row) && row->GetCardCount() > 0 ? "" : "no shown row at chair 0";
}

// The hand shown before the bids.
inline std::vector<HandStage> ShownBeforeTheBidsStages(int mode) {
  const bool two = mode == ddz::PlayerCountMode::TwoSeat;
  const int landlord = two ? 0 : kRightChair;
  const ShownLandlordDeal deal = ShownDeal(mode, landlord);
  std::vector<HandStage> stages;
  stages.push_back(SeatedStage(mode, landlord));
  stages.push_back(DealStage(deal.chairs, C(1, 5), landlord));
  stages.push_back({"shown-before-the-bids", 30,
                    [deal](StagedSuperView& view) { Deliver(view, ShowHandFrame(0, deal.chairs[0])); },
                    [](StagedSuperView&) { return ddz::test::NextMessageWouldPass(); },
                    [](StagedSuperView& view) -> std::string {
                      if (view.m_pBaseCard == nullptr || view.m_pBaseCard->GetCardCount() != 3)
                        return "no bottom cards face down in the middle";
                      if (view.m_pMingCard[0] == nullptr || view.m_pMingCard[0]->GetCardCount() != 17)
                        return "no shown row of 17 at chair 0";
                      return ShownRowOfChair0(view);
                    }});
  BidsToLandlord(stages, mode, landlord, deal.bottom);
  const auto subject = [](SuperGameView& view) { return AllOf(view, {BottomCardsOnTheBar, ShownRowOfChair0}); };
  stages.push_back({"landlord-named", 30, [landlord](StagedSuperView& view) { Deliver(view, Bid(73, landlord, 0)); },
                    [](StagedSuperView& view) { return ddz::test::NextMessageWouldPass() && BottomCardsLanded(view); },
                    subject});
  LandlordThinksAndLeads(stages, mode, landlord, subject);
  return stages;
}

// The landlord's bottom cards turned in the middle, the counter opened over
// them at its first turn.
inline std::vector<HandStage> CounterOverTheBottomCardsStages(int mode) {
  const ShownLandlordDeal deal = ShownDeal(mode, 0);
  std::vector<HandStage> stages;
  stages.push_back(SeatedStage(mode, 0));
  stages.push_back(DealStage(deal.chairs, C(1, 5), 0));
  BidsToLandlord(stages, mode, 0, deal.bottom);
  stages.push_back({"bottom-cards-turned", 30, [](StagedSuperView& view) { Deliver(view, Bid(73, 0, 0)); },
                    [](StagedSuperView& view) {
                      return ddz::test::NextMessageWouldPass() && BottomCardsTurnedInTheMiddle(view).empty();
                    },
                    BottomCardsTurnedInTheMiddle});
  stages.push_back(CounterPressed("counter-opened"));
  stages.back().ready = [](StagedSuperView& view) { return CounterOpen(view).empty() && BottomCardsLanded(view); };
  const auto subject = [](SuperGameView& view) { return AllOf(view, {BottomCardsOnTheBar, CounterOpen}); };
  stages.back().subject = subject;
  LandlordThinksAndLeads(stages, mode, 0, subject);
  return stages;
}

using SuperShownBeforeTheBidsRun = SuperHandRun<ShownBeforeTheBidsStages>;
using SuperCounterOverTheBottomCardsRun = SuperHandRun<CounterOverTheBottomCardsStages>;

}  // namespace supertest
