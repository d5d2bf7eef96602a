// The lobby's launch command line: the program path and eight parameters
// separated by spaces (server address, port, server id, a fourth number,
// network flag, user id, user token, lobby window), optionally followed by a
// ninth, an extra resource folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ddz {

// The command line is read from a working copy of this many bytes (the last
// one the terminator); anything after it is ignored.
inline constexpr std::size_t kCommandLineCapacity = 1024;
// The longest extra resource folder the command line may name.
inline constexpr std::size_t kMaxLaunchSearchPath = 259;

// The command line cut to kCommandLineCapacity - 1 bytes and split at spaces;
// runs of spaces count as one separator, leading and trailing ones are
// dropped. Token 0 is the program path, whole when it is the one the program
// was started with (ddz::os::SplitCommandLineWords).
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// The number words of the launch command line and what each may be:
//   2 port          0 to 65535 (0: no game server, the single-player line)
//   3 server id     0 to 2147483647
//   4 fourth number and 5 network flag: any 32-bit number
//   6 user id       0 to 2147483647 (0: the single-player game)
//   8 lobby window  0 to 9223372036854775807 (its low 32 bits are the handle)
// The value of word `word` when `text` is a whole decimal number in that
// word's range (digits, a '-' in front only where the range goes below 0);
// nothing for anything else, and for a word that is no number word.
std::optional<std::int64_t> ReadLaunchNumber(std::size_t word, std::string_view text);

// Why the command line's words (the program path first) cannot be used, for
// a line that names the first word at fault: a word beginning with "--" (an
// option the program does not know, or "--screenshot" left without its file
// name), a ninth word beginning with '-' where the resource folder goes, or a
// number word out of its range. "" when the words are fine; their count is
// not looked at here.
std::string LaunchWordsFault(const std::vector<std::string>& tokens);

}  // namespace ddz

// Fills the launch-parameter record of OsApiBase::shareOsApi() from the
// command line (token 0, the program path, is skipped):
//   1 server address: must contain '.', else parsing stops and nothing more is
//     read or set; an address longer than the record's 19 characters is
//     refused the same way. Otherwise bLaunchedWithParams = 1.
//   2 port, 3 server id, 4 fourth number, 5 network flag, 6 user id (each
//     left as it is, with a log line, when ReadLaunchNumber refuses it),
//   7 user token (cut to 19 bytes at a character boundary),
//   8 lobby window (low 32 bits of the number; refused as the others),
//   9 an extra search path, appended to the engine's search paths (start-up
//     parses before it adds its own, so this folder is searched first);
//     refused when longer than kMaxLaunchSearchPath or when it begins with
//     '-' (an option, no folder).
// Tokens after the ninth are ignored. After a launch with parameters the game
// kind becomes 62 and the launch flag 0. Every step is logged.
void ParseLaunchCommandLine(const char* commandLine);
