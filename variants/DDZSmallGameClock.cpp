/*
 * Runs the countdown. StartCountDown resets the state and schedules OnTick every `interval`. Each
 * tick subtracts the real elapsed dt, unless the owner is held, and refreshes the digits.
 * Listeners are notified once at the warning and once at the time-out. StopCountDown serves both
 * as the idle reset and as the time-out step, so IsRunning() is already false when the time-out
 * notice goes out. The digits are built in onEnter, so before the first entry UpdateNum changes
 * nothing.
 */
#include "variants/DDZSmallGameClock.h"

#include <cmath>
#include <string>

#include "platform/engine/Label.h"
#include "variants/DDZSmallGameOwner.h"
#include "variants/DDZSmallGameSound.h"

DDZSmallGameClock* DDZSmallGameClock::create() {
  auto* clock = new DDZSmallGameClock();
  clock->init();
  clock->autorelease();
  return clock;
}

void DDZSmallGameClock::onEnter() {
  cocos2d::Sprite::onEnter();
  if (m_pDigits != nullptr) return;  // built on the first entry
  m_pDigits = cocos2d::LabelAtlas::create("0", kDigitsMap, kDigitWidth, kDigitHeight, '0');
  m_pDigits->setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
  addChild(m_pDigits);
  m_pCaption = cocos2d::Sprite::createWithSpriteFrameName(kCaptionFrame);
  if (m_pCaption != nullptr) {
    m_pCaption->setPositionX(kCaptionX);
    addChild(m_pCaption);
  }
  UpdateNum();
}

void DDZSmallGameClock::StartCountDown(float total, float interval, float warnAt) {
  if (total <= 0) return;
  StopCountDown();
  m_fRemaining = total;
  m_fWarnAt = warnAt;
  m_bRunning = true;
  m_bWarned = false;
  UpdateNum();
  // A threshold at or above the total makes the warning due before any tick. For example, total 5
  // with warnAt 9 warns and ticks at once.
  if (m_fWarnAt >= total) {
    m_bWarned = true;
    ddz::smallgame::PlaySound(ddz::smallgame::kSoundClockTick);
    NotifyAll();
  }
  // A listener told at once may have stopped the clock.
  if (m_bRunning) schedule(schedule_selector(DDZSmallGameClock::OnTick), interval);
}

void DDZSmallGameClock::StopCountDown() {
  m_fRemaining = 0;
  m_fWarnAt = 0;
  m_bWarned = true;
  m_bRunning = false;
  unschedule(schedule_selector(DDZSmallGameClock::OnTick));
  UpdateNum();
}

void DDZSmallGameClock::OnTick(float dt) {
  if (m_pOwner != nullptr && m_pOwner->IsHeld()) return;
  m_fRemaining -= dt;
  UpdateNum();
  // StopCountDown runs before NotifyAll so listeners see IsRunning() false and can tell the
  // time-out from the warning.
  if (m_fRemaining <= 0) {
    StopCountDown();
    NotifyAll();
  } else if (!m_bWarned && m_fWarnAt >= m_fRemaining) {
    m_bWarned = true;
    NotifyAll();
  }
  // StopCountDown leaves m_bWarned true, so the time-out tick also plays the tick sound.
  if (m_bWarned) ddz::smallgame::PlaySound(ddz::smallgame::kSoundClockTick);
}

void DDZSmallGameClock::UpdateNum() {
  if (m_pDigits == nullptr) return;
  // Shows the ceiling of what is left: 8.3 seconds shows 9, and 0 after StopCountDown shows 0.
  m_pDigits->setString(std::to_string(static_cast<int>(std::ceil(m_fRemaining))));
}
