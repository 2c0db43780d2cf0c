// Reading KEY=VALUE files into the registered entries of a CConfig.
#include "automation/config.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <strings.h>

#include "core/status_log.h"

namespace {

// Fills a table of registered entries from a text file and converts the stored texts on request.
// Keys must be registered before loading, because a key that is neither an entry nor deprecated
// makes the load fail. LoadConfig passes lines to ParseLine, which cuts out key and value for
// ProcessKeyVal; a refusal there leaves its reason in lastError_, and LoadConfig puts the line
// number in front. Values stay text until ReadBool, ReadInt or ReadDouble convert them leniently,
// while the ParseConfig functions reject malformed text.
bool EndsText(char c) { return c == '\0' || c == '\t' || c == '\r' || c == '\n' || c == ' ' || c == '#'; }

std::string Format(const char* format, const std::string& a) {
  // Room for 638 bytes; snprintf cuts a longer message, for instance one with a very long path,
  // and still terminates it.
  char text[kConfigTextMax * 2 + 128];
  std::snprintf(text, sizeof text, format, a.c_str());
  return text;
}

// A key as an error message shows it: at most 64 characters, anything unprintable as '?'.
std::string Shown(const std::string& key) {
  std::string shown = key.substr(0, 64);
  for (char& c : shown) {
    if (!std::isprint(static_cast<unsigned char>(c))) c = '?';
  }
  return shown;
}

}  // namespace

bool ParseConfigInt(const std::string& text, int* out) {
  // strtol would skip leading white space by itself, so it has to be refused here.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
  // strtol sets errno on overflow but does not clear it on success, so an old error would look
  // like a bad number.
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  // The INT limits matter where long is wider than int: "3000000000" converts without an error
  // there but must still be refused.
  if (errno != 0 || end == text.c_str() || *end != '\0' || value < INT_MIN || value > INT_MAX) return false;
  *out = static_cast<int>(value);
  return true;
}

bool ParseConfigNumber(const std::string& text, double* out) {
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // No errno test is needed: "1e999" overflows to infinity and fails isfinite, as do "inf" and
  // "nan".
  if (end == text.c_str() || *end != '\0' || !std::isfinite(value)) return false;
  *out = value;
  return true;
}

bool IsConfigTrueText(std::string_view text) { return text.size() == 4 && strncasecmp(text.data(), "TRUE", 4) == 0; }

int ConfigTextToInt(const std::string& text) {
  const long value = std::strtol(text.c_str(), nullptr, 10);
  // Where long is 64 bits wide, "3000000000" becomes 2147483647 here instead of wrapping in the
  // cast.
  return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

double ConfigTextToDouble(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

void CConfig::AddKey(const std::string& name, bool required, const std::string& defaultText) {
  // Names should be unique, since Find stops at the first match and a second entry of the same
  // name would never be set.
  entries_.push_back(CONFIG_ENTRY{false, required, name, defaultText});
}

void CConfig::AddBoolKey(const std::string& name, bool required, bool defaultValue) {
  AddKey(name, required, defaultValue ? "TRUE" : "FALSE");
}

void CConfig::AddIntKey(const std::string& name, bool required, int defaultValue) {
  AddKey(name, required, std::to_string(defaultValue));
}

void CConfig::AddDoubleKey(const std::string& name, bool required, double defaultValue) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", defaultValue);
  AddKey(name, required, text);
}

void CConfig::AddDeprecatedKey(const std::string& name) { deprecatedKeys_.push_back(name); }

bool CConfig::LoadConfig(const std::string& path) {
  lastError_.clear();
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    // A failed stream open need not set errno, hence the fallback.
    lastError_ = std::string("cannot be opened: ") + std::strerror(errno != 0 ? errno : ENOENT);
    AddStatusString(Format("CConfig::LoadConfig: Unable to open configuration file '%s'", path));
    return false;
  }
  const std::vector<CONFIG_ENTRY> before = entries_;
  std::string line;
  currentLine_ = 0;
  while (std::getline(file, line)) {
    ++currentLine_;
    if (!ParseLine(line)) {
      // The prefix must be built before currentLine_ is reset.
      lastError_ = "line " + std::to_string(currentLine_) + ": " + lastError_;
      currentLine_ = 0;
      AddStatusString("CConfig::LoadConfig: ParseLine(...) failed");
      entries_ = before;
      return false;
    }
  }
  currentLine_ = 0;
  if (!AllParametersInitialized()) {
    // AllParametersInitialized only logs the missing name, so the same first entry is looked up
    // again for lastError_.
    for (const CONFIG_ENTRY& entry : entries_) {
      if (entry.required && !entry.set) {
        lastError_ = "the required key " + entry.name + " is not given";
        break;
      }
    }
    AddStatusString("CConfig::LoadConfig: Not all parameters initialized");
    entries_ = before;
    return false;
  }
  AddStatusString("Configuration file processed OK");
  return true;
}

bool CConfig::ParseLine(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && line[i] != '=' && !EndsText(line[i])) ++i;
  const std::string key(line.substr(0, i));
  size_t valueStart = line.size();
  // Searching on from the key's end lets "GAIN =5" give "5". "GAIN = 5" gives an empty value,
  // because the blank after '=' ends it at once.
  const size_t equals = line.find('=', i);
  if (equals != std::string_view::npos) valueStart = equals + 1;
  size_t j = valueStart;
  while (j < line.size() && !EndsText(line[j])) {
    if (line[j] == '=') valueStart = j + 1;  // a further '=' starts the value again
    ++j;
  }
  // Empty when there is no '=' or nothing follows the last one: "A=B=C" gives "C", "A=B=" gives
  // "".
  const std::string value = valueStart < j ? std::string(line.substr(valueStart, j - valueStart)) : std::string();
  return ProcessKeyVal(key, value);
}

bool CConfig::ProcessKeyVal(const std::string& key, const std::string& value) {
  // Blank lines and lines starting with '#' arrive here with an empty key.
  if (key.empty()) return true;
  const std::string shownKey = key.substr(0, kConfigTextMax), shownValue = value.substr(0, kConfigTextMax);
  AddStatusString("key=[" + shownKey + "] ; val=[" + shownValue + "]");
  if (CONFIG_ENTRY* entry = Find(key)) {
    // Too long a value is refused, not cut; only the log shows shortened text.
    if (value.size() > kConfigTextMax) {
      AddStatusString(Format("CConfig::ProcessKeyVal: Value of [%s] is too long", key));
      lastError_ = "the value of " + key + " is too long";
      return false;
    }
    // A key given twice keeps its last value and that line's number.
    entry->value = value;
    entry->set = true;
    entry->line = currentLine_;
    return true;
  }
  // Checked after the entries, so a key registered both ways is still stored.
  if (std::find(deprecatedKeys_.begin(), deprecatedKeys_.end(), key) != deprecatedKeys_.end()) {
    AddStatusString(Format("CConfig::ProcessKeyVal: [%s] is deprecated.", key));
    return true;
  }
  AddStatusString(Format("CConfig::ProcessKeyVal: Unrecognized key [%s]", shownKey));
  lastError_ = "unrecognized key [" + Shown(key) + "]";
  return false;
}

bool CConfig::AllParametersInitialized() const {
  for (const CONFIG_ENTRY& entry : entries_) {
    if (entry.required && !entry.set) {
      AddStatusString(Format("CConfig::AllParametersInitialized: Error: [%s] not specified", entry.name));
      return false;
    }
  }
  return true;
}

std::optional<std::string> CConfig::GetValue(const std::string& key) const {
  if (const CONFIG_ENTRY* entry = Find(key)) return entry->value;
  AddStatusString(Format("CConfig::GetValue: Warning: Key '%s' not found. Using default value.",
                         key.substr(0, kConfigTextMax)));
  return std::nullopt;
}

bool CConfig::ReadBool(const std::string& key, bool& out) const {
  const auto text = GetValue(key);
  if (!text) return false;
  // Anything but TRUE, such as "1" or an empty text, reads as false and still counts as found.
  out = IsConfigTrueText(*text);
  return true;
}

bool CConfig::ReadInt(const std::string& key, int& out) const {
  const auto text = GetValue(key);
  if (!text) return false;
  out = ConfigTextToInt(*text);
  return true;
}

bool CConfig::ReadDouble(const std::string& key, double& out) const {
  const auto text = GetValue(key);
  if (!text) return false;
  out = ConfigTextToDouble(*text);
  return true;
}

CONFIG_ENTRY* CConfig::Find(const std::string& name) {
  const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const CONFIG_ENTRY& e) { return e.name == name; });
  // The pointer goes into entries_, so adding a key or restoring the entries can invalidate it.
  return it == entries_.end() ? nullptr : &*it;
}

const CONFIG_ENTRY* CConfig::Find(const std::string& name) const {
  const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const CONFIG_ENTRY& e) { return e.name == name; });
  return it == entries_.end() ? nullptr : &*it;
}
