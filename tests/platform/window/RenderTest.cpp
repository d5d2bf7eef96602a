// Drawing through the window backend, read back as pixels.
#include "WindowTestSupport.h"

#include <SDL_image.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/engine/ui/Widgets.h"
#include "support/TempDir.h"

using namespace cocos2d;
using windowtest::Near;
using windowtest::Pixel;

namespace {

const Pixel kFelt{0, 90, 40};
const Pixel kWhite{255, 255, 255};

class RenderTest : public windowtest::WindowTest {
 protected:
  // A felt-green background and the card sheet.
  void buildTable(int width, int height) {
    openWindow(width, height);
    if (HasFatalFailure()) return;
    scene->addChild(LayerColor::create(Color4B(kFelt.r, kFelt.g, kFelt.b, 255)), -10);
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("CardLayer1.plist");
  }
  // The plain white card face at a design point.
  Sprite* card(const Vec2& at) {
    Sprite* s = Sprite::createWithSpriteFrameName("new_card_bg.png");
    s->setPosition(at);
    scene->addChild(s);
    return s;
  }
};

TEST_F(RenderTest, ACardIsDrawnWhereTheLayoutPutsItAtEveryWindowSize) {
  for (const Size window : {Size(1280, 720), Size(640, 360), Size(1920, 1080), Size(1000, 720)}) {
    SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height));
    if (!NextCase()) return;
    buildTable(static_cast<int>(window.width), static_cast<int>(window.height));
    if (HasFatalFailure()) return;
    card(Vec2(300, 200));
    frame();
    EXPECT_TRUE(Near(pixelAt(Vec2(300, 200)), kWhite)) << pixelAt(Vec2(300, 200));
    // Half a card width (70.5) past the centre is felt again, on both sides.
    EXPECT_TRUE(Near(pixelAt(Vec2(300 + 76, 200)), kFelt)) << pixelAt(Vec2(376, 200));
    EXPECT_TRUE(Near(pixelAt(Vec2(300, 200 - 100)), kFelt)) << pixelAt(Vec2(300, 100));
    EXPECT_TRUE(Near(pixelAt(Vec2(300, 200 + 88)), kWhite)) << "the card is 188 high";
  }
}

TEST_F(RenderTest, TheDesignAreaIsCentredAndTheBordersStayBlack) {
  buildTable(1000, 720);  // narrower than 16:9: bands above and below
  if (HasFatalFailure()) return;
  frame();
  const SDL_FPoint origin = view->renderer()->toPixels(Vec2(0, 720));
  EXPECT_NEAR(origin.x, 0, 0.5);
  EXPECT_NEAR(origin.y, (720 - 562.5) / 2, 0.5);
  EXPECT_TRUE(Near(pixelAtWindow(500, 10), Pixel{0, 0, 0}));
  EXPECT_TRUE(Near(pixelAtWindow(500, 360), kFelt));
}

// Over an image with an alpha channel (the card face) and an opaque one (a
// JPEG, which the renderer copies rather than blends at full opacity).
TEST_F(RenderTest, HiddenNodesOpacityAndTintChangeThePixels) {
  struct Case {
    const char* name;
    void (*change)(Sprite*);
    Pixel expected;
  } cases[] = {
      {"shown", [](Sprite*) {}, kWhite},
      {"hidden", [](Sprite* s) { s->setVisible(false); }, kFelt},
      {"hidden parent", [](Sprite* s) { s->getParent()->setVisible(false); }, kFelt},
      {"transparent", [](Sprite* s) { s->setOpacity(0); }, kFelt},
      {"half transparent", [](Sprite* s) { s->setOpacity(128); }, Pixel{128, 173, 148}},
      {"tinted red", [](Sprite* s) { s->setColor(Color3B(255, 0, 0)); }, Pixel{255, 0, 0}},
      {"tinted half blue", [](Sprite* s) { s->setColor(Color3B(0, 0, 255)), s->setOpacity(128); }, Pixel{0, 45, 148}},
      {"turned half transparent", [](Sprite* s) { s->setRotation(30), s->setOpacity(128); }, Pixel{128, 173, 148}},
  };
  ddz::test::TempDir dir;
  const std::string whiteJpeg = dir.file("white.jpg");
  SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 120, 120, 24, SDL_PIXELFORMAT_RGB24);
  ASSERT_NE(white, nullptr);
  SDL_FillRect(white, nullptr, SDL_MapRGB(white->format, 255, 255, 255));
  ASSERT_EQ(IMG_SaveJPG(white, whiteJpeg.c_str(), 95), 0);
  SDL_FreeSurface(white);
  for (const bool opaque : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (opaque ? ", opaque image" : ", image with alpha"));
      if (!NextCase()) return;
      buildTable(1280, 720);
      if (HasFatalFailure()) return;
      Node* holder = Node::create();
      scene->addChild(holder);
      Sprite* s = opaque ? Sprite::create(whiteJpeg) : Sprite::createWithSpriteFrameName("new_card_bg.png");
      ASSERT_NE(s, nullptr);
      s->setPosition(640, 360);
      holder->addChild(s);
      c.change(s);
      frame();
      EXPECT_TRUE(Near(pixelAt(Vec2(640, 360)), c.expected)) << pixelAt(Vec2(640, 360));
    }
  }
}

// A colour layer fills the pixels whose centres lie inside it, square to the
// window or turned, opaque or see-through, wherever its edges fall.
TEST_F(RenderTest, AColourLayerFillsThePixelsWhoseCentresLieInsideIt) {
  struct Case {
    const char* name;
    float turn;
    GLubyte alpha;
    Pixel inside;
  } cases[] = {
      {"square, opaque", 0, 255, Pixel{255, 0, 0}},
      {"square, half", 0, 128, Pixel{128, 45, 20}},
      {"turned a half turn, opaque", 180, 255, Pixel{255, 0, 0}},
      {"turned a quarter, half", 90, 128, Pixel{128, 45, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!NextCase()) return;
    buildTable(1280, 720);
    if (HasFatalFailure()) return;
    // Pixels 100..110 across (centres 100.5..110.5) and window rows 609..618.
    LayerColor* layer = LayerColor::create(Color4B(255, 0, 0, c.alpha), 10.4f, 10.6f);
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setAnchorPoint(Vec2(0.5f, 0.5f));
    layer->setPosition(Vec2(100.3f + 5.2f, 100.7f + 5.3f));
    layer->setRotation(c.turn);
    scene->addChild(layer);
    frame();
    // Turned a quarter about its middle (105.5, 106) it is 10.6 across and
    // 10.4 high: the same pixels.
    const int left = 100, right = 110, top = 609, bottom = 618;
    for (int x = left - 1; x <= right + 1; ++x) {
      for (int y = top - 1; y <= bottom + 1; ++y) {
        const bool in = x >= left && x <= right && y >= top && y <= bottom;
        const Pixel p = pixelAtWindow(x, y);
        EXPECT_TRUE(Near(p, in ? c.inside : kFelt, 3)) << x << "," << y << " " << p;
      }
    }
  }
}

TEST_F(RenderTest, ASpriteScaledAndRotatedCoversTheTurnedArea) {
  buildTable(1280, 720);
  if (HasFatalFailure()) return;
  Sprite* s = card(Vec2(640, 360));
  s->setRotation(90);  // now 188 wide and 141 high
  s->setScale(1.5f);
  frame();
  EXPECT_TRUE(Near(pixelAt(Vec2(640 + 130, 360)), kWhite)) << "1.5 x 94 = 141 to the side";
  EXPECT_TRUE(Near(pixelAt(Vec2(640, 360 + 115)), kFelt)) << "1.5 x 70.5 = 106 up";
}

TEST_F(RenderTest, AMirroredTwinCoversTheSameRowsAsItsOriginal) {
  // Two halves of one panel: the left one as it is, the right one mirrored,
  // meeting in the middle; their top and bottom edges must line up.
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1100, 619}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    if (!NextCase()) return;
    buildTable(w, h);
    if (HasFatalFailure()) return;
    for (float side : {1.0f, -1.0f}) {
      Sprite* half = card(Vec2(640, 361));
      half->setAnchorPoint(Vec2(1, 0.5f));
      half->setScaleX(side);
    }
    frame();
    // Both halves are drawn (else their edges would agree at the middle).
    EXPECT_FALSE(Near(pixelAt(Vec2(570, 361)), kFelt)) << "the left half";
    EXPECT_FALSE(Near(pixelAt(Vec2(710, 361)), kFelt)) << "the mirrored half";
    // The first window row from the middle up (and down) that shows felt.
    const auto edge = [&](float x, int step) {
      const SDL_FPoint middle = view->renderer()->toPixels(Vec2(x, 361));
      int y = static_cast<int>(middle.y);
      while (y > 0 && y < h - 1 && !Near(pixelAtWindow(static_cast<int>(middle.x), y), kFelt)) y += step;
      return y;
    };
    EXPECT_EQ(edge(570, -1), edge(710, -1)) << "top edges";
    EXPECT_EQ(edge(570, 1), edge(710, 1)) << "bottom edges";
  }
}

TEST_F(RenderTest, ClippingShowsChildrenOnlyInsideTheStencil) {
  buildTable(1280, 720);
  if (HasFatalFailure()) return;
  DrawNode* stencil = DrawNode::create();
  stencil->drawSolidRect(Vec2(100, 100), Vec2(300, 300), Color4F::WHITE);
  ClippingNode* clip = ClippingNode::create(stencil);
  LayerColor* red = LayerColor::create(Color4B(255, 0, 0, 255), 1280, 720);
  clip->addChild(red);
  scene->addChild(clip);
  frame();
  EXPECT_TRUE(Near(pixelAt(Vec2(200, 200)), Pixel{255, 0, 0}));
  EXPECT_TRUE(Near(pixelAt(Vec2(400, 200)), kFelt));
  EXPECT_TRUE(Near(pixelAt(Vec2(200, 320)), kFelt));
}

TEST_F(RenderTest, LabelsDigitAtlasesAndNineSliceBoxesDrawSomething) {
  buildTable(1280, 720);
  if (HasFatalFailure()) return;
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile("vellddz_res_btn.plist");
  Label* label = Label::createWithSystemFont("斗地主 WWW", "微软雅黑", 40);
  label->setPosition(300, 500);
  scene->addChild(label);
  auto* box = ui::Scale9Sprite::createWithSpriteFrameName("qorvddz_btn_normal_1.png");
  ASSERT_NE(box, nullptr);
  box->setContentSize(Size(400, 64));
  box->setPosition(900, 500);
  scene->addChild(box);
  frame();
  // Some pixels of the label's box are ink, some are felt.
  int ink = 0, felt = 0;
  const Rect r = label->getBoundingBox();
  for (float x = r.getMinX() + 2; x < r.getMaxX() - 2; x += 3) {
    const Pixel p = pixelAt(Vec2(x, r.getMidY()));
    (Near(p, kFelt) ? felt : ink) += 1;
  }
  EXPECT_GT(ink, 5);
  EXPECT_GT(felt, 5);
  // The stretched box keeps its orange middle across the whole width.
  for (float x : {720.0f, 900.0f, 1080.0f}) {
    const Pixel p = pixelAt(Vec2(x, 500));
    EXPECT_GT(p.r, 200) << x << " " << p;
    EXPECT_LT(p.b, 100) << x << " " << p;
  }
}

TEST_F(RenderTest, AFrameWithoutAnImageIsSkipped) {
  buildTable(1280, 720);
  if (HasFatalFailure()) return;
  // A manifest-only frame (no sheet image) and an image that does not exist.
  SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create("", Rect(0, 0, 100, 100)), "ghost.png");
  card(Vec2(640, 360))->setSpriteFrame("ghost.png");
  scene->addChild(Sprite::createWithTexture(Texture2D::create("no/such/image.png", Size(50, 50))));
  frame();
  frame();
  EXPECT_TRUE(Near(pixelAt(Vec2(640, 360)), kFelt));
  int logged = 0;
  for (const std::string& line : Log::lines()) logged += line.find("no/such/image.png") != std::string::npos;
  EXPECT_EQ(logged, 1) << "logged once, not every frame";
}

TEST_F(RenderTest, LabelsMeasureWithTheRealFontWhileTheWindowIsOpen) {
  const float fixedNarrow = Label::measureWidth("iiii", 20), fixedWide = Label::measureWidth("WWWW", 20);
  EXPECT_EQ(fixedNarrow, fixedWide) << "the fixed model";
  openWindow(1280, 720);
  if (HasFatalFailure()) return;
  EXPECT_LT(Label::measureWidth("iiii", 20), Label::measureWidth("WWWW", 20));
  Label* wrapped = Label::createWithSystemFont("WWWW WWWW WWWW", "", 20, Size(100, 0));
  EXPECT_EQ(wrapped->getStringNumLines(), 3) << "wrapped on real widths";
  director->reset();
  EXPECT_EQ(Label::measureWidth("iiii", 20), fixedNarrow) << "the fixed model is back when the window goes";
}

}  // namespace

TEST_F(RenderTest, TheLastFrameIsWrittenAsJpegOrPngThroughTheRendererSeam) {
  buildTable(1280, 720);
  if (HasFatalFailure()) return;
  frame();
  ddz::test::TempDir dir;
  Renderer* seam = Director::getInstance()->getRenderer();
  ASSERT_TRUE(seam->saveFrameImage(dir.file("share.jpg")));
  ASSERT_TRUE(seam->saveFrameImage(dir.file("shot.png")));
  SDL_Surface* jpeg = IMG_Load(dir.file("share.jpg").c_str());
  ASSERT_NE(jpeg, nullptr);
  EXPECT_EQ(jpeg->w, 1280);
  SDL_FreeSurface(jpeg);
  std::FILE* f = std::fopen(dir.file("share.jpg").c_str(), "rb");
  unsigned char head[2] = {};
  ASSERT_EQ(std::fread(head, 1, 2, f), 2u);
  std::fclose(f);
  EXPECT_EQ(head[0], 0xFF);  // a JPEG, not a PNG under another name
  EXPECT_EQ(head[1], 0xD8);
  SDL_Surface* png = IMG_Load(dir.file("shot.png").c_str());
  ASSERT_NE(png, nullptr) << "the PNG written does not open";
  EXPECT_EQ(png->w, 1280);
  SDL_FreeSurface(png);
  EXPECT_FALSE(seam->saveFrameImage(dir.file("missing/folder/x.jpg")));
  // A device that takes no byte: the image is not written, and not said to be.
  EXPECT_FALSE(seam->saveFrameImage("/dev/full"));
}

// The bottom cards' backs at half size, where the table puts them (their
// edges on whole pixels), on the software and the OpenGL renderer: every part
// of each back shows its lattice. Nearest sampling at half size lands on the
// edges between texels, where the GPU rounded either way across one quad and
// left parts of the backs a flat blue.
class ScaledBackTest : public RenderTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ScaledBackTest, TheBottomCardsBacksAtHalfSizeShowTheirLatticeEverywhere) {
  ::setenv("SDL_RENDER_DRIVER", GetParam(), 1);
  buildTable(1280, 720);
  if (HasFatalFailure()) return;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(view->device().renderer(), &info);
  if (std::string(info.name) != GetParam()) GTEST_SKIP() << "no " << GetParam() << " renderer here: " << info.name;
  const float xs[] = {559.25f, 639.25f, 719.25f};  // the row's places: 80 apart, centred
  for (float x : xs) {
    Sprite* back = Sprite::createWithSpriteFrameName("cardback.png");
    back->setScale(0.5f);
    back->setPosition(Vec2(x, 590));
    scene->addChild(back);
  }
  frame();
  SDL_Renderer* r = view->device().renderer();
  std::vector<Uint8> rgba(1280 * 720 * 4);
  ASSERT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), 1280 * 4), 0);
  auto green = [&](int x, int y) { return static_cast<int>(rgba[(static_cast<std::size_t>(y) * 1280 + x) * 4 + 1]); };
  for (float x : xs) {
    // The blue inside the white rim, in a 3 x 4 grid of cells; the blue
    // fades downwards only, so a lattice is what changes along a row.
    const SDL_FPoint centre = view->renderer()->toPixels(Vec2(x, 590));
    const int left = static_cast<int>(centre.x) - 28, top = static_cast<int>(centre.y) - 40;
    for (int row = 0; row < 4; ++row) {
      for (int col = 0; col < 3; ++col) {
        int changes = 0;
        for (int y = top + row * 20; y < top + row * 20 + 20; ++y)
          for (int px = left + col * 19; px < left + col * 19 + 18; ++px)
            if (std::abs(green(px, y) - green(px + 1, y)) > 6) ++changes;
        EXPECT_GE(changes, 20) << "back at x " << x << ", cell row " << row << " column " << col;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Renderers, ScaledBackTest, ::testing::Values("software", "opengl"));
