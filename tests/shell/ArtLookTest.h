// The fixture of the layout check's tests on small scenes drawn with the
// generated art: a fresh stage whose files are found in the build's art
// folder, and the search paths as they were after each test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/cocos2d.h"
#include "support/Stage.h"

namespace shelltest {

class ArtLookTest : public ::testing::Test {
 public:
  void SetUp() override {
    scene = ddz::test::ResetStage().scene;
    files = cocos2d::FileUtils::getInstance();
    savedPaths = files->getSearchPaths();
    files->setSearchPaths({DDZ_ART_DIR});
  }
  void TearDown() override {
    files->setSearchPaths(savedPaths);
    cocos2d::Director::getInstance()->reset();
  }

  cocos2d::Scene* scene = nullptr;
  cocos2d::FileUtils* files = nullptr;
  std::vector<std::string> savedPaths;
};

}  // namespace shelltest
