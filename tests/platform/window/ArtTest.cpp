// The art tool's output: every frame of the manifest is in a generated sheet,
// cut from the sheet's image at the manifest's size; every listed image has
// the manifest's size.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/cocos2d.h"
#include "support/Stage.h"

using namespace cocos2d;

namespace {

struct Entry {
  std::string section, name;
  int w, h;
};

std::vector<Entry> ReadManifest(std::vector<std::string>* sections) {
  std::ifstream in(std::string(DDZ_SOURCE_DIR) + "/data/frame_manifest.txt");
  std::vector<Entry> out;
  std::string line, section;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      section = line.substr(1, line.find(']') - 1);
      sections->push_back(section);
      continue;
    }
    std::istringstream f(line);
    Entry e{section, "", 0, 0};
    f >> e.name >> e.w >> e.h;
    out.push_back(e);
  }
  return out;
}

// The frames of the generated sheets of every section of the manifest, with
// no fallback: only generated sheets may answer.
class ArtTool : public ::testing::Test {
 protected:
  void SetUp() override {
    ddz::test::ResetStage();
    FileUtils::getInstance()->setSearchPaths({DDZ_ART_DIR});
    cache = SpriteFrameCache::getInstance();
    cache->removeSpriteFrames();
    cache->setManifestFile("no-manifest-here.txt");
    entries = ReadManifest(&sections);
    for (const std::string& s : sections)
      if (s != "images") cache->addSpriteFramesWithFile(s);
  }
  void TearDown() override {
    cache->setManifestFile("frame_manifest.txt");
    cache->removeSpriteFrames();
    FileUtils::getInstance()->setSearchPaths({});
    Director::getInstance()->reset();  // drains the frames made above
  }
  SpriteFrameCache* cache = nullptr;
  std::vector<std::string> sections;
  std::vector<Entry> entries;
};

TEST_F(ArtTool, EveryManifestFrameIsInAGeneratedSheetAtItsSize) {
  ASSERT_GT(entries.size(), 50u);
  EXPECT_TRUE(Log::lines().empty()) << Log::lines().front();

  for (const Entry& e : entries) {
    SCOPED_TRACE(e.section + " " + e.name);
    const std::string file = std::string(DDZ_ART_DIR) + "/" + e.name;
    if (e.section == "images") {
      SDL_Surface* image = IMG_Load(file.c_str());
      ASSERT_NE(image, nullptr) << IMG_GetError();
      EXPECT_EQ(image->w, e.w);
      EXPECT_EQ(image->h, e.h);
      SDL_FreeSurface(image);
      continue;
    }
    SpriteFrame* frame = cache->getSpriteFrameByName(e.name);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getOriginalSize().width, e.w);
    EXPECT_EQ(frame->getOriginalSize().height, e.h);
    SDL_Surface* sheet = IMG_Load(frame->getTextureFile().c_str());
    ASSERT_NE(sheet, nullptr) << frame->getTextureFile();
    const Rect& r = frame->getRect();
    EXPECT_LE(r.getMaxX(), sheet->w);
    EXPECT_LE(r.getMaxY(), sheet->h);
    SDL_FreeSurface(sheet);
  }
}

// The mean light of a generated frame over black, 0 to 255: how bright the
// player sees it. -1 when the frame or its sheet is missing.
double Brightness(const std::string& name) {
  SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
  if (frame == nullptr) return -1;
  SDL_Surface* loaded = IMG_Load(frame->getTextureFile().c_str());
  if (loaded == nullptr) return -1;
  SDL_Surface* sheet = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (sheet == nullptr) return -1;
  const Rect& r = frame->getRect();
  const int w = static_cast<int>(frame->isRotated() ? r.size.height : r.size.width);
  const int h = static_cast<int>(frame->isRotated() ? r.size.width : r.size.height);
  double sum = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Uint8* p = static_cast<const Uint8*>(sheet->pixels) +
                       (static_cast<int>(r.origin.y) + y) * sheet->pitch + (static_cast<int>(r.origin.x) + x) * 4;
      sum += (0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2]) * p[3] / 255.0;
    }
  SDL_FreeSurface(sheet);
  return w > 0 && h > 0 ? sum / (w * h) : -1;
}

// A button's two looks: the one that is lit (on, the rules windows' open
// tab, the all-games dialog's chosen game) and the one that is not. A bar
// button that is off reads as off: darker than the same button on, never
// lighter; the open tab and the chosen game stand out from the others.
TEST_F(ArtTool, AButtonOffIsDarkerThanOnAndTheOpenTabIsLit) {
  std::vector<std::pair<std::string, std::string>> looks;  // (lit, unlit)
  for (int i = 0; i < 6; ++i) {
    const std::string quick = "qorvddzpc_main_btn_" + std::to_string(i);
    looks.push_back({quick + "_normal.png", quick + "_disabled.png"});
  }
  for (int i = 0; i < 4; ++i) {
    const std::string panel = "qorvddzpc_mainUI_btn_" + std::to_string(i);
    looks.push_back({panel + "_2.png", panel + "_0.png"});
  }
  for (int i = 0; i < 2; ++i) {
    const std::string top = "qorvddz_topui_btn_" + std::to_string(i);
    looks.push_back({top + ".png", top + "_disable.png"});
  }
  looks.push_back({"blue_gz_btn_1.png", "blue_gz_btn_2.png"});
  // The all-games rules dialog: its open tab, and its chosen game.
  looks.push_back({"cjddz_yxgz_fl_btn2.png", "cjddz_yxgz_fl_btn1.png"});
  for (int game = 1; game <= 3; ++game) {
    const std::string button = "cjddz_yxgz_yq" + std::to_string(game);
    looks.push_back({button + "_2.png", button + "_1.png"});
  }
  for (const auto& [lit, unlit] : looks) {
    SCOPED_TRACE(lit + " against " + unlit);
    const double on = Brightness(lit), off = Brightness(unlit);
    ASSERT_GE(on, 0);
    ASSERT_GE(off, 0);
    EXPECT_GT(on, off + 3) << "lit " << on << ", unlit " << off;
  }
}

}  // namespace
