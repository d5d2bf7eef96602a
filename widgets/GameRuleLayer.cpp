/*
 * Shows a modal rules window: a panel with one tab per rule type of a game and a scrolling list of
 * that type's rules. onEnter builds the panel anew on each entry. ShowGameRule, called after it,
 * loads the game's rule configuration into g_mapRuleConf and makes the tabs, and a tab click marks
 * its tab and fills the list through ShowRuleText. The game and tab are kept across showings, so
 * the same game reopens on its last tab. The close button, a touch outside the panel and an entry
 * from AddOpenPanels all close the window through the shared removal manager.
 */
#include "widgets/GameRuleLayer.h"

#include <new>
#include <string>

#include "platform/engine/cocos2d.h"
#include "platform/framework/YndRemoveChildManage.h"
#include "platform/gamebase/BasePT.h"
#include "widgets/RuleFiles.h"
#include "widgets/RuleWindowParts.h"

using cocos2d::ui::Button;

namespace {
constexpr const char* kSheet = "new_all_game_rule_res.plist";
}

GameRuleLayer* GameRuleLayer::create() {
  // A failed init deletes the half-made layer and returns null.
  auto* layer = new (std::nothrow) GameRuleLayer();
  if (layer && layer->init()) {
    layer->autorelease();
    return layer;
  }
  delete layer;
  return nullptr;
}

GameRuleLayer::GameRuleLayer() : YndGameLayer(nullptr) { m_bModalFlag = true; }

void GameRuleLayer::onEnter() {
  YndGameLayer::onEnter();
  AddPlist(kSheet);
  // The window of an earlier showing goes; this one is built afresh.
  if (m_pBg) m_pBg->removeFromParent();
  // The old tab buttons were children of the old panel and went with it, so only the pointers are
  // cleared.
  m_pBg = nullptr;
  m_pListView = nullptr;
  m_vcTabBtn.clear();
  m_vcTabBtnSel.clear();

  m_pBg = cocos2d::ui::Scale9Sprite::createWithSpriteFrameName("blue_gz_bg.png");
  // Without the panel frame nothing is built, and ShowGameRule then returns at once.
  if (!m_pBg) return;
  m_pBg->setPreferredSize(cocos2d::Size(kBgWidth, kBgHeight));
  addChild(m_pBg);

  cocos2d::LayerColor* dim = cocos2d::LayerColor::create(cocos2d::Color4B(0, 0, 0, 150));
  // Scaled to twice its size and drawn at z -99 behind the panel, so the dimming reaches past the
  // panel over the table.
  dim->setScale(2.0f);
  m_pBg->addChild(dim, -99);

  if (auto* strip = cocos2d::ui::Scale9Sprite::createWithSpriteFrameName("blue_gz_bg3.png")) {
    strip->setPreferredSize(cocos2d::Size(290, 56));
    strip->setPosition(kBgWidth / 2, kBgHeight - 28);
    m_pBg->addChild(strip);
    if (auto* title = cocos2d::Sprite::createWithSpriteFrameName("blue_gz_title.png")) {
      title->setPosition(145, 28);
      strip->addChild(title);
    }
  }
  if (auto* column = cocos2d::Sprite::createWithSpriteFrameName("blue_gz_bg2.png")) {
    column->setPosition(256, 284);
    m_pBg->addChild(column);
  }
  Button* close = Button::create("blue_gz_close.png", "", "", Button::TextureResType::PLIST);
  close->setPosition(cocos2d::Vec2(kBgWidth - 40, kBgHeight - 40));
  close->addClickEventListener([this](cocos2d::Ref* sender) { OnClose(sender); });
  m_pBg->addChild(close);

  m_pListView = cocos2d::ui::ListView::create();
  m_pListView->setDirection(cocos2d::ui::ScrollView::Direction::VERTICAL);
  m_pListView->setBounceEnabled(true);
  m_pListView->setContentSize(cocos2d::Size(800, 460));
  // Placed in panel space, right of the tab column.
  m_pListView->setPosition(cocos2d::Vec2(260, 26));
  m_pBg->addChild(m_pListView);

  m_pBg->setPosition(BasePT::g_iWindowWidth / 2, BasePT::g_iWindowHeight / 2);
  ddz::RunRulePopupBounce(m_pBg, 0.85f, 0.15f);
  setTouchEnabled(true, false);
  // Modal, as its dim shows: the table below gets no touch while the window
  // is up (its heads lie under the window's panel).
  SetNeedDiableOtherTouch(true);
}

void GameRuleLayer::onExit() {
  // The table's touch is given back before the base exit runs.
  SetNeedDiableOtherTouch(false);
  YndGameLayer::onExit();
}

void GameRuleLayer::RemoveTabButtons() {
  for (Button* b : m_vcTabBtn) b->removeFromParent();
  for (Button* b : m_vcTabBtnSel) b->removeFromParent();
  m_vcTabBtn.clear();
  m_vcTabBtnSel.clear();
}

void GameRuleLayer::ShowGameRule(int iGameID) {
  cocos2d::log("ShowGameRule,iGameID[%d]", iGameID);
  std::string confName;
  GetRuleConfName(iGameID, confName);
  LoadGameRuleConf(iGameID, confName);
  const auto found = g_mapRuleConf.find(iGameID);
  // An unknown game, or a panel that failed to build, leaves the window as it is.
  if (found == g_mapRuleConf.end() || !m_pBg) return;
  // Showing again while open replaces the tabs instead of stacking new ones
  // on the old.
  RemoveTabButtons();
  const std::vector<RuleType>& types = found->second;
  for (std::size_t k = 0; k < types.size(); ++k) {
    // Tabs stack downward from kTabTopY, one kTabStep per rule type.
    const cocos2d::Vec2 at(kTabX, kTabTopY - kTabStep * static_cast<float>(k));
    Button* selected = Button::createWithExtraAbove("blue_gz_btn_1.png", "", "", types[k].strTypeName + "_1.png");
    selected->setPosition(at);
    selected->setVisible(false);
    // The selected tab takes no touch, so only unselected buttons reach OnTabClick.
    selected->setTouchEnabled(false);
    selected->addClickEventListener([this](cocos2d::Ref* sender) { OnTabClick(sender); });
    m_pBg->addChild(selected);
    m_vcTabBtnSel.push_back(selected);

    Button* normal = Button::createWithExtraAbove("blue_gz_btn_2.png", "", "", types[k].strTypeName + "_0.png");
    normal->setPosition(at);
    normal->addClickEventListener([this](cocos2d::Ref* sender) { OnTabClick(sender); });
    m_pBg->addChild(normal);
    m_vcTabBtn.push_back(normal);
  }
  if (m_vcTabBtn.empty()) return;
  if (m_iGameID != iGameID) {
    m_iGameID = iGameID;
    m_iCurTab = 0;
  }
  // A game shown again keeps its tab, reset to 0 when the new list has fewer tabs.
  if (m_iCurTab < 0 || m_iCurTab >= static_cast<int>(m_vcTabBtn.size())) m_iCurTab = 0;
  OnTabClick(m_vcTabBtn[static_cast<std::size_t>(m_iCurTab)]);
}

void GameRuleLayer::OnTabClick(cocos2d::Ref* sender) {
  for (std::size_t i = 0; i < m_vcTabBtn.size(); ++i) {
    // A sender that matches none of the unselected buttons shows every tab unselected and leaves
    // the list as it was.
    const bool clicked = m_vcTabBtn[i] == sender;
    m_vcTabBtn[i]->setVisible(!clicked);
    m_vcTabBtnSel[i]->setVisible(clicked);
    if (clicked) {
      m_iCurTab = static_cast<int>(i);
      ShowRuleText();
    }
  }
}

void GameRuleLayer::ShowRuleText() {
  const auto found = g_mapRuleConf.find(m_iGameID);
  if (!m_pListView || found == g_mapRuleConf.end() || m_iCurTab < 0 ||
      m_iCurTab >= static_cast<int>(found->second.size()))
    return;
  // The items are copied into a local vector, and `shown` points into that copy, which lives until
  // ShowRulesInList returns.
  const std::vector<RuleItem> items = found->second[static_cast<std::size_t>(m_iCurTab)].vcItems;
  std::vector<ddz::ShownRule> shown;
  for (const RuleItem& item : items)
    if (item.strTitle != kHiddenRuleTitle) shown.push_back({&item.strTitle, &item.vcContent});
  ddz::ShowRulesInList(m_pListView, shown);
}

void GameRuleLayer::OnClose(cocos2d::Ref*) {
  YndRemoveChildManage::sharedRemoveChildManage()->RemoveChild(this, getParent());
}

void GameRuleLayer::AddOpenPanels(std::vector<OpenTablePanel>& open) {
  // Only a window that is running and visible is offered, and its entry closes it the way the
  // close button does.
  if (isRunning() && isVisible()) open.push_back({this, [this] { OnClose(nullptr); }});
}

void GameRuleLayer::onTouchesBegan(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event*) {
  if (touches.empty() || !m_pBg) return;
  // The touch is converted into layer space and divided by the content scale factor before it is
  // tested against the panel's box.
  const cocos2d::Vec2 p =
      convertToNodeSpace(touches.front()->getLocation()) / cocos2d::Director::getInstance()->getContentScaleFactor();
  // A touch anywhere outside the panel closes the window.
  if (!m_pBg->getBoundingBox().containsPoint(p)) OnClose(this);
}
