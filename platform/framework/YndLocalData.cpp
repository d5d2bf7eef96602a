/*
 * Keeps string settings in memory as a key-to-value map and saves them as a text file of
 * "key=value" lines under a header line. The single instance from sharedLocalData reads the file
 * when it is built. Typed getters parse the stored text, and setters store text, marking the store
 * dirty only when a value changes. flush writes the whole map back atomically, and only when
 * dirty; a failed write goes through WriteFailed to the one registered listener. A file that could
 * not be read blocks every flush, so its content is never written over.
 */
#include "platform/framework/YndLocalData.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

#include "platform/engine/FileUtils.h"
#include "platform/os/FileIo.h"
#include "platform/os/Log.h"

namespace {

constexpr const char* kHeader = "# YndLocalData";

// Set only at the end of the constructor, so peekSharedLocalData returns null until
// sharedLocalData has first run.
YndLocalData* g_loaded = nullptr;  // the one store, once it is loaded

std::string DefaultPath() {
  return cocos2d::FileUtils::getInstance()->getWritablePath() + YndLocalData::kFileName;
}

// A key is kept only if it can be written back on one line.
bool ValidKey(const char* key) {
  if (key == nullptr || *key == '\0') return false;
  for (const char* p = key; *p; ++p) {
    if (*p == '=' || *p == '\n' || *p == '\r') return false;
  }
  return true;
}

}  // namespace

YndLocalData::YndLocalData() : m_strPath(DefaultPath()) {
  Load();
  g_loaded = this;
}

// The argument is ignored; the first call builds and loads the store, and later calls return the
// same one.
YndLocalData* YndLocalData::sharedLocalData(const char*) {
  static YndLocalData instance;
  return &instance;
}

YndLocalData* YndLocalData::peekSharedLocalData() { return g_loaded; }

void YndLocalData::SetFilePath(const std::string& path) {
  m_strPath = path.empty() ? DefaultPath() : path;
  m_bWriteFailed = false;
  // Reloading drops any values set but not yet flushed.
  Reload();
}

void YndLocalData::SetWriteFailureListener(const void* owner, std::function<void()> listener) {
  m_pListenerOwner = owner;
  m_WriteFailureListener = std::move(listener);
}

void YndLocalData::ClearWriteFailureListener(const void* owner) {
  // A clear from a different owner is ignored, so an owner that registered earlier cannot remove a
  // later owner's listener.
  if (owner != m_pListenerOwner) return;
  m_pListenerOwner = nullptr;
  m_WriteFailureListener = nullptr;
}

bool YndLocalData::WriteFailed() {
  m_bWriteFailed = true;
  // A copy: the listener may set another in its place.
  if (std::function<void()> listener = m_WriteFailureListener) listener();
  return false;
}

void YndLocalData::Reload() { Load(); }

void YndLocalData::Load() {
  m_values.clear();
  m_bDirty = false;
  std::string text;
  const ddz::os::StoredFile read = ddz::os::ReadStoredFile(m_strPath, text);
  m_bUnreadable = read == ddz::os::StoredFile::kUnreadable;
  if (m_bUnreadable) {
    ddz::os::Log("YndLocalData: [%s] cannot be read; the store starts empty and leaves the file alone",
                 m_strPath.c_str());
  }
  // Any result other than a full read, an unreadable file included, leaves the store empty.
  if (read != ddz::os::StoredFile::kRead) return;
  // Every line the store writes ends in a line feed: a last line without one
  // was cut short, and its value may be cut with it.
  const std::size_t whole = text.rfind('\n') + 1;  // 0 when there is no line feed
  if (whole < text.size()) {
    ddz::os::Log("YndLocalData: the last line of [%s] is cut short; ignored", m_strPath.c_str());
    text.resize(whole);
  }
  std::size_t pos = 0;
  int lineNo = 0;
  while (pos < text.size()) {
    const std::size_t end = text.find('\n', pos);
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    while (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::size_t eq = line.find('=');
    if (eq == 0 || eq == std::string::npos) {
      ddz::os::Log("YndLocalData: line %d of [%s] ignored", lineNo, m_strPath.c_str());
      continue;
    }
    // The key ends at the first '=', so "k=a=b" stores "a=b" under "k"; a later line with the same
    // key replaces an earlier one.
    m_values[line.substr(0, eq)] = line.substr(eq + 1);
  }
}

const std::string* YndLocalData::Find(const char* key) const {
  if (key == nullptr) return nullptr;
  const auto it = m_values.find(key);
  return it == m_values.end() ? nullptr : &it->second;
}

void YndLocalData::Set(const char* key, std::string value) {
  if (!ValidKey(key)) {
    ddz::os::Log("YndLocalData: key [%s] refused", key ? key : "(null)");
    return;
  }
  // Storing a value equal to the present one leaves the store clean, so a flush after it writes
  // nothing.
  auto [it, inserted] = m_values.try_emplace(key, value);
  if (!inserted) {
    if (it->second == value) return;
    it->second = std::move(value);
  }
  m_bDirty = true;
}

int YndLocalData::getIntegerForKey(const char* key, int defaultValue) const {
  const std::string* v = Find(key);
  if (v == nullptr || v->empty()) return defaultValue;
  errno = 0;
  char* end = nullptr;
  const long n = std::strtol(v->c_str(), &end, 10);
  // Trailing text or a value outside the int range gives the default: "12x" and "3000000000" both
  // return defaultValue.
  if (errno != 0 || *end != '\0' || n < INT_MIN || n > INT_MAX) return defaultValue;
  return static_cast<int>(n);
}

void YndLocalData::setIntegerForKey(const char* key, int value) { Set(key, std::to_string(value)); }

std::int64_t YndLocalData::getInteger64ForKey(const char* key, std::int64_t defaultValue) const {
  const std::string* v = Find(key);
  if (v == nullptr || v->empty()) return defaultValue;
  errno = 0;
  char* end = nullptr;
  const long long n = std::strtoll(v->c_str(), &end, 10);
  if (errno != 0 || *end != '\0') return defaultValue;
  return static_cast<std::int64_t>(n);
}

void YndLocalData::setInteger64ForKey(const char* key, std::int64_t value) { Set(key, std::to_string(value)); }

bool YndLocalData::getBoolForKey(const char* key, bool defaultValue) const {
  const std::string* v = Find(key);
  if (v == nullptr) return defaultValue;
  if (*v == "true" || *v == "1") return true;
  if (*v == "false" || *v == "0") return false;
  return defaultValue;
}

void YndLocalData::setBoolForKey(const char* key, bool value) { Set(key, value ? "true" : "false"); }

bool YndLocalData::flush() {
  if (!m_bDirty) return true;
  if (m_bUnreadable) {
    // What the file holds is only out of reach; writing over it would lose it.
    ddz::os::Log("YndLocalData: [%s] could not be read; not written over", m_strPath.c_str());
    return WriteFailed();
  }
  std::string text = kHeader;
  text += '\n';
  for (const auto& [key, value] : m_values) {
    text += key;
    text += '=';
    text += value;
    text += '\n';
  }
  if (!ddz::os::WriteFileAtomically(m_strPath, text)) return WriteFailed();
  m_bDirty = false;
  return true;
}

bool YndLocalData::CheckWritable() {
  // Forcing the dirty flag makes flush write the file even with nothing changed, so the result
  // shows whether the path can be written now.
  m_bDirty = true;
  return flush();
}
