/*
 * Decides which rooms the classic room list shows and in what order. Records without both a server
 * and a rule record drop out first. Equal rooms then merge into one entry, whose server record
 * widens to cover both opening windows. The list is sorted with RoomItemLess and padded to fill
 * the grid. FilterResult reports the first room's minimum money and whether fewer than four
 * entries remain after padding.
 */
#include "classic/RoomOrder.h"

#include <algorithm>
#include <utility>

#include "gamedata/GameKinds.h"
#include "platform/os/Saturate.h"

namespace ddz::rooms {
namespace {

constexpr int kClassicGame = 62;
constexpr int kOldClassicGame = 19;
constexpr int kGridFull = 4;

// A room counts only with both records, and later steps dereference both without checking.
bool HasRecords(const RoomItemInfo& room) { return room.pServerInfo != nullptr && room.pRuleInfo != nullptr; }

// Two rooms are the same room when game id, shown base score and class all match. A Super room is
// compared by its Super base score, so two Super rooms with equal Super scores merge even if their
// plain base scores differ.
bool SameRoom(const RoomItemInfo& a, const RoomItemInfo& b) {
  return a.iGameID == b.iGameID && ShownBaseScore(a) == ShownBaseScore(b) &&
         a.pRuleInfo->iRoomClass == b.pRuleInfo->iRoomClass;
}

// Widens the listed room's window to cover both windows as they were.
void Widen(RoomServerInfo& listed, const RoomServerInfo& other) {
  // Example: a listed window of 8 for 6 hours (8 to 14) and another of 12 for 10 hours (12 to 22)
  // give start 8, end 22 and 14 hours.
  const int start = std::min(listed.iStartHour, other.iStartHour);
  const int end = std::max(os::SaturatingAdd(listed.iStartHour, listed.iHours),
                           os::SaturatingAdd(other.iStartHour, other.iHours));
  int hours = os::SaturatingSub(end, start);
  // Example: 0 for 20 hours and 20 for 10 hours span 30 hours. That becomes start 0 for 24,
  // meaning always open.
  if (hours > 24) {
    listed.iStartHour = 0;
    hours = 24;
  } else {
    listed.iStartHour = start;
  }
  listed.iHours = hours;
}

}  // namespace

bool Fits(const RoomItemInfo& room, int money) {
  // The maximum is exclusive. With a minimum of 1000 and a maximum of 5000, money 4999 fits and
  // 5000 does not. A room without rules never fits.
  return room.pRuleInfo != nullptr && room.pRuleInfo->iMinMoney <= money && money < room.pRuleInfo->iMaxMoney;
}

bool IsSuper(const RoomItemInfo& room) { return room.iGameID == kSuperGame; }

int ShownBaseScore(const RoomItemInfo& room) {
  if (room.pRuleInfo == nullptr) return 0;
  return IsSuper(room) ? room.pRuleInfo->iSuperBaseScore : room.pRuleInfo->iBaseScore;
}

bool RoomItemLess(const RoomItemInfo& a, const RoomItemInfo& b, int money) {
  const bool fitA = Fits(a, money);
  const bool fitB = Fits(b, money);
  // A room that fits the money sorts before one that does not, whatever their game ids or classes.
  if (fitA != fitB) return fitA;
  if (a.iGameID != b.iGameID) {
    // This applies only when the game ids differ: a Super room then goes after the other room,
    // whichever side it is on.
    if (IsSuper(a)) return false;
    if (IsSuper(b)) return true;
  }
  const bool bothSuper = IsSuper(a) && IsSuper(b);
  // The Super base score is used only when both rooms are Super. Rooms with equal game ids are
  // either both Super or both not, so mixed pairs reaching here use the plain base score.
  auto key = [bothSuper](const RoomItemInfo& r) {
    const int classOf = r.pRuleInfo != nullptr ? r.pRuleInfo->iRoomClass : 0;
    const int score =
        r.pRuleInfo == nullptr ? 0 : bothSuper ? r.pRuleInfo->iSuperBaseScore : r.pRuleInfo->iBaseScore;
    return std::pair(classOf, score);
  };
  return key(a) < key(b);
}

FilterResult FilterRooms(std::vector<RoomItemInfo>& listed, std::vector<RoomItemInfo>& all, int gameId,
                         bool kind22, int money) {
  // The room file lists every game's rooms: the tournament's belong to its own list.
  std::erase_if(all, [](const RoomItemInfo& r) { return !HasRecords(r) || r.iGameID == kGameCompete; });
  if (gameId == kClassicGame || gameId == kOldClassicGame) {
    std::erase_if(all, [](const RoomItemInfo& r) {
      return IsSuper(r) &&
             !(r.pRuleInfo->iRoomClass == kSuperRoomClass && r.pRuleInfo->iBaseScore == kSuperRoomBaseScore);
    });
  }

  for (const RoomItemInfo& room : all) {
    // With kind 22, a room below class 1 is never listed and never widens a listed room.
    if (kind22 && room.pRuleInfo->iRoomClass < 1) continue;
    auto match = std::find_if(listed.begin(), listed.end(),
                              [&room](const RoomItemInfo& l) { return SameRoom(l, room); });
    if (match == listed.end()) {
      listed.push_back(room);
    } else if (match->pServerInfo != room.pServerInfo) {
      Widen(*match->pServerInfo, *room.pServerInfo);
    }
  }

  std::sort(listed.begin(), listed.end(),
            [money](const RoomItemInfo& a, const RoomItemInfo& b) { return RoomItemLess(a, b, money); });

  FilterResult result;
  if (listed.empty()) return result;
  // This is read after sorting and before padding. Padding copies the front room, so the value is
  // the same either way.
  result.firstRoomMinMoney = listed.front().pRuleInfo->iMinMoney;
  const std::size_t count = listed.size();
  if (kind22 && count == 2) {
    // Example: [a, b] with kind 22 becomes four entries, so fewRooms is false.
    listed = {listed[0], listed[0], listed[1], listed[1]};
  } else if (count < kGridFull) {
    // Example: [a, b, c] becomes [a, a, b, c], four entries, so fewRooms is false. A single room
    // [a] becomes [a, a], so fewRooms is true.
    listed.insert(listed.begin(), listed.front());
  }
  result.fewRooms = listed.size() < kGridFull;
  return result;
}

}  // namespace ddz::rooms
