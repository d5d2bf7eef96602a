/*
 * Keeps process-wide facts in function-local statics, so each exists on first use whatever the
 * order of static initialization: the joined command line, the argv[0] program word, a program
 * folder override and a screen size override. SetCommandLine or SetCommandLineText writes the
 * first two, and SplitCommandLineWords reads the program word to keep a program path with spaces
 * whole. GetScreenSize takes the override, then the DDZ_SCREEN_SIZE environment variable, then the
 * default.
 */
#include "platform/os/Process.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/os/Log.h"

namespace ddz::os {

namespace {
std::string& CommandLine() {
  static std::string text;
  return text;
}
// The program path as the system gave it, "" when the text was set whole.
std::string& ProgramWord() {
  static std::string word;
  return word;
}
std::string& ProgramDirectoryOverride() {
  static std::string dir;
  return dir;
}
std::optional<ScreenSize>& ScreenOverride() {
  static std::optional<ScreenSize> size;
  return size;
}
}  // namespace

void SetCommandLine(int argc, const char* const* argv) {
  std::string text;
  for (int i = 0; i < argc; ++i) {
    // A null entry ends the join early, as argv's terminating null would.
    if (argv[i] == nullptr) break;
    if (i > 0) text += ' ';
    text += argv[i];
  }
  CommandLine() = std::move(text);
  ProgramWord() = argc > 0 && argv != nullptr && argv[0] != nullptr ? argv[0] : "";
}

void SetCommandLineText(std::string text) {
  CommandLine() = std::move(text);
  ProgramWord().clear();
}

std::vector<std::string> SplitCommandLineWords(std::string_view text) {
  std::vector<std::string> words;
  std::size_t pos = 0;
  // Example: program "/opt/my game/ddz", text "/opt/my game/ddz -u 5" gives "/opt/my game/ddz",
  // "-u", "5". For a text starting "/opt/my gamer" the character after the prefix is 'r', not a
  // space, so plain splitting applies.
  const std::string& program = ProgramWord();
  // Only a path with a space needs taking whole; one without splits alike.
  if (program.find(' ') != std::string::npos && text.substr(0, program.size()) == program &&
      (text.size() == program.size() || text[program.size()] == ' ')) {
    words.push_back(program);
    pos = program.size();
  }
  // find_first_not_of skips each run of spaces, so no word is empty, and trailing spaces end the
  // loop through npos.
  while (pos < text.size()) {
    const std::size_t start = text.find_first_not_of(' ', pos);
    if (start == std::string_view::npos) break;
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    words.emplace_back(text.substr(start, end - start));
    pos = end;
  }
  return words;
}

const std::string& GetCommandLineText() { return CommandLine(); }

std::string ProgramPath() {
  char buffer[4096];
  // readlink writes no terminator; the returned length builds the string.
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  return std::string(buffer, static_cast<std::size_t>(n));
}

std::string ProgramDirectory() {
  if (!ProgramDirectoryOverride().empty()) return ProgramDirectoryOverride();
  const std::string path = ProgramPath();
  const std::size_t slash = path.find_last_of('/');
  // An empty path also lands here and gives ".", and a program in the root gives "/", so the
  // result is never empty.
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

void SetProgramDirectory(std::string directory) { ProgramDirectoryOverride() = std::move(directory); }

std::optional<ScreenSize> ParseScreenSize(std::string_view text) {
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  auto number = [](std::string_view s) -> int {
    // Six digits at most keeps v within int. "1280x720" gives 1280 by 720; "0x5", "12x" (empty
    // height gives -1) and "x720" are refused.
    if (s.empty() || s.size() > 6) return -1;
    int v = 0;
    for (char c : s) {
      if (c < '0' || c > '9') return -1;
      v = v * 10 + (c - '0');
    }
    return v;
  };
  const int w = number(text.substr(0, x));
  const int h = number(text.substr(x + 1));
  if (w < 1 || h < 1 || w > 100000 || h > 100000) return std::nullopt;
  return ScreenSize{w, h};
}

ScreenSize GetScreenSize() {
  if (ScreenOverride()) return *ScreenOverride();
  // An empty variable counts as unset; a malformed one is logged on every call and the default
  // used.
  if (const char* env = std::getenv("DDZ_SCREEN_SIZE"); env != nullptr && *env != '\0') {
    if (auto size = ParseScreenSize(env)) return *size;
    Log("DDZ_SCREEN_SIZE [%s] is not WIDTHxHEIGHT; using %dx%d", env, kDefaultScreenSize.width,
        kDefaultScreenSize.height);
  }
  return kDefaultScreenSize;
}

void SetScreenSize(int width, int height) {
  // A side of zero or less clears the override, so the environment or the default applies again.
  if (width <= 0 || height <= 0) {
    ScreenOverride().reset();
  } else {
    ScreenOverride() = ScreenSize{width, height};
  }
}

}  // namespace ddz::os
