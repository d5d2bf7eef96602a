/*
 * Counts, and on request records, each frame's draw commands for the headless renderer. It also
 * places text lines inside a command's box, hands out one reusable command object, and keeps GL
 * capability flags in a set so that enable, disable and query agree.
 */
#include "platform/engine/Renderer.h"

#include <set>

namespace cocos2d {

void HeadlessRenderer::beginFrame() {
  // Clips are dropped too, so a push left unmatched in one frame does not clip the next.
  _commands.clear();
  _clips.clear();
  _count = 0;
}

void HeadlessRenderer::submit(const DrawCommand& command) {
  // Counted even when not recording, so commandsLastFrame works without copying any command.
  ++_count;
  if (_recording) _commands.push_back(command);
}

float TextLineHeight(const DrawCommand& c) { return c.lineHeight > 0 ? c.lineHeight : c.fontSize * 1.25f; }

float TextLinesTop(const DrawCommand& c) {
  const float total = TextLineHeight(c) * static_cast<float>(c.lines != nullptr ? c.lines->size() : 0);
  // With fontSize 20 and no lineHeight each line is 25 high; two lines in a box 100 high start at
  // 75 centred, 50 at the bottom and 100 at the top.
  if (c.vAlignment == TextVAlignment::CENTER) return (c.size.height + total) / 2;
  if (c.vAlignment == TextVAlignment::BOTTOM) return total;
  return c.size.height;
}

float TextLineLeft(const DrawCommand& c, float width) {
  if (c.hAlignment == TextHAlignment::CENTER) return (c.size.width - width) / 2;
  if (c.hAlignment == TextHAlignment::RIGHT) return c.size.width - width;
  return 0;
}

DrawCommand& NextDrawCommand(const Node* n, const Mat4& t, const Size& s, GLubyte o, const Color3B& c,
                             std::string_view what, DrawKind k) {
  // The same static object comes back from every call, so a caller must submit it before asking
  // for the next.
  static DrawCommand command;
  // Every field set anew (as DrawCommand's defaults); clear() keeps a string's buffer.
  command.node = n;
  command.transform = t;
  command.size = s;
  command.opacity = o;
  command.color = c;
  command.what.assign(what);
  command.kind = k;
  command.texture.clear();
  command.textureRect = Rect();
  command.rotated = command.flippedX = command.flippedY = false;
  command.quad = Rect();
  command.blend = BlendFunc::ALPHA_PREMULTIPLIED;
  command.capInsets = Rect();
  command.font.clear();
  command.fontSize = command.lineHeight = 0;
  command.lines = nullptr;
  command.hAlignment = TextHAlignment::LEFT;
  command.vAlignment = TextVAlignment::TOP;
  command.itemWidth = command.itemHeight = command.startChar = 0;
  command.shapes = nullptr;
  return command;
}

namespace {
std::set<GLenum>& EnabledCaps() {
  static std::set<GLenum> caps;
  return caps;
}
}  // namespace

void glEnable(GLenum cap) { EnabledCaps().insert(cap); }
void glDisable(GLenum cap) { EnabledCaps().erase(cap); }
bool glIsEnabled(GLenum cap) { return EnabledCaps().count(cap) != 0; }

}  // namespace cocos2d
