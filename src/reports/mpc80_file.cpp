// Reading and writing files of MPC 80-column observation lines.
#include "reports/mpc80_file.h"

#include <cstdlib>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/atomic_file_writer.h"
#include "core/file_utils.h"
#include "reports/mpc80_line.h"
#include "reports/report_text_utils.h"

namespace {

// Takes `second` as the second line of a satellite, roving or radar observation; false when it
// belongs to another designation.
bool TakeSecondLine(const std::string& text, OBS_FILE_LINE& record) {
  // Brought to 80 columns first, so a short line can be compared and cut by column like a full
  // one.
  const std::string second = MPC80Columns(text.c_str());
  // The raw 12 columns are compared, blanks included, so a designation shifted by one column does
  // not match.
  if (second.compare(0, 12, record.designationField) != 0) return false;
  SetFieldText(record.line2, second);
  if (record.satellite) SetFieldText(record.satellitePosition, ColumnText(second, 33, 69));
  if (record.roving) {
    record.longitude = std::strtod(ColumnText(second, 35, 42).c_str(), nullptr);
    // The file has east longitude from 0 to 360 while the record uses -180 to 180: 255.5 becomes
    // -104.5. RovingSecondLine turns it back when writing.
    if (record.longitude >= 180.0) record.longitude -= 360.0;
    record.latitude = std::strtod(ColumnText(second, 46, 55).c_str(), nullptr);
    record.altitude = static_cast<double>(std::strtol(ColumnText(second, 57, 61).c_str(), nullptr, 10));
  }
  return true;
}

}  // namespace

bool IsMPC80File(const std::string& path) {
  std::string text;
  if (!ReadTextFile(path, text)) return false;
  OBS_FILE_LINE record;
  // Stops at the first line that parses, so header lines before the observations do no harm.
  for (const std::string& line : SplitTextLines(text)) {
    if (ParseMPC80Line(line.c_str(), record)) return true;
  }
  return false;
}

bool ReadMPC1992File(const std::string& path, ObsFileLineList& list) {
  std::string text;
  if (!ReadTextFile(path, text)) return false;
  const std::vector<std::string> lines = SplitTextLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    auto record = std::make_unique<OBS_FILE_LINE>();
    if (!ParseMPC80Line(lines[i].c_str(), *record)) continue;
    if (record->satellite || record->roving || record->radar) {
      // An observation cut off at the end of the file is left out, but reading still counts as
      // successful.
      if (i + 1 >= lines.size()) break;
      // The index moves past the second line whether or not it matches, so that line is not tried
      // as a first line.
      if (!TakeSecondLine(lines[++i], *record)) continue;
    }
    list.push_back(std::move(record));
  }
  return true;
}

bool WriteMPC1992File(const std::string& path, const ObsFileLineList& list, bool append,
                      bool writeLines, bool replaceDesignation, const char* designation) {
  std::string content;
  if (append && FileExists(path)) {
    if (!writeLines) return true;
    // Appending rewrites the whole file, so its present content has to be read first. Leaving on a
    // failed read keeps the old content from being replaced by the new lines alone.
    if (!ReadTextFile(path, content)) return false;
  }
  if (writeLines) {
    for (const auto& record : list) WriteMPC80Line(content, *record, replaceDesignation, designation);
  }
  // Without lines to write, content is still empty here, which is what empties the file.
  return WriteFileAtomic(path, std::span(reinterpret_cast<const uint8_t*>(content.data()), content.size()));
}
