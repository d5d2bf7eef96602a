// The director's look at a frame before it is drawn. The recorder keeps the
// last frame it saw (its commands and clips in order) and the scene is
// visited into it: each command or clip is compared, field by field, with the
// one at the same place in the kept frame (everything a backend would draw:
// texts, the label's lines and the draw node's shapes included) and
// overwritten only where it differs. A frame that matches the kept one in
// every place and in length would look like it on the screen and is not
// drawn; else the recorder replays the frame into the real renderer. An
// unchanged frame costs the comparisons and copies nothing.
//
// The recorder also knows where a changed frame differs: each entry keeps the
// clip it was drawn under, and where every changed entry (the one it replaced
// and the new one) lay under a clip, the frame differs only inside those
// clips (the damage). A changed clip itself, or a change outside every clip,
// damages the whole window. A renderer that keeps its last frame redraws only
// the damage (a decoration turning in its clipped corner costs its corner).
#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/Renderer.h"

namespace cocos2d {

class FrameRecorder : public Renderer {
 public:
  void beginFrame() override;
  void submit(const DrawCommand& command) override;
  void pushClip(const Rect& worldRect) override;
  void popClip() override;
  void endFrame() override;

  // After endFrame: true when the frame differs from the one recorded before
  // it (in any command, clip or in length). The first frame differs from the
  // empty one only when it draws something.
  bool changed() const { return _changed; }
  // After endFrame of a changed frame: true when the change lies within
  // `damage()` (a world rectangle), false when it may lie anywhere.
  bool damageBounded() const { return !_damageWhole; }
  const Rect& damage() const { return _damage; }
  // The recorded frame, from beginFrame to endFrame of `target`; with a
  // damage, begun by `beginFrameWithin` that area.
  void replay(Renderer& target, const Rect* damage = nullptr) const;

 private:
  struct Entry {
    enum Kind { Command, Push, Pop } kind = Command;
    DrawCommand command;
    Rect clip;
    // What `command.lines` and `command.shapes` pointed at when recorded: the
    // node owns those and changes them in place.
    std::vector<std::string> lines;
    std::vector<DrawShape> shapes;
    // The clip the entry was drawn under (the stack's intersection); a
    // command outside every clip may draw anywhere.
    bool clipped = false;
    Rect within;
  };
  void addDamage(const Entry& e);
  void addDamage(const Rect& area);
  // True inside a clip whose push matched the kept frame's.
  bool inMatchedClip() const;
  // Marks the entry at the cursor as drawn under the clip of now.
  void placeUnderClip(Entry& e) const;
  // The entry at the cursor, to be overwritten: a kept one past the frame's
  // length or a new one.
  Entry& next();

  std::vector<Entry> _entries;  // the kept frame is the first _size of them
  std::size_t _size = 0;
  std::size_t _cursor = 0;
  bool _changed = false;
  std::vector<Rect> _clipStack;  // intersected, while a frame is recorded
  // While a frame is recorded, for each open clip: the index in the kept
  // frame of its pop (-1 when the clip is new). A clip whose entries grew or
  // shrank is realigned at its pop, so the entries after it still compare
  // with their kept twins; _shift is how far the kept entries at and after
  // the cursor have moved from where they were recorded.
  std::vector<long> _groups;
  long _shift = 0;
  std::vector<long> _popOf;  // kept frame: push index -> its pop's index (-1)
  bool _damageWhole = false;
  bool _damageSeen = false;
  Rect _damage;
};

}  // namespace cocos2d
