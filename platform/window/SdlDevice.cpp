/*
 * Implements the window's SDL resources. FontCache opens fonts found through a fontconfig lookup
 * and keeps them by file and pixel size, along with scaled glyph advances. SdlDevice starts SDL
 * video, opens the window and a renderer, and caches image textures by path and text textures by
 * "family|size|line". Textures belong to the renderer, so the destructor frees them before it and
 * then quits the video subsystem that open started. A pointer from text() holds only until a later
 * call fills the cache and clears it.
 */
#include "platform/window/SdlDevice.h"

#include <SDL_image.h>

#include <cmath>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/window/FontLookup.h"

namespace ddz::window {

namespace {
// Reaching this bound drops the whole text cache at once rather than one entry.
constexpr std::size_t kMaxCachedTexts = 512;
}

// ---------------------------------------------------------------- fonts

FontCache::FontCache() {
  // SDL_ttf counts its starts: each cache starts it once and ends it once,
  // so one cache going leaves another's fonts working.
  _ttfStarted = TTF_Init() == 0;
  // When SDL_ttf does not start, font() returns null for every request and advances come from the
  // fixed measurer.
  if (!_ttfStarted) cocos2d::log("SDL_ttf does not start: %s", TTF_GetError());
}

FontCache::~FontCache() {
  // Fonts that failed to open are stored as null and skipped here.
  for (auto& [key, f] : _fonts)
    if (f) TTF_CloseFont(f);
  if (_ttfStarted) TTF_Quit();
}

TTF_Font* FontCache::font(const std::string& family, int pixelSize) {
  if (!_ttfStarted) return nullptr;
  // Family lookups are cached, failures as an empty path, so fontconfig is asked and the miss
  // logged once per family.
  auto file = _files.find(family);
  if (file == _files.end()) {
    file = _files.emplace(family, FindFontFile(family)).first;
    if (file->second.empty()) cocos2d::log("no font for [%s]: fontconfig found none", family.c_str());
  }
  if (file->second.empty()) return nullptr;
  // Keying by file lets two families that resolve to one file share an opened font.
  pixelSize = std::max(pixelSize, 1);
  const auto key = std::make_pair(file->second, pixelSize);
  auto it = _fonts.find(key);
  if (it != _fonts.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(file->second.c_str(), pixelSize);
  if (!f) {
    cocos2d::log("font %s does not open: %s", file->second.c_str(), TTF_GetError());
  } else {
    TTF_SetFontKerning(f, 0);  // drawn widths then match the measured advances
  }
  // A font that fails to open is stored as null, so it is not retried and logged again.
  _fonts[key] = f;
  return f;
}

float FontCache::advance(char32_t codepoint, const std::string& family, float fontSize) {
  // Example: fontSize 13.6 gives px 14; a glyph advance of 8 at 14 px becomes 8 * 13.6 / 14, about
  // 7.77.
  const int px = std::max(1, static_cast<int>(std::lround(fontSize)));
  const std::string key = family + '|' + std::to_string(px) + '|' + std::to_string(static_cast<unsigned>(codepoint));
  auto it = _advances.find(key);
  if (it != _advances.end()) return it->second;
  // The fixed measurer's advance stands when no font opens or the glyph's metrics cannot be read.
  float result = cocos2d::FixedTextMeasurer().advance(codepoint, family, fontSize);
  if (TTF_Font* f = font(family, px)) {
    int adv = 0;
    if (TTF_GlyphMetrics32(f, static_cast<Uint32>(codepoint), nullptr, nullptr, nullptr, nullptr, &adv) == 0)
      result = static_cast<float>(adv) * fontSize / static_cast<float>(px);
  }
  return _advances[key] = result;
}

float FontCache::lineHeight(const std::string& family, float fontSize) {
  return cocos2d::FixedTextMeasurer().lineHeight(family, fontSize);
}

// ---------------------------------------------------------------- device

bool VideoDriverHasWindowFramebuffer(const char* driver) {
  // The match ignores case.
  if (driver == nullptr) return false;
  // SDL2's drivers that show a window from a buffer of their own.
  static const char* const kWithFramebuffer[] = {"x11", "windows", "cocoa", "haiku", "offscreen", "dummy"};
  for (const char* name : kWithFramebuffer)
    if (SDL_strcasecmp(driver, name) == 0) return true;
  return false;
}

std::shared_ptr<SdlDevice> SdlDevice::open(const std::string& title, int width, int height, bool hidden) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    cocos2d::log("no window: SDL video does not start (%s)", SDL_GetError());
    return nullptr;
  }
  // The constructor is private, so make_shared cannot reach it. Each later return of null drops
  // this pointer, whose destructor quits the video subsystem started above.
  std::shared_ptr<SdlDevice> device(new SdlDevice());
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  device->_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!device->_window) {
    cocos2d::log("no window: %s", SDL_GetError());
    return nullptr;
  }
  // The software renderer draws in memory; the window shows its frame through
  // the video driver's own buffer rather than through a second renderer (on
  // a machine without a GPU that one is software OpenGL, which would draw the
  // whole window again for every frame). Only a driver with such a buffer
  // can: elsewhere (Wayland) the second renderer is the only way the
  // software renderer's frames reach the window. A setting in the
  // environment wins.
  const auto showSoftwareFramesDirectly = [] {
    if (VideoDriverHasWindowFramebuffer(SDL_GetCurrentVideoDriver()))
      SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  };
  // With the software render driver asked for, the framebuffer hint goes in before the first
  // renderer is made. Otherwise the default renderer is tried first, and only on failure the
  // software one with the hint.
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (driver != nullptr && SDL_strcasecmp(driver, "software") == 0) showSoftwareFramesDirectly();
  device->_renderer = SDL_CreateRenderer(device->_window, -1, 0);
  if (!device->_renderer) {
    showSoftwareFramesDirectly();
    device->_renderer = SDL_CreateRenderer(device->_window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!device->_renderer) {
    cocos2d::log("no renderer for the window: %s", SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(device->_renderer, &info);
  cocos2d::log("window %dx%d, SDL video driver %s, renderer %s", width, height, SDL_GetCurrentVideoDriver(),
               info.name ? info.name : "?");
  return device;
}

// Textures are destroyed before the renderer they belong to; the _fonts member goes after this
// body, so TTF_Quit follows SDL_QuitSubSystem.
SdlDevice::~SdlDevice() {
  for (auto& [k, t] : _images) SDL_DestroyTexture(t.texture);
  for (auto& [k, t] : _texts) SDL_DestroyTexture(t.texture);
  if (_renderer) SDL_DestroyRenderer(_renderer);
  if (_window) SDL_DestroyWindow(_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

const LoadedTexture* SdlDevice::image(const std::string& path) {
  // An empty path gives null without a log or a cache entry.
  if (path.empty()) return nullptr;
  auto it = _images.find(path);
  if (it != _images.end()) return &it->second;
  // Failed names are remembered, so a missing image is tried and logged only once.
  if (_missingImages.count(path)) return nullptr;
  // A path starting with '/' is used as given; others go through the engine's search paths, and an
  // empty result means not found.
  const std::string full =
      path.front() == '/' ? path : cocos2d::FileUtils::getInstance()->fullPathForFilename(path);
  SDL_Surface* surface = full.empty() ? nullptr : IMG_Load(full.c_str());
  SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(_renderer, surface) : nullptr;
  if (!texture) {
    cocos2d::log("window: image %s not drawn (%s)", path.c_str(), full.empty() ? "not found" : IMG_GetError());
    if (surface) SDL_FreeSurface(surface);
    _missingImages.insert(path);
    return nullptr;
  }
  Uint32 key = 0;
  // Opaque only for a non-indexed format with no alpha mask and no colour key (SDL_GetColorKey
  // returns non-zero when none is set); the renderer then copies such an image instead of blending
  // it.
  const bool opaque = !SDL_ISPIXELFORMAT_INDEXED(surface->format->format) && surface->format->Amask == 0 &&
                      SDL_GetColorKey(surface, &key) != 0;
  LoadedTexture loaded{texture, surface->w, surface->h, opaque};
  SDL_FreeSurface(surface);
  return &(_images[path] = loaded);
}

const LoadedTexture* SdlDevice::text(const std::string& family, int pixelSize, const std::string& line) {
  // The cache is checked before the font, so a cached line needs no font lookup.
  const std::string key = family + '|' + std::to_string(pixelSize) + '|' + line;
  auto it = _texts.find(key);
  if (it != _texts.end()) return &it->second;
  TTF_Font* f = _fonts.font(family, pixelSize);
  // An empty line or a missing font gives null and caches nothing.
  if (!f || line.empty()) return nullptr;
  SDL_Surface* surface = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
  // Width and height are taken before the surface is freed; a failed texture is not cached, so the
  // line is tried again next time.
  LoadedTexture loaded{texture, surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  // At 512 entries every text texture is destroyed before the new one goes in, so the cache never
  // exceeds the bound.
  if (_texts.size() >= kMaxCachedTexts) {
    for (auto& [k, t] : _texts) SDL_DestroyTexture(t.texture);
    _texts.clear();
  }
  return &(_texts[key] = loaded);
}

}  // namespace ddz::window
