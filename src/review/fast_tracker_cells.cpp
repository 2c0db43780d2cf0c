// Texts and order of the Z.A.Z.O. results table.
#include "review/fast_tracker_cells.h"

#include <cmath>
#include <cstdio>

#include "review/track_nav_cells.h"

namespace {

// Supplies the results table with its column order, column identifiers, cell texts and row
// comparison, all chosen by one column enumerator. Text and order are worked out separately from
// the same row: the text hides missing values behind dashes, while the comparison reads the stored
// fields and ignores what is displayed. A new column therefore needs an entry in this array and a
// case in each of the three switches.
constexpr FastTrackerColumn kFastTrackerColumns[] = {
    FastTrackerColumn::kNum,      FastTrackerColumn::kSpeed,   FastTrackerColumn::kPA,
    FastTrackerColumn::kObjSpeed, FastTrackerColumn::kObjPA,   FastTrackerColumn::kObjNum,
    FastTrackerColumn::kObjName,  FastTrackerColumn::kObjDist, FastTrackerColumn::kOffset,
    FastTrackerColumn::kFirstHit, FastTrackerColumn::kX,       FastTrackerColumn::kY,
    FastTrackerColumn::kNumHits,  FastTrackerColumn::kScore,   FastTrackerColumn::kConfidence,
    FastTrackerColumn::kDistance};

// The format must take exactly one double. A text longer than 63 characters is cut, never written
// past the buffer.
std::string ResultsCellNumber(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The result is three-way so that a caller can sort either way by testing its sign: 2 against 5
// gives -1, 5 against 2 gives 1, equal values give 0.
int CompareResultsValues(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

// The array has static storage, so the caller neither frees it nor needs to copy it; count must
// not be null.
const FastTrackerColumn* FastTrackerColumns(int* count) {
  *count = static_cast<int>(std::size(kFastTrackerColumns));
  return kFastTrackerColumns;
}

const char* FastTrackerColumnId(FastTrackerColumn column) {
  switch (column) {
    case FastTrackerColumn::kNum: return "Num";
    case FastTrackerColumn::kSpeed: return "Speed";
    case FastTrackerColumn::kPA: return "PA";
    case FastTrackerColumn::kObjSpeed: return "ObjSpeed";
    case FastTrackerColumn::kObjPA: return "ObjPA";
    case FastTrackerColumn::kObjNum: return "ObjNum";
    case FastTrackerColumn::kObjName: return "ObjName";
    case FastTrackerColumn::kObjDist: return "ObjDist";
    case FastTrackerColumn::kOffset: return "Offset";
    case FastTrackerColumn::kFirstHit: return "FirstHit";
    case FastTrackerColumn::kX: return "X";
    case FastTrackerColumn::kY: return "Y";
    case FastTrackerColumn::kNumHits: return "NumHits";
    case FastTrackerColumn::kScore: return "Score";
    case FastTrackerColumn::kConfidence: return "Confidence";
    case FastTrackerColumn::kDistance: return "Distance";
  }
  // Reached only by a value that is none of the enumerators.
  return "";
}

std::string FastTrackerCellText(const FAST_TRACKER_ROW& row, FastTrackerColumn column) {
  switch (column) {
    case FastTrackerColumn::kNum: return std::to_string(row.num);
    case FastTrackerColumn::kSpeed: return ResultsCellNumber("%.2f", row.speed);
    case FastTrackerColumn::kPA: return ResultsCellNumber("%.1f", row.pa);
    case FastTrackerColumn::kObjSpeed: return row.matched ? ResultsCellNumber("%.2f", row.objSpeed) : "---";
    case FastTrackerColumn::kObjPA: return row.matched ? ResultsCellNumber("%.1f", row.objPA) : "---";
    case FastTrackerColumn::kObjNum: return row.matched ? row.objNum : "---";
    case FastTrackerColumn::kObjName: return row.matched ? row.objName : "---";
    case FastTrackerColumn::kObjDist: return row.matched ? ResultsCellNumber("%.3f", row.objDist) : "---";
    case FastTrackerColumn::kOffset:
      // Only a satellite match fills the offset, so a row matched to a known object shows dashes
      // here too. With a satellite, -12.34 reads "L 12.3" and 0 reads "E 0.0".
      if (!row.satellite) return "---";
      // A negative offset shows its size after "L", any other after "E".
      return row.offset < 0 ? ResultsCellNumber("L %.1f", std::fabs(row.offset)) : ResultsCellNumber("E %.1f", row.offset);
    case FastTrackerColumn::kFirstHit: return "Img" + std::to_string(row.firstHit);
    case FastTrackerColumn::kX: return ResultsCellNumber("%.0f", row.x);
    case FastTrackerColumn::kY: return ResultsCellNumber("%.0f", row.y);
    case FastTrackerColumn::kNumHits: return std::to_string(row.numHits);
    case FastTrackerColumn::kScore: return std::to_string(row.score);
    case FastTrackerColumn::kConfidence: return TrackNavConfidenceName(row.confidence);
    // The finds store the distance plus one, which leaves 0 free to mean that nothing was
    // measured: 0 gives "---", 1 gives "0.00" and 3.5 gives "2.50".
    case FastTrackerColumn::kDistance: return row.distance < 1 ? "---" : ResultsCellNumber("%.2f", row.distance - 1);
  }
  return "";
}

// Works on stored values, so an offset sorts by its sign and not by its letter: "L 5.0" is -5 and
// comes before "E 1.0" in ascending order.
int CompareFastTrackerRows(const FAST_TRACKER_ROW& a, const FAST_TRACKER_ROW& b, FastTrackerColumn column) {
  switch (column) {
    case FastTrackerColumn::kNum: return CompareResultsValues(a.num, b.num);
    case FastTrackerColumn::kSpeed: return CompareResultsValues(a.speed, b.speed);
    case FastTrackerColumn::kPA: return CompareResultsValues(a.pa, b.pa);
    case FastTrackerColumn::kObjSpeed: return CompareResultsValues(a.objSpeed, b.objSpeed);
    case FastTrackerColumn::kObjPA: return CompareResultsValues(a.objPA, b.objPA);
    // Object numbers are texts and compare byte by byte, so "10" comes before "9".
    case FastTrackerColumn::kObjNum: return a.objNum.compare(b.objNum) < 0 ? -1 : (a.objNum == b.objNum ? 0 : 1);
    case FastTrackerColumn::kObjName: return a.objName.compare(b.objName) < 0 ? -1 : (a.objName == b.objName ? 0 : 1);
    case FastTrackerColumn::kObjDist: return CompareResultsValues(a.objDist, b.objDist);
    case FastTrackerColumn::kOffset: return CompareResultsValues(a.offset, b.offset);
    case FastTrackerColumn::kFirstHit: return CompareResultsValues(a.firstHit, b.firstHit);
    case FastTrackerColumn::kX: return CompareResultsValues(a.x, b.x);
    case FastTrackerColumn::kY: return CompareResultsValues(a.y, b.y);
    case FastTrackerColumn::kNumHits: return CompareResultsValues(a.numHits, b.numHits);
    case FastTrackerColumn::kScore: return CompareResultsValues(a.score, b.score);
    case FastTrackerColumn::kConfidence: return CompareResultsValues(a.confidence, b.confidence);
    case FastTrackerColumn::kDistance: return CompareResultsValues(a.distance, b.distance);
  }
  return 0;
}
