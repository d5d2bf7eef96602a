/*
 * Implements the widgets declared in Widgets.h: touch handling on Widget, buttons whose face swaps
 * between normal, pressed and disabled images, digit atlases and text labels, nine-slice sprites,
 * clipping layouts, scroll views and list views. Touches reach a touch-enabled widget through its
 * one-by-one listener. onTouchBegan claims a touch only after the enabled, visibility and hit
 * tests pass. Each later phase updates _highlighted, refreshes the look through
 * onPressStateChanged, passes the event to the nearest widget ancestor and then fires the widget's
 * own callback. ScrollView moves its inner container for its own drags and for MOVED events
 * intercepted from descendants, clamping the position and refreshing its bar. ListView stacks its
 * items in that container and uses intercepted BEGAN and ENDED events to track the selected item.
 */
#include "platform/engine/ui/Widgets.h"

#include <algorithm>

#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Log.h"
#include "platform/engine/Renderer.h"

namespace cocos2d {
namespace ui {

namespace {
// Takes a freshly allocated object. If init succeeds, the object goes to the autorelease pool and
// is returned; otherwise it is deleted and nullptr is returned. A caller thus gets either a live
// autoreleased widget or nothing, and deleting a null argument does nothing.
template <class T>
T* Finish(T* w) {
  if (w && w->init()) {
    w->autorelease();
    return w;
  }
  delete w;
  return nullptr;
}
}  // namespace

// ---------------------------------------------------------------- Widget

Widget::Widget() { _anchorPoint = Vec2(0.5f, 0.5f); }

// The listener is taken out of the dispatcher only when getInstanceIfAlive returns a director; the
// retain taken in setTouchEnabled is dropped in either case.
Widget::~Widget() {
  if (_touchListener) {
    if (Director* d = Director::getInstanceIfAlive()) d->getEventDispatcher()->removeEventListener(_touchListener);
    _touchListener->release();
  }
}

Widget* Widget::create() { return Finish(new Widget()); }

bool Widget::init() { return Node::init(); }

// Toggling rebuilds the listener: any old one is removed and released first, so one widget never
// has two listeners registered. Enabling creates a fresh listener, retains it, copies the current
// swallow flag and routes its four callbacks to the virtual onTouch methods. Because the lambdas
// capture this, the listener must be unregistered before the widget dies, which the destructor
// does. Scene-graph priority ties the dispatch order to this node's place in the tree.
void Widget::setTouchEnabled(bool enabled) {
  if (enabled == _touchEnabled) return;
  _touchEnabled = enabled;
  EventDispatcher* dispatcher = getEventDispatcher();
  if (_touchListener) {
    dispatcher->removeEventListener(_touchListener);
    _touchListener->release();
    _touchListener = nullptr;
  }
  if (!enabled) return;
  _touchListener = EventListenerTouchOneByOne::create();
  _touchListener->retain();
  _touchListener->setSwallowTouches(_swallowTouches);
  _touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
  _touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
  _touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
  _touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
  dispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
}

// The flag is stored even without a listener, so a later setTouchEnabled(true) picks it up.
void Widget::setSwallowTouches(bool swallow) {
  _swallowTouches = swallow;
  if (_touchListener) _touchListener->setSwallowTouches(swallow);
}

// Like setHighlighted, this skips onPressStateChanged when the value does not change, so repeating
// a call does not reload the face.
void Widget::setBright(bool bright) {
  if (bright == _bright) return;
  _bright = bright;
  onPressStateChanged();
}

void Widget::setHighlighted(bool highlighted) {
  if (highlighted == _highlighted) return;
  _highlighted = highlighted;
  onPressStateChanged();
}

// The point is converted to node space, where the content rectangle starts at the origin whatever
// the anchor point. For example, a 100x40 widget tests local x in 0..100 and y in 0..40.
bool Widget::hitTest(const Vec2& worldPoint) const {
  Vec2 p = convertToNodeSpace(worldPoint);
  return Rect(0, 0, _contentSize.width, _contentSize.height).containsPoint(p);
}

// Walks from the widget itself up to the root; the first invisible node on the way makes the
// result false.
bool Widget::isAncestorsVisible() const {
  for (const Node* n = this; n; n = n->getParent())
    if (!n->isVisible()) return false;
  return true;
}

// The callback is copied before the call, so it can replace or clear _touchCallback through
// addTouchEventListener without destroying the std::function while it runs.
void Widget::fire(TouchEventType type) {
  if (_touchCallback) {
    auto cb = _touchCallback;
    cb(this, type);
  }
}

// Only the nearest Widget ancestor receives the event, and non-widget nodes in between are
// skipped. That ancestor then decides in interceptTouchEvent whether to pass the event further up.
void Widget::propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
  for (Node* p = getParent(); p; p = p->getParent()) {
    if (auto* w = dynamic_cast<Widget*>(p)) {
      w->interceptTouchEvent(event, sender, touch);
      return;
    }
  }
}

// By default the event is relayed upward, so a chain of widgets forwards a descendant's touch
// until it reaches an ancestor that acts on it, such as a ScrollView.
void Widget::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
  if (_propagateTouchEvents) propagateTouchEvent(event, sender, touch);
}

// The begin position is recorded even when the touch is refused. Returning false leaves the touch
// unclaimed, so its later phases never reach this widget. On acceptance, the widget highlights,
// its ancestors hear BEGAN, and only then is BEGAN fired to its own callback.
bool Widget::onTouchBegan(Touch* touch, Event*) {
  _touchBeganPosition = touch->getLocation();
  if (!_enabled || !isAncestorsVisible() || !hitTest(_touchBeganPosition)) return false;
  _highlighted = true;
  onPressStateChanged();
  if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::BEGAN, this, touch);
  fire(TouchEventType::BEGAN);
  return true;
}

// The highlight follows the finger: it clears when the finger leaves the rectangle and returns
// when the finger comes back, refreshing the look once per change. MOVED is passed on and fired
// whether or not the finger is inside.
void Widget::onTouchMoved(Touch* touch, Event*) {
  bool inside = hitTest(touch->getLocation());
  if (inside != _highlighted) {
    _highlighted = inside;
    onPressStateChanged();
  }
  if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::MOVED, this, touch);
  fire(TouchEventType::MOVED);
}

// A release counts as a click only if the widget is still enabled and the end point is inside;
// otherwise its own callback gets CANCELED instead of ENDED. Ancestors are told ENDED in both
// cases, before the widget's callbacks run. On a click, the touch callback runs first, then a copy
// of the click callback.
void Widget::onTouchEnded(Touch* touch, Event*) {
  _touchEndPosition = touch->getLocation();
  const bool inside = _enabled && hitTest(_touchEndPosition);
  _highlighted = false;
  onPressStateChanged();
  if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::ENDED, this, touch);
  if (inside) {
    fire(TouchEventType::ENDED);
    if (_clickCallback) {
      auto cb = _clickCallback;
      cb(this);
    }
  } else {
    fire(TouchEventType::CANCELED);
  }
}

// Clears the highlight and reports CANCELED both upward and to the touch callback; a cancelled
// touch never clicks.
void Widget::onTouchCancelled(Touch* touch, Event*) {
  _highlighted = false;
  onPressStateChanged();
  if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::CANCELED, this, touch);
  fire(TouchEventType::CANCELED);
}

// ---------------------------------------------------------------- Button

Button::Button() { _cascadeOpacityEnabled = _cascadeColorEnabled = true; }

// Buttons take touches from creation, unlike a plain Widget, whose touches stay off until
// setTouchEnabled(true).
Button* Button::create() {
  Button* b = Finish(new Button());
  if (b) b->setTouchEnabled(true);
  return b;
}

// A missing image still yields a button, with zero size and no face sprite.
Button* Button::create(const std::string& normalImage, const std::string& selectedImage,
                       const std::string& disableImage, TextureResType texType) {
  Button* b = create();
  if (b) b->loadTextures(normalImage, selectedImage, disableImage, texType);
  return b;
}

// The word image is centred on the content size set by the normal face, so the face must be loaded
// first, as done here.
Button* Button::createWithExtraAbove(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disableImage, const std::string& aboveImage,
                                     TextureResType texType) {
  Button* b = create(normalImage, selectedImage, disableImage, texType);
  if (b) b->setExtraAboveImage(aboveImage, texType);
  return b;
}

// An empty name yields no sprite and no log. PLIST names are looked up as sprite frames and LOCAL
// names are loaded as files; a name that is not found is logged and gives nullptr.
Sprite* Button::makeFace(const std::string& name, TextureResType type) const {
  if (name.empty()) return nullptr;
  Sprite* s = type == TextureResType::PLIST ? Sprite::createWithSpriteFrameName(name) : Sprite::create(name);
  if (!s) log("Button: image %s not found", name.c_str());
  return s;
}

// Only the names of the pressed and disabled images are kept. showFace swaps them into the single
// face sprite when the state changes, and they use the same texType as the normal face.
void Button::loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled,
                          TextureResType texType) {
  _pressedName = selected;
  _disabledName = disabled;
  loadTextureNormal(normal, texType);
}

// The face is rebuilt: the old sprite leaves the tree, the button takes the new face's size, and
// the face is centred at z -1, behind the word image (z 1) and the title (z 2), which are
// re-centred too. For example, a 120x48 face puts all three at (60, 24). onPressStateChanged then
// shows the pressed or disabled image if the current state calls for one.
void Button::loadTextureNormal(const std::string& normal, TextureResType texType) {
  _normalName = normal;
  _resType = texType;
  if (_face) {
    _face->removeFromParent();
    _face = nullptr;
  }
  _face = makeFace(normal, texType);
  Size size = _face ? _face->getContentSize() : Size::ZERO;
  setContentSize(size);
  if (_face) {
    _face->setPosition(size.width / 2, size.height / 2);
    Node::addChild(_face, -1);
  }
  for (Node* n : {static_cast<Node*>(_above), static_cast<Node*>(_title)})
    if (n) n->setPosition(size.width / 2, size.height / 2);
  onPressStateChanged();
}

// Unlike the face, the word image does not change the button's size; it is centred on the current
// content size.
void Button::setExtraAboveImage(const std::string& image, TextureResType texType) {
  _aboveName = image;
  if (_above) {
    _above->removeFromParent();
    _above = nullptr;
  }
  _above = makeFace(image, texType);
  if (_above) {
    _above->setPosition(_contentSize.width / 2, _contentSize.height / 2);
    Node::addChild(_above, 1);
  }
  onPressStateChanged();
}

// Disabled or not bright comes before pressed, and pressed before normal. A missing image falls
// through to the next one: a highlighted, disabled button with no disabled image shows the pressed
// image.
std::string Button::getShownImage() const {
  if ((!_enabled || !_bright) && !_disabledName.empty()) return _disabledName;
  if (_highlighted && !_pressedName.empty()) return _pressedName;
  return _normalName;
}

// Changes the texture of the existing face sprite instead of making a new one, so its position and
// z-order stay. PLIST buttons take a frame from the cache; others load or reuse a texture and show
// all of it. A name that is not found leaves the face as it was.
void Button::showFace(const std::string& name) {
  if (!_face || name.empty()) return;
  if (_resType == TextureResType::PLIST) {
    if (SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) _face->setSpriteFrame(f);
  } else if (Texture2D* t = TextureCache::getInstance()->addImage(name)) {
    _face->setTexture(t);
    _face->setTextureRect(Rect(Vec2::ZERO, t->getContentSize()));
  }
}

// The display name is compared first, so an unchanged state reloads nothing; the colours are set
// again on every call.
void Button::onPressStateChanged() {
  if (!_face) return;
  const std::string shown = getShownImage();
  if (_face->getDisplayName() != shown) showFace(shown);
  // A button that is off looks off: a face without its own off image is
  // greyed, and the word laid over the face is dimmed either way.
  static const Color3B kOffFace(120, 120, 120), kOffWord(150, 150, 150);
  const bool off = !_enabled || !_bright;
  _face->setColor(off && _disabledName.empty() ? kOffFace : Color3B::WHITE);
  if (_above) _above->setColor(off ? kOffWord : Color3B::WHITE);
}

// The explicit refresh covers the case where setBright does nothing because brightness already
// matches, for example enabling a button that was made not bright separately.
void Button::setEnabled(bool enabled) {
  Widget::setEnabled(enabled);
  setBright(enabled);
  onPressStateChanged();
}

// The title is created on first use with the system font at size 14. It is centred on the current
// content size at z 2, above the face and the word image.
void Button::setTitleText(const std::string& text) {
  if (!_title) {
    _title = Label::createWithSystemFont(text, "", 14);
    _title->setPosition(_contentSize.width / 2, _contentSize.height / 2);
    Node::addChild(_title, 2);
  } else {
    _title->setString(text);
  }
}

// Like setTitleColor, this first creates an empty title if there is none, so it may be called
// before setTitleText.
void Button::setTitleFontSize(float size) {
  if (!_title) setTitleText("");
  _title->setSystemFontSize(size);
}

void Button::setTitleColor(const Color3B& color) {
  if (!_title) setTitleText("");
  _title->setColor(color);
}

// ---------------------------------------------------------------- TextAtlas and Text

TextAtlas* TextAtlas::create() { return Finish(new TextAtlas()); }

TextAtlas* TextAtlas::create(const std::string& stringValue, const std::string& charMapFile, int itemWidth,
                             int itemHeight, const std::string& startCharMap) {
  TextAtlas* t = create();
  if (t) t->setProperty(stringValue, charMapFile, itemWidth, itemHeight, startCharMap);
  return t;
}

// Replaces the atlas label. The first byte of startCharMap is the character of the map's first
// cell, and an empty string means '0'. The unsigned char cast keeps bytes above 127 from turning
// negative. The label is anchored at its lower left so it fills the widget from the origin, and
// the widget takes the label's size.
void TextAtlas::setProperty(const std::string& stringValue, const std::string& charMapFile, int itemWidth,
                            int itemHeight, const std::string& startCharMap) {
  if (_atlas) _atlas->removeFromParent();
  const int start = startCharMap.empty() ? '0' : static_cast<unsigned char>(startCharMap[0]);
  _atlas = LabelAtlas::create(stringValue, charMapFile, itemWidth, itemHeight, start);
  _atlas->setAnchorPoint(Vec2::ZERO);
  Node::addChild(_atlas);
  setContentSize(_atlas->getContentSize());
}

// Before setProperty there is no label and the call does nothing; afterwards the widget resizes to
// fit the new text.
void TextAtlas::setString(const std::string& value) {
  if (!_atlas) return;
  _atlas->setString(value);
  setContentSize(_atlas->getContentSize());
}

// With no label, a static empty string is returned, so the reference stays valid for the caller.
const std::string& TextAtlas::getString() const {
  static const std::string kEmpty;
  return _atlas ? _atlas->getString() : kEmpty;
}

// The label is built after init succeeds, anchored at its lower left. The widget takes the label's
// size, and setString keeps the two in step.
Text* Text::create(const std::string& text, const std::string& font, float fontSize) {
  Text* t = Finish(new Text());
  if (!t) return nullptr;
  t->_label = Label::createWithSystemFont(text, font, fontSize);
  t->_label->setAnchorPoint(Vec2::ZERO);
  t->Node::addChild(t->_label);
  t->setContentSize(t->_label->getContentSize());
  return t;
}

void Text::setString(const std::string& text) {
  _label->setString(text);
  setContentSize(_label->getContentSize());
}

// ---------------------------------------------------------------- Scale9Sprite

Scale9Sprite::Scale9Sprite() { _anchorPoint = Vec2(0.5f, 0.5f); }

// Releases the frame retained in setSpriteFrame.
Scale9Sprite::~Scale9Sprite() { CC_SAFE_RELEASE(_frame); }

// The sprite draws nothing until a frame is set, because draw returns early without one.
Scale9Sprite* Scale9Sprite::create() {
  auto* s = new Scale9Sprite();
  s->autorelease();
  return s;
}

// A null frame gives nullptr rather than an empty sprite; this is how createWithSpriteFrameName
// detects a name missing from the cache.
Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
  if (!frame) return nullptr;
  Scale9Sprite* s = create();
  s->setSpriteFrame(frame, capInsets);
  return s;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name) {
  return createWithSpriteFrameName(name, Rect::ZERO);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
  Scale9Sprite* s = createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name), capInsets);
  if (!s) log("Scale9Sprite: frame %s not found", name.c_str());
  return s;
}

// Uses the whole texture as the frame rectangle, with no cap insets.
Scale9Sprite* Scale9Sprite::create(const std::string& file) {
  Texture2D* t = TextureCache::getInstance()->addImage(file);
  if (!t) return nullptr;
  return create(file, Rect(Vec2::ZERO, t->getContentSize()), Rect::ZERO);
}

// The frame covers the given part of the texture and is named after the file, so getImageName
// reports the file.
Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
  Texture2D* t = TextureCache::getInstance()->addImage(file);
  if (!t) return nullptr;
  SpriteFrame* f = SpriteFrame::createWithTexture(t, rect);
  f->setName(file);
  return createWithSpriteFrame(f, capInsets);
}

// Retaining before releasing keeps a frame that is passed in again from being freed mid-call. A
// new frame resets the preferred size to the frame's original size, so a preferred size must be
// set after the frame. A null frame changes nothing.
void Scale9Sprite::setSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
  if (!frame) return;
  frame->retain();
  CC_SAFE_RELEASE(_frame);
  _frame = frame;
  _imageName = frame->getName();
  _capInsets = capInsets;
  _originalSize = frame->getOriginalSize();
  setContentSize(_originalSize);
}

// Submits one nine-slice command: the frame's texture region, with its rotation, is stretched over
// a quad of the content size, with the cap insets attached. Opacity and colour are the displayed
// values, which include what the node inherits.
void Scale9Sprite::draw(Renderer* renderer, const Mat4& transform, std::uint32_t) {
  if (!_frame) return;
  DrawCommand& c = NextDrawCommand(this, transform, _contentSize, getDisplayedOpacity(), getDisplayedColor(),
                                   _imageName, DrawKind::NineSlice);
  c.texture = _frame->getTextureFile();
  c.textureRect = _frame->getRect();
  c.rotated = _frame->isRotated();
  c.capInsets = _capInsets;
  c.quad = Rect(0, 0, _contentSize.width, _contentSize.height);
  renderer->submit(c);
}

// ---------------------------------------------------------------- Layout

Layout* Layout::create() { return Finish(new Layout()); }

// Layouts anchor at their lower left, unlike the centred Widget default, so their position is
// their bottom-left corner.
bool Layout::init() {
  if (!Widget::init()) return false;
  setAnchorPoint(Vec2::ZERO);
  return true;
}

// An invisible layout skips its whole subtree. With clipping, the content rectangle is mapped
// through the parent's and its own transform and pushed as a clip for the subtree's visit, then
// popped.
void Layout::visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) {
  if (!_visible) return;
  if (!_clippingEnabled) {
    Widget::visit(renderer, parentTransform, parentFlags);
    return;
  }
  const Mat4 t = parentTransform * getNodeToParentTransform();
  renderer->pushClip(t.applyToRect(Rect(0, 0, _contentSize.width, _contentSize.height)));
  Widget::visit(renderer, parentTransform, parentFlags);
  renderer->popClip();
}

// Only the background is drawn here, and only when a background type is set. SOLID and GRADIENT
// both submit one command with the layout's colour and opacity.
void Layout::draw(Renderer* renderer, const Mat4& transform, std::uint32_t) {
  if (_bgType == BackGroundColorType::NONE) return;
  renderer->submit(NextDrawCommand(this, transform, _contentSize, _bgOpacity, _bgColor, "LayoutBackground"));
}

// ---------------------------------------------------------------- ScrollView

ScrollView* ScrollView::create() { return Finish(new ScrollView()); }

// The container sits at z 1 and the bar at z 2, so the bar draws over the content. The translucent
// grey bar stays hidden until updateScrollBar finds that the view scrolls. Touch is enabled so
// that dragging the view's empty area scrolls it.
bool ScrollView::init() {
  if (!Layout::init()) return false;
  _clippingEnabled = true;
  _inner = Layout::create();
  _inner->setAnchorPoint(Vec2::ZERO);
  Node::addChild(_inner, 1, -1);
  _scrollBar = Layout::create();
  _scrollBar->setBackGroundColorType(BackGroundColorType::SOLID);
  _scrollBar->setBackGroundColor(Color3B(200, 200, 200));
  _scrollBar->setBackGroundColorOpacity(170);
  _scrollBar->setVisible(false);
  Node::addChild(_scrollBar, 2, -1);
  setTouchEnabled(true);
  return true;
}

// The half-point margin keeps a container that only rounds above the view's height from counting
// as scrolling. NONE and HORIZONTAL views never scroll vertically here.
bool ScrollView::scrollsVertically() const {
  return _inner != nullptr && _direction != Direction::HORIZONTAL && _direction != Direction::NONE &&
         _inner->getContentSize().height > _contentSize.height + 0.5f;
}

// Example: a 300-tall view over a 900-tall container gives length max(24, 90000/900) = 100. With
// the container at its top, y = -600, so down = 0 and the bar sits at y 200, the top of the view.
// At y = 0, down = 1 and the bar sits at y 0. A 6000-tall container would give 15, raised to 24.
void ScrollView::updateScrollBar() {
  if (!_scrollBar || !_inner) return;
  const float view = _contentSize.height, inner = _inner->getContentSize().height;
  const bool scrolls = _scrollBarEnabled && scrollsVertically();
  _scrollBar->setVisible(scrolls);
  if (!scrolls) return;
  constexpr float kShortest = 24;
  const float length = std::min(view, std::max(kShortest, view * view / inner));
  // 0 with the container's top in the view, 1 with its bottom.
  const float down = std::clamp((_inner->getPositionY() - (view - inner)) / (inner - view), 0.0f, 1.0f);
  _scrollBar->setContentSize(Size(kScrollBarWidth, length));
  _scrollBar->setPosition(Vec2(_contentSize.width - kScrollBarWidth, (view - length) * (1 - down)));
}

// The wheel listener runs only while the view is on stage: it starts after Layout::onEnter and
// stops before Layout::onExit.
void ScrollView::onEnter() {
  Layout::onEnter();
  _wheel.start(this, [this](const Vec2& at, float notches) { return scrollByWheel(at, notches); });
}

void ScrollView::onExit() {
  _wheel.stop();
  Layout::onExit();
}

// Being inside its own rectangle is not enough. Any clipping Layout ancestor that does not contain
// the point hides it, for example when the view is scrolled partly out of a clipped panel.
// Ancestors that do not clip are ignored.
bool ScrollView::shows(const Vec2& worldPoint) const {
  if (!hitTest(worldPoint)) return false;
  for (const Node* n = getParent(); n != nullptr; n = n->getParent()) {
    const auto* clip = dynamic_cast<const Layout*>(n);
    if (clip != nullptr && clip->isClippingEnabled() && !clip->hitTest(worldPoint)) return false;
  }
  return true;
}

// Stops any running scroll action so it cannot move the container afterwards, then shifts the
// container by notches × 40 points. Positive notches raise the container, showing content further
// down, and clamping keeps it within its ends.
bool ScrollView::scrollByWheel(const Vec2& worldPoint, float notches) {
  if (!_enabled || !scrollsVertically() || !shows(worldPoint)) return false;
  _inner->stopAllActions();
  setInnerContainerPosition(_inner->getPosition() + Vec2(0, notches * kWheelStep));
  return true;
}

void ScrollView::visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) {
  updateScrollBar();  // the container may have moved by an action since
  Layout::visit(renderer, parentTransform, parentFlags);
}

// The container grows to at least the view's size on each axis. Because setInnerContainerSize
// resets the position, resizing the view scrolls it back to the top.
void ScrollView::setContentSize(const Size& size) {
  Layout::setContentSize(size);
  if (!_inner) return;
  Size inner = _inner->getContentSize();
  setInnerContainerSize(Size(std::max(inner.width, size.width), std::max(inner.height, size.height)));
}

void ScrollView::setInnerContainerSize(const Size& size) {
  // Never smaller than the view; a new size shows the top (or left) edge.
  Size s(std::max(size.width, _contentSize.width), std::max(size.height, _contentSize.height));
  // Example: a 300-tall view and a requested height of 900 give y = 300 - 900 = -600, which puts
  // the container's top at the view's top.
  _inner->setContentSize(s);
  _inner->setPosition(clamp(Vec2(0, _contentSize.height - s.height)));
  updateScrollBar();
}

// The allowed range on each axis runs from min(0, view - inner) to 0. For a 300-tall view over
// 900, y stays in -600..0, where -600 shows the top and 0 the bottom. A container no larger than
// the view can only sit at 0.
Vec2 ScrollView::clamp(const Vec2& p) const {
  const Size inner = _inner->getContentSize();
  float minX = std::min(0.0f, _contentSize.width - inner.width), minY = std::min(0.0f, _contentSize.height - inner.height);
  return Vec2(std::clamp(p.x, minX, 0.0f), std::clamp(p.y, minY, 0.0f));
}

// The wheel, drag and jump paths come through here, so the bar follows them.
void ScrollView::setInnerContainerPosition(const Vec2& position) {
  _inner->setPosition(clamp(position));
  updateScrollBar();
}

// Like jumpToBottom, this cancels running scroll actions first, so a MoveTo cannot keep moving the
// container after the jump.
void ScrollView::jumpToTop() {
  _inner->stopAllActions();
  setInnerContainerPosition(Vec2(_inner->getPositionX(), _contentSize.height - _inner->getContentSize().height));
}

void ScrollView::jumpToBottom() {
  _inner->stopAllActions();
  setInnerContainerPosition(Vec2(_inner->getPositionX(), 0));
}

// Percent runs from the top: 0 gives minY, which shows the top, and 100 gives 0, which shows the
// bottom. For a 300 view over 900, 50 gives -600 + 300 = -300. Values outside 0..100 are clamped.
void ScrollView::jumpToPercentVertical(float percent) {
  const float minY = _contentSize.height - _inner->getContentSize().height;
  setInnerContainerPosition(Vec2(_inner->getPositionX(), minY - minY * percent / 100.0f));
}

// The target is clamped once, when the action is made. The MoveTo then moves _inner directly,
// bypassing setInnerContainerPosition, so the bar catches up in visit on each frame.
void ScrollView::scrollToTop(float time, bool) {
  _inner->stopAllActions();
  _inner->runAction(MoveTo::create(time, clamp(Vec2(_inner->getPositionX(), _contentSize.height - _inner->getContentSize().height))));
}

void ScrollView::scrollToBottom(float time, bool) {
  _inner->stopAllActions();
  _inner->runAction(MoveTo::create(time, clamp(Vec2(_inner->getPositionX(), 0))));
}

// Children added to the view go into the container. Only init uses Node::addChild directly, for
// the container and the bar.
void ScrollView::addChild(Node* child) { _inner->addChild(child); }
void ScrollView::addChild(Node* child, int localZOrder) { _inner->addChild(child, localZOrder); }
void ScrollView::addChild(Node* child, int localZOrder, int tag) { _inner->addChild(child, localZOrder, tag); }
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
  _inner->addChild(child, localZOrder, name);
}
// Only the container is emptied, so the container and the bar survive.
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { _inner->removeAllChildrenWithCleanup(cleanup); }

// The delta is masked by direction: VERTICAL drops x, HORIZONTAL drops y, BOTH keeps both, and
// NONE ignores the drag.
void ScrollView::dragBy(const Vec2& delta) {
  Vec2 d = delta;
  if (_direction == Direction::VERTICAL) d.x = 0;
  if (_direction == Direction::HORIZONTAL) d.y = 0;
  if (_direction == Direction::NONE) return;
  setInnerContainerPosition(_inner->getPosition() + d);
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) { return Layout::onTouchBegan(touch, event); }

// The base handling (highlight, propagation, callback) runs first; then the container moves by the
// touch's delta since the previous event.
void ScrollView::onTouchMoved(Touch* touch, Event* event) {
  Layout::onTouchMoved(touch, event);
  dragBy(touch->getDelta());
}

// A MOVED event from a descendant, such as a button in the list, scrolls the view too. The event
// is then relayed upward, so outer views also receive it.
void ScrollView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
  if (event == TouchEventType::MOVED) dragBy(touch->getDelta());
  Layout::interceptTouchEvent(event, sender, touch);
}

// ---------------------------------------------------------------- ListView

ListView* ListView::create() { return Finish(new ListView()); }

bool ListView::init() { return ScrollView::init(); }

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, _items.size()); }

// A null item or one that already has a parent is refused, so an item cannot sit in a list twice.
// An index past the end appends. Every insertion lays out all items again.
void ListView::insertCustomItem(Widget* item, std::size_t index) {
  if (!item || item->getParent()) return;
  index = std::min(index, _items.size());
  _items.insert(index, item);
  _inner->addChild(item);
  doLayout();
}

// An index out of range is ignored. The selection is reset to -1 only when it now points past the
// end.
void ListView::removeItem(std::size_t index) {
  if (index >= _items.size()) return;
  Widget* item = _items.at(index);
  item->removeFromParent();
  _items.erase(index);
  if (_curSelectedIndex >= static_cast<std::ptrdiff_t>(_items.size())) _curSelectedIndex = -1;
  doLayout();
}

void ListView::removeLastItem() {
  if (!_items.empty()) removeItem(_items.size() - 1);
}

// Every item leaves the container, the list empties and the selection resets before the layout
// runs.
void ListView::removeAllItems() {
  for (Widget* w : Vector<Widget*>(_items)) w->removeFromParent();
  _items.clear();
  _curSelectedIndex = -1;
  doLayout();
}

Widget* ListView::getItem(std::size_t index) const { return index < _items.size() ? _items.at(index) : nullptr; }

// This setter, setGravity and setContentSize each lay out all items again at once.
void ListView::setItemsMargin(float margin) {
  _itemsMargin = margin;
  doLayout();
}

void ListView::setGravity(Gravity g) {
  _gravity = g;
  doLayout();
}

void ListView::setContentSize(const Size& size) {
  ScrollView::setContentSize(size);
  doLayout();
}

// First the items' lengths along the stacking axis, plus the margins, size the container;
// setInnerContainerSize also scrolls back to the top. Then the items are placed from the
// container's top, or its left. Example: a 400x300 view, centred items 100x50 and 80x50, margin
// 10: total 110, so the container stays 300 tall. The first item goes to (200, 275) and the second
// to (200, 215). Gravities meant for the other axis leave items at the left or bottom, and
// directions other than HORIZONTAL stack vertically.
void ListView::doLayout() {
  if (!_inner) return;
  const bool vertical = _direction != Direction::HORIZONTAL;
  float total = 0;
  for (std::size_t i = 0; i < _items.size(); ++i) {
    const Size s = _items.at(i)->getContentSize();
    total += (vertical ? s.height : s.width) + (i ? _itemsMargin : 0);
  }
  if (vertical)
    setInnerContainerSize(Size(_contentSize.width, total));
  else
    setInnerContainerSize(Size(total, _contentSize.height));
  const Size inner = _inner->getContentSize();
  float cursor = vertical ? inner.height : 0;
  for (Widget* item : _items) {
    const Size s = item->getContentSize();
    const Vec2 ap = item->getAnchorPoint();
    if (vertical) {
      float x = s.width * ap.x;
      if (_gravity == Gravity::CENTER_HORIZONTAL) x = (inner.width - s.width) / 2 + s.width * ap.x;
      if (_gravity == Gravity::RIGHT) x = inner.width - s.width + s.width * ap.x;
      cursor -= s.height;
      item->setPosition(x, cursor + s.height * ap.y);
      cursor -= _itemsMargin;
    } else {
      float y = s.height * ap.y;
      if (_gravity == Gravity::CENTER_VERTICAL) y = (inner.height - s.height) / 2 + s.height * ap.y;
      if (_gravity == Gravity::TOP) y = inner.height - s.height + s.height * ap.y;
      item->setPosition(cursor + s.width * ap.x, y);
      cursor += s.width + _itemsMargin;
    }
  }
}

// The scroll view handles the event first, so dragging scrolls the list, and MOVED ends here. On
// BEGAN, the touched item becomes the selection and START fires; ENDED and CANCELED both fire END.
// A sender whose ancestors do not reach the container, or whose item there is not a Widget, is
// ignored. The callback is copied before it is called, as in Widget::fire.
void ListView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
  ScrollView::interceptTouchEvent(event, sender, touch);
  if (event == TouchEventType::MOVED) return;
  // The item is the ancestor of the sender that sits in the inner container.
  Node* n = sender;
  while (n && n->getParent() != _inner) n = n->getParent();
  auto* item = dynamic_cast<Widget*>(n);
  if (!item) return;
  if (event == TouchEventType::BEGAN) {
    _curSelectedIndex = _items.getIndex(item);
    if (_listCallback) {
      auto cb = _listCallback;
      cb(this, EventType::ON_SELECTED_ITEM_START);
    }
  } else if (_listCallback) {
    auto cb = _listCallback;
    cb(this, EventType::ON_SELECTED_ITEM_END);
  }
}

}  // namespace ui
}  // namespace cocos2d
