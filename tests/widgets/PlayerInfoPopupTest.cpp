/*
 * Tests the seat popup that shows a player's name, title or count and level badge, plus the head
 * widget's centre. Each test sets fields of the shared GameViewBase::m_GlobalInfo (play mode, game
 * kind, own user name), builds a popup with makePopup, fills it from a PlayerNode through
 * IniPlayerInfo, and reads the result back through the popup's line, background and badge getters.
 * The popup is filled from whatever the global info holds at fill time, so one popup can be
 * refilled under a different mode. The tests also cover the title lookup tables, the five-second
 * open and close timing, and adding a widget twice.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/framework/YndCodeConvert.h"
#include "gamedata/LayoutConfig.h"
#include "gamedata/TextTables.h"
#include "platform/gamebase/GameRecords.h"
#include "platform/gamebase/GameViewBase.h"
#include "platform/gamebase/GameBaseProtocol.h"
#include "widgets/OtherPlayerInfo.h"
#include "widgets/PlayerShow.h"
#include "widgets/PlayerTitles.h"
#include "widgets/WidgetTestSupport.h"

namespace {

using cocos2d::Vec2;

// Fixture over widgettest::WidgetTest, which supplies the `view` the popups hang on and `run`,
// which advances time for the timing test.
class PlayerInfoPopupTest : public widgettest::WidgetTest {
 protected:
  // The popup is autoreleased and then added to the view, so the view's child list keeps it alive;
  // z-order 103 is the same order the duplicate-add test passes to AddTableWidget.
  OtherPlayerInfo* makePopup(int seat) {
    auto* popup = new OtherPlayerInfo(seat, view);
    popup->autorelease();
    view->addChild(popup, 103);
    return popup;
  }
  // Copies at most one byte less than the field, so a long name is cut rather than overrunning
  // szUserName; the other fields keep PlayerNode's own defaults.
  PlayerNode player(const char* name, int money, int level) {
    PlayerNode p;
    std::strncpy(p.szUserName, name, sizeof(p.szUserName) - 1);
    p.iMoney = money;
    p.iLevel = level;
    return p;
  }
};

// Expression names exist only for indices 0 to 7, and anything outside gives an empty string. The
// two tables pair values taken on both sides of each boundary of GetScoreTitle and GetMoneyTitle.
TEST_F(PlayerInfoPopupTest, ExpressionNamesAndTitleRanges) {
  EXPECT_EQ(GetExpressionName(0), "1_ddz_kun");
  EXPECT_EQ(GetExpressionName(7), "8_ddz_dese");
  EXPECT_EQ(GetExpressionName(8), "");
  EXPECT_EQ(GetExpressionName(-1), "");

  const struct {
    int score;
    int entry;
  } scores[] = {{-100, 70}, {-99, 71}, {-1, 71}, {0, 72}, {99, 72}, {100, 73}, {499, 76}, {500, 77}, {90000, 77}};
  for (const auto& s : scores) {
    // The trace names the failing value, since every pass of the loop runs the same assertion.
    SCOPED_TRACE(s.score);
    EXPECT_EQ(GetScoreTitle(s.score), GameText(s.entry));
  }
  const struct {
    int money;
    int entry;
  } monies[] = {{-5, 79}, {999, 79}, {1000, 80}, {5999, 80}, {6000, 81}, {99999, 83},
                {100000, 84}, {999999, 86}, {1999999, 87}, {2000000, 88}};
  for (const auto& m : monies) {
    SCOPED_TRACE(m.money);
    EXPECT_EQ(GetMoneyTitle(m.money), GameText(m.entry));
  }
}

// Own seat 1 in single-player mode: the popup starts hidden with a 264 by 144 background, and the
// count line shows iSingleGameAmount as plain decimal text.
TEST_F(PlayerInfoPopupTest, SinglePlayerOwnPopupShowsTheOwnScoreTitleAndCount) {
  GameViewBase::m_GlobalInfo.iPlayMode = 1;
  GameViewBase::m_GlobalInfo.iSingleGameAmount = 150;
  OtherPlayerInfo* own = makePopup(1);
  EXPECT_FALSE(own->isVisible());
  ASSERT_NE(own->GetBackground(), nullptr);
  EXPECT_EQ(own->GetBackground()->getContentSize(), cocos2d::Size(264, 144));

  PlayerNode self = player("me", 0, 250);
  own->IniPlayerInfo(&self);
  EXPECT_EQ(own->GetLine(0)->getString(), GameText(OtherPlayerInfo::kTextOwnSingleName));
  EXPECT_EQ(own->GetLine(1)->getString(), GameText(73));
  EXPECT_EQ(own->GetLine(2)->getString(), "150");
  EXPECT_EQ(own->GetLevelBadge(), nullptr);  // no badge in the single-player game
}

// The local server keeps no score for a computer player: its popup shows its
// own name and leaves the title and count empty, whatever the player's own
// figures are.
TEST_F(PlayerInfoPopupTest, AComputerSeatShowsItsOwnNameAndNeverThePlayersTitleOrScore) {
  GameViewBase::m_GlobalInfo.iPlayMode = 1;
  // A negative amount, set so that the empty title and count lines cannot be put down to a zero
  // figure.
  GameViewBase::m_GlobalInfo.iSingleGameAmount = -3;
  struct Case {
    int seat;
    const char* user;  // the records hold GBK, as the server writes them
    const char* nick;
    const char* shown;
  } cases[] = {
      {0, "机器人", "", "机器人"},
      {2, "机器人", "小明", "小明"},  // the name the table gave the seat
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seat);
    OtherPlayerInfo* popup = makePopup(c.seat);
    PlayerNode robot = player(YndCodeConvert::U2g(c.user).c_str(), 0, 0);
    std::strncpy(robot.szNickName, YndCodeConvert::U2g(c.nick).c_str(), sizeof(robot.szNickName) - 1);
    popup->IniPlayerInfo(&robot);
    EXPECT_EQ(popup->GetLine(0)->getString(), c.shown);
    EXPECT_EQ(popup->GetLine(1)->getString(), "");
    EXPECT_EQ(popup->GetLine(2)->getString(), "");
    EXPECT_EQ(popup->GetLevelBadge(), nullptr);
  }
}

TEST_F(PlayerInfoPopupTest, NetworkedPopupShowsNameMoneyTitleAndLevelBadge) {
  GameViewBase::m_GlobalInfo.iPlayMode = 0;
  // A single popup is refilled for every level, so each fill must drop the badge left by the one
  // before.
  OtherPlayerInfo* popup = makePopup(2);
  const struct {
    int level;
    const char* badge;  // null: none
    const char* digits; // null: none
  } levels[] = {{250, "Lv_2.png", "50"}, {550, "Lv_5.png", nullptr}, {99, nullptr, nullptr},
                {600, nullptr, nullptr}, {100, "Lv_1.png", "0"}};
  for (const auto& l : levels) {
    SCOPED_TRACE(l.level);
    PlayerNode p = player("Wang", 6000, l.level);
    popup->IniPlayerInfo(&p);
    EXPECT_EQ(popup->GetLine(1)->getString(), "Wang");
    EXPECT_EQ(popup->GetLine(2)->getString(), GameText(81));
    cocos2d::Sprite* badge = popup->GetLevelBadge();
    if (l.badge == nullptr) {
      EXPECT_EQ(badge, nullptr);
      continue;
    }
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getDisplayName(), l.badge);
    // The digits are expected as the badge's first child, and count only if that child is a
    // TextAtlas.
    auto* digits = badge->getChildrenCount() > 0 ? dynamic_cast<cocos2d::ui::TextAtlas*>(badge->getChildren().at(0))
                                                 : nullptr;
    if (l.digits == nullptr) {
      EXPECT_EQ(digits, nullptr);
    } else {
      ASSERT_NE(digits, nullptr);
      EXPECT_EQ(digits->getString(), l.digits);
    }
  }
  // After five fills the background must hold exactly four children, and the current badge exactly
  // once (the last case, level 100, has one).
  int badges = 0;  // a refill replaces the badge
  for (cocos2d::Node* child : popup->GetBackground()->getChildren()) badges += child == popup->GetLevelBadge();
  EXPECT_EQ(popup->GetBackground()->getChildrenCount(), 4u);  // three lines and the badge
  EXPECT_EQ(badges, 1);
}

// The tournament's staged tables seat computer players first: a popup
// filled for a computer seat and then for the seat's network record shows
// the network lines alone, not the computer's name above them.
TEST_F(PlayerInfoPopupTest, ANetworkFillAfterAComputerSeatsKeepsNoLineOfIt) {
  OtherPlayerInfo* popup = makePopup(0);
  GameViewBase::m_GlobalInfo.iPlayMode = 1;
  PlayerNode robot = player(YndCodeConvert::U2g("机器人").c_str(), 0, 0);
  popup->IniPlayerInfo(&robot);
  ASSERT_EQ(popup->GetLine(0)->getString(), "机器人");
  GameViewBase::m_GlobalInfo.iPlayMode = 0;
  PlayerNode p = player("Wang", 6000, 0);
  popup->IniPlayerInfo(&p);
  EXPECT_EQ(popup->GetLine(0)->getString(), "");
  EXPECT_EQ(popup->GetLine(1)->getString(), "Wang");
}

// The networked popup makes only what it draws, opened on every kind of
// table: its lines and the level badge, no paid-expression panel, which this
// platform has none of and which would stand on the popup empty.
TEST_F(PlayerInfoPopupTest, TheNetworkedPopupHoldsNothingItDoesNotDraw) {
  GameViewBase::m_GlobalInfo.iPlayMode = 0;
  OtherPlayerInfo* popup = makePopup(2);
  PlayerNode p = player("Wang", 6000, 250);
  // A non-zero user id goes with the fill, before the popup is opened. Each child of the
  // background is then required to be a Label or a Sprite.
  p.iUserID = 777;
  popup->IniPlayerInfo(&p);
  popup->ShowInfo(true);
  ASSERT_TRUE(popup->isVisible());
  for (cocos2d::Node* child : popup->GetBackground()->getChildren()) {
    const bool draws = dynamic_cast<cocos2d::Label*>(child) != nullptr || dynamic_cast<cocos2d::Sprite*>(child) != nullptr;
    EXPECT_TRUE(draws) << "a node of the popup that draws nothing, of " << child->getChildrenCount() << " children";
  }
}

// The network tables' seat record (60 bytes) carries the nickname alone; a
// server that fills the user-name field as well is named by it.
TEST_F(PlayerInfoPopupTest, ANetworkSeatIsNamedByTheNameItsRecordCarries) {
  GameViewBase::m_GlobalInfo.iPlayMode = 0;
  struct Case {
    const char* what;
    const char* nick;
    const char* user;  // what the server put in the user-name field, "" for nothing
    const char* shown;
  } cases[] = {
      {"nickname only, as the record carries it", "阿强", "", "阿强"},
      {"the user-name field filled as well", "老王", "laowang", "laowang"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerNode sent;
    sent.iUserID = 42;
    sent.iMoney = 6000;
    std::strncpy(sent.szNickName, YndCodeConvert::U2g(c.nick).c_str(), sizeof(sent.szNickName) - 1);
    // The nickname goes through WritePlayerRecord and SetPlayerExtraToPlayerNode, so the popup
    // gets a node parsed from a record. The user name is copied in afterwards and, when it is
    // non-empty, is the name shown.
    std::uint8_t record[gamebase::kPlayerRecordSize];
    gamebase::WritePlayerRecord(sent, record);
    PlayerNode seated;
    ASSERT_TRUE(GameViewBase::SetPlayerExtraToPlayerNode(reinterpret_cast<const char*>(record), sizeof record,
                                                         &seated));
    std::strncpy(seated.szUserName, c.user, sizeof(seated.szUserName) - 1);

    OtherPlayerInfo* popup = makePopup(2);
    popup->IniPlayerInfo(&seated);
    EXPECT_EQ(popup->GetLine(1)->getString(), c.shown);
    EXPECT_EQ(popup->GetLine(2)->getString(), GameText(81));
  }
}

// The popup is as large as what it shows: its badge and lines fill it from
// near its top to near its bottom, with no empty area under them.
TEST_F(PlayerInfoPopupTest, ThePopupHasNoEmptyAreaBelowOrBesideItsLines) {
  // Loads the positions file so the lines and badge stand where the real layout puts them.
  LoadGamePositionInfo("ddz_pt_game_ip5.conf");
  const struct {
    const char* what;
    int mode;
    int level;
  } cases[] = {{"single-player", 1, 250}, {"networked, with a badge", 0, 250}, {"networked, no badge", 0, 40}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameViewBase::m_GlobalInfo.iPlayMode = c.mode;
    OtherPlayerInfo* popup = makePopup(0);
    PlayerNode p = player("Wang", 6000, c.level);
    popup->IniPlayerInfo(&p);
    const cocos2d::Size panel = popup->GetBackground()->getContentSize();
    cocos2d::Rect used = popup->GetLine(2)->getBoundingBox();
    for (int i = 0; i < OtherPlayerInfo::kLines; ++i)
      if (!popup->GetLine(i)->getString().empty()) used = used.unionWithRect(popup->GetLine(i)->getBoundingBox());
    if (popup->GetLevelBadge() != nullptr) used = used.unionWithRect(popup->GetLevelBadge()->getBoundingBox());
    constexpr float kMargin = 40;
    EXPECT_GE(used.getMinY(), 0);
    EXPECT_LE(used.getMinY(), kMargin) << "empty below the lines";
    EXPECT_LE(used.getMaxY(), panel.height);
    EXPECT_GE(used.getMaxY(), panel.height - kMargin) << "empty above the lines";
    // The panel may be wider than the longest allowed name plus the content's left edge by at most
    // two margins, 80 points.
    EXPECT_LE(panel.width - OtherPlayerInfo::kNameMaxWidth - used.getMinX(), 2 * kMargin) << "empty beside the name";
  }
}

TEST_F(PlayerInfoPopupTest, NamesAreHiddenOrReplacedWhereTheTableSaysSo) {
  GameViewBase::m_GlobalInfo.iPlayMode = 0;
  OtherPlayerInfo* popup = makePopup(0);
  // A one-letter name with money 10 expects the unnamed text.
  PlayerNode unnamed = player("N", 10, 0);
  popup->IniPlayerInfo(&unnamed);
  EXPECT_EQ(popup->GetLine(1)->getString(), GameText(OtherPlayerInfo::kTextUnnamed));

  for (int kind : {7, 8}) {
    SCOPED_TRACE(kind);
    GameViewBase::m_GlobalInfo.iGameKind = kind;
    PlayerNode p = player("Wang", 10, 0);
    popup->IniPlayerInfo(&p);
    EXPECT_EQ(popup->GetLine(1)->getString(), GameText(OtherPlayerInfo::kTextHiddenName));
  }
  // iGameKind is still 8 from the loop, yet the own seat shows the global user name rather than
  // the hidden-name text or the record's name.
  std::strcpy(GameViewBase::m_GlobalInfo.szUserName, "me");
  OtherPlayerInfo* own = makePopup(1);
  PlayerNode self = player("someone", 10, 0);
  own->IniPlayerInfo(&self);
  EXPECT_EQ(own->GetLine(1)->getString(), "me");
}

TEST_F(PlayerInfoPopupTest, LongNamesAreShortenedToTheLineWidth) {
  GameViewBase::m_GlobalInfo.iPlayMode = 0;
  OtherPlayerInfo* popup = makePopup(0);
  PlayerNode p = player("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 10, 0);
  popup->IniPlayerInfo(&p);
  // A 26-letter name must come out no wider than kNameMaxWidth and with fewer bytes than the
  // original.
  EXPECT_LE(popup->GetLine(1)->getContentSize().width, OtherPlayerInfo::kNameMaxWidth);
  EXPECT_LT(popup->GetLine(1)->getString().size(), std::strlen(p.szUserName));
}

// A second ShowInfo(true) on an open popup closes it. After opening, the popup is still visible at
// 4.9 s and gone at 5.05 s. Closing and reopening restarts the timer: 3 s plus 4 s is past five,
// yet the popup stays open.
TEST_F(PlayerInfoPopupTest, OpensTogglesAndClosesAfterFiveSeconds) {
  OtherPlayerInfo* popup = makePopup(0);
  popup->ShowInfo(true);
  EXPECT_TRUE(popup->isVisible());
  popup->ShowInfo(true);  // a second touch closes it
  EXPECT_FALSE(popup->isVisible());

  popup->ShowInfo(true);
  run(4.9f);
  EXPECT_TRUE(popup->isVisible());
  run(0.15f);
  EXPECT_FALSE(popup->isVisible());

  popup->ShowInfo(true);
  run(3.0f);
  popup->ShowInfo(false);
  popup->ShowInfo(true);  // reopened: five seconds from now
  run(4.0f);
  EXPECT_TRUE(popup->isVisible());
}

TEST_F(PlayerInfoPopupTest, APopupOrHeadAddedAgainIsNotAddedTwice) {
  OtherPlayerInfo* popup = makePopup(0);
  const std::size_t children = view->getChildrenCount();
  // AddTableWidget refuses a node that is already a child of the view and leaves the child count
  // unchanged.
  EXPECT_FALSE(view->AddTableWidget(popup, 103));
  EXPECT_EQ(view->getChildrenCount(), children);
}

TEST_F(PlayerInfoPopupTest, HeadCentreFollowsTheHeadsAnchor) {
  PlayerShow* head = PlayerShow::create(0);
  view->addChild(head);
  // The 80 by 60 content size is set after IniImage, so GetHeadCenter must read the image's
  // current size and anchor when it is called.
  head->IniImage(3, Vec2(100, 200), 1.0f, Vec2::ZERO);
  cocos2d::Sprite* image = head->GetHeadImage();
  image->setContentSize(cocos2d::Size(80, 60));
  const struct {
    Vec2 anchor;
    Vec2 centre;
  } cases[] = {
      {Vec2(0.5f, 0.5f), Vec2(100, 300)},
      {Vec2(0, 0), Vec2(140, 330)},
      {Vec2(1, 1), Vec2(60, 200)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.anchor.x);
    image->setAnchorPoint(c.anchor);
    // With the head at (100, 200), anchor (0.5, 0.5) gives (100, 300), (0, 0) gives (140, 330) and
    // (1, 1) gives (60, 200).
    EXPECT_EQ(head->GetHeadCenter(), c.centre);
  }
}

}  // namespace
