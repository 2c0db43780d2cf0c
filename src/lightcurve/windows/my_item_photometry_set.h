// MyItemPhotometrySet, one row of the photometry window's sets table: the set it shows (not
// owned) and the texts of its cells.
#pragma once

#include <cstdint>
#include <string>

struct PHOTOMETRY_SET;

struct MyItemPhotometrySet {
  PHOTOMETRY_SET* itemData = nullptr;
  int32_t Set = 0;
  int32_t NumDP = 0;
  double MagOff = 0;
  double MagMedian = 0;
  std::string ObjNum, ObjName, MPCDesig, DateTime, MPCCode, Filter, MagBand, ObsLon, ObsLat, ExpJD, RA, DE, Phase,
      PABL, PABB;

  // The row of a set as the table shows it; a set without metadata shows "---" from ObjNum on.
  static MyItemPhotometrySet FromSet(PHOTOMETRY_SET* set);
  // The cell text of a column identifier ("Set" ... "PABB"); empty for an unknown one.
  std::string CellText(const std::string& identifier) const;
};
