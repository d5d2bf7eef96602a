// The seat widgets driven from Lua: the head (each of its six names does its
// own operation with its own result), the status marks, the speech bubbles
// and another player's popup, each call on a fresh widget against what the
// widget then shows; and the count and argument errors.
#include <string>
#include <vector>

#include "ScriptTestSupport.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/gamebase/GameRecords.h"
#include "platform/gamebase/NewPlayerHead.h"
#include "table/GameSoundDDZ.h"
#include "widgets/OtherPlayerInfo.h"
#include "widgets/PlayerGameInfo.h"
#include "widgets/PlayerShow.h"
#include "widgets/TalkLayer.h"

using scripttest::PointText;
using scripttest::SeatedView;
using scripttest::WidgetScriptTest;

namespace {

using SeatWidgetBindingsTest = WidgetScriptTest;

// Builds one line from the head's id, its image's position and scale, whether the image is hidden,
// the last act and whether the image has actions running. A freshly made head gives "head -1 at
// 0,0 x1 act 0", so the cases below can compare whole strings.
std::string HeadState(PlayerShow* head) {
  const cocos2d::Sprite* image = head->GetHeadImage();
  char scale[16];
  // %g prints the shortest form of the scale, so 0.5, 2 and 1 come out as "0.5", "2" and "1",
  // which is how the expected strings write them.
  std::snprintf(scale, sizeof scale, "%g", image->getScale());
  // " hidden" and " moving" appear only when they apply. This keeps the common state short, and a
  // change shows up as an added word.
  return "head " + std::to_string(head->GetHeadID()) + " at " + PointText(image->getPosition()) + " x" + scale +
         (image->isVisible() ? "" : " hidden") + " act " + std::to_string(head->GetLastAct()) +
         (image->getNumberOfRunningActions() > 0 ? " moving" : "");
}

// The marks up: their frames at their places; the boxes with their texts.
std::string MarksState(PlayerGameInfo* info) {
  // Marks are appended in a fixed order, so the same marks always give the same text, whatever
  // order the script raised them in.
  std::string s;
  // A null getter means the mark was never made, and it adds nothing. The separating space is
  // added only when something already comes before the entry.
  const auto mark = [&](const char* what, const cocos2d::Sprite* sprite) {
    if (sprite == nullptr) return;
    char scale[16];
    std::snprintf(scale, sizeof scale, "%g", sprite->getScale());
    // Each entry is "kind:frame name@x,y", for example "pass:qorvddz_tips_pass.png@30,40".
    s += std::string(s.empty() ? "" : " ") + what + ":" + sprite->getDisplayName() + "@" +
         PointText(sprite->getPosition());
    // Only the landowner's hat adds its scale. Its two forms, an entrance still large at 640,360
    // with scale 1 and a re-login's hat at rest at 30,40 with scale 0.5, differ in scale as well
    // as place.
    if (sprite == info->GetLandOwner()) s += std::string(" x") + scale;
  };
  mark("ready", info->GetReady());
  mark("point", info->GetPoint());
  mark("pass", info->GetPass());
  mark("offline", info->GetOffLine());
  mark("delay", info->GetNetDelay());
  mark("auto", info->GetTuoGuan());
  mark("double", info->GetAddPound());
  mark("nomoney", info->GetNoMoney());
  mark("money", info->GetMoneyBg());
  // The money box's text follows its frame in quotes, for example "money:qorvddz_chat_2.png@30,40
  // '1200'".
  if (info->GetMoneyLabel()) s += " '" + info->GetMoneyLabel()->getString() + "'";
  mark("wait", info->GetWaitFarmerMul());
  mark("hat", info->GetLandOwner());
  mark("amount", info->GetAmountBg());
  // The amount text is read from the label after the call. This lets UpdateCompeteAmount and
  // UpdateFdAmount be checked by the new number, 450 or 9, replacing the one shown first.
  if (info->GetAmountLabel()) s += " '" + info->GetAmountLabel()->getString() + "'";
  // The face has no frame name to show, so only its presence is recorded.
  if (info->GetFaceSpine()) s += s.empty() ? "face" : " face";
  // "none" stands for a widget with no mark up. Each error case expects it, meaning a rejected
  // call raised nothing.
  return s.empty() ? "none" : s;
}

// The text of a bubble (its label), or "-" for none.
std::string BubbleText(const cocos2d::Node* bubble) {
  // A seat with no bubble reads "-", so an empty row of seats still has one entry per seat.
  if (bubble == nullptr) return "-";
  // The first Label child gives the bubble's text. A bubble without one reads "?", which no case
  // expects.
  for (const cocos2d::Node* child : bubble->getChildren())
    if (auto* label = dynamic_cast<const cocos2d::Label*>(child)) return label->getString();
  return "?";
}

// Seats are listed in order and joined by spaces, and " tip" is added while the idle tip is up.
// Talk(2, 'hello') gives "- - hello -".
std::string BubblesState(TalkTip* tip) {
  std::string s;
  for (int seat = 0; seat < TalkTip::kSeats; ++seat) s += (seat ? " " : "") + BubbleText(tip->GetBubble(seat));
  if (tip->GetRandomTip() != nullptr) s += " tip";
  return s;
}

}  // namespace

// Each case is a script, the text of what it returns, and the HeadState text afterwards. A result
// of "w" means the call returned the widget itself.
TEST_F(SeatWidgetBindingsTest, PlayerShowsSixNamesEachDoTheirOwnOperation) {
  // Every error case expects this state: a call whose arguments are rejected leaves the head as
  // new.
  const std::string fresh = "head -1 at 0,0 x1 act 0";
  // This prefix gives a head that differs from a fresh one in id, place and scale. Any later call
  // that reset or reused those values would show in the text.
  const std::string shown = "w:IniImage(6, {x = 10, y = 20}, 0.5) ";
  // As the file's heading says, each case runs on a new widget made by this script and added to
  // the scene.
  RunCases<PlayerShow>(
      "QorvDDZView.PlayerShow:new(1) scene:addChild(w)",
      {
          {"return w:IniImage(3)", "w", "head 3 at 0,0 x1 act 0"},
          {"return " + shown, "w", "head 6 at 10,20 x0.5 act 0"},
          {shown + "return w:IniImage(2, {x = 1, y = 2}, 2, 'not read')", "w", "head 2 at 1,2 x2 act 0"},
          // the head's own index, not a new head
          {shown + "return w:GetImageIndex()", "6", "head 6 at 10,20 x0.5 act 0"},
          {"return w:GetImageIndex()", "-1", fresh},
          {shown + "return w:RemoveImage()", "w", "head -1 at 10,20 x0.5 hidden act 0"},
          {shown + "w:RemoveImage() return w:IniImage(4)", "w", "head 4 at 0,0 x1 act 0"},
          {shown + "return w:ShowPlayerAct(2, false)", "w", "head 6 at 10,20 x0.5 act 2"},
          {shown + "return w:ShowPlayerAct(3, true)", "w", "head 6 at 10,20 x0.5 act 3 moving"},
          {shown + "return w:ShowPlayerAct(7, true)", "w", "head 6 at 10,20 x0.5 act 0"},
          {shown + "return w:GetSingleNickNameIndex()", "6", "head 6 at 10,20 x0.5 act 0"},
          {"w:IniImage(12) return w:GetSingleNickNameIndex()", "0", "head 12 at 0,0 x1 act 0"},
          {"return w:ConvertPlayerIcon(11)", "3", fresh},
          {"return w:ConvertPlayerIcon(-4)", "0", fresh},
          // errors name each binding
          {"w:IniImage('x')", "error: invalid iImageIndex in function 'lua_cocos2dx_PlayerShow_IniImage'", fresh},
          {"w:IniImage(1, 5)", "error: invalid ptPos in function 'lua_cocos2dx_PlayerShow_IniImage'", fresh},
          {"w:IniImage(1, {x = 1, y = 1}, false)", "error: invalid fScale in function 'lua_cocos2dx_PlayerShow_IniImage'",
           fresh},
          {"w:GetImageIndex(-1)",
           "error: QorvDDZView.PlayerShow:GetImageIndex has wrong number of arguments: 1, was expecting 0\n", fresh},
          {"w:RemoveImage(1)",
           "error: QorvDDZView.PlayerShow:RemoveImage has wrong number of arguments: 1, was expecting 0\n", fresh},
          {"w:ShowPlayerAct(2)",
           "error: QorvDDZView.PlayerShow:ShowPlayerAct has wrong number of arguments: 1, was expecting 2\n", fresh},
          {"w:ShowPlayerAct(2, 1)", "error: invalid bPlayAni in function 'lua_cocos2dx_PlayerShow_ShowPlayerAct'",
           fresh},
          {"w:ShowPlayerAct('2', true)", "error: invalid iAct in function 'lua_cocos2dx_PlayerShow_ShowPlayerAct'",
           fresh},
          {"w:GetSingleNickNameIndex(1)",
           "error: QorvDDZView.PlayerShow:GetSingleNickNameIndex has wrong number of arguments: 1, was expecting 0\n",
           fresh},
          {"w:ConvertPlayerIcon()",
           "error: QorvDDZView.PlayerShow:ConvertPlayerIcon has wrong number of arguments: 0, was expecting 1\n", fresh},
          {"w:ConvertPlayerIcon({})", "error: invalid iHeadID in function 'lua_cocos2dx_PlayerShow_ConvertPlayerIcon'",
           fresh},
      },
      std::function<std::string(PlayerShow*)>(HeadState));

  // No argument: a head at random among the icons, at the origin, unscaled.
  auto* head = Global<PlayerShow>("w", "QorvDDZView.PlayerShow:new(0) w:IniImage()");
  // With no arguments IniImage picks the head itself. Only the range and the defaults can be
  // checked, not the id.
  ASSERT_NE(head, nullptr);
  EXPECT_GE(head->GetHeadID(), 0);
  EXPECT_LT(head->GetHeadID(), NewPlayerHead::kHeadIconCount);
  EXPECT_EQ(head->GetHeadImage()->getPosition(), cocos2d::Vec2::ZERO);
  EXPECT_EQ(head->GetHeadImage()->getScale(), 1.0f);
  // GetImageIndex must report the id actually chosen, which is the same as the one HeadState
  // prints.
  EXPECT_EQ(Run("return w:GetImageIndex()"), std::to_string(head->GetHeadID()));
  // The icon needs no head.
  EXPECT_EQ(Run("return QorvDDZView.PlayerShow:ConvertPlayerIcon(9)"), "1");
}

// The cases use MarksState, so each expected text lists every mark the call left up, not only the
// one it aimed at.
TEST_F(SeatWidgetBindingsTest, PlayerGameInfo) {
  // The one place used by every call. Any mark expected elsewhere, such as the entering hat at
  // 640,360, comes from the widget and not from the argument.
  const std::string pt = "{x = 30, y = 40}";
  RunCases<PlayerGameInfo>(
      "QorvDDZView.PlayerGameInfo:new(1) scene:addChild(w)",
      {
          {"return w:ShowCompeteTuoGuan(true, " + pt + ")", "w", "auto:ddzcompete_gameinfo_tuoguan.png@30,40"},
          {"return w:ShowCompetePass(true, " + pt + ")", "w", "pass:ddzcompete_tips_pass.png@30,40"},
          {"return w:ShowCompeteReady(true, " + pt + ")", "w", "ready:qorvddz_tips_wait.png@30,40"},
          {"return w:ShowCompetePoint(true, 2, " + pt + ")", "w", "point:ddzcompete_tips_point_2.png@30,40"},
          {"return w:ShowCompeteAmount(true, 300, " + pt + ")", "w", "amount:ddzcompete_tips_jifen_bg.png@30,40 '300'"},
          {"w:ShowCompeteAmount(true, 300, " + pt + ") return w:UpdateCompeteAmount(450)", "w",
           "amount:ddzcompete_tips_jifen_bg.png@30,40 '450'"},
          {"return w:ShowReady(true, " + pt + ")", "w", "ready:qorvddz_tips_wait.png@30,40"},
          {"return w:ShowPoint(true, 3, " + pt + ")", "w", "point:qorvddz_point_3.png@30,40"},
          // the entrance starts large; a re-login's hat is at rest at once
          {"return w:ShowLandOwner(true, " + pt + ")", "w", "hat:qorvddz_dizhu.png@640,360 x1"},
          {"return w:ShowLandOwner(true, " + pt + ", true, 'not read')", "w", "hat:qorvddz_dizhu.png@30,40 x0.5"},
          {"return w:ShowPass(true, " + pt + ")", "w", "pass:qorvddz_tips_pass.png@30,40"},
          {"return w:ShowOffLine(true, " + pt + ")", "w", "offline:zlixianzhong.png@30,40"},
          {"return w:ShowNetDelay(true, " + pt + ")", "w", "delay:zwangluoyanshi.png@30,40"},
          {"return w:ShowAddPound(true, " + pt + ")", "w", "double:ddzq_jb.png@30,40"},
          {"return w:ShowWaitFarmerMul(true, " + pt + ")", "w", "wait:ddzq_tips_jb_waiting.png@30,40"},
          {"return w:ShowPlayerMoneInfo(true, 1200, " + pt + ")", "w", "money:qorvddz_chat_2.png@30,40 '1200'"},
          {"return w:ShowPlayerMoneInfo(true, 1200, " + pt + ", true, 'not read')", "w",
           "money:qorvddz_chat_2.png@30,40 '1200'"},
          {"return w:ShowNoMoneyTips(true, " + pt + ")", "w", "nomoney:ddzq_pch.png@30,40"},
          {"w:ShowLandOwner(true, " + pt + ", true) return w:ShowLandOwnerAni()", "w",
           "hat:qorvddz_dizhu.png@30,40 x0.5"},
          {"return w:ShowFaceSpine(3, true)", "w", "face"},
          {"return w:ShowFdAmount(true, 7, " + pt + ")", "w", "amount:fdddz_pyj_wjjf_bg.png@30,40 '7'"},
          {"w:ShowFdAmount(true, 7, " + pt + ") return w:UpdateFdAmount(9)", "w",
           "amount:fdddz_pyj_wjjf_bg.png@30,40 '9'"},
          {"w:ShowPass(true, " + pt + ") return w:ShowPass(false, " + pt + ")", "w", "none"},
          // errors
          {"w:ShowCompetePoint(true, 2)",
           "error: QorvDDZView.PlayerGameInfo:ShowCompetePoint has wrong number of arguments: 2, was expecting 3\n",
           "none"},
          {"w:ShowReady(true)", "error: QorvDDZView.PlayerGameInfo:ShowReady has wrong number of arguments: 1, was expecting 2\n",
           "none"},
          {"w:ShowPass(1, " + pt + ")", "error: invalid bShow in function 'lua_cocos2dx_PlayerGameInfo_ShowPass'", "none"},
          {"w:ShowOffLine(true, {y = 1})", "error: invalid pt in function 'lua_cocos2dx_PlayerGameInfo_ShowOffLine'",
           "none"},
          {"w:ShowPoint(true, 'x', " + pt + ")", "error: invalid iAmount in function 'lua_cocos2dx_PlayerGameInfo_ShowPoint'",
           "none"},
          {"w:ShowCompetePoint(true, nil, " + pt + ")",
           "error: invalid iPoint in function 'lua_cocos2dx_PlayerGameInfo_ShowCompetePoint'", "none"},
          {"w:ShowLandOwner(true)",
           "error: QorvDDZView.PlayerGameInfo:ShowLandOwner has wrong number of arguments: 1, was expecting 2\n", "none"},
          {"w:ShowLandOwner(true, " + pt + ", 0)",
           "error: invalid bLogin in function 'lua_cocos2dx_PlayerGameInfo_ShowLandOwner'", "none"},
          {"w:ShowPlayerMoneInfo(true, 5)",
           "error: QorvDDZView.PlayerGameInfo:ShowPlayerMoneInfo has wrong number of arguments: 2, was expecting 3\n",
           "none"},
          {"w:ShowPlayerMoneInfo(true, 5, " + pt + ", 'x')",
           "error: invalid bPlayAni in function 'lua_cocos2dx_PlayerGameInfo_ShowPlayerMoneInfo'", "none"},
          {"w:ShowFaceSpine(3)",
           "error: QorvDDZView.PlayerGameInfo:ShowFaceSpine has wrong number of arguments: 1, was expecting 2\n", "none"},
          {"w:ShowFaceSpine(3, true, 'x')",
           "error: invalid fDelay in function 'lua_cocos2dx_PlayerGameInfo_ShowFaceSpine'", "none"},
          {"w:UpdateFdAmount()",
           "error: QorvDDZView.PlayerGameInfo:UpdateFdAmount has wrong number of arguments: 0, was expecting 1\n", "none"},
          {"w:UpdateCompeteAmount(true)",
           "error: invalid iAmount in function 'lua_cocos2dx_PlayerGameInfo_UpdateCompeteAmount'", "none"},
          {"w:ShowLandOwnerAni(1)",
           "error: QorvDDZView.PlayerGameInfo:ShowLandOwnerAni has wrong number of arguments: 1, was expecting 0\n",
           "none"},
      },
      std::function<std::string(PlayerGameInfo*)>(MarksState));
}

// ShowFaceSpine's delay, 50 s when left out: the face stays that long.
TEST_F(SeatWidgetBindingsTest, TheFaceStaysFiftySecondsByDefault) {
  // Each round pairs the script call with how long the face is expected to stay.
  struct DelayCase {
    const char* call;
    float seconds;
  };
  // The three calls are: the delay left out (50 s), the delay given, and an extra argument after
  // it that must not change the 2.5 s.
  for (const DelayCase& c : {DelayCase{"w:ShowFaceSpine(3, true)", 50}, DelayCase{"w:ShowFaceSpine(3, true, 2.5)", 2.5f},
                             DelayCase{"w:ShowFaceSpine(3, true, 2.5, 'not read')", 2.5f}}) {
    SCOPED_TRACE(c.call);
    // A new widget each round, so a face left from an earlier round cannot satisfy the checks.
    auto* info = Global<PlayerGameInfo>("w", "QorvDDZView.PlayerGameInfo:new(2) scene:addChild(w)");
    ASSERT_EQ(Run(c.call), "nil");
    // Delays are counted in frames at 60 a second: 2.5 s is 150 frames and 50 s is 3000.
    const int frames = static_cast<int>(c.seconds * 60);
    // Stops half a second short, at 120 of 150 frames, where the face must still be up.
    tick(frames - 30);
    EXPECT_NE(info->GetFaceSpine(), nullptr);
    // Then goes half a second past, to frame 180, where the face must be gone. The window of one
    // second allows for rounding in the scheduler.
    tick(60);
    EXPECT_EQ(info->GetFaceSpine(), nullptr);
    // Removes the round's widget so that the next round's widget is the only one running.
    ASSERT_EQ(Run("w:removeFromParent()"), "nil");
  }
}

TEST_F(SeatWidgetBindingsTest, TalkTip) {
  // The expected bubble text for head 3 and phrase 4 is read from the game's text table, not
  // written out here.
  const std::string phrase = GameText(ddz::chat::PhraseTextLine(3, 4));
  // Four empty seats. Every rejected or out-of-range call must leave this state.
  const std::string none = "- - - -";
  RunCases<TalkTip>(
      "QorvDDZView.TalkTip:new() scene:addChild(w)",
      {
          {"return w:Talk(2, 'hello')", "w", "- - hello -"},
          {"return w:Talk(0, 3, 4)", "w", phrase + " - - -"},
          {"return w:TalkFreeTxt(1, 'notice')", "w", "- notice - -"},
          {"w:StartFreeTip() return w:StopFreeTip()", "w", none},
          // seats and phrases the bubbles do not have: the values arrive as
          // they are and nothing shows
          {"return w:Talk(3, 'four seats only')", "w", none},
          {"return w:Talk(-1, 'x')", "w", none},
          {"return w:Talk(0, 3, 5)", "w", none},
          {"return w:Talk(7, 3, 0)", "w", none},
          {"return w:TalkFreeTxt(4, 'x')", "w", none},
          // errors
          {"w:Talk(1, 2, 3, 4)", "error: QorvDDZView.TalkTip:Talk has wrong number of arguments: 4, was expecting 2\n",
           none},
          {"w:Talk(1)", "error: QorvDDZView.TalkTip:Talk has wrong number of arguments: 1, was expecting 2\n", none},
          {"w:Talk(1, {})", "error: invalid strText in function 'lua_cocos2dx_TalkTip_Talk'", none},
          {"w:Talk('a', 'b')", "error: invalid iTablePos in function 'lua_cocos2dx_TalkTip_Talk'", none},
          {"w:Talk(1, 'b', 3)", "error: invalid iHeadIndex in function 'lua_cocos2dx_TalkTip_Talk'", none},
          {"w:Talk(1, 2, 'c')", "error: invalid iTalkIndex in function 'lua_cocos2dx_TalkTip_Talk'", none},
          {"w:TalkFreeTxt(1)", "error: QorvDDZView.TalkTip:TalkFreeTxt has wrong number of arguments: 1, was expecting 2\n",
           none},
          {"w:TalkFreeTxt(1, nil)", "error: invalid strText in function 'lua_cocos2dx_TalkTip_TalkFreeTxt'", none},
          {"w:StartFreeTip(1)",
           "error: QorvDDZView.TalkTip:StartFreeTip has wrong number of arguments: 1, was expecting 0\n", none},
      },
      std::function<std::string(TalkTip*)>(BubblesState));
}

// A phrase speaks with the head's voice; a phrase the bubbles do not have
// neither shows nor speaks.
TEST_F(SeatWidgetBindingsTest, TalkPassesItsIndexesToTheBubblesAndTheVoice) {
  ASSERT_NE(Global<TalkTip>("w", "QorvDDZView.TalkTip:new() scene:addChild(w)"), nullptr);
  // Reading the sound calls once empties the record, so only the sounds from this Talk are checked
  // next.
  SoundCalls();
  ASSERT_EQ(Run("w:Talk(1, 3, 4)"), "nil");
  // Exactly one effect is expected, the file named by the voice number for head 3.
  EXPECT_EQ(SoundCalls(), std::vector<std::string>{"effect ddzSound/" +
                                                 std::to_string(GameSoundDDZ::VoiceNumber(3, 24)) + ".mp3"});
  // An unknown phrase (5), a negative phrase and a seat out of range must each stay silent. The
  // empty record below shows that none of the three played anything.
  ASSERT_EQ(Run("w:Talk(1, 3, 5) w:Talk(1, 3, -1) w:Talk(5, 3, 1)"), "nil");
  EXPECT_TRUE(SoundCalls().empty());
}

// The idle tip every 120 s after StartFreeTip (started twice, still one);
// StopFreeTip stops it and takes the tip that is up.
TEST_F(SeatWidgetBindingsTest, TheIdleTipRunsFromStartToStop) {
  // StartFreeTip is called twice, and the checks below must still see the single schedule of one
  // tip every 120 s.
  auto* tip = Global<TalkTip>("w", "QorvDDZView.TalkTip:new() scene:addChild(w) w:StartFreeTip() w:StartFreeTip()");
  ASSERT_NE(tip, nullptr);
  // Each loop step advances the director by a whole second, so n is the elapsed time in seconds.
  const auto seconds = [&](int n) {
    for (int i = 0; i < n; ++i) director->mainLoop(1.0f);
  };
  // At 119 s the first period has not ended, so no tip is up yet.
  seconds(119);
  EXPECT_EQ(tip->GetRandomTip(), nullptr);
  // At 121 s the first tip is up and is a child of the TalkTip.
  seconds(2);
  ASSERT_NE(tip->GetRandomTip(), nullptr);
  EXPECT_EQ(tip->GetRandomTip()->getParent(), tip);
  // StopFreeTip removes the tip that is showing as well as stopping the schedule.
  ASSERT_EQ(Run("w:StopFreeTip()"), "nil");
  EXPECT_EQ(tip->GetRandomTip(), nullptr);
  // 250 s more covers two further periods. No tip appearing shows that the schedule is stopped,
  // not only the current tip removed.
  seconds(250);
  EXPECT_EQ(tip->GetRandomTip(), nullptr);
}

TEST_F(SeatWidgetBindingsTest, OtherPlayerInfo) {
  // The seated view is made, initialised and handed to autorelease here by hand. This lets it be
  // given a player in seat 0 before it enters the scene.
  auto* view = new SeatedView();
  ASSERT_TRUE(view->init());
  view->autorelease();
  PlayerNode node{};
  // snprintf writes within the fixed name buffer and always terminates it.
  std::snprintf(node.szUserName, sizeof node.szUserName, "%s", "Lily");
  view->Seat(0, node);
  scene->addChild(view);
  SetGlobal("seated", view);
  // IniPlayerInfo looks the table kind up through this static view, so it must be set before the
  // cases run.
  GameSceneBase::m_pGameView = view;  // the popups' view
  const auto describe = [](OtherPlayerInfo* info) {
    std::string s = std::string(info->isVisible() ? "shown" : "hidden");
    if (auto* name = info->GetLine(1)) s += " '" + name->getString() + "'";
    return s;
  };
  // Each case's popup is added to the seated view, which the Lua global "seated" refers to.
  RunCases<OtherPlayerInfo>(
      "QorvDDZView.OtherPlayerInfo:new(0) seated:addChild(w)",
      {
          {"return w:IniPlayerInfo(seated:GetPlayerNode(0))", "w", "hidden 'Lily'"},
          // the view's table kind comes from a script event run inside the call
          // (a tournament's hides the name); the call still returns its object
          {"seated:RegisterLuaHandlerQorvDDZView(0, function() return 7 end) "
           "local r = w:IniPlayerInfo(seated:GetPlayerNode(0)) seated:UnRegisterLuaHandlerQorvDDZView(0) return r",
           "w", "hidden 'Lily'"},
          {"seated:RegisterLuaHandlerQorvDDZView(0, function() return 4 end) "
           "local r = w:IniPlayerInfo(seated:GetPlayerNode(0)) seated:UnRegisterLuaHandlerQorvDDZView(0) return r",
           "w", "hidden '" + GameText(DDZGameView::kTextHiddenName) + "'"},
          {"return w:IniPlayerInfo(nil)", "w", "hidden ''"},
          {"return w:ShowInfo(true)", "w", "shown ''"},
          {"w:ShowInfo(true) return w:ShowInfo(false)", "w", "hidden ''"},
          {"return w:GetTablePos()", "0", "hidden ''"},
          {"w:IniPlayerInfo()",
           "error: QorvDDZView.OtherPlayerInfo:IniPlayerInfo has wrong number of arguments: 0, was expecting 1\n",
           "hidden ''"},
          {"w:IniPlayerInfo(w)", "error: invalid pNode in function 'lua_cocos2dx_OtherPlayerInfo_IniPlayerInfo'",
           "hidden ''"},
          {"w:ShowInfo('yes')", "error: invalid bShow in function 'lua_cocos2dx_OtherPlayerInfo_ShowInfo'", "hidden ''"},
          {"w:GetTablePos(0)",
           "error: QorvDDZView.OtherPlayerInfo:GetTablePos has wrong number of arguments: 1, was expecting 0\n",
           "hidden ''"},
      },
      std::function<std::string(OtherPlayerInfo*)>(describe));
  // The seat given to new is what GetTablePos returns, even for a popup that was never added to
  // anything.
  EXPECT_EQ(Run("return QorvDDZView.OtherPlayerInfo:new(2):GetTablePos()"), "2");
}

// `new` of a seat widget reads its seat before it makes anything: a wrong seat
// raises its argument error and leaves nothing allocated behind (the leak
// checker of the test run watches the three makers).
TEST_F(SeatWidgetBindingsTest, ANewWithAWrongSeatRaisesAndMakesNothing) {
  // The same wrong seat, a table, is passed to each of the three constructors.
  for (const char* cls : {"PlayerShow", "PlayerGameInfo", "OtherPlayerInfo"}) {
    SCOPED_TRACE(cls);
    const std::string script = std::string("return QorvDDZView.") + cls + ":new({})";
    EXPECT_EQ(Run(script), "error: [string \"" + script + "\"]:1: invalid iTablePos in function 'lua_cocos2dx_" + cls +
                               "_constructor'");
  }
}
