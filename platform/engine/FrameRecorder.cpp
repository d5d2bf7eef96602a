#include "platform/engine/FrameRecorder.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace cocos2d {

namespace {

// Fixed-size fields compare by their bits, as a backend would see them (a
// NaN equals itself, so a broken transform does not draw every frame).
template <typename T>
bool Same(const T& a, const T& b) {
  static_assert(std::is_trivially_copyable_v<T>);
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
static_assert(sizeof(Mat4) == 6 * sizeof(float) && sizeof(Rect) == 4 * sizeof(float) &&
                  sizeof(Color4F) == 4 * sizeof(float) && sizeof(Color3B) == 3,
              "the compared fields have no padding");

// Length first, and no call for an empty text (most fonts and many textures).
bool SameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

bool SameShapes(const std::vector<DrawShape>& kept, const std::vector<DrawShape>& now) {
  if (kept.size() != now.size()) return false;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const DrawShape& a = kept[i];
    const DrawShape& b = now[i];
    if (!SameText(a.kind, b.kind) || a.points.size() != b.points.size() || !Same(a.fill, b.fill) ||
        !Same(a.borderWidth, b.borderWidth) || !Same(a.border, b.border))
      return false;
    if (!a.points.empty() && std::memcmp(a.points.data(), b.points.data(), a.points.size() * sizeof(Vec2)) != 0)
      return false;
  }
  return true;
}

Rect Intersection(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
  const float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
  return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

}  // namespace

void FrameRecorder::beginFrame() {
  _cursor = 0;
  _changed = false;
  _clipStack.clear();
  _groups.clear();
  _shift = 0;
  _damageWhole = false;
  _damageSeen = false;
  _damage = Rect();
}

void FrameRecorder::addDamage(const Rect& area) {
  if (area.size.width <= 0 || area.size.height <= 0) return;  // draws nothing
  _damage = _damageSeen ? _damage.unionWithRect(area) : area;
  _damageSeen = true;
}

void FrameRecorder::addDamage(const Entry& e) {
  // Inside a clip whose push matched, the kept entries up to its pop lay
  // under the same clip, whatever their kind.
  if (inMatchedClip()) return addDamage(_clipStack.back());
  if (e.kind != Entry::Command || !e.clipped) {
    _damageWhole = true;
    return;
  }
  addDamage(e.within);
}

void FrameRecorder::placeUnderClip(Entry& e) const {
  e.clipped = !_clipStack.empty();
  e.within = e.clipped ? _clipStack.back() : Rect();
}

bool FrameRecorder::inMatchedClip() const { return !_groups.empty() && _groups.back() >= 0; }

FrameRecorder::Entry& FrameRecorder::next() {
  _changed = true;
  // Still inside a clip that the kept frame closes here: the clip holds more
  // entries than before, and they go in before its pop.
  if (inMatchedClip() && static_cast<long>(_cursor) == _groups.back() + _shift) {
    _entries.insert(_entries.begin() + static_cast<std::ptrdiff_t>(_cursor), Entry{});
    ++_size;
    ++_shift;
    return _entries[_cursor++];
  }
  if (_cursor < _size) addDamage(_entries[_cursor]);  // what it drew goes
  if (_cursor == _entries.size()) _entries.emplace_back();
  return _entries[_cursor++];
}

void FrameRecorder::submit(const DrawCommand& c) {
  if (_cursor < _size) {
    Entry& e = _entries[_cursor];
    const DrawCommand& k = e.command;
    // The cheap fields first: most differences are a transform or an opacity.
    const bool same =
        e.kind == Entry::Command && k.kind == c.kind && Same(k.transform, c.transform) && Same(k.size, c.size) &&
        k.opacity == c.opacity && Same(k.color, c.color) && Same(k.textureRect, c.textureRect) &&
        Same(k.quad, c.quad) && k.rotated == c.rotated && k.flippedX == c.flippedX && k.flippedY == c.flippedY &&
        Same(k.blend, c.blend) && Same(k.capInsets, c.capInsets) && Same(k.fontSize, c.fontSize) &&
        Same(k.lineHeight, c.lineHeight) && k.hAlignment == c.hAlignment && k.vAlignment == c.vAlignment &&
        k.itemWidth == c.itemWidth && k.itemHeight == c.itemHeight && k.startChar == c.startChar &&
        SameText(k.what, c.what) && SameText(k.texture, c.texture) && SameText(k.font, c.font) &&
        (k.lines == nullptr) == (c.lines == nullptr) && (c.lines == nullptr || e.lines == *c.lines) &&
        (k.shapes == nullptr) == (c.shapes == nullptr) && (c.shapes == nullptr || SameShapes(e.shapes, *c.shapes));
    if (same) {
      // Not drawn, but what the replay hands on: the node and its storage of now.
      e.command.node = c.node;
      e.command.lines = c.lines;
      e.command.shapes = c.shapes;
      placeUnderClip(e);
      ++_cursor;
      return;
    }
  }
  Entry& e = next();
  e.kind = Entry::Command;
  e.command = c;
  if (c.lines != nullptr) e.lines = *c.lines;
  if (c.shapes != nullptr) e.shapes = *c.shapes;
  placeUnderClip(e);
  if (e.clipped) addDamage(e.within);
  else _damageWhole = true;
}

void FrameRecorder::pushClip(const Rect& worldRect) {
  const bool inMatched = inMatchedClip();
  _clipStack.push_back(_clipStack.empty() ? worldRect : Intersection(_clipStack.back(), worldRect));
  if (_cursor < _size && _entries[_cursor].kind == Entry::Push && Same(_entries[_cursor].clip, worldRect)) {
    const long kept = static_cast<long>(_cursor) - _shift;
    _groups.push_back(kept >= 0 && static_cast<std::size_t>(kept) < _popOf.size() ? _popOf[kept] : -1);
    ++_cursor;
    return;
  }
  Entry& e = next();
  e.kind = Entry::Push;
  e.clip = worldRect;
  _groups.push_back(-1);
  if (!inMatched) _damageWhole = true;
}

void FrameRecorder::popClip() {
  const long keptPop = _groups.empty() ? -1 : _groups.back();
  if (!_groups.empty()) _groups.pop_back();
  if (keptPop >= 0 && keptPop + _shift > static_cast<long>(_cursor)) {
    // The clip holds fewer entries than before: the rest of its kept ones go.
    const std::size_t end = static_cast<std::size_t>(keptPop + _shift);
    addDamage(_clipStack.back());
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(_cursor),
                   _entries.begin() + static_cast<std::ptrdiff_t>(end));
    _shift -= static_cast<long>(end - _cursor);
    _size -= end - _cursor;
    _changed = true;
  }
  const bool inMatched = keptPop >= 0;
  if (!_clipStack.empty()) _clipStack.pop_back();
  if (_cursor < _size && _entries[_cursor].kind == Entry::Pop && (inMatched || !inMatchedClip() ||
                                                                  static_cast<long>(_cursor) != _groups.back() + _shift)) {
    ++_cursor;
    return;
  }
  next().kind = Entry::Pop;
  if (!inMatchedClip()) _damageWhole = true;
}

void FrameRecorder::endFrame() {
  if (_cursor != _size) _changed = true;
  for (std::size_t i = _cursor; i < _size; ++i) addDamage(_entries[i]);  // drawn last time, gone now
  _size = _cursor;
  // Where each clip of the frame closes, for the next frame's alignment.
  _popOf.assign(_size, -1);
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < _size; ++i) {
    if (_entries[i].kind == Entry::Push) {
      open.push_back(i);
    } else if (_entries[i].kind == Entry::Pop && !open.empty()) {
      _popOf[open.back()] = static_cast<long>(i);
      open.pop_back();
    }
  }
}

void FrameRecorder::replay(Renderer& target, const Rect* damage) const {
  if (damage != nullptr) target.beginFrameWithin(*damage);
  else target.beginFrame();
  for (std::size_t i = 0; i < _size; ++i) {
    const Entry& e = _entries[i];
    switch (e.kind) {
      case Entry::Command: target.submit(e.command); break;
      case Entry::Push: target.pushClip(e.clip); break;
      case Entry::Pop: target.popClip(); break;
    }
  }
  target.endFrame();
}

}  // namespace cocos2d
