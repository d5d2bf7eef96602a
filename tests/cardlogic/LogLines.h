// The OS layer's log lines written while one of these lives, in order. The
// rules engines report through that log, so a test reads what they said here
// (and standard output stays empty).
#pragma once

#include <string>
#include <vector>

#include "platform/os/Log.h"

namespace ddz::testing {

class LogLines {
 public:
  LogLines() { os::SetLogSink([this](const std::string& line) { lines.push_back(line); }); }
  ~LogLines() { os::SetLogSink(nullptr); }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

  // Every line so far, each ended by a line break.
  std::string Text() const {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
  }

  std::vector<std::string> lines;
};

}  // namespace ddz::testing
