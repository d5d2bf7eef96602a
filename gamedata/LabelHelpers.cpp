#include "gamedata/LabelHelpers.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "gamedata/TextHelpers.h"

std::string g_strSystemFont = "微软雅黑";
std::string& g_strFontName = g_strSystemFont;

void FitLabelToWidth(cocos2d::Label* label, float maxWidth) {
  if (!label || maxWidth < 1.0f || label->getContentSize().width <= maxWidth) return;
  const std::string text = label->getString();
  for (int k = Utf8CharCount(text) - 1; k >= 1; --k) {
    label->setString(ddz::Utf8FirstChars(text, k) + "...");
    if (label->getContentSize().width <= maxWidth) break;
  }
}

void FitFigureInRoom(cocos2d::Node* figure, float left, float right, float align, float maxScale) {
  const float room = right - left;
  if (figure == nullptr || room < 1.0f) return;
  const float width = figure->getContentSize().width;
  const float scale = width * maxScale > room ? room / width : maxScale;
  figure->setScale(scale);
  const float shown = width * scale;
  figure->setPositionX(left + std::clamp(align, 0.0f, 1.0f) * (room - shown) + figure->getAnchorPoint().x * shown);
}

cocos2d::Rect BoxInWindow(const cocos2d::Node* node) {
  const cocos2d::Rect box = node->getBoundingBox();
  const cocos2d::Node* parent = node->getParent();
  if (parent == nullptr) return box;
  const cocos2d::Vec2 a = parent->convertToWorldSpace(box.origin);
  const cocos2d::Vec2 b = parent->convertToWorldSpace(cocos2d::Vec2(box.getMaxX(), box.getMaxY()));
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

float LegibleFigureScale(const cocos2d::Node* figure) {
  if (figure == nullptr) return 1.0f;
  float height = figure->getContentSize().height * kStripDigitShare;
  if (const auto* label = dynamic_cast<const cocos2d::Label*>(figure)) height = label->getSystemFontSize();
  return height > 0 ? kLegibleDigitHeight / height : 1.0f;
}

float LegibleFigureWidth(const cocos2d::Node* figure, float maxScale) {
  if (figure == nullptr) return 0;
  return figure->getContentSize().width * std::min(maxScale, LegibleFigureScale(figure));
}

int ShownCount(int value, const char* what) {
  if (value >= 0) return value;
  cocos2d::log("%s: %d is no count, shown as 0", what, value);
  return 0;
}

void WrapTextToLabels(const char* text, std::vector<std::string>& lines, float maxWidth, float fontSize) {
  if (!text) return;
  cocos2d::Label* probe = cocos2d::Label::createWithSystemFont("", "Arial", fontSize);
  std::vector<std::string> chars;
  SplitUtf8Chars(text, chars);
  std::string line;
  for (const std::string& ch : chars) {
    const std::string candidate = line + ch;
    probe->setString(candidate);
    if (probe->getContentSize().width >= maxWidth) {
      if (!line.empty()) lines.push_back(line);
      line = ch;
    } else {
      line = candidate;
    }
  }
  if (!line.empty()) lines.push_back(line);
}
