// The staged tables' screens, headless. The Super table in each mode:
// everything drawn lies in the 1280 x 720 window with every shown button
// captioned, the seat widgets stand clear of the top and bottom bars, and the
// let-cards panel's texts do not run into each other, the bars' buttons show
// their words, no opaque panel stands behind a seat's head, the bottom bar's
// tips strip ends inside the bar, and the own turn's tip that nothing beats
// the table leaves its buttons and clock to be seen; no seat's money goes
// below 0, the card counter counts every card played (each is a card of the
// table's deck), and the result shows the multiple its referee reckoned the
// amounts with; the same over a hand the own seat wins the bid in, whose
// landlord sign the table check keeps in sight, and over one the right seat
// wins on three seats, its sign beside the rules button, and over the hands
// whose landlord shows its cards, the own turn beside the shown row. The
// four-player table:
// the same window check, and each other seat's head, signs, card backs with
// their count and played cards clear of the bars and of the other seats',
// over the hand the landlord wins and over one the own seat wins.
// On both, a new player's play with a page of the guide up, each page of the
// guide and each panel of the table opened through the window's input, every
// stage's subject on the screen (support/PanelStages.h), and the table check
// (support/TableLook.h) against the list of the problems it still finds
// there.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "shell/ProgramMain.h"
#include "shell/ProgramRunSupport.h"
#include "support/ScreenTour.h"
#include "support/TableLook.h"
#include "shell/KnownLayoutProblems.h"
#include "support/SRStages.h"
#include "support/StageRun.h"
#include "support/SuperBottomCardsStages.h"
#include "support/SuperOwnLandlordStages.h"
#include "support/SuperOwnWildcardStages.h"
#include "support/SuperRightLandlordStages.h"
#include "support/SuperShownHandStages.h"
#include "support/SuperStages.h"
#include "cards/BaseCard.h"
#include "cards/ErYieldCardLayer.h"
#include "cards/SuperSelfHandCard.h"
#include "widgets/BottomUI.h"
#include "widgets/GameClock.h"
#include "widgets/PlayerGameInfo.h"
#include "widgets/PlayerShow.h"
#include "widgets/ResultLayer.h"
#include "widgets/RoomTips.h"
#include "widgets/TopUI.h"

namespace {

using ddz::tour::Under;
using ddz::tour::WorldBox;

// What the table check (support/TableLook.h) still finds on these tables'
// screens, in any mode and stage; each entry goes when it is mended.
const std::vector<std::string> kKnownSuperProblems = {
};
const std::vector<std::string> kKnownFourPlayerProblems = {
};

// The window boxes of the shown sprites and texts under `node` (itself included).
std::vector<cocos2d::Rect> ShownBoxes(cocos2d::Node* node) {
  std::vector<cocos2d::Rect> boxes;
  if (node == nullptr || !ddz::tour::ShownOnStage(node)) return boxes;
  const bool drawn = dynamic_cast<cocos2d::Sprite*>(node) != nullptr || dynamic_cast<cocos2d::Label*>(node) != nullptr;
  if (drawn && node->getContentSize().width > 0) boxes.push_back(WorldBox(node));
  for (cocos2d::Node* child : node->getChildren())
    for (const cocos2d::Rect& box : ShownBoxes(child)) boxes.push_back(box);
  return boxes;
}

// Whether two boxes share more than a one-point seam.
bool Overlap(const cocos2d::Rect& a, const cocos2d::Rect& b) {
  return a.getMinX() < b.getMaxX() - 1 && b.getMinX() < a.getMaxX() - 1 && a.getMinY() < b.getMaxY() - 1 &&
         b.getMinY() < a.getMaxY() - 1;
}

// The top bar's strip and the bottom bar's own pictures (its strip, the head
// and its frame), where shown.
std::vector<cocos2d::Rect> Bars(DDZGameView& view) {
  std::vector<cocos2d::Rect> bars;
  if (auto* top = dynamic_cast<TableTopBar*>(view.m_pTopUI); top != nullptr && top->GetBarBg() != nullptr &&
                                                             ddz::tour::ShownOnStage(top->GetBarBg()))
    bars.push_back(WorldBox(top->GetBarBg()));
  if (view.m_pBottomUI != nullptr)
    for (cocos2d::Node* child : view.m_pBottomUI->getChildren())
      if (dynamic_cast<cocos2d::Sprite*>(child) != nullptr && ddz::tour::ShownOnStage(child))
        bars.push_back(WorldBox(child));
  return bars;
}

// What stands against the bars: each seat's head, money box and landlord sign.
std::vector<std::string> SeatsAgainstTheBars(SuperGameView& view) {
  std::vector<std::string> found;
  const std::vector<cocos2d::Rect> bars = Bars(view);
  for (int seat = 0; seat < 3; ++seat) {
    std::vector<cocos2d::Rect> widgets = ShownBoxes(view.m_pPlayerShow[seat]);
    if (PlayerGameInfo* info = view.m_pPlayerGameInfo[seat]) {
      for (cocos2d::Node* part : {static_cast<cocos2d::Node*>(info->GetMoneyBg()),
                                  static_cast<cocos2d::Node*>(info->GetLandOwner())})
        for (const cocos2d::Rect& box : ShownBoxes(part)) widgets.push_back(box);
    }
    for (const cocos2d::Rect& w : widgets)
      for (const cocos2d::Rect& bar : bars)
        if (Overlap(w, bar)) found.push_back("seat " + std::to_string(seat) + " runs into a bar");
  }
  return found;
}

// What the running scene draws now, in drawing order.
std::vector<ddz::tour::Drawn> DrawnNow(cocos2d::HeadlessRenderer& recorder) {
  recorder.setRecording(true);
  recorder.beginFrame();
  cocos2d::Director::getInstance()->getRunningScene()->visit(&recorder, cocos2d::AffineTransform::IDENTITY, 0);
  recorder.endFrame();
  std::vector<ddz::tour::Drawn> drawn;
  for (const cocos2d::DrawCommand& c : recorder.lastFrame())
    if (c.node != nullptr && c.opacity > 0 && ddz::tour::LocalRect(c).size.width > 0 &&
        ddz::tour::LocalRect(c).size.height > 0)
      drawn.push_back(ddz::tour::MakeDrawn(c));
  return drawn;
}

// The buttons of the top and bottom bars that show no word: nothing they
// draw is a text or art the art tool writes a word on.
std::vector<std::string> WordlessBarButtons(DDZGameView& view) {
  cocos2d::HeadlessRenderer recorder;
  const std::vector<ddz::tour::Drawn> drawn = DrawnNow(recorder);
  std::map<const cocos2d::ui::Button*, std::string> wordless;  // button -> what it draws
  std::set<const cocos2d::ui::Button*> worded;
  for (const ddz::tour::Drawn& d : drawn) {
    if (!Under(d.c->node, view.m_pTopUI) && !Under(d.c->node, view.m_pBottomUI)) continue;
    const cocos2d::ui::Button* button = ddz::tour::ButtonOf(d.c->node);
    if (button == nullptr) continue;
    const bool word = d.c->kind == cocos2d::DrawKind::Text ? !d.c->what.empty()
                                                           : ddz::tour::ArtCaptions().count(d.c->what) > 0;
    if (word) worded.insert(button);
    wordless.emplace(button, d.c->what);
  }
  std::vector<std::string> found;
  for (const auto& [button, what] : wordless)
    if (!worded.count(button)) found.push_back("the bar's button (" + what + ") shows no word");
  return found;
}

// The opaque panels behind a seat's head: a drawing under it (not the
// window's backdrop) that holds the head and reaches well beyond it, and
// hides most of what lies under its box.
std::vector<std::string> PanelsBehindTheSeats(SuperGameView& view) {
  cocos2d::HeadlessRenderer recorder;
  const std::vector<ddz::tour::Drawn> drawn = DrawnNow(recorder);
  std::vector<std::string> found;
  for (int seat = 0; seat < 3; ++seat) {
    if (seat == DDZGameView::kOwnSeat || view.m_pPlayerShow[seat] == nullptr ||
        !ddz::tour::ShownOnStage(view.m_pPlayerShow[seat]))
      continue;
    std::size_t first = drawn.size();
    for (std::size_t i = 0; i < drawn.size() && first == drawn.size(); ++i)
      if (Under(drawn[i].c->node, view.m_pPlayerShow[seat])) first = i;
    if (first == drawn.size()) continue;
    const cocos2d::Rect head = drawn[first].box;
    for (std::size_t j = 0; j < first; ++j) {
      const cocos2d::Rect& box = drawn[j].box;
      const float area = box.size.width * box.size.height;
      if (area >= 1280 * 720 * 0.9f || !box.containsPoint({head.getMidX(), head.getMidY()}) ||
          area < 1.5f * head.size.width * head.size.height)
        continue;
      constexpr int kSide = 10;
      float hidden = 0;
      for (int sy = 0; sy < kSide; ++sy)
        for (int sx = 0; sx < kSide; ++sx)
          hidden += ddz::tour::HidesAt(drawn[j], {box.getMinX() + box.size.width * (sx + 0.5f) / kSide,
                                                  box.getMinY() + box.size.height * (sy + 0.5f) / kSide});
      if (hidden / (kSide * kSide) >= 0.5f)
        found.push_back(ddz::tour::Coverer(*drawn[j].c) + ": an opaque panel behind seat " + std::to_string(seat));
    }
  }
  return found;
}

// The let-cards panel's texts on one line must not run into each other; the
// small count stands in the gap its line leaves for it, so it is not judged.
std::vector<std::string> LetCardsTextsOverlapping(SuperGameView& view) {
  std::vector<std::string> found;
  ErYieldCardLayer* layer = view.m_pYieldLayer;
  if (layer == nullptr || layer->GetPanel() == nullptr) return found;
  std::vector<cocos2d::Label*> texts;
  for (cocos2d::Node* child : layer->GetPanel()->getChildren())
    if (auto* label = dynamic_cast<cocos2d::Label*>(child); label != nullptr && label != layer->GetSmallCountLabel())
      texts.push_back(label);
  for (std::size_t i = 0; i < texts.size(); ++i)
    for (std::size_t j = i + 1; j < texts.size(); ++j)
      if (texts[i]->getPositionY() == texts[j]->getPositionY() && Overlap(WorldBox(texts[i]), WorldBox(texts[j])))
        found.push_back("\"" + texts[i]->getString() + "\" runs into \"" + texts[j]->getString() + "\"");
  return found;
}

// The four-player table's other seats (0 left, 2 right, 3 top): each one's
// head, info widget (landlord sign, offline mark, bid and pass signs), card
// backs with their count and played row against the bars and against every
// other of these seats, and the bottom cards that lie across the table.
std::vector<std::string> FourSeatsRunningIntoEachOther(SRGameView& view) {
  std::vector<std::string> found;
  const std::vector<cocos2d::Rect> bars = Bars(view);
  const std::vector<cocos2d::Rect> bottom = ShownBoxes(view.m_pBaseCard);
  const int seats[] = {0, 2, 3};
  std::vector<cocos2d::Rect> boxes[4];
  for (int seat : seats)
    for (cocos2d::Node* part : {static_cast<cocos2d::Node*>(view.m_pPlayerShow[seat]),
                                static_cast<cocos2d::Node*>(view.m_pPlayerGameInfo[seat]),
                                static_cast<cocos2d::Node*>(view.m_pHandCard[seat]),
                                static_cast<cocos2d::Node*>(view.m_pSendCard[seat])})
      for (const cocos2d::Rect& box : ShownBoxes(part)) boxes[seat].push_back(box);
  for (int seat : seats) {
    for (const cocos2d::Rect& w : boxes[seat]) {
      for (const cocos2d::Rect& bar : bars)
        if (Overlap(w, bar)) found.push_back("seat " + std::to_string(seat) + " runs into a bar");
      for (const cocos2d::Rect& card : bottom)
        if (Overlap(w, card)) found.push_back("seat " + std::to_string(seat) + " runs into the bottom cards");
      for (int other : seats)
        for (const cocos2d::Rect& o : boxes[other])
          if (other > seat && Overlap(w, o))
            found.push_back("seat " + std::to_string(seat) + " runs into seat " + std::to_string(other));
    }
  }
  return found;
}

// Every stage and every watched screen looked at, each with its subject on
// the screen (the panel open, the tip true of the hand, the guide's page up).
void ExpectEveryStageSeen(const std::vector<std::string>& seen, const std::vector<std::string>& stages,
                          const std::vector<std::string>& watches, const std::vector<std::string>& failures) {
  std::multiset<std::string> expected(stages.begin(), stages.end());
  expected.insert(watches.begin(), watches.end());
  EXPECT_EQ(std::multiset<std::string>(seen.begin(), seen.end()), expected);
  for (const std::string& f : failures) ADD_FAILURE() << "not on the screen: " << f;
}

// What a staged Super screen must keep, in any run: everything in the
// window with its buttons captioned, the table check against the known
// problems (added to `covered` as `screen`), the seats clear of the bars, the
// let-cards panel's texts apart, the bars' buttons with their words, no
// opaque panel behind a seat, the bottom bar's tips strip inside the bar, the
// tip that nothing beats the table clear of the turn's buttons and clock, and
// at the result the money clear of the title, one shade over the table and
// the multiple the referee reckoned the amounts with; every seat's money at 0
// or more and no card the counter could not count.
void ExpectSuperScreenInOrder(const std::string& stage, const std::string& screen, SuperGameView& view,
                              shelltest::LayoutFindings& covered) {
  for (int seat = 0; seat < 3; ++seat)
    if (const PlayerNode* player = view.GetPlayerNode(seat)) {
      EXPECT_GE(player->iMoney, 0) << stage << ": seat " << seat << "'s money";
    }
  for (const std::string& line : cocos2d::Log::lines())
    if (line.find("CardCounterLayer: card") != std::string::npos) ADD_FAILURE() << stage << ": " << line;
  cocos2d::Log::clear();
  for (const std::string& p : ddz::tour::CheckLayout(cocos2d::Director::getInstance()->getRunningScene(), nullptr))
    ADD_FAILURE() << stage << ": " << p;
  covered.Add(screen, ddz::tour::CheckTable(cocos2d::Director::getInstance()->getRunningScene(), view));
  for (const std::string& p : SeatsAgainstTheBars(view)) ADD_FAILURE() << stage << ": " << p;
  for (const std::string& p : LetCardsTextsOverlapping(view)) ADD_FAILURE() << stage << ": " << p;
  for (const std::string& p : WordlessBarButtons(view)) ADD_FAILURE() << stage << ": " << p;
  for (const std::string& p : PanelsBehindTheSeats(view)) ADD_FAILURE() << stage << ": " << p;
  // The bottom bar's tips strip ends inside the bar's background, so a
  // tip coming in from the right is not cut at the window's edge.
  if (view.m_pBottomUI != nullptr && view.m_pBottomUI->GetTips() != nullptr) {
    float barRight = 0;
    for (cocos2d::Node* child : view.m_pBottomUI->getChildren())
      if (dynamic_cast<cocos2d::Sprite*>(child) != nullptr && ddz::tour::ShownOnStage(child))
        barRight = std::max(barRight, WorldBox(child).getMaxX());
    for (cocos2d::Node* part : view.m_pBottomUI->GetTips()->getChildren())
      if (dynamic_cast<cocos2d::ui::Scale9Sprite*>(part) != nullptr && ddz::tour::ShownOnStage(part)) {
        EXPECT_LE(WorldBox(part).getMaxX(), barRight) << stage << ": the tips strip runs past the bar";
      }
  }
  // The tip that nothing beats the table leaves the turn's buttons and
  // clock to be seen.
  if (stage == "nothing-beats") {
    SuperSelfHandCard* hand = view.GetSelfHand();
    ASSERT_NE(hand, nullptr);
    ASSERT_TRUE(ddz::tour::ShownOnStage(hand->GetCannotBeatTip()));
    const cocos2d::Rect tip = WorldBox(hand->GetCannotBeatTip());
    for (int i = SelfHandCard::kBtnPass; i <= SelfHandCard::kBtnPlay; ++i) {
      if (ddz::tour::ShownOnStage(hand->GetMainButton(i))) {
        EXPECT_FALSE(Overlap(tip, WorldBox(hand->GetMainButton(i)))) << "button " << i;
      }
    }
    for (const cocos2d::Rect& clock : ShownBoxes(view.m_pGameClock)) {
      EXPECT_FALSE(Overlap(tip, clock)) << "clock";
    }
  }
  // The result panel dims the whole table, the let-cards panel too.
  if (stage == "result" && view.m_pYieldLayer != nullptr && view.GetResultScreen() != nullptr) {
    EXPECT_LT(view.m_pYieldLayer->getLocalZOrder(), view.GetResultScreen()->getLocalZOrder());
  }
  if (stage == "result") {
    ASSERT_NE(view.GetResultScreen(), nullptr);
    auto* staged = dynamic_cast<supertest::StagedSuperView*>(&view);
    ASSERT_NE(staged, nullptr);
    EXPECT_EQ(view.m_TableItem.iTimes, staged->Referee().Multiple()) << "the multiple the amounts were reckoned with";
    // Each seat's money stays readable beside the result's title.
    if (cocos2d::Sprite* title = view.GetResultScreen()->GetTitle(); ddz::tour::ShownOnStage(title)) {
      for (int seat = 0; seat < 3; ++seat) {
        PlayerGameInfo* info = view.m_pPlayerGameInfo[seat];
        if (info == nullptr || !ddz::tour::ShownOnStage(info->GetMoneyBg())) continue;
        EXPECT_FALSE(Overlap(WorldBox(title), WorldBox(info->GetMoneyBg()))) << "seat " << seat << "'s money";
      }
    }
    int shades = 0;
    for (cocos2d::Node* child : view.GetResultScreen()->getChildren()) {
      if (dynamic_cast<cocos2d::LayerColor*>(child) == nullptr) continue;
      ++shades;
      const cocos2d::Rect box = WorldBox(child);
      EXPECT_TRUE(box.getMinX() <= 0 && box.getMinY() <= 0 && box.getMaxX() >= 1280 && box.getMaxY() >= 720)
          << "the shade covers " << box.getMinX() << "," << box.getMinY() << " to " << box.getMaxX() << ","
          << box.getMaxY();
    }
    EXPECT_EQ(shades, 1);
  }
}

// Runs the staged hand `Run` in every mode of `modes`, each stage looked at by
// `look` (may be empty) and then held to ExpectSuperScreenInOrder under the
// screen name "mode <M> <what><stage>"; every stage must be seen and the
// table check finds only the known problems.
template <class Run>
void ExpectEveryModesStagesInOrder(const std::string& what,
                                   const std::function<void(const std::string&, SuperGameView&)>& look,
                                   const std::vector<int>& modes = {0, 1, 2}) {
  shelltest::LayoutFindings covered;
  for (int mode : modes) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    shelltest::ProgramRun run;
    std::vector<std::string> seen;
    cocos2d::Log::clear();
    Run staged(mode, [&](const std::string& stage, SuperGameView& view) {
      seen.push_back(stage);
      if (look) look(stage, view);
      ExpectSuperScreenInOrder(stage, "mode " + std::to_string(mode) + " " + what + stage, view, covered);
    });
    EXPECT_EQ(ddz::test::RunStagedProgram(staged.SceneMaker(), staged.Pacer(), false), 0);
    ExpectEveryStageSeen(seen, staged.LookedNames(), staged.WatchNames(), staged.Failures());
  }
  covered.ExpectOnly(kKnownSuperProblems, "Super table");
}

TEST(SuperScreenLayout, EveryModesStagesLieInTheWindowWithTheSeatsClearOfTheBars) {
  ExpectEveryModesStagesInOrder<supertest::SuperStageRun>("", [](const std::string& stage, SuperGameView& view) {
    // A new player's play is judged with the guide's page up; the guide
    // waits for it through the deal and the bidding.
    if (stage == "play") {
      EXPECT_TRUE(ddz::tour::GuidePageInFullLight(&view)) << stage << ": no page of the guide shows";
    }
    if (stage == "deal" || stage == "bid-turn" || stage == "bids") {
      EXPECT_FALSE(ddz::tour::GuidePageInFullLight(&view)) << stage << ": a page of the guide before the play";
    }
  });
}

// The hand the own seat wins the bid in, in every mode: the own landlord sign
// in sight from the bid won to the result, with everything the other runs
// keep.
TEST(SuperScreenLayout, TheOwnLandlordSignStandsInSightThroughAHandTheOwnSeatWinsTheBidIn) {
  ExpectEveryModesStagesInOrder<supertest::SuperOwnLandlordRun>("own landlord ", {});
}

// The hand the right seat wins the bid in, on the three-seat tables: its
// landlord sign at the top right stands clear of the table's rules button
// (the table check sees a sign any piece cuts), in the hand and at the
// result.
TEST(SuperScreenLayout, TheRightSeatsLandlordSignStandsClearOfTheRulesButton) {
  ExpectEveryModesStagesInOrder<supertest::SuperRightLandlordRun>("right landlord ", {}, {0, 1});
}

// The hand the own seat goes out in with a joker, on the tables whose jokers
// are wildcards: the reading chooser open over the own hand, the bomb it
// picked on the table, and the result the bomb is counted on.
TEST(SuperScreenLayout, TheOwnWildcardPlayWithItsReadingChooserOpenAndTheResultItsBombRaised) {
  ExpectEveryModesStagesInOrder<supertest::SuperOwnWildcardRun>("own wildcard ", {}, {1, 2});
}

// The hands whose landlord shows its cards: the shown row of the left seat,
// the right seat and the two-seat opponent as it comes, where the bottom
// cards stood until then, and the own turn beside it (the table check keeps
// each row clear of the turn, the purses, the counts, the plays and the
// bottom cards in the middle), and on two seats the own single on the table
// beside the own hand.
TEST(SuperScreenLayout, AShownHandStandsInSightBesideTheOwnTurn) {
  ExpectEveryModesStagesInOrder<supertest::SuperShownByChair0Run>("shown by chair 0 ", {});
  ExpectEveryModesStagesInOrder<supertest::SuperShownByChair2Run>("shown by chair 2 ", {}, {0, 1});
}

// The hands whose bottom cards would turn under something in the middle of
// the table: a hand shown before the bids, and the card counter opened over
// the turned bottom cards. The table
// check keeps every turned bottom card clear and the three in sight from
// the landlord's naming, on the bar while the landlord thinks past its
// card side's 10 s, and at the first play.
TEST(SuperScreenLayout, TheBottomCardsStandInSightBesideAHandShownBeforeTheBidsAndTheOpenCounter) {
  ExpectEveryModesStagesInOrder<supertest::SuperShownBeforeTheBidsRun>("shown before the bids ", {});
  ExpectEveryModesStagesInOrder<supertest::SuperCounterOverTheBottomCardsRun>("counter open ", {});
}

TEST(FourPlayerScreenLayout, EveryStageLiesInTheWindowWithTheSeatsClearOfTheBarsAndOfEachOther) {
  shelltest::LayoutFindings covered;
  std::vector<std::string> seen;
  const auto look = [&](const std::string& stage, srtest::StagedSRView& view) {
    seen.push_back(stage);
    if (stage == "play") {
      EXPECT_TRUE(ddz::tour::GuidePageInFullLight(&view)) << stage << ": no page of the guide shows";
    }
    if (stage == "deal" || stage == "bid-turn" || stage == "bids") {
      EXPECT_FALSE(ddz::tour::GuidePageInFullLight(&view)) << stage << ": a page of the guide before the play";
    }
    for (const std::string& p : ddz::tour::CheckLayout(cocos2d::Director::getInstance()->getRunningScene(), nullptr))
      ADD_FAILURE() << stage << ": " << p;
    covered.Add(stage, ddz::tour::CheckTable(cocos2d::Director::getInstance()->getRunningScene(), view));
    for (const std::string& p : FourSeatsRunningIntoEachOther(view)) ADD_FAILURE() << stage << ": " << p;
    if (stage == "play") {
      // Every seat has its head and its played cards on the table.
      for (int seat : {0, 2, 3}) {
        EXPECT_TRUE(ddz::tour::ShownOnStage(view.m_pPlayerShow[seat])) << "seat " << seat;
        EXPECT_EQ(view.m_pSendCard[seat]->GetCardCount(), 2) << "seat " << seat;
      }
    }
    if (stage == "result-won") {
      // The own seat went out and won: the window says so with its burst.
      ASSERT_NE(view.GetResultLayer(), nullptr);
      EXPECT_GT(view.GetResultLayer()->vcResult[DDZGameView::kOwnSeat], 0);
      EXPECT_TRUE(ddz::tour::ShownOnStage(view.GetResultLayer()->GetWinEffect()));
    }
  };
  // The hand to its result as the landlord wins it, then, in a run of its
  // own, a hand the own seat wins.
  for (const bool won : {false, true}) {
    SCOPED_TRACE(won ? "the own seat's win" : "the landlord's win");
    shelltest::ProgramRun run;
    seen.clear();
    const std::unique_ptr<srtest::SRStageRun> staged =
        won ? std::make_unique<srtest::SRStageRun>(srtest::SRStageRun::Won{}, look)
            : std::make_unique<srtest::SRStageRun>(look);
    EXPECT_EQ(ddz::test::RunStagedProgram(staged->SceneMaker(), staged->Pacer(), false), 0);
    ExpectEveryStageSeen(seen, staged->LookedNames(), staged->WatchNames(), staged->Failures());
  }
  covered.ExpectOnly(kKnownFourPlayerProblems, "four-player table");
}

}  // namespace
