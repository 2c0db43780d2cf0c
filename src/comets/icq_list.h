// The ICQ reference lists (instrument type, magnitude method, camera, sensor chip): one code, a tab
// and a description per line. Each list comes from the copy downloaded from the COBS service when
// that copy is usable, else from the program's resource file.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The lists by their index in the download order.
enum class ICQListKind : int { kTelescope = 0, kMethod = 1, kCamera = 2, kChip = 3 };
constexpr int kICQListCount = 4;
constexpr std::array<ICQListKind, kICQListCount> kICQListsInDownloadOrder = {
    ICQListKind::kTelescope, ICQListKind::kMethod, ICQListKind::kCamera, ICQListKind::kChip};
// A list file with fewer valid lines is not used.
constexpr int kICQListMinValidLines = 5;
// The code a list choice gives when no entry is chosen.
constexpr const char* kICQNoCode = "??";

struct ICQ_LIST_ENTRY {
  std::string code;         // the text before the first tab, at most 255 characters
  std::string description;  // up to a second tab or the line end, at most 2047 characters
};

// The entry of one line (its line end already removed): false when the line has no tab or the code
// or the description is empty. A second tab ends the description.
bool ParseICQListLine(std::string_view line, ICQ_LIST_ENTRY* entry);
// A valid line has exactly one tab with a non-empty code before it and a description after it.
bool IsValidICQListLine(std::string_view line);
// The entries of a list file's text, in the file's order.
std::vector<ICQ_LIST_ENTRY> ParseICQList(std::string_view text);
// The number of valid lines of a list file's text (LF or CR LF line ends).
int CountValidICQListLines(std::string_view text);

// The query value of the list in the COBS export address ("inst_type", "method", ...).
const char* ICQListQueryValue(ICQListKind kind);
// The export address of the list on the COBS service whose base address is baseUrl.
std::string ICQListUrl(const std::string& baseUrl, ICQListKind kind);
// The downloaded copy ("download_icq_<list>.txt"), the staged copy of a download in progress
// ("download_icq_<list>_staged.txt"), both in the application-data folder, and the resource file
// ("000_misc/icq_<list>.txt").
std::string ICQListDownloadedPath(ICQListKind kind);
std::string ICQListStagedPath(ICQListKind kind);
std::string ICQListResourcePath(ICQListKind kind);
// The downloaded copy when it holds at least kICQListMinValidLines valid lines, else the resource.
std::string ChooseICQListFile(ICQListKind kind);

// The code of the entry at index; kICQNoCode when index is outside the list.
std::string GetSelectedICQCode(const std::vector<ICQ_LIST_ENTRY>& list, int index);
