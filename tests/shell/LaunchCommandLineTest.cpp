/*
 * Tests how ParseLaunchCommandLine splits a launch line on spaces and fills the shared OsApiBase
 * record with address, port, ids, token and lobby window, and how it adds a ninth word as a search
 * path. Each test starts from a reset record, empty search paths and a cleared, silent log, and
 * TearDown restores the saved paths and stderr echo. The cases cover refusing an address without
 * '.', keeping a field whose word is missing or out of range, length limits on texts, the
 * 1023-character read limit and the cut lobby-window number. ReadLaunchNumber and SplitCommandLine
 * are also tested directly.
 */
#include "shell/LaunchCommandLine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/os/OsApiBase.h"

namespace {

class LaunchCommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The record is a process-wide singleton, so Reset keeps one test's fields from leaking into
    // the next.
    OsApiBase::shareOsApi()->Reset();
    savedPaths_ = cocos2d::FileUtils::getInstance()->getSearchPaths();
    // Paths start empty so a test can see exactly which path the parser added.
    cocos2d::FileUtils::getInstance()->setSearchPaths({});
    // Echo off keeps the expected lines out of stderr, and clear lets Logged see only this test's
    // lines.
    cocos2d::Log::setEchoToStderr(false);
    cocos2d::Log::clear();
  }
  void TearDown() override {
    OsApiBase::shareOsApi()->Reset();
    cocos2d::FileUtils::getInstance()->setSearchPaths(savedPaths_);
    cocos2d::Log::setEchoToStderr(true);
  }
  // Matches a substring, so an expected piece may sit inside a longer log line.
  static bool Logged(const std::string& part) {
    for (const auto& l : cocos2d::Log::lines())
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  // A reference to the singleton, so the tests read the parser's writes straight from it.
  OsApiBase& api = *OsApiBase::shareOsApi();
  std::vector<std::string> savedPaths_;
};

TEST_F(LaunchCommandLineTest, FullLineFillsEveryField) {
  // Word 0 is the program name and is skipped. Words 1 to 8 go to address, port, server id,
  // iLaunchParam4, net flag, user id, token and lobby window. Game kind 62 and bLaunchFlag 0 come
  // from a successful parse, not from any word.
  ParseLaunchCommandLine("ddz 10.0.0.5 6001 7 3 1 42 tok3n 131072");
  EXPECT_EQ(api.bLaunchedWithParams, 1);
  EXPECT_STREQ(api.m_szServerIP, "10.0.0.5");
  EXPECT_EQ(api.m_iServerPort, 6001);
  EXPECT_EQ(api.m_iServerID, 7);  // token 3
  EXPECT_EQ(api.iLaunchParam4, 3);  // token 4
  EXPECT_EQ(api.m_iNetFlg, 1);
  EXPECT_EQ(api.m_iUserID, 42);
  EXPECT_STREQ(api.m_szUserToken, "tok3n");
  EXPECT_EQ(api.hLobbyWnd, 131072u);
  EXPECT_EQ(api.iLaunchGameKind, 62);
  EXPECT_EQ(api.bLaunchFlag, 0);
  EXPECT_TRUE(Logged("ddz 10.0.0.5 6001 7 3 1 42 tok3n 131072"));
  EXPECT_TRUE(Logged("m_szServerIP[10.0.0.5],m_iServerPort[6001],m_iUserID[42],m_szUserToken[tok3n]"));
  EXPECT_TRUE(Logged("m_iServerID[7]m_iNetFlg[1]"));
  // There is no ninth word after the name, so no search path is added.
  EXPECT_TRUE(cocos2d::FileUtils::getInstance()->getSearchPaths().empty());
}

TEST_F(LaunchCommandLineTest, AddressWithoutDotStopsBeforeAnythingIsSet) {
  // The lines are: no words, only spaces, a name without '.', and dashes in place of dots. Every
  // one leaves the record unset and bLaunchFlag at 1.
  for (const char* line : {"ddz", "ddz   ", "ddz localhost 6001 7 3 1 42 tok 9", "ddz 10-0-0-5 1 2"}) {
    SCOPED_TRACE(line);
    api.Reset();
    cocos2d::Log::clear();
    ParseLaunchCommandLine(line);
    EXPECT_EQ(api.bLaunchedWithParams, 0);
    EXPECT_EQ(api.m_iServerPort, 0);
    EXPECT_EQ(api.iLaunchGameKind, 0);
    EXPECT_EQ(api.bLaunchFlag, 1);
  }
  // Without tokens the closing lines are written; an address without '.' ends before them.
  api.Reset();
  cocos2d::Log::clear();
  // With no words the closing log lines are still written, carrying the zeroed ids.
  ParseLaunchCommandLine("ddz");
  EXPECT_TRUE(Logged("m_iServerID[0]m_iNetFlg[0]"));
  cocos2d::Log::clear();
  // A word without '.' is logged as the first parameter, and parsing stops before the closing
  // lines.
  ParseLaunchCommandLine("ddz localhost 6001");
  EXPECT_TRUE(Logged("strFirstParams:localhost"));
  EXPECT_FALSE(Logged("m_iServerID["));
}

TEST_F(LaunchCommandLineTest, PathWithSpaceMakesItsTailTheAddress) {
  // "/opt/my games/ddz.bin": the part after the space holds a '.' and is taken.
  ParseLaunchCommandLine("/opt/my games/ddz.bin 10.0.0.5 6001");
  EXPECT_EQ(api.bLaunchedWithParams, 1);
  EXPECT_STREQ(api.m_szServerIP, "games/ddz.bin");
  EXPECT_EQ(api.m_iServerPort, 0);  // the real address is no port: the field stays
  EXPECT_EQ(api.m_iServerID, 6001);
}

TEST_F(LaunchCommandLineTest, MissingTokensKeepTheirFields) {
  api.hLobbyWnd = 77;
  api.m_iUserID = 5;
  // Only two words follow the name, so the user id and lobby window keep the values set above.
  ParseLaunchCommandLine("ddz 1.2.3.4  99");  // a run of spaces is one separator
  EXPECT_STREQ(api.m_szServerIP, "1.2.3.4");
  EXPECT_EQ(api.m_iServerPort, 99);
  EXPECT_EQ(api.m_iUserID, 5);
  EXPECT_EQ(api.hLobbyWnd, 77u);
  EXPECT_EQ(api.iLaunchGameKind, 62);
}

// Each number word is read whole and in its field's range; anything else is
// no value (the program refuses such a start).
TEST(LaunchNumbers, EachWordTakesAWholeNumberInItsRange) {
  // Word index, its text, and the number expected or nullopt for refusal.
  struct Case {
    std::size_t word;
    const char* text;
    std::optional<std::int64_t> value;
  } cases[] = {
      {2, "0", 0},         {2, "65535", 65535},  {2, "65536", std::nullopt}, {2, "99999", std::nullopt},
      {2, "-1", std::nullopt}, {2, "-0", std::nullopt}, {2, "abc", std::nullopt}, {2, "12ab", std::nullopt},
      {2, "+7", std::nullopt}, {2, " 8", std::nullopt}, {2, "", std::nullopt},  {2, "007", 7},
      {3, "2147483647", INT32_MAX}, {3, "2147483648", std::nullopt}, {3, "-1", std::nullopt},
      {4, "-2147483648", INT32_MIN}, {4, "-2147483649", std::nullopt}, {4, "2147483648", std::nullopt},
      {5, "-1", -1},       {5, "1.5", std::nullopt},
      {6, "0", 0},         {6, "abc", std::nullopt}, {6, "-3", std::nullopt}, {6, "99999999999999999999", std::nullopt},
      {8, "4294967297", 4294967297}, {8, "9223372036854775807", INT64_MAX},
      {8, "9223372036854775808", std::nullopt}, {8, "-1", std::nullopt}, {8, "x12", std::nullopt},
      // The address, the token and the folder are no number words.
      {1, "7", std::nullopt}, {7, "7", std::nullopt}, {9, "7", std::nullopt},
  };
  // Port is 0 to 65535, word 4 takes any int32, word 5 takes -1, and word 8 takes non-negative
  // int64. Leading zeros are read, while '+', '-0', a leading space and trailing letters are
  // refused.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.word) + " [" + c.text + "]");
    EXPECT_EQ(ddz::ReadLaunchNumber(c.word, c.text), c.value);
  }
}

TEST_F(LaunchCommandLineTest, ANumberWordItsFieldDoesNotTakeLeavesTheField) {
  api.m_iServerPort = 1234;
  api.m_iUserID = 5;
  api.hLobbyWnd = 77;
  // 99999 exceeds the port range, "abc" is no user id and -1 is no lobby window, so each field
  // keeps its prior value. 7 still lands in the server id, so a bad word does not stop later ones.
  ParseLaunchCommandLine("ddz 1.2.3.4 99999 7 3 1 abc t -1");
  EXPECT_EQ(api.m_iServerPort, 1234);
  EXPECT_EQ(api.m_iServerID, 7);
  EXPECT_EQ(api.m_iUserID, 5);
  EXPECT_EQ(api.hLobbyWnd, 77u);
  EXPECT_TRUE(Logged("word 2 [99999] is no number it takes; left as it is"));
  EXPECT_TRUE(Logged("word 6 [abc] is no number it takes; left as it is"));
}

TEST_F(LaunchCommandLineTest, OverlongAddressAndTokenNeverOverrunTheRecord) {
  struct Case {
    std::size_t length;
    bool addressTaken;
  } cases[] = {{19, true}, {20, false}, {100, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    api.Reset();
    api.m_iServerPort = 1234;
    // "1." plus digits gives the address a '.' and exactly `length` characters: 19 gives "1."
    // followed by seventeen '2's.
    const std::string address = "1." + std::string(c.length - 2, '2');
    const std::string token(c.length, 'k');
    const std::string line = "ddz " + address + " 6001 0 0 0 0 " + token + " 5";
    ParseLaunchCommandLine(line.c_str());
    // The record's bytes around the fields are untouched, the texts terminated.
    EXPECT_LT(std::strlen(api.m_szServerIP), sizeof api.m_szServerIP);
    EXPECT_LT(std::strlen(api.m_szUserToken), sizeof api.m_szUserToken);
    if (c.addressTaken) {
      EXPECT_EQ(api.m_szServerIP, address);
      EXPECT_EQ(api.m_iServerPort, 6001);
      EXPECT_EQ(api.m_szUserToken, token);
      EXPECT_EQ(api.hLobbyWnd, 5u);
    } else {
      // A cut address would name another server: refused like one without '.'.
      EXPECT_EQ(api.bLaunchedWithParams, 0);
      EXPECT_STREQ(api.m_szServerIP, "");
      EXPECT_EQ(api.m_iServerPort, 1234);
      EXPECT_TRUE(Logged("server address of " + std::to_string(c.length) + " characters refused"));
    }

    api.Reset();
    ParseLaunchCommandLine(("ddz 1.2.3.4 6001 0 0 0 0 " + token + " 5").c_str());
    // A long token is cut to its first 19 characters rather than refused, unlike the address.
    EXPECT_EQ(std::string(api.m_szUserToken), token.substr(0, 19));
    EXPECT_EQ(api.hLobbyWnd, 5u);  // parsing goes on after a cut token
  }
}

TEST_F(LaunchCommandLineTest, NinthParameterIsASearchPathAndLaterOnesAreIgnored) {
  // Backslashes become slashes and a trailing slash is added: "extra\res" gives "extra/res/".
  // Words after it are ignored.
  ParseLaunchCommandLine("ddz 1.2.3.4 1 2 3 4 5 t 6 extra\\res more tokens");
  EXPECT_EQ(cocos2d::FileUtils::getInstance()->getSearchPaths(), std::vector<std::string>{"extra/res/"});

  cocos2d::FileUtils::getInstance()->setSearchPaths({});
  const std::string longPath(260, 'p');
  ParseLaunchCommandLine(("ddz 1.2.3.4 1 2 3 4 5 t 6 " + longPath).c_str());
  EXPECT_TRUE(cocos2d::FileUtils::getInstance()->getSearchPaths().empty());
  EXPECT_TRUE(Logged("search path of 260 characters refused"));
  // 259 characters are accepted where 260 were refused.
  ParseLaunchCommandLine(("ddz 1.2.3.4 1 2 3 4 5 t 6 " + longPath.substr(1)).c_str());
  EXPECT_EQ(cocos2d::FileUtils::getInstance()->getSearchPaths().size(), 1u);
  // An option where the folder goes is no folder.
  cocos2d::FileUtils::getInstance()->setSearchPaths({});
  // A word starting "--" is taken as an option and never as a folder.
  ParseLaunchCommandLine("ddz 1.2.3.4 1 2 3 4 5 t 6 --headles");
  EXPECT_TRUE(cocos2d::FileUtils::getInstance()->getSearchPaths().empty());
  EXPECT_TRUE(Logged("search path [--headles] is an option, no folder; not added"));
}

TEST_F(LaunchCommandLineTest, OnlyTheFirst1023CharactersAreRead) {
  std::string line = "ddz 1.2.3.4 1 2 3 4 5 t 6 ";
  // The prefix is 26 characters, so 996 'a's bring the line to 1024 characters. 'b' is the 1023rd,
  // so the last word ends at 'b'.
  line += std::string(1023 - line.size() - 1, 'a') + "bc";  // the 'c' is byte 1024
  const std::vector<std::string> tokens = ddz::SplitCommandLine(line);
  ASSERT_EQ(tokens.size(), 10u);
  EXPECT_EQ(tokens[9].back(), 'b');
  // An empty line gives no words, and leading, trailing or repeated spaces give no empty words.
  EXPECT_TRUE(ddz::SplitCommandLine("").empty());
  EXPECT_EQ(ddz::SplitCommandLine("  a  b "), (std::vector<std::string>{"a", "b"}));
}

TEST_F(LaunchCommandLineTest, TheLobbyWindowKeepsTheLow32BitsOfItsNumber) {
  // Each field's range edge is accepted. 4294967297 is 2^32 + 1, so its low 32 bits leave 1.
  ParseLaunchCommandLine("ddz 10.0.0.5 65535 2147483647 -2147483648 -1 2147483647 t 4294967297");
  EXPECT_EQ(api.m_iServerPort, 0xFFFF);
  EXPECT_EQ(api.m_iServerID, INT32_MAX);
  EXPECT_EQ(api.iLaunchParam4, INT32_MIN);
  EXPECT_EQ(api.m_iNetFlg, -1);
  EXPECT_EQ(api.m_iUserID, INT32_MAX);
  EXPECT_EQ(api.hLobbyWnd, 1u);  // a 64-bit number cut to its low 32 bits
}

}  // namespace
