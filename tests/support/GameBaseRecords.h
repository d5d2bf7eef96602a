// The game base's process-wide records as the staged screens and the network
// roads set and ask them: the own player made a new one, and whether
// something holds the game messages. No GoogleTest here.
#pragma once

#include "platform/gamebase/GameViewBase.h"

namespace ddz::test {

// A new player, whatever the profile's guide count: the new player's guide
// follows the next deal.
inline void AsNewPlayer() {
  GameViewBase::m_GlobalInfo.iGuideShowTimes = 0;
  GameViewBase::m_GlobalInfo.bGuideShown = 0;
}

// Whether the game base's queue holds the messages: a lock raised or its
// hold time running.
inline bool MessagesHeld() { return GameViewBase::m_iLockMainMsgCount > 0 || GameViewBase::m_iLockMainMsgTime > 0; }

}  // namespace ddz::test
