// Override and noise edits of IOD report texts.
#include "satellites/iod_report_edits.h"

#include "core/fixed_columns.h"
#include "satellites/iod_line.h"
#include "satellites/iod_text.h"
#include "satellites/settings_report_iod.h"

namespace {

// Edits report text line by line, leaving lines that are not observations as they are. The
// override path cuts the text so that each piece keeps its own line end, then writes settings into
// fixed columns. The noise path parses each line, shifts its values and has the time and angle
// columns written again.
constexpr size_t kShortestOverriddenLine = 64;

}  // namespace

std::string CopyFieldPadded(std::string_view text, size_t width) {
  std::string out(width, ' ');
  for (size_t i = 0; i < width && i < text.size(); ++i) {
    const char c = text[i];
    // Stopping here leaves the rest blank, so "AB\nCD" at width 5 gives "AB" and three blanks, and
    // a short value fully replaces a longer one.
    if (c == '\0' || c == '\r' || c == '\n') break;
    out[i] = c;
  }
  return out;
}

std::string GetIODObjectNumber(std::string_view line) { return std::string(line.substr(0, 5)); }

void ApplySettingsToIODLine(const SETTINGS_REPORT_IOD& settings, std::string& line) {
  if (line.size() < kShortestOverriddenLine) return;
  // The line end is split off because the length test counts it: in a 64-character line ending in
  // CR LF, columns 63-64 are the line end itself, and the position uncertainty would overwrite it.
  const size_t end = line.find_first_of("\r\n");
  std::string body = line.substr(0, end);
  const std::string lineEnd = end == std::string::npos ? std::string() : line.substr(end);
  bool isStation = false;
  std::string number;
  if (body.starts_with('#') || IsTLELine(body) || ParseStationLine(body, &isStation, &number)) return;
  if (settings.overrideObjectNumber) PutColumnText(body, 1, CopyFieldPadded(settings.objectNumber, 5));
  if (settings.overrideDesignation) PutColumnText(body, 7, CopyFieldPadded(settings.designation, 9));
  if (settings.overrideStation) PutColumnText(body, 17, CopyFieldPadded(settings.station, 4));
  if (settings.overrideStatus) PutColumnText(body, 22, std::string(1, GetIODStatusCode(settings.statusIndex)));
  if (settings.overrideTimeUnc) PutColumnText(body, 42, GetIODTimeUncCode(settings.timeUncIndex));
  if (settings.overridePosUnc) PutColumnText(body, 63, GetIODPosUncCode(settings.posUncIndex));
  if (settings.overrideOptical) PutColumnText(body, 66, std::string(1, GetIODOpticalCode(settings.opticalIndex)));
  line = body + lineEnd;
}

std::string RewriteIODTextWithSettings(const SETTINGS_REPORT_IOD& settings, std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t start = 0;
  while (start < text.size()) {
    // The piece includes its line feed; a last line without one runs to the end of the text and
    // gains none.
    size_t next = text.find('\n', start);
    next = next == std::string_view::npos ? text.size() : next + 1;
    std::string line(text.substr(start, next - start));
    ApplySettingsToIODLine(settings, line);
    out += line;
    start = next;
  }
  return out;
}

std::string AddNoiseToIODText(IODNoiseKind kind, double amount, std::string_view text) {
  std::string out;
  ForEachTextLine(text, [&](std::string_view view) {
    std::string line(view);
    char angleCode = 0;
    std::string station;
    double time = 0, ra = 0, dec = 0, magnitude = 0;
    if (ParseIODLine(line, &angleCode, &station, &time, &ra, &dec, &magnitude)) {
      if (kind == IODNoiseKind::kTimeSeconds) {
        time += amount;
      } else {
        ra += amount / 3600.0;
        dec += amount / 3600.0;
        // Flipped only after an accepted line, so skipped lines do not disturb the alternation:
        // with 36 the shifts are +0.01, -0.01, +0.01 degrees.
        amount = -amount;
      }
      // Parsing has already precessed B1950 positions to J2000, and the rewrite sets the epoch
      // code to match, so such a line comes back as J2000.
      SetIODTimeAndAngles(line, angleCode, time, ra, dec);
    }
    out += line;
    out += '\n';
  });
  return out;
}
