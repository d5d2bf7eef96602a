/*
 * Builds a drop-down button list: a toggle button and a panel of entry buttons that slides in and
 * out of a clipping window under the toggle. The constructor creates and retains the panel and its
 * stencil, so AddButton can add entries before the list enters the stage. The first onEnter builds
 * the clipping node and the toggle, and later entries only re-lay the panel at rest. Toggle flips
 * the open state, slides the panel and takes every touch away, and a one-shot callback under
 * kEnableKey later runs EnableButtons to give the touches back. PanelPlace and UpdatePanelSize
 * both derive the panel's place and size from the entry count and m_bOpen.
 */
#include "widgets/PopBtnList.h"

#include <new>

#include "platform/engine/Action.h"
#include "platform/engine/SpecialNodes.h"
#include "platform/engine/ui/Widgets.h"

using cocos2d::Size;
using cocos2d::Vec2;
using cocos2d::ui::Button;
using cocos2d::ui::Scale9Sprite;
using cocos2d::ui::Widget;

namespace {
// Key of the one-shot EnableButtons callback: Toggle unschedules it before scheduling, so at most
// one is pending, and onEnter tests it to tell whether a re-enable is still due.
constexpr const char* kEnableKey = "PopBtnList.enable";

// Falls back to an empty Scale9Sprite when the frame cannot be found. It is anchored at its top
// centre, so a taller box grows downward, and it is retained so it outlives any parent until the
// destructor releases it.
Scale9Sprite* MakeBox(const std::string& image) {
  Scale9Sprite* box = Scale9Sprite::createWithSpriteFrameName(image);
  if (box == nullptr) box = Scale9Sprite::create();
  box->setAnchorPoint(Vec2(0.5f, 1.0f));
  box->retain();
  return box;
}
}  // namespace

// Returns nullptr only when allocation fails; otherwise the list is initialised and handed back
// autoreleased.
PopBtnList* PopBtnList::create(const char* toggleImage, const char* panelImage) {
  auto* list = new (std::nothrow) PopBtnList(toggleImage, panelImage);
  if (list == nullptr) return nullptr;
  list->init();
  list->autorelease();
  return list;
}

// Null image names become empty strings. UpdatePanelSize with no entries gives a height of 0 and a
// 60 by 66 box.
PopBtnList::PopBtnList(const char* toggleImage, const char* panelImage)
    : YndGameLayer(nullptr),
      m_strToggleImage(toggleImage != nullptr ? toggleImage : ""),
      m_strPanelImage(panelImage != nullptr ? panelImage : "") {
  m_pStencil = MakeBox(m_strPanelImage);
  m_pPanel = MakeBox(m_strPanelImage);
  UpdatePanelSize();
}

PopBtnList::~PopBtnList() {
  m_pPanel->release();
  m_pStencil->release();
}

void PopBtnList::onEnter() {
  YndGameLayer::onEnter();
  if (m_pClip != nullptr) {
    // Built on the first entry. A list taken off with clean-up lost its slide
    // and its pending EnableButtons: it comes back at rest, answering.
    if (!isScheduled(kEnableKey)) Settle();
    return;
  }
  m_pStencil->setPosition(Vec2(0, -18));
  m_pClip = cocos2d::ClippingNode::create(m_pStencil);
  addChild(m_pClip, 2);
  m_pPanel->setPosition(PanelPlace());
  // Visibility follows the state kept while off the stage, so a list toggled open before its first
  // entry appears open.
  m_pPanel->setVisible(m_bOpen);
  m_pClip->addChild(m_pPanel);

  m_pToggle = Button::create(m_strToggleImage, "", "", Widget::TextureResType::PLIST);
  m_pToggle->addClickEventListener([this](cocos2d::Ref* sender) { Toggle(sender); });
  addChild(m_pToggle, 2);
  // Entries added before the list entered did not resize the panel (AddButton resizes only while
  // running), so the size is caught up here.
  UpdatePanelSize();
}

// Entry i stands at y = 36 + 70 i on the panel, so the third entry (two before it) sits at y =
// 176. It starts without touch until EnableButtons runs with the list open.
void PopBtnList::AddButton(Action action, const char* normal, const char* pressed, const char* disabled) {
  Button* entry = Button::create(normal != nullptr ? normal : "", pressed != nullptr ? pressed : "",
                                 disabled != nullptr ? disabled : "", Widget::TextureResType::PLIST);
  // A chosen entry folds the list away before its action opens what it opens
  // (the action may take the list off the stage: nothing of it runs after).
  entry->addClickEventListener([this, action = std::move(action)](cocos2d::Ref* sender) {
    if (m_bOpen) Toggle();
    if (action) action(sender);
  });
  entry->setTouchEnabled(false);
  entry->setPosition(Vec2(kEntryX, kFirstEntryY + kEntryStep * static_cast<float>(m_vcEntries.size())));
  m_pPanel->addChild(entry, 4);
  m_vcEntries.push_back(entry);
  // Off the stage the resize waits for onEnter.
  if (isRunning()) UpdatePanelSize();
}

// Three entries give a height of 210 and a 60 by 276 box. The place is reset only while no slide
// runs, so a resize during a slide does not make the panel jump.
void PopBtnList::UpdatePanelSize() {
  m_fPanelHeight = kEntryStep * static_cast<float>(m_vcEntries.size());
  const Size box(kBoxWidth, m_fPanelHeight + kBoxExtra);
  m_pStencil->setPreferredSize(box);
  m_pPanel->setPreferredSize(box);
  if (m_pPanel->getNumberOfRunningActions() == 0) m_pPanel->setPosition(PanelPlace());
}

void PopBtnList::SetTouches(bool toggle, bool entries) {
  if (m_pToggle != nullptr) m_pToggle->setTouchEnabled(toggle);
  for (Button* entry : m_vcEntries) entry->setTouchEnabled(entries);
}

// The slide distance is the height plus 10, the gap between the open and closed places. Opening
// moves down and stays visible; closing moves up and then hides.
void PopBtnList::Toggle(cocos2d::Ref*) {
  m_bOpen = !m_bOpen;
  SetTouches(false, false);
  const float distance = m_fPanelHeight + 10;
  m_pPanel->stopAllActions();
  m_pPanel->setVisible(true);
  auto* slide = cocos2d::MoveBy::create(kSlideSeconds, Vec2(0, m_bOpen ? -distance : distance));
  if (m_bOpen) {
    m_pPanel->runAction(slide);
  } else {
    m_pPanel->runAction(cocos2d::Sequence::create(slide, cocos2d::Hide::create(), nullptr));
  }
  // The 0.3 s delay outlasts the 0.2 s slide, so touches come back only after the panel has
  // stopped.
  unschedule(kEnableKey);
  scheduleOnce([this](float) { EnableButtons(); }, kEnableSeconds, kEnableKey);
}

// Closed with three entries, the panel waits at y = -24 + 210 + 10 = 196.
Vec2 PopBtnList::PanelPlace() const {
  return m_bOpen ? Vec2(0, kOpenPanelY) : Vec2(0, kOpenPanelY + m_fPanelHeight + 10);
}

// The toggle always regains its touch, while the entries regain theirs only while the list is
// open.
void PopBtnList::EnableButtons() { SetTouches(true, m_bOpen); }

// Drops any slide and puts the panel at rest for its state, as onEnter needs after a clean-up
// removed the pending re-enable.
void PopBtnList::Settle() {
  m_pPanel->stopAllActions();
  m_pPanel->setPosition(PanelPlace());
  m_pPanel->setVisible(m_bOpen);
  EnableButtons();
}
