// Listing the archived reports.
#include "reports/submitted_reports.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "core/file_utils.h"
#include "core/format_text.h"

namespace fs = std::filesystem;

namespace {

// The decimal number of name[pos, pos+len) (what of it lies within the name); 0 when none.
int32_t NameNumberAt(const std::string& name, size_t pos, size_t len) {
  if (pos >= name.size()) return 0;
  const std::string piece = name.substr(pos, len);
  return static_cast<int32_t>(std::strtol(piece.c_str(), nullptr, 10));
}

void WalkArchiveFolder(const fs::path& dir, std::vector<SUBMITTED_REPORT_MPC>& out) {
  std::vector<std::string> names = GetDirectoryContents(dir.string(), false);
  // Names in order, so that reports of the same second keep one order from run to run.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    const fs::path path = dir / name;
    if (DirExists(path.string())) {
      WalkArchiveFolder(path, out);
      continue;
    }
    SUBMITTED_REPORT_MPC record{};
    CopyTextBounded(record.path, path.c_str(), sizeof record.path);
    ParseSubmittedReportName(name, record);
    out.push_back(record);
  }
}

}  // namespace

void ParseSubmittedReportName(const std::string& fileName, SUBMITTED_REPORT_MPC& record) {
  record.year = NameNumberAt(fileName, 0, 4);
  record.month = NameNumberAt(fileName, 5, 2);
  record.day = NameNumberAt(fileName, 8, 2);
  record.hour = NameNumberAt(fileName, 11, 2);
  record.minute = NameNumberAt(fileName, 13, 2);
  record.second = NameNumberAt(fileName, 15, 2);
  record.unused = 0;
  // timegm normalizes the zeros a name that is no date gives.
  std::tm t{};
  t.tm_year = record.year - 1900;
  t.tm_mon = record.month - 1;
  t.tm_mday = record.day;
  t.tm_hour = record.hour;
  t.tm_min = record.minute;
  t.tm_sec = record.second;
  record.time = static_cast<int64_t>(timegm(&t));
}

std::vector<SUBMITTED_REPORT_MPC> ListSubmittedReports(const std::string& archiveDir) {
  std::vector<SUBMITTED_REPORT_MPC> out;
  WalkArchiveFolder(archiveDir, out);
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.time > b.time; });
  return out;
}

std::string SubmittedReportDateText(const SUBMITTED_REPORT_MPC& r) {
  return FormatText("%i-%02i-%02i %02i:%02i:%02i", r.year, r.month, r.day, r.hour, r.minute, r.second);
}
