// The room panel and the room buttons' faces: the badge of the login
// record's room value, the reply 41009, the menu's help, settings and quit,
// the room system buttons' place, a panel replaced while running, an award
// that ends away from a table; the faces of classic, rob and Super rooms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "RoomListTestSupport.h"
#include "classic/C_RoomBtn.h"
#include "classic/RoomSysBtn.h"
#include "platform/engine/Label.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/framework/PCBaseFrame.h"
#include "platform/framework/TcpClientSock.h"
#include "platform/gamebase/GameBaseProtocol.h"
#include "platform/gamebase/BasePT.h"
#include "widgets/AllGameRuleLayer.h"
#include "widgets/AwardDisplays.h"
#include "widgets/GameRuleLayer.h"
#include "widgets/PopBtnList.h"
#include "widgets/SetLayer.h"
#include "support/LoopbackGameServer.h"

namespace {

using roomtest::Room;

// Room-list fixture that also loads the room panel's sprite sheet, so the panel and button faces
// built below can find their frames by name.
class RoomUITest : public roomtest::RoomListTest {
 protected:
  void SetUp() override {
    RoomListTest::SetUp();
    // Loaded after the base SetUp, so the cache already exists when the frames are added and
    // before any RoomUI::create runs in a test body.
    cocos2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("vellddz_res_room.plist");
  }
};

// Each room value is checked with a fresh panel: the expected file name uses roomValue / 10000,
// and the cases give 10100 → badge 1 with number "1", 42300 → badge 4 with "23", 50000 → badge 5
// with no number, and 60000, 620000 or 0 → no badge at all.
TEST_F(RoomUITest, TheBadgeFollowsTheLoginRecordsRoomValue) {
  struct Case {
    int roomValue;
    bool badge;
    const char* number;  // null: none
  };
  for (const Case& c : {Case{10100, true, "1"}, Case{42300, true, "23"}, Case{50000, true, nullptr},
                        Case{60000, false, nullptr}, Case{620000, false, nullptr}, Case{0, false, nullptr}}) {
    SCOPED_TRACE(c.roomValue);
    // create hands back the kept instance when one exists (see the mode test below), so the old
    // panel is destroyed to make the next one read the new room value.
    RoomUI::destroyInstance();
    gameScene->roomValue = c.roomValue;
    RoomUI* panel = RoomUI::create(RoomUI::kModeRoomList);
    scene->addChild(panel);
    EXPECT_EQ(panel->GetBadge() != nullptr, c.badge);
    if (c.badge) {
      EXPECT_EQ(panel->GetBadge()->getDisplayName(),
                "qorvddz_roomui_lv_" + std::to_string(c.roomValue / 10000) + ".png");
    }
    // ASSERT rather than EXPECT: the next lines dereference the number label, which must exist
    // exactly when the case names a number.
    ASSERT_EQ(panel->GetBadgeNumber() != nullptr, c.number != nullptr);
    if (c.number != nullptr) {
      EXPECT_EQ(panel->GetBadgeNumber()->getString(), c.number);
    }
  }
}

// Every entry of the list draws the user info from the login record as it
// finds it then (a room entered in between writes the room value).
TEST_F(RoomUITest, EachEntryOfTheListShowsTheBadgeAndNameItFindsInTheLoginRecord) {
  // One room is added so that Show has an entry to build the list from.
  Add({.server = 1});
  struct Case {
    int roomValue;
    const char* nick;
    int badge;           // 0: none
    const char* number;  // null: none
  };
  const Case cases[] = {{10100, "tom", 1, "1"}, {42300, "jerry", 4, "23"}, {60000, "amy", 0, nullptr},
                        {50000, "amy", 5, nullptr}};
  C_RoomListLayer* list = Show();
  list->retain();  // the scene's reference, kept while the list is away
  std::size_t nodes = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roomValue);
    // The list leaves the stage before the login record changes, so the next addChild is a fresh
    // entry that must read the new room value and nickname.
    list->removeFromParent();
    gameScene->roomValue = c.roomValue;
    std::strcpy(GameViewBase::m_GlobalInfo.szNickName, c.nick);
    scene->addChild(list);
    RoomUI* panel = RoomUI::create(RoomUI::kModeCurrent);
    // In current mode the panel is expected to be already on the stage, here on the re-added list,
    // without the test adding it.
    ASSERT_TRUE(panel->isRunning());
    EXPECT_EQ(panel->GetNameLabel()->getString(), c.nick);
    ASSERT_EQ(panel->GetBadge() != nullptr, c.badge != 0);
    if (c.badge != 0) {
      EXPECT_EQ(panel->GetBadge()->getDisplayName(), "qorvddz_roomui_lv_" + std::to_string(c.badge) + ".png");
    }
    ASSERT_EQ(panel->GetBadgeNumber() != nullptr, c.number != nullptr);
    if (c.number != nullptr) {
      EXPECT_EQ(panel->GetBadgeNumber()->getString(), c.number);
    }
    // The recursive walk counts every label under the panel whose text is the nickname; more than
    // one would mean a second user info was stacked on a re-entry.
    std::vector<cocos2d::Label*> names;
    std::function<void(cocos2d::Node*)> walk = [&](cocos2d::Node* node) {
      for (cocos2d::Node* child : node->getChildren()) {
        if (auto* label = dynamic_cast<cocos2d::Label*>(child); label != nullptr && label->getString() == c.nick)
          names.push_back(label);
        walk(child);
      }
    };
    walk(panel);
    EXPECT_EQ(names.size(), 1u) << "one user info on the panel";
    // The child count of the first entry is the reference; each later entry must build the same
    // number of children instead of adding to them.
    if (nodes == 0) nodes = panel->getChildrenCount();
    EXPECT_EQ(panel->getChildrenCount(), nodes);
  }
  list->removeFromParent();
  list->release();
}

// The menu toggled open and a room pressed within its 0.3 s: the list leaves
// for the table (the panel goes with clean-up, before the toggle's entries
// were given their touch). Back on the stage the toggle answers, and the
// entries answer exactly while the menu is open.
TEST_F(RoomUITest, AMenuToggledJustBeforeARoomIsEnteredAnswersWhenTheListComesBack) {
  // A loopback server answers the authentication with user id 42 and ignores keep-alives, so
  // entering the room completes without a real network.
  ddz::test::LoopbackGameServer server;
  ASSERT_TRUE(server.ok());
  gamebase::AuthenResult answer;
  answer.self.iUserID = 42;
  server.Expect(gamebase::ReqType::Authen, {gamebase::BuildAuthenResult(answer)});
  server.Ignore(gamebase::ReqType::KeepAlive);
  RoomServerInfo host;
  host.iServerID = 7;
  std::snprintf(host.szServerIP, sizeof host.szServerIP, "127.0.0.1");
  host.iServerPort = static_cast<std::uint16_t>(server.port());
  RoomRuleInfo rule;
  rule.iMaxMoney = 1000;
  rule.iBaseScore = 10;
  // The room's maximum of 1000 sits above the 500 set as the player's money on the next line.
  RoomListLayer::AddRoom(62, host, rule);
  GameViewBase::m_GlobalInfo.iMoney = 500;

  classictest::CountingView* view = Enter();
  view->retain();  // the scene's references
  GameSceneBase::m_pGameView = view;
  C_RoomListLayer* list = Show();
  list->retain();
  GameSceneBase::m_pRoomList = list;
  PopBtnList* menu = RoomUI::create(RoomUI::kModeCurrent)->GetMenu();
  auto tapNode = [&](cocos2d::Node* node) { tap(node->convertToWorldSpaceAR(cocos2d::Vec2::ZERO)); };

  tapNode(menu->GetToggle());
  ASSERT_TRUE(menu->IsOpen());
  // One tick is 0.1 s here, so the room is pressed while the menu's 0.3 s opening is still
  // running.
  tick(1);  // 0.1 s
  RoomBtn* room = list->getRoomBtn().front();
  tap(room->convertToWorldSpace(cocos2d::Vec2(room->getContentSize().width / 2, room->getContentSize().height / 2)));
  // Frames run until the server's script is used up and the list has left the stage, i.e. the
  // table has replaced it.
  ASSERT_TRUE(ddz::test::RunFrames(director, {&server}, [&] { return server.ScriptDone() && !list->isRunning(); }));
  EXPECT_EQ(GameViewBase::m_GlobalInfo.iServerID, 7) << "the room's server";

  // The table leaves; the scene shows the list again (on the test's stage).
  GameViewBase::GetMainSocket().DisconnectServer(0, false);
  gameScene->QuitGameView(true);  // the view's own quit, which its scene would run
  tick(1);
  // The quit puts the list back under the game scene; the test then moves it to its own stage so
  // taps reach it.
  ASSERT_EQ(list->getParent(), gameScene);
  list->removeFromParent();
  scene->addChild(list);
  ASSERT_EQ(RoomUI::create(RoomUI::kModeCurrent)->GetMenu(), menu);
  ASSERT_TRUE(menu->isRunning());
  EXPECT_TRUE(menu->IsOpen());
  EXPECT_TRUE(menu->GetPanel()->isVisible());
  // The menu stayed open across the table, so its entries must be touchable on return even though
  // they were never given touch before the list left.
  for (cocos2d::ui::Button* entry : menu->GetEntries()) EXPECT_TRUE(entry->isTouchEnabled());

  tapNode(menu->GetToggle());
  EXPECT_FALSE(menu->IsOpen()) << "the toggle answers";
  // Five ticks let the closing run to its end before the entries' touch is checked.
  tick(5);
  for (cocos2d::ui::Button* entry : menu->GetEntries()) EXPECT_FALSE(entry->isTouchEnabled()) << "closed";
  tapNode(menu->GetToggle());
  ASSERT_TRUE(menu->IsOpen());
  tick(5);
  // Entry index 2 is the help entry; it must open the shared rules window on the list.
  tapNode(menu->GetEntries()[2]);
  EXPECT_EQ(GameViewPC::SharedGameRule()->getParent(), list) << "the help entry opens the rules";
}

TEST_F(RoomUITest, ShowsTheFiguresAndPlacesTheMenuAndTheSystemButtons) {
  GameViewBase::m_GlobalInfo.iMoney = 1234;
  GameViewBase::m_GlobalInfo.iYuanBao = 56;
  std::strcpy(GameViewBase::m_GlobalInfo.szUserName, "tom");
  RoomUI* panel = RoomUI::create(RoomUI::kModeRoomList);
  scene->addChild(panel);
  EXPECT_EQ(panel->GetMoneyLabel()->getString(), "1234");
  EXPECT_EQ(panel->GetYuanBaoLabel()->getString(), "56");
  EXPECT_EQ(panel->GetNameLabel()->getString(), "tom");
  ASSERT_NE(panel->GetSysBtn(), nullptr);
  // The system button sits 66 points from the left and 46 below the top of the window, with no
  // buttons of its own in this mode.
  EXPECT_EQ(panel->GetSysBtn()->getPosition(), cocos2d::Vec2(66, BasePT::g_iWindowHeight - 46));
  EXPECT_EQ(panel->GetSysBtn()->GetButtonCount(), 0u);
  ASSERT_NE(panel->GetMenu(), nullptr);
  EXPECT_EQ(panel->GetMenu()->GetEntries().size(), 3u);
  // The frame's help button is routed to this panel; the call returns true when a handler took it.
  EXPECT_TRUE(PCBaseFrame::SharedPCBaseFrame()->OnHelpBtnClick()) << "the frame's help button is the panel's";
}

TEST_F(RoomUITest, ALongNameIsShortenedInsideItsBox) {
  std::strcpy(GameViewBase::m_GlobalInfo.szNickName, "averyveryverylongnickname123");
  RoomUI* panel = RoomUI::create(RoomUI::kModeRoomList);
  scene->addChild(panel);
  cocos2d::Label* name = panel->GetNameLabel();
  // rfind with a start of 0 only matches at the front, so this checks that the shortened name
  // still begins with the nickname's first letters.
  EXPECT_EQ(name->getString().rfind("avery", 0), 0u) << name->getString();
  // The box is the nine-slice standing where the name stands.
  const cocos2d::Node* box = nullptr;
  // The name's box is found as the nine-slice sibling at the label's exact position; the label's
  // bounds must then lie within the box's.
  for (cocos2d::Node* child : name->getParent()->getChildren()) {
    if (dynamic_cast<cocos2d::ui::Scale9Sprite*>(child) != nullptr && child->getPosition() == name->getPosition())
      box = child;
  }
  ASSERT_NE(box, nullptr);
  EXPECT_GE(name->getBoundingBox().getMinX(), box->getBoundingBox().getMinX());
  EXPECT_LE(name->getBoundingBox().getMaxX(), box->getBoundingBox().getMaxX());
}

TEST_F(RoomUITest, ModeThreeBuildsNothingAndOnlyModeTwoQuits) {
  Add({.server = 1});
  Show();  // the shared room list the quit leaves
  RoomUI::destroyInstance();
  // With mode nothing, no menu and no money label are built, and a quit click must not reach the
  // exit counter.
  RoomUI* panel = RoomUI::create(RoomUI::kModeNothing);
  scene->addChild(panel);
  EXPECT_EQ(panel->GetMenu(), nullptr);
  EXPECT_EQ(panel->GetMoneyLabel(), nullptr);
  panel->OnQuitClick();
  EXPECT_EQ(OsApiCommon::shareOsApiCommon()->GetExitCount(), 0);
  panel->removeFromParent();
  // A panel off the stage is reused by create, which switches its mode; only then does a quit
  // click count one exit.
  ASSERT_EQ(RoomUI::create(RoomUI::kModeRoomList), panel) << "a panel that is not running is kept";
  EXPECT_EQ(panel->GetMode(), RoomUI::kModeRoomList);
  panel->OnQuitClick();
  EXPECT_EQ(OsApiCommon::shareOsApiCommon()->GetExitCount(), 1);
}

TEST_F(RoomUITest, APanelReplacedWhileRunningLeavesItsParentAndIsReleasedOnce) {
  RoomUI* old = RoomUI::create(RoomUI::kModeRoomList);
  scene->addChild(old);
  // The test's own reference keeps the old panel alive after it is detached and the autorelease
  // pool drains.
  old->retain();
  RoomUI* replacement = RoomUI::create(RoomUI::kModeRoomList);
  EXPECT_NE(replacement, old);
  EXPECT_EQ(old->getParent(), nullptr);
  // Once replaced, the running replacement is what create in current mode and the award code both
  // see.
  EXPECT_EQ(RoomUI::create(RoomUI::kModeCurrent), replacement);
  EXPECT_EQ(ShowAward::GetRoomPanel(), replacement);
  tick();  // the autorelease pool drains
  // A count of 1 shows the replacement released the old panel exactly once: a second release would
  // have freed it, none would leave 2.
  EXPECT_EQ(old->getReferenceCount(), 1u) << "only the test's reference";
  old->release();
  EXPECT_EQ(ShowAward::GetRoomPanel(), replacement);
}

TEST_F(RoomUITest, HelpOpensTheRulesWindowOrOnTheSuperListTheAllRulesDialog) {
  // 62 is the classic list and 52 the Super list; only on 52 does help open the all-rules dialog,
  // and each window must come at the panel's rules Z order.
  for (const int gameId : {62, 52}) {
    SCOPED_TRACE(gameId);
    RoomListLayer::ClearRoomTables();
    Add({.server = 1, .gameId = gameId});
    C_RoomListLayer* list = Show(gameId);
    RoomUI::create(RoomUI::kModeCurrent)->OnHelpClick();
    GameRuleLayer* rules = GameViewPC::SharedGameRule();
    AllGameRuleLayer* all = RoomUI::SharedAllGameRule();
    EXPECT_EQ(rules->getParent() == list, gameId != 52);
    EXPECT_EQ(all->getParent() == list, gameId == 52);
    EXPECT_EQ((gameId == 52 ? static_cast<cocos2d::Node*>(all) : rules)->getLocalZOrder(), RoomUI::kZRules);
    list->removeFromParent();
  }
}

TEST_F(RoomUITest, BackFromTheTableTheFramesHelpOpensTheRoomListsRules) {
  Add({.server = 1});
  classictest::CountingView* view = Enter();
  C_RoomListLayer* list = Show();
  list->retain();  // the scene's reference
  GameSceneBase::m_pRoomList = list;
  // The view leaves only after the list is shown again, so the frame's help must find the list,
  // not the departed table.
  view->removeFromParent();  // the table leaves after the list came back
  EXPECT_TRUE(PCBaseFrame::SharedPCBaseFrame()->OnHelpBtnClick());
  EXPECT_EQ(GameViewPC::SharedGameRule()->getParent(), list);
}

TEST_F(RoomUITest, SettingsToggleOnThePanel) {
  RoomUI* panel = RoomUI::create(RoomUI::kModeRoomList);
  scene->addChild(panel);
  panel->OnSettingClick();
  SetLayer* settings = SetLayer::sharedIfAny();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->getParent(), panel);
  EXPECT_EQ(settings->getLocalZOrder(), RoomUI::kZSettings);
  // A second click closes the settings; the tick lets the removal finish before the parent is
  // checked.
  panel->OnSettingClick();
  tick();
  EXPECT_EQ(settings->getParent(), nullptr);
}

// ---------------------------------------------------------------- the reply 41009

TEST_F(RoomUITest, TheReply41009FillsTheMoneyExchangeSettings) {
  // Twenty bytes: a 32-bit bit field, four 16-bit fields at offsets 4 to 10, then a limit at 16
  // and an extra at 18, all copied in host byte order.
  unsigned char reply[20] = {};
  const std::uint32_t bits = 0x07u | 1u << 8 | 1u << 10 | 1u << 12 | 1u << 19;
  std::memcpy(reply, &bits, 4);
  const std::uint16_t fields[] = {300, 40, 5, 600};  // at 4, 6, 8, 10
  std::memcpy(reply + 4, fields, sizeof fields);
  const std::uint16_t limit = 7000, extra = 65535;
  std::memcpy(reply + 16, &limit, 2);
  std::memcpy(reply + 18, &extra, 2);
  const char* bytes = reinterpret_cast<const char*>(reply);
  // The shared settings are reset first so the refusals below are judged against defaults (closed,
  // time 0) and not a previous test's values.
  RoomListLayer::m_defChangeMoneyControlInfo = RoomListLayer::ChangeMoneyControlInfo();
  RoomUI* panel = RoomUI::create(RoomUI::kModeRoomList);

  // Refused: an error, another message, a short reply.
  panel->CallBackAsyncHttpRes(bytes, 20, "", 41009, 3);
  panel->CallBackAsyncHttpRes(bytes, 20, "", 41008, 0);
  panel->CallBackAsyncHttpRes(bytes, 19, "", 41009, 0);
  EXPECT_FALSE(RoomListLayer::m_defChangeMoneyControlInfo.bOpen);
  EXPECT_EQ(RoomListLayer::m_defChangeMoneyControlInfo.iTime, 0);

  // The accepted reply sets the open flag, the first-offer flag, the kind and the four 16-bit
  // fields, and stamps the time with the current clock; 65535 shows the extra is read unsigned.
  panel->CallBackAsyncHttpRes(bytes, 20, "", 41009, 0);
  const RoomListLayer::ChangeMoneyControlInfo& info = RoomListLayer::m_defChangeMoneyControlInfo;
  EXPECT_TRUE(info.bOpen);
  EXPECT_TRUE(info.bFirstVac);
  EXPECT_EQ(info.iKind, 7);
  EXPECT_EQ(info.iRate, 300);
  EXPECT_EQ(info.iMin, 40);
  EXPECT_EQ((std::vector<bool>{info.bSwitch[0], info.bSwitch[1], info.bSwitch[2], info.bSwitch[3]}),
            (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(info.iStep, 5);
  EXPECT_EQ(info.iMax, 600);
  EXPECT_EQ(info.iLimit, 7000);
  EXPECT_EQ(info.iExtra, 65535);
  EXPECT_EQ(info.iTime, static_cast<int>(Now()));

  // A user who has seen the lobby's first shop offer does not get it again.
  Store()->setIntegerForKey("lobby_first_vac2_42", 1);
  panel->CallBackAsyncHttpRes(bytes, 20, "", 41009, 0);
  EXPECT_FALSE(RoomListLayer::m_defChangeMoneyControlInfo.bFirstVac);
  EXPECT_TRUE(RoomListLayer::m_defChangeMoneyControlInfo.bOpen);
}

// ---------------------------------------------------------------- an award away from a table

class TableLessAward : public ShowAward {
 public:
  // A ShowAward built with fixed arguments and a null last argument, so it can finish while no
  // table is on the stage.
  TableLessAward() : ShowAward(1, 0, 100, 0, nullptr) {}
};

TEST_F(RoomUITest, AnAwardEndingAwayFromATableRedrawsThePanel) {
  RoomUI* panel = RoomUI::create(RoomUI::kModeRoomList);
  scene->addChild(panel);
  GameViewBase::m_GlobalInfo.iMoney = 800;
  auto* award = new TableLessAward();
  award->autorelease();
  scene->addChild(award);
  // Finishing the award redraws the running panel, so its money label shows the 800 set just
  // before.
  award->FinishAward();
  EXPECT_EQ(panel->GetMoneyLabel()->getString(), "800");
}

// ---------------------------------------------------------------- the button faces

TEST_F(RoomUITest, RoomButtonFacesShowScoreMarksAndFigures) {
  struct Case {
    const char* name;
    Room room;
    const char* score;
    bool rob;
    bool superWord;
  };
  // The cases cover a classic room, a rob room (class 1), a Super room of class 2 and a Super room
  // of class 3; on Super rooms the score shown is the Super base score, not the base.
  const Case cases[] = {
      {"classic", {.server = 1, .min = 500, .max = 900, .base = 60}, "60", false, false},
      {"rob room: the mark, the word and the score 36 to the left", {.server = 2, .cls = 1, .base = 20}, "20", true,
       false},
      {"Super room of class 2: its word and Super base score", {.server = 3, .cls = 2, .base = 300, .gameId = 52,
                                                                .superBase = 7}, "7", false, true},
      {"Super room of another class: no word", {.server = 4, .cls = 3, .base = 5, .gameId = 52, .superBase = 9},
       "9", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoomRuleInfo rule;
    rule.iMinMoney = c.room.min;
    rule.iMaxMoney = c.room.max;
    rule.iRoomClass = c.room.cls;
    rule.iBaseScore = c.room.base;
    rule.iSuperBaseScore = c.room.superBase;
    rule.iSecondFigure = 77;
    RoomServerInfo server;
    RoomItemInfo item{c.room.gameId, 0, 0, &server, &rule, nullptr};
    C_RoomBtn* button = C_RoomBtn::create(&item);
    scene->addChild(button);
    ASSERT_NE(button->GetBaseScore(), nullptr);
    EXPECT_EQ(button->GetBaseScore()->getString(), c.score);
    // Rob rooms move the base score left by kRobShift, and the score word moves from x 162 to 126,
    // the 36 points named in the case.
    const float shift = c.rob ? C_RoomBtn::kRobShift : 0;
    EXPECT_EQ(button->GetBaseScore()->getPosition(), g_ptRoomBtnBaseScore - cocos2d::Vec2(shift, 0));
    EXPECT_EQ(button->GetBaseScore()->getAnchorPoint(), cocos2d::Vec2(1.0f, 0.5f));
    ASSERT_NE(button->GetScoreWord(), nullptr);
    EXPECT_EQ(button->GetScoreWord()->getPosition(), c.rob ? cocos2d::Vec2(126, 58) : cocos2d::Vec2(162, 58));
    EXPECT_EQ(button->GetRobMark() != nullptr, c.rob);
    if (c.rob) {
      EXPECT_EQ(button->GetRobMark()->getPosition(), cocos2d::Vec2(192, 58));
    }
    EXPECT_EQ(button->GetSuperWord() != nullptr, c.superWord);
    // The limit label shows the minimum money and the second label shows the room's second figure;
    // both are placed by their left edge, 50 points left of their anchor points.
    EXPECT_EQ(button->GetLimitLabel()->getString(), std::to_string(c.room.min));
    EXPECT_FLOAT_EQ(button->GetLimitLabel()->getBoundingBox().getMinX(), g_ptRoomBtnLimit.x - 50);
    EXPECT_FLOAT_EQ(button->GetLimitLabel()->getPositionY(), g_ptRoomBtnLimit.y);
    EXPECT_EQ(button->GetSecondLabel()->getString(), "77");
    EXPECT_FLOAT_EQ(button->GetSecondLabel()->getBoundingBox().getMinX(), g_ptRoomBtnMax.x - 50);
    EXPECT_FLOAT_EQ(button->GetSecondLabel()->getPositionY(), g_ptRoomBtnMax.y);
    button->removeFromParent();
  }
}

// The widest figures a room's 32-bit fields hold stay on one line inside the
// card, and the base score ends left of its word, its digits (7/8 of their
// cell's height) at 16 points or more. A base score is a count on digits
// without a minus: a negative one shows 0.
TEST_F(RoomUITest, TheWidestFiguresStayOnTheCard) {
  // Each case puts one value in the minimum, the base score and the second figure at once, while
  // the maximum stays at the largest int.
  struct Case {
    const char* name;
    int cls;
    int figure;
  };
  const Case cases[] = {
      {"classic room, ten digits", 0, 2147483647},
      {"rob room, ten digits", 1, 2147483647},
      {"rob room, eight digits", 1, 99999999},
      {"classic room, the negative extreme", 0, -2147483647 - 1},
      {"classic room, one digit", 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoomRuleInfo rule;
    rule.iMinMoney = c.figure;
    rule.iMaxMoney = 2147483647;
    rule.iRoomClass = c.cls;
    rule.iBaseScore = c.figure;
    rule.iSecondFigure = c.figure;
    RoomServerInfo server;
    RoomItemInfo item{62, 0, 0, &server, &rule, nullptr};
    C_RoomBtn* button = C_RoomBtn::create(&item);
    scene->addChild(button);
    const float card = button->GetFace()->getContentSize().width;

    const cocos2d::Rect score = button->GetBaseScore()->getBoundingBox();
    EXPECT_GE(score.getMinX(), 0);
    EXPECT_LE(score.getMaxX(), button->GetScoreWord()->getBoundingBox().getMinX());
    // 7/8 of the label's height is taken as the digits' height, which must be at least 16 points
    // even when ten digits are squeezed in.
    EXPECT_GE(score.size.height * 7 / 8, 16) << "the score's digits read at 16 points";
    // The base score shown is the value clamped at 0, so the INT_MIN case expects "0".
    EXPECT_EQ(button->GetBaseScore()->getString(), std::to_string(std::max(0, c.figure)));
    if (cocos2d::Sprite* mark = button->GetRobMark()) {
      const cocos2d::Rect box = mark->getBoundingBox();
      EXPECT_GE(box.getMinX(), button->GetScoreWord()->getBoundingBox().getMaxX()) << "the mark right of the word";
      EXPECT_LE(box.getMaxX(), card);
    }
    for (const cocos2d::Label* figure : {button->GetLimitLabel(), button->GetSecondLabel()}) {
      SCOPED_TRACE(figure->getString());
      EXPECT_EQ(figure->getLines().size(), 1u);
      // The drawn width is the text's unscaled measure times the label's x scale; with the anchor,
      // its left edge is position.x minus anchor.x times that width, and the whole run must fit
      // between 0 and the card's width.
      const float drawn = cocos2d::Label::measureWidth(figure->getString(), figure->getSystemFontName(),
                                                       figure->getSystemFontSize()) * figure->getScaleX();
      const float left = figure->getPositionX() - figure->getAnchorPoint().x * drawn;
      EXPECT_GE(left, 0);
      EXPECT_LE(left + drawn, card);
    }
    button->removeFromParent();
  }
}

}  // namespace
