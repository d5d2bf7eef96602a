// The Super table staged for a look, mode by mode, through a whole hand its
// rules allow: the seats taken, the special-rules box with every special
// rule on, a re-login into a hand under rules without wildcards (both
// jokers in the own hand, plain, and the board at 1024), the deal and the
// own bid turn, the own bid
// pressed and the others' bids with the landlord, the landlord's lead (a
// triple; where the table's rules make the jokers wildcards, one joker stands
// in it), the own turn's tip that nothing beats the table, then the hand
// played out (the own seat's passes, its beating of a single with the hint's
// card, and on the two-seat table its cards picked by clicks and played
// until it has none, each pressed through the window), and the result: the
// landlord's win where the seats bid scores and where three seats call and
// rob, the farmer's on the two-seat table. Where the seats call and rob they
// double after the landlord is named, the own seat by a press. The player
// is new: the guide follows the deal and
// begins with the play, and the landlord's lead is looked at with one of its
// pages in full light. Each stage hands the view the game server's frames
// (and the re-login's snapshot) of SuperFrames.h directly, each judged by
// the table's referee
// (support/HandReferee.h); the own seat's bids and plays are echoed from the
// requests its hand sent. SuperStageRun's pacer runs the frames between two
// stages so that what a stage starts comes to rest, then hands the stage to
// its look (support/StageRun.h). The program runs on the single-player
// command line with a scene that makes a StagedSuperView, whose local server
// plays nothing. Shared by the Super screen gallery (a real window) and the
// headless layout test. No GoogleTest here.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <set>

#include "cards/SuperSelfHandCard.h"
#include "platform/engine/Director.h"
#include "platform/gamebase/GameViewBase.h"
#include "platform/gamebase/SingleServerBase.h"
#include "shell/QorvDDZGameScene.h"
#include "cardlogic/ClassicMessages.h"
#include "cardlogic/SuperRules.h"
#include "support/GameBaseRecords.h"
#include "support/OwnSeatStages.h"
#include "support/PanelStages.h"
#include "support/StageRun.h"
#include "support/SuperFrames.h"
#include "support/TableLook.h"
#include "variants/SuperGameView.h"
#include "widgets/SpecialRuleLayer.h"

namespace supertest {

// The staged table: the game server's frames and the own hand's requests go
// to its referee (support/StageRun.h), which reads the mode and the rules
// bytes from messages 61 and 38 as the table does.
class StagedSuperView : public ddz::test::RefereedView<SuperGameView> {
 public:
  StagedSuperView(GameSceneBase* scene, YndLoadingBase* loading) : RefereedView(scene, loading, 0) {
    SetReferee(ddz::test::HandReferee::Super());
  }
  // The mode stays for the first stage's message 61 to choose.
  SingleServerBase* CallBackCreateSingleServer() override {
    m_Server = std::make_unique<ddz::test::SilentServer>(this);
    return m_Server.get();
  }
  // Each mode's staged hand is a day's first: the own seat's loss in an
  // earlier mode's run (the gallery's runs share a profile) does not hold
  // the player at the day's loss limit.
  void RecordLoseAmount() override {
    SuperGameView::RecordLoseAmount();
    m_iDayLoseAmount = 0;
  }
  std::unique_ptr<ddz::test::SilentServer> m_Server;
};

// Hands `frame` to the view as the game base would; on the staged table its
// referee judges it first.
inline void Deliver(SuperGameView& view, const Frame& frame) {
  if (auto* staged = dynamic_cast<StagedSuperView*>(&view)) return staged->Deliver(frame);
  std::vector<char> bytes(frame.begin(), frame.end());
  view.CallBackHandleMainSocketNetMsg(bytes.data(), static_cast<int>(bytes.size()));
}

struct SuperStage {
  const char* name;
  // Frames the caller runs after the stage before it looks.
  int settleFrames;
  void (*act)(SuperGameView& view, int mode);
  // When set, the stage is looked at once it holds.
  bool (*ready)(SuperGameView& view) = nullptr;
  // What the stage names, on the screen (StageRun::Stage::subject).
  std::string (*subject)(SuperGameView& view) = nullptr;
};

// Card bytes: (suit << 5) | v, suits 0 ♠ 1 ♥ 2 ♦ 3 ♣, v 1 A, 2, 3..13; the
// jokers 16 and 17.
constexpr std::uint8_t C(int suit, int v) { return static_cast<std::uint8_t>((suit << 5) | v); }
constexpr std::uint8_t kSmallJoker = 16, kBigJoker = 17;

// The table's special rules as seated: two pairs in a row make a pair
// straight and a triple takes two cards; on the tables with wildcards the
// jokers are wildcards.
inline std::array<std::uint8_t, 6> SeatedRules(int mode) {
  return {1, 1, 0, 0, static_cast<std::uint8_t>(mode == 0 ? 0 : 1), 0};
}

// The own hand of the staged deal on three seats: 3..K of spades, A and 2,
// and the hearts from 3 to 6: no joker, so no rocket and no wildcard, no
// triple and no bomb, and nothing in it beats three sevens.
inline const std::array<std::uint8_t, 17> kOwnHand = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 2, 0x23, 0x24, 0x25, 0x26};
// On two seats, whose deck starts at the 5 (ddz::SuperDeck): the spades and
// hearts from 5 to 9, 10..A of spades, and the 2 of spades and of hearts; as
// above, nothing in it beats three sevens.
inline const std::array<std::uint8_t, 17> kTwoSeatOwnHand = {5, 0x25, 6, 0x26, 7, 0x27, 8,  0x28, 9,
                                                             0x29, 10, 11, 12, 13, 1, 2, 0x22};

// The staged deal of `mode`, chair by chair (the own chair 1), and the
// bottom cards. The landlord (chair 0) leads a triple: three sevens on the
// table that bids scores (7♥ 7♦ 7♣) and on the two-seat table (7♦ 7♣ and the
// small joker, a wildcard there), three kings on the three-seat table with
// wildcards (♦K ♣K and the small joker). On the table that bids scores the
// own seat beats the landlord's ♦3 with the hint's card before the big
// joker takes the lead back and the landlord goes out with a plane of five
// triples, eight to queen. On the three-seat table with wildcards the other
// farmer (chair 2) passes every turn and keeps its whole hand, the widest
// row of kept cards a farmer can have: the landlord leads its big joker and
// goes out with a pair straight 3..10. On the two-seat table, dealt from its
// own deck, the landlord leads the pair ♦5 ♣5, the own seat beats it with
// its pair of 2s, the landlord lets it lead, and it goes out with the pair
// straight 5..9 and the straight 10..A; what the deal and the bottom cards
// leave of the deck stays out of the game.
struct SuperDeal {
  std::array<std::vector<std::uint8_t>, 3> chairs;
  std::array<std::uint8_t, 3> bottom;
};
inline SuperDeal StagedDeal(int mode) {
  SuperDeal d;
  d.chairs[1].assign(kOwnHand.begin(), kOwnHand.end());
  if (mode == ddz::PlayerCountMode::TwoSeat) {
    d.chairs[1].assign(kTwoSeatOwnHand.begin(), kTwoSeatOwnHand.end());
    d.chairs[0] = {C(2, 7), C(3, 7), kSmallJoker, C(2, 5), C(3, 5), kBigJoker, C(1, 13)};
    for (int suit : {2, 3})
      for (int v = 8; v <= 12; ++v) d.chairs[0].push_back(C(suit, v));
    d.bottom = {C(1, 10), C(1, 11), C(1, 12)};
    return d;
  }
  if (mode == ddz::PlayerCountMode::ThreeSeatWildcard) {
    d.chairs[0] = {C(2, 13), C(3, 13), kSmallJoker, kBigJoker, C(3, 9)};
    for (int v = 3; v <= 8; ++v)
      for (int suit : {2, 3}) d.chairs[0].push_back(C(suit, v));
    d.chairs[2] = {C(1, 2), C(2, 2), C(3, 2)};
    for (int v : {7, 8, 9, 10, 11, 12, 13, 1}) d.chairs[2].push_back(C(1, v));
    for (int suit : {2, 3})
      for (int v : {11, 12, 1}) d.chairs[2].push_back(C(suit, v));
    d.bottom = {C(2, 9), C(2, 10), C(3, 10)};
    return d;
  }
  const bool wild = mode != ddz::PlayerCountMode::ThreeSeat;
  d.chairs[0] = {C(2, 7), C(3, 7), wild ? kSmallJoker : C(1, 7), C(2, 3), kBigJoker, C(1, 8), C(1, 9)};
  for (int suit : {2, 3})
    for (int v = 8; v <= 12; ++v) d.chairs[0].push_back(C(suit, v));
  d.chairs[2] = {wild ? C(1, 7) : kSmallJoker, C(1, 13), C(1, 1), C(1, 2)};
  for (int v : {1, 2, 4, 5, 6, 13}) d.chairs[2].push_back(C(2, v));
  for (int v : {1, 2, 3, 4, 5, 6, 13}) d.chairs[2].push_back(C(3, v));
  d.bottom = {C(1, 10), C(1, 11), C(1, 12)};
  return d;
}
// The two-seat landlord's cards the own seat's win leaves it: all but its
// triple and the pair of 5s it leads.
inline std::vector<std::uint8_t> TwoSeatLandlordKeeps() {
  const SuperDeal deal = StagedDeal(ddz::PlayerCountMode::TwoSeat);
  std::vector<std::uint8_t> kept;
  for (std::uint8_t card : deal.chairs[0])
    if (card != C(2, 7) && card != C(3, 7) && card != kSmallJoker && card != C(2, 5) && card != C(3, 5))
      kept.push_back(card);
  kept.insert(kept.end(), deal.bottom.begin(), deal.bottom.end());
  return kept;
}
// What the two-seat deal and its bottom cards leave of the table's deck: the
// third block of its result, out of the game.
inline std::vector<std::uint8_t> TwoSeatOutOfTheGame() {
  const SuperDeal deal = StagedDeal(ddz::PlayerCountMode::TwoSeat);
  std::set<std::uint8_t> dealt(deal.bottom.begin(), deal.bottom.end());
  for (const std::vector<std::uint8_t>& chair : deal.chairs) dealt.insert(chair.begin(), chair.end());
  std::vector<std::uint8_t> out;
  for (int code : ddz::SuperDeck(ddz::PlayerCountMode::TwoSeat))
    if (!dealt.count(ddz::CodeToSuperCardByte(code))) out.push_back(ddz::CodeToSuperCardByte(code));
  return out;
}
// The card codes of the own hand's cards `bytes`.
inline std::vector<int> Codes(const std::vector<std::uint8_t>& bytes) {
  std::vector<int> codes;
  for (std::uint8_t b : bytes) codes.push_back(ddz::CardByteToCode(b));
  return codes;
}
// The own seat's plays on the two-seat table after its pair of 2s: the pair
// straight 5..9 (♠ and ♥) and the straight 10..A of spades.
inline std::vector<std::uint8_t> OwnPairStraight() {
  std::vector<std::uint8_t> pairs;
  for (int v = 5; v <= 9; ++v) pairs.insert(pairs.end(), {C(0, v), C(1, v)});
  return pairs;
}
inline std::vector<std::uint8_t> OwnStraight() { return {C(0, 10), C(0, 11), C(0, 12), C(0, 13), C(0, 1)}; }

// The landlord's last cards: the plane 8..Q, or (mode 1) the pair straight 3..10.
inline std::vector<std::uint8_t> LandlordsLastCards(int mode) {
  std::vector<std::uint8_t> cards;
  if (mode == ddz::PlayerCountMode::ThreeSeatWildcard) {
    for (int v = 3; v <= 10; ++v)
      for (int suit : {2, 3}) cards.push_back(C(suit, v));
    return cards;
  }
  for (int v = 8; v <= 12; ++v)
    for (int suit : {1, 2, 3}) cards.push_back(C(suit, v));
  return cards;
}

// The own turn's tip that nothing beats the table, shown by the hand itself
// because its hint finds nothing, in full.
inline std::string NothingBeatsShown(SuperGameView& view) {
  SuperSelfHandCard* hand = view.GetSelfHand();
  if (hand == nullptr || hand->GetLastPlay().empty()) return "no own turn over a play";
  if (!hand->IsCannotBeat()) return "the own hand beats the table";
  const cocos2d::Sprite* tip = hand->GetCannotBeatTip();
  if (tip == nullptr || !ddz::tour::ShownOnStage(tip) || tip->getOpacity() != 255) return "the tip is not shown";
  return "";
}

inline bool GuideInFullLight(SuperGameView& view) { return ddz::tour::GuidePageInFullLight(&view); }

// The turns of the seats after the own chair up to the landlord (chair 0):
// chair 2 passes where the table seats it.
inline void OthersPassToLandlord(SuperGameView& view, int mode) {
  if (mode != ddz::PlayerCountMode::TwoSeat) {
    Deliver(view, Bid(73, 2, 0));
    Deliver(view, Play(2, {}));
  }
  Deliver(view, Bid(73, 0, 0));
}

// The echo of the own hand's last request of `type`, as the game server
// sends it to the table: the bid (54), or the play with its type, key value
// and wildcard pairs (56). Empty when the hand sent none.
inline Frame OwnEcho(SuperGameView& view, int type) {
  auto* staged = dynamic_cast<StagedSuperView*>(&view);
  if (staged == nullptr) return {};
  const std::vector<std::uint8_t> r = staged->TakeRequest(type);
  namespace classic = ddz::classic;
  if (type == classic::MsgType::Bid && r.size() >= classic::MsgSize::Bid) return Bid(54, 1, r[8]);
  if (type != classic::MsgType::Play || r.size() < classic::SuperMsgSize::Play) return {};
  std::vector<std::uint8_t> cards(r.begin() + 8, r.begin() + 8 + std::min<int>(r[28], 20));
  // The request's empty wildcard places hold 255; the table's, 0.
  std::vector<std::uint8_t> subs, matched;
  for (std::size_t i = 0; i < 4; ++i) {
    subs.push_back(r[60 + i] == 255 ? 0 : r[60 + i]);
    matched.push_back(r[64 + i] == 255 ? 0 : r[64 + i]);
  }
  return Play(1, cards, r[29], r[30], subs, matched);
}
inline void EchoOwn(SuperGameView& view, int type) {
  if (Frame echo = OwnEcho(view, type); !echo.empty()) Deliver(view, echo);
}

inline const std::vector<SuperStage>& SuperStages() {
  static const std::vector<SuperStage> stages = {
      {"seated", 40,
       [](SuperGameView& view, int mode) {
         // The single-player seats, then the table as a game server shows it.
         if (view.GetPlayerNode(DDZGameView::kOwnSeat) == nullptr) view.SendSitReq();
         GameViewBase::m_GlobalInfo.iPlayMode = 0;
         GameViewBase::m_GlobalInfo.iTableFee = 0;
         ddz::test::AsNewPlayer();
         std::snprintf(GameViewBase::m_GlobalInfo.szNickName, sizeof GameViewBase::m_GlobalInfo.szNickName, "%s",
                       "Myself");
         Deliver(view, ModeMsg(mode));
         Deliver(view, SettingsMsg(SeatedRules(mode)));
         const char* names[] = {"East wind", "Myself", "West wind"};
         // Ten digits in every money box, up to the largest a 32-bit sum
         // holds, with room for what the hand moves: no seat's money
         // passes that largest sum or goes below 0 at the result.
         const int money[] = {2147480000, 1999999999, 2147483647};
         for (int seat = 0; seat < 3; ++seat) {
           if (PlayerNode* player = view.GetPlayerNode(seat)) {
             player->iMoney = money[seat];
             std::snprintf(player->szNickName, sizeof player->szNickName, "%s", names[seat]);
             std::snprintf(player->szUserName, sizeof player->szUserName, "%s", names[seat]);
           }
         }
         // The two-seat table has no third seat to join.
         for (int seat = 0; seat < (mode == 2 ? 2 : 3); ++seat)
           if (view.GetPlayerNode(seat) != nullptr) view.CallBackPlayerJoinTable(seat);
         view.CallBackPlayerReady(0);
       }},
      {"deal", 200,
       [](SuperGameView& view, int mode) {
         const SuperDeal deal = StagedDeal(mode);
         // The own chair bids first: the card shown face up is its own. No cap.
         Deliver(view, DealOfChairs(deal.chairs, 0x25, 1, 40, 0));
       }},
      {"bid-turn", 20,
       [](SuperGameView& view, int) { Deliver(view, Bid(72, 1, 1)); }},
      // (the own bid is pressed here: SuperStageRun)
      {"bids", 60,
       [](SuperGameView& view, int mode) {
         namespace bc = ddz::classic::BidChoice;
         EchoOwn(view, ddz::classic::MsgType::Bid);
         // Bidding scores, the next chair passes and the landlord bids 3;
         // calling and robbing, the next chair lets the call stand and the
         // landlord robs it.
         if (mode != ddz::PlayerCountMode::TwoSeat) {
           Deliver(view, Bid(72, 2, 2));
           Deliver(view, Bid(54, 2, mode == 0 ? bc::Pass : bc::DontRob));
         }
         Deliver(view, Bid(72, 0, 2));
         Deliver(view, Bid(54, 0, mode == 0 ? 3 : bc::Rob));
         if (mode == 2) {
           Frame let = FrameOf(62, 12);
           PutLE(let, 8, 0);
           Deliver(view, let);
         }
       },
       nullptr,
       [](SuperGameView& view) -> std::string {
         return ddz::test::OwnBidButtonsDark(view) ? "" : "a bid button is still lit after the bidding";
       }},
      // The landlord's hat comes to its seat before the table takes the turns.
      {"_landlord", 20,
       [](SuperGameView& view, int mode) {
         const SuperDeal deal = StagedDeal(mode);
         Deliver(view, Landlord(0, 3, deal.bottom[0], deal.bottom[1], deal.bottom[2]));
       },
       [](SuperGameView&) { return ddz::test::NextMessageWouldPass(); }},
      {"play", 120,
       [](SuperGameView& view, int mode) {
         Deliver(view, Bid(73, 0, 0));
         if (mode == ddz::PlayerCountMode::ThreeSeat) {
           Deliver(view, Play(0, {C(1, 7), C(2, 7), C(3, 7)}, 48, 7));
         } else {
           // A triple, the last card the small joker standing in for its
           // value (the card as the engines name it, of the first suit): that
           // card is the matched byte, the joker its substitute.
           const int v = mode == ddz::PlayerCountMode::ThreeSeatWildcard ? 13 : 7;
           Deliver(view, Play(0, {C(2, v), C(3, v), C(0, v)}, 48, v, {kSmallJoker}, {C(0, v)}));
         }
         if (mode == 2) {
           Frame let = FrameOf(62, 12);
           PutLE(let, 8, 2);
           Deliver(view, let);
         }
         Deliver(view, Bid(73, 1, 0));
       },
       GuideInFullLight},
      // The own turn over the landlord's triple, which nothing in the own
      // hand beats: the hand's tip says so, with the turn's buttons and clock.
      {"nothing-beats", 20, [](SuperGameView&, int) {}, nullptr, NothingBeatsShown},
      {"result", 240,
       [](SuperGameView& view, int mode) {
         // Each farmer's stake is the base score 40 x the bid x the
         // multiple, twice for its own doubling and twice for the
         // landlord's; the landlord's amount is the farmers' stakes
         // together. Bidding scores: 40 x 3 x 1. Three seats with
         // wildcards: 40 x 1 x 8 (the call, the rob and the spring) x 4,
         // each seat having doubled. Two seats: 40 x 1 x 2 (the call and
         // the rob) x 4, both seats having doubled, and the own seat won.
         // Each seat keeps what it holds; chair 2 keeps its whole deal (on
         // the two-seat table the third block: the cards out of the game).
         const SuperDeal deal = StagedDeal(mode);
         std::array<std::vector<std::uint8_t>, 3> kept;
         if (SuperSelfHandCard* hand = view.GetSelfHand())
           for (int code : hand->HandCodes()) kept[1].push_back(ddz::CodeToSuperCardByte(code));
         kept[2] = deal.chairs[2];
         if (mode == ddz::PlayerCountMode::TwoSeat) {
           kept[0] = TwoSeatLandlordKeeps();
           kept[2] = TwoSeatOutOfTheGame();
           Deliver(view, ResultOfChairs({-320, 320}, kept));
           return;
         }
         // Where chair 2 and the own seat never played (the three-seat
         // table with wildcards) the landlord's win is a spring.
         const bool spring = mode == ddz::PlayerCountMode::ThreeSeatWildcard;
         const int stake = spring ? 1280 : 120;
         Frame result = ResultOfChairs({2 * stake, -stake, -stake}, kept, spring ? 1 : 0);
         constexpr int kSpringKind = 280;
         result[kSpringKind] = spring ? 1 : 0;
         Deliver(view, result);
       },
       [](SuperGameView& view) { return ddz::tour::ResultWindowAtRest(view); }},
  };
  return stages;
}

// The special-rules box as it opens by itself when the table's settings
// switch every special rule on: the tallest box of the table's kind, every
// rule of the kind listed. The settings of the seated table come back after
// it, before the deal, and open the box again.

inline const SpecialRuleLayer* SpecialRuleBox(SuperGameView& view) {
  return dynamic_cast<const SpecialRuleLayer*>(view.getChildByTag(SuperGameView::kSpecialRuleTag));
}

// What the box of every switch misses: a rule of the table's kind whose
// title or one of whose lines it does not show.
inline std::string EveryRuleListed(SuperGameView& view) {
  const SpecialRuleLayer* box = SpecialRuleBox(view);
  if (box == nullptr || !ddz::tour::ShownOnStage(box) || box->GetBackground() == nullptr) return "no special-rules box";
  const auto kind = g_mapSpecialRules.find(view.GetMode());
  if (kind == g_mapSpecialRules.end() || kind->second.empty()) return "no special rules of the table's kind";
  std::multiset<std::string> shown;
  for (const cocos2d::Node* child : box->GetBackground()->getChildren())
    if (auto* label = dynamic_cast<const cocos2d::Label*>(child)) shown.insert(label->getString());
  for (const RuleEntry& rule : kind->second) {
    if (rule.strTitle.empty()) continue;
    if (!shown.count(rule.strTitle)) return "the rule " + rule.strTitle + " is not listed";
    for (const std::string& line : rule.vcLines)
      if (!shown.count(line)) return "a line of the rule " + rule.strTitle + " is not listed";
  }
  return "";
}

// A re-login (the game server's snapshot) into a hand under way whose
// multiple is 1024, the board's longest multiple a staged hand shows
// (SuperFrames.h: PlainJokersRelogin, dealt from the mode's own deck).
inline std::vector<char> PlainJokersSnapshot(int mode) { return ReloginSnapshotOf(PlainJokersRelogin(mode)); }

// What the re-login's look misses: the own hand's jokers, plain where the
// table's rules do not make them wildcards, and the board's 1024.
inline std::string PlainJokersShown(SuperGameView& view) {
  SuperSelfHandCard* hand = view.GetSelfHand();
  if (hand == nullptr) return "no own hand";
  int jokers = 0;
  for (const SpriteCardInfo* card : hand->GetCards()) {
    if (card->iCardIndex != ddz::kSmallJokerCode && card->iCardIndex != ddz::kBigJokerCode) continue;
    ++jokers;
    if (card->pJokerMark != nullptr) return "a joker wears the wildcard mark under rules without wildcards";
  }
  if (jokers != 2) return "the own hand does not hold both jokers";
  return view.m_TableItem.iTimes == 1024 ? "" : "the multiple is not 1024";
}

template <class View>
std::vector<typename ddz::test::StageRun<View>::Stage> SpecialRuleStages(int mode) {
  using Stage = typename ddz::test::StageRun<View>::Stage;
  std::array<std::uint8_t, 6> plain = SeatedRules(mode);
  plain[ddz::SpecialRule::Wildcard] = 0;
  return {
      Stage{"rules-every-switch", 20, [](View& view) { Deliver(view, SettingsMsg({1, 1, 1, 1, 1, 1})); },
            [](View& view) {
              const SpecialRuleLayer* box = SpecialRuleBox(view);
              return box != nullptr && box->GetBackground() != nullptr &&
                     box->GetBackground()->getNumberOfRunningActions() == 0;
            },
            [](View& view) { return EveryRuleListed(view); }},
      // The settings take the wildcards away, the box goes by itself, and
      // the player comes back into a hand with both jokers in the own hand
      // and a multiple of 1024; the next deal starts the staged hand anew.
      Stage{"_rules-without-wildcards", 20, [plain](View& view) { Deliver(view, SettingsMsg(plain)); },
            [](View& view) { return SpecialRuleBox(view) == nullptr; }},
      Stage{"relogin-plain-jokers", 40,
            [mode](View& view) {
              view.DeliverRelogin(PlainJokersSnapshot(mode));
            },
            {}, [](View& view) { return PlainJokersShown(view); }},
      Stage{"_rules-as-seated", 1, [mode](View& view) { Deliver(view, SettingsMsg(SeatedRules(mode))); }},
  };
}

// The hand after the own turn over the landlord's triple, each own press a
// stage of its own (SuperDeal says who plays what).
inline std::vector<ddz::test::StageRun<StagedSuperView>::Stage> HandToItsEnd(int mode) {
  using ddz::test::PressOwnButton;
  using Stage = ddz::test::StageRun<StagedSuperView>::Stage;
  namespace mt = ddz::classic::MsgType;
  std::vector<Stage> stages;
  // The own seat's turn opened, then its button pressed.
  const auto press = [&stages](const char* name, int button) {
    if (!stages.empty()) stages.push_back(ddz::test::OwnTurnOpen<StagedSuperView>());
    stages.push_back(PressOwnButton<StagedSuperView>(name, button));
  };
  // The table's echo of the own seat's press, then `frames` up to the next
  // own turn (or the landlord's last cards).
  const auto then = [&stages, mode](const char* name, void (*frames)(StagedSuperView&, int)) {
    stages.push_back({name, 30, [mode, frames](StagedSuperView& view) {
                        EchoOwn(view, mt::Play);
                        frames(view, mode);
                      }});
  };
  press("_own-pass", SelfHandCard::kBtnPass);
  if (mode == ddz::PlayerCountMode::ThreeSeatWildcard) {
    then("_landlord-leads", [](StagedSuperView& view, int mode) {
      OthersPassToLandlord(view, mode);
      Deliver(view, Play(0, {kBigJoker}, 1, 26));
      Deliver(view, Bid(73, 1, 0));
    });
  } else if (mode == ddz::PlayerCountMode::TwoSeat) {
    // The own seat beats the pair of 5s with its 2s, then leads its pair
    // straight and its straight, the landlord passing each.
    then("_landlord-leads", [](StagedSuperView& view, int mode) {
      OthersPassToLandlord(view, mode);
      Deliver(view, Play(0, {C(2, 5), C(3, 5)}, 32, 5));
      Deliver(view, Bid(73, 1, 0));
    });
    using ddz::test::PickOwnCards;
    const auto landlordPasses = [](StagedSuperView& view, int) {
      Deliver(view, Bid(73, 0, 0));
      Deliver(view, Play(0, {}));
      Deliver(view, Bid(73, 1, 0));
    };
    const std::vector<std::uint8_t> pairs = OwnPairStraight(), straight = OwnStraight();
    stages.push_back(ddz::test::OwnTurnOpen<StagedSuperView>());
    // A click on the ♠2: the hand raises the other 2 with it, the pair that
    // beats the table's.
    stages.push_back(PickOwnCards<StagedSuperView>(
        "_own-picks", [](StagedSuperView&) { return Codes({C(0, 2)}); },
        [](StagedSuperView&) { return Codes({C(0, 2), C(1, 2)}); }));
    stages.push_back(PressOwnButton<StagedSuperView>("_own-play", SelfHandCard::kBtnPlay));
    then("_landlord-passes", landlordPasses);
    stages.push_back(ddz::test::OwnTurnOpen<StagedSuperView>());
    stages.push_back(PickOwnCards<StagedSuperView>("_own-picks", Codes(pairs)));
    stages.push_back(PressOwnButton<StagedSuperView>("_own-play", SelfHandCard::kBtnPlay));
    then("_landlord-passes", landlordPasses);
    stages.push_back(ddz::test::OwnTurnOpen<StagedSuperView>());
    stages.push_back(PickOwnCards<StagedSuperView>("_own-picks", Codes(straight)));
    stages.push_back(PressOwnButton<StagedSuperView>("_own-play", SelfHandCard::kBtnPlay));
    stages.push_back({"_own-goes-out", 30, [](StagedSuperView& view) { EchoOwn(view, mt::Play); }});
    stages.back().ready = [](StagedSuperView&) { return ddz::test::NextMessageWouldPass(); };
    return stages;
  } else {
    then("_landlord-leads", [](StagedSuperView& view, int mode) {
      OthersPassToLandlord(view, mode);
      Deliver(view, Play(0, {C(2, 3)}, 1, 3));
      Deliver(view, Bid(73, 1, 0));
    });
    press("_own-hint", SelfHandCard::kBtnHint);
    stages.push_back(PressOwnButton<StagedSuperView>("_own-play", SelfHandCard::kBtnPlay));
    then("_landlord-beats", [](StagedSuperView& view, int mode) {
      if (mode != ddz::PlayerCountMode::TwoSeat) {
        Deliver(view, Bid(73, 2, 0));
        Deliver(view, Play(2, {}));
      }
      Deliver(view, Bid(73, 0, 0));
      Deliver(view, Play(0, {kBigJoker}, 1, 26));
      Deliver(view, Bid(73, 1, 0));
    });
  }
  press("_own-pass", SelfHandCard::kBtnPass);
  then("_landlord-goes-out", [](StagedSuperView& view, int mode) {
    OthersPassToLandlord(view, mode);
    const bool pairs = mode == ddz::PlayerCountMode::ThreeSeatWildcard;
    Deliver(view, Play(0, LandlordsLastCards(mode), pairs ? 40 : 62, pairs ? 10 : 12));
  });
  stages.back().ready = [](StagedSuperView&) { return ddz::test::NextMessageWouldPass(); };
  return stages;
}

// Where the seats call and rob, each seat doubles once the landlord is named:
// the other seats as the game server reports them, the own seat by a press
// on its double button.
inline std::vector<ddz::test::StageRun<StagedSuperView>::Stage> Doubling(int mode) {
  using Stage = ddz::test::StageRun<StagedSuperView>::Stage;
  namespace bc = ddz::classic::BidChoice;
  constexpr int kDoublingTurn = 3;
  std::vector<Stage> stages;
  stages.push_back({"_double-turns", 20, [mode](StagedSuperView& view) {
                      const int first = mode == ddz::PlayerCountMode::TwoSeat ? 0 : 2;
                      Deliver(view, Bid(72, first, kDoublingTurn));
                      Deliver(view, Bid(54, first, bc::Double));
                      Deliver(view, Bid(72, 1, kDoublingTurn));
                    }});
  stages.push_back(ddz::test::PressOwnBid<StagedSuperView>(bc::Double));
  stages.push_back({"_doubled", 20, [mode](StagedSuperView& view) {
                      EchoOwn(view, ddz::classic::MsgType::Bid);
                      if (mode == ddz::PlayerCountMode::TwoSeat) return;
                      Deliver(view, Bid(72, 0, kDoublingTurn));
                      Deliver(view, Bid(54, 0, bc::Double));
                    }});
  stages.back().ready = [](StagedSuperView&) { return ddz::test::NextMessageWouldPass(); };
  return stages;
}

// Runs the stages of `mode` one after the other and hands each, once it has
// come to rest, to `look` with its name; ends the program after the last.
// The own bid is pressed before the bids, and where the seats call and rob
// the seats double after the landlord is named; before the result, on the own
// turn, each panel of the table is opened and closed again
// (support/PanelStages.h) and the hand is played out; the guide's pages are
// watched for.
class SuperStageRun : public ddz::test::StageRun<StagedSuperView> {
 public:
  SuperStageRun(int mode, Look look) : StageRun(StagesOf(mode), std::move(look)) { ddz::test::WatchGuidePages(*this); }

  // The table's panels: the common ones and the rules of the table's kind.
  static std::vector<ddz::test::TablePanel> Panels() {
    std::vector<ddz::test::TablePanel> panels = ddz::test::CommonPanels();
    panels.push_back({"rules",
                      [](DDZGameView& v) -> const cocos2d::Node* {
                        auto* super = dynamic_cast<SuperGameView*>(&v);
                        return super != nullptr ? super->m_pRulesButton : nullptr;
                      },
                      [](DDZGameView& v) { return ddz::test::OpenPanelOf<SpecialRuleLayer>(v); }});
    return panels;
  }

 private:
  static std::vector<Stage> StagesOf(int mode) {
    std::vector<Stage> out;
    for (const SuperStage& s : SuperStages()) {
      if (std::strcmp(s.name, "bids") == 0)
        out.push_back(ddz::test::PressOwnBid<StagedSuperView>(mode == 0 ? 2 : ddz::classic::BidChoice::Call));
      if (std::strcmp(s.name, "result") == 0) {
        for (Stage& panel : ddz::test::PanelStages<StagedSuperView>(Panels())) out.push_back(std::move(panel));
        out.push_back(ddz::test::GuideDone<StagedSuperView>());
        for (Stage& step : HandToItsEnd(mode)) out.push_back(std::move(step));
      }
      Stage stage{s.name, s.settleFrames, [act = s.act, mode](StagedSuperView& view) { act(view, mode); }};
      if (s.ready != nullptr) stage.ready = [ready = s.ready](StagedSuperView& view) { return ready(view); };
      if (s.subject != nullptr)
        stage.subject = [subject = s.subject](StagedSuperView& view) { return subject(view); };
      out.push_back(std::move(stage));
      if (std::strcmp(s.name, "result") == 0) out.push_back(ddz::test::StoreNoticeAtTheResult<StagedSuperView>());
      if (std::strcmp(s.name, "_landlord") == 0 && mode != ddz::PlayerCountMode::ThreeSeat)
        for (Stage& step : Doubling(mode)) out.push_back(std::move(step));
      if (std::strcmp(s.name, "seated") == 0)
        for (Stage& rules : SpecialRuleStages<StagedSuperView>(mode)) out.push_back(std::move(rules));
    }
    return out;
  }
};

}  // namespace supertest
