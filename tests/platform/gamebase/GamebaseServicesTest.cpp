/*
 * Tests the gamebase services: prop bookkeeping in PackInfoBase, head icons, game-state recording
 * and web message signing in GameLogicLayer, settings kept through YndLocalData, parsing of the
 * player extra record, and the Lua module's type registration. Several tests touch process-wide
 * state: the GameLogicLayer singleton, the shared YndLocalData store and the static
 * GameViewBase::m_GlobalInfo. Each such test puts that state back when it ends (ClearGameStates,
 * an empty sign key, StoresBackToTheProfile) so later tests start clean.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include "GamebaseTestSupport.h"
#include "platform/framework/YndCommonFunc.h"
#include "platform/framework/YndLocalData.h"
#include "platform/gamebase/GameLogicLayer.h"
#include "platform/gamebase/GamebaseLuaRegister.h"
#include "platform/gamebase/NewPlayerHead.h"
#include "platform/gamebase/PackInfoBase.h"
#include "platform/os/Random.h"
#include "support/StoresBack.h"
#include "support/TempDir.h"

namespace {

// ---------------------------------------------------------------- props

class RecordingPack : public PackInfoBase {
 public:
  // Records each add and delete notice as a string, so the test can compare the exact order of
  // notices.
  void CallBackAddUserProp(int id) override { calls.push_back("add" + std::to_string(id)); }
  void CallBackDeleteUserProp(int id) override { calls.push_back("del" + std::to_string(id)); }
  std::vector<std::string> calls;
};

TEST(PackInfoBase, PropsAreAddedCountedAndTakenAway) {
  RecordingPack pack;
  pack.AddUserProp(1, 0, 0, 0, true);  // the yuanbao record, count 0
  // The second add of id 7 goes into the same record: counts sum to 3+2=5, the list stays at two
  // entries, its 500 expiry is kept, and only one add7 notice is expected.
  pack.AddUserProp(7, 3, 0, 500, true);
  pack.AddUserProp(7, 2, 0, 0, false);
  EXPECT_EQ(pack.GetPropNum(1), 0);
  EXPECT_EQ(pack.GetPropNum(7), 5);
  EXPECT_EQ(pack.GetUserProps().size(), 2u);
  EXPECT_EQ(pack.GetUserProps()[1].iExpireTime, 500);
  pack.SetUserPropUsed(7);
  EXPECT_EQ(pack.GetPropNum(7), 4);
  // Taking 10 when only 4 remain brings the count to 0 rather than below it, and the emptied prop
  // is removed from the list.
  pack.DeleteUserProp(7, 10);
  EXPECT_EQ(pack.GetPropNum(7), 0);
  EXPECT_EQ(pack.GetUserProps().size(), 1u) << "a prop used up leaves the list";
  pack.DeleteUserProp(99, 1);  // the user has none: no notice
  // Expected order: both adds, then one del7 from SetUserPropUsed and one from DeleteUserProp;
  // prop 99 adds nothing.
  EXPECT_EQ(pack.calls, (std::vector<std::string>{"add1", "add7", "del7", "del7"}));
}

// ---------------------------------------------------------------- heads

TEST(NewPlayerHead, IconsCoverEveryHeadId) {
  // Ids 0 to 7 map to themselves; 8 and negative ids fall back to icon 0.
  EXPECT_EQ(NewPlayerHead::ConvertPlayerIcon(0), 0);
  EXPECT_EQ(NewPlayerHead::ConvertPlayerIcon(7), 7);
  EXPECT_EQ(NewPlayerHead::ConvertPlayerIcon(8), 0);
  EXPECT_EQ(NewPlayerHead::ConvertPlayerIcon(-5), 0);
}

class Heads : public gbtest::GamebaseTest {};

TEST_F(Heads, IniImageShowsTheGivenHeadOrChoosesOne) {
  auto* head = new NewPlayerHead(2);
  head->autorelease();
  scene->addChild(head);
  EXPECT_EQ(head->IniImage(5, cocos2d::Vec2(100, 200), 0.5f, cocos2d::Vec2(10, 0)), 5);
  EXPECT_EQ(head->GetHeadID(), 5);
  // The offset is added to the position: (100,200) plus (10,0) gives (110,200).
  EXPECT_EQ(head->GetHeadImage()->getPosition(), cocos2d::Vec2(110, 200));
  EXPECT_FLOAT_EQ(head->GetHeadImage()->getScale(), 0.5f);

  // The scripted source yields 3, so IniImage(-1, ...) picks head 3 instead of a real random one.
  ddz::os::ScriptedRandom random{3};
  ddz::os::ScopedRandomSource scoped(random);
  EXPECT_EQ(head->IniImage(-1, cocos2d::Vec2::ZERO, 1.0f, cocos2d::Vec2::ZERO), 3);
  head->ShowPlayerAct(NewPlayerHead::kActLoss, true);
  EXPECT_EQ(head->GetLastAct(), NewPlayerHead::kActLoss);
  // Thirty frames let the loss act run to its end, so the scale is checked after the animation
  // finishes.
  tick(30);
  EXPECT_FLOAT_EQ(head->GetHeadImage()->getScale(), 1.0f) << "the act ends where it began";
}

// ---------------------------------------------------------------- game logic

TEST(GameLogicLayer, RecordsTheGameStatesInOrder) {
  GameLogicLayer* logic = GameLogicLayer::shareGameLogicLayer();
  logic->ClearGameStates();
  logic->RecordGameState(5, 150, 62, 62);
  logic->RecordGameState(5, 90, 62, 62);
  ASSERT_EQ(logic->GetGameStates().size(), 2u);
  EXPECT_EQ(logic->GetGameStates()[0].iCode, 150);
  EXPECT_EQ(logic->GetGameStates()[1].iCode, 90);
  logic->ClearGameStates();
}

TEST(GameLogicLayer, TheWebHeadSignsIdTimeAndBodyWithTheKey) {
  GameLogicLayer* logic = GameLogicLayer::shareGameLogicLayer();
  logic->SetWebSignKey("key");
  // Frame layout: a 32-byte signature, the id at byte 32, the time at byte 36, and the body from
  // byte 40; byte 40 is set so the body is not all zero.
  std::vector<char> frame(100, 0);
  frame[40] = 9;
  ASSERT_TRUE(logic->FillWebMsgHead(1005, 1700000000, frame.data(), 100));
  std::int32_t id = 0;
  std::int32_t time = 0;
  std::memcpy(&id, frame.data() + 32, 4);
  std::memcpy(&time, frame.data() + 36, 4);
  EXPECT_EQ(id, 1005);
  EXPECT_EQ(time, 1700000000);
  // The signature is the MD5 of bytes 32 to 99 (id, time and body) followed by the key.
  const std::string expected = MakeMD5(std::string(frame.data() + 32, frame.data() + 100) + "key");
  EXPECT_EQ(std::string(frame.data(), 32), expected);

  // Another body byte, another signature; a short frame is refused untouched.
  std::vector<char> other = frame;
  other[41] = 1;
  ASSERT_TRUE(logic->FillWebMsgHead(1005, 1700000000, other.data(), 100));
  EXPECT_NE(std::string(other.data(), 32), expected);
  std::vector<char> shortFrame(39, 'x');
  // A 39-byte frame is shorter than the 40-byte head, so it is refused and its first byte stays
  // 'x'.
  EXPECT_FALSE(logic->FillWebMsgHead(1005, 1, shortFrame.data(), 39));
  EXPECT_EQ(shortFrame[0], 'x');
  // The sign key lives in the singleton, so it is cleared here so later tests do not inherit it.
  logic->SetWebSignKey("");
}

// ---------------------------------------------------------------- settings

class Settings : public gbtest::GamebaseTest {
 protected:
  void SetUp() override {
    GamebaseTest::SetUp();
    store = YndLocalData::sharedLocalData(nullptr);
    // Points the shared store at a temporary file; TearDown puts the profile's store back before
    // the base teardown.
    store->SetFilePath(dir.file("store.txt"));
  }
  void TearDown() override {
    ddz::test::StoresBackToTheProfile();
    GamebaseTest::TearDown();
  }
  ddz::test::TempDir dir;
  YndLocalData* store = nullptr;
};

TEST_F(Settings, WrittenSettingsComeBackAfterARestart) {
  GlobalInfo& info = GameViewBase::m_GlobalInfo;
  info.fMusicVolume = 0.25f;
  info.fSoundVolume = 0.8f;
  info.bMusicOpen = 0;
  info.bSoundOpen = 1;
  info.iCardCounterMode = 1;
  info.iGuideShowTimes = 4;
  GameViewBase::WriteSettingInfo();
  GameViewBase::WriteGuideInfo();

  // The globals are set back to their defaults and the store is reloaded from disk, so every value
  // checked below can only come from the file.
  info = GlobalInfo();
  store->Reload();
  GameViewBase::ReadSettingInfo();
  EXPECT_FLOAT_EQ(info.fMusicVolume, 0.25f);
  EXPECT_FLOAT_EQ(info.fSoundVolume, 0.8f);
  EXPECT_EQ(info.bMusicOpen, 0);
  EXPECT_EQ(info.bSoundOpen, 1);
  EXPECT_EQ(info.iCardCounterMode, 1);
  EXPECT_EQ(info.iGuideShowTimes, 4);
}

TEST_F(Settings, StoredValuesOutOfRangeAreBroughtBackIntoIt) {
  // Volumes are stored in thousandths: 5000 is brought down to 1.0, and a card counter mode of 7
  // is out of range and falls back to 0.
  store->setIntegerForKey("gamebase_setting_music_volume", 5000);
  store->setIntegerForKey("gamebase_setting_card_counter", 7);
  GameViewBase::ReadSettingInfo();
  EXPECT_FLOAT_EQ(GameViewBase::m_GlobalInfo.fMusicVolume, 1.0f);
  EXPECT_EQ(GameViewBase::m_GlobalInfo.iCardCounterMode, 0);
}

// A stored volume that is no volume in 0..1 (a broken or foreign store, or
// one written from a value that was not a number) starts as the default
// volume, not as silence; a volume that is not a number is stored as the default.
TEST_F(Settings, AStoredVolumeThatIsNoVolumeStartsAsTheDefault) {
  const float kDefault = GlobalInfo().fMusicVolume;
  struct Case {
    const char* stored;  // the store's text, null for no key
    float volume;
  } cases[] = {{"250", 0.25f},  {"0", 0.0f},       {"1000", 1.0f},     {"1001", kDefault}, {"-1", kDefault},
               {"-2147483648", kDefault}, {"abc", kDefault}, {"nan", kDefault}, {nullptr, kDefault}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(none)");
    {
      // The file is truncated and rewritten for each case; with a null entry only the header line
      // is written, so the keys are missing.
      std::ofstream file(store->GetFilePath(), std::ios::trunc);
      file << "# YndLocalData\n";
      if (c.stored != nullptr) {
        file << "gamebase_setting_music_volume=" << c.stored << "\n";
        file << "gamebase_setting_sound_volume=" << c.stored << "\n";
      }
    }
    store->Reload();
    GameViewBase::m_GlobalInfo = GlobalInfo();
    // Sets 0.5 first to prove that a bad stored value yields the default, not the volume already
    // in force.
    GameViewBase::m_GlobalInfo.fMusicVolume = 0.5f;  // what was in force is not what starts
    GameViewBase::ReadSettingInfo();
    EXPECT_FLOAT_EQ(GameViewBase::m_GlobalInfo.fMusicVolume, c.volume);
    EXPECT_FLOAT_EQ(GameViewBase::m_GlobalInfo.fSoundVolume, c.volume);
  }

  // A NaN volume is written as 1000, the default in thousandths; 0.4 is written as 400.
  GameViewBase::m_GlobalInfo.fMusicVolume = std::numeric_limits<float>::quiet_NaN();
  GameViewBase::m_GlobalInfo.fSoundVolume = 0.4f;
  GameViewBase::WriteSettingInfo();
  EXPECT_EQ(store->getIntegerForKey("gamebase_setting_music_volume", -1), 1000);
  EXPECT_EQ(store->getIntegerForKey("gamebase_setting_sound_volume", -1), 400);
}

// ---------------------------------------------------------------- records

TEST(PlayerExtra, TheExtraRecordFillsAPlayerNode) {
  // Record layout: user id at byte 0, money at 4, chair at 12, head at 13, and a 32-byte nickname
  // at 28.
  char record[GameViewBase::kPlayerExtraSize] = {};
  const std::int32_t user = 4242;
  const std::int32_t money = 9000;
  std::memcpy(record, &user, 4);
  std::memcpy(record + 4, &money, 4);
  record[12] = 2;
  record[13] = static_cast<char>(-3);
  // The nickname field is filled with no terminator; the node keeps 31 characters and ends the
  // string itself.
  std::memcpy(record + 28, "0123456789012345678901234567890123", 32);  // no terminator in the field
  PlayerNode node;
  ASSERT_TRUE(GameViewBase::SetPlayerExtraToPlayerNode(record, sizeof(record), &node));
  EXPECT_EQ(node.iUserID, 4242);
  EXPECT_EQ(node.iMoney, 9000);
  EXPECT_EQ(node.cChairID, 2);
  EXPECT_EQ(node.cHeadID, -3);
  EXPECT_EQ(std::strlen(node.szNickName), 31u);

  PlayerNode untouched;
  untouched.iUserID = 1;
  // A record one byte short of kPlayerExtraSize is refused, and the node keeps its user id of 1.
  EXPECT_FALSE(GameViewBase::SetPlayerExtraToPlayerNode(record, GameViewBase::kPlayerExtraSize - 1, &untouched));
  EXPECT_EQ(untouched.iUserID, 1);
}

// ---------------------------------------------------------------- script module

TEST(GamebaseLua, TheModuleNamesItsTypes) {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  // Registration runs with the global table on top of the stack; the stack is cleared afterwards
  // so each lookup below starts empty.
  lua_getfield(L, LUA_GLOBALSINDEX, "_G");
  register_all_gamebase(L);
  lua_settop(L, 0);
  for (const char* type : {"gamebase.GameViewBase", "gamebase.GameSceneBase", "gamebase.RoomListLayer",
                           "gamebase.AniBase", "gamebase.GameMsgBox", "gamebase.PlayerNodeDef",
                           "gamebase.RoomItemInfoDef"}) {
    // Each registered type has a metatable in the registry under its dotted name.
    luaL_getmetatable(L, type);
    EXPECT_TRUE(lua_istable(L, -1)) << type;
    lua_pop(L, 1);
  }
  // The script returns true only if the gamebase global is a table that exposes GameViewBase as a
  // table.
  ASSERT_EQ(luaL_dostring(L, "return type(gamebase) == 'table' and type(gamebase.GameViewBase) == 'table'"), 0);
  EXPECT_TRUE(lua_toboolean(L, -1));
  lua_close(L);
}

}  // namespace
