// The main of every test program (OwnTestFolder.h says what it promises).
// Before any test runs it makes a fresh folder of the program's own inside the
// build folder and points HOME and the XDG folders into it, and TMPDIR at a
// temporary folder inside it: the game's store, its log, every temporary
// folder a test makes and whatever a library keeps under HOME or in the
// temporary folder then land there, however the program is run (ctest,
// whole, one test alone, shuffled). The sound library runs on SDL's dummy
// audio driver. Fixtures that point the store elsewhere and back again come
// back to this folder; it lasts the whole program, so tests that share a
// store within one run still do.
//
// At exit, after the singletons that may still write are gone, the program
// fails with one line on standard error when its temporary folder still holds
// something (a temporary folder a test left, or one a late write made again);
// the folder is removed, and the store folders of the HOME and XDG_DATA_HOME
// the program started with, and the temporary folder it started with (ctest's
// tripwire), are compared with how they were at its start: a file created,
// rewritten or removed in a store folder, or anything new in the temporary
// folder, fails the run. (A game played on the same account while the tests
// run changes the store folders too. The system's /tmp, shared with every
// other program, is not judged here: what is new there cannot be told from
// another program's. scripts/test.sh runs ctest with a /tmp of its own,
// which ctest's temp_folder_untouched looks at after the last test.)
//
// A run that ran no test fails as well (GoogleTest passes it), so a whole
// run of a program, the test command's shuffled one, has run its tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/OwnTestFolder.h"

namespace fs = std::filesystem;

namespace {

// The variables a store, a log or a cache under the user's home is found by,
// and where each points inside the program's own folder.
const std::pair<const char*, const char*> kHomeVariables[] = {
    {"HOME", "home"},
    {"XDG_DATA_HOME", "home/.local/share"},
    {"XDG_CONFIG_HOME", "home/.config"},
    {"XDG_CACHE_HOME", "home/.cache"},
    {"XDG_STATE_HOME", "home/.local/state"},
};
// The temporary folder inside the program's own folder (TMPDIR).
constexpr const char* kOwnTemporary = "tmp";

// What is in a folder: each entry by its path inside it, with its size and the
// time it was last written (folders by their presence only).
struct Entry {
  bool folder = false;
  std::uintmax_t size = 0;
  fs::file_time_type written{};
  bool operator==(const Entry&) const = default;
};
using Contents = std::map<std::string, Entry>;

struct Watched {
  fs::path folder;
  bool existed = false;
  Contents contents;
};

// The temporary folder the program started with (none when that is the
// system's /tmp): the names at its top.
struct WatchedTemporary {
  fs::path folder;
  std::set<std::string> names;
};

pid_t g_owner = 0;
fs::path g_own;
std::map<std::string, std::string> g_startedWith;
std::vector<Watched> g_watched;
WatchedTemporary g_temporary;

Contents Read(const fs::path& folder) {
  Contents contents;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    Entry entry;
    std::error_code ignored;
    entry.folder = it->is_directory(ignored);
    if (!entry.folder) {
      entry.size = it->file_size(ignored);
      entry.written = it->last_write_time(ignored);
    }
    contents[it->path().lexically_relative(folder).string()] = entry;
  }
  return contents;
}

// "" when the folder is as it was; else the first change found.
std::string Change(const Watched& before) {
  std::error_code ec;
  const bool exists = fs::exists(before.folder, ec);
  if (exists != before.existed) return exists ? "the folder was created" : "the folder was removed";
  const Contents now = Read(before.folder);
  for (const auto& [name, entry] : before.contents) {
    const auto found = now.find(name);
    if (found == now.end()) return name + " was removed";
    if (!(found->second == entry)) return name + " was rewritten";
  }
  for (const auto& [name, entry] : now) {
    if (!before.contents.count(name)) return name + " was created";
  }
  return "";
}

void Watch(const fs::path& folder) {
  Watched watched{folder, false, {}};
  std::error_code ec;
  watched.existed = fs::exists(folder, ec);
  if (watched.existed) watched.contents = Read(folder);
  g_watched.push_back(std::move(watched));
}

// The names at the top of a folder.
std::set<std::string> TopNames(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec))
    names.insert(it->path().filename().string());
  return names;
}

void WatchTemporary(const std::string& tmpdir) {
  std::error_code ec;
  if (tmpdir.empty() || fs::equivalent(tmpdir, "/tmp", ec)) return;
  g_temporary.folder = tmpdir;
  g_temporary.names = TopNames(g_temporary.folder);
}

[[noreturn]] void Fail(const std::string& line) {
  std::fflush(stdout);
  std::fprintf(stderr, "test main: %s\n", line.c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

// Runs after every later-registered exit handler and static destructor (the
// store and log singletons among them). Only in the process that made the
// folder: a forked child (a death test) leaves it to its parent.
void AtExit() {
  if (::getpid() != g_owner) return;
  const fs::path temporary = g_own / kOwnTemporary;
  const Contents left = Read(temporary);
  std::error_code ec;
  fs::remove_all(g_own, ec);
  if (!left.empty()) {
    std::string names;
    for (const auto& [name, entry] : left) names += (names.empty() ? "" : ", ") + name;
    Fail("the tests left " + names + " in the program's temporary folder " + temporary.string() +
         "; every temporary folder a test makes goes with it, and nothing writes into it after");
  }
  for (const Watched& watched : g_watched) {
    const std::string change = Change(watched);
    if (change.empty()) continue;
    Fail("a test reached the player's data folder " + watched.folder.string() + ": " + change +
         "; every test must keep to the test program's own folder");
  }
  if (g_temporary.folder.empty()) return;
  for (const std::string& name : TopNames(g_temporary.folder)) {
    if (g_temporary.names.count(name)) continue;
    Fail("a test left " + name + " in the system's temporary folder " + g_temporary.folder.string() +
         "; every temporary file of the tests belongs in the test program's own folder");
  }
}

// A fresh folder of the program's own inside the build folder, named after it.
bool MakeOwnFolder(const char* program) {
  std::error_code ec;
  fs::create_directories(DDZ_TEST_FOLDERS, ec);
  std::string name = fs::path(program != nullptr ? program : "tests").filename().string();
  std::string pattern = (fs::path(DDZ_TEST_FOLDERS) / (name + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::perror(("test main: no folder of its own for the tests in " + std::string(DDZ_TEST_FOLDERS)).c_str());
    return false;
  }
  g_own = pattern;
  return true;
}

// Set when GoogleTest starts running the tests, which listing them or
// printing the help does not.
bool g_runStarted = false;

class RunStarted : public testing::EmptyTestEventListener {
  void OnTestIterationStart(const testing::UnitTest&, int) override { g_runStarted = true; }
};

}  // namespace

namespace ddz::test {

const std::string& OwnTestFolder() { return g_own.native(); }

const std::string& StartedWith(const std::string& variable) { return g_startedWith[variable]; }

}  // namespace ddz::test

int main(int argc, char** argv) {
  // A death test's child started anew (the "threadsafe" style) keeps to its
  // parent's folder, which its environment already names, and ends without
  // exit handlers: it makes no folder that nobody would remove.
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]).starts_with("--gtest_internal_run_death_test")) {
      testing::InitGoogleTest(&argc, argv);
      return RUN_ALL_TESTS();
    }
  }

  if (!MakeOwnFolder(argc > 0 ? argv[0] : nullptr)) return 1;
  g_owner = ::getpid();

  // The store folders as the game would find them from the variables the
  // program was started with, and the temporary folder it was given: they
  // must be the same at exit.
  for (const auto& [variable, inside] : kHomeVariables) {
    const char* value = std::getenv(variable);
    g_startedWith[variable] = value ? value : "";
  }
  const char* tmpdir = std::getenv("TMPDIR");
  g_startedWith["TMPDIR"] = tmpdir ? tmpdir : "";
  if (!g_startedWith["XDG_DATA_HOME"].empty()) Watch(fs::path(g_startedWith["XDG_DATA_HOME"]) / "DouDiZhu");
  if (!g_startedWith["HOME"].empty()) Watch(fs::path(g_startedWith["HOME"]) / ".local/share/DouDiZhu");
  WatchTemporary(g_startedWith["TMPDIR"]);
  std::atexit(AtExit);

  for (const auto& [variable, inside] : kHomeVariables) {
    const fs::path folder = g_own / inside;
    std::error_code ec;
    fs::create_directories(folder, ec);
    ::setenv(variable, folder.c_str(), 1);
  }
  const fs::path temporary = g_own / kOwnTemporary;
  std::error_code ec;
  fs::create_directories(temporary, ec);
  ::setenv("TMPDIR", temporary.c_str(), 1);
  // No sound device is opened: the tests hear nothing, and no sound server
  // keeps a folder of theirs.
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);

  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest& unit = *testing::UnitTest::GetInstance();
  unit.listeners().Append(new RunStarted);
  const int result = RUN_ALL_TESTS();
  // GoogleTest passes a run that ran no test: a filter that matches none, a
  // program whose tests were not linked in. Here it fails, so a whole run of
  // the program (the test command's shuffled one) has run its tests. Listing
  // the tests or the help runs none and passes.
  if (g_runStarted && unit.test_to_run_count() == 0) {
    std::fflush(stdout);
    std::fprintf(stderr, "test main: no test ran, of the program's %d; a run must run at least one\n",
                 unit.total_test_count());
    return 1;
  }
  return result;
}
