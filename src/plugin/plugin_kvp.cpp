// The key/value store and its file. Reading takes the text line by line (split at line feeds),
// each line trimmed of white space; empty lines, lines starting with "#" and lines without "="
// are skipped; the key is the trimmed text before the first "=", the value the trimmed text after
// it; an empty key is skipped and a later line of a key replaces an earlier one.
#include "plugin/plugin_kvp.h"

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <locale>
#include <span>
#include <sstream>

#include <locale.h>

#include "core/app_data_paths.h"
#include "core/atomic_file_writer.h"
#include "core/file_utils.h"

namespace {

// The set is written out, so trimming does not depend on the locale. It holds the carriage return,
// so a line "a=1\r" from a file with CRLF endings gives the value "1".
constexpr std::string_view kKvpWhiteSpace = " \t\n\v\f\r";

std::string_view TrimKvp(std::string_view text) {
  const size_t first = text.find_first_not_of(kKvpWhiteSpace);
  // Blank text ends here, because substr with npos as its start would throw. The result is a view
  // into the caller's text and must not outlive it.
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(kKvpWhiteSpace);
  return text.substr(first, last - first + 1);
}

}  // namespace

bool IsValidPluginKvpLabel(std::string_view label) {
  for (char c : label) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

bool CPluginKVP::Load(const std::string& label) {
  // The old state is cleared before any check, so a failed load never leaves the pairs or path of
  // an earlier label behind.
  label_ = label;
  values_.clear();
  filePath_.clear();
  if (!IsValidPluginKvpLabel(label)) return false;
  const std::string folder = GetAppDataDir() + "/plugins/";
  CreateDir(folder);
  // The path is set before the read: when the file does not exist yet, Load returns false but a
  // later Save can still create it.
  filePath_ = folder + "kvp_" + label + ".txt";
  std::string text;
  if (!ReadTextFile(filePath_, text)) return false;
  ParseText(text);
  return true;
}

void CPluginKVP::ParseText(std::string_view text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = TrimKvp(text.substr(start, end - start));
    // The last line may lack a line feed; end is then the text's size. The start must move on
    // before the skips below, or a skipped line would be read forever.
    start = end + 1;
    if (line.empty() || line.front() == '#') continue;
    // Only the first "=" splits, so "a=b=c" gives the key "a" and the value "b=c".
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = TrimKvp(line.substr(0, equals));
    if (key.empty()) continue;
    values_[std::string(key)] = std::string(TrimKvp(line.substr(equals + 1)));
  }
}

std::string CPluginKVP::FormatText() const {
  std::string out = "# Norvex Plugin KVP\n# Plugin: " + label_ + "\n\n";
  for (const auto& [key, value] : values_) out += key + "=" + value + "\n";
  return out;
}

bool CPluginKVP::Save() const {
  if (filePath_.empty()) return false;
  const std::string text = FormatText();
  return WriteFileAtomic(filePath_, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::string CPluginKVP::GetString(const std::string& key, const std::string& fallback) const {
  const auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

long long CPluginKVP::GetInt(const std::string& key, long long fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const char* text = it->second.c_str();
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(text, &end, 10);
  // strtoll does not clear errno, hence the reset above. 3000000000 fits a long long but exceeds
  // INT_MAX and gives the fallback, while "12abc" gives 12.
  if (end == text || errno == ERANGE || value < INT_MIN || value > INT_MAX) return fallback;
  return value;
}

double CPluginKVP::GetDouble(const std::string& key, double fallback) const {
  // The locale is made once and kept, so "." is the decimal point whatever locale the process has
  // set.
  static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
  const auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const char* text = it->second.c_str();
  char* end = nullptr;
  const double value = strtod_l(text, &end, cLocale);
  return end == text ? fallback : value;
}

bool CPluginKVP::GetBool(const std::string& key, bool fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  std::string text(TrimKvp(it->second));
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (text == "1" || text == "true" || text == "yes" || text == "on") return true;
  if (text == "0" || text == "false" || text == "no" || text == "off") return false;
  // Text outside both word lists, such as "2", gives the fallback, not true.
  return fallback;
}

void CPluginKVP::SetDouble(const std::string& key, double value) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  // 17 digits let a double survive the trip to text and back; the classic locale keeps the decimal
  // point that GetDouble expects.
  out.precision(17);
  out << value;
  values_[key] = out.str();
}
