// The client's process entry: the program in a window, its data folders and
// the run limits of the environment; RunProgram does the rest.
#include <utility>

#include "shell/ProgramMain.h"

int main(int argc, char** argv) {
  ddz::ProgramOptions options;
  options.window = ddz::WindowChoice{};  // a window when there is a display
  options.startup.dataFolders = {"data", DDZ_DATA_DIR, DDZ_ART_DIR};
  options.limits = ddz::RunLimitsFromEnvironment();
  return ddz::RunProgram(argc, argv, std::move(options));
}
