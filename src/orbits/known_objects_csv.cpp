// Texts of placed known objects: table cells, the listing file and the export file.
#include "orbits/known_objects_csv.h"

#include <cmath>
#include <cstring>
#include <span>

#include "core/atomic_file_writer.h"
#include "core/sexagesimal.h"

namespace {

// Turns one known object into a table cell, a listing line or an export line, using the same small
// text helpers for each. The listing writes "---" for a missing magnitude or distance and leaves
// number and name unquoted; the export leaves missing values empty and quotes both texts. The
// export is put together in memory and handed over as one block.
std::string PrintfText(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// "---" for no value (magnitudes above 100, distance 0).
std::string KnownMagText(const OBJ_KNOWN& object, const char* none) {
  return object.mag > 100 ? none : PrintfText("%.1f", object.mag);
}

// The caller chooses the text for a missing value, since the table and the listing want a visible
// mark and the export an empty field.
std::string KnownDistText(const OBJ_KNOWN& object, const char* none) {
  return object.distance == 0 ? none : PrintfText("%.3f", object.distance);
}

std::string KnownRADecText(bool isRA, double value) {
  char text[kRADecTextSize];
  FormatRADec(text, isRA, false, false, false, value);
  return text;
}

// The cast drops the fraction toward zero, so 12.9 gives 12.
std::string WholePixelText(double value) { return std::to_string(static_cast<int>(value)); }

// A CSV field in double quotes, every quote inside doubled.
std::string QuotedCsvField(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    out += c;
    // The character itself is already added, so this makes the pair that CSV readers take as one
    // quote inside a quoted field.
    if (c == '"') out += '"';
  }
  out += '"';
  return out;
}

}  // namespace
std::string KnownObjectNumberText(const OBJ_KNOWN& object) {
  // A text that fills the whole field has no terminating zero; the bounded length keeps the read
  // inside it.
  return std::string(object.number, strnlen(object.number, sizeof object.number));
}

std::string KnownObjectNameText(const OBJ_KNOWN& object) {
  return std::string(object.name, strnlen(object.name, sizeof object.name));
}

std::string KnownObjectCellText(KnownObjectColumn column, int index, const OBJ_KNOWN& object) {
  switch (column) {
    // The index counts from 0, the shown item number from 1.
    case KnownObjectColumn::kItem: return std::to_string(index + 1);
    case KnownObjectColumn::kSpeed: return PrintfText("%.4f", object.speed);
    case KnownObjectColumn::kPA: return PrintfText("%.2f", object.pa);
    case KnownObjectColumn::kMag: return KnownMagText(object, "---");
    case KnownObjectColumn::kDist: return KnownDistText(object, "---");
    case KnownObjectColumn::kNumber: return KnownObjectNumberText(object);
    case KnownObjectColumn::kName: return KnownObjectNameText(object);
    case KnownObjectColumn::kX: return WholePixelText(object.x);
    case KnownObjectColumn::kY: return WholePixelText(object.y);
    case KnownObjectColumn::kRA: return KnownRADecText(true, object.ra);
    case KnownObjectColumn::kDec: return KnownRADecText(false, object.dec);
  }
  // Reached only with a value outside the enumeration, since every column returns above.
  return {};
}

std::string ImgKnownObjCsvLine(int item, const OBJ_KNOWN& object) {
  // Room for 511 characters and the zero. snprintf cuts anything longer, line end included, so
  // wider fields need a larger buffer.
  char line[512];
  // The temporary strings behind the c_str() calls live until the end of this statement, by which
  // time snprintf has copied them.
  std::snprintf(line, sizeof line, "%i,%f,%.2f,%s,%s,%s,%s,%i,%i,%s,%s\r\n", item, object.speed, object.pa,
                KnownMagText(object, "---").c_str(), KnownDistText(object, "---").c_str(),
                KnownObjectNumberText(object).c_str(), KnownObjectNameText(object).c_str(), static_cast<int>(object.x),
                static_cast<int>(object.y), KnownRADecText(true, object.ra).c_str(),
                KnownRADecText(false, object.dec).c_str());
  return line;
}

// With speed 0.5, position angle 90, magnitude 120 and distance 0 the line begins
// "0.500000,90.00,,,": the two unknown values keep their commas, so the later columns stay in
// place.
std::string KnownObjectsExportLine(const OBJ_KNOWN& object) {
  std::string line = PrintfText("%f", object.speed) + "," + PrintfText("%.2f", object.pa) + ",";
  line += KnownMagText(object, "") + "," + KnownDistText(object, "") + ",";
  line += QuotedCsvField(KnownObjectNumberText(object)) + "," + QuotedCsvField(KnownObjectNameText(object)) + ",";
  line += WholePixelText(object.x) + "," + WholePixelText(object.y) + ",";
  line += KnownRADecText(true, object.ra) + "," + KnownRADecText(false, object.dec) + "\r\n";
  return line;
}

bool WriteKnownObjectsExport(const std::string& path, const std::vector<const OBJ_KNOWN*>& objects) {
  std::string text = kKnownObjectsExportHeader;
  for (const OBJ_KNOWN* object : objects) {
    // Only the filter's flag is tested here; the flag set by the user's toggle does not keep an
    // object out.
    if ((object->flags & kObjKnownFilteredOut) == 0) text += KnownObjectsExportLine(*object);
  }
  return WriteFileAtomic(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// Takes the shorter way round to 0: 350 gives min(350, 10) = 10, and 190 gives min(190, 170) =
// 170. The added turn lets negative angles down to -360 work too.
double PADistanceFromNorth(double pa) { return std::min(std::fmod(pa + 360.0, 360.0), std::fmod(360.0 - pa, 360.0)); }

int CompareKnownObjectPA(double a, double b, bool byValue) {
  const double ka = byValue ? a : PADistanceFromNorth(a);
  const double kb = byValue ? b : PADistanceFromNorth(b);
  // A value that is not a number is neither less nor greater, so it compares as equal to
  // everything.
  return ka < kb ? -1 : (ka > kb ? 1 : 0);
}
