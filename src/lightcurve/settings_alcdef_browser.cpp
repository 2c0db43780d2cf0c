// The archive browser's settings and history files.
#include "lightcurve/settings_alcdef_browser.h"

#include <cstring>

#include "core/app_data_paths.h"
#include "core/settings_file.h"

namespace {

constexpr const char* kAlcdefBrowserSettingsFile = "settings_alcdef_browser.dat";
constexpr const char* kAlcdefBrowserHistoryFile = "settings_alcdef_browser2.dat";
// Size limit handed to the reader: 65536 bytes.
constexpr size_t kAlcdefHistoryMaxBytes = 64 * 1024;

void AppendU32(std::vector<uint8_t>& out, uint32_t value) {
  // Lowest byte first: 258 is appended as 2, 1, 0, 0.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The caller must make sure that four bytes exist at this position. memcpy is used because texts
// of any length come before it, so the position may be unaligned.
uint32_t ReadU32(const std::vector<uint8_t>& bytes, size_t at) {
  uint32_t value = 0;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

}  // namespace

SETTINGS_ALCDEF_BROWSER LoadSettingsAlcdefBrowser() {
  // Starts from the member defaults, such as wholeWord 1, before the file is read into it.
  SETTINGS_ALCDEF_BROWSER s;
  LoadSettings(kAlcdefBrowserSettingsFile, kSettingsFirstVersion, s);
  return s;
}

void SaveSettingsAlcdefBrowser(const SETTINGS_ALCDEF_BROWSER& settings) {
  SaveSettings(kAlcdefBrowserSettingsFile, kSettingsFirstVersion, settings);
}

std::vector<std::string> LoadAlcdefBrowserHistory() {
  std::vector<std::string> history;
  uint32_t version = 0;
  std::vector<uint8_t> body;
  // The version and body are examined only after a successful read, and the body must at least
  // hold the four-byte count.
  if (!ReadSettingsBlob(GetAppDataDir() + "/" + kAlcdefBrowserHistoryFile, kAlcdefHistoryMaxBytes, version, body) ||
      version != kSettingsFirstVersion || body.size() < 4) {
    return history;
  }
  const uint32_t count = ReadU32(body, 0);
  size_t at = 4;
  // The count is only an upper limit: the loop also ends when no room is left for a length, so a
  // short body yields the entries it holds.
  for (uint32_t i = 0; i < count && at + 4 <= body.size(); ++i) {
    const uint32_t length = ReadU32(body, at);
    at += 4;
    // at never exceeds the body size here, so the subtraction cannot wrap, while at + length could
    // where size_t has 32 bits. An entry that is cut short is dropped, and those before it are
    // kept.
    if (length > body.size() - at) break;
    history.emplace_back(reinterpret_cast<const char*>(body.data() + at), length);
    at += length;
  }
  return history;
}

void SaveAlcdefBrowserHistory(const std::vector<std::string>& history) {
  std::vector<uint8_t> body;
  // The body is the count, then a length and the bytes of each text without a terminator. A
  // history of just "ab" takes 4 + 4 + 2 = 10 bytes.
  AppendU32(body, static_cast<uint32_t>(history.size()));
  for (const std::string& text : history) {
    AppendU32(body, static_cast<uint32_t>(text.size()));
    body.insert(body.end(), text.begin(), text.end());
  }
  WriteSettingsBlob(GetAppDataDir() + "/" + kAlcdefBrowserHistoryFile, kSettingsFirstVersion, body.data(), body.size());
}
