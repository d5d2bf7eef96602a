#include "platform/gamebase/GameMsgBox.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpecialNodes.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/gamebase/BasePT.h"

using cocos2d::Node;
using cocos2d::Ref;

namespace {

GameMsgBox* g_pMessageBox = nullptr;

const char* const kCloseKey = "GameMsgBox.close";
const char* const kSystemFont = "微软雅黑";
constexpr float kFontSize = 26;
constexpr float kSmallestFontSize = 16;
// The text's area above the buttons, as long as the text fits in it.
constexpr float kTextHeight = 150;
// A panel grown for a long text keeps this far below the window's top.
constexpr float kWindowMargin = 8;
// Ends the last line of a text cut to fit.
const char* const kCutMark = "…";

// Types that ask a question: a confirm and a cancel button.
bool IsQuestion(int type) { return type == 0 || type == 11; }
// Types with a confirm button even without an action.
bool HasConfirm(int type) { return IsQuestion(type) || type == 1; }

}  // namespace

GameMsgBox* GameMsgBox::shareMessageBox() {
  if (g_pMessageBox == nullptr) g_pMessageBox = new GameMsgBox();
  return g_pMessageBox;
}

void GameMsgBox::destroyMessageBox() {
  if (g_pMessageBox == nullptr) return;
  GameMsgBox* box = g_pMessageBox;
  g_pMessageBox = nullptr;
  box->Close();
  box->release();
}

GameMsgBox::GameMsgBox() : YndGameLayer(nullptr) {}

void GameMsgBox::ShowMessage(const char* text, int type, Ref* target, cocos2d::SEL_MenuHandler okAction,
                             cocos2d::SEL_MenuHandler cancelAction, float seconds, int flag, bool modal,
                             Node* parent) {
  Close();
  Detach();
  m_strText = text != nullptr ? text : "";
  m_iType = type;
  m_fSeconds = seconds;
  m_iFlag = flag;
  m_bModal = modal;
  m_okAction = target != nullptr ? okAction : nullptr;
  m_cancelAction = target != nullptr ? cancelAction : nullptr;
  m_pTarget = target;
  if (m_pTarget != nullptr) m_pTarget->retain();
  m_bOpen = true;
  ++m_iShowCount;
  cocos2d::log("GameMsgBox::ShowMessage type[%d] [%s]", type, m_strText.c_str());

  // The face: a solid panel above the own hand (nothing of the table shows
  // through it), the text in its upper part, the buttons along its foot; a
  // box without buttons is only as tall as its text's area, so it leaves the
  // table's own buttons below it clear. The button faces come from the
  // table's sheet when it is loaded, else a plain box stands behind the word.
  const bool confirm = HasConfirm(type) || m_okAction != nullptr;
  const bool cancel = IsQuestion(type) || m_cancelAction != nullptr;
  const float cx = static_cast<float>(BasePT::g_iWindowWidth / 2);
  const float cy = static_cast<float>(BasePT::g_iWindowHeight / 2) + kPanelRise;
  const float textWidth = kPanelWidth - 60;
  m_pLabel = cocos2d::Label::createWithSystemFont(m_strText, kSystemFont, kFontSize,
                                                  cocos2d::Size(textWidth, kTextHeight),
                                                  cocos2d::TextHAlignment::CENTER, cocos2d::TextVAlignment::CENTER);
  // A long text is set smaller until its lines fit above the buttons. One
  // that does not fit even at the smallest size makes the panel taller, up
  // to the window's top; only what is left over then is cut, its last line
  // ending in "…" (the box's text stays whole: GetText).
  float size = kFontSize;
  const auto linesHeight = [&] {
    return static_cast<float>(m_pLabel->getStringNumLines()) * cocos2d::Label::lineHeightOf(kSystemFont, size);
  };
  while (size > kSmallestFontSize && linesHeight() > kTextHeight) {
    size -= 2;
    m_pLabel->setSystemFontSize(size);
  }
  const float highestTop = static_cast<float>(BasePT::g_iWindowHeight) - kWindowMargin;
  const float room = std::max(kTextHeight, kTextHeight + highestTop - (cy + kPanelHeight / 2));
  const float textHeight = std::min(std::max(kTextHeight, linesHeight()), room);
  if (linesHeight() > textHeight)
    CutToLines(textWidth, static_cast<int>(textHeight / cocos2d::Label::lineHeightOf(kSystemFont, size)));
  m_pLabel->setDimensions(textWidth, textHeight);
  const float grown = textHeight - kTextHeight;

  const float textY = cy + 40 + grown / 2;
  const float panelTop = cy + kPanelHeight / 2 + grown;
  const float panelBottom = confirm || cancel ? cy - kPanelHeight / 2 : textY - (panelTop - textY);
  auto* panel =
      cocos2d::LayerColor::create(cocos2d::Color4B(18, 28, 44, 255), kPanelWidth, panelTop - panelBottom);
  panel->setPosition(cx - kPanelWidth / 2, panelBottom);
  m_panelBox = cocos2d::Rect(cx - kPanelWidth / 2, panelBottom, kPanelWidth, panelTop - panelBottom);
  addChild(panel, 0);
  auto* rim = cocos2d::DrawNode::create();
  rim->drawRect(cocos2d::Vec2(cx - kPanelWidth / 2, panelBottom), cocos2d::Vec2(cx + kPanelWidth / 2, panelTop),
                cocos2d::Color4F(0.8f, 0.67f, 0.35f, 1));
  addChild(rim, 0);
  m_pLabel->setPosition(cx, textY);
  addChild(m_pLabel, 1);

  auto makeButton = [this](const char* title, bool isConfirm) {
    const bool faced = cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(kButtonFace) != nullptr;
    cocos2d::ui::Button* button =
        faced ? cocos2d::ui::Button::create(kButtonFace, "", "", cocos2d::ui::Widget::TextureResType::PLIST)
              : cocos2d::ui::Button::create();
    if (!faced) {
      button->setContentSize(cocos2d::Size(160, 60));
      auto* box = cocos2d::LayerColor::create(cocos2d::Color4B(60, 90, 140, 255), 160, 60);
      button->addChild(box, -1);
    }
    button->setTitleText(title);
    button->setTitleFontSize(28);
    button->setTouchEnabled(true);
    button->addClickEventListener([this, isConfirm](Ref*) { Press(isConfirm); });
    addChild(button, 2);
    return button;
  };
  if (confirm) m_pOkButton = makeButton("确定", true);
  if (cancel) m_pCancelButton = makeButton("取消", false);
  const float buttonsY = cy - kPanelHeight / 2 + 55;
  if (m_pOkButton && m_pCancelButton) {
    m_pOkButton->setPosition(cx - 130, buttonsY);
    m_pCancelButton->setPosition(cx + 130, buttonsY);
  } else if (m_pOkButton) {
    m_pOkButton->setPosition(cx, buttonsY);
  } else if (m_pCancelButton) {
    m_pCancelButton->setPosition(cx, buttonsY);
  }
  SetNeedDiableOtherTouch(modal);

  if (parent == nullptr) parent = dynamic_cast<Node*>(target);
  if (parent == nullptr) parent = cocos2d::Director::getInstance()->getRunningScene();
  if (parent != nullptr) {
    parent->addChild(this, kZOrder);
  } else {
    cocos2d::log("GameMsgBox::ShowMessage: no scene to show the box on");
  }
  if (seconds > 0.0f) scheduleOnce([this](float) { Close(); }, seconds, kCloseKey);
}

void GameMsgBox::CutToLines(float width, int lines) {
  std::vector<std::string> kept = m_pLabel->getLines();
  if (lines < 1 || static_cast<int>(kept.size()) <= lines) return;
  kept.resize(static_cast<std::size_t>(lines));
  const float size = m_pLabel->getSystemFontSize();
  std::vector<std::pair<char32_t, std::string>> last = cocos2d::SplitUtf8(kept.back());
  const auto joined = [&last] {
    std::string line;
    for (const auto& character : last) line += character.second;
    return line;
  };
  while (!last.empty() && cocos2d::Label::measureWidth(joined() + kCutMark, kSystemFont, size) > width) last.pop_back();
  kept.back() = joined() + kCutMark;
  std::string text;
  for (const std::string& line : kept) text += (text.empty() ? "" : "\n") + line;
  m_pLabel->setString(text);
  cocos2d::log("GameMsgBox: the text is cut to %d lines", lines);
}

void GameMsgBox::CloseDialog(float delay) {
  if (!m_bOpen) return;
  if (delay <= 0.0f) {
    Close();
    return;
  }
  scheduleOnce([this](float) { Close(); }, delay, kCloseKey);
}

bool GameMsgBox::PressConfirm() {
  if (!m_bOpen || m_pOkButton == nullptr) return false;
  Press(true);
  return true;
}

bool GameMsgBox::PressCancel() {
  if (!m_bOpen || m_pCancelButton == nullptr) return false;
  Press(false);
  return true;
}

void GameMsgBox::Press(bool confirm) {
  if (!m_bOpen) return;
  Ref* target = m_pTarget;
  cocos2d::SEL_MenuHandler action = confirm ? m_okAction : m_cancelAction;
  // Keep the owner alive across the close; the action may show the next box.
  if (target != nullptr) target->retain();
  retain();
  Close();
  if (target != nullptr && action != nullptr) (target->*action)(this);
  release();
  if (target != nullptr) target->release();
}

void GameMsgBox::Close() {
  if (!m_bOpen) return;
  m_bOpen = false;
  unschedule(kCloseKey);
  SetNeedDiableOtherTouch(false);
  Detach();
  ReleaseTarget();
}

void GameMsgBox::Detach() {
  // A button may be closing the box from its own click: its node lives on
  // until the end of the frame.
  for (Node* child : getChildren()) {
    child->retain();
    child->autorelease();
  }
  removeAllChildren();
  m_pLabel = nullptr;
  m_pOkButton = nullptr;
  m_pCancelButton = nullptr;
  if (getParent() != nullptr) {
    retain();  // the shared box outlives its parent
    removeFromParentAndCleanup(true);
    release();
  }
}

void GameMsgBox::ReleaseTarget() {
  m_okAction = nullptr;
  m_cancelAction = nullptr;
  if (m_pTarget != nullptr) {
    Ref* target = m_pTarget;
    m_pTarget = nullptr;
    target->release();
  }
}

void GameMsgBox::onExit() {
  YndGameLayer::onExit();
  // The node the box stood on went away: the box closes, nothing runs, and
  // it leaves that node with its face and its touch barrier, so the node
  // comes back without it. (The engine's exit walks a copy of the children:
  // leaving the parent here is safe.)
  Close();
}
