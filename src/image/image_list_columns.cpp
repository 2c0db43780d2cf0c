// Cell texts of the image list table.
#include "image/image_list_columns.h"

#include <cstdio>

#include "image/img_mgr_entry.h"
#include "image/line_ephemeris.h"

namespace {

// Turns one list entry and a column identifier into the text of a table cell. Identifiers
// beginning with "EPH_" are answered from the entry's optional ephemeris line, the others from the
// entry itself. Columns are matched by exact, case-sensitive strings, so the identifier list, the
// two lookup chains and the centring test must agree on spelling.
std::string FormatImageListCell(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string FormatImageListInt(int value) { return std::to_string(value); }

// The caller has already checked that an ephemeris line exists. The formats set the decimals: "%f"
// shows 12.5 as 12.500000, "%.2f" as 12.50.
std::string EphemerisCellText(const LINE_EPHEMERIS& eph, const std::string& column) {
  if (column == "EPH_DATE") return FormatEphemerisDay(&eph);
  if (column == "EPH_RA") return FormatImageListCell("%f", eph.ra);
  if (column == "EPH_DE") return FormatImageListCell("%f", eph.dec);
  if (column == "EPH_MAG") return FormatImageListCell("%.2f", eph.magVis);
  if (column == "EPH_SPD") return FormatImageListCell("%f", eph.motionRate);
  if (column == "EPH_PA") return FormatImageListCell("%.2f", eph.motionPA);
  if (column == "EPH_ALT") return FormatImageListCell("%.2f", eph.elevation);
  if (column == "EPH_AZ") return FormatImageListCell("%.2f", eph.azimuth);
  if (column == "EPH_X") return FormatImageListCell("%.2f", eph.pixelX);
  if (column == "EPH_Y") return FormatImageListCell("%.2f", eph.pixelY);
  if (column == "EPH_IN_FOV") {
    switch (eph.inImage) {
      case EPH_IN_IMAGE_INSIDE: return "Yes";
      case EPH_IN_IMAGE_OUTSIDE: return "No";
      // Any state other than inside or outside reads "Unknown", so an undetermined position is not
      // shown as "No".
      default: return "Unknown";
    }
  }
  return {};
}

}  // namespace

const std::vector<std::string>& ImageListColumnIds() {
  // The order here is the table order. An identifier added without a matching branch below gives
  // blank cells, not an error.
  static const std::vector<std::string> kIds = {
      "Num",     "Path",   "ExpTime", "DeltaTime", "TotalElapsed", "DateObs", "HasWCS", "Width",
      "Height",  "bpp",    "Filter",  "EPH_DATE",  "EPH_RA",       "EPH_DE",  "EPH_MAG", "EPH_SPD",
      "EPH_PA",  "EPH_ALT", "EPH_AZ", "EPH_X",     "EPH_Y",        "EPH_IN_FOV"};
  return kIds;
}

std::string ImageListCellText(const IMG_MGR_ENTRY& entry, const std::string& column) {
  // This prefix test must stay ahead of the rest, as it guards the dereference: an entry without
  // an ephemeris stops at "---".
  if (column.rfind("EPH_", 0) == 0) return entry.ephemeris ? EphemerisCellText(*entry.ephemeris, column) : "---";
  // The stored index counts from 0 and the table from 1, so index 0 shows "1".
  if (column == "Num") return FormatImageListInt(entry.listIndex + 1);
  if (column == "Path") return entry.path;
  if (column == "ExpTime") return FormatImageListCell("%f", entry.exposure);
  if (column == "DeltaTime") return FormatImageListCell("%f", entry.deltaMinutes);
  if (column == "TotalElapsed") return FormatImageListCell("%f", entry.elapsedMinutes);
  if (column == "DateObs") return entry.dateTimeText;
  if (column == "HasWCS") return entry.hasWCS ? "Yes" : "No";
  if (column == "Width") return FormatImageListInt(entry.width);
  if (column == "Height") return FormatImageListInt(entry.height);
  if (column == "bpp") return FormatImageListInt(entry.bitpix);
  if (column == "Filter") return entry.filter;
  return {};
}

bool IsImageListColumnCentred(const std::string& column) {
  return column == "Num" || column == "HasWCS" || column == "bpp" || column == "Filter";
}
