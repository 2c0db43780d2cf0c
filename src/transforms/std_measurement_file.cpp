// Reading and writing standard-star measurement files.
#include "transforms/std_measurement_file.h"

#include <cstdlib>

#include "core/format_text.h"
#include "transforms/transform_names.h"

namespace {

// A line is read at most this many characters at a time; a longer line is read in pieces.
constexpr size_t kLinePiece = 4094;
constexpr double kDefaultAdu = 4000;

double DecimalField(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// The fields of a line piece: runs of commas count as one separator, so empty fields are skipped;
// a piece ending in a comma after text gets one empty last field (its line end).
std::vector<std::string> SplitFields(const std::string& piece) {
  std::vector<std::string> fields;
  std::string current;
  bool inField = false;
  for (char c : piece) {
    if (c == ',') {
      if (inField) fields.push_back(current);
      current.clear();
      inField = false;
    } else {
      current.push_back(c);
      inField = true;
    }
  }
  if (inField) fields.push_back(current);
  else if (!piece.empty() && piece.back() == ',') fields.emplace_back();
  return fields;
}

void ParseLine(const std::string& piece, std::vector<STD_MEASUREMENT>& measurements) {
  const std::vector<std::string> f = SplitFields(piece);
  if (f.size() != 10 && f.size() != 11) return;
  STD_MEASUREMENT m{};
  m.date = DecimalField(f[0]);
  m.imageIndex = std::atoi(f[1].c_str());
  m.filter = GetFilterIndex(f[2].c_str());
  m.ra = DecimalField(f[3]);
  m.dec = DecimalField(f[4]);
  m.stdMag = DecimalField(f[5]);
  m.instMag = DecimalField(f[6]);
  m.errStd = DecimalField(f[7]);
  m.errInst = DecimalField(f[8]);
  m.snr = DecimalField(f[9]);
  m.adu = f.size() == 11 ? DecimalField(f[10]) : kDefaultAdu;
  measurements.push_back(m);
}

}  // namespace

std::string FormatStdMeasurements(const std::vector<STD_MEASUREMENT>& measurements) {
  std::string text;
  for (const STD_MEASUREMENT& m : measurements) {
    text += FormatText("%f,%i,%s,%f,%f,%f,%f,%f,%f,%f,%f\r\n", m.date, m.imageIndex, GetFilterIndexName(m.filter), m.ra,
                       m.dec, m.stdMag, m.instMag, m.errStd, m.errInst, m.snr, m.adu);
  }
  return text;
}

void ParseStdMeasurements(const std::string& text, std::vector<STD_MEASUREMENT>& measurements) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    const size_t lineEnd = end == std::string::npos ? text.size() : end;
    // Pieces of at most kLinePiece characters, each taken as a line.
    for (size_t at = pos; at < lineEnd; at += kLinePiece) {
      std::string piece = text.substr(at, std::min(kLinePiece, lineEnd - at));
      if (!piece.empty() && piece.back() == '\r') piece.pop_back();
      ParseLine(piece, measurements);
    }
    if (end == std::string::npos) break;
    pos = end + 1;
  }
}
