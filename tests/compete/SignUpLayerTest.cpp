// The sign-up dialog: its opening from a list row, the countdown, the player
// and fee rows, the prize, the details page's award rows and rules, the
// outside touches, the sign-up button and the openings one after another.
#include <gtest/gtest.h>

#include "SignUpTestSupport.h"
#include "compete/DropDownList.h"
#include "gamedata/DdzCompete.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Widgets.h"
#include "support/LocalTime.h"

namespace {

using cocos2d::Vec2;
using ddz::test::CollectLabels;
using ddz::test::CountChildren;
using ddz::test::FoundLabel;
using ddz::test::LabelTexts;
using ddz::test::LocalTime;
using ddz::test::PutText;
using ddz::test::SignUpFixture;
using ddz::test::UsableMatch;

// Adds nothing to SignUpFixture; every test reaches the one shared dialog through a row of a list
// that the fixture puts on the stage, and the fixture's TearDown removes that dialog if it is
// still up.
class SignUpDialog : public SignUpFixture {};

// ---------------------------------------------------------------- the sign-up page

TEST_F(SignUpDialog, ARowOpensTheDialogOfItsMatchOnTheListWithTheSignUpPage) {
  CompeteMatchRecord a = UsableMatch(5);
  CompeteMatchRecord b = UsableMatch(6);
  PutText(b.szMatchName, "第二场");
  ListOf({a, b});
  // TouchRow reports a press and then a release of row 1 to the list, and returns the shared
  // dialog. The checks below prove that the second match was bound, not the first.
  SignUpLayer* dialog = TouchRow(1);
  // This is an assertion because every later check assumes the dialog is attached to the list that
  // opened it.
  ASSERT_EQ(dialog->getParent(), list);
  EXPECT_EQ(dialog->getLocalZOrder(), CompeteRoomListLayer::kZSignUp);
  // The room is compared by address, so the dialog must point into the list's own room vector at
  // index 1.
  EXPECT_EQ(dialog->GetRoom(), &list->GetCompeteRooms()[1]);
  EXPECT_EQ(dialog->GetCard(), list->GetRoomItems()[1]);
  EXPECT_EQ(dialog->GetPage(), SignUpLayer::kPageSignUp);
  EXPECT_EQ(LabelTexts(dialog->GetTitleBar()), std::vector<std::string>{"第二场"});
  // A window of 974 by 498 centred at (640, 326) spans x 153 to 1127 and y 77 to 575. The touch
  // tests rely on these bounds.
  EXPECT_EQ(dialog->GetWindow()->getPosition(), Vec2(640, 326));
  EXPECT_EQ(dialog->GetTitleBar()->getPosition(), Vec2(640, 612));
  EXPECT_EQ(dialog->GetWindow()->getContentSize(), cocos2d::Size(974, 498));
  ASSERT_NE(dialog->GetSignUpButton(), nullptr);
  EXPECT_EQ(dialog->GetSignUpButton()->getExtraAboveImage(), "ddzbs_btn_yellow02_bm.png");
}

TEST_F(SignUpDialog, TheCountdownOnTheSteppedClock) {
  // Each case's server time is an offset in seconds from `first`.
  const std::int64_t first = LocalTime(2026, 3, 14, 10);  // every 30 minutes, 10 of them to sign up
  struct Case {
    const char* what;
    int kind;
    int startHour;
    int hours;
    int interval;
    std::int64_t serverNow;
    // The server clock is set before the dialog opens, so the first reading starts from this
    // value.
    int seconds;  // stepped after the opening
    int caption;
    std::string value;
  };
  // Trace of the cases: at first − 1 the next start is 1 s away. After one step the window opens
  // in full at 600 s. From first, 125 steps leave 600 − 125 = 475 s, which reads 07:55. At first +
  // 600 the window still reads zero. From first + 601 the next start at first + 1800 is 1199 s
  // away, which reads 00:19:59.
  const Case cases[] = {
      {"one second before the next start", 2, 0, 24, 30, first - 1, 0, 419, "00:00:01"},
      {"at the start: the whole sign-up window", 2, 0, 24, 30, first - 1, 1, 418, "00:10:00"},
      {"counting down in the window", 2, 0, 24, 30, first, 125, 418, "00:07:55"},
      {"the window's last second", 2, 0, 24, 30, first + 599, 1, 418, "00:00:00"},
      {"after the window: to the next start", 2, 0, 24, 30, first + 600, 1, 419, "00:19:59"},
      {"the next start outside the hours", 2, 22, 4, 30, first, 3, 431, "22:00-02:00"},
      {"no timetable", 1, 8, 10, 30, first, 0, 431, "08:00-18:00"},
      {"no timetable, open all day", 1, 0, 24, 30, first, 0, 431, "0:00 ~ 24:00"},
      {"an interval of 0", 2, 8, 10, 0, first, 2, 431, "08:00-18:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CompeteMatchRecord record = UsableMatch(5);
    record.iMatchKind = c.kind;
    record.iIntervalMinutes = c.interval;
    SyncServer(c.serverNow);
    SignUpLayer* dialog = OpenFor(record, c.startHour, c.hours);
    // Each main loop pass of 1.0 moves the dialog's clock by one second. A case with 0 reads the
    // time exactly as it was at the opening.
    for (int s = 0; s < c.seconds; ++s) director->mainLoop(1.0f);
    EXPECT_EQ(dialog->GetTimeCaption()->getString(), GameText(c.caption));
    EXPECT_EQ(dialog->GetTimeValue()->getString(), c.value);
    // Leave removes the dialog and the list and resets the globals, so the next case builds its
    // list from nothing.
    Leave();
  }
}

TEST_F(SignUpDialog, ThePlayerRowAndTheSignedUpCount) {
  struct Case {
    int kind;
    int firstPlayers;
    int lastPlayers;
    int signUps;
    std::string players;
    std::string signedUp;  // "" for no label
  };
  // For kind 1, and for kind 2 when the first and last counts are equal, a single count is shown.
  // A range is shown only when the counts differ on kind 2. Only kind 2 has a signed-up label.
  const Case cases[] = {
      {1, 10, 20, 0, ddz::FormatText(GameText(413), 20), ""},
      {2, 30, 30, 17, ddz::FormatText(GameText(413), 30), ddz::FormatText(GameText(437), 120)},
      {2, 10, 20, 1, ddz::FormatText(GameText(436), 10, 20), ddz::FormatText(GameText(437), 7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.players);
    CompeteMatchRecord record = UsableMatch(5);
    record.iMatchKind = c.kind;
    record.iFirstPlayers = c.firstPlayers;
    record.iLastPlayers = c.lastPlayers;
    record.iSignUpNum = c.signUps;
    SignUpLayer* dialog = OpenFor(record);
    EXPECT_EQ(dialog->GetPlayerValue()->getString(), c.players);
    // A missing signed-up label is read as "", so both cases compare as strings.
    EXPECT_EQ(dialog->GetSignUpNumLabel() != nullptr ? dialog->GetSignUpNumLabel()->getString() : "", c.signedUp);
    Leave();
  }
}

// The fee in its drop-down box, whatever its digits: the amount and its
// picture inside the box and left of the drop-down button, the amount's
// digits 16 points high or more (the box grows to the left for an amount
// that reads only wider, short of its caption); the list the button opens
// shows each fee inside its row the same way. A negative fee is no fee: the
// match offers the others.
TEST_F(SignUpDialog, TheFeeReadsInsideItsBoxLeftOfTheDropDownWhateverItsDigits) {
  // Turns a node's bounding box into world space by converting its two opposite corners through
  // the parent. Pieces under different parents can then be compared.
  const auto worldBox = [](const cocos2d::Node* n) {
    const cocos2d::Rect b = n->getBoundingBox();
    const Vec2 a = n->getParent()->convertToWorldSpace(b.origin);
    const Vec2 c = n->getParent()->convertToWorldSpace(b.origin + Vec2(b.size.width, b.size.height));
    return cocos2d::Rect(a.x, a.y, c.x - a.x, c.y - a.y);
  };
  // The pieces of a fee entry inside `room` (window space), its amount legible.
  const auto inside = [&](cocos2d::Node* entry, const cocos2d::Rect& room, const std::string& amount) {
    // A fee entry is exactly a label and a picture, with the label first.
    ASSERT_EQ(entry->getChildrenCount(), 2u);
    auto* label = dynamic_cast<cocos2d::Label*>(entry->getChildren().at(0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), amount);
    // The client font's digits stand 16 points high from 22 points up.
    EXPECT_GE(label->getSystemFontSize() * label->getScale(), 22) << "too small to count";
    // Only x is checked. The rooms passed in span the full height from 0 to 720.
    for (const cocos2d::Node* piece : entry->getChildren()) {
      const cocos2d::Rect box = worldBox(piece);
      EXPECT_GE(box.getMinX(), room.getMinX());
      EXPECT_LE(box.getMaxX(), room.getMaxX());
    }
  };
  const struct {
    const char* fees;
    const char* amount;
  } cases[] = {{"1-5", "5"}, {"2-99999999", "99999999"}, {"1-2147483647", "2147483647"}, {"1--50;2-10", "10"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fees);
    // Clearing the log keeps a refusal from an earlier case out of this case's check.
    cocos2d::Log::clear();
    CompeteMatchRecord record = UsableMatch(5);
    PutText(record.szFees, c.fees);
    SignUpLayer* dialog = OpenFor(record);
    cocos2d::Node* entry = dialog->GetFeeEntry();
    ASSERT_NE(entry, nullptr);
    cocos2d::Rect frame, caption;
    // Scans the entry's siblings. A Scale9Sprite is taken as the box frame and a non-empty label
    // as its caption; if there are several of either, the last one wins.
    for (const cocos2d::Node* sibling : entry->getParent()->getChildren()) {
      if (dynamic_cast<const cocos2d::ui::Scale9Sprite*>(sibling) != nullptr) frame = worldBox(sibling);
      if (auto* l = dynamic_cast<const cocos2d::Label*>(sibling); l != nullptr && !l->getString().empty())
        caption = worldBox(sibling);
    }
    EXPECT_GT(frame.getMinX(), caption.getMaxX()) << "the box stays clear of its caption";
    const cocos2d::Rect button = worldBox(dialog->GetDropDownButton());
    // The allowed room runs from the frame's left edge to the drop-down button's left edge, so the
    // amount may neither spill out of the box nor reach under the button.
    inside(entry, cocos2d::Rect(frame.getMinX(), 0, button.getMinX() - frame.getMinX(), 720), c.amount);
    // The refusal must be logged exactly for the fees that contain "--", meaning a negative
    // amount, and never for the others.
    EXPECT_EQ(cocos2d::Log::contains("CompeteRoomInfo: match 5 asks a fee of -50 of kind 1, refused"),
              std::string(c.fees).find("--") != std::string::npos);

    // The drop-down list is looked for among the window's children.
    dialog->OnClickDropDown(nullptr);
    DropDownList* drop = nullptr;
    for (cocos2d::Node* child : dialog->GetWindow()->getChildren())
      if (auto* d = dynamic_cast<DropDownList*>(child)) drop = d;
    ASSERT_NE(drop, nullptr);
    int rows = 0;
    for (cocos2d::Node* row : drop->getChildren()) {
      // Skips the list's own background sprite and any child that does not have the
      // label-and-picture shape of a fee row.
      if (row->getChildrenCount() != 2 || dynamic_cast<cocos2d::ui::Scale9Sprite*>(row) != nullptr) continue;
      ++rows;
      const Vec2 at = drop->convertToWorldSpace(row->getPosition());
      // Each row's room is the list's width less kFeeMargin on both sides, centred on the row's
      // world x.
      inside(row,
             cocos2d::Rect(at.x - DropDownList::kWidth / 2 + DropDownList::kFeeMargin, 0,
                           DropDownList::kWidth - 2 * DropDownList::kFeeMargin, 720),
             c.amount);
    }
    // Each case leaves exactly one usable fee, because the negative one in the last case is
    // refused.
    EXPECT_EQ(rows, 1) << "one fee offered";
    Leave();
  }
}

TEST_F(SignUpDialog, TheFirstPrizeOrThePlaceholder) {
  struct Case {
    const char* what;
    const char* frame;  // the first prize line's picture; null: no prize line
    const char* shown;
    std::vector<std::string> texts;
  };
  // Both an unknown picture name and an empty one fall back to kPrizePlaceholder. The prize text
  // is shown only when an award line exists. With no line at all, the placeholder stands alone.
  const Case cases[] = {
      {"a known picture", "ddzcompete_prize_jinbi.png", "ddzcompete_prize_jinbi.png", {"100金币"}},
      {"an unknown picture", "no_such_frame.png", RoomInfoItem::kPrizePlaceholder, {"100金币"}},
      {"no picture name", "", RoomInfoItem::kPrizePlaceholder, {"100金币"}},
      {"no prize line", nullptr, RoomInfoItem::kPrizePlaceholder, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListOf({UsableMatch(5)});
    // The room is edited after ListOf and before TouchRow, so the dialog reads the edited awards
    // when it opens.
    CompeteRoomInfo& room = list->GetCompeteRooms()[0];
    if (c.frame == nullptr) {
      room.m_vcAwards.clear();
    } else {
      room.m_vcAwards.resize(1);
      PutText(room.m_vcAwards[0].szUnit, c.frame);
      PutText(room.m_vcAwards[0].szAwardText, "100金币");
    }
    SignUpLayer* dialog = TouchRow(0);
    ASSERT_NE(dialog->GetPrizeFrame(), nullptr);
    const cocos2d::Size frame = dialog->GetPrizeFrame()->getContentSize();
    cocos2d::Sprite* picture = nullptr;
    for (cocos2d::Node* child : dialog->GetPrizeFrame()->getChildren())
      if (auto* s = dynamic_cast<cocos2d::Sprite*>(child)) picture = s;
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getSpriteFrame()->getName(), c.shown);
    // The picture is centred in the prize frame whichever sprite frame it ends up showing.
    EXPECT_EQ(picture->getPosition(), Vec2(frame.width / 2, frame.height / 2));
    EXPECT_EQ(LabelTexts(dialog->GetPrizeFrame()), c.texts);
    Leave();
  }
}

// ---------------------------------------------------------------- the details page

TEST_F(SignUpDialog, AwardRowsJoinTheirTextsAndShrinkToTheirWidth) {
  ListOf({UsableMatch(5)});
  CompeteRoomInfo& room = list->GetCompeteRooms()[0];
  // Three award lines: rank 1 alone, ranks 2 to 3, and ranks 4 to 10.
  room.m_vcAwards.assign(3, CompeteAwardItem{});
  room.m_vcAwards[0].iRankFrom = room.m_vcAwards[0].iRankTo = 1;
  PutText(room.m_vcAwards[0].szAwardText, "100金币");
  PutText(room.m_vcAwards[0].szAwardText2, "1记牌器");
  PutText(room.m_vcAwards[0].szAwardText3, "2礼券");
  room.m_vcAwards[1].iRankFrom = 2;
  room.m_vcAwards[1].iRankTo = 3;
  PutText(room.m_vcAwards[1].szAwardText, "50金币");
  room.m_vcAwards[2].iRankFrom = 4;
  room.m_vcAwards[2].iRankTo = 10;
  // Forty W's are wide enough to force the third row's text to shrink.
  PutText(room.m_vcAwards[2].szAwardText, std::string(40, 'W'));
  PutText(room.m_vcAwards[2].szAwardText3, "3双倍卡");
  SignUpLayer* dialog = TouchRow(0);
  dialog->ShowDetailPanel(nullptr);

  EXPECT_EQ(dialog->GetPage(), SignUpLayer::kPageDetail);
  EXPECT_EQ(LabelTexts(dialog->GetTitleBar()), std::vector<std::string>{GameText(438)});
  // The sign-up page's pieces are gone on the details page, so their getters return null.
  EXPECT_EQ(dialog->GetPrizeFrame(), nullptr);
  EXPECT_EQ(dialog->GetFeeEntry(), nullptr);
  // The marker sits at y 436 beside the award tab; on the rules page it moves to y 336.
  EXPECT_EQ(dialog->GetTabMarker()->getPosition(), Vec2(136, 436));
  // The tab already shown has its touch turned off, and the other tab stays touchable.
  EXPECT_FALSE(dialog->GetAwardTab()->isTouchEnabled());
  EXPECT_TRUE(dialog->GetRuleTab()->isTouchEnabled());

  // The award list is expected to be the content node's first child.
  auto* awards = dynamic_cast<cocos2d::ui::ListView*>(dialog->GetContentNode()->getChildren().at(0));
  ASSERT_NE(awards, nullptr);
  ASSERT_EQ(awards->getItems().size(), 3u);
  // Equal first and last ranks use text 303 with one number; a range uses 304 with both. The award
  // texts are joined with '+', and empty fields are left out, as in the second and third rows.
  const std::vector<std::vector<std::string>> rows = {
      {ddz::FormatText(GameText(303), 1), "100金币+1记牌器+2礼券"},
      {ddz::FormatText(GameText(304), 2, 3), "50金币"},
      {ddz::FormatText(GameText(304), 4, 10), std::string(40, 'W') + "+3双倍卡"},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    cocos2d::ui::Widget* item = awards->getItem(i);
    EXPECT_TRUE(item->isTouchEnabled());
    std::vector<FoundLabel> labels;
    CollectLabels(item, labels);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, rows[i][0]);
    EXPECT_EQ(labels[1].text, rows[i][1]);
    // The width on screen is the content width times scaleX, so a shrunk label is measured as it
    // is drawn.
    const float shown = labels[1].label->getContentSize().width * labels[1].label->getScaleX();
    EXPECT_LE(shown, SignUpLayer::kAwardTextWidth + 0.01f);
    // Only the 40-W row is too wide. Its scale is set so the shown width equals kAwardTextWidth
    // exactly, while shorter rows keep a scale of 1.
    if (i == 2) {
      EXPECT_FLOAT_EQ(shown, SignUpLayer::kAwardTextWidth) << "the wide row is scaled to 450";
    } else {
      EXPECT_EQ(labels[1].label->getScaleX(), 1.0f);
    }
    // Stripes on rows 0 and 2, each over its own row.
    std::vector<cocos2d::ui::Scale9Sprite*> stripes;
    // Stripes are looked for under the item's first child. Even rows get one stripe of 710 by 60
    // at that child's origin, and odd rows get none.
    for (cocos2d::Node* child : item->getChildren().at(0)->getChildren())
      if (auto* s = dynamic_cast<cocos2d::ui::Scale9Sprite*>(child)) stripes.push_back(s);
    ASSERT_EQ(stripes.size(), i % 2 == 0 ? 1u : 0u);
    if (!stripes.empty()) {
      EXPECT_EQ(stripes[0]->getBoundingBox(), cocos2d::Rect(0, 0, 710, 60)) << "the stripe lies on its row";
    }
  }
}

TEST_F(SignUpDialog, TheRulesPageWithAndWithoutAStageList) {
  struct Case {
    const char* what;
    bool stages;
    int kind;
    int freePerDay;
    // Section titles and their heights, from the top.
    std::vector<std::pair<std::string, float>> titles;
    std::vector<std::string> lastLines;  // lines of the last section, lowest first
  };
  // Section titles step down by 160 points: 462, 302 and 142. Without a stage list, section 308 is
  // dropped and the others move up one step. Kind 1 with no free entries has no line in the last
  // section. The 64 comes from the iLastPlayers set below.
  const Case cases[] = {
      {"stages, free entries and a kind-2 match",
       true,
       2,
       3,
       {{GameText(308), 462}, {GameText(311), 302}, {GameText(411), 142}},
       {ddz::FormatText(GameText(412), 3), ddz::FormatText(GameText(424), 10, 64)}},
      {"no stage list",
       false,
       2,
       0,
       {{GameText(311), 462}, {GameText(411), 302}},
       {ddz::FormatText(GameText(424), 10, 64)}},
      {"nothing for the last section", true, 1, 0, {{GameText(308), 462}, {GameText(311), 302}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CompeteMatchRecord record = UsableMatch(5);
    record.iMatchKind = c.kind;
    record.iFreePerDay = c.freePerDay;
    record.iLastPlayers = 64;
    ListOf({record});
    // The stage list is cleared after ListOf and before TouchRow, so the dialog opens on a room
    // without stages.
    if (!c.stages) list->GetCompeteRooms()[0].m_vcStages.clear();
    SignUpLayer* dialog = TouchRow(0);
    dialog->ShowDetailPanel(nullptr);
    dialog->ShowRulePage(nullptr);
    EXPECT_EQ(dialog->GetTabMarker()->getPosition(), Vec2(136, 336));
    EXPECT_FALSE(dialog->GetRuleTab()->isTouchEnabled());
    EXPECT_TRUE(dialog->GetAwardTab()->isTouchEnabled());

    std::vector<std::pair<std::string, float>> titles;
    cocos2d::Node* lastBox = nullptr;
    // Labels directly under the content node are the section titles, each at x 336. The last
    // Scale9Sprite child is the box of the last section.
    for (cocos2d::Node* child : dialog->GetContentNode()->getChildren()) {
      if (auto* label = dynamic_cast<cocos2d::Label*>(child)) {
        titles.emplace_back(label->getString(), label->getPositionY());
        EXPECT_EQ(label->getPositionX(), 336);
      }
      if (dynamic_cast<cocos2d::ui::Scale9Sprite*>(child) != nullptr) lastBox = child;
    }
    EXPECT_EQ(titles, c.titles);
    ASSERT_NE(lastBox, nullptr);
    if (!c.lastLines.empty()) {
      // The box is 54 points tall per line and sits 18 below its title. For the first case that
      // gives a height of 108 at (620, 142 − 18 = 124), with lines at y 30 and 84, lowest first.
      EXPECT_EQ(lastBox->getContentSize().height, 54.0f * static_cast<float>(c.lastLines.size()));
      EXPECT_EQ(lastBox->getPosition(), Vec2(620, c.titles.back().second - 18));
      std::vector<FoundLabel> lines;
      CollectLabels(lastBox, lines);
      ASSERT_EQ(lines.size(), c.lastLines.size());
      for (std::size_t k = 0; k < lines.size(); ++k) {
        EXPECT_EQ(lines[k].text, c.lastLines[k]);
        EXPECT_EQ(lines[k].at.y, 30 + 54.0f * static_cast<float>(k));
      }
    }
    Leave();
  }
}

// ---------------------------------------------------------------- touches

TEST_F(SignUpDialog, OutsideTouchesGoBackFromTheDetailsAndCloseFromTheSignUpPage) {
  ListOf({UsableMatch(5)});
  SignUpLayer* dialog = TouchRow(0);
  // (60, 40) lies left of and below the window, which spans x 153 to 1127 and y 77 to 575. (640,
  // 200) lies inside it.
  const Vec2 outside(60, 40);
  const Vec2 onWindow(640, 200);
  Tap(onWindow);
  // A frame passes before the check, so a removal deferred to the next frame would already have
  // happened.
  Frames(1);
  EXPECT_EQ(dialog->getParent(), list) << "a touch on the window leaves it open";

  dialog->ShowDetailPanel(nullptr);
  // From the details page, an outside tap goes back to the sign-up page at once. The following
  // frame shows that it does not also close the dialog.
  Tap(outside);
  EXPECT_EQ(dialog->GetPage(), SignUpLayer::kPageSignUp) << "back to the sign-up page";
  Frames(1);
  EXPECT_EQ(dialog->getParent(), list);

  // Press and release are sent separately to show that the press alone does not close the dialog.
  // After a frame, the release removes it and the room is cleared.
  ddz::test::MousePress(outside);
  EXPECT_EQ(dialog->getParent(), list) << "the removal waits for the frame";
  Frames(1);
  ddz::test::MouseRelease(outside);
  EXPECT_EQ(dialog->getParent(), nullptr);
  EXPECT_EQ(dialog->GetRoom(), nullptr) << "the match is forgotten";
}

TEST_F(SignUpDialog, ATouchOnThePrizeFrameOpensTheDetailsMeasuredInTheWindow) {
  // The window's origin lies at (153, 77); the frame covers (52..432, 68..468) of it.
  struct Case {
    Vec2 at;
    bool details;
  };
  // In world space the frame spans x 205 to 585 and y 145 to 545. (180, 100) is (27, 23) in the
  // window, which is outside the frame.
  const Case cases[] = {
      {{395, 345}, true},   // the frame's centre
      {{560, 520}, true},   // near its top right corner
      {{180, 100}, false},  // the window's own corner, below and left of the frame
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at.x);
    SignUpLayer* dialog = OpenFor(UsableMatch(5));
    Tap(c.at);
    EXPECT_EQ(dialog->GetPage(), c.details ? SignUpLayer::kPageDetail : SignUpLayer::kPageSignUp);
    Frames(1);
    // Neither kind of tap closes the dialog; the frame passes first so a deferred removal would
    // show.
    EXPECT_EQ(dialog->getParent(), list);
    Leave();
  }
}

TEST_F(SignUpDialog, TheListBelowGetsNoTouchWhileTheDialogIsUp) {
  // Enough YuanBao means a touch reaching the card's button would change the enter mode.
  GameViewBase::m_GlobalInfo.iYuanBao = 100;  // the card's road would enter the match
  ListOf({UsableMatch(5)});
  // The card's button position is taken before the dialog covers it, so the tap lands exactly
  // where the button is.
  const Vec2 cardButton = WorldOf(list->GetRoomItems()[0]->GetSignUpButton());
  SignUpLayer* dialog = TouchRow(0);
  Tap(cardButton);
  EXPECT_EQ(g_iCompeteEnterMode, 0) << "the card's button stayed untouched";
  Frames(1);
  EXPECT_EQ(dialog->getParent(), list) << "the card lies under the window";
}

TEST_F(SignUpDialog, TheSignUpButtonRunsTheCardsRoadAndTheDialogStays) {
  // Every request to the test server gets status 500. The enter settings below must be set anyway.
  server.SetDefaultAnswer(ddz::test::WebAnswer::Status(500));  // the road's refresh fails; it goes on
  GameViewBase::m_GlobalInfo.iYuanBao = 100;
  SignUpLayer* dialog = OpenFor(UsableMatch(5));
  Tap(WorldOf(dialog->GetSignUpButton()));
  EXPECT_EQ(g_iCompeteEnterMode, 1);
  EXPECT_EQ(Compete().m_iSignUpFeeType, 2);
  // 41 is the server id that ListOf gives every room it adds.
  EXPECT_EQ(GameViewBase::m_GlobalInfo.iServerID, 41);
  Frames(1);
  EXPECT_EQ(dialog->getParent(), list);
}

TEST_F(SignUpDialog, TheCloseButtonGoesBackFromTheDetailsThenCloses) {
  SignUpLayer* dialog = OpenFor(UsableMatch(5));
  dialog->ShowDetailPanel(nullptr);
  // The first close from the details page only goes back; the second close, after a frame, removes
  // the dialog.
  dialog->OnClickClose(nullptr);
  EXPECT_EQ(dialog->GetPage(), SignUpLayer::kPageSignUp);
  Frames(1);
  EXPECT_EQ(dialog->getParent(), list);
  dialog->OnClickClose(nullptr);
  Frames(1);
  EXPECT_EQ(dialog->getParent(), nullptr);
}

// ---------------------------------------------------------------- openings

TEST_F(SignUpDialog, TenOpeningsOnDifferentMatchesShowOneOfEachPieceEachTime) {
  std::vector<CompeteMatchRecord> records;
  for (int id : {5, 6, 7}) {
    records.push_back(UsableMatch(id));
    PutText(records.back().szMatchName, "赛" + std::to_string(id));
    records.back().iMatchKind = 2;
  }
  ListOf(records);
  // Rows cycle 0, 1, 2. Odd openings move to the details page, and openings 2, 5 and 8 close the
  // dialog. Most of the other openings touch a new row while the dialog for the previous one is
  // still up.
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const int row = i % 3;
    SignUpLayer* dialog = TouchRow(row);
    if (i % 2 == 1) dialog->ShowDetailPanel(nullptr);
    Frames(2);
    ASSERT_EQ(dialog->getParent(), list);
    EXPECT_EQ(CountChildren<cocos2d::LayerColor>(dialog), 1);
    // A reopening replaces the dialog's pieces rather than adding to them, so the count stays at
    // three each time.
    EXPECT_EQ(dialog->getChildrenCount(), 3u) << "the dimming layer, the title bar and the window";
    // The title shows text 438 on the details page and the row's own match name on the sign-up
    // page.
    EXPECT_EQ(LabelTexts(dialog->GetTitleBar()).front(), i % 2 == 1 ? GameText(438) : "赛" + std::to_string(5 + row));
    EXPECT_EQ(dialog->GetRoom(), &list->GetCompeteRooms()[static_cast<std::size_t>(row)]);
    if (i % 3 == 2) {
      dialog->OnClickClose(nullptr);  // closed from the details (back) or the sign-up page
      dialog->OnClickClose(nullptr);
      Frames(1);
      EXPECT_EQ(dialog->getParent(), nullptr);
    }
  }
}

TEST_F(SignUpDialog, AListThatLeavesAndComesBackClosesItsDialog) {
  CompeteMatchRecord record = UsableMatch(5);
  record.iMatchKind = 2;
  SignUpLayer* dialog = OpenFor(record);
  // Retaining the list keeps it alive while it is detached and added back.
  list->retain();
  list->removeFromParent();  // the list rebuilds its matches as it comes back
  scene->addChild(list);
  list->release();
  Frames(3);  // the countdown would read the old match
  // The dialog has closed and dropped its room, so no later countdown reads a match the rebuilt
  // list no longer holds.
  EXPECT_EQ(dialog->getParent(), nullptr);
  EXPECT_EQ(dialog->GetRoom(), nullptr);
  TouchRow(0);
  EXPECT_EQ(dialog->GetRoom(), &list->GetCompeteRooms()[0]) << "a new opening shows the new match";
}

}  // namespace
