/*
 * Builds and runs the rules dialog. AddGame copies rule records from g_mapGameRules into
 * m_vcGames. onEnter builds the background, up to kMaxGames game buttons and the list view, then
 * reselects the game last chosen. OnGameBtn switches the game buttons' looks, rebuilds the
 * category buttons through BuildCategoryButtons and reselects that game's remembered category.
 * OnCategoryBtn hands the clicked category's entries and the game's rules in force to
 * FillRuleList. onExit drops the background and nulls every widget pointer, while m_vcGames,
 * m_iCurGame and m_iCurCat persist into the next showing.
 */
#include "widgets/AllGameRuleLayer.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <new>
#include <string>

#include "cardlogic/SuperRules.h"
#include "platform/engine/cocos2d.h"
#include "platform/framework/YndRemoveChildManage.h"
#include "platform/gamebase/BasePT.h"
#include "widgets/RuleWindowParts.h"
#include "widgets/RuleWordLayer.h"

using cocos2d::ui::Button;

namespace {

constexpr const char* kSheet = "cjddz_all_game_rule.plist";
constexpr const char* kCatBgSelected = "cjddz_yxgz_fl_btn2.png";
constexpr const char* kCatBgNormal = "cjddz_yxgz_fl_btn1.png";
// The area of the dialog; a touch outside it closes the dialog.
const cocos2d::Rect kDialogArea(80, 36, 1120, 594);

// snprintf cuts a name longer than 63 characters.
std::string Frame(const char* format, int n) {
  char name[64];
  std::snprintf(name, sizeof name, format, n);
  return name;
}

// A selected-look button starts hidden and untouchable; the click handlers only change visibility,
// and they accept either look as sender.
Button* MakeButton(const std::string& image, const cocos2d::Vec2& at, bool selectedLook,
                   std::function<void(cocos2d::Ref*)> onClick) {
  Button* b = Button::create(image, "", "", Button::TextureResType::PLIST);
  b->setPosition(at);
  b->addClickEventListener(std::move(onClick));
  if (selectedLook) {
    b->setVisible(false);
    b->setTouchEnabled(false);
  }
  return b;
}

}  // namespace

AllGameRuleLayer* AllGameRuleLayer::create() {
  // A failed init deletes the half-made layer and yields null.
  auto* layer = new (std::nothrow) AllGameRuleLayer();
  if (layer && layer->init()) {
    layer->autorelease();
    return layer;
  }
  delete layer;
  return nullptr;
}

AllGameRuleLayer::AllGameRuleLayer() : YndGameLayer(nullptr) { m_bModalFlag = true; }

void AllGameRuleLayer::AddGame(int iGameType, int iValue) {
  // Game types that are not loaded, or have no rule types, are skipped, and so is a type already
  // listed, so the first room of a type fixes its mask.
  const auto found = g_mapGameRules.find(iGameType);
  if (found == g_mapGameRules.end() || found->second.vcTypes.empty()) return;
  for (const GameRuleRecord& game : m_vcGames)
    if (game.iGameType == iGameType) return;
  // The mask is written into the map's own record as well as into the copy pushed next.
  found->second.iValue = iValue;
  m_vcGames.push_back(found->second);
}

void AllGameRuleLayer::ClearGames() { m_vcGames.clear(); }

int AllGameRuleLayer::TableModeOf(int iGameType) {
  // Only these three modes map to themselves; any other game type gives -1, which is passed on to
  // PlayedRulesMask unchanged.
  switch (iGameType) {
    case ddz::PlayerCountMode::ThreeSeat:
    case ddz::PlayerCountMode::ThreeSeatWildcard:
    case ddz::PlayerCountMode::TwoSeat: return iGameType;
    default: return -1;
  }
}

int AllGameRuleLayer::RulesInForce(int iGameType, int iValue) {
  return ddz::PlayedRulesMask(TableModeOf(iGameType), iValue);
}

void AllGameRuleLayer::onEnter() {
  YndGameLayer::onEnter();
  AddPlist(kSheet);
  m_pBg = cocos2d::Sprite::createWithSpriteFrameName("cjddz_yxgz_bg.png");
  // Without the background frame onEnter stops here, so every widget pointer stays null and the
  // handlers find no buttons.
  if (!m_pBg) return;
  addChild(m_pBg, -9);
  m_pBg->setPosition(BasePT::g_iWindowWidth / 2, BasePT::g_iWindowHeight / 2);
  ddz::RunRulePopupBounce(m_pBg, 0.85f, 0.15f);
  setTouchEnabled(true, false);

  const cocos2d::Size size = m_pBg->getContentSize();
  cocos2d::LayerColor* dim = cocos2d::LayerColor::create(cocos2d::Color4B(0, 0, 0, 125));
  // The dim layer is scaled by 2 and drawn at z -99, behind the background's other children.
  dim->setScale(2.0f);
  m_pBg->addChild(dim, -99);
  if (auto* title = cocos2d::Sprite::createWithSpriteFrameName("cjddz_yxgz_title.png")) {
    title->setPosition(size.width / 2, size.height - 30);
    m_pBg->addChild(title);
  }
  if (auto* left = cocos2d::Sprite::createWithSpriteFrameName("cjddz_yxgz_bg1.png")) {
    left->setPosition(136, size.height / 2 - 26);
    m_pBg->addChild(left);
  }
  if (auto* panel = cocos2d::ui::Scale9Sprite::createWithSpriteFrameName("cjddz_yxgz_bg2.png")) {
    panel->setPreferredSize(kPanelSize);
    panel->setPosition(kPanelCentre);
    m_pBg->addChild(panel);
  }
  m_pRuleWord = RuleWordLayer::create();
  m_pRuleWord->setPosition(693, 263);
  m_pBg->addChild(m_pRuleWord, 9);

  // Games past kMaxGames stay in m_vcGames but get no button.
  const int shown = std::min(static_cast<int>(m_vcGames.size()), kMaxGames);
  for (int k = 0; k < shown; ++k) {
    // Rows come out at y 514, 396 and 278; each divider line sits 59 below its row, halfway to the
    // next 118 step.
    const float y = 514.0f - 118.0f * static_cast<float>(k);
    // Frame numbers are one-based: game type 0 uses the yq1 frames.
    const int n = m_vcGames[static_cast<std::size_t>(k)].iGameType + 1;
    auto onClick = [this](cocos2d::Ref* sender) { OnGameBtn(sender); };
    m_pGameBtn[k] = MakeButton(Frame("cjddz_yxgz_yq%d_1.png", n), cocos2d::Vec2(136, y), false, onClick);
    m_pGameBtnSel[k] = MakeButton(Frame("cjddz_yxgz_yq%d_2.png", n), cocos2d::Vec2(136, y), true, onClick);
    m_pBg->addChild(m_pGameBtn[k]);
    m_pBg->addChild(m_pGameBtnSel[k]);
    if (auto* line = cocos2d::Sprite::createWithSpriteFrameName("cjddz_yxgz_bg_line.png")) {
      line->setPosition(136, y - 59);
      m_pBg->addChild(line);
    }
  }
  m_pGameSelBg = cocos2d::Sprite::createWithSpriteFrameName("cjddz_yxgz_yq_bg.png");
  if (m_pGameSelBg) m_pBg->addChild(m_pGameSelBg);

  m_pListView = cocos2d::ui::ListView::create();
  m_pListView->setDirection(cocos2d::ui::ScrollView::Direction::VERTICAL);
  m_pListView->setBounceEnabled(true);
  m_pListView->setContentSize(cocos2d::Size(kListWidth, 480));
  m_pListView->setPosition(cocos2d::Vec2(290, 20));
  // The rules keep their place at the list's left edge; their lines wrap
  // short of its right edge, where the scroll bar stands.
  m_pListView->setGravity(cocos2d::ui::ListView::Gravity::LEFT);
  m_pBg->addChild(m_pListView);

  // The game chosen last, when it is still listed.
  if (m_iCurGame >= 0 && m_iCurGame < shown) OnGameBtn(m_pGameBtn[m_iCurGame]);
}

void AllGameRuleLayer::onExit() {
  YndGameLayer::onExit();
  // The widgets of this showing go with it; the next one builds its own.
  if (m_pBg) m_pBg->removeFromParent();
  ClearWidgetPointers();
}

void AllGameRuleLayer::ClearWidgetPointers() {
  m_pBg = nullptr;
  m_pGameSelBg = nullptr;
  m_pRuleWord = nullptr;
  m_pListView = nullptr;
  m_pGameBtn.fill(nullptr);
  m_pGameBtnSel.fill(nullptr);
  m_pCatBg.fill(nullptr);
  m_pCatBtn.fill(nullptr);
  m_pCatBtnSel.fill(nullptr);
}

void AllGameRuleLayer::OnGameBtn(cocos2d::Ref* sender) {
  int clicked = -1;
  // The sender can be either look of a game button; an unknown sender leaves everything unchanged.
  for (int k = 0; k < kMaxGames; ++k) {
    if (!m_pGameBtn[k]) continue;
    if (m_pGameBtn[k] == sender || m_pGameBtnSel[k] == sender) clicked = k;
  }
  if (clicked < 0) return;
  for (int k = 0; k < kMaxGames; ++k) {
    if (!m_pGameBtn[k]) continue;
    m_pGameBtn[k]->setVisible(k != clicked);
    m_pGameBtnSel[k]->setVisible(k == clicked);
  }
  m_iCurGame = clicked;
  if (m_pGameSelBg) m_pGameSelBg->setPosition(m_pGameBtn[clicked]->getPosition());
  BuildCategoryButtons();
  // m_iCurCat starts all zero, so a game opens on its first category the first time it is chosen.
  const int cat = m_iCurCat[static_cast<std::size_t>(clicked)];
  if (cat >= 0 && cat < kMaxCategories && m_pCatBtn[cat]) OnCategoryBtn(m_pCatBtn[cat]);
}

void AllGameRuleLayer::BuildCategoryButtons() {
  for (cocos2d::Sprite* bg : m_pCatBg)
    if (bg && bg->isRunning()) bg->removeFromParentAndCleanup(true);
  m_pCatBg.fill(nullptr);
  m_pCatBtn.fill(nullptr);
  m_pCatBtnSel.fill(nullptr);
  if (!m_pBg || m_iCurGame < 0 || m_iCurGame >= static_cast<int>(m_vcGames.size())) return;
  const int count = std::min(static_cast<int>(m_vcGames[static_cast<std::size_t>(m_iCurGame)].vcTypes.size()),
                             kMaxCategories);
  for (int j = 0; j < count; ++j) {
    cocos2d::Sprite* bg = cocos2d::Sprite::createWithSpriteFrameName(kCatBgSelected);
    if (!bg) continue;
    // Category backgrounds stand at x 400, 585, 770 and 955.
    bg->setPosition(400.0f + 185.0f * static_cast<float>(j), 543);
    m_pBg->addChild(bg);
    m_pCatBg[j] = bg;
    const cocos2d::Vec2 centre(bg->getContentSize().width / 2, bg->getContentSize().height / 2);
    auto onClick = [this](cocos2d::Ref* sender) { OnCategoryBtn(sender); };
    // Both looks sit at the background's centre, with one-based word frames.
    m_pCatBtn[j] = MakeButton(Frame("cjddz_yxgz_fl_btn1_word%d.png", j + 1), centre, false, onClick);
    m_pCatBtnSel[j] = MakeButton(Frame("cjddz_yxgz_fl_btn2_word%d.png", j + 1), centre, true, onClick);
    bg->addChild(m_pCatBtn[j]);
    bg->addChild(m_pCatBtnSel[j]);
  }
}

void AllGameRuleLayer::OnCategoryBtn(cocos2d::Ref* sender) {
  if (m_iCurGame < 0 || m_iCurGame >= static_cast<int>(m_vcGames.size())) return;
  const GameRuleRecord& game = m_vcGames[static_cast<std::size_t>(m_iCurGame)];
  for (int j = 0; j < kMaxCategories; ++j) {
    if (!m_pCatBtn[j]) continue;
    const bool clicked = m_pCatBtn[j] == sender || m_pCatBtnSel[j] == sender;
    m_pCatBtn[j]->setVisible(!clicked);
    m_pCatBtnSel[j]->setVisible(clicked);
    // Every background changes frame, so only the clicked category shows the selected background.
    m_pCatBg[j]->setSpriteFrame(clicked ? kCatBgSelected : kCatBgNormal);
    if (clicked && static_cast<std::size_t>(j) < game.vcTypes.size()) {
      m_iCurCat[static_cast<std::size_t>(m_iCurGame)] = j;
      // The local copy outlives FillRuleList, whose ShownRule entries point into it.
      const std::vector<RuleEntry> entries = game.vcTypes[static_cast<std::size_t>(j)].vcEntries;
      FillRuleList(entries, RulesInForce(game.iGameType, game.iValue));
    }
  }
}

void AllGameRuleLayer::FillRuleList(const std::vector<RuleEntry>& entries, int iValue) {
  std::vector<ddz::ShownRule> shown;
  for (const RuleEntry& entry : entries) {
    // An entry is special only when all of its mask bits are in force. With mask 5 and rules 7, 5
    // & 7 = 5, so it is special; with rules 4 it is not; a mask of 0 never is.
    const bool special = entry.iMask >= 1 && (entry.iMask & iValue) == entry.iMask;
    const std::string& title = special && !entry.strTitle2.empty() ? entry.strTitle2 : entry.strTitle;
    // A title equal to kHiddenRuleTitle drops the whole entry from the list.
    if (title == kHiddenRuleTitle) continue;
    shown.push_back({&title, special && !entry.vcLines2.empty() ? &entry.vcLines2 : &entry.vcLines});
  }
  ddz::ShowRulesInList(m_pListView, shown);
}

void AllGameRuleLayer::onTouchesBegan(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event*) {
  if (touches.empty()) return;
  const cocos2d::Vec2 p =
      convertToNodeSpace(touches.front()->getLocation()) / cocos2d::Director::getInstance()->getContentScaleFactor();
  const bool inside = p.x >= kDialogArea.getMinX() && p.x <= kDialogArea.getMaxX() &&
                      p.y >= kDialogArea.getMinY() && p.y <= kDialogArea.getMaxY();
  // A touch inside does nothing here; a touch outside hands the dialog to the deferred remover.
  if (!inside) YndRemoveChildManage::sharedRemoveChildManage()->RemoveChild(this, getParent());
}
