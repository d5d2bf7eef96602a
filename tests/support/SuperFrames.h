// The game server's frames of the Super table as the table's tests and the
// screen gallery build them (type in byte 1; integers little-endian unless
// written big-endian, as the table reads them).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "cardlogic/ClassicMessages.h"
#include "cardlogic/SuperRules.h"
#include "support/FrameBytes.h"

namespace supertest {

using ddz::test::Frame;
using ddz::test::FrameOf;
using ddz::test::PutBE;
using ddz::test::PutLE;

inline Frame ModeMsg(int mode) {
  Frame f = FrameOf(61, 12);
  PutLE(f, 8, mode);
  return f;
}
// The table's settings (38) of 25 bytes: no fee, no countdown, the six
// special-rule switches from byte 17.
inline Frame SettingsMsg(const std::array<std::uint8_t, 6>& rules) {
  Frame f = FrameOf(38, 25);
  for (std::size_t i = 0; i < rules.size(); ++i) f[17 + i] = rules[i];
  return f;
}
// A deal of 116 bytes: the own chair (1) holds `own` (17 card bytes); base
// score 40 and cap 5000 big-endian.
inline Frame DealMsgOf(const std::array<std::uint8_t, 17>& own, int firstBidder = 0, int baseScore = 40,
                       int cap = 5000) {
  Frame f = FrameOf(71, 116);
  for (int i = 0; i < 17; ++i) {
    f[8 + 17 + i] = own[static_cast<std::size_t>(i)];
    f[8 + i] = static_cast<std::uint8_t>(0x40 | (3 + i % 11));
    f[8 + 34 + i] = static_cast<std::uint8_t>(0x60 | (3 + i % 11));
  }
  PutBE(f, 64, baseScore);
  f[69] = 0x25;
  f[70] = static_cast<std::uint8_t>(firstBidder);
  PutBE(f, 92, cap);
  return f;
}
// A deal of 116 bytes from every chair's 17 card bytes (an empty block for a
// chair the table does not seat), the card shown face up while dealing, the
// first bidder, the base score and the cap, big-endian.
inline Frame DealOfChairs(const std::array<std::vector<std::uint8_t>, 3>& chairs, std::uint8_t faceUp,
                          int firstBidder, int baseScore, int cap) {
  Frame f = FrameOf(71, 116);
  for (std::size_t c = 0; c < chairs.size(); ++c)
    for (std::size_t i = 0; i < chairs[c].size() && i < 17; ++i) f[8 + 17 * c + i] = chairs[c][i];
  PutBE(f, 64, baseScore);
  f[69] = faceUp;
  f[70] = static_cast<std::uint8_t>(firstBidder);
  PutBE(f, 92, cap);
  return f;
}
// The own chair holds 3..K of spades, A, 2 and both jokers.
inline Frame DealMsg(int firstBidder = 0, int baseScore = 40, int cap = 5000) {
  return DealMsgOf({3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 2, 16, 17, 0x23, 0x24}, firstBidder, baseScore, cap);
}
inline Frame Bid(int type, int chair, int value) {
  Frame f = FrameOf(type, 12);
  f[8] = static_cast<std::uint8_t>(chair);
  f[9] = static_cast<std::uint8_t>(value);
  return f;
}
inline Frame Landlord(int chair, int score, std::uint8_t a = 0x2a, std::uint8_t b = 0x2b, std::uint8_t c = 0x2c) {
  Frame f = FrameOf(55, 16);
  f[8] = static_cast<std::uint8_t>(chair);
  f[9] = static_cast<std::uint8_t>(score);
  f[10] = a;
  f[11] = b;
  f[12] = c;
  return f;
}
// A play of 41 bytes with its type, value and wildcard pairs.
inline Frame Play(int chair, const std::vector<std::uint8_t>& cards, int type = 0, int value = 0,
                  const std::vector<std::uint8_t>& substitutes = {}, const std::vector<std::uint8_t>& matched = {}) {
  Frame f = FrameOf(56, 41);
  f[8] = static_cast<std::uint8_t>(chair);
  for (std::size_t i = 0; i < cards.size() && i < 20; ++i) f[9 + i] = cards[i];
  f[29] = static_cast<std::uint8_t>(cards.size());
  f[30] = static_cast<std::uint8_t>(type);
  f[31] = static_cast<std::uint8_t>(value);
  for (std::size_t i = 0; i < substitutes.size() && i < 4; ++i) f[33 + i] = substitutes[i];
  for (std::size_t i = 0; i < matched.size() && i < 4; ++i) f[37 + i] = matched[i];
  return f;
}

// A hand result of 288 bytes: each chair's money change and result number
// (the same figure), the card bytes each chair keeps (20 places from 212; in
// the two-seat table the third block is the cards out of the game), the
// spring flag and the small-button type (1 or more: the server keeps the
// player seated).
inline Frame ResultOfChairs(const std::vector<int>& money, const std::array<std::vector<std::uint8_t>, 3>& kept,
                            int spring = 0, int smallButton = 0) {
  Frame f = FrameOf(237, 288);
  for (std::size_t c = 0; c < money.size(); ++c) {
    PutBE(f, 12 + 4 * c, money[c]);
    PutBE(f, 52 + 4 * c, money[c]);
  }
  for (std::size_t c = 0; c < kept.size(); ++c)
    for (std::size_t i = 0; i < kept[c].size() && i < 20; ++i) f[212 + 20 * c + i] = kept[c][i];
  f[281] = static_cast<std::uint8_t>(spring);
  f[282] = static_cast<std::uint8_t>(smallButton);
  return f;
}
// A hand result of 288 bytes: each chair's money change and result number,
// two cards in the third block, the spring flag and the small-button type.
inline Frame ResultMsg(const std::vector<int>& money, int spring = 0, int smallButton = 0) {
  Frame f = FrameOf(237, 288);
  for (std::size_t c = 0; c < money.size(); ++c) {
    PutBE(f, 12 + 4 * c, money[c]);
    PutBE(f, 52 + 4 * c, money[c]);
  }
  f[252] = 0x03;
  f[253] = 0x04;
  f[281] = static_cast<std::uint8_t>(spring);
  f[282] = static_cast<std::uint8_t>(smallButton);
  return f;
}

// What a re-login snapshot restores (the fields the table reads): each
// chair's card bytes, the bottom cards, the landlord chair (-1: the bidding
// goes on), the final bid, the multiple, the base score, each chair's last
// bidding action, the play on the table and its owner, the cards played.
struct Relogin {
  std::array<std::vector<std::uint8_t>, 3> hands;
  std::vector<std::uint8_t> bottom;
  int landlord = -1;
  int finalBid = 0;
  int multiple = 1;
  int base = 40;
  std::array<int, 3> demands{-1, -1, -1};
  std::vector<std::uint8_t> table;
  int tableOwner = -1;
  std::vector<std::uint8_t> played;
};
// The snapshot of 552 bytes (SuperGameView::kReloginSize) as the game base
// hands it to the table: integers big-endian, chairs' bytes signed.
inline std::vector<char> ReloginSnapshotOf(const Relogin& r) {
  Frame f(552, 0);
  for (std::size_t c = 0; c < r.hands.size(); ++c)
    for (std::size_t i = 0; i < r.hands[c].size() && i < 20; ++i) f[144 + 20 * c + i] = r.hands[c][i];
  for (std::size_t i = 0; i < r.bottom.size() && i < 3; ++i) f[204 + i] = r.bottom[i];
  f[207] = static_cast<std::uint8_t>(r.landlord);
  f[209] = static_cast<std::uint8_t>(r.finalBid);
  PutBE(f, 212, r.multiple);
  for (std::size_t i = 0; i < r.table.size() && i < 20; ++i) f[217 + i] = r.table[i];
  f[237] = static_cast<std::uint8_t>(r.tableOwner);
  for (std::size_t c = 0; c < r.demands.size(); ++c) f[238 + c] = static_cast<std::uint8_t>(r.demands[c]);
  PutBE(f, 248, r.base);
  for (std::size_t i = 0; i < r.played.size() && i < 54; ++i) f[252 + i] = r.played[i];
  return std::vector<char>(f.begin(), f.end());
}

// A hand under way before any card is played, dealt from the deck of `mode`
// (SuperDeckLowestValue: the two-seat deck starts at the 5), multiple 1024,
// base score 40: the own chair holds every spade, the lowest hearts up to 15
// cards and both jokers; chair 0, the landlord (the score 3 where the seats
// bid scores, a call elsewhere, the other seats letting it stand), every
// diamond and the lowest clubs up to 17 cards and the bottom cards ♥10 ♥J
// ♥Q; on three seats chair 2 the rest of the deck.
inline Relogin PlainJokersRelogin(int mode) {
  const auto C = [](int suit, int v) { return static_cast<std::uint8_t>((suit << 5) | v); };
  // The deck's values in their order, A 1 and 2 2 last.
  std::vector<int> values;
  for (int v = ddz::SuperDeckLowestValue(mode); v <= 13; ++v) values.push_back(v);
  values.push_back(1);
  values.push_back(2);
  Relogin r;
  r.bottom = {C(1, 10), C(1, 11), C(1, 12)};
  for (int v : values) r.hands[1].push_back(C(0, v));
  for (int v : values)
    if (r.hands[1].size() < 15) r.hands[1].push_back(C(1, v));
  r.hands[1].insert(r.hands[1].end(), {16, 17});
  for (int v : values) r.hands[0].push_back(C(2, v));
  for (int v : values)
    if (r.hands[0].size() < 17) r.hands[0].push_back(C(3, v));
  r.hands[0].insert(r.hands[0].end(), r.bottom.begin(), r.bottom.end());
  if (mode != ddz::PlayerCountMode::TwoSeat) {
    const auto dealt = [&r](std::uint8_t card) {
      for (int chair : {0, 1})
        if (std::find(r.hands[chair].begin(), r.hands[chair].end(), card) != r.hands[chair].end()) return true;
      return false;
    };
    for (int suit : {1, 3})
      for (int v : values)
        if (!dealt(C(suit, v))) r.hands[2].push_back(C(suit, v));
  }
  r.landlord = 0;
  const bool scores = mode == ddz::PlayerCountMode::ThreeSeat;
  namespace bc = ddz::classic::BidChoice;
  r.finalBid = scores ? 3 : 1;
  r.demands = {scores ? 3 : bc::Call, scores ? bc::Pass : bc::DontRob, scores ? bc::Pass : bc::DontRob};
  r.multiple = 1024;
  r.base = 40;
  return r;
}

}  // namespace supertest
