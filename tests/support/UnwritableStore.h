// The local store as a player meets it on a full or read-only disk: its file
// still reads, and every write fails. No GoogleTest here.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/framework/YndLocalData.h"
#include "platform/gamebase/GameViewBase.h"

namespace ddz::test {

// While it lives, every write of the local store fails: a folder stands
// where the atomic write puts its temporary file beside the store's file.
class StoreWritesFail {
 public:
  StoreWritesFail() : blocker_(YndLocalData::sharedLocalData()->GetFilePath() + ".tmp") {
    std::error_code ec;
    std::filesystem::create_directories(blocker_, ec);
  }
  ~StoreWritesFail() {
    std::error_code ec;
    std::filesystem::remove(blocker_, ec);
  }
  StoreWritesFail(const StoreWritesFail&) = delete;
  StoreWritesFail& operator=(const StoreWritesFail&) = delete;

 private:
  std::string blocker_;
};

// The player moves the music slider and closes the settings: the settings
// are written to a store whose writes fail.
inline void WriteChangedSettingsThatFail() {
  StoreWritesFail failing;
  GlobalInfo& info = GameViewBase::m_GlobalInfo;
  info.fMusicVolume = info.fMusicVolume > 0.5f ? 0.25f : 0.75f;
  GameViewBase::WriteSettingInfo();
}

}  // namespace ddz::test
