// Archiving submitted reports and finding observation lines already archived.
#include "reports/report_archive.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <unordered_set>

#include "core/app_data_paths.h"
#include "core/file_utils.h"
#include "core/format_text.h"

namespace fs = std::filesystem;

namespace {

// Stores each submitted report in a new file under year and month folders, and tells whether a
// report's observation lines were archived before. The duplicate check runs the same line
// extraction over the report and over the archived files, so both sides are cut and stripped alike
// before whole lines are compared.
constexpr size_t kArchiveLinePiece = 4094;

bool IsDigitAt(std::string_view s, size_t i) { return i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); }

bool AllDigitsAt(std::string_view s, std::initializer_list<size_t> positions) {
  for (size_t i : positions) {
    if (!IsDigitAt(s, i)) return false;
  }
  return true;
}

// Creates the file only when no file of that name exists; true when it was written whole.
bool WriteNewArchiveFile(const fs::path& path, std::string_view text) {
  // The x mode makes fopen fail on an existing file, so a name taken between the caller's check
  // and this call is not overwritten.
  FILE* file = std::fopen(path.c_str(), "wbx");
  if (!file) return false;
  const bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fwrite("\r\n", 1, 2, file) == 2;
  const bool closed = std::fclose(file) == 0;
  // A partly written file is removed, which also lets the caller tell a write failure from a name
  // already taken.
  if (!(ok && closed)) std::remove(path.c_str());
  return ok && closed;
}

std::vector<fs::path> SubFolders(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const std::string& name : GetDirectoryContents(dir.string(), false)) {
    if (DirExists((dir / name).string())) out.push_back(dir / name);
  }
  return out;
}

}  // namespace

std::string ReportArchiveDir() { return GetAppDataDir() + "/" + kReportArchiveFolderName; }

bool ArchiveReportText(const std::string& archiveDir, std::string_view text, std::time_t now, std::string& path,
                       std::string& error) {
  std::tm t{};
  localtime_r(&now, &t);
  const int year = t.tm_year + 1900;
  const int month = t.tm_mon + 1;
  const fs::path folder = fs::path(archiveDir) / FormatText("%i", year) / FormatText("%02i", month);
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder)) {
    error = "Could not create archive folder " + folder.string();
    return false;
  }
  const std::string stem =
      FormatText("%i-%02i-%02i_%02i%02i%02i", year, month, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  // A second report at 2024-03-05 06:07:08 becomes 2024-03-05_060708_2.txt; after _999 the call
  // gives up with an error.
  for (int copy = 1; copy < 1000; ++copy) {
    const fs::path candidate = folder / (copy == 1 ? stem + ".txt" : FormatText("%s_%i.txt", stem.c_str(), copy));
    if (fs::exists(candidate, ec)) continue;
    if (WriteNewArchiveFile(candidate, text)) {
      path = candidate.string();
      return true;
    }
    // If the name exists now, another writer took it first and the next number is tried; if not,
    // the writing itself failed and the loop ends.
    if (!fs::exists(candidate, ec)) {
      error = "Could not write archive file " + candidate.string();
      return false;
    }
  }
  error = "Could not write archive file in " + folder.string();
  return false;
}

bool IsMPCObservationLine(std::string_view line) {
  // Positions count from zero, so "2024 03 05." must start at index 15. The size test comes first
  // because the later indexing has no bounds check.
  return line.size() >= 26 && AllDigitsAt(line, {15, 16, 17, 18, 20, 21, 23, 24}) && line[19] == ' ' &&
         line[22] == ' ' && line[25] == '.';
}

bool IsADESObservationLine(std::string_view line) {
  // Here p is the colon before the seconds and b the start of the date 16 characters earlier: in
  // 2024-03-05T06:07:08 b is 0 and p is 16. The character between hours and minutes is not
  // checked.
  for (size_t p = 16; p + 2 < line.size(); ++p) {
    if (line[p] != ':') continue;
    const size_t b = p - 16;
    if (AllDigitsAt(line, {b, b + 1, b + 2, b + 3, b + 5, b + 6, b + 8, b + 9, b + 11, b + 12, b + 14, b + 15,
                           p + 1, p + 2}) &&
        line[b + 4] == '-' && line[b + 7] == '-' && line[b + 10] == 'T') {
      return true;
    }
  }
  return false;
}

std::vector<std::string> ObservationLinesOf(std::string_view text) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t nl = text.find('\n', pos);
    const size_t lineEnd = nl == std::string_view::npos ? text.size() : nl + 1;
    for (size_t start = pos; start < lineEnd; start += kArchiveLinePiece) {
      std::string piece(text.substr(start, std::min(kArchiveLinePiece, lineEnd - start)));
      StripLineEnd(piece.data());
      // Stripping works on the C string and cannot change the string's size, so the size is set
      // again from the terminating NUL; leftover characters would defeat the equality test of the
      // duplicate search.
      piece.resize(std::char_traits<char>::length(piece.c_str()));
      if (IsMPCObservationLine(piece) || IsADESObservationLine(piece)) out.push_back(std::move(piece));
    }
    pos = lineEnd;
  }
  return out;
}

bool IsPossibleDuplicate(std::string_view reportText, const std::string& archiveDir) {
  const std::vector<std::string> reportLines = ObservationLinesOf(reportText);
  if (reportLines.empty()) return false;
  const std::unordered_set<std::string> wanted(reportLines.begin(), reportLines.end());
  for (const fs::path& year : SubFolders(archiveDir)) {
    for (const fs::path& month : SubFolders(year)) {
      for (const std::string& name : GetDirectoryContents(month.string(), true)) {
        std::string text;
        // An unreadable file is skipped, so false means no match in the files that could be read.
        if (!ReadTextFile((month / name).string(), text)) continue;
        for (const std::string& line : ObservationLinesOf(text)) {
          if (wanted.count(line)) return true;
        }
      }
    }
  }
  return false;
}
