// What the Super table's words say against what its table does, played to
// the end of every animation and the message lock: the guide's page of the
// multiple, the room list's rules dialog (each game type and tab) and the
// table's special-rules box. Each claim about the multiple is played on its
// table and read off the board, the seats and the result; each card type a
// room's rules put in force is led from the own hand and read off the request,
// the hand and the played row.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "cardlogic/CardCodes.h"
#include "cardlogic/SuperRules.h"
#include "support/ArtCaptions.h"
#include "support/MouseClick.h"
#include "support/ScreenTour.h"
#include "variants/SuperTestSupport.h"
#include "widgets/AllGameRuleLayer.h"
#include "widgets/PlayerGameInfo.h"
#include "widgets/ResultLayer.h"
#include "widgets/RuleFiles.h"
#include "widgets/SpecialRuleLayer.h"
#include "widgets/TopUI.h"
#include "cards/ErYieldCardLayer.h"

namespace supertest {
namespace {

// The own chair holds no 9 and no joker: the other chairs' bomb and rocket
// are theirs to play.
const std::array<std::uint8_t, 17> kOwn = {3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 1, 2, 0x23, 0x24, 0x25, 0x26, 0x27};

// The sentences of `lines` (each split at "。").
std::vector<std::string> Sentences(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    std::size_t from = 0;
    for (std::size_t at; (at = line.find("。", from)) != std::string::npos; from = at + 3)
      out.push_back(line.substr(from, at - from));
    if (from < line.size()) out.push_back(line.substr(from));
  }
  return out;
}

// Whether a sentence says a play of `kind` (its words) doubles the multiple.
bool SaysItDoubles(const std::vector<std::string>& sentences, const std::vector<std::string>& kind) {
  for (const std::string& s : sentences) {
    if (s.find("翻") == std::string::npos) continue;
    for (const std::string& word : kind)
      if (s.find(word) != std::string::npos) return true;
  }
  return false;
}

using SuperMultipleWords = SuperTest;

TEST_F(SuperMultipleWords, TheGuideAndTheRulesSayABombDoublesTheMultipleExactlyWhereTheBoardDoubles) {
  struct Played {
    const char* what;
    std::vector<std::uint8_t> cards;
    int type;
    int value;
    std::vector<std::string> words;  // what the words call it
  };
  // Chair 0, the landlord, plays.
  const Played plays[] = {
      {"a bomb", {0x09, 0x29, 0x49, 0x69}, 112, 9, {"炸弹"}},
      {"a rocket", {16, 17}, 113, 17, {"火箭", "王炸"}},
  };
  for (int mode : {0, 1, 2}) {
    for (const Played& play : plays) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << ", " << play.what);
      if (!NextCase()) return;
      view->Deliver(ModeMsg(mode));
      view->Deliver(DealMsgOf(kOwn));
      RunUntilUnlocked();
      view->Deliver(Landlord(0, 1));
      RunUntilUnlocked();
      auto* bar = dynamic_cast<TopUI*>(view->m_pTopUI);
      ASSERT_NE(bar, nullptr);
      const auto board = [&] {
        return mode == 0 ? bar->GetTimesLabel()->getString() : bar->GetTimesAtlas()->getString();
      };
      view->m_TableItem.iTimes = 3;
      bar->SetTimes(3, false);
      const std::string before = board();
      view->Deliver(Play(0, play.cards, play.type, play.value));
      ASSERT_TRUE(RunUntilAtRest());
      const bool doubles = board() != before;
      EXPECT_EQ(view->m_TableItem.iTimes, doubles ? 6 : 3) << "the board shows " << board();
      // On call and rob on three seats the thrown bomb doubles it as it lands.
      EXPECT_TRUE(doubles);

      const auto page = ddz::tour::ArtCaptions().find(view->GuidePageFrame(DDZGameView::kGuideMultiplePage));
      ASSERT_NE(page, ddz::tour::ArtCaptions().end());
      EXPECT_EQ(SaysItDoubles({page->second}, play.words), doubles) << "the guide says " << page->second;

      LoadGameRules(GetAllRuleConfPath(), mode);
      ASSERT_TRUE(g_mapGameRules.count(mode));
      std::vector<std::string> lines;
      for (const RuleTypeRec& type : g_mapGameRules[mode].vcTypes)
        for (const RuleEntry& entry : type.vcEntries) {
          lines.insert(lines.end(), entry.vcLines.begin(), entry.vcLines.end());
          lines.insert(lines.end(), entry.vcLines2.begin(), entry.vcLines2.end());
        }
      EXPECT_EQ(SaysItDoubles(Sentences(lines), play.words), doubles) << "the rules of mode " << mode;
    }
  }
}

// Where a claim is written: a tab of the room list's rules dialog (0-3), the
// table's special-rules box or the guide's page of the multiple.
constexpr int kBox = -1;
constexpr int kGuide = -2;
constexpr int kGuideWin = -3;  // the guide's page of the win

// What a case does on the table before it reads it.
enum class Act {
  kCall,        // chair 0 calls
  kRob,         // chair 0 calls, then `robs` robs, the two chairs of the table taking turns
  kShowHand,    // chair 0 shows its hand
  kTripleBomb,  // the landlord (chair 0) plays a triple as a bomb
  kSpring,      // the hand ends in a spring
  kDouble,      // chair 0 doubles, then the hand ends
  kLetCards,    // the table lets 3 cards
  kLead,        // the own seat, the landlord, selects `cards` and presses play
  kBid3,        // chair 0 bids 3 and is the landlord: the board's base score
  kBombCount,   // the landlord (chair 0) plays four 9s, then wins: the result's bomb count
  kStake,       // `doublers` double, then the landlord (chair 0) wins: the result's amounts
  kLetWin,      // the table lets `expect` cards, the own seat is the landlord and the
                // farmer ends holding that many: the result
};

struct Claim {
  int game;  // the game type, the table of that mode
  int where;
  int mask;                        // the room's special rules (bit i: rule i)
  std::vector<std::string> says;   // words one sentence there holds
  Act act;
  int expect;                      // kLead: 1 taken, 0 refused; else the board afterwards
  std::vector<std::uint8_t> cards = {};  // kLead: the cards led
  int robs = 0;                    // kRob
  int times = 0;                   // kLead: the board's multiple after the play (0: not read)
  std::vector<int> doublers = {};  // kStake: the chairs that double
  std::vector<int> stakes = {};    // kStake: each chair's amount on the result
};

std::string Joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " + ") + w;
  return out;
}

class SuperClaims : public SuperTest {
 protected:
  // The table of `claim`'s game with its room's rules, the own hand holding
  // `cards` and the deck's others.
  void Seat(const Claim& claim) {
    view->Deliver(ModeMsg(claim.game));
    std::array<std::uint8_t, 6> rules{};
    for (int rule = 0; rule < ddz::SpecialRule::Count; ++rule) rules[rule] = (claim.mask >> rule) & 1;
    view->Deliver(SettingsMsg(rules));
    std::vector<std::uint8_t> own = claim.cards;
    for (ddz::CardCode code : ddz::SuperDeck(claim.game)) {
      const std::uint8_t byte = ddz::CodeToSuperCardByte(code);
      if (own.size() >= 20) break;
      if ((byte & 0x1f) >= 16 || std::find(own.begin(), own.end(), byte) != own.end()) continue;
      own.push_back(byte);
    }
    std::copy(own.begin(), own.begin() + 17, dealt.begin());
    std::copy(own.begin() + 17, own.begin() + 20, bottom.begin());
  }
  // The words a player reads where `claim` is written.
  std::vector<std::string> Read(const Claim& claim) {
    std::vector<std::string> lines;
    if (claim.where == kGuide || claim.where == kGuideWin) {
      const auto page = ddz::tour::ArtCaptions().find(view->GuidePageFrame(
          claim.where == kGuide ? DDZGameView::kGuideMultiplePage : DDZGameView::kGuideWinPage));
      if (page != ddz::tour::ArtCaptions().end()) lines.push_back(page->second);
    } else if (claim.where == kBox) {
      for (cocos2d::Node* child : view->getChildren())
        if (auto* box = dynamic_cast<SpecialRuleLayer*>(child); box != nullptr && box->GetBackground() != nullptr)
          for (cocos2d::Node* line : box->GetBackground()->getChildren())
            if (auto* label = dynamic_cast<cocos2d::Label*>(line)) lines.push_back(label->getString());
    } else {
      LoadGameRules(GetAllRuleConfPath(), claim.game);
      AllGameRuleLayer* dialog = AllGameRuleLayer::create();
      dialog->AddGame(claim.game, claim.mask);
      scene->addChild(dialog, 399);
      tick(30, 1.0f / 30);
      if (cocos2d::ui::Button* tab = dialog->GetCategoryButton(claim.where)) {
        ddz::test::MouseClick(tab->getParent()->convertToWorldSpace(tab->getPosition()));
        EXPECT_EQ(dialog->GetCurCategory(0), claim.where) << "the click opens the tab";
        for (auto* item : dialog->GetListView()->getItems())
          if (item->getChildrenCount() > 0)
            for (cocos2d::Node* child : item->getChildren().at(0)->getChildren())
              if (auto* label = dynamic_cast<cocos2d::Label*>(child)) lines.push_back(label->getString());
      }
      dialog->removeFromParent();
    }
    // The box the settings opened closes, as it does by itself, before the play.
    if (cocos2d::Node* box = view->getChildByTag(SuperGameView::kSpecialRuleTag)) box->removeFromParent();
    return Sentences(lines);
  }
  std::string Board() {
    auto* bar = dynamic_cast<TopUI*>(view->m_pTopUI);
    if (bar == nullptr) return "no top bar";
    return view->GetMode() == 0 ? bar->GetTimesLabel()->getString() : bar->GetTimesAtlas()->getString();
  }
  void SetBoard(int times) {
    view->m_TableItem.iTimes = times;
    if (auto* bar = dynamic_cast<TopUI*>(view->m_pTopUI)) bar->SetTimes(times, false);
  }
  // The deal, then the server's count of let cards (message 62).
  void DealWithLetCards(int count) {
    view->Deliver(DealMsgOf(dealt));
    ASSERT_TRUE(RunUntilAtRest());
    Frame let = FrameOf(62, 12);
    PutLE(let, 8, count);
    view->Deliver(let);
    ASSERT_TRUE(RunUntilAtRest());
  }
  // Chair 0 the landlord, the multiple 3.
  void LandlordAtThree() {
    view->Deliver(DealMsgOf(dealt));
    ASSERT_TRUE(RunUntilAtRest());
    view->Deliver(Landlord(0, 1));
    ASSERT_TRUE(RunUntilAtRest());
    SetBoard(3);
  }
  // The landlord (chair 0) wins, in a spring when `spring` is 1: the result
  // comes, its animations end and its window is up (it holds the messages
  // until the player leaves it).
  void EndHand(int spring) { EndHand(ResultMsg({160, -80, -80}, spring)); }
  void EndHand(const Frame& result) {
    std::vector<char> bytes(result.begin(), result.end());
    view->CallBackGameResultServer(bytes.data(), static_cast<int>(bytes.size()));
    const AniManage* anis = view->GetAniManage();
    for (int i = 0; i < 600 && (anis->GetRunningCount() + anis->GetQueuedCount() > 0 ||
                                view->GetResultScreen() == nullptr || view->GetResultScreen()->getParent() == nullptr);
         ++i)
      tick(1, 0.05f);
  }
  // The amount the result window shows for `seat`.
  std::string ResultAmount(int seat) {
    const ResultLayer* result = view->GetResultScreen();
    if (result == nullptr || result->getParent() == nullptr) return "no result window";
    return result->GetSeatNumber(seat) != nullptr ? result->GetSeatNumber(seat)->getString() : "no amount";
  }
  // The landlord (chair 0) wins with the stakes of the doubling words, as
  // the game server settles them: each farmer's is the base score times the
  // board's multiple, doubled where the landlord doubled and again where the
  // farmer did; the doubling read off the seats' marks.
  Frame Settled(int chairs) {
    const auto doubled = [&](int chair) {
      const PlayerGameInfo* info = view->m_pPlayerGameInfo[chair];
      return info != nullptr && info->GetAddPound() != nullptr && info->GetAddPound()->isVisible();
    };
    const int base = view->m_TableItem.iBaseScore;
    const int times = std::stoi(Board());
    std::vector<int> money(static_cast<std::size_t>(chairs), 0);
    for (int farmer = 1; farmer < chairs; ++farmer) {
      money[farmer] = -base * times * (doubled(0) ? 2 : 1) * (doubled(farmer) ? 2 : 1);
      money[0] -= money[farmer];
    }
    return ResultMsg(money);
  }
  // The room's base score of 40, as a network table's deal gives it (the
  // single-player table plays for 1).
  void RoomBase() { view->m_TableItem.iBaseScore = 40; }
  // Plays `claim` and reads the table.
  void Play(const Claim& claim) {
    const int two = claim.game == ddz::PlayerCountMode::TwoSeat;
    switch (claim.act) {
      case Act::kBid3: {
        view->Deliver(DealMsgOf(dealt));
        ASSERT_TRUE(RunUntilAtRest());
        RoomBase();
        view->Deliver(Bid(54, 0, 3));
        ASSERT_TRUE(RunUntilAtRest());
        view->Deliver(Landlord(0, 3));
        ASSERT_TRUE(RunUntilAtRest());
        auto* bar = dynamic_cast<TopUI*>(view->m_pTopUI);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->GetFinalPointLabel()->getString(), std::to_string(claim.expect)) << "the board's base score";
        return;
      }
      case Act::kBombCount: {
        LandlordAtThree();
        view->Deliver(supertest::Play(0, {0x09, 0x29, 0x49, 0x69}, ddz::CardType::Bomb, 9));
        ASSERT_TRUE(RunUntilAtRest());
        EndHand(0);
        const ResultLayer* result = view->GetResultScreen();
        ASSERT_TRUE(result != nullptr && result->getParent() != nullptr) << "no result window";
        ASSERT_NE(result->GetScoreNumber(1), nullptr);
        EXPECT_EQ(result->GetScoreNumber(1)->getString(), ResultLayer::SignedText(claim.expect))
            << "the result's bomb count";
        return;
      }
      case Act::kStake: {
        LandlordAtThree();
        RoomBase();
        for (int chair : claim.doublers) {
          view->Deliver(Bid(54, chair, 7));
          ASSERT_TRUE(RunUntilAtRest());
        }
        EXPECT_EQ(Board(), "3") << "doubling leaves the board";
        EndHand(Settled(two ? 2 : 3));
        for (std::size_t chair = 0; chair < claim.stakes.size(); ++chair)
          EXPECT_EQ(ResultAmount(static_cast<int>(chair)), ResultLayer::SignedText(claim.stakes[chair]))
              << "the result's amount of chair " << chair;
        return;
      }
      case Act::kLetWin: {
        DealWithLetCards(claim.expect);
        if (HasFatalFailure()) return;
        view->Deliver(Landlord(1, 1, bottom[0], bottom[1], bottom[2]));
        ASSERT_TRUE(RunUntilAtRest());
        ASSERT_NE(view->m_pYieldLayer, nullptr) << "no let-cards panel";
        const int let_count = view->m_pYieldLayer->GetYieldNum();
        EXPECT_EQ(let_count, claim.expect);
        // The farmer (chair 0) ends holding as many cards as were let and wins.
        std::vector<std::uint8_t> kept;
        for (int i = 0; i < claim.expect; ++i) kept.push_back(static_cast<std::uint8_t>(0x05 + i));
        EndHand(ResultOfChairs({120, -120}, {kept, {}, {}}));
        auto* shown = dynamic_cast<SpriteCardManage*>(view->m_pMingCard[0]);
        ASSERT_NE(shown, nullptr);
        EXPECT_LE(shown->GetCardCount(), let_count) << "the farmer's cards left, face up";
        EXPECT_EQ(shown->GetCardCount(), claim.expect);
        EXPECT_EQ(ResultAmount(0), ResultLayer::SignedText(120)) << "the farmer wins";
        EXPECT_EQ(ResultAmount(1), ResultLayer::SignedText(-120)) << "the landlord loses";
        return;
      }
      case Act::kCall:
      case Act::kRob:
        view->Deliver(DealMsgOf(dealt));
        ASSERT_TRUE(RunUntilAtRest());
        view->Deliver(Bid(54, 0, 4));
        ASSERT_TRUE(RunUntilAtRest());
        for (int r = 0; r < claim.robs; ++r) {
          view->Deliver(Bid(54, (r + 1) % (two ? 2 : 3), 5));
          ASSERT_TRUE(RunUntilAtRest());
        }
        break;
      case Act::kShowHand: {
        LandlordAtThree();
        Frame shown = FrameOf(23, 29);
        shown[8] = 0;
        shown[9] = 0x03;
        view->Deliver(shown);
        ASSERT_TRUE(RunUntilAtRest());
        break;
      }
      case Act::kTripleBomb:
        LandlordAtThree();
        view->Deliver(supertest::Play(0, {0x09, 0x29, 0x49}, ddz::SuperCardType::TripleBomb, 9));
        ASSERT_TRUE(RunUntilAtRest());
        break;
      case Act::kSpring:
        LandlordAtThree();
        EndHand(1);
        break;
      case Act::kDouble: {
        LandlordAtThree();
        view->Deliver(Bid(54, 0, 7));
        ASSERT_TRUE(RunUntilAtRest());
        const PlayerGameInfo* info = view->m_pPlayerGameInfo[0];
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->GetAddPound() != nullptr && info->GetAddPound()->isVisible()) << "the seat's doubling mark";
        EndHand(0);
        const ResultLayer* result = view->GetResultScreen();
        ASSERT_TRUE(result != nullptr && result->getParent() != nullptr) << "no result window";
        // The marks blink in after the window's amounts.
        for (int i = 0; i < 200; ++i) {
          bool blinking = false;
          for (int seat = 0; seat < 3; ++seat)
            if (const cocos2d::Sprite* mark = result->GetDoublingMark(seat))
              blinking = blinking || mark->getNumberOfRunningActions() > 0;
          if (!blinking) break;
          tick(1, 0.05f);
        }
        EXPECT_TRUE(result->GetDoublingMark(0) != nullptr && result->GetDoublingMark(0)->isVisible())
            << "the result marks the seat that doubled";
        EXPECT_FALSE(result->GetDoublingMark(1) != nullptr && result->GetDoublingMark(1)->isVisible());
        break;
      }
      case Act::kLetCards: {
        DealWithLetCards(claim.expect);
        if (HasFatalFailure()) return;
        ASSERT_NE(view->m_pYieldLayer, nullptr) << "no let-cards panel";
        EXPECT_EQ(view->m_pYieldLayer->GetYieldNum(), claim.expect);
        return;
      }
      case Act::kLead: {
        view->Deliver(DealMsgOf(dealt));
        ASSERT_TRUE(RunUntilAtRest());
        view->Deliver(Landlord(1, 1, bottom[0], bottom[1], bottom[2]));
        ASSERT_TRUE(RunUntilAtRest());
        view->Deliver(Bid(73, 1, 0));
        ASSERT_TRUE(RunUntilAtRest());
        SuperSelfHandCard* hand = view->GetSelfHand();
        ASSERT_NE(hand, nullptr);
        // The landlord's first turn on call and rob asks first whether to show the hand: no.
        if (cocos2d::ui::Button* no = hand->GetPairButton(SelfHandCard::kPairShowHand, 0); no != nullptr && no->isVisible()) {
          ddz::test::MouseClick(no->getParent()->convertToWorldSpace(no->getPosition()));
          ASSERT_TRUE(RunUntilAtRest());
        }
        ASSERT_TRUE(hand->IsWaitingForChoice());
        std::vector<int> codes;
        for (std::uint8_t byte : claim.cards) codes.push_back(ddz::CardByteToCode(byte));
        std::sort(codes.begin(), codes.end());
        Pick(hand, codes);
        std::vector<int> picked = hand->SelectedCodes();
        std::sort(picked.begin(), picked.end());
        ASSERT_EQ(picked, codes) << "the clicks raise the cards";
        if (claim.times != 0) SetBoard(3);
        const std::size_t sent = view->server->frames.size();
        cocos2d::ui::Button* play = hand->GetMainButton(SelfHandCard::kBtnPlay);
        ASSERT_TRUE(play != nullptr && play->isVisible());
        ddz::test::MouseClick(play->getParent()->convertToWorldSpace(play->getPosition()));
        RunUntilAtRest();
        const bool taken = view->server->frames.size() > sent && view->server->frames.back()[1] == 24 &&
                           view->server->frames.back()[28] == claim.cards.size();
        EXPECT_EQ(taken, claim.expect == 1) << "the play request";
        EXPECT_FALSE(hand->IsChooserOpen());
        EXPECT_EQ(hand->HandCodes().size(), 20u - (taken ? claim.cards.size() : 0u)) << "the hand";
        SpriteCardManage* row = dynamic_cast<SpriteCardManage*>(view->m_pSendCard[1]);
        EXPECT_EQ(row != nullptr ? row->GetCardCount() : 0, taken ? static_cast<int>(claim.cards.size()) : 0)
            << "the played row";
        if (claim.times != 0) {
          EXPECT_EQ(view->m_TableItem.iTimes, claim.times);
          EXPECT_EQ(Board(), std::to_string(claim.times)) << "the board after the own play";
        }
        return;
      }
    }
    EXPECT_EQ(view->m_TableItem.iTimes, claim.expect);
    EXPECT_EQ(Board(), std::to_string(claim.expect)) << "the board";
  }
  // Clicks the own cards, as a player does, until the raised ones are
  // `codes` (sorted): a click raises a card the hand may complete into a
  // play, and a click on a raised card lowers it.
  static void Pick(SelfHandCard* hand, const std::vector<int>& codes) {
    for (int click = 0; click < 60; ++click) {
      std::vector<int> raised = hand->SelectedCodes();
      std::sort(raised.begin(), raised.end());
      if (raised == codes) return;
      const SpriteCardInfo* target = nullptr;
      for (bool lower : {false, true})
        for (const SpriteCardInfo* card : hand->GetCards()) {
          const bool wanted = std::binary_search(codes.begin(), codes.end(), card->iCardIndex);
          const bool up = std::binary_search(raised.begin(), raised.end(), card->iCardIndex);
          if (target == nullptr && (lower ? up && !wanted : wanted && !up)) target = card;
        }
      if (target == nullptr || target->pCardSprite == nullptr) return;
      // The card's uncovered strip: from its left edge to the next card's.
      const std::vector<SpriteCardInfo*>& cards = hand->GetCards();
      const auto at = std::find(cards.begin(), cards.end(), target);
      const cocos2d::Rect box = ddz::tour::WorldBox(target->pCardSprite);
      float right = box.getMaxX();
      if (at + 1 != cards.end() && (*(at + 1))->pCardSprite != nullptr)
        right = std::min(right, ddz::tour::WorldBox((*(at + 1))->pCardSprite).getMinX());
      ddz::test::MouseClick({(box.getMinX() + right) / 2, box.getMidY()});
    }
  }
  std::array<std::uint8_t, 17> dealt{};
  std::array<std::uint8_t, 3> bottom{};
};

// Card bytes: rank `value` (A 1, 2 2, 3-13, jokers 16 and 17) in the suits
// 0..n-1.
std::vector<std::uint8_t> Of(int value, int n) {
  std::vector<std::uint8_t> out;
  for (int suit = 0; suit < n; ++suit) out.push_back(static_cast<std::uint8_t>((suit << 5) | value));
  return out;
}
std::vector<std::uint8_t> operator+(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// A run of single ranks from `from` (3-13, then A 1 and 2 2 in the rank order
// given) as listed.
std::vector<std::uint8_t> Singles(std::initializer_list<int> values) {
  std::vector<std::uint8_t> out;
  for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

TEST_F(SuperClaims, EveryRulesTextSaysWhatItsTableDoesPlayedToTheEnd) {
  const int A = 1;
  const int J = 11, Q = 12, K = 13;
  // The rule limits the planes that carry wings; a plane with none is an
  // ordinary play.
  const std::string shortWings = "带翅膀但不足每个三张两张的飞机";
  // The card types each game's texts describe, from the game's lowest rank.
  const auto types = [&](int game, int low) {
    const int l = low;
    std::vector<Claim> c = {
        {game, 1, 0, {"五张或更多点数相连的单牌"}, Act::kLead, 1, Singles({l, l + 1, l + 2, l + 3, l + 4})},
        {game, 1, 0, {"不能包含2"}, Act::kLead, 0, Singles({10, J, Q, K, A, 2})},
        {game, 1, 0, {"三对或更多点数相连的对牌"}, Act::kLead, 1, Of(l, 2) + Of(l + 1, 2) + Of(l + 2, 2)},
        {game, 1, 0, {"三对或更多点数相连的对牌"}, Act::kLead, 0, Of(l, 2) + Of(l + 1, 2)},
        {game, 1, 1, {"两对或更多点数相连的对牌"}, Act::kLead, 1, Of(l, 2) + Of(l + 1, 2)},
        {game, 1, 0, {"三张点数相同的牌带一张单牌或一对牌"}, Act::kLead, 1, Of(l, 3) + Of(l + 1, 1)},
        {game, 1, 0, {"三张点数相同的牌带一张单牌或一对牌"}, Act::kLead, 1, Of(l, 3) + Of(l + 1, 2)},
        {game, 1, 2, {"三张点数相同的牌带任意两张牌"}, Act::kLead, 1, Of(l, 3) + Of(l + 1, 1) + Of(l + 2, 1)},
        {game, 1, 2, {"三带一只能在手中最后四张牌时打出"}, Act::kLead, 0, Of(l, 3) + Of(l + 1, 1)},
        {game, 1, 0, {"两个或更多点数相连的三张", "同样数量的单牌或对牌"}, Act::kLead, 1,
         Of(l, 3) + Of(l + 1, 3) + Of(l + 2, 1) + Of(l + 3, 1)},
        {game, 1, 0, {"两个或更多点数相连的三张", "同样数量的单牌或对牌"}, Act::kLead, 0,
         Of(l, 3) + Of(l + 1, 3) + Of(l + 2, 2) + Of(l + 3, 1) + Of(l + 4, 1)},
        {game, 1, 32, {"每个三张可以带任意两张牌"}, Act::kLead, 1,
         Of(l, 3) + Of(l + 1, 3) + Of(l + 2, 2) + Of(l + 3, 1) + Of(l + 4, 1)},
        // The box says the same of the rules in force.
        {game, kBox, 1, {"两对点数相连的对牌即可组成连对"}, Act::kLead, 1, Of(l, 2) + Of(l + 1, 2)},
        {game, kBox, 2, {"三张可以带任意两张牌"}, Act::kLead, 1, Of(l, 3) + Of(l + 1, 1) + Of(l + 2, 1)},
        {game, kBox, 2, {"三带一只能在手中最后四张牌时打出"}, Act::kLead, 0, Of(l, 3) + Of(l + 1, 1)},
        {game, kBox, 32, {"飞机的每个三张可以带任意两张牌"}, Act::kLead, 1,
         Of(l, 3) + Of(l + 1, 3) + Of(l + 2, 2) + Of(l + 3, 1) + Of(l + 4, 1)},
        // With any two cards per triple, a plane with fewer wings (one
        // single per triple, or three cards on two triples) is no longer an
        // ordinary play: only the hand's last cards, as six triples with two
        // wings are when they are the whole hand.
        {game, 1, 32, {shortWings, "只能最后一手打出"}, Act::kLead, 0,
         Of(l, 3) + Of(l + 1, 3) + Of(l + 2, 1) + Of(l + 3, 1)},
        {game, kBox, 32, {shortWings, "只能最后一手打出"}, Act::kLead, 0,
         Of(l, 3) + Of(l + 1, 3) + Of(l + 2, 1) + Of(l + 3, 1)},
        {game, 1, 32, {shortWings, "只能最后一手打出"}, Act::kLead, 0,
         Of(l, 3) + Of(l + 1, 3) + Of(l + 2, 1) + Of(l + 3, 1) + Of(l + 4, 1)},
        {game, kBox, 32, {shortWings, "只能最后一手打出"}, Act::kLead, 0,
         Of(l, 3) + Of(l + 1, 3) + Of(l + 2, 1) + Of(l + 3, 1) + Of(l + 4, 1)},
        {game, 1, 32, {shortWings, "只能最后一手打出"}, Act::kLead, 1,
         Of(l, 3) + Of(l + 1, 3) + Of(l + 2, 3) + Of(l + 3, 3) + Of(l + 4, 3) + Of(l + 5, 3) + Of(l + 6, 1) +
             Of(l + 7, 1)},
        // A plane without wings is led mid-hand, as without the rule.
        {game, 1, 32, {shortWings}, Act::kLead, 1, Of(l, 3) + Of(l + 1, 3)},
        {game, kBox, 32, {shortWings}, Act::kLead, 1, Of(l, 3) + Of(l + 1, 3)},
        // Bombs, rockets and a spring double the multiple: the test above
        // reads bombs and rockets; a shown hand and a spring here.
        {game, 2, 0, {"明牌", "翻"}, Act::kShowHand, 6},
        {game, 2, 0, {"春天", "翻"}, Act::kSpring, 6},
    };
    return c;
  };
  std::vector<Claim> claims;
  for (int game = 0; game < 3; ++game) {
    const std::vector<Claim> c = types(game, ddz::SuperDeckLowestValue(game));
    claims.insert(claims.end(), c.begin(), c.end());
  }
  const std::vector<Claim> more = {
      // Chains from the 2, on the three-seat tables.
      {0, 1, 0, {"不能包含2和王"}, Act::kLead, 0, Singles({A, 2, 3, 4, 5})},
      {0, 1, 4, {"从2或A-2开始"}, Act::kLead, 1, Singles({A, 2, 3, 4, 5})},
      {0, 1, 4, {"2只能用在从2或A-2开始的顺子里"}, Act::kLead, 0, Singles({J, Q, K, A, 2})},
      {0, kBox, 4, {"顺子和连对可以从2或A-2开始"}, Act::kLead, 1, Singles({2, 3, 4, 5, 6})},
      {1, 1, 0, {"不能包含2"}, Act::kLead, 0, Singles({A, 2, 3, 4, 5})},
      {1, 1, 4, {"从2或A-2开始"}, Act::kLead, 1, Singles({A, 2, 3, 4, 5})},
      {1, 1, 4, {"2只能用在从2或A-2开始的顺子里"}, Act::kLead, 0, Singles({J, Q, K, A, 2})},
      {1, kBox, 4, {"顺子和连对可以从2或A-2开始"}, Act::kLead, 1, Of(2, 2) + Of(3, 2) + Of(4, 2)},
      // Call, rob and doubling on the call-and-rob tables.
      {1, 0, 0, {"第一位玩家叫地主时倍数为2"}, Act::kCall, 2},
      {1, 2, 0, {"叫地主时为2", "每次抢地主或明牌都让倍数翻一倍"}, Act::kRob, 8, {}, 2},
      {1, kGuide, 0, {"抢地主", "翻"}, Act::kRob, 4, {}, 1},
      {1, 0, 0, {"加倍不改变牌桌上的倍数", "标有加倍"}, Act::kDouble, 3},
      {2, 2, 0, {"叫地主时倍数为1"}, Act::kCall, 1},
      {2, 2, 0, {"第一次抢地主倍数翻一倍"}, Act::kRob, 2, {}, 1},
      {2, 2, 0, {"之后每抢一次倍数加2"}, Act::kRob, 6, {}, 3},
      {2, 0, 0, {"加倍不改变牌桌上的倍数", "标有加倍"}, Act::kDouble, 3},
      // The triple bomb is a bomb: it doubles the multiple.
      {1, 1, 8, {"三张点数相同的牌单独打出时就是炸弹", "倍数翻一倍"}, Act::kTripleBomb, 6},
      {1, kBox, 8, {"三张点数相同的牌单独打出时就是炸弹", "倍数翻一倍"}, Act::kTripleBomb, 6},
      // Every triple played alone is that bomb, the own one too; without
      // the rule it is a triple and leaves the multiple.
      {1, 1, 8, {"三张点数相同的牌单独打出时就是炸弹", "倍数翻一倍"}, Act::kLead, 1, Of(J, 3), 0, 6},
      {1, kBox, 8, {"三张点数相同的牌单独打出时就是炸弹", "倍数翻一倍"}, Act::kLead, 1, Of(J, 3), 0, 6},
      {1, 1, 0, {"四张点数相同的牌"}, Act::kLead, 1, Of(J, 3), 0, 3},
      // The base score, the bombs on the result and the stakes of doubling.
      {0, 2, 0, {"叫分的分数乘以房间的底分为本局的底分", "显示在牌桌上方"}, Act::kBid3, 120},
      {1, 2, 0, {"本局打出的炸弹数显示在结算界面上"}, Act::kBombCount, 1},
      {1, 0, 0, {"农民加倍，自己的输赢翻一倍"}, Act::kStake, 0, {}, 0, 0, {1}, {360, -240, -120}},
      {1, 0, 0, {"地主加倍，每位农民的输赢都翻一倍"}, Act::kStake, 0, {}, 0, 0, {0}, {480, -240, -240}},
      {2, 0, 0, {"任意一方加倍，本局的输赢翻一倍"}, Act::kStake, 0, {}, 0, 0, {1}, {240, -240}},
      {2, 0, 0, {"任意一方加倍，本局的输赢翻一倍"}, Act::kStake, 0, {}, 0, 0, {0}, {240, -240}},
      {2, 0, 0, {"双方都加倍，输赢为四倍"}, Act::kStake, 0, {}, 0, 0, {0, 1}, {480, -480}},
      // Two seats: the farmer wins holding no more cards than were let.
      {2, 0, 0, {"农民手中剩下的牌数不多于让牌数时即获胜"}, Act::kLetWin, 2},
      {2, kGuideWin, 0, {"农民剩牌不多于让牌数也胜"}, Act::kLetWin, 2},
      // The jokers, wildcards or not.
      {1, 3, 0, {"只作为王使用"}, Act::kLead, 0, Of(3, 2) + Of(16, 1)},
      {1, 3, 16, {"可以代替除王以外任意点数的牌"}, Act::kLead, 1, Of(3, 2) + Of(16, 1)},
      {1, kBox, 16, {"大王和小王作为癞子使用"}, Act::kLead, 1, Of(3, 2) + Of(16, 1)},
      {2, 3, 0, {"只作为王使用"}, Act::kLead, 0, Of(5, 2) + Of(16, 1)},
      {2, 3, 16, {"可以代替除王以外任意点数的牌"}, Act::kLead, 1, Of(5, 2) + Of(16, 1)},
      {2, kBox, 16, {"大王和小王作为癞子使用"}, Act::kLead, 1, Of(5, 2) + Of(16, 1)},
      // The two-seat table lets cards.
      {2, 0, 0, {"让牌数显示在牌桌上"}, Act::kLetCards, 3},
  };
  claims.insert(claims.end(), more.begin(), more.end());

  for (const Claim& claim : claims) {
    SCOPED_TRACE(testing::Message() << "game " << claim.game << ", "
                                    << (claim.where == kBox     ? std::string("the special-rules box")
                                        : claim.where == kGuide ? std::string("the guide")
                                        : claim.where == kGuideWin ? std::string("the guide's page of the win")
                                                                : "tab " + std::to_string(claim.where))
                                    << ", room mask " << claim.mask << ": " << Joined(claim.says));
    if (!NextCase()) return;
    Seat(claim);
    const std::vector<std::string> sentences = Read(claim);
    EXPECT_TRUE(std::any_of(sentences.begin(), sentences.end(), [&](const std::string& s) {
      return std::all_of(claim.says.begin(), claim.says.end(),
                         [&](const std::string& w) { return s.find(w) != std::string::npos; });
    })) << "no sentence there says it";
    Play(claim);
  }
}

}  // namespace
}  // namespace supertest
