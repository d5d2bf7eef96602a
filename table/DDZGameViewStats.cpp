// DDZGameView: what every table keeps in the local store for the player -
// the single-player statistics (score total, wins and losses of the offline
// game), the daily loss limit and the count of today's hands.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

#include "table/DDZGameView.h"
#include "table/StoreNotice.h"
#include "gamedata/TextTables.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/UserDefault.h"
#include "platform/framework/YndConf.h"
#include "platform/framework/YndLocalData.h"
#include "platform/gamebase/GameMsgBox.h"
#include "platform/gamebase/GameSceneBase.h"
#include "platform/os/Clock.h"
#include "platform/os/Saturate.h"

namespace {

constexpr const char* kLoginTimeWord = "game_login_time";
constexpr const char* kLoseAmountWord = "game_lose_amount";
constexpr const char* kLobbyLoseWord = "lobby_all_lose_amount";
constexpr const char* kLoseTextFile = "base_txt.conf";
constexpr const char* kLoseTextSection = "game coution info";
constexpr const char* kLoseTextKey = "base_lose_money_one";
constexpr float kLoseBoxSeconds = 20.0f;
// A line of the legacy file is read up to this many bytes.
constexpr int kLegacyLineBytes = 128;

YndLocalData* Store() { return YndLocalData::sharedLocalData(nullptr); }

// The player was told this run that the store cannot be written.
bool g_bToldResultsNotKept = false;
constexpr const char* kResultsNotKeptKey = "results not kept";
constexpr const char* kStoreNoticeName = "store notice";
constexpr const char* kStoreNoticeEndKey = "store notice ends";
// Over the table's widgets and bars, under its dialogs and the mini-game.
constexpr int kZStoreNotice = 660;
// The notice's corner, in the window's design points: from the top bar's
// right end (920) to the Super table's rules button (1190), down to the
// tournament's score box (its top 644).
const cocos2d::Rect kStoreNoticeCorner(930, 648, 250, 68);

// The per-user, per-game keys of the loss amounts.
std::string UserGameKey(int userId, const char* word, int gameId) {
  char key[128];
  std::snprintf(key, sizeof key, "%d_%s_%d", userId, word, gameId);
  return key;
}

std::string GameKey(const char* word, int gameId) {
  char key[128];
  std::snprintf(key, sizeof key, "%s_%d", word, gameId);
  return key;
}

void AddToUserDefault(const char* key, int n) {
  cocos2d::UserDefault* defaults = cocos2d::UserDefault::getInstance();
  defaults->setIntegerForKey(key, ddz::os::SaturatingAdd(defaults->getIntegerForKey(key, 0), n));
}

}  // namespace

// ---------------------------------------------------------------- the store

bool DDZGameView::FlushStore(const char* what) {
  if (Store()->flush()) return true;
  cocos2d::log("DDZGameView: %s could not be stored", what);
  return false;
}

void DDZGameView::ListenToTheStore() {
  Store()->SetWriteFailureListener(this, [this] { TellStoreNotWritten(); });
  // A write that failed before the table (at the room list) is told now,
  // though the store may take writes again.
  if (Store()->HasFailedToWrite()) TellStoreNotWritten();
  // A store that takes no write at all (a read-only profile folder) is told
  // as the table opens, before a hand whose records it would not keep.
  Store()->CheckWritable();
}

void DDZGameView::StopListeningToTheStore() { Store()->ClearWriteFailureListener(this); }

void DDZGameView::TellStoreNotWritten() {
  if (g_bToldResultsNotKept || isScheduled(kResultsNotKeptKey)) return;
  // The next frame the view is on the stage (a view not yet entered waits).
  scheduleOnce(
      [this](float) {
        if (g_bToldResultsNotKept) return;
        g_bToldResultsNotKept = true;
        // The results are lost only where the local store is their record.
        const int text = IsSinglePlayer() ? kTextResultsNotKept : kTextLocalStoreNotKept;
        cocos2d::log("DDZGameView: the player is told the local store is not written");
        StoreNotice* notice = StoreNotice::create(GameText(text), StoreNoticeBox());
        notice->setName(kStoreNoticeName);
        addChild(notice, kZStoreNotice);
        scheduleOnce(
            [this](float) {
              if (StoreNotice* standing = GetStoreNotice()) standing->removeFromParent();
            },
            kResultsNotKeptSeconds, kStoreNoticeEndKey);
      },
      0.0f, kResultsNotKeptKey);
}

cocos2d::Rect DDZGameView::StoreNoticeBox() const { return kStoreNoticeCorner; }

StoreNotice* DDZGameView::GetStoreNotice() const {
  return dynamic_cast<StoreNotice*>(getChildByName(kStoreNoticeName));
}

void DDZGameView::ForgetResultsNotKeptNotice() { g_bToldResultsNotKept = false; }

// ---------------------------------------------------------------- statistics

namespace {

// One value line of the legacy file: a whole decimal int, blanks around it
// allowed. False for anything else.
bool ReadLegacyCount(const char* line, std::int32_t& out) {
  errno = 0;
  char* end = nullptr;
  const long n = std::strtol(line, &end, 10);
  if (end == line || errno != 0 || n < INT32_MIN || n > INT32_MAX) return false;
  while (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n') ++end;
  if (*end != '\0') return false;
  out = static_cast<std::int32_t>(n);
  return true;
}

// The number a store holds under `key`; none when it holds no readable one
// (never stored, or lost with a file cut short).
template <class Store>
std::optional<int> HeldNumber(const Store& store, const char* key) {
  const int low = store.getIntegerForKey(key, INT_MIN);
  if (low != INT_MIN) return low;
  const int high = store.getIntegerForKey(key, INT_MAX);
  if (high != INT_MAX) return high;
  return std::nullopt;
}

}  // namespace

void DDZGameView::LoadSingleGameStats() {
  if (!IsSinglePlayer()) return;
  GlobalInfo& info = m_GlobalInfo;
  // The stored counts first: what the legacy file does not hold stays as
  // stored. The local store is their record; the engine's store keeps a copy
  // after every hand, so a count the local store lost (its file cut short)
  // is taken from there rather than started again at 0.
  const struct {
    std::int32_t* count;
    const char* key;
    const char* copyKey;
    bool mayBeNegative;
  } stored[] = {{&info.iSingleGameAmount, kKeySingleAmount, kUserAmount, true},
                {&info.iSingleWinNum, kKeySingleWins, kUserWins, false},
                {&info.iSingleLoseNum, kKeySingleLosses, kUserLosses, false}};
  bool recovered = false;
  for (const auto& count : stored) {
    std::optional<int> held = HeldNumber(*Store(), count.key);
    if (!held) {
      held = HeldNumber(*cocos2d::UserDefault::getInstance(), count.copyKey);
      if (held) {
        cocos2d::log("DDZGameView: %s is not in the local store; %d from the engine's store", count.key, *held);
        recovered = true;
      }
    }
    *count.count = held ? (count.mayBeNegative ? *held : std::max(0, *held)) : 0;
  }
  const std::string path = cocos2d::FileUtils::getInstance()->getWritablePath() + kLegacyStatsFile;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    // The local store holds what it lost again.
    if (recovered) SaveSingleGameStats();
    return;
  }
  struct Target {
    std::int32_t* count;
    bool mayBeNegative;
  };
  const Target targets[] = {{&info.iSingleGameAmount, true}, {&info.iSingleWinNum, false}, {&info.iSingleLoseNum, false}};
  std::size_t next = 0;
  int taken = 0;
  char line[kLegacyLineBytes];
  while (std::fgets(line, sizeof line, file) != nullptr) {
    if (std::strcmp(line, "\r\n") == 0 || std::strcmp(line, "\n") == 0) continue;
    if (next >= std::size(targets)) continue;
    const Target& target = targets[next++];
    std::int32_t value = 0;
    if (ReadLegacyCount(line, value) && (target.mayBeNegative || value >= 0)) {
      *target.count = value;
      ++taken;
    } else {
      cocos2d::log("DDZGameView: value line %zu of %s is no count; the stored one stays", next, kLegacyStatsFile);
    }
  }
  std::fclose(file);
  // The file goes only once the store holds what it brought.
  if (taken > 0 && !SaveSingleGameStats()) {
    cocos2d::log("DDZGameView: the counts of %s could not be stored; the file is kept", kLegacyStatsFile);
    return;
  }
  if (taken == 0) cocos2d::log("DDZGameView: %s holds no counts; the stored ones stay", kLegacyStatsFile);
  if (std::remove(path.c_str()) != 0) cocos2d::log("DDZGameView: %s could not be deleted", kLegacyStatsFile);
}

bool DDZGameView::SaveSingleGameStats() {
  const GlobalInfo& info = m_GlobalInfo;
  Store()->setIntegerForKey(kKeySingleAmount, info.iSingleGameAmount);
  FlushStore("the single-player totals");
  Store()->setIntegerForKey(kKeySingleWins, info.iSingleWinNum);
  FlushStore("the single-player totals");
  Store()->setIntegerForKey(kKeySingleLosses, info.iSingleLoseNum);
  // The last flush writes the whole store, so it tells whether all three are kept.
  return FlushStore("the single-player totals");
}

void DDZGameView::RecordSingleHandResult(int result) {
  if (!IsSinglePlayer()) {
    if (result > 0) AddAllWinNum(1);
    return;
  }
  GlobalInfo& info = m_GlobalInfo;
  cocos2d::UserDefault* defaults = cocos2d::UserDefault::getInstance();
  if (result > 0) {
    info.iSingleWinNum = ddz::os::SaturatingAdd(info.iSingleWinNum, 1);
  } else {
    info.iSingleLoseNum = ddz::os::SaturatingAdd(info.iSingleLoseNum, 1);
  }
  // Both counts, so that the engine's store holds a whole copy of the record
  // again after a hand, even when its file had lost one of them.
  defaults->setIntegerForKey(kUserWins, info.iSingleWinNum);
  defaults->setIntegerForKey(kUserLosses, info.iSingleLoseNum);
  info.iSingleGameAmount = ddz::os::SaturatingAdd(info.iSingleGameAmount, result);
  SaveSingleGameStats();
  defaults->setIntegerForKey(kUserAmount, info.iSingleGameAmount);
  AddToUserDefault(kUserHands, 1);
  AddToUserDefault(kUserHandsForGuide, 1);
  defaults->flush();
}

// ---------------------------------------------------------------- today's hands

int DDZGameView::LocalDayOf(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return 0;
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

int DDZGameView::StatsGameId() const { return m_pGameScene != nullptr ? m_pGameScene->GetGameID() : 0; }

void DDZGameView::LoadTodayPlayNum() {
  m_iTodayPlayNum = std::max(0, Store()->getIntegerForKey(kKeyTodayPlayNum, 0));
  const std::int64_t stored = Store()->getInteger64ForKey(kKeyTodayPlayTime, 0);
  const std::int64_t now = ddz::os::Clock().WallTimeSeconds();
  if (LocalDayOf(stored) != LocalDayOf(now)) {
    m_iTodayPlayNum = 0;
    Store()->setInteger64ForKey(kKeyTodayPlayTime, now);
  }
  FlushStore("the day's hand count");
}

void DDZGameView::CountTodayHand() {
  m_iTodayPlayNum = ddz::os::SaturatingAdd(m_iTodayPlayNum, 1);
  Store()->setIntegerForKey(kKeyTodayPlayNum, m_iTodayPlayNum);
}

void DDZGameView::SaveTodayPlayNum() {
  Store()->setIntegerForKey(kKeyTodayPlayNum, m_iTodayPlayNum);
  FlushStore("the day's hand count");
}

// ---------------------------------------------------------------- loss limit

void DDZGameView::RecordLoseAmount() {
  const int userId = m_GlobalInfo.iUserID;
  const int gameId = StatsGameId();
  const std::string timeKey = UserGameKey(userId, kLoginTimeWord, gameId);
  const std::string amountKey = UserGameKey(userId, kLoseAmountWord, gameId);
  const std::int64_t now = ddz::os::Clock().WallTimeSeconds();
  m_GlobalInfo.bDayFlag = 0;
  if (LocalDayOf(Store()->getInteger64ForKey(timeKey.c_str(), 0)) != LocalDayOf(now)) {
    m_iDayLoseAmount = 0;
    Store()->setInteger64ForKey(timeKey.c_str(), now);
    Store()->setIntegerForKey(amountKey.c_str(), 0);
    FlushStore("the day's loss amount");
  } else {
    m_iDayLoseAmount = Store()->getIntegerForKey(amountKey.c_str(), 0);
  }
  m_iLobbyLoseAmount = Store()->getIntegerForKey(GameKey(kLobbyLoseWord, gameId).c_str(), 0);
}

void DDZGameView::UpdateLoseAmount(int moneyChange) {
  const int gameId = StatsGameId();
  m_iLobbyLoseAmount = ddz::os::SaturatingAdd(m_iLobbyLoseAmount, moneyChange);
  m_iDayLoseAmount = ddz::os::SaturatingAdd(m_iDayLoseAmount, moneyChange);
  Store()->setIntegerForKey(GameKey(kLobbyLoseWord, gameId).c_str(), m_iLobbyLoseAmount);
  Store()->setIntegerForKey(UserGameKey(m_GlobalInfo.iUserID, kLoseAmountWord, gameId).c_str(), m_iDayLoseAmount);
  FlushStore("the loss amounts");
}

bool DDZGameView::CheckLoseLimit() {
  std::string text;
  GetConfValue(text, kLoseTextKey, kLoseTextFile, kLoseTextSection, "");
  if (m_iDayLoseAmount > kLoseLimit) return true;
  GameMsgBox::shareMessageBox()->ShowMessage(text.c_str(), 1, this,
                                             static_cast<cocos2d::SEL_MenuHandler>(&GameViewBase::QuitGame), nullptr,
                                             kLoseBoxSeconds, 1, true, nullptr);
  return false;
}
