// The Super table staged, on the tables whose jokers are wildcards (modes 1
// and 2), through a hand the own seat wins as the landlord with a joker in its
// hand: its last four cards, three 6s and the small joker, read two ways, and
// the press of play opens the reading chooser (the bomb of 6s, the joker
// standing for the fourth, or the triple with one). The chooser open is looked
// at, the player clicks the bomb's strip, the bomb lies on the table and the
// result follows, the bomb counted on it and the multiple it doubled (on the
// three-seat table with wildcards once the bomb thrown has landed).
// The hand: the own seat leads ♠5, the next farmer beats it with ♦7, the own
// ♠2 takes the lead back, the own seat leads the pair straight 7..K of spades
// and hearts and goes out with the bomb. No spring (a farmer played): each
// farmer pays base 40 x multiple (a call makes it 2 on the three-seat table
// with wildcards, 1 on two seats; the bomb doubles it), the landlord wins
// what the farmers pay. Every press is the player's through the window,
// and the frames go through the table's referee (support/HandReferee.h) as
// every staged hand's do (support/SuperStages.h). Shared by the Super screen
// gallery and the headless layout test. No GoogleTest here.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cards/SuperSelectCards.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/gamebase/AniBase.h"
#include "support/OwnSeatStages.h"
#include "support/StageRun.h"
#include "support/SuperHandStages.h"
#include "support/SuperStages.h"
#include "support/WindowEvents.h"

namespace supertest {

// The own seat's last four cards: ♥6 ♦6 ♣6 and the small joker.
inline std::vector<std::uint8_t> OwnWildcardBomb() { return {C(1, 6), C(2, 6), C(3, 6), kSmallJoker}; }
// The pair straight 7..K of spades and hearts the own seat leads before.
inline std::vector<std::uint8_t> OwnWildcardPairs() {
  std::vector<std::uint8_t> pairs;
  for (int v = 7; v <= 13; ++v) pairs.insert(pairs.end(), {C(0, v), C(1, v)});
  return pairs;
}
// The bottom cards ♥J ♥Q ♥K complete the pairs.
inline constexpr std::array<std::uint8_t, 3> kOwnWildcardBottom = {C(1, 11), C(1, 12), C(1, 13)};

// Every chair's deal, and (two seats) the cards the deal leaves out. The own
// chair: ♠5, ♠2, the four cards of the bomb, ♠7..♠K and ♥7..♥10. Three
// seats: chair 2 holds the diamonds but the 6 and ♠3 ♠4 ♠6 ♠A ♥3, chair 0
// the clubs but the 6, ♥4 ♥5 ♥A ♥2 and the big joker. Two seats: chair 0
// holds ♦5, ♦7..♦2 and ♣5, ♣7..♣Q.
inline OwnLandlordDeal OwnWildcardDealOf(int mode) {
  OwnLandlordDeal d;
  d.chairs[1] = {C(0, 5), C(0, 2)};
  const std::vector<std::uint8_t> bomb = OwnWildcardBomb();
  d.chairs[1].insert(d.chairs[1].end(), bomb.begin(), bomb.end());
  for (int v = 7; v <= 13; ++v) d.chairs[1].push_back(C(0, v));
  for (int v = 7; v <= 10; ++v) d.chairs[1].push_back(C(1, v));
  const auto add = [](std::vector<std::uint8_t>& to, int suit, std::initializer_list<int> values) {
    for (int v : values) to.push_back(C(suit, v));
  };
  if (mode == ddz::PlayerCountMode::TwoSeat) {
    add(d.chairs[0], 2, {5, 7, 8, 9, 10, 11, 12, 13, 1, 2});
    add(d.chairs[0], 3, {5, 7, 8, 9, 10, 11, 12});
    d.outOfTheGame = {C(0, 6), C(0, 1), C(1, 5), C(1, 1), C(1, 2), C(3, 13), C(3, 1), C(3, 2), kBigJoker};
    return d;
  }
  add(d.chairs[2], 2, {3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 1, 2});
  add(d.chairs[2], 0, {3, 4, 6, 1});
  add(d.chairs[2], 1, {3});
  add(d.chairs[0], 3, {3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 1, 2});
  add(d.chairs[0], 1, {4, 5, 1, 2});
  d.chairs[0].push_back(kBigJoker);
  return d;
}

// What each farmer pays: base 40 x the multiple, which the call makes 2 on
// the three-seat table with wildcards and 1 on the two-seat table, and the
// bomb doubles.
inline int OwnWildcardStake(int mode) {
  constexpr int kBase = 40;
  const int call = mode == ddz::PlayerCountMode::ThreeSeatWildcard ? 2 : 1;
  return kBase * call * 2;
}

// The chooser on the own hand, open with its strips laid; null when not.
inline AllCardsGroup* OpenChooser(StagedSuperView& view) {
  SuperSelfHandCard* hand = view.GetSelfHand();
  if (hand == nullptr || !hand->IsChooserOpen()) return nullptr;
  AllCardsGroup* chooser = hand->GetChooser();
  return chooser->GetBackground() != nullptr ? chooser : nullptr;
}

// The strip of the chooser that reads the bomb; null when none does.
inline SuperSelectCards* BombStrip(AllCardsGroup* chooser) {
  if (chooser == nullptr) return nullptr;
  for (SuperSelectCards* strip : chooser->GetStrips())
    if (strip->GetGroup().type == ddz::CardType::Bomb) return strip;
  return nullptr;
}

// What the open chooser misses: a strip for each reading (the bomb and the
// triple with one), the bomb's with the joker drawn as the 6 it stands for.
inline std::string ChooserShowsBothReadings(StagedSuperView& view) {
  AllCardsGroup* chooser = OpenChooser(view);
  if (chooser == nullptr || !ddz::tour::ShownOnStage(chooser->GetBackground())) return "the chooser is not open";
  std::vector<int> types;
  for (const SuperSelectCards* strip : chooser->GetStrips()) types.push_back(strip->GetGroup().type);
  std::sort(types.begin(), types.end());
  if (types != std::vector<int>{ddz::CardType::TripleSingle, ddz::CardType::Bomb})
    return "the chooser does not offer the bomb and the triple with one";
  const SuperSelectCards* bomb = BombStrip(chooser);
  int wild = 0;
  for (const SpriteCardInfo* card : bomb->GetCards()) wild += card->iWildcardValue >= 1;
  return wild == 1 ? "" : "the bomb's strip draws " + std::to_string(wild) + " cards with the wildcard face, not 1";
}

// The hand the own seat goes out in with a joker, stage by stage in `mode`.
inline std::vector<HandStage> OwnWildcardStages(int mode) {
  using ddz::test::PickOwnCards;
  namespace bc = ddz::classic::BidChoice;
  namespace mt = ddz::classic::MsgType;
  std::vector<HandStage> stages;
  stages.push_back(SeatedStage(mode, kPursesAsSeated));
  // The own chair bids first; the card turned up is its ♥7. No cap.
  stages.push_back(DealStage(OwnWildcardDealOf(mode).chairs, C(1, 7), 1));
  stages.push_back(ddz::test::PressOwnBid<StagedSuperView>(bc::Call));
  stages.push_back(OwnLandlordStage(mode, kOwnWildcardBottom));
  stages.push_back(BidWonStage("_bid-won"));
  AddOwnLeadTurn(stages, mode);
  AddOwnPlay(stages, Codes({C(0, 5)}));
  stages.push_back({"_farmer-beats", 20, [mode](StagedSuperView& view) {
                      EchoOwn(view, mt::Play);
                      Deliver(view, Bid(73, BeatingFarmer(mode), 0));
                      FarmerBeatsOwnLead(view, mode, 7);
                    }});
  AddOwnPlay(stages, Codes({C(0, 2)}));
  stages.push_back(OthersPassStage(mode));
  AddOwnPlay(stages, Codes(OwnWildcardPairs()));
  // The pair straight's effect over the table plays to its end before the
  // player goes on.
  stages.push_back(OthersPassStage(mode, [](StagedSuperView& view) {
    const AniManage* anis = view.GetAniManage();
    return anis == nullptr || anis->GetRunningCount() + anis->GetQueuedCount() == 0;
  }));
  stages.push_back(ddz::test::OwnTurnOpen<StagedSuperView>());
  // A click on each of the four: the engines complete neither the joker
  // nor a run of the four into a play, so each click raises its card.
  stages.push_back(PickOwnCards<StagedSuperView>(
      "_own-picks", [](StagedSuperView&) { return Codes(OwnWildcardBomb()); },
      [](StagedSuperView&) { return Codes(OwnWildcardBomb()); }));
  // The press of play opens the chooser, one strip per reading.
  HandStage chooser{"chooser", 10,
                    [](StagedSuperView& view) {
                      if (SuperSelfHandCard* hand = view.GetSelfHand())
                        ddz::test::PressOn(hand->GetMainButton(SelfHandCard::kBtnPlay));
                    },
                    [](StagedSuperView& view) { return OpenChooser(view) != nullptr; }, ChooserShowsBothReadings};
  stages.push_back(std::move(chooser));
  // A click on the bomb's strip plays it.
  HandStage pick{"_own-picks-the-bomb", 2,
                 [](StagedSuperView& view) {
                   const SuperSelectCards* strip = BombStrip(OpenChooser(view));
                   if (strip == nullptr || strip->GetCards().empty()) return;
                   const cocos2d::Node* card = strip->GetCards().back()->pCardSprite;
                   const cocos2d::Rect box = ddz::tour::WorldBox(card);
                   ddz::test::PressAt({box.getMidX(), box.getMidY()});
                 },
                 [](StagedSuperView& view) {
                   SuperSelfHandCard* hand = view.GetSelfHand();
                   return hand == nullptr || !hand->IsWaitingForChoice();
                 },
                 [](StagedSuperView& view) -> std::string {
                   SuperSelfHandCard* hand = view.GetSelfHand();
                   if (hand != nullptr && hand->IsChooserOpen()) return "the chooser is still open";
                   return view.RequestWaiting(mt::Play) ? "" : "no play went out";
                 }};
  stages.push_back(std::move(pick));
  // The bomb on the table, the joker in it drawn as the 6 it stands for.
  stages.push_back({"bomb", 30, [](StagedSuperView& view) { EchoOwn(view, mt::Play); },
                    [](StagedSuperView&) { return ddz::test::NextMessageWouldPass(); },
                    [](StagedSuperView& view) -> std::string {
                      Vell_SpriteCardManage* played = view.m_pSendCard[DDZGameView::kOwnSeat];
                      if (played == nullptr || played->GetCardCount() != 4) return "the bomb is not on the table";
                      return view.m_TableItem.iSendBombNum == 1 ? "" : "the table counts no bomb";
                    }});
  stages.push_back(ResultStage(
      [mode](StagedSuperView& view) {
        Deliver(view, OwnLandlordResult(mode, OwnWildcardDealOf(mode), 7, OwnWildcardStake(mode), 0));
      },
      [mode](StagedSuperView& view) -> std::string {
        // The stake is what the table's own figures make, the bomb counted.
        const TableItemDef& t = view.m_TableItem;
        if (static_cast<long long>(t.iBaseScore) * t.iTimes != OwnWildcardStake(mode))
          return "the table's base " + std::to_string(t.iBaseScore) + " and multiple " + std::to_string(t.iTimes) +
                 " do not make the stake " + std::to_string(OwnWildcardStake(mode));
        if (t.iSendBombNum != 1) return "the table counts " + std::to_string(t.iSendBombNum) + " bombs";
        return OwnLandlordSignShown(view);
      }));
  return stages;
}

using SuperOwnWildcardRun = SuperHandRun<OwnWildcardStages>;

}  // namespace supertest
