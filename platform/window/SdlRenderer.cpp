#include "platform/window/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Log.h"
#include "platform/os/FileIo.h"
#include "platform/window/NineSlice.h"

namespace ddz::window {

using cocos2d::DrawCommand;
using cocos2d::Rect;
using cocos2d::Vec2;

namespace {

SDL_Color Tint(const DrawCommand& c, float alpha = 1.0f) {
  return {c.color.r, c.color.g, c.color.b, static_cast<Uint8>(std::lround(c.opacity * std::clamp(alpha, 0.0f, 1.0f)))};
}

SDL_BlendMode BlendOf(const cocos2d::BlendFunc& f) {
  if (f.src == cocos2d::GL_ONE && f.dst == cocos2d::GL_ZERO) return SDL_BLENDMODE_NONE;
  if (f.dst == cocos2d::GL_ONE) return SDL_BLENDMODE_ADD;
  return SDL_BLENDMODE_BLEND;  // the images are straight alpha: both alpha functions blend alike
}

// An opaque image blended at full opacity covers what lies under it: a copy
// draws the same pixels, and the software renderer copies far faster than
// it blends.
SDL_BlendMode BlendOf(const cocos2d::BlendFunc& f, const LoadedTexture& tex, Uint8 alpha) {
  const SDL_BlendMode mode = BlendOf(f);
  return mode == SDL_BLENDMODE_BLEND && tex.opaque && alpha == 255 ? SDL_BLENDMODE_NONE : mode;
}

const int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// Whether an image drawn `drawnW` x `drawnH` window pixels from a source of
// `sourceW` x `sourceH` texels is drawn at another size than its own.
bool Scaled(float drawnW, float drawnH, float sourceW, float sourceH) {
  constexpr float kHalfPixel = 0.5f;
  return std::fabs(drawnW - sourceW) > kHalfPixel || std::fabs(drawnH - sourceH) > kHalfPixel;
}

}  // namespace

// An image drawn at its own size takes the nearest texel; a scaled one is
// filtered. Nearest sampling of a scaled image puts many samples on the very
// edges between texels (at half size every one of them), and a GPU then
// rounds to either side, differently across a quad: the bottom cards' backs
// at half size lost their lattice on part of each back on the OpenGL
// renderer, while the software renderer drew it whole. Filtering changes
// smoothly across a texel's edge, so every renderer draws the same picture.
void SdlRenderer::useScaleMode(SDL_Texture* texture, bool scaled) {
  const SDL_ScaleMode wanted = scaled ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
  SDL_ScaleMode now = SDL_ScaleModeNearest;
  if (SDL_GetTextureScaleMode(texture, &now) == 0 && now == wanted) return;
  // The mode is the texture's, not the draw's: draws of it still queued take
  // the mode they were given.
  SDL_RenderFlush(_device->renderer());
  SDL_SetTextureScaleMode(texture, wanted);
}

SdlRenderer::SdlRenderer(std::shared_ptr<SdlDevice> device) : _device(std::move(device)) {}

SDL_FPoint SdlRenderer::toPixels(const Vec2& p) const {
  return {_offsetX + p.x * _scaleX, _outHeight - (_offsetY + p.y * _scaleY)};
}

SdlRenderer::~SdlRenderer() {
  if (_canvas != nullptr) SDL_DestroyTexture(_canvas);
}

void SdlRenderer::beginFrame() { begin(false); }

void SdlRenderer::beginFrameWithin(const Rect& worldDamage) {
  _damageWorld = worldDamage;
  begin(true);
}

bool SdlRenderer::useCanvas(int width, int height) {
  SDL_Renderer* r = _device->renderer();
  if (_canvas != nullptr && (_canvasW != width || _canvasH != height)) {
    SDL_DestroyTexture(_canvas);
    _canvas = nullptr;
  }
  if (_canvas == nullptr) {
    _canvasHoldsFrame = false;
    if (!SDL_RenderTargetSupported(r)) return false;
    _canvas = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (_canvas == nullptr) return false;
    _canvasW = width, _canvasH = height;
    SDL_SetTextureBlendMode(_canvas, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(_canvas, SDL_ScaleModeNearest);
  }
  return SDL_SetRenderTarget(r, _canvas) == 0;
}

void SdlRenderer::begin(bool withinDamage) {
  _commands = 0;
  _clips.clear();
  SDL_Renderer* r = _device->renderer();
  int outW = 1280, outH = 720;
  SDL_GetRendererOutputSize(r, &outW, &outH);
  const cocos2d::GLView* view = cocos2d::Director::getInstance()->getOpenGLView();
  const cocos2d::Size frame = view ? view->getFrameSize() : cocos2d::Size(outW, outH);
  const cocos2d::Size design = view ? view->getDesignResolutionSize() : frame;
  // The view's scale is in window points; the output may have more pixels (high DPI).
  const float dpiX = frame.width > 0 ? outW / frame.width : 1, dpiY = frame.height > 0 ? outH / frame.height : 1;
  _scaleX = (view ? view->getScaleX() : 1) * dpiX;
  _scaleY = (view ? view->getScaleY() : 1) * dpiY;
  _offsetX = (outW - design.width * _scaleX) / 2;
  _offsetY = (outH - design.height * _scaleY) / 2;
  _outHeight = static_cast<float>(outH);
  _drawnOutput = {outW, outH, static_cast<int>(frame.width), static_cast<int>(frame.height)};
  _frameWanted = false;
  const bool canvas = useCanvas(outW, outH);
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  if (!withinDamage || !canvas || !_canvasHoldsFrame) {
    SDL_RenderClear(r);
    _canvasHoldsFrame = canvas;
    return;
  }
  // Only the damage, a pixel wider on each side for filtered edges; every
  // clip of the frame lies within it.
  const SDL_FPoint a = toPixels(_damageWorld.origin);
  const SDL_FPoint b = toPixels(Vec2(_damageWorld.getMaxX(), _damageWorld.getMaxY()));
  SDL_Rect area{static_cast<int>(std::floor(std::min(a.x, b.x))) - 1, static_cast<int>(std::floor(std::min(a.y, b.y))) - 1,
                0, 0};
  area.w = static_cast<int>(std::ceil(std::max(a.x, b.x))) + 1 - area.x;
  area.h = static_cast<int>(std::ceil(std::max(a.y, b.y))) + 1 - area.y;
  const SDL_Rect whole{0, 0, outW, outH};
  if (!SDL_IntersectRect(&area, &whole, &area)) area = SDL_Rect{0, 0, 0, 0};
  _clips.push_back(area);
  applyClip();
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_RenderFillRect(r, &area);
}

bool SdlRenderer::wantsFrame() const {
  if (_frameWanted) return true;
  const cocos2d::Director* director = cocos2d::Director::getInstanceIfAlive();
  if (!_screenshotAtEnd.empty() && director && director->isEndRequested()) return true;
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(_device->renderer(), &outW, &outH);
  const cocos2d::GLView* view = director ? director->getOpenGLView() : nullptr;
  const cocos2d::Size frame = view ? view->getFrameSize() : cocos2d::Size(outW, outH);
  const SDL_Rect now{outW, outH, static_cast<int>(frame.width), static_cast<int>(frame.height)};
  return now.x != _drawnOutput.x || now.y != _drawnOutput.y || now.w != _drawnOutput.w || now.h != _drawnOutput.h;
}

void SdlRenderer::endFrame() {
  if (!_screenshotAtEnd.empty()) {
    const cocos2d::Director* director = cocos2d::Director::getInstanceIfAlive();
    if (director && director->isEndRequested()) {
      std::string why;
      saveScreenshot(_screenshotAtEnd, &why);
      _screenshotAtEnd.clear();
      if (_screenshotDone) {
        _screenshotDone(why);
        _screenshotDone = nullptr;
      }
    }
  }
  SDL_Renderer* r = _device->renderer();
  if (_canvas != nullptr && SDL_GetRenderTarget(r) == _canvas) {
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderCopy(r, _canvas, nullptr, nullptr);
  }
  SDL_RenderPresent(r);
}

namespace {

// An SDL stream into memory that grows as the image is written, so the image
// reaches its file in one checked write (SDL_image's own file stream does not
// check its writes nor its close).
struct GrowingBytes {
  std::string bytes;
  std::size_t at = 0;
};

Sint64 BytesSize(SDL_RWops* rw) {
  return static_cast<Sint64>(static_cast<GrowingBytes*>(rw->hidden.unknown.data1)->bytes.size());
}

Sint64 BytesSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  auto* out = static_cast<GrowingBytes*>(rw->hidden.unknown.data1);
  const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(out->at)
                                                                        : static_cast<Sint64>(out->bytes.size());
  if (base + offset < 0) return SDL_SetError("seek before the start");
  out->at = static_cast<std::size_t>(base + offset);
  return static_cast<Sint64>(out->at);
}

size_t BytesRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t BytesWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  auto* out = static_cast<GrowingBytes*>(rw->hidden.unknown.data1);
  const std::size_t n = size * count;
  if (out->bytes.size() < out->at + n) out->bytes.resize(out->at + n);
  if (n > 0) std::memcpy(out->bytes.data() + out->at, data, n);
  out->at += n;
  return count;
}

int BytesClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

bool SdlRenderer::saveScreenshot(const std::string& path, std::string* why) {
  SDL_Renderer* r = _device->renderer();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  // The frame is read from the canvas when it is drawn there (the window's
  // buffer after a present holds nothing to rely on).
  SDL_Texture* target = SDL_GetRenderTarget(r);
  const bool fromCanvas = _canvas != nullptr && _canvasHoldsFrame && target != _canvas;
  if (fromCanvas) SDL_SetRenderTarget(r, _canvas);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  std::string error;
  if (s == nullptr || SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0)
    error = std::string("the frame cannot be read: ") + SDL_GetError();
  if (fromCanvas) SDL_SetRenderTarget(r, target);
  auto endsWith = [&path](const char* ext) {
    const std::size_t n = std::strlen(ext);
    if (path.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i) {
      if (std::tolower(static_cast<unsigned char>(path[path.size() - n + i])) != ext[i]) return false;
    }
    return true;
  };
  const bool jpeg = endsWith(".jpg") || endsWith(".jpeg");
  GrowingBytes image;
  if (error.empty()) {
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) {
      error = std::string("no memory for the image: ") + SDL_GetError();
    } else {
      rw->type = SDL_RWOPS_UNKNOWN;
      rw->size = BytesSize;
      rw->seek = BytesSeek;
      rw->read = BytesRead;
      rw->write = BytesWrite;
      rw->close = BytesClose;
      rw->hidden.unknown.data1 = &image;
      const int encoded = jpeg ? IMG_SaveJPG_RW(s, rw, 0, 90) : IMG_SavePNG_RW(s, rw, 0);
      SDL_RWclose(rw);
      if (encoded != 0 || image.bytes.empty()) error = std::string("the image cannot be made: ") + SDL_GetError();
    }
  }
  if (error.empty()) ddz::os::WriteWholeFile(path, image.bytes, error);
  if (error.empty()) {
    cocos2d::log("screenshot %dx%d written to %s", w, h, path.c_str());
  } else {
    cocos2d::log("screenshot %dx%d not written to %s (%s)", w, h, path.c_str(), error.c_str());
  }
  if (s) SDL_FreeSurface(s);
  if (why != nullptr) *why = error;
  return error.empty();
}

// ---------------------------------------------------------------- clipping

void SdlRenderer::pushClip(const Rect& world) {
  const SDL_FPoint a = toPixels(world.origin);
  const SDL_FPoint b = toPixels(Vec2(world.origin.x + world.size.width, world.origin.y + world.size.height));
  SDL_Rect rect{static_cast<int>(std::floor(std::min(a.x, b.x))), static_cast<int>(std::floor(std::min(a.y, b.y))), 0, 0};
  rect.w = static_cast<int>(std::ceil(std::max(a.x, b.x))) - rect.x;
  rect.h = static_cast<int>(std::ceil(std::max(a.y, b.y))) - rect.y;
  if (!_clips.empty()) {
    SDL_Rect inner{};
    if (!SDL_IntersectRect(&rect, &_clips.back(), &inner)) inner = SDL_Rect{rect.x, rect.y, 0, 0};
    rect = inner;
  }
  _clips.push_back(rect);
  applyClip();
}

void SdlRenderer::popClip() {
  if (!_clips.empty()) _clips.pop_back();
  applyClip();
}

void SdlRenderer::applyClip() {
  SDL_Renderer* r = _device->renderer();
  if (_clips.empty()) {
    SDL_RenderSetClipRect(r, nullptr);
  } else if (_clips.back().w <= 0 || _clips.back().h <= 0) {
    const SDL_Rect none{-2, -2, 1, 1};  // an empty clip shows nothing
    SDL_RenderSetClipRect(r, &none);
  } else {
    SDL_RenderSetClipRect(r, &_clips.back());
  }
}

// ---------------------------------------------------------------- commands

void SdlRenderer::submit(const DrawCommand& c) {
  ++_commands;
  if (c.opacity == 0) return;
  switch (c.kind) {
    case cocos2d::DrawKind::Color:
      drawColor(c, Rect(0, 0, c.size.width, c.size.height), Tint(c));
      break;
    case cocos2d::DrawKind::Image:
      if (const LoadedTexture* tex = _device->image(c.texture))
        drawImage(c, *tex, c.quad, c.textureRect, c.rotated, c.flippedX, c.flippedY);
      break;
    case cocos2d::DrawKind::NineSlice:
      drawNineSlice(c);
      break;
    case cocos2d::DrawKind::Text:
      drawText(c);
      break;
    case cocos2d::DrawKind::Atlas:
      drawAtlas(c);
      break;
    case cocos2d::DrawKind::Shapes:
      drawShapes(c);
      break;
  }
}

void SdlRenderer::drawImage(const DrawCommand& c, const LoadedTexture& tex, const Rect& quad, const Rect& src,
                            bool rotated, bool flipX, bool flipY) {
  if (quad.size.width <= 0 || quad.size.height <= 0 || tex.width <= 0 || tex.height <= 0) return;
  // Corners in node space: bottom-left, bottom-right, top-right, top-left.
  const Vec2 corners[4] = {quad.origin, Vec2(quad.origin.x + quad.size.width, quad.origin.y),
                           Vec2(quad.origin.x + quad.size.width, quad.origin.y + quad.size.height),
                           Vec2(quad.origin.x, quad.origin.y + quad.size.height)};
  // Texture corners in pixels (y down) for the same four corners.
  const float x = src.origin.x, y = src.origin.y, w = src.size.width, h = src.size.height;
  SDL_FPoint uv[4];
  if (!rotated) {
    uv[0] = {x, y + h}, uv[1] = {x + w, y + h}, uv[2] = {x + w, y}, uv[3] = {x, y};
  } else {
    // Stored turned clockwise: the frame's top edge is the region's right edge.
    uv[0] = {x, y}, uv[1] = {x, y + w}, uv[2] = {x + h, y + w}, uv[3] = {x + h, y};
  }
  if (flipX) std::swap(uv[0], uv[1]), std::swap(uv[3], uv[2]);
  if (flipY) std::swap(uv[0], uv[3]), std::swap(uv[1], uv[2]);
  const SDL_Color tint = Tint(c);
  SDL_FPoint px[4];
  for (int i = 0; i < 4; ++i) px[i] = toPixels(c.transform.apply(corners[i]));
  SDL_SetTextureBlendMode(tex.texture, BlendOf(c.blend, tex, tint.a));

  // A quad that is a rectangle on screen (any scale, rotation or mirror, no
  // skew) is a plain copy: exact on every renderer. Skewed ones are triangles.
  const SDL_FPoint ex{px[1].x - px[0].x, px[1].y - px[0].y}, ey{px[3].x - px[0].x, px[3].y - px[0].y};
  const float dw = std::hypot(ex.x, ex.y), dh = std::hypot(ey.x, ey.y);
  // A turned one is drawn as triangles too: the software renderer then maps
  // only the pixels inside the clip, where a turned copy turns the whole image.
  const bool squareToWindow = (std::fabs(ex.y) <= 1e-3f * dw && std::fabs(ey.x) <= 1e-3f * dh) ||
                              (std::fabs(ex.x) <= 1e-3f * dw && std::fabs(ey.y) <= 1e-3f * dh);
  if (!rotated && squareToWindow && dw > 0 && dh > 0 && std::fabs(ex.x * ey.x + ex.y * ey.y) <= 1e-3f * dw * dh) {
    // Normally the node's up is the screen's up (cross < 0); otherwise the image is mirrored.
    const bool mirrored = ex.x * ey.y - ex.y * ey.x > 0;
    int flip = SDL_FLIP_NONE;
    if (flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (flipY != mirrored) flip |= SDL_FLIP_VERTICAL;
    const SDL_Rect source{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                          static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
    const SDL_FPoint centre{px[0].x + (ex.x + ey.x) / 2, px[0].y + (ex.y + ey.y) / 2};
    SDL_FRect dest{centre.x - dw / 2, centre.y - dh / 2, dw, dh};
    double angle = std::atan2(ex.y, ex.x) * 180.0 / 3.14159265358979;
    if (std::fabs(ex.y) <= 1e-3f * dw && std::fabs(ey.x) <= 1e-3f * dh) {
      // Square to the window: a mirror is a flip, not a half turn, which
      // would land the image a rounding pixel off its unmirrored twin (the
      // two halves of a panel laid mirrored would not meet).
      flip = SDL_FLIP_NONE;
      if ((ex.x < 0) != flipX) flip |= SDL_FLIP_HORIZONTAL;
      if ((ey.y > 0) != flipY) flip |= SDL_FLIP_VERTICAL;
      angle = 0;
    }
    const bool scaled = Scaled(dw, dh, w, h);
    if (!scaled && std::fabs(angle) < 1e-3) {
      // At its own size on whole pixels: each pixel's centre is a texel's
      // centre, never the edge between two (which a GPU rounds either way).
      dest = {std::round(dest.x), std::round(dest.y), w, h};
    }
    useScaleMode(tex.texture, scaled);
    SDL_SetTextureColorMod(tex.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex.texture, tint.a);
    if (flip == SDL_FLIP_NONE && std::fabs(angle) < 1e-3)
      SDL_RenderCopyF(_device->renderer(), tex.texture, &source, &dest);  // the fast path of every renderer
    else
      SDL_RenderCopyExF(_device->renderer(), tex.texture, &source, &dest, angle, nullptr,
                        static_cast<SDL_RendererFlip>(flip));
    return;
  }
  useScaleMode(tex.texture, Scaled(dw, dh, w, h));  // a frame turned in its sheet keeps w along ex
  SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex.texture, 255);
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    v[i].position = px[i];
    v[i].color = tint;
    v[i].tex_coord = {uv[i].x / tex.width, uv[i].y / tex.height};
  }
  SDL_RenderGeometry(_device->renderer(), tex.texture, v, 4, kQuadIndices, 6);
}

void SdlRenderer::drawColor(const DrawCommand& c, const Rect& quad, SDL_Color color) {
  if (quad.size.width <= 0 || quad.size.height <= 0 || color.a == 0) return;
  const Vec2 corners[4] = {quad.origin, Vec2(quad.origin.x + quad.size.width, quad.origin.y),
                           Vec2(quad.origin.x + quad.size.width, quad.origin.y + quad.size.height),
                           Vec2(quad.origin.x, quad.origin.y + quad.size.height)};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {toPixels(c.transform.apply(corners[i])), color, {0, 0}};
  SDL_Renderer* r = _device->renderer();
  SDL_SetRenderDrawBlendMode(r, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  // Square to the window (a dimming layer, a panel's plate): a filled
  // rectangle of the pixels whose centres lie inside, as the triangles would
  // fill, which the software renderer fills far faster.
  const bool square = (v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
                       v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x) ||
                      (v[0].position.x == v[1].position.x && v[1].position.y == v[2].position.y &&
                       v[2].position.x == v[3].position.x && v[3].position.y == v[0].position.y);
  if (square) {
    const float x0 = std::min(v[0].position.x, v[2].position.x), x1 = std::max(v[0].position.x, v[2].position.x);
    const float y0 = std::min(v[0].position.y, v[2].position.y), y1 = std::max(v[0].position.y, v[2].position.y);
    const int left = static_cast<int>(std::ceil(x0 - 0.5f)), right = static_cast<int>(std::ceil(x1 - 0.5f));
    const int top = static_cast<int>(std::ceil(y0 - 0.5f)), bottom = static_cast<int>(std::ceil(y1 - 0.5f));
    if (right <= left || bottom <= top) return;
    const SDL_Rect pixels{left, top, right - left, bottom - top};
    SDL_SetRenderDrawColor(r, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(r, &pixels);
    return;
  }
  SDL_RenderGeometry(r, nullptr, v, 4, kQuadIndices, 6);
}

void SdlRenderer::drawPolygon(const DrawCommand& c, const std::vector<Vec2>& points, SDL_Color color) {
  if (points.size() < 3 || color.a == 0) return;
  std::vector<SDL_Vertex> v;
  for (const Vec2& p : points) v.push_back({toPixels(c.transform.apply(p - c.quad.origin)), color, {0, 0}});
  std::vector<int> indices;
  for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
  SDL_RenderGeometry(_device->renderer(), nullptr, v.data(), static_cast<int>(v.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

void SdlRenderer::drawText(const DrawCommand& c) {
  if (!c.lines || c.lines->empty() || c.fontSize <= 0) return;
  // Rendered at the window's scale, so text stays sharp in a large window.
  const float scale = std::max(_scaleY, 0.1f);
  const int px = std::max(1, static_cast<int>(std::lround(c.fontSize * scale)));
  const float pxToDesign = c.fontSize / static_cast<float>(px);
  const float lineHeight = cocos2d::TextLineHeight(c);
  const float top = cocos2d::TextLinesTop(c);
  for (std::size_t i = 0; i < c.lines->size(); ++i) {
    const LoadedTexture* t = _device->text(c.font, px, (*c.lines)[i]);
    if (!t) continue;
    const float w = t->width * pxToDesign, h = t->height * pxToDesign;
    const float x = cocos2d::TextLineLeft(c, w);
    const float lineTop = top - lineHeight * static_cast<float>(i);
    const float y = lineTop - lineHeight / 2 - h / 2;
    drawImage(c, *t, Rect(x, y, w, h), Rect(0, 0, static_cast<float>(t->width), static_cast<float>(t->height)), false,
              false, false);
  }
}

void SdlRenderer::drawAtlas(const DrawCommand& c) {
  const LoadedTexture* tex = _device->image(c.texture);
  if (!tex || c.itemWidth <= 0 || c.itemHeight <= 0) return;
  const int perRow = std::max(1, tex->width / c.itemWidth);
  const float iw = static_cast<float>(c.itemWidth), ih = static_cast<float>(c.itemHeight);
  int k = 0;
  for (unsigned char ch : c.what) {
    const int glyph = static_cast<int>(ch) - c.startChar;
    if (glyph >= 0) {
      const Rect src(static_cast<float>(glyph % perRow) * iw, static_cast<float>(glyph / perRow) * ih, iw, ih);
      if (src.origin.y + ih <= static_cast<float>(tex->height))
        drawImage(c, *tex, Rect(static_cast<float>(k) * iw, 0, iw, ih), src, false, false, false);
    }
    ++k;
  }
}

void SdlRenderer::drawNineSlice(const DrawCommand& c) {
  const LoadedTexture* tex = _device->image(c.texture);
  if (!tex) return;
  const Rect& r = c.textureRect;
  const int W = static_cast<int>(std::lround(r.size.width)), H = static_cast<int>(std::lround(r.size.height));
  const float cw = c.size.width, ch = c.size.height;
  if (c.rotated || W <= 0 || H <= 0) {
    drawImage(c, *tex, c.quad, r, c.rotated, false, false);
    return;
  }
  if (cw <= 0 || ch <= 0) return;
  const NineSliceCaps caps = CapsOf(c.capInsets, W, H);
  const int originX = static_cast<int>(std::lround(r.origin.x)), originY = static_cast<int>(std::lround(r.origin.y));
  // Upright on screen (any scale and place): the pieces are whole-pixel
  // copies between shared lines.
  const SDL_FPoint bl = toPixels(c.transform.apply(Vec2(0, 0)));
  const SDL_FPoint br = toPixels(c.transform.apply(Vec2(cw, 0)));
  const SDL_FPoint tl = toPixels(c.transform.apply(Vec2(0, ch)));
  constexpr float kEps = 1e-3f;
  if (std::fabs(br.y - bl.y) <= kEps && std::fabs(tl.x - bl.x) <= kEps && br.x > bl.x && tl.y < bl.y) {
    const SDL_FRect dest{tl.x, tl.y, br.x - bl.x, bl.y - tl.y};
    const SDL_Color tint = Tint(c);
    SDL_SetTextureBlendMode(tex->texture, BlendOf(c.blend, *tex, tint.a));
    SDL_SetTextureColorMod(tex->texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex->texture, tint.a);
    for (const NineSlicePiece& p : NineSlicePieces(W, H, caps, cocos2d::Size(cw, ch), dest)) {
      if (p.source.w <= 0 || p.source.h <= 0 || p.dest.w <= 0 || p.dest.h <= 0) continue;
      const SDL_Rect source{originX + p.source.x, originY + p.source.y, p.source.w, p.source.h};
      useScaleMode(tex->texture, Scaled(static_cast<float>(p.dest.w), static_cast<float>(p.dest.h),
                                        static_cast<float>(p.source.w), static_cast<float>(p.source.h)));
      SDL_RenderCopy(_device->renderer(), tex->texture, &source, &p.dest);
    }
    return;
  }
  // Turned or skewed: quads on the same shared lines, in node space (y up).
  const NineSliceAxis x = SplitNineSliceAxis(W, caps.left, caps.right, cw);
  const NineSliceAxis y = SplitNineSliceAxis(H, caps.top, caps.bottom, ch);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const Rect quad(x.box[col], ch - y.box[row + 1], x.box[col + 1] - x.box[col], y.box[row + 1] - y.box[row]);
      const Rect src(static_cast<float>(originX + x.source[col]), static_cast<float>(originY + y.source[row]),
                     static_cast<float>(x.source[col + 1] - x.source[col]),
                     static_cast<float>(y.source[row + 1] - y.source[row]));
      if (src.size.width > 0 && src.size.height > 0) drawImage(c, *tex, quad, src, false, false, false);
    }
  }
}

void SdlRenderer::drawShapes(const DrawCommand& c) {
  if (!c.shapes) return;
  auto colour = [&](const cocos2d::Color4F& f) {
    return SDL_Color{static_cast<Uint8>(std::lround(std::clamp(f.r, 0.0f, 1.0f) * 255)),
                     static_cast<Uint8>(std::lround(std::clamp(f.g, 0.0f, 1.0f) * 255)),
                     static_cast<Uint8>(std::lround(std::clamp(f.b, 0.0f, 1.0f) * 255)),
                     static_cast<Uint8>(std::lround(std::clamp(f.a, 0.0f, 1.0f) * c.opacity))};
  };
  // A line as a thin polygon of the given half width.
  auto line = [&](Vec2 a, Vec2 b, float half, SDL_Color col) {
    Vec2 d = b - a;
    const float len = std::hypot(d.x, d.y);
    if (len <= 0) return;
    const Vec2 n(-d.y / len * half, d.x / len * half);
    drawPolygon(c, {a + n, b + n, b - n, a - n}, col);
  };
  SDL_SetRenderDrawBlendMode(_device->renderer(), SDL_BLENDMODE_BLEND);
  for (const cocos2d::DrawShape& s : *c.shapes) {
    if (s.kind == "solidRect" && s.points.size() == 2) {
      const Vec2 a = s.points[0], b = s.points[1];
      drawPolygon(c, {a, Vec2(b.x, a.y), b, Vec2(a.x, b.y)}, colour(s.fill));
    } else if (s.kind == "rect" && s.points.size() == 2) {
      const Vec2 a = s.points[0], b = s.points[1];
      const Vec2 corners[4] = {a, Vec2(b.x, a.y), b, Vec2(a.x, b.y)};
      for (int i = 0; i < 4; ++i) line(corners[i], corners[(i + 1) % 4], 0.5f, colour(s.border));
    } else if (s.kind == "dot" && s.points.size() == 2) {
      const Vec2 centre = (s.points[0] + s.points[1]) * 0.5f;
      const float radius = (s.points[1].x - s.points[0].x) / 2;
      std::vector<Vec2> circle;
      for (int i = 0; i < 24; ++i) {
        const float a = static_cast<float>(i) / 24 * 6.2831853f;
        circle.emplace_back(centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius);
      }
      drawPolygon(c, circle, colour(s.fill));
    } else if (s.kind == "segment" && s.points.size() == 2) {
      line(s.points[0], s.points[1], std::max(s.borderWidth, 0.5f), colour(s.border));
    } else if (s.kind == "polygon") {
      drawPolygon(c, s.points, colour(s.fill));
      if (s.borderWidth > 0)
        for (std::size_t i = 0; i < s.points.size(); ++i)
          line(s.points[i], s.points[(i + 1) % s.points.size()], s.borderWidth / 2, colour(s.border));
    }
  }
}

}  // namespace ddz::window
