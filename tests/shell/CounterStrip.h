// The card counter of one of the four tables (shell/FourTables.h) as a player
// uses it: the hand's plays that it counts, its bar button and its two mode
// buttons clicked through the fixture's ClickAt, and the strip read against
// the hand: under each rank its art paints (the rank read from the strip's
// art, by its caption, not from the counter's own columns) the count drawn
// is that rank's cards played in the hand, or left of the table's deck in
// the other mode.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "BarPanels.h"
#include "FourTables.h"
#include "cardlogic/CardCodes.h"
#include "support/ArtCaptions.h"
#include "support/ScreenTour.h"
#include "tools/artgen/CounterStripArt.h"
#include "widgets/CardCounterLayer.h"

namespace fourtables {

// The rank a card code names, as the strips' art writes it.
inline std::string RankOf(int code) {
  static const char* const kRanks[15] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "小", "大"};
  return kRanks[code % 15];
}

// Cards of a rank in the deck of the table: two decks on the four-player
// table, one deck from the 5 up on the Super table's two seats.
inline int InDeck(const std::string& table, const std::string& rank) {
  const bool joker = rank == "小" || rank == "大";
  if (table == "FourPlayer") return joker ? 2 : 8;
  if (table == "SuperTwoSeats" && (rank == "3" || rank == "4")) return 0;
  return joker ? 1 : 4;
}

// The captions of the two mode buttons' art: the one shown in the played
// mode switches to the cards left, and the other way round.
inline constexpr const char* kRemainCaption = "剩余";
inline constexpr const char* kPlayedCaption = "已出";

class CounterHand {
 public:
  explicit CounterHand(FourTableTest& t) : t(t), table(t.GetParam()) {}

  // Another seat plays one card of each rank (cards the own hand does not
  // hold), after its turn.
  void OtherPlays(int seat, const std::vector<std::string>& ranks) {
    table.playTurn(t, seat);
    OtherPlaysInItsTurn(seat, ranks);
  }
  // The same in the seat's turn already running.
  void OtherPlaysInItsTurn(int seat, const std::vector<std::string>& ranks) {
    std::vector<std::uint8_t> bytes;
    for (const std::string& rank : ranks) {
      const int code = FreeCard(rank);
      ASSERT_GE(code, 0) << "no " << rank << " left for seat " << seat;
      bytes.push_back(ddz::CodeToCardByte(code));
      Count(code);
    }
    table.otherPlays(t, seat, bytes);
    t.Settle();
  }
  // The own seat plays its small joker, or its first card without one.
  void OwnPlays() {
    table.playTurn(t, DDZGameView::kOwnSeat);
    OwnPlaysInItsTurn();
  }
  void OwnPlaysInItsTurn() {
    const std::vector<int> held = t.OwnHand()->HandCodes();
    ASSERT_FALSE(held.empty());
    const int code = std::find(held.begin(), held.end(), 13) != held.end() ? 13 : held.front();
    Count(code);
    table.ownPlays(t, {ddz::CodeToCardByte(code)});
    t.Settle();
  }

  CardCounterLayer* Counter() const { return dynamic_cast<CardCounterLayer*>(CounterPanel().node()); }
  bool IsOpen() const { return fourtables::IsOpen(CounterPanel()); }
  cocos2d::ui::Button* CounterButton() const { return CounterPanel().button(); }
  // A click on the bar's counter button.
  void ClickCounterButton() {
    cocos2d::ui::Button* button = CounterButton();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(ddz::tour::ShownOnStage(button)) << "the counter button is not shown";
    ASSERT_TRUE(button->isEnabled()) << "the counter button is grey";
    t.ClickAt(ddz::tour::WorldCentre(button));
  }
  // The bar button's click that opens the strip, and the frame it takes.
  void Open() {
    ClickCounterButton();
    t.tick(1, 0.05f);
    ASSERT_TRUE(IsOpen()) << "a click on the lit counter button leaves the counter closed";
  }
  // The bar button's click that closes the strip, and the frames it takes.
  void Close() {
    ClickCounterButton();
    t.tick(2, 0.1f);
    ASSERT_FALSE(IsOpen()) << "the second click leaves the counter open";
  }
  // The strip's mode button that shows.
  cocos2d::ui::Button* ShownModeButton() const {
    const CardCounterLayer* counter = Counter();
    return counter->GetShowMode() == CardCounterLayer::kModeRemaining ? counter->GetPlayedButton()
                                                                        : counter->GetRemainButton();
  }
  // What the art of a mode button says.
  static std::string CaptionOf(const cocos2d::ui::Button* button) {
    const cocos2d::Sprite* face = button != nullptr ? button->getRendererNormal() : nullptr;
    if (face == nullptr) return "";
    const auto caption = ddz::tour::ArtCaptions().find(face->getDisplayName());
    return caption != ddz::tour::ArtCaptions().end() ? caption->second : face->getDisplayName();
  }
  // The strip's mode button that shows, clicked.
  void ClickModeButton() {
    cocos2d::ui::Button* button = ShownModeButton();
    ASSERT_TRUE(ddz::tour::ShownOnStage(button));
    t.ClickAt(ddz::tour::WorldCentre(button));
  }

  // The open strip against the hand: under each rank its art paints, the
  // count drawn there is the rank's cards played, or left in the deck.
  void ExpectTheStripTellsTheHand(const std::string& when) const {
    SCOPED_TRACE(when);
    const CardCounterLayer* counter = Counter();
    ASSERT_TRUE(counter != nullptr && counter->isRunning()) << "the counter is not open";
    ASSERT_TRUE(counter->IsShowingNumbers()) << "the counter shows no counts";
    const cocos2d::Sprite* strip = counter->GetBackground();
    ASSERT_NE(strip, nullptr);
    const auto caption = ddz::tour::ArtCaptions().find(strip->getDisplayName());
    ASSERT_NE(caption, ddz::tour::ArtCaptions().end()) << strip->getDisplayName() << " has no caption";
    std::istringstream words(caption->second);
    std::string title;
    words >> title;
    const std::vector<std::string> painted{std::istream_iterator<std::string>(words), {}};
    ASSERT_EQ(painted.size(), 15u) << caption->second;

    // The count under each painted rank: each count's place on the strip's
    // picture names the rank painted over it.
    const float step = artgen::CounterRankStep(strip->getDisplayName());
    std::map<std::string, std::string> drawn;
    for (int c = 0; c < CardCounterLayer::kShownColumns; ++c) {
      const cocos2d::Label* number = counter->GetNumber(c);
      ASSERT_TRUE(number != nullptr && ddz::tour::ShownOnStage(number)) << "count " << c << " not drawn";
      const float at = (number->getPosition().x - artgen::kCounterFirstRankX) / step;
      const long place = std::lround(at);
      ASSERT_TRUE(place >= 0 && place < static_cast<long>(painted.size()) && std::abs(at - place) < 0.25f)
          << "count " << c << " at x " << number->getPosition().x << " stands under no rank";
      const std::string& rank = painted[static_cast<std::size_t>(place)];
      EXPECT_EQ(drawn.count(rank), 0u) << "two counts under " << rank;
      drawn[rank] = number->getString();
    }
    const bool left = counter->GetShowMode() == CardCounterLayer::kModeRemaining;
    for (const std::string& rank : painted) {
      const int played = m_played.count(rank) > 0 ? m_played.at(rank) : 0;
      const int expected = left ? InDeck(table.name, rank) - played : played;
      EXPECT_EQ(drawn[rank], std::to_string(expected)) << (left ? "left of " : "played of ") << rank;
    }
  }

 private:
  Panel CounterPanel() const {
    for (const Panel& panel : BarPanels(t.view))
      if (panel.name == "card counter") return panel;
    ADD_FAILURE() << "the table's bar has no card counter";
    return {};
  }
  // A code of `rank` the own hand does not hold and no seat played yet.
  int FreeCard(const std::string& rank) const {
    const std::vector<int> held = t.OwnHand()->HandCodes();
    for (int code = 0; code < 60; ++code) {
      if (!ddz::IsValidCardCode(code) || code == 28 || RankOf(code) != rank) continue;
      if (std::find(held.begin(), held.end(), code) != held.end()) continue;
      if (std::find(m_used.begin(), m_used.end(), code) != m_used.end()) continue;
      return code;
    }
    return -1;
  }
  void Count(int code) {
    m_used.push_back(code);
    ++m_played[RankOf(code)];
  }

  FourTableTest& t;
  const Table& table;
  std::vector<int> m_used;
  std::map<std::string, int> m_played;
};

}  // namespace fourtables
