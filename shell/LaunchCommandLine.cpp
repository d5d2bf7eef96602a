/*
 * Reads the program's launch command line into the shared OS record: the text is cut to the
 * command-line capacity, split into words, and words 1 to 9 are taken by their place (server
 * address, five numbers, user token, lobby window, resource folder). `ReadLaunchNumber` checks
 * each number word against the range `kNumberWords` gives its place, and `ParseLaunchCommandLine`
 * stores only the numbers it accepts, logging the rest. `LaunchWordsFault` checks the same words
 * and returns the first fault it finds as a sentence, or an empty string when there is none.
 */
#include "shell/LaunchCommandLine.h"

#include <charconv>
#include <cstring>
#include <limits>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/os/OsApiBase.h"
#include "platform/os/Process.h"

namespace ddz {

// Cutting before splitting keeps the words the same as those `ParseLaunchCommandLine` reads from
// its own cut copy.
std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
  return ddz::os::SplitCommandLineWords(commandLine.substr(0, kCommandLineCapacity - 1));
}

namespace {

struct NumberWord {
  const char* name;
  std::int64_t low;
  std::int64_t high;
};

constexpr std::int64_t kInt32Low = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32High = std::numeric_limits<std::int32_t>::max();

// Indexed by the word's place on the command line; a null name is no number word.
constexpr NumberWord kNumberWords[] = {
    {nullptr, 0, 0},
    {nullptr, 0, 0},
    {"port", 0, 65535},
    {"server id", 0, kInt32High},
    {"fourth number", kInt32Low, kInt32High},
    {"network flag", kInt32Low, kInt32High},
    {"user id", 0, kInt32High},
    {nullptr, 0, 0},
    {"lobby window", 0, std::numeric_limits<std::int64_t>::max()},
};

// Null both for places past the table and for places that hold no number, so callers skip those
// words with one test.
const NumberWord* NumberWordAt(std::size_t word) {
  if (word >= std::size(kNumberWords) || kNumberWords[word].name == nullptr) return nullptr;
  return &kNumberWords[word];
}

constexpr std::size_t kResourceFolderWord = 9;

}  // namespace

std::optional<std::int64_t> ReadLaunchNumber(std::size_t word, std::string_view text) {
  const NumberWord* field = NumberWordAt(word);
  if (field == nullptr || text.empty()) return std::nullopt;
  // `from_chars` would read "-0" as 0, so a '-' is refused here for fields that take no negative
  // numbers.
  if (text.front() == '-' && field->low >= 0) return std::nullopt;
  // from_chars takes a '-' but no '+' and no blanks, and says when the number
  // does not fit.
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Text left over fails, so "8080x" gives no port even though 8080 was read.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // Example: word 2 "70000" is read but is above 65535, so the port is refused.
  if (value < field->low || value > field->high) return std::nullopt;
  return value;
}

std::string LaunchWordsFault(const std::vector<std::string>& tokens) {
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    const std::string& word = tokens[i];
    if (word == "--screenshot") return "--screenshot is given no file name";
    // A bare "--screenshot" gets its own message; any other word starting with "--" is named as an
    // unknown option.
    if (word.rfind("--", 0) == 0) return word + " is not an option of the program";
  }
  if (tokens.size() > kResourceFolderWord && tokens[kResourceFolderWord].rfind('-', 0) == 0)
    return "the resource folder " + tokens[kResourceFolderWord] + " looks like an option";
  // Only the first word out of range is reported, after any option fault.
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    const NumberWord* field = NumberWordAt(i);
    if (field == nullptr || ReadLaunchNumber(i, tokens[i])) continue;
    return std::string("the ") + field->name + " " + tokens[i] + " is not a whole number from " +
           std::to_string(field->low) + " to " + std::to_string(field->high);
  }
  return std::string();
}

}  // namespace ddz

void ParseLaunchCommandLine(const char* commandLine) {
  OsApiBase* record = OsApiBase::shareOsApi();
  // A null command line is read as an empty one, which gives no words after the first.
  const std::string_view text = commandLine ? commandLine : "";
  const std::string copy(text.substr(0, ddz::kCommandLineCapacity - 1));
  cocos2d::log("%s", copy.c_str());

  const std::vector<std::string> tokens = ddz::SplitCommandLine(copy);
  for (std::size_t i = 1; i < tokens.size() && i <= 9; ++i) {
    const std::string& token = tokens[i];
    switch (i) {
      case 1:
        cocos2d::log("strFirstParams:%s", token.c_str());
        // A first word without a '.' ends the parsing, so none of the later words is read.
        if (token.find('.') == std::string::npos) return;
        // The address must fit the record's array together with its terminator; a longer one also
        // ends the parsing.
        if (token.size() >= sizeof record->m_szServerIP) {
          cocos2d::log("ParseLaunchCommandLine: server address of %zu characters refused", token.size());
          return;
        }
        record->bLaunchedWithParams = 1;
        record->SetServerIP(token.c_str());
        break;
      case 2:
      case 3:
      case 4:
      case 5:
      case 6: {
        const std::optional<std::int64_t> value = ddz::ReadLaunchNumber(i, token);
        if (!value) {
          cocos2d::log("ParseLaunchCommandLine: word %zu [%s] is no number it takes; left as it is", i, token.c_str());
          break;
        }
        // The range check has already passed, so the value fits 32 bits and the port fits 16 bits.
        const auto number = static_cast<std::int32_t>(*value);
        if (i == 2) record->m_iServerPort = static_cast<std::uint16_t>(number);
        if (i == 3) record->m_iServerID = number;
        if (i == 4) record->iLaunchParam4 = number;
        if (i == 5) record->m_iNetFlg = number;
        if (i == 6) record->m_iUserID = number;
        break;
      }
      case 7:
        // Too long a token is still stored; this only logs that it is cut to the array's size less
        // its terminator.
        if (token.size() >= sizeof record->m_szUserToken) {
          cocos2d::log("ParseLaunchCommandLine: user token of %zu characters cut to %zu", token.size(),
                       sizeof record->m_szUserToken - 1);
        }
        record->SetUserToken(token.c_str());
        break;
      case 8:
        if (const std::optional<std::int64_t> value = ddz::ReadLaunchNumber(i, token)) {
          // The value is in 0..INT64_MAX, and the cast keeps its low 32 bits: 4294967297 is stored
          // as 1.
          record->hLobbyWnd = static_cast<std::uint32_t>(static_cast<std::uint64_t>(*value));
        } else {
          cocos2d::log("ParseLaunchCommandLine: word %zu [%s] is no number it takes; left as it is", i, token.c_str());
        }
        break;
      case 9:
        if (token.size() > ddz::kMaxLaunchSearchPath) {
          cocos2d::log("ParseLaunchCommandLine: search path of %zu characters refused", token.size());
        } else if (token.front() == '-') {
          cocos2d::log("ParseLaunchCommandLine: search path [%s] is an option, no folder; not added", token.c_str());
        } else {
          cocos2d::FileUtils::getInstance()->addSearchPath(token, false);
        }
        break;
    }
  }
  // Taken when the record is marked as launched with parameters, as case 1 does after it accepts a
  // server address.
  if (record->bLaunchedWithParams) {
    record->bLaunchFlag = 0;
    record->iLaunchGameKind = 62;
  }
  cocos2d::log("m_szServerIP[%s],m_iServerPort[%d],m_iUserID[%d],m_szUserToken[%s]", record->m_szServerIP,
               record->m_iServerPort, record->m_iUserID, record->m_szUserToken);
  cocos2d::log("m_iServerID[%d]m_iNetFlg[%d]", record->m_iServerID, record->m_iNetFlg);
}
