// The frames of a program run under test take no real time; the web client's
// exchanges with a loopback web server do. A test's frame pacer calls this
// once a frame: while an exchange runs, the frame waits for its network
// activity, 10 ms at the most, so a loaded machine delays a reply by some
// frames instead of past the run's frame limit. Without an exchange running
// it returns at once.
#pragma once

#include "platform/framework/YndWebClient.h"

namespace ddz::test {

inline void WaitForWebActivity() {
  if (YndWebClient* web = YndWebClient::getInstanceIfAlive()) web->WaitForActivity(10);
}

}  // namespace ddz::test
