// Application-data folder on Linux and the settings-file naming rule.
#include "core/app_data_paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "core/atomic_file_writer.h"

namespace fs = std::filesystem;

namespace {

std::mutex g_observatorySourceMutex;  // guards g_observatorySource
std::function<int()> g_observatorySource;

// An unset variable and one set to nothing both come back empty, so callers need a single test.
std::string NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? std::string(value) : std::string();
}

// Only works out the text and creates nothing. Trailing slashes are cut so that callers can append
// "/" and a name: "/srv/nv//" becomes "/srv/nv", while a lone "/" is kept.
std::string AppDataDirPath() {
  std::string dir = NonEmptyEnv("NORVEX_APPDATA");
  if (dir.empty()) {
    // Relative XDG folders are to be ignored.
    std::string base = NonEmptyEnv("XDG_DATA_HOME");
    if (base.empty() || base[0] != '/') base = GetHomeDir() + "/.local/share";
    dir = base + "/Norvex";
  }
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

// The result of create_directories is ignored because it is false for a folder that already
// exists; the error code and the folder test decide instead.
bool EnsureDir(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  return !ec && fs::is_directory(dir, ec);
}

std::string FlagFilePath(const std::string& name) { return GetAppDataDir() + "/obs_" + name; }

}  // namespace

std::string GetHomeDir() {
  std::string home = NonEmptyEnv("HOME");
  if (!home.empty()) return home;
  // The account's folder is copied into the returned string, as the C library may reuse the passwd
  // record on a later call.
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/tmp";
}

std::string GetAppDataDir() {
  const std::string dir = AppDataDirPath();
  EnsureDir(dir);
  return dir;
}

// out is filled in even when the result is false.
bool GetAppDataFilePath(const std::string& name, std::string& out) {
  const std::string dir = AppDataDirPath();
  const bool ok = EnsureDir(dir);
  out = dir + "/" + name;
  return ok;
}

bool GetResourcePath(const std::string& name, std::string& out) {
  out = std::string(NORVEX_RESOURCES_DIR) + "/" + name;
  return true;
}

void SetSettingsObservatoryIdSource(std::function<int()> source) {
  std::lock_guard<std::mutex> lock(g_observatorySourceMutex);
  g_observatorySource = std::move(source);
}

int SettingsObservatoryId() {
  std::function<int()> source;
  {
    std::lock_guard<std::mutex> lock(g_observatorySourceMutex);
    // The function is copied under the lock and called after its release, so a source may itself
    // call SetSettingsObservatoryIdSource without a deadlock.
    source = g_observatorySource;
  }
  return source ? source() : -1;
}

std::string BuildSettingsFilePath(const std::string& name, bool perObservatory) {
  std::string path = GetAppDataDir() + "/";
  // With id 3, "a.ini" becomes "obs3_a.ini"; with no source installed it becomes "obs-1_a.ini".
  if (perObservatory) path += "obs" + std::to_string(SettingsObservatoryId()) + "_";
  return path + name;
}

std::string GetSettingsFilePath(const std::string& name) {
  std::string path = BuildSettingsFilePath(name, ReadPerObservatoryFlag(name) != 0);
  std::error_code ec;
  // An error while checking also counts as not existing and leads to the common file.
  if (!fs::exists(path, ec)) path = BuildSettingsFilePath(name, false);
  return path;
}

int ReadPerObservatoryFlag(const std::string& name) {
  FILE* f = fopen(FlagFilePath(name).c_str(), "rb");
  if (!f) return 0;
  const int c = fgetc(f);
  fclose(f);
  // An empty flag file reads as 0, like a missing one; otherwise the result is 1 to 255 or a
  // stored 0.
  return c == EOF ? 0 : c;
}

void WritePerObservatoryFlag(const std::string& name, int flag) {
  // Only eight bits survive: 257 is stored as 1, and 256 as 0, which reads back as switched off.
  const uint8_t byte = static_cast<uint8_t>(flag & 0xFF);
  WriteFileAtomic(FlagFilePath(name), {&byte, 1});
}
