// Facts about the running process and its machine: the command line as one
// text, the program's own file and folder, and the screen size the window
// rule reads.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ddz::os {

// The command line: the arguments joined by single spaces (program path
// first), as the lobby's launch expects it. Start-up sets it from main, and
// the program path it was given is kept as one word (below); a text set
// whole keeps none.
void SetCommandLine(int argc, const char* const* argv);
void SetCommandLineText(std::string text);
const std::string& GetCommandLineText();

// The words of a command-line text, as every reader of the launch takes
// them: split at spaces, a run of spaces one separator, none at either end.
// The first word is the program path, which may hold spaces (a program in a
// folder whose name has one): where the text begins with the path
// SetCommandLine was given, followed by a space or nothing, that path is the
// first word whole. The parameters after it are split at every space, as
// the lobby gives them.
std::vector<std::string> SplitCommandLineWords(std::string_view text);

// Full path of the program file (empty when the system cannot tell).
std::string ProgramPath();
// The folder the program file lies in, without a trailing '/'. Tests may
// point it elsewhere; an empty text restores the real one.
std::string ProgramDirectory();
void SetProgramDirectory(std::string directory);

struct ScreenSize {
  int width = 0;
  int height = 0;
  bool operator==(const ScreenSize&) const = default;
};

constexpr ScreenSize kDefaultScreenSize{1920, 1080};

// The screen size for the window rule: a size set by SetScreenSize, else the
// environment variable DDZ_SCREEN_SIZE ("WIDTHxHEIGHT"), else 1920 x 1080.
ScreenSize GetScreenSize();
// Sets the size; a size with a side <= 0 clears it.
void SetScreenSize(int width, int height);
// Reads "WIDTHxHEIGHT" (sides 1 .. 100000); nothing for anything else.
std::optional<ScreenSize> ParseScreenSize(std::string_view text);

}  // namespace ddz::os
