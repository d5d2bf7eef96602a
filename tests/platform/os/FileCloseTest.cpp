// The whole-file writers against a file system that takes every byte and
// fails them at the close (a network file system, a quota met late): the
// close's failure is the write's. This test program links with
// -Wl,--wrap=close, so the close of a file named here can be made to fail
// after the file descriptor is really closed.
#include <gtest/gtest.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/os/FileIo.h"
#include "support/TempDir.h"

namespace {

// The file whose next close fails with EIO; empty: none.
std::string g_failCloseOf;

std::string PathOf(int fd) {
  char link[PATH_MAX] = {};
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = ::readlink(proc.c_str(), link, sizeof link - 1);
  return n > 0 ? std::string(link, static_cast<std::size_t>(n)) : std::string();
}

}  // namespace

extern "C" int __real_close(int fd);
extern "C" int __wrap_close(int fd) {
  if (g_failCloseOf.empty() || PathOf(fd) != g_failCloseOf) return __real_close(fd);
  g_failCloseOf.clear();
  __real_close(fd);
  errno = EIO;
  return -1;
}

namespace {

struct Writer {
  const char* name;
  // Writes `text` to `path`; the reason of a failure, if the writer gives one, in `why`.
  bool (*write)(const std::string& path, const std::string& text, std::string& why);
  const char* failingFile;  // the file whose close fails, beside `path`: "" is `path` itself
  const char* left;         // what `path` holds after the failed write
  bool givesReason;
};

TEST(FileClose, AWriteWhoseCloseFailsIsAFailedWriteAndLeavesNoFileCutShort) {
  const Writer writers[] = {
      {"the whole-file writer", [](const std::string& p, const std::string& t, std::string& why) {
         return ddz::os::WriteWholeFile(p, t, why);
       },
       "", nullptr, true},
      {"the atomic writer", [](const std::string& p, const std::string& t, std::string&) {
         return ddz::os::WriteFileAtomically(p, t);
       },
       ".tmp", "old contents", false},
  };
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.name);
    ddz::test::TempDir dir;
    const std::string path = dir.file("shot.png");
    std::string why;
    ASSERT_TRUE(ddz::os::WriteFileAtomically(path, "old contents"));
    // The bytes reach the file, then its close fails.
    g_failCloseOf = std::filesystem::canonical(dir.path()).string() + "/shot.png" + w.failingFile;
    const bool written = w.write(path, std::string(100000, 'x'), why);
    const bool closeFailed = g_failCloseOf.empty();
    g_failCloseOf.clear();
    ASSERT_TRUE(closeFailed) << "the writer never closed the file";
    EXPECT_FALSE(written) << "a write whose close failed is told written";
    if (w.givesReason) {
      EXPECT_EQ(why, std::strerror(EIO));
    }
    std::string text;
    if (w.left == nullptr) {
      EXPECT_FALSE(std::filesystem::exists(path)) << "a file the close failed is left behind";
    } else {
      ASSERT_TRUE(ddz::os::ReadWholeFile(path, text));
      EXPECT_EQ(text, w.left);
    }
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  }
}

}  // namespace
