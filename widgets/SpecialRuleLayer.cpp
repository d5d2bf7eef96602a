/*
 * Builds and lays out the popup of special rules. SetRules stores the kind and the switch flags;
 * onEnter loads the sheet and calls Build. Build adds the dim and the background, lets FillRules
 * size the background to the shown entries and place their labels, then puts the title pieces on
 * the fitted top. While the popup is running, SetRules clears all children and builds again
 * without the bounce. A touch outside the background, or the panel closure from AddOpenPanels,
 * removes the layer through the removal manager.
 */
#include "widgets/SpecialRuleLayer.h"

#include <algorithm>
#include <new>

#include "platform/engine/cocos2d.h"
#include "platform/framework/YndRemoveChildManage.h"
#include "platform/gamebase/BasePT.h"
#include "widgets/RuleWindowParts.h"

// Uses a nothrow new; a failed init deletes the object, and a success hands it back autoreleased.
SpecialRuleLayer* SpecialRuleLayer::create() {
  auto* layer = new (std::nothrow) SpecialRuleLayer();
  if (layer && layer->init()) {
    layer->autorelease();
    return layer;
  }
  delete layer;
  return nullptr;
}

SpecialRuleLayer::SpecialRuleLayer() : YndGameLayer(nullptr) { m_bModalFlag = true; }

// Worked example: flag bytes {1, 0, 1, 2} give on = 0b0101 = 5, because a byte of 2 does not count
// as on. ddz::PlayedRulesMask then narrows the result for the kind.
int SpecialRuleLayer::SwitchMask(int iKind, const ddz::SpecialRuleFlags& flags) {
  int on = 0;
  for (int i = 0; i < ddz::SpecialRule::Count; ++i)
    if (flags.bytes[static_cast<std::size_t>(i)] == 1) on |= 1 << i;
  return ddz::PlayedRulesMask(iKind, on);
}

// The mask test needs every bit of the entry. Entry mask 6 under switch mask 7 gives (6 & 7) == 6,
// so it is shown; under mask 5 it gives 4, so it is hidden. A mask below 1 passes the test, but an
// empty title never shows.
bool SpecialRuleLayer::IsShown(const RuleEntry& entry, int mask) {
  return (entry.iMask < 1 || (entry.iMask & mask) == entry.iMask) && !entry.strTitle.empty();
}

bool SpecialRuleLayer::HasRulesForMask(int iKind, const ddz::SpecialRuleFlags& flags) {
  const auto found = g_mapSpecialRules.find(iKind);
  if (found == g_mapSpecialRules.end()) return false;
  const int mask = SwitchMask(iKind, flags);
  // An entry of mask 0 heads the list or says what every table of the kind
  // does: alone it lists no rule of this table.
  return std::any_of(found->second.begin(), found->second.end(),
                     [mask](const RuleEntry& entry) { return entry.iMask > 0 && IsShown(entry, mask); });
}

// The values are stored first so that a later onEnter builds with them. When the popup is not
// built or not running, nothing else happens here.
void SpecialRuleLayer::SetRules(int iKind, const ddz::SpecialRuleFlags& flags) {
  m_iKind = iKind;
  m_bFlags = flags;
  if (m_pBg == nullptr || !isRunning()) return;
  // Open: the rules shown so far go, the new ones stand in their place.
  removeAllChildren();
  // removeAllChildren has released these nodes, so the pointers are cleared before Build sets them
  // again.
  m_pDim = nullptr;
  m_pBg = nullptr;
  m_pTitleBg = nullptr;
  m_pTitle = nullptr;
  Build(false);
}

// The sheet is loaded before Build asks for its frames by name.
void SpecialRuleLayer::onEnter() {
  YndGameLayer::onEnter();
  AddPlist("guide_layer.plist");
  Build(true);
  setTouchEnabled(true, false);
}

// If the background frame is missing, only the dim is added.
void SpecialRuleLayer::Build(bool bounce) {
  const float w = static_cast<float>(BasePT::g_iWindowWidth);
  const float h = static_cast<float>(BasePT::g_iWindowHeight);
  m_pDim = cocos2d::LayerColor::create(cocos2d::Color4B(0, 0, 0, 128), w, h);
  addChild(m_pDim);

  m_pBg = cocos2d::ui::Scale9Sprite::createWithSpriteFrameName("qorvddz_pay_bg0.png", cocos2d::Rect(21, 23, 30, 30));
  if (!m_pBg) return;
  m_pBg->setPreferredSize(cocos2d::Size(kBgWidth, kBgHeight));
  m_pBg->setPosition(static_cast<float>(BasePT::g_iWindowWidth / 2), static_cast<float>(BasePT::g_iWindowHeight / 2));
  addChild(m_pBg);
  FillRules();

  // This is read after FillRules has resized the background, so the title sits 27 points below the
  // fitted top.
  const cocos2d::Size bg = m_pBg->getPreferredSize();
  const cocos2d::Vec2 titleAt(bg.width / 2, bg.height - 27);
  m_pTitleBg = cocos2d::ui::Scale9Sprite::createWithSpriteFrameName("BG.png", cocos2d::Rect(69, 16, 40, 26));
  if (m_pTitleBg) {
    m_pTitleBg->setPreferredSize(cocos2d::Size(265, m_pTitleBg->getOriginalSize().height));
    m_pTitleBg->setPosition(titleAt);
    m_pBg->addChild(m_pTitleBg);
  }
  m_pTitle = cocos2d::Sprite::createWithSpriteFrameName("qorvddz_gz_title.png");
  if (m_pTitle) {
    m_pTitle->setPosition(titleAt);
    m_pBg->addChild(m_pTitle);
  }
  if (bounce) ddz::RunRulePopupBounce(m_pBg, 0.8f, 0.1f);
}

void SpecialRuleLayer::FillRules() {
  if (!m_pBg || !m_pBg->isRunning()) return;
  const auto found = g_mapSpecialRules.find(m_iKind);
  if (found == g_mapSpecialRules.end()) return;
  const std::vector<RuleEntry> entries = found->second;
  const int mask = SwitchMask(m_iKind, m_bFlags);
  // Each rule shown: its title, and its lines right of it, each wrapped
  // inside the background.
  struct Shown {
    cocos2d::Label* title;
    std::vector<cocos2d::Label*> lines;
  };
  std::vector<Shown> shown;
  float rows = 0;  // the height the rules take, from the first row's top to the last row's foot
  for (const RuleEntry& entry : entries) {
    if (!IsShown(entry, mask)) continue;
    Shown rule{ddz::MakeRuleLabel(entry.strTitle, ddz::kRuleTitleColor), {}};
    const float lineX = rule.title->getContentSize().width + kTextLeft;
    float height = 0;
    for (const std::string& line : entry.vcLines) {
      cocos2d::Label* label = ddz::MakeRuleLabel(line, ddz::kRuleLineColor);
      // Worked example: a title 120 wide puts the lines at x 150, so they wrap at 760 - 30 - 150 =
      // 580. The wrap width never drops below 380.
      label->setMaxLineWidth(std::max(kBgWidth - kTextRight - lineX, kBgWidth / 2));
      height += label->getContentSize().height;
      rule.lines.push_back(label);
    }
    rows += (shown.empty() ? 0 : kRuleGap) + std::max(height, rule.title->getContentSize().height);
    shown.push_back(std::move(rule));
  }
  // The background fits the rules: the title's room above them, a foot below.
  m_pBg->setPreferredSize(cocos2d::Size(kBgWidth, kTitleRoom + rows + kFootRoom));
  float y = m_pBg->getPreferredSize().height - kTitleRoom;  // the top of the next row
  for (const Shown& rule : shown) {
    const float rowHeight = rule.title->getContentSize().height;
    rule.title->setPosition(kTextLeft, y - rowHeight / 2);
    m_pBg->addChild(rule.title);
    const float lineX = rule.title->getContentSize().width + kTextLeft;
    float below = y;
    for (cocos2d::Label* label : rule.lines) {
      const float height = label->getContentSize().height;
      label->setPosition(lineX, below - height / 2);
      m_pBg->addChild(label);
      below -= height;
    }
    // The next row starts below whichever ends lower, the title or the stacked lines, then one gap
    // further down. This matches the max used in the first pass.
    y = std::min(below, y - rowHeight) - kRuleGap;
  }
}

// Only a running, visible popup offers itself. Its close goes through the same removal manager as
// a touch outside.
void SpecialRuleLayer::AddOpenPanels(std::vector<OpenTablePanel>& open) {
  if (!isRunning() || !isVisible()) return;
  open.push_back({this, [this] { YndRemoveChildManage::sharedRemoveChildManage()->RemoveChild(this, getParent()); }});
}

void SpecialRuleLayer::onTouchesBegan(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event*) {
  // The point is divided by the content scale factor so it compares with the background's box. A
  // touch inside the background does nothing.
  if (touches.empty() || !m_pBg) return;
  const cocos2d::Vec2 p =
      convertToNodeSpace(touches.front()->getLocation()) / cocos2d::Director::getInstance()->getContentScaleFactor();
  if (!m_pBg->getBoundingBox().containsPoint(p))
    YndRemoveChildManage::sharedRemoveChildManage()->RemoveChild(this, getParent());
}
