// The stores back in the test program's own profile: the engine's writable
// folder and user defaults and the local store as the game finds them at its
// start (support/OwnTestFolder.h). A fixture that pointed them into a
// temporary folder of its own calls this before the folder goes, so that no
// later write, by a test or at exit, makes the folder again.
#pragma once

#include "platform/engine/FileUtils.h"
#include "platform/engine/UserDefault.h"
#include "platform/framework/YndLocalData.h"

namespace ddz::test {

inline void StoresBackToTheProfile() {
  cocos2d::UserDefault::destroyInstance();
  cocos2d::FileUtils::getInstance()->setWritablePath("");
  YndLocalData::sharedLocalData()->SetFilePath("");
}

}  // namespace ddz::test
