/*
 * Draws the competition bar over the tournament table: a status panel with a title and a status
 * line, a rank panel with the user's rank and player count, and a waiting tip built on demand.
 * onEnter builds both panels hidden, and the Show and Update methods then fill them from the
 * running match's stage, stage list and numbers. A touch on the visible rank panel opens a
 * RankListLayer from the rows kept by SetRankList, and RemoveRankList or the table's open-panel
 * pass closes it. Each public operation returns early while the bar is not running, so no widget
 * is used before onEnter.
 */
#include "compete/CompeteTableUI.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "compete/RankListLayer.h"
#include "gamedata/CompeteGameInfo.h"
#include "gamedata/LabelHelpers.h"
#include "gamedata/LayoutConfig.h"
#include "gamedata/TextTables.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/framework/YndRemoveChildManage.h"
#include "platform/gamebase/BasePT.h"

namespace {

// Texts: tournament entries (titles and the first and final stage's status)
// and game entries (the wait tip and a middle stage's status).
constexpr int kTitleFirst = 12;
constexpr int kTitleMiddle = 13;
constexpr int kTitleFinal = 14;
constexpr int kStatusFinal = 17;
constexpr int kStatusFirst = 18;
constexpr int kTextWaitTable = 323;
constexpr int kStatusMiddle = 341;

constexpr float kPanelFontSize = 24;
const cocos2d::Color3B kPanelText(194, 237, 253);
constexpr float kWaitFontSize = 30;
const cocos2d::Color3B kWaitText(250, 255, 182);

// Inside the status panel: the title at its left end, the status line after it.
constexpr float kTitleX = 44;
constexpr float kStatusX = 84;
// Room kept free at the panel's right end.
constexpr float kStatusRightGap = 12;
// The badge stands at the rank panel's left end.
constexpr float kBadgeGap = 6;

// Out-of-range indexes read as 0. For example, the list {5, 8} gives 0 for index 2, so a match
// with fewer numbers still formats.
int NumberAt(const std::vector<int>& list, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : 0;
}

// With a stage list of four entries, stage 2 is final: it is the last stage that still has a next
// entry for ShowStatus to read.
bool FinalStage(int stage) {
  return stage == static_cast<int>(CompeteGameInfo::shareCompeteGameInfo()->m_vcStages.size()) - 2;
}

}  // namespace

// The row starts zeroed, and at most 19 bytes are copied, so szName always keeps a terminator. A
// 20-byte field with no terminator keeps its first 19 bytes, and a null name leaves the name
// empty.
CompeteRankItem MakeCompeteRankItem(int rank, int score, const char* name, std::size_t size) {
  CompeteRankItem row{};
  row.iRank = rank;
  row.iScore = score;
  if (name != nullptr) {
    const std::size_t n = strnlen(name, std::min(size, sizeof(row.szName) - 1));
    std::memcpy(row.szName, name, n);
  }
  return row;
}

CompeteTableUI* CompeteTableUI::create() {
  auto* bar = new CompeteTableUI();
  bar->autorelease();
  return bar;
}

CompeteTableUI::CompeteTableUI() : YndGameLayer(nullptr) {
  // The third number is read once, here, so numbers that change later in the match do not reach
  // it.
  m_iThirdNumber = NumberAt(CompeteGameInfo::shareCompeteGameInfo()->m_vcNumbers, 2);
}

CompeteTableUI::~CompeteTableUI() = default;

void CompeteTableUI::onEnter() {
  YndGameLayer::onEnter();
  AddPlist(kSheet);
  // Each sprite falls back to an empty sprite when its frame is missing, so the later calls never
  // meet a null panel or badge.
  m_pStatusBg = cocos2d::Sprite::createWithSpriteFrameName("ddzcompete_tableui_status_bg.png");
  if (m_pStatusBg == nullptr) m_pStatusBg = cocos2d::Sprite::create();
  m_pStatusBg->setPosition(g_ptCmpPlayingTableWord);
  addChild(m_pStatusBg);
  const cocos2d::Size panel = m_pStatusBg->getContentSize();
  m_pTitle = cocos2d::Label::createWithSystemFont(CompeteText(kTitleFirst), g_strSystemFont, kPanelFontSize);
  m_pTitle->setColor(kPanelText);
  m_pTitle->setPosition(cocos2d::Vec2(kTitleX, panel.height / 2));
  m_pStatusBg->addChild(m_pTitle);
  m_pStatus = cocos2d::Label::createWithSystemFont("", g_strSystemFont, kPanelFontSize);
  m_pStatus->setColor(kPanelText);
  m_pStatus->setAnchorPoint(cocos2d::Vec2(0, 0.5f));
  m_pStatus->setPosition(cocos2d::Vec2(kStatusX, panel.height / 2));
  m_pStatusBg->addChild(m_pStatus);

  m_pRankBg = cocos2d::Sprite::createWithSpriteFrameName("ddzcompete_tableui_rand_bg.png");
  if (m_pRankBg == nullptr) m_pRankBg = cocos2d::Sprite::create();
  m_pRankBg->setPosition(g_ptCmpPlayerRank);
  addChild(m_pRankBg);
  m_pRankBadge = cocos2d::Sprite::createWithSpriteFrameName(kBadgeFirstStage);
  if (m_pRankBadge == nullptr) m_pRankBadge = cocos2d::Sprite::create();
  // The badge's centre sits half its width plus kBadgeGap from the panel's left edge, so its left
  // edge lies kBadgeGap inside.
  m_pRankBadge->setPosition(
      cocos2d::Vec2(kBadgeGap + m_pRankBadge->getContentSize().width / 2, m_pRankBg->getContentSize().height / 2));
  m_pRankBg->addChild(m_pRankBadge);
  // The count stands right after the rank ("12" ":64"); alone, the rank is centred on its point.
  m_pCountNum = cocos2d::ui::TextAtlas::create("", kDigitsImage, kDigitWidth, kDigitHeight, "0");
  m_pCountNum->setScale(kCountDigitsScale);
  m_pCountNum->setAnchorPoint(cocos2d::Vec2(0, 0.5f));
  m_pCountNum->setPosition(g_ptCmpPlayerRankNum[0]);
  m_pRankBg->addChild(m_pCountNum);
  m_pRankNum = cocos2d::ui::TextAtlas::create("", kDigitsImage, kDigitWidth, kDigitHeight, "0");
  m_pRankNum->setAnchorPoint(cocos2d::Vec2(1, 0.5f));
  m_pRankNum->setPosition(g_ptCmpPlayerRankNum[0]);
  m_pRankBg->addChild(m_pRankNum);

  // Both panels wait hidden for ShowStatus and ShowRank.
  m_pRankBg->setVisible(false);
  m_pStatusBg->setVisible(false);
}

void CompeteTableUI::onExit() {
  YndGameLayer::onExit();
  // Clearing the pointer lets ShowWaitTable build a new tip after the bar enters again.
  m_pWaitTip = nullptr;
}

void CompeteTableUI::ShowWaitTable(bool bShow) {
  if (!isRunning()) return;
  // A second show while a tip exists does nothing, and a hide with no tip does nothing.
  if (bShow && m_pWaitTip == nullptr) {
    m_pWaitTip = cocos2d::Node::create();
    const cocos2d::Vec2 centre(BasePT::g_iWindowWidth / 2, BasePT::g_iWindowHeight / 2);
    // The background is optional: without its frame, only the text is shown, still centred on the
    // window.
    if (auto* bg = cocos2d::ui::Scale9Sprite::createWithSpriteFrameName("ddzcompete_tips_wait_table.png")) {
      bg->setPreferredSize(cocos2d::Size(kWaitTipWidth, kWaitTipHeight));
      bg->setPosition(centre);
      m_pWaitTip->addChild(bg);
    }
    auto* word = cocos2d::Label::createWithSystemFont(GameText(kTextWaitTable), g_strSystemFont, kWaitFontSize);
    word->setColor(kWaitText);
    word->setPosition(centre);
    m_pWaitTip->addChild(word);
    addChild(m_pWaitTip);
  } else if (!bShow && m_pWaitTip != nullptr) {
    m_pWaitTip->removeFromParent();
    m_pWaitTip = nullptr;
  }
}

void CompeteTableUI::ShowStatus(bool bShow) {
  if (!isRunning()) return;
  m_pStatusBg->setVisible(bShow);
  if (!bShow) return;
  const CompeteGameInfo* match = CompeteGameInfo::shareCompeteGameInfo();
  const int stage = match->m_iStageNo;
  // Only the first stage turns on touches, which opens the ranking list; the stage texts take the
  // match's first two numbers.
  if (stage == 0) {
    m_pTitle->setString(CompeteText(kTitleFirst));
    m_pStatus->setString(ddz::FormatText(CompeteText(kStatusFirst), NumberAt(match->m_vcNumbers, 0),
                                         NumberAt(match->m_vcNumbers, 1)));
    setTouchEnabled(true);
  } else {
    m_pTitle->setString(CompeteText(FinalStage(stage) ? kTitleFinal : kTitleMiddle));
    // The stage comes from the server (a signed byte): it indexes the list
    // only when both it and the next stage lie inside.
    const std::vector<int>& stages = match->m_vcStages;
    // When the stage is out of range, the previous stage counts stay, starting at 0.
    if (stage >= 0 && static_cast<std::size_t>(stage) + 1 < stages.size()) {
      m_iStageTables = stages[static_cast<std::size_t>(stage)];
      m_iNextStageTables = stages[static_cast<std::size_t>(stage) + 1];
    }
    FillLaterStatus(stage);
  }
  // The status line keeps kStatusX on the left and kStatusRightGap on the right: a 400-wide panel
  // leaves 304 for it.
  FitLabelToWidth(m_pStatus, m_pStatusBg->getContentSize().width - kStatusX - kStatusRightGap);
}

void CompeteTableUI::FillLaterStatus(int stage) {
  // The final stage's line has only the table number and the third number; a middle stage's line
  // also gives this and the next stage's table counts.
  if (FinalStage(stage))
    m_pStatus->setString(ddz::FormatText(CompeteText(kStatusFinal), m_iTableNum, m_iThirdNumber));
  else
    m_pStatus->setString(
        ddz::FormatText(GameText(kStatusMiddle), m_iStageTables, m_iNextStageTables, m_iTableNum, m_iThirdNumber));
}

void CompeteTableUI::UpdateTableNum(int iTableNum) {
  if (!isRunning()) return;
  const int stage = CompeteGameInfo::shareCompeteGameInfo()->m_iStageNo;
  // During the first stage the status line shows no table number, so the value is not kept.
  if (stage == 0) return;
  m_iTableNum = iTableNum;
  FillLaterStatus(stage);
  FitLabelToWidth(m_pStatus, m_pStatusBg->getContentSize().width - kStatusX - kStatusRightGap);
}

void CompeteTableUI::ShowRank(bool bShow) {
  if (!isRunning()) return;
  m_pRankBg->setVisible(bShow);
  if (!bShow) return;
  // After the first stage the badge changes to the own-table frame and touches go off, so no
  // ranking list can open; the first stage keeps kBadgeFirstStage from onEnter.
  if (CompeteGameInfo::shareCompeteGameInfo()->m_iStageNo != 0) {
    m_pRankBadge->setSpriteFrame(kBadgeOwnTable);
    setTouchEnabled(false);
  } else {
    setTouchEnabled(true);
  }
}

void CompeteTableUI::UpdateSelfRank(int iCurOrder, int iAllPlayer) {
  if (!isRunning()) return;
  m_pRankNum->setString(std::to_string(iCurOrder));
  m_pCountNum->setString(":" + std::to_string(iAllPlayer));
  // In the rank-alone kind the count is hidden and the rank is centred on the second point;
  // otherwise the rank returns to the right-anchored layout on the first point.
  if (CompeteGameInfo::shareCompeteGameInfo()->m_Record.iMatchKind == kRankAloneMatchKind) {
    m_pCountNum->setVisible(false);
    m_pRankNum->setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
    m_pRankNum->setPosition(g_ptCmpPlayerRankNum[1]);
  } else {
    m_pCountNum->setVisible(true);
    m_pRankNum->setAnchorPoint(cocos2d::Vec2(1, 0.5f));
    m_pRankNum->setPosition(g_ptCmpPlayerRankNum[0]);
  }
}

void CompeteTableUI::SetRankList(const std::vector<CompeteRankItem>& rows) {
  if (!isRunning()) return;
  // The rows are copied, and a list that is already open keeps the rows it was created with.
  m_vcRankRows = rows;
}

void CompeteTableUI::RemoveRankList() {
  if (!isRunning()) return;
  // Removal goes through the shared remove manager only while the list is in the scene. The
  // pointer is cleared in every case, so the next touch can open a new list.
  if (m_pRankList != nullptr && m_pRankList->isRunning())
    YndRemoveChildManage::sharedRemoveChildManage()->RemoveChild(m_pRankList, this);
  m_pRankList = nullptr;
}

void CompeteTableUI::HideRankList() {
  if (!isRunning()) return;
  RemoveRankList();
  setTouchEnabled(false);
}

void CompeteTableUI::AddOpenPanels(std::vector<OpenTablePanel>& open) {
  if (m_pRankList == nullptr || !m_pRankList->isRunning() || !m_pRankList->isVisible()) return;
  // The callback closes the list through RemoveRankList, so the pointer is cleared the same way as
  // on other closes.
  open.push_back({m_pRankList, [this] { RemoveRankList(); }});
}

void CompeteTableUI::onTouchesBegan(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event*) {
  if (touches.empty() || m_pRankBg == nullptr || !m_pRankBg->isVisible()) return;
  const cocos2d::Vec2 p =
      convertToNodeSpace(touches.front()->getLocation()) / cocos2d::Director::getInstance()->getContentScaleFactor();
  // No list opens while one is open, or before any rows are known.
  if (!m_pRankBg->getBoundingBox().containsPoint(p) || m_pRankList != nullptr || m_vcRankRows.empty()) return;
  m_pRankList = RankListLayer::create(this, m_vcRankRows);
  // The list opens on the window's side of the panel: above a panel in the
  // lower half, else below it; its right edge on the panel's, inside the window.
  const cocos2d::Rect panel = m_pRankBg->getBoundingBox();
  const float half = RankListLayer::kListHeight / 2;
  const bool lower = panel.getMidY() < BasePT::g_iWindowHeight / 2;
  // The list's centre is kept at least half its width from the left edge, so it never leaves the
  // window there. For example, a panel whose right edge is at 200 with a 500-wide list puts the
  // centre at 250, not 150.
  const float x = std::max(panel.getMaxX() - RankListLayer::kListWidth / 2, RankListLayer::kListWidth / 2);
  m_pRankList->setPosition(cocos2d::Vec2(x, lower ? panel.getMaxY() + half : panel.getMinY() - half));
  addChild(m_pRankList);
}
