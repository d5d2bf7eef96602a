/*
 * Keeps the table's recent messages in a deque capped at m_iCapacity and shows a window of them on
 * m_iLineCount labels. AddMessage appends, drops the oldest, makes the labels on first use and
 * points the range m_iFirstLine..m_iLastLine at the newest messages. ScrollUp, ScrollDown and a
 * wheel Roll shift that range by one message without leaving the held messages. Refresh wraps each
 * shown message at kLineWidth and writes the last wrapped lines into the labels. onEnter builds
 * the panel and buttons once and starts the wheel on every entry; onExit stops it.
 */
#include "classic/SysBoxUIPC.h"

#include <algorithm>
#include <string>
#include <vector>

#include "gamedata/LabelHelpers.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Widgets.h"

using cocos2d::Vec2;

SysBoxUIPC* SysBoxUIPC::create() {
  auto* box = new SysBoxUIPC();
  box->autorelease();
  return box;
}

cocos2d::Color3B SysBoxUIPC::ColourOf(int kind) {
  switch (kind) {
    // Kinds 0 to 3 have fixed colours; every other kind, -1 included, falls to white.
    case 0: return cocos2d::Color3B(100, 193, 255);
    case 1: return cocos2d::Color3B(255, 233, 52);
    case 2: return cocos2d::Color3B(0, 255, 0);
    case 3: return cocos2d::Color3B(255, 0, 0);
    default: return cocos2d::Color3B(255, 255, 255);
  }
}

void SysBoxUIPC::onEnter() {
  YndGameLayer::onEnter();
  // Started before the early return, so a box that enters again still takes the wheel; onExit
  // stops it.
  m_Wheel.start(this, [this](const Vec2& at, float notches) { return Roll(at, notches); });
  // On a later entry the panel and buttons are already children from the first one.
  if (m_pUpBtn != nullptr) return;
  // The strip's own frame, stretched to the box; drawn under the lines.
  m_pBox = cocos2d::ui::Scale9Sprite::createWithSpriteFrameName(kBoxFrame, cocos2d::Rect(8, 8, 1256, 40));
  if (m_pBox != nullptr) {
    m_pBox->setAnchorPoint(Vec2(0, 0));
    // 232 wide and kBoxTop - kBoxFoot = (21 + 8 + 6) - (-30) = 65 high, from y -30 in the box's
    // space.
    m_pBox->setPreferredSize(cocos2d::Size(kBoxWidth, kBoxTop - kBoxFoot));
    m_pBox->setPosition(Vec2(0, kBoxFoot));
    addChild(m_pBox, -1);
  } else {
    // Without a panel Roll takes no roll, but the buttons still scroll.
    cocos2d::log("SysBoxUIPC: frame %s missing", kBoxFrame);
  }
  using TexType = cocos2d::ui::Widget::TextureResType;
  m_pUpBtn = cocos2d::ui::Button::create("message_btn_up_normal.png", "message_btn_up_pressed.png",
                                         "message_btn_up_disabled.png", TexType::PLIST);
  // kUpButtonY = 21 - 19 + 12 = 14 and kDownButtonY = -10, either side of the middle line at y 2.
  m_pUpBtn->setPosition(Vec2(kButtonX, kUpButtonY));
  m_pUpBtn->addClickEventListener([this](cocos2d::Ref* sender) { ScrollUp(sender); });
  addChild(m_pUpBtn);
  m_pDownBtn = cocos2d::ui::Button::create("message_btn_down_normal.png", "message_btn_down_pressed.png",
                                           "message_btn_down_disabled.png", TexType::PLIST);
  m_pDownBtn->setPosition(Vec2(kButtonX, kDownButtonY));
  m_pDownBtn->addClickEventListener([this](cocos2d::Ref* sender) { ScrollDown(sender); });
  addChild(m_pDownBtn);
}

void SysBoxUIPC::onExit() {
  m_Wheel.stop();
  YndGameLayer::onExit();
}

// A roll over the panel of a box that holds more messages than its lines
// moves the shown range a message a notch, as the buttons do.
bool SysBoxUIPC::Roll(const Vec2& worldPoint, float notches) {
  // A roll is ignored without a panel, or when every message fits, e.g. three messages on three
  // lines.
  if (m_pBox == nullptr || static_cast<int>(m_Messages.size()) <= m_iLineCount) return false;
  const cocos2d::Vec2 at = m_pBox->convertToNodeSpace(worldPoint);
  const cocos2d::Size size = m_pBox->getContentSize();
  // The test is made in the panel's own space, so only points inside its 232 x 65 rectangle count.
  if (at.x < 0 || at.y < 0 || at.x > size.width || at.y > size.height) return false;
  const int steps = cocos2d::WheelListener::wholeNotches(notches);
  // Positive notches move towards later messages and negative ones towards earlier ones; each step
  // stops by itself at the ends.
  for (int i = 0; i < steps; ++i) ScrollDown();
  for (int i = 0; i > steps; --i) ScrollUp();
  return true;
}

cocos2d::Label* SysBoxUIPC::GetLineLabel(int line) const {
  // Null before the first message, since the labels are made then.
  return line >= 0 && line < static_cast<int>(m_vcLabels.size()) ? m_vcLabels[static_cast<std::size_t>(line)]
                                                                  : nullptr;
}

void SysBoxUIPC::AddMessage(const char* text, char colourKind) {
  if (text == nullptr) return;
  // Passing through signed char keeps a kind given as char -1 at -1, which shows white.
  m_Messages.push_back({static_cast<signed char>(colourKind), text});
  while (static_cast<int>(m_Messages.size()) > m_iCapacity) m_Messages.pop_front();
  while (static_cast<int>(m_vcLabels.size()) < m_iLineCount) {
    cocos2d::Label* label = cocos2d::Label::createWithSystemFont("", g_strFontName, kFontSize);
    label->setAnchorPoint(Vec2(0, 0.5f));
    // The labels stand at y 21, 2 and -17, kLineGap apart.
    label->setPosition(Vec2(kLineX, kFirstLineY - kLineGap * static_cast<float>(m_vcLabels.size())));
    addChild(label);
    m_vcLabels.push_back(label);
  }
  m_iLastLine = static_cast<int>(m_Messages.size()) - 1;
  // With 5 messages, last is 4 and first is max(0, 4 - 3 + 1) = 2, so messages 2 to 4 show; with 1
  // message both are 0.
  m_iFirstLine = std::max(0, m_iLastLine - m_iLineCount + 1);
  Refresh();
}

void SysBoxUIPC::ScrollUp(cocos2d::Ref*) {
  if (m_iFirstLine <= 0) return;
  --m_iFirstLine;
  --m_iLastLine;
  Refresh();
}

void SysBoxUIPC::ScrollDown(cocos2d::Ref*) {
  // No messages (last -1), or the newest already shown: nothing moves.
  if (m_iLastLine < 0 || m_iLastLine + 1 >= static_cast<int>(m_Messages.size())) return;
  ++m_iFirstLine;
  ++m_iLastLine;
  Refresh();
}

void SysBoxUIPC::Refresh() {
  // The shown messages' lines as the box wraps them, oldest first.
  struct Line {
    std::string text;
    int kind;
  };
  std::vector<Line> lines;
  // First -1 means no messages yet, so every label is blanked below.
  if (m_iFirstLine >= 0) {
    const int last = std::min(m_iLastLine, static_cast<int>(m_Messages.size()) - 1);
    cocos2d::Label* measure = cocos2d::Label::createWithSystemFont("", g_strFontName, kFontSize);
    measure->setMaxLineWidth(kLineWidth);
    for (int index = m_iFirstLine; index <= last; ++index) {
      const Message& message = m_Messages[static_cast<std::size_t>(index)];
      measure->setString(message.text);
      for (const std::string& text : measure->getLines()) lines.push_back({text, message.kind});
      // A message with no wrapped lines still takes one blank line.
      if (measure->getLines().empty()) lines.push_back({"", message.kind});
    }
  }
  const std::size_t skipped = lines.size() > m_vcLabels.size() ? lines.size() - m_vcLabels.size() : 0;
  for (std::size_t line = 0; line < m_vcLabels.size(); ++line) {
    cocos2d::Label* label = m_vcLabels[line];
    // Lines fill from the top label, so with a single line the lower two labels go blank.
    if (skipped + line >= lines.size()) {
      label->setString("");
      continue;
    }
    const Line& shown = lines[skipped + line];
    label->setString(shown.text);
    label->setColor(ColourOf(shown.kind));
  }
}
