// The face the window draws labels with, for a test without a window that
// judges whether a text fits or where it wraps: while the object lives,
// labels measure with the window's own font cache (the installed font
// fontconfig finds for the program's font names, as on a player's desktop),
// not with the fixed model, which is narrower than that face for digits and
// letters and wider for spaces. The measurer it found before comes back when
// it goes; labels made meanwhile keep their layout until their text changes.
// A test asks Found() first: without the face it would measure nothing real.
// No GoogleTest here.
#pragma once

#include "platform/engine/Label.h"
#include "platform/window/SdlDevice.h"

namespace ddz::test {

class WindowFace {
 public:
  WindowFace() : previous_(&cocos2d::CurrentTextMeasurer()) { cocos2d::SetTextMeasurer(&fonts_); }
  ~WindowFace() { cocos2d::SetTextMeasurer(previous_); }
  WindowFace(const WindowFace&) = delete;
  WindowFace& operator=(const WindowFace&) = delete;

  // Whether a font file was found for the program's font and opens.
  bool Found() { return fonts_.font("", 16) != nullptr; }

 private:
  cocos2d::TextMeasurer* previous_;  // not owned
  ddz::window::FontCache fonts_;
};

}  // namespace ddz::test
