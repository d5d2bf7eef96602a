// The wildcard pattern chooser of the Super table.
//
// When the selection of the own hand reads as two or more legal groups and
// the player presses play, the hand opens AllCardsGroup: a panel with one
// strip of small cards per reading (SuperSelectCards), two strips a row, a
// close button and a countdown. A tap on a strip plays that reading (the hand
// keeps exactly that group and presses play); a tap beside the strips or the
// close button brings back pass, hint and play; when the countdown reaches 0
// the first reading is played. While it is open it stands over the table
// as a dialog, the touches that begin anywhere its own (a touch barrier). The
// chooser leaves through the framework's deferred child remover.
//
// The panel stands in the middle of the chooser unless it would hide the play
// the pick must beat (another seat's played cards) or cut the turn clock
// with its edge: then it stands beside the play, leaving the clock whole or
// covering it whole, as near the middle as the window lets it; only when no
// place beside the play holds it whole is it drawn smaller.
//
// The hand owns one chooser for its life on the table and fills it anew at
// every opening; each opening builds a new panel and drops the old one.
#pragma once

#include <optional>
#include <vector>

#include "cardlogic/SuperRules.h"
#include "cards/SpriteCardManage.h"

class AllCardsGroup;
class SuperSelfHandCard;

namespace cocos2d {
class Label;
namespace ui {
class Button;
class Scale9Sprite;
}  // namespace ui
}  // namespace cocos2d

// One reading as a strip of small cards, centred in a band 345 wide; a card
// that a joker stands in for is drawn with the wildcard face, whose words
// the cards' scale keeps legible (16 points).
class SuperSelectCards : public SpriteCardManage {
 public:
  static constexpr float kCardScale = 0.75f;
  static constexpr int kBandWidth = 345;

  // A strip of `group`, appended to the chooser's strips (which keep it);
  // null, and nothing appended, when the strip cannot be made.
  static SuperSelectCards* create(AllCardsGroup* chooser, const ddz::CardGroupRecord& group);

  // Fills the row from the group: cards in the order of the played-cards row.
  void ShowGroup();
  // The first touch lies on one of the strip's cards.
  bool HitTest(const std::vector<cocos2d::Touch*>& touches) const;
  void LayoutCards() override;

  const ddz::CardGroupRecord& GetGroup() const { return m_group; }
  int GetStep() const { return m_iStep; }

 private:
  SuperSelectCards();

  ddz::CardGroupRecord m_group;  // fresh until create copies the reading in
  int m_iStep = 0;
};

class AllCardsGroup : public YndGameLayer {
 public:
  static constexpr int kPanelWidth = 750;
  static constexpr int kRowHeight = 160;  // a strip's cards and the room between rows
  static constexpr int kMaxSeconds = 25;  // a countdown above this (or below 0) is 0
  static constexpr float kTickSeconds = 1.0f;

  AllCardsGroup();
  ~AllCardsGroup() override;

  // The hand the pick goes to (not owned; the hand clears it when it goes).
  void SetOwnerHand(SuperSelfHandCard* hand) { m_pOwnerHand = hand; }
  SuperSelfHandCard* GetOwnerHand() const { return m_pOwnerHand; }
  void SetSecondsLeft(int seconds) { m_iSecondsLeft = seconds; }
  int GetSecondsLeft() const { return m_iSecondsLeft; }
  // The window box of the play the pick must beat, which the panel leaves in
  // sight; an empty box when the own seat leads. Set before each opening.
  void SetPlayToBeat(const cocos2d::Rect& box) { m_PlayToBeat = box; }
  // The window box of the turn clock, which the panel never cuts: it leaves
  // it whole in sight or covers it whole (the panel counts the same seconds
  // down); an empty box when no clock runs. Set before each opening.
  void SetTurnClock(const cocos2d::Rect& box) { m_TurnClock = box; }

  // Where a panel of `panel` stands in a window of `window` (centre and
  // scale): at `home` when that leaves `keep` in sight and `clock` either
  // whole in sight or wholly under the panel (never cut by its edge), else
  // the place nearest `home` that does, kWindowRoom inside the window's
  // edges and kPlayRoom off `keep` and round `clock`; when none holds the
  // whole panel, `clock` is given up, and when still none does, the panel
  // shrinks into the largest room beside `keep`. An empty box is nothing to
  // keep. All in window points.
  struct PanelPlace {
    cocos2d::Vec2 centre;
    float scale = 1;
  };
  static constexpr float kWindowRoom = 16;  // the close button stands out of the panel's corner
  static constexpr float kPlayRoom = 8;
  static PanelPlace PlacePanel(const cocos2d::Size& panel, const cocos2d::Size& window, const cocos2d::Rect& keep,
                               const cocos2d::Vec2& home, const cocos2d::Rect& clock = {});

  // The centre nearest `home` of a whole panel kWindowRoom inside the window
  // that lies off every box of `offs` and either off `whole` or over all of
  // it (an empty `whole`: none); none when no place does.
  static std::optional<cocos2d::Vec2> PlaceBeside(const cocos2d::Size& panel, const cocos2d::Size& window,
                                                  const std::vector<cocos2d::Rect>& offs, const cocos2d::Rect& whole,
                                                  const cocos2d::Vec2& home);

  // The strips of the next opening, in the hand's order (retained while listed).
  void AddStrip(SuperSelectCards* strip);
  void ClearStrips();
  const std::vector<SuperSelectCards*>& GetStrips() const { return m_vcStrips; }

  void onEnter() override;
  void onExit() override;
  void onTouchesBegan(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
  void OnClose(cocos2d::Ref* sender);
  void OnCountdown(float dt);

  cocos2d::ui::Scale9Sprite* GetBackground() const { return m_pBackground; }
  cocos2d::Sprite* GetTitle() const { return m_pTitle; }
  cocos2d::ui::Button* GetCloseButton() const { return m_pCloseButton; }
  cocos2d::Label* GetCountdownLabel() const { return m_pCountdownLabel; }

 private:
  // The hand keeps `strip`'s reading only and presses play.
  void Pick(const SuperSelectCards* strip);
  // Leaves the hand through the deferred child remover.
  void Leave();

  std::vector<SuperSelectCards*> m_vcStrips;
  cocos2d::ui::Scale9Sprite* m_pBackground = nullptr;  // child while open
  cocos2d::Sprite* m_pTitle = nullptr;                  // child of the background
  cocos2d::ui::Button* m_pCloseButton = nullptr;        // child of the background
  SuperSelfHandCard* m_pOwnerHand = nullptr;            // not owned
  int m_iSecondsLeft = 0;
  cocos2d::Label* m_pCountdownLabel = nullptr;          // child of the background
  cocos2d::Rect m_PlayToBeat;                           // window box; empty: none
  cocos2d::Rect m_TurnClock;                            // window box; empty: none
};
