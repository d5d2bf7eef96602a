// Linked into a test program, every test of it measures text with the face
// the window draws with (WindowFace.h), as the gallery does: a check that a
// word fits its panel, a figure its box or a line its row judges what a
// player sees, not the fixed model.
#include <gtest/gtest.h>

#include <memory>

#include "support/WindowFace.h"

namespace {

class WindowFaceEverywhere : public ::testing::Environment {
 public:
  void SetUp() override {
    face_ = std::make_unique<ddz::test::WindowFace>();
    ASSERT_TRUE(face_->Found()) << "no font for the program's text on this machine";
  }
  void TearDown() override { face_.reset(); }

 private:
  std::unique_ptr<ddz::test::WindowFace> face_;
};

[[maybe_unused]] ::testing::Environment* const kWindowFace =
    ::testing::AddGlobalTestEnvironment(new WindowFaceEverywhere);

}  // namespace
