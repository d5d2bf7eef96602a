// The whole program run inside a test: a scratch home for the writable
// folder, no search paths but the program's own, no sprite frames, images or
// frame manifest an earlier run loaded, the process-wide records at their
// start (the room list's panel, the sound switches, the bars' last talk click,
// the notice that the store cannot be written and the classic table's exit
// state among them, which an earlier run or test
// in the same test process left); everything put back when the run is over.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "classic/GameViewPC.h"
#include "classic/RoomUI.h"
#include "platform/engine/UserDefault.h"
#include "platform/framework/SoundManage.h"
#include "platform/framework/YndLocalData.h"
#include "platform/gamebase/GameViewBase.h"
#include "platform/gamebase/RoomListLayer.h"
#include "platform/os/Clock.h"
#include "platform/os/LobbyMessage.h"
#include "platform/os/OsApiBase.h"
#include "platform/os/OsApiCommon.h"
#include "platform/os/Process.h"
#include "shell/LoginRecord.h"
#include "shell/ProgramMain.h"
#include "support/StoresBack.h"
#include "support/TempDir.h"
#include "table/DDZGameView.h"
#include "widgets/SRTopUI.h"
#include "widgets/TopUI.h"

namespace shelltest {

// The options of a run inside a test: the test runner keeps its own crash
// and stop handlers; the given data folders, searched in order; a frame limit.
inline ddz::ProgramOptions TestRunOptions(std::vector<std::string> dataFolders, int frames) {
  ddz::ProgramOptions options;
  options.installCrashHandler = false;
  options.installStopSignals = false;
  options.startup.dataFolders = std::move(dataFolders);
  options.limits.frames = frames;
  return options;
}

// The shipped login record with the game kind `kind`, written as `path`, its
// nickname (GBK) and account replaced where given; false when the shipped
// record is not the size it should be.
inline bool WriteShippedLoginRecord(const std::string& path, std::int32_t kind, std::string_view gbkNickName = {},
                                    std::string_view account = {}) {
  using ddz::LoginRecord;
  std::ifstream shipped(std::string(DDZ_SOURCE_DIR) + "/data/MbUserLoginData.dat", std::ios::binary);
  std::string login((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
  if (login.size() != ddz::kLoginRecordSize) return false;
  std::memcpy(login.data() + LoginRecord::kGameKindOffset, &kind, sizeof kind);
  const auto put = [&login](std::size_t offset, std::size_t size, std::string_view text) {
    if (text.empty()) return;
    std::fill_n(login.begin() + static_cast<std::ptrdiff_t>(offset), size, '\0');
    std::memcpy(login.data() + offset, text.data(), std::min(text.size(), size - 1));
  };
  put(LoginRecord::kNickNameOffset, LoginRecord::kNickNameSize, gbkNickName);
  put(LoginRecord::kUserNameOffset, LoginRecord::kUserNameSize, account);
  std::ofstream(path, std::ios::binary) << login;
  return true;
}

class ProgramRun {
 public:
  ProgramRun() : files_(cocos2d::FileUtils::getInstance()), savedPaths_(files_->getSearchPaths()) {
    cocos2d::Log::setEchoToStderr(false);
    cocos2d::Log::clear();
    ddz::os::Clock().Reset();
    cocos2d::Director::getInstance()->reset();
    ddz::test::StoresInto(home_.path() + "/");
    files_->setSearchPaths({});
    // As in a fresh program: an earlier run's sheets, found through its own
    // search paths or stood in for by the manifest without their art, and
    // the manifest itself, are read again through this run's.
    ForgetArt();
    ResetRecords();
  }
  ~ProgramRun() {
    ddz::test::StoresBackToTheProfile();
    files_->setSearchPaths(savedPaths_);
    files_->setDefaultResourceRootPath("");
    ForgetArt();
    ResetRecords();
    ddz::os::SetCommandLineText("");
    cocos2d::Log::setEchoToStderr(true);
  }
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

 private:
  static void ForgetArt() {
    cocos2d::SpriteFrameCache::destroyInstance();
    cocos2d::TextureCache::destroyInstance();
  }
  static void ResetRecords() {
    OsApiBase::shareOsApi()->Reset();
    OsApiCommon::shareOsApiCommon()->Reset();
    ddz::os::ClearLobbyMessages();
    GameViewBase::m_GlobalInfo = GlobalInfo();
    g_iExitState = 0;
    // The room file is read when there are no rooms: each run reads its own.
    RoomListLayer::ClearRoomTables();
    // The room list's one panel keeps its menu and mode from the run that made it.
    RoomUI::destroyInstance();
    // Volumes and switches as a program starts with, before it reads its settings.
    SoundManage::shareSoundManage()->Reset();
    // The last talk click of an earlier run, made at the same times of the clock.
    TopUI::ForgetTalkClicks();
    SRTopUI::ForgetTalkClicks();
    // Whether this run told the player that the local store cannot be written.
    DDZGameView::ForgetResultsNotKeptNotice();
  }

  ddz::test::TempDir home_;
  cocos2d::FileUtils* files_;
  std::vector<std::string> savedPaths_;
};

}  // namespace shelltest
