/*
 * Exercises the engine's UI widgets through a fake window. The fixture registers sprite frames of
 * known sizes, installs a GL view and turns GL points into window touches by flipping y against a
 * 720-high window. Buttons, lists and scroll views are placed on the shared scene, and touches,
 * drags and wheel rolls are fed through the view or the mouse helpers. The tests then check
 * positions, shown images, recorded clicks and which listener took each event. Further cases check
 * that atlas text, nine-slice sprites, clipping nodes, progress bars, particles and skeletons
 * report what they were given.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "support/MouseClick.h"

using namespace cocos2d;
using enginetest::EngineTest;
using TouchType = ui::Widget::TouchEventType;

namespace {

class WidgetTest : public EngineTest {
 protected:
  // The base SetUp runs first because the director and scene used here come from it. The cache is
  // destroyed before the frames are added so each test starts from a fresh cache.
  void SetUp() override {
    EngineTest::SetUp();
    SpriteFrameCache::destroyInstance();
    frame("btn_normal.png", 120, 60);
    frame("btn_pressed.png", 120, 60);
    frame("btn_disabled.png", 120, 60);
    frame("word_play.png", 80, 30);
    frame("panel.png", 100, 100);
    // Touches and mouse input in these tests enter through this view, so it must be the director's
    // view before any helper is called.
    view = GLViewImpl::create("widgets");
    director->setOpenGLView(view);
  }
  void TearDown() override {
    EngineTest::TearDown();
    SpriteFrameCache::destroyInstance();
  }
  // Registers a frame of the given size under name. Widgets built from it take its size, e.g. a
  // button made from btn_normal.png is 120 x 60.
  static void frame(const std::string& name, float w, float h) {
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create("", Rect(0, 0, w, h)), name);
  }
  // Touch at a GL point (the window's y axis points down).
  void press(float x, float y) { view->touchBegan(x, 720 - y); }
  // Flips y the same way press does, e.g. GL (150, 75) becomes window (150, 645).
  void release(float x, float y) { view->touchEnded(x, 720 - y); }
  void tap(float x, float y) {
    press(x, y);
    release(x, y);
  }
  // Builds a button from the three PLIST frames whose click listener appends the button's name to
  // clicks. It is added at z 10, above the layer at z 0 that the first test places under it.
  ui::Button* button(const std::string& name) {
    auto* b = ui::Button::create("btn_normal.png", "btn_pressed.png", "btn_disabled.png",
                                 ui::Widget::TextureResType::PLIST);
    b->setName(name);
    b->setPosition(200, 100);  // centred: covers x 140..260, y 70..130
    b->addClickEventListener([this](Ref* sender) { clicks.push_back(static_cast<Node*>(sender)->getName()); });
    scene->addChild(b, 10);
    return b;
  }

  // A scroll view of 200 x 100 at `at` in `parent` over a container 300 high,
  // its top edge shown.
  static ui::ScrollView* scrollView(Node* parent, const Vec2& at) {
    // A 300-high container in a 100-high view leaves 200 points to scroll, so the top edge is
    // shown with the container at y -200, as the drag test asserts.
    auto* sv = ui::ScrollView::create();
    sv->setContentSize(Size(200, 100));
    sv->setInnerContainerSize(Size(200, 300));
    sv->setPosition(at);
    parent->addChild(sv);
    return sv;
  }

  // Kept after SetUp so the touch helpers can feed the same view the director uses.
  GLView* view = nullptr;
  // Names of the buttons clicked, in the order the clicks arrived.
  std::vector<std::string> clicks;
};

// Counts all-at-once touch begins, showing whether a touch got past the button above it.
class Below : public Layer {
 public:
  int touches = 0;
  void onTouchesBegan(const std::vector<Touch*>&, Event*) override { ++touches; }
};

// A layer that counts the rolls of the wheel that reach it.
class WheelBelow : public Layer {
 public:
  // Follows the usual create pattern: init, then autorelease so the scene's addChild holds it.
  // Mouse input is enabled so that rolls reach onMouseScroll.
  static WheelBelow* create() {
    auto* l = new WheelBelow();
    l->init();
    l->autorelease();
    l->setMouseEnabled(true);
    return l;
  }
  void onMouseScroll(EventMouse*) override { ++rolls; }
  int rolls = 0;
};

}  // namespace

TEST_F(WidgetTest, ButtonClicksOnReleaseInsideAndSwallowsTheTouch) {
  auto* below = new Below();
  below->init();
  below->autorelease();
  // The layer sits at z 0 under the button at z 10, so the button sees each touch first.
  below->setTouchEnabled(true, false);
  scene->addChild(below, 0);
  ui::Button* b = button("play");

  std::vector<TouchType> events;
  b->addTouchEventListener([&](Ref*, TouchType t) { events.push_back(t); });
  // (150, 75) lies inside the button's 140..260 x 70..130. The pressed frame is expected while the
  // touch is held.
  press(150, 75);
  EXPECT_EQ(b->getShownImage(), "btn_pressed.png");
  EXPECT_EQ(b->getRendererNormal()->getDisplayName(), "btn_pressed.png");
  release(150, 75);
  EXPECT_EQ(clicks, (std::vector<std::string>{"play"}));
  EXPECT_EQ(events, (std::vector<TouchType>{TouchType::BEGAN, TouchType::ENDED}));
  // The layer below counted nothing, so the button swallowed the touch it began with.
  EXPECT_EQ(below->touches, 0);
  EXPECT_EQ(b->getRendererNormal()->getDisplayName(), "btn_normal.png");

  // Released outside: no click.
  press(150, 75);
  // Pressed inside but released at (400, 400), outside the button: the listener is expected to get
  // CANCELED instead of ENDED, and no click.
  release(400, 400);
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_EQ(events.back(), TouchType::CANCELED);

  // A touch that misses the button reaches the layer below.
  tap(300, 300);
  EXPECT_EQ(below->touches, 1);
}

// Each case applies one change and then taps the button's centre (200, 100); none may record a
// click. Each button is removed afterwards so the next case's button, at the same spot, is the
// only one there.
TEST_F(WidgetTest, DisabledHiddenOrUntouchableButtonsIgnoreTouches) {
  struct Case {
    const char* name;
    std::function<void(ui::Button*)> change;
  } cases[] = {
      {"disabled", [](ui::Button* b) { b->setEnabled(false); }},
      {"hidden", [](ui::Button* b) { b->setVisible(false); }},
      {"parent hidden",
       [](ui::Button* b) {
         // The retain keeps the button alive between removal and re-adding. The holder goes into
         // the same parent at z 10 and is then hidden, so an ancestor is invisible while the
         // button itself is not.
         b->retain();
         Node* holder = Node::create();
         b->getParent()->addChild(holder, 10);
         b->removeFromParentAndCleanup(false);
         holder->addChild(b);
         b->release();
         holder->setVisible(false);
       }},
      {"touch off", [](ui::Button* b) { b->setTouchEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui::Button* b = button(c.name);
    c.change(b);
    tap(200, 100);
    EXPECT_TRUE(clicks.empty());
    b->removeFromParent();
  }
  // Disabling also switches the look: the disabled frame is shown and the button is no longer
  // bright.
  ui::Button* b = button("off");
  b->setEnabled(false);
  EXPECT_EQ(b->getShownImage(), "btn_disabled.png");
  EXPECT_FALSE(b->isBright());
}

// Unlike disabling, setBright(false) only changes the face; taps still click.
TEST_F(WidgetTest, AButtonThatIsNotBrightLooksOffAndStillTakesClicks) {
  ui::Button* b = button("dim");
  b->setBright(false);
  EXPECT_EQ(b->getRendererNormal()->getDisplayName(), "btn_disabled.png");
  tap(150, 75);
  EXPECT_EQ(clicks, (std::vector<std::string>{"dim"}));
  b->setBright(true);
  EXPECT_EQ(b->getRendererNormal()->getDisplayName(), "btn_normal.png");
}

TEST_F(WidgetTest, ExtraAboveButtonDrawsItsWordImageOverTheFace) {
  auto* b = ui::Button::createWithExtraAbove("btn_normal.png", "", "", "word_play.png",
                                             ui::Widget::TextureResType::PLIST);
  ASSERT_NE(b, nullptr);
  // The content size comes from the normal face, 120 x 60. The word image sits at that face's
  // centre, (60, 30), and on a higher z.
  EXPECT_EQ(b->getContentSize(), Size(120, 60));
  ASSERT_NE(b->getExtraAboveRenderer(), nullptr);
  EXPECT_EQ(b->getExtraAboveImage(), "word_play.png");
  EXPECT_EQ(b->getExtraAboveRenderer()->getPosition(), Vec2(60, 30));
  EXPECT_GT(b->getExtraAboveRenderer()->getLocalZOrder(), b->getRendererNormal()->getLocalZOrder());

  // A missing face leaves an empty button of size zero and a log line.
  auto* missing = ui::Button::create("nope.png", "", "", ui::Widget::TextureResType::PLIST);
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->getContentSize(), Size(0, 0));
  EXPECT_TRUE(Log::contains("Button: image nope.png not found"));
}

TEST_F(WidgetTest, TextAtlasAndScale9Sprite) {
  auto* digits = ui::TextAtlas::create("123", "Lv_num.png", 13, 16, "0");
  // Three glyphs of 13 x 16 give 39 x 16.
  EXPECT_EQ(digits->getContentSize(), Size(39, 16));
  digits->setString(":45");
  EXPECT_EQ(digits->getString(), ":45");
  // Indices count from the start character "0", so ':' (58 - 48) maps to glyph 10.
  EXPECT_EQ(digits->getRenderer()->getGlyphIndices().front(), 10);

  // An unknown frame yields null, not an empty sprite.
  EXPECT_EQ(ui::Scale9Sprite::createWithSpriteFrameName("unknown.png"), nullptr);
  auto* panel = ui::Scale9Sprite::createWithSpriteFrameName("panel.png", Rect(20, 20, 65, 65));
  ASSERT_NE(panel, nullptr);
  // The original size stays that of the frame, while the preferred size sets the content size and
  // leaves the cap insets as given.
  EXPECT_EQ(panel->getOriginalSize(), Size(100, 100));
  panel->setPreferredSize(Size(572, 338));
  EXPECT_EQ(panel->getContentSize(), Size(572, 338));
  EXPECT_EQ(panel->getCapInsets(), Rect(20, 20, 65, 65));
}

TEST_F(WidgetTest, ListViewStacksItemsAndReportsTheSelectedOne) {
  auto* list = ui::ListView::create();
  list->setDirection(ui::ScrollView::Direction::VERTICAL);
  list->setBounceEnabled(true);
  list->setContentSize(Size(710, 200));
  list->setItemsMargin(10);
  list->setPosition(100, 100);
  scene->addChild(list);
  for (int i = 0; i < 3; ++i) {
    auto* item = ui::Layout::create();
    item->setContentSize(Size(710, 60));
    item->setTouchEnabled(true);
    item->setSwallowTouches(false);
    list->pushBackCustomItem(item);
  }
  // 3 x 60 + 2 x 10 = 200: the items fill the view from the top down.
  EXPECT_EQ(list->getInnerContainerSize(), Size(710, 200));
  // Items stack downward inside the 200-high view. Item 0 sits at 200 - 60 = 140, item 1 at 140 -
  // 70 = 70 and item 2 at 0.
  EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(0, 140));
  EXPECT_EQ(list->getItem(2)->getPosition(), Vec2(0, 0));

  std::vector<std::pair<ui::ListView::EventType, std::ptrdiff_t>> events;
  list->addEventListener([&](Ref* sender, ui::ListView::EventType e) {
    events.emplace_back(e, static_cast<ui::ListView*>(sender)->getCurSelectedIndex());
  });
  EXPECT_EQ(list->getCurSelectedIndex(), -1);
  tap(300, 270);  // item 0 covers y 240..300 of the window (GL)
  tap(300, 200);  // item 1 covers y 170..230
  // Each tap is expected to give a start event and an end event. The first start carries index 0
  // and the last end carries index 1.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0], std::make_pair(ui::ListView::EventType::ON_SELECTED_ITEM_START, std::ptrdiff_t(0)));
  EXPECT_EQ(events[3], std::make_pair(ui::ListView::EventType::ON_SELECTED_ITEM_END, std::ptrdiff_t(1)));

  // Emptying the list also resets the selection to -1.
  list->removeAllItems();
  EXPECT_TRUE(list->getItems().empty());
  EXPECT_EQ(list->getCurSelectedIndex(), -1);
}

TEST_F(WidgetTest, ScrollViewDragStaysWithinItsContent) {
  ui::ScrollView* sv = scrollView(scene, Vec2(0, 0));
  EXPECT_EQ(sv->getInnerContainerPosition(), Vec2(0, -200));  // top edge shown
  press(50, 50);
  view->touchMoved(50, 720 - 150);  // drag up by 100
  view->touchEnded(50, 720 - 150);
  // The drag up by 100 moves the container from -200 to -100.
  EXPECT_EQ(sv->getInnerContainerPosition(), Vec2(0, -100));
  press(50, 10);
  // A drag up by 490 would put the container at 390, so it is expected to stop at 0, where the
  // bottom edge is shown.
  view->touchMoved(50, 720 - 500);  // far past the bottom edge
  view->touchEnded(50, 720 - 500);
  EXPECT_EQ(sv->getInnerContainerPosition(), Vec2(0, 0));
}

// The wheel over a scroll view scrolls it a step a notch and goes no further;
// where the view is not in sight, or has nothing to scroll, the roll goes on
// to what lies under it.
TEST_F(WidgetTest, TheWheelScrollsTheViewUnderThePointerOnlyWhereItIsInSightAndScrolls) {
  struct Case {
    const char* what;
    Vec2 at;                                   // GL points; the view covers x 100..300, y 100..200
    std::function<void(ui::ScrollView*, Node*)> arrange;  // the view and its parent
    float notches;
    float moved;  // how far the container goes up
  };
  // The distance one notch moves the container. A fractional notch moves it in proportion, e.g.
  // 0.5 notch moves step / 2.
  const float step = ui::ScrollView::kWheelStep;
  // Every case with moved 0 expects the roll to fall through to the WheelBelow layer instead.
  const Case cases[] = {
      {"over the view, towards the player", {150, 150}, nullptr, 1, step},
      {"over the view, away from the player", {150, 150}, [](ui::ScrollView* v, Node*) {
         // Moved off -200 first, since from the top edge the container has no room to go down.
         v->setInnerContainerPosition(Vec2(0, -100)); }, -1, -step},
      {"half a notch", {150, 150}, nullptr, 0.5f, step / 2},
      {"beside the view", {50, 150}, nullptr, 1, 0},
      {"over the hidden view's place", {150, 150}, [](ui::ScrollView*, Node* parent) { parent->setVisible(false); }, 1,
       0},
      {"over a view whose content fits", {150, 150}, [](ui::ScrollView* v, Node*) {
         // A container the same height as the view leaves nothing to scroll.
         v->setInnerContainerSize(Size(200, 100)); }, 1, 0},
      {"over the part a clipping panel cuts away", {250, 150}, [](ui::ScrollView*, Node* parent) {
         // The panel is clipped to 150 wide. x 250 lies inside the view but outside the panel's
         // visible part.
         static_cast<ui::Layout*>(parent)->setClippingEnabled(true);
         parent->setContentSize(Size(150, 720)); }, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case builds a fresh layer and panel and removes them at the end, so no case sees
    // another's nodes.
    WheelBelow* below = WheelBelow::create();
    scene->addChild(below);
    // A full-window panel at z 1 holds the view above the counting layer.
    ui::Layout* parent = ui::Layout::create();
    parent->setContentSize(Size(1280, 720));
    scene->addChild(parent, 1);
    ui::ScrollView* sv = scrollView(parent, Vec2(100, 100));
    if (c.arrange) c.arrange(sv, parent);
    const float before = sv->getInnerContainerPosition().y;
    ddz::test::MouseRoll(c.at, c.notches);
    EXPECT_FLOAT_EQ(sv->getInnerContainerPosition().y - before, c.moved);
    // Exactly one of the two may take the roll: the view when it moved, the layer under it
    // otherwise.
    EXPECT_EQ(below->rolls, c.moved == 0 ? 1 : 0) << "the roll reaches what lies under the view";
    parent->removeFromParent();
    below->removeFromParent();
  }
}

TEST_F(WidgetTest, TheWheelStopsAtEitherEndOfTheView) {
  ui::ScrollView* sv = scrollView(scene, Vec2(100, 100));
  // Ten notches each way are expected to reach and then hold at 0 (foot) and at -200 (top).
  for (int i = 0; i < 10; ++i) ddz::test::MouseRoll({150, 150}, 1);
  EXPECT_EQ(sv->getInnerContainerPosition(), Vec2(0, 0)) << "its foot";
  for (int i = 0; i < 10; ++i) ddz::test::MouseRoll({150, 150}, -1);
  EXPECT_EQ(sv->getInnerContainerPosition(), Vec2(0, -200)) << "its top";
  // Off the stage and back, it hears the wheel again.
  sv->retain();
  sv->removeFromParent();
  scene->addChild(sv);
  sv->release();
  ddz::test::MouseRoll({150, 150}, 1);
  EXPECT_EQ(sv->getInnerContainerPosition(), Vec2(0, -200 + ui::ScrollView::kWheelStep));
}

// The wheel's listeners are put in the scene's order at each roll, and only
// then: moves of the pointer number nothing, and a view added over the one
// that took the last roll takes the next, the one under it again once the
// new one is hidden.
TEST_F(WidgetTest, TheWheelGoesToTheTopMostViewInSightAtEachRollAndAMoveOrdersNothing) {
  const float step = ui::ScrollView::kWheelStep;
  const EventDispatcher* dispatcher = director->getEventDispatcher();
  ui::ScrollView* under = scrollView(scene, Vec2(100, 100));
  // Counts how often the dispatcher has ordered its listeners by the scene. Pointer moves must
  // leave the count unchanged, and one roll must raise it by exactly one.
  const auto numbered = dispatcher->sceneNumberings();
  for (int i = 0; i < 5; ++i) ddz::test::MouseMove({150.0f + 10 * i, 150});
  EXPECT_EQ(dispatcher->sceneNumberings(), numbered) << "a move of the pointer numbered the scene";

  const auto rolled = [&](ui::ScrollView* sv, float y) { return sv->getInnerContainerPosition().y - y; };
  float underAt = under->getInnerContainerPosition().y;
  ddz::test::MouseRoll({200, 150}, 1);
  EXPECT_FLOAT_EQ(rolled(under, underAt), step);
  EXPECT_EQ(dispatcher->sceneNumberings(), numbered + 1) << "the roll was ordered once";

  // The second view covers x 150..350 and y 120..220, so (200, 150) lies over both views.
  ui::ScrollView* over = scrollView(scene, Vec2(150, 120));  // added later: drawn over the first
  underAt = under->getInnerContainerPosition().y;
  float overAt = over->getInnerContainerPosition().y;
  ddz::test::MouseRoll({200, 150}, 1);
  EXPECT_FLOAT_EQ(rolled(over, overAt), step) << "the view added over the other";
  EXPECT_FLOAT_EQ(rolled(under, underAt), 0) << "the view under the new one";

  // Hiding the upper view makes the next roll go to the view under it.
  over->setVisible(false);
  overAt = over->getInnerContainerPosition().y;
  ddz::test::MouseRoll({200, 150}, 1);
  EXPECT_FLOAT_EQ(rolled(over, overAt), 0) << "the hidden view";
  EXPECT_FLOAT_EQ(rolled(under, underAt), step) << "the view under the hidden one";
}

TEST_F(WidgetTest, ClippingNodeWithADrawNodeStencil) {
  auto* stencil = DrawNode::create();
  Vec2 quad[4] = {Vec2(0, 0), Vec2(300, 0), Vec2(300, 40), Vec2(0, 40)};
  stencil->drawPolygon(quad, 4, Color4F::WHITE, 1, Color4F::WHITE);
  auto* clip = ClippingNode::create(stencil);
  clip->setAlphaThreshold(0.1f);
  clip->setPosition(100, 600);
  scene->addChild(clip);
  // The 300 x 40 quad at (100, 600) gives the world clip rect. (150, 620) falls inside it, while x
  // 450 is past its right edge at 400.
  EXPECT_EQ(clip->getClipRectInWorld(), Rect(100, 600, 300, 40));
  EXPECT_TRUE(clip->isPointInsideClip(Vec2(150, 620)));
  EXPECT_FALSE(clip->isPointInsideClip(Vec2(450, 620)));

  // A moving stencil sprite runs its actions while the clipping node runs.
  auto* moving = Sprite::createWithSpriteFrameName("panel.png");
  clip->setStencil(moving);
  // A MoveBy of 50 over 1 s is expected to end at x 50 after one second of ticks.
  moving->runAction(MoveBy::create(1.0f, Vec2(50, 0)));
  tick(1.0f);
  EXPECT_EQ(moving->getPositionX(), 50);
}

TEST_F(WidgetTest, ProgressBarShowsItsPercentageFromTheMidpoint) {
  auto* bar = ProgressTimer::create(Sprite::createWithSpriteFrameName("panel.png"));
  bar->setType(ProgressTimer::Type::BAR);
  // With the midpoint at the left middle and change only along x, the bar grows from the left. At
  // 25 % of the 100-wide frame it shows a rect 25 wide and 100 high.
  bar->setMidpoint(Vec2(0, 0.5f));
  bar->setBarChangeRate(Vec2(1, 0));
  bar->setPercentage(25);
  EXPECT_EQ(bar->getShownRect(), Rect(0, 0, 25, 100));
  // Values above 100 are stored as 100.
  bar->setPercentage(140);
  EXPECT_EQ(bar->getPercentage(), 100);
  scene->addChild(bar);
  bar->setPercentage(0);
  // ProgressTo runs from 0 to 80 over one second, so half a second gives 40.
  bar->runAction(ProgressTo::create(1.0f, 80));
  tick(0.5f);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 40);
  tick(0.5f);
  EXPECT_EQ(bar->getPercentage(), 80);
}

TEST_F(WidgetTest, ParticlesAndSkeletonsRecordWhatTheyWereGiven) {
  auto* fire = ParticleSystemQuad::createWithTotalParticles(3000);
  // SRC_ALPHA with ONE is expected to equal the ADDITIVE constant.
  fire->setBlendFunc({GL_SRC_ALPHA, GL_ONE});
  fire->setLife(1.5f);
  fire->setAngleVar(360);
  fire->setStartColor(Color4F(1, 0.5f, 0, 1));
  EXPECT_EQ(fire->getTotalParticles(), 3000);
  EXPECT_EQ(fire->getBlendFunc(), BlendFunc::ADDITIVE);
  EXPECT_EQ(fire->getAngleVar(), 360);

  auto* face = spine::SkeletonAnimation::createWithJsonFile("eff_biaoqing.json", "eff_biaoqing.atlas", 0.6f);
  face->setAnimation(0, "laugh", true);
  // A negative x scale is reported as mirrored.
  face->setScaleX(-1);
  EXPECT_EQ(face->getCurrent(0)->animation, "laugh");
  EXPECT_TRUE(face->getCurrent(0)->loop);
  EXPECT_TRUE(face->isMirrored());
  // The atlas name is kept even though hasFiles reports false.
  EXPECT_FALSE(face->hasFiles());
  EXPECT_EQ(face->getAtlasFile(), "eff_biaoqing.atlas");
}
