// Cell texts, confidence names and colours, and column ordering of the track navigator's table.
#include "review/track_nav_cells.h"

#include <cmath>
#include <cstdio>
#include <iterator>

namespace {

// Supplies what the track table shows and how it sorts: column ids and order, cell texts,
// confidence names and colours, and row comparison. The functions keep no state; each works from a
// TRACK_NAV_ROW or a plain value and picks its case by TrackNavColumn. Texts and comparisons use
// the same row fields, but sorting works on the stored values and not on the formatted text. A new
// column needs an entry in this array and a case in the id, text and comparison switches.
constexpr TrackNavColumn kNavColumns[] = {
    TrackNavColumn::kNum,     TrackNavColumn::kSpeed,   TrackNavColumn::kPA,      TrackNavColumn::kObjSpeed,
    TrackNavColumn::kObjPA,   TrackNavColumn::kObjMag,  TrackNavColumn::kObjNum,  TrackNavColumn::kObjName,
    TrackNavColumn::kObjDist, TrackNavColumn::kX,       TrackNavColumn::kY,       TrackNavColumn::kQuality,
    TrackNavColumn::kConfidence, TrackNavColumn::kDistance};

std::string NavCellNumber(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

template <typename T>
int NavThreeWay(const T& a, const T& b) {
  // Uses only "less than", so values of which neither is less count as equal, a NaN among them.
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

const char* TrackNavColumnId(TrackNavColumn column) {
  switch (column) {
    case TrackNavColumn::kNum: return "Num";
    case TrackNavColumn::kSpeed: return "calcSpeed";
    case TrackNavColumn::kPA: return "calcPA";
    case TrackNavColumn::kObjSpeed: return "ObjSpeed";
    case TrackNavColumn::kObjPA: return "ObjPA";
    case TrackNavColumn::kObjMag: return "ObjMag";
    case TrackNavColumn::kObjNum: return "ObjNum";
    case TrackNavColumn::kObjName: return "ObjName";
    case TrackNavColumn::kObjDist: return "ObjDist";
    case TrackNavColumn::kX: return "X";
    case TrackNavColumn::kY: return "Y";
    case TrackNavColumn::kQuality: return "Quality";
    case TrackNavColumn::kConfidence: return "Confidence";
    case TrackNavColumn::kDistance: return "Distance";
    case TrackNavColumn::kNone: break;
  }
  // Reached for kNone and for a value outside the enumeration.
  return "";
}

const TrackNavColumn* TrackNavColumns(int* count) {
  *count = static_cast<int>(std::size(kNavColumns));
  // The array is static, so the pointer stays valid and the caller must not free it.
  return kNavColumns;
}

const char* TrackNavConfidenceName(int confidence) {
  static const char* const kNames[] = {"---", "None", "Low", "Med", "High"};
  // The range test guards the array; a grade outside 0 to 4 reads like grade 0.
  return confidence >= 0 && confidence <= 4 ? kNames[confidence] : "---";
}

uint32_t TrackNavConfidenceColour(int confidence) {
  // Indexed by the same grades as the names in TrackNavConfidenceName, so both arrays must change
  // together.
  static const uint32_t kColours[] = {0xFFFFFF, 0x808080, 0xFF0000, 0xFFFF00, 0x00FF00};
  return confidence >= 0 && confidence <= 4 ? kColours[confidence] : 0xFFFFFF;
}

std::string TrackNavCellText(const TRACK_NAV_ROW& row, TrackNavColumn column) {
  // Speed and PA must both be 0 for the object to count as absent; one with speed 0 and PA 90
  // still shows its numbers.
  const bool noObject = row.objSpeed == 0 && row.objPA == 0;
  switch (column) {
    // Stored from 0 and shown from 1.
    case TrackNavColumn::kNum: return std::to_string(row.num + 1);
    case TrackNavColumn::kSpeed: return NavCellNumber("%.2f", row.calcSpeed);
    // A PA of 0 is a real direction, so the dashes appear only when the speed is 0 too.
    case TrackNavColumn::kPA: return row.calcSpeed == 0 && row.calcPA == 0 ? "---" : NavCellNumber("%.1f", row.calcPA);
    case TrackNavColumn::kObjSpeed: return noObject ? "---" : NavCellNumber("%.2f", row.objSpeed);
    case TrackNavColumn::kObjPA: return noObject ? "---" : NavCellNumber("%.1f", row.objPA);
    // A magnitude of exactly 0 stands for none, whatever the object's speed and PA.
    case TrackNavColumn::kObjMag: return row.objMag != 0 ? NavCellNumber("%.1f", row.objMag) : "---";
    case TrackNavColumn::kObjNum: return row.objNumber;
    case TrackNavColumn::kObjName: return row.objName;
    case TrackNavColumn::kObjDist: return noObject ? "---" : NavCellNumber("%.3f", row.objDist);
    case TrackNavColumn::kX: return std::to_string(row.x);
    case TrackNavColumn::kY: return std::to_string(row.y);
    case TrackNavColumn::kQuality: return NavCellNumber("%.2f", row.quality);
    case TrackNavColumn::kConfidence: {
      // A grade given for a reason beyond the stamps says why.
      const std::string note = GradeNoteText(row.gradeNote);
      // With a note, grade 2 reads "Low: " followed by the note; without one, just "Low".
      return note.empty() ? TrackNavConfidenceName(row.confidence)
                          : std::string(TrackNavConfidenceName(row.confidence)) + ": " + note;
    }
    // A negative distance means there is none; 0 is shown as 0.000.
    case TrackNavColumn::kDistance: return row.distance >= 0 ? NavCellNumber("%.3f", row.distance) : "---";
    case TrackNavColumn::kNone: break;
  }
  return "";
}

double TrackNavPADistanceFromNorth(double pa) {
  // The smaller of the turns either way round: 350 gives min(350, 10) = 10, the same as a PA of
  // 10.
  return std::min(std::fmod(pa + 360.0, 360.0), std::fmod(360.0 - pa, 360.0));
}

int CompareTrackNavPA(double a, double b, bool linear) {
  if (linear) return NavThreeWay(a, b);
  // By closeness to north 359 comes before 2, as 1 is less than 2; the linear order puts 2 first.
  return NavThreeWay(TrackNavPADistanceFromNorth(a), TrackNavPADistanceFromNorth(b));
}

// Returns -1, 0 or 1 in ascending order. Cells shown as dashes still sort by the value behind
// them, so a negative distance comes before every real one.
int CompareTrackNavRows(const TRACK_NAV_ROW& a, const TRACK_NAV_ROW& b, TrackNavColumn column, bool linearPA) {
  switch (column) {
    case TrackNavColumn::kNum: return NavThreeWay(a.num, b.num);
    case TrackNavColumn::kSpeed: return NavThreeWay(a.calcSpeed, b.calcSpeed);
    case TrackNavColumn::kPA: return CompareTrackNavPA(a.calcPA, b.calcPA, linearPA);
    case TrackNavColumn::kObjSpeed: return NavThreeWay(a.objSpeed, b.objSpeed);
    // The object's PA is compared as a plain number; linearPA affects only the track's own PA.
    case TrackNavColumn::kObjPA: return NavThreeWay(a.objPA, b.objPA);
    case TrackNavColumn::kObjMag: return NavThreeWay(a.objMag, b.objMag);
    case TrackNavColumn::kObjNum: return NavThreeWay(a.objNumber, b.objNumber);
    case TrackNavColumn::kObjName: return NavThreeWay(a.objName, b.objName);
    case TrackNavColumn::kObjDist: return NavThreeWay(a.objDist, b.objDist);
    case TrackNavColumn::kX: return NavThreeWay(a.x, b.x);
    case TrackNavColumn::kY: return NavThreeWay(a.y, b.y);
    case TrackNavColumn::kQuality: return NavThreeWay(a.quality, b.quality);
    case TrackNavColumn::kConfidence: return NavThreeWay(a.confidence, b.confidence);
    case TrackNavColumn::kDistance: return NavThreeWay(a.distance, b.distance);
    case TrackNavColumn::kNone: break;
  }
  // Without a column all rows compare as equal.
  return 0;
}
