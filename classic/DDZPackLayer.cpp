/*
 * A single backpack panel that shows the player's props as a grid of cells, with a hover tip for
 * the prop under the pointer and a line shown when the pack is empty. ShowPack builds the panel on
 * its first show after entering the scene, then RefreshPropList binds m_vcUserProp's records to
 * cells. Add and delete notices refresh the grid only while it is shown. A scheduler callback
 * registered in the constructor runs for the layer's whole life; once a second it refreshes the
 * open tip and removes one expired prop. Touches outside the panel close it, and drags or mouse
 * moves drive HoverAt.
 */
#include "classic/DDZPackLayer.h"

#include <algorithm>
#include <string>

#include "classic/DDZPropTip.h"
#include "gamedata/LabelHelpers.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Sprite.h"
#include "platform/framework/YndConf.h"
#include "platform/framework/YndRemoveChildManage.h"
#include "platform/gamebase/BasePT.h"
#include "platform/gamebase/GameViewBase.h"

using cocos2d::Rect;
using cocos2d::Vec2;

namespace {

// Set by the constructor and cleared by the destructor only while it still points at that object.
DDZPackLayer* s_pInstance = nullptr;

constexpr const char* kPanelFrame = "qorvddzpc_pack_bg.png";
constexpr const char* kTimerKey = "DDZPackLayer::UpdatePropTimer";
// Cell i: column i mod 4, row i div 4, origin (9 + 61 column, 206 - 61 row), 58 square.
constexpr float kCellX = 9.0f;
constexpr float kCellY = 206.0f;
constexpr float kCellPitch = 61.0f;
constexpr float kGridHeight = 272.0f;  // the cells' rows with their margins
constexpr float kEdge = 4.0f;  // the tip keeps this far from the window's right and bottom edges
// The empty backpack's line: its words in the catalogue's captions, its look.
constexpr const char* kEmptyLineKey = "prop_lable_empty";
constexpr float kEmptyLineSize = 18;
const cocos2d::Color3B kEmptyLineColour(188, 222, 255);

}  // namespace

// Returns the live pack, or makes a new autoreleased one whose constructor registers itself here.
DDZPackLayer* DDZPackLayer::getInstance() { return s_pInstance != nullptr ? s_pInstance : create(); }

DDZPackLayer* DDZPackLayer::create() {
  auto* layer = new DDZPackLayer();
  layer->autorelease();
  return layer;
}

DDZPackLayer::DDZPackLayer() {
  // An interval of 0 runs the callback every frame; kTimerKey is the key the destructor
  // unschedules by, so the lambda capturing this stops with the object.
  s_pInstance = this;
  // The expiry scan runs for as long as the backpack exists, open or not.
  cocos2d::Director::getInstance()->getScheduler()->schedule([this](float dt) { UpdatePropTimer(dt); }, this, 0.0f,
                                                             false, kTimerKey);
}

DDZPackLayer::~DDZPackLayer() {
  cocos2d::Director::getInstance()->getScheduler()->unschedule(kTimerKey, this);
  // A newer instance that already replaced this one stays registered.
  if (s_pInstance == this) s_pInstance = nullptr;
}

// ---------------------------------------------------------------- notices

void DDZPackLayer::CallBackAddUserProp(int) {
  // A hidden pack is not rebuilt here; ShowPack refreshes it on its next show.
  if (isVisible()) RefreshPropList();
}

void DDZPackLayer::CallBackDeleteUserProp(int) {
  if (isVisible()) RefreshPropList();
}

// Until this notice arrives, ShowPack closes the pack instead and HoverAt ignores the pointer.
void DDZPackLayer::CallBackSuccUserPropnfo() { m_bPropsReady = true; }

// ---------------------------------------------------------------- panel

void DDZPackLayer::ShowPack() {
  // Before the prop info arrives, showing the pack removes it instead.
  if (!m_bPropsReady) {
    Close();
    return;
  }
  // onExit nulls m_pPackBg, so the first show after each entry rebuilds the panel, tip and cell
  // rectangles.
  if (m_pPackBg == nullptr) {
    m_pPackBg = cocos2d::Sprite::createWithSpriteFrameName(kPanelFrame);
    if (m_pPackBg == nullptr) {
      cocos2d::log("ShowPack: no frame %s", kPanelFrame);
      // An empty sprite keeps the rest of the build working; its zero height leaves the anchor
      // unchanged.
      m_pPackBg = cocos2d::Sprite::create();
    }
    // The grid's rows (kGridHeight) stand centred on the panel's place; a
    // frame taller than them (its title) grows upwards.
    const float height = m_pPackBg->getContentSize().height;
    // For example, a 320-high frame gets anchor y 272/2/320 = 0.425, so the point 136 up from its
    // bottom sits on m_ptPackBg.
    if (height > kGridHeight) m_pPackBg->setAnchorPoint(Vec2(0.5f, kGridHeight / 2 / height));
    m_pPackBg->setPosition(m_ptPackBg);
    addChild(m_pPackBg, 1);
    std::string words;
    GetValueStr(words, kEmptyLineKey, kPropConfFile, "prop_lable", "");
    m_pEmptyLine = cocos2d::Label::createWithSystemFont(words, g_strFontName, kEmptyLineSize);
    m_pEmptyLine->setColor(kEmptyLineColour);
    // A child of the panel, so it scales with the panel's pop animation.
    m_pEmptyLine->setPosition(Vec2(m_pPackBg->getContentSize().width / 2, m_pPackBg->getContentSize().height / 2));
    m_pPackBg->addChild(m_pEmptyLine, 5);
    m_pPropTip = DDZPropTip::create();
    m_pPropTip->LoadLabels(kPropConfFile);
    addChild(m_pPropTip, 4);
    // The rectangles are in the panel's node space; with four columns, cell 5 is column 1, row 1,
    // at (70, 145).
    m_vcCellRect.clear();
    for (int i = 0; i < kCellCount; ++i) {
      const int column = i % kColumns;
      const int row = i / kColumns;
      m_vcCellRect.emplace_back(kCellX + kCellPitch * column, kCellY - kCellPitch * row, DDZPropItem::kCellSize,
                                DDZPropItem::kCellSize);
    }
  }
  // A tip left over from the last opening is hidden at every show.
  m_pPropTip->setVisible(false);
  setVisible(true);
  setTouchEnabled(true, false);
  if (isVisible()) RefreshPropList();
  // Stopping first keeps repeated shows from stacking pops; one pop goes 1.1, 0.9, 1.0 over 0.3 s.
  m_pPackBg->stopAllActions();
  m_pPackBg->runAction(cocos2d::Sequence::create(cocos2d::ScaleTo::create(0.1f, 1.1f),
                                                 cocos2d::ScaleTo::create(0.1f, 0.9f),
                                                 cocos2d::ScaleTo::create(0.1f, 1.0f)));
}

// Slot i gets a cell made on demand and bound to record i. Slots past the record count lose their
// cell, and records beyond kCellCount get none.
void DDZPackLayer::RefreshPropList() {
  if (m_pPackBg == nullptr) return;
  const GlobalInfo& global = GameViewBase::m_GlobalInfo;
  for (int i = 0; i < kCellCount; ++i) {
    DDZPropItem*& cell = m_vcPropItem[i];
    if (i < static_cast<int>(m_vcUserProp.size())) {
      UserPropRecord& record = m_vcUserProp[i];
      switch (record.iPropID) {
        // The counts of ids 1, 2 and 4 are overwritten from the global info; id 1 takes the
        // next-year amount plus the current one.
        case 1: record.iCount = global.iYuanBaoNextYear + global.iYuanBao; break;
        case 2: record.iCount = global.iProp2NextYear + global.iProp2Amount; break;
        case 4: record.iCount = global.iMoney; break;
        default: break;
      }
      if (cell == nullptr) {
        cell = DDZPropItem::create();
        m_pPackBg->addChild(cell, 3);
      }
      cell->setPosition(m_vcCellRect[i].origin);
      cell->SetProp(&record);
    } else if (cell != nullptr) {
      m_pPackBg->removeChild(cell, true);
      cell = nullptr;
    }
  }
  if (m_pEmptyLine != nullptr) m_pEmptyLine->setVisible(m_vcUserProp.empty());
  // A hovered prop that is gone clears the hover id.
  if (FindRecord(m_iHoverPropID) == nullptr) m_iHoverPropID = 0;
  // A tip holding a prop is refreshed, or hidden by RefreshTip if that prop has vanished.
  if (m_pPropTip->GetPropId() != 0) RefreshTip();
}

// A linear search; id 0 means none, and among duplicate ids the first one wins.
const UserPropRecord* DDZPackLayer::FindRecord(int propId) const {
  if (propId == 0) return nullptr;
  for (const UserPropRecord& record : m_vcUserProp)
    if (record.iPropID == propId) return &record;
  return nullptr;
}

void DDZPackLayer::RefreshTip() {
  if (m_pPropTip == nullptr) return;
  const UserPropRecord* record = FindRecord(m_pPropTip->GetPropId());
  if (record == nullptr) {
    // The prop is gone: the tip forgets it.
    m_pPropTip->SetPropId(0);
    m_pPropTip->setVisible(false);
    return;
  }
  m_pPropTip->Refresh(record, m_fElapsed);
}

void DDZPackLayer::UpdatePropTimer(float dt) {
  const GlobalInfo& global = GameViewBase::m_GlobalInfo;
  // Nothing accumulates before a positive server time is known.
  if (global.iServerTime <= 0) return;
  m_fElapsed += dt;
  // The first counted tick only sets the baseline, so the first one-second step comes a second
  // later.
  if (m_fLastTick < 0.0f) m_fLastTick = m_fElapsed;
  // At 0.016 s frames, about 63 frames pass before the body runs.
  if (m_fElapsed - m_fLastTick < 1.0f) return;
  m_fLastTick = m_fElapsed;

  if (m_pPropTip != nullptr && m_pPropTip->isVisible() && m_pPropTip->GetPropId() != 0) RefreshTip();
  // For example, server time 1000 plus 12.7 s elapsed gives 1012; the fraction is truncated.
  const long long now = static_cast<long long>(global.iServerTime) + static_cast<long long>(m_fElapsed);
  for (const UserPropRecord& record : m_vcUserProp) {
    // A non-positive expiry never expires; an expiry equal to now, such as 1012, does.
    if (record.iExpireTime <= 0 || record.iExpireTime - now > 0) continue;
    const int id = record.iPropID;
    const int count = record.iCount;
    CallBackDeleTimeProp(id);
    DeleteUserProp(id, count);  // `record` is gone from here on
    // DeleteUserProp changes the vector being walked, so at most one prop goes per tick; others
    // follow on later seconds.
    break;
  }
}

// ---------------------------------------------------------------- layer

void DDZPackLayer::onEnter() {
  YndGameLayer::onEnter();
  // The cell slots are reset because any cells from an earlier stay went with the removed
  // children.
  setVisible(false);
  std::fill(m_vcPropItem.begin(), m_vcPropItem.end(), nullptr);
}

void DDZPackLayer::onExit() {
  YndGameLayer::onExit();
  // The panel, tip and cells are removed, and their pointers are nulled so ShowPack rebuilds them.
  removeAllChildrenWithCleanup(true);
  m_pPackBg = nullptr;
  m_pPropTip = nullptr;
  m_iHoverPropID = 0;
  std::fill(m_vcPropItem.begin(), m_vcPropItem.end(), nullptr);
}

// The removal goes through the removal manager rather than being done directly.
void DDZPackLayer::Close() { YndRemoveChildManage::sharedRemoveChildManage()->RemoveChild(this, nullptr); }

void DDZPackLayer::HoverAt(const Vec2& point) {
  if (!m_bPropsReady || m_pPackBg == nullptr || m_pPropTip == nullptr) return;
  // Maps the point from layer space through world space into the panel's space, which is the space
  // of m_vcCellRect.
  const Vec2 local = m_pPackBg->convertToNodeSpace(convertToWorldSpace(point));
  const UserPropRecord* record = nullptr;
  // Only cells that hold a record are hit-tested.
  const int count = std::min<int>(kCellCount, static_cast<int>(m_vcUserProp.size()));
  for (int i = 0; i < count; ++i) {
    if (m_vcCellRect[i].containsPoint(local)) {
      record = &m_vcUserProp[i];
      break;
    }
  }
  if (record == nullptr) {
    m_iHoverPropID = 0;
    m_pPropTip->setVisible(false);
    return;
  }
  m_iHoverPropID = record->iPropID;
  // The tip reloads only when the hovered prop changes; between changes, the one-second timer
  // keeps it current.
  if (m_pPropTip->GetPropId() != record->iPropID) {
    m_pPropTip->SetPropId(record->iPropID);
    m_pPropTip->Refresh(record, m_fElapsed);
  }
  // A prop the catalogue does not know has no tip.
  if (GetStaticPropMap().count(record->iPropID) == 0) {
    m_pPropTip->setVisible(false);
    return;
  }
  m_pPropTip->setVisible(true);
  m_pPropTip->setPosition(point);
  const cocos2d::Size tip = m_pPropTip->getContentSize();
  // With a 1280-wide window and a 200-wide tip at x 1100, 1300 > 1276 gives anchor x 1, placing
  // the tip left of the pointer. With a 150-high tip at y 100, -50 < 4 gives anchor y 0, placing
  // it above.
  const bool pastRight = point.x + tip.width > BasePT::g_iWindowWidth - kEdge;
  const bool pastBottom = point.y - tip.height < kEdge;
  m_pPropTip->setAnchorPoint(Vec2(pastRight ? 1.0f : 0.0f, pastBottom ? 0.0f : 1.0f));
}

namespace {
// With a scale of 2, the layer point (400, 300) becomes (200, 150); a scale that is not positive
// leaves it unchanged.
Vec2 TouchPoint(const cocos2d::Node* layer, const cocos2d::Touch* touch) {
  const float scale = cocos2d::Director::getInstance()->getContentScaleFactor();
  const Vec2 p = layer->convertToNodeSpace(touch->getLocation());
  return scale > 0.0f ? Vec2(p.x / scale, p.y / scale) : p;
}
}  // namespace

void DDZPackLayer::onTouchesBegan(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event*) {
  if (touches.empty() || m_pPackBg == nullptr) return;
  // A click on the button that opened the pack closes it (SetOpenerButton).
  if (TouchOnOpenerButton(touches.front())) return;
  // A touch that begins on the panel does nothing here.
  if (!m_pPackBg->getBoundingBox().containsPoint(TouchPoint(this, touches.front()))) Close();
}

void DDZPackLayer::onTouchesMoved(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event*) {
  if (!touches.empty()) HoverAt(TouchPoint(this, touches.front()));
}

void DDZPackLayer::onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event*) {
  if (touches.empty() || m_pPackBg == nullptr) return;
  const Vec2 point = TouchPoint(this, touches.front());
  if (TouchOnOpenerButton(touches.front())) return;
  // A touch ending outside the panel also closes it.
  if (!m_pPackBg->getBoundingBox().containsPoint(point)) Close();
  // A touch that ends on the panel, on a cell or not, leaves it open.
}

void DDZPackLayer::CallBackHandleMouseEvent(int kind, cocos2d::EventMouse* event) {
  if (kind != kYndMouseMove || event == nullptr) return;
  // The cursor's y is flipped against the window height (720 − 100 = 620) and is not passed
  // through TouchPoint.
  HoverAt(Vec2(event->getCursorX(), static_cast<float>(BasePT::g_iWindowHeight) - event->getCursorY()));
}
