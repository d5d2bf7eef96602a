/*
 * The four-player result window. On entry it clears the previous build, dims the screen, builds
 * panel, numbers and buttons from the public fields, plays the result music, lays the other seats'
 * kept cards in blocks and raises the seats. On exit it stops the countdown, lowers the seats and
 * returns the rows to their layout. TakeAction lets only the first action of a showing through,
 * whether from a button or the countdown's end, and GiveBackAction undoes it. The destructor
 * returns any blocks still held.
 */
#include "widgets/SRResultLayer.h"

#include <algorithm>

#include "cards/SendCard.h"
#include "gamedata/LabelHelpers.h"
#include "gamedata/LayoutConfig.h"
#include "platform/engine/cocos2d.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/gamebase/BasePT.h"
#include "table/DDZGameView.h"
#include "table/GameSoundDDZ.h"
#include "widgets/ResultLayer.h"

using cocos2d::Vec2;

SRResultLayer* SRResultLayer::create(DDZGameView* pGameView) {
  // Plain new, with no init call.
  auto* layer = new SRResultLayer(pGameView);
  layer->autorelease();
  return layer;
}

// Returns blocks still held if the layer dies without onExit. After a call the vector is empty, so
// a second call does nothing.
SRResultLayer::~SRResultLayer() { PutKeptBlocksBack(); }

void SRResultLayer::onEnter() {
  YndGameLayer::onEnter();
  AddPlist(ResultLayer::kSheet);
  // Clearing before Build gives each entry a window built fresh from the fields as they are now.
  ClearWindow();
  resultparts::AddDim(this);
  Build();
  resultparts::PlayResultMusic(vcResult[kOwnSeat] > 0, iImageIndex);
  // Must follow Build, since the band is measured from m_pTitle and m_pResultBg.
  LayKeptBlocks();
  m_Seats.Raise(*m_pGameView, *this);
}

void SRResultLayer::onExit() {
  YndGameLayer::onExit();
  // Stops the countdown so it cannot fire while off stage.
  unschedule(schedule_selector(SRResultLayer::OnCountDown));
  m_Seats.Lower();
  PutKeptBlocksBack();
}

// ---------------------------------------------------------------- the kept cards

namespace {

// A block of kept cards being laid: its row, its cards, the rows it takes
// and the top of the room it has.
struct KeptBlock {
  SendCard* row = nullptr;
  int cards = 0;
  int rows = 1;
  float top = 0;
  // Ceiling division: for example, 17 cards in 3 rows gives 19 / 3 = 6 per row.
  int PerRow() const { return (cards + rows - 1) / rows; }
  cocos2d::Size Size(float scale) const { return row->KeptBlockSize(cards, PerRow(), scale); }
};

}  // namespace

void SRResultLayer::LayKeptBlocks() {
  // Returns any earlier blocks first, so no row is retained twice.
  PutKeptBlocksBack();
  if (m_pTitle == nullptr || m_pResultBg == nullptr) return;
  // The band, in the window's points: between the side seats' amounts'
  // rooms, under the title, over the panel (as both come to rest).
  const float window = static_cast<float>(BasePT::g_iWindowWidth);
  // The band is symmetric: the same margin, side room and gap on both sides.
  const float bandLeft = kFigureMargin + kSideRoom + kBlockGap;
  const float bandRight = window - bandLeft;
  const cocos2d::Vec2 titleAt = convertToWorldSpace(m_pTitle->getPosition());
  // The title's position is treated as its middle, so its bottom edge is half its height below it.
  const float bandTop = titleAt.y - m_pTitle->getContentSize().height / 2 - kBlockGap;
  const cocos2d::Vec2 panelAt = convertToWorldSpace(resultparts::RestingCentre(m_pResultBg));
  const float bandBottom = panelAt.y + m_pResultBg->getContentSize().height / 2 + kBlockGap;

  // Left, top, right: the seats' kept rows with their cards (their card
  // stacks are out of sight while the window stands).
  constexpr int kSeatsInBand[3] = {SendCard::kLeft, SendCard::kTop, SendCard::kRight};
  std::vector<KeptBlock> blocks;
  for (int seat : kSeatsInBand) {
    auto* row = dynamic_cast<SendCard*>(m_pGameView->m_pSendCard[seat]);
    KeptBlock block;
    block.row = row;
    // A missing row, or one not in the scene, counts as zero cards and is left out of the band.
    block.cards = row != nullptr && row->getParent() != nullptr ? row->GetCardCount() : 0;
    block.top = bandTop;
    blocks.push_back(block);
  }
  const auto widths = [&blocks](float scale) {
    float sum = 0;
    int shown = 0;
    for (const KeptBlock& b : blocks)
      if (b.cards > 0) {
        sum += b.Size(scale).width;
        ++shown;
      }
    // Gaps fall only between shown blocks: three blocks get two gaps, one block gets none.
    return sum + kBlockGap * static_cast<float>(std::max(shown - 1, 0));
  };
  const auto tallEnough = [bandBottom](const KeptBlock& b, float scale) {
    // A block with no cards always fits. Otherwise its height must fit between its top and the
    // band's bottom.
    return b.cards == 0 || b.Size(scale).height <= b.top - bandBottom;
  };
  // The largest scale at which the blocks fit, each taking rows as it needs:
  // a row more for the widest block that has the height for it, until the
  // band holds them all.
  float scale = 1.0f;
  // The scale steps down by 0.05 from 1.0. Once it reaches kLeastBlockScale, it is set exactly to
  // that value and the loop ends there, even if the blocks still do not fit.
  for (;; scale -= 0.05f) {
    if (scale <= kLeastBlockScale) scale = kLeastBlockScale;
    // Rows are reset at each scale, so a smaller scale can use fewer rows.
    for (KeptBlock& b : blocks) b.rows = 1;
    for (bool grew = true; widths(scale) > bandRight - bandLeft && grew;) {
      KeptBlock* widest = nullptr;
      for (KeptBlock& b : blocks) {
        KeptBlock taller = b;
        ++taller.rows;
        // A block is skipped if another row would be empty (cards ≤ rows) or would be taller than
        // the band allows.
        if (b.cards <= b.rows || !tallEnough(taller, scale)) continue;
        if (widest == nullptr || b.Size(scale).width > widest->Size(scale).width) widest = &b;
      }
      grew = widest != nullptr;
      // Adding rows stops once the blocks fit the width or no block can take another row.
      if (grew) ++widest->rows;
    }
    const bool fits = widths(scale) <= bandRight - bandLeft &&
                      std::all_of(blocks.begin(), blocks.end(), [&](const KeptBlock& b) { return tallEnough(b, scale); });
    if (fits || scale == kLeastBlockScale) break;
  }
  // Left from the band's left, right to its right, top between them.
  KeptBlock& left = blocks[0];
  KeptBlock& top = blocks[1];
  KeptBlock& right = blocks[2];
  float from = bandLeft, to = bandRight;
  const auto lay = [this](KeptBlock& b, float x, float scaleOf) {
    // The band is in world space; the place is converted into the row's parent's space.
    const cocos2d::Vec2 at = b.row->getParent()->convertToNodeSpace(cocos2d::Vec2(x, b.top));
    b.row->LayAsKeptBlock(at, b.PerRow(), scaleOf);
    // Retained while held in m_vcBlocks and released in PutKeptBlocksBack.
    b.row->retain();
    m_vcBlocks.push_back(b.row);
  };
  if (left.cards > 0) {
    lay(left, bandLeft, scale);
    from = bandLeft + left.Size(scale).width + kBlockGap;
  }
  if (right.cards > 0) {
    const float w = right.Size(scale).width;
    lay(right, bandRight - w, scale);
    to = bandRight - w - kBlockGap;
  }
  // The top block is centred in what the side blocks leave. For example, band 100–1180, left 300
  // wide: from = 412; right 250 wide: to = 918; a 200-wide top block lands at x = 565.
  if (top.cards > 0) lay(top, (from + to) / 2 - top.Size(scale).width / 2, scale);
}

void SRResultLayer::PutKeptBlocksBack() {
  for (cocos2d::Node* row : m_vcBlocks) {
    // Only lay adds to m_vcBlocks, and only for non-null SendCard rows with cards.
    static_cast<SendCard*>(row)->LayAsPlayed();
    row->release();
  }
  m_vcBlocks.clear();
}

void SRResultLayer::ClearWindow() {
  removeAllChildrenWithCleanup(true);
  // The children are gone, so every pointer to them is nulled.
  m_pBtnContinue = m_pBtnQuit = nullptr;
  m_pWinEffect = nullptr;
  m_pTitle = m_pResultBg = m_pCapNotice = nullptr;
  m_pCountDownLabel = nullptr;
  for (auto*& number : m_pResultNum) number = nullptr;
  for (int i = 0; i < 3; ++i) {
    m_pDetailWord[i] = nullptr;
    m_pDetailNum[i] = nullptr;
  }
  // The new showing accepts a first action again.
  m_bActed = false;
}

void SRResultLayer::Build() {
  const Vec2 d(0, -kShiftDown);
  const bool won = vcResult[kOwnSeat] >= 1;
  // The title stands a little higher, over the bottom cards, clear of the
  // top seat's row of kept cards.
  m_pTitle = resultparts::AddTitle(this, won, bLandOwner, g_ptCmpResultGameResult + d + Vec2(0, kTitleRaise));
  m_pResultBg = resultparts::AddBackground(this, g_ptCmpResultFlagBg + d);
  // The panel's lower line, where it stands once it has slid in.
  Vec2 lowerLine = g_ptCmpResultFlagBg + d;
  float panelWidth = 0;
  if (m_pResultBg != nullptr) {
    // Rocket flag, bomb count, and 1 for either spring or anti-spring.
    const int values[3] = {bSendRocket ? 1 : 0, iSendBombNum, iSpringType > 0 ? 1 : 0};
    resultparts::AddDetailRow(m_pResultBg, kDetailWords, values, m_pDetailWord, m_pDetailNum);
    const cocos2d::Size size = m_pResultBg->getContentSize();
    for (int i = 0; i < 3; ++i) {
      // Details sit at x = 70, 230 and 390, 20 points below the panel's top.
      const Vec2 at(kFirstDetailX + kDetailStep * static_cast<float>(i), size.height - kUpperLineBelowTop);
      if (m_pDetailWord[i] != nullptr) m_pDetailWord[i]->setPosition(at);
      if (m_pDetailNum[i] != nullptr) m_pDetailNum[i]->setPosition(at + Vec2(kDetailNumberX, 0));
    }
    // The lower line is the panel's resting centre moved down to 44 points above its bottom edge.
    lowerLine = resultparts::RestingCentre(m_pResultBg) + Vec2(0, kLowerLineY - size.height / 2);
    panelWidth = size.width;
  }
  // The numbers and the buttons stand over the background and the title.
  for (int seat = 0; seat < kSeats; ++seat) {
    const Vec2 at = seat == kOwnSeat ? lowerLine : g_ptSRResultWinLoseNum[seat] + d;
    // The own seat's amount is at full size on the panel; the others are at 0.6 by their seats.
    m_pResultNum[seat] = resultparts::AddSeatNumber(this, ResultLayer::SignedText(vcResult[seat]), vcResult[seat] >= 1, at,
                                                    seat == kOwnSeat ? 1.0f : 0.6f);
    m_pResultNum[seat]->setLocalZOrder(kAboveBackgroundZ);
  }

  m_iCountDown = kCountSeconds;
  // Unscheduling first keeps a rebuild from running two countdowns.
  unschedule(schedule_selector(SRResultLayer::OnCountDown));
  schedule(schedule_selector(SRResultLayer::OnCountDown), 1.0f);
  m_pCountDownLabel = resultparts::AddCountDownLabel(this, m_pResultBg);
  resultparts::ShowCountDown(m_pCountDownLabel, ResultLayer::kTextCountDownLeave, m_iCountDown);

  // The buttons sit 110 points in from each side of the panel, on its lower line.
  const Vec2 side(panelWidth / 2 - kButtonInset, 0);
  m_pBtnQuit = resultparts::AddButton(this, "qorvddz_btn_result_1.png", "qorvddz_btn_result_word_0.png",
                                      lowerLine - side, 3.0417f, [this](cocos2d::Ref* s) { OnBtnQuit(s); });
  m_pBtnContinue = resultparts::AddButton(this, "qorvddz_btn_result_0.png", "qorvddz_btn_result_word_1.png",
                                          lowerLine + side, 3.125f, [this](cocos2d::Ref* s) { OnBtnContinue(s); });
  for (auto* button : {m_pBtnQuit, m_pBtnContinue})
    if (button != nullptr) button->setLocalZOrder(kAboveBackgroundZ);
  // Runs after the buttons exist, because the own amount fits between them.
  FitSeatNumbers();
  if (bFenDing) m_pCapNotice = resultparts::AddCapNotice(m_pResultBg);
  if (vcResult[kOwnSeat] > 0) {
    m_pWinEffect = resultparts::AddWinBurst(this);
    m_pWinEffect->setPosition(d);
  }
}

void SRResultLayer::FitSeatNumbers() {
  const float window = static_cast<float>(BasePT::g_iWindowWidth);
  for (int seat = 0; seat < kSeats; ++seat) {
    cocos2d::Node* number = m_pResultNum[seat];
    if (number == nullptr) continue;
    const float x = number->getPositionX(), scale = number->getScaleX();
    if (seat == kOwnSeat) {
      // Between the two buttons as they come to rest (at their full size).
      const float left = m_pBtnQuit != nullptr
                             ? m_pBtnQuit->getPositionX() + m_pBtnQuit->getContentSize().width / 2 + kAmountToButton
                             : x - kSideRoom / 2;
      const float right =
          m_pBtnContinue != nullptr
              ? m_pBtnContinue->getPositionX() - m_pBtnContinue->getContentSize().width / 2 - kAmountToButton
              : x + kSideRoom / 2;
      FitFigureInRoom(number, left, right, 0.5f, scale);
    } else if (x < window / 3) {
      FitFigureInRoom(number, kFigureMargin, kFigureMargin + kSideRoom, 0, scale);  // by the left seat
    } else if (x > window * 2 / 3) {
      FitFigureInRoom(number, window - kFigureMargin - kSideRoom, window - kFigureMargin, 1, scale);  // by the right
    } else {
      // The top seat's, around its place right of its card stack.
      FitFigureInRoom(number, x - kTopRoom / 2, x + kTopRoom / 2, 0.5f, scale);
    }
  }
}

void SRResultLayer::OnCountDown(float) {
  // Once the count reaches 0, further ticks do nothing.
  if (m_iCountDown <= 0) return;
  --m_iCountDown;
  resultparts::ShowCountDown(m_pCountDownLabel, ResultLayer::kTextCountDownLeave, m_iCountDown);
  if (m_iCountDown > 0) return;
  unschedule(schedule_selector(SRResultLayer::OnCountDown));
  // Ends through OnBtnQuit, so if a button has already acted, nothing happens.
  OnBtnQuit();
}

bool SRResultLayer::TakeAction() {
  // Only the first action of a showing passes.
  if (m_bActed) return false;
  m_bActed = true;
  unschedule(schedule_selector(SRResultLayer::OnCountDown));
  for (auto* button : {m_pBtnContinue, m_pBtnQuit})
    if (button != nullptr) button->setEnabled(false);
  return true;
}

void SRResultLayer::GiveBackAction() {
  // Only after an action and while on stage. The countdown resumes from the seconds left, unless
  // they have run out.
  if (!m_bActed || !isRunning()) return;
  m_bActed = false;
  for (auto* button : {m_pBtnContinue, m_pBtnQuit})
    if (button != nullptr) button->setEnabled(true);
  if (m_iCountDown > 0) schedule(schedule_selector(SRResultLayer::OnCountDown), 1.0f);
}

void SRResultLayer::OnBtnQuit(cocos2d::Ref*) {
  if (!TakeAction()) return;
  // Keeps the layer alive through the view's call, which removes it.
  retain();  // the view removes the window
  m_pGameView->OnResultBtnQuit();
  release();
}

void SRResultLayer::OnBtnContinue(cocos2d::Ref*) {
  if (!TakeAction()) return;
  retain();
  m_pGameView->OnResultBtnContinue();
  // After the view handles continue, the result music stops and the table's own music starts
  // again.
  GameSoundDDZ::shareGameSoundDDZ()->StopBackgroundMusic();
  m_pGameView->PlayBackgroundMusic();
  release();
}
