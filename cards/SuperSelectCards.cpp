// The wildcard pattern chooser: the strips and the panel around them.
#include "cards/SuperSelectCards.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "cards/SendCard.h"
#include "cards/SuperSelfHandCard.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/framework/YndRemoveChildManage.h"
#include "platform/gamebase/BasePT.h"
#include "gamedata/LabelHelpers.h"
#include "gamedata/LayoutConfig.h"

using cocos2d::Sprite;
using cocos2d::Vec2;
using cocos2d::ui::Button;
using cocos2d::ui::Scale9Sprite;
using ddz::CardGroupRecord;

namespace {

constexpr const char* kSheet = "lz_select_type.plist";
constexpr const char* kFrameBackground = "lz_selectBG.png";
constexpr const char* kFrameTitle = "lz_xzpx_title.png";
constexpr const char* kFrameClose = "qorvddz_qd_btn_x.png";
constexpr float kCountdownFontSize = 24;
// Cap insets of the nine-slice background: the 65 by 65 area starting 20 points in from the corner
// is what stretches, and the margins around it keep their size at any preferred size.
const cocos2d::Rect kBackgroundInsets(20, 20, 65, 65);
// The countdown is scheduled under this key, so that onExit, OnCountdown and Leave can all stop it
// by the same name.
constexpr const char* kCountdownKey = "AllCardsGroup.countdown";

// Converts the touch's window location into `node`'s space and divides it by the content scale
// factor. HitTest compares the result with the card sprites' bounding boxes.
Vec2 TouchPointIn(const cocos2d::Node* node, const cocos2d::Touch* touch) {
  const float factor = cocos2d::Director::getInstance()->getContentScaleFactor();
  return node->convertToNodeSpace(touch->getLocation()) / factor;
}

}  // namespace

// ---------------------------------------------------------------- strip

SuperSelectCards::SuperSelectCards() {
  // Cards show as soon as they are added, and the strip draws them at its small scale. LayoutCards
  // sets the same scale on every card again.
  m_bShowOnAdd = true;
  m_bWildcardMode = false;
  m_fCardScale = kCardScale;
}

// A failed init deletes the object and returns null before anything is appended. On success the
// strip is autoreleased, so the retain taken in AddStrip is what keeps it alive until the
// chooser's onEnter adds it as a child.
SuperSelectCards* SuperSelectCards::create(AllCardsGroup* chooser, const CardGroupRecord& group) {
  auto* strip = new SuperSelectCards();
  if (!strip->init()) {
    delete strip;
    return nullptr;
  }
  strip->autorelease();
  // The reading is copied in after init and before the strip is listed, so ShowGroup always finds
  // it set.
  strip->m_group = group;
  if (chooser != nullptr) chooser->AddStrip(strip);
  return strip;
}

void SuperSelectCards::ShowGroup() {
  // The row is rebuilt from nothing on every opening, so a second onEnter on the same strip does
  // not double its cards.
  RemoveAllCards();
  // Each substitute byte names one card a joker stands in for; once matched it
  // matches no further card (the group itself keeps its bytes for the request).
  std::array<int, CardGroupRecord::kMaxWildcards> substitutes{};
  // This working copy of the substitute codes is used up as cards match. Two cards of the same
  // code can therefore take two different wildcard faces. For example, with substitutes {X, X},
  // the first X gets wildcardCards[0] and the second gets wildcardCards[1].
  for (std::size_t k = 0; k < substitutes.size(); ++k) substitutes[k] = ddz::CardByteToCode(m_group.substituteValues[k]);
  for (int card : m_group.cards) {
    // A -1 marks an empty slot of the fixed-size card list.
    if (card == -1) continue;
    int wildcard = -1;
    for (std::size_t k = 0; k < substitutes.size(); ++k) {
      if (substitutes[k] != -1 && substitutes[k] == card) {
        wildcard = ddz::CardByteToCode(m_group.wildcardCards[k]);
        substitutes[k] = -1;
        break;
      }
    }
    // `wildcard` stays -1 for a real card. For a card a joker stands in for, it carries the code
    // of the wildcard face.
    AddCard(card, false, false, true, wildcard, false, false);
  }
  // ArrangeRecords orders the cards for the group's type and value and reports whether it
  // reordered anything. The loop below may reorder them further, so its result joins `moved`.
  bool moved = SendCard::ArrangeRecords(m_vcCards, m_group.type, m_group.value);
  // A card a joker stands in for goes after the real cards of its value, on
  // top of them: its wildcard face stands whole, not under its neighbour.
  for (auto from = m_vcCards.begin(); from != m_vcCards.end();) {
    // A rank repeats every 15 codes, so the run is the block of consecutive cards from `from` that
    // share `iCardIndex % 15`. For example, codes 3, 18 and 33 all give 3 and form one run.
    const int rank = (*from)->iCardIndex % 15;
    const auto to = std::find_if(from, m_vcCards.end(), [rank](const SpriteCardInfo* c) { return c->iCardIndex % 15 != rank; });
    const std::vector<SpriteCardInfo*> before(from, to);
    // Cards with iWildcardValue below 1 (real cards, which carry -1) move ahead of substituted
    // ones, and each side keeps its order. For example, [substituted A, real B, real C] becomes
    // [real B, real C, substituted A].
    std::stable_partition(from, to, [](const SpriteCardInfo* c) { return c->iWildcardValue < 1; });
    // The copy taken before the partition shows whether this run changed. Once `moved` is true, it
    // stays true.
    moved = moved || !std::equal(before.begin(), before.end(), from);
    from = to;
  }
  // Z orders are rewritten only when the order changed. Each card gets z = index + 100, so the
  // third card sits at 102 and is drawn over the second.
  if (moved) {
    for (std::size_t i = 0; i < m_vcCards.size(); ++i) {
      SpriteCardInfo* info = m_vcCards[i];
      info->fZ = static_cast<float>(i) + 100;
      // Every sprite the card has is moved to the card's z, so its shadow, marks, focus frame and
      // mask stay layered with it.
      for (Sprite* s : {info->pCardSprite, info->pShadowSprite, info->pJokerMark, info->pFocusFrame,
                        info->pMaskSprite, info->pLandlordMark})
        if (s != nullptr) reorderChild(s, static_cast<int>(info->fZ));
    }
  }
  LayoutCards();
}

void SuperSelectCards::LayoutCards() {
  const int n = static_cast<int>(m_vcCards.size());
  // `w` is one card's drawn width at the strip's scale.
  const float w = g_sizeSingleCard.width * kCardScale;
  // One card has no neighbour: no step, and the card stands where a row's
  // middle stands.
  m_iStep = n > 1 ? static_cast<int>((kBandWidth - w) / static_cast<float>(n - 1)) : 0;
  // The step is capped at half a card, so a few cards do not spread across the whole band. Take a
  // card 100 wide, scaled to 75, and 3 cards: (345 - 75) / 2 = 135 is capped to int(37.5) = 37.
  m_iStep = std::min(m_iStep, static_cast<int>(w * 0.5f));
  // `left` centres the row: the band width minus the row's span (n - 1 steps plus one card),
  // halved. With the numbers above, (345 - (2 * 37 + 75)) / 2 = 98. With one card, (345 - 75) / 2
  // = 135.
  const int left = (kBandWidth - static_cast<int>(static_cast<float>((n - 1) * m_iStep) + w)) / 2;
  for (int i = 0; i < n; ++i) {
    SpriteCardInfo* info = m_vcCards[static_cast<std::size_t>(i)];
    info->fScale = kCardScale;
    // Only x is computed here; fY keeps the value the card was added with.
    info->fX = static_cast<float>(left + i * m_iStep);
    info->pCardSprite->setScale(kCardScale);
    info->pCardSprite->setPosition(info->fX, info->fY);
    // The joker mark, when the card has one, takes the card's scale and position so it stays on
    // the card.
    if (info->pJokerMark != nullptr) {
      info->pJokerMark->setScale(kCardScale);
      info->pJokerMark->setPosition(info->fX, info->fY);
    }
  }
}

// Only the first touch is tested. A point inside any card's bounding box counts, including the
// part of a card hidden under its neighbour.
bool SuperSelectCards::HitTest(const std::vector<cocos2d::Touch*>& touches) const {
  if (touches.empty()) return false;
  const Vec2 point = TouchPointIn(this, touches.front());
  return std::any_of(m_vcCards.begin(), m_vcCards.end(), [&](const SpriteCardInfo* info) {
    return info->pCardSprite->getBoundingBox().containsPoint(point);
  });
}

// ---------------------------------------------------------------- chooser

AllCardsGroup::AllCardsGroup() : YndGameLayer(nullptr) {}

// Strips still listed are released, so the retains from AddStrip do not outlive the chooser.
AllCardsGroup::~AllCardsGroup() { ClearStrips(); }

void AllCardsGroup::AddStrip(SuperSelectCards* strip) {
  if (strip == nullptr) return;
  // This retain pairs with the release in ClearStrips. Between create and the opening, the list is
  // what holds the strip.
  strip->retain();
  m_vcStrips.push_back(strip);
}

void AllCardsGroup::ClearStrips() {
  std::vector<SuperSelectCards*> strips;
  // The list is swapped out before any release runs, so m_vcStrips is already empty when a strip
  // is freed.
  strips.swap(m_vcStrips);
  for (SuperSelectCards* strip : strips) strip->release();
}

void AllCardsGroup::onEnter() {
  YndGameLayer::onEnter();
  // This loads the sheet from which the background, title and close button frames are created.
  AddPlist(kSheet);
  // The panel of an earlier opening goes with its strips.
  if (m_pBackground != nullptr) {
    m_pBackground->removeFromParent();
    m_pBackground = nullptr;
  }
  const int n = static_cast<int>(m_vcStrips.size());
  // Two strips a row, rounded up: 3 strips give 2 rows.
  const int rows = (n + 1) / 2;
  // The height covers the rows, 0.7 of a row more, and 30 points. Two rows give 2.7 * 160 + 30 =
  // 462.
  const float height = (static_cast<float>(rows) + 0.7f) * kRowHeight + 30;
  const float width = static_cast<float>(BasePT::g_iWindowWidth);
  const float windowHeight = static_cast<float>(BasePT::g_iWindowHeight);

  m_pBackground = Scale9Sprite::createWithSpriteFrameName(kFrameBackground, kBackgroundInsets);
  if (m_pBackground == nullptr) m_pBackground = Scale9Sprite::create();  // the frame is logged as missing
  m_pBackground->setPreferredSize({static_cast<float>(kPanelWidth), height});
  // The chooser stands on the hand, which is scaled and moved on the table:
  // the panel is placed in the window, its home the chooser's middle.
  const cocos2d::AffineTransform toWindow = getNodeToWorldTransform();
  // The length of the transform's first column is the hand's scale on x. The panel's size is
  // multiplied by it, so that PlacePanel compares window points with window points.
  const float handScale = std::hypot(toWindow.a, toWindow.b);
  // `home` is the window's centre mapped through the chooser's node-to-world transform. The play
  // and clock boxes are given in window points by the hand.
  const PanelPlace place =
      PlacePanel({static_cast<float>(kPanelWidth) * handScale, height * handScale}, {width, windowHeight},
                 m_PlayToBeat, toWindow.apply({width * 0.5f, windowHeight * 0.5f}), m_TurnClock);
  // PlacePanel answers in window points, so the centre is mapped back into the chooser's space
  // before it is used as a position.
  m_pBackground->setPosition(getWorldToNodeTransform().apply(place.centre));
  // The scale is below 1 only when no place beside the play held the whole panel.
  m_pBackground->setScale(place.scale);
  addChild(m_pBackground);
  // The children below are placed in the background's content size, which setPreferredSize fixed.
  // The panel's own scale therefore moves them with it and does not change their coordinates.
  const cocos2d::Size panel = m_pBackground->getContentSize();

  m_pTitle = Sprite::createWithSpriteFrameName(kFrameTitle);
  if (m_pTitle != nullptr) {
    m_pTitle->setPosition(panel.width * 0.5f, panel.height - 50);
    m_pBackground->addChild(m_pTitle);
  }
  m_pCloseButton = Button::create(kFrameClose, "", "", cocos2d::ui::Widget::TextureResType::PLIST);
  // The close button takes the same path as a tap beside the strips: the turn buttons come back
  // and the chooser leaves.
  m_pCloseButton->addClickEventListener([this](cocos2d::Ref* sender) { OnClose(sender); });
  m_pCloseButton->setPosition({panel.width - 10, panel.height - 10});
  m_pBackground->addChild(m_pCloseButton);

  for (int i = 0; i < n; ++i) {
    SuperSelectCards* strip = m_vcStrips[static_cast<std::size_t>(i)];
    strip->ShowGroup();
    // Even strips stand in the left column at x 50, and odd ones at half the panel plus 50 (425
    // for the 750 panel). Strip i sits in row i / 2. With height 462, strips 0 and 1 stand at y
    // 272, and strips 2 and 3 at y 112.
    strip->setPosition(panel.width * 0.5f * static_cast<float>(i % 2) + 50,
                       height - 30 - static_cast<float>((i / 2 + 1) * kRowHeight));
    m_pBackground->addChild(strip);
  }

  m_pCountdownLabel = cocos2d::Label::createWithSystemFont("", g_strSystemFont, kCountdownFontSize);
  m_pCountdownLabel->setPosition(panel.width * 0.5f, 20);
  m_pBackground->addChild(m_pCountdownLabel);

  // An out-of-range count becomes 0: the label then stays blank and no tick is scheduled. The
  // immediate call below shows a number at once, and it already takes one second off, so 10
  // seconds left shows 9.
  if (m_iSecondsLeft < 0 || m_iSecondsLeft > kMaxSeconds) m_iSecondsLeft = 0;
  OnCountdown(0);
  if (m_iSecondsLeft > 0) schedule([this](float dt) { OnCountdown(dt); }, kTickSeconds, kCountdownKey);
  // Touches are turned on only after the strips they are tested against are in place.
  setTouchEnabled(true, false);
  SetNeedDiableOtherTouch(true);
}

std::optional<Vec2> AllCardsGroup::PlaceBeside(const cocos2d::Size& panel, const cocos2d::Size& window,
                                               const std::vector<cocos2d::Rect>& offs, const cocos2d::Rect& whole,
                                               const Vec2& home) {
  // A box with no width or no height counts as nothing.
  const auto empty = [](const cocos2d::Rect& r) { return r.size.width <= 0 || r.size.height <= 0; };
  // `v` inside lo..hi (their middle when the room is too small).
  const auto clampTo = [](float v, float lo, float hi) { return lo <= hi ? std::clamp(v, lo, hi) : (lo + hi) / 2; };
  const float w = panel.width, h = panel.height;
  // `room` is the window less kWindowRoom on every side.
  const cocos2d::Rect room(kWindowRoom, kWindowRoom, window.width - 2 * kWindowRoom, window.height - 2 * kWindowRoom);
  // The panel centred at `c` shares no area with `box`; edges that only touch count as off.
  const auto off = [&](Vec2 c, const cocos2d::Rect& box) {
    return c.x + w / 2 <= box.getMinX() || c.x - w / 2 >= box.getMaxX() || c.y + h / 2 <= box.getMinY() ||
           c.y - h / 2 >= box.getMaxY();
  };
  const auto fits = [&](Vec2 c) {
    // A half point of slack on each edge lets a centre that was clamped onto the room's edge pass
    // when float arithmetic puts it a hair outside.
    if (c.x - w / 2 < room.getMinX() - 0.5f || c.x + w / 2 > room.getMaxX() + 0.5f ||
        c.y - h / 2 < room.getMinY() - 0.5f || c.y + h / 2 > room.getMaxY() + 0.5f)
      return false;
    if (!std::all_of(offs.begin(), offs.end(), [&](const cocos2d::Rect& box) { return off(c, box); })) return false;
    // `whole` passes when it lies entirely outside the panel or entirely under it; a panel edge
    // that cuts through it fails.
    if (empty(whole) || off(c, whole)) return true;
    return c.x - w / 2 <= whole.getMinX() && c.x + w / 2 >= whole.getMaxX() && c.y - h / 2 <= whole.getMinY() &&
           c.y + h / 2 >= whole.getMaxY();
  };
  // The places tried: every pairing of a column and a row where the panel
  // meets a box's side (beside it, or, for `whole`, just over it) or stands
  // at home.
  std::vector<float> xs = {home.x}, ys = {home.y};
  // With one box in `offs` and a `whole`, the lists hold 1 + 2 + 4 = 7 columns and 7 rows, so 49
  // places are tried.
  std::vector<cocos2d::Rect> boxes = offs;
  if (!empty(whole)) {
    boxes.push_back(whole);
    // These columns and rows line the panel's sides up with `whole`'s from the inside, so a panel
    // large enough covers all of it.
    xs.insert(xs.end(), {whole.getMaxX() - w / 2, whole.getMinX() + w / 2});
    ys.insert(ys.end(), {whole.getMaxY() - h / 2, whole.getMinY() + h / 2});
  }
  for (const cocos2d::Rect& box : boxes) {
    xs.insert(xs.end(), {box.getMinX() - w / 2, box.getMaxX() + w / 2});
    ys.insert(ys.end(), {box.getMinY() - h / 2, box.getMaxY() + h / 2});
  }
  std::optional<Vec2> best;
  for (float x : xs) {
    for (float y : ys) {
      // Each place is clamped into the room before it is tested. A place beside a box near the
      // window's edge slides inward and is then checked again.
      const Vec2 c(clampTo(x, room.getMinX() + w / 2, room.getMaxX() - w / 2),
                   clampTo(y, room.getMinY() + h / 2, room.getMaxY() - h / 2));
      // The fitting place nearest `home` wins. Home's own column and row are tried first, and on
      // equal distance the earlier place stays.
      if (fits(c) && (!best || c.distance(home) < best->distance(home))) best = c;
    }
  }
  // The result is empty when no place fits.
  return best;
}

AllCardsGroup::PanelPlace AllCardsGroup::PlacePanel(const cocos2d::Size& panel, const cocos2d::Size& window,
                                                    const cocos2d::Rect& keep, const Vec2& home,
                                                    const cocos2d::Rect& clock) {
  const auto empty = [](const cocos2d::Rect& r) { return r.size.width <= 0 || r.size.height <= 0; };
  // `grown` widens a box by kPlayRoom on every side: the gap the panel keeps from it.
  const auto grown = [](const cocos2d::Rect& r) {
    return cocos2d::Rect(r.getMinX() - kPlayRoom, r.getMinY() - kPlayRoom, r.size.width + 2 * kPlayRoom,
                         r.size.height + 2 * kPlayRoom);
  };
  std::vector<cocos2d::Rect> offs;
  if (!empty(keep)) offs.push_back(grown(keep));
  if (!empty(clock))
    if (const std::optional<Vec2> at = PlaceBeside(panel, window, offs, grown(clock), home)) return {*at, 1};
  // With no play to keep, home at full size is used once the clock try has failed or had no clock.
  if (offs.empty()) return {home, 1};
  // `clear` is the grown play box, the only box `offs` can hold.
  const cocos2d::Rect clear = offs.front();
  // Second try: the clock is given up, and only the play is avoided.
  if (const std::optional<Vec2> at = PlaceBeside(panel, window, offs, {}, home)) return {*at, 1};
  // No place holds the whole panel: it shrinks into the largest room beside
  // the play. `v` inside lo..hi (their middle when the room is too small).
  const auto clampTo = [](float v, float lo, float hi) { return lo <= hi ? std::clamp(v, lo, hi) : (lo + hi) / 2; };
  // The centre nearest `at` of a panel `w` x `h` inside the room `box`.
  const auto inside = [&](Vec2 at, float w, float h, const cocos2d::Rect& box) {
    return Vec2(clampTo(at.x, box.getMinX() + w / 2, box.getMaxX() - w / 2),
                clampTo(at.y, box.getMinY() + h / 2, box.getMaxY() - h / 2));
  };
  const cocos2d::Rect room(kWindowRoom, kWindowRoom, window.width - 2 * kWindowRoom, window.height - 2 * kWindowRoom);
  const float w = panel.width, h = panel.height;
  // These are the four bands of the room below, above, left of and right of the grown play. A band
  // that lies beyond the room comes out with zero or negative size.
  const cocos2d::Rect besides[] = {
      {room.getMinX(), room.getMinY(), room.size.width, clear.getMinY() - room.getMinY()},
      {room.getMinX(), clear.getMaxY(), room.size.width, room.getMaxY() - clear.getMaxY()},
      {room.getMinX(), room.getMinY(), clear.getMinX() - room.getMinX(), room.size.height},
      {clear.getMaxX(), room.getMinY(), room.getMaxX() - clear.getMaxX(), room.size.height},
  };
  PanelPlace place{home, 0};
  for (const cocos2d::Rect& box : besides) {
    // The scale fits the panel into the band without growing it. A band 400 by 300 for a 750 by
    // 462 panel gives min(1, 0.53, 0.65) = 0.53.
    const float scale = std::min({1.0f, box.size.width / w, box.size.height / h});
    // A strictly greater scale is needed to replace the current one, so on a tie the earlier band
    // wins, in the order below, above, left, right.
    if (scale > place.scale) place = {inside(home, w * scale, h * scale, box), scale};
  }
  if (place.scale <= 0) place = {home, 1};  // a play over the whole window leaves no room
  return place;
}

void AllCardsGroup::onExit() {
  // The tick stops before the base exit, and the strips are released after it. The hand lists new
  // strips before every opening.
  unschedule(kCountdownKey);
  YndGameLayer::onExit();
  ClearStrips();
}

// This runs once from onEnter and then once per tick. Reaching 0 plays the first strip, which
// holds the hand's first listed reading, and the chooser then leaves.
void AllCardsGroup::OnCountdown(float) {
  if (m_iSecondsLeft <= 0) return;
  --m_iSecondsLeft;
  char text[16];
  std::snprintf(text, sizeof text, "%d", m_iSecondsLeft);
  if (m_pCountdownLabel != nullptr) m_pCountdownLabel->setString(text);
  if (m_iSecondsLeft > 0) return;
  unschedule(kCountdownKey);
  if (!m_vcStrips.empty()) Pick(m_vcStrips.front());
  Leave();
}

void AllCardsGroup::onTouchesBegan(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event*) {
  if (touches.empty()) return;
  // Strips are tested from last to first, and the first hit wins. A touch that hits no strip
  // closes the chooser as the close button does.
  for (auto it = m_vcStrips.rbegin(); it != m_vcStrips.rend(); ++it) {
    if ((*it)->HitTest(touches)) {
      SuperSelectCards* strip = *it;
      strip->retain();  // the press may end the opening and empty the list
      Pick(strip);
      strip->release();
      // Leave runs after Pick even when there is no hand for Pick to reach.
      Leave();
      return;
    }
  }
  OnClose(nullptr);
}

void AllCardsGroup::OnClose(cocos2d::Ref*) {
  // SendPlay hid the turn buttons before it opened the chooser, so closing without a pick brings
  // pass, hint and play back.
  if (m_pOwnerHand != nullptr) m_pOwnerHand->ShowTurnButtonsAgain();
  Leave();
}

void AllCardsGroup::Pick(const SuperSelectCards* strip) {
  if (m_pOwnerHand == nullptr) return;
  // The hand's list is cut down to this one reading. SendPlay then sees exactly one group and
  // sends it instead of opening the chooser again.
  m_pOwnerHand->SetLegalGroups({strip->GetGroup()});
  m_pOwnerHand->OnButtonClick(m_pOwnerHand->GetMainButton(SelfHandCard::kBtnPlay));
}

void AllCardsGroup::Leave() {
  // The tick is stopped at once, so no countdown runs between this call and the deferred removal.
  unschedule(kCountdownKey);
  YndRemoveChildManage::sharedRemoveChildManage()->RemoveChild(this, getParent());
}
