// The window's renderer: draws the engine's draw commands with SDL2, in the
// order they arrive (the engine's draw order). Design coordinates (GL, y up)
// map to the window's pixels through the view's design resolution: the
// design area is scaled to the window and centred, the rest stays black.
//
// Images are drawn as two textured triangles, so any transform of a node
// (scale, rotation, skew) is drawn as it is; colour and opacity tint the
// vertices. Clipping is the pixel rectangle around a clip's world area.
// An image drawn at its own size lies on whole pixels and takes the nearest
// texel; a scaled one is filtered, so the software and the OpenGL renderers
// draw the same picture.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Renderer.h"
#include "platform/window/SdlDevice.h"

namespace cocos2d {
class GLView;
}

namespace ddz::window {

class SdlRenderer : public cocos2d::Renderer {
 public:
  // The frame and design sizes come from the director's view at each frame.
  explicit SdlRenderer(std::shared_ptr<SdlDevice> device);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Every frame is drawn on a canvas the renderer keeps (where the renderer
  // can draw on a texture) and copied to the window at its end, so a frame
  // begun within a damage redraws only that area of the canvas.
  void beginFrame() override;
  void beginFrameWithin(const cocos2d::Rect& worldDamage) override;
  void submit(const cocos2d::DrawCommand& command) override;
  void pushClip(const cocos2d::Rect& worldRect) override;
  void popClip() override;
  void endFrame() override;
  // A frame after a resize, after requestFrame (the window was uncovered) and
  // for the screenshot at the end, even when the scene did not change.
  bool wantsFrame() const override;
  void requestFrame() { _frameWanted = true; }

  // Writes the frame drawn last (JPEG for ".jpg"/".jpeg", else PNG); false
  // (logged, and why in `why`) when it cannot: the image is made in memory
  // and reaches its file in one checked write, a file cut short removed.
  bool saveScreenshot(const std::string& path, std::string* why = nullptr);
  bool saveFrameImage(const std::string& path) override { return saveScreenshot(path); }
  // Written by the last frame before the director ends; `done` then hears ""
  // when it was written, else why not.
  void setScreenshotAtEnd(std::string path, std::function<void(const std::string& error)> done = {}) {
    _screenshotAtEnd = std::move(path);
    _screenshotDone = std::move(done);
  }

  std::size_t commandsLastFrame() const { return _commands; }
  // Design point to window pixel (y down).
  SDL_FPoint toPixels(const cocos2d::Vec2& world) const;

 private:
  void drawImage(const cocos2d::DrawCommand& c, const LoadedTexture& tex, const cocos2d::Rect& quad,
                 const cocos2d::Rect& source, bool rotated, bool flipX, bool flipY);
  void drawColor(const cocos2d::DrawCommand& c, const cocos2d::Rect& quad, SDL_Color color);
  void drawPolygon(const cocos2d::DrawCommand& c, const std::vector<cocos2d::Vec2>& points, SDL_Color color);
  void drawText(const cocos2d::DrawCommand& c);
  void drawAtlas(const cocos2d::DrawCommand& c);
  void drawNineSlice(const cocos2d::DrawCommand& c);
  void drawShapes(const cocos2d::DrawCommand& c);
  void applyClip();
  // Begins a frame on the canvas: the whole of it, or only the damage's
  // pixels when asked and the canvas holds the frame before.
  void begin(bool withinDamage);
  // The canvas at the output's size; false (drawing straight to the window)
  // when the renderer cannot draw on a texture.
  bool useCanvas(int width, int height);
  // Nearest texels for an image drawn at its own size, filtered for a scaled one.
  void useScaleMode(SDL_Texture* texture, bool scaled);

  std::shared_ptr<SdlDevice> _device;
  float _scaleX = 1, _scaleY = 1, _offsetX = 0, _offsetY = 0, _outHeight = 720;
  std::vector<SDL_Rect> _clips;
  std::size_t _commands = 0;
  std::string _screenshotAtEnd;
  std::function<void(const std::string& error)> _screenshotDone;
  SDL_Rect _drawnOutput{0, 0, 0, 0};  // output and frame size of the last frame drawn
  bool _frameWanted = true;
  SDL_Texture* _canvas = nullptr;  // owned
  int _canvasW = 0, _canvasH = 0;
  bool _canvasHoldsFrame = false;  // a whole frame was drawn on it
  cocos2d::Rect _damageWorld;      // of the frame begun within a damage
};

}  // namespace ddz::window
