#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GamebaseTestSupport.h"
#include "platform/engine/Label.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/gamebase/BasePT.h"
#include "platform/gamebase/GameMsgBox.h"
#include "support/MouseClick.h"
#include "support/WindowFace.h"

namespace {

// An owner whose actions a box runs.
class Owner : public cocos2d::Layer {
 public:
  static Owner* create() {
    auto* o = new Owner();
    o->init();
    o->autorelease();
    return o;
  }
  void OnOk(cocos2d::Ref* sender) {
    calls.push_back("ok");
    senders.push_back(sender);
  }
  void OnCancel(cocos2d::Ref*) { calls.push_back("cancel"); }
  // An action that shows the next box at once.
  void OnOkAskAgain(cocos2d::Ref*) {
    calls.push_back("again");
    GameMsgBox::shareMessageBox()->ShowMessage("second", 1, this);
  }
  std::vector<std::string> calls;
  std::vector<cocos2d::Ref*> senders;
};

class MsgBox : public gbtest::GamebaseTest {
 protected:
  void SetUp() override {
    GamebaseTest::SetUp();
    owner = Owner::create();
    scene->addChild(owner);
    box = GameMsgBox::shareMessageBox();
  }
  Owner* owner = nullptr;
  GameMsgBox* box = nullptr;
};

TEST_F(MsgBox, RecordsWhatItShowsAndConfirmRunsTheActionOnce) {
  box->ShowMessage("quit the table?", 0, owner, menu_selector(Owner::OnOk), menu_selector(Owner::OnCancel));
  EXPECT_TRUE(box->IsOpen());
  EXPECT_EQ(box->GetText(), "quit the table?");
  EXPECT_EQ(box->GetType(), 0);
  EXPECT_EQ(box->GetTarget(), owner);
  EXPECT_EQ(box->getParent(), owner) << "without a parent the box stands on its owner";
  EXPECT_TRUE(box->HasConfirmButton());
  EXPECT_TRUE(box->HasCancelButton());

  EXPECT_TRUE(box->PressConfirm());
  EXPECT_EQ(owner->calls, (std::vector<std::string>{"ok"}));
  EXPECT_EQ(owner->senders.at(0), box);
  EXPECT_FALSE(box->IsOpen());
  EXPECT_EQ(box->getParent(), nullptr);
  EXPECT_FALSE(box->PressConfirm()) << "a closed box has no buttons to press";
  EXPECT_FALSE(box->PressCancel());
  EXPECT_EQ(owner->calls.size(), 1u);
}

TEST_F(MsgBox, CancelRunsTheCancelAction) {
  box->ShowMessage("leave?", 11, owner, menu_selector(Owner::OnOk), menu_selector(Owner::OnCancel));
  EXPECT_TRUE(box->PressCancel());
  EXPECT_EQ(owner->calls, (std::vector<std::string>{"cancel"}));
}

struct ButtonCase {
  int type;
  bool withOk;
  bool confirm;
  bool cancel;
};

class MsgBoxButtons : public MsgBox, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(MsgBoxButtons, TheTypeDecidesTheButtons) {
  const ButtonCase& c = GetParam();
  box->ShowMessage("text", c.type, owner, c.withOk ? menu_selector(Owner::OnOk) : nullptr);
  EXPECT_EQ(box->HasConfirmButton(), c.confirm);
  EXPECT_EQ(box->HasCancelButton(), c.cancel);
}

INSTANTIATE_TEST_SUITE_P(MsgBox, MsgBoxButtons,
                         ::testing::Values(ButtonCase{0, true, true, true}, ButtonCase{11, true, true, true},
                                           ButtonCase{1, true, true, false}, ButtonCase{1, false, true, false},
                                           ButtonCase{3, false, false, false}, ButtonCase{6, false, false, false},
                                           ButtonCase{2, true, true, false}));

TEST_F(MsgBox, ANoticeClosesAfterItsSecondsWithoutAnAction) {
  box->ShowMessage("please wait", 6, owner, nullptr, nullptr, 3.0f);
  tick(29, 0.1f);
  EXPECT_TRUE(box->IsOpen());
  tick(2, 0.1f);
  EXPECT_FALSE(box->IsOpen());
  EXPECT_TRUE(owner->calls.empty());
}

TEST_F(MsgBox, CloseDialogClosesNowOrLater) {
  box->ShowMessage("one", 1, owner, menu_selector(Owner::OnOk));
  box->CloseDialog(0);
  EXPECT_FALSE(box->IsOpen());
  box->ShowMessage("two", 1, owner, menu_selector(Owner::OnOk));
  box->CloseDialog(0.5f);
  tick(2, 0.2f);
  EXPECT_TRUE(box->IsOpen());
  tick(1, 0.2f);
  EXPECT_FALSE(box->IsOpen());
  EXPECT_TRUE(owner->calls.empty());
}

TEST_F(MsgBox, ANewTextReplacesTheOpenOneAndActionsMayShowTheNext) {
  box->ShowMessage("first", 1, owner, menu_selector(Owner::OnOkAskAgain));
  box->ShowMessage("replaced", 1, owner, menu_selector(Owner::OnOkAskAgain));
  EXPECT_EQ(box->GetShowCount(), 2);
  EXPECT_TRUE(box->PressConfirm());
  EXPECT_TRUE(box->IsOpen());
  EXPECT_EQ(box->GetText(), "second");
  EXPECT_EQ(owner->calls, (std::vector<std::string>{"again"}));
  tick(2);
  EXPECT_TRUE(box->IsOpen());
}

TEST_F(MsgBox, TheBoxClosesWhenTheNodeItStandsOnLeavesAndKeepsItsOwnerAliveTillThen) {
  box->ShowMessage("quit?", 1, owner, menu_selector(Owner::OnOk));
  EXPECT_EQ(owner->getReferenceCount(), 3u) << "the pool, the scene and the box";
  owner->removeFromParent();
  EXPECT_FALSE(box->IsOpen());
  EXPECT_FALSE(box->PressConfirm());
  EXPECT_TRUE(owner->calls.empty());
  EXPECT_EQ(box->GetTarget(), nullptr);
  // It left with its face and its touch barrier: the node comes back without
  // them, and a touch reaches what stands on the node.
  EXPECT_EQ(box->getParent(), nullptr);
  EXPECT_EQ(box->getChildrenCount(), 0u);
  EXPECT_FALSE(box->GetNeedDiableOtherTouch());
  scene->addChild(owner);
  auto* button = cocos2d::ui::Button::create();
  button->setContentSize(cocos2d::Size(100, 100));
  button->setPosition(cocos2d::Vec2(200, 200));
  int presses = 0;
  button->addClickEventListener([&presses](cocos2d::Ref*) { ++presses; });
  owner->addChild(button);
  ddz::test::MouseClick({200, 200});
  EXPECT_EQ(presses, 1);
  // The next box stands elsewhere.
  box->ShowMessage("notice", 3, nullptr, nullptr, nullptr, 0.0f, 0, true, scene);
  EXPECT_EQ(box->getParent(), scene);
}

TEST_F(MsgBox, ATouchOnTheConfirmButtonPressesIt) {
  box->ShowMessage("quit?", 1, owner, menu_selector(Owner::OnOk));
  // The confirm button stands in the middle of the panel's foot, below the text.
  const cocos2d::Vec2 at(static_cast<float>(BasePT::g_iWindowWidth / 2),
                         BasePT::g_iWindowHeight / 2.0f + GameMsgBox::kPanelRise - GameMsgBox::kPanelHeight / 2 + 55);
  // Window points have their origin at the top left.
  ddz::test::MouseClick(at);
  EXPECT_EQ(owner->calls, (std::vector<std::string>{"ok"}));
  EXPECT_FALSE(box->IsOpen());
  tick();
}

// However long its text, every line the box shows stands inside its panel,
// clear of the panel's top and clear above its buttons, at a size that reads: a
// text too long for the panel's text area at the smallest size makes the
// panel taller (up to the window's top); only a text that does not fit then
// is cut, its last line ending in "…", and the box's text stays whole.
// How the refused start's line ends: how to start the program at `program`.
std::string UsageOf(const std::string& program) {
  return "; start it as: " + program +
         " SERVER_IP PORT SERVER_ID PARAM4 NET_FLAG USER_ID TOKEN LOBBY_WINDOW [RESOURCE_FOLDER]"
         " [--headless] [--screenshot FILE] (user id 0: the single-player game; run limits: DDZ_RUN_SECONDS=S,"
         " DDZ_RUN_FRAMES=N; the parameters are split at spaces, as the lobby gives them, so a folder or a token"
         " with a space counts as two)";
}

TEST_F(MsgBox, EveryLineOfItsTextStandsInsideThePanelAboveTheButtons) {
  ddz::test::WindowFace face;
  ASSERT_TRUE(face.Found()) << "no font for the program's text on this machine";
  // The refused line of the README's run command (the program's path twice in it).
  const std::string program = "build/app/ddz";
  const std::string usage = UsageOf(program);
  const std::string folder = "/" + std::string(189, 'd');  // a resource folder of 190 characters
  const struct {
    const char* what;
    std::string text;
    int type;
    bool grows;  // the panel grows for it (it does not fit at the smallest size)
    bool cut;
  } cases[] = {
      {"a short question", "quit the table?", 0, false, false},
      {"a refused line of the usual length",
       program + ": refused the command line: the port 99999 is not a whole number from 0 to 65535" + usage, 1,
       false, false},
      {"a refused line with a long folder and a stray word",
       program + ": refused the command line: 10 parameters (127.0.0.1 0 0 0 0 0 offline 0 " + folder +
           " stray), where the program takes 8, or 9 with a resource folder" + usage,
       1, true, false},
      {"a notice without buttons as long", folder + " " + folder + usage, 3, true, false},
      {"a text no panel in the window holds", std::string(6000, 'w'), 1, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto show = [&](const std::string& text) {
      box->ShowMessage(text.c_str(), c.type, owner, c.type == 3 ? nullptr : menu_selector(Owner::OnOk));
    };
    show("x");
    const float plainHeight = box->GetPanelBox().size.height;  // the panel of a short text
    show(c.text);
    const cocos2d::Label* label = box->GetTextLabel();
    ASSERT_NE(label, nullptr);
    const cocos2d::Rect panel = box->GetPanelBox();
    const float lineHeight = cocos2d::Label::lineHeightOf(label->getSystemFontName(), label->getSystemFontSize());
    // The lines, centred on the label's place.
    const float linesHeight = static_cast<float>(label->getStringNumLines()) * lineHeight;
    const float linesTop = label->getPositionY() + linesHeight / 2;
    const float linesBottom = label->getPositionY() - linesHeight / 2;
    EXPECT_GE(label->getSystemFontSize(), 16.0f);
    EXPECT_EQ(panel.size.height > plainHeight, c.grows);
    EXPECT_LE(linesTop, panel.getMaxY() - 8) << "the first line touches the panel's top";
    EXPECT_LE(panel.getMaxY(), static_cast<float>(BasePT::g_iWindowHeight)) << "the panel runs out of the window";
    for (bool confirm : {true, false}) {
      const cocos2d::ui::Button* button = box->GetButton(confirm);
      if (button != nullptr) {
        EXPECT_GE(linesBottom, button->getBoundingBox().getMaxY() + 8) << "the last line runs onto a button";
      }
    }
    EXPECT_GE(linesBottom, panel.getMinY() + 8) << "the last line touches the panel's foot";
    const std::vector<std::string>& lines = label->getLines();
    ASSERT_FALSE(lines.empty());
    const std::string cutMark = "…";
    const bool endsCut = lines.back().size() >= cutMark.size() &&
                         lines.back().compare(lines.back().size() - cutMark.size(), cutMark.size(), cutMark) == 0;
    EXPECT_EQ(endsCut, c.cut);
    if (!c.cut) {
      EXPECT_EQ(label->getString(), c.text) << "a text that fits is cut";
    }
    EXPECT_EQ(box->GetText(), c.text);
    box->CloseDialog(0);
  }
}

// The refused start's box, in the face the window draws with, for program
// paths of every length up to a row and more: each option stands whole with
// its dashes on one of the box's lines, wherever the path puts it.
TEST_F(MsgBox, TheRefusedLinesOptionsStayWholeWithTheirDashes) {
  ddz::test::WindowFace face;
  ASSERT_TRUE(face.Found()) << "no font for the program's text on this machine";
  const char* const options[] = {"--seconds=10", "[--headless]", "[--screenshot"};
  for (std::size_t length = 0; length <= 60; ++length) {
    const std::string program = "/home/" + std::string(length, 'p') + "/build/app/ddz";
    const std::string text =
        program + ": refused the command line: --seconds=10 is not an option of the program" + UsageOf(program);
    box->ShowMessage(text.c_str(), 1, owner, menu_selector(Owner::OnOk));
    std::string shown;
    for (const std::string& line : box->GetTextLabel()->getLines()) shown += "[" + line + "]";
    SCOPED_TRACE(shown);
    for (const char* option : options) {
      int whole = 0;
      for (const std::string& line : box->GetTextLabel()->getLines()) whole += line.find(option) != std::string::npos;
      EXPECT_EQ(whole, 1) << option << " parted from its dashes";
    }
    box->CloseDialog(0);
  }
}

}  // namespace
