// Parsing and locating the ICQ reference lists.
#include "comets/icq_list.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "core/app_data_paths.h"
#include "core/file_utils.h"

namespace {

// Reads the ICQ code lists and decides which copy of each list is used. A list kind selects a row
// of kICQListFiles, from which its export address and its downloaded, staged and resource paths
// are built. ForEachICQLine splits the text for both the parser and the counter, which differ in
// strictness: parsing tolerates a second tab, counting does not. ChooseICQListFile relies on the
// strict count to accept or reject a download.
constexpr size_t kICQCodeMax = 255;
constexpr size_t kICQDescriptionMax = 2047;

struct ICQListFiles {
  const char* query;     // value of icq_list in the export address
  const char* baseName;  // of the downloaded and staged copies
  const char* resource;  // in the resource folder "000_misc"
};

// Rows must stay in the order of the ICQListKind values, because FilesOf uses the value as the
// index.
constexpr ICQListFiles kICQListFiles[kICQListCount] = {
    {"inst_type", "/download_icq_telescope", "icq_telescope.txt"},
    {"method", "/download_icq_method", "icq_method.txt"},
    {"camera", "/download_icq_camera", "icq_camera.txt"},
    {"chip", "/download_icq_chip", "icq_chip.txt"},
};

const ICQListFiles& FilesOf(ICQListKind kind) { return kICQListFiles[static_cast<int>(kind)]; }

// Calls take(line) for each line of text, without its LF or CR LF.
template <class Take>
void ForEachICQLine(std::string_view text, Take take) {
  // A last line without LF is still passed on, and a final LF adds no empty line after it. The
  // views point into `text`, so `take` must copy what it wants to keep.
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The CR has to go before parsing, or it would end up as the last character of the
    // description.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    take(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

}  // namespace

bool ParseICQListLine(std::string_view line, ICQ_LIST_ENTRY* entry) {
  const size_t tab = line.find('\t');
  if (tab == std::string_view::npos || tab == 0) return false;
  std::string_view description = line.substr(tab + 1);
  // Without a second tab find gives npos, and substr then keeps the whole description.
  description = description.substr(0, description.find('\t'));
  if (description.empty()) return false;
  // The entry is written only after the checks have passed, so a rejected line leaves it
  // unchanged.
  entry->code.assign(line.substr(0, std::min(tab, kICQCodeMax)));
  entry->description.assign(description.substr(0, kICQDescriptionMax));
  return true;
}

bool IsValidICQListLine(std::string_view line) {
  const size_t tab = line.find('\t');
  // "L", tab, "text" is valid; a further tab, even at the very end, makes the line invalid
  // although ParseICQListLine would accept it.
  return tab != std::string_view::npos && tab > 0 && tab + 1 < line.size() &&
         line.find('\t', tab + 1) == std::string_view::npos;
}

std::vector<ICQ_LIST_ENTRY> ParseICQList(std::string_view text) {
  std::vector<ICQ_LIST_ENTRY> entries;
  ForEachICQLine(text, [&](std::string_view line) {
    ICQ_LIST_ENTRY entry;
    if (ParseICQListLine(line, &entry)) entries.push_back(std::move(entry));
  });
  return entries;
}

int CountValidICQListLines(std::string_view text) {
  int count = 0;
  ForEachICQLine(text, [&](std::string_view line) { count += IsValidICQListLine(line) ? 1 : 0; });
  return count;
}

const char* ICQListQueryValue(ICQListKind kind) { return FilesOf(kind).query; }

std::string ICQListUrl(const std::string& baseUrl, ICQListKind kind) {
  return baseUrl + "/api/icq/export_list.api?icq_list=" + ICQListQueryValue(kind) + "&format=nvx";
}

// The base names begin with a slash, so the folder is joined without adding one.
std::string ICQListDownloadedPath(ICQListKind kind) { return GetAppDataDir() + FilesOf(kind).baseName + ".txt"; }

std::string ICQListStagedPath(ICQListKind kind) { return GetAppDataDir() + FilesOf(kind).baseName + "_staged.txt"; }

std::string ICQListResourcePath(ICQListKind kind) {
  std::string path;
  GetResourcePath(std::string("000_misc/") + FilesOf(kind).resource, path);
  return path;
}

std::string ChooseICQListFile(ICQListKind kind) {
  const std::string downloaded = ICQListDownloadedPath(kind);
  std::string text;
  // A readable file is not enough: a web page saved in place of the list has hardly any line with
  // exactly one tab, so it falls short of the minimum and the resource is taken.
  if (ReadTextFile(downloaded, text) && CountValidICQListLines(text) >= kICQListMinValidLines) return downloaded;
  return ICQListResourcePath(kind);
}

std::string GetSelectedICQCode(const std::vector<ICQ_LIST_ENTRY>& list, int index) {
  // An index of -1, or any index into an empty list, gives kICQNoCode.
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return kICQNoCode;
  return list[static_cast<size_t>(index)].code;
}
