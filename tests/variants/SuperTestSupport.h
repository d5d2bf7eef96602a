// Fixtures of the Super table tests: the classic tests' stage (window, data
// files, writable folder, records at their start) with a Super view whose
// local server only records the requests, the single-player seats taken (own
// chair 1, so a chair is its screen seat), and builders of the table's
// messages.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "classic/HandTestSupport.h"
#include "cards/SelfHandCard.h"
#include "cardlogic/CardCodes.h"
#include "support/MouseClick.h"
#include "support/ScreenTour.h"
#include "support/SuperFrames.h"
#include "support/TableAtRest.h"
#include "platform/engine/Log.h"
#include "variants/SuperGameView.h"

namespace supertest {


class TestSuperView : public SuperGameView {
 public:
  static TestSuperView* create() {
    auto* view = new TestSuperView();
    view->autorelease();
    return view;
  }
  // The mode stays for message 61 to choose (no scoring table is built).
  SingleServerBase* CallBackCreateSingleServer() override {
    server = std::make_unique<classictest::RecordingServer>(this);
    return server.get();
  }
  void Deliver(Frame frame) {
    std::vector<char> copy(frame.begin(), frame.end());
    CallBackHandleMainSocketNetMsg(copy.data(), static_cast<int>(copy.size()));
  }
  std::vector<int> Requests() const { return server ? server->requests : std::vector<int>{}; }
  using GameViewBase::m_pPlayerNode;
  std::unique_ptr<classictest::RecordingServer> server;

 private:
  TestSuperView() : SuperGameView(nullptr, nullptr, SuperGameView::kGameId) {}
};

// A snapshot of 552 bytes: every chair holds 17 cards, chair 1 (own) 3..K of
// hearts and four more; the landlord chair and the multiple as given.
inline std::vector<char> ReloginSnapshot(int landlordChair, int times) {
  std::vector<char> s(SuperGameView::kReloginSize, 0);
  for (int chair = 0; chair < 3; ++chair)
    for (int i = 0; i < 17; ++i) s[144 + 20 * chair + i] = static_cast<char>(0x20 | (3 + i % 11));
  s[204] = 0x41;
  s[205] = 0x42;
  s[206] = 0x43;
  s[207] = static_cast<char>(landlordChair);
  s[209] = 3;
  auto be = [&](int at, int v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(static_cast<std::uint32_t>(v) >> (24 - 8 * i));
  };
  be(212, times);
  be(248, 10);
  s[238] = 4;
  s[239] = 0;
  s[240] = 7;
  return s;
}

// Clicks own cards as a player does until exactly `bytes` are raised: the
// next wanted card in the order given, or a raised card not wanted (the
// hand may complete a click into a play); whether they are.
inline bool PickOwnCards(const SelfHandCard* hand, const std::vector<std::uint8_t>& bytes) {
  std::vector<int> wanted;
  for (std::uint8_t b : bytes) wanted.push_back(ddz::CardByteToCode(b));
  std::vector<int> sorted = wanted;
  std::sort(sorted.begin(), sorted.end());
  for (int click = 0; click < 20; ++click) {
    std::vector<int> raised = hand->SelectedCodes();
    std::sort(raised.begin(), raised.end());
    if (raised == sorted) return true;
    int next = -1;
    for (int code : raised)
      if (!std::binary_search(sorted.begin(), sorted.end(), code)) next = code;
    for (int code : wanted)
      if (next < 0 && !std::binary_search(raised.begin(), raised.end(), code)) next = code;
    cocos2d::Vec2 at;
    if (!ddz::tour::OwnCardClickPoint(hand, next, &at)) return false;
    ddz::test::MouseClick(at);
  }
  return false;
}

// Whether a log line contains `part`.
inline bool LogHas(const std::string& part) {
  for (const std::string& line : cocos2d::Log::lines())
    if (line.find(part) != std::string::npos) return true;
  return false;
}
class SuperTest : public classictest::ClassicTest {
 protected:
  void SetUp() override {
    ClassicTest::SetUp();
    view = TestSuperView::create();
    scene->addChild(view);
    view->SendSitReq();
  }
  // The table of `mode`, dealt, the deal run to its end.
  void Dealt(int mode) {
    view->Deliver(ModeMsg(mode));
    view->Deliver(DealMsg());
    RunUntilUnlocked();
  }
  void RunUntilUnlocked(int limit = 400) {
    for (int i = 0; i < limit && GameViewBase::m_iLockMainMsgCount > 0; ++i) tick(1, 0.05f);
  }
  // Frames until every animation and the message lock are over; whether they
  // were within `limit` frames. What the table claims is read only then.
  bool RunUntilAtRest(int limit = 600) {
    return ddz::test::RunUntilAtRest(*view, [this] { tick(1, 0.05f); }, limit);
  }
  int CardCount(int seat) const {
    return view->m_pHandCard[seat] != nullptr ? view->m_pHandCard[seat]->GetCardCount() : -1;
  }
  TestSuperView* view = nullptr;
};

}  // namespace supertest
