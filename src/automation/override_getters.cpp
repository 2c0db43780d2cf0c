// The override getters over the installed configuration source.
#include "automation/override_getters.h"

#include <algorithm>
#include <climits>
#include <mutex>
#include <strings.h>

#include "automation/config.h"

namespace {

// Answers override lookups through one process-wide source function. The text lookup is the single
// gate: the typed getters all go through it, and leave the caller's value alone when it yields
// nothing, so settings loaded beforehand stay in force.
std::mutex g_sourceMutex;  // guards g_source
std::function<const CConfig*()> g_source;

}  // namespace

void SetOverrideConfigSource(std::function<const CConfig*()> source) {
  std::lock_guard<std::mutex> lock(g_sourceMutex);
  g_source = std::move(source);
}

std::optional<std::string> GetOverrideValue(const std::string& key) {
  const CConfig* config = nullptr;
  {
    // The source runs while the lock is held, so it must not call back into these functions: the
    // mutex is not recursive.
    std::lock_guard<std::mutex> lock(g_sourceMutex);
    if (g_source) config = g_source();
  }
  if (config == nullptr) return std::nullopt;
  std::optional<std::string> text = config->GetValue(key);
  if (text && strcasecmp(text->c_str(), "CURRENT_VALUE") == 0) return std::nullopt;
  return text;
}

bool GetOverrideInt(const std::string& key, int& out, int offset) {
  const auto text = GetOverrideValue(key);
  if (!text) return false;
  // Adding in 64 bits avoids overflow: INT_MAX with offset 1 is clamped back to INT_MAX, and "5"
  // with offset -1 gives 4.
  const long long sum = static_cast<long long>(ConfigTextToInt(*text)) + offset;
  out = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
  return true;
}

bool GetOverrideDouble(const std::string& key, double& out) {
  const auto text = GetOverrideValue(key);
  if (!text) return false;
  out = ConfigTextToDouble(*text);
  return true;
}

bool GetOverrideBool(const std::string& key, bool& out) {
  const auto text = GetOverrideValue(key);
  if (!text) return false;
  out = IsConfigTrueText(*text);
  return true;
}
