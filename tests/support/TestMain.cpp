// The main of every test program (OwnTestFolder.h says what it promises).
// Before any test runs it makes a fresh folder under the system's temporary
// folder and points HOME and the XDG folders into it: the game's store, its log
// and whatever a library keeps under HOME then land there, however the program
// is run (ctest, whole, one test alone, shuffled). Fixtures that point the
// store elsewhere and back again come back to this folder; it lasts the whole
// program, so tests that share a store within one run still do.
//
// At exit, after the singletons that may still write are gone, the folder is
// removed, and the store folders of the HOME and XDG_DATA_HOME the program
// started with are compared with how they were at its start: a file created,
// rewritten or removed there fails the run with one line on standard error.
// (A game played on the same account while the tests run changes them too.)
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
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

pid_t g_owner = 0;
fs::path g_own;
std::map<std::string, std::string> g_startedWith;
std::vector<Watched> g_watched;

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

// Runs after every later-registered exit handler and static destructor (the
// store and log singletons among them). Only in the process that made the
// folder: a forked child (a death test) leaves it to its parent.
void AtExit() {
  if (::getpid() != g_owner) return;
  std::error_code ec;
  fs::remove_all(g_own, ec);
  for (const Watched& watched : g_watched) {
    const std::string change = Change(watched);
    if (change.empty()) continue;
    std::fflush(stdout);
    std::fprintf(stderr,
                 "test main: a test reached the player's data folder %s: %s; every test must keep to "
                 "the test program's own folder\n",
                 watched.folder.c_str(), change.c_str());
    std::fflush(stderr);
    std::_Exit(1);
  }
}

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

  std::string pattern = (fs::temp_directory_path() / "ddz-tests-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::perror("test main: no folder of its own for the tests");
    return 1;
  }
  g_own = pattern;
  g_owner = ::getpid();

  // The store folders as the game would find them from the variables the
  // program was started with: they must be the same at exit.
  for (const auto& [variable, inside] : kHomeVariables) {
    const char* value = std::getenv(variable);
    g_startedWith[variable] = value ? value : "";
  }
  if (!g_startedWith["XDG_DATA_HOME"].empty()) Watch(fs::path(g_startedWith["XDG_DATA_HOME"]) / "DouDiZhu");
  if (!g_startedWith["HOME"].empty()) Watch(fs::path(g_startedWith["HOME"]) / ".local/share/DouDiZhu");
  std::atexit(AtExit);

  for (const auto& [variable, inside] : kHomeVariables) {
    const fs::path folder = g_own / inside;
    std::error_code ec;
    fs::create_directories(folder, ec);
    ::setenv(variable, folder.c_str(), 1);
  }

  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
