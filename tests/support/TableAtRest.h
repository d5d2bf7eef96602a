// A table brought to rest before a test reads it: every animation its manager
// runs or holds back is over and the game messages are no longer held (no
// lock raised, no hold time left). A thrown bomb doubles the multiple only as
// its flight ends, and a doubling sign holds the messages until it lands, so
// a board read any earlier says what the table has not done yet.
#pragma once

#include "platform/gamebase/AniBase.h"
#include "platform/gamebase/GameViewBase.h"

namespace ddz::test {

// Whether `view` is at rest.
inline bool TableAtRest(const GameViewBase& view) {
  const AniManage* anis = view.GetAniManage();
  const bool animating = anis != nullptr && anis->GetRunningCount() + anis->GetQueuedCount() > 0;
  return !animating && GameViewBase::m_iLockMainMsgCount == 0 && !GameViewBase::m_iLockMainMsgTime.IsHolding();
}

// Steps frames (`step` runs one) until `view` is at rest, at most `limit` of
// them; whether it came to rest.
template <class Step>
bool RunUntilAtRest(const GameViewBase& view, Step&& step, int limit = 600) {
  for (int i = 0; i < limit && !TableAtRest(view); ++i) step();
  return TableAtRest(view);
}

}  // namespace ddz::test
