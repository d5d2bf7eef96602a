// A benchmark's own writable folder: a fresh folder in the temporary folder
// (TMPDIR) becomes the engine's writable path and the local store's, and goes
// again at the end, the stores first pointed back at the profile's (so no
// later write makes it again).
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/engine/FileUtils.h"
#include "platform/framework/YndLocalData.h"
#include "tests/support/StoresBack.h"

namespace benchsupport {

class WritableFolder {
 public:
  explicit WritableFolder(benchmark::State& state) : m_State(state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "ddz-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      state.SkipWithError("no temporary folder");
      return;
    }
    m_Path = pattern;
    cocos2d::FileUtils::getInstance()->setWritablePath(m_Path + "/");
    YndLocalData::sharedLocalData()->SetFilePath("");
  }
  ~WritableFolder() {
    if (m_Path.empty()) return;
    ddz::test::StoresBackToTheProfile();
    std::error_code ec;
    std::filesystem::remove_all(m_Path, ec);
    if (ec) m_State.SkipWithError("temporary folder left behind");
  }
  WritableFolder(const WritableFolder&) = delete;
  WritableFolder& operator=(const WritableFolder&) = delete;
  bool Made() const { return !m_Path.empty(); }

 private:
  benchmark::State& m_State;
  std::string m_Path;
};

}  // namespace benchsupport
