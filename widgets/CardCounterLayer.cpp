/*
 * Keeps per-column counts of played cards and draws them as a strip of numbers. It serves the
 * one-deck tables, and the four-player table through SRCardCounterLayer's overrides. The owner
 * feeds card codes to AddCards, which maps each one through the virtual ColumnOf and adds to that
 * column's count, and clears the counts with ClearCards. Refresh turns each count into the shown
 * number using the virtual FullDeck and the mode. The counts and the show flag live in the layer
 * whether it is running or not, and only onEnter, which builds the strip once, puts them on
 * screen. SetMode, reached from the two mode buttons, stores the mode in GlobalInfo and writes the
 * settings.
 */
#include "widgets/CardCounterLayer.h"

#include <string>

#include "cardlogic/CardCodes.h"
#include "cardlogic/ClueCard.h"
#include "cardlogic/SRClueCard.h"
#include "cardlogic/SuperRules.h"
#include "gamedata/LabelHelpers.h"
#include "gamedata/LayoutConfig.h"
#include "platform/engine/cocos2d.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/gamebase/GameViewBase.h"
#include "table/DDZGameView.h"

using cocos2d::Vec2;

namespace {

// The one-deck strip.
constexpr const char* kBackgroundFrame = "qorvddz_jipaiqi_pcui.png";
constexpr const char* kRemainFrame = "qorvddz_jipaiqi_3_pcui.png";
constexpr const char* kPlayedFrame = "qorvddz_jipaiqi_shy_pcui.png";
constexpr const char* kNumberFont = "qorvddz_jipaiqi_num.fnt";
// The mode buttons stand just right of the strip: the four-player strip's
// place of them (g_ptGameCountBtn, inside that wider strip) moved by this.
const Vec2 kButtonShift(-60, -2);
constexpr float kFirstNumberX = 68;
constexpr float kNumberStep = 27.3f;
constexpr float kNumberY = 16;

// The four-player strip.
constexpr const char* kSRBackgroundFrame = "vellddz_counter_bg.png";
constexpr const char* kSRRemainFrame = "qorvddz_JPQ_send.png";
constexpr const char* kSRPlayedFrame = "qorvddz_JPQ_last.png";
constexpr float kSRFontSize = 24;
const cocos2d::Color4B kSRNumberColour(199, 236, 255, 255);

constexpr int kNumberZ = 1;
constexpr int kLowestValue = 3;

}  // namespace

// The mode is read from the shared setting when the layer is made, so a counter made after a
// switch on another table starts in that mode. The place starts at the one-deck strip's own.
CardCounterLayer::CardCounterLayer(DDZGameView* pGameView)
    : m_pGameView(pGameView),
      m_iShowMode(GameViewBase::m_GlobalInfo.iCardCounterMode),
      m_ptBg(g_ptGameCountBg) {}

CardCounterLayer* CardCounterLayer::create(DDZGameView* pGameView) {
  auto* layer = new CardCounterLayer(pGameView);
  layer->autorelease();
  return layer;
}

void CardCounterLayer::onEnter() {
  YndGameLayer::onEnter();
  // The sheet goes in before BuildStrip looks up its frames.
  AddPlist(kSheet);
  if (m_pBg == nullptr) {  // built on the first entry
    BuildStrip();
    // After a build, SetMode shows the button of the stored mode and writes that mode back to the
    // settings.
    SetMode(m_iShowMode);
  }
  // The table fed the counts while the strip was closed, when nothing could
  // be drawn: each opening draws them.
  SetShow(m_bShowNum);
  Refresh();
}

void CardCounterLayer::BuildStrip() {
  setTouchEnabled(true);
  m_pBg = cocos2d::Sprite::createWithSpriteFrameName(kBackgroundFrame);
  // A missing frame leaves m_pBg null, so the next onEnter tries the build again, and until then
  // Refresh and SetShow find no labels to draw.
  if (m_pBg == nullptr) {
    cocos2d::log("CardCounterLayer: no strip %s", kBackgroundFrame);
    return;
  }
  m_pBg->setPosition(m_ptBg);
  addChild(m_pBg);
  m_iColumnNum = kShownColumns;
  // The buttons are children of the strip, so this point is in the strip's own space.
  AddModeButtons(kRemainFrame, kPlayedFrame, g_ptGameCountBtn + kButtonShift);
  for (int i = 0; i < kShownColumns; ++i) {
    m_pNum[i] = cocos2d::Label::createWithBMFont(kNumberFont, "0");
    // The columns stand 27.3 apart from x 68: column 14, the big joker, stands at 68 + 27.3 × 14 =
    // 450.2.
    m_pNum[i]->setPosition(Vec2(kFirstNumberX + kNumberStep * i, kNumberY));
    m_pBg->addChild(m_pNum[i], kNumberZ);
  }
  // A freshly built one-deck strip shows its numbers whatever flag was kept before.
  m_bShowNum = true;
  SetShow(true);
}

void CardCounterLayer::SetStripPlace(Vec2 at) {
  // For a strip not yet built, the place is kept and BuildStrip uses it. The four-player strip's
  // build sets its own place instead, replacing one given earlier.
  m_ptBg = at;
  if (m_pBg != nullptr) m_pBg->setPosition(m_ptBg);
}

void CardCounterLayer::AddModeButtons(const char* remainImage, const char* playedImage, Vec2 at) {
  using cocos2d::ui::Button;
  m_pBtnRemain = Button::create(remainImage, "", "", cocos2d::ui::Widget::TextureResType::PLIST);
  m_pBtnRemain->setPosition(at);
  m_pBtnRemain->addClickEventListener([this](cocos2d::Ref* s) { ShowRemain(s); });
  m_pBg->addChild(m_pBtnRemain);
  m_pBtnPlayed = Button::create(playedImage, "", "", cocos2d::ui::Widget::TextureResType::PLIST);
  // Both buttons share one spot. SetMode shows only one of them, the one that switches to the
  // other mode.
  m_pBtnPlayed->setPosition(at);
  m_pBtnPlayed->addClickEventListener([this](cocos2d::Ref* s) { ShowPlayed(s); });
  m_pBg->addChild(m_pBtnPlayed);
}

void CardCounterLayer::SetMode(int mode) {
  m_iShowMode = mode;
  if (m_pBtnRemain != nullptr) m_pBtnRemain->setVisible(mode != kModeRemaining);
  if (m_pBtnPlayed != nullptr) m_pBtnPlayed->setVisible(mode == kModeRemaining);
  Refresh();
  // The mode is stored and written on each call, so counters made later start in it.
  GameViewBase::m_GlobalInfo.iCardCounterMode = mode;
  GameViewBase::WriteSettingInfo();
}

void CardCounterLayer::ShowRemain(cocos2d::Ref*) { SetMode(kModeRemaining); }
void CardCounterLayer::ShowPlayed(cocos2d::Ref*) { SetMode(kModePlayed); }

int CardCounterLayer::ColumnOf(int code) const {
  if (!ddz::IsValidCardCode(code)) return -1;
  const int value = ddz::ClueCard::GetCardValue(code);
  // A value below the deck's lowest is refused. Otherwise value 3 goes to column 0, and a value
  // from 19 up lands past the 16 slots and is refused.
  if (value < DeckLowestValue()) return -1;
  const int column = value - kLowestValue;
  return column < kCountSlots ? column : -1;
}

int CardCounterLayer::FullDeck(int column) const {
  // The jokers and the unshown slot hold one card each, and a rank below the deck's lowest holds
  // none. On the two-seat table, whose deck starts at 5, column 0 (the 3) gives 0 and column 2
  // (the 5) gives 4.
  if (column >= kRankColumns) return 1;
  return column + kLowestValue >= DeckLowestValue() ? 4 : 0;
}

int CardCounterLayer::DeckLowestValue() const {
  return m_iGameKind == kKindShortDeck ? ddz::SuperDeckLowestValue(ddz::PlayerCountMode::TwoSeat) : kLowestValue;
}

void CardCounterLayer::AddCards(const std::vector<int>& vcCards) {
  // The kind is taken from the view on every call, replacing the one ClearCards stored; without a
  // view it is 0, the plain one-deck deck.
  m_iGameKind = m_pGameView != nullptr ? m_pGameView->GetGameKind() : 0;
  for (int code : vcCards) {
    const int column = ColumnOf(code);
    if (column < 0) {
      cocos2d::log("CardCounterLayer: card %d not counted", code);
      continue;
    }
    ++m_iCount[column];
  }
  Refresh();
}

void CardCounterLayer::ClearCards(int iGameKind) {
  m_iGameKind = iGameKind;
  // Every counted column, the wildcard's too: each hand starts from none.
  for (int& count : m_iCount) count = 0;
  Refresh();
}

void CardCounterLayer::SetShow(bool bShow) {
  m_bShowNum = bShow;
  // While the layer is not running only the flag is kept; onEnter applies it.
  if (!isRunning()) return;
  for (cocos2d::Label* number : m_pNum)
    if (number != nullptr) number->setVisible(bShow);
}

void CardCounterLayer::Refresh() {
  if (!isRunning()) return;
  for (int i = 0; i < kShownColumns; ++i) {
    if (m_pNum[i] == nullptr) continue;
    // Any mode but kModePlayed shows what is still out. With three 7s played, column 4 shows 3 in
    // played mode and 4 − 3 = 1 otherwise.
    const int shown = m_iShowMode == kModePlayed ? m_iCount[i] : FullDeck(i) - m_iCount[i];
    m_pNum[i]->setString(std::to_string(shown));
  }
}

// ---------------------------------------------------------------- four-player strip

SRCardCounterLayer* SRCardCounterLayer::create(DDZGameView* pGameView) {
  auto* layer = new SRCardCounterLayer(pGameView);
  layer->autorelease();
  return layer;
}

// Unlike the one-deck build, this build keeps the stored show flag for its numbers and enables no
// touch.
void SRCardCounterLayer::BuildStrip() {
  m_pBg = cocos2d::Sprite::createWithSpriteFrameName(kSRBackgroundFrame);
  if (m_pBg == nullptr) {
    cocos2d::log("SRCardCounterLayer: no strip %s", kSRBackgroundFrame);
    return;
  }
  // The four-player table's own place: the one-deck strip's place, under
  // the top bar, is the four-player table's top seat.
  m_ptBg = g_ptSRCardCounterBg;
  m_pBg->setPosition(m_ptBg);
  addChild(m_pBg);
  AddModeButtons(kSRRemainFrame, kSRPlayedFrame, g_ptGameCountBtn);
  for (int i = 0; i < kShownColumns; ++i) {
    m_pNum[i] = cocos2d::Label::createWithSystemFont("0", g_strFontName, kSRFontSize);
    m_pNum[i]->setPosition(g_ptGameCountNum + Vec2(i * g_fGameCountNumDis, 0));
    m_pNum[i]->setTextColor(kSRNumberColour);
    m_pNum[i]->setVisible(m_bShowNum);
    m_pBg->addChild(m_pNum[i], kNumberZ);
  }
}

int SRCardCounterLayer::ColumnOf(int code) const {
  // Only table codes count here, and there is no deck-lowest check; a value under 3 fails the
  // range test below.
  if (!ddz::SRClueCard::IsTableCode(code)) return -1;
  const int column = ddz::SRClueCard::GetCardValue(code) - kLowestValue;
  return column >= 0 && column < kCountSlots ? column : -1;
}

void SRCardCounterLayer::SetRemainCards(const std::uint8_t* remain) {
  if (remain == nullptr) {
    cocos2d::log("SRCardCounterLayer: no remaining counts");
    return;
  }
  // The snapshot's order is A, 2, 3..K, small joker, big joker.
  int byteOf[kShownColumns];
  // Columns 0-10 (3..K) read bytes 2-12, columns 11 and 12 (A, 2) read bytes 0 and 1, and the
  // jokers read bytes 13 and 14. For example, column 11 reads byte 11 − 11 = 0.
  for (int c = 0; c < kShownColumns; ++c) byteOf[c] = c <= 10 ? c + 2 : c <= 12 ? c - 11 : c;
  // Every byte is checked before any count is written, so a refused snapshot leaves all counts as
  // they were.
  for (int c = 0; c < kShownColumns; ++c) {
    if (remain[byteOf[c]] > FullDeck(c)) {
      cocos2d::log("SRCardCounterLayer: %d cards of column %d left, more than a full deck", remain[byteOf[c]], c);
      return;
    }
  }
  // An ace with 5 still out gives 8 − 5 = 3 played.
  for (int c = 0; c < kShownColumns; ++c) m_iCount[c] = FullDeck(c) - remain[byteOf[c]];
  Refresh();
}
