/*
 * Implements the shared platform object's exit bookkeeping and its status-bar facts. Connection
 * kind and battery level come from a value the caller set when there is one, otherwise from
 * scanning sysfs-style folders, where each subfolder is an interface or power supply whose small
 * text files are read, trimmed and compared. The machine text comes from /etc/machine-id or else
 * the host name, filtered to letters, digits and "-_.". The constructor calls Reset, so the
 * process and tests start from the same defaults, including the real /sys folders.
 */
#include "platform/os/OsApiCommon.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/os/FileIo.h"
#include "platform/os/Log.h"

namespace ddz::os {

namespace {
// readdir returns names in no set order; sorting makes the first battery or wired interface found
// the same on every run. A folder that cannot be opened gives an empty list, so detection reports
// none or -1.
std::vector<std::string> ListFolder(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

// sysfs values end in a newline; trimming trailing '\n', '\r' and spaces lets "up\n" equal "up".
// An unreadable file gives "", which matches no expected value.
std::string ReadTrimmed(const std::string& path) {
  std::string text;
  if (!ReadWholeFile(path, text)) return {};
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}
}  // namespace

int DetectConnectionKind(const std::string& netFolder) {
  bool wireless = false;
  // Example: eth0 down, wlan0 up with a wireless entry, enp3s0 up: wlan0 only marks wireless, then
  // enp3s0 returns wired at once. A wired interface that is up wins over any wireless one,
  // wherever it sorts.
  for (const std::string& name : ListFolder(netFolder)) {
    if (name == "lo") continue;
    const std::string base = netFolder + "/" + name;
    if (ReadTrimmed(base + "/operstate") != "up") continue;
    if (Exists(base + "/wireless") || Exists(base + "/phy80211")) {
      wireless = true;
    } else {
      return OsApiCommon::kConnectionWired;
    }
  }
  return wireless ? OsApiCommon::kConnectionWireless : OsApiCommon::kConnectionNone;
}

int DetectBatteryLevel(const std::string& powerFolder) {
  for (const std::string& name : ListFolder(powerFolder)) {
    const std::string base = powerFolder + "/" + name;
    if (ReadTrimmed(base + "/type") != "Battery") continue;
    const std::string capacity = ReadTrimmed(base + "/capacity");
    // At most six digits keeps std::stoi from throwing or overflowing; "", "-5" or "4x" skips that
    // supply, and "150" is clamped to 100.
    if (capacity.empty() || capacity.size() > 6) continue;
    if (!std::all_of(capacity.begin(), capacity.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    return std::clamp(std::stoi(capacity), 0, 100);
  }
  return -1;
}

}  // namespace ddz::os

// A null base leaves a registered one in place, so later plain calls do not unregister it.
OsApiCommon* OsApiCommon::shareOsApiCommon(OsApiBase* base) {
  static OsApiCommon instance;
  if (base != nullptr) instance.m_pBase = base;
  return &instance;
}

void OsApiCommon::ExitGame() {
  ++m_iExitCount;
  ddz::os::Log("OsApiCommon ExitGame[%d]", m_iExitCount);
  if (m_exitHandler) m_exitHandler();
}

void OsApiCommon::SetExitStatus(int status, std::string reason) {
  ddz::os::Log("OsApiCommon exit status[%d]", status);
  // Each call is logged, but only the first non-zero status and its reason are kept.
  if (m_iExitStatus != 0) return;
  m_iExitStatus = status;
  m_strExitReason = std::move(reason);
}

int OsApiCommon::GetConnectionKind() const {
  // A set value, even 0, overrides detection until it is set back to nullopt.
  if (m_connectionKind) return *m_connectionKind;
  return ddz::os::DetectConnectionKind(m_strNetFolder);
}

int OsApiCommon::GetBatteryLevel() const {
  if (m_batteryLevel) return *m_batteryLevel;
  return ddz::os::DetectBatteryLevel(m_strPowerFolder);
}

void OsApiCommon::SetSystemFolders(std::string netFolder, std::string powerFolder) {
  m_strNetFolder = std::move(netFolder);
  m_strPowerFolder = std::move(powerFolder);
}

std::string OsApiCommon::GetMachineText() const {
  // The system's machine id (32 hex digits, fixed at installation), else the
  // host name; cut to 19 characters of [0-9A-Za-z-_.].
  std::string source;
  // An empty machine-id falls back to the host name; passing size-1 keeps the zeroed buffer's last
  // byte as a terminator even if the name is cut.
  if (!ddz::os::ReadWholeFile("/etc/machine-id", source) || source.empty()) {
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) == 0) source = host;
  }
  std::string text;
  // Characters outside the set are dropped, not replaced, and the loop stops at 19 kept ones: a
  // 32-digit machine-id with its newline gives its first 19 digits.
  for (char c : source) {
    const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
                    c == '_' || c == '.';
    if (ok) text += c;
    if (text.size() == 19) break;
  }
  return text.empty() ? "unknown-machine" : text;
}

// Drops the exit handler and the registered base as well as any set facts.
void OsApiCommon::Reset() {
  m_pBase = nullptr;
  m_iOrientation = kLandscape;
  m_iExitCount = 0;
  m_iExitStatus = 0;
  m_strExitReason.clear();
  m_exitHandler = nullptr;
  m_connectionKind.reset();
  m_batteryLevel.reset();
  m_strNetFolder = "/sys/class/net";
  m_strPowerFolder = "/sys/class/power_supply";
}
