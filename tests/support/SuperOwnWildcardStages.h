// The Super table staged, on the tables whose jokers are wildcards (modes 1
// and 2), through a hand the own seat wins as the landlord with a joker in its
// hand: its last four cards, three 6s and the small joker, read two ways, and
// the press of play opens the reading chooser (the bomb of 6s, the joker
// standing for the fourth, or the triple with one). The chooser open is looked
// at, the player clicks the bomb's strip, the bomb lies on the table and the
// result follows, the bomb counted on it and the multiple it doubled (on the
// three-seat table with wildcards once the bomb thrown has landed).
// The hand: the own seat leads ♠5, the next farmer beats it with ♦7 and the
// own seat passes; the farmer leads a triple with one (♦3 ♠3 ♥3 ♦4 on three
// seats, ♦5 ♣5 ♥5 ♣8 on two), over which the own four read the same two
// ways: the chooser opens beside the play it answers, is looked at and
// closed, and the own seat passes; the farmer leads ♦K, the
// own ♠2 takes the lead back, the own seat leads the pair straight 7..K of
// spades and hearts and goes out with the bomb. No spring (a farmer played): each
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
// holds ♦5, ♦7..♦2, ♣5, ♣7..♣J and ♥5.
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
    add(d.chairs[0], 3, {5, 7, 8, 9, 10, 11});
    d.chairs[0].push_back(C(1, 5));
    d.outOfTheGame = {C(0, 6), C(0, 1), C(3, 12), C(1, 1), C(1, 2), C(3, 13), C(3, 1), C(3, 2), kBigJoker};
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

// The table's rules in this hand: those of the seated table, but a triple
// may take one card at any time, so that the farmer's triple with one can
// be led and the own four answer it two ways.
inline std::array<std::uint8_t, 6> OwnWildcardRules(int mode) {
  std::array<std::uint8_t, 6> rules = SeatedRules(mode);
  rules[ddz::SpecialRule::TripleTakesTwo] = 0;
  return rules;
}
// The farmer's triple with one, and its triple's value: ♦3 ♠3 ♥3 ♦4 on three
// seats, ♦5 ♣5 ♥5 ♣8 on two.
inline std::vector<std::uint8_t> FarmerTriple(int mode) {
  if (mode == ddz::PlayerCountMode::TwoSeat) return {C(2, 5), C(3, 5), C(1, 5), C(3, 8)};
  return {C(2, 3), C(0, 3), C(1, 3), C(2, 4)};
}
inline int FarmerTripleValue(int mode) { return mode == ddz::PlayerCountMode::TwoSeat ? 5 : 3; }
// Everything the farmer plays in the hand: ♦7, the triple with one and ♦K.
inline std::vector<std::uint8_t> FarmerPlayed(int mode) {
  std::vector<std::uint8_t> played = FarmerTriple(mode);
  played.insert(played.end(), {C(2, 7), C(2, 13)});
  return played;
}
// The farmer leads `cards` (of `type` and `value`); chair 0 passes where
// three seats sit; the own turn comes.
inline void FarmerLeads(SuperGameView& view, int mode, const std::vector<std::uint8_t>& cards, int type, int value) {
  EchoOwn(view, ddz::classic::MsgType::Play);
  const int farmer = BeatingFarmer(mode);
  Deliver(view, Bid(73, farmer, 0));
  Deliver(view, Play(farmer, cards, type, value));
  if (mode != ddz::PlayerCountMode::TwoSeat) {
    Deliver(view, Bid(73, 0, 0));
    Deliver(view, Play(0, {}));
  }
  Deliver(view, Bid(73, 1, 0));
}

// A stage that raises exactly `wanted` of the own hand by clicks as a player
// makes them: a click on the last of them (a card, not a joker, by the
// codes' order), then one on each card raised that is not wanted or wanted
// and not raised, until the two agree.
inline HandStage PickExactly(const char* name, std::vector<int> wanted) {
  std::sort(wanted.begin(), wanted.end());
  HandStage stage{name, 2, [wanted](StagedSuperView& view) {
                    SuperSelfHandCard* hand = view.GetSelfHand();
                    if (hand == nullptr || wanted.empty()) return;
                    int next = wanted.back();
                    for (int click = 0; click < 12 && next >= 0; ++click) {
                      cocos2d::Vec2 at;
                      if (!ddz::test::OwnCardClickPoint(hand, next, &at)) return;
                      ddz::test::PressAt(at);
                      std::vector<int> raised = hand->SelectedCodes();
                      std::sort(raised.begin(), raised.end());
                      next = -1;
                      for (int code : raised)
                        if (!std::binary_search(wanted.begin(), wanted.end(), code)) next = code;
                      for (int code : wanted)
                        if (next < 0 && !std::binary_search(raised.begin(), raised.end(), code)) next = code;
                    }
                  }};
  stage.subject = [wanted](StagedSuperView& view) -> std::string {
    SuperSelfHandCard* hand = view.GetSelfHand();
    std::vector<int> raised = hand != nullptr ? hand->SelectedCodes() : std::vector<int>{};
    std::sort(raised.begin(), raised.end());
    return raised == wanted ? "" : "the clicks raised " + std::to_string(raised.size()) + " cards, not the " +
                                       std::to_string(wanted.size()) + " wanted";
  };
  return stage;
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
  stages.back().act = [seated = stages.back().act, mode](StagedSuperView& view) {
    seated(view);
    Deliver(view, SettingsMsg(OwnWildcardRules(mode)));
  };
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
  stages.push_back(ddz::test::OwnTurnOpen<StagedSuperView>());
  stages.push_back(ddz::test::PressOwnButton<StagedSuperView>("_own-passes", SelfHandCard::kBtnPass));
  stages.push_back({"_farmer-leads-a-triple", 20, [mode](StagedSuperView& view) {
                      FarmerLeads(view, mode, FarmerTriple(mode), ddz::CardType::TripleSingle, FarmerTripleValue(mode));
                    }});
  stages.push_back(ddz::test::OwnTurnOpen<StagedSuperView>());
  stages.push_back(PickExactly("_own-picks-over-the-triple", Codes(OwnWildcardBomb())));
  // The press of play opens the chooser over the farmer's play: that play
  // stays in sight beside it.
  HandStage answer{"answer-chooser", 10,
                   [](StagedSuperView& view) {
                     if (SuperSelfHandCard* hand = view.GetSelfHand())
                       ddz::test::PressOn(hand->GetMainButton(SelfHandCard::kBtnPlay));
                   },
                   [](StagedSuperView& view) { return OpenChooser(view) != nullptr; },
                   [mode](StagedSuperView& view) -> std::string {
                     Vell_SpriteCardManage* answered = view.m_pSendCard[BeatingFarmer(mode)];
                     if (answered == nullptr || answered->GetCardCount() != 4) return "the farmer's play is not on the table";
                     return ChooserShowsBothReadings(view);
                   }};
  stages.push_back(std::move(answer));
  // Its close button shuts it, and the own seat passes.
  HandStage close{"_own-closes-the-chooser", 2,
                  [](StagedSuperView& view) {
                    if (AllCardsGroup* chooser = OpenChooser(view)) ddz::test::PressOn(chooser->GetCloseButton());
                  },
                  [](StagedSuperView& view) {
                    SuperSelfHandCard* hand = view.GetSelfHand();
                    return hand == nullptr || !hand->IsChooserOpen();
                  }};
  stages.push_back(std::move(close));
  stages.push_back(ddz::test::PressOwnButton<StagedSuperView>("_own-passes", SelfHandCard::kBtnPass));
  stages.push_back({"_farmer-leads-the-king", 20, [mode](StagedSuperView& view) {
                      FarmerLeads(view, mode, {C(2, 13)}, ddz::CardType::Single, 13);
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
  stages.push_back(PickExactly("_own-picks", Codes(OwnWildcardBomb())));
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
        Deliver(view, OwnLandlordResult(mode, OwnWildcardDealOf(mode), FarmerPlayed(mode), OwnWildcardStake(mode), 0));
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
