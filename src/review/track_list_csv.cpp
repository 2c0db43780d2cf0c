// Writing and reading the CSV form of a track list.
#include "review/track_list_csv.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "core/atomic_file_writer.h"
#include "core/status_log.h"
#include "orbits/obj_known.h"
#include "review/track_current_motion.h"

namespace {

// Turns tracks into CSV text, writes that text to a file, and splits CSV text back into fields.
// WriteTrackCSV puts the header and then one TrackCsvRow per track into a single string and hands
// it to the atomic writer at the end. TrackCsvHeader and TrackCsvRow share one TRACK_CSV_COLUMNS
// value and must add the same columns in the same order. Reading goes through ReadCsvFile and
// ParseCsvText, which undo the quoting; the apostrophe guard is taken off separately with
// UnguardCsvText.
std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string FormatInt(const char* format, int value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// CsvTextField and UnguardCsvText both rely on this set, so the guard is added and removed for the
// same characters.
bool IsFormulaStart(char c) { return c == '=' || c == '+' || c == '-' || c == '@'; }

// The length is bounded because a field that fills its whole array has no terminator.
std::string FixedText(const char* field, size_t width) { return std::string(field, strnlen(field, width)); }

}  // namespace

TRACK_CSV_COLUMNS TrackCsvColumns(const SETTINGS_TRACK_NAVIGATOR& settings, bool fromMenu) {
  // A menu export ignores applyInAutoRun; an unattended one gets neither optional column unless it
  // is set.
  const bool applies = fromMenu || settings.applyInAutoRun != 0;
  return {applies && settings.includeTrackEnd != 0, applies && settings.includeFlux != 0};
}

std::string TrackCsvHeader(const TRACK_CSV_COLUMNS& columns) {
  // Ten fixed columns; a change here needs the same change in TrackCsvRow, including its runs of
  // empty cells.
  std::string header = "track_no,calcSpeed,calcPA,obj_num,obj_name,obj_dist,X,Y,qual,conf";
  if (columns.trackEnd) header += ",X2,Y2";
  if (columns.flux) header += ",snr1,flux1,snr2,flux2,snr3,flux3";
  return header + "\r\n";
}

// The guard goes inside the quotes: =a"b is written as "'=a""b".
std::string CsvTextField(std::string_view text) {
  std::string field = "\"";
  if (!text.empty() && IsFormulaStart(text.front())) field += '\'';
  for (char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  return field + "\"";
}

std::string UnguardCsvText(std::string_view field) {
  // The apostrophe is dropped only before a formula character, so 'tis keeps its own.
  if (field.size() >= 2 && field[0] == '\'' && IsFormulaStart(field[1])) field.remove_prefix(1);
  return std::string(field);
}

std::string TrackCsvRow(const IMG_TRACK& track, const TRACK_CSV_CONTEXT& context, int row, const TRACK_CSV_COLUMNS& columns) {
  std::string line = FormatInt("%i", row + 1);
  double speed = 0, pa = 0;
  if (ComputeTrackMotion(context.reference, track, &speed, &pa)) {
    line += Format(",%f", speed) + Format(",%f", pa);
  } else {
    // Two empty cells stand for speed and PA, so the later columns stay under their headings.
    line += ",,";
  }
  if (track.knownObject != nullptr) {
    const OBJ_KNOWN& object = *track.knownObject;
    line += "," + CsvTextField(FixedText(object.number, sizeof object.number));
    line += "," + CsvTextField(FixedText(object.name, sizeof object.name));
    line += Format(",%f", track.knownDistance);
  } else {
    // Three empty cells: number, name and distance.
    line += ",,,";
  }
  line += FormatInt(",%i", track.x) + FormatInt(",%i", track.y);
  line += Format(",%f", track.quality) + FormatInt(",%i", track.confidence);
  if (columns.trackEnd) {
    int x2 = 0, y2 = 0;
    TrackPositionAtImage(track, context.imageTimes, -1, &x2, &y2);
    line += FormatInt(",%i", x2) + FormatInt(",%i", y2);
  }
  if (columns.flux) {
    for (int k = 1; k <= 3; ++k) {
      // Both values start at 0 for each aperture and the result of the call is not checked, so
      // without a measurement the cells read 0.00 and 0.
      double flux = 0, snr = 0;
      if (context.measureFlux) context.measureFlux(track, k, &flux, &snr);
      line += Format(",%.2f", snr) + Format(",%.0f", flux);
    }
  }
  return line + "\r\n";
}

bool WriteTrackCSV(const std::string& path, const std::vector<IMG_TRACK*>& tracks, const TRACK_CSV_CONTEXT& context,
                   const TRACK_CSV_COLUMNS& columns) {
  AtomicFileWriter writer(path);
  if (!writer.IsOpen()) return false;
  std::string text = TrackCsvHeader(columns);
  const size_t n = tracks.size();
  double lastReported = 0;
  for (size_t i = 0; i < n; ++i) {
    text += TrackCsvRow(*tracks[i], context, static_cast<int>(i), columns);
    // Progress is reported only with the flux columns, where each row may call the measurement.
    if (!columns.flux) continue;
    const double p = static_cast<double>(i) * 100.0 / static_cast<double>(n);
    if (lastReported == 0 || p >= lastReported + 3) {
      AddStatusString(Format("Exporting...%.1f%%", p));
      lastReported = p;
    }
  }
  // The text is complete before anything is written, and only Commit finishes the export; a
  // failure in either step returns false.
  if (!writer.Write(text.data(), text.size()) || !writer.Commit()) return false;
  if (columns.flux) AddStatusString("Export complete.");
  return true;
}

// Goes through the text once with two states, inside and outside quotes. The line a,"b,c" gives
// the two fields a and b,c. A quote left open takes the rest of the text into its field.
std::vector<std::vector<std::string>> ParseCsvText(std::string_view text) {
  std::vector<std::vector<std::string>> lines;
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  // Tells a blank line, which is skipped, from a line holding only "" or a comma, which has fields
  // although their text is empty.
  bool lineHasContent = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c != '"') {
        field += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        // Skips the second quote of the pair, which would otherwise close the field.
        ++i;
      } else {
        quoted = false;
      }
      continue;
    }
    if (c == '"') {
      quoted = true;
      lineHasContent = true;
    } else if (c == ',') {
      fields.push_back(std::move(field));
      field.clear();
      lineHasContent = true;
    } else if (c == '\r' || c == '\n') {
      // "\r\n" counts as one line end; a lone "\r" ends a line too.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      if (lineHasContent || !field.empty()) {
        fields.push_back(std::move(field));
        lines.push_back(std::move(fields));
      }
      // Also needed after the moves above, since a moved-from string or vector has no specified
      // content.
      fields.clear();
      field.clear();
      lineHasContent = false;
    } else {
      field += c;
      lineHasContent = true;
    }
  }
  // Keeps a last line that has no line end.
  if (lineHasContent || !field.empty()) {
    fields.push_back(std::move(field));
    lines.push_back(std::move(fields));
  }
  return lines;
}

bool ReadCsvFile(const std::string& path, std::vector<std::vector<std::string>>* lines) {
  // Binary mode keeps line breaks inside quoted fields as they were written.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  *lines = ParseCsvText(text);
  return true;
}
