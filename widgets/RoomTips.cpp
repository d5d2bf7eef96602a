/*
 * Shows one tip at a time, scrolling right to left through a clipped window, and loops over the
 * tips forever. TipsOf turns a source into a run of consecutive text lines, with a topic for each
 * Super tip. onEnter picks the source from the shared room list's game id, builds the clipping
 * node and its label, and starts ShowNextTip. Each tip's action sequence ends by calling
 * ShowNextTip again. onExit drops the clip and label, which makes further calls do nothing until
 * the next onEnter.
 */
#include "widgets/RoomTips.h"

#include <iterator>
#include <new>
#include <string>

#include "gamedata/LabelHelpers.h"
#include "gamedata/TextTables.h"
#include "platform/engine/Action.h"
#include "platform/engine/Label.h"
#include "platform/engine/SpecialNodes.h"
#include "platform/gamebase/RoomListLayer.h"
#include "table/DDZGameView.h"

using cocos2d::Vec2;

namespace {
constexpr int kFourPlayerGame = 48;
constexpr int kSuperGame = 52;

struct TipLines {
  int count;
  int first;
};
// Indexed by Source, so the order must stay kClassic, kFourPlayer, kSuper.
constexpr TipLines kLines[] = {{10, 36}, {5, 165}, {7, 2}};
// What each of the Super tips speaks of, in their order.
constexpr RoomTips::Topic kSuperTopics[] = {RoomTips::kWildcards, RoomTips::kLetCards,  RoomTips::kWildcards,
                                            RoomTips::kWildcards, RoomTips::kLetCards,  RoomTips::kWildcards,
                                            RoomTips::kAnyTable};
// Compilation fails if the Super tips' count and their topics drift apart.
static_assert(std::size(kSuperTopics) == kLines[RoomTips::kSuper].count);
}  // namespace

std::vector<RoomTips::Tip> RoomTips::TipsOf(int source) {
  std::vector<Tip> tips;
  // An unknown source yields no tips rather than indexing past kLines.
  if (source < kClassic || source > kSuper) return tips;
  const TipLines& lines = kLines[source];
  for (int i = 0; i < lines.count; ++i) {
    const int line = lines.first + i;
    // For example, kFourPlayer with i = 2 reads GameText(167) with topic kAnyTable. Only Super
    // tips read SuperGameText and carry a real topic.
    tips.push_back(source == kSuper ? Tip{SuperGameText(line), kSuperTopics[i]} : Tip{GameText(line), kAnyTable});
  }
  return tips;
}

RoomTips* RoomTips::create() {
  // Allocation failure returns null instead of throwing.
  auto* tips = new (std::nothrow) RoomTips();
  if (tips == nullptr) return nullptr;
  tips->init();
  tips->autorelease();
  return tips;
}

RoomTips::RoomTips() : YndGameLayer(nullptr) {}

void RoomTips::onEnter() {
  YndGameLayer::onEnter();
  const RoomListLayer* list = RoomListLayer::shareRoomListLayer(nullptr);
  const int gameId = list != nullptr ? list->GetGameID() : 0;
  // Game id 48 gives kFourPlayer and 52 gives kSuper. Any other id, or no list (id 0), gives
  // kClassic.
  m_iSource = gameId == kFourPlayerGame ? kFourPlayer : gameId == kSuperGame ? kSuper : kClassic;

  // The window is centred on the layer's origin: (-140, -15, 280 x 30).
  m_ClipRect = cocos2d::Rect(-kClipWidth / 2, -kClipHeight / 2, kClipWidth, kClipHeight);
  auto* stencil = cocos2d::DrawNode::create();
  const Vec2 corners[4] = {Vec2(m_ClipRect.getMinX(), m_ClipRect.getMinY()),
                           Vec2(m_ClipRect.getMaxX(), m_ClipRect.getMinY()),
                           Vec2(m_ClipRect.getMaxX(), m_ClipRect.getMaxY()),
                           Vec2(m_ClipRect.getMinX(), m_ClipRect.getMaxY())};
  // The filled rectangle is the stencil, so the label shows only inside the window.
  stencil->drawPolygon(corners, 4, cocos2d::Color4F(1, 1, 1, 1), 0, cocos2d::Color4F(1, 1, 1, 1));
  m_pClip = cocos2d::ClippingNode::create(stencil);
  m_pClip->setContentSize(m_ClipRect.size);
  addChild(m_pClip, 2);
  m_pLabel = cocos2d::Label::createWithSystemFont("", g_strFontName, m_fFontSize);
  m_pLabel->setColor(getColor());
  m_pClip->addChild(m_pLabel);
  ShowNextTip();
}

void RoomTips::onExit() {
  YndGameLayer::onExit();
  // The label goes with the clip. Nulling both turns ShowNextTip and setColor into no-ops until
  // onEnter builds them again. m_iTipCount is kept.
  if (m_pClip != nullptr) m_pClip->removeFromParent();
  m_pClip = nullptr;
  m_pLabel = nullptr;
}

void RoomTips::setColor(const cocos2d::Color3B& color) {
  YndGameLayer::setColor(color);
  // Before onEnter there is no label; onEnter copies getColor() into it then.
  if (isRunning() && m_pLabel != nullptr) m_pLabel->setColor(color);
}

void RoomTips::ShowNextTip() {
  if (m_pLabel == nullptr) return;
  std::vector<std::string> texts;
  // The table is asked again for each tip, so a change in its tips shows from the next tip on.
  if (m_pTable != nullptr) texts = m_pTable->TableTips();
  if (texts.empty())
    for (const Tip& tip : TipsOf(m_iSource)) texts.push_back(tip.text);
  // Wraps the counter into the current list's size, so a shorter list still gets a valid index.
  // For example, counter 7 with 5 texts shows text 2 and leaves the counter at 3.
  m_iTipCount %= static_cast<int>(texts.size());
  m_pLabel->setString(texts[static_cast<std::size_t>(m_iTipCount)]);
  ++m_iTipCount;

  const float clipWidth = m_ClipRect.size.width;
  const float width = m_pLabel->getContentSize().width;
  // Drops any pending sequence, so a direct call does not leave two loops running.
  m_pLabel->stopAllActions();
  // Starts with the label's left edge at the window's right edge. With a 100-point label, x = 190;
  // it ends at -190, travelling 380 points in 380 / 60 ≈ 6.3 s.
  m_pLabel->setPosition(Vec2(clipWidth / 2 + width / 2, 0));
  m_pLabel->runAction(cocos2d::Sequence::create(
      cocos2d::MoveTo::create((clipWidth + width) / m_fSpeed, Vec2(-clipWidth / 2 - width / 2, 0)),
      cocos2d::Show::create(), cocos2d::DelayTime::create(kPause),
      cocos2d::CallFunc::create([this] { ShowNextTip(); }), nullptr));
}
