// The own seat's turns on a staged table, as a player takes them: each bid,
// hint, play and pass is a press on the own hand's button through the
// window's input (support/WindowEvents.h), one stage each, passed through
// without a look (support/StageRun.h); the stage waits until the hand has
// taken the press (its request sent, its buttons dark). The table's echo of
// what was pressed is built from the request the hand sent
// (RefereedView::TakeRequest), as a game server echoes it. Cards are picked
// by clicks on them, as a player picks them. No GoogleTest here.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cards/SelfHandCard.h"
#include "cardlogic/ClassicMessages.h"
#include "platform/engine/ui/Widgets.h"
#include "support/PanelStages.h"
#include "support/StageRun.h"
#include "table/DDZGameView.h"

namespace ddz::test {

inline SelfHandCard* OwnHand(DDZGameView& view) {
  return dynamic_cast<SelfHandCard*>(view.m_pHandCard[DDZGameView::kOwnSeat]);
}

inline bool ButtonShown(const cocos2d::ui::Button* button) {
  return button != nullptr && ddz::tour::ShownOnStage(button) && button->isEnabled();
}

// Whether no bid button and no answer pair of the own hand is lit.
inline bool OwnBidButtonsDark(DDZGameView& view) {
  SelfHandCard* hand = OwnHand(view);
  if (hand == nullptr) return true;
  for (int i = SelfHandCard::kBtnBid0; i <= SelfHandCard::kBtnBid3; ++i)
    if (ButtonShown(hand->GetMainButton(i))) return false;
  for (int pair = 0; pair < SelfHandCard::kAnswerPairs; ++pair)
    for (int side = 0; side < 2; ++side)
      if (ButtonShown(hand->GetPairButton(pair, side))) return false;
  return true;
}

// The button of the own hand that makes bid `choice`: a bid button where the
// table bids scores (0..3), else the call, rob or double pair's (0 and 4 call,
// 5 and 6 rob, 7 and 8 double; the right button says yes).
inline cocos2d::ui::Button* BidButton(SelfHandCard* hand, int choice) {
  namespace bc = ddz::classic::BidChoice;
  if (hand == nullptr) return nullptr;
  switch (choice) {
    case bc::Call:
      return hand->GetPairButton(SelfHandCard::kPairCall, 1);
    case bc::Rob:
      return hand->GetPairButton(SelfHandCard::kPairRob, 1);
    case bc::DontRob:
      return hand->GetPairButton(SelfHandCard::kPairRob, 0);
    case bc::Double:
      return hand->GetPairButton(SelfHandCard::kPairDouble, 1);
    case bc::DontDouble:
      return hand->GetPairButton(SelfHandCard::kPairDouble, 0);
    default:
      break;
  }
  // 0 is "no call" when the call pair is up, else the pass bid.
  if (choice == bc::Pass && ButtonShown(hand->GetPairButton(SelfHandCard::kPairCall, 0)))
    return hand->GetPairButton(SelfHandCard::kPairCall, 0);
  return hand->GetMainButton(SelfHandCard::kBtnBid0 + choice);
}

// A stage that presses the own hand's bid `choice` and waits until the bid
// buttons have gone dark; it fails when there was no such button to press.
template <class View>
typename StageRun<View>::Stage PressOwnBid(int choice) {
  auto sent = std::make_shared<std::size_t>(0);  // the requests before the press
  typename StageRun<View>::Stage stage{"_own-bid", 2, [choice, sent](View& view) {
                                         *sent = view.Requests().size();
                                         PressOn(BidButton(OwnHand(view), choice));
                                       }};
  stage.ready = [](View& view) { return OwnBidButtonsDark(view); };
  stage.subject = [choice, sent](View& view) -> std::string {
    return view.Requests().size() > *sent ? "" : "the own bid " + std::to_string(choice) + " was not pressed";
  };
  return stage;
}

// A stage that presses the own hand's main button `button` (hint, play or
// pass) on the own turn; a hint waits until it has raised its cards, a play
// or pass until the turn has closed. A turn the clock has closed already (its
// time-out pass) is left as it is.
template <class View>
typename StageRun<View>::Stage PressOwnButton(const char* name, int button) {
  typename StageRun<View>::Stage stage{name, 2, [button](View& view) {
                                         SelfHandCard* hand = OwnHand(view);
                                         if (hand != nullptr && hand->IsWaitingForChoice())
                                           PressOn(hand->GetMainButton(button));
                                       }};
  stage.ready = [button](View& view) {
    SelfHandCard* hand = OwnHand(view);
    if (hand == nullptr) return true;
    if (button == SelfHandCard::kBtnHint) return !hand->SelectedCodes().empty() || !hand->IsWaitingForChoice();
    return !hand->IsWaitingForChoice();
  };
  stage.subject = [](View& view) -> std::string {
    SelfHandCard* hand = OwnHand(view);
    return hand != nullptr && hand->IsWaitingForChoice() && hand->SelectedCodes().empty() ? "the press was not taken"
                                                                                          : "";
  };
  return stage;
}

// Where a player clicks own card `code` to pick it (ScreenTour.h).
using ddz::tour::OwnCardClickPoint;

// A stage that picks own cards on the own turn as a player does: a click on
// each card of `clicks` in turn through the window's input (a second card
// clicked after one selects the run between them, completed into a play).
// It waits until the hand has them raised, and fails unless the cards
// raised are `picked`.
// `clicks` and `picked` are asked of the view when the stage acts.
template <class View>
typename StageRun<View>::Stage PickOwnCards(const char* name, std::function<std::vector<int>(View&)> clicks,
                                            std::function<std::vector<int>(View&)> picked) {
  auto expected = std::make_shared<std::vector<int>>();
  typename StageRun<View>::Stage stage{name, 2, [clicks, picked, expected](View& view) {
                                         *expected = picked(view);
                                         std::sort(expected->begin(), expected->end());
                                         for (int code : clicks(view)) {
                                           cocos2d::Vec2 at;
                                           if (OwnCardClickPoint(OwnHand(view), code, &at)) PressAt(at);
                                         }
                                       }};
  stage.ready = [](View& view) {
    SelfHandCard* hand = OwnHand(view);
    return hand == nullptr || !hand->SelectedCodes().empty();
  };
  stage.subject = [expected](View& view) -> std::string {
    SelfHandCard* hand = OwnHand(view);
    std::vector<int> raised = hand != nullptr ? hand->SelectedCodes() : std::vector<int>{};
    std::sort(raised.begin(), raised.end());
    return raised == *expected ? "" : "the clicks raised " + std::to_string(raised.size()) + " cards, not the " +
                                          std::to_string(expected->size()) + " picked";
  };
  return stage;
}
// The cards of `picked` (a run of the hand as it lies) picked with a click on
// the first of them in the hand, then one on the last (none for one card).
template <class View>
typename StageRun<View>::Stage PickOwnCards(const char* name, std::vector<int> picked) {
  const auto clicks = [picked](View& view) {
    std::vector<int> ends;
    if (SelfHandCard* hand = OwnHand(view))
      for (const SpriteCardInfo* card : hand->GetCards())
        if (std::find(picked.begin(), picked.end(), card->iCardIndex) != picked.end()) {
          if (ends.size() == 2) ends.pop_back();
          ends.push_back(card->iCardIndex);
        }
    return ends;
  };
  return PickOwnCards<View>(name, clicks, [picked](View&) { return picked; });
}
// The whole own hand picked.
template <class View>
typename StageRun<View>::Stage PickWholeOwnHand(const char* name) {
  return PickOwnCards<View>(
      name,
      [](View& view) {
        SelfHandCard* hand = OwnHand(view);
        if (hand == nullptr || hand->GetCards().empty()) return std::vector<int>{};
        return std::vector<int>{hand->GetCards().front()->iCardIndex, hand->GetCards().back()->iCardIndex};
      },
      [](View& view) { return OwnHand(view) != nullptr ? OwnHand(view)->HandCodes() : std::vector<int>{}; });
}

// A stage that waits, without a look, until the own turn is open: its play
// button up (lit over a play, dark on a lead until cards are picked) and
// nothing holds the messages.
template <class View>
typename StageRun<View>::Stage OwnTurnOpen() {
  return {"_own-turn", 2, [](View&) {},
          [](View& view) {
            SelfHandCard* hand = OwnHand(view);
            return hand != nullptr && hand->IsWaitingForChoice() &&
                   ddz::tour::ShownOnStage(hand->GetMainButton(SelfHandCard::kBtnPlay)) && !MessagesHeld();
          }};
}

}  // namespace ddz::test
