// The end-of-hand result window of the four-player two-deck table: the
// three-seat window's title, background, rocket/bombs/spring row, score
// numbers, cap notice and win burst (widgets/ResultLayer.h, resultparts),
// with four seats, everything 64 points lower (the title 44), only the
// continue and leave buttons, and a 100 s countdown whose end always leaves
// the table; the window shows the seconds left and says the table is left at 0.
//
// The window's panel lies over the top of the own hand, so what the window
// writes for the own seat stands on the panel, clear of the cards below it:
// the panel's upper line holds the rocket/bombs/spring row (left) and the
// countdown (right), its lower line the leave button, the own amount and the
// continue button. The other seats' amounts stand by their seats.
//
// The four-player view writes the public fields and adds the layer; every
// entry clears the window of the hand before and builds a new one from the
// fields, and starts the countdown again.
//
// While it stands, the seats stand over it (resultparts::SeatsOverTheWindow)
// and the other seats' kept cards lie in blocks in the band between the
// side seats' amounts, under the title and over the panel (their card
// stacks out of sight meanwhile): the left seat's from the band's left, the
// right seat's to its right, the top seat's between them, each in as few
// rows as the band needs, all at the largest scale (at most their own) at
// which the three fit. They go back to their rows' own layout when the
// window goes.
//
// The seats' amounts are signed as on the three-seat window
// (ResultLayer::SignedText): a gain or 0 after the plus glyph, a loss after
// the minus glyph. Anti-spring counts as a spring in the row (1 when iSpringType > 0). The
// row's first word is the four jokers' (bSendRocket: they were played).
//
// Like the three-seat window, the first action of a showing (a button or the
// countdown's end) stops the countdown and disables the buttons, so a click
// racing the time-out cannot act twice; a view that refuses the action gives
// it back (GiveBackAction). No button plays a click sound.
#pragma once

#include <string>
#include <vector>

#include "platform/framework/YndGameLayer.h"
#include "widgets/ResultSeats.h"

namespace cocos2d {
class Label;
class Sprite;
namespace ui {
class Button;
class TextAtlas;
}  // namespace ui
}  // namespace cocos2d
class DDZGameView;

class SRResultLayer : public YndGameLayer {
 public:
  static constexpr int kSeats = 4;
  static constexpr int kOwnSeat = 1;
  static constexpr int kCountSeconds = 100;
  static constexpr float kShiftDown = 64;
  static constexpr float kTitleRaise = 20;
  // The panel's two lines, from its bottom edge (the upper one is the
  // countdown's), the first detail's place on it and the step between them,
  // and the buttons' middles from the panel's sides.
  static constexpr float kLowerLineY = 44;
  static constexpr float kUpperLineBelowTop = 20;
  static constexpr float kFirstDetailX = 70;
  static constexpr float kDetailStep = 160;
  static constexpr float kDetailNumberX = 70;
  static constexpr float kButtonInset = 110;
  // The width a seat's amount fits in, however many its digits: by the side
  // seats along the window's edge, clear of their kept cards; by the top
  // seat around its place, clear of its card stack.
  static constexpr float kSideRoom = 230;
  static constexpr float kTopRoom = 200;
  // The room the own amount keeps to either button.
  static constexpr float kAmountToButton = 16;
  // Above the shared window parts' background and title.
  static constexpr int kAboveBackgroundZ = 11;
  // The room the kept cards' blocks keep to each other and to what stands
  // round their band, and the least scale they shrink to.
  static constexpr float kBlockGap = 12;
  static constexpr float kLeastBlockScale = 0.5f;
  // The hand-detail row's words: this table has no rocket, its four jokers
  // take the rocket's place; then bombs and spring.
  static constexpr const char* kDetailWords[3] = {"qorvddz_result_word_four_0.png", "qorvddz_result_word_1.png",
                                                  "qorvddz_result_word_2.png"};

  // pGameView: the owner view, borrowed; never null.
  static SRResultLayer* create(DDZGameView* pGameView);
  ~SRResultLayer() override;

  void onEnter() override;
  void onExit() override;
  void OnCountDown(float dt);
  void OnBtnContinue(cocos2d::Ref* sender = nullptr);
  void OnBtnQuit(cocos2d::Ref* sender = nullptr);
  // The owner view did not take the action it was just given: the buttons
  // are enabled again and the countdown goes on from where it stopped.
  void GiveBackAction();

  // ---- the hand's outcome, written by the view before it adds the layer ----
  int iImageIndex = 0;
  int vcResult[kSeats] = {};  // score change per screen seat; the own seat is 1
  bool bLandOwner = false;
  int iSendBombNum = 0;
  bool bSendRocket = false;  // the four jokers were played
  int iSpringType = 0;  // 0 none, 1 spring, 2 anti-spring
  bool bFenDing = false;

  // ---- what the window shows (null when not built) ----
  cocos2d::ui::Button* GetContinueButton() const { return m_pBtnContinue; }
  cocos2d::ui::Button* GetQuitButton() const { return m_pBtnQuit; }
  cocos2d::Sprite* GetTitle() const { return m_pTitle; }
  cocos2d::Sprite* GetBackground() const { return m_pResultBg; }
  cocos2d::ui::TextAtlas* GetSeatNumber(int seat) const { return m_pResultNum[seat]; }
  cocos2d::ui::TextAtlas* GetDetailNumber(int i) const { return m_pDetailNum[i]; }
  cocos2d::Node* GetWinEffect() const { return m_pWinEffect; }
  cocos2d::Sprite* GetCapNotice() const { return m_pCapNotice; }
  int GetCountDown() const { return m_iCountDown; }
  cocos2d::Label* GetCountDownLabel() const { return m_pCountDownLabel; }

 private:
  explicit SRResultLayer(DDZGameView* pGameView) : m_pGameView(pGameView) {}
  void ClearWindow();
  void Build();
  // Fits each seat's amount, whatever its digits, in the window and clear of
  // the buttons.
  void FitSeatNumbers();
  bool TakeAction();
  // The other seats' kept cards in their band, and back in their rows.
  void LayKeptBlocks();
  void PutKeptBlocksBack();

  DDZGameView* m_pGameView;  // borrowed
  cocos2d::ui::Button* m_pBtnContinue = nullptr;
  cocos2d::ui::Button* m_pBtnQuit = nullptr;
  cocos2d::Node* m_pWinEffect = nullptr;
  cocos2d::Sprite* m_pTitle = nullptr;
  cocos2d::Sprite* m_pResultBg = nullptr;
  cocos2d::ui::TextAtlas* m_pResultNum[kSeats] = {};
  cocos2d::Sprite* m_pDetailWord[3] = {};
  cocos2d::ui::TextAtlas* m_pDetailNum[3] = {};
  cocos2d::Sprite* m_pCapNotice = nullptr;
  cocos2d::Label* m_pCountDownLabel = nullptr;
  int m_iCountDown = 0;
  bool m_bActed = false;
  resultparts::SeatsOverTheWindow m_Seats;
  // The rows laid as blocks while the window stands, retained till they go back.
  std::vector<cocos2d::Node*> m_vcBlocks;
};
