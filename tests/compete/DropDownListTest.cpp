// The fee drop-down of the sign-up dialog and the fee display it shares with
// the dialog: the rows, the stripes, the pick and the ways it closes.
#include <gtest/gtest.h>

#include "SignUpTestSupport.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Widgets.h"

namespace {

using cocos2d::Vec2;
using ddz::test::LabelTexts;
using ddz::test::PutText;
using ddz::test::SignUpFixture;
using ddz::test::UsableMatch;
using Options = std::vector<std::pair<std::int32_t, std::int32_t>>;

class FeeDropDown : public SignUpFixture {
 protected:
  // The dialog of a match with `fees`, its drop-down opened.
  DropDownList* OpenList(const char* fees, int freeDaily = 0) {
    // The fee string splits into (kind, amount) pairs on ';' and '-': "2-100;1-5000" gives {2,
    // 100} and {1, 5000}.
    CompeteMatchRecord record = UsableMatch(5);
    PutText(record.szFees, fees);
    ListOf({record});
    // Points at the first room of the list, the one whose card row 0 opens.
    room = &list->GetCompeteRooms()[0];
    room->m_bFreeDaily = freeDaily;
    dialog = TouchRow(0);
    dialog->OnClickDropDown(nullptr);
    return Shown();
  }
  // The drop-down in the dialog's window, null when there is none.
  DropDownList* Shown() const {
    // Only the window's direct children are searched, which is where the dialog puts the
    // drop-down.
    for (cocos2d::Node* child : dialog->GetWindow()->getChildren())
      if (auto* l = dynamic_cast<DropDownList*>(child)) return l;
    return nullptr;
  }
  // The middle of row `i` in the design space.
  Vec2 RowCentre(DropDownList* dd, std::size_t i) const {
    const cocos2d::Rect box = dd->GetRowAreas()[i]->getBoundingBox();
    // The row's box is in the list's own space; converting its middle to world space gives a point
    // that Tap and the window's touches reach.
    return dd->convertToWorldSpace(Vec2(box.getMidX(), box.getMidY()));
  }
  std::vector<std::string> FeeEntryTexts() const { return LabelTexts(dialog->GetFeeEntry()); }
  std::vector<std::string> CardFeeTexts() const { return LabelTexts(list->GetRoomItems()[0]->GetFeeNode()); }

  CompeteRoomInfo* room = nullptr;
  SignUpLayer* dialog = nullptr;
};

TEST_F(FeeDropDown, TheRowsAreTheFreeDailyEntryFirstThenTheFeeOptions) {
  struct Case {
    const char* fees;
    int freeDaily;
    Options options;
  };
  // The free daily entry is the row (-1, 0) put in front of the fee options. An empty fee string
  // with free daily leaves only that row.
  const Case cases[] = {
      {"2-100;1-5000", 1, {{-1, 0}, {2, 100}, {1, 5000}}},
      {"2-100;1-5000", 0, {{2, 100}, {1, 5000}}},
      {"", 1, {{-1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fees + std::to_string(c.freeDaily));
    DropDownList* dd = OpenList(c.fees, c.freeDaily);
    ASSERT_NE(dd, nullptr);
    EXPECT_EQ(dd->GetOptions(), c.options);
    EXPECT_EQ(dd->getPosition(), Vec2(807, 252));
    EXPECT_EQ(dd->getLocalZOrder(), SignUpLayer::kZDropDown);
    EXPECT_EQ(dd->GetRowAreas().size(), c.options.size());
    // No row is selected when the list opens.
    EXPECT_EQ(dd->GetSelectedRow(), -1);
    Leave();
  }
}

TEST_F(FeeDropDown, StripesOnOddRowsButEveryRowAnswers) {
  for (std::size_t row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    DropDownList* dd = OpenList("2-100;1-5000", 1);
    ASSERT_EQ(dd->GetRowAreas().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      // Only odd rows show a stripe: of three rows only row 1 does. Rows stand 60 apart from -10
      // down, at -10, -70 and -130.
      EXPECT_EQ(dd->GetRowAreas()[i]->isVisible(), i % 2 == 1) << i;
      EXPECT_EQ(dd->GetRowAreas()[i]->getPosition(), Vec2(0, -10 - 60.0f * static_cast<float>(i)));
    }
    // Rows 0 and 2 have hidden stripes but must still take the tap and write their option into the
    // room.
    Tap(RowCentre(dd, row));
    EXPECT_EQ(dd->GetSelectedRow(), static_cast<int>(row));
    EXPECT_EQ(std::make_pair(room->m_iFeeType, room->m_iFeeNum), dd->GetOptions()[row]);
    Leave();
  }
}

TEST_F(FeeDropDown, APickWritesTheFeeTellsTheDialogOnceAndTheListLeavesAfterTheFrame) {
  GameViewBase::m_GlobalInfo.iYuanBao = 100;  // the match chooses (2, 100)
  DropDownList* dd = OpenList("2-100;1-5000", 1);
  // With 100 of that holding, the match picks (2, 100) before any tap.
  ASSERT_EQ(room->m_iFeeType, 2);
  const int chosen = room->m_bFeeChosen;
  cocos2d::Node* oldEntry = dialog->GetFeeEntry();
  const Vec2 entryAt = oldEntry->getPosition();
  cocos2d::Node* entryParent = oldEntry->getParent();

  // Two fingers end on rows before the list has gone: one pick only.
  window->touchBegan(RowCentre(dd, 2).x, 720 - RowCentre(dd, 2).y, 0);
  window->touchBegan(RowCentre(dd, 0).x, 720 - RowCentre(dd, 0).y, 1);
  window->touchEnded(RowCentre(dd, 2).x, 720 - RowCentre(dd, 2).y, 0);
  // The entry is read between the two releases, so the second release can be shown to neither
  // replace it nor move the fee to row 0.
  cocos2d::Node* pickedEntry = dialog->GetFeeEntry();
  window->touchEnded(RowCentre(dd, 0).x, 720 - RowCentre(dd, 0).y, 1);

  EXPECT_EQ(room->m_iFeeType, 1);
  EXPECT_EQ(room->m_iFeeNum, 5000);
  // A pick changes only the kind and amount; the chosen and free daily flags keep their values.
  EXPECT_EQ(room->m_bFeeChosen, chosen) << "the flags stay";
  EXPECT_EQ(room->m_bFreeDaily, 1);
  EXPECT_NE(pickedEntry, oldEntry);
  EXPECT_EQ(dialog->GetFeeEntry(), pickedEntry) << "told once";
  // The new entry takes the old one's place and parent.
  EXPECT_EQ(pickedEntry->getPosition(), entryAt);
  EXPECT_EQ(pickedEntry->getParent(), entryParent);
  EXPECT_EQ(FeeEntryTexts(), std::vector<std::string>{"5000"});
  // The room card in the list shows the picked amount as "x5000", followed by text 307.
  EXPECT_EQ(CardFeeTexts(), std::vector<std::string>({"x5000", GameText(307)})) << "the card shows the pick";
  EXPECT_EQ(dd->getParent(), dialog->GetWindow()) << "not removed inside its own handler";
  // The list removes itself one frame later, not inside its own touch handler.
  Frames(1);
  EXPECT_EQ(Shown(), nullptr);
}

TEST_F(FeeDropDown, TouchesOutsideTheRowsCloseWithoutAPick) {
  struct Case {
    const char* what;
    bool pressOnRow;
  };
  for (const Case& c : {Case{"pressed on a row, released outside", true}, Case{"pressed outside", false}}) {
    SCOPED_TRACE(c.what);
    DropDownList* dd = OpenList("2-100;1-5000");
    const Options before = {{room->m_iFeeType, room->m_iFeeNum}};
    // (0, 80) in list space lies above the rows, on the dialog's fee row, so it is outside every
    // row.
    const Vec2 outside = dd->convertToWorldSpace(Vec2(0, 80));  // above the list, on the fee row
    Press(c.pressOnRow ? RowCentre(dd, 1) : outside);
    // Pressing outside starts closing at once. A press on a row only closes on a release away from
    // it.
    EXPECT_EQ(dd->IsClosing(), !c.pressOnRow) << "pressing outside closes at once";
    Release(outside);
    EXPECT_TRUE(dd->IsClosing());
    // Neither way writes a fee into the room.
    EXPECT_EQ((Options{{room->m_iFeeType, room->m_iFeeNum}}), before);
    Frames(1);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(dialog->getParent(), list) << "the dialog stays";
    Leave();
  }
}

TEST_F(FeeDropDown, TheArrowOpensOneListAndASecondPressFoldsItAway) {
  DropDownList* dd = OpenList("2-100;1-5000");
  const Vec2 arrow = WorldOf(dialog->GetDropDownButton());
  ASSERT_NE(dd, nullptr);
  // With the list already open, the first tap folds it away, and the second tap opens a new one.
  Tap(arrow);
  Frames(1);
  EXPECT_EQ(Shown(), nullptr);
  Tap(arrow);
  Frames(1);
  ASSERT_NE(Shown(), nullptr);
  int lists = 0;
  for (cocos2d::Node* child : dialog->GetWindow()->getChildren()) lists += dynamic_cast<DropDownList*>(child) ? 1 : 0;
  // Exactly one list is in the window, so the reopened list did not stack on a leftover one.
  EXPECT_EQ(lists, 1);
}

TEST_F(FeeDropDown, AListWhoseDialogHasClosedReportsNothing) {
  DropDownList* dd = OpenList("2-100;1-5000");
  // The retain keeps the list alive after the dialog closes, so its touch handler can still be
  // called directly; the release below balances it.
  dd->retain();
  const Vec2 row = RowCentre(dd, 1);
  const Options before = {{room->m_iFeeType, room->m_iFeeNum}};
  dialog->OnClickClose(nullptr);
  Frames(1);
  ASSERT_EQ(dialog->getParent(), nullptr);
  cocos2d::Touch touch;
  touch.setTouchInfo(0, row.x, row.y);
  // A release on row 1 after the dialog has gone must leave the room's fee untouched.
  dd->onTouchesEnded({&touch}, nullptr);
  EXPECT_EQ((Options{{room->m_iFeeType, room->m_iFeeNum}}), before);
  dd->release();
}

// A user record (20035) that comes in from the loopback web server while the
// dialog is up chooses the fees again: the dialog shows the new fee, and a
// fee the user has picked stays.
TEST_F(FeeDropDown, AUserRecordWhileTheDialogIsUpShowsTheNewFeeAndLeavesAPickAlone) {
  // 6000 coins cover the 5000 option, so coins are usable before any prize holdings arrive.
  GameViewBase::m_GlobalInfo.iMoney = 6000;
  DropDownList* dd = OpenList("3-10;1-5000");
  // The list is closed first, so the record later updates the dialog's fee entry itself rather
  // than a list's rows.
  dd->Close();
  Frames(1);
  ASSERT_EQ(FeeEntryTexts(), std::vector<std::string>{"5000"}) << "no prize holdings yet: coins";
  // The record answers the request of the list's entry, then one sent now.
  auto answerRecord = [&](int prizeHolding) {
    CompeteUserRecord record{};
    record.iPrizeHold88 = prizeHolding;
    // The server time and the record date are both set to now.
    record.tServerTime = ddz::CompeteTimeNow();
    record.tRecordDate = record.tServerTime;
    // Every web request is answered with 'S' and the record's raw bytes.
    server.SetDefaultAnswer(
        ddz::test::WebAnswer::Ok(ddz::test::WebReply('S', std::string(reinterpret_cast<const char*>(&record), sizeof record))));
    CompeteRoomInfo::RequestCompeteRoomInfo(false, list, true);
    // Waits until the holding has reached the global info and no web request is still open. A
    // failing ASSERT here only leaves the lambda.
    ASSERT_TRUE(StepUntil([&] { return GameViewBase::m_GlobalInfo.iPrizeHold88 == prizeHolding && Outstanding() == 0; }));
  };

  answerRecord(10);
  // A holding of 10 pays the (3, 10) option, so it is chosen over coins.
  EXPECT_EQ(room->m_iFeeType, 3);
  EXPECT_EQ(FeeEntryTexts(), std::vector<std::string>{"10"}) << "the dialog shows the fee its button pays";
  EXPECT_EQ(CardFeeTexts(), std::vector<std::string>({"x10", GameText(307)}));

  dd = Shown();
  ASSERT_EQ(dd, nullptr);
  dialog->OnClickDropDown(nullptr);
  dd = Shown();
  ASSERT_NE(dd, nullptr);
  // Without free daily, the rows are (3, 10) and (1, 5000), so row 1 is the coins.
  Tap(RowCentre(dd, 1));  // coins, though the prizes would pay
  Frames(1);
  ASSERT_EQ(room->m_iFeeType, 1);
  answerRecord(12);
  // A later record with a holding of 12 would pay the prizes again, yet the user's pick is kept.
  EXPECT_EQ(room->m_iFeeType, 1) << "the pick stands";
  EXPECT_EQ(room->m_iFeeNum, 5000);
  EXPECT_EQ(FeeEntryTexts(), std::vector<std::string>{"5000"});
  EXPECT_EQ(CardFeeTexts(), std::vector<std::string>({"x5000", GameText(307)}));
  // The record leaves the dialog open.
  EXPECT_EQ(dialog->getParent(), list);
}

// ---------------------------------------------------------------- the fee display

class FeeItemNode : public ddz::test::CompeteFixture {
 protected:
  void SetUp() override {
    CompeteFixture::SetUp();
    ddz::EnsureGameTextLoaded();
    // The sprite sheet holds the fee pictures that CreateFeeItemNode looks up by frame name.
    cocos2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ddzbs_roomlist_res.plist");
  }
  void TearDown() override {
    // Drains the current autorelease pool before the base teardown, since the tests' nodes are
    // never added to a scene.
    cocos2d::AutoreleasePool::current().clear();
    CompeteFixture::TearDown();
  }
};

TEST_F(FeeItemNode, TheFreeKindsShowTheFreeWord) {
  for (int kind : {-1, 0}) {
    // Kinds -1 and 0 both show only the free word at the origin, whatever the amount is.
    cocos2d::Node* node = CreateFeeItemNode(kind, 300);
    ASSERT_EQ(node->getChildrenCount(), 1u) << kind;
    auto* label = dynamic_cast<cocos2d::Label*>(node->getChildren().at(0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), GameText(435));
    EXPECT_EQ(label->getPosition(), Vec2(0, 0));
  }
}

TEST_F(FeeItemNode, AWiderAmountMovesTheAmountAndThePictureOutwardsTogether) {
  float lastHalf = 0;
  for (int amount : {5, 500, 500000}) {
    SCOPED_TRACE(amount);
    cocos2d::Node* node = CreateFeeItemNode(2, amount);
    ASSERT_EQ(node->getChildrenCount(), 2u);
    auto* label = dynamic_cast<cocos2d::Label*>(node->getChildren().at(0));
    auto* icon = dynamic_cast<cocos2d::Sprite*>(node->getChildren().at(1));
    ASSERT_NE(label, nullptr);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(label->getString(), std::to_string(amount));
    EXPECT_EQ(icon->getSpriteFrame()->getName(), "ddzbs_prop_icon_2.png");
    // The picture is drawn at 0.8 scale.
    EXPECT_EQ(icon->getScale(), 0.8f);
    const float half = icon->getPositionX();
    EXPECT_EQ(label->getPosition(), Vec2(-half, 0)) << "the pair is centred";
    // The label's right edge is taken as its x plus half its width. The pair is placed so that
    // half - (-half + w/2) = 26, which gives half = 13 + w/4. A wider amount therefore raises half
    // by a quarter of the extra width.
    EXPECT_FLOAT_EQ(half - (label->getPositionX() + label->getContentSize().width / 2), 26)
        << "the picture's centre stands 26 right of the amount";
    EXPECT_GT(half, lastHalf) << "a wider amount moves both outwards";
    lastHalf = half;
  }
}

}  // namespace
