/*
 * Shortens, wraps, scales and places text and figure nodes to fit a width, measuring real label
 * widths and cutting only at whole UTF-8 characters. Each function works on the node it is given
 * and keeps no state between calls.
 */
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
  // Tries the longest prefix first so the first fit keeps the most text; for "ABCDE" it tries
  // "ABCD..." then "ABC..." down to "A...", which stays even if still too wide.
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
  // Adding the anchor's share of the shown width puts the visible left edge at left plus align
  // times the spare room; width 100, room 80 and maxScale 1 give scale 0.8 and no spare room.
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
  // A font size of 22 gives 22 × 0.72 = 15.84 points of digit, so the scale is 16 / 15.84, about
  // 1.01.
  if (const auto* label = dynamic_cast<const cocos2d::Label*>(figure))
    height = label->getSystemFontSize() * kLabelDigitShare;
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
  const std::vector<std::pair<char32_t, std::string>> chars = cocos2d::SplitUtf8(text);
  const auto join = [&chars](std::size_t from, std::size_t to) {
    std::string joined;
    for (std::size_t k = from; k < to; ++k) joined += chars[k].second;
    return joined;
  };
  std::size_t start = 0;  // the current line holds the characters from here on
  for (std::size_t i = 0; i < chars.size(); ++i) {
    probe->setString(join(start, i + 1));
    // i == start lets one over-wide character stand as a line alone.
    if (probe->getContentSize().width < maxWidth || i == start) continue;
    // The line ends before character i. No line begins with a closing mark:
    // the break moves back before the marks and the character they close.
    std::size_t cut = i;
    while (cut > start && cocos2d::ClosesText(chars[cut].first)) --cut;
    if (cut == start) cut = i;
    // For "AB," overflowing at ",", cut moves back to "B": the line is "A" and "B," begins the
    // next.
    lines.push_back(join(start, cut));
    start = cut;
  }
  if (start < chars.size()) lines.push_back(join(start, chars.size()));
}
