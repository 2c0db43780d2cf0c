// Observing-sites list.
#include "satellites/sites_list.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "core/app_data_paths.h"
#include "core/text_values.h"
#include "satellites/iod_text.h"

namespace {

constexpr size_t kMaxIdLength = 10;
constexpr size_t kMaxRawLine = 255;
constexpr size_t kMaxObserver = 99;

// Filters out lines whose coordinate fields aren't decimal numbers: "45" fails for lack of a point
// and "lat." for lack of a digit, while "45.0" passes.
bool HasPointAndDigit(const std::string& field) {
  return field.find('.') != std::string::npos &&
         std::any_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string GetSitesFilePath() { return GetAppDataDir() + "/tle_plot_sat_sites.txt"; }

bool LoadSites(SiteList& list) {
  std::ifstream file(GetSitesFilePath(), std::ios::binary);
  if (!file) return false;
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ForEachTextLine(text, [&](std::string_view line) { ParseSiteLine(line, list); });
  return true;
}

void ParseSiteLine(std::string_view line, SiteList& list) {
  if (line.starts_with("#")) return;
  // Five blank-separated fields, then the rest of the line (blanks included) as the sixth.
  std::vector<std::string> fields;
  size_t i = 0;
  // A CR or LF counts as the end, so a line passed with its terminator still gives a clean last
  // field.
  const auto atEnd = [&] { return i >= line.size() || line[i] == '\n' || line[i] == '\r'; };
  while (fields.size() < 5) {
    while (!atEnd() && line[i] == ' ') ++i;
    if (atEnd()) break;
    std::string field;
    while (!atEnd() && line[i] != ' ') field += line[i++];
    fields.push_back(std::move(field));
  }
  // The scan above stops early on a short line. With exactly five fields the line is kept and the
  // observer name stays empty.
  if (fields.size() < 5) return;
  while (!atEnd() && line[i] == ' ') ++i;
  std::string observer;
  while (!atEnd()) observer += line[i++];
  if (fields[0].size() > kMaxIdLength || fields[1].size() > kMaxIdLength) return;
  if (!HasPointAndDigit(fields[2]) || !HasPointAndDigit(fields[3])) return;
  SITE_ENTRY entry;
  // Only this stored copy is cut; the fields were read from the whole line.
  entry.line = std::string(line.substr(0, kMaxRawLine));
  entry.number = fields[0];
  entry.id = fields[1];
  entry.latitude = TextDoubleValue(fields[2]);
  entry.longitude = TextDoubleValue(fields[3]);
  entry.height = TextDoubleValue(fields[4]);
  entry.observer = observer.substr(0, kMaxObserver);
  list.push_back(std::move(entry));
}

// Numbers are compared as text, so "0433" and "433" are different sites. The pointer refers into
// list and is invalid once list grows, for example through ParseSiteLine or LoadSites.
const SITE_ENTRY* FindSite(const SiteList& list, std::string_view number) {
  const auto it = std::find_if(list.begin(), list.end(), [&](const SITE_ENTRY& e) { return e.number == number; });
  return it == list.end() ? nullptr : &*it;
}
