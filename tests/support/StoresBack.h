// The stores moved into a folder of a test's own and back into the test
// program's own profile: the engine's writable folder and user defaults and
// the local store as the game finds them at its start (support/OwnTestFolder.h).
// A fixture that points them into a temporary folder of its own with
// StoresInto calls StoresBackToTheProfile before the folder goes, so that no
// later write, by a test or at exit, makes the folder again. Every test
// program but the os library's checks after each test that they are back
// (support/StoresInTheProfile.cpp).
#pragma once

#include <string>

#include "platform/engine/FileUtils.h"
#include "platform/engine/UserDefault.h"
#include "platform/framework/YndLocalData.h"

namespace ddz::test {

// The writable folder `folder`, with the user defaults and the local store
// read afresh from it.
inline void StoresInto(const std::string& folder) {
  cocos2d::FileUtils::getInstance()->setWritablePath(folder);
  cocos2d::UserDefault::destroyInstance();
  YndLocalData::sharedLocalData()->SetFilePath("");
}

inline void StoresBackToTheProfile() {
  cocos2d::UserDefault::destroyInstance();
  cocos2d::FileUtils::getInstance()->setWritablePath("");
  YndLocalData::sharedLocalData()->SetFilePath("");
}

}  // namespace ddz::test
