// Fitting texts into labels.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace cocos2d {
class Label;
class Node;
}  // namespace cocos2d

// The font every system-font label of the client uses ("微软雅黑", UTF-8).
extern std::string g_strSystemFont;
// The same string under the name the table widgets and dialogs use.
extern std::string& g_strFontName;

// Shortens the label's text by whole characters, with "..." appended, until
// its content width is no longer greater than maxWidth (the first character
// and "..." at the least). Nothing happens for a null label, a maxWidth below
// 1 or a text that already fits; a one-character text is left as it is.
void FitLabelToWidth(cocos2d::Label* label, float maxWidth);

// Places a figure on its row by its width, whatever its digits: scaled down
// from `maxScale` (never up) until it fits between `left` and `right` (its
// parent's x), then
// put at the left edge (`align` 0), in the middle (0.5) or at the right edge
// (1) of that room, whatever its anchor. Its y stays. Call it again after
// each change of the figure's text. Nothing happens for a null figure or a
// room narrower than a point.
void FitFigureInRoom(cocos2d::Node* figure, float left, float right, float align, float maxScale = 1.0f);
// The box `node` takes (its bounding box in its parent) in the window's
// points; its bounding box as it stands without a parent.
cocos2d::Rect BoxInWindow(const cocos2d::Node* node);

// The room a figure keeps from the icon or the word before it, and from the
// edge of its panel or of the window.
constexpr float kFigureGap = 8;
constexpr float kFigureMargin = 10;

// How high (points, as drawn) a figure's digits must stand to be read, the
// share of a digit strip's cell height its digits fill, and the share of a
// label's font size the client font's digits stand (16 points high at 22).
constexpr float kLegibleDigitHeight = 16;
constexpr float kStripDigitShare = 0.8f;
constexpr float kLabelDigitShare = 0.72f;
// The least scale at which the figure's digits still read: a label's by its
// digits' share of its font size, a digit strip's by its cell's height. 1
// for a node of neither kind or of no height.
float LegibleFigureScale(const cocos2d::Node* figure);
// The least room (points) the figure needs to be read: its width at
// LegibleFigureScale, or at `maxScale` when that is smaller (a figure set
// smaller than full size from the start never grows). 0 for a null figure.
float LegibleFigureWidth(const cocos2d::Node* figure, float maxScale = 1.0f);

// A count shown as a figure (coins, yuanbao, a fee, a base score, a task's
// reward): none is negative, so a negative one is bad input and is shown as
// 0, with a log line naming `what` and the value.
int ShownCount(int value, const char* what);

// Appends the lines of text broken by character so that each line, measured
// as a label in "Arial" at fontSize, stays narrower than maxWidth. A single
// character wider than maxWidth still makes a line of its own. No line begins
// with a closing mark (cocos2d::ClosesText): the character before the mark
// goes to the next line with it.
void WrapTextToLabels(const char* text, std::vector<std::string>& lines, float maxWidth, float fontSize);
