// The system message box inside the classic PC bottom bar: the latest
// messages of the table (own results, broadcast notices, system texts) as
// coloured lines, three at a time, scrolled with an up and a down button, or
// a message a notch by the mouse wheel over its panel (rolled towards the
// player, the later ones).
//
// It holds at most kCapacity messages: a new one is appended at the end and
// the oldest go. After each new message the window shows the last three.
// Colour kinds: 0 blue, 1 yellow, 2 green, 3 red, anything else (-1 for
// system texts) white.
//
// The bottom bar places the box in the free right end of its strip. The box
// stands on a panel of its own, from the strip's foot to a little over its
// top: three lines of kFontSize need more height than the strip has inside
// its frame. A message wider than the room left of the buttons wraps onto
// further lines of the same size; the three line labels show the last three
// lines of the shown messages.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/framework/YndGameLayer.h"

namespace cocos2d {
class Label;
namespace ui {
class Button;
class Scale9Sprite;
}  // namespace ui
}  // namespace cocos2d

class SysBoxUIPC : public YndGameLayer {
 public:
  static constexpr int kLineCount = 3;
  static constexpr int kCapacity = 100;
  static constexpr float kFontSize = 16;
  // Places in the box's space; the box's origin lies 30 above the bar
  // strip's foot (its top 26 above), the strip's right end 232 to the right
  // of it. The panel runs from the strip's foot to kBoxRoom over the first
  // line's top, the whole width of the strip's end; the two buttons stand
  // beside the middle line.
  static constexpr float kLineX = 10;
  static constexpr float kFirstLineY = 21;
  static constexpr float kLineGap = 19;
  static constexpr float kBoxFoot = -30;
  static constexpr float kBoxRoom = 6;
  static constexpr float kBoxTop = kFirstLineY + kFontSize / 2 + kBoxRoom;
  static constexpr float kBoxWidth = 232;
  static constexpr const char* kBoxFrame = "qorvddzpc_main_bg_2.png";
  static constexpr float kButtonX = 212;
  static constexpr float kButtonHalf = 12;  // the buttons are 24 x 24
  static constexpr float kUpButtonY = kFirstLineY - kLineGap + 12;
  static constexpr float kDownButtonY = kFirstLineY - kLineGap - 12;
  // The room of a line: up to 4 short of the buttons.
  static constexpr float kLineWidth = kButtonX - kButtonHalf - 4 - kLineX;

  struct Message {
    int kind = -1;
    std::string text;
  };

  static SysBoxUIPC* create();
  static cocos2d::Color3B ColourOf(int kind);

  void onEnter() override;
  void onExit() override;

  // Appends a line (nothing for a null text) and shows the last lines.
  void AddMessage(const char* text, char colourKind);
  // The shown range one line up or down, within the held messages.
  void ScrollUp(cocos2d::Ref* sender = nullptr);
  void ScrollDown(cocos2d::Ref* sender = nullptr);
  // Writes the last lines of the shown range, wrapped to kLineWidth, into
  // the line labels, each in its message's colour.
  void Refresh();

  const std::deque<Message>& GetMessages() const { return m_Messages; }
  int GetFirstLine() const { return m_iFirstLine; }
  int GetLastLine() const { return m_iLastLine; }
  cocos2d::Label* GetLineLabel(int line) const;
  cocos2d::ui::Scale9Sprite* GetBox() const { return m_pBox; }

 private:
  SysBoxUIPC() = default;
  bool Roll(const cocos2d::Vec2& worldPoint, float notches);

  int m_iFirstLine = -1;
  int m_iLastLine = -1;
  int m_iLineCount = kLineCount;
  int m_iCapacity = kCapacity;
  std::deque<Message> m_Messages;
  std::vector<cocos2d::Label*> m_vcLabels;  // children of the box, made on first use
  cocos2d::ui::Scale9Sprite* m_pBox = nullptr;  // children of the box
  cocos2d::ui::Button* m_pUpBtn = nullptr;
  cocos2d::ui::Button* m_pDownBtn = nullptr;
  cocos2d::WheelListener m_Wheel;
};
